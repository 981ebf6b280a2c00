// Particle effects: births, ticks and finishing of every preset; square drawing against a pixel
// model; masks; the integer lists and buffer pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "EfectosPrueba.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/ListasEnteros.h"
#include "FuenteMascaraPrueba.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

const TVector3 O{0, 0, 0};

struct CasoPreset {
  const char* nombre;
  std::function<GEEfecto*()> crea;
  int32_t iDesactivaEn;  // 0: a single burst that finishes on its own
  uint32_t vivas[3];     // live particles after ticks 1, 2 and 3
  int32_t iFin;          // the tick in which it finishes
};

GEEfecto* Salpicadura(uint32_t n, int32_t p) {
  auto* e = new GEEfectoSalpicadura;
  e->Crea(n, O, O, p);
  return e;
}
GEEfecto* Impacto(uint32_t n, int32_t v) {
  auto* e = new GEEfectoImpacto;
  e->Crea(n, O, {0, 0, 1}, v);
  return e;
}
GEEfecto* Nube(uint32_t n, int32_t d, int32_t f) {
  auto* e = new GEEfectoNube;
  e->Crea(n, O, O, d, f);
  return e;
}
GEEfecto* Chispazo(uint32_t s) {
  auto* e = new GEEfectoChispazo;
  e->Crea(s, O, O);
  return e;
}

const GEGrafico* kSprite = reinterpret_cast<const GEGrafico*>(&kSprite);  // only copied, never drawn here

// Particles born in tick t with a life of L die in tick t + L - 1; a full pool waits.
const CasoPreset kPresets[] = {
    {"Salpicadura 0", [] { return Salpicadura(32, 0); }, 0, {11, 22, 32}, 27},
    {"Salpicadura 2", [] { return Salpicadura(60, 2); }, 0, {2, 4, 6}, 79},
    {"Impacto 0", [] { return Impacto(35, 0); }, 0, {12, 24, 35}, 17},
    {"Impacto 1", [] { return Impacto(30, 1); }, 0, {11, 22, 30}, 17},
    {"Impacto 2", [] { return Impacto(25, 2); }, 10, {4, 8, 12}, 46},
    {"Impacto 3", [] { return Impacto(50, 3); }, 10, {6, 12, 18}, 42},
    {"Chorro", [] {
       auto* e = new GEEfectoChorro;
       e->Crea(10, O, {1, 0, 0});
       return static_cast<GEEfecto*>(e);
     }, 10, {6, 12, 18}, 14},
    {"Nube 0", [] { return Nube(30, 80, 0); }, 40, {1, 2, 3}, 79},
    {"Nube 1", [] { return Nube(25, 80, 1); }, 40, {1, 2, 3}, 74},
    {"Llama", [] {
       auto* e = new GEEfectoLlama;
       e->Crea(&kSprite, 1, O, {1, 0, 0});
       return static_cast<GEEfecto*>(e);
     }, 10, {4, 8, 12}, 39},
    {"Chispas", [] {
       auto* e = new GEEfectoChispas;
       e->Crea(&kSprite, 1, {0, 0, 3.0f}, 8);
       return static_cast<GEEfecto*>(e);
     }, 10, {40, 80, 120}, 14},
    {"Chispazo 7", [] { return Chispazo(7); }, 10, {4, 8, 12}, 17},
    {"Chispazo 10", [] { return Chispazo(10); }, 10, {4, 8, 12}, 21},
};

TEST(Efectos, EveryPresetBornsDiesAndFinishesOnItsTick) {
  for (const CasoPreset& c : kPresets) {
    SCOPED_TRACE(c.nombre);
    ReiniciaAleatorioEfectos();
    std::unique_ptr<GEEfecto> e(c.crea());
    EXPECT_TRUE(e->HaTerminado());  // made finished and inactive
    e->Activa();
    int32_t fin = -1;
    for (int32_t t = 1; t <= 400 && fin < 0; ++t) {
      e->Actualiza();
      if (t <= 3) {
        EXPECT_EQ(e->CuentaVivas(), c.vivas[t - 1]) << "tick " << t;
      }
      if (t == c.iDesactivaEn) e->Desactiva();
      if (e->HaTerminado()) fin = t;
    }
    EXPECT_EQ(fin, c.iFin);
    EXPECT_EQ(e->CuentaVivas(), 0u);
  }
}

TEST(Efectos, SmokeFinishesWhenItsLastPuffDiesAndDarkSmokeFinishesWhileActive) {
  FXPrueba fx;
  ASSERT_TRUE(fx.ok);
  GEEfectoHumo humo;
  ASSERT_EQ(humo.Crea(20, 5, nullptr), 0);
  humo.Activa();
  for (int t = 1; t <= 30; ++t) humo.Actualiza();
  EXPECT_EQ(humo.CuentaVivas(), 20u);  // the pool filled in 20 ticks and waits
  humo.Desactiva();
  int t = 30;
  while (!humo.HaTerminado() && t < 400) humo.Actualiza(), ++t;
  EXPECT_EQ(t, 169);  // the last puff, born in tick 20, lives 150 ticks
  // Dark smoke: 0x10 finishes it while active as soon as no puff lives (an empty pool here).
  GEEfectoHumo oscuro;
  ASSERT_EQ(oscuro.Crea(0, 5, nullptr, true), 0);
  oscuro.Activa();
  oscuro.Actualiza();
  EXPECT_TRUE(oscuro.HaTerminado());
}

TEST(Efectos, CreationRefusals) {
  g_RecursosFX.Libera();
  GEEfectoHumo humo;
  EXPECT_EQ(humo.Crea(10, 0, nullptr), 1);  // no FX library, no "Smoke"
  GEEfectoChorro chorro;
  EXPECT_EQ(chorro.Crea(1, O, O), 1);  // its particles would live 0 ticks
  EXPECT_EQ(chorro.GetNumEmisores(), 0u);
  GEEfectoChispazo chispazo;
  EXPECT_EQ(chispazo.Crea(0, O, O), 1);
  for (int32_t otro : {1, 3, -1}) {
    GEEfectoSalpicadura s;
    EXPECT_EQ(s.Crea(10, O, O, otro), 0);
    EXPECT_EQ(s.GetNumEmisores(), 0u);
    s.Activa();
    s.Actualiza();
    EXPECT_TRUE(s.HaTerminado());  // no emitters: finished in its first tick
  }
  GEEfectoImpacto i;
  i.Crea(1, O, O, 3);  // a life of 4 * 1 / 6 = 0 ticks
  EXPECT_EQ(i.GetNumEmisores(), 0u);
  GEEfectoChispas ch;
  EXPECT_EQ(ch.Crea(&kSprite, 1, O, 2), 1u);
  ch.SetPosicionEmisor(2, {5, 5, 5});  // past the definitions: ignored
  ch.SetPosicionEmisor(1, {5, 5, 5});
  EXPECT_EQ(ch.GetEmisor(1)->m_pDef->vPosicion.x, 5.0f);
  GEEfectoNube nube;
  EXPECT_FALSE(nube.SetColores(1, 2, 3, 4, 5, 6));  // no emitter yet
  ASSERT_EQ(nube.Crea(4, O, O, 0, 0), 0);
  EXPECT_TRUE(nube.SetColores(1, 2, 3, 4, 5, 6));
}

TEST(Efectos, EmitterTicksPlanesAndReloads) {
  ReiniciaAleatorioEfectos();
  GEPlanoParticula plano;
  plano.vNormal = {0, 0, 1};
  plano.uFlags = GEPlanoParticula::MATA | GEPlanoParticula::REBOTA;
  plano.fRestitucion = 0.5f;
  GEDefEmisor d;
  d.uNum = 5, d.uNacimientos = 10, d.iRecarga = 3;
  d.vPosicion = {1, 2, 3};
  d.vVelocidad = {0, 0, -1};
  d.Particula.iVida = 100;
  d.Particula.vAceleracion = {0, 0, -1};
  d.Particula.vRozamiento = {1, 1, 0.5f};
  EfectoBase e;
  ASSERT_EQ(e.Crea(1), 0);
  e.SetEmisor(0, &d);
  e.Activa();
  e.Actualiza();
  GEEmisor& em = *e.GetEmisor(0);
  EXPECT_EQ(em.CuentaVivas(), 5u);  // more births than the pool: the pool fills in one tick
  // Drawn first at birth + velocity after acceleration and drag: z = 3 + (-1 - 1) * 0.5.
  EXPECT_FLOAT_EQ(em.m_pParticulas[0].m_vPosicion.z, 2.0f);
  const int32_t esperadas[] = {3, 2, 1, 3};  // full pool: wait d - 1 ticks, then try again
  for (int32_t c : esperadas) {
    e.Actualiza();
    EXPECT_EQ(em.m_iCuenta, c);
  }
  e.SetPlanos(1, &plano);
  e.Actualiza();  // z below 0 after this step: bounced and killed
  EXPECT_EQ(em.CuentaVivas(), 0u);
  d.Particula.uNumPlanos = 0;
  d.Particula.iVida = 1;  // dies in its birth tick
  d.iRecarga = 0;
  e.Actualiza();
  EXPECT_EQ(em.CuentaVivas(), 0u);
  TRectVista r{1, 1, 1, 1};
  GECamara cam;
  e.Prepara(0, TRegistroVisor{0, 0, &cam}, r);
  EXPECT_LT(r.w, 0);  // nothing lives: negative width and height
  EXPECT_LT(r.h, 0);
}

// ---- Squares against a pixel model ----

uint16_t Fondo(int x, int y) { return uint16_t(x * 1031 + y * 977 + 12345); }

struct CasoCuadrado {
  float fTam;
  uint8_t uFlags;
  int x0, x1;  // the square's columns (and rows) [x0, x1)
};

TEST(Efectos, SquaresOf1_2And5PixelsInThreeModesMatchThePixelModel) {
  const CasoCuadrado casos[] = {
      {1, 0x01, 19, 20}, {2, 0x01, 19, 21}, {5, 0x01, 17, 22}, {0.3f, 0x01, 19, 20},
      {1, 0x05, 19, 20}, {2, 0x05, 19, 21}, {5, 0x05, 17, 22},
      {1, 0x21, 19, 20}, {2, 0x21, 19, 21}, {5, 0x21, 17, 22},
  };
  for (const CasoCuadrado& c : casos) {
    SCOPED_TRACE(std::to_string(c.fTam) + " flags " + std::to_string(c.uFlags));
    GEDefEmisor d;
    d.uNum = 2;
    d.Particula.iVida = 10;
    d.Particula.fTamNace = d.Particula.fTamMuere = c.fTam;
    d.Particula.aColorNace[0] = 200, d.Particula.aColorNace[1] = 100, d.Particula.aColorNace[2] = 50;
    d.Particula.uAlfaNace = 12;
    d.Particula.uFlags = c.uFlags;
    EfectoBase e;
    ASSERT_EQ(e.Crea(1), 0);
    e.SetEmisor(0, &d);
    GEEmisor& em = *e.GetEmisor(0);
    // A newborn at (20.3, 20.3) on screen, and one that stretches the rectangle to (31, 31).
    const TVector3 pos[2] = {{20.3f, -20.3f, 0}, {30.5f, -30.5f, 0}};
    for (int i = 0; i < 2; ++i) {
      em.m_pParticulas[i].Nace(&d.Particula);
      em.m_pParticulas[i].m_uFlags |= GEParticula::VIVA;
      em.m_pParticulas[i].m_vPosicion = pos[i];
    }
    GECamara cam;  // screen (x, -y)
    TRectVista r;
    e.Prepara(0, TRegistroVisor{0, 0, &cam}, r);
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.w, 11);
    em.m_pParticulas[1].m_uFlags = 0;  // only the first one is drawn
    SuperficiePrueba sup(48, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) sup.at(x, y) = Fondo(x, y);
    GEContextoGrafico ctx;
    ctx.Init(&sup.s);
    // The square spans the rectangle's clip only from x = 20 on: widen it to the whole viewer.
    r = TRectVista{0, 0, 40, 40};
    ASSERT_EQ(e.Dibuja(&ctx, 0, TParametrosVista{0, 0, 1}, r, nullptr), 0);
    const uint16_t col = uint16_t((200 & 0xF8) << 8 | (100 & 0xFC) << 3 | 50 >> 3);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) {
        const uint16_t f = Fondo(x, y);
        uint16_t esperado = f;
        if (x >= c.x0 && x < c.x1 && y >= c.x0 && y < c.x1) {
          if (c.uFlags & 0x04) esperado = RefSumaExacta(f, col);
          else if (c.uFlags & 0x20)
            esperado = PorCanal(col, f, [](int p, int q, int) { return (p * 12 + q * 20) >> 5; });
          else esperado = col;
        }
        ASSERT_EQ(sup.at(x, y), esperado) << x << "," << y;
      }
  }
}

// The blended squares go two pixels at a time: every width (odd ones end on a lone pixel) and height, both
// column parities, extreme colours and every alpha against the per-pixel rules, over a background
// that holds every channel value.
TEST(Efectos, BlendedSquaresOfEveryWidthMatchThePerPixelRules) {
  const uint16_t colores[] = {0x0000, 0xFFFF, 0x0821, 0xF81F, 0x07E0, 0x8410, 0x1234};
  for (const uint8_t flags : {uint8_t(0x04), uint8_t(0x20)})
    for (const int32_t alfa : {-3, 0, 1, 12, 31, 32, 40})
      for (const uint16_t color : colores)
        for (int32_t x0 = 3; x0 <= 4; ++x0)
          for (int32_t n = 1; n <= 9; ++n)
            for (int32_t alto = 1; alto <= 4; ++alto) {
              SCOPED_TRACE(std::to_string(flags) + " alpha " + std::to_string(alfa) + " colour " +
                           std::to_string(color) + " at " + std::to_string(x0) + " width " + std::to_string(n) +
                           " height " + std::to_string(alto));
              alignas(4) uint16_t pix[6][16], antes[6][16];
              for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 16; ++x) pix[y][x] = uint16_t((x * 6 + y) * 4093u + 0x8421u * uint32_t(y));
              std::memcpy(antes, pix, sizeof pix);
              RellenaCuadrado565(reinterpret_cast<uint8_t*>(pix), 32, x0, 1, x0 + n, 1 + alto, color, flags, alfa);
              const int a = std::clamp(alfa, 0, 32);
              for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 16; ++x) {
                  const uint16_t f = antes[y][x];
                  uint16_t esperado = f;
                  if (x >= x0 && x < x0 + n && y >= 1 && y < 1 + alto)
                    esperado = flags == 0x04 ? RefSumaExacta(f, color) : RefAlfa(f, color, a);
                  ASSERT_EQ(pix[y][x], esperado) << x << "," << y;
                }
            }
}

// Squares of particles at every kind of position and size, drawn in order, against the plain rule:
// each edge truncated toward zero with the clamped conversion (NaN at 0), then clipped.
TEST(Efectos, SquaresAtExtremePositionsAndSizesMatchTheClampedTruncation) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  struct Caso {
    float x, y, tam;
  };
  const Caso casos[] = {
      {20.3f, 20.3f, 2},         {-0.7f, 5, 2},          {47.9f, 39.9f, 3},       {0.2f, 0.2f, 0.3f},
      {2147483520.0f, 3, 2},     {2147483648.0f, 3, 2},  {-2147483648.0f, 5, 2},  {-3e9f, 10, 2},
      {1e30f, 1e30f, 2},         {nan, 5, 2},            {5, nan, 2},             {inf, 5, 2},
      {-inf, -inf, 2},           {10, 12, 1e10f},        {30, 8, 4294967296.0f},  {12, 30, inf},
      {25, 25, nan},             {-5e9f, 20, 1e10f},     {40, -1e9f, 2.2e9f},     {33.5f, 7.25f, 5},
  };
  for (const float zoom : {1.0f, 2.5f}) {
    SCOPED_TRACE(zoom);
    GEDefEmisor d;
    d.uNum = std::size(casos);
    d.Particula.iVida = 10;
    d.Particula.uFlags = 0x01;
    EfectoBase e;
    ASSERT_EQ(e.Crea(1), 0);
    e.SetEmisor(0, &d);
    GEEmisor& em = *e.GetEmisor(0);
    SuperficiePrueba sup(48, 40), modelo(48, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) sup.at(x, y) = modelo.at(x, y) = Fondo(x, y);
    for (uint32_t i = 0; i < std::size(casos); ++i) {
      GEParticula& p = em.m_pParticulas[i];
      p.Nace(&d.Particula);
      p.m_uFlags |= GEParticula::VIVA;
      p.m_aPantalla[0] = TPunto2F{casos[i].x, casos[i].y};
      p.m_fTam = casos[i].tam;
      p.m_uColor = 0x1000u + i * 0x0421u;
      const float lado = zoom * p.m_fTam;
      const float mitad = lado >= 1 ? lado / 2 : 0.5f;
      const float vx = zoom * casos[i].x, vy = zoom * casos[i].y;
      const int32_t x0 = std::max(TruncaPixel(vx - mitad), 0), x1 = std::min(TruncaPixel(vx + mitad), 48);
      const int32_t y0 = std::max(TruncaPixel(vy - mitad), 0), y1 = std::min(TruncaPixel(vy + mitad), 40);
      for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) modelo.at(x, y) = uint16_t(p.m_uColor);
    }
    GEContextoGrafico ctx;
    ctx.Init(&sup.s);
    ASSERT_EQ(e.Dibuja(&ctx, 0, TParametrosVista{0, 0, zoom}, TRectVista{0, 0, 48, 40}, nullptr), 0);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) ASSERT_EQ(sup.at(x, y), modelo.at(x, y)) << x << "," << y;
  }
}

struct MascaraPunto : FuenteMascaraPrueba {
  int32_t fila = -1, col = -1;
  int32_t DibujaFila(int32_t f, int32_t x, int32_t n, uint8_t* out, int32_t) override {
    for (int32_t i = 0; i < n; ++i) out[i] = (f == fila && x + i == col) ? 2 : 0;
    return 0;
  }
};

TEST(Efectos, AParticleUnderAHiddenMaskPixelIsNotDrawn) {
  GEDefEmisor d;
  d.uNum = 2;
  d.Particula.iVida = 10;
  d.Particula.aColorNace[0] = 255;
  d.Particula.uFlags = 0x01;
  EfectoBase e;
  ASSERT_EQ(e.Crea(1), 0);
  e.SetEmisor(0, &d);
  GEEmisor& em = *e.GetEmisor(0);
  const TVector3 pos[2] = {{12.5f, -12.5f, 0}, {16.5f, -14.5f, 0}};
  for (int i = 0; i < 2; ++i) {
    em.m_pParticulas[i].Nace(&d.Particula);
    em.m_pParticulas[i].m_uFlags |= GEParticula::VIVA;
    em.m_pParticulas[i].m_vPosicion = pos[i];
  }
  GECamara cam;
  TRectVista r;
  e.Prepara(0, TRegistroVisor{0, 0, &cam}, r);
  ASSERT_EQ(r.x, 12);
  ASSERT_EQ(r.y, 12);
  // The mask rows and columns count from the prepared rectangle: the first particle is (0, 0).
  MascaraPunto m;
  m.Activa();
  m.fila = 0, m.col = 0;
  SuperficiePrueba sup(32, 32);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  e.Dibuja(&ctx, 0, TParametrosVista{0, 0, 1}, r, &m);
  EXPECT_EQ(sup.at(12, 12), 0);       // hidden
  EXPECT_EQ(sup.at(16, 14), 0xF800);  // drawn
}

// ---- Squares through the origin and clip ----

// Hides the mask pixels whose row + column is a multiple of 3.
struct MascaraRayas : FuenteMascaraPrueba {
  static bool Oculto(int32_t fila, int32_t col) { return (int64_t(fila) + col) % 3 == 0; }
  int32_t DibujaFila(int32_t f, int32_t x, int32_t n, uint8_t* out, int32_t) override {
    for (int32_t i = 0; i < n; ++i) out[i] = Oculto(f, x + i) ? 2 : 0;
    return 0;
  }
};

struct CasoColocacion {
  const char* nombre;
  TParametrosVista vista;
  TRect recorte;
  TPunto origen;
};

// A lattice of particles of several sizes across every edge of the clip, drawn in order straight
// into a padded surface, against the plain rule: each edge truncated toward zero, moved by the
// origin, then clipped, and the square filled by its own definition's mode. The emitter's own
// definition is solid or additive; some particles carry other definitions, other colour bits above
// the low 16, or are dead; with the mask source some are hidden. Origins of 2^24 and beyond do not
// fit a float exactly.
TEST(Efectos, SquaresAroundEveryClipEdgeMatchTheRuleForAnyOriginDefinitionAndMask) {
  constexpr int32_t kAncho = 56, kAlto = 44, kPitch = kAncho * 2 + 12, kVista = 2;
  const CasoColocacion casos[] = {
      {"whole surface", {0, 0, 1}, {0, 0, kAncho, kAlto}, {0, 0}},
      {"inner clip, moved origin and view", {3.5f, -2.25f, 1}, {5, 4, 40, 30}, {-7, 5}},
      {"zoom 2.5", {-1.75f, 4.5f, 2.5f}, {9, 2, 33, 37}, {11, -3}},
      {"zoom 0.4", {0.5f, 0, 0.4f}, {1, 6, 50, 31}, {4, 2}},
      {"origin 2^24 + 3 to the right", {0, 0, 1}, {2, 3, 48, 36}, {16777219, 1}},
      {"origin 2^24 + 5 up", {0, 0, 1}, {2, 3, 48, 36}, {-2, -16777221}},
      {"empty clip", {0, 0, 1}, {10, 10, 0, 0}, {0, 0}},
  };
  const float tamanos[] = {2, 1, 2, 3, 0.3f, 2, 5, 2, 1.5f};
  const TRectVista rect{-3, 2, 60, 50};
  for (const uint8_t flagsPropios : {uint8_t(0x00), uint8_t(0x04)})
    for (const bool conMascara : {false, true})
      for (const CasoColocacion& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + (conMascara ? ", mask" : "") + " own flags " +
                     std::to_string(flagsPropios));
        GEDefEmisor d;
        d.Particula.iVida = 10;
        d.Particula.uFlags = flagsPropios;
        GEDefParticula otras[3];
        otras[0].uFlags = 0x00, otras[1].uFlags = 0x04, otras[2].uFlags = 0x20;
        const float x0 = float(c.recorte.x - 4), x1 = float(c.recorte.x + c.recorte.ancho + 4);
        const float y0 = float(c.recorte.y - 4), y1 = float(c.recorte.y + c.recorte.alto + 4);
        std::vector<TPunto2F> lugares;  // surface pixels
        for (float y = y0; y < y1; y += 1.61f)
          for (float x = x0; x < x1; x += 1.37f) lugares.push_back({x, y});
        d.uNum = uint32_t(lugares.size());
        EfectoBase e;
        ASSERT_EQ(e.Crea(1), 0);
        e.SetEmisor(0, &d);
        GEEmisor& em = *e.GetEmisor(0);
        for (uint32_t i = 0; i < em.m_uNumParticulas; ++i) {
          GEParticula& p = em.m_pParticulas[i];
          p.Nace(i % 4 == 3 ? &otras[i / 4 % 3] : &d.Particula);
          p.m_uFlags = i % 11 == 5 ? 0 : GEParticula::VIVA;
          for (TPunto2F& s : p.m_aPantalla) s = {20, 20};  // other views: a square that must not show
          p.m_aPantalla[kVista] = {(lugares[i].x - float(c.origen.x)) / c.vista.zoom + c.vista.x,
                                   (lugares[i].y - float(c.origen.y)) / c.vista.zoom + c.vista.y};
          p.m_fTam = tamanos[i % std::size(tamanos)];
          p.m_uColor = (i % 5 == 2 ? 0xA5A50000u : 0u) | ((0x1000u + i * 0x0421u) & 0xFFFFu);
          p.m_iAlfa = int32_t(i % 40) - 4;
        }
        std::vector<uint16_t> pixeles(size_t(kPitch / 2) * kAlto), modelo;
        for (int32_t y = 0; y < kAlto; ++y)
          for (int32_t x = 0; x < kPitch / 2; ++x) pixeles[size_t(y) * (kPitch / 2) + size_t(x)] = Fondo(x, y);
        modelo = pixeles;
        MascaraRayas mascara;
        if (conMascara) mascara.Activa();
        for (uint32_t i = 0; i < em.m_uNumParticulas; ++i) {
          const GEParticula& p = em.m_pParticulas[i];
          const TPunto2F s = p.m_aPantalla[kVista];
          if (!p.EstaViva()) continue;
          if (conMascara && MascaraRayas::Oculto(TruncaPixel(s.y - float(rect.y)), TruncaPixel(s.x - float(rect.x))))
            continue;
          const float zoom = c.vista.zoom, lado = zoom * p.m_fTam, mitad = lado >= 1 ? lado / 2 : 0.5f;
          const float vx = zoom * (s.x - c.vista.x), vy = zoom * (s.y - c.vista.y);
          const int32_t l = std::max(c.origen.x + TruncaPixel(vx - mitad), c.recorte.x);
          const int32_t r = std::min(c.origen.x + TruncaPixel(vx + mitad), c.recorte.x + c.recorte.ancho);
          const int32_t t = std::max(c.origen.y + TruncaPixel(vy - mitad), c.recorte.y);
          const int32_t b = std::min(c.origen.y + TruncaPixel(vy + mitad), c.recorte.y + c.recorte.alto);
          if (r > l && b > t)
            RellenaCuadrado565(reinterpret_cast<uint8_t*>(modelo.data()), kPitch, l, t, r, b, uint16_t(p.m_uColor),
                               p.m_pDef->uFlags, p.m_iAlfa);
        }
        TInfoSuperficie info;
        info.pixels = reinterpret_cast<uint8_t*>(pixeles.data());
        info.pitch = kPitch;
        info.uBytesPorPixel = 2, info.uAncho = kAncho, info.uAlto = kAlto;
        em.Dibuja(kVista, c.vista, info, c.recorte, c.origen, rect, &mascara);
        for (int32_t y = 0; y < kAlto; ++y)
          for (int32_t x = 0; x < kPitch / 2; ++x)
            ASSERT_EQ(pixeles[size_t(y) * (kPitch / 2) + size_t(x)], modelo[size_t(y) * (kPitch / 2) + size_t(x)])
                << x << "," << y;
      }
}

// ---- Integer lists and buffer pairs ----

TEST(ListasEnteros, AssignFreeAndPairConversion) {
  GEListaEnteros l;
  ASSERT_NE(l.Asigna(10), nullptr);
  l.m_pValores[9] = 7;
  ASSERT_NE(l.Asigna(4), nullptr);
  EXPECT_EQ(l.m_iNum, 4);
  l.Libera();
  l.Libera();
  EXPECT_EQ(l.m_iNum, 0);
  EXPECT_EQ(l.m_pValores, nullptr);
  GEListasEnteros ls;
  ASSERT_TRUE(ls.Asigna(3, 5));
  EXPECT_EQ(ls.m_pListas[2].m_iNum, 5);
  ls.Libera();
  EXPECT_EQ(ls.m_uNum, 0u);
  GEParBuffers par;
  ASSERT_TRUE(par.Crea());
  par.m_pBufferA[0] = 0xFFFF;
  par.m_pBufferB[1] = 0x07E0;
  par.m_pBufferA[2] = 0xF81F;
  EXPECT_EQ(par.ConvierteA555(), 0);
  EXPECT_EQ(par.m_pBufferA[0], 0x7FFF);
  EXPECT_EQ(par.m_pBufferB[1], 0x03E0);
  EXPECT_EQ(par.m_pBufferA[2], 0x7C1F);
  par.ConvierteA555();  // once per pair
  EXPECT_EQ(par.m_pBufferA[0], 0x7FFF);
  par.Libera();
  EXPECT_EQ(par.m_pBufferA, nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
