// The scene renderer over real 3D backgrounds: the geometry drawn through the renderer's camera,
// entities hidden by its depth (also beyond the far depth), the 3D target drawn once or every
// frame, the copies of its second picture at clipped and scaled positions, light spots over it,
// and the sample mission's house drawn headless through Init3D and CargaGeometria.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "DatosPrueba.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Foco.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/ListaMascaras.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "EscenaPrueba.h"
#include "FiltroPrueba.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

constexpr uint32_t kCenital = 0x40000000u;
constexpr uint16_t kColorFondo = 0x0841, kEntidad = 0xFFE0;

// Halves every channel: one straight curve of slope 1/2 over red, green and blue.
struct FiltroMitad : GEFiltroColor {
  FiltroMitad() { prueba::UnaCurva(*this, 7, {{0, 0}, {254, 127}}); }
};

// From straight above, world (x, −y, z) shows at camera-plane (x, y). A 64 × 48 lawn of one-unit
// checker texels (grey 'a' and dark 'b') at height 0 and a red roof 'r' 16 × 16 at height 10.
const char* const kSuelo =
    "layout full\n"
    "vertex 0 0 0\nvertex 64 0 0\nvertex 64 -48 0\nvertex 0 -48 0\n"
    "vertex 24 -16 10\nvertex 40 -16 10\nvertex 40 -32 10\nvertex 24 -32 10\n"
    "polygon 0  0 0 0  1 8 0  2 8 6  3 0 6\n"
    "polygon 1  4 0 0  5 1 0  6 1 1  7 0 1\n"
    "material 8 8 color 0 200 200 200 color 1 40 40 40 checker 0 1 1\n"
    "material 2 2 color 7 248 0 0 fill 7\n";

struct Escena3D {
  PoolListas pool;
  RaizPrueba raiz;
  FiltroMitad filtro;
  GEFondo3D escena;
  GERenderEscena* render = nullptr;
  SuperficiePrueba sup;
  GEContextoGrafico ctx;

  Escena3D(bool conFiltro, int32_t w = 64, int32_t h = 48) : sup(w, h) {
    EXPECT_EQ(escena.Init3D(5), 0);
    if (conFiltro) escena.SetFiltro(&filtro);
    EXPECT_TRUE(raiz.construye("mbi", kSuelo, "s.mbi"));
    EXPECT_EQ(escena.CargaGeometria("s.mbi"), 0);
    escena.m_uColorFondo = kColorFondo;
    render = escena.CreaRender();
    render->SetCamara(0, kCenital, {0, 0});
    render->m_iAncho = w, render->m_iAlto = h;
    render->m_fAnchoCamara = float(w), render->m_fAltoCamara = float(h);
    ctx.Init(&sup.s);
  }
  void Entidad(TVector3 pos, uint16_t color) {
    GEEntidadVisual* e = escena.CreaEntidad(&escena.m_lBichos);
    e->SetVisual(new VisualRelleno(color, -4, -9, 8, 10), 0);
    e->m_Volumen.SetCilindro(4, 10);
    e->m_vPosVolumen = e->m_vPosVisual = pos;
  }
  void Frame(uint32_t opciones = 0) {
    const void* vistas[8];
    int32_t n = 0;
    escena.PreparaRenders(vistas, n);
    sup.llena(0x1234);
    TOpcionesRender o;
    o.uFlags = opciones;
    render->Draw(&ctx, &o);
  }
  GEBufferRender3D& Objetivo() { return render->m_Buffer3D; }
  // The colour picture (or the second one) at a camera-plane point.
  uint16_t Imagen(int x, int y, bool segundo = false) {
    GEBufferRender3D& t = Objetivo();
    GEBitmap& b = segundo ? *t.GetSegundo() : t.GetColor();
    return GEBufferRender3D::Fila(b, uint32_t(y + int(t.m_fOrigenY)))[x + int(t.m_fOrigenX)];
  }
};

uint16_t Rgb(int r, int g, int b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

// The lawn's two colours, unfiltered or halved.
bool EsCesped(uint16_t p, bool filtrado) {
  const int k = filtrado ? 2 : 1;
  return p == Rgb(200 / k, 200 / k, 200 / k) || p == Rgb(40 / k, 40 / k, 40 / k);
}

// What shows at camera-plane pixel (x, y) with the camera offset (ox, oy): the fillers cover a
// pixel when its lower-right corner lies inside (at offset 0 the roof fills columns 23..38 and
// rows 16..31), except that the target's first column is filled from the lawn's left edge on.
char Clase(int x, int y, float ox, float oy) {
  const auto col = [x](float a, float b, bool primera) {
    const float ini = primera ? std::floor(a) : std::ceil(a) - 1;
    return float(x) >= ini && float(x) < std::ceil(b) - 1;
  };
  const auto fila = [y](float a, float b) { return float(y) > a - 1 && float(y) <= b - 1; };
  if (col(24 + ox, 40 + ox, false) && fila(16 + oy, 32 + oy)) return 'r';
  if (col(ox, 64 + ox, true) && fila(oy, 48 + oy)) return 'c';
  return ' ';
}

TEST(RenderEscena3D, GeometryLinesUpWithTheWorld) {
  Escena3D e(false);
  const struct {
    float ox, oy;  // the camera's offset: geometry and entities move alike
  } casos[] = {{0, 0}, {5, -3}, {-2.5f, 1.5f}};
  for (const auto& k : casos) {
    e.render->SetCamara(0, kCenital, {k.ox, k.oy});
    e.render->m_fOrigenX = -8, e.render->m_fOrigenY = -4;
    e.Frame();
    const GEBufferRender3D& t = e.Objetivo();
    ASSERT_TRUE(t.EstaPreparado());
    EXPECT_FALSE(t.TieneSegundo());  // no filter, no second picture
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint16_t p = e.sup.at(x, y);
        switch (Clase(x - 8, y - 4, k.ox, k.oy)) {
          case 'r': ASSERT_EQ(p, Rgb(248, 0, 0)) << x << "," << y << " " << k.ox; break;
          case 'c': ASSERT_TRUE(EsCesped(p, false)) << x << "," << y << " " << k.ox; break;
          default: ASSERT_EQ(p, kColorFondo) << x << "," << y << " " << k.ox;
        }
      }
  }
  TRect r;
  e.render->GetTamanoFondo(r);
  EXPECT_EQ(r.x, -3);  // the drawn rectangle, floor(min) to ceil(max)
  EXPECT_EQ(r.y, 1);
  EXPECT_EQ(r.ancho, 65);
  EXPECT_EQ(r.alto, 49);
  EXPECT_FALSE(e.render->FondoCargado());
}

TEST(RenderEscena3D, EntitiesHiddenByNearerGeometry) {
  Escena3D e(false);
  e.render->m_fOrigenX = -16;  // camera-plane x −16..−1 has no geometry
  // Below the lawn: its depth lies beyond the far depth, so every drawn pixel hides it; the
  // columns left of the lawn show it.
  e.Entidad({0, -20, -100}, kEntidad);
  // Above the lawn, beside the roof: nothing hides it.
  e.Entidad({44, -20, 20}, 0x07FF);
  // On the lawn under the roof: the roof hides it.
  e.Entidad({32, -20, 0}, 0xF81F);
  e.Frame();
  for (int y = 11; y < 21; ++y) {
    for (int x = -4; x < 4; ++x) EXPECT_EQ(e.sup.at(16 + x, y) == kEntidad, x < 0) << x << "," << y;
    for (int x = 40; x < 48; ++x) EXPECT_EQ(e.sup.at(16 + x, y), 0x07FF) << x << "," << y;
    for (int x = 28; x < 36; ++x) EXPECT_EQ(e.sup.at(16 + x, y), y < 16 ? 0xF81F : Rgb(248, 0, 0)) << x << "," << y;
  }
  // The depth value the deep entity is drawn against.
  GEMascaraProfundidad* m = e.Objetivo().GetGrafico(TRectVista{-4, 11, 8, 10}, 0, e.Objetivo().ProfundidadDe(96.0f));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_iReferencia, 65500);
  // Without masks all three show whole; without a background the viewer takes the scene colour
  // and the entities are drawn unmasked; with no entity pass, only the background.
  e.Frame(TOpcionesRender::SIN_MASCARAS);
  EXPECT_EQ(e.sup.at(16 + 2, 15), kEntidad);
  EXPECT_EQ(e.sup.at(16 + 30, 18), 0xF81F);
  e.Frame(TOpcionesRender::SIN_FONDO);
  EXPECT_EQ(e.sup.at(16 + 2, 15), kEntidad);
  EXPECT_EQ(e.sup.at(16 + 10, 40), kColorFondo);
  e.Frame(TOpcionesRender::SIN_ENTIDADES);
  EXPECT_EQ(e.sup.at(16 - 2, 15), kColorFondo);
  EXPECT_EQ(e.sup.at(16 + 30, 18), Rgb(248, 0, 0));
}

TEST(RenderEscena3D, TargetDrawnOnceOrAgainWhenItsPictureWouldChange) {
  Escena3D e(false);
  e.render->m_uFlags &= ~0x100u;
  e.Frame();
  ASSERT_TRUE(e.Objetivo().EstaPreparado());
  // Hiding every block behind the scene's back (no new stamp) changes nothing until the target
  // is drawn again.
  e.escena.m_Geometria.m_uBloquesVisibles0 = 0;
  e.Frame();
  EXPECT_EQ(e.sup.at(30, 20), Rgb(248, 0, 0));
  // Asked to draw again (every scroll step asks), with the camera and the settings it was drawn
  // with, the picture would be the same: it is kept.
  e.render->m_uFlags |= 0x100u;
  e.Frame();
  EXPECT_EQ(e.sup.at(30, 20), Rgb(248, 0, 0));
  // Another camera, another filter level or the visible-rectangle switch draws it again.
  const auto otraVez = [&](auto cambia) {
    e.escena.m_Geometria.m_uBloquesVisibles0 = ~0u;
    e.render->m_uFlags = (e.render->m_uFlags & ~0x2003u) | 0x100u;
    e.render->SetCamara(0, kCenital, {0, 0});
    e.Frame();
    e.escena.m_Geometria.m_uBloquesVisibles0 = 0;
    cambia();
    e.Frame();
    return e.sup.at(30, 20) == kColorFondo && !e.Objetivo().EstaPreparado();  // nothing in view frees it
  };
  EXPECT_TRUE(otraVez([&] { e.render->SetCamara(0, kCenital, {0.5f, 0}); }));
  EXPECT_TRUE(otraVez([&] { e.render->m_uFlags |= 0x1u; }));
  EXPECT_TRUE(otraVez([&] { e.render->m_uFlags |= 0x2000u; }));
  EXPECT_FALSE(otraVez([] {}));
}

TEST(RenderEscena3D, FilterShowsItsRowAndCopiesTheOther) {
  Escena3D e(true);
  e.Frame();
  EXPECT_TRUE(EsCesped(e.sup.at(3, 5), true));
  EXPECT_EQ(e.sup.at(30, 20), Rgb(124, 0, 0));
  ASSERT_TRUE(e.Objetivo().TieneSegundo());
  EXPECT_TRUE(e.render->FondoCargado());
  GEBitmap b;
  ASSERT_EQ(b.Crea(8, 2, 16), 0);
  e.render->CopiaFondo(&b, 3, 5, 8, 2, 0);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 8; ++i) {
      const uint16_t p = reinterpret_cast<uint16_t*>(b.m_pPixeles + b.m_pFilas[j])[i];
      EXPECT_TRUE(EsCesped(p, false));
      EXPECT_EQ(p, e.Imagen(3 + i, 5 + j, true));
    }
  // Drawn for the visible rectangle only, the target has no second picture.
  e.render->m_uFlags |= 0x2000u;
  e.Frame();
  EXPECT_FALSE(e.Objetivo().TieneSegundo());
  EXPECT_FALSE(e.render->FondoCargado());
}

// Buffer pixel (i, j) of a copy, or the untouched value.
struct Buffer {
  GEBitmap b;
  int32_t w, h;
  Buffer(int32_t w_, int32_t h_) : w(w_), h(h_) {
    EXPECT_EQ(b.Crea(uint32_t(w), uint32_t(h), 16), 0);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) at(i, j) = 0x1234;
  }
  uint16_t& at(int i, int j) { return reinterpret_cast<uint16_t*>(b.m_pPixeles + b.m_pFilas[j])[i]; }
};

TEST(RenderEscena3D, CopiesClipAtEveryEdge) {
  Escena3D e(true);
  e.render->Prepara3D(nullptr);  // the target without a draw
  GEBufferRender3D& t = e.Objetivo();
  ASSERT_TRUE(t.TieneSegundo());
  GEBitmap& s = *t.GetSegundo();
  const int W = int(s.m_uAncho), H = int(s.m_uAlto);
  ASSERT_EQ(W, 64);
  ASSERT_EQ(t.m_fOrigenX, 0.0f);  // picture columns are camera-plane columns
  ASSERT_EQ(t.m_fOrigenY, 0.0f);
  const auto fuente = [&](int x, int y) { return GEBufferRender3D::Fila(s, uint32_t(y))[x]; };
  // Picture columns (x, x + 30) and rows (y, y + 10) against the picture: left of it (x = −10),
  // past its right and bottom edges, wholly outside.
  const struct {
    int x, y;
  } casos[] = {{-10, 5}, {50, 2}, {3, 43}, {-40, -5}, {70, 0}, {0, -12}};
  for (const auto& k : casos) {
    Buffer buf(30, 10);
    e.render->CopiaFondo(&buf.b, k.x, k.y, 30, 10, 0);
    for (int j = 0; j < 10; ++j)
      for (int i = 0; i < 30; ++i) {
        const int px = k.x + i, py = k.y + j;
        const bool dentro = px >= 0 && px < W && py >= 0 && py < H;
        ASSERT_EQ(buf.at(i, j), dentro ? fuente(px, py) : 0x1234) << k.x << "," << k.y << " " << i << "," << j;
      }
  }
  // Scaled: the first pixels whose source is still left of the picture are skipped; every row
  // value moves the buffer one row, painted or not.
  const struct {
    float x, y;
    uint32_t paso;
  } escalas[] = {{-2.3f, 1.0f, 0x8000}, {-0.01f, -1.6f, 0x18000}, {60.5f, 40.25f, 0x10000}, {-100.0f, 0, 0x8000}};
  for (const auto& k : escalas) {
    Buffer buf(24, 12);
    e.render->CopiaFondoEscalado(&buf.b, k.x, k.y, 24, 12, k.paso);
    const int64_t X = int64_t(double(k.x) * 65536.0), Y = int64_t(double(k.y) * 65536.0);
    for (int j = 0; j < 12; ++j)
      for (int i = 0; i < 24; ++i) {
        const int64_t sx = X + int64_t(i) * k.paso, sy = Y + int64_t(j) * k.paso;
        const bool dentro = sx >= 0 && sx < (int64_t(W) << 16) && sy >= 0 && sy < (int64_t(H) << 16);
        ASSERT_EQ(buf.at(i, j), dentro ? fuente(int(sx >> 16), int(sy >> 16)) : 0x1234)
            << k.x << "," << k.y << " " << i << "," << j;
      }
  }
  // A buffer whose size is not the copy's, or a scene of another kind, copies nothing.
  Buffer otro(31, 10);
  e.render->CopiaFondo(&otro.b, 0, 0, 30, 10, 0);
  EXPECT_EQ(otro.at(0, 0), 0x1234);
  GEFondo3D prueba;
  ASSERT_EQ(prueba.InitPrueba(1), 0);
  GERenderEscena* r = prueba.CreaRender();
  Buffer nada(4, 4);
  r->CopiaFondo(&nada.b, 0, 0, 4, 4, 0);
  r->CopiaFondoEscalado(&nada.b, 0, 0, 4, 4, 0x10000);
  EXPECT_EQ(nada.at(0, 0), 0x1234);
  TRect tam{1, 1, 1, 1};
  r->GetTamanoFondo(tam);
  EXPECT_EQ(tam.ancho, 0);
  EXPECT_FALSE(r->FondoCargado());
  GEBufferRender3D sin;
  EXPECT_EQ(prueba.Dibuja3D(GECamara{}, TRect{}, true, sin, 1, 1), 0);  // its kind, nothing drawn
  EXPECT_FALSE(sin.EstaPreparado());
}

// The mix of a light-spot pixel: frame pixel D, background P, weight L.
uint16_t Mezcla(uint16_t d, uint16_t p, uint32_t l) {
  const uint32_t r = (((p >> 11) * l + (d >> 11) * (32 - l)) >> 5) << 11;
  const uint32_t g = ((((p >> 5) & 63) * l + ((d >> 5) & 63) * (32 - l)) >> 5) << 5;
  const uint32_t b = ((p & 31) * l + (d & 31) * (32 - l)) >> 5;
  return uint16_t(r | g | b);
}

TEST(RenderEscena3D, LightSpotsShowTheUnfilteredPictureWhereNothingNearerStands) {
  Escena3D e(true);
  e.escena.m_iLuz = 1;  // night: the lights pass runs
  GEFoco* foco = e.escena.CreaFoco();
  ASSERT_NE(foco, nullptr);
  // A spot of radius 10 around (18, 24): mostly on the lawn, its right side on the roof.
  ASSERT_TRUE(foco->Crea({18, -24, 100}, {18, -24, 0}, 10));
  e.Frame();
  int vistos = 0, iguales = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint16_t d = e.sup.at(x, y), oscuro = e.Imagen(x, y), claro = e.Imagen(x, y, true);
      if (Clase(x, y, 0, 0) == 'r') {
        EXPECT_EQ(d, Rgb(124, 0, 0)) << x << "," << y;  // the roof is nearer than the spot
        continue;
      }
      // Each lawn pixel is its filtered colour lit by some weight toward the unfiltered colour of
      // the same point.
      bool ok = false;
      for (uint32_t l = 0; l <= 32 && !ok; ++l) ok = d == Mezcla(oscuro, claro, l);
      EXPECT_TRUE(ok) << x << "," << y;
      vistos += d != oscuro;
      iguales += d == claro && claro != oscuro;
    }
  EXPECT_GT(vistos, 100);
  EXPECT_GT(iguales, 0);
  // Zoomed in, the spot's centre is still lit and the roof still dark.
  e.render->m_fZoom = 2, e.render->m_fInvZoom = 0.5f;
  e.render->m_fAnchoCamara = 32, e.render->m_fAltoCamara = 24;
  e.render->m_fOrigenX = 8, e.render->m_fOrigenY = 12;
  e.Frame();
  EXPECT_FALSE(EsCesped(e.sup.at((18 - 8) * 2, (24 - 12) * 2), true));
  EXPECT_EQ(e.sup.at((30 - 8) * 2, (20 - 12) * 2), Rgb(124, 0, 0));
  e.escena.DestruyeFoco(foco);
}

// The sample mission's house, built into DATA, as the five generated views show it with a unit
// behind the house and one in front: every fifth pixel as a letter per material (lawn c, bricks
// l, roof tiles t, door planks p), the units R and B, the scene colour ' '; then the depth of the
// renderer's target under the same pixels.
struct Casa {
  PoolListas pool;
  CGestorFicheros ficheros;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  GEFondo3D escena;
  std::map<uint16_t, char> letras{{0, ' '}, {0xF800, 'R'}, {0x001F, 'B'}};
  char otra = '?';  // the letter of any other colour
  Casa() {
    ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
    EXPECT_EQ(escena.Init3D(5), 0);
    EXPECT_EQ(escena.CargaGeometria("DATA\\MISIONES\\MUESTRA\\CASA.MBI"), 0);
    EXPECT_EQ(escena.CargaGeometria("DATA\\MISIONES\\MUESTRA\\NOHAY.MBI"), 0);  // loaded already
    const char l[] = "cltp";
    for (uint32_t m = 0; m < 4; ++m)
      for (uint32_t i = 0; i < 256; ++i)
        letras.emplace(escena.m_Geometria.GetMateriales().GetMaterial(m)->m_pPaleta->GetFila(0)[i], l[m]);
    Unidad({100, 175, 0}, 0xF800);
    Unidad({100, 25, 0}, 0x001F);
  }
  void Unidad(TVector3 pos, uint16_t color) {
    GEEntidadVisual* e = escena.CreaEntidad(&escena.m_lBichos);
    e->SetVisual(new VisualRelleno(color, -4, -20, 8, 20), 0);
    e->m_Volumen.SetCilindro(4, 20);
    e->m_vPosVolumen = e->m_vPosVisual = pos;
  }
  std::string Cuadro(uint32_t v) {
    const GEVista3D* vista = escena.GetVista3D(v);
    GERenderEscena* r = escena.CreaRender();
    r->SetCamara(vista->m_uRotacion, vista->m_uInclinacion, {vista->m_fOffsetX, vista->m_fOffsetY});
    r->m_iAncho = 320, r->m_iAlto = 240;
    r->m_fAnchoCamara = 320, r->m_fAltoCamara = 240;
    r->Centra({100, 100, 30});
    SuperficiePrueba sup(320, 240);
    GEContextoGrafico ctx;
    ctx.Init(&sup.s);
    const void* vistas[8];
    int32_t n = 0;
    escena.PreparaRenders(vistas, n);
    r->Draw(&ctx, nullptr);
    std::string s;
    for (int y = 2; y < 240; y += 5) {
      for (int x = 2; x < 320; x += 5) {
        const auto it = letras.find(sup.at(x, y));
        s += it == letras.end() ? otra : it->second;
      }
      s += '\n';
    }
    // The target's depth under the same pixels: tenths of the depth range, '.' where none was drawn.
    s += '\n';
    GEBufferRender3D& t = r->m_Buffer3D;
    GEBitmap& z = t.GetProfundidad();
    for (int y = 2; y < 240; y += 5) {
      for (int x = 2; x < 320; x += 5) {
        const int bx = x + int(std::floor(r->m_fOrigenX + t.m_fOrigenX)), by = y + int(std::floor(r->m_fOrigenY + t.m_fOrigenY));
        const bool dentro = bx >= 0 && by >= 0 && uint32_t(bx) < z.m_uAncho && uint32_t(by) < z.m_uAlto;
        const uint16_t d = dentro ? GEBufferRender3D::Fila(z, uint32_t(by))[bx] : 0xFFFF;
        s += d == 0xFFFF ? '.' : char('0' + std::min(9, d * 10 / 65500));
      }
      s += '\n';
    }
    escena.DestruyeRender(r);
    return s;
  }
};

std::string Golden(const std::string& nombre, const std::string& actual) {
  const std::string ruta = std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/escena/" + nombre;
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(ruta) << actual;
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RenderEscena3D, SampleHouseThroughItsFiveViews) {
  Casa casa;
  for (uint32_t v = 0; v < 5; ++v) {
    SCOPED_TRACE(v);
    const std::string cuadro = casa.Cuadro(v);
    EXPECT_EQ(cuadro, Golden("casa_v" + std::to_string(v) + ".txt", cuadro));
  }
  // A 3D view's own target is only shown: drawn into by whoever shows the view.
  GEVista3D* vista = casa.escena.GetVista3D(1);
  GERenderEscena* r = casa.escena.CreaRender();
  r->SetVista3D(vista);
  r->m_iAncho = 320, r->m_iAlto = 240;
  r->m_fAnchoCamara = 320, r->m_fAltoCamara = 240;
  r->Centra({100, 100, 30});
  SuperficiePrueba sup(320, 240);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  r->Draw(&ctx, nullptr);
  EXPECT_FALSE(vista->m_Buffer.EstaPreparado());
  EXPECT_EQ(vista->m_bCambiado, 0);
  EXPECT_EQ(sup.at(160, 120), 0);
  GECamara cam;
  cam.InitXY(vista->m_uRotacion, vista->m_uInclinacion, {0, 0});
  ASSERT_EQ(casa.escena.Dibuja3D(cam, TRect{}, false, vista->m_Buffer, 1, 1), 0);
  r->Draw(&ctx, nullptr);
  EXPECT_NE(sup.at(160, 120), 0);
  casa.escena.DestruyeRender(r);
}

// The sample units' figure at the house's right-hand corner, behind it in view 1: the model
// visual's image is cut by the target's depth where the house stands nearer ('M' is the figure).
TEST(RenderEscena3D, TheSampleFigureIsCutByTheHousesDepth) {
  GEDatosAnimacion3d datos;
  GEReproductorAnimacion rep;
  Casa casa;
  ASSERT_EQ(datos.Carga("DATA\\ANIMS\\ABI\\COMANDO.ABI"), 0);
  ASSERT_NE(rep.SetDatos(&datos), nullptr);
  ASSERT_EQ(rep.PlaySecuencia("Parado", 0.0f, true), 0);
  auto* figura = new GEVisualModelo3D;
  ASSERT_EQ(figura->Init(), 0);
  figura->SetReproductor(&rep);
  GEEntidadVisual* e = casa.escena.CreaEntidad(&casa.escena.m_lBichos);
  ASSERT_TRUE(e->SetVisual(figura, 0));
  e->m_Volumen.SetCilindro(8, 36);
  e->m_vPosVolumen = e->m_vPosVisual = TVector3{150, 175, 0};
  casa.otra = 'M';
  const std::string cuadro = casa.Cuadro(1);
  EXPECT_EQ(cuadro, Golden("casa_v1_figura.txt", cuadro));
  EXPECT_NE(cuadro.find('M'), std::string::npos) << "the figure shows beside the house";
}

}  // namespace

}  // namespace VELTA_UNICO
