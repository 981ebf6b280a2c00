// The German driver: it starts its vehicle and rail route at its first tick, stops to shoot at a
// sighting or to look at an explosion and drives on, starts as a ghost woken by its event, dies
// from hits, and saves. Perception events are put in the driver's queue by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/ComporConductorAleman.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Comportamientos/VigiladorTorreta.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Percepcion/Percepcion.h"
#include "RailesPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using prueba::VistaGuion;

// The script drives to the middle of edge 2, waits 10, turns the turret to 90 and then drives to
// the middle of edge 1. The first ST_ESPERANDO therefore means the first drive is complete, which
// is what the tests wait for with Hasta. The extra text goes in front of the patrol group, so a
// test can add driver fields without repeating the route.
std::string NodoAleman(const std::string& extra = "") {
  return "[ " + extra +
         " .PATRULLAJE_RAIL [ .RECPATRULLA_RAIL [ .RUTAS ( [ .NOMBRE IDA .ESCENARIO VIA .VEL_NORMAL 2 .ESCALAS ("
         "  ( SIGUE_ARISTA [ .ID_ARISTA 2 .LAMBDA 0.5 ] ) ( ESPERA [ .TIEMPO 10 ] ) ( ENCARA_TORRETA [ .ANG_LOCAL 90 ] )"
         "  ( SIGUE_ARISTA [ .ID_ARISTA 1 .LAMBDA 0.5 ] ) ) ] ) ] ] ]";
}

struct ConductorAleman : prueba::MundoRailes {
  CBicho conductor;
  ComporConductorAleman* pCompor = nullptr;  // owned by the driver unit
  VistaGuion* pVista = nullptr;

  void SetUp() override {
    PreparaRailes();
    std::snprintf(conductor.m_szToken, sizeof conductor.m_szToken, "ALEMAN");
    mundo.bichos.push_back(&conductor);
    conductor.m_iVida = 100;
    pVista = new VistaGuion;
    conductor.m_pVista = pVista;
    ASSERT_EQ(pVista->Init(nullptr, &conductor), 0);
    conductor.m_pHabitaculoDentro = &vehiculo;
  }
  // The behaviour goes first, while the vehicle and the world it works on still exist. The pointer
  // is cleared so that the base teardown runs with no freed behaviour attached to the driver.
  void TearDown() override {
    delete conductor.m_pComportamiento;
    conductor.m_pComportamiento = nullptr;
    prueba::MundoRailes::TearDown();
  }
  // Init reads the node before Liga ties the behaviour to the unit. The node is released when this
  // helper returns, so the behaviour has to take what it needs from it during Init.
  void Crea(const std::string& nodo) {
    auto n = prueba::MsbRutas(nodo);
    pCompor = new ComporConductorAleman;
    ASSERT_EQ(pCompor->Init(n.get()), 0);
    ASSERT_EQ(pCompor->Liga(&conductor), 0);
    conductor.m_pComportamiento = pCompor;
  }
  // Engine, vehicle, driver: the driver sees the position the vehicle reached in this same tick,
  // and the engine acts on the driver's orders only in the next one. Another order would shift the
  // tick counts the tests rely on.
  void Tick() {
    vehiculo.m_pMotor->Run();
    pVehiculo->Run();
    pCompor->Run();
  }
  // A new event at the head of the driver's queue.
  void Evento(int32_t iId, const TVector3& v, CBicho* pBicho = nullptr) {
    // The event goes straight into the queue without consulting m_abyAtiende, so a test can
    // deliver a kind of event the driver has switched off. The reaction position is set equal to
    // the event position, and m_bCabezaNueva marks the inserted head as new.
    EventoPercepcion e;
    e.m_iId = iId;
    e.m_Pos = {v, Sector(v.x, v.y)};
    e.m_Reaccion.Pos = e.m_Pos;
    if (pBicho) e.m_Target.SetBicho(pBicho);
    CPercepcion& p = *pCompor->GetPercepcion();
    p.m_aCola.insert(p.m_aCola.begin(), e);
    p.m_bCabezaNueva = 1;
  }
  // The impact and its message live on this stack frame and travel as an integer, so they are
  // valid only during the RecibeMensaje call.
  void Golpe(int32_t iModo, int32_t iCantidad) {
    TImpacto imp;
    imp.iModo = iModo;
    imp.iCantidad = iCantidad;
    TMensajeImpacto m{nullptr, nullptr, &imp, 0, 0, 0, nullptr, 0};
    conductor.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  }
  // Returns the ticks spent, 0 if the patrol is already in that state. Reaching nMax counts as a
  // failure, so callers check for less than nMax; a state reached exactly on the last allowed tick
  // also returns nMax.
  int Hasta(int32_t eEstadoPatrulla, int nMax = 2000) {
    int n = 0;
    for (; n < nMax && pCompor->GetPatrullaje()->GetEstado() != eEstadoPatrulla; ++n) Tick();
    return n;
  }
  const MotorRailes& Motor() const { return static_cast<const MotorRailes&>(*vehiculo.m_pMotor); }
};

TEST_F(ConductorAleman, TheFirstTickStartsTheEngineAndTheRouteAndMarksTheVehicle) {
  Crea(NodoAleman());
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_NO_EMPEZADO);
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_PATRULLANDO);
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_ARRANCAR).size(), 1u);
  EXPECT_EQ(pVehiculo->Informes(), std::vector<int32_t>{0});
  EXPECT_TRUE(vehiculo.m_uFlagsCursor & FL_CUR_DISPARABLE);
  EXPECT_TRUE(vehiculo.m_uFlagsVisibilidad[0] & ComporConductorAleman::FV_TANKE_ALEMAN);
  // Comparing with the whole mask requires all three bits; a plain AND tested for truth would pass
  // with just one of them.
  EXPECT_EQ(conductor.m_pVista->m_auPuedeVer[0] & 0x4802u, 0x4802u);
  ASSERT_LT(Hasta(PatrullajeRail::ST_ESPERANDO), 2000);
  EXPECT_EQ(Motor().m_PosRail.pArista, Arista(2));
  EXPECT_NEAR(Motor().m_PosRail.fParam, 0.5f, 1e-4f);
}

TEST_F(ConductorAleman, AnExplosionStopsTheDriveTurnsTheTurretAndTheRouteResumesOnThe21stTick) {
  Crea(NodoAleman());
  for (int i = 0; i < 10; ++i) Tick();
  ASSERT_EQ(pCompor->GetPatrullaje()->GetEstado(), PatrullajeRail::ST_SIGUIENDO_ARISTA);
  // The vehicle heads along +x, so a point 100 further in +y lies a quarter turn to its left.
  // Angles use the full 32-bit range for one turn, which makes 90 degrees 1 << 30; the tolerance
  // of 2.4e7 is about 2 degrees.
  Evento(EV_OIR_EXPLOSION, {vehiculo.m_Pos.vPos.x, vehiculo.m_Pos.vPos.y + 100, 0});
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_INVESTIGANDO);
  EXPECT_EQ(pCompor->GetPercepcion()->m_abyAtiende[EV_OIR_EXPLOSION], 0);
  EXPECT_EQ(pCompor->GetPathTool()->GetEstado(), AlimentadorRuta::PARADO) << "the vehicle stops";
  const auto giros = pVehiculo->De(MSG_PILOTO_GIRA_TORRETA);
  ASSERT_FALSE(giros.empty());
  // The vehicle moved on a little in the tick before the driver heard it.
  EXPECT_NEAR(double(giros.back().iValor), double(1 << 30), 2.4e7) << "90 degrees to the left of the hull";
  const float x = vehiculo.m_Pos.vPos.x;
  // The length of the turn is not fixed here, only bounded at 100 ticks. The count of 20 below
  // starts from the tick in which the look itself began.
  int n = 0;
  for (; n < 100 && pCompor->m_eSubEstado != ComporConductorAleman::SST_MIRANDO; ++n) Tick();
  ASSERT_EQ(pCompor->m_eSubEstado, ComporConductorAleman::SST_MIRANDO);
  // Taken before the drive resumes, so that the later comparison proves a new report and not the
  // one from the first start.
  const size_t nInformes = pVehiculo->Informes().size();
  for (int i = 0; i < 20; ++i) {
    Tick();
    ASSERT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_INVESTIGANDO) << "tick " << i + 1;
  }
  EXPECT_EQ(vehiculo.m_Pos.vPos.x, x);
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_PATRULLANDO) << "the 21st tick";
  EXPECT_EQ(pCompor->GetPercepcion()->m_abyAtiende[EV_OIR_EXPLOSION], 1);
  // The interruption came during the first drive, before ENCARA_TORRETA had run, so the angle to
  // return to is still 0 and not the route's 90.
  EXPECT_EQ(uint32_t(pVehiculo->De(MSG_PILOTO_GIRA_TORRETA).back().iValor), 0u) << "the patrol's angle again";
  ASSERT_GT(pVehiculo->Informes().size(), nInformes);
  EXPECT_EQ(pVehiculo->Informes().back(), 0) << "the interrupted drive starts again";
  ASSERT_LT(Hasta(PatrullajeRail::ST_ESPERANDO), 2000);
  EXPECT_NEAR(Motor().m_PosRail.fParam, 0.5f, 1e-4f);
}

TEST_F(ConductorAleman, AnExplosionHeardWhileInvestigatingRestartsTheLook) {
  Crea(NodoAleman());
  for (int i = 0; i < 5; ++i) Tick();
  Evento(EV_OIR_EXPLOSION, {vehiculo.m_Pos.vPos.x, vehiculo.m_Pos.vPos.y + 100, 0});
  for (int i = 0; i < 12; ++i) Tick();
  // The second explosion is on the opposite side, so the last turret order tells which of the two
  // the driver is looking at. Read as signed, a quarter turn to the right is -(1 << 30).
  Evento(EV_OIR_EXPLOSION, {vehiculo.m_Pos.vPos.x, vehiculo.m_Pos.vPos.y - 100, 0});
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_INVESTIGANDO);
  EXPECT_EQ(pCompor->m_eSubEstado, ComporConductorAleman::SST_GIRANDO_A_MIRAR);
  EXPECT_NEAR(double(int32_t(pVehiculo->De(MSG_PILOTO_GIRA_TORRETA).back().iValor)), -double(1 << 30), 2.4e7);
}

TEST_F(ConductorAleman, ASightingIsShotAtOnceOnlyWhenTheTurretEndsOnTarget) {
  Crea(NodoAleman());
  for (int i = 0; i < 5; ++i) Tick();
  CBicho blanco;
  // Equal offsets in x and y put the target 45 degrees to the left of the hull, so the turret has
  // to turn before a shot can be on target.
  blanco.m_Pos.vPos = {vehiculo.m_Pos.vPos.x + 50, vehiculo.m_Pos.vPos.y + 50, 0};
  Evento(EV_VEB_ALIADO, blanco.m_Pos.vPos, &blanco);
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_DISPARANDO);
  int n = 0;
  for (; n < 100 && pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).empty(); ++n) Tick();
  ASSERT_EQ(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).size(), 1u);
  EXPECT_FLOAT_EQ(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO)[0].vPunto.x, blanco.m_Pos.vPos.x);
  for (n = 0; n < 20 && pCompor->m_eEstado != ComporConductorAleman::ST_PATRULLANDO; ++n) Tick();
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_PATRULLANDO) << "back once the shot ends";
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).size(), 1u) << "once";

  // A target that moves off while the turret turns is not shot at.
  Evento(EV_VEB_ALIADO, blanco.m_Pos.vPos, &blanco);
  Tick();
  // The unit moves to the opposite side after the driver has taken the event, while the position
  // stored in the event stays the old one. No second shot shows that the unit's present place
  // counts.
  blanco.m_Pos.vPos = {vehiculo.m_Pos.vPos.x - 50, vehiculo.m_Pos.vPos.y - 50, 0};
  for (n = 0; n < 100 && pCompor->m_eEstado == ComporConductorAleman::ST_DISPARANDO; ++n) Tick();
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_PATRULLANDO);
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_DISPARA_PUNTO).size(), 1u);
}

TEST_F(ConductorAleman, AGhostKeepsItsVehicleOutOfTheWorldUntilItsEvent) {
  // These values are set before the behaviour exists, because they are what the ghost must take
  // away from the vehicle and give back unchanged on waking.
  vehiculo.m_uFlagsListas2 |= FL_LISTAS2_EN_MUNDO;
  vehiculo.m_uFlagsListas = FL_LISTA_VISI;
  vehiculo.m_eColorLibreta = LIBRETA_ALEMAN;
  Crea(NodoAleman(".EMPIEZA_FANTASMA 1 .EVENTO_REACCION SALE"));
  // The four letters are packed with the first in the top byte: S 53, A 41, L 4C, E 45.
  EXPECT_EQ(pCompor->m_uEventoReaccion, 0x53414C45u);
  Tick();
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_FANTASMA);
  EXPECT_EQ(vehiculo.m_uFlagsListas, 0u);
  EXPECT_EQ(vehiculo.m_eColorLibreta, LIBRETA_INDEFINIDO);
  EXPECT_EQ(conductor.m_pVista->m_bApagar, 1) << "the sight goes off at its next look";
  EXPECT_TRUE(pVehiculo->De(MSG_PILOTO_ARRANCAR).empty());
  conductor.RecibeMensaje(MSG_TRIGGER, 0x4F545241);
  Golpe(2, 0);
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_FANTASMA) << "other events and hits are ignored";
  // Waking happens inside the message call: no tick runs between this line and the checks below,
  // including the one for the engine start.
  conductor.RecibeMensaje(MSG_TRIGGER, 0x53414C45);
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_PATRULLANDO);
  EXPECT_EQ(vehiculo.m_uFlagsListas, FL_LISTA_VISI);
  EXPECT_EQ(vehiculo.m_eColorLibreta, LIBRETA_ALEMAN);
  EXPECT_TRUE(conductor.m_pVista->EstaActiva());
  EXPECT_TRUE(vehiculo.m_uFlagsCursor & FL_CUR_DISPARABLE);
  EXPECT_EQ(pVehiculo->De(MSG_PILOTO_ARRANCAR).size(), 1u);

  // One name is too long and one too short; both give 0. The log capture is new in each pass, so
  // the second name cannot pass on the first one's message.
  for (const char* sz : {"SALIDA", "X"}) {
    test_support::LogCapture log;
    EXPECT_EQ(EventoReaccionDeTexto(sz), 0u);
    EXPECT_TRUE(log.contains("no puede ser un evento de reaccion valido. Debe tener 4 letras.")) << sz;
  }
}

TEST_F(ConductorAleman, HitsAccumulateAndDeathStopsTheVehicleAsATarget) {
  Crea(NodoAleman());
  for (int i = 0; i < 5; ++i) Tick();
  // Mode 1 takes no life even with 500 against 100. The mode 0 hits do add up: 60 and 30 leave 10
  // and the driver lives, and the last 10 brings life to exactly 0, which is death.
  Golpe(1, 500);
  EXPECT_EQ(conductor.m_iVida, 100);
  Golpe(0, 60);
  Golpe(0, 30);
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_PATRULLANDO);
  Golpe(0, 10);
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_MUERTO);
  EXPECT_TRUE(conductor.m_uFlagsBicho & FL_BICHO_MUERTO);
  EXPECT_FALSE(vehiculo.m_uFlagsCursor & FL_CUR_DISPARABLE);
  EXPECT_FALSE(vehiculo.m_uFlagsVisibilidad[0] & ComporConductorAleman::FV_TANKE_ALEMAN);
  EXPECT_FALSE(conductor.m_pVista->EstaActiva());
  const TVector3 v = vehiculo.m_Pos.vPos;
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_EQ(vehiculo.m_Pos.vPos.x, v.x) << "the vehicle stays where it stopped";
  // A negative amount would raise life to 100 if it were still subtracted, so an unchanged 0
  // proves that the dead driver drops the message.
  Golpe(0, -100);
  EXPECT_EQ(conductor.m_iVida, 0) << "impacts are ignored";
}

TEST_F(ConductorAleman, TheRecordRoundTripsMidLookAndRefusesCuts) {
  Crea(NodoAleman());
  for (int i = 0; i < 5; ++i) Tick();
  Evento(EV_OIR_EXPLOSION, {vehiculo.m_Pos.vPos.x, vehiculo.m_Pos.vPos.y + 100, 0});
  for (int i = 0; i < 15; ++i) Tick();
  StreamMemoria s;
  ASSERT_EQ(pCompor->grabacarga(true, &s), 0);
  // The loaded driver's path tool goes back into the saved one's slot.
  delete conductor.m_pComportamiento;
  // Cleared at once, so that a failed assertion before the loaded driver is attached leaves
  // TearDown with nothing to delete twice.
  conductor.m_pComportamiento = nullptr;
  // Cuts fall at 1, 98, 195 and so on, always short of the full record. Each one needs a fresh
  // object, which must report failure and hold neither a patrol nor a path tool.
  for (size_t n = 1; n < s.datos.size(); n += 97) {
    StreamMemoria e;
    e.datos.assign(s.datos.begin(), s.datos.begin() + std::ptrdiff_t(n));
    ComporConductorAleman q;
    test_support::LogCapture log;
    EXPECT_EQ(q.grabacarga(false, &e), 1) << n;
    EXPECT_EQ(q.GetPatrullaje(), nullptr);
    EXPECT_EQ(q.GetPathTool(), nullptr);
  }
  auto* pCargado = new ComporConductorAleman;
  ASSERT_EQ(pCargado->grabacarga(false, &s), 0);
  EXPECT_EQ(s.cursor, s.datos.size());
  EXPECT_EQ(pCargado->m_eEstado, ComporConductorAleman::ST_INVESTIGANDO);
  // The patrol and the driver must share one path tool after loading, or the patrol would give its
  // orders to a tool the driver does not run.
  EXPECT_EQ(pCargado->GetPatrullaje()->m_pPathTool, pCargado->GetPathTool());
  // Saved again before any tick, since running the driver would change the state and the bytes
  // with it.
  StreamMemoria s2;
  ASSERT_EQ(pCargado->grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos) << "byte for byte";
  // From here the fixture owns the loaded driver and TearDown deletes it. pCompor has to change
  // too, because Tick and Hasta work through it and it still points to the deleted one.
  conductor.m_pComportamiento = pCargado;
  pCompor = pCargado;
  for (int i = 0; i < 60 && pCompor->m_eEstado != ComporConductorAleman::ST_PATRULLANDO; ++i) Tick();
  EXPECT_EQ(pCompor->m_eEstado, ComporConductorAleman::ST_PATRULLANDO);
  ASSERT_LT(Hasta(PatrullajeRail::ST_ESPERANDO), 2000);
}

}  // namespace

}  // namespace VELTA_UNICO
