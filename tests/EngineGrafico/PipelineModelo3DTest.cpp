// The 3D model pipeline: posing (masks, ancestors, scale), projection (shadows, perspective, bone
// flags), depth words, buffer sizing and rasterising, against golden grids of a blended two-bone
// model and of the sample figure built into DATA.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AnimacionPrueba.h"
#include "Base/GestorFicheros.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/Animacion/CursorAnimacion.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/RellenaPoligono.h"
#include "EngineGrafico/TexturaDepuracion.h"

namespace VELTA_UNICO {

namespace {

using animprueba::Camara;
using animprueba::CargaAbi;
using animprueba::Dibujo;
using animprueba::kDosHuesos;
using prueba::RaizPrueba;

// Compares grids and prints the actual one as source text when they differ.
void IgualRejilla(const std::vector<std::string>& actual, const std::vector<std::string>& esperada) {
  EXPECT_EQ(actual, esperada);
  if (actual != esperada) {
    std::string s;
    for (const std::string& f : actual) s += "      \"" + f + "\",\n";
    std::printf("actual:\n%s", s.c_str());
  }
}

struct Modelo {
  RaizPrueba raiz;
  GEDatosAnimacion3d d;
  explicit Modelo(const std::string& fuente = kDosHuesos) { EXPECT_EQ(CargaAbi(raiz, d, fuente), 0); }
  GEModelo3D& m() { return *d.GetModelo(); }
};

// Sequence "Uno" at frame 8 blended with itself at frame 2, half and half, with the shadow.
TEST(PipelineModelo3D, DosHuesosMezcladosConSombra) {
  Modelo mod;
  Dibujo dib;
  GEEstadoModelo3D& e = dib.estado;
  e.m_pPistasActual = e.m_pPistasMezcla = mod.d.GetTablaPistas(0);
  e.m_fFrameActual = 8, e.m_fFrameMezcla = 2, e.m_fPesoMezcla = 0.5f;
  e.m_fNumFramesActual = e.m_fNumFramesMezcla = 11;
  e.m_aColorSombra[0] = e.m_aColorSombra[1] = e.m_aColorSombra[2] = 40;
  ASSERT_EQ(dib.Ejecuta(mod.m(), Camara(30, 45)), 0);
  // The arm (a) over the base (r); the shadow (s) lies behind both, away from the light.
  const std::vector<std::string> colores = {
      "...............",
      "........aaaa...",
      "........aaaaa..",
      "........aaaaa..",
      ".......aaaaaa..",
      ".......aaaaa...",
      ".......aaaaa...",
      "......aaaaaa...",
      ".....raaaaaa...",
      ".ssssrraaaar...",
      ".ssssrraaaar...",
      ".ssssrrrrrrr...",
      ".ssssrrrrrrr...",
      ".ssssrrrrrrr...",
      "..sssrrrrrrr...",
      "..sssrrrrrrr...",
      "...ssrrrrrrr...",
      "....ssrrrrrr...",
      "......rrrr.....",
      "...............",
      "...............",
  };
  IgualRejilla(animprueba::RejillaColor(dib.buffer, animprueba::Leyenda(mod.m(), "ra")), colores);
  // 0 nearest: the arm's top, seen from above.
  const std::vector<std::string> profundidades = {
      "...............",
      "........1111...",
      "........10111..",
      "........10000..",
      ".......210001..",
      ".......21011...",
      ".......21111...",
      "......421222...",
      ".....5422222...",
      ".ssss4432334...",
      ".ssss4433334...",
      ".ssss5333334...",
      ".ssss6334444...",
      ".ssss6444445...",
      "..sss7445555...",
      "..sss7555556...",
      "...ss8556666...",
      "....ss666677...",
      "......6677.....",
      "...............",
      "...............",
  };
  IgualRejilla(animprueba::RejillaProfundidad(dib.buffer), profundidades);
  // Depth words: the vertices' hold shade 10 above bit 23 and nothing between; the pixels span
  // the range; the shadow is the fixed word behind everything, in the shadow colour.
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(dib.proy.GetVertices()[i].w >> 16, 10u << 7) << i;
  uint32_t minimo = 0xFFFFu, maximo = 0;
  const uint16_t gris = uint16_t((40 >> 3) << 11 | (40 >> 2) << 5 | (40 >> 3));
  for (uint32_t y = 0; y < dib.buffer.Alto(); ++y)
    for (uint32_t x = 0; x < dib.buffer.Ancho(); ++x) {
      const uint32_t w = dib.buffer.FilaZ(y)[x];
      if (w == 0xFFFFFFFFu) continue;
      if (w == 0xFFDCu) {
        EXPECT_EQ(dib.buffer.FilaColor(y)[x], gris);
        continue;
      }
      minimo = std::min(minimo, w & 0xFFFFu), maximo = std::max(maximo, w & 0xFFFFu);
    }
  EXPECT_LT(minimo, 3000u);
  EXPECT_LE(maximo, 65499u);
  EXPECT_EQ(dib.buffer.m_iOrigenX, 1 - int32_t(std::floor(std::min(dib.proy.m_fMinX, dib.sombra.m_fMinX))));
  // A buffer sized to the model alone: the shadow's polygons reaching out of it are left out.
  const GEProyeccionModelo3D& p = dib.proy;
  ASSERT_EQ(PreparaBufferModelo3D(p.m_fMinX, p.m_fMinY, p.m_fMaxX, p.m_fMaxY, dib.buffer, true), 0);
  ASSERT_EQ(mod.m().Rasteriza(0, &e, p, &dib.sombra, dib.buffer, 0, 0, nullptr), 0);
  for (const std::string& f : animprueba::RejillaColor(dib.buffer, animprueba::Leyenda(mod.m(), "ra")))
    EXPECT_EQ(f.find('s'), std::string::npos) << f;
}

TEST(PipelineModelo3D, HuesosPosados) {
  Modelo mod(std::string(kDosHuesos) + "object SoloBrazo\nbox Brazo 1 -1 -1 12 1 1 18\n");
  GEModelo3D& m = mod.m();
  GEEstadoModelo3D e;
  GEDatosRenderModelo datos;
  EXPECT_EQ(m.TransformaMallas(nullptr, datos, nullptr, 0), 1);
  EXPECT_EQ(m.TransformaMallas(&e, datos, nullptr, 2), 1);
  // The arm's object: bone 0 moves none of it, but its child does.
  ASSERT_EQ(m.TransformaMallas(&e, datos, nullptr, 1), 0);
  EXPECT_TRUE(datos.EstaPosado(0));
  EXPECT_TRUE(datos.EstaPosado(1));
  e.m_aMascaraHuesos[0] = 1;  // the child alone is not posed: neither is the object's bone
  ASSERT_EQ(m.TransformaMallas(&e, datos, nullptr, 1), 0);
  EXPECT_FALSE(datos.EstaPosado(0));
  EXPECT_FALSE(datos.EstaPosado(1));
  // Every bone of the state's mask for object −1; a bone outside it rests at its pivot.
  e.m_aMascaraHuesos[0] = ~2u;
  e.m_pPistasActual = mod.d.GetTablaPistas(0);
  e.m_fFrameActual = 5, e.m_fNumFramesActual = 11;
  ASSERT_EQ(m.TransformaMallas(&e, datos, nullptr, -1), 0);
  EXPECT_EQ(datos.m_aMascara[0], ~2u);
  const TPoseHueso& brazo = datos.GetPoses()[1];
  EXPECT_EQ(brazo.m_vMundo[2], 10.0f);
  EXPECT_EQ(brazo.m_qMundo.w, 1.0f);
  EXPECT_EQ(brazo.m_aMatriz[4], 1.0f);
  EXPECT_NEAR(datos.GetPoses()[0].m_qLocal.z, std::sin(45 * M_PI / 360), 1e-4);  // 45 degrees at frame 5
  // The scale multiplies positions and matrices; the root position is kept.
  e.Init();
  e.m_fEscala = 2;
  ASSERT_EQ(m.TransformaMallas(&e, datos, nullptr, 0), 0);
  EXPECT_EQ(datos.GetPoses()[1].m_vMundo[2], 20.0f);
  EXPECT_EQ(datos.GetPoses()[1].m_aMatriz[8], 2.0f);
  EXPECT_EQ(m.m_vPosicionRaiz[2], 0.0f);
  EXPECT_EQ(e.m_uAnguloLuz, det::angle_from_degrees(160.0));
}

TEST(PipelineModelo3D, PoligonoDeHuesoSinPosarNoSeDibuja) {
  Modelo mod;
  Dibujo dib;
  dib.estado.m_aMascaraHuesos[0] = 1;
  dib.estado.m_iObjetoSombra = -1;
  ASSERT_EQ(dib.Ejecuta(mod.m(), Camara(30, 45)), 0);
  for (uint32_t i = 8; i < 16; ++i) EXPECT_EQ(dib.proy.GetVertices()[i].z, kZOculto);
  uint32_t rojos = 0;
  for (const std::string& f : animprueba::RejillaColor(dib.buffer, animprueba::Leyenda(mod.m(), "ra"))) {
    EXPECT_EQ(f.find('a'), std::string::npos) << f;
    rojos += uint32_t(std::count(f.begin(), f.end(), 'r'));
  }
  EXPECT_GT(rojos, 40u);
}

// The projection over bones whose vertex ranges lie in order, with gaps, past the end, empty,
// overlapping or out of order, with the middle bone posed and not: each vertex as the last posed
// bone over it steps it (as that bone alone over every vertex gives it), hidden where no posed
// bone reaches it and its depth hidden where an unposed one covers it, and the bounds those of
// what is left visible.
TEST(PipelineModelo3D, RangosDeHuesosEnCualquierOrden) {
  // A third bone beside the arm, so that an unposed bone can come before a posed one.
  std::string fuente = kDosHuesos;
  const std::string brazo = "bone Brazo Base 0 0 10\n";
  fuente.insert(fuente.find(brazo) + brazo.size(), "bone Otro Base 2 0 10\n");
  Modelo mod(fuente);
  GEModelo3D& m = mod.m();
  const GEObjeto3D& o = *m.GetEsqueleto()->GetObjeto(0);
  const uint32_t V = o.m_uNumVertices, B = 3;
  ASSERT_EQ(V, 16u);
  ASSERT_EQ(m.GetEsqueleto()->GetNumHuesos(), B);
  const TCamaraGeometria cam = Camara(30, 45);
  GERangoHueso* rangos = o.m_pRangos.get();
  const GERangoHueso originales[3] = {rangos[0], rangos[1], rangos[2]};
  const GERangoHueso casos[][3] = {
      {{0, 8}, {8, 16}, {16, 16}}, {{0, 5}, {9, 16}, {0, 0}},  {{8, 16}, {0, 8}, {0, 0}},   {{0, 10}, {6, 16}, {0, 0}},
      {{4, 12}, {12, 40}, {0, 0}}, {{0, 6}, {6, 10}, {10, 16}}, {{0, 6}, {6, 10}, {8, 16}},  {{0, 4}, {4, 12}, {2, 6}},
      {{10, 3}, {0, 16}, {0, 0}},  {{3, 9}, {3, 9}, {0, 0}},    {{20, 30}, {0, 4}, {5, 9}},  {{2, 7}, {1, 2}, {7, 8}},
  };
  for (const bool brazoPosado : {true, false}) {
    GEEstadoModelo3D e;
    e.m_pPistasActual = mod.d.GetTablaPistas(0);
    e.m_fFrameActual = 4, e.m_fNumFramesActual = 11;
    if (!brazoPosado) e.m_aMascaraHuesos[0] = 0b101;
    // Posed with a vertex on every bone (a bone that moves none of the object is not posed).
    for (uint32_t b = 0; b < B; ++b) rangos[b] = {b, b + 1};
    GEDatosRenderModelo datos;
    ASSERT_EQ(m.TransformaMallas(&e, datos, nullptr, 0), 0);
    ASSERT_TRUE(datos.EstaPosado(0) && datos.EstaPosado(2));
    ASSERT_EQ(datos.EstaPosado(1), brazoPosado);
    // Each posed bone alone over every vertex.
    std::vector<TVerticeProyectado> solo[B];
    for (uint32_t b = 0; b < B; ++b) {
      if (!datos.EstaPosado(b)) continue;
      for (uint32_t k = 0; k < B; ++k) rangos[k] = k == b ? GERangoHueso{0, V} : GERangoHueso{0, 0};
      GEProyeccionModelo3D p;
      ASSERT_EQ(m.Proyecta(&e, datos, p, 0, cam, 0, false, nullptr, false, nullptr), 0);
      solo[b].assign(p.GetVertices(), p.GetVertices() + V);
    }
    for (const auto& c : casos) {
      std::string caso = "arm posed " + std::to_string(brazoPosado) + ", ranges";
      for (uint32_t b = 0; b < B; ++b) {
        rangos[b] = c[b];
        caso += " [" + std::to_string(c[b].uPrimero) + ", " + std::to_string(c[b].uFin) + ")";
      }
      std::vector<TVerticeProyectado> esperados(V, TVerticeProyectado{0, 0, kZOculto, 0});
      for (const bool posados : {true, false})
        for (uint32_t b = 0; b < B; ++b)
          for (uint32_t i = c[b].uPrimero; i < std::min(c[b].uFin, V) && datos.EstaPosado(b) == posados; ++i) {
            if (posados) esperados[i] = solo[b][i];
            else esperados[i].z = kZOculto;
          }
      GEProyeccionModelo3D p;
      const int32_t r = m.Proyecta(&e, datos, p, 0, cam, 0, false, nullptr, false, nullptr);
      ASSERT_EQ(p.m_uNumVertices, V) << caso;
      EXPECT_EQ(std::memcmp(p.GetVertices(), esperados.data(), V * sizeof(TVerticeProyectado)), 0) << caso;
      uint32_t visibles = 0;
      float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
      for (const TVerticeProyectado& v : esperados) {
        if (v.z == kZOculto) continue;
        if (visibles++ == 0) minX = maxX = v.x, minY = maxY = v.y, minZ = maxZ = v.z;
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y), minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
      }
      EXPECT_EQ(r, visibles > 0 ? 0 : 1) << caso;
      EXPECT_EQ(p.m_uNumVisibles, visibles) << caso;
      if (visibles == 0) continue;
      const float limites[] = {p.m_fMinX, p.m_fMaxX, p.m_fMinY, p.m_fMaxY, p.m_fMinZ, p.m_fMaxZ};
      const float esperadas[] = {minX, maxX, minY, maxY, minZ, maxZ};
      EXPECT_EQ(std::memcmp(limites, esperadas, sizeof limites), 0) << caso;
    }
  }
  for (uint32_t b = 0; b < B; ++b) rangos[b] = originales[b];
}

TEST(PipelineModelo3D, TamanoDelBuffer) {
  GEBufferModelo3D b;
  struct Caso {
    float x0, y0, x1, y1;
    int32_t r;
    uint32_t ancho, alto;
    int32_t ox, oy;
  } const casos[] = {
      {0.25f, 0.25f, 0.75f, 0.75f, 0, 3, 3, 1, 1},
      {-0.5f, 2.0f, 0.0f, 5.5f, 0, 3, 6, 2, -1},
      {1.0f, 1.0f, 1.0f, 2.0f, 1, 0, 0, 0, 0},
      {0, 0, 9000, 1, 1, 0, 0, 0, 0},
      {0, 0, 5000, 5000, 1, 0, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(PreparaBufferModelo3D(c.x0, c.y0, c.x1, c.y1, b, true), c.r);
    EXPECT_EQ(b.Ancho(), c.ancho);
    EXPECT_EQ(b.Alto(), c.alto);
    if (c.r == 0) {
      EXPECT_EQ(b.m_iOrigenX, c.ox);
      EXPECT_EQ(b.m_iOrigenY, c.oy);
      EXPECT_EQ(b.FilaZ(c.alto - 1)[c.ancho - 1], 0xFFFFFFFFu);
    }
  }
}

TEST(PipelineModelo3D, Perspectiva) {
  Modelo mod;
  GEModelo3D& m = mod.m();
  GEEstadoModelo3D e;
  GEDatosRenderModelo datos;
  GEProyeccionModelo3D plana, p;
  const TCamaraGeometria cam = Camara(30, 45);
  ASSERT_EQ(m.TransformaMallas(&e, datos, nullptr, 0), 0);
  ASSERT_EQ(m.Proyecta(&e, datos, plana, 0, cam, 0, false, nullptr, false, nullptr), 0);
  const TVector3 cero{0, 0, 0};
  // The nearest vertex 31.9 in front of the eye fails the whole projection; 40 passes.
  const TVector3 cerca{0, 0, plana.m_fMinZ - 31.9f}, lejos{0, 0, plana.m_fMinZ - 40.0f};
  EXPECT_EQ(m.Proyecta(&e, datos, p, 0, cam, 0, false, &cero, true, &cerca), 1);
  ASSERT_EQ(m.Proyecta(&e, datos, p, 0, cam, 0, false, &cero, true, &lejos), 0);
  for (uint32_t i = 0; i < 16; ++i) {
    const TVerticeProyectado &a = plana.GetVertices()[i], &b = p.GetVertices()[i];
    const float f = 170.0f / (a.z - lejos.z);
    EXPECT_FLOAT_EQ(b.x, a.x * f);
    EXPECT_NEAR(b.z, a.z, 1e-5);
  }
  // Without the eye values the flag does nothing.
  ASSERT_EQ(m.Proyecta(&e, datos, p, 0, cam, 0, false, nullptr, true, &cerca), 0);
  EXPECT_EQ(p.GetVertices()[3].x, plana.GetVertices()[3].x);
  EXPECT_EQ(m.Proyecta(&e, datos, p, 1, cam, 0, false, nullptr, false, nullptr), 1);
}

TEST(PipelineModelo3D, FlagsDeHueso) {
  Modelo mod;
  GEModelo3D& m = mod.m();
  GEEstadoModelo3D e;
  GEDatosRenderModelo datos;
  GEProyeccionModelo3D p;
  const TCamaraGeometria cam = Camara(30, 45);
  // Facing the screen: the arm's offsets map to screen x, −y and depth directly.
  m.SetFlagsHueso(1, 2);
  ASSERT_EQ(m.TransformaMallas(&e, datos, nullptr, 0), 0);
  ASSERT_EQ(m.Proyecta(&e, datos, p, 0, cam, 0, false, nullptr, false, nullptr), 0);
  const float ox = cam.m[0] * 0 + cam.m[1] * 0 + cam.tx, oy = cam.m[8] * 10 + cam.ty, od = cam.m[5] * 10 + cam.tz;
  const TVerticeProyectado& v = p.GetVertices()[8 + 6];  // (2, 2, 20) − pivot (0, 0, 10)
  EXPECT_FLOAT_EQ(v.x, ox + 2);
  EXPECT_FLOAT_EQ(v.y, oy - 10);
  EXPECT_FLOAT_EQ(v.z, od + 2);
  // Upright at scale 2: the matrix entry used as a cosine passes 1 and is clamped.
  m.SetFlagsHueso(1, 1);
  e.m_fEscala = 2;
  ASSERT_EQ(m.TransformaMallas(&e, datos, nullptr, 0), 0);
  ASSERT_EQ(m.Proyecta(&e, datos, p, 0, cam, 0, false, nullptr, false, nullptr), 0);
  EXPECT_EQ(p.m_uNumVisibles, 16u);
}

TEST(PipelineModelo3D, PalabrasDeProfundidad) {
  Modelo mod;
  Dibujo dib;
  dib.estado.m_iObjetoSombra = -1;
  dib.estado.m_bSombreadoAltura = true;
  ASSERT_EQ(dib.Ejecuta(mod.m(), Camara(30, 45)), 0);
  // The shade is the vertex's height: 1 at the foot (not above 1), 10 and 20 up the boxes.
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t alturas[] = {1, 10, 10, 20};
    EXPECT_EQ(dib.proy.GetVertices()[i].w >> 23, alturas[(i / 8) * 2 + (i % 8) / 4]) << i;
  }
  // A flat quad seen from above: a zero depth range counts as 1, every word has depth 0.
  Modelo plano("bone B -1 0 0 0\nobject O\nvertex 0 0 3\nvertex 4 0 3\nvertex 4 4 3\nvertex 0 4 3\n"
               "polygon 0 3 0 0 2 0 0 1 0 0 0 0 0\nrange 0 0 4\nmaterial 1 1 color 0 9 9 9 fill 0\n");
  Dibujo d2;
  d2.estado.m_iObjetoSombra = -1;
  ASSERT_EQ(d2.Ejecuta(plano.m(), Camara(0, 90)), 0);
  uint32_t pintados = 0;
  for (uint32_t y = 0; y < d2.buffer.Alto(); ++y)
    for (uint32_t x = 0; x < d2.buffer.Ancho(); ++x)
      if (d2.buffer.FilaZ(y)[x] != 0xFFFFFFFFu) {
        EXPECT_EQ(d2.buffer.FilaZ(y)[x], 10u << 23);
        ++pintados;
      }
  EXPECT_EQ(pintados, 16u);
}

TEST(PipelineModelo3D, MaterialesDeLosPoligonos) {
  Modelo mod(
      "material 1 1 skip 2\n"
      "material 4 4 name Verde color 0 0 200 0 fill 0\n"
      "material 4 4 name Amarillo color 0 200 200 0 fill 0\n"
      "bone B -1 0 0 0\nobject O\nbox B 0 0 0 0 4 4 4\nbox B 1 6 0 0 10 4 4\n");
  GEModelo3D& m = mod.m();
  EXPECT_EQ(m.GetRemapeo(0), -1);
  const auto cuenta = [&](Dibujo& d, char c) {
    uint32_t n = 0;
    for (const std::string& f : animprueba::RejillaColor(d.buffer, animprueba::Leyenda(m, "xva")))
      n += uint32_t(std::count(f.begin(), f.end(), c));
    return n;
  };
  Dibujo d;
  d.estado.m_iObjetoSombra = -1;
  ASSERT_EQ(d.Ejecuta(m, Camara(30, 45)), 0);
  const uint32_t verdes = cuenta(d, 'v');
  EXPECT_GT(verdes, 20u);
  EXPECT_EQ(cuenta(d, 'a'), 0u);
  EXPECT_EQ(cuenta(d, '?'), 0u);  // the box of the entry without a material is not drawn
  // Per instance: the green material drawn as the yellow one; past the table, not drawn.
  int32_t remapeo[2] = {1, 1};
  d.estado.m_pRemapeoMateriales = remapeo, d.estado.m_uNumRemapeoMateriales = 2;
  ASSERT_EQ(d.Ejecuta(m, Camara(30, 45)), 0);
  EXPECT_EQ(cuenta(d, 'a'), verdes);
  d.estado.m_uNumRemapeoMateriales = 0;
  ASSERT_EQ(d.Ejecuta(m, Camara(30, 45)), 0);
  EXPECT_EQ(cuenta(d, 'a') + cuenta(d, 'v'), 0u);
  // The flat-colour view: colours from texture coordinates, none of the palette.
  d.estado.m_pRemapeoMateriales = nullptr;
  GEModelo3D::Ajustes().bColorPlano = true;
  ASSERT_EQ(d.Ejecuta(m, Camara(30, 45)), 0);
  GEModelo3D::Ajustes().bColorPlano = false;
  const uint16_t verde = uint16_t((200 >> 2) << 5);
  uint32_t dibujados = 0;
  for (uint32_t y = 0; y < d.buffer.Alto(); ++y)
    for (uint32_t x = 0; x < d.buffer.Ancho(); ++x)
      if (d.buffer.FilaZ(y)[x] != 0xFFFFFFFFu) {
        ++dibujados;
        EXPECT_NE(d.buffer.FilaColor(y)[x], verde);
      }
  EXPECT_EQ(dibujados, verdes);
  // No buffer, no drawing.
  GEBufferModelo3D vacio;
  EXPECT_EQ(m.Rasteriza(0, &d.estado, d.proy, nullptr, vacio, 0, -1, nullptr), 1);
}

// Under the texture test the checkerboard's one-row palette stands in for every shade: a model
// drawn at a shade its own palette lacks still shows, in the test's texels.
TEST(PipelineModelo3D, TheTextureTestShowsTheModelAtEveryShade) {
  Modelo mod("material 4 4 name Verde color 0 0 200 0 fill 0\nbone B -1 0 0 0\nobject O\nbox B 0 0 0 0 8 8 8\n");
  const auto dibujados = [&](uint32_t uFila) {
    Dibujo d;
    d.estado.m_iObjetoSombra = -1;
    d.uFila = uFila;
    EXPECT_EQ(d.Ejecuta(mod.m(), Camara(30, 45)), 0);
    uint32_t n = 0;
    for (uint32_t y = 0; y < d.buffer.Alto(); ++y)
      for (uint32_t x = 0; x < d.buffer.Ancho(); ++x) n += d.buffer.FilaZ(y)[x] != 0xFFFFFFFFu;
    return n;
  };
  const uint32_t propio = dibujados(0);
  ASSERT_GT(propio, 20u);
  EXPECT_EQ(dibujados(5), 0u) << "a shade the material's palette lacks draws nothing";
  InitTexturaDepuracion();
  AvanzaTexturaDepuracion();
  EXPECT_EQ(dibujados(0), propio);
  EXPECT_EQ(dibujados(5), propio) << "the test palette serves every shade";
  LiberaTexturaDepuracion();
}

// The sample figure built into DATA: "Parado" and "Andar" loop and are chained; the cursor runs
// from one into the other and the model is posed at the walk's fourth frame.
TEST(PipelineModelo3D, FiguraDeMuestra) {
  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  CGestorFicheros* anterior = g_pGestorFicheros;
  g_pGestorFicheros = &ficheros;
  GEDatosAnimacion3d d;
  ASSERT_EQ(d.Carga("DATA\\ANIMS\\ABI\\COMANDO.ABI"), 0);
  g_pGestorFicheros = anterior;
  GETablaSecuencias& t = d.GetTablaSecuencias();
  ASSERT_TRUE(t.SetLoop("Parado", true));
  ASSERT_TRUE(t.SetLoop("Andar", true));
  ASSERT_TRUE(t.EncadenaSiguiente("Parado", "Andar"));
  ASSERT_TRUE(t.EncadenaAnterior("Andar", "Parado"));
  GECursorAnimacion k;
  k.Init(&t);
  ASSERT_EQ(k.PlaySecuenciaNombre("parado", 18.5f, true), 0);
  k.Avanza(5.5f);
  ASSERT_STREQ(k.GetNombre(), "Andar");
  ASSERT_EQ(k.GetFrame(), 4.0f);
  const GESecuenciaAnimacion& s = *t.GetSecuencia(uint32_t(k.GetIndice()));
  Dibujo dib;
  GEEstadoModelo3D& e = dib.estado;
  e.m_pPistasActual = d.GetTablaPistas(uint32_t(k.GetIndice()));
  e.m_fFrameActual = k.GetFrame(), e.m_fNumFramesActual = float(s.m_uNumFrames);
  e.m_uFlagsPose = s.m_uFlags & GESecuenciaAnimacion::FLAG_LOOP;
  GEModelo3D& m = *d.GetModelo();
  ASSERT_EQ(m.GetEsqueleto()->GetNumHuesos(), 7u);
  // Unfiltered texels, so that every pixel is a colour of its material's palette.
  GEModelo3D::Ajustes().uNivelFiltro = 0;
  const int32_t r = dib.Ejecuta(m, Camara(30, 45));
  GEModelo3D::Ajustes().uNivelFiltro = 3;
  ASSERT_EQ(r, 0);
  // Head (p), uniform (u) and trousers (t), one leg forward; the shadow (s) to the light's side.
  const std::vector<std::string> figura = {
      "............................",
      ".................pp.........",
      "................ppppp.......",
      "................pppppp......",
      "...............ppppppp......",
      "............uuuppppppp......",
      "...........uuuuppppppp......",
      "...........uuuupppppppuu....",
      "...........uuuuupppppuuu....",
      "...........uuuuuuuppuuuu....",
      "...........uuuuuuuuuuuuuuu..",
      "...........uuuuuuuuuuuuuuu..",
      "...........uuuuuuuuuuuuuuu..",
      "...........uuuuuuuuuuuuuuu..",
      "...........uuuuuuuuuuuuuuu..",
      "............uuuuuuuuuuuuuu..",
      "..s..ss......uuuuuuuuuuuuu..",
      ".sssssssss....ttuuuuuuuuuu..",
      ".ssssssssss...ttttuuuuuuuu..",
      "..sssssssssssstttttttuuuuu..",
      "...sssssssssssttttttttt.u...",
      "....ssssssssssttttttttt.....",
      ".....sssssssssttttttttt.....",
      ".......sssssssttttttttt.....",
      ".........sssssttttttttt.....",
      "..........ssssttttttttt.....",
      "............ssttttttttt.....",
      ".............sttttttttt.....",
      "..............ttttttttt.....",
      "................t.ttttt.....",
      "...................ttt......",
      ".....................t......",
      "............................",
      "............................",
  };
  IgualRejilla(animprueba::RejillaColor(dib.buffer, animprueba::Leyenda(m, "upt")), figura);
}

}  // namespace

}  // namespace VELTA_UNICO
