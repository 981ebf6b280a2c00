// The squad behaviour: order dispatch over recording actions, the pending order, the body state
// tick by tick, walking by AUGoTo, and the saved record.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "MundoGrabaFijos.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "ConAnimacion.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Manejables/AUCoger.h"
#include "Juego/Manejables/AUGoTo.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Manejables/UsuarioScript.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/InfoCargador.h"
#include "Juego/Unidades/InfoTraje.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Utils/GrabaCarga.h"

namespace VELTA_UNICO {

namespace {

// One string shared by the fake actions, so a single comparison checks both which calls were made
// and their order across different actions. SetUp and Arranca empty it, and a test clears it again
// where earlier calls must not count.
std::string g_Traza;

// How a recording action of a type behaves.
struct ConfigFalsa {
  // Answered as it stands when the dispatcher asks whether the action may be interrupted. The
  // tests set it to false to get an action that makes a go-to order wait.
  bool bInterrumpible = true;
  bool bCorriendo = false;
  // Para is still written to the trace but the action stays active, which imitates an action that
  // needs time to wind down after being told to stop.
  bool bSigueTrasPara = false;
  // A verb outside this set is refused without leaving anything in the trace.
  std::set<int32_t> acepta;       // verbs taken while running
  // Looked at after the acepta check has passed, so a verb listed here but not in acepta has no
  // effect.
  std::set<int32_t> terminaCon;   // accepted verbs that end it
  // With a negative value the tick counter does not advance. With 3, the action ends during its
  // third Run after Comienza; 0 and 1 both end it during the first.
  int32_t iTicksHastaFin = -1;    // ends by itself after that many runs
  // These bits are ORed into the record, so flags put there by others survive.
  uint32_t uEstadoInfo = 0;       // main info flags it publishes
};
// Keyed by action type and read at each call, so a test can change the behaviour of an action that
// already exists. The operator[] reads insert a default entry for a type that was not configured,
// which is why clearing the map is enough to return to the defaults.
std::map<int32_t, ConfigFalsa> g_Config;

// The type number is a template argument because the registry rows hold plain factory functions
// without parameters: AUFalsa<1> and AUFalsa<2> need separate factories.
template <int32_t T>
class AUFalsa final : public CAcUsuario {
 public:
  int32_t GetTipo() const override { return T; }
  bool EstaActiva() const override { return m_bActiva != 0; }
  bool EsInterrumpible() const override { return g_Config[T].bInterrumpible; }
  bool EsInterrumpibleCorriendo() const override { return g_Config[T].bCorriendo; }
  // Restarts the tick count, so an action that is started again gets its full iTicksHastaFin.
  void Comienza(const TOrdenUsuario* o) override {
    Anota("Comienza", o);
    m_bActiva = 1;
    m_iTicks = 0;
  }
  // Returning true means the running action has taken the order itself. It may end as a result, as
  // in the trace "1.Comienza(18,3);1.Acepta(19,0);", where no Para appears.
  bool AceptaOrdenEnCurso(const TOrdenUsuario* o) override {
    if (!g_Config[T].acepta.count(o->eVerbo)) return false;
    Anota("Acepta", o);
    if (g_Config[T].terminaCon.count(o->eVerbo)) m_bActiva = 0;
    return true;
  }
  // The mode goes into the trace because the dispatch tests tell the reasons for a stop apart by
  // it: 1 for a new order, 2 for the default action's order, 4 for a run order over a posture
  // change.
  void Para(int32_t iModo) override {
    g_Traza += std::to_string(T) + ".Para(" + std::to_string(iModo) + ");";
    if (!g_Config[T].bSigueTrasPara) m_bActiva = 0;
  }
  void Run() override {
    CAcUsuario::Run();
    if (g_Config[T].iTicksHastaFin >= 0 && ++m_iTicks >= g_Config[T].iTicksHastaFin) m_bActiva = 0;
  }
  void RellenaInfo(TInfoAliado* pInfo) override { pInfo->m_uEstado |= g_Config[T].uEstadoInfo; }
  // Reading and writing share this one path, so the field order and the sizes (1 and 4 bytes) must
  // match the members. The base part goes first, and an action not initialised stores nothing of
  // its own. The conditional applies to the whole || expression, so a failure of either field
  // returns 1.
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* p) override {
    if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
    if (!m_bInicializado) return 0;
    return GrabaCargaCampo(p, bGraba, &m_bActiva, 1) || GrabaCargaCampo(p, bGraba, &m_iTicks, 4) ? 1 : 0;
  }

 private:
  // Writes entries such as "1.Comienza(18,30);": type, call, verb number and the x of the target
  // cut to an integer. The x is what tells two go-to orders apart in a trace.
  void Anota(const char* sz, const TOrdenUsuario* o) {
    g_Traza += std::to_string(T) + "." + sz + "(" + std::to_string(o->eVerbo) + "," +
               std::to_string(int(o->u.pos.vPos.x)) + ");";
  }
  uint8_t m_bActiva = 0;
  int32_t m_iTicks = 0;
};

template <class T>
CAcUsuario* Crea() {
  return new T();
}

// The number given to AUFalsa is what GetTipo returns and what prefixes the trace, so the expected
// strings in the tests depend on these pairs of name and number.
TEntradaRegistro<CAcUsuario> g_FilasFalsas[] = {
    {"AUGoTo", &Crea<AUFalsa<1>>},          {"AUAcuchillar", &Crea<AUFalsa<2>>},
    {"AUCambiarPostura", &Crea<AUFalsa<33>>}, {"AUApostarse", &Crea<AUFalsa<83>>},
    {"AUEsconderse", &Crea<AUFalsa<53>>},
};
// The real walking action beside a fake default one, for tests that need AUGoTo to talk to the
// path tool.
TEntradaRegistro<CAcUsuario> g_FilasReales[] = {{"AUGoTo", &Crea<AUGoTo>}, {"AUApostarse", &Crea<AUFalsa<83>>}};

// Points at the tool created last, so a test can script its states and read its requests. A second
// creation replaces the pointer.
PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

// Builds an order aimed at a point with y fixed at 50 and z at 0. The sector stays null unless
// given, which the fake actions do not mind but the real AUGoTo refuses.
TOrdenUsuario Orden(TVerbo v, float x = 0.0f, int32_t iSubtipo = 0, CSector* pSector = nullptr) {
  TOrdenUsuario o;
  o.eVerbo = v;
  o.iSubtipo = iSubtipo;
  o.u.pos = {{x, 50.0f, 0.0f}, pSector};
  return o;
}

// Four actions in the first list and one in the second make the five that the tests count. The
// names must exist in the installed registry rows, or Init fails.
constexpr const char* kAccionesFalsas =
    ".ACCIONES ( ( AUGoTo [ ] ) ( AUAcuchillar [ ] ) ( AUCambiarPostura [ ] ) ( AUApostarse [ ] ) ) "
    ".ACCIONES2 ( ( AUEsconderse [ ] ) )";

// Common fixture: a squad unit with its behaviour, a motor and replaced global services. The
// previous services are kept in the members so that TearDown can put them back for the tests that
// follow.
struct Usuario : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  IMundoGrabacarga* grabaAntes = nullptr;
  TServiciosMovimiento movAntes;
  TServiciosManejables manAntes;
  std::span<TEntradaRegistro<CAcUsuario>> filasAntes;
  MotorOrdenes motor;
  CComporUsuario c;
  CBicho* b = nullptr;

  // The services and registry rows are replaced here, before Arranca initialises the behaviour,
  // because Init looks up the action names in the rows installed at that moment.
  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    graba.m = this;
    grabaAntes = g_ServiciosGrabacarga.pMundo;
    g_ServiciosGrabacarga.pMundo = &graba;
    movAntes = g_ServiciosMovimiento;
    manAntes = g_ServiciosManejables;
    filasAntes = g_RegistroAccionesUsuario.GetFilas();
    g_ServiciosMovimiento.fnCreaPathTool = CreaPathTool;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePathTool;
    g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
    g_RegistroAccionesUsuario.SetFilas(g_FilasFalsas);
    g_Config.clear();
    g_Traza.clear();
    b = Unidad("COMANDO", {50, 50, 0});
    // With 100 points of life, the light hits of quantity 1 used below leave the unit alive.
    b->m_iVidaInicial = b->m_iVida = 100;
    // The motor is a member of the fixture and is merely lent to the unit, so TearDown clears the
    // pointer.
    b->m_pMotor = &motor;
  }
  // The behaviour is unbound and deactivated while the test services are still installed, and the
  // globals are restored after that. The unit is still written to here, so the world's own
  // teardown comes last.
  void TearDown() override {
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    VaciaListaAliados();
    g_RegistroAccionesUsuario.SetFilas(filasAntes);
    g_ServiciosManejables = manAntes;
    g_ServiciosMovimiento = movAntes;
    g_ServiciosGrabacarga.pMundo = grabaAntes;
    fijos_prueba::Mundo::TearDown();
  }
  // Brings the behaviour to normal play with an empty trace. The ASSERT leaves this helper alone
  // and not the calling test, so after a failed Init the test body goes on and fails further down.
  void Arranca(const std::string& claves = kAccionesFalsas) {
    ASSERT_EQ(Prepara(c, b, claves), 0);
    c.PostInit();
    c.Run();  // the start: mode 0 to normal play
    g_Traza.clear();
  }
  // The order travels as an address inside the message argument. It is often a temporary that dies
  // when the call ends, so whatever stays pending cannot depend on this address.
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
};

TEST_F(Usuario, InitBuildsTheListsAndFailsOnAnUnknownName) {
  Arranca();
  EXPECT_EQ(c.GetAUs().size(), 5u);
  // Type 83 is AUApostarse, the one the behaviour falls back on when no other action is named as
  // default.
  EXPECT_EQ(c.GetAUPorDefecto(), c.BuscaAUPorTipo(83));
  CComporUsuario otro;
  test_support::LogCapture log;
  // AUVolar has no row in the registry while AUGoTo in the second list does. An empty action list
  // therefore shows that reading stopped at the first list.
  mundo_prueba::Documento d("[ .ACCIONES ( ( AUVolar [ ] ) ) .ACCIONES2 ( ( AUGoTo [ ] ) ) ]");
  EXPECT_EQ(otro.Init(d.Raiz()), 1);
  EXPECT_TRUE(log.contains("AUVolar"));
  EXPECT_TRUE(otro.GetAUs().empty()) << "ACCIONES2 is not read after a failure";
}

// One case: the orders given in turn, the ticks run after each, and the calls the actions saw.
struct CasoDespacho {
  const char* szNombre;
  // Replaces the whole configuration for the case, so types not listed get the default behaviour.
  std::map<int32_t, ConfigFalsa> config;
  std::vector<TOrdenUsuario> ordenes;
  const char* szTraza;
  int32_t iPendiente;  // the pending verb at the end
};

TEST_F(Usuario, DispatchOverRecordingActions) {
  ConfigFalsa fija;
  fija.bInterrumpible = false;
  // Copied from the fixed action: still not interruptible in general, but it does give way to an
  // order to run.
  ConfigFalsa corriendo = fija;
  corriendo.bCorriendo = true;
  ConfigFalsa terca;
  terca.bSigueTrasPara = true;
  ConfigFalsa acaba;
  acaba.acepta = {V_DEJA_DE_IR};
  acaba.terminaCon = {V_DEJA_DE_IR};
  // In the traces 17 is the knife verb, 18 go-to, 19 stop going, 21 crouch and 133 lie down. In
  // the third case the go-to has subtype 1, which makes it a run order: the posture action is
  // stopped with mode 4 and the walk starts with x = 30.
  const CasoDespacho casos[] = {
      {"two go-to orders while a fixed action runs: the second waits", {{2, fija}},
       {Orden(V_ACUCHILLA), Orden(V_VETE_A_PUNTO, 10), Orden(V_VETE_A_PUNTO, 20)}, "2.Comienza(17,0);", V_VETE_A_PUNTO},
      {"another order while a fixed action runs is lost", {{2, fija}}, {Orden(V_ACUCHILLA), Orden(V_AGACHATE)},
       "2.Comienza(17,0);", V_NULO},
      {"a run order forces a posture change with mode 4", {{33, corriendo}},
       {Orden(V_AGACHATE), Orden(V_VETE_A_PUNTO, 30, 1)}, "33.Comienza(21,0);33.Para(4);1.Comienza(18,30);", V_NULO},
      {"the default action's order stops with mode 2", {},
       {Orden(V_ACUCHILLA), Orden(V_TUMBATE)}, "2.Comienza(17,0);2.Para(2);83.Comienza(133,0);", V_NULO},
      {"a new order stops with mode 1", {}, {Orden(V_ACUCHILLA), Orden(V_VETE_A_PUNTO, 5)},
       "2.Comienza(17,0);2.Para(1);1.Comienza(18,5);", V_NULO},
      {"an action still active after its stop keeps the order pending", {{2, terca}},
       {Orden(V_ACUCHILLA), Orden(V_VETE_A_PUNTO, 7)}, "2.Comienza(17,0);2.Para(1);", V_VETE_A_PUNTO},
      {"an accepted order that ends the action", {{1, acaba}}, {Orden(V_VETE_A_PUNTO, 3), Orden(V_DEJA_DE_IR)},
       "1.Comienza(18,3);1.Acepta(19,0);", V_NULO},
      {"a verb without action while one runs is dropped", {}, {Orden(V_ACUCHILLA), Orden(V_SUMERGETE)},
       "2.Comienza(17,0);", V_NULO},
  };
  Arranca();
  for (const CasoDespacho& k : casos) {
    // Set before the clean-up below, so the stops already follow the new case. The stubborn action
    // 2 of the sixth case is back to its defaults in the seventh and therefore does end when
    // stopped.
    g_Config = k.config;
    c.EjecutaOrdenPendiente();  // whatever waits starts, then everything stops
    for (auto& pAU : c.GetAUs())
      if (pAU->EstaActiva()) pAU->Para(PARA_FIN);
    // Runs the pending order step again now that the active actions have been stopped. The trace
    // is cleared afterwards, so none of this clean-up shows in the case's result.
    c.EjecutaOrdenPendiente();
    g_Traza.clear();
    // No tick runs between the orders, so the trace holds what the dispatch does while it receives
    // each message.
    for (const TOrdenUsuario& o : k.ordenes) Da(o);
    EXPECT_EQ(g_Traza, k.szTraza) << k.szNombre;
    EXPECT_EQ(c.GetOrdenPendiente().eVerbo, k.iPendiente) << k.szNombre;
  }
}

TEST_F(Usuario, ThePendingGoToStartsWhenTheFixedActionEnds) {
  ConfigFalsa fija;
  fija.bInterrumpible = false;
  // The counter goes 1, 2, 3 and the knife action ends in the third of the three ticks below.
  fija.iTicksHastaFin = 3;
  g_Config[2] = fija;
  Arranca();
  Da(Orden(V_ACUCHILLA));
  Da(Orden(V_VETE_A_PUNTO, 10));
  Da(Orden(V_VETE_A_PUNTO, 20));
  for (int i = 0; i < 3; ++i) c.Run();
  // The order to x = 10 is missing from the trace because the one to x = 20 took its place while
  // waiting. The go-to starts within the same third tick in which the fixed action ends.
  EXPECT_EQ(g_Traza, "2.Comienza(17,0);1.Comienza(18,20);");
  EXPECT_EQ(c.GetOrdenPendiente().eVerbo, V_NULO);
  EXPECT_EQ(c.GetAUActiva(), c.BuscaAUPorTipo(1));
}

TEST_F(Usuario, WithoutActionTheUnitFlashesOnceAndAnOrderStopsIt) {
  Arranca();
  EXPECT_FALSE(c.EstaFlasheando()) << "the first tick only starts";
  c.Run();
  EXPECT_TRUE(c.EstaFlasheando());
  Da(Orden(V_ACUCHILLA));
  EXPECT_FALSE(c.EstaFlasheando());
  Da(Orden(V_SUMERGETE));  // dropped while the knife runs
  EXPECT_FALSE(c.EstaFlasheando());
  // Stops the action directly, without an order, so it is the next tick that has to notice that
  // nothing runs and start the flashing again.
  c.BuscaAUPorTipo(2)->Para(PARA_FIN);
  c.Run();
  EXPECT_TRUE(c.EstaFlasheando());
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  Da(Orden(V_SAL_DEL_HOYO));  // a verb of no action: the unit keeps flashing
  EXPECT_TRUE(c.EstaFlasheando());
}

TEST_F(Usuario, ACaptiveIgnoresOrdersButATeleportFreesIt) {
  Arranca();
  // The flag alone makes the unit a captive for the dispatcher, and the knife order that follows
  // must leave no trace.
  b->m_uFlagsChusma |= FCH_TORTURADO;
  Da(Orden(V_ACUCHILLA));
  EXPECT_EQ(g_Traza, "");
  // The order carries a sector as well as a point. The point is then moved to y = 40, while the
  // sector stays the one found at (60, 50).
  TOrdenUsuario t = Orden(V_TELETRANSPORTATE_A_PUNTO, 60, 0, En(60, 50));
  t.u.pos.vPos = {60, 40, 0};
  Da(t);
  EXPECT_EQ(b->m_uFlagsChusma & FCH_TORTURADO, 0u);
  EXPECT_NE(b->m_uFlagsVisibilidad[0] & FV_ALIADO_DETECTABLE, 0u);
  // The same order that was ignored before now starts the action, which proves that the captivity
  // is over and not just its flag cleared.
  Da(Orden(V_ACUCHILLA));
  EXPECT_EQ(g_Traza, "2.Comienza(17,0);");
}

TEST_F(Usuario, HitsMarkTheRunningActionAndALethalOneStopsItFirst) {
  Mete(b);
  RellenaListaAliados(w);
  Arranca();
  Da(Orden(V_ACUCHILLA));
  g_Traza.clear();
  TImpacto leve;
  // One point of damage out of 100: the unit is marked as hit but the running action must go on.
  leve.iTipo = 1, leve.iModo = 0, leve.iCantidad = 1, leve.bValido = 1;
  TMensajeImpacto m{nullptr, nullptr, &leve, 50, 50, 0, nullptr, 0};
  c.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(g_Traza, "") << "a hit that leaves life stops nothing";
  // The behaviour sets the mark on the action that is running, here the knife one, which can then
  // react to the hit by itself.
  EXPECT_EQ(c.BuscaAUPorTipo(2)->m_bMarcaImpacto, 1);
  EXPECT_NE(c.GetInfo().m_uGolpe & 0x20, 0u);
  EXPECT_NE(c.GetEstadoImpacto(), CComporUsuario::IMPACTO_NINGUNO);
  TImpacto mortal;
  mortal.InitDeTabla(TImpacto::TIPO_MORTAL);
  // The same message is reused with another impact. The lethal one stops the action with mode 0, a
  // mode that no dispatch case above expects.
  m.pImpacto = &mortal;
  c.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(g_Traza, "2.Para(0);");
}

TEST_F(Usuario, TheFirstHitOpensADramaticViewerForItsCountOnly) {
  Mete(b);
  RellenaListaAliados(w);
  Arranca();
  TImpacto leve;
  leve.iTipo = 1, leve.iModo = 0, leve.iCantidad = 1, leve.bValido = 1;
  TMensajeImpacto m{nullptr, nullptr, &leve, 50, 50, 0, nullptr, 0};
  c.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_TRUE(c.VentanaDramaticaAbierta());
  // Leaves the window two ticks from its end. The hit that follows must not restart the count: one
  // more tick keeps it open and the next closes it, while a restarted count would still be running
  // at the last check.
  for (int i = 0; i < CComporUsuario::TICKS_VENTANA_DRAMATICA - 2; ++i) c.Run();
  c.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));  // a later hit restarts nothing
  c.Run();
  EXPECT_TRUE(c.VentanaDramaticaAbierta());
  c.Run();
  EXPECT_FALSE(c.VentanaDramaticaAbierta()) << "closed when its ticks have passed";
}

TEST_F(Usuario, ADeadUnitStartsNothing) {
  Arranca();
  // Life is left at 100 and just the dead flag is set, so it is the flag that keeps the order from
  // starting an action.
  b->m_uFlagsBicho |= FL_BICHO_MUERTO;
  Da(Orden(V_ACUCHILLA));
  EXPECT_EQ(g_Traza, "");
}

TEST_F(Usuario, BindingPublishesTheRecordAndTheIdleThresholdFollowsTheRole) {
  Mete(b);
  RellenaListaAliados(w);
  Arranca();
  // The unit points at the record inside the behaviour and holds no copy, so the behaviour has to
  // be unbound before it is destroyed while the unit lives on.
  EXPECT_EQ(b->m_pInfoAliado, &c.GetInfo());
  EXPECT_NE(b->m_uFlagsCursor & FL_CUR_MANEJABLE, 0u);
  EXPECT_NE(b->m_uFlagsVisibilidad[0] & FV_ALIADO_DETECTABLE, 0u);
  // The threshold depends on the unit's token: 567 for COMANDO, against 300 for the token NADIE
  // below, which has no role of its own.
  EXPECT_EQ(c.m_iUmbralInquieto, 567);
  CComporUsuario nadie;
  CBicho* o = Unidad("NADIE", {60, 60, 0});
  ASSERT_EQ(Prepara(nadie, o, kAccionesFalsas), 0);
  EXPECT_EQ(nadie.m_iUmbralInquieto, 300);
  // Unbinding has to undo all three things that binding did: the record pointer, the cursor flag
  // and the detectable flag.
  nadie.Desliga();
  EXPECT_EQ(o->m_pInfoAliado, nullptr);
  EXPECT_EQ(o->m_uFlagsCursor & FL_CUR_MANEJABLE, 0u);
  EXPECT_EQ(o->m_uFlagsVisibilidad[0] & FV_ALIADO_DETECTABLE, 0u);
}

// A motor that reports its unit running.
struct MotorQueCorre final : Motor {
  bool EstaCorriendo() const override { return true; }
};

// The info record's body percentages come from the member's own role (each role its capacities; a
// capacity of -1 reads full), and a running member shows as exposed unless he is the spy.
TEST_F(Usuario, TheInfoRecordReadsTheRolesCapacitiesAndARunnerShowsButTheSpy) {
  struct Caso {
    const char* szToken;
    float fOxigeno, fEsfuerzo, fFrio;
  };
  // The three amounts differ within each role's row, so a percentage taken from the wrong field
  // would show.
  const Caso kCasos[] = {
      {"FRANCOTIRADOR", 150.0f, 500.0f, 250.0f}, {"ESPIA", 50.0f, 1999.0f, 1.0f},
      {"LANCHERO", 12.5f, 2000.0f, 999.0f},      {"RATERO", 0.0f, 7.0f, 1000.0f},
      {"NADIE", 30.0f, 30.0f, 30.0f},
  };
  std::vector<CBicho*> unidades;
  for (const Caso& k : kCasos) {
    unidades.push_back(Unidad(k.szToken, {60.0f + 10.0f * float(unidades.size()), 60.0f, 0.0f}));
    unidades.back()->m_iVidaInicial = unidades.back()->m_iVida = 100;
    Mete(unidades.back());
  }
  RellenaListaAliados(w);
  MotorQueCorre corre;
  // States the expected rule: 50 out of a capacity of 200 gives 25, and a capacity of -1 gives
  // 100. The results are compared exactly, so the division comes before the multiplication;
  // another order could round differently.
  auto porcentaje = [](float f, float fCapacidad) { return fCapacidad > 0.0f ? f / fCapacidad * 100.0f : 100.0f; };
  for (size_t i = 0; i < unidades.size(); ++i) {
    const Caso& k = kCasos[i];
    CBicho* u = unidades[i];
    CComporUsuario m;
    ASSERT_EQ(Prepara(m, u, kAccionesFalsas), 0) << k.szToken;
    m.PostInit();
    m.Run();  // the start: mode 0 to normal play
    // Set after the start tick, so that nothing done at the start can overwrite the values.
    m.m_fOxigeno = k.fOxigeno, m.m_fEsfuerzo = k.fEsfuerzo, m.m_fFrio = k.fFrio;
    m.m_fEsfuerzoMax = m.m_fFrioMax = 0.0f;  // no recovery in the tick: the record reads what was set
    m.Run();
    const TInfoAliado& info = m.GetInfo();
    EXPECT_EQ(info.m_fOxigeno, porcentaje(k.fOxigeno, GetOxigenoAliado(u))) << k.szToken;
    EXPECT_EQ(info.m_fEsfuerzo, porcentaje(k.fEsfuerzo, GetEsfuerzoAliado(u))) << k.szToken;
    EXPECT_EQ(info.m_fResistenciaFrio, porcentaje(k.fFrio, GetResistenciaFrioAliado(u))) << k.szToken;
    // The same bit is read before and after the running motor is attached, so the change can be
    // put down to running alone.
    EXPECT_EQ(info.m_uEstado & 0x20000000u, 0u) << k.szToken << ": standing still";
    u->m_pMotor = &corre;
    m.Run();
    const bool bEspia = std::strcmp(k.szToken, "ESPIA") == 0;
    EXPECT_EQ((m.GetInfo().m_uEstado & 0x20000000u) != 0, !bEspia) << k.szToken << ": running";
    // The motor is a local of the test, and the behaviour m dies at the end of each pass. Both
    // links from the unit are cut here, the second one by Desliga.
    u->m_pMotor = nullptr;
    m.Desliga();
    m.Desactiva();
  }
  // The roles' capacities differ, so a record read for the wrong role would show.
  EXPECT_NE(GetOxigenoAliado(unidades[0]), GetOxigenoAliado(unidades[2]));
}

TEST_F(Usuario, EffortFallsWhileClimbingAndRecoversOnTheGround) {
  Mete(b);
  RellenaListaAliados(w);
  Arranca();
  c.m_fEsfuerzoMax = 100.0f;
  // Climbing takes one point a tick and stops at zero, giving 2, 1, 0, 0. Back on the ground one
  // point a tick returns, so two ticks bring it to 2.
  c.m_fEsfuerzo = 3.0f;
  b->m_eEstadoFisico = FST_ESCALANDO;
  std::vector<float> traza;
  for (int i = 0; i < 4; ++i) {
    c.Run();
    traza.push_back(c.m_fEsfuerzo);
  }
  EXPECT_EQ(traza, (std::vector<float>{2, 1, 0, 0}));
  b->m_eEstadoFisico = FST_ANDANDO;
  c.Run();
  c.Run();
  EXPECT_EQ(c.m_fEsfuerzo, 2.0f);
}

TEST_F(Usuario, WeightUpToTheCapacitySinks) {
  Mete(b);
  RellenaListaAliados(w);
  Arranca();
  const int32_t iCapacidad = static_cast<int32_t>(GetCapacidadAliado(b));
  // The boundary check needs a positive capacity, since with zero the first load added below would
  // be -1.
  ASSERT_GT(iCapacidad, 0);
  // One below the capacity still floats and reaching it exactly sinks, so the comparison includes
  // the capacity itself. Taking one unit away must also clear the flag again.
  c.AnadePeso(iCapacidad - 1);
  EXPECT_EQ(b->m_uFlagsBicho & FL_SE_HUNDE, 0u);
  c.AnadePeso(1);
  EXPECT_NE(b->m_uFlagsBicho & FL_SE_HUNDE, 0u);
  c.QuitaPeso(1);
  EXPECT_EQ(b->m_uFlagsBicho & FL_SE_HUNDE, 0u);
}

TEST_F(Usuario, IdleSequencesWaitForTheThresholdAndNeverWhileAnActionRuns) {
  Arranca();
  c.m_iUmbralInquieto = 5;
  Da(Orden(V_ACUCHILLA));
  // Twenty ticks are far beyond the threshold of 5. The knife action has no end configured and
  // stays active throughout, so the idle state must not appear and the counter may not climb past
  // 6.
  for (int i = 0; i < 20; ++i) c.Run();
  EXPECT_FALSE(c.EsInquieto());
  EXPECT_EQ(c.m_iContadorInquieto <= 6, true);
}

// ---- AUGoTo on the movement manager with a scripted path tool ----

TEST_F(Usuario, ClickWalksADoubleClickRunsAndArrivalEndsTheAction) {
  g_RegistroAccionesUsuario.SetFilas(g_FilasReales);
  Mete(b);
  RellenaListaAliados(w);
  Arranca(".ACCIONES ( ( AUGoTo [ ] ) ( AUApostarse [ ] ) )");
  ASSERT_TRUE(g_pPathTool);
  // The sector is needed here, because the real walking action refuses a target without one.
  Da(Orden(V_VETE_A_PUNTO, 80, 0, En(80, 50)));
  ASSERT_EQ(c.GetAUActiva(), c.BuscaAUPorTipo(AUGoTo::TIPO));
  EXPECT_TRUE(c.GetActuando());
  Da(Orden(V_VETE_A_PUNTO, 90, 1, En(90, 50)));  // retargets without stopping, running
  // The second order goes to the action already running, which asks the path tool for a new path.
  // The higher speed in the second request shows that subtype 1 makes the unit run.
  ASSERT_EQ(g_pPathTool->pedidos.size(), 2u);
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos[1].x, 90.0f);
  EXPECT_GT(g_pPathTool->velocidades[1], g_pPathTool->velocidades[0]);
  // Scripts the path tool to report one step still walking and then arrival.
  g_pPathTool->estados = {PathTool::EJECUTANDO, PathTool::CUMPLIDO};
  // The loop ends when the action does. The limit of 40 ticks turns an action that does not end
  // into a failed check instead of a hang.
  for (int i = 0; i < 40 && c.GetAUActiva(); ++i) c.Run();
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  EXPECT_FALSE(c.GetActuando());
  EXPECT_TRUE(c.EstaFlasheando());
}

TEST_F(Usuario, AGoToWithoutSectorIsRefusedAndBrakingEnds) {
  g_RegistroAccionesUsuario.SetFilas(g_FilasReales);
  Mete(b);
  RellenaListaAliados(w);
  Arranca(".ACCIONES ( ( AUGoTo [ ] ) ( AUApostarse [ ] ) )");
  // Orden leaves the sector null here, so the action refuses and none is active.
  Da(Orden(V_VETE_A_PUNTO, 80));
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  Da(Orden(V_VETE_A_PUNTO, 80, 0, En(80, 50)));
  Da(Orden(V_DEJA_DE_IR));
  auto* pGoTo = static_cast<AUGoTo*>(c.BuscaAUPorTipo(AUGoTo::TIPO));
  // The stop order leads into a braking state and does not end the action at once.
  EXPECT_EQ(pGoTo->m_iEstado, AUGoTo::FRENANDO);
}

TEST_F(Usuario, PickingUpWalksToTheObjectAndPutsItInTheInventory) {
  // The registry works on a span of these rows and does not own them, so the array has to stay
  // alive while Arranca looks up the names.
  TEntradaRegistro<CAcUsuario> filas[] = {
      {"AUGoTo", &Crea<AUGoTo>}, {"AUCoger", &Crea<AUCoger>}, {"AUApostarse", &Crea<AUFalsa<83>>}};
  g_RegistroAccionesUsuario.SetFilas(filas);
  // The side is set before the inventory is asked for, the same order that the Inventario fixture
  // follows. The ASSERT below makes sure that both the container and the grid exist.
  b->m_eBandoInicial = ALIADO;
  Mete(b);
  RellenaListaAliados(w);
  b->AseguraInventario();
  ASSERT_TRUE(b->m_pContenedor && b->m_pCuadricula);
  CBicho* o = Unidad("CARGADOR", {60, 50, 0});
  o->m_uFlagsCogible = 0x2;
  Mete(o);
  Arranca(".ACCIONES ( ( AUGoTo [ ] ) ( AUCoger [ ] ) ( AUApostarse [ ] ) )");
  // A further tick lets the behaviour fill its record, where the classes of object within its
  // reach are published.
  c.Run();
  EXPECT_NE(c.GetInfo().m_uClasesObjeto & AUCoger::CLASES_COGIBLES, 0u);
  TOrdenUsuario coge;
  coge.eVerbo = V_COGE_BICHO;
  coge.u.pBicho = o;
  Da(coge);
  ASSERT_EQ(c.GetAUActiva(), c.BuscaAUPorTipo(AUCoger::TIPO));
  // Within reach: the unit's outline half a unit from the object's centre.
  Cilindro cilYo, cilObj;
  cilYo.Init(1.8f, 0.3f);
  cilObj.Init(2, 1);
  b->m_pVolColision = &cilYo;
  o->m_pVolColision = &cilObj;
  b->m_fRadioExtraManejo = 0.5f;
  // The unit is put by hand 0.6 from the object's centre at x = 60, so the action finds itself
  // within reach in the following ticks.
  b->m_Pos.vPos.x = 59.4f;
  for (int i = 0; i < 40 && c.GetAUActiva(); ++i) c.Run();
  // Both volumes are locals of the test, so the units must let go of them before they are
  // destroyed.
  b->m_pVolColision = o->m_pVolColision = nullptr;
  EXPECT_EQ(c.GetAUActiva(), nullptr) << static_cast<AUCoger*>(c.BuscaAUPorTipo(AUCoger::TIPO))->m_uEstado << " "
                                      << c.GetGestorMovimiento()->TextoDebug();
  EXPECT_EQ(o->m_pContenidoEn, b) << "in his container";
  EXPECT_EQ(o->m_uFlagsListas & FL_LISTA_SELE, 0u) << "out of the lists";
}

// ---- Messages a squad member handles itself ----

// The slap plays the torture sequence its strength picks, only on a tortured member not under a
// hit; leaving the vehicle walks out of the seat and ends a script's mode without resetting its
// follower; the script state is answered with the follower's record; none of them reaches the
// running action.
TEST_F(Usuario, TheSlapTheVehicleExitAndTheScriptStateAnswerAreTheMembersOwn) {
  acciones_prueba::ConAnimacion anim(b, "[ .SEC TORTURADO_1 .USAR Andar ] [ .SEC TORTURADO_2 .USAR Parado ]");
  // Replaces the factory that creates the script follower until the test ends. The lambda has no
  // captures, so it can be stored as a plain function.
  test_support::ScopedValue<TServiciosUnidades> seguidor{g_ServiciosUnidades, [] {
                                                           TServiciosUnidades u = g_ServiciosUnidades;
                                                           u.fnCreaSigueScript = []() -> CSigueScript* {
                                                             return new CSigueScriptMiembro;
                                                           };
                                                           return u;
                                                         }()};
  Mete(b);
  Arranca();
  ConfigFalsa atento;
  // An action that accepts an order writes that to the trace, so the last check of the test would
  // show a message handed on to it as such an order.
  atento.acepta = {V_ACUCHILLA};
  g_Config[2] = atento;
  Da(Orden(V_ACUCHILLA));
  struct Caso {
    const char* nombre;
    bool bTorturado;
    int32_t iEstadoImpacto;
    intptr_t iBofetada;
    int32_t iSecuencia;
  };
  // A sequence of -1 means that nothing was played. A strength of 1 picks the second torture
  // sequence and 0 the first, provided the unit is tortured and no hit is in course.
  const Caso casos[] = {
      {"a hard slap", true, CComporUsuario::IMPACTO_NINGUNO, 1, SEC_TORTURADO_2},
      {"a light slap", true, CComporUsuario::IMPACTO_NINGUNO, 0, SEC_TORTURADO_1},
      {"after a hit is over", true, CComporUsuario::IMPACTO_RESUELTO, 0, SEC_TORTURADO_1},
      {"under a hit", true, CComporUsuario::IMPACTO_EN_CURSO, 1, -1},
      {"not tortured", false, CComporUsuario::IMPACTO_NINGUNO, 1, -1},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    // Resets the animator to -1 so that a sequence left by the previous case is not mistaken for
    // an answer to this slap.
    b->m_pAnimador->m_iSecuencia = -1;
    b->m_uFlagsChusma = k.bTorturado ? FCH_TORTURADO : 0;
    c.m_iEstadoImpacto = k.iEstadoImpacto;
    c.RecibeMensaje(MSG_TORTURA_BOFETADA, k.iBofetada);
    EXPECT_EQ(b->m_pAnimador->GetSecuencia(), k.iSecuencia);
  }
  b->m_uFlagsChusma = 0;
  c.m_iEstadoImpacto = CComporUsuario::IMPACTO_NINGUNO;

  // Seated in a truck's cabin, told to get out: out of the seat, the script mode over.
  CBicho* camion = Unidad("CAMION", {70, 50, 0});
  camion->m_pHabitaculo = new CHabitaculo();
  mundo_prueba::Documento d("[ .TIPO CAMION .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]");
  ASSERT_EQ(camion->m_pHabitaculo->Init(camion, d.Raiz()), 0);
  b->m_pUsoHabitaculo = new CUsoHabitaculo();
  ASSERT_EQ(b->m_pUsoHabitaculo->Init(b, nullptr), 0);
  // Getting in takes two steps. The seat counts as taken properly after TerminaDeEntrar, whose
  // result must not be null.
  ASSERT_TRUE(b->m_pUsoHabitaculo->Entra(camion));
  ASSERT_NE(b->m_pUsoHabitaculo->TerminaDeEntrar(), nullptr);
  c.SetModo(CComporUsuario::MODO_SCRIPT);
  ASSERT_NE(c.GetUsuarioScript(), nullptr);
  // Kept so that the check after the exit can tell a follower that simply goes on from one that
  // was reset.
  const int32_t iEstadoScript = c.GetUsuarioScript()->GetEstado();
  c.RecibeMensaje(MSG_SAL_DEL_VEHICULO, 0);
  EXPECT_EQ(camion->m_pHabitaculo->GetNumPasajeros(), 0) << "out of the seat";
  EXPECT_EQ(c.m_iModo, CComporUsuario::MODO_NORMAL);
  EXPECT_EQ(c.GetUsuarioScript()->GetEstado(), iEstadoScript) << "the follower goes on";

  CEstadoScript* pEstado = nullptr;
  // The argument is the address of a pointer that the receiver fills in. It starts as null, so an
  // ignored message would fail the check for a non-null record.
  c.RecibeMensaje(MSG_DAME_TU_STRUCT_ESTADO_SCRIPT, reinterpret_cast<intptr_t>(&pEstado));
  EXPECT_EQ(pEstado, c.GetUsuarioScript()->GetEstadoScript());
  EXPECT_NE(pEstado, nullptr);
  EXPECT_EQ(g_Traza, "2.Comienza(17,0);") << "the running action got none of them";
}

// A hit by a unit with eyes shows that unit's sight ahead of the others' (priority 2), the first
// hit's shooter staying; a shooter without eyes shows nothing. Invulnerable members show it too.
TEST_F(Usuario, AHitShowsItsShootersSight) {
  Mete(b);
  Arranca();
  // The view selection is a local lent to the world, and the pointer is cleared at the end of the
  // test for that reason.
  CSeleccionVista seleccion;
  ASSERT_EQ(seleccion.Init(), 0);
  w.m_pSeleccionVista = &seleccion;
  CBicho* tirador = Unidad("TIRADOR", {80, 50, 0});
  CBicho* otro = Unidad("OTRO", {90, 50, 0});
  CBicho* ciego = Unidad("CIEGO", {20, 50, 0});
  VistaTriangular ojos1, ojos2;
  tirador->m_pVista = &ojos1;
  otro->m_pVista = &ojos2;
  TImpacto leve;
  leve.iTipo = 1, leve.iModo = 0, leve.iCantidad = 1, leve.bValido = 1;
  // Sends the same light hit with the shooter as the first field of the message, so the shooter is
  // the one thing that changes between the calls.
  const auto golpe = [&](CBicho* pDe) {
    TMensajeImpacto m{pDe, nullptr, &leve, 50, 50, 0, nullptr, 0};
    c.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  };
  // The shooter without eyes goes first, while nothing is selected, since a later hit replaces
  // nothing and would prove nothing about him.
  golpe(ciego);
  EXPECT_EQ(seleccion.GetBicho(), nullptr) << "no eyes, nothing to show";
  golpe(tirador);
  EXPECT_EQ(seleccion.GetBicho(), tirador);
  golpe(otro);
  EXPECT_EQ(seleccion.GetBicho(), tirador) << "a later hit replaces nothing";
  tirador->m_pVista = otro->m_pVista = nullptr;
  w.m_pSeleccionVista = nullptr;
}

// ---- The saved record ----

TEST_F(Usuario, SaveLoadSaveIsByteIdenticalWithAPendingOrder) {
  ConfigFalsa terca;
  // The knife action stays active after being told to stop, which is what keeps the go-to order
  // pending at the moment of saving.
  terca.bSigueTrasPara = true;
  g_Config[2] = terca;
  Mete(b);
  Arranca();
  Da(Orden(V_ACUCHILLA));
  Da(Orden(V_VETE_A_PUNTO, 70, 1, En(70, 50)));
  ASSERT_EQ(c.GetOrdenPendiente().eVerbo, V_VETE_A_PUNTO);
  // Not compared by itself after loading. If it were lost, the second save would differ from the
  // first.
  c.m_fOxigeno = 12.5f;
  c.AnadePeso(300);
  StreamMemoria s1;
  ASSERT_EQ(c.grabacarga(true, &s1), 0);
  CComporUsuario cargado;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(cargado.grabacarga(false, &lee), 0);
  // The load must consume the whole record. Bytes left over would mean that reading and writing do
  // not go through the same fields.
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(cargado.GetAUs().size(), 5u);
  EXPECT_EQ(cargado.GetAUActiva(), cargado.BuscaAUPorTipo(2));
  EXPECT_EQ(cargado.GetOrdenPendiente().eVerbo, V_VETE_A_PUNTO);
  EXPECT_EQ(cargado.GetOrdenPendiente().iSubtipo, 1);
  // The sector is compared by address: loading has to find the sector of the existing world again
  // and not build another one.
  EXPECT_EQ(cargado.GetOrdenPendiente().u.pos.pSector, En(70, 50));
  EXPECT_EQ(cargado.m_iPeso, 300);
  StreamMemoria s2;
  ASSERT_EQ(cargado.grabacarga(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  // Unbinding the loaded behaviour clears the record pointer of the unit that both share, so the
  // pointer of the original is put back for TearDown.
  cargado.Desliga();
  b->m_pInfoAliado = &c.GetInfo();
}

TEST_F(Usuario, BrokenRecordsFailCleanly) {
  Mete(b);
  Arranca();
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  // Every truncation fails without a crash or a leak.
  for (size_t n = 0; n < s.datos.size(); ++n) {
    CComporUsuario x;
    StreamMemoria lee;
    lee.datos.assign(s.datos.begin(), s.datos.begin() + long(n));
    test_support::LogCapture log;
    EXPECT_NE(x.grabacarga(false, &lee), 0) << n;
    // A failed load must also leave the behaviour inactive, not half started.
    EXPECT_FALSE(x.EstaActivo()) << n;
  }
  // The failed loads may have touched the unit's record pointer, so it is set again to the
  // behaviour that TearDown unbinds.
  b->m_pInfoAliado = &c.GetInfo();
}

// ---- Inventory orders, clips, a held unit's teleport and the worn suit ----

struct Inventario : Usuario {
  // Records the messages sent to the other unit, so a test can check what it was told and in what
  // order.
  fijos_prueba::Registro oyente;  // the other unit's behaviour
  CBicho* otro = nullptr;

  // The base fixture comes first because it creates the unit b. The inventories are ready before
  // Arranca binds the behaviour to it.
  void SetUp() override {
    Usuario::SetUp();
    otro = Unidad("ESPIA", {60, 50, 0});
    otro->m_pComportamiento = &oyente;
    for (CBicho* u : {b, otro}) {
      u->m_eBandoInicial = ALIADO;
      u->AseguraInventario();
      ASSERT_TRUE(u->m_pContenedor && u->m_pCuadricula);
    }
    Arranca();
  }
  void TearDown() override {
    // The listener is a member of the fixture and the unit merely borrows it, so the link is cut
    // before the world is taken down.
    otro->m_pComportamiento = nullptr;
    Usuario::TearDown();
  }
  // The object whose footprint covers the cell, or null.
  static const CBicho* EnCelda(const CCuadriculaInv& q, int32_t x, int32_t y) {
    const TInfoObjeto* e = q.ObjetoEn(x, y);
    return e ? e->pObjeto : nullptr;
  }
  // Creates a unit with a footprint of the given width and height in cells, which the grid needs
  // to place it.
  CBicho* Objeto(const char* sz, int32_t iAncho, int32_t iAlto) {
    CBicho* o = Unidad(sz, {50, 50, 0});
    o->m_pInfoCuadricula = new TInfoCuadricula{iAncho, iAlto, 0};
    return o;
  }
  // The order of the units matters: receiver, giver and object for handing over; holder and object
  // for placing. The two values are the column and the row of the top-left cell.
  static TOrdenUsuario Objeto(TVerbo v, std::initializer_list<IBicho*> unidades, int32_t x, int32_t y) {
    TOrdenUsuario o;
    o.eVerbo = v;
    int32_t i = 0;
    for (IBicho* p : unidades) o.u.InfoObjeto.apBicho[i++] = p;
    o.u.InfoObjeto.aiValores[0] = x, o.u.InfoObjeto.aiValores[1] = y;
    return o;
  }
  std::vector<int32_t> Oidos() const {
    std::vector<int32_t> v;
    for (auto& [m, p] : oyente.mensajes) v.push_back(m);
    return v;
  }
};

TEST_F(Inventario, AnObjectHandedOverLandsInTheCellAndTheOtherSideIsTold) {
  CBicho* bolsa = Objeto("BOLSA", 1, 2);
  // The object starts with the other unit and carries the mark, so the test can also see that the
  // hand-over removes the mark.
  otro->MeteEnContenedor(bolsa);
  bolsa->MarcaEnContenedor(true);
  Da(Objeto(V_PASA_OBJETO, {b, otro, bolsa}, 1, 0));  // to this squad member
  EXPECT_EQ(bolsa->m_pContenidoEn, b);
  // The bag is one cell wide and two high. Placed at (1, 0) it also covers (1, 1), the cell looked
  // at here.
  EXPECT_EQ(EnCelda(*b->m_pCuadricula, 1, 1), bolsa);
  EXPECT_FALSE(bolsa->EstaMarcadoEnContenedor());
  EXPECT_EQ(Oidos(), std::vector<int32_t>{MSG_TE_QUITO_BICHO});
  oyente.mensajes.clear();
  // The same order with the first two units exchanged. It still goes to this behaviour, which
  // handles both directions, and the other unit now hears that something was put in and not taken
  // away.
  Da(Objeto(V_PASA_OBJETO, {otro, b, bolsa}, 0, 0));  // and back
  EXPECT_EQ(bolsa->m_pContenidoEn, otro);
  EXPECT_EQ(Oidos(), std::vector<int32_t>{MSG_TE_PONGO_BICHO});
  // A place past the grid's edge, or over two objects, refuses the move: the object stays and
  // nobody hears of it.
  CBicho* caja = Objeto("CAJITA", 2, 2);
  CBicho* lata = Objeto("LATA", 1, 1);
  b->MeteEnContenedor(caja);
  b->MeteEnContenedor(lata);
  ASSERT_TRUE(b->ColocaEnCuadricula(caja, 0, 0, 0));
  ASSERT_TRUE(b->ColocaEnCuadricula(lata, 1, 2, 0));
  oyente.mensajes.clear();
  Da(Objeto(V_PASA_OBJETO, {b, otro, bolsa}, 3, 5));
  // The bag would cover (1, 1), which belongs to the box, and (1, 2), which belongs to the tin.
  // Two objects underneath refuse the move.
  Da(Objeto(V_PASA_OBJETO, {b, otro, bolsa}, 1, 1));
  EXPECT_EQ(bolsa->m_pContenidoEn, otro);
  EXPECT_TRUE(oyente.mensajes.empty());
  Da(Objeto(V_PASA_OBJETO, {b, nullptr, bolsa}, 3, 0));  // no source: nothing
  EXPECT_EQ(bolsa->m_pContenidoEn, otro);
}

TEST_F(Inventario, PlacingMovesAnObjectWithinTheGridAndARefusedCellKeepsItsPlace) {
  CBicho* caja = Objeto("CAJITA", 2, 2);
  CBicho* bolsa = Objeto("BOLSA", 1, 1);
  for (CBicho* o : {caja, bolsa}) b->MeteEnContenedor(o);
  ASSERT_TRUE(b->ColocaEnCuadricula(caja, 0, 0, 0));
  ASSERT_TRUE(b->ColocaEnCuadricula(bolsa, 3, 0, 0));
  // The box moves from (0, 0) to (1, 1), a place that overlaps its own old one, so its own cells
  // must not count as taken.
  Da(Objeto(V_COLOCA_OBJETO, {b, caja}, 1, 1));
  EXPECT_EQ(EnCelda(*b->m_pCuadricula, 2, 2), caja);
  EXPECT_EQ(EnCelda(*b->m_pCuadricula, 0, 0), nullptr);
  // Over two objects, or off the grid's top-left edge: refused, the object keeps its cell.
  CBicho* lata = Objeto("LATA", 1, 1);
  b->MeteEnContenedor(lata);
  ASSERT_TRUE(b->ColocaEnCuadricula(lata, 0, 3, 0));
  CBicho* tabla = Objeto("TABLA", 2, 2);
  b->MeteEnContenedor(tabla);
  ASSERT_TRUE(b->ColocaEnCuadricula(tabla, 0, 4, 0));
  // The board is two by two and would cover rows 2 and 3: it meets the box at (1, 2) and the tin
  // at (0, 3).
  Da(Objeto(V_COLOCA_OBJETO, {b, tabla}, 0, 2));  // over the box and the tin
  EXPECT_EQ(EnCelda(*b->m_pCuadricula, 0, 4), tabla);
  Da(Objeto(V_COLOCA_OBJETO, {b, bolsa}, -1, 0));
  EXPECT_EQ(EnCelda(*b->m_pCuadricula, 3, 0), bolsa) << "the object keeps its cell";
  // Over one object: the inventory screen's swap puts it there (the player picks the box up next).
  Da(Objeto(V_COLOCA_OBJETO, {b, bolsa}, 2, 1));
  EXPECT_EQ(b->m_pCuadricula->Entrada(bolsa)->iColumna, 2);
  EXPECT_EQ(b->m_pCuadricula->Entrada(bolsa)->iFila, 1);
}

TEST_F(Inventario, NetworkPlayChecksTheDestinationCellBeforeHandingOver) {
  auto antes = g_ServiciosUnidades.fnPartidaRed;
  // Answers that a network game is on. The comma expression fills both output arguments and then
  // returns true.
  g_ServiciosUnidades.fnPartidaRed = [](int32_t& iBando, bool& bVersus) { return iBando = 0, bVersus = false, true; };
  CBicho* caja = Objeto("CAJITA", 2, 2);
  CBicho* bolsa = Objeto("BOLSA", 1, 1);
  b->MeteEnContenedor(caja);
  ASSERT_TRUE(b->ColocaEnCuadricula(caja, 0, 0, 0));
  otro->MeteEnContenedor(bolsa);
  // The box covers (1, 1). A single object underneath is enough here to leave the bag with its
  // owner, while the free cell (2, 0) accepts it.
  Da(Objeto(V_PASA_OBJETO, {b, otro, bolsa}, 1, 1));
  EXPECT_EQ(bolsa->m_pContenidoEn, otro) << "the cell is taken";
  Da(Objeto(V_PASA_OBJETO, {b, otro, bolsa}, 2, 0));
  EXPECT_EQ(bolsa->m_pContenidoEn, b);
  g_ServiciosUnidades.fnPartidaRed = antes;
}

// Clips of one weapon join into the first one held; another weapon's clip or a lone clip stays.
TEST_F(Inventario, AClipJoinsTheFirstClipOfItsWeaponAndLeavesTheWorld) {
  struct Caso {
    int32_t iTipoNuevo;
    bool bJunta;
  };
  for (const Caso caso : {Caso{TInfoCargador::RIFLE, true}, Caso{TInfoCargador::BAZOOKA, false}}) {
    SCOPED_TRACE(caso.iTipoNuevo);
    // With two rifle clips the first one ends with 5 + 7 = 12 rounds. With a bazooka clip as the
    // second, the first keeps its 5.
    TInfoCargador viejo{5, TInfoCargador::RIFLE}, nuevo{7, caso.iTipoNuevo};
    CBicho* a = Objeto("CARGADOR_A", 1, 1);
    CBicho* n = Objeto("CARGADOR_B", 1, 1);
    for (auto [o, i] : {std::pair{a, &viejo}, std::pair{n, &nuevo}}) {
      o->m_eTipoInfoEspecial = INFO_ESPECIAL_CARGADOR;
      o->m_pInfoEspecial = i;
      Mete(o);
    }
    b->MeteEnContenedor(a);
    otro->MeteEnContenedor(n);
    Da(Objeto(V_PASA_OBJETO, {b, otro, n}, 2, 2));
    EXPECT_EQ(viejo.iBalas, caso.bJunta ? 12 : 5);
    EXPECT_EQ(n->m_pContenidoEn == b, !caso.bJunta);
    // The clip that was emptied into the other is marked for destruction and not removed on the
    // spot, so it can still be examined here.
    EXPECT_EQ((n->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR) != 0, caso.bJunta);
    for (CBicho* o : {a, n}) {
      // Takes out what is still held, so the next case starts without an older clip that could be
      // joined instead. The clip data are locals of the loop, which is why the pointers are
      // cleared as well.
      if (o->m_pContenidoEn) b->QuitaDeContenedor(o);
      o->m_pInfoEspecial = nullptr;
    }
  }
}

TEST_F(Inventario, ATeleportMovesTheDrivableHolderAndNotItsRider) {
  CBicho* jeep = Unidad("JEEP", {20, 20, 0}, 90);
  fijos_prueba::Registro delJeep;
  jeep->m_pComportamiento = &delJeep;
  b->m_pPortador = jeep;
  TOrdenUsuario t = Orden(V_TELETRANSPORTATE_A_PUNTO, 80, 0, En(80, 50));
  Da(t);
  // The order is not passed on to the rider either when the holder cannot be moved. The same order
  // works as soon as the flag is set below.
  EXPECT_EQ(jeep->m_Pos.vPos.x, 20.0f) << "a holder whose use does not allow it stays";
  jeep->m_uFlagsUsable |= FU_COND_TIERRA;
  Da(t);
  EXPECT_EQ(jeep->m_Pos.vPos.x, 80.0f);
  EXPECT_EQ(jeep->m_aAngulo, 90);
  EXPECT_EQ(b->m_Pos.vPos.x, 50.0f);
  // One message for two orders: the refused teleport must not announce anything to the holder.
  ASSERT_EQ(delJeep.mensajes.size(), 1u);
  EXPECT_EQ(delJeep.mensajes[0].first, MSG_HAS_SIDO_TELETRANSPORTADO);
  b->m_pPortador = nullptr;
  jeep->m_pComportamiento = nullptr;
}

struct Traje : Inventario {
  // One block of suit data lent to whichever suit was created last. Viste overwrites it, so an
  // older suit must be off by then.
  TInfoTraje info{};
  CBicho* traje = nullptr;

  // Writes rank 2 and zone 3 into the suit, the values that the tests look for on the wearer. The
  // suit goes into the container first and is put on after that.
  void Viste(int32_t eTipo, int32_t iDesgaste = TInfoTraje::SIN_DESGASTE) {
    info = TInfoTraje{eTipo, 2, 0, {}, 3, iDesgaste, 100, 0};
    traje = Objeto("TRAJE", 1, 1);
    traje->m_eTipoInfoEspecial = INFO_ESPECIAL_TRAJE;
    traje->m_pInfoEspecial = &info;
    Mete(traje);
    b->MeteEnContenedor(traje);
    c.CambiaTraje(traje);
  }
};

// What each kind changes on the wearer, and that taking it off gives all of it back.
TEST_F(Traje, EachKindChangesItsWearerAndTakingItOffUndoesIt) {
  struct Caso {
    const char* szToken;
    int32_t eTipo;
    uint32_t uFlagsUsuario, uFlagsBicho;
    bool bDetectable;
    int32_t eBando, eRango, iZona;
    int32_t eRangoTras;  // the spy's rank word outlives the uniform
  };
  constexpr uint32_t kDisfraz = FL_DISFRAZADO_PARA_VISTA, kHuellas = FL_BICHO_QUE_NO_DEJA_HUELLAS;
  // The spy's row has to stay last. The side is reset for each case but the rank is not, and he
  // keeps rank 2, so a row after his that expects rank 0 would fail.
  const Caso casos[] = {
      {"COMANDO", TInfoTraje::NIEVE, 0, kDisfraz, true, ALIADO, 0, -1, 0},
      {"COMANDO", TInfoTraje::BUZO, FL_DE_BUZO, 0, true, ALIADO, 0, -1, 0},
      {"COMANDO", TInfoTraje::PRESO, 0, 0, true, ALIADO, 0, 3, 0},
      {"COMANDO", TInfoTraje::VESTIDO_TAMSIRA, FL_VESTIDOTAMSIRA, kHuellas, false, ALIADO, 0, -1, 0},
      {"COMANDO", TInfoTraje::UNIFORME, FL_DISFRAZADO, kDisfraz, true, ALIADO, 0, -1, 0},
      {"ESPIA", TInfoTraje::UNIFORME, FL_DISFRAZADO, kHuellas, false, ALEMAN, 2, -1, 2},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.szToken) + " " + std::to_string(k.eTipo));
    // The role is read from the token, so renaming the unit is enough to turn it into the spy
    // without building another one.
    std::strcpy(b->m_szToken, k.szToken);
    b->m_eBando = ALIADO;
    // Taken before dressing. Masking out these bits leaves just the flags that the suit added, and
    // after undressing the words must equal these exactly.
    const uint32_t uUsuario = c.m_uFlagsUsuario, uBicho = b->m_uFlagsBicho;
    Viste(k.eTipo);
    EXPECT_EQ(c.GetTraje(), traje);
    EXPECT_EQ(traje->m_bEnUso, 1);
    EXPECT_EQ(c.m_uFlagsUsuario & ~uUsuario, k.uFlagsUsuario);
    EXPECT_EQ(b->m_uFlagsBicho & ~uBicho, k.uFlagsBicho);
    EXPECT_EQ((b->m_uFlagsVisibilidad[0] & FV_ALIADO_DETECTABLE) != 0, k.bDetectable);
    EXPECT_EQ(b->m_eBando, k.eBando);
    EXPECT_EQ(b->m_eRango, k.eRango);
    EXPECT_EQ(c.GetZonaTraje(), k.iZona);
    c.CambiaTraje(nullptr);
    EXPECT_EQ(c.GetTraje(), nullptr);
    EXPECT_EQ(traje->m_bEnUso, 0);
    EXPECT_EQ(c.m_uFlagsUsuario, uUsuario);
    EXPECT_EQ(b->m_uFlagsBicho, uBicho);
    EXPECT_NE(b->m_uFlagsVisibilidad[0] & FV_ALIADO_DETECTABLE, 0u);
    EXPECT_EQ(b->m_eBando, ALIADO);
    EXPECT_EQ(b->m_eRango, k.eRangoTras);
    EXPECT_EQ(c.GetZonaTraje(), -1);
    b->QuitaDeContenedor(traje);
  }
}

TEST_F(Traje, ASuitWearsOutOnItsLastTickAndAnUnlimitedOneNever) {
  Viste(TInfoTraje::BUZO, 3);
  std::vector<int32_t> restante;
  for (int i = 0; i < 3; ++i) {
    c.Run();
    restante.push_back(info.iDesgasteRestante);
  }
  // The suit comes off in the same tick that brings its wear to 0, not in the one after.
  EXPECT_EQ(restante, (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(c.GetTraje(), nullptr);
  EXPECT_EQ(c.m_uFlagsUsuario & FL_DE_BUZO, 0u);
  EXPECT_EQ(traje->m_pContenidoEn, nullptr) << "out of the inventory";
  EXPECT_NE(traje->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR, 0u) << "and out of the world";
  // The second suit takes the default wear, which must not be counted down: it keeps the same
  // value after five ticks.
  Viste(TInfoTraje::BUZO);
  for (int i = 0; i < 5; ++i) c.Run();
  EXPECT_EQ(c.GetTraje(), traje);
  EXPECT_EQ(info.iDesgasteRestante, TInfoTraje::SIN_DESGASTE);
  c.CambiaTraje(nullptr);
  b->QuitaDeContenedor(traje);
}

// A uniform hides a squad member from sight only while it gives nothing away; the spy, seen
// while it does, loses the uniform, as it does when told it was found out.
TEST_F(Traje, AGivenAwayUniformStopsHidingAndASeenSpyLosesIt) {
  Viste(TInfoTraje::UNIFORME);
  c.Run();
  EXPECT_NE(b->m_uFlagsBicho & FL_DISFRAZADO_PARA_VISTA, 0u);
  // The flag comes from the default action, without any order being given, and reaches the record
  // through RellenaInfo.
  g_Config[83].uEstadoInfo = 0x8000;  // an action publishes what exposes the unit
  c.Run();
  EXPECT_EQ(b->m_uFlagsBicho & FL_DISFRAZADO_PARA_VISTA, 0u);
  EXPECT_EQ(c.GetTraje(), traje) << "a squad member other than the spy keeps it on";
  c.CambiaTraje(nullptr);
  std::strcpy(b->m_szToken, "ESPIA");
  c.CambiaTraje(traje);
  c.Run();
  EXPECT_EQ(c.GetTraje(), traje) << "not seen yet";
  // The exposing flag is still published from before. Giving himself away was not enough to lose
  // the uniform; being seen while doing so is.
  b->m_uFlagsBicho |= FL_BICHO_VISTO_POR_ALEMANES;
  c.Run();
  EXPECT_EQ(c.GetTraje(), nullptr);
  EXPECT_EQ(b->m_eBando, ALIADO);
  // The lost uniform was not destroyed and can be put on again, this time to check the second way
  // of losing it, by message.
  c.CambiaTraje(traje);
  c.RecibeMensaje(MSG_HAS_SIDO_DESCUBIERTO_ESPIA, 0);
  EXPECT_EQ(c.GetTraje(), nullptr);
  b->QuitaDeContenedor(traje);
}

TEST_F(Traje, InItsPrisonerZoneTheWearerPassesUnseenUnlessItGivesItselfAway) {
  auto antes = g_ServiciosUnidades.fnBichoEnZonaIntendencia;
  // Static because the lambda below captures nothing, yet has to see the value change from one
  // tick to the next.
  static bool s_bEnZona = false;
  // Answers yes for row 3 alone, the zone that Viste writes into the suit, so asking about another
  // row would leave the wearer detectable.
  g_ServiciosUnidades.fnBichoEnZonaIntendencia = [](const CBicho*, int32_t iFila) { return s_bEnZona && iFila == 3; };
  Viste(TInfoTraje::PRESO);
  std::vector<bool> detectable;
  // Three ticks: outside the zone, inside it, and inside it while an action publishes a flag that
  // exposes the unit. The wearer passes undetected in the second one only.
  for (const auto& [bEnZona, uInfo] : {std::pair{false, 0u}, std::pair{true, 0u}, std::pair{true, 0x20000u}}) {
    s_bEnZona = bEnZona;
    g_Config[83].uEstadoInfo = uInfo;
    c.Run();
    detectable.push_back((b->m_uFlagsVisibilidad[0] & FV_ALIADO_DETECTABLE) != 0);
  }
  EXPECT_EQ(detectable, (std::vector<bool>{true, false, true}));
  c.CambiaTraje(nullptr);
  b->QuitaDeContenedor(traje);
  g_ServiciosUnidades.fnBichoEnZonaIntendencia = antes;
}

}  // namespace

}  // namespace VELTA_UNICO
