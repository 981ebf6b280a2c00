// The vehicles and carriers on the fixtures' map (floor A, 0..100 at height 0): the truck and the
// jeep boarded, started, driven by message and by keys, stopped, cached on their eighth still tick,
// destroyed once and saved; the inflatable boat taken out of a container and boarded, and its wake;
// the lift up and down; the horse ridden by keys; the single-use seat.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../FalsosMundo.h"
#include "../Unidades/StreamMemoria.h"
#include "EngineGrafico/Efecto.h"
#include "FijosPrueba.h"
#include "Support/SumaMundo.h"
#include "Juego/Comportamientos/ComporAscensor.h"
#include "Juego/Comportamientos/ComporAsiento.h"
#include "Juego/Comportamientos/ComporCamion.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/Comportamientos/ComporMontura.h"
#include "Juego/Animacion/GrupoEfectos.h"
#include "Juego/Comportamientos/ComporZodiac.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Support/GlobalScope.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/UtilesCompor/MotorAnimal.h"
#include "Juego/UtilesCompor/MotorPuntos.h"
#include "Juego/UtilesCompor/MotorRuedas.h"

namespace VELTA_UNICO {

namespace {

using E = GestorEstadosVehiculo;
using mundo_prueba::Documento;

// Shared block for trucks and jeeps. %T stands where the vehicle type goes: the state, animation
// and passenger managers each carry it. The pairs under .CONFIGURACION are hit limits, so RIFLE 3
// means the third rifle hit destroys the vehicle; the destruction test depends on that number and
// on RIFLE being the first pair.
const std::string kBloque =
    ".VEL [ .NORMAL 2 .RAPIDA 4 .SUPER_RAPIDA 6 .GIRO 90 ] .TIPO_RECEPCION_IMPACTO EXACTO "
    ".RECEPTOR_IMPACTOS [ .FLAGS ( ) .CONFIGURACION ( ( RIFLE 3 ) ( EXPLOSION_GRANADA 1 ) ) ] "
    ".GESTOR_ESTADOS [ .TIPO %T .FLAGS ( SONIDO ) .FLI_LOGICO CAMO .FLI_ST_ARRANCAR CAAR .FLI_ST_RALENTI CAPN "
    ".FLI_ST_MOVIENDOSE CAMO .FLI_ST_MOVIENDOSERAPIDO CAMO .FLI_ST_MOVIENDOSESRAPIDO CAMO .FLI_ST_APAGANDO CAPD "
    ".FREQ_MOV 1.2 .FREQ_FINAL_RAL_A_MOV 1.5 .VEL_RAL_A_MOV 0.1 ] "
    ".GESTOR_ANIMACIONES [ .TIPO %T .MODO LIBRE .RUEDAS_RADIO 5 ] .GESTOR_PASAJEROS [ .TIPO %T ]";

// Puts the type in place of each %T, searching again from the start after a replacement until none
// is left. A type that itself held %T would keep the loop going for ever.
std::string Bloque(const std::string& tipo) {
  std::string s = kBloque;
  // The index has no starting value because the condition assigns it before the body reads it.
  for (size_t i; (i = s.find("%T")) != std::string::npos;) s.replace(i, 2, tipo);
  return s;
}

// Fixture for the vehicle tests: the base gives the map and the units, and this adds a table of
// units by token that stays published for the length of a test. A unit a saved record may refer to
// has to be noted in that table, which the cabin and driver helpers do themselves.
struct Vehiculos : fijos_prueba::Mundo {
  TablaBichos tabla;
  std::unique_ptr<ScopedMundoGrabacarga> publicada;
  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    publicada = std::make_unique<ScopedMundoGrabacarga>(tabla);
  }
  void TearDown() override {
    // Withdrawn before the base takes the world down, the reverse of the order in SetUp.
    publicada.reset();
    fijos_prueba::Mundo::TearDown();
  }
  // Makes a unit, notes it in the table and gives it a cabin read from the given text. It returns
  // a value, so a failed cabin is reported with EXPECT; gtest's ASSERT macros can be used only in
  // functions that return void.
  CBicho* ConCabina(const char* szToken, TVector3 v, const std::string& cabina) {
    CBicho* b = Unidad(szToken, v);
    tabla.Anota(b);
    auto* h = new CHabitaculo;
    Documento d(cabina);
    EXPECT_EQ(h->Init(b, d.Raiz()), 0);
    b->m_pHabitaculo = h;
    return b;
  }
  // Builds a motor of the wanted class from its keys and hangs it on the unit. PostInit comes
  // last, once the unit already points to the motor. If Init fails, ASSERT leaves here and the
  // unit stays without a motor, but the calling test goes on.
  template <class TMotor>
  void ConMotor(CBicho* b, const std::string& claves) {
    auto* m = new TMotor;
    Documento d("[ " + claves + " ]");
    ASSERT_EQ(m->Init(const_cast<CMsb*>(d.Raiz()), b), 0);
    b->m_pMotor = m;
    m->PostInit();
  }
  CBicho* Conductor(const char* szToken) {
    CBicho* b = Unidad(szToken, {10, 10, 0});
    tabla.Anota(b);
    // Bits 0 and 1 are both set, so the same helper serves the truck and the jeep in the key test,
    // which expects either to accept this unit as the one that starts it.
    b->m_uVehiculos = 0x3;
    return b;
  }
  // Delivers one hit as a message. The impact and the message around it live on this stack frame
  // and travel as a pointer inside the integer parameter, so they exist only until RecibeMensaje
  // returns.
  static void Impacta(CComportamiento& c, int32_t iFila, int32_t iOrigen = 0) {
    TImpacto t;
    t.InitDeTablaConOrigen(iFila, iOrigen);
    TMensajeImpacto m{nullptr, nullptr, &t, 0, 0, 0, nullptr, 0};
    c.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  }
  // Sends a drive order to a point. The last field is the gear: sending 2 makes Marcha() answer 2.
  static void Ve(CComportamiento& c, TVector3 v, int32_t iTipo) {
    TDestinoPiloto d{v, 0, iTipo};
    c.RecibeMensaje(MSG_PILOTO_GOTO, reinterpret_cast<intptr_t>(&d));
  }
  // Sends a key state. The list is taken by value so that it can be padded with zeros, meaning not
  // pressed, up to NUM_TECLAS; callers may therefore pass just the first few keys, as in {0, 1}.
  static void Teclas(CComportamiento& c, std::vector<uint8_t> k) {
    k.resize(CComporCamion::NUM_TECLAS);
    c.RecibeMensaje(MSG_PILOTO_INFO_CONTROL, reinterpret_cast<intptr_t>(k.data()));
  }
  // One game tick of a unit: the motor moves it first and the behaviour then sees the new
  // position. The still-tick count and the lift's published state are read after this order, and
  // the twenty-vehicle run keeps it too. Units without a motor run just the behaviour.
  void Tick(CBicho* b) {
    if (b->m_pMotor) b->m_pMotor->Run();
    b->m_pComportamiento->Run();
  }
};

// Three places: the first with COND and PINT, the second with PINT alone, the third with no flags.
// The first unit to board in these tests is the driver.
constexpr const char* kCabinaCamion = "[ .TIPO CAMION .DATOS ( [ .FLAGS ( COND PINT ) ] [ .FLAGS ( PINT ) ] [ ] ) ]";

// Follows one truck through its whole life in order; each step starts from the engine state the
// previous one left, so the steps can't be reordered.
TEST_F(Vehiculos, TheTruckIsBoardedStartedDrivenStoppedAndDestroyedOnce) {
  CBicho* camion = ConCabina("CAMION", {50, 50, 0}, kCabinaCamion);
  ConMotor<MotorRuedas>(camion, ".VELMAX 9 .ACEL 0.5 .MANIOBRABILIDAD 0.5");
  CComporCamion c;
  ASSERT_EQ(Prepara(c, camion, ".TICKS_PETICION_LARGA_A_CORTA 3 " + Bloque("CAMION")), 0);
  EXPECT_TRUE(c.Configurado());
  EXPECT_EQ(camion->m_eTipoInfoEspecial, INFO_ESPECIAL_VEHICULO);
  EXPECT_EQ(camion->m_iTipoTraza, 2);
  EXPECT_EQ(c.Info().GetTipo(), 1);
  Ve(c, {90, 50, 0}, 0);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_INACTIVO) << "no drive with the engine off";
  CBicho* yo = Conductor("YO");
  ASSERT_NE(camion->m_pHabitaculo->MeteBicho(yo, FST_ANDANDO), nullptr);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_ARRANCANDO) << "a passenger who may drive starts it on boarding";
  // With these sounds one tick is enough to pass from starting to idle, which the drive order
  // after it needs.
  Tick(camion);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_RALENTI);
  Ve(c, {90, 50, 0}, 2);
  EXPECT_EQ(c.Marcha(), 2);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_MOVIENDOSE_RAPIDO) << "gear 2 drives super fast but sounds fast";
  // The target lies due east at x 90, so any progress shows as a larger x; five ticks are far too
  // few to arrive.
  const float x0 = camion->m_Pos.vPos.x;
  for (int i = 0; i < 5; ++i) Tick(camion);
  EXPECT_GT(camion->m_Pos.vPos.x, x0);
  c.RecibeMensaje(MSG_PILOTO_PARA, 0);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_RALENTI);
  // Three rifle hits destroy it; a fourth and every later message change nothing.
  Impacta(c, TImpacto::TIPO_RIFLE_MIRILLA);
  Impacta(c, TImpacto::TIPO_RIFLE_MIRILLA);
  EXPECT_TRUE(c.Configurado());
  Impacta(c, TImpacto::TIPO_RIFLE_MIRILLA);
  EXPECT_FALSE(c.Configurado());
  EXPECT_TRUE(camion->m_uFlagsBicho & FL_BICHO_MUERTO);
  EXPECT_EQ(camion->m_iVida, 0);
  EXPECT_EQ(camion->m_eBando, NEUTRAL);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_INACTIVO);
  EXPECT_EQ(yo->m_iVida, 0) << "its occupant is killed";
  // The rifle count below is the proof that this fourth hit was dropped on arrival: it stays at 3
  // instead of reaching 4.
  Impacta(c, TImpacto::TIPO_RIFLE_MIRILLA);
  c.RecibeMensaje(MSG_PILOTO_ARRANCAR, reinterpret_cast<intptr_t>(yo));
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_INACTIVO);
  // The cast holds because the block asks for the EXACTO receiver. Entry 0 is the RIFLE pair, the
  // first one in the configuration.
  EXPECT_EQ(static_cast<CGestorImpactosExacto*>(c.Impactos())->Entradas()[0].iRecibidos, 3);
}

TEST_F(Vehiculos, KeysChangeGearAfterASecondMessageOnTheTruckAndAtOnceOnTheJeep) {
  // Without a driver aboard the engine never drops to idle by itself: only the keys change it.
  for (bool bJeep : {false, true}) {
    CBicho* v = ConCabina(bJeep ? "JEEP" : "CAMION", {50, 50, 0}, kCabinaCamion);
    // The jeep's class derives from the truck's, so one pointer type runs the same script on both
    // and the differences show up just where bJeep is tested.
    std::unique_ptr<CComporCamion> c(bJeep ? new CComporWillis : new CComporCamion);
    ASSERT_EQ(Prepara(*c, v, ".TICKS_PETICION_LARGA_A_CORTA 3 " + Bloque(bJeep ? "WILLIS" : "CAMION")), 0);
    // The start message comes from a unit standing outside, so nobody is aboard while the keys are
    // tried.
    c->RecibeMensaje(MSG_PILOTO_ARRANCAR, reinterpret_cast<intptr_t>(Conductor(bJeep ? "J" : "C")));
    EXPECT_EQ(c->Estados().GetEstado(), E::ST_ARRANCANDO) << "a unit that may drive it starts it";
    c->Run();
    c->RecibeMensaje(MSG_PILOTO_BEG_CONTROL, 0);
    EXPECT_TRUE(c->ControlTeclas());
    // Index 2 is the forward key, 5 adds fast and 6 adds super fast. With index 2 alone the
    // vehicle drives in the normal gear.
    const std::vector<uint8_t> kSuper{0, 0, 1, 0, 0, 0, 1}, kRapida{0, 0, 1, 0, 0, 1, 0}, kNormal{0, 0, 1, 0, 0, 0, 0};
    Teclas(*c, kSuper);
    if (!bJeep) {
      EXPECT_TRUE(c->PeticionArmada()) << "the truck arms a request";
      EXPECT_EQ(c->Estados().GetEstado(), E::ST_RALENTI);
      // The same keys a second time confirm the armed request. One message alone leaves the truck
      // idling, while the jeep has already changed on its first.
      Teclas(*c, kSuper);
    }
    EXPECT_EQ(c->Estados().GetEstado(), E::ST_MOVIENDOSE_SUPER_RAPIDO) << (bJeep ? "at once" : "on the second");
    // Releasing a fast key waits for the countdown, then falls back one gear.
    for (const auto& [k, eDespues] : {std::pair{kRapida, E::ST_MOVIENDOSE_RAPIDO}, std::pair{kNormal, E::ST_MOVIENDOSE}}) {
      // The first pass goes from super fast to fast, the second from fast to normal, so each
      // starts in the state the one before ended in.
      const int32_t eAntes = c->Estados().GetEstado();
      Teclas(*c, k);
      EXPECT_TRUE(c->PeticionArmada());
      c->Run();
      c->Run();
      EXPECT_EQ(c->Estados().GetEstado(), eAntes);
      // The block set the countdown to 3 ticks: after two the old gear still holds, and the third
      // both clears the request and changes the gear.
      c->Run();
      EXPECT_FALSE(c->PeticionArmada());
      EXPECT_EQ(c->Estados().GetEstado(), eDespues);
    }
    Teclas(*c, {0, 0, 0, 0});
    EXPECT_EQ(c->Estados().GetEstado(), E::ST_MOVIENDOSE) << "no key: nothing";
    c->RecibeMensaje(MSG_PILOTO_END_CONTROL, 0);
    EXPECT_FALSE(c->ControlTeclas());
    // The behaviour dies with its unique_ptr at the end of this pass while the unit lives on, so
    // the unit must let go of it first.
    v->m_pComportamiento = nullptr;
  }
}

// No motor is fitted, so the position changes only where the test writes it, and every tick before
// that write counts as still.
TEST_F(Vehiculos, AStillVehicleIsCachedOnItsEighthStillTickAndReleasedWhenItMoves) {
  CBicho* v = ConCabina("JEEP", {50, 50, 0}, kCabinaCamion);
  CComporWillis c;
  ASSERT_EQ(Prepara(c, v, Bloque("WILLIS")), 0);
  c.Run();  // the first tick takes the position as the last one
  // Nine runs in all reach the cached state: one to take the first position and eight that find it
  // unchanged. Ticks 1 to 7 must not cache, which the comparison with i == 8 checks.
  for (int i = 1; i <= 8; ++i) {
    c.Run();
    EXPECT_EQ(c.AnimacionCacheada(), i == 8) << "still tick " << i;
  }
  c.Run();
  EXPECT_TRUE(c.AnimacionCacheada());
  v->m_Pos.vPos.x += 1;
  c.Run();
  EXPECT_FALSE(c.AnimacionCacheada()) << "the first tick that is not still releases it";
}

// Two halves: a truck configured as broken that runs but won't drive, and then blocks spoilt in
// one place that Init must refuse.
TEST_F(Vehiculos, BrokenVehiclesDropDrivingUntilRepairedAndBadConfigurationsFail) {
  CBicho* v = ConCabina("CAMION", {50, 50, 0}, kCabinaCamion);
  ConMotor<MotorRuedas>(v, ".VELMAX 9 .ACEL 0.5");
  CComporCamion c;
  ASSERT_EQ(Prepara(c, v, ".ESTROPEADO 1 .COMIENZAARRANCADO 1 " + Bloque("CAMION")), 0);
  // COMIENZAARRANCADO takes effect here and needs no driver aboard; after Prepara alone the test
  // makes no claim about the engine.
  c.PostInit();
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_ARRANCANDO) << "started at the end of the set-up";
  Tick(v);
  // The engine idles, so an ordinary truck would move off now. The same order sent again after the
  // repair message does it, which shows that the breakdown alone was holding it back.
  Ve(c, {90, 50, 0}, 0);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_RALENTI);
  c.RecibeMensaje(MSG_REPARA_VEHICULO, 0);
  Ve(c, {90, 50, 0}, 0);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_MOVIENDOSE);
  v->m_pComportamiento = nullptr;
  // A case swaps one piece of a good block for another: no speeds, an unknown impact receiver, a
  // passenger type that is not a vehicle's, and an animation type that doesn't exist for it.
  struct Caso {
    std::string quita, pon;
  } casos[] = {{".VEL [ .NORMAL 2 .RAPIDA 4 .SUPER_RAPIDA 6 .GIRO 90 ]", ""},
               {"EXACTO", "OTRO"},
               {"[ .TIPO CAMION ]", "[ .TIPO INDEFINIDO ]"},
               {".TIPO CAMION .MODO", ".TIPO TANQUE .MODO"}};
  for (const Caso& k : casos) {
    std::string s = Bloque("CAMION");
    // The text to remove must occur in the block: if kBloque is respelt and find returns npos,
    // replace throws std::out_of_range instead of quietly testing a good block.
    s.replace(s.find(k.quita), k.quita.size(), k.pon);
    CComporCamion m;
    CBicho* u = ConCabina("MAL", {50, 50, 0}, kCabinaCamion);
    EXPECT_EQ(Prepara(m, u, s), 1) << k.quita;
    EXPECT_FALSE(m.EstaActivo());
    // The refused behaviour goes out of scope at the end of this pass, so the unit drops its
    // pointer to it.
    u->m_pComportamiento = nullptr;
  }
}

// The jeep is saved while driving, with a passenger, a sound ramp under way and one hit taken, so
// that the record holds more than default values and a field lost in loading would show.
TEST_F(Vehiculos, SaveLoadSaveOfADrivenJeepIsByteIdenticalAndItRunsOnAlike) {
  CBicho* v = ConCabina("JEEP", {50, 50, 0}, kCabinaCamion);
  ConMotor<MotorRuedas>(v, ".VELMAX 9 .ACEL 0.5");
  CComporWillis c;
  ASSERT_EQ(Prepara(c, v, Bloque("WILLIS")), 0);
  CBicho* yo = Conductor("YO");
  ASSERT_NE(v->m_pHabitaculo->MeteBicho(yo, FST_ANDANDO), nullptr);
  Tick(v);
  Ve(c, {90, 50, 0}, 0);
  Tick(v);
  Impacta(c, TImpacto::TIPO_RIFLE_MIRILLA);
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  CComporWillis d;
  // The loader gets its own copy of the bytes, which leaves the first stream untouched for the
  // comparison.
  StreamMemoria r;
  r.datos = s.datos;
  ASSERT_EQ(d.grabacarga(false, &r), 0);
  // Nothing left over means the loader read exactly as much as the writer wrote; a mismatch here
  // would shift whatever follows it in a real save.
  EXPECT_EQ(r.DameRestantes(), 0u);
  StreamMemoria t;
  ASSERT_EQ(d.grabacarga(true, &t), 0);
  EXPECT_EQ(t.datos, s.datos);
  EXPECT_EQ(d.Estados().GetEstado(), E::ST_MOVIENDOSE);
  EXPECT_EQ(d.Estados().GetFrecuencia(), c.Estados().GetFrecuencia());
  EXPECT_EQ(static_cast<CGestorImpactosExacto*>(d.Impactos())->Entradas()[0].iRecibidos, 1);
  // Both behaviours run side by side without their motors, so only the engine's own progress is
  // compared. Equal frequencies after four ticks show that the point reached in the ramp was
  // saved, not just the state.
  for (int i = 0; i < 4; ++i) c.Run(), d.Run();
  EXPECT_EQ(d.Estados().GetFrecuencia(), c.Estados().GetFrecuencia()) << "the ramp plays on unbroken";
  // A gear of 3 refuses the record.
  std::vector<uint8_t> m = s.datos;
  // Offset of the gear byte: 1 + 9 + 4 + 16 + 1 = 31. The 5 fits the token JEEP, so another token
  // length or a new field before the gear moves it.
  const size_t iMarcha = 1 + (4 + 5) + 4 + 4 * 4 + 1;  // active, token, tag, speeds, key control
  // Guards the offset: the jeep drives in gear 0, so another value here means the layout has
  // changed and the byte to spoil is the wrong one.
  ASSERT_EQ(m[iMarcha], 0);
  m[iMarcha] = 3;
  StreamMemoria mal;
  mal.datos = m;
  CComporWillis e;
  EXPECT_EQ(e.grabacarga(false, &mal), 1);
}

// Takes the boat through both ways into a container. The first time it is off and keeps its state;
// the second time it has been inflated, so going in starts the deflating, which one tick finishes.
TEST_F(Vehiculos, TheBoatInflatesOutOfItsContainerLosesItsCarryBitAboardAndDrivesWithTheEngineOff) {
  CBicho* bote = ConCabina("BOTE", {50, 50, 0}, "[ .TIPO ZODIAC .DATOS ( [ .FLAGS ( COND PINT ) ] [ ] ) ]");
  std::string bloque =
      ".VEL [ .NORMAL 2 .RAPIDA 3 ] .TIPO_RECEPCION_IMPACTO ENERGIA .RECEPTOR_IMPACTOS [ .BLINDAJE 5 ] "
      ".GESTOR_ESTADOS [ .TIPO ZODIAC .FLI_LOGICO CAMO .FLI_ST_INFLAR INFL .FLI_ST_DESINFLAR DINF .FLI_ST_PINCHAR PCHA ] "
      ".GESTOR_ANIMACIONES [ .TIPO ZODIAC .MODO LIBRE ] .GESTOR_PASAJEROS [ .TIPO ZODIAC ] "
      ".POSICIONES_PARTICULAS_L ( ( -10 5 0 ) ( -12 5 0 ) )";
  CComporZodiac c;
  ASSERT_EQ(Prepara(c, bote, bloque), 0);
  EXPECT_EQ(c.Info().GetTipo(), 3);
  EXPECT_TRUE(c.Info().EsCogible());
  EXPECT_TRUE(bote->m_uFlagsCogible & FC_ZODIAK);
  EXPECT_EQ(c.PuntosIzquierda().size(), 2u);
  c.RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_INACTIVO) << "folded while off: only unboardable";
  // Entry permission and the FU_COND_AGUA usable flag have to change together, here and again when
  // the boat comes out, or the boat would be offered as usable while refusing entry.
  EXPECT_EQ(bote->m_pHabitaculo->m_bPermiteEntrar, 0);
  EXPECT_FALSE(bote->m_uFlagsUsable & FU_COND_AGUA) << "nobody can board it";
  c.RecibeMensaje(MSG_SALIDA_DE_CONTENEDOR, 0);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_INFLANDO);
  EXPECT_EQ(bote->m_pHabitaculo->m_bPermiteEntrar, 1);
  EXPECT_TRUE(bote->m_uFlagsUsable & FU_COND_AGUA) << "boardable again";
  c.Run();
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_RALENTI) << "inflated (no clip: at once)";
  CBicho* yo = Conductor("YO");
  ASSERT_NE(bote->m_pHabitaculo->MeteBicho(yo, FST_ANDANDO), nullptr);
  EXPECT_FALSE(bote->m_uFlagsCogible & FC_ZODIAK) << "aboard it cannot be picked up";
  // Sent with the driver still aboard; the container message that follows is what leads to the
  // deflating state.
  c.RecibeMensaje(MSG_PILOTO_APAGAR, 0);
  c.RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_DESINFLANDO);
  c.Run();
  EXPECT_EQ(c.Estados().GetEstado(), E::ST_INACTIVO);
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  CComporZodiac d;
  StreamMemoria r;
  r.datos = s.datos;
  ASSERT_EQ(d.grabacarga(false, &r), 0);
  StreamMemoria t;
  d.grabacarga(true, &t);
  EXPECT_EQ(t.datos, s.datos);
  // The left points come from the configuration, yet the loaded boat was never given one, so they
  // must travel in the record.
  EXPECT_EQ(d.PuntosIzquierda().size(), 2u);
}

// A boat's motor reduced to its velocity, which the test sets.
struct MotorVelocidad : Motor {
  TVector2 v{0, 0};
  // Hands out the address of the field itself, so a speed written by the test is what the boat
  // reads on its next tick.
  const TVector2* GetVectorVelocidad() const override { return &v; }
  float GetVelocidad() const override { return std::sqrt(v.x * v.x + v.y * v.y); }
};

// The boat's wake, in a scenario with a scene: its points on either side of the stern, each a
// splash slot thrown off its side while the boat runs faster than 1.
TEST_F(Vehiculos, TheBoatsWakeFollowsItAboveSpeedOneStopsAtOneAndGoesOnceItHasDiedOut) {
  mundo_prueba::EscenariosConEscena escena;
  // Declared after the scene it points to, so it is destroyed first and the world gets its own
  // scenario manager back before this one goes away.
  test_support::ScopedGlobal<IGestorEscenarios> conEscena{w.m_pGestorEscenarios, &escena};
  // Has no wake points; the cases below append theirs, or none.
  const std::string bloque =
      ".VEL [ .NORMAL 2 .RAPIDA 3 ] .TIPO_RECEPCION_IMPACTO ENERGIA .RECEPTOR_IMPACTOS [ .BLINDAJE 5 ] "
      ".GESTOR_ESTADOS [ .TIPO ZODIAC .FLI_LOGICO CAMO .FLI_ST_INFLAR INFL .FLI_ST_DESINFLAR DINF .FLI_ST_PINCHAR PCHA ] "
      ".GESTOR_ANIMACIONES [ .TIPO ZODIAC .MODO LIBRE ] .GESTOR_PASAJEROS [ .TIPO ZODIAC ] ";
  // Builds a boat at height 2 around a behaviour the caller owns, and returns its motor so that
  // the test can set the speed. The height matters: it tells the lowered group at 1 apart from the
  // splashes at 2 and 3.
  const auto Bote = [&](CComporZodiac& c, const char* szToken, const std::string& puntos) {
    CBicho* b = ConCabina(szToken, {50, 50, 2}, "[ .TIPO ZODIAC .DATOS ( [ .FLAGS ( COND PINT ) ] ) ]");
    auto* m = new MotorVelocidad;
    b->m_pMotor = m;
    EXPECT_EQ(Prepara(c, b, bloque + puntos), 0);
    return m;
  };
  CComporZodiac c;
  MotorVelocidad* m =
      Bote(c, "BOTE", ".POSICIONES_PARTICULAS_L ( ( -10 5 0 ) ( -12 5 0 ) ) .POSICIONES_PARTICULAS_R ( ( -10 -5 1 ) )");
  CBicho* b = c.GetBicho();
  // Standing still and exactly 1: the limit itself makes no wake, since the comparison is strict.
  for (TVector2 v : {TVector2{0, 0}, TVector2{1, 0}}) {
    m->v = v;
    c.Run();
    EXPECT_EQ(c.Estela(), nullptr) << "no wake at planar speed " << v.x;
  }
  m->v = {1.5f, 0};
  c.Run();
  // Kept to check later that the same group is moved and stopped rather than made anew on a tick.
  const CGrupoEfectos* e = c.Estela();
  ASSERT_NE(e, nullptr) << "made on the first tick above 1";
  ASSERT_EQ(e->GetNumSlots(), 3) << "left points, then right";
  EXPECT_TRUE(escena.fondo.m_lBichos.Busca(e->GetEntidad()));
  // Where each splash starts and how it is thrown, heading east and then north.
  const struct Caso {
    // Binary angle in which a full turn is 2^32, so 0x40000000 is a quarter turn, north. The left
    // point (-10, 5, 0) of a boat at (50, 50, 2) lands on (40, 55, 2) heading east; turned by 90
    // degrees it becomes (-5, -10) and lands on (45, 40, 2). The throw of 1.3 turns along, away
    // from the point's own side.
    uint32_t aRumbo;
    TVector3 pos[3], vel[3];
  } casos[] = {
      {0u, {{40, 55, 2}, {38, 55, 2}, {40, 45, 3}}, {{0, 1.3f, 0}, {0, 1.3f, 0}, {0, -1.3f, 0}}},
      {0x40000000u, {{45, 40, 2}, {45, 38, 2}, {55, 40, 3}}, {{-1.3f, 0, 0}, {-1.3f, 0, 0}, {1.3f, 0, 0}}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.aRumbo);
    b->m_aAngulo = k.aRumbo;
    // One tick is enough to put the existing slots in their new places after the turn.
    c.Run();
    ASSERT_EQ(c.Estela(), e);
    EXPECT_EQ(e->m_vPosicion.z, 1.0f) << "the boat lowered by 1";
    for (int32_t i = 0; i < 3; ++i) {
      const CGrupoEfectos::TSlot& s = *e->GetSlot(i);
      EXPECT_EQ(s.iTipo, CComporZodiac::TIPO_EFECTO_ESTELA);
      // x and y go through the rotation and get a tolerance; z is not rotated, so it is compared
      // exactly.
      EXPECT_NEAR(s.vPosicion.x, k.pos[i].x, 1e-4f) << i;
      EXPECT_NEAR(s.vPosicion.y, k.pos[i].y, 1e-4f) << i;
      EXPECT_EQ(s.vPosicion.z, k.pos[i].z) << i;
      EXPECT_NEAR(s.vDireccion.x, k.vel[i].x, 1e-6f) << i;
      EXPECT_NEAR(s.vDireccion.y, k.vel[i].y, 1e-6f) << i;
      ASSERT_NE(s.pEfecto, nullptr) << i;
      EXPECT_GT(s.pEfecto->GetNumEmisores(), 0u) << "the wake's splash emits";
      EXPECT_TRUE(s.pEfecto->GetFlags() & GEEfecto::ACTIVO);
    }
  }
  // At 1 every splash stops; the group goes once they have died out, and a new run makes another.
  m->v = {1, 0};
  c.Run();
  ASSERT_EQ(c.Estela(), e);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(e->GetSlot(i)->bParado, 1) << i;
  int32_t t = 0;
  // The limit of 200 ticks turns a wake that doesn't end into a failed check instead of a hang.
  // The count must exceed 1, as the splashes fade out over time and aren't cut off.
  for (; t < 200 && c.Estela(); ++t) c.Run();
  EXPECT_EQ(c.Estela(), nullptr) << "released once finished";
  EXPECT_GT(t, 1);
  EXPECT_EQ(escena.fondo.m_lBichos.Num(), 0);
  // A negative component: the speed is the length of the vector, here 2, so the direction of
  // travel doesn't matter.
  m->v = {0, -2};
  c.Run();
  EXPECT_NE(c.Estela(), nullptr);
  // Deactivating drops the wake at once, entity included, without waiting for the splashes to die
  // out as slowing down does.
  c.Desactiva();
  EXPECT_EQ(c.Estela(), nullptr);
  EXPECT_EQ(escena.fondo.m_lBichos.Num(), 0);
  // None without points, and none in a scenario without a scene.
  CComporZodiac sinPuntos;
  Bote(sinPuntos, "SIN_PUNTOS", "")->v = {3, 0};
  sinPuntos.Run();
  EXPECT_EQ(sinPuntos.Estela(), nullptr);
  CComporZodiac sinEscena;
  Bote(sinEscena, "SIN_ESCENA", ".POSICIONES_PARTICULAS_R ( ( -10 -5 0 ) )")->v = {3, 0};
  // Moves the boat to a scenario that has no scene; the points and the speed would otherwise be
  // enough for a wake.
  sinEscena.GetBicho()->m_iEscenario = 1;
  sinEscena.Run();
  EXPECT_EQ(sinEscena.Estela(), nullptr);
}

// A lift's point motor reduced to what the lift reads: its stop position, moving towards a point
// by the speed per tick while it has the initiative.
struct MotorParadas : Motor {
  // Position between stops: 0 is the lower one, 1 the upper one.
  float fParada = 0, fVel = 0;
  // -1 means no order. It is also what tells the lift that the motor has no initiative, so it must
  // return to -1 on arrival.
  int32_t iDestino = -1;
  void SetVelocidadDeseada(float f) override { fVel = f; }
  void GotoPuntoNum(int32_t i) override { iDestino = i; }
  float GetParamMovimiento() const override { return fParada; }
  bool TengoIniciativaMovimiento() const override { return iDestino >= 0; }
  // Moves by a sixtieth of the speed per tick: at 6 that is 0.1, about ten ticks up, and at 12 it
  // is 0.2, about five down. The height follows as 60 times the position.
  void Run() override {
    if (iDestino < 0) return;
    const float d = float(iDestino) - fParada, paso = fVel / 60.0f;
    // Within one step of the stop it takes the stop's exact value. That prevents overshooting and
    // lets the next line compare floats for equality.
    fParada = d > paso ? fParada + paso : d < -paso ? fParada - paso : float(iDestino);
    if (fParada == float(iDestino)) iDestino = -1;
    m_pBicho->m_Pos.vPos.z = 60.0f * fParada;
  }
};

TEST_F(Vehiculos, TheLiftGoesUpOnlyFromBelowComesBackAndPublishesWhatItCanDo) {
  CBicho* a = ConCabina("ASCENSOR", {50, 50, 0}, "[ .TIPO ASCENSOR .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]");
  auto* m = new MotorParadas;
  // This motor never goes through Init, so its unit is set by hand; Run writes the height through
  // it.
  m->m_pBicho = a;
  a->m_pMotor = m;
  CComporAscensor c;
  ASSERT_EQ(Prepara(c, a,
                    ".VEL [ .SUBIDA 6 .BAJADA 12 ] .TIPO_RECEPCION_IMPACTO EXACTO .RECEPTOR_IMPACTOS [ .FLAGS ( ) "
                    ".CONFIGURACION ( ) ] .GESTOR_PASAJEROS [ ]"),
            0);
  EXPECT_EQ(a->m_eTipoInfoEspecial, INFO_ESPECIAL_ASCENSOR);
  Tick(a);
  EXPECT_EQ(c.Info().bPuedeSubir, 1);
  EXPECT_EQ(c.Info().bPuedeBajar, 0);
  c.RecibeMensaje(MSG_ASCENSOR_BAJA, 0);
  EXPECT_EQ(m->iDestino, -1) << "down at the lower stop does nothing";
  c.RecibeMensaje(MSG_ASCENSOR_SUBE, 0);
  EXPECT_EQ(m->fVel, 6.0f);
  Tick(a);
  EXPECT_EQ(c.Info().bSeMueve, 1);
  EXPECT_EQ(c.Info().bPuedeSubir + c.Info().bPuedeBajar, 0) << "neither while it moves";
  // With the tick above that makes four, so the lift stands at about 0.4, still under the half-way
  // mark that decides which orders count.
  for (int i = 0; i < 3; ++i) Tick(a);
  c.RecibeMensaje(MSG_ASCENSOR_BAJA, 0);
  EXPECT_EQ(m->iDestino, 1) << "below half-way down does nothing";
  // More ticks than the remaining 0.6 needs; once arrived, the motor has no order and the rest
  // change nothing.
  for (int i = 0; i < 20; ++i) Tick(a);
  EXPECT_FLOAT_EQ(a->m_Pos.vPos.z, 60.0f);
  EXPECT_EQ(c.Info().bPuedeBajar, 1);
  c.RecibeMensaje(MSG_ASCENSOR_TOGGLE_PISO, 0);
  EXPECT_EQ(m->fVel, 12.0f);
  for (int i = 0; i < 10; ++i) Tick(a);
  EXPECT_FLOAT_EQ(a->m_Pos.vPos.z, 0.0f);
  EXPECT_EQ(c.Info().bPuedeSubir, 1);
  // Placed by hand on the one position that is neither above nor below the middle.
  m->fParada = 0.5f;
  c.RecibeMensaje(MSG_ASCENSOR_TOGGLE_PISO, 0);
  EXPECT_EQ(m->iDestino, -1) << "exactly half-way the toggle does nothing";
  // Back at the lower stop with no order pending, so the motor's Run returns at once and the
  // sideways step below is the only movement the still count sees.
  m->fParada = 0.0f;
  a->m_Pos.vPos.x += 1;
  Tick(a);
  EXPECT_FALSE(c.AnimacionCacheada()) << "moved";
  for (int i = 1; i <= 8; ++i) {
    Tick(a);
    EXPECT_EQ(c.AnimacionCacheada(), i == 8) << i;
  }
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  CComporAscensor d;
  StreamMemoria r;
  r.datos = s.datos;
  ASSERT_EQ(d.grabacarga(false, &r), 0);
  StreamMemoria t;
  d.grabacarga(true, &t);
  EXPECT_EQ(t.datos, s.datos);
  Documento roto("[ .TIPO_RECEPCION_IMPACTO EXACTO .GESTOR_PASAJEROS [ ] ]");
  CComporAscensor sinVel;
  EXPECT_EQ(sinVel.Init(roto.Raiz()), 1);
}

// An animal animator that keeps the gaits it is asked for.
struct AnimadorPasos : Animador {
  // Requests in the order they arrive, written as text, so one comparison checks gait, angle and
  // sequence together.
  std::vector<std::string> pedidos;
  void SetModoAvanceAnimal(int32_t m) override { pedidos.push_back("avance " + std::to_string(m)); }
  void SetModoGiroAnimal(int32_t m, uint32_t a) override {
    pedidos.push_back("giro " + std::to_string(m) + " " + std::to_string(a));
  }
  void SetModoQuietoAnimal(int32_t m) override { pedidos.push_back("quieto " + std::to_string(m)); }
};

TEST_F(Vehiculos, TheHorseWalksByKeysWithItsRiderAndStandsWhenItStops) {
  CBicho* h = ConCabina("CABALLO", {50, 50, 0}, "[ .TIPO SILLA .DATOS ( [ .FLAGS ( COND PINT ) ] ) ]");
  ConMotor<MotorAnimal>(h, ".VELMAX 6 .MANIOBRABILIDAD 1");
  auto* pasos = new AnimadorPasos;
  h->m_pAnimador = pasos;
  CComporCaballo c;
  ASSERT_EQ(Prepara(c, h,
                    ".VEL [ .NORMAL 2 .MARCHA_ATRAS 1 .GIRO 10 ] .TIPO_RECEPCION_IMPACTO ENERGIA "
                    ".GESTOR_ANIMACIONES [ .TIPO CABALLO ] .GESTOR_PASAJEROS [ ]"),
            0);
  EXPECT_EQ(h->m_eTipoInfoEspecial, INFO_ESPECIAL_MONTURA);
  EXPECT_EQ(c.Info().iTipo, TInfoMontura::CABALLO);
  // The flags are split into 32-bit words, and 35 = 32 + 3, hence word 1 and mask 0x8.
  EXPECT_TRUE(h->m_uFlagsVisibilidad[1] & 0x8) << "seen as CABALLO (bit 35)";
  CBicho* jinete = Conductor("JINETE");
  ASSERT_NE(h->m_pHabitaculo->MeteBicho(jinete, FST_ANDANDO), nullptr);
  Tick(h);
  c.RecibeMensaje(MSG_PILOTO_BEG_CONTROL, 0);
  Teclas(c, {1, 0, 1, 0});
  EXPECT_EQ(pasos->pedidos, (std::vector<std::string>{"giro 0 0", "avance 7"})) << "forward: straight ahead";
  EXPECT_TRUE(c.SeMueve());
  // Holds the forward key by sending it again before each tick.
  for (int i = 0; i < 10; ++i) {
    Teclas(c, {0, 0, 1, 0});
    Tick(h);
  }
  EXPECT_GT(h->m_Pos.vPos.x, 52.0f) << "it walked east";
  // Exact equality: the rider is put where the mount is and doesn't move on his own account.
  EXPECT_EQ(jinete->m_Pos.vPos.x, h->m_Pos.vPos.x) << "the rider rides along";
  // Cleared so that the next comparison sees only the requests made by the message that follows
  // it.
  pasos->pedidos.clear();
  Teclas(c, {1, 0, 0, 1});
  EXPECT_EQ(pasos->pedidos, (std::vector<std::string>{"giro 0 0", "avance 5"})) << "the horse's backward gait";
  pasos->pedidos.clear();
  Teclas(c, {0, 1});
  EXPECT_EQ(pasos->pedidos, (std::vector<std::string>{"giro 2 262470223"}));
  c.RecibeMensaje(MSG_PILOTO_END_CONTROL, 0);
  pasos->pedidos.clear();
  // Adds the two flags to go on while the horse is either moving or still stopping; the limit of
  // 60 keeps a horse that doesn't stop from hanging the test.
  for (int i = 0; i < 60 && c.SeMueve() + c.Parandose(); ++i) Tick(h);
  EXPECT_FALSE(c.SeMueve());
  EXPECT_FALSE(c.Parandose());
  EXPECT_EQ(pasos->pedidos, (std::vector<std::string>{"avance 0", "giro 0 0", "quieto 1"})) << "it stands";
  StreamMemoria g;
  ASSERT_EQ(c.grabacarga(true, &g), 0);
  CComporCaballo d;
  StreamMemoria r;
  r.datos = g.datos;
  ASSERT_EQ(d.grabacarga(false, &r), 0);
  StreamMemoria t;
  d.grabacarga(true, &t);
  EXPECT_EQ(t.datos, g.datos);
  CComporCaballo cebra;
  Documento mal("[ .VEL [ .NORMAL 2 ] .TIPO_RECEPCION_IMPACTO ENERGIA .GESTOR_ANIMACIONES [ .TIPO CEBRA ] .GESTOR_PASAJEROS [ ] ]");
  EXPECT_EQ(cebra.Init(mal.Raiz()), 1) << "no such animal";
}

// Covers a seat with no speeds, engine or impact receiver: its block needs the animation and
// passenger parts, and Init fails when the animation part is left out.
TEST_F(Vehiculos, ASingleUseSeatTakesItsFirstOccupantAndThenNobody) {
  CBicho* s = ConCabina("BANCO", {50, 50, 0}, "[ .TIPO SILLA .DATOS ( [ .FLAGS ( PINT ) .XYZ_DENTRO ( 5 0 0 ) ] ) ]");
  CComporAsiento c;
  ASSERT_EQ(Prepara(c, s, ".GESTOR_ANIMACIONES [ ] .GESTOR_PASAJEROS [ ] .SOLO_USABLE_UNA_VEZ 1"), 0);
  CBicho* yo = Conductor("YO");
  ASSERT_NE(s->m_pHabitaculo->MeteBicho(yo, FST_ANDANDO), nullptr);
  EXPECT_EQ(s->m_pHabitaculo->m_bPermiteEntrar, 0) << "single use: unboardable from the first occupant";
  EXPECT_TRUE(yo->m_bVisible);
  CComporAsiento sinAnim;
  Documento d("[ .GESTOR_PASAJEROS [ ] ]");
  EXPECT_EQ(sinAnim.Init(d.Raiz()), 1);
  StreamMemoria g;
  ASSERT_EQ(c.grabacarga(true, &g), 0);
  CComporAsiento e;
  StreamMemoria r;
  r.datos = g.datos;
  ASSERT_EQ(e.grabacarga(false, &r), 0);
  StreamMemoria t;
  e.grabacarga(true, &t);
  EXPECT_EQ(t.datos, g.datos);
}

// Twenty jeeps and trucks, each boarded by its driver, ordered about for 1,000 ticks (drives at
// every gear, key runs, stops, hits) in a world of their own: two runs from scratch give the same
// world checksum at every tick, the vehicles' engines, poses, passengers and hits included.
std::vector<uint64_t> CorreVeinte() {
  // A world of its own for each call. It is published after it is made, so the global goes back to
  // its former value before this world is destroyed.
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado(g_pMundo, &w);
  w.m_pMapasSectores = prueba::CargaTexto(fijos_prueba::MapaFijos()).release();
  w.m_Escalas.Init();
  w.m_CambiosSectores.Init();
  // One sector for every unit, wherever it is placed.
  CSector* a = w.m_pMapasSectores->GetMapa(0)->GetSector2D(50, 50);
  // Makes a unit by hand, outside the fixture. The token is copied without a length check, so it
  // has to fit the unit's buffer.
  auto unidad = [&](const char* sz, TVector3 v) {
    auto* b = new CBicho;
    std::strcpy(b->m_szToken, sz);
    b->m_Pos = {v, a};
    b->m_bInicializado = 1;
    return b;
  };
  std::vector<CBicho*> vehiculos;
  for (int32_t i = 0; i < 20; ++i) {
    char szV[16], szC[16];
    std::snprintf(szV, sizeof szV, "VEH%02d", i);
    std::snprintf(szC, sizeof szC, "COND%02d", i);
    // Spreads the vehicles over x 10 to 86 and y 20 to 32, inside the 0 to 100 floor.
    CBicho* v = unidad(szV, {10.0f + 4.0f * float(i), 20.0f + 3.0f * float(i % 5), 0});
    v->m_pHabitaculo = new CHabitaculo;
    Documento dc(kCabinaCamion);
    EXPECT_EQ(v->m_pHabitaculo->Init(v, dc.Raiz()), 0);
    auto* m = new MotorRuedas;
    Documento dm("[ .VELMAX 9 .ACEL 0.5 .MANIOBRABILIDAD 0.5 ]");
    // The function returns a vector, so failures are reported with EXPECT and the set-up goes on.
    EXPECT_EQ(m->Init(const_cast<CMsb*>(dm.Raiz()), v), 0);
    v->m_pMotor = m;
    m->PostInit();
    // Odd numbers are jeeps, even ones trucks, and the block below must name the same type.
    CComporCamion* c = i % 2 ? new CComporWillis : new CComporCamion;
    Documento db("[ .TICKS_PETICION_LARGA_A_CORTA 4 " + Bloque(i % 2 ? "WILLIS" : "CAMION") + " ]");
    EXPECT_EQ(c->Init(db.Raiz()), 0);
    v->m_pComportamiento = c;
    // The behaviour is configured, attached and bound before the driver boards, because boarding
    // is what starts the engine and it goes through the behaviour.
    c->Liga(v);
    CBicho* conductor = unidad(szC, {0, 0, 0});
    conductor->m_uVehiculos = 1;
    v->m_pHabitaculo->MeteBicho(conductor, FST_ANDANDO);
    w.MeteBicho(v);
    w.MeteBicho(conductor);
    vehiculos.push_back(v);
  }
  // Units put into the world wait in deferred lists; applying them here has them in place before
  // the first checksum.
  w.AplicaListasDiferidas();
  std::vector<uint64_t> sumas;
  for (int32_t t = 0; t < 1000; ++t) {
    for (size_t i = 0; i < vehiculos.size(); ++i) {
      CComportamiento& c = *vehiculos[i]->m_pComportamiento;
      // Position in a cycle of 120 ticks, shifted by 7 per vehicle so that they don't act in step:
      // vehicle 3 begins at 21 and gets its first drive order at tick 99.
      const int32_t k = (t + int32_t(i) * 7) % 120, n = int32_t(i);
      // Destinations come from arithmetic, not from a random source, and stay between 10 and 89.
      // Vehicle 0 is sent to (10, 10) in gear 0 at tick 0 and to (50, 50) in gear 1 at tick 120.
      if (k == 0)
        Vehiculos::Ve(c, {10.0f + float((t * 13 + n * 29) % 80), 10.0f + float((t * 7 + n * 17) % 80), 0}, (t / 120 + n) % 3);
      if (k == 60) c.RecibeMensaje(MSG_PILOTO_BEG_CONTROL, 0);
      // Twenty-nine ticks of forward keys, with the fast key added from 76 on.
      if (k > 60 && k < 90) Vehiculos::Teclas(c, {uint8_t(k % 3 == 0), 0, 1, 0, 0, uint8_t(k > 75), 0});
      if (k == 90) c.RecibeMensaje(MSG_PILOTO_END_CONTROL, 0), c.RecibeMensaje(MSG_PILOTO_PARA, 0);
      // Multiples of 4 are even, so these hits fall on trucks alone: 0, 4, 8, 12 and 16.
      if (k == 100 && i % 4 == 0) Vehiculos::Impacta(c, TImpacto::TIPO_PISTOLA);
    }
    // Runs after the orders of this tick have gone out to every vehicle, and in the fixed order of
    // the vector; both are part of what makes two runs comparable.
    for (CBicho* v : vehiculos) {
      v->m_pMotor->Run();
      v->m_pComportamiento->Run();
    }
    sumas.push_back(SumaMundo(w));
  }
  return sumas;
}

TEST_F(Vehiculos, TwoRunsOfTwentyVehiclesGiveTheSameChecksumAtEveryTick) {
  // The second run follows the first in the same process, so anything the first leaves behind in
  // global state and that affects the simulation shows up as a difference.
  const std::vector<uint64_t> a = CorreVeinte(), b = CorreVeinte();
  ASSERT_EQ(a.size(), b.size());
  // ASSERT stops at the first differing tick, the useful one: later ticks would differ as a
  // consequence.
  for (size_t t = 0; t < a.size(); ++t) ASSERT_EQ(a[t], b[t]) << "the runs part at tick " << t;
  // Without this a checksum that ignored the vehicles would pass the comparison above.
  EXPECT_NE(a.front(), a.back()) << "the world moved";
}

// The fuzz seeds of the vehicles' records, written apart from the game's writers: the whole ones
// load and save again to the same bytes (units "YO" and "OTRO").
template <class T>
std::string CargaYGraba(T& t, const std::vector<uint8_t>& d) {
  // Returns an empty string on success and otherwise the reason, so that a failed EXPECT_EQ
  // against "" prints what went wrong.
  StreamMemoria s;
  s.datos = d;
  int32_t r;
  // The classes spell the call in two ways, grabacarga with a bool or GrabaCarga with a number.
  // The choice is made at compile time, since the branch for the other spelling wouldn't compile
  // for that class.
  if constexpr (requires { t.grabacarga(false, &s); }) r = t.grabacarga(false, &s);
  else r = t.GrabaCarga(0, &s);
  if (r != 0) return "refused";
  if (s.DameRestantes() != 0) return "bytes left";
  StreamMemoria g;
  if constexpr (requires { t.grabacarga(true, &g); }) t.grabacarga(true, &g);
  else t.GrabaCarga(1, &g);
  // Compares the part both have in common first to name the first differing byte; a difference in
  // length alone is left for the last line.
  for (size_t i = 0; i < g.datos.size() && i < d.size(); ++i)
    if (g.datos[i] != d[i]) return "saved differently at " + std::to_string(i) + " of " + std::to_string(d.size());
  return g.datos == d ? "" : "saved differently in length";
}

TEST(SemillasVehiculos, TheWholeSeedsLoadAndSaveBackByteForByte) {
  mundo_prueba::EntornoMundo entorno;
  TablaBichos tabla;
  CBicho yo, otro;
  std::strcpy(yo.m_szToken, "YO");
  std::strcpy(otro.m_szToken, "OTRO");
  tabla.Anota(&yo);
  tabla.Anota(&otro);
  // The two units are noted first, so that the tokens in the records find them while loading.
  ScopedMundoGrabacarga publicada(tabla);
  auto lee = [](const char* sz) {
    std::ifstream f(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_vehiculos/" + sz + ".bin",
                    std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), {});
    // A seed that can't be opened gives an empty vector and is reported by name. The check below
    // is needed because erasing the first element of an empty vector is undefined.
    EXPECT_FALSE(d.empty()) << sz;
    if (!d.empty()) d.erase(d.begin());  // the class byte
    return d;
  };
  GestorGiros giros;
  GestorEstadosVehiculo estados;
  CGestorImpactosExacto exacto;
  CGestorImpactosEnergia energia;
  CGestorAnimVehiculo anim;
  CGestorPasajerosVehiculo pasajeros;
  CComporCamion camion;
  CComporWillis willis;
  CComporZodiac zodiac;
  CComporAscensor ascensor;
  CComporElefante elefante;
  CComporCaballo caballo;
  CComporAsiento asiento;
  TInfoVehiculo info;
  EXPECT_EQ(CargaYGraba(giros, lee("giros")), "");
  EXPECT_EQ(CargaYGraba(estados, lee("estados")), "");
  EXPECT_EQ(CargaYGraba(exacto, lee("exacto")), "");
  EXPECT_EQ(CargaYGraba(energia, lee("energia")), "");
  EXPECT_EQ(CargaYGraba(anim, lee("anim")), "");
  EXPECT_EQ(CargaYGraba(pasajeros, lee("pasajeros")), "");
  EXPECT_EQ(CargaYGraba(camion, lee("camion")), "");
  EXPECT_EQ(CargaYGraba(willis, lee("willis")), "");
  EXPECT_EQ(CargaYGraba(zodiac, lee("zodiac")), "");
  EXPECT_EQ(CargaYGraba(ascensor, lee("ascensor")), "");
  EXPECT_EQ(CargaYGraba(elefante, lee("elefante")), "");
  EXPECT_EQ(CargaYGraba(caballo, lee("caballo")), "");
  EXPECT_EQ(CargaYGraba(asiento, lee("asiento")), "");
  EXPECT_EQ(CargaYGraba(info, lee("info")), "");
  EXPECT_EQ(willis.Marcha(), 0);
  EXPECT_EQ(zodiac.PuntosIzquierda().size(), 1u);
  // The broken ones are refused.
  CComporCamion marcha;
  EXPECT_EQ(CargaYGraba(marcha, lee("camion_marcha_3")), "refused");
  for (const char* sz : {"estados_estado_10", "estados_historial_10", "estados_historial_estado_10", "estados_cuenta_11"}) {
    GestorEstadosVehiculo e;
    EXPECT_EQ(CargaYGraba(e, lee(sz)), "refused") << sz;
  }
  for (const char* sz : {"anim_historial_10", "anim_cuenta_11", "anim_derrape_4", "anim_modo_2"}) {
    CGestorAnimVehiculo a;
    EXPECT_EQ(CargaYGraba(a, lee(sz)), "refused") << sz;
  }
  CGestorImpactosExacto enorme;
  EXPECT_EQ(CargaYGraba(enorme, lee("exacto_cuenta_enorme")), "refused");
  CGestorPasajerosVehiculo muchos;
  EXPECT_EQ(CargaYGraba(muchos, lee("pasajeros_cuenta_enorme")), "refused");
  CComporZodiac puntos;
  EXPECT_EQ(CargaYGraba(puntos, lee("zodiac_cuenta_enorme")), "refused");
}

// The engine's sound flags, heard through the world's physical sounds: with SONIDO the idle loop
// sounds (and glides up when moving off), with SONIDO_INIT alone only the one-shots play, with
// both the loops play but moving off from idle keeps the idle loop; with neither nothing sounds.
TEST_F(Vehiculos, TheSoundFlagsDecideWhichEngineSoundsPlay) {
  // Engine flags, the number of idle loops expected after starting, and whether moving off from
  // idle begins the glide.
  struct Caso {
    const char* szFlags;
    int nRalenti;
    bool bRampa;
  } casos[] = {{"SONIDO", 1, true}, {"SONIDO_INIT", 0, false}, {"SONIDO SONIDO_INIT", 1, false}, {"", 0, false}};
  for (const Caso& k : casos) {
    CBicho* v = Unidad("JEEP", {50, 50, 0});
    GestorEstadosVehiculo e;
    Documento d(std::string("[ .TIPO WILLIS .FLAGS ( ") + k.szFlags +
                " ) .FLI_LOGICO VVEH .FLI_ST_ARRANCAR WLAR .FLI_ST_RALENTI WLPN .FLI_ST_MOVIENDOSE WLMO "
                ".FLI_ST_MOVIENDOSERAPIDO WLMO .FLI_ST_MOVIENDOSESRAPIDO WLMO .FLI_ST_APAGANDO WLPD "
                ".FREQ_FINAL_RAL_A_MOV 1.5 .VEL_RAL_A_MOV 0.1 ]");
    ASSERT_EQ(e.Init(d.Raiz()), 0);
    e.Liga(v);
    e.SetEstado(E::ST_ARRANCANDO);
    // One tick takes the engine from starting to idle, the state whose loop is counted next.
    e.Run();
    int n = 0;
    // Counts the continuous sounds that carry the code given as the idle sound in the block above.
    for (const auto& c : w.m_GestorSonidosFisicos.Continuos()) n += c->m_uFli == SECodigo("WLPN");
    EXPECT_EQ(n, k.nRalenti) << k.szFlags;
    e.SetEstado(E::ST_MOVIENDOSE);
    EXPECT_EQ(e.RampaEnCurso(), k.bRampa) << k.szFlags;
    // Switching off also clears the way for the next case: they share the world's sounds, and a
    // loop left by SONIDO would be counted as one for SONIDO_INIT, which expects none.
    e.SetEstado(E::ST_INACTIVO);
    int nDespues = 0;
    for (const auto& c : w.m_GestorSonidosFisicos.Continuos()) nDespues += c->m_uFli == SECodigo("WLPN");
    EXPECT_EQ(nDespues, 0) << "off: the loop stopped (" << k.szFlags << ")";
  }
}

// A running engine saved and loaded sounds on where it was: the physical sounds bring its loops
// back under their saved ids and the loaded engine keeps them, starting none again; tick by tick
// it saves the unbroken engine's bytes, the same loops sound under the same ids, and at the end
// the physical sounds save the same block.
TEST_F(Vehiculos, ALoadedRunningEngineSoundsOnUnderItsSavedLoopIds) {
  CBicho* v = Unidad("JEEP", {50, 50, 0});
  tabla.Anota(v);
  Documento d("[ .TIPO WILLIS .FLAGS ( SONIDO ) .FLI_LOGICO VVEH .FLI_ST_ARRANCAR WLAR .FLI_ST_RALENTI WLPN "
              ".FLI_ST_MOVIENDOSE WLMO .FLI_ST_MOVIENDOSERAPIDO WLMO .FLI_ST_MOVIENDOSESRAPIDO WLMO "
              ".FLI_ST_APAGANDO WLPD .FREQ_MOV 1.2 .FREQ_FINAL_RAL_A_MOV 1.5 .VEL_RAL_A_MOV 0.1 ]");
  GestorSonidosFisicos& sonidos = w.m_GestorSonidosFisicos;
  ASSERT_EQ(sonidos.Init(), 0) << "a running world's sounds save their block";
  // Ids and codes of the loops in the order the world holds them, so a loop restarted under a new
  // id counts as a difference even if it sounds the same.
  auto bucles = [&] {
    std::vector<std::pair<uint32_t, uint32_t>> l;
    for (const auto& c : sonidos.Continuos()) l.push_back({c->m_uId, c->m_uFli});
    return l;
  };
  auto graba = [](auto& t, auto fn) {
    StreamMemoria s;
    EXPECT_EQ(fn(t, s), 0);
    return s.datos;
  };
  auto motor = [&](E& e) { return graba(e, [](E& x, StreamMemoria& s) { return x.grabacarga(true, &s); }); };
  auto bloque = [&] {
    return graba(sonidos, [](GestorSonidosFisicos& x, StreamMemoria& s) { return x.GrabaCarga(1, &s); });
  };
  // What the unbroken engine looked like after one tick: its saved bytes and the loops sounding.
  struct TTick {
    std::vector<uint8_t> motor;
    std::vector<std::pair<uint32_t, uint32_t>> bucles;
  };
  // Saved once while idling and once with the glide from idle to moving already begun, where the
  // ramp's progress has to survive as well.
  for (const bool bEnRampa : {false, true}) {
    E e;
    ASSERT_EQ(e.Init(d.Raiz()), 0);
    e.Liga(v);
    e.SetEstado(E::ST_ARRANCANDO);
    e.Run();
    e.ActivaExtra(E::STX_DERRAPANDO);
    if (bEnRampa) e.SetEstado(E::ST_MOVIENDOSE), e.Run();
    ASSERT_NE(e.GetSonidoPrincipal(), 0u);
    ASSERT_EQ(bucles().size(), 2u) << "the idle loop and the skid";
    // Both records are taken at the same moment: the engine's refers by id to loops that the
    // sounds' record brings back, so one from another tick would not match.
    const std::vector<uint8_t> guardadoMotor = motor(e), guardadoSonidos = bloque();
    std::vector<TTick> unbroken;
    // The reference run: ten more ticks, each recorded for comparison with the loaded engine's.
    for (int t = 0; t < 10; ++t) e.Run(), unbroken.push_back({motor(e), bucles()});
    const std::vector<uint8_t> finSonidos = bloque();
    e.Desliga();  // its loops now belong to the unbroken run that ended
    StreamMemoria s;
    s.datos = guardadoSonidos;
    // The sounds come back before the engine, so the loops exist under their old ids when the
    // engine's record refers to them.
    ASSERT_EQ(sonidos.GrabaCarga(0, &s), 0);
    E cargado;
    StreamMemoria m;
    m.datos = guardadoMotor;
    ASSERT_EQ(cargado.grabacarga(false, &m), 0);
    EXPECT_EQ(motor(cargado), guardadoMotor) << "save, load, save";
    for (int t = 0; t < 10; ++t) {
      cargado.Run();
      EXPECT_EQ(motor(cargado), unbroken[size_t(t)].motor) << "ramp " << bEnRampa << ", tick " << t;
      EXPECT_EQ(bucles(), unbroken[size_t(t)].bucles) << "ramp " << bEnRampa << ", tick " << t;
    }
    EXPECT_EQ(bloque(), finSonidos) << "ramp " << bEnRampa;
    // Leaves the sounds empty for the second pass too, which counts exactly two loops after its
    // own start.
    cargado.SetEstado(E::ST_INACTIVO);
    cargado.DesactivaExtra(E::STX_DERRAPANDO);
    EXPECT_TRUE(bucles().empty()) << "the loaded engine stops the loops it kept";
  }
}

}  // namespace

}  // namespace VELTA_UNICO
