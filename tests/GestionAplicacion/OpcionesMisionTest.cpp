// The global traces of the mission and the traces of its first world viewer outlive a mission
// replacement and a loaded game; video-mode changes reach the mission; demos played with the
// program-tick preference give the mission the pair (0, 0).
#include <gtest/gtest.h>

#include "EntornoGestor.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Display.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/PlayRolling.h"
#include "Interfaz/Inventario.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

using Pares = std::vector<TOpcionDesarrollo>;
using Trazas = std::vector<TTrazaVisor>;

// The start hook captures nothing and reads this at each call, so a test picks the outcome of the
// next start by assigning it: 0 gives a running mission, 1 a failed start.
int32_t g_iResultadoArranque = 0;

class OpcionesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A test that sets this to 1 may end early on a failed ASSERT, so the value is put back before
    // each test.
    g_iResultadoArranque = 0;
    CJuego::s_pfnArranquePrueba = [](CJuego&) { return g_iResultadoArranque; };
    ASSERT_EQ(g.Init(), 0);
    g.Ritmo().m_bLimiteFrames = false;
  }
  // The hook is a static member and would otherwise outlast the fixture, reaching tests that build
  // a CJuego without it.
  void TearDown() override {
    entorno.Termina();
    CJuego::s_pfnArranquePrueba = nullptr;
  }
  // Both helpers go through g_pJuego on each call, because a replacement may leave another object
  // there; they don't check it for null, hence the ASSERT_NE before they are used.
  static Pares DeMision() { return g_pJuego->GetOpciones().Copia(); }
  static Trazas DeVisor(int32_t i) { return g_pJuego->GetVisorMundo(i)->CopiaTrazas(); }

  EntornoGestor entorno;
  // These two are aliases into entorno, which must stay declared above them: members are
  // initialised in declaration order.
  Preferencias& prefs = entorno.prefs;
  GestorAplicacion& g = entorno.g;
};

TEST_F(OpcionesFixture, PairsOutliveMissionReplacementsAndLoadedGamesOnce) {
  g.ArrancaMision("M", "M", false);
  ASSERT_NE(g_pJuego, nullptr);
  EXPECT_EQ(g.GetEstado(), ESTADO_JUEGO);
  g_pJuego->AnadeOpcion(7, -2);
  g_pJuego->AnadeOpcion(CJuego::OPCION_PROFILER, 1);
  g_pJuego->GetVisorMundo(0)->AnadeTraza(5, 9);
  g_pJuego->GetVisorMundo(0)->AnadeTraza(5, 9);  // listed twice, carried twice
  g_pJuego->GetVisorMundo(1)->AnadeTraza(4, 4);  // only the first viewer's traces are kept
  // The pair {3, 1} is the OPCION_PROFILER one added above; the comparison covers order as well as
  // content.
  const Pares mision = {{7, -2}, {3, 1}};
  const Trazas visor = {{5, 9}, {5, 9}};

  // Each way a mission is replaced, twice in a row: the pairs arrive once, in order.
  const std::vector<std::function<void()>> reemplazos = {
      [&] { g.ArrancaMision("M", "M", false); }, [&] { g.ArrancaMision("M", "M", false); },
      [&] { g.ReiniciaMisionRed("M", "M"); },   [&] { g.CargaPartida("P.SAV"); },
      [&] { g.CargaPartida("P.SAV"); }};
  // Each pass starts from the mission the previous one left, so errors add up: pairs given back
  // twice would already make four entries at i = 0.
  for (size_t i = 0; i < reemplazos.size(); ++i) {
    reemplazos[i]();
    ASSERT_NE(g_pJuego, nullptr) << i;
    EXPECT_EQ(DeMision(), mision) << i;
    EXPECT_EQ(DeVisor(0), visor) << i;
    // The {4, 4} trace is gone after the first replacement and must not come back in later ones.
    EXPECT_TRUE(DeVisor(1).empty()) << i;
    EXPECT_EQ(g_pJuego->GetProfiling(), 1) << "the restored option 3 turns the profiler on again";
  }
}

TEST_F(OpcionesFixture, PairsKeptThroughAFailedStartReachTheNextMission) {
  g.ArrancaMision("M", "M", false);
  ASSERT_NE(g_pJuego, nullptr);
  g_pJuego->AnadeOpcion(1, 2);
  g_iResultadoArranque = 1;
  EXPECT_EQ(g.GetMisionesFallidas(), 0);
  g.ArrancaMision("X", "X", false);
  EXPECT_EQ(g_pJuego, nullptr);
  EXPECT_EQ(g.GetEstado(), ESTADO_MENUS_PRINCIPAL);
  EXPECT_EQ(g.GetMisionesFallidas(), 1) << "a headless run reads it to end with a failure status";
  // This second failure begins with no mission to take pairs from. The pair {1, 2} kept since the
  // first failure must not be overwritten by an empty list.
  g.CargaPartida("P.SAV");
  EXPECT_EQ(g_pJuego, nullptr);
  g_iResultadoArranque = 0;
  g.ArrancaMision("M", "M", false);
  ASSERT_NE(g_pJuego, nullptr);
  EXPECT_EQ(DeMision(), (Pares{{1, 2}}));
  // Once given back they are dropped: a mission left for the menu takes none along.
  g.VuelveAlMenuPrincipal();
  g.ArrancaMision("M", "M", false);
  ASSERT_NE(g_pJuego, nullptr);
  EXPECT_TRUE(DeMision().empty());
}

TEST(OpcionesDesarrollo, AddingWhileTheListIsWalkedDoesNothingAndOption3TurnsTheProfilerOn) {
  CJuego juego;
  // NUM_VISORES is the first index past the end; an index outside the range on either side yields
  // null.
  EXPECT_EQ(juego.GetVisorMundo(CJuego::NUM_VISORES), nullptr);
  EXPECT_EQ(juego.GetVisorMundo(-1), nullptr);
  juego.AnadeOpcion(1, 1);
  int32_t vistos = 0;
  juego.GetOpciones().Recorre([&](const TOpcionDesarrollo&) {
    ++vistos;
    juego.AnadeOpcion(CJuego::OPCION_PROFILER, 0);
    juego.QuitaOpcion(1);
  });
  EXPECT_EQ(vistos, 1);
  // The count alone proves little: had both calls worked, one pair added and one removed would
  // also leave 1. The profiler check that follows tells the cases apart.
  EXPECT_EQ(juego.GetOpciones().Cuenta(), 1) << "neither added nor removed while walked";
  EXPECT_EQ(juego.GetProfiling(), 0) << "a refused option 3 changes nothing";
  // The pair's value is 0 and the profiler still goes on: the presence of option 3 counts, not its
  // value.
  juego.AnadeOpcion(CJuego::OPCION_PROFILER, 0);
  EXPECT_EQ(juego.GetProfiling(), 1);
  juego.QuitaOpcion(CJuego::OPCION_PROFILER);
  EXPECT_EQ(juego.GetProfiling(), 0) << "removing trace 3 turns the profiler off";
}

TEST_F(OpcionesFixture, AVideoModeChangeReachesTheMission) {
  TModoVideo modo;
  modo.uAncho = 800;
  modo.uAlto = 600;
  modo.uBpp = 16;
  EXPECT_EQ(g.CambioModoVideo(modo), 0) << "without a mission nothing is told";
  g.ArrancaMision("M", "M", false);
  ASSERT_NE(g_pJuego, nullptr);
  EXPECT_EQ(g.CambioModoVideo(modo), 0);
  EXPECT_EQ(g_pJuego->GetAnchoModoVideo(), 800u);
  EXPECT_EQ(g_pJuego->GetAltoModoVideo(), 600u);
}

TEST_F(OpcionesFixture, DemosGiveTheMissionTheTickPairOnlyWithThePreference) {
  const test_support::ScratchDir dir;
  // The unnamed stream is destroyed at the end of this statement, so the file is written and
  // closed before the player opens it. Binary mode keeps each \r\n as it stands.
  std::ofstream(dir / "D.ROL", std::ios::binary) << "M\r\nM\r\n640 480\r\n0 0 0 0 0\r\n0 0\r\nWAIT 9 0\r\n";
  GestorDispositivosInput gdi;
  gdi.Init();
  test_support::ScopedGlobal conGdi(g_pGestorDispositivosInput, &gdi);
  PlayRolling player;
  GrabadorRolling grabador;
  test_support::ScopedGlobal conPlayer(g_pPlayRolling, &player);
  gdi.SetRolling(&grabador, &player);
  // The pass without the preference goes first: pairs outlive a replacement, so a (0, 0) from an
  // earlier pass could otherwise turn up in it.
  for (const bool bInfo : {false, true}) {
    prefs.m_bInfoVueltaProgramaEnRolling = bInfo;
    g.ReproduceRolling((dir / "D.ROL").string().c_str(), "", false, true, false, true);
    ASSERT_NE(g_pJuego, nullptr);
    EXPECT_EQ(gdi.GetModo(), MODO_REPRODUCIENDO);
    EXPECT_EQ(g_pJuego->GetOpciones().Contiene(0, 0), bInfo);
    EXPECT_EQ(g_pJuego->GetOpciones().Cuenta(), bInfo ? 1 : 0) << "given once";
    gdi.ParaReproduccion();
  }
  // The player and the recorder are declared after gdi and so destroyed before it; detaching them
  // leaves gdi no pointers to dead objects.
  gdi.SetRolling(nullptr, nullptr);
}

}  // namespace

namespace {

TEST_F(OpcionesFixture, TheMissionOwnsARingPainterWhilePintarSonidosIsOn) {
  prefs.m_bPintarSonidos = false;
  g.ArrancaMision("M", "M", false);
  ASSERT_NE(g_pJuego, nullptr);
  EXPECT_EQ(g_pJuego->GetPintorOndas(), nullptr);
  prefs.m_bPintarSonidos = true;
  // Both ways into a mission are tried with the preference on: false starts one, true loads a
  // saved game over it.
  for (const bool cargar : {false, true}) {
    if (cargar)
      g.CargaPartida("P.SAV");
    else
      g.ArrancaMision("M", "M", false);
    ASSERT_NE(g_pJuego, nullptr);
    EXPECT_NE(g_pJuego->GetPintorOndas(), nullptr) << cargar;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
