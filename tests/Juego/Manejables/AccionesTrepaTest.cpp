// The squad's climbing and water actions against a scripted motor and scripted path tools: onto a
// facade from its base, its top or a fence, on it by pad, peeking through and squeezing into one of
// its windows, falling off when the effort is spent; diving, steering by keys under water and
// diving from a board; and the saved forms mid-run.
#include <gtest/gtest.h>

#include <string>

#include "../Comportamientos/FijosPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "ConPanelCara.h"
#include "MundoGrabaFijos.h"
#include "SemillasUsuario.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AUGoTo.h"
#include "Juego/Manejables/AUTreparPared.h"
#include "Juego/Manejables/AccionesAgua.h"
#include "Juego/Manejables/AUTreparCable.h"
#include "Juego/Manejables/AUUsarEscala.h"
#include "Juego/Manejables/AUUsarVehiculo.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoPoste.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// A motor that records the climbing orders and answers the status the test sets.
struct MotorTrepa final : Motor {
  void Para() override { Anota("Para"); }
  void PegateAFachada(Fachada*) override { Anota("PegateAFachada"); }
  void PegateAFachadaPorArriba(Fachada*) override { Anota("PegateAFachadaPorArriba"); }
  void SaltaVallaHastaFachada(intptr_t) override { Anota("SaltaVallaHastaFachada"); }
  int32_t DespegateDeFachada() override {
    Anota("DespegateDeFachada");
    return rechazaCaida ? 1 : 0;
  }
  void EscalaHaciaArriba() override { Anota("EscalaHaciaArriba"); }
  void EscalaHaciaAbajo() override { Anota("EscalaHaciaAbajo"); }
  void CuelatePorVentanaDesdeFachada(CBicho*) override { Anota("CuelatePorVentanaDesdeFachada"); }
  void AvanzaEnFachadaSegunPad(bool bVertical, bool bPositivo) override {
    traza += std::string("Pad(") + (bVertical ? "V" : "H") + (bPositivo ? "+" : "-") + ");";
  }
  void SetApartable(bool b) override { apartable = b; }
  // Water: the dives and the key control under water.
  void TirateAgua(const TVector3&, CSector*, int32_t) override { Anota("TirateAgua"); }
  void Zambullete(const TVector3&, CSector*, uint32_t) override { Anota("Zambullete"); }
  using Motor::EmpiezaControlPorTeclado;
  bool EmpiezaControlPorTeclado(uint32_t, float, float, float, intptr_t) override {
    traza += "Teclado;";
    return true;
  }
  bool TerminaControlPorTeclado() override {
    traza += "FinTeclado;";
    return true;
  }
  void TeclaAdelante() override { traza += "Adelante;"; }
  void TeclaIzquierda() override { traza += "Izquierda;"; }
  void Autotransfer() override { traza += "Autotransfer;"; }
  void Gira(uint32_t, int32_t) override { m_eEstadoOrden = CUMPLIDO; }
  // Poles and cables.
  void TrepaPorPoste(CBicho*, int32_t i) override { Anota(i ? "TrepaPorPoste(cable)" : "TrepaPorPoste"); }
  void SubePoste(int32_t) override { Anota("SubePoste"); }
  void BajaPoste() override { Anota("BajaPoste"); }
  void SueltaCable(bool bBucear) override { Anota(bBucear ? "SueltaCable(bucear)" : "SueltaCable"); }
  void Descuelgate() override { Anota("Descuelgate"); }
  // Ladders.
  void EscalaEscala(TInfoEscala*, int32_t) override { Anota("EscalaEscala"); }
  void Sube() override { Anota("Sube"); }
  void Baja() override { Anota("Baja"); }
  void Anota(const char* sz) {
    traza += std::string(sz) + ";";
    m_eEstadoOrden = EJECUTANDO;
  }
  void Acaba(int32_t e) { m_eEstadoOrden = e; }
  std::string traza;
  bool rechazaCaida = false;
  bool apartable = true;
};

template <class T>
CAcUsuario* Crea() {
  return new T();
}

TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUGoTo", &Crea<AUGoTo>},
    {"AUTreparPared", &Crea<AUTreparPared>},
    {"AUNadar", &Crea<AUNadar>},
    {"AUBucear", &Crea<AUBucear>},
    {"AUTirarseDeCabeza", &Crea<AUTirarseDeCabeza>},
    {"AUTreparCable", &Crea<AUTreparCable>},
    {"AUUsarEscala", &Crea<AUUsarEscala>},
    {"AUUsarVehiculo", &Crea<AUUsarVehiculo>},
};

constexpr const char* kAcciones =
    ".ACCIONES ( ( AUGoTo [ ] ) ( AUTreparPared [ .CRAMPEA 1 ] ) ( AUNadar [ ] ) ( AUBucear [ ] ) "
    "( AUTirarseDeCabeza [ ] ) ( AUTreparCable [ ] ) ( AUUsarEscala [ ] ) ( AUUsarVehiculo [ ] ) )";

PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }
// Beside the unit: ten units west of it, in its sector.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  auto* b = static_cast<CBicho*>(pOtro);
  *pPos = {b->m_Pos.vPos.x - 10.0f, b->m_Pos.vPos.y, b->m_Pos.vPos.z};
  *ppSector = b->m_Pos.pSector;
  return true;
}

// Scenario 0 (the fixture's map) is 2D, scenario 1 3D.
struct Trepa : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  mundo_prueba::GestorEscenariosFalso escenarios;
  MotorTrepa motor;
  Fachada fachada;
  TInfoVentana regVentana;
  CBicho* ventana = nullptr;
  CBicho* valla = nullptr;
  CComporUsuario c;
  CBicho* b = nullptr;
  AUTreparPared* a = nullptr;
  Cilindro cilYo, cilOtro;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    ASSERT_EQ(FPT_InitPool(CAPACIDAD_POOL_FACHADAPATHTOOLS), 0);
    graba.m = this;
    graba.pFachada = &fachada;
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, BuscaAlLado, g_Filas);
    escenarios.escenarios.resize(2);
    escenarios.escenarios[0].registro.m_iTipo = IEscenario::TIPO_2D;
    escenarios.escenarios[1].registro.m_iTipo = IEscenario::TIPO_3D;
    w.m_pGestorEscenarios = &escenarios;
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_pMotor = &motor;
    regVentana.m_wUsos = USO_MIRAR | USO_PASAR;
    regVentana.m_iEscenarioDestino = 1;
    regVentana.m_bColarse = 1;
    regVentana.m_iFachada = fachada.GetId();
    ventana = Unidad("VENTANA", {60, 50, 30});
    ventana->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
    ventana->m_pInfoEspecial = &regVentana;
    valla = Unidad("VALLA", {40, 50, 0});
    Mete(b);
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();
    a = static_cast<AUTreparPared*>(c.BuscaAUPorTipo(AUTreparPared::TIPO));
    ASSERT_TRUE(a && a->m_pPathToolFachada);
    // The facade path tool answers what the test sets: it neither plans nor feeds the motor.
    a->m_pPathToolFachada->m_bInicializado = 0;
  }
  void TearDown() override {
    ventana->m_pInfoEspecial = nullptr;
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    b->m_pFachada = nullptr;
    w.m_pGestorEscenarios = nullptr;
    VaciaListaAliados();
    servicios.Restaura();
    FPT_ReleasePool();
    fijos_prueba::Mundo::TearDown();
  }
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  static TOrdenUsuario Orden(TVerbo v, int32_t iSubtipo = 0) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.iSubtipo = iSubtipo;
    return o;
  }
  TOrdenUsuario ConVentana(TVerbo v) {
    TOrdenUsuario o = Orden(v);
    o.u.pBicho = ventana;
    return o;
  }
  // Onto the facade: the top point (its sector when bArriba) and the base point (its sector when bBase).
  TOrdenUsuario Acceso(bool bArriba, bool bBase) {
    TOrdenUsuario o = Orden(V_TREPA_PARED);
    o.u.InfoAccesoAFachada.pos1 = {{60, 80, 60}, bArriba ? En(60, 80) : nullptr};
    o.u.InfoAccesoAFachada.pos2 = {{60, 40, 0}, bBase ? En(60, 40) : nullptr};
    o.u.InfoAccesoAFachada.pFachada = &fachada;
    return o;
  }
  void Llega() { g_pPathTool->estados = {PathTool::CUMPLIDO}; }
  void Tick() { c.Run(); }
  void PathToolEn(int32_t e) { a->m_pPathToolFachada->m_iEstado = e; }
  // The unit peeking through the window from the facade, as the action leaves it.
  void Asomado() {
    b->m_eEstadoFisico = FST_ENFACHADA;
    b->m_pFachada = &fachada;
    c.GetInfo().m_iFachadaActual = fachada.GetId();
    TOrdenUsuario mueve = Orden(V_MUEVETE_POR_PARED);
    mueve.u.InfoMoversePorFachada.pFachada = &fachada;
    Da(mueve);
    ASSERT_EQ(c.GetAUActiva(), a);
    a->m_pVentana = ventana;
    a->m_uEstado = AUTreparPared::YENDO_A_ASOMARSE;
    PathToolEn(FachadaPathTool::CUMPLIDO);
    Tick();
    ASSERT_EQ(a->m_uEstado, AUTreparPared::ASOMANDOSE);
    Tick();
    ASSERT_EQ(a->m_uEstado, AUTreparPared::ASOMADO);
  }
};

// Crampons hold the unit on the facade once it sticks; a ladder alone climbs on to the other end.
TEST_F(Trepa, FromTheBaseCramponsStayAndALadderClimbsOn) {
  for (bool bCrampones : {true, false}) {
    SCOPED_TRACE(bCrampones);
    a->m_bCramponea = bCrampones ? 1 : 0;
    a->m_bEscala = bCrampones ? 0 : 1;
    motor.traza.clear();
    Da(Acceso(false, true));
    ASSERT_EQ(c.GetAUActiva(), a);
    EXPECT_EQ(a->m_uEstado, AUTreparPared::YENDO);
    EXPECT_TRUE(c.GetActuando());
    for (int i = 0; i < 10 && a->m_uEstado != AUTreparPared::PEGANDOSE; ++i) {
      Llega();
      Tick();
    }
    ASSERT_EQ(a->m_uEstado, AUTreparPared::PEGANDOSE);
    EXPECT_EQ(motor.traza, "PegateAFachada;");
    motor.Acaba(Motor::CUMPLIDO);
    Tick();
    if (bCrampones) {
      EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA);
      continue;
    }
    EXPECT_EQ(a->m_uEstado, AUTreparPared::SUBIENDO);
    EXPECT_EQ(motor.traza, "PegateAFachada;EscalaHaciaArriba;");
    Tick();
    EXPECT_EQ(a->m_uEstado, AUTreparPared::SUBIENDO) << "climbing while the motor runs";
    motor.Acaba(Motor::CUMPLIDO);
    Tick();
    EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA);
  }
}

// With only the top point's sector the unit walks to the top; without a facade nothing starts;
// a failed stick from the top or a fence is logged once and ends the action.
TEST_F(Trepa, FromTheTopOrAFenceAFailedStickIsLoggedOnceAndEnds) {
  TOrdenUsuario sinFachada = Acceso(false, true);
  sinFachada.u.InfoAccesoAFachada.pFachada = nullptr;
  Da(sinFachada);
  EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA);

  TOrdenUsuario desdeValla = Orden(V_TREPA_PARED_CON_VALLA);
  auto& v = desdeValla.u.InfoAccesoAFachadaDesdeValla;
  v.pos1 = {{40, 40, 0}, En(40, 40)};
  v.pos2 = {{60, 40, 0}, nullptr};
  v.pFachada = &fachada;
  v.pValla = valla;
  struct Caso {
    const char* szCaso;
    TOrdenUsuario orden;
    int32_t iEstadoCamino, iEstadoPegando;
    const char* szOrden;
  };
  const Caso casos[] = {
      {"top", Acceso(true, false), AUTreparPared::YENDO_ARRIBA, AUTreparPared::PEGANDOSE_POR_ARRIBA,
       "PegateAFachadaPorArriba;"},
      {"fence", desdeValla, AUTreparPared::YENDO_A_VALLA, AUTreparPared::PEGANDOSE_DESDE_VALLA,
       "SaltaVallaHastaFachada;"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szCaso);
    motor.traza.clear();
    Da(k.orden);
    ASSERT_EQ(a->m_uEstado, k.iEstadoCamino);
    Llega();
    Tick();
    ASSERT_EQ(a->m_uEstado, k.iEstadoPegando);
    EXPECT_EQ(motor.traza, k.szOrden);
    test_support::LogCapture log;
    motor.Acaba(Motor::FALLADO);
    Tick();
    Tick();
    EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA);
    EXPECT_EQ(log.count("ERR: El motor fall\xF3 al pegarse a una fachada desde una valla\n"), 1u) << log.text;
  }
}

// The pad's four quarters, and a tick without the pad order ends the move.
TEST_F(Trepa, ThePadOrderMustArriveEveryTick) {
  b->m_eEstadoFisico = FST_ENFACHADA;
  struct Caso {
    double fGrados;
    const char* szPad;
  };
  const Caso casos[] = {{90, "Pad(V+);"}, {45, "Pad(V+);"},  {135, "Pad(V+);"}, {180, "Pad(H-);"},
                        {225, "Pad(V-);"}, {314, "Pad(V-);"}, {315, "Pad(H+);"}, {0, "Pad(H+);"},
                        {-90, "Pad(V-);"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.fGrados);
    motor.traza.clear();
    TOrdenUsuario o = Orden(V_TREPA_SEGUN_PAD);
    o.u.aiValores[0] = int32_t(uint32_t(int64_t(k.fGrados / 360.0 * 4294967296.0)));
    Da(o);
    EXPECT_EQ(motor.traza, k.szPad);
    EXPECT_EQ(a->m_uEstado, AUTreparPared::TREPANDO_SEGUN_PAD);
    Tick();
    EXPECT_EQ(a->m_uEstado, AUTreparPared::TREPANDO_SEGUN_PAD) << "the order of this tick";
    Tick();
    EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA) << "no order this tick";
  }
  // The cable verb is taken and does nothing; the dramatic-window verb is not taken.
  const TOrdenUsuario cable = Orden(V_TREPA_PARED_CON_CABLE);
  EXPECT_TRUE(a->AceptaOrdenEnCurso(&cable));
  const TOrdenUsuario dramatica = Orden(V_CENTRA_VENTANA_DRAMATICA_EN_PARED);
  EXPECT_FALSE(a->AceptaOrdenEnCurso(&dramatica));
}

// Peeking blocks the window for others and opens the view beyond; stopping the look frees it.
TEST_F(Trepa, PeekingBlocksTheWindowUntilTheLookStops) {
  Asomado();
  EXPECT_TRUE(regVentana.EstaBloqueada());
  EXPECT_EQ(b->m_pVentanaMirada, ventana);
  EXPECT_FALSE(motor.apartable);
  EXPECT_EQ(a->m_bAsomado, 1);
  c.Run();
  EXPECT_EQ(c.GetInfo().m_pTransferEnUso, ventana);
  Da(Orden(V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED));
  EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA);
  EXPECT_FALSE(regVentana.EstaBloqueada());
  EXPECT_EQ(b->m_pVentanaMirada, nullptr);
}

// From a look, squeezing through another window that cannot be passed keeps the looked-through
// one held and blocked, so that the later stop frees it; through the same one the unit goes in.
TEST_F(Trepa, SqueezingFromALookKeepsOrPassesTheWindow) {
  Asomado();
  TInfoVentana regOtra;  // no uses: cannot be passed
  CBicho* otra = Unidad("VENTANA2", {70, 50, 30});
  otra->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  otra->m_pInfoEspecial = &regOtra;
  TOrdenUsuario o = Orden(V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED);
  o.u.pBicho = otra;
  Da(o);
  EXPECT_EQ(a->m_uEstado, AUTreparPared::ASOMADO);
  EXPECT_EQ(a->m_pVentana, ventana);
  EXPECT_TRUE(regVentana.EstaBloqueada());
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_FALSE(regVentana.EstaBloqueada());
  otra->m_pInfoEspecial = nullptr;

  Asomado();
  motor.traza.clear();
  c.GetInfo().m_uCapacidades |= 0x100;  // may squeeze through windows
  Da(ConVentana(V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED));
  EXPECT_EQ(a->m_uEstado, AUTreparPared::COLANDOSE);
  EXPECT_EQ(motor.traza, "CuelatePorVentanaDesdeFachada;");
  EXPECT_FALSE(regVentana.EstaBloqueada());
  EXPECT_EQ(b->m_pVentanaMirada, nullptr);
  EXPECT_EQ(a->m_bAsomado, 0);
  motor.Acaba(Motor::CUMPLIDO);
  Tick();
  EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA);
}

// Whatever the state and the way it stops, no window stays blocked.
TEST_F(Trepa, NoWindowStaysBlockedAfterAnyStopFromAnyState) {
  for (int32_t iEstado = 0; iEstado < AUTreparPared::NUM_ESTADOS; ++iEstado) {
    for (int32_t iModo : {PARA_IMPACTO, PARA_NUEVA_ORDEN, PARA_FIN}) {
      a->m_uEstado = iEstado;
      a->m_pVentana = ventana;
      a->m_bAsomado = 1;
      regVentana.Bloquea();
      a->Para(iModo);
      EXPECT_FALSE(regVentana.EstaBloqueada()) << iEstado << " " << iModo;
      EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA);
    }
  }
  // And by the orders that end a look or a climb.
  for (TVerbo v : {V_DEJA_DE_TREPAR, V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED, V_VETE_A_PUNTO}) {
    SCOPED_TRACE(v);
    Asomado();
    TOrdenUsuario o = Orden(v);
    o.u.pos = {{20, 50, 0}, En(20, 50)};
    test_support::LogCapture log;  // a walk is refused on the facade
    Da(o);
    if (a->m_uEstado == AUTreparPared::ASOMADO) a->Para(PARA_NUEVA_ORDEN);
    EXPECT_FALSE(regVentana.EstaBloqueada());
  }
}

// Spent effort while peeking closes the view and frees the window before the fall; a motor that
// will not let go is logged and the action ends.
TEST_F(Trepa, SpentEffortDropsTheUnitAfterClosingTheLook) {
  Asomado();
  motor.traza.clear();
  c.RecibeMensaje(MSG_ESFUERZO_AGOTADO, 0);
  EXPECT_EQ(a->m_uEstado, AUTreparPared::CAYENDO);
  EXPECT_EQ(motor.traza, "DespegateDeFachada;");
  EXPECT_FALSE(regVentana.EstaBloqueada());
  EXPECT_EQ(b->m_pVentanaMirada, nullptr);
  c.RecibeMensaje(MSG_ESFUERZO_AGOTADO, 0);
  EXPECT_EQ(motor.traza, "DespegateDeFachada;") << "absorbed while falling";
  motor.Acaba(Motor::CUMPLIDO);
  Tick();
  EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA);

  motor.rechazaCaida = true;
  a->m_uEstado = AUTreparPared::QUIETO_EN_FACHADA;
  test_support::LogCapture log;
  a->RecibeMensaje(MSG_ESFUERZO_AGOTADO, 0);
  EXPECT_EQ(a->m_uEstado, AUTreparPared::INACTIVA);
  EXPECT_TRUE(log.contains("no se puede caer a pesar de que su esfuerzo ha llegado a 0")) << log.text;
}

// Mid-look the action saves, loads and saves again byte-identical, the window and the look kept;
// every truncation fails cleanly.
TEST_F(Trepa, ALookSavesLoadsAndSavesAgainByteIdentical) {
  Asomado();
  a->m_pFachada = &fachada;
  StreamMemoria s1;
  ASSERT_EQ(c.grabacarga(true, &s1), 0);
  {
    CComporUsuario cargado;
    StreamMemoria lee;
    lee.datos = s1.datos;
    ASSERT_EQ(cargado.grabacarga(false, &lee), 0);
    EXPECT_EQ(lee.DameRestantes(), 0u);
    auto* x = static_cast<AUTreparPared*>(cargado.GetAUActiva());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->m_uEstado, AUTreparPared::ASOMADO);
    EXPECT_EQ(x->m_pVentana, ventana);
    EXPECT_EQ(x->m_pFachada, &fachada);
    EXPECT_EQ(x->m_bAsomado, 1);
    EXPECT_EQ(x->m_bCramponea, 1);
    StreamMemoria s2;
    ASSERT_EQ(cargado.grabacarga(true, &s2), 0);
    EXPECT_EQ(s1.datos, s2.datos);
    cargado.Desliga();
  }
  for (size_t n = 0; n < s1.datos.size(); n += 5) {
    CComporUsuario x;
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    test_support::LogCapture log;
    EXPECT_NE(x.grabacarga(false, &corto), 0) << n;
  }
  b->m_pInfoAliado = &c.GetInfo();
  a->Para(PARA_NUEVA_ORDEN);
}

// ---- Water ----

// Keys under water: the held keys of the order's bytes become the motor's key calls; no key (or
// only the pause key) is ignored; the steering ends one tick after the last key order, passing an
// auto-transfer sector it stopped in.
TEST_F(Trepa, KeyDivingMustArriveEveryTickAndEndsInAnAutoTransfer) {
  auto* a = static_cast<AUBucear*>(c.BuscaAUPorTipo(AUBucear::TIPO));
  ASSERT_TRUE(a);
  b->m_eEstadoFisico = FST_BUCEANDO;
  struct Caso {
    int32_t iByte;
    const char* szTecla;  // null: ignored
  };
  const Caso casos[] = {{2, "Adelante;"}, {1, "Izquierda;"}, {4, nullptr}, {-1, nullptr}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.iByte);
    motor.traza.clear();
    TOrdenUsuario o = Orden(V_BUCEA_SEGUN_TECLADO);
    if (k.iByte >= 0) o.u.aBytes[k.iByte] = 1;
    Da(o);
    if (!k.szTecla) {
      EXPECT_EQ(a->m_uEstado, AUBucear::INACTIVA);
      continue;
    }
    EXPECT_EQ(a->m_uEstado, AUBucear::BUCEANDO_POR_TECLADO);
    EXPECT_NE(motor.traza.find(k.szTecla), std::string::npos) << motor.traza;
    Tick();
    EXPECT_EQ(a->m_uEstado, AUBucear::BUCEANDO_POR_TECLADO);
    S(0)->m_uFlags |= SECTOR_AUTOTRANSFER;
    Tick();
    S(0)->m_uFlags &= ~SECTOR_AUTOTRANSFER;
    EXPECT_EQ(a->m_uEstado, AUBucear::INACTIVA);
    EXPECT_NE(motor.traza.find("Autotransfer;"), std::string::npos) << motor.traza;
  }
}

// Where the mission names no diving scenario, a dive order (or the sinking of an overloaded
// swimmer, on the next tick) logs the error and changes nothing.
TEST_F(Trepa, ADiveWithoutADivingScenarioIsLoggedAndChangesNothing) {
  auto* a = static_cast<AUBucear*>(c.BuscaAUPorTipo(AUBucear::TIPO));
  b->m_eEstadoFisico = FST_NADANDO;
  test_support::LogCapture log;
  Da(Orden(V_SUMERGETE));
  EXPECT_EQ(a->m_uEstado, AUBucear::INACTIVA);
  EXPECT_EQ(motor.traza, "");
  EXPECT_EQ(log.count("ERR: Un aliado no encuentra escenario para bucear desde el escenario donde nada\n"), 1u);
  EXPECT_TRUE(a->RecibeMensaje(MSG_HUNDE_TE, 0));
  EXPECT_EQ(a->m_uEstado, AUBucear::SUMERGIENDOSE);
  a->Run();
  EXPECT_EQ(a->m_uEstado, AUBucear::INACTIVA);
  EXPECT_EQ(log.count("ERR: Un aliado no encuentra escenario para bucear desde el escenario donde nada\n"), 2u);
  Da(Orden(V_EMERGE));
  EXPECT_TRUE(log.contains("ERR: Un aliado no encuentra escenario para nadar desde el escenario de buceo\n"));
}

// From a board: the unit turns first when it faces 5 degrees or more away from the board, then
// jumps; once the motor has it diving it waits 10 ticks before the keys steer it, and its face
// panel, current or not, then bears the underwater mark.
TEST_F(Trepa, AHeadFirstDiveTurnsJumpsAndWaitsTenTicksForTheKeys) {
  auto* a = static_cast<AUTirarseDeCabeza*>(c.BuscaAUPorTipo(AUTirarseDeCabeza::TIPO));
  acciones_prueba::ConPanelCara cara(b);
  CBicho* trampolin = Unidad("TRAMPOLIN", {70, 50, 0});
  int32_t registro = 0;
  trampolin->m_eTipoInfoEspecial = INFO_ESPECIAL_TRAMPOLIN;
  trampolin->m_pInfoEspecial = &registro;
  struct Caso {
    uint32_t aTrampolin;
    bool bGira;
  };
  for (const Caso& k : {Caso{0x02000000u, false}, Caso{0x40000000u, true}, Caso{0xF0000000u, true}}) {
    SCOPED_TRACE(k.aTrampolin);
    motor.traza.clear();
    b->m_aAngulo = 0;
    b->m_eEstadoFisico = FST_ANDANDO;
    trampolin->m_aAngulo = k.aTrampolin;
    TOrdenUsuario o = Orden(V_USA_TRAMPOLIN);
    o.u.pBicho = trampolin;
    Da(o);
    ASSERT_EQ(a->m_uEstado, AUTirarseDeCabeza::YENDO);
    // Within reach of the board: both outlines, the unit half a unit from its centre.
    cilYo.Init(1.8f, 0.3f);
    cilOtro.Init(2, 1);
    b->m_pVolColision = &cilYo;
    trampolin->m_pVolColision = &cilOtro;
    b->m_fRadioExtraManejo = 0.5f;
    b->m_Pos.vPos = {trampolin->m_Pos.vPos.x - 0.6f, trampolin->m_Pos.vPos.y, trampolin->m_Pos.vPos.z};
    for (int i = 0; i < 10 && a->m_uEstado == AUTirarseDeCabeza::YENDO; ++i) {
      Llega();
      Tick();
    }
    if (k.bGira) {
      ASSERT_EQ(a->m_uEstado, AUTirarseDeCabeza::GIRANDO);
      c.Gira(trampolin->m_aAngulo);
      Llega();
      Tick();
    }
    ASSERT_EQ(a->m_uEstado, AUTirarseDeCabeza::TIRANDOSE);
    EXPECT_EQ(motor.traza, "TirateAgua;");
    EXPECT_FALSE(a->EsInterrumpible());
    b->m_eEstadoFisico = FST_BUCEANDO;
    motor.Acaba(Motor::CUMPLIDO);
    Tick();
    ASSERT_EQ(a->m_uEstado, AUTirarseDeCabeza::ESPERANDO_CHAPUZON);
    for (int i = 0; i < AUTirarseDeCabeza::TICKS_CHAPUZON - 1; ++i) Tick();
    EXPECT_EQ(motor.traza.find("Teclado;"), std::string::npos) << "not before the tenth tick";
    EXPECT_FALSE(cara.panel.bBuceo);
    Tick();
    EXPECT_EQ(a->m_uEstado, AUTirarseDeCabeza::INACTIVA);
    EXPECT_NE(motor.traza.find("Teclado;"), std::string::npos);
    EXPECT_TRUE(cara.panel.bBuceo);
    cara.panel.bBuceo = false;
  }
  trampolin->m_pInfoEspecial = nullptr;
  b->m_pVolColision = trampolin->m_pVolColision = nullptr;
}

// A member swims only with a container that holds no object of kind 6 or 7.
TEST_F(Trepa, TheSwimBitNeedsAContainerWithoutHeavyObjects) {
  Tick();
  EXPECT_EQ(c.GetInfo().m_uCapacidades & AUNadar::CAP_NADAR, 0u) << "no container";
  EXPECT_NE(c.GetInfo().m_uCapacidades & AUBucear::CAP_BUCEAR, 0u);
}

// Each water action saves mid-run, loads and saves again byte-identical; truncations fail.
TEST_F(Trepa, TheWaterActionsSaveLoadAndSaveAgainByteIdentical) {
  auto* nadar = static_cast<AUNadar*>(c.BuscaAUPorTipo(AUNadar::TIPO));
  auto* bucear = static_cast<AUBucear*>(c.BuscaAUPorTipo(AUBucear::TIPO));
  auto* cabeza = static_cast<AUTirarseDeCabeza*>(c.BuscaAUPorTipo(AUTirarseDeCabeza::TIPO));
  CBicho* trampolin = Unidad("TRAMPOLIN", {70, 50, 0});
  const auto prueba = [&](CAcUsuario* a) {
    SCOPED_TRACE(a->GetTipo());
    StreamMemoria s1;
    ASSERT_EQ(a->grabacarga(true, &s1, &c), 0);
    std::unique_ptr<CAcUsuario> x(g_Filas[a == nadar ? 2 : a == bucear ? 3 : 4].fnCrea());
    StreamMemoria lee;
    lee.datos = s1.datos;
    ASSERT_EQ(x->grabacarga(false, &lee, &c), 0);
    EXPECT_EQ(lee.DameRestantes(), 0u);
    StreamMemoria s2;
    ASSERT_EQ(x->grabacarga(true, &s2, &c), 0);
    EXPECT_EQ(s1.datos, s2.datos);
    for (size_t n = 0; n < s1.datos.size(); ++n) {
      std::unique_ptr<CAcUsuario> y(g_Filas[a == nadar ? 2 : a == bucear ? 3 : 4].fnCrea());
      StreamMemoria corto;
      corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
      test_support::LogCapture log;
      EXPECT_NE(y->grabacarga(false, &corto, &c), 0) << n;
    }
  };
  nadar->m_uEstado = AUNadar::YENDO_A_SUMERGIRSE;
  nadar->m_PosZambullida = {{60, 40, 0}, En(60, 40)};
  nadar->m_uAnguloZambullida = 0x40000000u;
  prueba(nadar);
  bucear->m_uEstado = AUBucear::YENDO_A_TRANSFERIRSE;
  bucear->m_pTransfer = trampolin;
  bucear->m_iEscenarioSalida = 0;
  prueba(bucear);
  cabeza->m_uEstado = AUTirarseDeCabeza::ESPERANDO_CHAPUZON;
  cabeza->m_pTrampolin = trampolin;
  cabeza->m_iTicksChapuzon = 4;
  prueba(cabeza);
  nadar->m_uEstado = bucear->m_uEstado = cabeza->m_uEstado = 0;
}

// ---- Poles and cables ----

// A member that reaches the top of the pole unseen leaves the visible list until the action
// stops; one seen on the way stays in it.
TEST_F(Trepa, AnUnseenClimberLeavesTheVisibleListUntilTheActionStops) {
  auto* a = static_cast<AUTreparCable*>(c.BuscaAUPorTipo(AUTreparCable::TIPO));
  ASSERT_TRUE(a);
  TInfoPoste regPoste;
  regPoste.fAltura = 60;
  CBicho* poste = Unidad("POSTE", {70, 50, 0});
  poste->m_eTipoInfoEspecial = INFO_ESPECIAL_POSTE;
  poste->m_pInfoEspecial = &regPoste;
  w.MeteBichoEnListas(b, FL_LISTA_VISI);
  for (bool bVisto : {false, true}) {
    SCOPED_TRACE(bVisto);
    motor.traza.clear();
    b->m_uFlagsBicho &= ~FL_BICHO_VISTO_POR_ALEMANES;
    TOrdenUsuario o = Orden(V_USA_POSTE_CON_CABLE);
    o.u.pBicho = poste;
    Da(o);
    ASSERT_EQ(a->m_uEstado, AUTreparCable::YENDO_AL_POSTE);
    for (int i = 0; i < 10 && a->m_uEstado == AUTreparCable::YENDO_AL_POSTE; ++i) {
      Llega();
      Tick();
    }
    ASSERT_EQ(a->m_uEstado, AUTreparCable::TREPANDO_POSTE);
    EXPECT_EQ(motor.traza, "TrepaPorPoste;") << "a pole without cable is climbed all the same";
    if (bVisto) b->m_uFlagsBicho |= FL_BICHO_VISTO_POR_ALEMANES;
    Tick();
    motor.Acaba(Motor::CUMPLIDO);
    Tick();
    EXPECT_EQ(a->m_uEstado, AUTreparCable::PAUSADO_EN_POSTE);
    EXPECT_EQ((b->m_uFlagsListas & FL_LISTA_VISI) != 0, bVisto);
    Da(Orden(V_BAJA_POSTE));
    EXPECT_EQ(a->m_uEstado, AUTreparCable::BAJANDO_POSTE);
    motor.Acaba(Motor::CUMPLIDO);
    Tick();
    EXPECT_EQ(a->m_uEstado, AUTreparCable::INACTIVA);
    EXPECT_NE(b->m_uFlagsListas & FL_LISTA_VISI, 0u) << "back in the visible list";
  }
  poste->m_pInfoEspecial = nullptr;
}

// Letting go of the cable: into the water the keys steer after 10 ticks; spent effort drops the
// unit; the let-go order does nothing in the states that are not moving along the cable.
TEST_F(Trepa, LettingGoOverWaterWaitsTenTicksForTheKeys) {
  auto* a = static_cast<AUTreparCable*>(c.BuscaAUPorTipo(AUTreparCable::TIPO));
  TOrdenUsuario deja = Orden(V_DEJA_CABLE);
  for (int32_t iEstado : {AUTreparCable::ASOMADO, AUTreparCable::FRENANDO, AUTreparCable::COLANDOSE}) {
    a->m_uEstado = iEstado;
    motor.traza.clear();
    EXPECT_TRUE(a->AceptaOrdenEnCurso(&deja));
    EXPECT_EQ(a->m_uEstado, iEstado);
    EXPECT_EQ(motor.traza, "");
  }
  a->m_uEstado = AUTreparCable::INACTIVA;
  // Hanging on no cable: spent effort drops the unit, which ends when the motor is done.
  motor.traza.clear();
  c.ComienzaAUPorMensaje(a, MSG_ESFUERZO_AGOTADO, 0);
  EXPECT_EQ(motor.traza, "Descuelgate;");
  EXPECT_EQ(a->m_uEstado, AUTreparCable::CAYENDO_AGOTADO);
  motor.Acaba(Motor::CUMPLIDO);
  a->Run();
  EXPECT_EQ(a->m_uEstado, AUTreparCable::INACTIVA);
  // Off the cable into the water.
  motor.traza.clear();
  a->m_uEstado = AUTreparCable::BAJANDO_DEL_CABLE;
  b->m_eEstadoFisico = FST_BUCEANDO;
  motor.Acaba(Motor::CUMPLIDO);
  a->Run();
  ASSERT_EQ(a->m_uEstado, AUTreparCable::ESPERANDO_CHAPUZON);
  for (int i = 0; i < AUTreparCable::TICKS_CHAPUZON - 1; ++i) a->Run();
  EXPECT_EQ(motor.traza.find("Teclado;"), std::string::npos);
  a->Run();
  EXPECT_NE(motor.traza.find("Teclado;"), std::string::npos);
  EXPECT_EQ(a->m_uEstado, AUTreparCable::INACTIVA);
}

// Mid-run the cable action saves, loads and saves again byte-identical; truncations fail.
TEST_F(Trepa, TheCableActionSavesLoadsAndSavesAgainByteIdentical) {
  auto* a = static_cast<AUTreparCable*>(c.BuscaAUPorTipo(AUTreparCable::TIPO));
  CBicho* poste = Unidad("POSTE", {70, 50, 0});
  a->m_uEstado = AUTreparCable::ASOMADO;
  a->m_pPoste = poste;
  a->m_pVentana = ventana;
  a->m_iTicksChapuzon = 3;
  a->m_iEscenarioCable = 0;
  StreamMemoria s1;
  ASSERT_EQ(a->grabacarga(true, &s1, &c), 0);
  AUTreparCable x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacarga(false, &lee, &c), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_pVentana, ventana);
  EXPECT_EQ(x.m_pPoste, poste);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacarga(true, &s2, &c), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  for (size_t n = 0; n < s1.datos.size(); ++n) {
    AUTreparCable y;
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    test_support::LogCapture log;
    EXPECT_NE(y.grabacarga(false, &corto, &c), 0) << n;
  }
  a->m_uEstado = AUTreparCable::INACTIVA;
  a->m_pPoste = a->m_pVentana = nullptr;
}

// ---- Ladders ----

// A ladder reached from below (it has no upper approach, or the unit stands nearer its foot) is
// got on from below and climbed at once; one got on from the top waits for the climb order.
// Exhaustion drops the unit only while it climbs.
TEST_F(Trepa, ALadderIsGotOnFromBelowOrWaitsOnItsTopAndSpentEffortDropsOnlyAClimber) {
  auto* a = static_cast<AUUsarEscala*>(c.BuscaAUPorTipo(AUUsarEscala::TIPO));
  ASSERT_TRUE(a);
  TInfoEscala reg{};
  reg.Altura = 60;
  reg.PuntoBajo = {60, 40, 0};
  reg.pSecBajo = En(60, 40);
  CBicho* escala = Unidad("ESCALA", {60, 45, 0});
  escala->m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
  escala->m_pInfoEspecial = &reg;
  struct Caso {
    const char* szCaso;
    bool bArriba;      // the ladder has its upper approach
    TVector3 vUnidad;  // where the unit stands on arriving
    int32_t iEstado;
  };
  const Caso casos[] = {{"lower only", false, {60, 40, 0}, AUUsarEscala::SUBIENDO_DESDE_ABAJO},
                        {"nearer the top", true, {110, 40, 60}, AUUsarEscala::ESCALANDO}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szCaso);
    reg.pSecAlto = k.bArriba ? En(110, 40) : nullptr;
    reg.PuntoAlto = {110, 40, 60};
    motor.traza.clear();
    TOrdenUsuario o = Orden(V_USA_ESCALA);
    o.u.pBicho = escala;
    Da(o);
    ASSERT_EQ(a->m_uEstado, AUUsarEscala::YENDO);
    b->m_Pos.vPos = k.vUnidad;
    Llega();
    Tick();
    ASSERT_EQ(a->m_uEstado, k.iEstado);
    EXPECT_EQ(motor.traza, "EscalaEscala;");
    motor.Acaba(Motor::CUMPLIDO);
    b->m_eEstadoFisico = FST_ESCALANDO;
    Tick();
    EXPECT_EQ(a->m_uEstado, AUUsarEscala::ESCALANDO);
    EXPECT_EQ(motor.traza, k.bArriba ? "EscalaEscala;" : "EscalaEscala;Sube;");
    a->Para(PARA_NUEVA_ORDEN);
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_Pos.vPos = {50, 50, 0};
  }
  motor.traza.clear();
  for (int32_t iEstado : {AUUsarEscala::PAUSADO, AUUsarEscala::ASOMADO}) {
    a->m_uEstado = iEstado;
    EXPECT_TRUE(a->RecibeMensaje(MSG_ESFUERZO_AGOTADO, 0));
    EXPECT_EQ(a->m_uEstado, iEstado);
  }
  a->m_uEstado = AUUsarEscala::ESCALANDO;
  a->RecibeMensaje(MSG_ESFUERZO_AGOTADO, 0);
  EXPECT_EQ(a->m_uEstado, AUUsarEscala::CAYENDO_AGOTADO);
  EXPECT_EQ(motor.traza, "Descuelgate;");
  a->m_uEstado = AUUsarEscala::INACTIVA;
  // Saved mid-climb, loaded and saved again byte-identical; truncations fail.
  a->m_uEstado = AUUsarEscala::ESCALANDO;
  a->m_pEscala = escala;
  a->m_iEscenario = 0;
  a->m_uAnguloCamara = 0x12345678u;
  StreamMemoria s1;
  ASSERT_EQ(a->grabacarga(true, &s1, &c), 0);
  AUUsarEscala x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacarga(false, &lee, &c), 0);
  EXPECT_EQ(x.m_pEscala, escala);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacarga(true, &s2, &c), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  for (size_t n = 0; n < s1.datos.size(); ++n) {
    AUUsarEscala y;
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    test_support::LogCapture log;
    EXPECT_NE(y.grabacarga(false, &corto, &c), 0) << n;
  }
  a->m_uEstado = AUUsarEscala::INACTIVA;
  a->m_pEscala = nullptr;
  escala->m_pInfoEspecial = nullptr;
}

// ---- Saved seeds ----

TEST(SemillasTrepa, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  const semillas_usuario::CasoSemilla kCasos[] = {
      {"trepar_todas", 0},         {"trepar_asomado", 0},       {"trepar_estado_21", 1},
      {"trepar_fachada_sin_mundo", 1}, {"trepar_presencia_sin_herramienta", 1}, {"trepar_cortado", 1},
      {"nadar_estado_4", 1},       {"bucear_estado_6", 1},      {"cabeza_estado_7", 1},
      {"cable_estado_20", 1},      {"escala_estado_11", 1},     {"escala_cortada", 1}};
  ASSERT_EQ(FPT_InitPool(CAPACIDAD_POOL_FACHADAPATHTOOLS), 0);
  semillas_usuario::Comprueba(g_Filas, kCasos, [](CComporUsuario& c, CBicho* pUno) {
    auto* pPared = static_cast<AUTreparPared*>(c.BuscaAUPorTipo(AUTreparPared::TIPO));
    ASSERT_TRUE(pPared);
    if (pPared->m_uEstado == AUTreparPared::ASOMADO) {
      EXPECT_EQ(pPared->m_pVentana, pUno);
      EXPECT_EQ(pPared->m_bAsomado, 1);
      return;
    }
    EXPECT_EQ(pPared->m_uEstado, AUTreparPared::TREPANDO);
    auto* pCable = static_cast<AUTreparCable*>(c.BuscaAUPorTipo(AUTreparCable::TIPO));
    ASSERT_TRUE(pCable);
    EXPECT_EQ(pCable->m_pPoste, pUno);
    auto* pEscala = static_cast<AUUsarEscala*>(c.BuscaAUPorTipo(AUUsarEscala::TIPO));
    ASSERT_TRUE(pEscala);
    EXPECT_EQ(pEscala->m_pEscala, pUno);
  });
  FPT_ReleasePool();
}

// ---- Vehicles ----

// Aboard, the driver's orders become pilot messages for the vehicle (a point with its speed kind,
// a stop, keys once driving by keys); a passenger's are taken and ignored. A vehicle without a
// cabin refuses the boarding.
TEST_F(Trepa, ADriversOrdersBecomePilotMessagesAndAPassengersAreIgnored) {
  auto* a = static_cast<AUUsarVehiculo*>(c.BuscaAUPorTipo(AUUsarVehiculo::TIPO));
  ASSERT_TRUE(a);
  CBicho* jeep = Unidad("JEEP", {80, 50, 0});
  fijos_prueba::Registro piloto;
  jeep->m_pComportamiento = &piloto;
  CUsoHabitaculo uso;
  uso.Init(b, nullptr);
  b->m_pUsoHabitaculo = &uso;
  TOrdenUsuario monta = Orden(V_MONTA_VEHICULO);
  monta.u.bichoValor.pBicho = jeep;
  Da(monta);
  EXPECT_EQ(a->m_uEstado, AUUsarVehiculo::INACTIVA) << "no cabin";
  TOrdenUsuario ve = Orden(V_CONDUCE_A_PUNTO, 1);
  ve.u.pos = {{20, 50, 0}, En(20, 50)};
  TOrdenUsuario teclas = Orden(V_CONDUCE_SEGUN_TECLADO);
  teclas.u.aBytes[1] = 1;
  for (bool bConductor : {false, true}) {
    SCOPED_TRACE(bConductor);
    piloto.mensajes.clear();
    a->m_uEstado = AUUsarVehiculo::A_BORDO;
    a->m_pVehiculo = jeep;
    uso.m_bConduciendo = bConductor ? 1 : 0;
    for (const TOrdenUsuario& o : {ve, Orden(V_EMPIEZA_CONTROL_POR_TECLADO), teclas, Orden(V_DEJA_DE_CONDUCIR)})
      EXPECT_TRUE(a->AceptaOrdenEnCurso(&o)) << o.eVerbo;
    std::vector<int32_t> recibidos;
    for (auto& [m, p] : piloto.mensajes) recibidos.push_back(m);
    const std::vector<int32_t> esperados =
        bConductor ? std::vector<int32_t>{MSG_PILOTO_GOTO, MSG_PILOTO_BEG_CONTROL, MSG_PILOTO_INFO_CONTROL, MSG_PILOTO_PARA}
                   : std::vector<int32_t>{};
    EXPECT_EQ(recibidos, esperados);
    EXPECT_EQ(a->m_bControlTeclado, bConductor ? 1 : 0);
    a->Para(PARA_NUEVA_ORDEN);
    EXPECT_EQ(a->m_bControlTeclado, 0);
  }
  // A touch reaches the action as the collision detector's record: only the vehicle's counts.
  a->m_pVehiculo = jeep;
  TChoque choque{jeep, 80, 50, 0, false};
  EXPECT_TRUE(a->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque)));
  EXPECT_EQ(a->m_bChocoConVehiculo, 1);
  choque.m_pBicho = b;
  a->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  EXPECT_EQ(a->m_bChocoConVehiculo, 0);
  a->m_pVehiculo = nullptr;
  const TOrdenUsuario zodiak = Orden(V_SALTA_ZODIAK);
  EXPECT_FALSE(a->AceptaOrdenEnCurso(&zodiak));
  // Saved aboard, loaded and saved again byte-identical; truncations fail.
  a->m_uEstado = AUUsarVehiculo::A_BORDO;
  a->m_pVehiculo = jeep;
  a->m_bControlTeclado = 1;
  StreamMemoria s1;
  ASSERT_EQ(a->grabacarga(true, &s1, &c), 0);
  AUUsarVehiculo x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacarga(false, &lee, &c), 0);
  EXPECT_EQ(x.m_pVehiculo, jeep);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacarga(true, &s2, &c), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  for (size_t n = 0; n < s1.datos.size(); ++n) {
    AUUsarVehiculo y;
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    test_support::LogCapture log;
    EXPECT_NE(y.grabacarga(false, &corto, &c), 0) << n;
  }
  a->m_bControlTeclado = 0;
  a->m_uEstado = AUUsarVehiculo::INACTIVA;
  a->m_pVehiculo = nullptr;
  b->m_pUsoHabitaculo = nullptr;
  jeep->m_pComportamiento = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
