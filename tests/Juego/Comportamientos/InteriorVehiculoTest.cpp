// A tank worked from inside, on a wide yard: a unit climbs in, takes the driver's seat and drives
// the tank from there, moves to the gunner's seat and fires, and leaves by the hatch, back in the
// collision list; the interior counts its occupants and allies, forgets those that left, kills
// everybody inside when destroyed; the lid's marks; the saved records read back to the same bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/AsientosInterior.h"
#include "Juego/Comportamientos/InteriorVehiculo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/MotorOrugas.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using E = GestorEstadosVehiculo;
using mundo_prueba::Documento;

// Fire support that answers yes to every question and pretends every shot was made, so only the
// seats, the turret and the engine decide whether a shot comes.
struct ApoyoTanque final : IApoyoDisparo {
  int32_t nDisparos = 0;
  bool PuedeDispararABicho(int32_t, CBicho*, CBicho*, int32_t) override { return true; }
  bool PuedeDispararABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t) override { return true; }
  bool PuedeDispararABichoADistancia(int32_t, CBicho*, CBicho*, int32_t) override { return true; }
  bool PuedeDispararADummy(int32_t, CBicho*, CDummy*, int32_t) override { return true; }
  bool PuedeDispararADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t) override { return true; }
  bool PuedeDispararADummyADistancia(int32_t, CBicho*, CDummy*, int32_t) override { return true; }
  bool PuedeDispararAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return true; }
  bool PuedeDispararAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return true; }
  bool PuedeDispararAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return true; }
  bool DisparaABicho(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return true; }
  bool DisparaABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return true; }
  bool DisparaABichoADistancia(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return true; }
  bool DisparaADummy(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return true; }
  bool DisparaADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return true; }
  bool DisparaADummyADistancia(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return true; }
  // Counts tank shots at a point and nothing else: another type also returns true but leaves
  // nDisparos alone, so a count of 1 means exactly one cannon shot.
  bool DisparaAPos(int32_t t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override {
    nDisparos += t == ALIADO_DISPARA_TANQUE_POS ? 1 : 0;
    return true;
  }
  bool DisparaAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
  bool DisparaAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
  bool DisparaAnonimoGranada(int32_t, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
};

// A behaviour that records the number of each message in order of arrival. It ignores the
// parameter, which may point to a local of the sender that is gone after the call.
struct Oyente : CComportamiento {
  std::vector<int32_t> mensajes;
  void RecibeMensaje(int32_t iMensaje, intptr_t) override { mensajes.push_back(iMensaje); }
  bool Oyo(int32_t m) const {
    for (int32_t i : mensajes)
      if (i == m) return true;
    return false;
  }
};

const TVector3 kRuedas[6] = {};

struct Interior : fijos_prueba::Mundo {
  ApoyoTanque apoyo;
  // Declared after apoyo because it takes its address; members are destroyed in reverse order, so
  // this goes before the object it refers to.
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  TablaBichos tabla;
  // Held by pointer so that SetUp can create it once the base world stands and TearDown can drop
  // it before that world goes.
  std::unique_ptr<ScopedMundoGrabacarga> publicada;
  CBicho* v = nullptr;
  CBicho* soldado = nullptr;
  CBicho* conductor = nullptr;
  CBicho* artillero = nullptr;
  CBicho* escotilla = nullptr;
  // The units keep plain pointers to these four behaviours, which live until the fixture is
  // destroyed, after TearDown.
  ComporInteriorVehiculo interior;
  ComporAsientoConductor cConductor;
  ComporAsientoArtillero cArtillero;
  ComporEscotilla cEscotilla;
  Oyente oye;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    // The world holds its sector map by raw pointer: the base's map is deleted first, and
    // release() hands the new one over. The yard must be wide enough for the drive from x 300
    // towards x 600.
    delete w.m_pMapasSectores;
    w.m_pMapasSectores = prueba::CargaTexto(prueba::Cuadrado(0, 0, 1400, 0)).release();
    ASSERT_TRUE(w.m_pMapasSectores);
    publicada = std::make_unique<ScopedMundoGrabacarga>(tabla);
    v = Pon("TANQUE_C", {300, 200, 0});
    v->m_iVida = v->m_iVidaInicial = 100;
    // The motor reads its data, is hung on the tank, and only then gets its PostInit.
    auto* m = new MotorOrugas;
    Documento dm("[ .VELMAX 5 .ACEL 0.5 ]");
    ASSERT_EQ(m->Init(const_cast<CMsb*>(dm.Raiz()), v), 0);
    v->m_pMotor = m;
    m->PostInit();
    // With room for one passenger, a single soldier is enough to fill the interior and take away
    // its mounting flag.
    Documento d("[ .MAX_PASAJEROS 1 .VELOCIDAD_NORMAL 2 .VELOCIDAD_RAPIDA 4 .VELOCIDAD_GIRO 4 "
                ".GESTOR_ESTADOS_VEHICULO [ .TIPO TANQUE .FLI_LOGICO TANQ .FLI_ST_ARRANCAR TKAR .FLI_ST_RALENTI TKPN "
                ".FLI_ST_MOVIENDOSE TKMO .FLI_ST_MOVIENDOSERAPIDO TKMO .FLI_ST_APAGANDO TKPD "
                ".FLI_ST_EXTRA_GIRATORRETA TORR .FLI_ST_EXTRA_INCLINACANION TORR ] "
                ".TORRETA [ .GIROVEL 2 .GIROACEL 2 .UMBRAL_DISPARO 2 ] .GESTOR_ANIMACIONES [ .EXPL_VEL_BALA 20 ] ]");
    ASSERT_EQ(interior.Init(d.Raiz()), 0);
    // The animation is reached through the interior once Init has succeeded, and is given its
    // bones by hand before Liga ties the interior to the tank. The same zero positions serve for
    // both wheel arguments.
    interior.Animacion()->LigaConHuesos(v, {0, 0, 0}, kRuedas, kRuedas);
    v->m_pComportamiento = &interior;
    ASSERT_EQ(interior.Liga(v), 0);
    soldado = Pon("SOLDADO", {50, 50, 0});
    // The side matters: the interior counts him as an ally and the tank takes his side while he is
    // in. His behaviour is the listener, so the notices sent to him can be checked.
    soldado->m_eBando = ALIADO;
    soldado->m_pComportamiento = &oye;
    // The seats and the hatch name the tank by its token, under a different key for the driver's
    // seat, so the tank is placed before them.
    conductor = Fijo("ASIENTO_C", {20, 20, 0}, cConductor, ".VEHICULO_QUE_CONDUCE TANQUE_C");
    artillero = Fijo("ASIENTO_A", {40, 20, 0}, cArtillero, ".VEHICULO_DUENO TANQUE_C");
    escotilla = Fijo("ESCOTILLA", {60, 20, 0}, cEscotilla, ".VEHICULO_DUENO TANQUE_C");
  }
  void TearDown() override {
    w.DestruyeExplosiones();
    publicada.reset();
    fijos_prueba::Mundo::TearDown();
  }
  // Places a unit in the save table, in the world and in the collision list. List changes are
  // deferred, so they are applied here for the unit to collide from the start.
  CBicho* Pon(const char* sz, TVector3 p) {
    CBicho* b = Unidad(sz, p);
    tabla.Anota(b);
    Mete(b);
    w.MeteBichoEnListas(b, FL_LISTA_CHOC);
    w.AplicaListasDiferidas();
    return b;
  }
  // Places a unit and prepares its behaviour from the given keys. It uses EXPECT because ASSERT
  // returns without a value and cannot be used in a function that returns one.
  template <class T>
  CBicho* Fijo(const char* sz, TVector3 p, T& c, const std::string& claves) {
    CBicho* b = Pon(sz, p);
    EXPECT_EQ(Prepara(c, b, claves), 0);
    return b;
  }
  // One game step: each unit's motor, if it has one, before its behaviour, the tank ahead of its
  // seats and hatch, and the deferred lists last. The soldier is not run; he changes only through
  // what the others do to him.
  void Tick() {
    for (CBicho* b : {v, conductor, artillero, escotilla}) {
      if (b->m_pMotor) b->m_pMotor->Run();
      b->m_pComportamiento->Run();
    }
    w.AplicaListasDiferidas();
  }
  // Sends a request and returns its answer: 0 is accepted, and 1, the value it starts with, is
  // refused, so a behaviour that does not answer counts as a refusal. The request lives on the
  // stack and must be answered within the call.
  int32_t Pide(CComportamiento& c, int32_t iMensaje, CBicho* b) {
    TPeticionInterior p{b, 1};
    c.RecibeMensaje(iMensaje, reinterpret_cast<intptr_t>(&p));
    return p.iResultado;
  }
  bool Choca(const CBicho* b) const { return (b->m_uFlagsListas & FL_LISTA_CHOC) != 0; }
  // Saves, loads a copy into a fresh object that had no Init, and saves that again. No bytes may
  // be left over and both records must match, so a field written but not read shows up. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  template <class T>
  static void IdaYVuelta(T& c, const char* szQue) {
    StreamMemoria s;
    ASSERT_EQ(c.grabacarga(true, &s), 0) << szQue;
    T d;
    StreamMemoria t;
    t.datos = s.datos;
    ASSERT_EQ(d.grabacarga(false, &t), 0) << szQue;
    EXPECT_EQ(t.DameRestantes(), 0u) << szQue;
    StreamMemoria u;
    ASSERT_EQ(d.grabacarga(true, &u), 0) << szQue;
    EXPECT_EQ(u.datos, s.datos) << szQue;
  }
};

TEST_F(Interior, AUnitClimbsInDrivesFromTheSeatFiresFromTheGunnersSeatAndLeavesByTheHatch) {
  EXPECT_EQ(Pide(interior, MSG_QUIERO_ENTRAR, soldado), 1) << "refused while it publishes its record";
  Tick();
  ASSERT_EQ(interior.GetEstado(), ComporInteriorVehiculo::ST_NULO);
  EXPECT_EQ(v->m_eTipoInfoEspecial, INFO_ESPECIAL_INTERIOR_VEHICULO);
  EXPECT_TRUE(v->m_uFlagsUsable & FU_MONTA);
  EXPECT_EQ(cConductor.GetEstado(), CAsientoInterior::ST_NULO);
  EXPECT_EQ(conductor->m_eTipoInfoEspecial, INFO_ESPECIAL_ASIENTO_CONDUCTOR);
  EXPECT_EQ(artillero->m_eTipoInfoEspecial, INFO_ESPECIAL_ASIENTO_ARTILLERO);
  EXPECT_EQ(escotilla->m_eTipoInfoEspecial, INFO_ESPECIAL_ESCOTILLA);

  // In: out of the collision list while climbing, back in it inside; full with one.
  ASSERT_EQ(Pide(interior, MSG_QUIERO_ENTRAR, soldado), 0);
  EXPECT_EQ(Pide(interior, MSG_QUIERO_ENTRAR, conductor), 1) << "one unit at a time";
  // Leaving the collision list is deferred too: without this call the soldier would still carry
  // the flag.
  w.AplicaListasDiferidas();
  EXPECT_FALSE(Choca(soldado));
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(interior.Ocupantes(), 1);
  EXPECT_EQ(interior.Aliados(), 1);
  EXPECT_EQ(soldado->m_pVehiculoPasajero, v);
  EXPECT_TRUE(oye.Oyo(MSG_YA_HAS_ENTRADO));
  EXPECT_TRUE(Choca(soldado));
  EXPECT_EQ(v->m_eBando, ALIADO);
  EXPECT_TRUE(v->m_uFlagsVisibilidad[0] & 0x800);
  EXPECT_FALSE(v->m_uFlagsUsable & FU_MONTA) << "full";

  // The driver's seat: seated, the engine starts; a fast drive order moves the tank.
  ASSERT_EQ(Pide(cConductor, MSG_ME_QUIERO_SENTAR, soldado), 0);
  // The seat is taken from the moment the request is accepted, a tick before its state becomes
  // ST_OCUPADO.
  EXPECT_EQ(Pide(cConductor, MSG_ME_QUIERO_SENTAR, conductor), 1) << "occupied";
  Tick();
  EXPECT_EQ(cConductor.GetEstado(), CAsientoInterior::ST_OCUPADO);
  // While seated, the soldier points to the seat's unit; leaving the seat clears it.
  EXPECT_EQ(soldado->m_pBichoAux4, conductor);
  EXPECT_TRUE(oye.Oyo(MSG_YA_ESTAS_SENTADO));
  EXPECT_EQ(interior.Estados()->GetEstado(), E::ST_ARRANCANDO);
  // The cap of 200 ticks keeps an engine that never reaches idle from hanging the test; the state
  // check after the order would then fail.
  for (int i = 0; i < 200 && interior.Estados()->GetEstado() != E::ST_RALENTI; ++i) Tick();
  // The 1 asks for the fast drive. The goal has the tank's own y, 200, so all progress shows in x:
  // from 300 it must gain more than 10 in 20 ticks.
  TDestinoPiloto d{{600, 200, 0}, 1, 0};
  cConductor.RecibeMensaje(MSG_PILOTO_GOTO, reinterpret_cast<intptr_t>(&d));
  EXPECT_EQ(interior.Estados()->GetEstado(), E::ST_MOVIENDOSE_RAPIDO);
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_GT(v->m_Pos.vPos.x, 310.0f);
  // Saved while occupied and under way, so the record has an occupant to carry.
  IdaYVuelta(cConductor, "the driver's seat");
  cConductor.RecibeMensaje(MSG_DEJO_EL_ASIENTO, 0);
  // The engine begins to stop within the message itself, with no tick in between.
  EXPECT_EQ(interior.Estados()->GetEstado(), E::ST_APAGANDO);
  EXPECT_EQ(soldado->m_pBichoAux4, nullptr);
  w.AplicaListasDiferidas();
  EXPECT_TRUE(Choca(soldado)) << "back in the collision list out of the seat";

  // The gunner's seat: the turret turns to the point and the cannon fires once aimed.
  ASSERT_EQ(Pide(cArtillero, MSG_ME_QUIERO_SENTAR, soldado), 0);
  Tick();
  ASSERT_EQ(cArtillero.GetEstado(), CAsientoInterior::ST_OCUPADO);
  EXPECT_EQ(artillero->m_eTipoInfoEspecial, INFO_ESPECIAL_ASIENTO_ARTILLERO) << "kind 27 while manned";
  // The tank drove along x, and this point has its x but y 400, square to its side. The turret has
  // a wide turn to make, so the shot stays pending at first.
  const TDescriptorPos punto{{v->m_Pos.vPos.x, 400, 0}, nullptr};
  cArtillero.RecibeMensaje(MSG_PILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&punto));
  EXPECT_TRUE(cArtillero.DisparoPendiente());
  EXPECT_TRUE(interior.Estados()->TieneExtra(E::STX_GIRATORRETA));
  // Stops at the first shot or after 100 ticks. The turning state must already be gone in the tick
  // that fired.
  for (int i = 0; i < 100 && apoyo.nDisparos == 0; ++i) Tick();
  EXPECT_EQ(apoyo.nDisparos, 1);
  EXPECT_TRUE(interior.Animacion()->Disparando());
  EXPECT_FALSE(interior.Estados()->TieneExtra(E::STX_GIRATORRETA));
  IdaYVuelta(cArtillero, "the gunner's seat");
  cArtillero.RecibeMensaje(MSG_DEJO_EL_ASIENTO, 0);

  // Out by the hatch, beside the tank and facing it, colliding again.
  ASSERT_EQ(Pide(cEscotilla, MSG_QUIERO_SALIR_POR_ESCOTILLA, soldado), 0);
  EXPECT_EQ(Pide(cEscotilla, MSG_QUIERO_SALIR_POR_ESCOTILLA, soldado), 1) << "one at a time";
  Tick();
  EXPECT_TRUE(oye.Oyo(MSG_YA_HAS_SALIDO_POR_ESCOTILLA));
  EXPECT_EQ(cEscotilla.GetEstado(), ComporEscotilla::ST_LISTA);
  EXPECT_TRUE(Choca(soldado));
  IdaYVuelta(cEscotilla, "the hatch");
  // Leaving the interior's scenario, the unit is forgotten at the next tick.
  soldado->m_iEscenario = 1;
  // The soldier sends no message when he goes: the interior notices in its own Run that his
  // scenario is another. Empty again, the tank turns neutral and can be mounted.
  Tick();
  EXPECT_EQ(interior.Ocupantes(), 0);
  EXPECT_EQ(soldado->m_pVehiculoPasajero, nullptr);
  EXPECT_EQ(v->m_eBando, NEUTRAL);
  EXPECT_TRUE(v->m_uFlagsUsable & FU_MONTA);
  IdaYVuelta(interior, "the interior");
}

TEST_F(Interior, ADestroyedVehicleKillsEverybodyInsideAndRefusesEveryRequest) {
  Tick();
  ASSERT_EQ(Pide(interior, MSG_QUIERO_ENTRAR, soldado), 0);
  for (int i = 0; i < 3; ++i) Tick();
  ASSERT_EQ(interior.Ocupantes(), 1);
  TImpacto t;
  t.InitDeTabla(TImpacto::TIPO_PISTOLA);
  // Set after InitDeTabla so that the table's values cannot replace it. The message holds a
  // pointer to t, so changing iModo to 2 below changes what the same message carries.
  t.iModo = 1;
  TMensajeImpacto m{nullptr, nullptr, &t, 0, 0, 0, nullptr, 0};
  interior.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(interior.GetEstado(), ComporInteriorVehiculo::ST_NULO) << "mode 1 never destroys";
  t.iModo = 2;
  // Cleared so that the impact heard below can only come from the second hit, passed on to the
  // occupant.
  oye.mensajes.clear();
  interior.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(interior.GetEstado(), ComporInteriorVehiculo::ST_DESTRUIDO);
  EXPECT_TRUE(oye.Oyo(MSG_ERES_IMPACTADO));
  EXPECT_TRUE(v->m_uFlagsVisibilidad[0] & 0x2000);
  EXPECT_EQ(Pide(interior, MSG_QUIERO_ENTRAR, conductor), 1);
}

TEST_F(Interior, TheLidsMissingMarksComeOneFrameAfterThePreviousOne) {
  TTapaInterior t;
  t.Inicia(*soldado, 5);  // a unit without animator has no marks
  EXPECT_EQ(t.aMarcas[0], 1);
  EXPECT_EQ(t.aMarcas[1], 2);
  EXPECT_EQ(t.aMarcas[2], 3);
  // Marks 1, 2 and 3 come from counting up from 0. The value stays at -1 for two steps, is 0 for
  // the next two, and after the fourth the lid is no longer active.
  const float kValores[] = {-1, -1, 0, 0};
  for (float f : kValores) {
    t.Paso(v);
    EXPECT_FLOAT_EQ(t.fValor, f);
  }
  EXPECT_FALSE(t.bActiva);
}

TEST_F(Interior, AnInteriorOnAScenarioThatDoesNotExistOrWithoutTurretIsRefused) {
  // Each text has a single cause of refusal: the first has a turret but names an unknown scenario,
  // the second names no scenario but lacks the turret.
  for (const char* sz : {"[ .MAX_PASAJEROS 1 .POS_DESTINO [ .XYZ ( 0 0 0 ) .ESC NINGUNO ] .TORRETA [ ] ]",
                         "[ .MAX_PASAJEROS 1 ]"}) {
    ComporInteriorVehiculo c;
    Documento d(sz);
    EXPECT_NE(c.Init(d.Raiz()), 0) << sz;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
