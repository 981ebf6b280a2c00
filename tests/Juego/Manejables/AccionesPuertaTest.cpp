// Doors, switches and wire worked by a squad member, against a scripted path tool and turning
// motor: the sector door opened or closed from the cheaper side, a switch worked once (also when
// the activation is cut short), a door knocked on or broken down with the sounds the enemy hears,
// the acting byte of a crouched member, a fence cut with the pliers (also when the cut is cut
// short), the blow-torch, the lockpick and key and the safe (each also when cut short), the
// whistle and the radio set, the decoy switched by its trigger and laid, the doll let go, and the
// saved forms with their refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "AccionesConVoz.h"
#include "ConAnimacion.h"
#include "MundoGrabaFijos.h"
#include "SemillasUsuario.h"
#include "Base/MatematicaDet.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AUGolpearPared.h"
#include "Juego/Manejables/AUUsarTenazas.h"
#include "Juego/Manejables/AccionesAparatos.h"
#include "Juego/Manejables/AccionesHerramientas.h"
#include "Juego/Manejables/AccionesPuerta.h"
#include "Juego/Manejables/AccionesSenuelo.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/InfoSenuelo.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "Utils/GrabaCarga.h"

namespace VELTA_UNICO {

namespace {

// Turns take no time: both overloads end in the short one, which writes the angle into the unit
// and reports CUMPLIDO, so a turning action can go on at its next look. The second argument of the
// long form is dropped.
struct MotorGiro final : Motor {
  void Gira(uint32_t a, int32_t) override { Gira(a); }
  void Gira(uint32_t a) override {
    ++nGiros;
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
  void Para() override {}
  int32_t nGiros = 0;
};

// The logical sounds raised, as their codes.
struct SonidosGrabados final : ISonidosLogicos {
  int32_t Init() override { return 0; }
  void Run() override {}
  int32_t SetRadio(uint32_t, float) override { return 0; }
  // The two lists grow together, so an index means the same sound in both. Place and sector are
  // not kept, and the answer is true, as for a sound that was raised.
  bool Emite(uint32_t uFli, const TVector3&, CSector*, IBicho* pEmisor) override {
    codigos.push_back(uFli);
    emisores.push_back(pEmisor);
    return true;
  }
  std::vector<uint32_t> codigos;
  std::vector<IBicho*> emisores;
};

using acciones_prueba::Crea;
using acciones_prueba::CreaQuieta;
using acciones_prueba::g_Voces;

// SetUp installs these rows, so each name in kAcciones must have one. AUApostarse is made by
// CreaQuieta instead of from its own class, which keeps the watch out of these tests.
TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUAbrirPuertaInterior", &Crea<AUAbrirPuertaInterior>},
    {"AUUsarInterruptor", &Crea<AUUsarInterruptor>},
    {"AUDerribarPuerta", &Crea<AUDerribarPuerta>},
    {"AUUsarTenazas", &Crea<AUUsarTenazas>},
    {"AUUsarSoplete", &Crea<AUUsarSoplete>},
    {"AUForzarCerradura", &Crea<AUForzarCerradura>},
    {"AUAbrirCajaFuerte", &Crea<AUAbrirCajaFuerte>},
    {"AUSilbato", &Crea<AUSilbato>},
    {"AUUsarRadio", &Crea<AUUsarRadio>},
    {"AUApostarse", &CreaQuieta},
    {"AUGolpearPared", &Crea<AUGolpearPared>},
    {"AUManejarSenuelo", &Crea<AUManejarSenuelo>},
    {"AUPonerSenuelo", &Crea<AUPonerSenuelo>},
    {"AUUsarMuneco", &Crea<AUUsarMuneco>},
};
// Only the switch action gets a setting here: the kind rueda, which together with the generic kind
// makes the mask of 5 that the settings test expects.
constexpr const char* kAcciones =
    ".ACCIONES ( ( AUAbrirPuertaInterior [ ] ) ( AUUsarInterruptor [ .INTERRUPTORES ( rueda ) ] ) "
    "( AUDerribarPuerta [ ] ) ( AUUsarTenazas [ ] ) ( AUUsarSoplete [ ] ) ( AUForzarCerradura [ ] ) "
    "( AUAbrirCajaFuerte [ ] ) ( AUSilbato [ ] ) ( AUUsarRadio [ ] ) ( AUApostarse [ ] ) ( AUGolpearPared [ ] ) "
    "( AUManejarSenuelo [ ] ) ( AUPonerSenuelo [ ] ) ( AUUsarMuneco [ ] ) )";

// Beside the unit: ten units east of it, in its sector.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  // Only the second unit counts, and the search cannot fail. For a member standing at x = 50 the
  // spot is x = 60, the place where the doll tests expect the drop.
  auto* p = static_cast<CBicho*>(pOtro);
  *pPos = {p->m_Pos.vPos.x + 10.0f, p->m_Pos.vPos.y, p->m_Pos.vPos.z};
  *ppSector = p->m_Pos.pSector;
  return true;
}

// The path tool created last, borrowed by the tests: they read the points asked for in pedidos and
// write its answers into estados. DestruyePathTool ends its life.
PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

// The member stands at (50, 50) with one target in each direction: the sector door east, the door
// north, the switch west and the fence south. Each target's behaviour is a recorder, so an action
// is judged by the messages its target received, and a test changes a door or fence by writing
// into the info record here.
struct AccionesPuerta : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  std::unique_ptr<SonidosGrabados> sonidos = std::make_unique<SonidosGrabados>();
  MotorGiro motor;
  CComporUsuario c;
  CBicho* b = nullptr;
  CBicho* puertaSector = nullptr;  // a sector door east of the unit
  CBicho* puerta = nullptr;        // a closed door north of it
  CBicho* interruptor = nullptr;
  CBicho* alambrada = nullptr;  // a wire fence south of the unit
  CBicho* tenazas = nullptr;    // carried
  fijos_prueba::Registro oyeSector, oyePuerta, oyeInterruptor, oyeAlambrada;
  TInfoPuertaSector infoSector;
  TInfoPuerta infoPuerta;
  TInfoAlambrada infoAlambrada;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    graba.m = this;
    // The services and action rows go in before Prepara builds the behaviour from kAcciones;
    // Restaura undoes them in TearDown.
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, BuscaAlLado, g_Filas);
    // The world gets a bare pointer and sonidos keeps the ownership, so TearDown clears the
    // pointer before the fixture goes away.
    w.m_pSonidosLogicos = sonidos.get();
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    puertaSector = Fijo("PUERTA_SECTOR", {80, 50, 0}, INFO_ESPECIAL_PUERTA_SECTOR, &infoSector, oyeSector);
    // Seen from the unit at x = 50, one side of the door is 20 units away and the other 40, which
    // makes posP0 the cheaper one to walk to.
    infoSector.posP0 = {{70, 50, 0}, En(70, 50)};
    infoSector.posP1 = {{90, 50, 0}, En(90, 50)};
    puerta = Fijo("PUERTA", {50, 90, 0}, INFO_ESPECIAL_PUERTA, &infoPuerta, oyePuerta);
    interruptor = Fijo("INTERRUPTOR", {20, 50, 0}, 0, nullptr, oyeInterruptor);
    alambrada = Fijo("ALAMBRADA", {50, 20, 0}, INFO_ESPECIAL_ALAMBRADA, &infoAlambrada, oyeAlambrada);
    // The two handling points lie north and south of the fence, 20 and 40 units from the unit.
    infoAlambrada.posA = {{50, 10, 0}, En(50, 10)};
    infoAlambrada.posB = {{50, 30, 0}, En(50, 30)};
    Mete(b);
    b->AseguraInventario();
    tenazas = Unidad("TENAZAS", {50, 50, 0});
    tenazas->m_eTipoInfoEspecial = INFO_ESPECIAL_TENAZAS;
    Mete(tenazas);
    b->MeteEnContenedor(tenazas);
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();
  }
  void TearDown() override {
    // The outlines handed out by AlAlcance are members of the fixture, so no unit may keep a
    // pointer to one when the world is taken down. The motor and the sound recorder are detached
    // below for the same reason.
    for (CBicho* p : todos) p->m_pVolColision = nullptr;
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    w.m_pSonidosLogicos = nullptr;
    VaciaListaAliados();
    servicios.Restaura();
    fijos_prueba::Mundo::TearDown();
  }
  // Kind, record and recorder are set before the unit enters the world. The record is borrowed and
  // not copied, so a later write to it is seen by the action at its next look, which the tests use
  // to change a door during the walk.
  CBicho* Fijo(const char* szToken, TVector3 v, int32_t iTipo, void* pInfo, fijos_prueba::Registro& oye) {
    CBicho* p = Unidad(szToken, v);
    p->m_eTipoInfoEspecial = iTipo;
    p->m_pInfoEspecial = pInfo;
    p->m_pComportamiento = &oye;
    Mete(p);
    return p;
  }
  // Within reach of a unit walked up to; a walk to a point (a door's forcing point, a sector
  // door's side) moves the unit there instead.
  void Acercate(CBicho* o) {
    // The outline is the switch between two ways of arriving. With one set, Hasta leaves the unit
    // where AlAlcance put it; with none, it moves the unit to the point last asked for, which is
    // what a door's forcing point or a sector door's side needs.
    if (o != puertaSector && o != puerta) {
      AlAlcance(o);
      return;
    }
    b->m_pVolColision = nullptr;
  }
  // Within handling reach of the other unit: both outlines, the unit just west of the other.
  Cilindro cilYo, cilOtro;
  // The unit ends 0.6 west of the other at the same y and z: for the switch at x = 20 that is x =
  // 19.4. It therefore has to look east, angle 0, to face its target. Call this after the order
  // when the walk itself is under test, since a unit already in reach may skip it.
  void AlAlcance(CBicho* o) {
    cilYo.Init(1.8f, 0.3f);
    cilOtro.Init(2, 1);
    b->m_pVolColision = &cilYo;
    o->m_pVolColision = &cilOtro;
    b->m_fRadioExtraManejo = 0.5f;
    b->m_Pos.vPos = {o->m_Pos.vPos.x - 0.6f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
  }
  // An item of that kind in the unit's inventory, with its record.
  CBicho* Lleva(const char* szToken, int32_t iTipo, void* pInfo = nullptr) {
    // The item is created where the unit stands and goes into the world before it goes into the
    // inventory. It has no recorder; the record is borrowed, and a tool's charges are read back
    // from it.
    CBicho* o = Unidad(szToken, b->m_Pos.vPos);
    o->m_eTipoInfoEspecial = iTipo;
    o->m_pInfoEspecial = pInfo;
    Mete(o);
    b->MeteEnContenedor(o);
    return o;
  }
  // The order is handled before the call returns, so a temporary is enough: the message holds only
  // its address.
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  // For the door order the subtype tells a knock, 0, from breaking down, 1. A null unit is allowed
  // and gives the order without a target that several tests send.
  static TOrdenUsuario ABicho(TVerbo v, CBicho* p, int32_t iSubtipo = 0) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.iSubtipo = iSubtipo;
    o.u.pBicho = p;
    return o;
  }
  template <class T>
  T* Accion() {
    // The cast is right as long as T::TIPO is the type of the class registered under that row;
    // AUApostarse must not be asked for here, since its row makes another class.
    return static_cast<T*>(c.BuscaAUPorTipo(T::TIPO));
  }
  // Arrivals (the unit stands at the point last asked for) and turns, tick after tick, until the
  // state is reached (at most ten ticks).
  template <class T>
  void Hasta(T* a, int32_t iEstado) {
    // Each turn moves the unit if it has no outline, reports the walk as done and runs one tick.
    // Nothing is reported when the ten ticks run out, so callers check the state afterwards.
    for (int i = 0; i < 10 && a->m_uEstado != iEstado; ++i) {
      if (!g_pPathTool->pedidos.empty() && !b->m_pVolColision) b->m_Pos.vPos = g_pPathTool->pedidos.back();
      g_pPathTool->estados = {PathTool::CUMPLIDO};
      c.Run();
    }
  }
  // Only the codes, in order of arrival. Where the parameter matters, the tests read the second
  // half of the recorded pair.
  static std::vector<int32_t> Mensajes(const fijos_prueba::Registro& r) {
    std::vector<int32_t> v;
    for (auto& [m, p] : r.mensajes) v.push_back(m);
    return v;
  }
  // All replies in one string, so a single comparison checks which were given, in what order, and
  // that there was no other.
  std::string Voces() const {
    std::string s;
    for (const std::string& v : g_Voces) s += v + ";";
    return s;
  }
};

// One piece of the string that Voces builds, with its closing semicolon so that pieces can be
// joined: type 7 with reply 2 gives "7:2;".
std::string Voz(int32_t iTipo, int32_t iRespuesta) { return std::to_string(iTipo) + ":" + std::to_string(iRespuesta) + ";"; }

// ---- Sector doors ----

TEST_F(AccionesPuerta, ASectorDoorIsOpenedOrClosedAfterTheWalkAndTheTurn) {
  // The direction is fixed when the order is taken: a closed door gives m_bAbrir 1, an open one 0,
  // and the message at the end must match that choice.
  const struct {
    uint8_t bAbierta;
    int32_t iMensaje;
  } casos[] = {{0, MSG_ABRE_PUERTASECTOR}, {1, MSG_CIERRA_PUERTASECTOR}};
  auto* a = Accion<AUAbrirPuertaInterior>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.iMensaje);
    oyeSector.mensajes.clear();
    infoSector.bAbierta = k.bAbierta;
    Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, puertaSector));
    ASSERT_EQ(a->m_uEstado, AUAbrirPuertaInterior::YENDO);
    EXPECT_EQ(a->m_bAbrir, k.bAbierta ? 0 : 1);
    EXPECT_TRUE(c.GetActuando());
    ASSERT_FALSE(g_pPathTool->pedidos.empty());
    // In the first pass the sides are 20 and 40 units away. In the second the unit already stands
    // at x = 70, so the same side is still the nearer one.
    EXPECT_FLOAT_EQ(g_pPathTool->pedidos.back().x, 70.0f) << "the nearer side";
    Hasta(a, AUAbrirPuertaInterior::GIRANDO);
    EXPECT_EQ(b->m_aAngulo, 0u) << "facing the door, east";
    Hasta(a, AUAbrirPuertaInterior::INACTIVO);
    EXPECT_EQ(Mensajes(oyeSector), std::vector<int32_t>{k.iMensaje});
    EXPECT_FALSE(c.GetActuando());
  }
}

TEST_F(AccionesPuerta, ADoorWorkedByAnotherOnTheWayGetsNothingAndAStopEndsTheWalk) {
  auto* a = Accion<AUAbrirPuertaInterior>();
  Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, puertaSector));
  // The order was taken with the door closed, so it means to open. When the door is found open
  // already, the aim is met and no message may be sent; otherwise the door would be worked twice.
  infoSector.bAbierta = 1;  // someone else opened it
  Hasta(a, AUAbrirPuertaInterior::INACTIVO);
  EXPECT_TRUE(oyeSector.mensajes.empty());
  infoSector.bAbierta = 0;
  Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, puertaSector));
  TOrdenUsuario para;
  para.eVerbo = V_DEJA_DE_IR;
  Da(para);
  // A stop ends this action at once and makes it forget its door. The pliers, the lockpick and the
  // radio set go through a braking state instead.
  EXPECT_EQ(a->m_uEstado, AUAbrirPuertaInterior::INACTIVO);
  EXPECT_EQ(a->m_pPuerta, nullptr);
  // A unit without a sector-door record is dropped at once.
  Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, interruptor));
  // The switch has neither the kind nor the record of a sector door, so there is nothing to open
  // and the order must not start a walk.
  EXPECT_EQ(a->m_uEstado, AUAbrirPuertaInterior::INACTIVO);
  EXPECT_EQ(a->m_pPuerta, nullptr);
}

// Only the crouched physical state differs from the ordinary opening above, where GetActuando is
// false at the end. A crouched member must keep it true after the work is done.
TEST_F(AccionesPuerta, ACrouchedMemberKeepsTheActingByteAfterOpening) {
  b->m_eEstadoFisico = FST_AGACHADO;
  auto* a = Accion<AUAbrirPuertaInterior>();
  Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, puertaSector));
  Hasta(a, AUAbrirPuertaInterior::INACTIVO);
  EXPECT_EQ(Mensajes(oyeSector), std::vector<int32_t>{MSG_ABRE_PUERTASECTOR});
  EXPECT_TRUE(c.GetActuando());
}

// ---- Switches ----

TEST_F(AccionesPuerta, TheSwitchKindsComeFromTheSettingsAndArePublishedEveryTick) {
  // The mask 5 is 1 + 4. The settings name only rueda, so the other kind is present without being
  // named.
  auto* a = Accion<AUUsarInterruptor>();
  EXPECT_EQ(a->m_uTiposInterruptor, 5u) << "GENERICO and RUEDA";
  EXPECT_EQ(a->m_uEstado, AUUsarInterruptor::INACTIVA);
  c.Run();
  EXPECT_EQ(c.GetInfo().m_uTiposInterruptor, 5u);
  // m_uPuedeUsar is the third word of 32 flags, hence the 64 taken off: a shift of 28 means that
  // the flag has number 92 in the whole set.
  EXPECT_EQ(c.GetInfo().m_uPuedeUsar & (1u << (AUUsarInterruptor::BIT_INTERRUPTOR - 64)), 1u << 28);
  EXPECT_EQ(AUUsarInterruptor::TipoPorNombre("Palanca"), 2);
  // A name outside the table gives -1, which cannot be mistaken for one of the kinds.
  EXPECT_EQ(AUUsarInterruptor::TipoPorNombre("BOTON"), -1);
}

TEST_F(AccionesPuerta, ASwitchIsWalkedToTurnedToAndWorkedOnce) {
  auto* a = Accion<AUUsarInterruptor>();
  Da(ABicho(V_USA_INTERRUPTOR, interruptor));
  ASSERT_EQ(a->m_uEstado, AUUsarInterruptor::GOTO_INTERRUPTOR);
  EXPECT_EQ(Voces(), Voz(AUUsarInterruptor::TIPO, ESA_EMPEZAR));
  // Put in reach only after the order, so that the start reply and the walking state could be
  // checked first.
  AlAlcance(interruptor);
  Hasta(a, AUUsarInterruptor::ACTIVANDO);
  ASSERT_EQ(a->m_uEstado, AUUsarInterruptor::ACTIVANDO);
  ASSERT_EQ(Mensajes(oyeInterruptor), std::vector<int32_t>{MSG_VOY_A_ACTUAR});
  // The parameter is the member's address, which tells the switch who is about to work it.
  EXPECT_EQ(oyeInterruptor.mensajes[0].second, reinterpret_cast<intptr_t>(b));
  // The warning went out on entering ACTIVANDO and the working message follows a tick later. That
  // gap is what the next test cuts into.
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUUsarInterruptor::INACTIVA);
  EXPECT_EQ(Mensajes(oyeInterruptor), (std::vector<int32_t>{MSG_VOY_A_ACTUAR, MSG_ACTUASOBRE}));
  EXPECT_EQ(Voces(), Voz(AUUsarInterruptor::TIPO, ESA_EMPEZAR) + Voz(AUUsarInterruptor::TIPO, ESA_ORDEN_CUMPLIDA));
  EXPECT_FALSE(c.GetActuando());
}

TEST_F(AccionesPuerta, AnInterruptedActivationStillWorksTheSwitchAndOneInReachIsNotWalkedTo) {
  auto* a = Accion<AUUsarInterruptor>();
  Da(ABicho(V_USA_INTERRUPTOR, interruptor));
  AlAlcance(interruptor);
  Hasta(a, AUUsarInterruptor::ACTIVANDO);
  ASSERT_EQ(a->m_uEstado, AUUsarInterruptor::ACTIVANDO);
  // Stopped in the gap between the two messages, the action must still send the second one; a
  // switch that was warned and never worked would be left waiting.
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(Mensajes(oyeInterruptor), (std::vector<int32_t>{MSG_VOY_A_ACTUAR, MSG_ACTUASOBRE}));
  // No switch: refused.
  g_Voces.clear();
  Da(ABicho(V_USA_INTERRUPTOR, nullptr));
  EXPECT_EQ(Voces(), Voz(AUUsarInterruptor::TIPO, ESA_NEGACION));
  EXPECT_EQ(a->m_uEstado, AUUsarInterruptor::INACTIVA);
  // Within handling reach: a turn, no walk.
  const size_t nPedidos = g_pPathTool->pedidos.size();
  // The unit still stands where AlAlcance put it, so the action starts with the turn and the count
  // of points asked for must not grow.
  Da(ABicho(V_USA_INTERRUPTOR, interruptor));
  EXPECT_EQ(a->m_uEstado, AUUsarInterruptor::ORIENTA);
  EXPECT_EQ(g_pPathTool->pedidos.size(), nPedidos);
  a->Para(PARA_NUEVA_ORDEN);
}

// ---- Knocking and breaking down ----

TEST_F(AccionesPuerta, AWalkKnocksAndARunBreaksTheDoorDown) {
  // A knock is only a sound, while breaking down also sends the door its message. The two use
  // different sound codes, so listeners can tell them apart.
  const struct {
    int32_t iSubtipo;
    uint32_t uSonido;
    std::vector<int32_t> mensajes;
    int32_t iEstado;
  } casos[] = {{0, SECodigo("DPIN"), {}, AUDerribarPuerta::GOLPEANDO},
               {1, SECodigo("DPDE"), {MSG_TE_DERRIBO}, AUDerribarPuerta::DERRIBANDO}};
  infoPuerta.m_bCerrada = 1;
  auto* a = Accion<AUDerribarPuerta>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.iSubtipo);
    sonidos->codigos.clear();
    oyePuerta.mensajes.clear();
    Da(ABicho(V_DERRIBAR_PUERTA, puerta, k.iSubtipo));
    ASSERT_EQ(a->m_uEstado, AUDerribarPuerta::YENDO);
    // Only breaking down marks the door as the transfer the unit is about to use; after a knock
    // both fields must be empty.
    EXPECT_EQ(b->m_pTransferAUsar, k.iSubtipo ? puerta : nullptr);
    EXPECT_EQ(b->m_iTransferAUsar, k.iSubtipo ? AUDerribarPuerta::USO_DERRIBAR : 0);
    Hasta(a, k.iEstado);
    // Reaching the blow state makes no noise yet. The next tick brings the sound and the message
    // and moves the action to CUMPLIDO, and one more tick makes it inactive and drops the intent.
    EXPECT_TRUE(sonidos->codigos.empty());
    c.Run();
    EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::CUMPLIDO);
    EXPECT_EQ(sonidos->codigos, std::vector<uint32_t>{k.uSonido});
    EXPECT_EQ(sonidos->emisores, std::vector<IBicho*>{b});
    EXPECT_EQ(Mensajes(oyePuerta), k.mensajes);
    c.Run();
    EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::INACTIVO);
    EXPECT_EQ(b->m_pTransferAUsar, nullptr) << "the intent is dropped at the end";
    // The senders are compared as a whole list of one, so they are emptied between passes, as the
    // codes are at the top of the loop.
    sonidos->emisores.clear();
  }
}

// The movement manager forgets a declared transfer when a walk starts and when it is stopped (as
// the arrival does): the running order declares its intent again each tick it goes and after the
// stop, so the door still finds it when the blow comes; a knock declares none.
TEST_F(AccionesPuerta, TheBreakDownIntentOutlivesTheWalksStartAndStop) {
  infoPuerta.m_bCerrada = 1;
  auto* a = Accion<AUDerribarPuerta>();
  for (int32_t iSubtipo : {1, 0}) {
    SCOPED_TRACE(iSubtipo);
    Da(ABicho(V_DERRIBAR_PUERTA, puerta, iSubtipo));
    ASSERT_EQ(a->m_uEstado, AUDerribarPuerta::YENDO);
    // Does by hand what the movement manager does when a walk starts; one tick later the order
    // must have declared its intent again, if it had one.
    b->QuitaTransferAUsar();
    c.Run();
    ASSERT_EQ(a->m_uEstado, AUDerribarPuerta::YENDO);
    EXPECT_EQ(b->m_pTransferAUsar, iSubtipo ? puerta : nullptr) << "declared again while going";
    // Cleared a second time for the stop on arrival. What is found when the blow state is reached
    // can only have been declared after this line.
    b->QuitaTransferAUsar();
    Hasta(a, iSubtipo ? AUDerribarPuerta::DERRIBANDO : AUDerribarPuerta::GOLPEANDO);
    EXPECT_EQ(b->m_pTransferAUsar, iSubtipo ? puerta : nullptr) << "declared again after the stop";
    EXPECT_EQ(b->m_iTransferAUsar, iSubtipo ? AUDerribarPuerta::USO_DERRIBAR : 0);
    // One tick for the blow and one for the end.
    c.Run();
    c.Run();
    ASSERT_EQ(a->m_uEstado, AUDerribarPuerta::INACTIVO);
    EXPECT_EQ(b->m_pTransferAUsar, nullptr) << "the intent is dropped at the end";
  }
}

TEST_F(AccionesPuerta, OnlyAClosedUnbrokenDoorIsTakenAndOneBrokenMeanwhileEndsQuietly) {
  auto* a = Accion<AUDerribarPuerta>();
  infoPuerta.m_bCerrada = 0;
  Da(ABicho(V_DERRIBAR_PUERTA, puerta, 1));
  EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::INACTIVO) << "an open door";
  infoPuerta.m_bCerrada = 1;
  // A sector door has a record too, but of another kind, so the kind must be checked before the
  // record is read as that of a door.
  Da(ABicho(V_DERRIBAR_PUERTA, puertaSector, 1));
  EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::INACTIVO) << "not a door record";
  Da(ABicho(V_DERRIBAR_PUERTA, puerta, 1));
  ASSERT_EQ(a->m_uEstado, AUDerribarPuerta::YENDO);
  // The door is broken while the member is still walking. The action looks at it again and ends
  // without a sound or a message, since there is nothing left to strike.
  infoPuerta.m_bDerribada = 1;
  Hasta(a, AUDerribarPuerta::INACTIVO);
  EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::INACTIVO);
  EXPECT_TRUE(sonidos->codigos.empty());
  EXPECT_TRUE(oyePuerta.mensajes.empty());
  c.Run();
  // The permission is published whatever became of the orders: it says what the member can do, not
  // what it is doing.
  EXPECT_EQ(c.GetInfo().m_uFlags2 & AUDerribarPuerta::FLAG2_DERRIBAR, AUDerribarPuerta::FLAG2_DERRIBAR);
}

TEST_F(AccionesPuerta, ACrouchedMemberKeepsTheActingByteAfterBreakingADoor) {
  infoPuerta.m_bCerrada = 1;
  b->m_eEstadoFisico = FST_AGACHADO;
  auto* a = Accion<AUDerribarPuerta>();
  Da(ABicho(V_DERRIBAR_PUERTA, puerta, 1));
  // The action passes through CUMPLIDO on its way, so the message is already out when INACTIVO is
  // reached and the acting byte has its final value.
  Hasta(a, AUDerribarPuerta::INACTIVO);
  EXPECT_EQ(Mensajes(oyePuerta), std::vector<int32_t>{MSG_TE_DERRIBO});
  EXPECT_TRUE(c.GetActuando());
}

// ---- Wire cutting ----

TEST_F(AccionesPuerta, AFenceIsCutFromAHandlingPointAndWithoutTimeMarksAtOnce) {
  auto* a = Accion<AUUsarTenazas>();
  Da(ABicho(V_CORTA_ALAMBRADA, alambrada));
  ASSERT_EQ(a->m_uEstado, AUUsarTenazas::YENDO_A_PUNTO);
  EXPECT_EQ(Voces(), Voz(AUUsarTenazas::TIPO, ESA_EMPEZAR));
  // The pliers are marked as in use from the moment the order is taken. Every way out, whether
  // finished, stopped, hit or refused, has to clear the mark again.
  EXPECT_EQ(tenazas->m_bEnUso, 1);
  EXPECT_TRUE(c.GetActuando());
  c.Run();
  // Flags are numbered across words of 32: numbers below 32 are in m_uPermisos[0], and those from
  // 64 on are in m_uPuedeUsar, counted from 64.
  EXPECT_NE(c.GetInfo().m_uPuedeUsar & (1u << (AUUsarTenazas::BIT_ALAMBRADA - 64)), 0u);
  EXPECT_NE(c.GetInfo().m_uPermisos[0] & (1u << AUUsarTenazas::BIT_TENAZAS), 0u);
  Hasta(a, AUUsarTenazas::USANDO_TENAZAS);
  ASSERT_EQ(a->m_uEstado, AUUsarTenazas::USANDO_TENAZAS);
  EXPECT_TRUE(oyeAlambrada.mensajes.empty());
  c.Run();  // the unit lacks the cutter sequence: the cut lands on the first tick
  EXPECT_EQ(Mensajes(oyeAlambrada), std::vector<int32_t>{MSG_ACTUASOBRE});
  EXPECT_EQ(oyeAlambrada.mensajes[0].second, reinterpret_cast<intptr_t>(b));
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
  EXPECT_EQ(Voces(), Voz(AUUsarTenazas::TIPO, ESA_EMPEZAR) + Voz(AUUsarTenazas::TIPO, ESA_ORDEN_CUMPLIDA));
  EXPECT_EQ(tenazas->m_bEnUso, 0);
  EXPECT_FALSE(c.GetActuando());
}

TEST_F(AccionesPuerta, ACutStoppedBeforeItLandedStillCutsUnlessAHitStoppedIt) {
  const struct {
    int32_t iModo;
    size_t nMensajes;
  } casos[] = {{PARA_NUEVA_ORDEN, 1}, {PARA_IMPACTO, 0}};
  auto* a = Accion<AUUsarTenazas>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.iModo);
    oyeAlambrada.mensajes.clear();
    Da(ABicho(V_CORTA_ALAMBRADA, alambrada));
    // The state is forced, skipping walk and turn, so that Para meets a cut that has begun and has
    // not landed.
    a->m_uEstado = AUUsarTenazas::USANDO_TENAZAS;
    // A new order lets the cut land, with one message to the fence; a hit cancels it, with none.
    // The pliers are released either way.
    a->Para(k.iModo);
    EXPECT_EQ(oyeAlambrada.mensajes.size(), k.nMensajes);
    EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
    EXPECT_EQ(tenazas->m_bEnUso, 0);
  }
}

TEST_F(AccionesPuerta, AStopOrderBrakesTheWalkAndAUnitWithoutFenceRecordIsRefused) {
  auto* a = Accion<AUUsarTenazas>();
  Da(ABicho(V_CORTA_ALAMBRADA, alambrada));
  TOrdenUsuario para;
  para.eVerbo = V_DEJA_DE_IR;
  Da(para);
  // The stop does not end the action at once. It stays in FRENANDO until the path tool reports,
  // which Hasta then arranges.
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::FRENANDO);
  Hasta(a, AUUsarTenazas::INACTIVA);
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
  EXPECT_TRUE(oyeAlambrada.mensajes.empty());
  g_Voces.clear();
  // A unit without the fence record is answered with a spoken refusal, and the pliers must not be
  // left marked as in use.
  Da(ABicho(V_CORTA_ALAMBRADA, interruptor));
  EXPECT_EQ(Voces(), Voz(AUUsarTenazas::TIPO, ESA_NEGACION));
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
  EXPECT_EQ(tenazas->m_bEnUso, 0);
  // An order without a unit is swallowed.
  Da(ABicho(V_CORTA_ALAMBRADA, nullptr));
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
}

// ---- The blow-torch ----

TEST_F(AccionesPuerta, TheTorchBurnsASealedDoorOrASoldierWithOneChargeEach) {
  // Five charges, and not yet used on a door. The cases share this record and depend on their
  // order: the soldier comes first and leaves bUsado at 0, the door sets it to 1, and the charges
  // go from 5 to 4 to 3.
  TInfoSoplete infoSoplete{5, 0};
  CBicho* soplete = Lleva("SOPLETE", INFO_ESPECIAL_SOPLETE, &infoSoplete);
  fijos_prueba::Registro oyeSoldado;
  CBicho* soldado = Fijo("SOLDADO", {20, 80, 0}, INFO_ESPECIAL_SOLDADO_PATRULLA, nullptr, oyeSoldado);
  const struct {
    TVerbo eVerbo;
    CBicho* pObjetivo;
    fijos_prueba::Registro* pOye;
    int32_t iMensaje;
    std::string voces;
    uint8_t bUsado;
  } casos[] = {
      {V_SOPLETEA_BICHO, soldado, &oyeSoldado, MSG_ERES_IMPACTADO, Voz(AUUsarSoplete::TIPO, ESA_ORDEN_CUMPLIDA), 0},
      {V_ABRE_CON_SOPLETE, puerta, &oyePuerta, MSG_TE_ABRO_CON_SOPLETE,
       Voz(AUUsarSoplete::TIPO, ESA_EMPEZAR) + Voz(AUUsarSoplete::TIPO, ESA_ORDEN_CUMPLIDA), 1},
  };
  infoPuerta.m_bSellada = 1;
  // A full circle is the whole 32-bit range, so this is a quarter turn. The member must end at
  // 0x40000000 + 0x80000000 = 0xC0000000, the door's angle turned by half a circle.
  puerta->m_aAngulo = 0x40000000u;
  auto* a = Accion<AUUsarSoplete>();
  int32_t iCargas = 5;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.eVerbo);
    g_Voces.clear();
    Da(ABicho(k.eVerbo, k.pObjetivo));
    ASSERT_EQ(a->m_uEstado, AUUsarSoplete::YENDO_A_PUNTO);
    EXPECT_EQ(soplete->m_bEnUso, 1);
    EXPECT_TRUE(c.GetActuando());
    // Moved into reach after the order: the walk has started, and the next arrival leads on to the
    // turn and the burning.
    AlAlcance(k.pObjetivo);
    Hasta(a, AUUsarSoplete::USANDO_SOPLETE);
    if (k.pObjetivo == puerta) { EXPECT_EQ(b->m_aAngulo, 0xC0000000u) << "facing the door: its angle and half a turn"; }
    EXPECT_TRUE(k.pOye->mensajes.empty());
    c.Run();  // no torch sequence: the burn lands at once
    EXPECT_EQ(Mensajes(*k.pOye), std::vector<int32_t>{k.iMensaje});
    EXPECT_EQ(infoSoplete.iCargas, --iCargas);
    EXPECT_EQ(infoSoplete.bUsado, k.bUsado);
    EXPECT_EQ(Voces(), k.voces) << "an attack starts without a word";
    EXPECT_EQ(a->m_uEstado, AUUsarSoplete::INACTIVA);
    EXPECT_EQ(soplete->m_bEnUso, 0);
    EXPECT_FALSE(c.GetActuando());
  }
  c.Run();
  EXPECT_NE(c.GetInfo().m_uPermisos[0] & (1u << AUUsarSoplete::BIT_SOPLETE), 0u);
  EXPECT_EQ(c.GetInfo().m_iCargasSoplete, infoSoplete.iCargas) << "the charges left show";
}

TEST_F(AccionesPuerta, WithoutATorchOrOnceTheDoorIsOpenNothingBurnsButAStoppedBurnLands) {
  infoPuerta.m_bSellada = 1;
  auto* a = Accion<AUUsarSoplete>();
  Da(ABicho(V_ABRE_CON_SOPLETE, puerta));
  EXPECT_EQ(Voces(), Voz(AUUsarSoplete::TIPO, ESA_NEGACION)) << "no torch carried";
  EXPECT_EQ(a->m_uEstado, AUUsarSoplete::INACTIVA);
  EXPECT_FALSE(c.GetActuando());
  TInfoSoplete infoSoplete{2, 0};
  Lleva("SOPLETE", INFO_ESPECIAL_SOPLETE, &infoSoplete);
  Da(ABicho(V_ABRE_CON_SOPLETE, puerta));
  ASSERT_EQ(a->m_uEstado, AUUsarSoplete::YENDO_A_PUNTO);
  // The seal is checked again during the walk. The action ends without a message, and above all
  // without spending a charge: the torch keeps its 2.
  infoPuerta.m_bSellada = 0;  // burnt open by someone else
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUUsarSoplete::INACTIVA);
  EXPECT_TRUE(oyePuerta.mensajes.empty());
  EXPECT_EQ(infoSoplete.iCargas, 2);
  // Cut short while burning: the burn still lands, once.
  infoPuerta.m_bSellada = 1;
  Da(ABicho(V_ABRE_CON_SOPLETE, puerta));
  // Forced into the burning state, so that the stop falls before the burn. Para must then do the
  // whole of it: one message, one charge less (2 to 1) and the used mark.
  a->m_uEstado = AUUsarSoplete::USANDO_SOPLETE;
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(Mensajes(oyePuerta), std::vector<int32_t>{MSG_TE_ABRO_CON_SOPLETE});
  EXPECT_EQ(infoSoplete.iCargas, 1);
  EXPECT_EQ(infoSoplete.bUsado, 1);
}

// ---- Locks, padlocks and boxes ----

TEST_F(AccionesPuerta, TheLockpickForcesAndTheKeyOpensAtOnce) {
  // Both tools are carried at the same time, so each case also checks that the verb picks the
  // right one: only that tool may be marked as in use.
  CBicho* ganzua = Lleva("GANZUA", INFO_ESPECIAL_GANZUA);
  CBicho* llave = Lleva("LLAVE", INFO_ESPECIAL_LLAVE);
  TInfoCaja infoCaja{1};
  fijos_prueba::Registro oyeCaja;
  CBicho* caja = Fijo("CAJA", {80, 80, 0}, INFO_ESPECIAL_CAJA, &infoCaja, oyeCaja);
  // The door gets a forceable lock and a padlock together. The lockpick works the first and the
  // key the second, so one door serves two cases.
  infoPuerta.m_bCerradaConLlave = infoPuerta.m_bForzable = infoPuerta.m_bCandada = 1;
  // The forcing point is ten units in front of the door. The walk goes there and not to the door
  // itself.
  infoPuerta.m_PuntoParaForzar = {{50, 80, 0}, En(50, 80)};
  infoSector.bBloqueada = 1;
  // This unit has no FORZAR frames, so the lockpick spends a single tick in the opening state.
  // With the key the action goes from the turn straight to its end, and the message is sent in
  // that same tick.
  const struct {
    const char* szCaso;
    TVerbo eVerbo;
    CBicho* pObjetivo;
    fijos_prueba::Registro* pOye;
    int32_t iMensaje;
    CBicho* pHerramienta;
    int32_t nTicksAbriendo;  // ticks in the opening state: FORZAR's, none with the key
  } casos[] = {
      {"puerta con ganzua", V_FUERZA_CERRADURA, puerta, &oyePuerta, MSG_FUERZA_CERRADURA, ganzua, 1},
      {"candado con llave", V_ABRE_CON_LLAVE, puerta, &oyePuerta, MSG_ABRE_CANDADO, llave, 0},
      {"caja", V_FUERZA_CAJA, caja, &oyeCaja, MSG_FUERZA_CAJA, ganzua, 1},
      {"puerta de sector desde parado", V_FUERZA_CERRADURA, puertaSector, &oyeSector, MSG_FUERZA_CERRADURA, ganzua, 1},
  };
  auto* a = Accion<AUForzarCerradura>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    g_Voces.clear();
    Da(ABicho(k.eVerbo, k.pObjetivo));
    ASSERT_EQ(a->m_uEstado, AUForzarCerradura::YENDO);
    EXPECT_EQ(Voces(), Voz(AUForzarCerradura::TIPO, ESA_EMPEZAR));
    EXPECT_EQ(k.pHerramienta->m_bEnUso, 1);
    // The box leaves the member with an outline; for the sector door after it Acercate takes the
    // outline away again, or Hasta would not carry the member to the door's side.
    Acercate(k.pObjetivo);
    Hasta(a, AUForzarCerradura::GIRANDO);
    ASSERT_EQ(a->m_uEstado, AUForzarCerradura::GIRANDO);
    // How many ticks the turn takes is not under test, so up to five are allowed; what counts is
    // the state that follows.
    for (int i = 0; i < 5 && a->m_uEstado == AUForzarCerradura::GIRANDO; ++i) c.Run();
    EXPECT_EQ(a->m_uEstado, k.nTicksAbriendo ? AUForzarCerradura::ABRIENDO : AUForzarCerradura::INACTIVO);
    if (k.nTicksAbriendo) c.Run();
    EXPECT_EQ(Mensajes(*k.pOye), std::vector<int32_t>{k.iMensaje});
    EXPECT_EQ(a->m_uEstado, AUForzarCerradura::INACTIVO);
    EXPECT_EQ(k.pHerramienta->m_bEnUso, 0);
    EXPECT_FALSE(c.GetActuando());
    // Two cases share the door's recorder, so it is emptied for the next one.
    k.pOye->mensajes.clear();
  }
  // The key does not work a sector door, nor a lockpick a padlock alone: swallowed, no reply.
  g_Voces.clear();
  Da(ABicho(V_ABRE_CON_LLAVE, puertaSector));
  // Without its key lock the door has only the padlock left, which is no work for the lockpick.
  infoPuerta.m_bCerradaConLlave = 0;
  Da(ABicho(V_FUERZA_CERRADURA, puerta));
  EXPECT_EQ(a->m_uEstado, AUForzarCerradura::INACTIVO);
  EXPECT_EQ(Voces(), "");
  c.Run();
  EXPECT_NE(c.GetInfo().m_uPermisos[0] & (1u << AUForzarCerradura::BIT_GANZUA), 0u);
  // Flags from 32 to 63 are in the second word of permissions, so 32 is taken off the number.
  EXPECT_NE(c.GetInfo().m_uPermisos[1] & (1u << (AUForzarCerradura::BIT_LLAVE - 32)), 0u);
  EXPECT_NE(c.GetInfo().m_uPuedeUsar & (1u << (AUForzarCerradura::BIT_GANZUA_2 - 64)), 0u);
}

TEST_F(AccionesPuerta, AForcingCutShortStillOpensADoorButNotASectorDoor) {
  Lleva("GANZUA", INFO_ESPECIAL_GANZUA);
  infoPuerta.m_bCerradaConLlave = infoPuerta.m_bForzable = 1;
  infoPuerta.m_PuntoParaForzar = {{50, 80, 0}, En(50, 80)};
  infoSector.bBloqueada = 1;
  // Both targets are stopped in the same state and differ only in the result: the door still gets
  // its message, the sector door gets nothing.
  const struct {
    CBicho* pObjetivo;
    fijos_prueba::Registro* pOye;
    size_t nMensajes;
  } casos[] = {{puerta, &oyePuerta, 1}, {puertaSector, &oyeSector, 0}};
  auto* a = Accion<AUForzarCerradura>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.pObjetivo->m_szToken);
    Da(ABicho(V_FUERZA_CERRADURA, k.pObjetivo));
    Acercate(k.pObjetivo);
    Hasta(a, AUForzarCerradura::ABRIENDO);
    ASSERT_EQ(a->m_uEstado, AUForzarCerradura::ABRIENDO);
    // The member stops while opening. Besides the message, the action must forget that it held the
    // lockpick, so m_bGanzua has to be 0 again in both cases.
    a->Para(PARA_NUEVA_ORDEN);
    EXPECT_EQ(k.pOye->mensajes.size(), k.nMensajes);
    EXPECT_EQ(a->m_uEstado, AUForzarCerradura::INACTIVO);
    EXPECT_EQ(a->m_bGanzua, 0);
  }
  // A stop on the way brakes; the braked action then ends by itself.
  Da(ABicho(V_FUERZA_CERRADURA, puerta));
  TOrdenUsuario para;
  para.eVerbo = V_DEJA_DE_IR;
  Da(para);
  EXPECT_EQ(a->m_uEstado, AUForzarCerradura::FRENANDO);
  Hasta(a, AUForzarCerradura::INACTIVO);
  EXPECT_EQ(a->m_uEstado, AUForzarCerradura::INACTIVO);
  // The list was not emptied after the first pass, so the one message in it is the old one and the
  // braked order added none.
  EXPECT_TRUE(oyePuerta.mensajes.size() == 1u) << "nothing more for the door";
}

// ---- Safes ----

TEST_F(AccionesPuerta, ASafeOpensAfterExactlyFORZARsFramesAndTheActionEndsATickLater) {
  // FORZAR is given the frames of the walking sequence, 16 of them. Without an animation the
  // opening would end on the first tick and the count could not be tested.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC FORZAR .USAR Andar ]");
  ASSERT_EQ(c.GetNumFrames(SEC_FORZAR), 16);
  CBicho* ganzua = Lleva("GANZUA", INFO_ESPECIAL_GANZUA);
  TInfoCajaFuerte infoCaja;
  fijos_prueba::Registro oyeCaja;
  CBicho* caja = Fijo("CAJA_FUERTE", {80, 80, 0}, INFO_ESPECIAL_CAJA_FUERTE, &infoCaja, oyeCaja);
  auto* a = Accion<AUAbrirCajaFuerte>();
  Da(ABicho(V_ABRE_CAJA_FUERTE, caja));
  ASSERT_EQ(a->m_uEstado, AUAbrirCajaFuerte::YENDO_A_ABRIR_CAJA);
  EXPECT_EQ(ganzua->m_bEnUso, 1);
  AlAlcance(caja);
  Hasta(a, AUAbrirCajaFuerte::ABRIENDO_CAJA);
  ASSERT_EQ(a->m_uEstado, AUAbrirCajaFuerte::ABRIENDO_CAJA);
  EXPECT_TRUE(a->EsInterrumpible());
  // The list is looked at before each tick, so the message may come neither early nor late: it is
  // still missing before tick 16 and must be there after it.
  for (int tick = 1; tick <= 16; ++tick) {
    EXPECT_TRUE(oyeCaja.mensajes.empty()) << tick;
    c.Run();
  }
  EXPECT_EQ(Mensajes(oyeCaja), std::vector<int32_t>{MSG_ACTUASOBRE});
  // The safe gets 0 as parameter, where the fence and the radio set get the member's address.
  EXPECT_EQ(oyeCaja.mensajes[0].second, 0);
  EXPECT_EQ(a->m_uEstado, AUAbrirCajaFuerte::LEVANTANDOSE);
  EXPECT_FALSE(a->EsInterrumpible()) << "the one tick between the opening and the end";
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUAbrirCajaFuerte::INACTIVA);
  EXPECT_EQ(ganzua->m_bEnUso, 0);
  EXPECT_EQ(Voces(), Voz(AUAbrirCajaFuerte::TIPO, ESA_EMPEZAR) + Voz(AUAbrirCajaFuerte::TIPO, ESA_ORDEN_CUMPLIDA));
  EXPECT_EQ(oyeCaja.mensajes.size(), 1u);
}

// The refusals are tried one at a time: first without a lockpick, then with one but on an open
// safe. Only when both are put right is the order taken.
TEST_F(AccionesPuerta, AnOpenSafeOrOneWithoutLockpickIsRefusedAndAStoppedForcingStillOpens) {
  TInfoCajaFuerte infoCaja;
  fijos_prueba::Registro oyeCaja;
  CBicho* caja = Fijo("CAJA_FUERTE", {80, 80, 0}, INFO_ESPECIAL_CAJA_FUERTE, &infoCaja, oyeCaja);
  auto* a = Accion<AUAbrirCajaFuerte>();
  Da(ABicho(V_ABRE_CAJA_FUERTE, caja));
  EXPECT_EQ(Voces(), Voz(AUAbrirCajaFuerte::TIPO, ESA_NEGACION)) << "no lockpick";
  Lleva("GANZUA", INFO_ESPECIAL_GANZUA);
  infoCaja.bAbierta = 1;
  g_Voces.clear();
  Da(ABicho(V_ABRE_CAJA_FUERTE, caja));
  EXPECT_EQ(Voces(), Voz(AUAbrirCajaFuerte::TIPO, ESA_NEGACION)) << "already open";
  EXPECT_EQ(a->m_uEstado, AUAbrirCajaFuerte::INACTIVA);
  EXPECT_FALSE(c.GetActuando());
  infoCaja.bAbierta = 0;
  Da(ABicho(V_ABRE_CAJA_FUERTE, caja));
  // Forced into the middle of the opening with 5 left in the count, so the stop arrives before the
  // frames have run out. The safe must still open, once, and the action ends without a braking
  // state.
  a->m_uEstado = AUAbrirCajaFuerte::ABRIENDO_CAJA;
  a->m_iCuenta = 5;
  TOrdenUsuario para;
  para.eVerbo = V_DEJA_DE_IR;
  Da(para);
  EXPECT_EQ(Mensajes(oyeCaja), std::vector<int32_t>{MSG_ACTUASOBRE});
  EXPECT_EQ(a->m_uEstado, AUAbrirCajaFuerte::INACTIVA);
  c.Run();
  EXPECT_NE(c.GetInfo().m_uPuedeUsar & (1u << (AUAbrirCajaFuerte::BIT_CAJA_FUERTE - 64)), 0u);
}

// ---- The whistle and the radio set ----

TEST_F(AccionesPuerta, TheWhistleCallsTheDogOnceAndNeedsBothWhistleAndDog) {
  // The whistle and the dog are added one after the other, so each refusal has a single cause.
  auto* a = Accion<AUSilbato>();
  TOrdenUsuario silba;
  silba.eVerbo = V_USA_SILBATO;
  Da(silba);
  EXPECT_EQ(Voces(), Voz(AUSilbato::TIPO, ESA_NEGACION)) << "no whistle";
  Lleva("SILBATO", INFO_ESPECIAL_SILBATO);
  g_Voces.clear();
  Da(silba);
  EXPECT_EQ(Voces(), Voz(AUSilbato::TIPO, ESA_NEGACION)) << "no dog in the world";
  fijos_prueba::Registro oyePerro;
  // The dog has kind 0 and no record, just like the switch that is already in the world, so only
  // its token can tell it apart.
  Fijo("BROSKO", {20, 20, 0}, 0, nullptr, oyePerro);
  g_Voces.clear();
  Da(silba);
  EXPECT_EQ(Voces(), Voz(AUSilbato::TIPO, ESA_EMPEZAR));
  ASSERT_EQ(a->m_uEstado, AUSilbato::SILBANDO);
  // No whistle sequence, so no time mark: the whistle sounds at the start.
  ASSERT_EQ(Mensajes(oyePerro), std::vector<int32_t>{MSG_TE_SILBO});
  EXPECT_EQ(oyePerro.mensajes[0].second, reinterpret_cast<intptr_t>(b));
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUSilbato::INACTIVO);
  EXPECT_EQ(oyePerro.mensajes.size(), 1u);
  // Cut short before it whistled: it still whistles, once.
  Da(silba);
  // The whistle has already sounded at the start of the order. Clearing the mark puts the action
  // back before that moment, and the emptied list then shows only what Para sends.
  a->m_bSilbado = 0;
  oyePerro.mensajes.clear();
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(Mensajes(oyePerro), std::vector<int32_t>{MSG_TE_SILBO});
  c.Run();
  EXPECT_NE(c.GetInfo().m_uPermisos[0] & (1u << AUSilbato::BIT_SILBATO), 0u);
}

TEST_F(AccionesPuerta, TheRadioIsOperatedAfterTheWalkWithAReplyOnlyWhenATurnWasNeeded) {
  fijos_prueba::Registro oyeRadio;
  CBicho* radio = Fijo("RADIO", {20, 80, 0}, INFO_ESPECIAL_RADIO, nullptr, oyeRadio);
  // The member arrives west of the set and must look east, angle 0. Facing west, 0x80000000, it
  // has to turn and gives the closing reply; facing east already, it works the set without that
  // reply.
  const struct {
    uint32_t aAntes;  // the facing on arriving just west of the set
    std::string voces;
  } casos[] = {{0x80000000u, Voz(AUUsarRadio::TIPO, ESA_EMPEZAR) + Voz(AUUsarRadio::TIPO, ESA_ORDEN_CUMPLIDA)},
               {0, Voz(AUUsarRadio::TIPO, ESA_EMPEZAR)}};
  auto* a = Accion<AUUsarRadio>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.aAntes);
    g_Voces.clear();
    oyeRadio.mensajes.clear();
    b->m_aAngulo = k.aAntes;
    Da(ABicho(V_USA_RADIO, radio));
    ASSERT_EQ(a->m_uEstado, AUUsarRadio::YENDO_A_USAR_RADIO);
    EXPECT_TRUE(c.GetActuando());
    AlAlcance(radio);
    // The set is worked on the way to INACTIVA in both cases. Only the closing reply depends on
    // the turn, so the message is checked separately from the voices.
    Hasta(a, AUUsarRadio::INACTIVA);
    EXPECT_EQ(Mensajes(oyeRadio), std::vector<int32_t>{MSG_ACTUASOBRE});
    EXPECT_EQ(oyeRadio.mensajes[0].second, reinterpret_cast<intptr_t>(b));
    EXPECT_EQ(Voces(), k.voces);
    EXPECT_FALSE(c.GetActuando());
  }
  // A stop on the way brakes and operates nothing; an order without a set is swallowed.
  oyeRadio.mensajes.clear();
  Da(ABicho(V_USA_RADIO, radio));
  TOrdenUsuario para;
  para.eVerbo = V_DEJA_DE_IR;
  Da(para);
  EXPECT_EQ(a->m_uEstado, AUUsarRadio::FRENANDO);
  // The braking ends as soon as an arrival is reported, and that arrival must not be taken for
  // having reached the set.
  Hasta(a, AUUsarRadio::INACTIVA);
  EXPECT_TRUE(oyeRadio.mensajes.empty());
  Da(ABicho(V_USA_RADIO, nullptr));
  EXPECT_EQ(a->m_uEstado, AUUsarRadio::INACTIVA);
  c.Run();
  EXPECT_NE(c.GetInfo().m_uPuedeUsar & (1u << (AUUsarRadio::BIT_RADIO - 64)), 0u);
}

// ---- Saved forms ----

// The state word follows the base part, whose size a bare base action bound to the same unit gives.
template <class T>
void IdaYVuelta(T& a) {
  // The bare action is marked as initialised and bound to the same unit so that it writes exactly
  // the base part of the real one. The length of that part is then the place of the state word.
  CAcUsuario base;
  base.m_bInicializado = 1;
  base.m_pBicho = a.m_pBicho;
  StreamMemoria sb;
  ASSERT_EQ(base.grabacargaDatos(true, &sb), 0);
  const size_t iEstado = sb.datos.size();
  StreamMemoria s1;
  ASSERT_EQ(a.grabacargaDatos(true, &s1), 0);
  T x;
  StreamMemoria lee;
  // The bytes are copied, because loading uses up the stream and s1 is needed again for the
  // comparison and the damaged copies.
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_uEstado, a.m_uEstado);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  // Each shorter beginning, from no bytes up to all but the last, must be refused. A field added
  // at the end without a check on its reading would fail here at the length that cuts it.
  for (size_t n = 0; n < s1.datos.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    T y;
    EXPECT_NE(y.grabacargaDatos(false, &corto), 0) << n;
  }
  ASSERT_GT(s1.datos.size(), iEstado + 4);
  // A state past the table is refused with a log line.
  StreamMemoria malo;
  malo.datos = s1.datos;
  // Only the first of the four state bytes is changed, to a value that none of the states has; the
  // rest of the record stays whole, so the refusal can only come from the state.
  malo.datos[iEstado] = 0x7f;
  test_support::LogCapture log;
  T z;
  EXPECT_NE(z.grabacargaDatos(false, &malo), 0);
  // A refused action must not pass for an initialised one, or a behaviour might go on to run it.
  EXPECT_EQ(z.m_bInicializado, 0);
  EXPECT_NE(log.text.find("ERR: "), std::string::npos);
}

// Each action is put by hand into a working state with its target, sent through IdaYVuelta and set
// back to idle before TearDown. The marks and counts are given values other than 0, so that a
// field lost in the record would change the second save.
TEST_F(AccionesPuerta, TheThreeActionsRoundTripAndRefuseUnknownStates) {
  auto* abrir = Accion<AUAbrirPuertaInterior>();
  abrir->m_uEstado = AUAbrirPuertaInterior::GIRANDO;
  abrir->m_pPuerta = puertaSector;
  abrir->m_bAbrir = 1;
  {
    SCOPED_TRACE("abrir");
    IdaYVuelta(*abrir);
  }
  abrir->m_uEstado = AUAbrirPuertaInterior::INACTIVO;
  auto* usar = Accion<AUUsarInterruptor>();
  usar->m_uEstado = AUUsarInterruptor::ORIENTA;
  usar->m_pInterruptor = interruptor;
  {
    SCOPED_TRACE("interruptor");
    IdaYVuelta(*usar);
  }
  usar->m_uEstado = AUUsarInterruptor::INACTIVA;
  auto* derribar = Accion<AUDerribarPuerta>();
  derribar->m_uEstado = AUDerribarPuerta::DERRIBANDO;
  derribar->m_pPuerta = puerta;
  derribar->m_bDerribar = 1;
  {
    SCOPED_TRACE("derribar");
    IdaYVuelta(*derribar);
  }
  derribar->m_uEstado = AUDerribarPuerta::INACTIVO;
  derribar->m_bDerribar = 0;
  auto* cortar = Accion<AUUsarTenazas>();
  cortar->m_uEstado = AUUsarTenazas::USANDO_TENAZAS;
  cortar->m_pAlambrada = alambrada;
  cortar->m_bCortada = 1;
  {
    SCOPED_TRACE("tenazas");
    IdaYVuelta(*cortar);
  }
  cortar->m_uEstado = AUUsarTenazas::INACTIVA;
  cortar->m_bCortada = 0;
  auto* soplete = Accion<AUUsarSoplete>();
  soplete->m_uEstado = AUUsarSoplete::USANDO_SOPLETE;
  soplete->m_pObjetivo = puerta;
  soplete->m_bAtaque = 1;
  {
    SCOPED_TRACE("soplete");
    IdaYVuelta(*soplete);
  }
  soplete->m_uEstado = AUUsarSoplete::INACTIVA;
  auto* cerradura = Accion<AUForzarCerradura>();
  cerradura->m_uEstado = AUForzarCerradura::ABRIENDO;
  cerradura->m_pObjetivo = puerta;
  cerradura->m_bGanzua = 1;
  {
    SCOPED_TRACE("cerradura");
    IdaYVuelta(*cerradura);
  }
  cerradura->m_uEstado = AUForzarCerradura::INACTIVO;
  cerradura->m_bGanzua = 0;
  auto* caja = Accion<AUAbrirCajaFuerte>();
  caja->m_uEstado = AUAbrirCajaFuerte::ABRIENDO_CAJA;
  // The switch plays the safe, and below it the dog and the radio set. Loading asks for a unit
  // where one is needed but does not look at its kind.
  caja->m_pCaja = interruptor;
  caja->m_iCuenta = 9;
  {
    SCOPED_TRACE("caja fuerte");
    IdaYVuelta(*caja);
  }
  caja->m_uEstado = AUAbrirCajaFuerte::INACTIVA;
  caja->m_pCaja = nullptr;
  auto* silbato = Accion<AUSilbato>();
  silbato->m_uEstado = AUSilbato::SILBANDO;
  silbato->m_pPerro = interruptor;
  silbato->m_bSilbado = 1;
  {
    SCOPED_TRACE("silbato");
    IdaYVuelta(*silbato);
  }
  silbato->m_uEstado = AUSilbato::INACTIVO;
  auto* radio = Accion<AUUsarRadio>();
  radio->m_uEstado = AUUsarRadio::GIRANDO;
  radio->m_pRadio = interruptor;
  {
    SCOPED_TRACE("radio");
    IdaYVuelta(*radio);
  }
  radio->m_uEstado = AUUsarRadio::INACTIVA;
  radio->m_pRadio = nullptr;
}

// The torch has no state 2, and a working state needs its target.
TEST_F(AccionesPuerta, ToolActionsRefuseAMissingStateOrAWorkingStateWithoutTarget) {
  // Each row holds a function that makes the action, since a case needs two of them: one to write
  // the bad record and an untouched one to read it. The first row has a target and fails only by
  // its state; the others have a good state and no target.
  const struct {
    const char* szCaso;
    CAcUsuario* (*fnNueva)();
    int32_t iEstado;
    bool bConObjetivo;
  } kCasos[] = {
      {"soplete 2", [] { return static_cast<CAcUsuario*>(new AUUsarSoplete); }, 2, true},
      {"soplete sin objetivo", [] { return static_cast<CAcUsuario*>(new AUUsarSoplete); }, AUUsarSoplete::GIRANDO, false},
      {"cerradura sin objetivo", [] { return static_cast<CAcUsuario*>(new AUForzarCerradura); },
       AUForzarCerradura::ABRIENDO, false},
      {"caja sin caja", [] { return static_cast<CAcUsuario*>(new AUAbrirCajaFuerte); },
       AUAbrirCajaFuerte::ABRIENDO_CAJA, false},
  };
  for (const auto& k : kCasos) {
    SCOPED_TRACE(k.szCaso);
    std::unique_ptr<CAcUsuario> a(k.fnNueva());
    // Bound by hand to an existing unit, so that the base part of the record is good and the load
    // fails at the part under test.
    a->m_bInicializado = 1;
    a->m_pBicho = b;
    CBicho* pObjetivo = k.bConObjetivo ? puerta : nullptr;
    // The classes name their fields separately, so the casts find out which one this is; exactly
    // one of the three succeeds.
    if (auto* s = dynamic_cast<AUUsarSoplete*>(a.get())) s->m_uEstado = k.iEstado, s->m_pObjetivo = pObjetivo;
    if (auto* f = dynamic_cast<AUForzarCerradura*>(a.get())) f->m_uEstado = k.iEstado, f->m_pObjetivo = pObjetivo;
    if (auto* f = dynamic_cast<AUAbrirCajaFuerte*>(a.get())) f->m_uEstado = k.iEstado, f->m_pCaja = pObjetivo;
    StreamMemoria malo;
    // Saving writes whatever the fields hold. The rule that a working state needs its target is
    // kept by loading.
    ASSERT_EQ(a->grabacargaDatos(true, &malo), 0);
    std::unique_ptr<CAcUsuario> x(k.fnNueva());
    test_support::LogCapture log;
    EXPECT_NE(x->grabacargaDatos(false, &malo), 0);
    EXPECT_EQ(x->m_bInicializado, 0);
    EXPECT_NE(log.text.find("ERR: "), std::string::npos);
    // The binding made by hand is undone before the action is deleted, as it never went through
    // the behaviour that would normally take it apart.
    a->m_bInicializado = 0;
    a->m_pBicho = nullptr;
  }
}

// ---- Knocking on a wall ----

struct GolpePared : AccionesPuerta {
  CLadoSector* pLado = nullptr;  // the south side of the unit's sector, knockable
  void SetUp() override {
    AccionesPuerta::SetUp();
    // The side belongs to the map and not to this fixture, so the flag is set on the real sector
    // and taken off again in TearDown while the sector still exists.
    pLado = &b->m_Pos.pSector->m_pLados[0];
    pLado->m_uFlags |= LADO_GOLPEABLE;
  }
  void TearDown() override {
    pLado->m_uFlags &= ~LADO_GOLPEABLE;
    AccionesPuerta::TearDown();
  }
  // The point is ten units south of the member. It is the same for every order, also for one with
  // a null wall, so in that case only the missing wall can cause the refusal.
  TOrdenUsuario APared(TVerbo v, CLadoSector* p) const {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.u.InfoPared.pPared = p;
    o.u.InfoPared.pos = {{50, 40, 0}, En(50, 40)};
    return o;
  }
};

TEST_F(GolpePared, AKnockWalksTurnsToTheWallAndIsHeardAsNormalOrStrong) {
  const struct {
    TVerbo eVerbo;
    uint32_t uSonido;
  } casos[] = {{V_GOLPEA_PARED, SECodigo("PUNE")}, {V_GOLPEA_FUERTE_PARED, SECodigo("PUFU")}};
  auto* a = Accion<AUGolpearPared>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.eVerbo);
    sonidos->codigos.clear();
    sonidos->emisores.clear();
    g_Voces.clear();
    Da(APared(k.eVerbo, pLado));
    ASSERT_EQ(a->m_uEstado, AUGolpearPared::YENDO);
    EXPECT_EQ(Voces(), Voz(AUGolpearPared::TIPO, ESA_EMPEZAR));
    EXPECT_TRUE(c.GetActuando());
    Hasta(a, AUGolpearPared::GOLPEANDO);
    // For a side running along +x, that is (1, 0), this is atan2(-1, 0): a quarter turn clockwise
    // from east, so south and out of the sector.
    EXPECT_EQ(b->m_aAngulo, det::angle_from_atan2(-pLado->m_fDx, pLado->m_fDy)) << "facing out of the side";
    Hasta(a, AUGolpearPared::INACTIVO);
    // The verb alone chooses between the two codes. Exactly one sound per order is expected, with
    // the member as its sender.
    EXPECT_EQ(sonidos->codigos, std::vector<uint32_t>{k.uSonido});
    EXPECT_EQ(sonidos->emisores, std::vector<IBicho*>{b});
    EXPECT_FALSE(c.GetActuando());
  }
}

TEST_F(GolpePared, NoWallIsRefusedAndAWallThatStopsBeingKnockableOrAStopEndsItQuietly) {
  auto* a = Accion<AUGolpearPared>();
  Da(APared(V_GOLPEA_PARED, nullptr));
  EXPECT_EQ(a->m_uEstado, AUGolpearPared::INACTIVO);
  EXPECT_EQ(Voces(), Voz(AUGolpearPared::TIPO, ESA_NEGACION));

  Da(APared(V_GOLPEA_PARED, pLado));
  ASSERT_EQ(a->m_uEstado, AUGolpearPared::YENDO);
  // The wall loses its mark during the walk. One tick is enough for the action to notice and end,
  // and the mark goes back on for the second half of the test.
  pLado->m_uFlags &= ~LADO_GOLPEABLE;
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUGolpearPared::INACTIVO);
  pLado->m_uFlags |= LADO_GOLPEABLE;

  Da(APared(V_GOLPEA_PARED, pLado));
  // The path tool reports that it is still walking, so the stop cannot be completed at once and
  // the braking state can be seen.
  g_pPathTool->estados = {PathTool::EJECUTANDO};
  TOrdenUsuario para;
  para.eVerbo = V_DEJA_DE_IR;
  Da(para);
  EXPECT_EQ(a->m_uEstado, AUGolpearPared::FRENANDO) << "a standing walker brakes first";
  Hasta(a, AUGolpearPared::INACTIVO);
  EXPECT_TRUE(sonidos->codigos.empty());
}

TEST_F(GolpePared, AKnockStoppedWhileKnockingIsStillHeardAndTheActionRoundTrips) {
  auto* a = Accion<AUGolpearPared>();
  Da(APared(V_GOLPEA_FUERTE_PARED, pLado));
  // The forced state serves twice: IdaYVuelta only reads the action, so the same knock can then be
  // stopped, and it must still be heard, with the strong sound that was ordered.
  a->m_uEstado = AUGolpearPared::GOLPEANDO;
  {
    SCOPED_TRACE("golpear");
    IdaYVuelta(*a);
  }
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(sonidos->codigos, std::vector<uint32_t>{SECodigo("PUFU")});
  EXPECT_EQ(a->m_uEstado, AUGolpearPared::INACTIVO);

  test_support::LogCapture log;
  // The first value past the valid states; it can be saved, and loading must refuse it with a line
  // that names the action.
  a->m_uEstado = AUGolpearPared::NUM_ESTADOS;
  StreamMemoria s;
  a->m_bInicializado = 1;
  ASSERT_EQ(a->grabacargaDatos(true, &s), 0);
  AUGolpearPared x;
  EXPECT_NE(x.grabacargaDatos(false, &s), 0);
  EXPECT_EQ(x.m_uEstado, AUGolpearPared::INACTIVO);
  EXPECT_NE(log.text.find("ERR: AUGolpearPared"), std::string::npos);
  a->m_uEstado = AUGolpearPared::INACTIVO;
}

// ---- Decoys and the doll ----

// The doll keeps the destination it is sent to (the record lives on the sender's side).
struct OyeMuneco final : fijos_prueba::Registro {
  TDescriptorPos destino{};
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    // The destination is copied during the call, as the pointer is good no longer than that. The
    // message then goes on to the base class, so it is still recorded with the others.
    if (iMensaje == MSG_ACTIVA_MUNECO && iParam) destino = *reinterpret_cast<const TDescriptorPos*>(iParam);
    Registro::RecibeMensaje(iMensaje, iParam);
  }
};

struct Senuelos : AccionesPuerta {
  TInfoSenuelo infoSenuelo;
  TInfoActivador infoActivador;
  fijos_prueba::Registro oyeSenuelo, oyeActivador;
  OyeMuneco oyeMuneco;
  CBicho* senuelo = nullptr;
  CBicho* activador = nullptr;
  Cilindro cilindro;
  // The recorder is attached only after the item is in the inventory, so the messages of putting
  // it there are not in the list and a test sees only what its own order caused.
  CBicho* LlevaCon(const char* szToken, int32_t iTipo, void* pInfo, fijos_prueba::Registro& oye) {
    CBicho* o = Lleva(szToken, iTipo, pInfo);
    o->m_pComportamiento = &oye;
    return o;
  }
  // The decoy is made first because the trigger's record points to it; that link is how an order
  // given through the trigger finds the decoy.
  void ConActivador() {
    senuelo = LlevaCon("SENUELO", INFO_ESPECIAL_SENUELO, &infoSenuelo, oyeSenuelo);
    infoActivador.pSenuelo = senuelo;
    activador = LlevaCon("ACTIVADOR", INFO_ESPECIAL_ACTIVADOR, &infoActivador, oyeActivador);
  }
  static TOrdenUsuario APunto(TVerbo v, TDescriptorPos pos, int32_t iSubtipo = 0) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.iSubtipo = iSubtipo;
    o.u.pos = pos;
    return o;
  }
  static TOrdenUsuario Orden(TVerbo v) {
    TOrdenUsuario o;
    o.eVerbo = v;
    return o;
  }
  // This runs a tick, so the info is fresh and the actions move on too. The number is split into
  // word and bit: 70 means word 2, m_uPuedeUsar, bit 6. Inside this method w is the local array
  // and not the world.
  bool Bit(int32_t iBit) {
    c.Run();
    const TInfoAliado& i = c.GetInfo();
    const uint32_t w[] = {i.m_uPermisos[0], i.m_uPermisos[1], i.m_uPuedeUsar, i.m_uClasesObjeto};
    return (w[iBit / 32] >> (iBit % 32)) & 1u;
  }
};

TEST_F(Senuelos, TheTriggerSwitchesTheDecoyAndOnlyABrokenOneIsRefused) {
  // Only the broken mark leads to a refusal. Whether the decoy is lit makes no difference to the
  // message, and success is answered with one reply for switching on and another for switching
  // off.
  const struct {
    TVerbo eVerbo;
    uint8_t bEncendido, bRoto;
    std::vector<int32_t> mensajes;
    int32_t iVoz;
  } casos[] = {
      {V_ACTIVA_SENUELO, 0, 0, {MSG_ENCIENDE_SENUELO}, ESA_EMPEZAR},
      {V_ACTIVA_SENUELO, 1, 0, {MSG_ENCIENDE_SENUELO}, ESA_EMPEZAR},  // already lit: still sent
      {V_DESACTIVA_SENUELO, 1, 0, {MSG_APAGA_SENUELO}, ESA_ORDEN_CUMPLIDA},
      {V_ACTIVA_SENUELO, 0, 1, {}, ESA_NEGACION},
      {V_DESACTIVA_SENUELO, 1, 1, {}, ESA_NEGACION},
  };
  ConActivador();
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.eVerbo << " encendido " << int(k.bEncendido) << " roto " << int(k.bRoto));
    g_Voces.clear();
    oyeActivador.mensajes.clear();
    // The record takes the broken mark first and the lit one second, the reverse of the columns in
    // the table.
    infoSenuelo = {k.bRoto, k.bEncendido};
    Da(Orden(k.eVerbo));
    // The message goes to the trigger and not to the decoy, so it is the trigger's recorder that
    // is read.
    EXPECT_EQ(Mensajes(oyeActivador), k.mensajes);
    EXPECT_EQ(Voces(), Voz(AUManejarSenuelo::TIPO, k.iVoz));
    // No tick has run since the order: the action has to start, send its message and end inside
    // the call.
    EXPECT_EQ(c.GetAUActiva(), nullptr) << "done within the order";
    EXPECT_FALSE(c.GetActuando());
  }
  // A trigger whose decoy is gone is refused; without a trigger the order is swallowed.
  g_Voces.clear();
  // The trigger is still carried but points to nothing, which earns a spoken refusal. With the
  // trigger itself gone, further down, the order is dropped without a word.
  infoActivador.pSenuelo = nullptr;
  Da(Orden(V_ACTIVA_SENUELO));
  EXPECT_EQ(Voces(), Voz(AUManejarSenuelo::TIPO, ESA_NEGACION));
  b->SacaDeContenedor(activador);
  g_Voces.clear();
  Da(Orden(V_ACTIVA_SENUELO));
  EXPECT_EQ(Voces(), "");
}

TEST_F(Senuelos, TheInfoOffersThePlacingUntilTheDecoyIsDownAndShowsItsStateClose) {
  ConActivador();
  EXPECT_TRUE(Bit(AUManejarSenuelo::BIT_ACTIVADOR));
  EXPECT_TRUE(Bit(AUManejarSenuelo::BIT_SENUELO)) << "the decoy is still carried";
  // 0xC covers the two bits that show a placed decoy as lit or out. While it is still carried,
  // neither may be set.
  EXPECT_EQ(c.GetInfo().m_uEstado & 0xCu, 0u);
  b->SacaDeContenedorEnPos(senuelo, b->m_Pos.vPos, b->m_Pos.pSector, b->m_iEscenario);
  // The limit lies below 300: at 299 the state still shows, at exactly 300 it does not, even for a
  // lit decoy.
  const struct {
    float fDistancia;
    uint8_t bEncendido;
    uint32_t uFlags;
  } casos[] = {{100.0f, 1, AUManejarSenuelo::FLAG_SENUELO_ENCENDIDO},
               {100.0f, 0, AUManejarSenuelo::FLAG_SENUELO_APAGADO},
               {299.0f, 0, AUManejarSenuelo::FLAG_SENUELO_APAGADO},
               {300.0f, 1, 0u}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.fDistancia);
    // The distance is made along z alone, so height counts in it as well.
    senuelo->m_Pos.vPos = {b->m_Pos.vPos.x, b->m_Pos.vPos.y, b->m_Pos.vPos.z + k.fDistancia};
    infoSenuelo.bEncendido = k.bEncendido;
    // This check has to come first: Bit runs the tick that refreshes the info read on the next
    // line.
    EXPECT_FALSE(Bit(AUManejarSenuelo::BIT_SENUELO)) << "placed";
    EXPECT_EQ(c.GetInfo().m_uEstado & 0xCu, k.uFlags);
  }
  // A second decoy carried is offered again.
  LlevaCon("SENUELO2", INFO_ESPECIAL_SENUELO, &infoSenuelo, oyeSenuelo);
  // The offer depends on what is in the inventory, so a new decoy brings it back although another
  // already lies in the world.
  EXPECT_TRUE(Bit(AUManejarSenuelo::BIT_SENUELO));
}

TEST_F(Senuelos, TheDecoyIsCarriedToThePointAndLaidAtTheMembersFeet) {
  senuelo = LlevaCon("SENUELO", INFO_ESPECIAL_SENUELO, &infoSenuelo, oyeSenuelo);
  auto* a = Accion<AUPonerSenuelo>();
  Da(APunto(V_PON_SENUELO, {{30, 70, 0}, En(30, 70)}, 1));
  ASSERT_EQ(a->m_uEstado, AUPonerSenuelo::YENDO);
  EXPECT_EQ(a->m_pSenuelo, senuelo);
  EXPECT_EQ(Voces(), Voz(AUPonerSenuelo::TIPO, ESA_EMPEZAR));
  EXPECT_TRUE(c.GetActuando());
  ASSERT_FALSE(g_pPathTool->pedidos.empty());
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos.back().x, 30.0f);
  Hasta(a, AUPonerSenuelo::INACTIVO);  // no animation: the drop sequence ends at once
  EXPECT_EQ(senuelo->m_pContenidoEn, nullptr);
  // Hasta moved the member to the point it asked for, and the decoy comes down where the member
  // stands.
  EXPECT_FLOAT_EQ(senuelo->m_Pos.vPos.x, 30.0f);
  EXPECT_FLOAT_EQ(senuelo->m_Pos.vPos.y, 70.0f);
  EXPECT_EQ(senuelo->m_Pos.pSector, b->m_Pos.pSector);
  EXPECT_EQ(Voces(), Voz(AUPonerSenuelo::TIPO, ESA_EMPEZAR) + Voz(AUPonerSenuelo::TIPO, ESA_ORDEN_CUMPLIDA));
  EXPECT_FALSE(c.GetActuando());
  // Nothing left to lay: the order ends without a word.
  g_Voces.clear();
  // The only decoy now lies in the world, so the inventory has none and the same order must end at
  // once.
  Da(APunto(V_PON_SENUELO, {{30, 70, 0}, En(30, 70)}));
  EXPECT_EQ(a->m_uEstado, AUPonerSenuelo::INACTIVO);
  EXPECT_EQ(Voces(), "");
}

TEST_F(Senuelos, AStopDuringTheDropLaysTheDecoyAtOnceAndAStopOnTheWayDoesNot) {
  senuelo = LlevaCon("SENUELO", INFO_ESPECIAL_SENUELO, &infoSenuelo, oyeSenuelo);
  auto* a = Accion<AUPonerSenuelo>();
  Da(APunto(V_PON_SENUELO, {{30, 70, 0}, En(30, 70)}));
  Da(Orden(V_DEJA_DE_IR));
  // Stopped during the walk, the action ends without a braking state, and the decoy is still in
  // the member's inventory.
  EXPECT_EQ(a->m_uEstado, AUPonerSenuelo::INACTIVO);
  EXPECT_EQ(senuelo->m_pContenidoEn, b) << "stopped on the way";
  Da(APunto(V_PON_SENUELO, {{30, 70, 0}, En(30, 70)}));
  a->m_uEstado = AUPonerSenuelo::PONIENDO;  // the drop sequence is playing
  Da(Orden(V_DEJA_DE_IR));
  EXPECT_EQ(a->m_uEstado, AUPonerSenuelo::INACTIVO);
  EXPECT_EQ(senuelo->m_pContenidoEn, nullptr);
}

TEST_F(Senuelos, ADropSequenceWithoutTimeMarksLaysTheDecoyOnItsFirstFrameWithOneWarning) {
  // The drop sequence borrows the frames of the walk, which have no time mark to say when the
  // object leaves the hand. The action must then choose a frame itself, and it takes the first.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC SOLTAR .USAR Andar ]");
  senuelo = LlevaCon("SENUELO", INFO_ESPECIAL_SENUELO, &infoSenuelo, oyeSenuelo);
  auto* a = Accion<AUPonerSenuelo>();
  test_support::LogCapture log;
  Da(APunto(V_PON_SENUELO, {{30, 70, 0}, En(30, 70)}));
  Hasta(a, AUPonerSenuelo::PONIENDO);
  ASSERT_EQ(a->m_uEstado, AUPonerSenuelo::PONIENDO);
  EXPECT_EQ(senuelo->m_pContenidoEn, nullptr) << "down on the first frame, in the tick the sequence starts";
  // The decoy is already down, but the action stays until the sequence has played to its end; 40
  // ticks are more than enough for that.
  for (int i = 0; i < 40 && a->m_uEstado != AUPonerSenuelo::INACTIVO; ++i) c.Run();
  EXPECT_EQ(a->m_uEstado, AUPonerSenuelo::INACTIVO);
  // Counts every place where the text appears, going on one character after the last find. The
  // sequence lasts many ticks and the warning may come only once.
  size_t n = 0;
  for (size_t i = log.text.find("no tiene marca de tiempo"); i != std::string::npos;
       i = log.text.find("no tiene marca de tiempo", i + 1))
    ++n;
  EXPECT_EQ(n, 1u);
  EXPECT_NE(log.text.find("WAR: COMANDO: Secuencia "), std::string::npos);
}

TEST_F(Senuelos, TheDollIsPutDownBesideTheMemberAndSentToThePoint) {
  b->m_pVolColision = &cilindro;
  cilindro.Init(1.8f, 0.3f);
  CBicho* muneco = LlevaCon("MUNECO", INFO_ESPECIAL_MUNECO, nullptr, oyeMuneco);
  EXPECT_TRUE(Bit(AUUsarMuneco::BIT_MUNECO));
  auto* a = Accion<AUUsarMuneco>();
  const TDescriptorPos destino{{20, 80, 0}, En(20, 80)};
  Da(APunto(V_USA_MUNECO, destino));
  ASSERT_EQ(a->m_uEstado, AUUsarMuneco::ST_GIRANDO_PARA_SOLTAR_MUNECO);
  EXPECT_EQ(Voces(), Voz(AUUsarMuneco::TIPO, ESA_EMPEZAR));
  // The member stands at x = 50 and BuscaAlLado adds 10. The spot is chosen when the order is
  // taken and is used later for the drop.
  EXPECT_FLOAT_EQ(a->m_PosSoltar.vPos.x, 60.0f) << "the spot found beside the member";
  EXPECT_FALSE(a->EsInterrumpible());
  c.Run();
  ASSERT_EQ(a->m_uEstado, AUUsarMuneco::ST_SOLTANDO_MUNECO);
  c.Run();  // no animation: the sequence has ended, without time marks
  EXPECT_EQ(a->m_uEstado, AUUsarMuneco::ST_INACTIVO);
  EXPECT_EQ(muneco->m_pContenidoEn, nullptr);
  EXPECT_FLOAT_EQ(muneco->m_Pos.vPos.x, 60.0f);
  // The order of the two messages matters: the doll must be out of the inventory before it is told
  // to walk.
  ASSERT_EQ(Mensajes(oyeMuneco), (std::vector<int32_t>{MSG_SALIDA_DE_CONTENEDOR, MSG_ACTIVA_MUNECO}));
  EXPECT_FLOAT_EQ(oyeMuneco.destino.vPos.x, 20.0f);
  EXPECT_FLOAT_EQ(oyeMuneco.destino.vPos.y, 80.0f);
  // The sector has to travel with the point, as a position consists of both.
  EXPECT_EQ(oyeMuneco.destino.pSector, destino.pSector);
  EXPECT_FALSE(Bit(AUUsarMuneco::BIT_MUNECO));
  b->m_pVolColision = nullptr;
}

TEST_F(Senuelos, TheDollIsRefusedWithoutOneOrWhenCarriedAndAStopFinishesTheDrop) {
  b->m_pVolColision = &cilindro;
  cilindro.Init(1.8f, 0.3f);
  auto* a = Accion<AUUsarMuneco>();
  const TDescriptorPos destino{{20, 80, 0}, En(20, 80)};
  Da(APunto(V_USA_MUNECO, destino));
  EXPECT_EQ(a->m_uEstado, AUUsarMuneco::ST_INACTIVO);
  EXPECT_EQ(Voces(), Voz(AUUsarMuneco::TIPO, ESA_NEGACION)) << "no doll";
  CBicho* muneco = LlevaCon("MUNECO", INFO_ESPECIAL_MUNECO, nullptr, oyeMuneco);
  // Any unit would do as the carrier. The field only has to be set for the member to count as
  // carried, and the doll it now holds rules out the other reason for a refusal.
  b->m_pPortador = puerta;
  g_Voces.clear();
  Da(APunto(V_USA_MUNECO, destino));
  EXPECT_EQ(Voces(), Voz(AUUsarMuneco::TIPO, ESA_NEGACION)) << "carried by another";
  b->m_pPortador = nullptr;
  // Stopped while dropping, before the mark: the drop is completed and the doll sent off.
  Da(APunto(V_USA_MUNECO, destino));
  // Forced past the turn, so the stop meets a drop that has begun with the doll still in the
  // inventory. IdaYVuelta leaves the action as it is for the stop that follows.
  a->m_uEstado = AUUsarMuneco::ST_SOLTANDO_MUNECO;
  {
    SCOPED_TRACE("muneco");
    a->m_pMuneco = muneco;
    IdaYVuelta(*a);
  }
  // Even a hit completes this drop, unlike the cutting of a fence, which a hit cancels. The doll
  // gets both of its messages, so it also sets off.
  a->Para(PARA_IMPACTO);
  EXPECT_EQ(muneco->m_pContenidoEn, nullptr);
  EXPECT_EQ(Mensajes(oyeMuneco), (std::vector<int32_t>{MSG_SALIDA_DE_CONTENEDOR, MSG_ACTIVA_MUNECO}));
  EXPECT_EQ(a->m_uEstado, AUUsarMuneco::ST_INACTIVO);
  EXPECT_FALSE(c.GetActuando());
  b->m_pVolColision = nullptr;
}

TEST_F(Senuelos, TheDecoyDropRoundTripsAndRefusesADecoyLessDrop) {
  senuelo = LlevaCon("SENUELO", INFO_ESPECIAL_SENUELO, &infoSenuelo, oyeSenuelo);
  auto* a = Accion<AUPonerSenuelo>();
  a->m_uEstado = AUPonerSenuelo::PONIENDO;
  a->m_pSenuelo = senuelo;
  {
    SCOPED_TRACE("poner");
    IdaYVuelta(*a);
  }
  // A dropping state without its decoy cannot be resumed.
  a->m_pSenuelo = nullptr;
  // The state stays PONIENDO and only the decoy is missing, so this record differs from the good
  // one above in that single point.
  StreamMemoria s;
  ASSERT_EQ(a->grabacargaDatos(true, &s), 0);
  AUPonerSenuelo x;
  test_support::LogCapture log;
  EXPECT_NE(x.grabacargaDatos(false, &s), 0);
  EXPECT_EQ(x.m_uEstado, AUPonerSenuelo::INACTIVO);
  a->m_uEstado = AUPonerSenuelo::INACTIVO;
}

// ---- The fuzz seeds, written apart by tools/fixtures/make_registros.py ----

using semillas_usuario::CasoSemilla;

// Ties the checks to this file's action rows. The callback is a plain function pointer, so the
// lambdas passed in cannot capture anything and get all they need through their two parameters.
void CompruebaSemillas(std::span<const CasoSemilla> casos, void (*fnCompruebaCargado)(CComporUsuario&, CBicho*)) {
  semillas_usuario::Comprueba(g_Filas, casos, fnCompruebaCargado);
}

TEST(SemillasPuertas, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  // One whole record holds all the door actions and must load; the others, marked 1, each break
  // one rule: an unknown state, a missing target, a byte that is neither 0 nor 1, or a record cut
  // off.
  const CasoSemilla kCasos[] = {{"puertas_todas", 0},         {"puerta_sector_estado_5", 1}, {"interruptor_estado_5", 1},
                                {"interruptor_sin_interruptor", 1}, {"derribar_byte_2", 1}, {"derribar_sin_puerta", 1},
                                {"tenazas_estado_5", 1},      {"tenazas_cortada", 1}};
  CompruebaSemillas(kCasos, [](CComporUsuario& c, CBicho* pUno) {
    auto* pInterruptor = static_cast<AUUsarInterruptor*>(c.BuscaAUPorTipo(AUUsarInterruptor::TIPO));
    ASSERT_TRUE(pInterruptor);
    // The kinds are those that the settings give, so loading has to leave the mask of 5 as it was.
    EXPECT_EQ(pInterruptor->m_uTiposInterruptor, 5u);
    EXPECT_EQ(pInterruptor->m_pInterruptor, pUno);
  });
}

TEST(SemillasPuertas, ToolRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  // The negative count shows that the safe's frame count is checked along with its state, since it
  // is used to time the opening.
  const CasoSemilla kCasos[] = {{"herramientas_todas", 0},     {"soplete_estado_2", 1},
                                {"soplete_sin_objetivo", 1},   {"cerradura_ganzua_2", 1},
                                {"cerradura_sin_objetivo", 1}, {"caja_fuerte_estado_6", 1},
                                {"caja_fuerte_cuenta_negativa", 1}, {"caja_fuerte_cortada", 1},
                                {"silbato_byte_2", 1},         {"radio_estado_4", 1},
                                {"radio_sin_radio", 1}};
  CompruebaSemillas(kCasos, [](CComporUsuario& c, CBicho* pUno) {
    auto* pSoplete = static_cast<AUUsarSoplete*>(c.BuscaAUPorTipo(AUUsarSoplete::TIPO));
    auto* pCaja = static_cast<AUAbrirCajaFuerte*>(c.BuscaAUPorTipo(AUAbrirCajaFuerte::TIPO));
    ASSERT_TRUE(pSoplete && pCaja);
    EXPECT_EQ(pSoplete->m_pObjetivo, pUno);
    // Values other than 0 are checked on purpose: a field that loading skipped would still hold 0.
    EXPECT_EQ(pSoplete->m_bAtaque, 1);
    EXPECT_EQ(pCaja->m_iCuenta, 9);
  });
  // Kept in a table of its own because its record fills the actions differently and so needs
  // another check.
  const CasoSemilla kAparatos[] = {{"aparatos_todos", 0}};
  CompruebaSemillas(kAparatos, [](CComporUsuario& c, CBicho* pUno) {
    auto* pRadio = static_cast<AUUsarRadio*>(c.BuscaAUPorTipo(AUUsarRadio::TIPO));
    ASSERT_TRUE(pRadio);
    EXPECT_EQ(pRadio->m_uEstado, AUUsarRadio::GIRANDO);
    EXPECT_EQ(pRadio->m_pRadio, pUno);
  });
}

TEST(SemillasPuertas, DecoyRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  // The doll's record is refused for its state, for its dropped mark and for being cut short; the
  // wall knock for a missing wall and for its strength byte.
  const CasoSemilla kCasos[] = {{"senuelos_todos", 0},   {"poner_senuelo_estado_3", 1}, {"poner_senuelo_sin_senuelo", 1},
                                {"muneco_estado_3", 1},  {"muneco_soltado_2", 1},       {"muneco_cortado", 1},
                                {"golpe_sin_pared", 1},  {"golpe_byte_2", 1}};
  CompruebaSemillas(kCasos, [](CComporUsuario& c, CBicho* pUno) {
    auto* pPoner = static_cast<AUPonerSenuelo*>(c.BuscaAUPorTipo(AUPonerSenuelo::TIPO));
    auto* pMuneco = static_cast<AUUsarMuneco*>(c.BuscaAUPorTipo(AUUsarMuneco::TIPO));
    auto* pGolpe = static_cast<AUGolpearPared*>(c.BuscaAUPorTipo(AUGolpearPared::TIPO));
    ASSERT_TRUE(pPoner && pMuneco && pGolpe && c.BuscaAUPorTipo(AUManejarSenuelo::TIPO));
    // 2 is the highest state accepted here: the record with state 3 stands among the refused ones.
    EXPECT_EQ(pPoner->m_uEstado, 2);
    EXPECT_EQ(pPoner->m_pSenuelo, pUno);
    EXPECT_EQ(pMuneco->m_pMuneco, pUno);
    EXPECT_FLOAT_EQ(pMuneco->m_PosSoltar.vPos.x, 60.0f);
    EXPECT_EQ(pGolpe->m_bFuerte, 1);
  });
}

}  // namespace

}  // namespace VELTA_UNICO
