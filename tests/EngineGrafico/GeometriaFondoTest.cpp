// The background geometry: both file layouts from veltatool's writer, the loader's refusals, the
// block look-ups, and drawing into the off-screen target against golden grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/BufferRender3D.h"
#include "EngineGrafico/FiltroColor.h"
#include "FiltroPrueba.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/Paleta.h"
#include "fuzz/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

using prueba::CapturaLog;
using prueba::RaizPrueba;

// Loads SOURCE written by veltatool mbi; the loader's result.
int32_t Carga(RaizPrueba& raiz, GEGeometriaFondo& g, const std::string& fuente, const GEFiltroColor* filtro = nullptr,
              float escala = 1.0f) {
  if (!raiz.construye("mbi", fuente, "g.mbi")) return -100;
  return g.Carga("g.mbi", filtro, escala);
}

// Two quads and a triangle on a 1/4096 grid, so that both layouts hold the same values.
std::string Escena(const std::string& layout, const std::string& bloques = "") {
  return "layout " + layout +
         "\n"
         "vertex 0 0 0\nvertex 8 0 0\nvertex 8 -6 0\nvertex 0 -6 0\n"
         "vertex 2 -1 4\nvertex 5 -1 4\nvertex 5 -4 4\nvertex 2 -4 4\n"
         "vertex 4 -2 2\nvertex 7 -5 2\nvertex 7 -2 2\n"
         "polygon 0  0 0 0  1 1 0  2 1 1  3 0 1\n"
         "polygon 1  4 0 0  5 0.25 0  6 0.25 0.5  7 0 0.5\n"
         "polygon 2  10 0.75 0.25  9 0.5 0.5  8 0.125 0.125\n" +
         bloques +
         "material 4 4 color 0 200 200 200 color 1 40 40 40 checker 0 1 2\n"
         "material 2 2 skip 3 color 7 250 0 0 fill 7\n"
         "material 1 1 color 0 0 0 250 fill 0\n";
}

TEST(GeometriaFondo, LasDosDisposicionesCarganIgual) {
  RaizPrueba raiz;
  GEGeometriaFondo a, b;
  ASSERT_EQ(Carga(raiz, a, Escena("full")), 0);
  ASSERT_EQ(Carga(raiz, b, Escena("compact", "block Base 0 0 0 0 3\n")), 0);
  ASSERT_EQ(a.GetNumVertices(), b.GetNumVertices());
  ASSERT_EQ(a.GetNumPoligonos(), 3u);
  ASSERT_EQ(b.GetNumPoligonos(), 3u);
  EXPECT_EQ(std::memcmp(a.GetVertices(), b.GetVertices(), sizeof(TVector3) * a.GetNumVertices()), 0);
  EXPECT_EQ(std::memcmp(a.GetNormales(), b.GetNormales(), sizeof(TVector3) * 3), 0);
  for (uint32_t k = 0; k < 3; ++k) {
    const GEPoligono3D &p = a.GetPoligonos()[k], &q = b.GetPoligonos()[k];
    ASSERT_EQ(p.m_uNumVertices, q.m_uNumVertices);
    EXPECT_EQ(p.m_uMaterial, q.m_uMaterial);
    for (uint32_t i = 0; i < p.m_uNumVertices; ++i) {
      EXPECT_EQ(p.m_pIndices[i], q.m_pIndices[i]);
      EXPECT_EQ(p.m_pCoords[i].u, q.m_pCoords[i].u);
      EXPECT_EQ(p.m_pCoords[i].v, q.m_pCoords[i].v);
    }
  }
  ASSERT_EQ(a.GetNumBloques(), 1u);
  EXPECT_STREQ(a.GetBloques()[0].szNombre, "Base");
  EXPECT_EQ(a.GetBloques()[0].uFin, 3);
  for (uint32_t m = 0; m < 3; ++m) {
    GEMaterial *x = a.GetMateriales().GetMaterial(m), *y = b.GetMateriales().GetMaterial(m);
    ASSERT_TRUE(x && y);
    EXPECT_TRUE(x->EsEmpaquetado());
    EXPECT_EQ(x->m_uAncho, y->m_uAncho);
    for (uint32_t t = 0; t < x->m_uAlto; ++t)
      for (uint32_t s = 0; s < x->m_uAncho; ++s) EXPECT_EQ(x->Texel(x->m_pTexels, s, t), y->Texel(y->m_pTexels, s, t));
    EXPECT_EQ(std::memcmp(x->m_pPaleta->GetTripletes(), y->m_pPaleta->GetTripletes(), 768), 0);
    EXPECT_EQ(x->m_pPaleta->GetNumFilas(), 1u);
  }
  // Material 1 was read after its three skipped words.
  EXPECT_EQ(a.GetMateriales().GetMaterial(1)->m_pPaleta->GetFilaDibujo(0)[7], 0xF800);
  EXPECT_EQ(a.BuscaBloque("base"), 0);
  EXPECT_EQ(a.BuscaBloque("Bas"), -1);
}

TEST(GeometriaFondo, VerticesInvertidosNormalYCoordenadas) {
  RaizPrueba raiz;
  GEGeometriaFondo g;
  // File corners A, B, C, D are held D, C, B, A.
  ASSERT_EQ(Carga(raiz, g,
                  "layout full\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0.5\nvertex 0 2 0\n"
                  "polygon 0  0 -0.00001 0.99999  1 0.5 0.25  2 1 1  3 0 0\nmaterial 1 1 fill 0\n",
                  nullptr, 2.0f),
            0);
  const GEPoligono3D& p = g.GetPoligonos()[0];
  ASSERT_EQ(p.m_uNumVertices, 4);
  EXPECT_EQ(p.m_pIndices[0], 3);
  EXPECT_EQ(p.m_pIndices[3], 0);
  EXPECT_EQ(p.m_pCoords[3].u, 0);      // −0.00001 → 0
  EXPECT_EQ(p.m_pCoords[3].v, 4095);   // 0.99999 → 4095
  EXPECT_EQ(p.m_pCoords[2].u, 2048);
  EXPECT_EQ(g.GetVertices()[2].z, 1.0f);  // scaled by 2
  // Normal (C − D) × (B − D), normalised.
  const TVector3 *v = g.GetVertices(), D = v[3], C = v[2], B = v[1];
  const double ux = C.x - D.x, uy = C.y - D.y, uz = C.z - D.z, wx = B.x - D.x, wy = B.y - D.y, wz = B.z - D.z;
  double n[3] = {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
  const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  EXPECT_NEAR(g.GetNormales()[0].x, n[0] / l, 1e-6);
  EXPECT_NEAR(g.GetNormales()[0].y, n[1] / l, 1e-6);
  EXPECT_NEAR(g.GetNormales()[0].z, n[2] / l, 1e-6);
}

// About half of every channel (0 stays 0, 248 to 255 give 124 to 127).
struct FiltroMitad : GEFiltroColor {
  FiltroMitad() { prueba::UnaCurva(*this, 7, {{0, 0}, {128, 64}, {255, 127}}); }
};

TEST(GeometriaFondo, FiltroDaDosFilas) {
  RaizPrueba raiz;
  GEGeometriaFondo g;
  FiltroMitad filtro;
  ASSERT_EQ(Carga(raiz, g, Escena("full"), &filtro), 0);
  EXPECT_TRUE(g.TieneFiltro());
  GEPaleta* p = g.GetMateriales().GetMaterial(1)->m_pPaleta;
  ASSERT_EQ(p->GetNumFilas(), 2u);
  EXPECT_EQ(p->GetFilaDibujo(0)[7], 0xF800);
  EXPECT_EQ(p->GetFilaDibujo(1)[7], (125 >> 3) << 11);
}

TEST(GeometriaFondo, Rechazos) {
  std::string bloques63, bloques64;
  for (int i = 0; i < 63; ++i) bloques63 += "block B" + std::to_string(i) + " 0 0 0 0 1\n";
  bloques64 = bloques63 + "block B63 0 0 0 0 1\n";
  const std::string tri = "vertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n";
  const std::string mat = "material 1 1 fill 0\n";
  struct Caso {
    const char* nombre;
    std::string fuente;
    int32_t esperado;
  } casos[] = {
      {"63 bloques", "layout compact\n" + tri + "polygon 0 0 0 0 1 0 0 2 0 0\n" + bloques63 + mat, 0},
      {"64 bloques", "layout compact\n" + tri + "polygon 0 0 0 0 1 0 0 2 0 0\n" + bloques64 + mat, 1},
      {"cabecera 0", "magic 0\n" + tri + mat, 1},
      {"n = 256", "layout full\n" + tri + "polygon 0 nvert 256 0 0 0 1 0 0 2 0 0\n" + mat, 6},
      {"n = 0", "layout compact\n" + tri + "polygon 0 nvert 0\nblock a 0 0 0 0 1\n" + mat, 6},
      {"vertice >= V", "layout full\n" + tri + "polygon 0 0 0 0 1 0 0 3 0 0\n" + mat, 1},
      {"vertice >= 32768", "layout compact\n" + tri + "polygon 0 0 0 0 1 0 0 40000 0 0\n" + mat, 1},
      {"material >= M", "layout full\n" + tri + "polygon 1 0 0 0 1 0 0 2 0 0\n" + mat, 1},
      {"fin de bloque > P", "layout compact\n" + tri + "polygon 0 0 0 0 1 0 0 2 0 0\nblock a 0 0 0 0 2\n" + mat, 1},
      {"ancho 3", "layout full\n" + tri + "polygon 0 0 0 0 1 0 0 2 0 0\nmaterial 3 4 fill 0\n", 1},
      {"alto 512", "layout full\n" + tri + "polygon 0 0 0 0 1 0 0 2 0 0\nmaterial 4 512 fill 0\n", 1},
      {"V enorme", "layout full\ncount vertices 300000000\n" + tri + mat, 1},
      {"M enorme", "layout full\n" + tri + "count materials 4000000\n" + mat, 1},
      {"P > 65535", "layout full\ncount polygons 70000\n" + tri + mat, 1},
      {"poligono cortado", "layout full\ncount polygons 2\n" + tri + "polygon 0 0 0 0 1 0 0 2 0 0\n", 5},
  };
  RaizPrueba raiz;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GEGeometriaFondo g;
    EXPECT_EQ(Carga(raiz, g, c.fuente), c.esperado);
    EXPECT_EQ(g.EstaCargada(), c.esperado == 0);
    if (c.esperado != 0) {
      EXPECT_EQ(g.BuscaBloque("Base"), -1);
      EXPECT_EQ(g.BloqueMasCercano(0, 0, 0), -1);
    }
  }
  // A file that ends inside the magic, and no stream at all.
  GEGeometriaFondo g;
  const uint8_t corto[2] = {0x4E, 0x49};
  StreamMemoria s(corto, 2);
  EXPECT_EQ(g.CargaDeStream(&s, nullptr, 1.0f), 5);
  EXPECT_EQ(g.CargaDeStream(nullptr, nullptr, 1.0f), 1);
  EXPECT_NE(g.Carga("no_existe.mbi", nullptr, 1.0f), 0);
}

// A file cut inside a polygon fails with the polygon reader's code: 5 in its count and material,
// 7 in a vertex index, 8 in a texture coordinate.
TEST(GeometriaFondo, UnCorteDentroDeUnPoligonoDaElCodigoDelLectorDePoligonos) {
  RaizPrueba raiz;
  const std::string tri = "vertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\npolygon 0 0 0 0 1 0 0 2 0 0\n";
  const size_t inicio = 12 + 3 * 12;  // magic, V, P and three vertices
  struct Caso {
    const char* layout;
    size_t corte;  // bytes into the polygon
    int32_t r;
  } const casos[] = {
      {"full", 0, 5},  {"full", 6, 5},  {"full", 8 + 2, 7},  {"full", 8 + 4 + 7, 8},  {"full", 8 + 12 + 2, 7},
      {"compact", 1, 5}, {"compact", 2 + 1, 7}, {"compact", 2 + 2 + 3, 8}, {"compact", 2 + 6 + 6 + 2, 8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.corte));
    const std::string fuente = std::string("layout ") + c.layout + "\n" + tri + "material 1 1 fill 0\n";
    ASSERT_TRUE(raiz.construye("mbi", fuente, "g.mbi"));
    const std::vector<uint8_t> entero = raiz.lee("g.mbi");
    ASSERT_LT(inicio + c.corte, entero.size());
    StreamMemoria s(entero.data(), inicio + c.corte);
    GEGeometriaFondo g;
    EXPECT_EQ(g.CargaDeStream(&s, nullptr, 1.0f), c.r);
    EXPECT_FALSE(g.EstaCargada());
  }
}

TEST(GeometriaFondo, BloqueMasCercanoYEmpates) {
  RaizPrueba raiz;
  GEGeometriaFondo g;
  ASSERT_EQ(Carga(raiz, g, Escena("compact", "block A 0 0 0 0 1\nblock B 2 0 0 1 2\nblock C -2 0 0 2 3\n")), 0);
  EXPECT_EQ(g.BloqueMasCercano(1.9f, 0, 0), 1);
  EXPECT_EQ(g.BloqueMasCercano(1, 0, 0), 0);   // A and B tie: the first
  EXPECT_EQ(g.BloqueMasCercano(-1, 0, 0), 0);  // A and C tie
  EXPECT_EQ(g.BuscaBloque("c"), 2);
}

// A camera from rotation r and inclination i in degrees, offset (tx, ty, tz).
TCamaraGeometria Camara(double r, double i, float tx, float ty, float tz) {
  const double cr = std::cos(r * M_PI / 180), sr = std::sin(r * M_PI / 180);
  const double ci = std::cos(i * M_PI / 180), si = std::sin(i * M_PI / 180);
  TCamaraGeometria c;
  const double m[9] = {cr, sr, 0, ci * sr, -ci * cr, -si, sr * si, -cr * si, -ci};
  for (int k = 0; k < 9; ++k) c.m[k] = std::fabs(m[k]) < 1e-12 ? 0.0f : float(m[k]);
  c.tx = tx, c.ty = ty, c.tz = tz;
  return c;
}

std::vector<std::string> RejillaColor(GEBufferRender3D& t, const std::map<uint16_t, char>& leyenda) {
  std::vector<std::string> r;
  GEBitmap& b = t.GetColor();
  for (uint32_t y = 0; y < b.m_uAlto; ++y) {
    std::string f;
    for (uint32_t x = 0; x < b.m_uAncho; ++x) {
      const auto it = leyenda.find(GEBufferRender3D::Fila(b, y)[x]);
      f += it != leyenda.end() ? it->second : '?';
    }
    r.push_back(f);
  }
  return r;
}
// Depth in tenths of the range: '0'..'9', '.' where nothing was drawn.
std::vector<std::string> RejillaProfundidad(GEBufferRender3D& t) {
  std::vector<std::string> r;
  GEBitmap& b = t.GetProfundidad();
  for (uint32_t y = 0; y < b.m_uAlto; ++y) {
    std::string f;
    for (uint32_t x = 0; x < b.m_uAncho; ++x) {
      const uint16_t z = GEBufferRender3D::Fila(b, y)[x];
      f += z == 0xFFFF ? '.' : char('0' + std::min(9, z * 10 / 65500));
    }
    r.push_back(f);
  }
  return r;
}

TEST(GeometriaFondo, DibujoContraRejillasDoradas) {
  RaizPrueba raiz;
  GEGeometriaFondo g;
  ASSERT_EQ(Carga(raiz, g, Escena("full")), 0);
  // From straight above: screen (x, −y) × 2, depth = −z × 2.
  GEBufferRender3D t;
  ASSERT_EQ(g.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{}, false, false, 2.0f, 1.0f, 0x07E0), 0);
  ASSERT_TRUE(t.EstaPreparado());
  EXPECT_FALSE(t.TieneSegundo());
  EXPECT_EQ(t.GetColor().m_uAncho, 16u);
  EXPECT_EQ(t.GetColor().m_uAlto, 12u);
  EXPECT_EQ(t.m_fZMin, -8.0f);
  EXPECT_EQ(t.m_fZMax, 0.0f);
  EXPECT_FLOAT_EQ(t.m_fEscalaZ, 65499.0f / 8.0f);
  const uint16_t claro = (200 >> 3) << 11 | (200 >> 2) << 5 | (200 >> 3), oscuro = (40 >> 3) << 11 | (40 >> 2) << 5 | (40 >> 3);
  // The lawn's checker (a, b), the raised red quad (r) over it, the blue triangle (z) half under
  // the quad; the last column lies on the open right side (clear colour '-').
  const std::vector<std::string> colores = {
      "aaaaaaabbbbbbbb-", "aaaaaaabbbbbbbb-", "aaarrrrrrbbbbbb-", "aaarrrrrrbbbbbb-",
      "aaarrrrrrzzzzbb-", "bbbrrrrrrzzzzaa-", "bbbrrrrrrazzzaa-", "bbbrrrrrraazzaa-",
      "bbbbbbbaaaaazaa-", "bbbbbbbaaaaaaaa-", "bbbbbbbaaaaaaaa-", "bbbbbbbaaaaaaaa-",
  };
  const std::vector<std::string> profundidades = {
      "999999999999999.", "999999999999999.", "999000000999999.", "999000000999999.",
      "999000000444499.", "999000000444499.", "999000000944499.", "999000000994499.",
      "999999999999499.", "999999999999999.", "999999999999999.", "999999999999999.",
  };
  EXPECT_EQ(RejillaColor(t, {{claro, 'a'}, {oscuro, 'b'}, {0xF800, 'r'}, {(250 >> 3), 'z'}, {0x07E0, '-'}}), colores);
  EXPECT_EQ(RejillaProfundidad(t), profundidades);
  // Overlapping blocks draw their common polygons twice, to the same picture.
  GEGeometriaFondo doble;
  ASSERT_EQ(Carga(raiz, doble, Escena("compact", "block A 0 0 0 0 3\nblock B 0 0 0 1 3\nblock C 0 0 0 0 3\n")), 0);
  ASSERT_EQ(doble.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{}, false, false, 2.0f, 1.0f, 0x07E0), 0);
  EXPECT_EQ(RejillaProfundidad(t), profundidades);
  // The same drawn clipped to the top-left quarter keeps the polygons that touch it; a clip
  // rectangle far away leaves nothing in view.
  ASSERT_EQ(g.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{0, 0, 3, 2}, false, false, 2.0f, 1.0f, 0x07E0), 0);
  EXPECT_EQ(RejillaProfundidad(t)[0], "999999999999999.");
  EXPECT_EQ(RejillaProfundidad(t)[2], "999000000999999.");
  EXPECT_EQ(RejillaProfundidad(t)[5], "999000000999999.");  // the triangle is not in the clip
  ASSERT_EQ(g.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{100, 100, 2, 1}, false, false, 2.0f, 1.0f, 0), 0);
  EXPECT_EQ(RejillaProfundidad(t)[0], "................");  // bounds still hold every face
}

// Two rooms 20,000 apart, wider together than one target may be: the whole draw is refused with
// its log line, a draw clipped to one room holds that room alone (its target as small as it), and
// a clip between them draws nothing; a geometry that fits is drawn whole whatever the clip.
TEST(GeometriaFondo, AGeometryTooWideForOneTargetIsDrawnForItsClip) {
  RaizPrueba raiz;
  GEGeometriaFondo g;
  ASSERT_EQ(Carga(raiz, g,
                  "layout full\n"
                  "vertex 0 0 0\nvertex 8 0 0\nvertex 8 -6 0\nvertex 0 -6 0\n"
                  "vertex 20000 0 0\nvertex 20008 0 0\nvertex 20008 -6 0\nvertex 20000 -6 0\n"
                  "polygon 0  0 0 0  1 1 0  2 1 1  3 0 1\npolygon 0  4 0 0  5 1 0  6 1 1  7 0 1\n"
                  "material 1 1 color 0 200 200 200 fill 0\n"),
            0);
  GEBufferRender3D t;
  {
    CapturaLog log;
    EXPECT_EQ(g.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{}, false, false, 1.0f, 1.0f, 0), 1);
    EXPECT_TRUE(log.contains("ERR: FONDO3d: la geometria ocupa 20008x6 pixeles"));
  }
  EXPECT_FALSE(t.EstaPreparado());
  ASSERT_EQ(g.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{19990, -10, 40, 40}, false, false, 1.0f, 1.0f, 0), 0);
  ASSERT_TRUE(t.EstaPreparado());
  EXPECT_TRUE(g.UltimoRecortado());
  EXPECT_EQ(t.GetColor().m_uAncho, 8u) << "the second room alone";
  EXPECT_EQ(t.m_Rect.x, 20000);
  EXPECT_EQ(g.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{9000, -10, 40, 40}, false, false, 1.0f, 1.0f, 0), 0);
  EXPECT_FALSE(t.EstaPreparado()) << "nothing between the rooms";
  EXPECT_TRUE(g.UltimoRecortado());
  GEGeometriaFondo pequena;
  ASSERT_EQ(Carga(raiz, pequena, Escena("full")), 0);
  ASSERT_EQ(pequena.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{0, 0, 3, 2}, false, false, 2.0f, 1.0f, 0), 0);
  EXPECT_FALSE(pequena.UltimoRecortado());
  EXPECT_EQ(t.GetColor().m_uAncho, 16u) << "a geometry that fits is drawn whole";
}

// The extent without drawing is the rectangle a draw at zoom 1 covers, from every side; hidden
// blocks leave it, and nothing to draw gives none.
TEST(GeometriaFondo, TheExtentIsTheRectangleADrawCovers) {
  RaizPrueba raiz;
  GEGeometriaFondo g;
  ASSERT_EQ(Carga(raiz, g, Escena("compact", "block Suelo 0 0 0 0 1\nblock Resto 0 0 0 1 3\n")), 0);
  GEBufferRender3D t;
  TRect r;
  struct Vista {
    double rot, incl;
    float tx;
  };
  for (const Vista& v : {Vista{0, 90, 0}, Vista{0, 40, 5}, Vista{90, 40, 0}, Vista{225, 60, -3}}) {
    const double rot = v.rot, incl = v.incl;
    const TCamaraGeometria cam = Camara(rot, incl, v.tx, 0, 0);
    ASSERT_EQ(g.Dibuja(cam, t, TRect{}, false, false, 1.0f, 1.0f, 0), 0);
    ASSERT_TRUE(t.EstaPreparado());
    ASSERT_TRUE(g.Extension(cam, r)) << rot << " " << incl;
    EXPECT_EQ(std::tie(r.x, r.y, r.ancho, r.alto), std::tie(t.m_Rect.x, t.m_Rect.y, t.m_Rect.ancho, t.m_Rect.alto))
        << rot << " " << incl;
  }
  const TCamaraGeometria arriba = Camara(0, 90, 0, 0, 0);
  g.m_uBloquesVisibles0 = 1u << 1;
  ASSERT_EQ(g.Dibuja(arriba, t, TRect{}, false, false, 1.0f, 1.0f, 0), 0);
  ASSERT_TRUE(g.Extension(arriba, r));
  EXPECT_EQ(std::tie(r.x, r.y, r.ancho, r.alto), std::tie(t.m_Rect.x, t.m_Rect.y, t.m_Rect.ancho, t.m_Rect.alto))
      << "only the drawn block";
  g.m_uBloquesVisibles0 = 0;
  EXPECT_FALSE(g.Extension(arriba, r));
  EXPECT_EQ(r.ancho, 0);
  GEGeometriaFondo vacia;
  EXPECT_FALSE(vacia.Extension(arriba, r)) << "nothing loaded";
}

TEST(GeometriaFondo, BloquesOcultosYSegundoBuffer) {
  RaizPrueba raiz;
  GEGeometriaFondo g;
  FiltroMitad filtro;
  ASSERT_EQ(Carga(raiz, g, Escena("compact", "block Suelo 0 0 0 0 1\nblock Resto 0 0 0 1 3\n"), &filtro), 0);
  GEBufferRender3D t;
  const TCamaraGeometria cam = Camara(0, 90, 0, 0, 0);
  ASSERT_EQ(g.Dibuja(cam, t, TRect{}, true, true, 2.0f, 1.0f, 0), 0);
  ASSERT_TRUE(t.TieneSegundo());
  // Main buffer with the filtered row, second one with the plain row.
  EXPECT_EQ(GEBufferRender3D::Fila(t.GetColor(), 3)[4], (125 >> 3) << 11);
  EXPECT_EQ(GEBufferRender3D::Fila(*t.GetSegundo(), 3)[4], 0xF800);
  // Only block 1: the quad and the triangle; their depth range is 2 units × zoom.
  g.m_uBloquesVisibles0 = 1u << 1;
  ASSERT_EQ(g.Dibuja(cam, t, TRect{}, false, false, 2.0f, 1.0f, 0), 0);
  EXPECT_EQ(t.GetColor().m_uAncho, 10u);
  EXPECT_EQ(t.m_fZMax - t.m_fZMin, 4.0f);
  g.m_uBloquesVisibles0 = 0;
  ASSERT_EQ(g.Dibuja(cam, t, TRect{}, false, false, 2.0f, 1.0f, 0), 0);
  EXPECT_FALSE(t.EstaPreparado());
  // A compact file with no blocks draws nothing.
  GEGeometriaFondo sin;
  ASSERT_EQ(Carga(raiz, sin, Escena("compact")), 0);
  ASSERT_EQ(g.Dibuja(cam, t, TRect{}, false, false, 2.0f, 1.0f, 0), 0);
  ASSERT_EQ(sin.Dibuja(cam, t, TRect{}, false, false, 2.0f, 1.0f, 0), 0);
  EXPECT_FALSE(t.EstaPreparado());
}

// The target covers the whole drawn geometry: a barracks whose rooms lie 9,200 units apart is drawn
// whole at scale 1; a side past 16,384 pixels, or more than 2^24 pixels, is refused (the draw
// fails, the target is freed) as a target whose memory could not be had.
TEST(GeometriaFondo, TargetSizesUpToTheLimits) {
  const auto Rectangulo = [](int ancho, int alto) {
    const std::string w = std::to_string(ancho), h = std::to_string(-alto);
    return "layout full\nvertex 0 0 0\nvertex " + w + " 0 0\nvertex " + w + " " + h + " 0\nvertex 0 " + h +
           " 0\npolygon 0 0 0 0 1 0 0 2 0 0 3 0 0\nmaterial 1 1 fill 0\n";
  };
  struct Caso {
    int ancho, alto;
    int32_t resultado;
  };
  for (const Caso& c : {Caso{9200, 4, 0}, Caso{16384, 4, 0}, Caso{16400, 4, 1}, Caso{4100, 4100, 1}}) {
    RaizPrueba raiz;
    GEGeometriaFondo g;
    ASSERT_EQ(Carga(raiz, g, Rectangulo(c.ancho, c.alto)), 0);
    GEBufferRender3D t;
    EXPECT_EQ(g.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{}, false, false, 1.0f, 1.0f, 0), c.resultado)
        << c.ancho << " x " << c.alto;
    EXPECT_EQ(t.EstaPreparado(), c.resultado == 0);
    if (c.resultado == 0) { EXPECT_EQ(t.GetColor().m_uAncho, uint32_t(c.ancho)); }
  }
}

TEST(GeometriaFondo, ProfundidadDeUnaEntidad) {
  RaizPrueba raiz;
  GEGeometriaFondo g;
  // One quad: a depth range of 0 counts as 1 (scale 65499).
  ASSERT_EQ(Carga(raiz, g, "layout full\nvertex 0 0 0\nvertex 4 0 0\nvertex 4 -4 0\nvertex 0 -4 0\n"
                           "polygon 0 0 0 0 1 0 0 2 0 0 3 0 0\nmaterial 1 1 fill 0\n"),
            0);
  GEBufferRender3D t;
  ASSERT_EQ(g.Dibuja(Camara(0, 90, 0, 0, 0), t, TRect{}, false, false, 1.0f, 1.0f, 0), 0);
  EXPECT_EQ(t.m_fEscalaZ, 65499.0f);
  EXPECT_EQ(GEBufferRender3D::Fila(t.GetProfundidad(), 1)[1], 0);
  EXPECT_EQ(t.ProfundidadDe(0.0f), GEBufferRender3D::kProfundidadLejana);  // at zmax
  EXPECT_EQ(t.ProfundidadDe(1e9f), 65500);
  EXPECT_EQ(t.ProfundidadDe(-0.5f), 0);
}

// The sample mission's 3D backgrounds, from their sources in data/: their blocks, in order, split
// the polygons (each block starts where the one before it ends, holds at least one polygon, and
// the last ends at the last polygon), and each block's point stands over its own polygons, inside
// their outline's box seen from above. A room whose block names another room's polygons is not
// drawn where its block's point says (its floor and walls drop out of the view).
TEST(GeometriaFondo, LosBloquesDeLosFondosDeMuestraRepartenSusPoligonos) {
  for (const char* fondo : {"CASA", "CUARTEL", "CABINA"}) {
    SCOPED_TRACE(fondo);
    RaizPrueba raiz;
    std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/../../data/MISIONES/MUESTRA/" + fondo + ".TXT");
    std::stringstream fuente;
    fuente << in.rdbuf();
    GEGeometriaFondo g;
    ASSERT_EQ(Carga(raiz, g, fuente.str()), 0);
    ASSERT_GT(g.GetNumBloques(), 0u);
    uint32_t fin = 0;
    for (uint32_t b = 0; b < g.GetNumBloques(); ++b) {
      const TBloqueGeometria& k = g.GetBloques()[b];
      SCOPED_TRACE(k.szNombre);
      EXPECT_EQ(k.uPrimero, fin) << "starts where the block before it ends";
      ASSERT_LT(k.uPrimero, k.uFin);
      ASSERT_LE(k.uFin, g.GetNumPoligonos());
      fin = k.uFin;
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (uint32_t i = k.uPrimero; i < k.uFin; ++i) {
        const GEPoligono3D& p = g.GetPoligonos()[i];
        for (uint32_t c = 0; c < p.m_uNumVertices; ++c) {
          const TVector3& v = g.GetVertices()[p.m_pIndices[c]];
          x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
      }
      EXPECT_TRUE(k.x >= x0 && k.x <= x1 && k.y >= y0 && k.y <= y1)
          << "(" << k.x << ", " << k.y << ") outside x " << x0 << " to " << x1 << ", y " << y0 << " to " << y1;
    }
    EXPECT_EQ(fin, g.GetNumPoligonos()) << "the last block ends at the last polygon";
  }
}

// The sample mission's house, from its source in data/, seen as the first camera view of a real
// 3D scenario would see it (rotation 30, inclination 45): each pixel classed by the material
// whose palette holds its colour, and the depth grid.
TEST(GeometriaFondo, CasaDeLaMisionDeMuestra) {
  RaizPrueba raiz;
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/../../data/MISIONES/MUESTRA/CASA.TXT");
  std::stringstream fuente;
  fuente << in.rdbuf();
  GEGeometriaFondo g;
  ASSERT_EQ(Carga(raiz, g, fuente.str()), 0);
  ASSERT_EQ(g.GetNumBloques(), 3u);
  EXPECT_EQ(g.BuscaBloque("tejado"), 2);
  GEBufferRender3D t;
  ASSERT_EQ(g.Dibuja(Camara(30, 45, 0, 0, 0), t, TRect{}, false, false, 0.125f, 1.0f, 0), 0);
  std::map<uint16_t, char> leyenda{{0, '.'}};
  const char letras[] = "cltp";  // lawn, bricks, roof tiles, door planks
  for (uint32_t m = 0; m < 4; ++m)
    for (uint32_t i = 0; i < 256; ++i) leyenda.emplace(g.GetMateriales().GetMaterial(m)->m_pPaleta->GetFila(0)[i], letras[m]);
  const auto colores = RejillaColor(t, leyenda);
  const auto profundidades = RejillaProfundidad(t);
  const std::vector<std::string> quiereColores = {
      "............c......................",
      "...........ttcc....................",
      "..........ctttttcc.................",
      ".........cttttttttcc...............",
      "........cctttttttttttcc............",
      "........cctttttttttttttcc..........",
      ".......cctttttttttttttllccc........",
      "......cccttttttttttttlllcccccc.....",
      ".....ccccltttttttttttlllcccccccc...",
      "....cccccllllttttttttlllccccccccc..",
      "....ccccclllllltttttllllcccccccc...",
      "...cccccclllllllllttllllcccccccc...",
      "..cccccccllllpplllllllllccccccc....",
      ".ccccccccclllppllllllllccccccc.....",
      "cccccccccccclpplllllllccccccc......",
      "ccccccccccccccpllllllccccccc.......",
      "..ccccccccccccccclllcccccccc.......",
      "....ccccccccccccccclccccccc........",
      ".......ccccccccccccccccccc.........",
      ".........cccccccccccccccc..........",
      "............cccccccccccc...........",
      "..............ccccccccc............",
      ".................cccccc............",
      "...................ccc.............",
      "...................................",
  };
  const std::vector<std::string> quiereProfundidades = {
      "............9......................",
      "...........2399....................",
      "..........82212488.................",
      ".........82211111288...............",
      "........882211111111388............",
      "........77221111111000277..........",
      ".......77222111111000012777........",
      "......666222111111000012666666.....",
      ".....666622111111100012366666666...",
      "....66666222111111000123666666666..",
      "....5555532221111100012355555555...",
      "...55555533222111100123455555555...",
      "..44444444333222111012344444444....",
      ".44444444443332221112344444444.....",
      "44444444444433322211234444444......",
      "3333333333333333222123333333.......",
      "..33333333333333332233333333.......",
      "....22222222222222222222222........",
      ".......2222222222222222222.........",
      ".........2222222222222222..........",
      "............111111111111...........",
      "..............111111111............",
      ".................000000............",
      "...................000.............",
      "...................................",
  };
  EXPECT_EQ(colores, quiereColores);
  EXPECT_EQ(profundidades, quiereProfundidades);
}

}  // namespace

}  // namespace VELTA_UNICO
