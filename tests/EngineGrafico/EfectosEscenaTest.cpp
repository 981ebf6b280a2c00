// Scene sprite effects: lifetimes, entities, variation families, sequences, sprites, and a headless
// golden frame of an explosion.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EfectosPrueba.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/VisualFrames.h"
#include "EscenaPrueba.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// Variation families "Var" (found at 1, 2 and 4, 3 missing: two variations of two frames).
const char* kVariaciones =
    "graphic Var_1_1 Gray32 0 0\n1\nend\ngraphic Var_1_2 Gray32 0 0\n2\nend\n"
    "graphic Var_2_1 Gray32 0 0\n3\nend\ngraphic Var_2_2 Gray32 0 0\n4\nend\n"
    "graphic Var_4_1 Gray32 0 0\n5\nend\ngraphic Var_4_2 Gray32 0 0\n6\nend\n";

// Members are built in declaration order, so the list pool and the FX library exist before the
// scene, and the scene goes before FXPrueba releases the library. Tests declare their effects
// after this fixture, so each effect is destroyed while its scene is still alive.
struct Escena {
  PoolListas pool;
  FXPrueba fx{kVariaciones};
  GEFondo3D escena;
  Escena() { EXPECT_EQ(escena.InitPrueba(1), 0); }
  int32_t Entidades() const { return escena.m_lBichos.Num(); }
};

// Updates the effect until Actualiza returns 0 and gives the number of calls, counting the one
// that returned 0. An effect that never ends gives 1000 after 999 calls, so the comparison fails
// instead of the test hanging.
template <class E>
int32_t Vida(E& e) {
  int32_t t = 0;
  while (++t < 1000 && e.Actualiza() != 0) {
  }
  return t;
}

TEST(EfectosEscena, ExplosionsLiveTheirTicksAndLeaveNoEntity) {
  Escena s;
  ASSERT_TRUE(s.fx.ok);
  {
    GEEfectoExplosion e;
    ASSERT_EQ(e.Crea(&s.escena, {0, 0, 0}, 3, "Var"), 0);
    EXPECT_EQ(s.Entidades(), 1);
    EXPECT_EQ(e.Actualiza(), 61);
    EXPECT_EQ(s.Entidades(), 4);  // the main entity and the first puff of each piece
    // The update made above is not in Vida's count, hence the + 1.
    EXPECT_EQ(Vida(e) + 1, GEEfectoExplosion::VIDA);
    EXPECT_EQ(s.Entidades(), 0);
  }
  {
    // Without debris only the ground ellipse, fireball and flash show, for 28 ticks.
    GEEfectoExplosion e;
    ASSERT_EQ(e.Crea(&s.escena, {0, 0, 0}, 0, "Var"), 0);
    for (int t = 1; t <= 28; ++t) e.Actualiza();
    EXPECT_EQ(s.Entidades(), 1);
    // Slot 1 holds the fireball, which advances one graphic per tick: after 28 updates it shows
    // Pete0028.
    const auto* fuego = static_cast<GEVisualFrames*>(e.GetEntidadPrincipal()->GetVisual(1));
    EXPECT_EQ(fuego->m_pGrafico, g_RecursosFX.GetLibreria().GetGrafico("Pete0028"));
    // Tick 29 removes the main entity, but the effect itself keeps running to VIDA with nothing in
    // the scene.
    e.Actualiza();
    EXPECT_EQ(s.Entidades(), 0);
    EXPECT_EQ(Vida(e) + 29, GEEfectoExplosion::VIDA);
  }
  {
    GEEfectoExplosionEscombros e;
    ASSERT_EQ(e.Crea(&s.escena, {0, 0, 0}, 4, "Var", 40), 0);
    EXPECT_EQ(e.GetNumVolantes(), 16u);  // limited to 16
    // The 16 flying pieces plus the main entity.
    EXPECT_EQ(s.Entidades(), 17);
    EXPECT_EQ(Vida(e), GEEfectoExplosionEscombros::VIDA);
    EXPECT_EQ(s.Entidades(), 0);
  }
}

TEST(EfectosEscena, VariationFamiliesStopAtTheFirstMissAfterAHit) {
  Escena s;
  GEEfectoExplosion e;
  ASSERT_EQ(e.Crea(&s.escena, {0, 0, 0}, 1, "Var"), 0);
  const TFamiliaVariaciones& f = e.GetFamilia();
  EXPECT_EQ(f.iPrimero, g_RecursosFX.GetLibreria().GetIndice("Var_1_1"));
  EXPECT_EQ(f.uNum, 2u);
  EXPECT_EQ(f.uPorVariacion, 2u);
  // A family with no graphics does not make Crea fail; the explosion just runs without puffs.
  GEEfectoExplosion sin;
  ASSERT_EQ(sin.Crea(&s.escena, {0, 0, 0}, 2, "Nada"), 0);
  EXPECT_FALSE(sin.GetFamilia().Existe());
  e.Actualiza();
  sin.Actualiza();
  EXPECT_EQ(s.Entidades(), 1 + 1 + 1);  // two main entities, the first explosion's puff; none without a family
  GEEfectoExplosionEscombros esc;
  ASSERT_EQ(esc.Crea(&s.escena, {0, 0, 0}, 2, "Nada", 5), 0);
  EXPECT_EQ(esc.GetNumVolantes(), 0u);
}

TEST(EfectosEscena, RaysLive40TicksAndMissingGraphicsRefuse) {
  Escena s;
  GEEfectoRayos r;
  ASSERT_EQ(r.Crea(&s.escena, {0, 0, 0}, 0x10000000, 0), 0);
  EXPECT_EQ(s.Entidades(), 32);
  EXPECT_EQ(Vida(r), GEEfectoRayos::VIDA);
  EXPECT_EQ(s.Entidades(), 0);
  // The rays have finished by now, so no live effect still uses the library. The fixture's
  // destructor calls Libera a second time.
  g_RecursosFX.Libera();
  GEEfectoRayos sin;
  EXPECT_EQ(sin.Crea(&s.escena, {0, 0, 0}, 0, 0), 1);
  GEEfectoExplosion x;
  EXPECT_EQ(x.Crea(&s.escena, {0, 0, 0}, 1, "Var"), 1);
  EXPECT_EQ(s.Entidades(), 0);
}

TEST(EfectosEscena, SequencesShowTheirFirstFrameOneTickAndTheOthersTwo) {
  Escena s;
  const GELibreriaGrafica& fx = g_RecursosFX.GetLibreria();
  GEEfectoSecuencia q;
  ASSERT_EQ(q.Crea(&s.escena, {0, 0, 0}, "Polvo", 5, 5), 0);
  EXPECT_EQ(q.GetNumFrames(), 6u);
  const int32_t primero = fx.GetIndice("Polvo01");
  // Offsets from Polvo01, one per update: frame 0 once, then frames 1 to 5 twice each, 11 updates
  // in all. The twelfth returns 0 and takes the entity out.
  const int32_t esperados[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  for (int32_t k : esperados) {
    EXPECT_NE(q.Actualiza(), 0);
    const auto* v = static_cast<GEVisualFrames*>(q.GetEntidad()->GetVisual(0));
    EXPECT_EQ(v->m_pGrafico, fx.GetGraficoIndice(uint32_t(primero + k)));
  }
  EXPECT_EQ(q.Actualiza(), 0);
  EXPECT_EQ(s.Entidades(), 0);
  GEEfectoSecuencia falta;
  EXPECT_EQ(falta.Crea(&s.escena, {0, 0, 0}, "Nada", 5, 5), 1);
  EXPECT_EQ(s.Entidades(), 0);
}

TEST(EfectosEscena, AFourFrameSpriteAtSpeedTwo) {
  Escena s;
  GELibreriaGrafica& fx = g_RecursosFX.GetLibreria();
  const uint32_t primero = uint32_t(fx.GetIndice("Pete0001"));
  GEEfectoSprite sp;
  ASSERT_EQ(sp.Crea(&s.escena, {1, 2, 3}, 4, &fx, primero, 4, 5, 2.0f), 0);
  // Looks the entity up again on each call, so it may only be used while the sprite is alive, not
  // after HaTerminado.
  auto grafico = [&] { return static_cast<GEVisualFrames*>(sp.GetEntidad()->GetVisual(0))->m_pGrafico; };
  EXPECT_EQ(grafico(), fx.GetGraficoIndice(primero));
  sp.Actualiza();
  EXPECT_EQ(grafico(), fx.GetGraficoIndice(primero + 1));
  sp.Actualiza();
  EXPECT_TRUE(sp.HaTerminado());
  EXPECT_EQ(s.Entidades(), 0);
  // Starting at the library's last graphic, a run of four would need three more; Crea refuses and
  // adds no entity.
  EXPECT_EQ(sp.Crea(&s.escena, {0, 0, 0}, 4, &fx, fx.GetNumGraficos() - 1, 4, 5, 1.0f), 1);  // frames past the end
  EXPECT_EQ(s.Entidades(), 0);
}

// Brightness of a 5-6-5 pixel as one character. Red and blue are doubled to match green's six
// bits: pure red gives 62 / 7 = 8, '9', and white 187 / 7 = 26, 'R'. Only a zero pixel is '.', as
// the darkest others still give '1'.
char Letra(uint16_t p) {
  if (p == 0) return '.';
  const int v = ((p >> 11) & 31) * 2 + ((p >> 5) & 63) + (p & 31) * 2;
  return "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[std::min(v / 7, 34)];
}

// With the variable set, the file is rewritten first and then read back, so the comparison passes.
// A missing file reads as an empty string and fails it.
std::string Golden(const std::string& nombre, const std::string& actual) {
  const std::string ruta = std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/efectos/" + nombre;
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(ruta) << actual;
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EfectosEscena, ExplosionFrameMatchesItsGolden) {
  Escena s;
  ASSERT_TRUE(s.fx.ok);
  // FXPrueba restarted the effects' random generator, so the debris repeats from run to run.
  GEEfectoExplosion e;
  ASSERT_EQ(e.Crea(&s.escena, {0, 0, 0}, 4, "Escombro"), 0);
  GERenderEscena* r = s.escena.CreaRender();
  r->SetCamara(0, 0x20000000u, {0, 0});
  r->m_iAncho = 64, r->m_iAlto = 48;
  r->m_fAnchoCamara = 64, r->m_fAltoCamara = 48;
  r->Centra({0, 0, 20});
  SuperficiePrueba sup(64, 48);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  std::string cuadros;
  for (int t = 1; t <= 12; ++t) {
    e.Actualiza();
    // Every tick updates the effect, but only ticks 4, 8 and 12 are drawn.
    if (t % 4 != 0) continue;
    const void* vistas[8];
    int32_t n = 0;
    s.escena.PreparaRenders(vistas, n);
    // Cleared before each drawing so that nothing of the previous frame stays in the grid.
    sup.llena(0);
    r->Draw(&ctx, nullptr);
    cuadros += "tick " + std::to_string(t) + "\n";
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) cuadros += Letra(sup.at(x, y));
      cuadros += '\n';
    }
  }
  // EXPECT rather than ASSERT, so a mismatch still reaches the release of the renderer.
  EXPECT_EQ(cuadros, Golden("explosion.txt", cuadros));
  s.escena.DestruyeRender(r);
}

}  // namespace

}  // namespace VELTA_UNICO
