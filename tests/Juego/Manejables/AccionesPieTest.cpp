// The squad's actions on foot against scripted motor and path-tool fakes: pressing against walls,
// sticking behind a German, climbing walls and ledges, jumping fences, dropping objects; and the
// saved form of each one mid-run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../Comportamientos/FijosPrueba.h"
#include "MundoGrabaFijos.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AUApuntarPorTransfer.h"
#include "Juego/Manejables/AUGoTo.h"
#include "Juego/Manejables/AUMirarPorTransfer.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Manejables/AUSoltarBicho.h"
#include "Juego/Manejables/AccionesObstaculo.h"
#include "Juego/Manejables/AccionesPegarse.h"
#include "Juego/Manejables/AccionesTransfer.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "Utils/GrabaCarga.h"

namespace VELTA_UNICO {

namespace {

// A motor that records the crossing and wall orders and answers the status the test sets.
struct MotorGuion final : Motor {
  // Leaves only a trace and keeps the order status as it was, so a halt cannot be mistaken for a
  // finished or a newly started order.
  void Para() override { traza += "Para;"; }
  void PegatePared(CLadoSector* l) override {
    pegado = true;
    Anota("PegatePared", l);
  }
  // Off a wall only when against one: the squad behaviour asks it before most orders.
  void DespegatePared() override {
    // Without this early return, a detach asked while off the wall would add an entry to the trace
    // and put the status back to EJECUTANDO. That would break the tests that compare the whole
    // trace, such as "EscalaPared(lado);".
    if (!pegado) return;
    pegado = false;
    Anota("DespegatePared", nullptr);
  }
  void GotoPegadoPared(const TVector3&) override {
    pegado = true;
    Anota("GotoPegadoPared", nullptr);
  }
  void EscalaPared(CLadoSector* l) override { Anota("EscalaPared", l); }
  void DejaDeEscalar() override { traza += "DejaDeEscalar;"; }
  void Descuelgate() override { Anota("Descuelgate", nullptr); }
  void SaltaValla(CBicho*) override { Anota("SaltaValla", nullptr); }
  void Encaramate(CLadoSector* l, const TVector3&, int32_t, int32_t) override { Anota("Encaramate", l); }
  // A unit means its collision is to be ignored, null means the exemption is over. The order
  // status is left alone, so an action waiting on another motor order is not disturbed.
  void SetBichoSinColision(CBicho* p) override { traza += p ? "Pegado;" : "Suelto;"; }
  void SetApartable(bool b) override { apartable = b; }
  void CuelatePorVentana(CBicho*) override { Anota("CuelatePorVentana", nullptr); }
  void EscalaDesdeAcceso(intptr_t) override { Anota("EscalaDesdeAcceso", nullptr); }
  void SaltaTransfer(CBicho*) override { Anota("SaltaTransfer", nullptr); }
  // A turn is finished as soon as it is ordered and leaves no trace, so tests need no Acaba call
  // for it and their expected traces do not mention it.
  void Gira(uint32_t, int32_t) override { m_eEstadoOrden = CUMPLIDO; }
  // Reports success in the status as well as in the result, so an action waiting for the passage
  // finds it done at its next look at the motor.
  bool Transfer(CSector*, const TVector3&, uint32_t, bool, int32_t) override {
    traza += "Transfer;";
    m_eEstadoOrden = CUMPLIDO;
    return true;
  }
  // Diving: the sector it takes under water (none by default), the dive and the key control.
  using Motor::EmpiezaControlPorTeclado;
  using Motor::GetSectorValido;
  CSector* GetSectorValido(const TVector3& v, int32_t i) const override {
    // Both arguments are kept even when the answer is null; that lets the diving test check what
    // was asked in the refused case too.
    escenarioBuceo = i, puntoBuceo = v;
    return pSectorBuceo;
  }
  bool SetModoBucear(const TVector3&, const TVector3&, int32_t) override {
    traza += "SetModoBucear;";
    return true;
  }
  // Accepts the key control and keeps only the turn rate, the one argument a test compares. Like
  // SetModoBucear it leaves the order status untouched.
  bool EmpiezaControlPorTeclado(uint32_t aGiro, float, float, float, intptr_t) override {
    traza += "Teclado;";
    giroTeclado = aGiro;
    return true;
  }
  // Common end of the orders that take time: the entry shows whether a wall side was given, and
  // the status stays EJECUTANDO until the test calls Acaba. An order given with a side reads
  // "EscalaPared(lado);", one without reads "Descuelgate;".
  void Anota(const char* sz, CLadoSector* l) {
    traza += std::string(sz) + (l ? "(lado)" : "") + ";";
    m_eEstadoOrden = EJECUTANDO;
  }
  // The test's way to finish or fail the order in hand. An action learns of it only when it next
  // reads the status, so a c.Run() normally follows.
  void Acaba(int32_t e) { m_eEstadoOrden = e; }
  std::string traza;
  bool pegado = false;
  bool apartable = true;
  CSector* pSectorBuceo = nullptr;
  // Mutable because GetSectorValido is const and still has to record its arguments. The value -1
  // means not asked yet, since 0 is a scenario a test really expects here.
  mutable int32_t escenarioBuceo = -1;
  mutable TVector3 puntoBuceo{0, 0, 0};
  uint32_t giroTeclado = 0;
};

// The default action: never active.
struct AUQuieta final : CAcUsuario {
  int32_t GetTipo() const override { return 83; }
  bool EstaActiva() const override { return false; }
};

// One factory per action type, with the plain function signature the registry rows need. Each call
// allocates a new action and hands it to the caller.
template <class T>
CAcUsuario* Crea() {
  return new T();
}

// Links the names written in kAcciones to the factories. A name used there needs a row here with
// exactly the same spelling; AUApostarse is served by the idle AUQuieta instead of a real action.
TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUGoTo", &Crea<AUGoTo>},
    {"AUIrPegaoAPared", &Crea<AUIrPegaoAPared>},
    {"AUPegarseABicho", &Crea<AUPegarseABicho>},
    {"AUEscalar", &Crea<AUEscalar>},
    {"AUSaltarValla", &Crea<AUSaltarValla>},
    {"AUEncaramarse", &Crea<AUEncaramarse>},
    {"AUSoltarBicho", &Crea<AUSoltarBicho>},
    {"AUUsarTransfer", &Crea<AUUsarTransfer>},
    {"AUColarsePorTransfer", &Crea<AUColarsePorTransfer>},
    {"AUSaltarPorTransfer", &Crea<AUSaltarPorTransfer>},
    {"AUApuntarPorTransfer", &Crea<AUApuntarPorTransfer>},
    {"AUMirarPorTransfer", &Crea<AUMirarPorTransfer>},
    {"AUApostarse", &Crea<AUQuieta>},
};

// The action list given to Prepara in SetUp. Accion<T>() can find only what is listed here, so a
// test for a further action needs an entry in this text and a row in g_Filas. AUSaltarPorTransfer
// is the one entry with a parameter.
constexpr const char* kAcciones =
    ".ACCIONES ( ( AUGoTo [ ] ) ( AUIrPegaoAPared [ ] ) ( AUPegarseABicho [ ] ) ( AUEscalar [ ] ) "
    "( AUSaltarValla [ ] ) ( AUEncaramarse [ ] ) ( AUSoltarBicho [ ] ) ( AUUsarTransfer [ ] ) "
    "( AUColarsePorTransfer [ ] ) ( AUSaltarPorTransfer [ .CALLE 1 ] ) ( AUApuntarPorTransfer [ ] ) "
    "( AUMirarPorTransfer [ ] ) ( AUApostarse [ ] ) )";

// The behaviour gets its path tool through a callback, so this global is how tests reach the fake
// to script arrivals and read requests. It does not own the tool: DestruyePathTool deletes it, and
// a further CreaPathTool call makes the pointer name the newer one.
PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

// Beside the unit: ten units east of it, in its sector.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  // The first unit, the distance and the flags are ignored. With the other unit at x 50 the place
  // is x 60, the value the drop test expects.
  auto* b = static_cast<CBicho*>(pOtro);
  *pPos = {b->m_Pos.vPos.x + 10.0f, b->m_Pos.vPos.y, b->m_Pos.vPos.z};
  *ppSector = b->m_Pos.pSector;
  // A place is found on every call, so the tests using this fixture do not cover a drop that finds
  // no room.
  return true;
}

// One squad unit and one German in the test world, driven by a real CComporUsuario over fake
// services. Motor, outlines and message recorder are members linked by raw pointer, so whatever
// SetUp links has to be unlinked in TearDown before the members go.
struct Acciones : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  MotorGuion motor;
  CComporUsuario c;
  CBicho* b = nullptr;
  CBicho* aleman = nullptr;
  fijos_prueba::Registro oidos;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    graba.m = this;
    // Installed before Prepara, which turns the action list into objects through the factories in
    // g_Filas, and before the first Run, by whose end the path tool must exist.
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, BuscaAlLado, g_Filas);
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    // Side and motor are in place before the list of allies is filled and the behaviour is
    // prepared on this unit.
    b->m_eBandoInicial = ALIADO;
    b->m_pMotor = &motor;
    aleman = Unidad("SOLDADO", {80, 50, 0});
    // The German has no behaviour of his own, only a recorder, so a test can check which messages
    // the squad unit sends him and he never reacts to them.
    aleman->m_pComportamiento = &oidos;
    Mete(b);
    Mete(aleman);
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();  // the start: mode 0 to normal play
    // The tests use the path tool without checking it, so a missing one has to stop the test here.
    ASSERT_TRUE(g_pPathTool);
  }
  void TearDown() override {
    // The outlines belong to the fixture or to a test body, not to the units. The pointers go
    // first, before anything else is taken down.
    for (CBicho* p : todos) p->m_pVolColision = nullptr;
    // The behaviour is detached while the unit still has its motor; only then is the motor pointer
    // cleared. Services are restored after that and the world goes last, the reverse of SetUp.
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    aleman->m_pComportamiento = nullptr;
    VaciaListaAliados();
    servicios.Restaura();
    fijos_prueba::Mundo::TearDown();
  }
  // The order travels as an address in the message parameter. A temporary such as Orden(...) lives
  // until the call returns and no longer.
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  template <class T>
  T* Accion() {
    // The cast is unchecked; it holds because the action is looked up by the type number of the
    // same class T.
    return static_cast<T*>(c.BuscaAUPorTipo(T::TIPO));
  }
  // The walk in hand arrives at the next tick.
  void Llega() { g_pPathTool->estados = {PathTool::CUMPLIDO}; }
  // Within reach of the other unit: both outlines, the unit half a unit from the other's centre.
  Cilindro cilYo, cilOtro;
  // Moves the unit directly, leaving its sector as it is, so both places must lie in one sector. A
  // German at x 80 puts the unit at 79.4, a door at x 99 puts it at 98.4. Call it after the order,
  // so that the action starts from farther away. Both outlines are shared, and a later call sets
  // them up again.
  void AlAlcance(CBicho* o) {
    cilYo.Init(1.8f, 0.3f);
    cilOtro.Init(2, 1);
    b->m_pVolColision = &cilYo;
    o->m_pVolColision = &cilOtro;
    b->m_fRadioExtraManejo = 0.5f;
    b->m_Pos.vPos = {o->m_Pos.vPos.x - 0.6f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
  }
  // Arrivals tick after tick (the manager's sequences take a few steps) until the state is reached.
  template <class T>
  void LlegaHasta(T* a, int32_t iEstado) {
    // Gives up silently after ten ticks, so callers check the state afterwards. If the action is
    // already in the wanted state no tick is run. The arrival is set again before each tick
    // because a sequence may ask for more than one walk.
    for (int i = 0; i < 10 && a->m_uEstado != iEstado; ++i) {
      Llega();
      c.Run();
    }
  }
  bool Recibio(int32_t iMensaje) const {
    // The sender counts too: the parameter must be this squad unit, so the same message about
    // another unit is not accepted.
    for (auto& [m, p] : oidos.mensajes)
      if (m == iMensaje && p == reinterpret_cast<intptr_t>(b)) return true;
    return false;
  }
  static TOrdenUsuario Orden(TVerbo v, int32_t iSubtipo = 0) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.iSubtipo = iSubtipo;
    return o;
  }
  // The wall is the side between sectors 0 and 1 whatever x is; x only chooses the place to stand
  // and the sector looked up for it. The tests use 95, on the near side of that wall.
  TOrdenUsuario Pared(TVerbo v, float x) {
    TOrdenUsuario o = Orden(v);
    o.u.InfoPared.pPared = S(0)->GetLadoHacia(S(1));
    o.u.InfoPared.pos = {{x, 50.0f, 0.0f}, En(x, 50)};
    return o;
  }
  // Each sector is looked up from x and y alone. The height goes into the order but has no part in
  // the lookup, so {110, 50, 60} gets the sector under x 110.
  TOrdenUsuario DosPuntos(TVerbo v, TVector3 a, TVector3 z) {
    TOrdenUsuario o = Orden(v);
    o.u.aPos[0] = {a, En(a.x, a.y)};
    o.u.aPos[1] = {z, En(z.x, z.y)};
    return o;
  }
};

// ---- Against a wall ----

TEST_F(Acciones, AWallOrderWalksPressesAndAGoToWaitsUntilTheMotorIsDone) {
  Da(Pared(V_PEGATE_A_PARED, 95));
  auto* a = Accion<AUIrPegaoAPared>();
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_uEstado, AUIrPegaoAPared::YENDO_A_PARED);
  // The arrival is only scripted here; the action sees it in the next Run, which is when it orders
  // the motor to press.
  Llega();
  c.Run();
  EXPECT_EQ(motor.traza, "PegatePared(lado);");
  EXPECT_EQ(a->m_uEstado, AUIrPegaoAPared::ENGANCHANDO);
  EXPECT_FALSE(a->EsInterrumpible());
  // Sent in the short phase when the action refuses to be interrupted. The walk must be kept as
  // the pending order, neither dropped nor started.
  TOrdenUsuario ve = Orden(V_VETE_A_PUNTO);
  ve.u.pos = {{20.0f, 50.0f, 0.0f}, En(20, 50)};
  Da(ve);
  EXPECT_EQ(c.GetOrdenPendiente().eVerbo, V_VETE_A_PUNTO) << "waits while pressing";
  // The motor still answers EJECUTANDO, so a tick alone must not end the pressing or release the
  // pending walk.
  c.Run();
  EXPECT_EQ(c.GetAUActiva(), a);
  // One tick after the motor is done covers both steps: the wall action goes idle and the pending
  // walk becomes the active action.
  motor.Acaba(Motor::CUMPLIDO);
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUIrPegaoAPared::INACTIVA);
  EXPECT_EQ(c.GetAUActiva(), Accion<AUGoTo>()) << "the pending walk starts";
}

TEST_F(Acciones, DetachingEndsOrWalksOnToTheOrderedPlace) {
  // The same detach order with and without a place. Without one the action ends and asks for no
  // path; with one it goes through DESENGANCHANDO_PARA_IR and asks for exactly one new path once
  // the motor is off the wall.
  struct Caso {
    bool bConSector;
    int32_t iEstadoTrasDespegar;
    int32_t iEstadoFinal;
    size_t nPedidosNuevos;
  } casos[] = {
      {false, AUIrPegaoAPared::DESENGANCHANDO, AUIrPegaoAPared::INACTIVA, 0},
      {true, AUIrPegaoAPared::DESENGANCHANDO_PARA_IR, AUIrPegaoAPared::YENDO_A_POSICION, 1},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.bConSector);
    auto* a = Accion<AUIrPegaoAPared>();
    Da(Pared(V_VES_SOBRE_PARED, 95));
    ASSERT_EQ(a->m_uEstado, AUIrPegaoAPared::YENDO_SOBRE_PARED);
    TOrdenUsuario o = Orden(V_DESPEGATE_DE_PARED);
    if (k.bConSector) o.u.pos = {{30.0f, 50.0f, 0.0f}, En(30, 50)};
    Da(o);  // taken by the running action
    EXPECT_EQ(a->m_uEstado, k.iEstadoTrasDespegar);
    // Counted after the detach order and before the motor finishes, so the difference holds only
    // the walk to the ordered place and not the earlier walk along the wall.
    const size_t nAntes = g_pPathTool->pedidos.size();
    motor.Acaba(Motor::CUMPLIDO);
    c.Run();
    EXPECT_EQ(a->m_uEstado, k.iEstadoFinal);
    EXPECT_EQ(g_pPathTool->pedidos.size() - nAntes, k.nPedidosNuevos);
    EXPECT_EQ(a->m_pPared, nullptr);
    // The row with a place ends still walking. Stopping the action here lets each row begin from
    // an idle one, whatever the order of the rows.
    a->Para(PARA_NUEVA_ORDEN);
    c.Run();
  }
}

TEST_F(Acciones, AWallOrderWithoutWallIsRefused) {
  TOrdenUsuario o = Pared(V_PEGATE_A_PARED, 95);
  // Only the wall is removed; position and sector stay valid. The refusal therefore comes from the
  // missing side, and it must come before any path is requested.
  o.u.InfoPared.pPared = nullptr;
  Da(o);
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  EXPECT_EQ(g_pPathTool->pedidos.size(), 0u);
}

// ---- Behind a German ----

TEST_F(Acciones, StickingBehindAGermanEndsWhenHeSeesIsExaminedOrDies) {
  // Three ways to lose the German: a message from him, or one of two flags read from his unit. All
  // must undo the same things, so the rows share one set of checks.
  struct Caso {
    const char* szNombre;
    void (*fnFin)(Acciones&);
  } casos[] = {
      {"seen", [](Acciones& t) { t.c.RecibeMensaje(MSG_TE_HE_VISTO_PEGADO_A_CULO_DE_ALEMAN, 0); }},
      {"examined", [](Acciones& t) { t.aleman->m_uFlagsBicho |= FL_ESTAN_EXAMINANDOLO; }},
      {"dead", [](Acciones& t) { t.aleman->m_uFlagsBicho |= FL_BICHO_MUERTO; }},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szNombre);
    // Flags, recorded messages and trace survive from the previous row. A German still marked as
    // dead or examined would end the next approach before it began.
    aleman->m_uFlagsBicho = 0;
    oidos.mensajes.clear();
    motor.traza.clear();
    TOrdenUsuario o = Orden(V_PEGATE_A_BICHO);
    o.u.pBicho = aleman;
    Da(o);
    auto* a = Accion<AUPegarseABicho>();
    ASSERT_EQ(c.GetAUActiva(), a);
    AlAlcance(aleman);
    LlegaHasta(a, AUPegarseABicho::PEGADO);
    ASSERT_EQ(a->m_uEstado, AUPegarseABicho::PEGADO);
    // Being stuck has two visible effects, the message asking the German to ignore the unit and
    // the visibility flag on the unit. Both are checked again after the end, when they must be
    // undone.
    EXPECT_TRUE(Recibio(MSG_IGNORAME_QUE_VOY_PEGADO_A_TI));
    EXPECT_NE(b->m_uFlagsVisibilidad[0] & AUPegarseABicho::FV_PEGADO_A_BICHO, 0u);
    c.Run();  // the record is refreshed at the start of a tick
    EXPECT_EQ(c.GetInfo().m_pPegadoA, aleman);
    k.fnFin(*this);
    c.Run();
    EXPECT_EQ(a->m_uEstado, AUPegarseABicho::INACTIVA);
    EXPECT_TRUE(Recibio(MSG_NO_ME_IGNORES_QUE_YA_NO_VOY_PEGADO_A_TI));
    EXPECT_EQ(b->m_uFlagsVisibilidad[0] & AUPegarseABicho::FV_PEGADO_A_BICHO, 0u);
    // The whole trace is compared: the collision exemption is set once and lifted once, with no
    // other traced order in between.
    EXPECT_EQ(motor.traza, "Pegado;Suelto;");
  }
}

TEST_F(Acciones, AnApproachCutShortTellsTheGermanNothing) {
  TOrdenUsuario o = Orden(V_PEGATE_A_BICHO);
  o.u.pBicho = aleman;
  Da(o);
  // He becomes unavailable while the unit is still on its way. As the ignore request has not been
  // sent, the matching request to stop ignoring must not be sent either.
  aleman->m_uFlagsBicho |= FL_ESTAN_EXAMINANDOLO;
  c.Run();
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  EXPECT_TRUE(oidos.mensajes.empty());
}

// ---- Walls, ledges and fences ----

TEST_F(Acciones, ClimbingAWallStaysWhileTheUnitClimbsAndEndsWhenItLeaves) {
  Da(DosPuntos(V_ESCALA_MURO, {90, 50, 0}, {110, 50, 60}));
  auto* a = Accion<AUEscalar>();
  ASSERT_EQ(c.GetAUActiva(), a);
  // The order carries two points and no wall: x 90 lies in sector 0 and x 110 in sector 1, and the
  // action works out the side between them.
  EXPECT_EQ(a->m_pLado, S(0)->GetLadoHacia(S(1)));
  Llega();
  c.Run();
  EXPECT_EQ(motor.traza, "EscalaPared(lado);");
  ASSERT_EQ(a->m_uEstado, AUEscalar::CRUZANDO);
  // The fake motor does not change the unit's posture, so the test sets the state a real climb
  // would have produced.
  b->m_eEstadoFisico = FST_ESCALANDO;
  motor.Acaba(Motor::CUMPLIDO);
  c.Run();
  EXPECT_EQ(c.GetInfo().m_eEstadoEscalar, 1);
  EXPECT_NE(c.GetInfo().m_uPuedeUsar & AUEscalar::FLAGS_INFO, 0u);
  // The motor's order is complete, yet the action goes on: from here the unit's physical state
  // decides, and only leaving the climbing state ends it.
  EXPECT_EQ(a->m_uEstado, AUEscalar::CRUZANDO) << "still on the wall";
  b->m_eEstadoFisico = FST_ANDANDO;
  c.Run();
  EXPECT_EQ(c.GetAUActiva(), nullptr);
}

TEST_F(Acciones, WithoutASideBetweenThePointsWallAndLedgeEndWithoutMoving) {
  for (TVerbo v : {V_ESCALA_MURO, V_ENCARAMATE}) {
    SCOPED_TRACE(v);
    Da(DosPuntos(v, {90, 50, 0}, {350, 50, 0}));  // rooms A and C share no side
    EXPECT_EQ(c.GetAUActiva(), nullptr);
    // An extra tick shows that nothing was put off: the action is idle right after the order and
    // the motor trace stays completely empty.
    c.Run();
    EXPECT_EQ(motor.traza, "");
  }
}

TEST_F(Acciones, ExhaustionDropsTheClimberOffTheWall) {
  Da(DosPuntos(V_ESCALA_MURO, {90, 50, 0}, {110, 50, 60}));
  Llega();
  c.Run();
  b->m_eEstadoFisico = FST_ESCALANDO_MURO;
  // The drop is ordered while the message is handled, without a tick. The fake then answers
  // EJECUTANDO, which keeps the action in ACABANDO until the motor is finished.
  c.RecibeMensaje(MSG_ESFUERZO_AGOTADO, 0);
  auto* a = Accion<AUEscalar>();
  EXPECT_EQ(a->m_uEstado, AUEscalar::ACABANDO);
  EXPECT_EQ(motor.traza, "EscalaPared(lado);Descuelgate;");
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUEscalar::ACABANDO) << "while the motor drops";
  motor.Acaba(Motor::CUMPLIDO);
  c.Run();
  EXPECT_EQ(c.GetAUActiva(), nullptr);
}

TEST_F(Acciones, TheLedgeTakesEveryOrderWhileItRuns) {
  Da(DosPuntos(V_ENCARAMATE, {90, 50, 0}, {110, 50, 60}));
  auto* a = Accion<AUEncaramarse>();
  ASSERT_EQ(c.GetAUActiva(), a);
  TOrdenUsuario ve = Orden(V_VETE_A_PUNTO);
  ve.u.pos = {{20.0f, 50.0f, 0.0f}, En(20, 50)};
  // The ledge action accepts the walk and discards it: it stays active and the pending order stays
  // V_NULO, so no walk starts later. A wall press, by contrast, keeps such an order pending.
  Da(ve);
  EXPECT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(c.GetOrdenPendiente().eVerbo, V_NULO);
  Da(DosPuntos(V_ENCARAMATE, {80, 50, 0}, {110, 50, 60}));  // re-targets the walk
  // The newest path request shows the change of target: it asks for x 80, where the first order
  // asked for 90.
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos.back().x, 80.0f);
  Llega();
  c.Run();
  EXPECT_EQ(motor.traza, "Encaramate(lado);");
  b->m_eEstadoFisico = FST_ANDANDO;
  motor.Acaba(Motor::CUMPLIDO);
  c.Run();
  EXPECT_EQ(c.GetAUActiva(), nullptr);
}

TEST_F(Acciones, AFenceJumpStandsUpFirstAndLogsAFailedJump) {
  CBicho* valla = Unidad("VALLA", {100, 20, 0});
  TOrdenUsuario o = Orden(V_SALTA_VALLA);
  o.u.InfoValla.pValla = valla;
  o.u.InfoValla.pos1 = {{90, 20, 0}, En(90, 20)};
  o.u.InfoValla.pos2 = {{110, 20, 60}, En(110, 20)};
  Da(o);
  auto* a = Accion<AUSaltarValla>();
  ASSERT_EQ(c.GetAUActiva(), a);
  // Set before the arrival, so that the action finds the unit crouched at the fence and has to go
  // through LEVANTANDOSE before it may order the jump.
  b->m_eEstadoFisico = FST_AGACHADO;
  Llega();
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUSaltarValla::LEVANTANDOSE);
  b->m_eEstadoFisico = FST_ANDANDO;
  c.Run();  // the posture change is done
  EXPECT_EQ(motor.traza, "SaltaValla;");
  EXPECT_EQ(a->m_uEstado, AUSaltarValla::CRUZANDO);
  EXPECT_FALSE(a->EsInterrumpible());
  // Opened after the jump has started, so it can hold only what the failing tick writes.
  test_support::LogCapture log;
  // A failed jump must also end the action; waiting only for CUMPLIDO would leave the unit in an
  // uninterruptible state for good.
  motor.Acaba(Motor::FALLADO);
  c.Run();
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  EXPECT_NE(log.text.find("ERR: El motor ha fallado mientras saltaba una valla\n"), std::string::npos);
}

// ---- Dropping ----

TEST_F(Acciones, DroppingFromTheInventoryIsImmediateAndFromTheGameFollowsTheTurn) {
  Cilindro volumen;
  volumen.Init(1.8f, 0.3f);
  b->m_pVolColision = &volumen;
  // The inventory has to exist before anything can be put into it.
  b->AseguraInventario();
  CBicho* o = Unidad("CARGADOR", {50, 50, 0});
  Mete(o);
  b->MeteEnContenedor(o);
  ASSERT_EQ(o->m_pContenidoEn, b);
  TOrdenUsuario suelta = Orden(V_SUELTA_BICHO_DESDE_INVENTARIO);
  suelta.u.apBicho[0] = o;
  Da(suelta);
  EXPECT_EQ(o->m_pContenidoEn, nullptr) << "down in the same tick";
  // 50 plus the ten units that BuscaAlLado adds.
  EXPECT_FLOAT_EQ(o->m_Pos.vPos.x, 60.0f);
  EXPECT_EQ(Accion<AUSoltarBicho>()->m_uEstado, AUSoltarBicho::INACTIVA);

  // The same object goes back into the inventory for the second route. Only the verb of the order
  // changes, so any difference in behaviour comes from the verb.
  b->MeteEnContenedor(o);
  suelta.eVerbo = V_SUELTA_BICHO_DESDE_JUEGO;
  Da(suelta);
  auto* a = Accion<AUSoltarBicho>();
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_uEstado, AUSoltarBicho::GIRANDO);
  // The object is reserved while the unit turns and lets go. The reservation must be gone at the
  // end, or later drops of this object would be refused as in the next test.
  EXPECT_EQ(o->m_bEnUso, 1);
  c.Run();  // the turn is done; the sequence starts (the unit has no animation: it ends at once)
  EXPECT_EQ(a->m_uEstado, AUSoltarBicho::SOLTANDO);
  c.Run();
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  EXPECT_EQ(o->m_pContenidoEn, nullptr) << "put down without a time mark";
  EXPECT_EQ(o->m_bEnUso, 0);
  // The outline is a local of this test and is gone before TearDown runs, so the unit must not
  // keep its address.
  b->m_pVolColision = nullptr;
}

TEST_F(Acciones, AnObjectInUseIsNotDropped) {
  Cilindro volumen;
  volumen.Init(1.8f, 0.3f);
  b->m_pVolColision = &volumen;
  b->AseguraInventario();
  CBicho* o = Unidad("CARGADOR", {50, 50, 0});
  Mete(o);
  b->MeteEnContenedor(o);
  // Stands for a reservation held by something else. A refused drop must leave both the container
  // and this mark as they were; clearing the mark would release an object another user still
  // holds.
  o->m_bEnUso = 1;
  for (TVerbo v : {V_SUELTA_BICHO_DESDE_INVENTARIO, V_SUELTA_BICHO_DESDE_JUEGO}) {
    TOrdenUsuario suelta = Orden(v);
    suelta.u.apBicho[0] = o;
    Da(suelta);
    EXPECT_EQ(o->m_pContenidoEn, b) << v;
    EXPECT_EQ(o->m_bEnUso, 1) << v;
  }
  b->m_pVolColision = nullptr;
}

// ---- Transfers ----

TEST_F(Acciones, ACrouchingDoorIsPassedCrouchedAndTheUnitStandsUpAfter) {
  // The record is a local that the door points to, which is why the pointer is cleared at the end
  // of the test.
  TInfoPuerta registro;
  registro.m_bSoloAgachado = 1;
  registro.m_bTieneDestino = 1;
  registro.m_pSectorDestino = En(350, 50);
  registro.m_vDestino = {350, 50, 0};
  CBicho* puerta = Unidad("PUERTA", {99, 50, 0});
  puerta->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  puerta->m_pInfoEspecial = &registro;
  registro.m_pPropia = puerta;
  TOrdenUsuario o = Orden(V_USA_TRANSFER);
  o.u.pBicho = puerta;
  Da(o);
  auto* a = Accion<AUUsarTransfer>();
  ASSERT_EQ(c.GetAUActiva(), a);
  AlAlcance(puerta);
  LlegaHasta(a, AUUsarTransfer::AGACHANDOSE);
  EXPECT_EQ(a->m_uEstado, AUUsarTransfer::AGACHANDOSE);
  // The action asks for the crouch through a preference flag and then waits for the posture. It
  // must remove the flag after the passage, or the unit would go on preferring to crouch.
  EXPECT_NE(b->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO, 0u);
  // The test supplies the posture itself; without it the action would stay in AGACHANDOSE and the
  // passage would not begin.
  b->m_eEstadoFisico = FST_AGACHADO;
  LlegaHasta(a, AUUsarTransfer::LEVANTANDOSE);  // crouched: through the door
  EXPECT_EQ(a->m_uEstado, AUUsarTransfer::LEVANTANDOSE);
  EXPECT_EQ(a->m_bPasado, 1);
  EXPECT_EQ(b->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO, 0u);
  LlegaHasta(a, AUUsarTransfer::INACTIVA);
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  puerta->m_pInfoEspecial = nullptr;
}

// A door that is entered diving: at the door the unit dives into the destination when the motor
// takes the diving sector there (oxygen refilled, steering by keys at 3 degrees a tick); when it
// does not, the passage is logged and nothing is ordered.
TEST_F(Acciones, ADivingDoorDivesIntoItsDestinationOnlyWhenTheMotorTakesTheSector) {
  TInfoPuerta registro;
  registro.m_iModoAlEntrar = 2;
  registro.m_bTieneDestino = 1;
  registro.m_pSectorDestino = En(350, 50);
  registro.m_vDestino = {350, 50, -20};
  registro.m_iEscenarioDestino = 0;
  CBicho* puerta = Unidad("PUERTA", {99, 50, 0});
  puerta->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  puerta->m_pInfoEspecial = &registro;
  registro.m_pPropia = puerta;
  // Two passes through the same door: in the first the motor offers a sector for the dive, in the
  // second it answers null. Everything a pass changes is reset at the top of the loop.
  for (CSector* pSector : {En(350, 50), static_cast<CSector*>(nullptr)}) {
    motor.traza.clear();
    motor.pSectorBuceo = pSector;
    motor.escenarioBuceo = -1;
    // An impossible value, so a refill is visible in the first pass and an untouched reserve in
    // the second.
    c.m_fOxigeno = -1.0f;
    // The previous pass left the unit at the door, at x 98.4; this puts it back at the start of
    // the walk.
    b->m_Pos.vPos = {50, 50, 0};
    TOrdenUsuario o = Orden(V_USA_TRANSFER);
    o.u.pBicho = puerta;
    test_support::LogCapture log;
    Da(o);
    auto* a = Accion<AUUsarTransfer>();
    ASSERT_EQ(c.GetAUActiva(), a);
    AlAlcance(puerta);
    LlegaHasta(a, AUUsarTransfer::INACTIVA);
    EXPECT_EQ(a->m_uEstado, AUUsarTransfer::INACTIVA);
    // No longer the -1 set above, so the motor was asked, and about the door's destination
    // scenario. This must hold in the refused pass too.
    EXPECT_EQ(motor.escenarioBuceo, 0);
    EXPECT_FLOAT_EQ(motor.puntoBuceo.z, -20.0f) << "asked at the destination";
    const bool bBucea = pSector != nullptr;
    // One check for both passes: the dive and the key control appear together, in this order,
    // exactly when a sector was offered.
    EXPECT_EQ(motor.traza.find("SetModoBucear;Teclado;") != std::string::npos, bBucea) << motor.traza;
    EXPECT_EQ(log.contains("El transfer PUERTA tiene modo al entrar BUCEAR pero el motor no lo permite\n"), !bBucea);
    if (bBucea) {
      // Three degrees with a full turn of 2^32 units: 2^32 * 3 / 360 is 35791394 and a fraction,
      // which cut to a whole number is 0x2222222.
      EXPECT_EQ(motor.giroTeclado, 0x2222222u);
      EXPECT_EQ(c.m_fOxigeno, GetOxigenoAliado(b));
    } else {
      EXPECT_EQ(c.m_fOxigeno, -1.0f);
    }
  }
  puerta->m_pInfoEspecial = nullptr;
}

TEST_F(Acciones, ABlockedOrRecordlessTransferIsLoggedAndNotUsed) {
  TInfoPuerta registro;
  registro.m_bBloqueada = 1;
  CBicho* puerta = Unidad("PUERTA", {99, 50, 0});
  puerta->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  // A blocked record and no record at all take the same way out: no active action and the same log
  // line. Code that tells the two apart would have to change this expectation.
  for (void* p : {static_cast<void*>(&registro), static_cast<void*>(nullptr)}) {
    puerta->m_pInfoEspecial = p;
    TOrdenUsuario o = Orden(V_USA_TRANSFER);
    o.u.pBicho = puerta;
    test_support::LogCapture log;
    Da(o);
    EXPECT_EQ(c.GetAUActiva(), nullptr);
    EXPECT_NE(log.text.find("ERR: Un transfer no tiene InfoEspecial\n"), std::string::npos);
  }
  // Checked after both rows: neither may have asked for a path, so the refusal comes before the
  // walk and not at the door.
  EXPECT_EQ(g_pPathTool->pedidos.size(), 0u);
  puerta->m_pInfoEspecial = nullptr;
}

TEST_F(Acciones, NoWindowStaysBlockedAfterTheSqueezeStops) {
  TInfoVentana registro;
  CBicho* ventana = Unidad("VENTANA", {99, 50, 0});
  ventana->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana->m_pInfoEspecial = &registro;
  auto* a = Accion<AUColarsePorTransfer>();
  for (int32_t iModo : {PARA_IMPACTO, PARA_NUEVA_ORDEN, PARA_FIN}) {
    // The action is put into the middle of the squeeze by hand. Its own mark m_bBloqueada and the
    // block in the window's record are set together, as a pair that Para must undo for each stop
    // mode; a block left behind would keep the window unusable.
    a->m_pVentana = ventana;
    a->m_uEstado = AUColarsePorTransfer::COLANDOSE;
    a->m_bBloqueada = 1;
    registro.Bloquea();
    a->Para(iModo);
    EXPECT_FALSE(registro.EstaBloqueada()) << iModo;
    EXPECT_EQ(a->m_uEstado, AUColarsePorTransfer::INACTIVA);
  }
  ventana->m_pInfoEspecial = nullptr;
}

TEST_F(Acciones, AJumpToTheStreetCrossesTheWindowAndEndsWithTheMotor) {
  TInfoVentana registro;
  // Passing and jumping are both permitted by the record; the tick run below publishes this in the
  // unit's info before the order is given.
  registro.m_wUsos = USO_PASAR | USO_SALTAR;
  CBicho* ventana = Unidad("VENTANA", {99, 50, 0});
  ventana->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana->m_pInfoEspecial = &registro;
  registro.m_pPropia = ventana;
  // The window's handling point: its record's point, facing it.
  ventana->m_pPuntoManejo = new CPuntoManejo();
  ventana->m_pPuntoManejo->m_iTipo = CPuntoManejo::VENTANA;
  // The handling point is filled in by hand, so it has to be marked as initialised as well.
  ventana->m_pPuntoManejo->m_bInicializado = 1;
  // Records what the window is told. It is a local, so the window's behaviour pointer is cleared
  // before the test ends.
  fijos_prueba::Registro oidosVentana;
  ventana->m_pComportamiento = &oidosVentana;
  c.Run();  // the record says the unit can jump to the street
  TOrdenUsuario o = Orden(V_SALTA_POR_TRANSFER);
  o.u.pBicho = ventana;
  Da(o);
  auto* a = Accion<AUSaltarPorTransfer>();
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_uEstado, AUSaltarPorTransfer::YENDO);
  ASSERT_EQ(g_pPathTool->pedidos.size(), 1u);
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos[0].x, 99.0f) << "to the window's point";
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos[0].y, 50.0f);
  // Arrived, turned to the window, out.
  LlegaHasta(a, AUSaltarPorTransfer::SALTANDO);
  ASSERT_EQ(a->m_uEstado, AUSaltarPorTransfer::SALTANDO);
  EXPECT_NE(motor.traza.find("SaltaTransfer;"), std::string::npos) << motor.traza;
  // Exactly one message: the window is told of the crossing once, when the jump starts, and not
  // again while the motor is busy.
  ASSERT_EQ(oidosVentana.mensajes.size(), 1u);
  EXPECT_EQ(oidosVentana.mensajes[0].first, MSG_VENTANA_ATRAVESADA);
  EXPECT_FALSE(a->EsInterrumpible());
  motor.Acaba(Motor::CUMPLIDO);
  c.Run();
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  ventana->m_pComportamiento = nullptr;
  ventana->m_pInfoEspecial = nullptr;
}

// ---- Saved mid-run ----

// ---- Aiming through a window ----

// Drawn: the draw plays out, a shot holds the action in DISPARANDO for the shot's ticks (a second
// shot meanwhile is refused), then it aims again; a stop holsters first and ends when the holster
// has played, clearing the aim flag; a hit ends it at once.
TEST_F(Acciones, AimingThroughAWindowDrawsFiresAndHolstersBeforeItEnds) {
  auto* a = Accion<AUApuntarPorTransfer>();
  // A lambda returning void, as ASSERT needs. A failed ASSERT leaves only the lambda, and the test
  // body goes on after the call.
  auto apunta = [&] {
    Da(Orden(V_APUNTA_RIFLE_POR_VENTANA));
    ASSERT_EQ(c.GetAUActiva(), a);
    EXPECT_EQ(a->m_uEstado, AUApuntarPorTransfer::EN_ANIMACION_APUNTANDO_DENTRO);
    EXPECT_FALSE(a->EsInterrumpible()) << "not while drawing";
    // Five ticks are the upper limit for the draw, so an animation that does not end fails the
    // next check and cannot hang the test.
    for (int i = 0; i < 5 && a->m_uEstado != AUApuntarPorTransfer::APUNTANDO_POR_TRANSFER; ++i) c.Run();
    ASSERT_EQ(a->m_uEstado, AUApuntarPorTransfer::APUNTANDO_POR_TRANSFER);
  };
  apunta();
  TOrdenUsuario tiro = Orden(V_DISPVENTANA_A_POSICION);
  tiro.u.pos = {{20.0f, 50.0f, 0.0f}, En(20, 50)};
  Da(tiro);
  EXPECT_EQ(a->m_uEstado, AUApuntarPorTransfer::DISPARANDO);
  // Replaces the length of the shot with a short known one. The second order then has a value it
  // would visibly change if it were accepted.
  a->m_uTicksDisparo = 2;
  Da(tiro);
  EXPECT_EQ(a->m_uTicksDisparo, 2) << "a second shot while firing is refused";
  // The count runs down to zero, then the tick that finds it at zero aims again.
  for (int i = 0; i < 2; ++i) c.Run();
  EXPECT_EQ(a->m_uEstado, AUApuntarPorTransfer::DISPARANDO);
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUApuntarPorTransfer::APUNTANDO_POR_TRANSFER);
  // Set by hand so that the check after the holster proves the action clears it.
  c.m_uFlagsUsuario |= FL_APUNTANDO_POR_VENTANA;
  // This stop is not immediate: the action stays active to put the weapon away, and later ticks
  // finish it. Code that calls Para must not assume that the action is idle when the call returns.
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(a->m_uEstado, AUApuntarPorTransfer::ENFUNDANDO_FUERA) << "holsters first";
  EXPECT_TRUE(a->EstaActiva());
  for (int i = 0; i < 5 && a->EstaActiva(); ++i) c.Run();
  EXPECT_FALSE(a->EstaActiva()) << "ends when the holster has played";
  EXPECT_EQ(c.m_uFlagsUsuario & FL_APUNTANDO_POR_VENTANA, 0u);
  EXPECT_EQ(a->m_bEnfundarPendiente, 0) << "the next aim does not holster after its first shot";
  // Aims again from idle, so the stop by a hit is tested on a fully drawn weapon.
  apunta();
  a->Para(PARA_IMPACTO);
  EXPECT_FALSE(a->EstaActiva()) << "a hit ends it at once";
}

// A remote window that cannot be used is not taken; without one, taking the sight out does
// nothing; while running the info record shows the aim, and the rifle-and-clip bit needs both.
TEST_F(Acciones, AimingThroughAWindowRefusesAnUnusableRemoteWindowAndPublishesItsFlags) {
  auto* a = Accion<AUApuntarPorTransfer>();
  Da(Orden(V_APUNTA_RIFLE_POR_VENTANA));
  for (int i = 0; i < 5 && a->m_uEstado != AUApuntarPorTransfer::APUNTANDO_POR_TRANSFER; ++i) c.Run();
  ASSERT_EQ(a->m_uEstado, AUApuntarPorTransfer::APUNTANDO_POR_TRANSFER);
  TOrdenUsuario mete = Orden(V_METE_MIRA_EN_VENTANA);
  // The German is no window, so the order names a target that cannot be used and the action must
  // keep both its state and m_bRemota.
  mete.u.pBicho = aleman;
  Da(mete);
  EXPECT_EQ(a->m_uEstado, AUApuntarPorTransfer::APUNTANDO_POR_TRANSFER);
  EXPECT_EQ(a->m_bRemota, 0);
  Da(Orden(V_SACA_MIRA_DE_VENTANA));
  EXPECT_EQ(a->m_uEstado, AUApuntarPorTransfer::APUNTANDO_POR_TRANSFER);
  TInfoAliado info;
  a->RellenaInfo(&info);
  EXPECT_EQ(info.m_uEstado & 0x1000u, 0x1000u);
  EXPECT_EQ(info.m_uEstado & 0x808000u, 0u) << "aiming through its own window";
  // Flag 70 lies in a word that starts at flag 64, so it is bit 6 there, mask 0x40.
  EXPECT_EQ(info.m_uPuedeUsar & (1u << (70 - 64)), 0u) << "no rifle, no clip";
  // The remote aim is set by hand, because this test has no usable second window to reach it with
  // an order.
  a->m_bRemota = 1;
  a->m_uEstado = AUApuntarPorTransfer::APUNTANDO_POR_OTRA_VENTANA;
  // Emptied first, so that the bits checked next can only come from this second call.
  info = TInfoAliado{};
  a->RellenaInfo(&info);
  // 0x809000 is the 0x1000 of the plain aim together with the 0x808000 that was absent before; a
  // remote aim must show all three bits.
  EXPECT_EQ(info.m_uEstado & 0x809000u, 0x809000u);
  a->Para(PARA_IMPACTO);
}

TEST_F(Acciones, EachActionSavesLoadsAndSavesAgainByteIdentical) {
  CBicho* valla = Unidad("VALLA", {100, 20, 0});
  TOrdenUsuario cerca = Orden(V_PEGATE_A_BICHO);
  cerca.u.pBicho = aleman;
  TOrdenUsuario salta = Orden(V_SALTA_VALLA);
  salta.u.InfoValla.pValla = valla;
  salta.u.InfoValla.pos1 = {{90, 20, 0}, En(90, 20)};
  salta.u.InfoValla.pos2 = {{110, 20, 60}, En(110, 20)};
  // One order for each action under test. Each is saved directly after it is given, before any
  // tick, so what gets saved is the opening phase: the walk there, or the draw in the case of the
  // rifle.
  const TOrdenUsuario ordenes[] = {Pared(V_PEGATE_A_PARED, 95), cerca,
                                   DosPuntos(V_ESCALA_MURO, {90, 50, 0}, {110, 50, 60}), salta,
                                   DosPuntos(V_ENCARAMATE, {90, 50, 0}, {110, 50, 60}),
                                   Orden(V_APUNTA_RIFLE_POR_VENTANA)};
  for (const TOrdenUsuario& o : ordenes) {
    SCOPED_TRACE(o.eVerbo);
    Da(o);
    ASSERT_NE(c.GetAUActiva(), nullptr);
    StreamMemoria s1;
    ASSERT_EQ(c.grabacarga(true, &s1), 0);
    CComporUsuario cargado;
    StreamMemoria lee;
    // Only the bytes are copied into a new stream, so that reading starts at the beginning.
    lee.datos = s1.datos;
    ASSERT_EQ(cargado.grabacarga(false, &lee), 0);
    // Loading must use up exactly what saving wrote. A leftover would mean that the two directions
    // disagree about some field.
    EXPECT_EQ(lee.DameRestantes(), 0u);
    ASSERT_NE(cargado.GetAUActiva(), nullptr);
    EXPECT_EQ(cargado.GetAUActiva()->GetTipo(), c.GetAUActiva()->GetTipo());
    StreamMemoria s2;
    ASSERT_EQ(cargado.grabacarga(true, &s2), 0);
    // Comparing bytes covers each saved field, including those without a check of their own; a
    // field lost in loading shows as a difference here.
    EXPECT_EQ(s1.datos, s2.datos);
    // Every truncation fails cleanly.
    for (size_t n = 0; n < s1.datos.size(); n += 7) {
      CComporUsuario x;
      StreamMemoria corto;
      corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
      test_support::LogCapture log;
      EXPECT_NE(x.grabacarga(false, &corto), 0) << n;
    }
    // The loaded behaviour is released before it goes out of scope, and the unit's info pointer is
    // set to c's record again, so that the unit does not go on referring to the copy.
    cargado.Desliga();
    b->m_pInfoAliado = &c.GetInfo();
    // The next order needs an idle unit. Some stops finish over later ticks, which is why a Run
    // follows.
    c.GetAUActiva()->Para(PARA_NUEVA_ORDEN);
    c.Run();
  }
}

// ---- Looking through a transfer ----

// Scenario 0 (the fixture's map) is 2D, scenario 1 3D.
struct Mirar : Acciones {
  mundo_prueba::GestorEscenariosFalso escenarios;
  TInfoVentana regVentana;
  TInfoPuerta regPuerta;
  TInfoEscala regEscala{};
  TInfoAccesoEscala regAcceso;
  CBicho* ventana = nullptr;
  CBicho* puerta = nullptr;
  CBicho* escala = nullptr;
  CBicho* acceso = nullptr;
  AUMirarPorTransfer* a = nullptr;

  void SetUp() override {
    Acciones::SetUp();
    escenarios.escenarios.resize(2);
    escenarios.escenarios[0].registro.m_iTipo = IEscenario::TIPO_2D;
    escenarios.escenarios[1].registro.m_iTipo = IEscenario::TIPO_3D;
    w.m_pGestorEscenarios = &escenarios;
    // Looking has to be among the window's uses, as these tests look through it.
    regVentana.m_wUsos = USO_MIRAR | USO_PASAR;
    regVentana.m_iEscenarioDestino = 1;
    ventana = Transfer("VENTANA", {99, 50, 0}, INFO_ESPECIAL_VENTANA, &regVentana);
    regPuerta.m_bTieneDestino = 1;
    regPuerta.m_pSectorDestino = En(350, 50);
    regPuerta.m_vDestino = {350, 50, 0};
    regPuerta.m_iEscenarioDestino = 0;
    puerta = Transfer("PUERTA", {99, 60, 0}, INFO_ESPECIAL_PUERTA, &regPuerta);
    regPuerta.m_pPropia = puerta;
    // The height matches the top point: the ladder stands at z 0 and its top is at z 60.
    regEscala.Altura = 60;
    regEscala.PuntoAlto = {110, 40, 60};
    regEscala.pSecAlto = En(110, 40);
    escala = Transfer("ESCALA", {95, 40, 0}, INFO_ESPECIAL_ESCALA, &regEscala);
    // The access has no destination of its own here; it leads to the ladder's record through this
    // link.
    regAcceso.m_pEscala = escala;
    acceso = Transfer("EU_ESCALA", {90, 40, 0}, INFO_ESPECIAL_ACCESO_ESCALA, &regAcceso);
    a = Accion<AUMirarPorTransfer>();
    ASSERT_TRUE(a);
  }
  void TearDown() override {
    // The units must drop the addresses of the fixture's records before the base class takes the
    // world down, so Acciones::TearDown comes last.
    for (CBicho* t : {ventana, puerta, escala, acceso}) t->m_pInfoEspecial = nullptr;
    w.m_pGestorEscenarios = nullptr;
    Acciones::TearDown();
  }
  // The record is an untyped pointer, so iTipo is the only thing that says how to read it. The two
  // must match.
  CBicho* Transfer(const char* szToken, TVector3 v, int32_t iTipo, void* pRegistro) {
    CBicho* t = Unidad(szToken, v);
    t->m_eTipoInfoEspecial = iTipo;
    t->m_pInfoEspecial = pRegistro;
    return t;
  }
  TOrdenUsuario Con(TVerbo v, CBicho* t) {
    TOrdenUsuario o = Orden(v);
    o.u.pBicho = t;
    return o;
  }
  // Walk, posture, turn, link and the look's sequence, one arrival a tick.
  void Asomate(CBicho* t) {
    // The order goes first and the move second: the action starts its walk from afar, and the unit
    // is then put within reach of the transfer.
    Da(Con(V_ASOMATE_A_TRANSFER, t));
    AlAlcance(t);
  }
  // Ends with the action idle but the look still open. The ASSERTs leave only this helper, so a
  // failure here does not stop the test that called it.
  void MiraHastaElFinal(CBicho* t) {
    Asomate(t);
    ASSERT_EQ(c.GetAUActiva(), a);
    EXPECT_EQ(a->m_uEstado, AUMirarPorTransfer::YENDO_A_TRANSFER);
    LlegaHasta(a, AUMirarPorTransfer::INACTIVA);
    ASSERT_EQ(a->m_uEstado, AUMirarPorTransfer::INACTIVA);
  }
};

// Through a window into a 3D scenario: the action ends once the view is open and the unit keeps
// looking (linked, the window blocked for others, held in place, published in its record); the
// order to stop looking undoes all of it.
TEST_F(Mirar, ThroughAWindowTheLookOutlivesTheActionUntilToldToStop) {
  MiraHastaElFinal(ventana);
  EXPECT_EQ(b->m_pVentanaMirada, ventana);
  // The destination scenario given in the window's record.
  EXPECT_EQ(b->GetEscenarioMirado(), 1);
  EXPECT_TRUE(regVentana.EstaBloqueada());
  EXPECT_FALSE(motor.apartable);
  // The action keeps this mark after it has ended; it tells the later stop order that the block on
  // the window is this unit's to remove.
  EXPECT_EQ(a->m_bVentanaBloqueada, 1);
  // The info record is filled at the tick, so the open look shows there only after this Run.
  c.Run();
  EXPECT_EQ(c.GetInfo().m_pTransferEnUso, ventana);
  // Flag 69 in the word that starts at flag 64: bit 5, mask 0x20.
  EXPECT_NE(c.GetInfo().m_uPuedeUsar & (1u << (69 - 64)), 0u);
  EXPECT_NE(c.GetInfo().m_uEstado & 0x100u, 0u) << "looking through a window";
  // Link, block and hold are undone while the order is handled, and are checked before any tick.
  // Only the info record has to wait for the Run further down.
  Da(Orden(V_DEJA_DE_ASOMARTE));
  EXPECT_EQ(b->m_pVentanaMirada, nullptr);
  EXPECT_FALSE(regVentana.EstaBloqueada());
  EXPECT_TRUE(motor.apartable);
  EXPECT_EQ(a->GetTransfer(), nullptr);
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  c.Run();
  EXPECT_EQ(c.GetInfo().m_pTransferEnUso, nullptr);
  EXPECT_EQ(c.GetInfo().m_uPuedeUsar & (1u << (69 - 64)), 0u);
}

// From a look through a door or a ladder access (2D beyond) the unit passes on: the link and the
// door's block go, the motor takes it through (a door entered diving: the dive where the motor
// takes the diving sector), and the action ends with the motor.
TEST_F(Mirar, FromALookThroughADoorOrALadderAccessTheUnitPassesOn) {
  struct Caso {
    const char* szNombre;
    // Pointers to members let one table name both the fixture's transfer and the link field in the
    // unit that belongs to it. They are resolved inside the loop, against this fixture and b.
    CBicho* Mirar::*pTransfer;
    CBicho* CBicho::*pEnlace;
    const char* szMotor;
    int32_t iEstadoPaso;
    int32_t iModoAlEntrar = 0;
  } casos[] = {
      {"door", &Mirar::puerta, &CBicho::m_pPuertaMirada, "Transfer;", AUMirarPorTransfer::PASANDO_PUERTA},
      {"access", &Mirar::acceso, &CBicho::m_pAccesoEscalaMirado, "EscalaDesdeAcceso;",
       AUMirarPorTransfer::SUBIENDO_DESDE_ACCESO},
      {"diving door", &Mirar::puerta, &CBicho::m_pPuertaMirada, "SetModoBucear;Teclado;",
       AUMirarPorTransfer::PASANDO_PUERTA, 2},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szNombre);
    // Written in each row, so the shared door returns to mode 0 for rows that leave the mode out.
    // The sector for the dive is offered only in the diving row.
    regPuerta.m_iModoAlEntrar = k.iModoAlEntrar;
    motor.pSectorBuceo = k.iModoAlEntrar == 2 ? En(350, 50) : nullptr;
    CBicho* t = this->*k.pTransfer;
    MiraHastaElFinal(t);
    EXPECT_EQ(b->*k.pEnlace, t);
    EXPECT_EQ(b->GetTransferEnUso(), t);
    if (t == puerta) {
      EXPECT_TRUE(regPuerta.EstaBloqueada());
      EXPECT_EQ(b->GetEscenarioMiradoPuerta(), 0);
    } else {
      EXPECT_EQ(b->GetEscenarioMiradoAccesoEscala(), 0);
    }
    // The look has left its own entries; the comparison below is against the exact orders of the
    // passage alone.
    motor.traza.clear();
    Da(Con(V_CUELATE_POR_TRANSFER_ASOMADO, t));
    EXPECT_EQ(motor.traza, k.szMotor);
    EXPECT_EQ(b->*k.pEnlace, nullptr);
    // Checked in all rows, though only the door rows blocked it; for the access it shows that
    // passing on leaves the door alone.
    EXPECT_FALSE(regPuerta.EstaBloqueada());
    EXPECT_TRUE(motor.apartable);
    // The action had ended with the look open, so passing on must make it active again to follow
    // the motor.
    ASSERT_EQ(c.GetAUActiva(), a);
    EXPECT_EQ(a->m_uEstado, k.iEstadoPaso);
    // Needed for all rows to end alike: the fake finishes Transfer by itself, leaves the climb
    // from the access running, and does not touch the status in the dive.
    motor.Acaba(Motor::CUMPLIDO);
    c.Run();
    EXPECT_EQ(c.GetAUActiva(), nullptr);
    EXPECT_EQ(a->GetTransfer(), nullptr);
  }
}

// Nothing to look through: a blocked window, a unit that is no transfer, a second look while one
// is open. The action does not start and links nothing.
TEST_F(Mirar, ALookIsRefusedWhenNothingCanBeSeenThrough) {
  regVentana.Bloquea();
  // The window is refused because of its block, the German because he has no transfer record. In
  // both cases the unit and the action must be left without a link.
  for (CBicho* t : {ventana, aleman}) {
    Da(Con(V_ASOMATE_A_TRANSFER, t));
    EXPECT_EQ(c.GetAUActiva(), nullptr) << t->m_szToken;
    EXPECT_EQ(b->GetTransferEnUso(), nullptr);
    EXPECT_EQ(a->GetTransfer(), nullptr);
  }
  // The window becomes usable again, so the refusal below can only come from the look that is
  // already open at the door.
  regVentana.Desbloquea();
  MiraHastaElFinal(puerta);
  Da(Con(V_ASOMATE_A_TRANSFER, ventana));
  // Null does not mean that no look is open: the look outlives the action, and the transfer it
  // keeps shows which one it is.
  EXPECT_EQ(c.GetAUActiva(), nullptr);
  EXPECT_EQ(b->m_pVentanaMirada, nullptr);
  EXPECT_EQ(a->GetTransfer(), puerta) << "the open look keeps its door";
  Da(Orden(V_DEJA_DE_ASOMARTE));
  EXPECT_EQ(b->GetTransferEnUso(), nullptr);
  EXPECT_FALSE(regPuerta.EstaBloqueada());
}

// Stopped while the look sequence plays: a hit closes the look at once (no window stays blocked);
// a new order leaves it open for the order to stop looking.
TEST_F(Mirar, AHitDuringTheLookSequenceClosesTheLookAndOtherStopsLeaveItOpen) {
  for (int32_t iModo : {PARA_IMPACTO, PARA_NUEVA_ORDEN}) {
    SCOPED_TRACE(iModo);
    Asomate(ventana);
    LlegaHasta(a, AUMirarPorTransfer::ESPERANDO_ANIMACION);
    ASSERT_EQ(a->m_uEstado, AUMirarPorTransfer::ESPERANDO_ANIMACION);
    ASSERT_EQ(b->m_pVentanaMirada, ventana);
    a->Para(iModo);
    EXPECT_FALSE(a->EstaActiva());
    // Only the hit closes the look inside Para. After the other stop, link and block remain until
    // the stop order, although the action is already idle.
    const bool bAbierta = iModo != PARA_IMPACTO;
    EXPECT_EQ(b->m_pVentanaMirada != nullptr, bAbierta);
    EXPECT_EQ(regVentana.EstaBloqueada(), bAbierta);
    // Sent in both rows. After a hit nothing is open any more, and the order must then do no harm.
    Da(Orden(V_DEJA_DE_ASOMARTE));
    EXPECT_EQ(b->m_pVentanaMirada, nullptr);
    EXPECT_FALSE(regVentana.EstaBloqueada());
  }
}

// Mid-look the action saves, loads and saves again byte for byte; every truncation and a state
// outside the table fail the load.
TEST_F(Mirar, TheLookSavesLoadsAndSavesAgainByteIdentical) {
  // The state is set by hand and need not be one that orders could reach with these values; the
  // aim is to give the saved fields values other than their defaults.
  a->m_uEstado = AUMirarPorTransfer::SUBIENDO_DESDE_ACCESO;
  a->m_pAccesoEscala = acceso;
  a->m_iEscenario = 1;
  a->m_bVentanaBloqueada = a->m_bVistaCambiada = 1;
  StreamMemoria s1;
  // Works on the action's own data directly, without the behaviour around it as in the earlier
  // save test.
  ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
  AUMirarPorTransfer x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  // The same unit again, not a copy: the save refers to a unit of the world, and loading finds it
  // there.
  EXPECT_EQ(x.m_pAccesoEscala, acceso);
  EXPECT_EQ(x.m_iEscenario, 1);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  // Each length from 1 up to one byte short of the full save, so a cut inside any field is
  // covered.
  for (size_t n = 1; n < s1.datos.size(); ++n) {
    AUMirarPorTransfer y;
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    test_support::LogCapture log;
    EXPECT_NE(y.grabacargaDatos(false, &corto), 0) << n;
    // A failed load must not leave the action linked to a unit, even when the cut comes after the
    // bytes for the access.
    EXPECT_EQ(y.m_pAccesoEscala, nullptr);
  }
  // One past the state taken as the last of the table. Saving still succeeds, since the check is
  // made on loading, which must refuse it.
  a->m_uEstado = AUMirarPorTransfer::SIGUIENDO_DESDE_ACCESO + 1;
  StreamMemoria malo;
  ASSERT_EQ(a->grabacargaDatos(true, &malo), 0);
  AUMirarPorTransfer z;
  EXPECT_NE(z.grabacargaDatos(false, &malo), 0);
  // Back to idle and unlinked, so that TearDown does not meet an action that seems to be climbing
  // or to hold a window.
  a->m_uEstado = AUMirarPorTransfer::INACTIVA;
  a->m_bVentanaBloqueada = a->m_bVistaCambiada = 0;
  a->m_pAccesoEscala = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
