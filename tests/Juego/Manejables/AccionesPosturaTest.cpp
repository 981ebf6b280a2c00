// Posture and watching: crouching and standing up (animated or at once), and the watch that
// draws a weapon, turns the head to the nearest enemy the sight lists, fires and holsters on a
// stop; their saved forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Comportamientos/FijosPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "AccionesConVoz.h"
#include "MundoGrabaFijos.h"
#include "SemillasUsuario.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AUApostarse.h"
#include "Juego/Manejables/AccionesPostura.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using acciones_prueba::Crea;
using acciones_prueba::g_Voces;

// SetUp replaces the rows of the user action registry with this table until TearDown puts the old
// ones back, so an action named in kAcciones needs its row here under the same name.
TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUCambiarPostura", &Crea<AUCambiarPostura>},
    {"AUApostarse", &Crea<AUApostarse>},
};
constexpr const char* kAcciones = ".ACCIONES ( ( AUCambiarPostura [ ] ) ( AUApostarse [ ] ) )";

// The path tool created last, borrowed so that Termina can script its answers. It is valid only
// until DestruyePathTool deletes the object.
PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

// A motor that finishes nothing by itself: an order stays open until a test writes m_eEstadoOrden.
// Setting bPuedeAndar to false plays the low ceiling, where the unit has no room to walk upright.
struct MotorQuieto final : Motor {
  void Para() override {}
  bool PuedeAndar() const override { return bPuedeAndar; }
  bool bPuedeAndar = true;
};

// One squad member with a pistol in its inventory, a real sight and a real logical state manager,
// and an enemy 30 units east of it. The global services and registry rows that SetUp changes are
// kept in the *Antes members, so that no test leaks its settings into the next.
struct Postura : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  IMundoGrabacarga* grabaAntes = nullptr;
  TServiciosMovimiento movAntes;
  TServiciosManejables manAntes;
  std::span<TEntradaRegistro<CAcUsuario>> filasAntes;
  MotorQuieto motor;
  GestorEstadosLogicos gel;
  CSeleccionVista seleccion;
  CComporUsuario c;
  CBicho* b = nullptr;
  CBicho* pistola = nullptr;
  int32_t iBalasPistola = 12;  // the pistol's record: its rounds
  CBicho* enemigo = nullptr;
  VistaTriangular* vista = nullptr;

  // The order matters: the service functions, the registry rows and the unit with its motor, state
  // manager, sight and pistol all stand before Prepara gets kAcciones. The closing tick lets a
  // test start from actions that have run once.
  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    graba.m = this;
    grabaAntes = g_ServiciosGrabacarga.pMundo;
    g_ServiciosGrabacarga.pMundo = &graba;
    movAntes = g_ServiciosMovimiento;
    manAntes = g_ServiciosManejables;
    filasAntes = g_RegistroAccionesUsuario.GetFilas();
    g_ServiciosMovimiento.fnCreaPathTool = CreaPathTool;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePathTool;
    g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
    g_RegistroAccionesUsuario.SetFilas(g_Filas);
    seleccion.Init();
    w.m_pSeleccionVista = &seleccion;
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    gel.Init(nullptr);
    gel.SetBicho(b);
    b->m_pGEL = &gel;
    vista = new VistaTriangular();
    b->m_pVista = vista;
    ASSERT_EQ(vista->Init(nullptr, b), 0);
    Mete(b);
    b->AseguraInventario();
    pistola = Unidad("PISTOLA", {50, 50, 0});
    pistola->m_eTipoInfoEspecial = INFO_ESPECIAL_PISTOLA;
    pistola->m_pInfoEspecial = &iBalasPistola;
    Mete(pistola);
    b->MeteEnContenedor(pistola);
    enemigo = Unidad("SOLDADO", {80, 50, 0});
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();
  }
  // The behaviour is unbound first, while the unit still has its motor and state manager. Those
  // two are members of this fixture, so the unit's pointers to them are cleared before the base
  // class takes the world down.
  void TearDown() override {
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    b->m_pGEL = nullptr;
    w.m_pSeleccionVista = nullptr;
    VaciaListaAliados();
    g_RegistroAccionesUsuario.SetFilas(filasAntes);
    g_ServiciosManejables = manAntes;
    g_ServiciosMovimiento = movAntes;
    g_ServiciosGrabacarga.pMundo = grabaAntes;
    fijos_prueba::Mundo::TearDown();
  }
  // The message carries the address of a local order as an integer, so the order is valid only
  // during this call. Each verb gets the same point, 30 units north of the unit's start.
  void Da(TVerbo v) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.u.pos = {{50, 80, 0}, En(50, 80)};
    c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  }
  template <class T>
  T* Accion() {
    return static_cast<T*>(c.BuscaAUPorTipo(T::TIPO));
  }
  // The motor and the path tool end what they were doing; a few ticks for the movement manager.
  void Termina(CAcUsuario* a) {
    // Both answers are written again before each tick, because a new order to the motor or a new
    // path tool would start without them. The limit of five ticks turns an action that never ends
    // into a failed check instead of a hang.
    for (int t = 0; t < 5 && a->EstaActiva(); ++t) {
      motor.m_eEstadoOrden = Motor::CUMPLIDO;
      g_pPathTool->estados = {PathTool::CUMPLIDO};
      c.Run();
    }
  }
  // The sight lists the enemy as seen now.
  void VeEnemigo() {
    // The const is cast away to write the entry straight into the sight's own list, so the test
    // does not depend on angles, distances or the ticks a real sighting would take.
    CArrayDin<TBichoVisto>& l = const_cast<CArrayDin<TBichoVisto>&>(*vista->GetVistos());
    const int32_t i = l.Anade();
    l[i].ref.Set(enemigo, enemigo->m_ListaRefs);
  }
};

// The three orders build on each other: the crouch sets the preference flag, the refused order to
// stand up leaves it set, and the toggle then reads it to choose standing.
TEST_F(Postura, CrouchingOnALadderIsAtOnceAndStandingUpUnderALowCeilingChangesNothing) {
  auto* a = Accion<AUCambiarPostura>();
  b->m_eEstadoFisico = FST_ESCALANDO;
  Da(V_AGACHATE);
  EXPECT_EQ(gel.GetEstado(), EL_AGACHADO) << "no animation";
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_NE(b->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO, 0u);

  b->m_eEstadoFisico = FST_AGACHADO;
  // With no room to walk upright, the order to stand up must leave both the logical state and the
  // preference flag alone; changing just one would make the next toggle choose wrongly.
  motor.bPuedeAndar = false;
  Da(V_LEVANTATE);
  EXPECT_EQ(gel.GetEstado(), EL_AGACHADO);
  EXPECT_NE(b->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO, 0u);

  b->m_eEstadoFisico = FST_ESCALANDO;
  motor.bPuedeAndar = true;
  Da(V_AGACHA_LEVANTA);
  EXPECT_EQ(gel.GetEstado(), EL_NORMAL) << "crouched by preference: it stands";
  EXPECT_EQ(b->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO, 0u);
}

// Unlike the unit on the ladder, a walking one stays in ST_CAMBIANDO_POSTURA until the movement
// ends, and an order that arrives in that phase must not replace m_iPostura.
TEST_F(Postura, AWalkingUnitCrouchesByAnimationAndASecondOrderMeanwhileIsIgnored) {
  auto* a = Accion<AUCambiarPostura>();
  Da(V_AGACHATE);
  ASSERT_EQ(a->m_iFase, AUCambiarPostura::ST_CAMBIANDO_POSTURA);
  EXPECT_EQ(a->m_iPostura, EL_AGACHADO);
  EXPECT_TRUE(c.GetActuando());
  Da(V_LEVANTATE);
  EXPECT_EQ(a->m_iPostura, EL_AGACHADO) << "accepted and ignored";
  Termina(a);
  EXPECT_EQ(a->m_iFase, AUCambiarPostura::ST_NULO);
  EXPECT_FALSE(c.GetActuando());
  // Done, it answers; failed (this motor plays no posture), it ends silently.
  const std::string cumplida = std::to_string(AUCambiarPostura::TIPO) + ":" + std::to_string(ESA_ORDEN_CUMPLIDA);
  // Checked in both directions: if the movement manager reports CUMPLIDO, the last reply must be
  // the one for a fulfilled order, and with any other outcome it must not be.
  const bool bCumplida = c.GetEstadoMovimiento() == GestorMovimiento::CUMPLIDO;
  EXPECT_EQ(!g_Voces.empty() && g_Voces.back() == cumplida, bCumplida);
}

// The pistol is taken away after the actions were bound, so the refusal has to come from a look at
// the inventory when the order arrives.
TEST_F(Postura, WithoutAWeaponTheWatchIsRefused) {
  b->SacaDeContenedor(pistola);
  auto* a = Accion<AUApostarse>();
  Da(V_SET_AP_DEPIE);
  EXPECT_EQ(a->m_uEstado, AUApostarse::AP_INACTIVO);
  ASSERT_FALSE(g_Voces.empty());
  EXPECT_EQ(g_Voces.back(), std::to_string(AUApostarse::TIPO) + ":" + std::to_string(ESA_NEGACION));
}

TEST_F(Postura, TheWatchSwitchesTheSightOnDrawsTargetsTheNearestSeenEnemyAndHolstersOnAStop) {
  auto* a = Accion<AUApostarse>();
  EXPECT_FALSE(vista->EstaActiva()) << "bound switched off";
  // Masking first and comparing with the same mask demands every enemy bit, and leaves other bits
  // in the word free.
  EXPECT_EQ(vista->m_auPuedeVer[0] & AUApostarse::TIPOS_ENEMIGOS, AUApostarse::TIPOS_ENEMIGOS);
  Da(V_SET_AP_DEPIE);
  ASSERT_EQ(a->m_uEstado, AUApostarse::AP_VIGILANDO);
  EXPECT_TRUE(vista->EstaActiva());
  EXPECT_EQ(seleccion.GetBicho(), b) << "the world shows the watcher's view";
  auto* armas = c.GetDisparador();
  // Drawing takes several ticks at most: up to nine are given, and the loop stops at the first one
  // that finds the weapon out.
  for (int t = 0; t <= 8 && !armas->EstaDesenfundada(); ++t) c.Run();
  ASSERT_TRUE(armas->EstaDesenfundada());
  VeEnemigo();
  // The action alone is run, so it reads the list as VeEnemigo left it, before a whole tick of the
  // behaviour. The tick after it publishes the flags that GetInfo shows.
  a->Run();
  EXPECT_EQ(a->m_pObjetivo, enemigo) << "the nearest seen enemy";
  c.Run();
  EXPECT_NE(c.GetInfo().m_uEstado & AUApostarse::FLAG_APOSTADO, 0u);
  EXPECT_NE(c.GetInfo().m_uFlags2 & AUApostarse::FLAG2_APOSTARSE, 0u);

  a->Para(PARA_NUEVA_ORDEN);
  // Either state is right after a stop: the holstering has begun, or it waits for a shot to
  // finish. The sight is off and its list empty at once in both cases.
  EXPECT_TRUE(a->m_uEstado == AUApostarse::AP_ENFUNDANDO || a->m_uEstado == AUApostarse::AP_ESPERANDO_DISPARO);
  EXPECT_FALSE(vista->EstaActiva());
  EXPECT_EQ(vista->GetNumBichosVistos(), 0);
  // Only the weapon manager and the action are run here, in that order, so the action sees each
  // step of the holstering in the same turn.
  for (int t = 0; t < 40 && a->EstaActiva(); ++t) {
    armas->Run();
    a->Run();
  }
  EXPECT_EQ(a->m_uEstado, AUApostarse::AP_INACTIVO);
  EXPECT_FALSE(armas->EstaDesenfundada());
}

// Saving, loading into a fresh action and saving again must give the same bytes, which also
// catches a field that is read but not written back.
TEST_F(Postura, TheActionsRoundTripAndAnUnknownStateIsRefused) {
  auto* a = Accion<AUApostarse>();
  a->m_uEstado = AUApostarse::AP_VIGILANDO;
  a->m_pObjetivo = enemigo;
  StreamMemoria s1;
  ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
  AUApostarse x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_uEstado, AUApostarse::AP_VIGILANDO);
  EXPECT_EQ(x.m_pObjetivo, enemigo);
  // The fresh action was never bound to a unit, so its watcher can only come from the load; the
  // refused load further down must leave none behind.
  ASSERT_TRUE(x.m_pVigilador);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s2.datos, s1.datos);

  test_support::LogCapture log;
  // NUM_ESTADOS is the first value past the valid states. Saving writes it without complaint; the
  // check belongs to loading.
  a->m_uEstado = AUApostarse::NUM_ESTADOS;
  StreamMemoria s3;
  ASSERT_EQ(a->grabacargaDatos(true, &s3), 0);
  AUApostarse y;
  EXPECT_NE(y.grabacargaDatos(false, &s3), 0);
  EXPECT_EQ(y.m_uEstado, AUApostarse::AP_INACTIVO);
  EXPECT_FALSE(y.m_pVigilador);
  EXPECT_NE(log.text.find("ERR: AUApostarse"), std::string::npos);
  a->m_uEstado = AUApostarse::AP_INACTIVO;
  a->m_pObjetivo = nullptr;
}

// A saved phase or posture outside their ranges is refused (the posture would reach the movement).
TEST_F(Postura, APostureChangeWithAPhaseOrPostureOutOfRangeIsRefused) {
  auto* a = Accion<AUCambiarPostura>();
  test_support::LogCapture log;
  // The cases sit on the edges: phases 2 and -1 lie just outside the two valid ones, and posture
  // NUM_ESTADOS_LOGICOS - 1 is the last one accepted while NUM_ESTADOS_LOGICOS and -1 are refused.
  const struct {
    int32_t iFase, iPostura;
    bool bCarga;
  } kCasos[] = {{AUCambiarPostura::ST_CAMBIANDO_POSTURA, EL_AGACHADO, true},
                {AUCambiarPostura::ST_NULO, NUM_ESTADOS_LOGICOS - 1, true},
                {2, EL_AGACHADO, false},
                {-1, EL_NORMAL, false},
                {AUCambiarPostura::ST_CAMBIANDO_POSTURA, NUM_ESTADOS_LOGICOS, false},
                {AUCambiarPostura::ST_NULO, -1, false}};
  for (const auto& k : kCasos) {
    SCOPED_TRACE(testing::Message() << k.iFase << " " << k.iPostura);
    a->m_iFase = k.iFase;
    a->m_iPostura = k.iPostura;
    StreamMemoria s;
    ASSERT_EQ(a->grabacargaDatos(true, &s), 0);
    AUCambiarPostura x;
    EXPECT_EQ(x.grabacargaDatos(false, &s) == 0, k.bCarga);
    // In the fifth case the phase is valid and only the posture is wrong; the action must still
    // end in ST_NULO, so a refused load may not keep the half it had already read.
    EXPECT_EQ(x.m_iFase, k.bCarga ? k.iFase : AUCambiarPostura::ST_NULO);
    EXPECT_EQ(x.EstaActiva(), k.bCarga && k.iFase != AUCambiarPostura::ST_NULO);
  }
  EXPECT_NE(log.text.find("ERR: AUCambiarPostura"), std::string::npos);
  // Back to idle before TearDown, because the action never really started the change that its
  // fields describe.
  a->m_iFase = AUCambiarPostura::ST_NULO;
  a->m_iPostura = EL_NORMAL;
}

TEST(SemillasPostura, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  // The number is 0 for a record that has to load and 1 for one that has to be refused.
  const semillas_usuario::CasoSemilla kCasos[] = {
      {"postura_apostarse_todos", 0}, {"apostarse_sin_vigilador", 0},      {"postura_estado_2", 1},
      {"postura_logico_12", 1},       {"postura_logico_menos_1", 1},       {"postura_cortada", 1},
      {"apostarse_estado_7", 1},      {"apostarse_vigilador_2", 1},        {"apostarse_objetivo_desconocido", 0},
      {"apostarse_vigilador_cortado", 1}};
  semillas_usuario::Comprueba(g_Filas, kCasos, [](CComporUsuario& c, CBicho* pUno) {
    auto* pPostura = static_cast<AUCambiarPostura*>(c.BuscaAUPorTipo(AUCambiarPostura::TIPO));
    auto* pApostarse = static_cast<AUApostarse*>(c.BuscaAUPorTipo(AUApostarse::TIPO));
    ASSERT_TRUE(pApostarse);
    // The loading records differ in content: the one with both actions reaches the checks below,
    // while those that hold the watch alone have no posture action and stop here.
    if (!pPostura) {
      // The watch alone: without a watcher, or watching a unit the world does not have (forgotten).
      EXPECT_EQ(pApostarse->m_pObjetivo, nullptr);
      return;
    }
    EXPECT_EQ(pPostura->m_iFase, AUCambiarPostura::ST_CAMBIANDO_POSTURA);
    EXPECT_EQ(pPostura->m_iPostura, EL_AGACHADO);
    EXPECT_EQ(pApostarse->m_uEstado, AUApostarse::AP_VIGILANDO);
    EXPECT_EQ(pApostarse->m_pObjetivo, pUno);
    EXPECT_TRUE(pApostarse->m_pVigilador);
  });
}

}  // namespace

}  // namespace VELTA_UNICO
