// A squad member's script of orders, fed line by line by a test follower: each line type's state
// and what it asks of the behaviour and the motor, waits counted in ticks, pending states after
// a posture change, refused and failed steps, an unknown line passed over, and the follower's
// saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../Comportamientos/SigueScriptPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "MundoGrabaFijos.h"
#include "SemillasUsuario.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Manejables/UsuarioScript.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// A script line: its type and its parameters (numbers, a text, a position, a unit).
struct Linea {
  int32_t iTipo = TL_FIN;
  int32_t aNumeros[3] = {0, 0, 0};
  std::string sTexto;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  CBicho* pBicho = nullptr;
};

// Stands at its lines in turn; past the last it is at the end.
class SeguidorLineas final : public SigueScriptPrueba {
 public:
  std::vector<Linea> lineas;
  size_t i = 0;
  int32_t nAvances = 0;
  void Lanza(TPeticionScript*, CEstadoScript*) override {
    bTiene = true;
    i = 0;
  }
  bool AlFinal() const override { return i >= lineas.size(); }
  void SiguienteOrden(CEstadoScript*) override {
    ++nAvances;
    if (i < lineas.size()) ++i;
  }
  int32_t GetTipoLineaActual() const override { return i < lineas.size() ? lineas[i].iTipo : -1; }
  int32_t LeeParamNumero(int32_t k) override { return lineas[i].aNumeros[k]; }
  uint32_t LeeParamAngulo(int32_t k) override { return uint32_t(lineas[i].aNumeros[k]); }
  int32_t LeeParamEstadoLogico(int32_t k) override { return lineas[i].aNumeros[k]; }
  bool LeeParamBool(int32_t k) override { return lineas[i].aNumeros[k] != 0; }
  const char* LeeParamCadena(int32_t) override { return lineas[i].sTexto.c_str(); }
  bool LeeParamPos(int32_t, TDescriptorPos& pos) override {
    pos = lineas[i].pos;
    return pos.pSector != nullptr;
  }
  CBicho* LeeParamBicho(int32_t) override { return lineas[i].pBicho; }
};
SeguidorLineas* g_pSeguidor = nullptr;
CSigueScript* CreaSeguidor() { return g_pSeguidor = new SeguidorLineas; }

// The default action only.
template <int32_t T>
class AUQuieta final : public CAcUsuario {
 public:
  int32_t GetTipo() const override { return T; }
  bool EstaActiva() const override { return false; }
  void Comienza(const TOrdenUsuario*) override {}
  bool AceptaOrdenEnCurso(const TOrdenUsuario*) override { return false; }
  void Para(int32_t) override {}
};
template <class T>
CAcUsuario* Crea() {
  return new T();
}
TEntradaRegistro<CAcUsuario> g_Filas[] = {{"AUApostarse", &Crea<AUQuieta<83>>}};

PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

struct UsuarioScript : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  test_support::ScopedValue<IMundoGrabacarga*> conGraba{g_ServiciosGrabacarga.pMundo, &graba};
  test_support::ScopedValue<TServiciosMovimiento> movimiento{g_ServiciosMovimiento, g_ServiciosMovimiento};
  test_support::ScopedValue<TServiciosManejables> manejables{g_ServiciosManejables, g_ServiciosManejables};
  test_support::ScopedValue<TServiciosUnidades> unidades{g_ServiciosUnidades, g_ServiciosUnidades};
  std::span<TEntradaRegistro<CAcUsuario>> filasAntes;
  MotorOrdenes motor;
  CComporUsuario c;
  CUsuarioScript u;
  CBicho* b = nullptr;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    graba.m = this;
    g_ServiciosMovimiento.fnCreaPathTool = CreaPathTool;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePathTool;
    g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
    g_ServiciosUnidades.fnCreaSigueScript = CreaSeguidor;
    filasAntes = g_RegistroAccionesUsuario.GetFilas();
    g_RegistroAccionesUsuario.SetFilas(g_Filas);
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_pMotor = &motor;
    ASSERT_EQ(Prepara(c, b, ".ACCIONES ( ( AUApostarse [ ] ) )"), 0);
    ASSERT_EQ(u.Init(nullptr), 0);
    ASSERT_EQ(u.Liga(b, &c), 0);
    ASSERT_EQ(g_pSeguidor->pMiembro, b);
  }
  void TearDown() override {
    u.Termina();
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    g_RegistroAccionesUsuario.SetFilas(filasAntes);
    fijos_prueba::Mundo::TearDown();
  }
  SeguidorLineas& S() { return *g_pSeguidor; }
  PathToolPrueba& Path() { return *g_pPathTool; }
  // The movement manager's current order ends with that status before the tick.
  void Acaba(uint32_t uFlag) { c.GetGestorMovimiento()->m_uFlags = uFlag; }
  void Lanza(std::vector<Linea> l) {
    S().lineas = std::move(l);
    u.Lanza(nullptr);
  }
  Linea Pos(int32_t iTipo, float x, int32_t iEstado = 0, int32_t bCorrer = 0) {
    Linea l;
    l.iTipo = iTipo;
    l.pos = {{x, 50.0f, 0.0f}, En(x, 50.0f)};
    l.aNumeros[1] = iEstado;
    l.aNumeros[2] = bCorrer;
    return l;
  }
  static Linea L(int32_t iTipo, int32_t a = 0, int32_t b2 = 0, const char* sz = "") {
    Linea l;
    l.iTipo = iTipo;
    l.aNumeros[0] = a;
    l.aNumeros[1] = b2;
    l.sTexto = sz;
    return l;
  }
};

// A wait of N ticks takes the next line on the N-th tick; a wait of 0 on the next one; a wait
// for ever never ends.
TEST_F(UsuarioScript, WaitsLastTheirTicksAndAWaitOfZeroEndsOnTheNextTick) {
  for (int32_t n : {0, 1, 3}) {
    SCOPED_TRACE(n);
    Lanza({L(TL_ESPERAR_TIEMPO, n), L(TL_ESPERAR_INFINITO)});
    EXPECT_EQ(u.GetEstado(), CUsuarioScript::ESPERANDO);
    int32_t nTicks = 0;
    while (S().i == 0 && nTicks < 10) u.Run(), ++nTicks;
    EXPECT_EQ(nTicks, n == 0 ? 1 : n);
    for (int k = 0; k < 50; ++k) u.Run();
    EXPECT_EQ(S().i, 1u) << "waiting for ever";
    EXPECT_EQ(u.GetEstado(), CUsuarioScript::ESPERANDO);
  }
}

// IRAPOS changes the posture first and walks only once that is done; a failed walk leaves the
// script in state 0.
TEST_F(UsuarioScript, GoingToAPositionChangesThePostureFirstAndWalksWhenThatIsDone) {
  test_support::LogCapture log;
  Lanza({Pos(TL_IRAPOS, 80, 3, 1), L(TL_ESPERAR_INFINITO)});
  EXPECT_TRUE(log.contains("Intentando cambiar aliado a estado l\xF3gico diferente de NORMAL o AGACHADO en Scripting"));
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::CAMBIANDO_ESTADO_LOGICO);
  EXPECT_EQ(u.GetEstadoPendiente(), CUsuarioScript::YENDO_A_POSICION);
  const size_t nPedidos = Path().pedidos.size();
  Acaba(GestorMovimiento::F_CUMPLIDO);
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::YENDO_A_POSICION);
  ASSERT_GT(Path().pedidos.size(), nPedidos) << "the walk is asked once the posture is taken";
  EXPECT_EQ(Path().pedidos.back().x, 80.0f);
  Acaba(GestorMovimiento::F_CUMPLIDO);
  u.Run();
  EXPECT_EQ(S().i, 1u);
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::ESPERANDO);
  // A walk that fails.
  Lanza({Pos(TL_IRAPOS, 80), L(TL_ESPERAR_INFINITO)});
  Acaba(GestorMovimiento::F_CUMPLIDO);
  u.Run();
  Acaba(GestorMovimiento::F_FALLADO);
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::NINGUNO);
  EXPECT_EQ(S().i, 0u) << "it waits for the next launch";
}

// Lines done at once go on to the next on the next tick; an unknown one is logged and passed
// over; a missing animation too.
TEST_F(UsuarioScript, ImmediateLinesAndUnknownOnesArePassedOverOnTheNextTick) {
  b->m_uFlagsVisibilidad[0] = 1u << 1;
  const struct {
    const char* szCaso;
    Linea linea;
    const char* szLog;
  } casos[] = {
      {"invisible", L(TL_SET_INVISIBLE, 1), nullptr},
      {"the current posture", L(TL_SET_ESTADO_LOGICO, -1), nullptr},
      {"an unknown line", L(TL_DISPARA_MATA), "ERR: El Aliado COMANDO ha recibido la orden DISPARA_MATA sin tenerla contemplada.\n"},
      {"a missing animation", L(TL_PON_ANIMSECUENCIA, 0, 0, "NO_EXISTE"),
       "ERR: El Aliado COMANDO ha recibido la orden de lanzar la animaci\xF3n no reconocida NO_EXISTE.\n"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    test_support::LogCapture log;
    Lanza({k.linea, L(TL_ESPERAR_INFINITO)});
    EXPECT_TRUE(u.LineaHecha());
    if (k.szLog) { EXPECT_TRUE(log.contains(k.szLog)) << log.text; }
    u.Run();
    EXPECT_EQ(S().i, 1u);
    EXPECT_EQ(u.GetEstado(), CUsuarioScript::ESPERANDO);
  }
  EXPECT_EQ(b->m_uFlagsVisibilidad[0] & (1u << 1), 0u);
  // The end of the script: state 0, and it stays there.
  Lanza({L(TL_SET_INVISIBLE, 0)});
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::NINGUNO);
  EXPECT_NE(b->m_uFlagsVisibilidad[0] & (1u << 1), 0u);
  for (int k = 0; k < 5; ++k) u.Run();
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::NINGUNO);
}

// The pole orders without a hooked pole report it and wait for the motor; the states past 11
// are refused.
TEST_F(UsuarioScript, PoleOrdersWithoutAPoleReportItAndWaitForTheMotor) {
  test_support::LogCapture log;
  motor.m_eEstadoOrden = Motor::EJECUTANDO;
  Lanza({L(TL_SUBE_POSTE), L(TL_ESPERAR_INFINITO)});
  EXPECT_TRUE(log.contains("ERR: Script de Usuario - Encontrada orden SUBIR A POSTE sin haber enganchado poste.\n"));
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::SUBIENDO_POSTE);
  for (int k = 0; k < 3; ++k) u.Run();
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::SUBIENDO_POSTE);
  motor.m_eEstadoOrden = Motor::CUMPLIDO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::ESPERANDO);
  Lanza({L(TL_BAJA_DE_POSTE), L(TL_ESPERAR_INFINITO)});
  EXPECT_TRUE(log.contains("BAJAR A POSTE sin haber enganchado poste"));
  motor.m_eEstadoOrden = Motor::FALLADO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::NINGUNO);
  EXPECT_EQ(u.SetEstado(12), 1);
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::NINGUNO);
  EXPECT_STREQ(CUsuarioScript::NombreEstado(9), "ERROR!! AVISAD A LA CABALLERIA!!");
  EXPECT_STREQ(CUsuarioScript::NombreEstado(3), "YENDO Y ENGANCHANDO POSICION");
}

// The saved form is the follower's: a presence word, then the follower's own record; a load
// makes a fresh follower first; a cut presence word is refused.
TEST_F(UsuarioScript, ItsSavedFormIsTheFollowersAndACutOneIsRefused) {
  Lanza({L(TL_ESPERAR_INFINITO)});
  StreamMemoria m;
  ASSERT_EQ(u.grabacarga(true, &m), 0);
  ASSERT_GE(m.datos.size(), 4u);
  EXPECT_EQ(LeeU32(m.datos, 0), 1u);
  SeguidorLineas* pAntes = g_pSeguidor;
  CUsuarioScript d;
  ASSERT_EQ(d.grabacarga(false, &m), 0);
  EXPECT_NE(d.GetSigueScript(), pAntes) << "a fresh follower";
  EXPECT_EQ(m.cursor, m.datos.size());
  StreamMemoria n;
  ASSERT_EQ(d.grabacarga(true, &n), 0);
  EXPECT_TRUE(m.datos == n.datos);
  StreamMemoria corto;
  corto.datos.assign(m.datos.begin(), m.datos.begin() + 2);
  CUsuarioScript e;
  EXPECT_EQ(e.grabacarga(false, &corto), 1);
  g_pSeguidor = pAntes;
}

// With the game's own follower the record reads back to the same bytes; a call-stack frame count
// out of range or past the bytes left is refused.
TEST_F(UsuarioScript, TheGamesFollowerReadsBackAndFrameCountsAreCheckedAgainstTheBytesLeft) {
  g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
  CUsuarioScript r;
  ASSERT_EQ(r.Init(nullptr), 0);
  ASSERT_EQ(r.Liga(b, &c), 0);
  StreamMemoria m;
  ASSERT_EQ(r.grabacarga(true, &m), 0);
  CUsuarioScript d;
  ASSERT_EQ(d.grabacarga(false, &m), 0);
  EXPECT_EQ(m.cursor, m.datos.size());
  StreamMemoria n;
  ASSERT_EQ(d.grabacarga(true, &n), 0);
  EXPECT_TRUE(m.datos == n.datos);
  constexpr size_t kProfundidad = 4 + 24;  // after the presence word, in the follower's head
  ASSERT_EQ(LeeU32(m.datos, kProfundidad), 0u);
  const struct {
    uint32_t uMarcos;
    const char* szLog;
  } casos[] = {{0xFFFFFFFFu, "marcos en la pila del seguidor"}, {0x7FFFFFFFu, "marcos en la pila del seguidor"},
               {9u, "marcos en la pila y solo quedan"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.uMarcos);
    StreamMemoria s;
    s.datos = m.datos;
    for (int i = 0; i < 4; ++i) s.datos[kProfundidad + size_t(i)] = uint8_t(k.uMarcos >> (8 * i));
    CUsuarioScript e;
    test_support::LogCapture log;
    EXPECT_EQ(e.grabacarga(false, &s), 1);
    EXPECT_TRUE(log.contains(k.szLog)) << log.text;
  }
  r.Termina();
}

// An animation plays for its frame count, then the next line; with the repeat flag it starts
// again until the behaviour stops the script.
TEST_F(UsuarioScript, AnAnimationPlaysItsFramesAndARepeatedOneLoopsUntilStopped) {
  const char* szSec = GetGlobalSequenceName(SEC_COMER);
  ASSERT_NE(szSec, nullptr);
  const int32_t nFrames = b->Anim_GetNumFrames(SEC_COMER);
  Lanza({L(TL_PON_ANIMSECUENCIA, 0, 0, szSec), L(TL_ESPERAR_INFINITO)});
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::SECUENCIA_ANIMACION);
  int32_t nTicks = 0;
  while (S().i == 0 && nTicks < 100) u.Run(), ++nTicks;
  EXPECT_EQ(nTicks, std::max(nFrames, 1));
  Lanza({L(TL_PON_ANIMSECUENCIA, 0, 1, szSec), L(TL_ESPERAR_INFINITO)});
  for (int k = 0; k < 10 * std::max(nFrames, 1) + 5; ++k) u.Run();
  EXPECT_EQ(S().i, 0u);
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::SECUENCIA_ANIMACION);
  u.Para();
  EXPECT_EQ(u.GetEstado(), CUsuarioScript::NINGUNO);
}

// The squad member's behaviour: a script message puts it in its script mode, where each tick
// runs the script's lines; the end-of-script message takes it back to normal play.
TEST_F(UsuarioScript, TheScriptMessageRunsTheLinesInTheBehavioursScriptMode) {
  c.PostInit();
  c.Run();
  ASSERT_EQ(c.m_iModo, CComporUsuario::MODO_NORMAL);
  ASSERT_NE(c.GetUsuarioScript(), nullptr);
  auto& f = *static_cast<SeguidorLineas*>(c.GetUsuarioScript()->GetSigueScript());
  EXPECT_EQ(f.pMiembro, b);
  f.lineas = {L(TL_ESPERAR_TIEMPO, 2), L(TL_ESPERAR_INFINITO)};
  b->RecibeMensaje(MSG_EJECUTA_SCRIPT, 0);
  EXPECT_EQ(c.m_iModo, CComporUsuario::MODO_SCRIPT);
  EXPECT_EQ(c.GetUsuarioScript()->GetEstado(), CUsuarioScript::ESPERANDO);
  c.Run();
  c.Run();
  EXPECT_EQ(f.i, 1u) << "the wait of 2 ticks ran in the behaviour's tick";
  EXPECT_EQ(c.m_iModo, CComporUsuario::MODO_SCRIPT);
  b->RecibeMensaje(MSG_FINALIZA_SCRIPT, 0);
  EXPECT_EQ(c.m_iModo, CComporUsuario::MODO_NORMAL);
  EXPECT_EQ(c.GetUsuarioScript()->GetEstado(), CUsuarioScript::NINGUNO);
}

// A game saved mid-line keeps the member script's own progress beside its follower: the loaded
// behaviour is still in its script mode, its script in the same state and pending state with the
// same count and place, it reads back to the same bytes and goes on from where it stood.
TEST_F(UsuarioScript, ASaveMidLineKeepsTheScriptsProgressAndReadsBackByteForByte) {
  const struct {
    const char* szCaso;
    std::vector<Linea> lineas;
    int32_t nTicks;
    int32_t eEstado, ePendiente;
  } casos[] = {
      {"mid-wait", {L(TL_ESPERAR_TIEMPO, 5), L(TL_ESPERAR_INFINITO)}, 2, CUsuarioScript::ESPERANDO, CUsuarioScript::NINGUNO},
      {"crouching before a walk", {Pos(TL_IRAPOS, 80, 5), L(TL_ESPERAR_INFINITO)}, 0,
       CUsuarioScript::CAMBIANDO_ESTADO_LOGICO, CUsuarioScript::YENDO_A_POSICION},
  };
  c.PostInit();
  c.Run();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    auto& f = *static_cast<SeguidorLineas*>(c.GetUsuarioScript()->GetSigueScript());
    f.lineas = k.lineas;
    b->RecibeMensaje(MSG_EJECUTA_SCRIPT, 0);
    for (int32_t n = 0; n < k.nTicks; ++n) c.Run();
    const CUsuarioScript& antes = *c.GetUsuarioScript();
    ASSERT_EQ(antes.GetEstado(), k.eEstado);
    StreamMemoria s1;
    ASSERT_EQ(c.grabacarga(true, &s1), 0);
    CComporUsuario cargado;
    StreamMemoria lee;
    lee.datos = s1.datos;
    ASSERT_EQ(cargado.grabacarga(false, &lee), 0);
    EXPECT_EQ(lee.DameRestantes(), 0u);
    EXPECT_EQ(cargado.m_iModo, CComporUsuario::MODO_SCRIPT);
    const CUsuarioScript* pCargado = cargado.GetUsuarioScript();
    ASSERT_NE(pCargado, nullptr);
    EXPECT_EQ(pCargado->GetEstado(), k.eEstado);
    EXPECT_EQ(pCargado->GetEstadoPendiente(), k.ePendiente);
    EXPECT_EQ(pCargado->GetEspera(), antes.GetEspera());
    StreamMemoria s2;
    ASSERT_EQ(cargado.grabacarga(true, &s2), 0);
    EXPECT_TRUE(s1.datos == s2.datos);
    if (k.eEstado == CUsuarioScript::ESPERANDO) {
      // The test follower keeps no lines: they are handed over again, at the line it stood at.
      auto& g = *static_cast<SeguidorLineas*>(pCargado->GetSigueScript());
      EXPECT_EQ(g.pMiembro, b);
      g.lineas = k.lineas;
      g.bTiene = true;
      int32_t nTicks = 0;
      while (g.nAvances == 0 && nTicks < 10) cargado.Run(), ++nTicks;
      EXPECT_EQ(nTicks, 5 - k.nTicks) << "the wait goes on with the ticks it had left";
    }
    cargado.Desliga();
    b->m_pInfoAliado = &c.GetInfo();
    b->RecibeMensaje(MSG_FINALIZA_SCRIPT, 0);
  }
}

// A record written before the script was kept holds a presence word of 0 there: it still loads,
// and the loaded member has a fresh script bound to its unit, so that scripts reach it again.
TEST_F(UsuarioScript, AnOlderRecordWithoutTheScriptLoadsWithAFreshScript) {
  CBicho* o = Unidad("VIEJO", {60, 50, 0});
  o->m_iVidaInicial = o->m_iVida = 100;
  o->m_pMotor = &motor;
  CComporUsuario viejo;
  g_ServiciosUnidades.fnCreaSigueScript = nullptr;
  ASSERT_EQ(Prepara(viejo, o, ".ACCIONES ( ( AUApostarse [ ] ) )"), 0);
  ASSERT_EQ(viejo.GetUsuarioScript(), nullptr);
  StreamMemoria s;
  ASSERT_EQ(viejo.grabacarga(true, &s), 0);
  g_ServiciosUnidades.fnCreaSigueScript = CreaSeguidor;
  CComporUsuario cargado;
  StreamMemoria lee;
  lee.datos = s.datos;
  ASSERT_EQ(cargado.grabacarga(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  ASSERT_NE(cargado.GetUsuarioScript(), nullptr);
  auto& f = *static_cast<SeguidorLineas*>(cargado.GetUsuarioScript()->GetSigueScript());
  EXPECT_EQ(f.pMiembro, o);
  o->m_pComportamiento = &cargado;
  f.lineas = {L(TL_ESPERAR_INFINITO)};
  o->RecibeMensaje(MSG_EJECUTA_SCRIPT, 0);
  EXPECT_EQ(cargado.m_iModo, CComporUsuario::MODO_SCRIPT);
  EXPECT_EQ(cargado.GetUsuarioScript()->GetEstado(), CUsuarioScript::ESPERANDO);
  cargado.Desliga();
  viejo.Desliga();
  o->m_pMotor = nullptr;
}

// The script's progress refuses states past its table, a sequence below -1, a predefined position
// the world does not hold and cuts; a refused one leaves the script idle.
TEST_F(UsuarioScript, ItsSavedProgressRefusesStatesOutOfItsTableAndCuts) {
  Lanza({L(TL_ESPERAR_TIEMPO, 5)});
  StreamMemoria m;
  ASSERT_EQ(u.GrabaCargaEstado(true, &m), 0);
  constexpr size_t kEstado = 1, kPendiente = 5, kSecuencia = 17;
  const struct {
    const char* szCaso;
    size_t uCampo;
    uint32_t uValor;
  } casos[] = {
      {"state 12", kEstado, 12}, {"state -1", kEstado, 0xFFFFFFFFu}, {"pending 99", kPendiente, 99},
      {"sequence -2", kSecuencia, 0xFFFFFFFEu},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    StreamMemoria malo;
    malo.datos = m.datos;
    for (size_t i = 0; i < 4; ++i) malo.datos[k.uCampo + i] = uint8_t(k.uValor >> (8 * i));
    CUsuarioScript d;
    test_support::LogCapture log;
    EXPECT_EQ(d.GrabaCargaEstado(false, &malo), 1);
    EXPECT_TRUE(log.contains("fuera de rango")) << log.text;
    EXPECT_EQ(d.GetEstado(), CUsuarioScript::NINGUNO);
  }
  // The predefined position's name follows the position (12 bytes and the sector's two words).
  constexpr size_t kNombre = 1 + 6 * 4 + 4 + 5 + 20;
  ASSERT_EQ(LeeU32(m.datos, kNombre), 1u) << "no predefined position: an empty name";
  StreamMemoria conNombre;
  conNombre.datos.assign(m.datos.begin(), m.datos.begin() + long(kNombre));
  const uint8_t aNombre[] = {8, 0, 0, 0, 'N', 'I', 'N', 'G', 'U', 'N', 'A', 0};
  conNombre.datos.insert(conNombre.datos.end(), std::begin(aNombre), std::end(aNombre));
  conNombre.datos.insert(conNombre.datos.end(), m.datos.begin() + long(kNombre) + 5, m.datos.end());
  {
    CUsuarioScript d;
    test_support::LogCapture log;
    EXPECT_EQ(d.GrabaCargaEstado(false, &conNombre), 1);
    EXPECT_TRUE(log.contains("no existe la posicion predefinida NINGUNA")) << log.text;
  }
  for (size_t n = 0; n < m.datos.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(m.datos.begin(), m.datos.begin() + long(n));
    CUsuarioScript d;
    test_support::LogCapture log;
    EXPECT_EQ(d.GrabaCargaEstado(false, &corto), 1) << n;
    EXPECT_EQ(d.GetEstado(), CUsuarioScript::NINGUNO) << n;
  }
  CUsuarioScript d;
  ASSERT_EQ(d.GrabaCargaEstado(false, &m), 0);
  EXPECT_EQ(d.GetEstado(), CUsuarioScript::ESPERANDO);
  EXPECT_EQ(d.GetEspera(), 5);
}

}  // namespace

// The registro_usuario fuzz seeds of members saved mid-script, with the game's own follower.
TEST(SemillasUsuarioScript, MembersSavedMidScriptLoadAndSaveAgainAndBrokenOnesAreRefused) {
  test_support::ScopedValue<TServiciosUnidades> unidades{g_ServiciosUnidades, g_ServiciosUnidades};
  g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
  const semillas_usuario::CasoSemilla kCasos[] = {
      {"script_esperando", 0},         {"script_agachandose", 0},         {"script_sin_seguidor", 0},
      {"script_presencia_2", 1},       {"script_estado_12", 1},           {"script_pendiente_menos_1", 1},
      {"script_secuencia_menos_2", 1}, {"script_predef_desconocida", 1},  {"script_cortado_en_seguidor", 1},
      {"script_cortado_en_progreso", 1}};
  semillas_usuario::Comprueba(g_Filas, kCasos, [](CComporUsuario& c, CBicho* pUno) {
    const CUsuarioScript* u = c.GetUsuarioScript();
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->GetEstado() == CUsuarioScript::ESPERANDO || u->GetEstado() == CUsuarioScript::CAMBIANDO_ESTADO_LOGICO);
    if (u->GetEstado() == CUsuarioScript::ESPERANDO) { EXPECT_EQ(u->GetEspera(), 3); }
    if (const auto* f = dynamic_cast<const CSigueScriptMiembro*>(u->GetSigueScript())) { EXPECT_EQ(f->Miembro().m_pBicho, pUno); }
  });
}

}  // namespace VELTA_UNICO
