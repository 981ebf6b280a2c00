// Weather layers: particle counts, slant, splashes, regeneration, scrolling, and a golden frame of
// rain over the sample scenario.
#include "EngineGrafico/Clima.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/ServiciosEfectos.h"
#include "EscenaPrueba.h"
#include "Support/GlobalScope.h"
#include "SuperficiePrueba.h"
#include "Support/FuenteFcde.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// These are globals because the service lambdas capture nothing. Intensity and wind carry over
// from one test to the next, so a test that depends on them sets them itself; Servicios resets
// only the pick count.
float g_fIntensidad = 1, g_fViento = 0;
int g_iPicks = 0;
CClima* const kClima = reinterpret_cast<CClima*>(&g_fIntensidad);  // an opaque handle only

struct Servicios {
  // Members are built before the constructor body runs, so the guard is in place before the body
  // fills in the stub functions.
  test_support::ScopedValue<TServiciosEfectos> guarda{g_ServiciosEfectos, TServiciosEfectos{}};
  Servicios(bool bPick = false) {
    g_ServiciosEfectos.fnIntensidadClima = [](const CClima*) { return g_fIntensidad; };
    g_ServiciosEfectos.fnVientoClima = [](const CClima*) { return g_fViento; };
    // The stub counts the call and reports no hit, so g_iPicks measures splash attempts, not
    // splashes.
    if (bPick)
      g_ServiciosEfectos.fnPickSector = [](int32_t, const GECamara&, const TPunto2F&, TVector3&) {
        ++g_iPicks;
        return false;
      };
    g_iPicks = 0;
  }
};

// One particle per 256 pixels of area: 640 * 480 / 256 = 1200. Intensity then scales only the
// active drops, 1200 * 0.5 = 600, while the total stays the same.
TEST(Clima, A640x480ViewerHas1200FlakesOrDrops) {
  Servicios s;
  GENieve n;
  n.Crea(nullptr, 256);
  EXPECT_EQ(n.GetNumCopos(), 0u);  // nothing before the area is known
  n.SetArea(640, 480);
  EXPECT_EQ(n.GetNumCopos(), 1200u);
  GERenderEscena r;
  GELluvia l;
  l.Crea(kClima, &r, 0, 256);
  l.SetArea(640, 480);
  EXPECT_EQ(l.GetNumGotas(), 1200u);
  EXPECT_EQ(l.GetNumActivas(), 0u);  // intensity 0 until the first tick
  g_fIntensidad = 0.5f;
  l.Actualiza(0);
  EXPECT_EQ(l.GetNumActivas(), 600u);
  GENieve cero;
  cero.Crea(nullptr, 0);
  cero.SetArea(640, 480);
  EXPECT_EQ(cero.GetNumCopos(), 0u);
}

TEST(Clima, FullWindLeansTheRainToSlant96) {
  Servicios s;
  g_fIntensidad = 1, g_fViento = 3.0f;  // held to 1
  GERenderEscena r;
  GELluvia l;
  l.Crea(kClima, &r, 0, 256);
  // 16 * 16 / 256 leaves exactly one drop, so index 0 below is the whole rain.
  l.SetArea(16, 16);
  for (int i = 0; i < 8; ++i) l.Actualiza(1);
  EXPECT_EQ(l.GetInclinacionObjetivo(), 96);
  EXPECT_EQ(l.GetGotas()[0].iInclinacion, 96);  // 48 + 8 steps of 6
  EXPECT_EQ(l.GetGotas()[0].iVelX, 4);          // index 6 for odd views
  // Only the parity of the view changes the sign of the horizontal speed; the wind is the same as
  // before.
  l.Actualiza(2);
  EXPECT_EQ(l.GetGotas()[0].iVelX, -4);  // index 0 for even ones
  // The streak of an odd view goes 3 pixels right over its 7 rows.
  SuperficiePrueba sup(16, 16);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  l.SetCamara(0, 0, 1);
  l.Dibuja(&ctx, 1);
  const GELluvia::TGota& g = l.GetGotas()[0];
  const int x = g.x, y = g.y;
  const int fila7 = y + 7;
  // The drop's position comes from the generator, so the pixel is read only when the end of the
  // streak lies inside the 16 by 16 surface. The surface was cleared to 0, so any other value
  // there was drawn.
  if (x + 3 < 16 && fila7 < 16 && x >= 0) {
    EXPECT_NE(sup.at(x + 3, fila7), 0);
  }
}

TEST(Clima, NoSplashBelowSixActiveDrops) {
  Servicios s(true);
  g_fIntensidad = 1, g_fViento = 0;
  GERenderEscena r;
  GELluvia cinco, seis;
  cinco.Crea(kClima, &r, 0, 256);
  cinco.SetArea(40, 32);  // 5 drops
  for (int i = 0; i < 20; ++i) cinco.Actualiza(0);
  EXPECT_EQ(g_iPicks, 0);
  seis.Crea(kClima, &r, 0, 256);
  seis.SetArea(48, 32);  // 6 drops
  for (int i = 0; i < 20; ++i) seis.Actualiza(0);
  // Servicios zeroed the counter and the five-drop layer added nothing, so all 100 calls belong to
  // this layer: 4 * 1 + 1 = 5 in each of 20 ticks.
  EXPECT_EQ(g_iPicks, 20 * 5);  // 4 * intensity + 1 per tick
}

TEST(Clima, SetAreaRegeneratesOnlyOnAChangeAndSlowScrollingMovesNothing) {
  GENieve n;
  n.Crea(nullptr, 256);
  n.SetArea(64, 64);
  // A copy is needed because SetArea can rebuild the flakes behind the pointer that GetCopos
  // returned.
  const std::vector<GENieve::TCopo> antes(n.GetCopos(), n.GetCopos() + n.GetNumCopos());
  n.SetArea(64, 64);
  EXPECT_EQ(std::memcmp(antes.data(), n.GetCopos(), antes.size() * sizeof(GENieve::TCopo)), 0);
  n.SetArea(64, 48);
  EXPECT_EQ(n.GetNumCopos(), 12u);
  n.SetArea(64, 64);  // the generator has moved on: another pattern
  EXPECT_NE(std::memcmp(antes.data(), n.GetCopos(), antes.size() * sizeof(GENieve::TCopo)), 0);
  // Sub-pixel camera steps: the fraction is dropped every frame.
  SuperficiePrueba sup(64, 64);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  // The first draw settles the camera position that later draws are measured from, so the
  // reference copy is taken after it. No tick runs in this test, which leaves the camera as the
  // only cause of movement.
  n.SetCamara(0, 0, 1);
  n.Dibuja(&ctx, 0);
  const std::vector<GENieve::TCopo> quietos(n.GetCopos(), n.GetCopos() + n.GetNumCopos());
  // The camera travels 2.5 pixels in total, but each step of 0.5 truncates to 0 and the remainders
  // are not added up.
  for (int i = 1; i <= 5; ++i) {
    n.SetCamara(0.5f * float(i), 0, 1);
    n.Dibuja(&ctx, 0);
  }
  EXPECT_EQ(std::memcmp(quietos.data(), n.GetCopos(), quietos.size() * sizeof(GENieve::TCopo)), 0);
  n.SetCamara(10.5f, 0, 1);
  n.Dibuja(&ctx, 0);
  // The camera went from 2.5 to 10.5, a whole step of 8, so flakes shift 8 to the left and wrap at
  // the width: x = 3 becomes 59. Adding 64 keeps the operand of % from going negative.
  EXPECT_EQ(n.GetCopos()[0].x, (quietos[0].x - 8 + 64) % 64);
}

TEST(Clima, SnowTablesAndDrift) {
  EXPECT_EQ(GENieve::TablaA()[0], 3);    // trunc(12.17 sin 0.29)
  EXPECT_EQ(GENieve::TablaB()[0], 15);   // trunc(16.15 sin 1.95) = trunc(15.003)
  // The table repeats every 64 entries.
  EXPECT_EQ(GENieve::TablaA()[64], GENieve::TablaA()[0]);
  GENieve n;
  n.Crea(nullptr, 256);
  n.SetArea(32, 32);
  const GENieve::TCopo c0 = n.GetCopos()[0];
  n.Actualiza(0);
  EXPECT_EQ(n.GetCopos()[0].x, c0.x - 1);
  // View 3 drifts the opposite way to view 0, so the two ticks cancel in x, while the phase
  // advances by one per tick whatever the view and wraps at 256.
  n.Actualiza(3);
  EXPECT_EQ(n.GetCopos()[0].x, c0.x);
  EXPECT_EQ(n.GetCopos()[0].uFase, (c0.uFase + 2) & 0xFF);
}

// ---- Rain over the sample scenario ----

char Letra(uint16_t p) {
  if (p == 0) return '_';
  // Red and blue have 5 bits and are doubled to weigh about the same as the 6-bit green. White
  // gives 62 + 63 + 62 = 187, and 187 / 26 = 7 selects '#'. Pixels equal to 0 get their own mark
  // above, apart from very dark ones.
  const int v = ((p >> 11) & 31) * 2 + ((p >> 5) & 63) + (p & 31) * 2;
  return " .:-=+*#%@"[std::min(v / 26, 9)];
}

std::string Golden(const std::string& nombre, const std::string& actual) {
  const std::string ruta = std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/efectos/" + nombre;
  // With the variable set, the fixture is overwritten first and then read back, so the comparison
  // matches. The temporary stream closes at the end of the statement, before the file is reopened.
  // A file that cannot be read gives an empty string, which fails the comparison.
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(ruta) << actual;
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Clima, RainOverTheSampleScenarioMatchesItsGolden) {
  Servicios s;
  g_fIntensidad = 0.7f, g_fViento = 0.5f;
  // Locals are destroyed in reverse order, so the scene goes before the block source it was given,
  // and the file manager and pool outlive both.
  PoolListas pool;
  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  FuenteBloquesDinamica fuente;
  fuente.Init();
  GEFondo3D escena;
  ASSERT_TRUE(fuente.RegistraFichero(0, "DATA\\MISIONES\\MUESTRA\\PATIO.FCDE", nullptr));
  ASSERT_EQ(escena.Init("DATA\\MISIONES\\MUESTRA\\PATIO.ESC", 0, nullptr, nullptr, &fuente, true), 0);
  // The rain flag and the weather handle are set before CreaRender, since the render is expected
  // to have its rain layer as soon as it is created.
  escena.m_bLlueve = 1;
  escena.m_pClima = kClima;
  GERenderEscena* r = escena.CreaRender();
  ASSERT_NE(r->m_pLluvia, nullptr);
  r->SetVista(escena.GetCamara(1));
  r->m_iAncho = 96, r->m_iAlto = 64;
  r->m_fAnchoCamara = 96, r->m_fAltoCamara = 64;
  r->m_fOrigenX = 96, r->m_fOrigenY = 40;
  SuperficiePrueba sup(96, 64);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  // Pending blocks are processed before each draw so the picture does not depend on loading time.
  // The tick comes after the draw, so the third and last picture shows the rain after two ticks.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_TRUE(test_support::ProcesaYEspera(fuente));
    const void* vistas[8];
    int32_t n = 0;
    escena.PreparaRenders(vistas, n);
    r->Draw(&ctx, nullptr);
    escena.Actualiza();  // a world tick: the rain falls
  }
  std::string cuadro;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) cuadro += Letra(sup.at(x, y));
    cuadro += '\n';
  }
  EXPECT_EQ(cuadro, Golden("lluvia_patio.txt", cuadro));
  escena.DestruyeRender(r);
}

}  // namespace

}  // namespace VELTA_UNICO
