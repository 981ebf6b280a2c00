// Rail patrols: routes of waypoints read from a driver's node, the follower walking them with a
// rail vehicle on a straight line (drive, wait, turn the turret, shoot), pausing and resuming, the
// turret controller's aim test, and the saved records.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/ComporConductorRailes.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Comportamientos/RutasGrafo.h"
#include "Juego/Comportamientos/VigiladorTorreta.h"
#include "RailesPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using prueba::TMensajePiloto;

// Builds a driver's node whose record holds one route, IDA, on scenario VIA at normal speed 4.
// `escalas` is pasted inside that route's waypoint list, while `resto` goes beside .RUTAS, so it
// carries fields of the whole set such as .RUTA_DEFECTO.
std::unique_ptr<CMsb> NodoPatrulla(const std::string& escalas, const std::string& resto = "") {
  return prueba::MsbRutas("[ .RECPATRULLA_RAIL [ " + resto + " .RUTAS ( [ .NOMBRE IDA .ESCENARIO VIA .VEL_NORMAL 4 .ESCALAS ( " +
                          escalas + " ) ] ) ] ]");
}

// The follower, the path tool and the turret controller all act on the one `vehiculo` of the base
// fixture. The follower chooses the waypoint and gives orders, and the other two carry out the
// driving and the turning as Tick runs them.
struct Patrulla : prueba::MundoRailes {
  PatrullajeRail patrulla;
  CVigiladorTorreta vigilador;
  PathToolRutas* pTool = nullptr;

  // PreparaRailes comes first because the path tool and the turret controller are then tied to the
  // vehicle. A failed ASSERT here keeps the test body from running, so the tests can use `pTool`
  // unchecked.
  void SetUp() override {
    PreparaRailes();
    ASSERT_EQ(PathToolRutas::Crea(&pTool), 0);
    ASSERT_EQ(pTool->Init(), 0);
    ASSERT_EQ(pTool->SetBicho(&vehiculo), 0);
    vigilador.Init();
    vigilador.Liga(&vehiculo, nullptr);
  }
  // Reads a route set into the follower and then links it to the vehicle, path tool and turret
  // controller. The node dies when this returns, so the follower has to keep all it needs from
  // Init. A test may call this again to replace the route; that also links the path tool anew. The
  // follower is left paused, and nothing moves until Continua.
  void Lee(const std::string& escalas, const std::string& resto = "") {
    auto n = NodoPatrulla(escalas, resto);
    ASSERT_TRUE(n);
    patrulla.Init(n.get());
    patrulla.SetVehiculo(&vehiculo);
    patrulla.SetPathTool(pTool);
    patrulla.SetVigiladorTorreta(&vigilador);
  }
  // One driver tick: the vehicle, then path tool, follower and turret controller.
  void Tick() {
    // The order matters to the tick counts in the tests: the follower runs after the path tool, so
    // it sees a drive's progress from this same tick, and before the turret controller, so a turn
    // it orders reaches the controller's Run without a tick of delay.
    vehiculo.m_pMotor->Run();
    pVehiculo->Run();
    pTool->Actualiza();
    patrulla.Run();
    vigilador.Run();
  }
  // Ticks until the follower is in that state; the ticks taken (nMax when it never got there).
  int Hasta(int32_t eEstado, int nMax = 1000) {
    int n = 0;
    // The state is tested before each tick, so the result is 0 when the follower is already there.
    // Callers assert that the result is below the limit, since a result equal to nMax can't be
    // told from never arriving.
    for (; n < nMax && patrulla.GetEstado() != eEstado; ++n) Tick();
    return n;
  }
  // The cast is unchecked and relies on the fixture having given the vehicle a rail engine.
  const MotorRailes& Motor() const { return static_cast<const MotorRailes&>(*vehiculo.m_pMotor); }
};

TEST_F(Patrulla, WaypointsAreReadByKindAndBadOnesBecomeNull) {
  test_support::LogCapture log;
  // Nine waypoints, counted from 0, mixing good and bad ones. The lower-case "espera" shows that
  // kinds are matched without regard to case. Edge 99, the kind VUELA and a shot without a target
  // become null, whereas an unknown speed name or a turn without a direction keeps its waypoint.
  Lee("( SIGUE_ARISTA [ .ID_ARISTA 2 .LAMBDA 0.5 .VEL VEL_TURBO .ENCARA_TORRETA [ .ANG_MUNDO 90 ] ] )"
      "( espera [ .TIEMPO 7 ] ) ( ENCARA_TORRETA [ .POS_MUNDO ( 1 2 3 ) ] ) ( ENCARA_TORRETA [ ] )"
      "( DISPARA [ .POS_MUNDO ( 4 5 6 ) ] ) ( DISPARA [ ] ) ( SIGUE_ARISTA [ .ID_ARISTA 99 ] ) ( VUELA [ ] )"
      "( SIGUE_ARISTA [ .ID_ARISTA 1 .VEL RARA ] )",
      ".RUTA_DEFECTO NINGUNA");
  ASSERT_EQ(patrulla.GetEstado(), PatrullajeRail::ST_PREPARADO);
  EXPECT_EQ(patrulla.m_bPausado, 1);
  const CRutaRail& r = patrulla.GetRecPatrulla()->m_Rutas[0];
  EXPECT_FLOAT_EQ(r.m_afVel[0], 4.0f);
  EXPECT_FLOAT_EQ(r.m_afVel[1], 5.0f) << "VEL_RAPIDA defaults to VEL_NORMAL + 1";
  EXPECT_FLOAT_EQ(r.m_afVel[2], 6.0f);
  // One row per waypoint, in route order. Kind 1 is a drive, 2 a wait, 3 a turn of the turret, 4 a
  // shot and 0 a null waypoint. VEL_TURBO reads as speed 3 and the unknown RARA as 1. For the
  // facing, a world angle gives 2, a world point 3, and the turn with an empty node falls back to
  // 1.
  const struct {
    int32_t eTipo, eVel, eEncarado;
  } esperadas[] = {{1, 3, 2}, {2, 0, 0}, {3, 0, 3}, {3, 0, 1}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 0}};
  ASSERT_EQ(r.GetNumEscalas(), 9);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.m_Escalas[size_t(i)].m_eTipo, esperadas[i].eTipo);
    EXPECT_EQ(r.m_Escalas[size_t(i)].m_eVel, esperadas[i].eVel);
    EXPECT_EQ(r.m_Escalas[size_t(i)].m_eEncarado, esperadas[i].eEncarado);
    // Null waypoints are marked initialised too and keep their place in the list, so the later
    // ones do not shift index.
    EXPECT_EQ(r.m_Escalas[size_t(i)].m_bInicializado, 1);
  }
  // A full turn is 2^32 in these unsigned angles, so 90 degrees is 2^32 / 4 = 2^30.
  EXPECT_EQ(r.m_Escalas[0].m_aAngulo, 1u << 30) << "90 degrees";
  EXPECT_EQ(r.m_Escalas[0].m_bEncaraTorreta, 1);
  EXPECT_FLOAT_EQ(r.m_Escalas[0].m_fLambda, 0.5f);
  EXPECT_EQ(r.m_Escalas[1].m_iTiempo, 7);
  EXPECT_FLOAT_EQ(r.m_Escalas[4].m_vPunto.y, 5.0f);
  EXPECT_TRUE(log.contains("ENCARA_TORRETA en una escala de ruta rail sin par")) << log.text;
  EXPECT_TRUE(log.contains("escala de Dispara de una ruta rail que no tiene donde disparar"));
  // The number in the message is the index from 0: waypoint 7 is the VUELA one.
  EXPECT_TRUE(log.contains("En la ruta de railes IDA, las escala 7 es nula."));
  EXPECT_TRUE(log.contains("ruta por defecto que no la encuentro: NINGUNA"));
  // A default route name that matches nothing is only warned about; the first route takes its
  // place.
  EXPECT_EQ(patrulla.GetRecPatrulla()->m_pRutaDefecto, &r);

  // Route sets without routes, routes without names, scenarios or waypoints.
  log.text.clear();
  auto n = prueba::MsbRutas("[ .RECPATRULLA_RAIL [ .RUTAS ( [ ] [ .NOMBRE B .ESCENARIO VIA ] ) .RUTA_DEFECTO b ] ]");
  PatrullajeRail otra;
  otra.Init(n.get());
  // Missing names, scenarios and waypoints give warnings, not errors: the follower is still ready
  // to run.
  EXPECT_EQ(otra.GetEstado(), PatrullajeRail::ST_PREPARADO);
  EXPECT_STREQ(otra.GetRecPatrulla()->m_Rutas[0].m_szNombre, "RUTA_1") << "counted per world";
  EXPECT_EQ(otra.GetRecPatrulla()->m_pRutaDefecto, &otra.GetRecPatrulla()->m_Rutas[1]) << "found without regard to case";
  EXPECT_TRUE(log.contains("Ruta de railes sin nombre. Me invento uno: RUTA_1."));
  EXPECT_TRUE(log.contains("La ruta RUTA_1 no tiene escenario."));
  EXPECT_TRUE(log.contains("La ruta B no tiene escalas."));
  // An empty route list and a node without a patrol record both put the follower in the error
  // state, even though the same object was ready a moment ago. In that state it is not marked as
  // paused, unlike a ready one.
  for (const char* sz : {"[ .RECPATRULLA_RAIL [ .RUTAS ( ) ] ]", "[ .OTRA 1 ]"}) {
    auto m = prueba::MsbRutas(sz);
    otra.Init(m.get());
    EXPECT_EQ(otra.GetEstado(), PatrullajeRail::ST_ERROR) << sz;
    EXPECT_EQ(otra.m_bPausado, 0);
  }
  // A null node is an error as well, and it also drops the route set left by the earlier calls.
  otra.Init(nullptr);
  EXPECT_EQ(otra.GetEstado(), PatrullajeRail::ST_ERROR);
  EXPECT_EQ(otra.GetRecPatrulla(), nullptr);
}

TEST_F(Patrulla, ARouteOfNullWaypointsEndsAtOnce) {
  // Both waypoints are null, for an unknown kind and an unknown edge, so there is nothing to carry
  // out.
  Lee("( VUELA [ ] ) ( SIGUE_ARISTA [ .ID_ARISTA 99 ] )");
  patrulla.Continua();
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_ARRANCAR).size(), 1u) << "the engine starts";
  // No Tick has run yet: the follower steps over null waypoints inside Continua itself and reaches
  // the end there. The single report, 3, is the same value that shows up when a drive gives way to
  // a wait.
  EXPECT_EQ(pVehiculo->Informes(), std::vector<int32_t>{3});
  EXPECT_EQ(patrulla.GetEstado(), PatrullajeRail::ST_TERMINADA);
  EXPECT_EQ(patrulla.GetStatus(), PatrullajeRail::STS_TERMINADA);
  // Pausing and resuming after the end must change nothing, which is why the count of engine
  // starts below is still 1.
  patrulla.Para();
  patrulla.Continua();
  EXPECT_EQ(patrulla.GetEstado(), PatrullajeRail::ST_TERMINADA) << "an ended route is not restarted";
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_ARRANCAR).size(), 1u);
}

TEST_F(Patrulla, DriveWaitTurnAndShootChainEachWaitingForItsEnd) {
  // Each kind of waypoint follows another here, so every handover is exercised. The last drive
  // turns the turret while it moves, unlike the separate turns before it.
  Lee("( SIGUE_ARISTA [ .ID_ARISTA 1 .LAMBDA 0.5 .VEL VEL_RAPIDA ] ) ( ESPERA [ .TIEMPO 5 ] )"
      "( ENCARA_TORRETA [ .ANG_LOCAL 90 ] ) ( ENCARA_TORRETA [ .ANG_LOCAL 0 ] ) ( DISPARA [ .POS_MUNDO ( 200 300 0 ) ] )"
      "( ESPERA [ .TIEMPO 0 ] ) ( SIGUE_ARISTA [ .ID_ARISTA 2 .LAMBDA 0.5 .ENCARA_TORRETA [ .ANG_LOCAL 45 ] ] )");
  patrulla.Continua();
  // The report follows the waypoint's speed: 1 for VEL_RAPIDA, and 0 for the last drive, which
  // names no speed.
  EXPECT_EQ(pVehiculo->Informes(), std::vector<int32_t>{1}) << "fast";
  EXPECT_EQ(patrulla.GetEstado(), PatrullajeRail::ST_SIGUIENDO_ARISTA);
  ASSERT_LT(Hasta(PatrullajeRail::ST_ESPERANDO), 1000);
  EXPECT_NEAR(Motor().m_PosRail.fParam, 0.5f, 1e-4f);
  EXPECT_EQ(pVehiculo->Informes(), (std::vector<int32_t>{1, 3}));
  // Five ticks after the tick in which the wait began.
  EXPECT_EQ(Hasta(PatrullajeRail::ST_GIRANDO_TORRETA), 6);
  // One order is sent for the whole turn, not one per tick; the count would grow during the turn
  // otherwise.
  ASSERT_EQ(pVehiculo->De(MSG_PILOTO_GIRA_TORRETA).size(), 1u);
  EXPECT_EQ(uint32_t(pVehiculo->De(MSG_PILOTO_GIRA_TORRETA)[0].iValor), 1u << 30);
  // 90 degrees at 10 a tick; then straight back, then at the point (200, 300): 45 degrees left.
  const int nGiros = Hasta(PatrullajeRail::ST_DISPARANDO);
  // Turning 90 degrees at 10 a tick takes 9 ticks and coming back takes 9 more, so 18 is the least
  // possible. The limit of 30 leaves room for the ticks spent passing from one waypoint to the
  // next. Aiming at the point is not in this count, because the follower enters the shooting state
  // before it aims.
  EXPECT_GE(nGiros, 18);
  EXPECT_LT(nGiros, 30);
  // The three orders are the turn to 90, the turn back to 0 and the aim for the shot, which is
  // sent on entering the shooting state.
  ASSERT_EQ(pVehiculo->De(MSG_PILOTO_GIRA_TORRETA).size(), 3u);
  EXPECT_TRUE(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).empty()) << "aimed first";
  const int nDisparo = Hasta(PatrullajeRail::ST_SIGUIENDO_ARISTA);
  ASSERT_EQ(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).size(), 1u);
  EXPECT_FLOAT_EQ(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO)[0].vPunto.y, 300.0f);
  // The count covers aiming as well as the shot itself, so it must be greater than the shot's own
  // duration. Leaving as soon as the order to fire is sent would give a smaller number.
  EXPECT_GT(nDisparo, prueba::VehiculoRailPrueba::TICKS_DISPARO) << "waits for the shot";
  // The zero wait went by in the same step; the drive turns the turret on the way.
  EXPECT_EQ(pVehiculo->Informes(), (std::vector<int32_t>{1, 3, 3, 0}));
  // Both bits are pending at once, one for reaching the point on the edge and one for the turret.
  // The checks after the route's end ask for both to have arrived.
  EXPECT_EQ(patrulla.m_iTransito, PatrullajeRail::TRANSITO_ARISTA | PatrullajeRail::TRANSITO_TORRETA);
  ASSERT_LT(Hasta(PatrullajeRail::ST_TERMINADA), 1000) << patrulla.GetEstado() << " " << patrulla.m_iTransito << " "
                                                        << pTool->GetEstado() << " " << vigilador.GetEstado() << " "
                                                        << pVehiculo->torreta.m_eEstado << " " << pVehiculo->torreta.m_aAngulo;
  EXPECT_EQ(Motor().m_PosRail.pArista, Arista(2));
  // 45 degrees is 2^32 / 8 = 2^29. The match is exact, so the turret must finish its turn rather
  // than stop somewhere near it.
  EXPECT_EQ(pVehiculo->torreta.m_aAngulo, 1u << 29);
  EXPECT_EQ(pVehiculo->Informes().back(), 3);
}

TEST_F(Patrulla, ADriveMayGoBackAlongTheEdgeItStandsOn) {
  // The second target lies behind the first on the same edge, so the vehicle has to run from 0.8
  // back to 0.2 and must not treat the edge as already done.
  Lee("( SIGUE_ARISTA [ .ID_ARISTA 1 .LAMBDA 0.8 ] ) ( SIGUE_ARISTA [ .ID_ARISTA 1 .LAMBDA 0.2 ] )");
  patrulla.Continua();
  ASSERT_LT(Hasta(PatrullajeRail::ST_TERMINADA), 1000);
  EXPECT_EQ(Motor().m_PosRail.pArista, Arista(1));
  EXPECT_NEAR(Motor().m_PosRail.fParam, 0.2f, 1e-3f);
}

TEST_F(Patrulla, ResumingRestartsAnInterruptedDriveOrShotButNotAWait) {
  Lee("( SIGUE_ARISTA [ .ID_ARISTA 2 .LAMBDA 0.5 ] ) ( DISPARA [ .POS_MUNDO ( 600 100 0 ) ] ) ( ESPERA [ .TIEMPO 50 ] )"
      "( ENCARA_TORRETA [ .ANG_LOCAL 90 ] )");
  patrulla.Continua();
  // Thirty ticks leave the vehicle on its way along the first drive, so the pause falls in the
  // middle of it.
  for (int i = 0; i < 30; ++i) Tick();
  patrulla.Para();
  EXPECT_EQ(patrulla.GetStatus(), PatrullajeRail::STS_PAUSADA);
  EXPECT_EQ(pTool->GetEstado(), AlimentadorRuta::PARADO) << "the drive is stopped";
  const TVector3 v = vehiculo.m_Pos.vPos;
  for (int i = 0; i < 30; ++i) Tick();
  // The ticks go on while paused, and the vehicle must hold the place where the pause left it.
  EXPECT_EQ(vehiculo.m_Pos.vPos.x, v.x);
  patrulla.Continua();
  // The reports hold just the two starts at normal speed, so the pause in between sent none of its
  // own.
  EXPECT_EQ(pVehiculo->Informes(), (std::vector<int32_t>{0, 0})) << "the same drive again";
  ASSERT_LT(Hasta(PatrullajeRail::ST_DISPARANDO), 1000);
  EXPECT_EQ(Motor().m_PosRail.pArista, Arista(2));
  EXPECT_NEAR(Motor().m_PosRail.fParam, 0.5f, 1e-4f);
  // Straight ahead already: aimed the next tick, then the shot is in progress.
  Tick();
  Tick();
  ASSERT_TRUE(VehiculoDisparando(&vehiculo));
  patrulla.Para();
  // Pausing during a shot aborts it on the vehicle. The follower stays on this waypoint, and
  // resuming it aims and fires from the start, which is why two orders to fire are counted further
  // down.
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_ABORTA_DISPARO).size(), 1u);
  patrulla.Continua();
  EXPECT_EQ(patrulla.m_bApuntando, 1) << "aimed again";
  ASSERT_LT(Hasta(PatrullajeRail::ST_ESPERANDO), 1000);
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).size(), 2u) << "a new shot";
  Tick();
  patrulla.Para();
  // Pausing throws away what was left of the 50 ticks. Resuming then finds no wait to finish and
  // goes straight to the turn.
  EXPECT_EQ(patrulla.m_iEspera, 0);
  patrulla.Continua();
  EXPECT_EQ(patrulla.GetEstado(), PatrullajeRail::ST_GIRANDO_TORRETA) << "the wait is not resumed";
  patrulla.Para();
  // The count is 1 over the whole test: the stop order for the turret goes out when a turn is
  // interrupted, and the earlier pauses in a drive, a shot and a wait sent none.
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_PARA_TORRETA).size(), 1u);
}

TEST_F(Patrulla, ADriveThatCannotStartIsSkippedInTheSameStepAndLongRunsOfThemStop) {
  // Without a path tool every drive fails at once.
  Lee("( SIGUE_ARISTA [ .ID_ARISTA 1 ] ) ( ENCARA_TORRETA [ .ANG_LOCAL 10 ] )");
  // This has to follow Lee, which links the path tool.
  patrulla.SetPathTool(nullptr);
  test_support::LogCapture log;
  patrulla.Continua();
  EXPECT_TRUE(log.contains("El Vehiculo TREN0 ha fallado al seguir la arista 1.")) << log.text;
  EXPECT_EQ(patrulla.GetEstado(), PatrullajeRail::ST_GIRANDO_TORRETA) << "skipped in the same step";

  // A long run of them is cut at the step limit: the follower pauses with a warning.
  std::string escalas;
  // Failed drives are skipped in a loop inside a single call, so their number must be bounded. The
  // 300 here exceed that bound; a shorter run would reach the end of the route instead.
  for (int i = 0; i < 300; ++i) escalas += "( SIGUE_ARISTA [ .ID_ARISTA 2 ] ) ";
  // Reading a new route links the path tool again, so it is taken away once more on the next line.
  Lee(escalas);
  patrulla.SetPathTool(nullptr);
  log.text.clear();
  patrulla.Continua();
  EXPECT_TRUE(log.contains("WAR: El patrullaje de railes de TREN0 no avanza")) << log.text;
  EXPECT_EQ(patrulla.m_bPausado, 1);
  EXPECT_NE(patrulla.GetEstado(), PatrullajeRail::ST_TERMINADA);
}

// No route is read here: the turret controller answers from the link made in SetUp. The cases lie
// just inside and just outside the limit on both sides, so a wrong sign or a one-sided test would
// show.
TEST_F(Patrulla, TheAimTestIsWithinSevenDegreesExclusive) {
  CBicho blanco;
  const struct {
    double fGrados;
    bool bApunta;
  } casos[] = {{0, true}, {6.9, true}, {-6.9, true}, {7.1, false}, {-7.1, false}, {180, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fGrados);
    const double r = c.fGrados * M_PI / 180.0;
    // The target is placed 100 units away at the given angle from the x axis. The angle 0 counts
    // as aimed, since the turret looks along that axis at the start.
    blanco.m_Pos.vPos = {vehiculo.m_Pos.vPos.x + float(100 * std::cos(r)), vehiculo.m_Pos.vPos.y + float(100 * std::sin(r)), 0};
    EXPECT_EQ(vigilador.EstaApuntando(&blanco), c.bApunta);
  }
  EXPECT_FALSE(vigilador.EstaApuntando(nullptr));
}

TEST_F(Patrulla, TheFollowerRecordRoundTripsMidWaitAndMidTurnAndRefusesBadBytes) {
  Lee("( SIGUE_ARISTA [ .ID_ARISTA 1 .LAMBDA 0.3 ] ) ( ESPERA [ .TIEMPO 40 ] ) ( ENCARA_TORRETA [ .ANG_LOCAL 120 ] )"
      "( DISPARA [ .POS_MUNDO ( 1 2 3 ) ] )");
  patrulla.Continua();
  // The same follower goes on through both passes, so the second save is taken later on the same
  // route, once the wait has ended.
  for (int32_t eEstado : {PatrullajeRail::ST_ESPERANDO, PatrullajeRail::ST_GIRANDO_TORRETA}) {
    SCOPED_TRACE(eEstado);
    ASSERT_LT(Hasta(eEstado), 1000);
    for (int i = 0; i < 3; ++i) Tick();
    StreamMemoria s;
    // The two records share one stream, so they must be loaded in the order in which they were
    // saved.
    ASSERT_EQ(patrulla.grabacarga(true, &s), 0);
    ASSERT_EQ(vigilador.grabacarga(true, &s), 0);
    PatrullajeRail p;
    CVigiladorTorreta v;
    ASSERT_EQ(p.grabacarga(false, &s), 0);
    ASSERT_EQ(v.grabacarga(false, &s), 0);
    // Loading must use up exactly the bytes that saving wrote, or the next record in the stream
    // would be misread.
    EXPECT_EQ(s.cursor, s.datos.size());
    EXPECT_EQ(p.GetEstado(), eEstado);
    // Pointers have to be rebuilt on loading: the current route must point into the loaded
    // object's own list, and the edge must be the one in the world.
    EXPECT_EQ(p.GetRecPatrulla()->m_pRutaActual, &p.GetRecPatrulla()->m_Rutas[0]);
    EXPECT_EQ(p.GetRecPatrulla()->m_Rutas[0].m_Escalas[0].m_pArista, Arista(1));
    StreamMemoria s2;
    ASSERT_EQ(p.grabacarga(true, &s2), 0);
    ASSERT_EQ(v.grabacarga(true, &s2), 0);
    EXPECT_EQ(s2.datos, s.datos) << "byte for byte";

    // Every cut fails and leaves nothing behind.
    for (size_t n = 1; n < s.datos.size(); n += 5) {
      StreamMemoria e;
      e.datos.assign(s.datos.begin(), s.datos.begin() + std::ptrdiff_t(n));
      PatrullajeRail q;
      CVigiladorTorreta w;
      test_support::LogCapture log;
      // A cut may fall in either record. When it falls in the second, the follower loads well and
      // it is the turret controller that fails, so one failure of the two is enough.
      const bool bFalla = q.grabacarga(false, &e) != 0 || w.grabacarga(false, &e) != 0;
      EXPECT_TRUE(bFalla) << n;
      // The follower may hold a route set only if it is initialised; a half-loaded set must not
      // remain.
      EXPECT_EQ(q.GetRecPatrulla() != nullptr && !q.m_bInicializado, false);
    }
  }
}

// Bad bytes of the route set's record: name lengths, counts, states and edges.
TEST_F(Patrulla, TheRouteSetRecordRefusesBadNamesCountsStatesAndEdges) {
  Lee("( SIGUE_ARISTA [ .ID_ARISTA 1 .LAMBDA 0.3 ] ) ( ESPERA [ .TIEMPO 40 ] )");
  RecPatrullaRail& r = *patrulla.GetRecPatrulla();
  StreamMemoria s;
  ASSERT_EQ(GrabaCargaRecPatrullaRail(true, r, &s), 0);
  // Offsets: initialised 1, count 4, presence 4, then the route: initialised 1, name 32, scenario
  // 4, waypoints 4, reserved and speeds 16, default speed 4, presence 4, the first waypoint:
  // initialised 1, kind 4 ...; the tail: index 4, presence 4, name length 4 and "IDA\0", the same
  // for the default route.
  const size_t iCuenta = 1, iRuta = 9, iNumEscalas = iRuta + 1 + 32 + 4, iVelDefecto = iNumEscalas + 4 + 16;
  // With one route, the kind is at 66 + 4 + 4 + 1 = 75 and the edge id at 75 + 12 + 1 + 4 + 12 +
  // 12 + 4 = 120. A change in the record's layout must be followed here.
  const size_t iTipo = iVelDefecto + 4 + 4 + 1, iIdArista = iTipo + 4 * 3 + 1 + 4 + 12 + 4 * 3 + 4;
  // The record ends in two blocks of 12 bytes, for the current and the default route, each holding
  // presence, name length and "IDA\0". The length of the first is 4 bytes into its block, so it
  // lies 20 bytes before the end.
  const size_t iLongActual = s.datos.size() - 2 * (4 + 4 + 4) + 4;
  // Each row spoils one 32-bit field of a good record and names part of the message that must be
  // logged, so a refusal for another reason does not pass.
  const struct {
    const char* szCaso;
    size_t iByte;
    uint32_t uValor;
    const char* szLog;
  } malos[] = {
      {"a huge route count", iCuenta, 0x7FFFFFFF, "rutas no caben"},
      {"a huge waypoint count", iNumEscalas, 0x40000000, "escalas o velocidad"},
      {"a default speed out of range", iVelDefecto, 9, "escalas o velocidad"},
      {"a waypoint kind out of range", iTipo, 5, "fuera de rango"},
      {"an unknown edge id", iIdArista, 77, "la arista 77 no esta"},
      {"a name length of 0x7FFFFFFF", iLongActual, 0x7FFFFFFF, "nombre de ruta de 2147483647 bytes"},
      {"a name length past 32", iLongActual, 33, "nombre de ruta de 33 bytes"},
      {"a name length of 0", iLongActual, 0, "nombre de ruta de 0 bytes"},
  };
  // The saved edge id 1 and the name length 4, three letters and the final zero, prove that the
  // offsets hit their fields before anything is spoilt.
  ASSERT_EQ(s.datos[iIdArista], 1) << "the offsets follow the layout";
  ASSERT_EQ(s.datos[iLongActual], 4);
  for (const auto& m : malos) {
    SCOPED_TRACE(m.szCaso);
    StreamMemoria e;
    e.datos = s.datos;
    // The value is written low byte first: 33 becomes 33, 0, 0, 0.
    for (int i = 0; i < 4; ++i) e.datos[m.iByte + size_t(i)] = uint8_t(m.uValor >> (8 * i));
    test_support::LogCapture log;
    RecPatrullaRail q;
    EXPECT_EQ(GrabaCargaRecPatrullaRail(false, q, &e), 1);
    EXPECT_TRUE(log.contains(m.szLog)) << log.text;
    // A refused record leaves the set empty and not initialised, including when routes were read
    // before the bad field.
    EXPECT_TRUE(q.m_Rutas.empty());
    EXPECT_EQ(q.m_bInicializado, 0);
  }
  // The follower's own states.
  StreamMemoria f;
  ASSERT_EQ(patrulla.grabacarga(true, &f), 0);
  // The values 0 and 8 lie just outside the accepted states at either end. Writing the low byte
  // alone is enough, because the upper bytes of a small saved state are already 0.
  for (uint32_t uEstado : {0u, 8u}) {
    StreamMemoria e;
    e.datos = f.datos;
    e.datos[1] = uint8_t(uEstado);
    test_support::LogCapture log;
    PatrullajeRail q;
    EXPECT_EQ(q.grabacarga(false, &e), 1);
    EXPECT_TRUE(log.contains("fuera de rango")) << log.text;
  }
}

}  // namespace



namespace {

// The fuzzer's seeds, written apart from the game: the whole ones load and save back byte for
// byte, the broken ones are refused.
TEST_F(Patrulla, TheSeedsLoadAndSaveBackByteForByteAndTheBrokenOnesAreRefused) {
  CBicho b;
  std::strcpy(b.m_szToken, "B");
  mundo.bichos.push_back(&b);
  // Reads one seed from the source tree, whatever the working directory. A missing or empty file
  // fails the test but still returns, so the erase is guarded: erasing from an empty vector is
  // undefined.
  const auto lee = [](const std::string& sz) {
    std::ifstream f(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_railes/" + sz + ".bin", std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), {});
    EXPECT_FALSE(d.empty()) << sz;
    if (!d.empty()) d.erase(d.begin());  // the class byte
    return d;
  };
  // Loads a seed through `graba` and, if it should be good, saves the same object back through the
  // same call. A broken seed only has to give a nonzero result, and the check ends there.
  const auto prueba = [&](auto graba, const char* sz, bool bBien) {
    StreamMemoria s;
    s.datos = lee(sz);
    test_support::LogCapture log;
    const int32_t r = graba(false, &s);
    if (!bBien) {
      EXPECT_NE(r, 0) << sz;
      return;
    }
    ASSERT_EQ(r, 0) << sz << log.text;
    // Left-over bytes would mean that the record was read short even though loading reported
    // success.
    EXPECT_EQ(s.DameRestantes(), 0u) << sz;
    StreamMemoria t;
    ASSERT_EQ(graba(true, &t), 0) << sz;
    EXPECT_EQ(t.datos, s.datos) << sz;
  };
  // `iClase` picks the type that reads the seed in the switch below. A route with null waypoints
  // is among the good ones: null waypoints are valid in a saved record.
  const struct {
    const char* szSemilla;
    int iClase;
    bool bBien;
  } semillas[] = {
      {"rutas_grafo", 0, true},          {"rutas_grafo_cortado", 0, false},    {"rutas_grafo_rutas_enormes", 0, false},
      {"rutas_grafo_nodos_enormes", 0, false}, {"rutas_grafo_ruta_fuera", 0, false}, {"rec_rail", 1, true},
      {"rec_rail_cortado", 1, false},    {"rec_rail_rutas_enormes", 1, false}, {"rec_rail_nombre_7fffffff", 1, false},
      {"rec_rail_nombre_33", 1, false},  {"rec_rail_arista_desconocida", 1, false}, {"rec_rail_escala_fuera", 1, false},
      {"ruta_rail", 2, true},            {"ruta_rail_escalas_nulas", 2, true}, {"ruta_rail_tipo_5", 2, false},
      {"ruta_rail_escalas_enormes", 2, false}, {"ruta_rail_velocidad_9", 2, false}, {"patrullaje_rail", 3, true},
      {"patrullaje_rail_estado_8", 3, false}, {"patrullaje_rail_status_2", 3, false}, {"patrullaje_rail_cortado", 3, false},
      {"vigilador_torreta", 4, true},    {"vigilador_torreta_estado_4", 4, false}, {"conductor_railes", 5, true},
      {"conductor_railes_cortado", 5, false},
  };
  for (const auto& c : semillas) {
    SCOPED_TRACE(c.szSemilla);
    // Every seed gets new objects, so what one seed loads can't affect the next.
    RutasGrafo rg;
    RecPatrullaRail rec;
    CRutaRail ruta;
    PatrullajeRail pat;
    CVigiladorTorreta vig;
    CComporConductorRailes cond;
    switch (c.iClase) {
      // The lambdas give the free functions and the member functions one shape, a save flag and a
      // stream, so the same check serves all six types. They capture the object by reference, so
      // saving writes what loading has just filled in.
      case 0: prueba([&](bool g, CStreamGrabacarga* s) { return rg.grabacarga(g, s); }, c.szSemilla, c.bBien); break;
      case 1: prueba([&](bool g, CStreamGrabacarga* s) { return GrabaCargaRecPatrullaRail(g, rec, s); }, c.szSemilla, c.bBien); break;
      case 2: prueba([&](bool g, CStreamGrabacarga* s) { return GrabaCargaRutaRail(g, ruta, s); }, c.szSemilla, c.bBien); break;
      case 3: prueba([&](bool g, CStreamGrabacarga* s) { return pat.grabacarga(g, s); }, c.szSemilla, c.bBien); break;
      case 4: prueba([&](bool g, CStreamGrabacarga* s) { return vig.grabacarga(g, s); }, c.szSemilla, c.bBien); break;
      default: prueba([&](bool g, CStreamGrabacarga* s) { return cond.grabacarga(g, s); }, c.szSemilla, c.bBien); break;
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
