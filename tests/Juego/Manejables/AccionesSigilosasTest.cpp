// The squad's silent actions against scripted motor and path-tool fakes: the knife (stalking,
// stabbing, the throat cut from behind, a blow that still lands when interrupted, handing the stalk
// over), hiding in a place and coming out, burying oneself unseen or seen, and putting on suits;
// the saved form of each one mid-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "MundoGrabaFijos.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "AccionesConVoz.h"
#include "Juego/Comportamientos/ComporEscondite.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AUAcuchillar.h"
#include "Juego/Manejables/AUInterrogar.h"
#include "Juego/Manejables/AccionesCuerpoACuerpo.h"
#include "Juego/Manejables/AccionesEscondite.h"
#include "Juego/Manejables/AccionesSinMatar.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/InfoTraje.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "Utils/GrabaCarga.h"

namespace VELTA_UNICO {

namespace {

// A motor that records what the knife asks of it and ends turns at once.
struct MotorSigilo final : Motor {
  // Stopping is ignored, since Gira finishes within its own call and leaves no turn running that
  // would have to be halted.
  void Para() override {}
  // Keeps just the last unit given, so a test sees which victim the motor currently ignores but
  // not how often it was told.
  void SetBichoSinColision(CBicho* p) override { pSinColision = p; }
  void SetApartable(bool b) override { bApartable = b; }
  // The angle jumps to its goal and the order is marked done in the same call, so an action
  // waiting for a turn finds it complete when it next asks. The null check matters for
  // motorVictima, which SetUp never binds to a unit.
  void Gira(uint32_t a, int32_t) override {
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
  CBicho* pSinColision = nullptr;
  // Starts true so that a test can watch an action switch it off for the blow and back on at the
  // end.
  bool bApartable = true;
};

// The victim: its messages, with the kind of every impact it takes.
struct Victima final : CComportamiento {
  std::vector<int32_t> mensajes;
  std::vector<int32_t> impactos;
  uint8_t bRespuesta = 0;  // the answer to a question
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back(iMensaje);
    // iParam carries the address of the question, and the answer is written into that struct in
    // place; the asker reads it back once the message returns. With the default 0 the reply is a
    // no.
    if (iMensaje == MSG_PREGUNTA_DE_BICHO) reinterpret_cast<TPreguntaBicho*>(iParam)->bRespuesta = bRespuesta;
    // The kind is copied out during the call, so nothing here depends on the impact living on
    // after the message.
    if (iMensaje == MSG_ERES_IMPACTADO) impactos.push_back(reinterpret_cast<const TMensajeImpacto*>(iParam)->pImpacto->iTipo);
  }
  // Counts over everything received since the list was last cleared. A test that gives several
  // orders without clearing must therefore expect running totals, as the syringe test does with 1,
  // 2, 3, 4.
  int32_t Cuenta(int32_t iMensaje) const { return int32_t(std::count(mensajes.begin(), mensajes.end(), iMensaje)); }
};

// The mission logic: the events raised and the subscriptions made.
struct IntendenciaGuion final : IIntendencia {
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  // The event is recorded and reported as raised, but it is not sent back to the subscribers. A
  // test that needs the trigger message has to deliver it by hand.
  uint8_t LanzaEvento(int32_t i) override {
    eventos.push_back(i);
    return 1;
  }
  int32_t SuscribeAEvento(int32_t i, IBicho* p) override {
    suscripciones.emplace_back(i, p);
    return 0;
  }
  std::vector<int32_t> eventos;
  std::vector<std::pair<int32_t, IBicho*>> suscripciones;
};

using acciones_prueba::Crea;
using acciones_prueba::CreaQuieta;
using acciones_prueba::g_Voces;

// Maps each name usable in .ACCIONES to the function that creates its action. A name added to
// kAcciones needs a row here too. The seeds test installs the same table in the global registry.
TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUAcuchillar", &Crea<AUAcuchillar>},     {"AUEsconderse", &Crea<AUEsconderse>},
    {"AUEnterrarse", &Crea<AUEnterrarse>},     {"AUPonerseTraje", &Crea<AUPonerseTraje>},
    {"AURomperCuello", &Crea<AURomperCuello>}, {"AUAtontar", &Crea<AUAtontar>},
    {"AUAmordazar", &Crea<AUAmordazar>},       {"AUUsarJeringuilla", &Crea<AUUsarJeringuilla>},
    {"AUInterrogar", &Crea<AUInterrogar>},     {"AUApostarse", &CreaQuieta},
    {"AUEmborrachar", &Crea<AUEmborrachar>},   {"AUExaminar", &Crea<AUExaminar>},
    {"AUDistraerAleman", &Crea<AUDistraerAleman>},
};
constexpr const char* kAcciones =
    ".ACCIONES ( ( AUAcuchillar [ ] ) ( AUEsconderse [ ] ) ( AUEnterrarse [ ] ) ( AUPonerseTraje [ ] ) "
    "( AURomperCuello [ ] ) ( AUAtontar [ ] ) ( AUAmordazar [ ] ) ( AUUsarJeringuilla [ ] ) "
    "( AUInterrogar [ .PREGUNTA CLAV ] ) ( AUApostarse [ ] ) ( AUEmborrachar [ ] ) ( AUExaminar [ ] ) "
    "( AUDistraerAleman [ ] ) )";

// A view of the path tool created last, for scripting arrivals and refusals. It owns nothing: the
// tool is deleted through DestruyePathTool, so use the pointer only while the behaviour that asked
// for the tool is still linked.
PathToolPrueba* g_pPathTool = nullptr;
// Stores the pointer and hands it over in one expression, so the test and the code under test
// share the same fake.
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

// Beside the unit: ten units west of it, in its sector.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  // The interface is cast down without a check, which holds as long as the units involved are
  // CBicho objects, as those made by the fixture are.
  auto* b = static_cast<CBicho*>(pOtro);
  *pPos = {b->m_Pos.vPos.x - 10.0f, b->m_Pos.vPos.y, b->m_Pos.vPos.z};
  *ppSector = b->m_Pos.pSector;
  // A place is found for whichever unit is passed, for example x = 70 beside the sentry at 80. An
  // approach is made to fail through the path tool's rechaza instead.
  return true;
}

// Builds one entry in the form that Voces() gives back, separator included, so expected sequences
// can be written by adding calls together. Type 5 with answer 2 gives "5:2;".
std::string Voz(int32_t iTipo, int32_t iRespuesta) { return std::to_string(iTipo) + ":" + std::to_string(iRespuesta) + ";"; }

// The stage for these tests: a squad member at (50, 50) carrying a knife, a sentry 30 units east
// of him and a second victim at (70, 80). Orders enter through Da, time passes one tick per
// c.Run(), and the results are read from the recorded messages, the voices and the state of the
// action.
struct Sigilo : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  // One motor per side, because some actions also lock the victim's motor and the tests check the
  // two separately.
  MotorSigilo motor, motorVictima;
  CComporUsuario c;
  Victima victima, otra;
  CBicho* b = nullptr;
  CBicho* centinela = nullptr;  // east of the squad member, its back turned to it (angle 0)
  CBicho* segundo = nullptr;
  CBicho* cuchillo = nullptr;

  IntendenciaGuion intendencia;
  // The order matters: the world comes first, then the services and the mission logic, then the
  // units and their inventory, and the behaviour last, since preparing it creates and links the
  // actions that use the rest.
  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    // Set before Prepara because the interrogation action subscribes to its event when it is
    // linked; later on, that subscription would not reach this recorder.
    w.m_pIntendencia = &intendencia;
    // The voice list is global and would otherwise still hold what the previous test recorded.
    g_Voces.clear();
    graba.m = this;
    // Installed before Prepara, which needs the rows of g_Filas to turn the names in kAcciones
    // into actions.
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, BuscaAlLado, g_Filas);
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    // Upright is the starting posture. The throat cut depends on it: the same approach made
    // crouched ends in a plain stab.
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    // The inventory has to exist before MeteEnContenedor puts the knife in it.
    b->AseguraInventario();
    centinela = Unidad("CENTINELA", {80, 50, 0});
    centinela->m_pComportamiento = &victima;
    centinela->m_pMotor = &motorVictima;
    // Without this flag a stab order is refused with NEGACION. The other verbs look at flags of
    // their own, which each test sets where it needs them.
    centinela->m_uFlagsCursor |= FL_CUR_ACUCHILLABLE;
    segundo = Unidad("SEGUNDO", {70, 80, 0});
    segundo->m_pComportamiento = &otra;
    segundo->m_uFlagsCursor |= FL_CUR_ACUCHILLABLE;
    cuchillo = Unidad("CUCHILLO", {50, 50, 0});
    cuchillo->m_eTipoInfoEspecial = INFO_ESPECIAL_CUCHILLO;
    for (CBicho* p : {b, centinela, segundo, cuchillo}) Mete(p);
    // Carrying the knife is a condition for the whole stalk, not just for its start: taking it out
    // midway ends the action on the next tick.
    b->MeteEnContenedor(cuchillo);
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();  // the start: mode 0 to normal play
    // The path tool must exist after the first tick, because the helpers below write to it without
    // a check of their own.
    ASSERT_TRUE(g_pPathTool);
  }
  // Takes things apart while the fixture's members still exist: outlines, motors and mission logic
  // belong to the fixture, so the units and the world must let go of them before the base class
  // clears up.
  void TearDown() override {
    // AlAlcance points units at cilYo and cilOtro, which end with this fixture.
    for (CBicho* p : todos) p->m_pVolColision = nullptr;
    // The behaviour is unlinked while the motors, the services and the mission logic are still in
    // place, so whatever it winds down can still reach them.
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    centinela->m_pMotor = nullptr;
    VaciaListaAliados();
    // The services are shared by the process, so the previous set goes back for the next test.
    servicios.Restaura();
    w.m_pIntendencia = nullptr;
    fijos_prueba::Mundo::TearDown();
  }
  // The order travels as an address and is handled before the call returns. Callers pass
  // temporaries, so the receiver must copy whatever it wants to keep.
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  static TOrdenUsuario Orden(TVerbo v, int32_t iSubtipo = 0) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.iSubtipo = iSubtipo;
    return o;
  }
  // For orders aimed at a unit. Orders aimed at a point start from Orden and fill u.pos
  // themselves.
  static TOrdenUsuario ABicho(TVerbo v, CBicho* p) {
    TOrdenUsuario o = Orden(v);
    o.u.pBicho = p;
    return o;
  }
  template <class T>
  T* Accion() {
    // The search goes by type number and the cast is unchecked, so T must be one of the actions
    // listed in kAcciones. The object belongs to the behaviour and is the same one from order to
    // order, which lets tests hold the pointer across several of them.
    return static_cast<T*>(c.BuscaAUPorTipo(T::TIPO));
  }
  // Joins the voices in the order they were given, so a comparison checks sequence and number as
  // well as content. An empty string means that nothing was said.
  std::string Voces() const {
    std::string s;
    for (const std::string& v : g_Voces) s += v + ";";
    return s;
  }
  // The walk in hand arrives at the next tick.
  void Llega() { g_pPathTool->estados = {PathTool::CUMPLIDO}; }
  // Within reach of the other unit: both outlines, the unit half a unit from the other's centre.
  Cilindro cilYo, cilOtro;
  // Moves the unit directly, with no walking: it ends 0.6 west of the other's centre, so 79.4 for
  // the sentry at 80 and 19.4 for the hiding place at 20. Only the coordinates change; the sector
  // stays as it was.
  void AlAlcance(CBicho* o) {
    cilYo.Init(1.8f, 0.3f);
    cilOtro.Init(2, 1);
    b->m_pVolColision = &cilYo;
    o->m_pVolColision = &cilOtro;
    // Extra handling reach for the squad member, on top of the two outlines.
    b->m_fRadioExtraManejo = 0.5f;
    b->m_Pos.vPos = {o->m_Pos.vPos.x - 0.6f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
  }
  // Arrivals tick after tick until the victim is struck (at most ten).
  void LlegaHastaImpacto() {
    // The loop stops at the first impact, so the action is still in its striking state and the
    // caller needs one more tick to see it end. Clear victima.impactos beforehand, or the loop
    // does not run at all.
    AlAlcance(centinela);
    for (int i = 0; i < 10 && victima.impactos.empty(); ++i) {
      // The arrival is scripted again before each tick, so every leg of an approach finds its walk
      // finished.
      Llega();
      c.Run();
    }
  }
  // Within reach of the victim, arrivals until the action ends (at most ten ticks).
  void HastaElFinal(CAcUsuario* a) {
    // Places the squad member by the sentry whatever the action's target is, so this helper suits
    // orders aimed at the sentry.
    AlAlcance(centinela);
    for (int i = 0; i < 10 && a->EstaActiva(); ++i) {
      Llega();
      c.Run();
    }
  }
  template <class T>
  void LlegaHasta(T* a, int32_t iEstado) {
    // Gives up without a word after ten ticks, so callers check the state afterwards when it
    // matters. It does not move the unit either: where reach counts, call AlAlcance first.
    for (int i = 0; i < 10 && a->m_iEstado != iEstado; ++i) {
      Llega();
      c.Run();
    }
  }
};

// ---- The knife ----

TEST_F(Sigilo, AStabWithoutATimeMarkLandsOnArrivalAndEndsTheStalk) {
  // Angles use the full 32-bit range for one turn: 0 is east, 0x40000000 north and 0x80000000
  // west. Here the sentry looks west, straight at the squad member coming from x = 50.
  centinela->m_aAngulo = 0x80000000u;
  Da(ABicho(V_ACUCHILLA, centinela));
  auto* a = Accion<AUAcuchillar>();
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_iEstado, AUAcuchillar::ACERCANDOSE);
  EXPECT_EQ(Voces(), Voz(AUAcuchillar::TIPO, ESA_EMPEZAR));
  EXPECT_EQ(victima.Cuenta(MSG_TE_ACECHO_SIGILOSO), 1);
  EXPECT_EQ(motor.pSinColision, centinela);
  EXPECT_EQ(cuchillo->m_bEnUso, 1) << "the knife is in use";
  EXPECT_TRUE(c.GetActuando());
  // The sentry faces the attacker: no throat cut. Without an animation the stab lands as it starts.
  LlegaHastaImpacto();
  // The blow lands in the tick that starts the stab, and the action remains in this state until
  // the next tick finds nothing left to play.
  EXPECT_EQ(a->m_iEstado, AUAcuchillar::ACUCHILLANDO);
  EXPECT_EQ(victima.Cuenta(MSG_NO_TE_MUEVAS_QUE_TE_VOY_A_ACHUCHILLAR), 1);
  EXPECT_EQ(victima.impactos, std::vector<int32_t>{AUAcuchillar::IMPACTO_CUCHILLADA});
  // While the blow is under way neither of the two may be pushed aside; both are released again
  // when the action ends.
  EXPECT_FALSE(motor.bApartable);
  EXPECT_FALSE(motorVictima.bApartable);
  c.Run();  // nothing plays: the stab is over
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(victima.Cuenta(MSG_DEJO_DE_ACECHARTE_SIGILOSO), 1);
  EXPECT_TRUE(motor.bApartable);
  EXPECT_TRUE(motorVictima.bApartable);
  EXPECT_EQ(victima.impactos.size(), 1u) << "one blow";
  EXPECT_EQ(cuchillo->m_bEnUso, 0);
  EXPECT_FALSE(c.GetActuando());
  EXPECT_EQ(motor.pSinColision, centinela) << "the no-collision link outlives the action";
}

TEST_F(Sigilo, CloseBehindAStandingVictimTheThroatIsCutAndFacingItIsAStab) {
  // The back turned at angle 0 is the base case, and each of the others changes one thing: the
  // victim's angle or the attacker's posture. It shows that a turned back alone is not enough for
  // the throat cut.
  struct Caso {
    const char* szNombre;
    uint32_t aVictima;
    TEstadoFisico eFisico;
    int32_t iEstadoBuscando, iImpacto;
  } casos[] = {
      {"back turned", 0, FST_ANDANDO, AUAcuchillar::BUSCANDO_ESPALDA, AUAcuchillar::IMPACTO_DEGUELLO},
      {"facing the attacker", 0x80000000u, FST_ANDANDO, AUAcuchillar::BUSCANDO_CARA, AUAcuchillar::IMPACTO_CUCHILLADA},
      {"attacker crouched", 0, FST_AGACHADO, AUAcuchillar::BUSCANDO_CARA, AUAcuchillar::IMPACTO_CUCHILLADA},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szNombre);
    // Needed for LlegaHastaImpacto, which would otherwise see the previous case's impact and stop
    // before its first tick.
    victima.impactos.clear();
    centinela->m_aAngulo = k.aVictima;
    b->m_eEstadoFisico = k.eFisico;
    // The previous case left the unit at 79.4. Starting again from 50 restores the 30 units of
    // distance at which the final approach is picked.
    b->m_Pos.vPos = {50, 50, 0};
    Da(ABicho(V_ACUCHILLA, centinela));
    auto* a = Accion<AUAcuchillar>();
    ASSERT_EQ(a->m_iEstado, AUAcuchillar::ACERCANDOSE);
    c.Run();  // moving, 30 units away with a clear line: the final approach is chosen
    EXPECT_EQ(a->m_iEstado, k.iEstadoBuscando);
    LlegaHastaImpacto();
    EXPECT_EQ(victima.impactos, std::vector<int32_t>{k.iImpacto});
    c.Run();
    EXPECT_FALSE(a->EstaActiva());
  }
}

// The mode given to Para decides the fate of a blow not yet delivered. A new order or a change to
// running delivers it on the way out; being hit, the default action, a teleport and the plain end
// drop it.
TEST_F(Sigilo, AnInterruptedStabStillKillsUnlessHitOrSentToTheDefaultAction) {
  struct Caso {
    int32_t iModo;
    size_t nImpactos;
  } casos[] = {{PARA_IMPACTO, 0}, {PARA_NUEVA_ORDEN, 1}, {PARA_POR_DEFECTO, 0}, {PARA_TELETRANSPORTE, 0},
               {PARA_CORRIENDO, 1}, {PARA_FIN, 0}};
  auto* a = Accion<AUAcuchillar>();
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.iModo);
    victima.impactos.clear();
    // The state is forced by hand, so each case starts in the middle of a stab without repeating
    // the approach. The three fields are set again each time because Para resets the action.
    a->m_iEstado = AUAcuchillar::ACUCHILLANDO;
    a->m_pVictima = centinela;
    a->m_bImpactoDado = 0;
    a->Para(k.iModo);
    EXPECT_EQ(victima.impactos.size(), k.nImpactos);
    EXPECT_EQ(a->m_iEstado, AUAcuchillar::INACTIVA);
    // With no sequence left on record, the next stab does not start out believing that an
    // animation is still playing.
    EXPECT_EQ(a->m_iSecuencia, -1);
  }
  // Delivered already: no second blow.
  victima.impactos.clear();
  a->m_iEstado = AUAcuchillar::ACUCHILLANDO;
  a->m_pVictima = centinela;
  // This byte is what prevents a double blow: the same mode that delivered an impact above now
  // delivers none.
  a->m_bImpactoDado = 1;
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_TRUE(victima.impactos.empty());
}

// Goes through the ways a stalk can change hands or fail, on one action object, so each step
// undoes the condition it set before the next begins.
TEST_F(Sigilo, ASecondVictimTakesOverTheStalkAndRefusalsSayNo) {
  Da(ABicho(V_ACUCHILLA, centinela));
  auto* a = Accion<AUAcuchillar>();
  // Given while the first stalk is running. The action switches victims in place: the first is
  // told that the stalk is over, the second that it has begun, and the motor's no-collision link
  // moves along.
  Da(ABicho(V_ACUCHILLA, segundo));
  EXPECT_EQ(a->m_pVictima, segundo);
  EXPECT_EQ(victima.Cuenta(MSG_DEJO_DE_ACECHARTE_SIGILOSO), 1);
  EXPECT_EQ(otra.Cuenta(MSG_TE_ACECHO_SIGILOSO), 1);
  EXPECT_EQ(motor.pSinColision, segundo);
  // A unit that cannot be stabbed: NEGACION, the action ends and the stalked one is let go.
  g_Voces.clear();
  // The flag is read again when the order arrives, so even the unit being stalked at that moment
  // can be refused. The refusal also ends the stalk that was running.
  segundo->m_uFlagsCursor &= ~FL_CUR_ACUCHILLABLE;
  Da(ABicho(V_ACUCHILLA, segundo));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), Voz(AUAcuchillar::TIPO, ESA_NEGACION));
  EXPECT_EQ(otra.Cuenta(MSG_DEJO_DE_ACECHARTE_SIGILOSO), 1);
  // No approach reachable.
  g_Voces.clear();
  // Makes the path tool turn requests down, although BuscaAlLado still finds a place beside the
  // victim.
  g_pPathTool->rechaza = true;
  Da(ABicho(V_ACUCHILLA, centinela));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), Voz(AUAcuchillar::TIPO, ESA_NEGACION));
  g_pPathTool->rechaza = false;
  // A dead victim or a lost knife end the walk silently.
  g_Voces.clear();
  Da(ABicho(V_ACUCHILLA, centinela));
  // The dying flag is enough; the victim need not be dead yet. The action notices it on its next
  // tick.
  centinela->m_uFlagsBicho |= FL_BICHO_MURIENDO;
  c.Run();
  EXPECT_FALSE(a->EstaActiva());
  centinela->m_uFlagsBicho &= ~FL_BICHO_MURIENDO;
  Da(ABicho(V_ACUCHILLA, centinela));
  b->SacaDeContenedor(cuchillo);
  c.Run();
  EXPECT_FALSE(a->EstaActiva());
  // Two starts and nothing else: neither the dying victim nor the missing knife adds a voice when
  // the action ends.
  EXPECT_EQ(Voces(), Voz(AUAcuchillar::TIPO, ESA_EMPEZAR) + Voz(AUAcuchillar::TIPO, ESA_EMPEZAR));
}

TEST_F(Sigilo, StoppingTheWalkBrakesThenEnds) {
  Da(ABicho(V_ACUCHILLA, centinela));
  auto* a = Accion<AUAcuchillar>();
  // The order to stop does not end the action at once. It asks the path tool to brake and waits in
  // FRENANDO until the walk is over.
  Da(Orden(V_DEJA_DE_IR));
  EXPECT_EQ(a->m_iEstado, AUAcuchillar::FRENANDO);
  EXPECT_NE(g_pPathTool->traza.find("Frena;"), std::string::npos);
  LlegaHasta(a, AUAcuchillar::INACTIVA);
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_TRUE(victima.impactos.empty());
}

// Saves, loads into a fresh object and saves again; equal bytes show that no field is lost or
// altered on the way. Fields are given values other than their resting ones, so a skipped field
// would show up.
TEST_F(Sigilo, TheKnifeRoundTripsByteForByteAndRefusesABadState) {
  AUAcuchillar a;
  a.Init(nullptr);
  a.Liga(b, &c);
  a.m_iEstado = AUAcuchillar::ACUCHILLANDO;
  a.m_pVictima = centinela;
  a.m_bCorrer = 1;
  a.m_iFrameImpacto = 6;
  a.m_bImpactoDado = 1;
  a.m_iSecuencia = 42;
  StreamMemoria s1;
  ASSERT_EQ(a.grabacargaDatos(true, &s1), 0);
  AUAcuchillar x;
  StreamMemoria lee;
  // The bytes are copied to a separate reader, so s1 stays untouched for the final comparison.
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  // Nothing left over means that reading takes exactly as many bytes as writing produced. A
  // mismatch would shift whatever follows in a longer record.
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_pVictima, centinela);
  EXPECT_EQ(x.m_iFrameImpacto, 6);
  EXPECT_EQ(x.m_iSecuencia, 42);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  // The values just outside the range at both ends: NUM_ESTADOS is one past the last state and -1
  // one below the first. Saving writes them unchecked; it is loading that refuses them.
  for (int32_t iMalo : {int32_t(AUAcuchillar::NUM_ESTADOS), -1}) {
    a.m_iEstado = iMalo;
    StreamMemoria malo;
    ASSERT_EQ(a.grabacargaDatos(true, &malo), 0);
    test_support::LogCapture log;
    AUAcuchillar y;
    EXPECT_NE(y.grabacargaDatos(false, &malo), 0);
    // A refused load leaves the action marked as not initialised, so it cannot pass for a usable
    // one.
    EXPECT_EQ(y.m_bInicializado, 0);
    EXPECT_NE(log.text.find("ERR: AUAcuchillar"), std::string::npos);
  }
  // The loop leaves the state at -1. It goes back to inactive so that unlinking meets a valid
  // action with nothing in progress.
  a.m_iEstado = AUAcuchillar::INACTIVA;
  a.Desliga();
}

// ---- Hiding ----

struct Escondite : Sigilo {
  ComporEscondite compor;
  CBicho* lugar = nullptr;
  // The place stands 30 units west of the squad member, on the side away from the sentry. It has
  // no behaviour until PreparaLugar gives it one.
  void SetUp() override {
    Sigilo::SetUp();
    lugar = Unidad("ESCONDITE", {20, 50, 0});
    Mete(lugar);
  }
  void TearDown() override {
    // Runs for every test of this fixture, including the round trip, which never calls
    // PreparaLugar.
    compor.Desliga();
    Sigilo::TearDown();
  }
  // claves are the keys of the place's entry, with an empty text for the defaults. A failed ASSERT
  // here leaves this helper but not the test that called it.
  void PreparaLugar(const std::string& claves) { ASSERT_EQ(Prepara(compor, lugar, claves), 0); }
  // Walks up, turns (at once) and goes in.
  void Entra(AUEsconderse* a) {
    // Has to come before the ticks: the point where the unit stands on going in is remembered as
    // the entry point, and leaving puts him back there.
    AlAlcance(lugar);
    LlegaHasta(a, AUEsconderse::ESCONDIDO);
    ASSERT_EQ(a->m_iEstado, AUEsconderse::ESCONDIDO);
  }
};

TEST_F(Escondite, TheSquadMemberWalksTurnsHidesAndComesOutWhereItWentIn) {
  PreparaLugar("");
  Da(ABicho(V_ESCONDETE, lugar));
  auto* a = Accion<AUEsconderse>();
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_iEstado, AUEsconderse::YENDO);
  EXPECT_EQ(Voces(), Voz(AUEsconderse::TIPO, ESA_EMPEZAR));
  Entra(a);
  EXPECT_EQ(compor.m_Info.nCuantosHay, 1);
  // A hidden squad member holds on to his action; he comes out through an explicit order or a
  // stop.
  EXPECT_FALSE(a->EsInterrumpible());
  // The place is at 20 and AlAlcance stops 0.6 short of it, hence 19.4. The same figure returns
  // below as the point where he comes out.
  EXPECT_FLOAT_EQ(a->m_PosEntrada.vPos.x, 19.4f);
  // The member's record is refreshed by the tick, so the hidden flag can be read there only after
  // one has passed.
  c.Run();
  EXPECT_TRUE(c.GetInfo().m_uEstado & AUEsconderse::FLAG_ESCONDIDO);
  // Out without exit words: at the entry point.
  g_Voces.clear();
  // The verb for leaving a vehicle also brings a unit out of a hiding place.
  Da(Orden(V_SAL_DE_VEHICULO));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(compor.m_Info.nCuantosHay, 0);
  EXPECT_EQ(Voces(), Voz(AUEsconderse::TIPO, ESA_ORDEN_CUMPLIDA));
  EXPECT_FLOAT_EQ(b->m_Pos.vPos.x, 19.4f);
}

TEST_F(Escondite, PlacesThatDoNotFitAreRefusedAndACrouchingPlaceIsEnteredCrouched) {
  // With this key the place takes only units flagged FL_BICHO_CANIJO, which the squad member does
  // not have yet.
  PreparaLugar(".SOLO_CANIJOS 1");
  Da(ABicho(V_ESCONDETE, lugar));
  auto* a = Accion<AUEsconderse>();
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), Voz(AUEsconderse::TIPO, ESA_NEGACION));
  // Not a hiding place at all.
  g_Voces.clear();
  // The sentry's behaviour is the recording victim, which is no hiding place, so the order is
  // refused although the target is a valid unit.
  Da(ABicho(V_ESCONDETE, centinela));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), Voz(AUEsconderse::TIPO, ESA_NEGACION));
  // A small squad member fits; the place says crouch.
  compor.m_Info.bAgacharse = 1;
  b->m_uFlagsBicho |= FL_BICHO_CANIJO;
  Da(ABicho(V_ESCONDETE, lugar));
  AlAlcance(lugar);
  // A place that asks for crouching adds this state between the walk and the hiding, so the unit
  // is down before he counts as an occupant.
  LlegaHasta(a, AUEsconderse::AGACHANDOSE);
  EXPECT_EQ(a->m_iEstado, AUEsconderse::AGACHANDOSE);
  LlegaHasta(a, AUEsconderse::ESCONDIDO);
  EXPECT_EQ(compor.m_Info.nCuantosHay, 1);
  // Hiding again while hidden: NEGACION and out.
  g_Voces.clear();
  // The refusal does more than answer no: it also takes the unit out, so the place's occupant
  // count falls back to 0.
  Da(ABicho(V_ESCONDETE, lugar));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(compor.m_Info.nCuantosHay, 0);
  EXPECT_EQ(Voces(), Voz(AUEsconderse::TIPO, ESA_NEGACION));
}

TEST_F(Escondite, OneThatStartsHiddenComesOutAtThePlace) {
  PreparaLugar("");
  auto* a = Accion<AUEsconderse>();
  lugar->m_aAngulo = 0x40000000u;
  // Sent straight to the action and not as an order, because the unit begins the mission inside.
  // There was no walk, so no entry point was recorded, and leaving has to use the place's own
  // position and sector.
  EXPECT_TRUE(a->RecibeMensaje(MSG_EMPIEZO_EN_ESCONDITE, reinterpret_cast<intptr_t>(lugar)));
  EXPECT_EQ(a->m_iEstado, AUEsconderse::ESCONDIDO);
  EXPECT_EQ(compor.m_Info.nCuantosHay, 1);
  a->Para(PARA_FIN);
  EXPECT_EQ(compor.m_Info.nCuantosHay, 0);
  EXPECT_FLOAT_EQ(b->m_Pos.vPos.x, 20.0f) << "the place, not the zero position";
  EXPECT_EQ(b->m_Pos.pSector, lugar->m_Pos.pSector);
}

TEST_F(Escondite, TheHidingActionRoundTripsByteForByteAndRefusesABadState) {
  AUEsconderse a;
  a.Init(nullptr);
  a.Liga(b, &c);
  a.m_iEstado = AUEsconderse::ESCONDIDO;
  a.m_pEscondite = lugar;
  a.m_bEscondido = 1;
  a.m_aiPalabrasSalida[0] = 3;
  // A negative value next to a positive one, to check that the exit words keep their sign when
  // saved.
  a.m_aiPalabrasSalida[1] = -4;
  // The sector is a pointer here, yet the loaded copy must point at the same sector of the world
  // again, which is checked below.
  a.m_PosEntrada = {{30, 50, 0}, En(30, 50)};
  a.m_aAnguloEntrada = 0x12345678u;
  a.m_bSalidaPorPalabras = 1;
  StreamMemoria s1;
  ASSERT_EQ(a.grabacargaDatos(true, &s1), 0);
  AUEsconderse x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(x.m_pEscondite, lugar);
  EXPECT_EQ(x.m_PosEntrada.pSector, En(30, 50));
  EXPECT_EQ(x.m_aAnguloEntrada, 0x12345678u);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  // State and byte have to agree. Each value is legal alone, but a load in which they contradict
  // each other is refused.
  a.m_bEscondido = 0;  // hidden state without the hidden byte
  StreamMemoria malo;
  ASSERT_EQ(a.grabacargaDatos(true, &malo), 0);
  test_support::LogCapture log;
  AUEsconderse y;
  EXPECT_NE(y.grabacargaDatos(false, &malo), 0);
  EXPECT_NE(log.text.find("ERR: AUEsconderse"), std::string::npos);
  // Returned to inactive before unlinking, since the forced values describe a hiding that never
  // took place.
  a.m_iEstado = AUEsconderse::INACTIVO;
  a.Desliga();
}

// ---- Burying and suits ----

TEST_F(Sigilo, UnseenBuriedLeavesTheListsAndSeenStaysInThem) {
  // Both passes share one action and one world, so the second also shows that coming out after the
  // first left the unit fit to be buried again.
  for (bool bVisto : {false, true}) {
    SCOPED_TRACE(bVisto);
    TOrdenUsuario o = Orden(V_ENTIERRATE);
    o.u.pos = {{60, 50, 0}, En(60, 50)};
    Da(o);
    auto* a = Accion<AUEnterrarse>();
    ASSERT_EQ(a->m_iEstado, AUEnterrarse::YENDO);
    // The flag is up for a single tick of the walk and is cleared before he digs. If the action
    // looked only at the moment of digging, the seen case would come out like the unseen one.
    if (bVisto) b->m_uFlagsBicho |= FL_BICHO_VISTO_POR_ALEMANES;
    c.Run();  // walking: the seen latch
    b->m_uFlagsBicho &= ~FL_BICHO_VISTO_POR_ALEMANES;
    Llega();
    c.Run();  // arrived: dig (nothing to play: done at once)
    c.Run();
    ASSERT_EQ(a->m_iEstado, AUEnterrarse::ENTERRADO);
    // Leaving or joining a list is put off until this call; without it the flags read next would
    // still show the old membership.
    w.AplicaListasDiferidas();
    // Seen while walking up, he stays in the visibility and collision lists although buried;
    // unseen, he is taken out of both.
    EXPECT_EQ((b->m_uFlagsListas & FL_LISTA_VISI) != 0, bVisto);
    EXPECT_EQ((b->m_uFlagsListas & FL_LISTA_CHOC) != 0, bVisto);
    c.Run();
    EXPECT_TRUE(c.GetInfo().m_uEstado & AUEnterrarse::FLAG_ENTERRADO);
    g_Voces.clear();
    Da(Orden(V_SAL_DEL_HOYO));
    EXPECT_FALSE(a->EstaActiva());
    EXPECT_EQ(Voces(), Voz(AUEnterrarse::TIPO, ESA_ORDEN_CUMPLIDA));
    // Coming out puts him back in both lists whichever way he was buried, again through the
    // deferred changes.
    w.AplicaListasDiferidas();
    EXPECT_TRUE(b->m_uFlagsListas & FL_LISTA_VISI);
    EXPECT_TRUE(b->m_uFlagsListas & FL_LISTA_CHOC);
  }
}

TEST_F(Sigilo, SuitVerbsFindTheirSuitAndThePatrolUniformIsTheSoldiers) {
  TInfoTraje info{};
  info.eTipo = TInfoTraje::UNIFORME;
  // Rank 1 decides which verb finds this suit: the corporal's verb refuses it, and the patrol verb
  // accepts it.
  info.eRango = 1;
  info.iZonaInvisiblePreso = -1;
  info.iDesgasteRestante = TInfoTraje::SIN_DESGASTE;
  CBicho* traje = Unidad("UNIFORME", {50, 50, 0});
  traje->m_eTipoInfoEspecial = INFO_ESPECIAL_TRAJE;
  // The unit points at a local of this test, so the link is cut on the last line, before info goes
  // out of scope while the world lives on.
  traje->m_pInfoEspecial = &info;
  Mete(traje);
  b->MeteEnContenedor(traje);
  auto* a = Accion<AUPonerseTraje>();
  TInfoAliado bits;
  a->RellenaInfo(&bits);
  // RellenaInfo works this bit out from what the unit carries, not from what he wears: no suit has
  // been put on yet.
  EXPECT_TRUE(bits.m_uPermisos[0] & (1u << 14)) << "a soldier's uniform is carried";
  Da(Orden(V_USA_DISFRAZ_CABO));
  EXPECT_EQ(Voces(), Voz(AUPonerseTraje::TIPO, ESA_NEGACION));
  EXPECT_EQ(c.GetTraje(), nullptr);
  g_Voces.clear();
  Da(Orden(V_USA_DISFRAZ_PATRULLERO));
  EXPECT_EQ(c.GetTraje(), traje);
  EXPECT_EQ(Voces(), Voz(AUPonerseTraje::TIPO, ESA_EMPEZAR));
  // There is no animation to wait for, so changing clothes is finished within the order itself.
  EXPECT_FALSE(a->EstaActiva());
  // The worn suit is known to the behaviour at once, but its kind and rank reach the member's
  // record with the tick.
  c.Run();
  EXPECT_EQ(c.GetInfo().m_eTraje, TInfoTraje::UNIFORME) << "the member's record shows the worn suit";
  EXPECT_EQ(c.GetInfo().m_eRangoTraje, 1);
  g_Voces.clear();
  Da(Orden(V_QUITAR_TRAJE));
  EXPECT_EQ(c.GetTraje(), nullptr);
  EXPECT_EQ(Voces(), Voz(AUPonerseTraje::TIPO, ESA_ORDEN_CUMPLIDA));
  c.Run();
  EXPECT_EQ(c.GetInfo().m_eTraje, NINGUNTRAJE);
  EXPECT_EQ(c.GetInfo().m_eRangoTraje, 0);
  traje->m_pInfoEspecial = nullptr;
}

TEST_F(Sigilo, BuryingAndSuitActionsRoundTripByteForByte) {
  AUEnterrarse e;
  e.Init(nullptr);
  e.Liga(b, &c);
  e.m_iEstado = AUEnterrarse::ENTERRADO;
  e.m_bEnterrado = 1;
  e.m_bVisto = 1;
  e.m_PosDestino = {{60, 50, 0}, En(60, 50)};
  StreamMemoria s1, s2;
  ASSERT_EQ(e.grabacargaDatos(true, &s1), 0);
  AUEnterrarse x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  AUPonerseTraje t;
  t.Init(nullptr);
  t.Liga(b, &c);
  t.m_iEstado = AUPonerseTraje::LEVANTANDOSE;
  // The knife stands in for a suit: what is tested is that the reference to a unit survives, and
  // loading accepts it without asking for a suit.
  t.m_pTraje = cuchillo;
  StreamMemoria t1, t2;
  ASSERT_EQ(t.grabacargaDatos(true, &t1), 0);
  AUPonerseTraje y;
  StreamMemoria leeT;
  leeT.datos = t1.datos;
  ASSERT_EQ(y.grabacargaDatos(false, &leeT), 0);
  EXPECT_EQ(y.m_pTraje, cuchillo);
  ASSERT_EQ(y.grabacargaDatos(true, &t2), 0);
  EXPECT_EQ(t1.datos, t2.datos);
  e.m_iEstado = AUEnterrarse::NUM_ESTADOS;
  StreamMemoria malo;
  ASSERT_EQ(e.grabacargaDatos(true, &malo), 0);
  test_support::LogCapture log;
  AUEnterrarse z;
  EXPECT_NE(z.grabacargaDatos(false, &malo), 0);
  // Both hand-set actions are made inactive before Desliga; e in particular still holds the state
  // that has just been refused.
  e.m_iEstado = AUEnterrarse::INACTIVO;
  t.m_iEstado = AUPonerseTraje::INACTIVO;
  e.Desliga();
  t.Desliga();
}

// ---- Arm's length ----

TEST_F(Sigilo, TheNeckBreakWalksThirtyUnitsBehindMatchesThePostureAndKills) {
  Da(ABicho(V_ROMPE_CUELLO, centinela));
  auto* a = Accion<AURomperCuello>();
  ASSERT_EQ(a->m_iEstado, AURomperCuello::YENDO_DETRAS);
  // Must be an ASSERT, because calling front() on an empty list is undefined.
  ASSERT_FALSE(g_pPathTool->pedidos.empty());
  // The sentry at 80 looks east, so his back is to the west: 80 - 30 = 50, with y unchanged.
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos.front().x, 50.0f) << "30 units behind a victim facing east";
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos.front().y, 50.0f);
  EXPECT_EQ(victima.Cuenta(MSG_TE_ACECHO_SIGILOSO), 1);
  // The victim is held in place from the start of the approach, so that he is not pushed aside
  // while the attacker lines up behind him.
  EXPECT_FALSE(motorVictima.bApartable);
  EXPECT_FALSE(a->EsInterrumpible());
  // The approach has two legs, first to the point behind the victim and then to the neck.
  // HastaElFinal moves the unit into reach for the second.
  LlegaHasta(a, AURomperCuello::YENDO_AL_CUELLO);
  HastaElFinal(a);
  EXPECT_EQ(victima.impactos, std::vector<int32_t>{3});
  EXPECT_EQ(victima.Cuenta(MSG_DEJO_DE_ACECHARTE_SIGILOSO), 1);
  EXPECT_TRUE(motorVictima.bApartable);
  EXPECT_EQ(Voces(), "") << "the neck-break says nothing";
}

TEST_F(Sigilo, ACrouchedVictimMakesTheSquadMemberCrouchAndBeingSeenAborts) {
  centinela->m_eEstadoFisico = FST_AGACHADO;
  Da(ABicho(V_ROMPE_CUELLO, centinela));
  auto* a = Accion<AURomperCuello>();
  // The posture is matched on reaching the point behind, before the last leg, so the squad member
  // is still short of the victim when he gets noticed.
  LlegaHasta(a, AURomperCuello::AGACHANDOSE);
  EXPECT_EQ(a->m_iEstado, AURomperCuello::AGACHANDOSE);
  b->m_uFlagsBicho |= FL_BICHO_VISTO_POR_ALEMANES;
  LlegaHasta(a, AURomperCuello::INACTIVO);
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_TRUE(victima.impactos.empty());
}

TEST_F(Sigilo, ASecondNeckBreakVictimTakesTheStalkOverSilently) {
  Da(ABicho(V_ROMPE_CUELLO, centinela));
  auto* a = Accion<AURomperCuello>();
  // Unlike the knife, the neck-break hands over without messages: the first victim is not told
  // that the stalk ended, nor the second that it began.
  Da(ABicho(V_ROMPE_CUELLO, segundo));
  EXPECT_EQ(a->m_pVictima, segundo);
  EXPECT_EQ(victima.Cuenta(MSG_DEJO_DE_ACECHARTE_SIGILOSO), 0);
  EXPECT_EQ(otra.Cuenta(MSG_TE_ACECHO_SIGILOSO), 0);
  Da(Orden(V_DEJA_DE_IR));
  EXPECT_EQ(a->m_iEstado, AURomperCuello::FRENANDO);
  LlegaHasta(a, AURomperCuello::INACTIVO);
  // The end of the stalk goes to whoever is the victim at that moment, so the second one hears of
  // it although he was never told of its start.
  EXPECT_EQ(otra.Cuenta(MSG_DEJO_DE_ACECHARTE_SIGILOSO), 1);
}

TEST_F(Sigilo, AStunLandsWithItsSoundAndThePushSettingPushesEveryTime) {
  auto* a = Accion<AUAtontar>();
  // The setting is tried twice in a row because a stop that cleared it would go unnoticed in a
  // single round: the second push would turn into a stun.
  for (bool bEmpuja : {false, true, true}) {
    SCOPED_TRACE(bEmpuja);
    victima.mensajes.clear();
    a->m_bEmpuja = bEmpuja ? 1 : 0;
    b->m_Pos.vPos = {50, 50, 0};
    Da(ABicho(V_ATONTA, centinela));
    ASSERT_EQ(a->m_iEstado, AUAtontar::YENDO);
    HastaElFinal(a);
    EXPECT_FALSE(a->EstaActiva());
    // Each blow sends one message or the other, never both: a push when the setting is on, a stun
    // when it is off.
    EXPECT_EQ(victima.Cuenta(MSG_TE_EMPUJO), bEmpuja ? 1 : 0);
    EXPECT_EQ(victima.Cuenta(MSG_ERES_ATONTADO), bEmpuja ? 0 : 1);
    EXPECT_EQ(a->m_bEmpuja, bEmpuja ? 1 : 0) << "the setting outlives the stop";
  }
  // The setting comes from the action's entry.
  mundo_prueba::Documento d("[ .EMPUJA 1 ]");
  AUAtontar x;
  ASSERT_EQ(x.Init(d.Raiz()), 0);
  EXPECT_EQ(x.m_bEmpuja, 1);
}

TEST_F(Sigilo, TheClubOrderWithoutAClubEndsSilentlyAndAnInterruptedBlowStillLands) {
  auto* a = Accion<AUAtontar>();
  // The squad member carries a knife but no club. The order ends without even a NEGACION, so the
  // player hears nothing.
  Da(ABicho(V_ATONTA_CON_PORRA, centinela));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), "");
  // Here even being hit does not hold back the pending blow, whereas an interrupted stab is
  // dropped in that case.
  for (int32_t iModo : {PARA_IMPACTO, PARA_NUEVA_ORDEN, PARA_FIN}) {
    SCOPED_TRACE(iModo);
    victima.mensajes.clear();
    a->m_iEstado = AUAtontar::ATONTANDO;
    a->m_pVictima = centinela;
    a->m_bGolpeDado = 0;
    a->Para(iModo);
    EXPECT_EQ(victima.Cuenta(MSG_ERES_ATONTADO), 1);
  }
}

TEST_F(Sigilo, OnlyAStunnedVictimIsGagged) {
  auto* a = Accion<AUAmordazar>();
  Da(ABicho(V_AMORDAZA, centinela));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), Voz(AUAmordazar::TIPO, ESA_NEGACION));
  g_Voces.clear();
  // The stun is set by hand on the victim, since the recorder only notes messages and does not
  // stun itself.
  centinela->m_uFlagsVisibilidad[0] |= FV_ATONTADO;
  Da(ABicho(V_AMORDAZA, centinela));
  HastaElFinal(a);
  EXPECT_EQ(victima.Cuenta(MSG_ERES_ATADO_Y_AMORDAZADO), 1);
  EXPECT_EQ(Voces(), Voz(AUAmordazar::TIPO, ESA_ORDEN_CUMPLIDA));
}

TEST_F(Sigilo, TheLastDoseRefillsFromAnAmpouleAndAnEmptySyringeEndsAtOnce) {
  // The syringe's record is just this count of doses, so the test can watch it change directly.
  int32_t iDosis = 1;
  CBicho* jeringuilla = Unidad("JERINGUILLA", {50, 50, 0});
  jeringuilla->m_eTipoInfoEspecial = INFO_ESPECIAL_JERINGUILLA;
  jeringuilla->m_pInfoEspecial = &iDosis;
  CBicho* ampolla = Unidad("AMPOLLA", {50, 50, 0});
  ampolla->m_eTipoInfoEspecial = INFO_ESPECIAL_AMPOLLA;
  Mete(jeringuilla);
  Mete(ampolla);
  b->MeteEnContenedor(jeringuilla);
  b->MeteEnContenedor(ampolla);
  auto* a = Accion<AUUsarJeringuilla>();
  TInfoAliado antes;
  a->RellenaInfo(&antes);
  EXPECT_EQ(antes.m_iDosisJeringuilla, 1);
  EXPECT_EQ(antes.m_iAmpollas, 1);
  struct Paso {
    int32_t iDosisDespues, nInyecciones;
    bool bAmpolla;
  } pasos[] = {{3, 1, false}, {2, 2, false}, {1, 3, false}, {0, 4, false}, {0, 4, false}};
  for (const Paso& k : pasos) {
    // HastaElFinal left him beside the victim, so each order starts from the same distance.
    b->m_Pos.vPos = {50, 50, 0};
    Da(ABicho(V_USA_JERINGUILLA, centinela));
    HastaElFinal(a);
    EXPECT_EQ(iDosis, k.iDosisDespues);
    EXPECT_EQ(victima.Cuenta(MSG_TE_INYECTO_UNA_DOSIS), k.nInyecciones);
    EXPECT_EQ(b->ContieneTipo(INFO_ESPECIAL_AMPOLLA), k.bAmpolla);
    EXPECT_EQ(jeringuilla->m_bEnUso, 0);
    // The record the backpack reads: the doses left and the ampoules to refill with.
    TInfoAliado info;
    a->RellenaInfo(&info);
    EXPECT_EQ(info.m_iDosisJeringuilla, k.iDosisDespues);
    EXPECT_EQ(info.m_iAmpollas, k.bAmpolla ? 1 : 0);
  }
  jeringuilla->m_pInfoEspecial = nullptr;
}

TEST_F(Sigilo, TheArmsLengthActionsRoundTripByteForByte) {
  AURomperCuello r;
  AUAtontar t;
  AUAmordazar m;
  AUUsarJeringuilla j;
  r.m_iEstado = AURomperCuello::MATANDO, r.m_pVictima = centinela, r.m_bAcechando = 1, r.m_bEnganchado = 1;
  t.m_iEstado = AUAtontar::ATONTANDO, t.m_pVictima = centinela, t.m_bGolpeDado = 1, t.m_bEmpuja = 1;
  // Records which object the blow calls for, here the club, so that a stun ordered with it stays
  // one after loading.
  t.m_iObjetoRequerido = INFO_ESPECIAL_PORRA;
  m.m_iEstado = AUAmordazar::AMORDAZANDO, m.m_pVictima = centinela;
  j.m_iEstado = AUUsarJeringuilla::INYECTANDO, j.m_pBlanco = centinela;
  // The state field is declared in each action and not in their common base, so the table carries
  // its address beside the action to let one loop change it in all four.
  const struct {
    CAcUsuario* a;
    int32_t* pEstado;
  } casos[] = {{&r, &r.m_iEstado}, {&t, &t.m_iEstado}, {&m, &m.m_iEstado}, {&j, &j.m_iEstado}};
  for (const auto& k : casos) {
    CAcUsuario* a = k.a;
    SCOPED_TRACE(a->GetTipo());
    // Marked by hand in place of a call to Init, since these actions are built outside the
    // behaviour.
    a->m_bInicializado = 1;
    a->Liga(b, &c);
    StreamMemoria s1, s2;
    ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
    StreamMemoria lee;
    lee.datos = s1.datos;
    ASSERT_EQ(a->grabacargaDatos(false, &lee), 0);
    EXPECT_EQ(lee.DameRestantes(), 0u);
    ASSERT_EQ(a->grabacargaDatos(true, &s2), 0);
    EXPECT_EQ(s1.datos, s2.datos);
    // A state past the last is refused.
    *k.pEstado = 9;
    StreamMemoria malo;
    ASSERT_EQ(a->grabacargaDatos(true, &malo), 0);
    test_support::LogCapture log;
    EXPECT_NE(a->grabacargaDatos(false, &malo), 0);
    EXPECT_EQ(a->m_bInicializado, 0);
    // A refused load also returns the state to 0, so the bad value is not left behind in the
    // action.
    EXPECT_EQ(*k.pEstado, 0);
    a->Desliga();
  }
}

// ---- Interrogation ----

TEST_F(Sigilo, AnInterrogationAsksOnlyOnceFacingAndAYesRaisesTheQuestionsEvent) {
  // The four letters packed with the first in the highest byte: 0x43, 0x4C, 0x41, 0x56 make
  // 0x434C4156. It has to match the word after .PREGUNTA in kAcciones.
  constexpr int32_t kClav = ('C' << 24) | ('L' << 16) | ('A' << 8) | 'V';
  ASSERT_EQ(intendencia.suscripciones.size(), 1u) << "subscribed when linked";
  EXPECT_EQ(intendencia.suscripciones[0].first, kClav);
  // The subscriber is the unit, not the action, so the trigger would arrive through the unit's
  // messages.
  EXPECT_EQ(intendencia.suscripciones[0].second, b);
  centinela->m_uFlagsCursor |= FL_CUR_INTERROGABLE | FL_CUR_DISTRAIBLE;
  Da(ABicho(V_INTERROGA_A_BICHO, centinela));
  auto* a = Accion<AUInterrogar>();
  ASSERT_EQ(a->m_iEstado, AUInterrogar::YENDO_A_INTERROGAR);
  EXPECT_EQ(Voces(), Voz(AUInterrogar::TIPO, ESA_EMPEZAR));
  Da(Orden(V_PREGUNTA_A_BICHO));
  EXPECT_EQ(victima.Cuenta(MSG_PREGUNTA_DE_BICHO), 0) << "nobody is asked on the way";
  AlAlcance(centinela);
  LlegaHasta(a, AUInterrogar::INTERROGANDO);
  ASSERT_EQ(a->m_iEstado, AUInterrogar::INTERROGANDO);
  EXPECT_EQ(victima.Cuenta(MSG_TE_EMPIEZO_A_INTERROGAR), 1);
  EXPECT_EQ(c.m_iModo, CComporUsuario::MODO_INTERROGANDO);
  Da(Orden(V_PREGUNTA_A_BICHO));
  EXPECT_TRUE(intendencia.eventos.empty()) << "a no raises nothing";
  EXPECT_TRUE(a->EstaActiva());
  // From here on the victim says yes. The earlier question got the default 0, which raised no
  // event and left the interrogation open for another try.
  victima.bRespuesta = 1;
  Da(Orden(V_PREGUNTA_A_BICHO));
  EXPECT_EQ(intendencia.eventos, std::vector<int32_t>{kClav});
  // The mission logic fake only records events, so the trigger is delivered by hand. It is this
  // message that marks the question as answered, not the yes itself.
  EXPECT_TRUE(a->RecibeMensaje(MSG_TRIGGER, kClav));
  EXPECT_EQ(a->m_bRespondida, 1);
  g_Voces.clear();
  Da(Orden(V_DEJA_DE_INTERROGAR));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(victima.Cuenta(MSG_TE_DEJO_DE_INTERROGAR), 1);
  EXPECT_EQ(c.m_iModo, CComporUsuario::MODO_NORMAL);
  EXPECT_EQ(c.GetInterrogado(), nullptr);
  EXPECT_EQ(Voces(), Voz(AUInterrogar::TIPO, ESA_ORDEN_CUMPLIDA));
}

TEST_F(Sigilo, AUnitThatCannotBeQuestionedIsRefusedAndAStopOnTheWayTellsNobody) {
  auto* a = Accion<AUInterrogar>();
  Da(ABicho(V_INTERROGA_A_BICHO, centinela));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), Voz(AUInterrogar::TIPO, ESA_NEGACION));
  centinela->m_uFlagsCursor |= FL_CUR_INTERROGABLE;
  Da(ABicho(V_INTERROGA_A_BICHO, centinela));
  ASSERT_TRUE(a->EstaActiva());
  // The victim hears of an end only if the questioning had begun, and on the way it has not.
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(victima.Cuenta(MSG_TE_DEJO_DE_INTERROGAR), 0);
  // The saved form: state, question, answered byte, target.
  AUInterrogar x;
  x.m_bInicializado = 1;
  x.Liga(b, &c);
  x.m_iEstado = AUInterrogar::INTERROGANDO, x.m_pBlanco = centinela, x.m_iPregunta = 77, x.m_bRespondida = 1;
  StreamMemoria s1, s2;
  ASSERT_EQ(x.grabacargaDatos(true, &s1), 0);
  AUInterrogar y;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(y.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(y.m_pBlanco, centinela);
  EXPECT_EQ(y.m_iPregunta, 77);
  ASSERT_EQ(y.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  // Out of range for the state. The refused bytes are read into y, which had already loaded a good
  // record, so an earlier success does not soften the check.
  x.m_iEstado = 5;
  StreamMemoria malo;
  ASSERT_EQ(x.grabacargaDatos(true, &malo), 0);
  test_support::LogCapture log;
  EXPECT_NE(y.grabacargaDatos(false, &malo), 0);
  x.m_iEstado = AUInterrogar::INACTIVA;
  x.Desliga();
}

// ---- Seeds ----

TEST(SemillasSigilo, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  // This test runs without the fixture, so it keeps the global rows and services and puts them
  // back at the end itself.
  const auto filasAntes = g_RegistroAccionesUsuario.GetFilas();
  const TServiciosManejables manAntes = g_ServiciosManejables;
  g_RegistroAccionesUsuario.SetFilas(g_Filas);
  g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
  CBicho uno;
  // The single unit in the table, so a reference inside a record can resolve to this one and to no
  // other.
  uno.SetToken("B");
  TablaBichos tabla;
  tabla.Anota(&uno);
  ScopedMundoGrabacarga servicio(tabla);
  test_support::LogCapture log;
  // File names without their extension, each with whether the load must succeed. The refused ones
  // are records in which something is out of range, absent or cut short.
  const struct {
    const char* szNombre;
    bool bCarga;
  } kCasos[] = {{"acuchillando", true},         {"acuchillar_estado_7", false}, {"acuchillar_sin_victima", false},
                {"acuchillar_dado_2", false},   {"acuchillar_cortado", false},  {"escondido", true},
                {"esconderse_estado_6", false}, {"escondido_sin_byte", false},  {"esconderse_sin_lugar", false},
                {"enterrado", true},            {"enterrarse_estado_5", false}, {"poniendose_traje", true},
                {"traje_sin_traje", false},     {"rompiendo_cuello", true},     {"romper_cuello_estado_8", false},
                {"atontando", true},            {"atontar_objeto_5", false},    {"amordazando", true},
                {"amordazar_sin_victima", false}, {"inyectando", true},         {"jeringuilla_estado_5", false}};
  for (const auto& k : kCasos) {
    SCOPED_TRACE(k.szNombre);
    StreamMemoria sem;
    std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_usuario/" + k.szNombre + ".bin",
                     std::ios::binary);
    sem.datos.assign(std::istreambuf_iterator<char>(in), {});
    // A file that could not be opened also leaves no bytes. Without this check it would pass as a
    // correctly refused record.
    ASSERT_FALSE(sem.datos.empty());
    CComporUsuario c;
    EXPECT_EQ(c.grabacarga(false, &sem) == 0, k.bCarga);
    if (k.bCarga) {
      EXPECT_EQ(sem.DameRestantes(), 0u);
      // The comparison is between two saves of our own, not with the file: load, save, load that,
      // save again, and both saves must match.
      StreamMemoria otra, tercera;
      ASSERT_EQ(c.grabacarga(true, &otra), 0);
      CComporUsuario d;
      ASSERT_EQ(d.grabacarga(false, &otra), 0);
      ASSERT_EQ(d.grabacarga(true, &tercera), 0);
      EXPECT_EQ(tercera.datos, otra.datos);
      d.Desliga();
    }
    // Done for refused records as well, since a load may have linked part of the behaviour before
    // it failed.
    c.Desliga();
  }
  g_ServiciosManejables = manAntes;
  g_RegistroAccionesUsuario.SetFilas(filasAntes);
}

// ---- The drink and the examination ----

// A bottle of the test: its record is its drinks left.
struct Botella {
  int32_t iTragos;
  CBicho* b;
};

TEST_F(Sigilo, ADrinkIsHandedOnArrivalAndTheLastOneTakesTheBottleAway) {
  // Two drinks are enough for both outcomes: the first leaves the bottle in the pack, and the
  // second uses it up.
  Botella botella{2, Unidad("BOTELLA", {50, 50, 0})};
  botella.b->m_eTipoInfoEspecial = INFO_ESPECIAL_BOTELLA;
  botella.b->m_pInfoEspecial = &botella.iTragos;
  Mete(botella.b);
  b->MeteEnContenedor(botella.b);
  auto* a = Accion<AUEmborrachar>();
  AlAlcance(centinela);
  // A crouched squad member stands up before handing the drink.
  b->m_eEstadoFisico = FST_AGACHADO;
  Da(ABicho(V_EMBORRACHA_BICHO, centinela));
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_iEstado, AUEmborrachar::YENDO_A_EMBORRACHAR);
  EXPECT_EQ(botella.b->m_bEnUso, 1);
  EXPECT_TRUE(c.GetActuando());
  LlegaHasta(a, AUEmborrachar::LEVANTANDOSE_PARA_EMBORRACHAR);
  EXPECT_EQ(victima.Cuenta(MSG_TOMATE_UN_TRAGO), 0);
  EXPECT_EQ(a->m_iEstado, AUEmborrachar::LEVANTANDOSE_PARA_EMBORRACHAR);
  // Stopped while standing up, the action hands over nothing and uses no drink; the bottle still
  // holds 2 for the next order.
  Da(Orden(V_DEJA_DE_EMBORRACHAR));
  EXPECT_FALSE(a->EstaActiva());
  // Standing, the drink goes on arrival.
  b->m_eEstadoFisico = FST_ANDANDO;
  Da(ABicho(V_EMBORRACHA_BICHO, centinela));
  for (int i = 0; i < 5 && a->EstaActiva(); ++i) {
    Llega();
    c.Run();
  }
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(victima.Cuenta(MSG_TOMATE_UN_TRAGO), 1);
  // The drink is taken from the bottle when it is handed over: 2 becomes 1, and the bottle stays
  // in the container.
  EXPECT_EQ(botella.iTragos, 1);
  TInfoAliado info;
  a->RellenaInfo(&info);
  EXPECT_EQ(info.m_iTragosBotella, 1) << "the drinks left, for the backpack";
  EXPECT_EQ(botella.b->m_bEnUso, 0);
  EXPECT_FALSE(c.GetActuando());
  EXPECT_EQ(botella.b->m_pContenidoEn, b);
  // The last drink: the bottle leaves the container, is hidden and leaves the world.
  Da(ABicho(V_EMBORRACHA_BICHO, centinela));
  for (int i = 0; i < 5 && a->EstaActiva(); ++i) {
    Llega();
    c.Run();
  }
  EXPECT_EQ(victima.Cuenta(MSG_TOMATE_UN_TRAGO), 2);
  EXPECT_EQ(botella.iTragos, 0);
  EXPECT_EQ(botella.b->m_pContenidoEn, nullptr);
  EXPECT_FALSE(b->ContieneTipo(INFO_ESPECIAL_BOTELLA));
  // The unit is marked for destruction and not deleted on the spot, so its pointer can still be
  // read here.
  EXPECT_NE(botella.b->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR, 0u);
  // No bottle left: the order ends at once.
  Da(ABicho(V_EMBORRACHA_BICHO, centinela));
  EXPECT_FALSE(a->EstaActiva());
  botella.b->m_pInfoEspecial = nullptr;
}

TEST_F(Sigilo, ATiedUpOrDeadGermanGetsNoDrinkAndStopOrdersEndTheWalk) {
  int32_t iTragos = 3;
  CBicho* pBotella = Unidad("BOTELLA", {50, 50, 0});
  pBotella->m_eTipoInfoEspecial = INFO_ESPECIAL_BOTELLA;
  pBotella->m_pInfoEspecial = &iTragos;
  Mete(pBotella);
  b->MeteEnContenedor(pBotella);
  auto* a = Accion<AUEmborrachar>();
  // A bound victim cannot drink, so the order is dropped before the walk. The flag is then removed
  // to show that it was the sole obstacle.
  centinela->m_uFlagsVisibilidad[0] |= FV_ATADO_Y_AMORDAZADO;
  Da(ABicho(V_EMBORRACHA_BICHO, centinela));
  EXPECT_FALSE(a->EstaActiva());
  centinela->m_uFlagsVisibilidad[0] &= ~FV_ATADO_Y_AMORDAZADO;
  Da(ABicho(V_EMBORRACHA_BICHO, centinela));
  ASSERT_TRUE(a->EstaActiva());
  Da(Orden(V_DEJA_DE_EMBORRACHAR));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(pBotella->m_bEnUso, 0);
  // Dead during the walk: the action ends without a drink.
  Da(ABicho(V_EMBORRACHA_BICHO, centinela));
  // Checked while walking, not just when the order is given. The drinks stay at 3, so nothing is
  // spent on a dead man.
  centinela->m_uFlagsBicho |= FL_BICHO_MUERTO;
  c.Run();
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(victima.Cuenta(MSG_TOMATE_UN_TRAGO), 0);
  EXPECT_EQ(iTragos, 3);
  pBotella->m_pInfoEspecial = nullptr;
}

TEST_F(Sigilo, AnExaminationMarksTheTargetOnArrivalUntilItIsStopped) {
  auto* a = Accion<AUExaminar>();
  Da(ABicho(V_EXAMINA_BICHO, centinela));
  EXPECT_FALSE(a->EstaActiva()) << "not examinable";
  EXPECT_EQ(Voces(), Voz(AUExaminar::TIPO, ESA_NEGACION));
  g_Voces.clear();
  centinela->m_uFlagsCursor |= FL_CUR_EXAMINABLE;
  Da(ABicho(V_EXAMINA_BICHO, centinela));
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(Voces(), Voz(AUExaminar::TIPO, ESA_EMPEZAR));
  // Stopped before the arrival: another's mark is left alone.
  centinela->m_uFlagsBicho |= FL_ESTAN_EXAMINANDOLO;
  // The mark set by hand belongs to somebody else. The action gives way to it, and since it had
  // not yet placed its own, it must leave that one standing.
  c.Run();
  EXPECT_FALSE(a->EstaActiva()) << "somebody else examines it";
  EXPECT_NE(centinela->m_uFlagsBicho & FL_ESTAN_EXAMINANDOLO, 0u);
  centinela->m_uFlagsBicho &= ~FL_ESTAN_EXAMINANDOLO;
  Da(ABicho(V_EXAMINA_BICHO, centinela));
  AlAlcance(centinela);
  LlegaHasta(a, AUExaminar::EXAMINADO);
  EXPECT_EQ(a->m_iEstado, AUExaminar::EXAMINADO);
  EXPECT_NE(centinela->m_uFlagsBicho & FL_ESTAN_EXAMINANDOLO, 0u);
  g_Voces.clear();
  // This time the mark is the action's own, placed on arrival, so stopping removes it and the
  // target can be examined again.
  Da(Orden(V_DEJA_DE_EXAMINAR));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), Voz(AUExaminar::TIPO, ESA_ORDEN_CUMPLIDA));
  EXPECT_EQ(centinela->m_uFlagsBicho & FL_ESTAN_EXAMINANDOLO, 0u);
}

TEST_F(Sigilo, TheDrinkAndExaminationRoundTripByteForByteAndRefuseABadState) {
  AUEmborrachar e;
  AUExaminar x;
  e.m_iEstado = AUEmborrachar::YENDO_A_EMBORRACHAR, e.m_pBlanco = centinela;
  x.m_iEstado = AUExaminar::EXAMINADO, x.m_pBlanco = centinela;
  const struct {
    CAcUsuario* a;
    int32_t* pEstado;
    // The target's address is needed too, because the second refused record below keeps a legal
    // state and loses its target.
    CBicho** ppBlanco;
  } casos[] = {{&e, &e.m_iEstado, &e.m_pBlanco}, {&x, &x.m_iEstado, &x.m_pBlanco}};
  for (const auto& k : casos) {
    CAcUsuario* a = k.a;
    SCOPED_TRACE(a->GetTipo());
    a->m_bInicializado = 1;
    a->Liga(b, &c);
    StreamMemoria s1, s2;
    ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
    StreamMemoria lee;
    lee.datos = s1.datos;
    ASSERT_EQ(a->grabacargaDatos(false, &lee), 0);
    EXPECT_EQ(lee.DameRestantes(), 0u);
    EXPECT_EQ(*k.ppBlanco, centinela);
    ASSERT_EQ(a->grabacargaDatos(true, &s2), 0);
    EXPECT_EQ(s1.datos, s2.datos);
    // A state past the last, and an active one without a target, are refused.
    for (auto [iEstado, pBlanco] : {std::pair{9, centinela}, std::pair{1, static_cast<CBicho*>(nullptr)}}) {
      // The refusal of the previous pair cleared this byte, so it is set again before the next bad
      // record is written.
      a->m_bInicializado = 1;
      *k.pEstado = iEstado;
      *k.ppBlanco = pBlanco;
      StreamMemoria malo;
      ASSERT_EQ(a->grabacargaDatos(true, &malo), 0);
      test_support::LogCapture log;
      EXPECT_NE(a->grabacargaDatos(false, &malo), 0);
      EXPECT_EQ(a->m_bInicializado, 0);
      EXPECT_EQ(*k.pEstado, 0);
      EXPECT_NE(log.text.find("ERR: "), std::string::npos);
    }
    a->Desliga();
  }
}

// ---- The distraction ----

// Within reach and facing the German (within 2 degrees): delivered at once, the behaviour
// distracting him; a look order then goes to him with its point; stopping ends the distraction.
TEST_F(Sigilo, ADistractionInReachAndFacingIsDeliveredAtOnceAndOutlivesTheAction) {
  auto* a = Accion<AUDistraerAleman>();
  Da(ABicho(V_DISTRAE_A_BICHO, centinela));
  EXPECT_FALSE(a->EstaActiva()) << "not distractable";
  EXPECT_EQ(Voces(), Voz(AUDistraerAleman::TIPO, ESA_NEGACION));
  g_Voces.clear();
  centinela->m_uFlagsCursor |= FL_CUR_DISTRAIBLE;
  // Ten units from the German at 80 and at angle 0, looking at him. Both distance and direction
  // are already right, so neither the walk nor the turn is needed.
  b->m_Pos.vPos = {70, 50, 0};
  b->m_aAngulo = 0;  // facing east, the German 10 units ahead
  Da(ABicho(V_DISTRAE_A_BICHO, centinela));
  // The action is over at once, but the distraction is not: the behaviour keeps the German and its
  // own mode until the order to stop.
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(victima.Cuenta(MSG_TE_ESTOY_DISTRAYENDO), 1);
  EXPECT_EQ(c.GetDistraido(), centinela);
  EXPECT_EQ(c.m_iModo, CComporUsuario::MODO_DISTRAYENDO);
  EXPECT_EQ(Voces(), "");
  // Look there: the point goes to the distracted German.
  TOrdenUsuario mira = Orden(V_ORDENA_MIRAR);
  // A point order after the delivery goes to the German the behaviour remembers; the order itself
  // names no unit.
  mira.u.pos = {{90, 60, 0}, centinela->m_Pos.pSector};
  Da(mira);
  EXPECT_EQ(victima.Cuenta(MSG_MIRA_HACIA_ALLI), 1);
  EXPECT_FALSE(a->EstaActiva());
  Da(Orden(V_DEJA_DE_DISTRAER));
  EXPECT_EQ(c.GetDistraido(), nullptr);
  EXPECT_EQ(c.m_iModo, CComporUsuario::MODO_NORMAL);
  EXPECT_EQ(Voces(), Voz(AUDistraerAleman::TIPO, ESA_ORDEN_CUMPLIDA));
  // Nobody distracted: a go order is refused.
  g_Voces.clear();
  TOrdenUsuario ve = Orden(V_ORDENA_IR_A_PUNTO);
  ve.u.pos = mira.u.pos;
  // The same kind of order once the distraction has ended: with no remembered German there is
  // nobody to send, so it is refused and no message goes out.
  Da(ve);
  EXPECT_EQ(victima.Cuenta(MSG_TE_MANDO_A_PUNTO), 0);
  EXPECT_EQ(Voces(), Voz(AUDistraerAleman::TIPO, ESA_NEGACION));
}

// Out of reach: he walks up, and on arrival turns to the German, then delivers; a German that
// stops being distractable on the way ends the action without a message.
TEST_F(Sigilo, ADistractionOutOfReachWalksUpTurnsAndDelivers) {
  auto* a = Accion<AUDistraerAleman>();
  centinela->m_uFlagsCursor |= FL_CUR_DISTRAIBLE;
  // 180 units from the German, too far to deliver at once, so the action has to start with the
  // walk.
  b->m_Pos.vPos = {-100, 50, 0};
  Da(ABicho(V_DISTRAE_A_BICHO, centinela));
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_iEstado, AUDistraerAleman::YENDO_A_DISTRAER);
  EXPECT_EQ(Voces(), Voz(AUDistraerAleman::TIPO, ESA_EMPEZAR));
  // The flag is looked at again during the walk. The action drops out on the next tick, before any
  // message was sent.
  centinela->m_uFlagsCursor &= ~FL_CUR_DISTRAIBLE;
  c.Run();
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(victima.Cuenta(MSG_TE_ESTOY_DISTRAYENDO), 0);
  centinela->m_uFlagsCursor |= FL_CUR_DISTRAIBLE;
  Da(ABicho(V_DISTRAE_A_BICHO, centinela));
  // Set down near the German but looking the wrong way: from (70, 60) he is at +10 in x and -10 in
  // y. The arrival alone is therefore not enough, and the turn must come before the delivery.
  b->m_Pos.vPos = {70, 60, 0};
  b->m_aAngulo = 0x40000000u;  // facing north, the German to the south-east
  for (int i = 0; i < 10 && a->EstaActiva(); ++i) {
    Llega();
    c.Run();
  }
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(victima.Cuenta(MSG_TE_ESTOY_DISTRAYENDO), 1);
  EXPECT_EQ(c.GetDistraido(), centinela);
  // The German sends him away: a running action stops at once.
  c.SetDistraido(nullptr);
  b->m_Pos.vPos = {-100, 50, 0};
  Da(ABicho(V_DISTRAE_A_BICHO, centinela));
  ASSERT_TRUE(a->EstaActiva());
  // Sent straight to the action while it is still walking; returning true means that it took the
  // message as its own.
  EXPECT_TRUE(a->RecibeMensaje(MSG_NO_ME_DISTRAIGAS, 0));
  EXPECT_FALSE(a->EstaActiva());
}

TEST_F(Sigilo, TheDistractionRoundTripsByteForByteAndRefusesABadKind) {
  AUDistraerAleman a;
  a.m_bInicializado = 1;
  a.Liga(b, &c);
  a.m_iEstado = AUDistraerAleman::GIRANDO_PARA_DISTRAER;
  a.m_iDistraccion = AUDistraerAleman::ORDENAR_QUE_VAYA;
  a.m_pBlanco = centinela;
  a.m_Pos = {{1, 2, 3}, centinela->m_Pos.pSector};
  StreamMemoria s1, s2;
  ASSERT_EQ(a.grabacargaDatos(true, &s1), 0);
  StreamMemoria lee;
  lee.datos = s1.datos;
  AUDistraerAleman x;
  // Linked like the one that saved, and therefore unlinked at the end together with it.
  x.Liga(b, &c);
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_pBlanco, centinela);
  EXPECT_EQ(x.m_iDistraccion, AUDistraerAleman::ORDENAR_QUE_VAYA);
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  // A state past the last, a legal state with a kind of distraction past the last, and a negative
  // state. The middle pair shows that the kind is checked separately from the state.
  for (auto [iEstado, iDistraccion] : {std::pair{9, 0}, std::pair{1, 4}, std::pair{-1, 0}}) {
    // Cleared by the refusal in the previous round, just as the state was set to 0, so all three
    // fields are written again for each bad record.
    a.m_bInicializado = 1;
    a.m_iEstado = iEstado;
    a.m_iDistraccion = iDistraccion;
    StreamMemoria malo;
    ASSERT_EQ(a.grabacargaDatos(true, &malo), 0);
    test_support::LogCapture log;
    EXPECT_NE(a.grabacargaDatos(false, &malo), 0);
    EXPECT_EQ(a.m_bInicializado, 0);
    EXPECT_EQ(a.m_iEstado, 0);
    EXPECT_NE(log.text.find("ERR: AUDistraerAleman"), std::string::npos);
  }
  a.Desliga();
  x.Desliga();
}

}  // namespace

}  // namespace VELTA_UNICO
