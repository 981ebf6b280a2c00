// The naval mine on a world with a submerged interior (scenario 0, its water surface at 40) under
// a harbour (scenario 1): attaching, contacts by side, rising when disarmed, the route it drifts
// along, its dummy on the surface and the blow-up in both scenarios.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../FalsosMundo.h"
#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "Juego/Comportamientos/ComporMinaSubmarina.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Motor.h"
#include "../Unidades/StreamMemoria.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Scenario 0 surfaces into scenario 1; scenario 0 is a real scenario with ZSUPERFICIE 40.
struct EscenariosBuceo final : GestorEscenariosFalso {
  CEscenario interior;
  // The scenario that the interior surfaces into. A test sets it to -1 to make scenario 0 stop
  // being a submerged interior.
  int32_t iSalida = 1;
  EscenariosBuceo() {
    escenarios.resize(2);
    escenarios[0].sNombre = "INTERIOR";
    escenarios[1].sNombre = "PUERTO";
    interior.m_fZSuperficie = 40.0f;
    interior.m_iTipoZSuperficie = 1;
  }
  // Index 0 gives the real scenario, because the mine needs its water surface height; any other
  // index falls back to the fake's own list.
  IEscenario* GetEscenario(int32_t i) override { return i == 0 ? &interior : GestorEscenariosFalso::GetEscenario(i); }
  int32_t GetSalidaBuceo(int32_t i) const override { return i == 0 ? iSalida : -1; }
};

// The bank of routes of the mission logic.
struct BancoRutas final : IIntendencia {
  std::vector<std::unique_ptr<CRuta>> rutas;
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  // The first route of that name wins. The bank keeps ownership, and an unknown name gives null,
  // which the mine reports as having no route.
  CRuta* BuscaRuta(const char* szNombre) override {
    for (auto& r : rutas)
      if (std::string(r->szNombre) == szNombre) return r.get();
    return nullptr;
  }
};

// A motor that keeps its orders and is busy until told.
struct MotorAnotado final : Motor {
  std::vector<TVector3> destinos;
  int32_t nParadas = 0;
  // The order is recorded but the unit is not moved. The state stays at EJECUTANDO until a test
  // calls Llega, so a test that needs the mine at a new height must set the position itself.
  void Goto(const TVector3& v, float fVel) override {
    EXPECT_EQ(fVel, ComporMinaSubmarina::VELOCIDAD);
    destinos.push_back(v);
    m_eEstadoOrden = EJECUTANDO;
  }
  void Para() override {
    ++nParadas;
    m_eEstadoOrden = SIN_HACER_NADA;
  }
  void Llega() { m_eEstadoOrden = CUMPLIDO; }
};

// Builds one 200-unit square per scenario, with the floor at 0 for the interior and at 50 for the
// harbour. Any failed step leaves the result null, which SetUp asserts on. The maps are taken out
// before Libera, since they have to outlive the loader.
std::unique_ptr<CMapasSectores> DosMapas() {
  const auto a = prueba::ConstruyeMapa(prueba::Cuadrado(0, 0, 200, 0));
  const auto b = prueba::ConstruyeMapa(prueba::Cuadrado(0, 0, 200, 50));
  CCargadorMapasSectores c;
  std::unique_ptr<CMapasSectores> m;
  if (c.Prepara(2) == 0 && c.LeeMemoria(a.data(), a.size(), "interior.sec", 0) == 0 &&
      c.LeeMemoria(b.data(), b.size(), "puerto.sec", 1) == 0) {
    m.reset(c.GetMapas());
    c.PreparaMapas();
  }
  c.Libera();
  return m;
}

// Fixture with a mine at (100, 100, 10) in the interior, 30 below the water surface. The behaviour
// is a member, while the unit and its dummy are heap objects entered in the world.
struct MinaSubmarina : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  EscenariosBuceo* escenarios = new EscenariosBuceo();
  BancoRutas banco;
  test_support::ScopedValue<IIntendencia*> conBanco{w.m_pIntendencia, &banco};
  ComporMinaSubmarina c;
  MotorAnotado* motor = new MotorAnotado();
  CBicho* mina = nullptr;
  std::vector<std::unique_ptr<CBicho>> otros;

  void SetUp() override {
    w.m_pGestorEscenarios = escenarios;
    w.m_pMapasSectores = DosMapas().release();
    ASSERT_TRUE(w.m_pMapasSectores);
    mina = Unidad("MINA", {100, 100, 10});
    mina->m_pMotor = motor;
    // The dummy is assembled by hand, with its collision volume in place before it enters the
    // world.
    auto* d = new CDummy();
    d->m_pBicho = mina;
    d->m_bInicializado = 1;
    auto* v = new Cilindro();
    v->Init(10, 6);
    d->m_pVolColision = v;
    ASSERT_EQ(w.MeteDummy(d), 0);
    mina->m_pDummy = d;
    ASSERT_EQ(w.MeteBicho(mina), 0);
    // List changes are deferred, so the new entries count only after this call.
    w.AplicaListasDiferidas();
  }
  // The behaviour is declared after the world and so is destroyed before it. Clearing the pointer
  // keeps the unit from referring to a dead behaviour while the world is taken down.
  void TearDown() override { mina->m_pComportamiento = nullptr; }
  CBicho* Unidad(const char* szToken, TVector3 v, int32_t iEscenario = 0) {
    auto* b = new CBicho();
    b->SetToken(szToken);
    b->m_iEscenario = iEscenario;
    // The position carries its sector too, looked up on the map of the unit's own scenario.
    b->m_Pos = {v, w.GetMapaSectores(iEscenario)->GetSector2D(v.x, v.y)};
    b->m_bInicializado = 1;
    return b;
  }
  // These units stand on the mine's own spot but are not entered in the world; the vector owns
  // them until the test ends.
  CBicho* Otro(const char* szToken, TBando eBando) {
    otros.push_back(std::unique_ptr<CBicho>(Unidad(szToken, {100, 100, 10})));
    otros.back()->m_eBando = eBando;
    return otros.back().get();
  }
  // Returns what Liga answers: 0 when attached, 1 when the mine refuses its unit. The behaviour is
  // hung on the unit first, so messages sent through the unit reach it.
  int32_t Prepara(const std::string& claves) {
    Documento d("[ " + claves + " ]");
    c.Init(d.Raiz());
    mina->m_pComportamiento = &c;
    return c.Liga(mina);
  }
  // The parameter is the address of a local pointer, valid only during the call, so the mine has
  // to read the other unit at once and not at the next tick.
  void Choca(IBicho* p) { mina->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&p)); }
  void Ruta(const std::string& texto) {
    Documento d(texto);
    banco.rutas.push_back(std::make_unique<CRuta>());
    ASSERT_EQ(banco.rutas.back()->Init(d.Raiz()), 0);
  }
  int32_t Explosiones() const { return w.m_lExplosiones.Num(); }
  bool DummyEnMundo() { return w.m_lDummiesActivos.Contendra(mina->m_pDummy); }
};

TEST_F(MinaSubmarina, AttachingPublishesArmsAndRefusesAMineOutsideASubmergedInterior) {
  ASSERT_EQ(Prepara(".RADIOFIN 30 .TROZOS Chatarra .RUTA_DESATADA DERIVA"), 0);
  EXPECT_EQ(mina->m_eTipoInfoEspecial, INFO_ESPECIAL_MINA_SUBMARINA);
  EXPECT_EQ(mina->m_pInfoEspecial, &c.m_Info);
  EXPECT_EQ(c.m_Info.uFlags, EXPLOSIVO_ACTIVABLE | EXPLOSIVO_ACTIVADO);
  EXPECT_EQ(c.m_Info.fRadio, 30.0f);
  EXPECT_NE(mina->m_uFlagsUsable & FU_MINA_SUBMARINA, 0u);
  EXPECT_NE(mina->m_uFlagsCursor & FL_CUR_DISPARABLE, 0u);
  EXPECT_EQ(w.m_lExplosivos.Num(), 1);
  c.Desliga();
  EXPECT_EQ(mina->m_eTipoInfoEspecial, 0);
  EXPECT_EQ(w.m_lExplosivos.Num(), 0);
  // A naval mine with no keys at all is all zeros; outside an interior it refuses its unit.
  test_support::LogCapture log;
  // Without a way out of scenario 0 the same unit, at the same place, must be refused.
  escenarios->iSalida = -1;
  ComporMinaSubmarina d;
  EXPECT_EQ(d.Init(nullptr), 0);
  EXPECT_EQ(d.m_fRadioFin, 0.0f);
  EXPECT_STREQ(d.m_szTrozos, "");
  EXPECT_EQ(d.Liga(mina), 1);
  EXPECT_NE(log.text.find("ERR: La mina MINA no esta colocada en un interior sumergido.\n"), std::string::npos);
  // Detaching must also be harmless after an attachment that was refused.
  d.Desliga();
}

TEST_F(MinaSubmarina, AGermanLeavesItAndAnyoneElseBlowsItUpInItsScenario) {
  ASSERT_EQ(Prepara(".RADIOFIN 30"), 0);
  Choca(Otro("ALEMAN", ALEMAN));
  // The contact arrives as a message, and its outcome is read after the tick that follows.
  c.Run();
  EXPECT_EQ(Explosiones(), 0);
  Choca(Otro("NEUTRAL", NEUTRAL));
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
  EXPECT_EQ(c.m_uEstado, ComporMinaSubmarina::ST_EXPLOTADA);
  EXPECT_FALSE(mina->m_bVisible);
  EXPECT_EQ(w.m_lExplosivos.Num(), 0);
  EXPECT_EQ(w.m_lExplosiones.Primero()->m_Elemento->m_pAutor, nullptr) << "no cause";
  // Another tick on an exploded mine must not add a second explosion.
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
}

TEST_F(MinaSubmarina, ADisarmedMineRisesFollowsItsRouteAndShowsItsDummyAtTheSurface) {
  Ruta("[ .NOMBRE DERIVA .TIPO EXIT .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 150 100 0 ) .MODO ANDANDO ] ) ( IR_A_PUNTO [ .XYZ ( 150 150 0 ) .MODO ANDANDO ] ) ) ]");
  ASSERT_EQ(Prepara(".RUTA_DESATADA DERIVA"), 0);
  mina->RecibeMensaje(MSG_DESACTIVA_EXPLOSIVO, 0);
  // One tick is enough to enter the rising state, give the motor its order and put the dummy in
  // the harbour.
  c.Run();
  EXPECT_EQ(c.m_uEstado, ComporMinaSubmarina::ST_EMERGE);
  ASSERT_EQ(motor->destinos.size(), 1u);
  EXPECT_EQ(motor->destinos[0].z, 40.0f) << "the surface of the interior";
  EXPECT_TRUE(DummyEnMundo()) << "shown while it rises";
  // The dummy keeps the mine's x and y but stands in a sector of the other scenario's map, hence
  // the harbour floor's height of 50.
  EXPECT_EQ(mina->m_pDummy->m_Pos.pSector, w.GetMapaSectores(1)->GetSector2D(100, 100));
  EXPECT_EQ(mina->m_pDummy->m_Pos.vPos.z, 50.0f) << "on the harbour's floor";
  c.Run();
  EXPECT_EQ(c.m_uEstado, ComporMinaSubmarina::ST_EMERGE) << "the motor is busy";
  motor->Llega();
  // The recording motor moves nothing, so the arrival at the surface is set by hand.
  mina->m_Pos.vPos.z = 40.0f;
  c.Run();
  EXPECT_EQ(c.m_uEstado, ComporMinaSubmarina::ST_SIGUERUTA);
  EXPECT_NE(c.m_Info.uFlags & MINA_SUBMARINA_DESATADA, 0u);
  // Reaching the surface changed only the state and flags; this further tick orders the first
  // point. The orders are thus the rise, then (150, 100), then (150, 150).
  c.Run();
  ASSERT_EQ(motor->destinos.size(), 2u);
  EXPECT_EQ(motor->destinos[1].x, 150.0f);
  EXPECT_EQ(motor->destinos[1].z, 0.0f) << "at the surface, the point keeps its height";
  motor->Llega();
  c.Run();
  ASSERT_EQ(motor->destinos.size(), 3u) << "the last point is reached too";
  EXPECT_EQ(motor->destinos[2].y, 150.0f);
  // The route is dropped as soon as its last point has been ordered, before the mine gets there,
  // so the next arrival orders nothing more.
  EXPECT_EQ(c.m_pRuta, nullptr) << "and ends the drift";
  motor->Llega();
  c.Run();
  EXPECT_EQ(motor->destinos.size(), 3u);
  EXPECT_EQ(c.m_uEstado, ComporMinaSubmarina::ST_SIGUERUTA);
}

TEST_F(MinaSubmarina, AMissingRouteOrAStrangeWaypointIsLoggedAndStopsTheDrift) {
  test_support::LogCapture log;
  ASSERT_EQ(Prepara(".RUTA_DESATADA NINGUNA"), 0);
  // Placed at the surface height already, so the disarmed mine has no rise to order.
  mina->m_Pos.vPos.z = 40.0f;
  mina->RecibeMensaje(MSG_DESACTIVA_EXPLOSIVO, 0);
  c.Run();
  EXPECT_TRUE(motor->destinos.empty()) << "already at the surface";
  c.Run();
  EXPECT_EQ(c.m_uEstado, ComporMinaSubmarina::ST_SIGUERUTA);
  EXPECT_NE(log.text.find("ERR: No se ha asignado un recorrido a la mina submarina MINA.\n"), std::string::npos);
  // With no route to follow the mine stays in its drifting state and does not leave it.
  for (int32_t i = 0; i < 5; ++i) c.Run();
  EXPECT_EQ(c.m_uEstado, ComporMinaSubmarina::ST_SIGUERUTA);
  // A route whose waypoint is a wait.
  Ruta("[ .NOMBRE RARA .TIPO LOOP .ESCALAS ( ( ESPERAR [ .TIEMPO 5 ] ) ) ]");
  ComporMinaSubmarina d;
  Documento doc("[ .RUTA_DESATADA RARA ]");
  d.Init(doc.Raiz());
  mina->m_pComportamiento = &d;
  // The first behaviour is detached before the second is attached, as both would publish
  // themselves on the same unit. The mine is still at height 40 and so needs no rise here either.
  c.Desliga();
  ASSERT_EQ(d.Liga(mina), 0);
  mina->RecibeMensaje(MSG_DESACTIVA_EXPLOSIVO, 0);
  for (int32_t i = 0; i < 3; ++i) d.Run();
  EXPECT_NE(log.text.find("ERR: Trayectoria con eventos raros de la mina submarina MINA.\n"), std::string::npos);
  EXPECT_EQ(d.m_pRuta, nullptr);
  // d is about to go out of scope, so the unit is given back the fixture's behaviour.
  mina->m_pComportamiento = &c;
  d.Desliga();
}

TEST_F(MinaSubmarina, AFloatingMineBlowsUpInBothScenarios) {
  ASSERT_EQ(Prepara(".EMERGIDO 1 .NUM_BRAZOS 3"), 0);
  // Attaching itself lifts the mine from 10 to 40, before any tick.
  EXPECT_EQ(mina->m_Pos.vPos.z, 40.0f) << "at the surface from the start";
  c.Run();
  EXPECT_TRUE(DummyEnMundo());
  CBicho* artificiero = Otro("ARTIFICIERO", ALIADO);
  mina->RecibeMensaje(MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE, reinterpret_cast<intptr_t>(artificiero));
  // An ally's touch would normally set the mine off; the message before it exempts this one unit
  // until the opposite message arrives.
  Choca(artificiero);
  c.Run();
  EXPECT_EQ(Explosiones(), 0) << "its disarmer may touch it";
  mina->RecibeMensaje(MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE, reinterpret_cast<intptr_t>(artificiero));
  TImpacto i;
  i.InitDeTabla(TImpacto::TIPO_EXPLOSION);
  // Only the impact is filled in. Both structures are locals, so the pointer inside the message
  // holds just for this call.
  TMensajeImpacto msg{nullptr, nullptr, &i, 0, 0, 0, nullptr, 0};
  mina->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&msg));
  c.Run();
  // One explosion for each scenario. The harbour's is added last, which is why the check below
  // looks at the end of the list.
  ASSERT_EQ(Explosiones(), 2);
  EXPECT_EQ(w.m_lExplosiones.Ultimo()->m_Elemento->m_pSector, w.GetMapaSectores(1)->GetSector2D(100, 100));
  EXPECT_EQ(c.m_bDummyActivo, 0);
  EXPECT_FALSE(DummyEnMundo());
}

TEST_F(MinaSubmarina, ItsSavedBodyRoundTripsByteForByteAndRefusesAStateOffItsList) {
  TablaBichos tabla;
  ScopedMundoGrabacarga servicios{tabla};
  tabla.Anota(mina);
  ASSERT_EQ(Prepara(".RADIOFIN 30 .TROZOS Chatarra .RUTA_DESATADA DERIVA .EMERGIDO 1"), 0);
  // State, pending rise and disarmer are forced to values that a fresh behaviour would not have,
  // so a field lost in the save would show up.
  c.m_uEstado = ComporMinaSubmarina::ST_EMERGE;
  c.m_bDebeEmerger = 1;
  c.m_pBichoArtificiero = mina;
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  // Base, block, flag word and radius, the null unit and route (a lone NUL each), the route
  // position, five bytes, the state, the disarmer.
  EXPECT_EQ(s.datos.size(), 1 + 9 + 157 + 8 + 5 + 5 + 8 + 5 + 4 + 9u);
  ComporMinaSubmarina d;
  StreamMemoria e;
  // Only the bytes are copied, so the new stream reads from its own start and the original image
  // stays whole for the comparison.
  e.datos = s.datos;
  ASSERT_EQ(d.grabacarga(false, &e), 0);
  EXPECT_EQ(mina->m_pInfoEspecial, &d.m_Info) << "published again";
  EXPECT_STREQ(d.m_strNombreRutaDesatada, "DERIVA");
  EXPECT_EQ(d.m_uEstado, ComporMinaSubmarina::ST_EMERGE);
  StreamMemoria f;
  ASSERT_EQ(d.grabacarga(true, &f), 0);
  EXPECT_EQ(f.datos, s.datos);
  // The state word sits just before the disarmer's reference.
  StreamMemoria g;
  g.datos = s.datos;
  // 13 is the 4-byte state plus the 9-byte reference: 211 - 13 = 198, the state's low byte.
  g.datos[g.datos.size() - 13] = 7;
  ComporMinaSubmarina h;
  EXPECT_EQ(h.grabacarga(false, &g), 1);
  EXPECT_FALSE(h.EstaActivo());
  mina->m_pComportamiento = &c;
}

}  // namespace

}  // namespace VELTA_UNICO
