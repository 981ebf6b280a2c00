// The rail-vehicle driver: its route set read from RUTAS, the vehicle put on its rails when the
// cabin tells the driver where it sits, route 0 from the first tick, the lookout that brakes and
// fires at what the driver sees, hits, and the saved record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/ComporConductorRailes.h"
#include "Juego/Comportamientos/RutasGrafo.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "RailesPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using prueba::VistaGuion;

// One route with three points: a quarter along edge 2, the end of edge 2, and the middle of edge
// 3. The first is where the vehicle is put on its rails and the last is where the tests expect it
// to stop.
constexpr const char* kConductor =
    "[ .RUTAS ( [ .NOMBRE IDA .ESCENARIO VIA .ES_SENTIDO_INICIAL_DEFECTO 1"
    "  .NODOS_RECORRIDO ( [ .ID_ARISTA 2 .T 0.25 ] [ .ID_ARISTA 2 .T 1 ] [ .ID_ARISTA 3 .T 0.5 ] ) ] ) ]";

struct ConductorRailes : prueba::MundoRailes {
  CBicho conductor;
  CComporConductorRailes* pCompor = nullptr;  // owned by the driver unit
  VistaGuion* pVista = nullptr;               // likewise

  void SetUp() override {
    PreparaRailes();
    std::snprintf(conductor.m_szToken, sizeof conductor.m_szToken, "CONDUCTOR");
    mundo.bichos.push_back(&conductor);
    // The hit test counts down from this life of 100.
    conductor.m_iVida = 100;
    pVista = new VistaGuion;
    conductor.m_pVista = pVista;
    ASSERT_EQ(pVista->Init(nullptr, &conductor), 0);
    // The driver already sits in the vehicle, but the rails are not touched until Sube() sends the
    // cabin's notice.
    conductor.m_pHabitaculoDentro = &vehiculo;
    pCompor = Crea(kConductor);
    ASSERT_TRUE(pCompor);
    conductor.m_pComportamiento = pCompor;
  }
  // The route set gives its path tool back before the pool goes.
  void TearDown() override {
    delete conductor.m_pComportamiento;
    conductor.m_pComportamiento = nullptr;
    prueba::MundoRailes::TearDown();
  }
  // Returns a bound driver that the caller must own. It uses EXPECT because gtest's ASSERT macros
  // need a function that returns void.
  CComporConductorRailes* Crea(const char* szNodo) {
    auto n = prueba::MsbRutas(szNodo);
    auto* c = new CComporConductorRailes;
    EXPECT_EQ(c->Init(n.get()), 0);
    EXPECT_EQ(c->Liga(&conductor), 0);
    return c;
  }
  // The cabin's notice after the world's initialisation.
  void Sube() {
    conductor.RecibeMensaje(MSG_PASAJERO_RECIENENTRADO_POST_CARGA, reinterpret_cast<intptr_t>(&vehiculo));
  }
  // Runs whichever behaviour the unit holds now rather than pCompor, so it goes on working once a
  // test swaps in a loaded driver.
  void Tick() {
    vehiculo.m_pMotor->Run();
    pVehiculo->Run();
    conductor.m_pComportamiento->Run();
  }
  // Delivers one hit by address. Both structures live on this stack frame, which lasts as long as
  // the call that handles the message.
  void Golpe(int32_t iModo, int32_t iCantidad) {
    TImpacto imp;
    imp.iModo = iModo;
    imp.iCantidad = iCantidad;
    TMensajeImpacto m{nullptr, nullptr, &imp, 0, 0, 0, nullptr, 0};
    conductor.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  }
  const MotorRailes& Motor() const { return static_cast<const MotorRailes&>(*vehiculo.m_pMotor); }
};

TEST_F(ConductorRailes, ADriverWithoutRoutesStaysInactive) {
  // Two ways to have no usable route: no RUTAS at all, and a route without any waypoints. Both
  // must make Init return 1 and leave no route set.
  for (const char* sz : {"[ ]", "[ .RUTAS ( [ .NOMBRE X .ESCENARIO VIA ] ) ]"}) {
    SCOPED_TRACE(sz);
    auto n = prueba::MsbRutas(sz);
    CComporConductorRailes c;
    test_support::LogCapture log;
    EXPECT_EQ(c.Init(n.get()), 1);
    EXPECT_FALSE(c.EstaActivo());
    EXPECT_EQ(c.GetRutas(), nullptr);
  }
  // Crea already bound this driver, so a second Liga has to be turned down.
  EXPECT_EQ(pCompor->Liga(&conductor), 1) << "bound once";
  EXPECT_EQ(conductor.m_iTipoTraza, 3);
  EXPECT_EQ(conductor.m_iTipoTrazaAux, 1);
}

TEST_F(ConductorRailes, TheVehicleIsPutOnItsRailsAndDrivesRouteZeroFromTheFirstTick) {
  Sube();
  EXPECT_EQ(pCompor->GetRutas()->GetBicho(), &vehiculo);
  // The notice alone puts the vehicle at the route's first point, edge 2 at 0.25, before any tick
  // has run.
  EXPECT_EQ(Motor().m_PosRail.pArista, Arista(2));
  EXPECT_NEAR(Motor().m_PosRail.fParam, 0.25f, 1e-6f);
  EXPECT_EQ(Motor().m_PosRail.bSentido, 1);
  // A repeated notice must not start the route; the first report comes only with the first tick.
  Sube();
  EXPECT_TRUE(pVehiculo->Informes().empty());
  Tick();
  EXPECT_EQ(pVehiculo->Informes(), std::vector<int32_t>{0}) << "route 0 starts";
  // Comparing the masked value with the mask itself demands both bits, where a plain truth test
  // would pass with one.
  EXPECT_EQ(conductor.m_pVista->m_auPuedeVer[0] & 0x802u, 0x802u);
  EXPECT_TRUE(pVista->cabeza.empty()) << "nothing else on the first tick";
  int n = 0;
  // Runs until the second report, with a limit in case the route never ends. By then the vehicle
  // must be at the last point, edge 3 at 0.5.
  for (; n < 2000 && pVehiculo->Informes().size() < 2; ++n) Tick();
  EXPECT_EQ(pVehiculo->Informes(), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(Motor().m_PosRail.pArista, Arista(3));
  EXPECT_NEAR(Motor().m_PosRail.fParam, 0.5f, 1e-4f);
  // The sight swept round 5 degrees a tick, from 0.
  ASSERT_GE(pVista->cabeza.size(), 3u);
  // The first sweep turn is sent at angle 0 and the step is added afterwards, so the third entry
  // stands at two steps.
  EXPECT_EQ(pVista->cabeza[0], 0u);
  EXPECT_EQ(pVista->cabeza[2], 2 * CComporConductorRailes::PASO_BARRIDO);
}

TEST_F(ConductorRailes, UnitsInSightBrakeTheVehicleAndAreFiredAtOnceUntilTheListEmpties) {
  Sube();
  // The first tick moves no sight, so a few more are run to get the sweep going. The test later
  // reads the entry at nCabeza - 1, which needs at least one turn on record.
  for (int i = 0; i < 4; ++i) Tick();
  CBicho a, b, c;
  a.m_Pos.vPos = {10, 20, 0}, b.m_Pos.vPos = {30, 40, 5}, c.m_Pos.vPos = {50, 60, 0};
  pVista->Ve(&a);
  pVista->Ve(&b);
  const size_t nCabeza = pVista->cabeza.size();
  Tick();
  const auto disparos = pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO);
  // One tick fires at both units, in the order they were seen: x = 10 belongs to the first and z =
  // 5 to the second.
  ASSERT_EQ(disparos.size(), 2u);
  EXPECT_FLOAT_EQ(disparos[0].vPunto.x, 10.0f);
  EXPECT_FLOAT_EQ(disparos[1].vPunto.z, 5.0f);
  EXPECT_EQ(pVehiculo->Informes().back(), RutasGrafo::AV_FRENA);
  // A third unit seen while the driver is already engaged draws no shot of its own.
  pVista->Ve(&c);
  const float x = vehiculo.m_Pos.vPos.x;
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).size(), 2u) << "nothing more while engaged";
  // An exact comparison is right here: a braked vehicle must not move at all, so the number has to
  // stay the same to the bit.
  EXPECT_EQ(vehiculo.m_Pos.vPos.x, x) << "braked";
  EXPECT_EQ(pVista->cabeza.size(), nCabeza) << "the sight keeps its direction";
  // Emptying the list ends the engagement, and a single tick then resumes the route, calls off the
  // shot and moves the sight one step on.
  pVista->Olvida();
  Tick();
  EXPECT_EQ(pVehiculo->Informes().back(), RutasGrafo::AV_REANUDA);
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_ABORTA_DISPARO).size(), 1u);
  ASSERT_EQ(pVista->cabeza.size(), nCabeza + 1);
  EXPECT_EQ(pVista->cabeza.back(), pVista->cabeza[nCabeza - 1] + CComporConductorRailes::PASO_BARRIDO)
      << "the sweep goes on from where it stopped";
  // The same unit that was passed over before is now fired at, because the list was empty in
  // between and a new engagement begins.
  pVista->Ve(&c);
  Tick();
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).size(), 3u);
}

TEST_F(ConductorRailes, HitsTakeLifeAndADeadDriverStopsRunning) {
  Sube();
  Tick();
  test_support::LogCapture log;
  // An unknown mode leaves life alone even with an amount of 500, and only logs a line.
  Golpe(1, 500);
  EXPECT_EQ(conductor.m_iVida, 100);
  EXPECT_TRUE(log.contains("INF: Existen nuevos tipos de impacto no contemplados")) << log.text;
  // Mode 0 takes the amount off: 100 - 60 = 40.
  Golpe(0, 60);
  EXPECT_EQ(conductor.m_iVida, 40);
  EXPECT_EQ(pCompor->m_bFuncionando, 1);
  // Mode 2 kills outright: the amount is 0, yet the remaining 40 are gone.
  Golpe(2, 0);
  EXPECT_EQ(conductor.m_iVida, 0);
  EXPECT_EQ(pCompor->m_bFuncionando, 0);
  // Counts taken after the kill, so that the next Tick can be shown to add neither a turn of the
  // sight nor a report.
  const size_t n = pVehiculo->Informes().size();
  const size_t nCabeza = pVista->cabeza.size();
  Tick();
  EXPECT_EQ(pVista->cabeza.size(), nCabeza) << "no more ticks";
  EXPECT_EQ(pVehiculo->Informes().size(), n) << "the route set is stopped only by death messages";
  conductor.RecibeMensaje(MSG_MUERTE, 0);
  EXPECT_EQ(pVehiculo->Informes().back(), RutasGrafo::AV_TERMINA);
}

TEST_F(ConductorRailes, ASaveOnTheFirstTickStartsRouteZeroAfterLoadingAndRoundTrips) {
  Sube();
  StreamMemoria s;
  // Saved before any tick, so the record must carry the first-tick mark. Without it the loaded
  // driver would not know that route 0 is still to be started.
  ASSERT_EQ(pCompor->grabacarga(true, &s), 0);
  // The loaded driver takes the saved route set's place.
  pCompor->GetRutas()->Libera();
  auto* pCargado = new CComporConductorRailes;
  ASSERT_EQ(pCargado->grabacarga(false, &s), 0);
  // The load must use up the whole record; bytes left over would mean that saving and loading
  // disagree on the layout.
  EXPECT_EQ(s.cursor, s.datos.size());
  EXPECT_EQ(pCargado->m_bPrimerTick, 1);
  EXPECT_EQ(pCargado->GetRutas()->GetBicho(), &vehiculo);
  StreamMemoria s2;
  ASSERT_EQ(pCargado->grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos) << "byte for byte";
  // The old driver is deleted only now, after the second save was compared. The unit and pCompor
  // both move to the loaded one, since the checks below use either.
  delete conductor.m_pComportamiento;
  conductor.m_pComportamiento = pCargado;
  pCompor = pCargado;
  Tick();
  // Route 0 is reported once: the first driver never ticked, so the report can only come from the
  // loaded one.
  EXPECT_EQ(pVehiculo->Informes(), std::vector<int32_t>{0});
  for (int i = 0; i < 40; ++i) Tick();

  // Mid-route, braked by a sighting: the same bytes again, and every cut refused.
  CBicho a;
  pVista->Ve(&a);
  Tick();
  StreamMemoria m;
  ASSERT_EQ(pCompor->grabacarga(true, &m), 0);
  // Cuts at 1, 10, 19 bytes and so on, this time from a record with a route under way.
  for (size_t n = 1; n < m.datos.size(); n += 9) {
    StreamMemoria e;
    e.datos.assign(m.datos.begin(), m.datos.begin() + std::ptrdiff_t(n));
    CComporConductorRailes q;
    test_support::LogCapture log;
    EXPECT_EQ(q.grabacarga(false, &e), 1) << n;
    EXPECT_EQ(q.GetRutas(), nullptr);
  }
  // Frees the running driver's route set first, as before the earlier load, so that the new one
  // can take its place.
  pCompor->GetRutas()->Libera();
  CComporConductorRailes r;
  ASSERT_EQ(r.grabacarga(false, &m), 0);
  // The engagement is part of the record, so a loaded driver knows that it had braked for a
  // sighting.
  EXPECT_EQ(r.m_bEnfrentado, 1);
  StreamMemoria m2;
  ASSERT_EQ(r.grabacarga(true, &m2), 0);
  EXPECT_EQ(m2.datos, m.datos);
}

}  // namespace

}  // namespace VELTA_UNICO
