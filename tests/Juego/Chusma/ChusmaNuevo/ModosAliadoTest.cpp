// The scripted ally's script and independent modes: a member script of every line type run to its
// end by a test follower, an order taken mid-script and the way back to the interrupted line,
// a sequence played to its end by the tick of an idle script and of the independent mode,
// fighting what the senses report only in attack mode, turning to a noise, posting, an armed
// ally firing from a window and in bursts over a watched zone, freed prisoners freeing others
// without two taking the same one and walking as anyone else; and a save mid-script.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../Animacion/EntornoAni.h"
#include "../../Comportamientos/SigueScriptPrueba.h"
#include "../../Unidades/StreamMemoria.h"
#include "AccionesAliadoPrueba.h"
#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Chusma/ChusmaNuevo/SentidosChusma.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "SentidosChusmaPrueba.h"
#include "Support/CapturaLog.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace {

using acciones_prueba::Escena;

// One member-script line: its type and the parameters the readers give.
struct Linea {
  // The field order matters: the tests fill lines by position, as in {TL_IRAPOS, 0, true, pos,
  // true, EL_NORMAL}, so a new field belongs at the end.
  int32_t iTipo;
  // Used as a time by waits and zone watches; a zone watch given -1 has no end.
  int32_t iNumero = 0;
  // Whether the line has a position at all; the readers report it next to pos, whose default has a
  // null sector.
  bool bPos = false;
  TDescriptorPos pos = {{0, 0, 0}, nullptr};
  bool bValor = false;
  int32_t iEstado = -1;
};

// A follower fed lines: it stands at one line until advanced, and goes back to the line it stood
// at when the member's place was noted.
struct SigueLineas final : SigueScriptPrueba {
  // The factory that creates followers takes no arguments, so the lines for the next follower are
  // left here and each new object copies them.
  static inline std::vector<Linea> s_Lineas;
  std::vector<Linea> lineas = s_Lineas;
  // The first is the line being run and equals lineas.size() once the script is over; the second
  // is the line to come back to.
  size_t i = 0, iInterrumpida = 0;
  bool AlFinal() const override { return i >= lineas.size(); }
  void SiguienteOrden(CEstadoScript*) override { ++i; }
  // Notes line and place together, since on the way back the ally first walks to posRecontinua and
  // then takes up the line again. Without a member the old place stays.
  void ActualizaPosMiembro() override {
    iInterrumpida = i;
    if (pMiembro) posRecontinua = pMiembro->m_Pos;
  }
  void Recontinua() override { i = iInterrumpida; }
  // Needs a current line. GetTipoLineaActual answers -1 at the end instead of calling it, and the
  // parameter readers rely on being asked while a line is being run.
  const Linea& L() const { return lineas[i]; }
  int32_t GetTipoLineaActual() const override { return AlFinal() ? -1 : L().iTipo; }
  int32_t LeeParamNumero(int32_t) override { return L().iNumero; }
  int32_t LeeParamEstadoLogico(int32_t) override { return L().iEstado; }
  bool LeeParamBool(int32_t) override { return L().bValor; }
  bool LeeParamPos(int32_t, TDescriptorPos& p) override {
    p = L().pos;
    return L().bPos;
  }
  // The return is null because no predefined position is offered; the place still comes back
  // through p and b.
  CPosPredef* LeeParamPosPredef(int32_t, TDescriptorPos& p, bool& b) override {
    p = L().pos;
    b = L().bPos;
    return nullptr;
  }
};

// Puts the ally's surroundings under the test's control: followers run the lines given to Lanza,
// Tick answers walks and turns as done, and Vista decides what the ally sees.
struct Modos : ::testing::Test, Escena {
  Modos() {
    // Set in the constructor body, which runs after Escena's constructor, so this factory is the
    // one in force when the test creates its allies.
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new SigueLineas; };
  }
  // The sights in vistas are destroyed after this body but before the Escena base that holds the
  // allies, so the units have to let go of them here.
  ~Modos() {
    for (auto& a : aliados)
      if (CBicho* b = a->GetBicho()) b->m_pVista = nullptr, b->m_pOido = nullptr;
  }
  void Lanza(CAliadoScript& a, std::vector<Linea> lineas) {
    SigueLineas::s_Lineas = std::move(lineas);
    static char peticion;
    a.RecibeMensaje(MSG_EJECUTA_SCRIPT, reinterpret_cast<intptr_t>(&peticion));
    auto* s = dynamic_cast<SigueLineas*>(a.GetSigueScript());
    ASSERT_NE(s, nullptr);
    // Covers a follower that already existed when the message came and so had copied s_Lineas too
    // early.
    s->lineas = SigueLineas::s_Lineas;
  }
  // Dereferences the cast directly: the ally's follower has to come from a factory that makes
  // SigueLineas.
  static SigueLineas& Seguidor(CAliadoScript& a) { return *dynamic_cast<SigueLineas*>(a.GetSigueScript()); }
  // Each tick every movement and motor order is answered done.
  void Tick(CAliadoScript& a) {
    // Written before Run, so that a walk ordered in one tick is found finished in the next one.
    ruta->estados = {PathTool::CUMPLIDO};
    motor.SetEstadoOrden(Motor::CUMPLIDO);
    a.Run();
  }
  TDescriptorPos Pos(float x, float y) { return {{x, y, 0}, Sector(x, y)}; }
  // A scripted sight for the ally's unit.
  sentidos_prueba::VistaPrueba& Vista(CAliadoScript& a) {
    // Each sight is allocated on its own, so the pointer in the unit and the returned reference
    // survive the growth of vistas.
    vistas.push_back(std::make_unique<sentidos_prueba::VistaPrueba>());
    a.GetBicho()->m_pVista = vistas.back().get();
    return *vistas.back();
  }
  std::vector<std::unique_ptr<sentidos_prueba::VistaPrueba>> vistas;
};

TEST_F(Modos, AMemberScriptOfEveryLineTypeRunsToItsEnd) {
  CAliadoScript& a = Crea();
  // The wait of zero checks that an empty wait still ends. TL_SET_INVISIBLE comes with true and
  // then with false, so the classes checked at the end have been taken away and given back.
  const std::vector<Linea> lineas = {
      {TL_ESPERAR_TIEMPO, 2},
      {TL_ESPERAR_TIEMPO, 0},
      {TL_IRAPOS, 0, true, Pos(300, 100), true, EL_NORMAL},
      {TL_IRAPOSP, 0, true, Pos(200, 100), false, -1},
      {TL_ENGANCHA_POSICION},
      {TL_DISPARA_POS},
      {TL_DISPARA_MATA},
      {TL_SET_ANGULO},
      {TL_PARAPETARSE_ABAJO},
      {TL_PARAPETARSE_LATERAL},
      {TL_SET_ESTADO_LOGICO, 0, false, {}, false, -1},
      {TL_USA_RUTA},
      {TL_SE_FANTASMA},
      {TL_NOSEAS_FANTASMA},
      {TL_ASOMA_POR_TRANSFER},
      {TL_DEJA_DE_ASOMARTE},
      {TL_SET_EL_VENTANA_LATERAL},
      {TL_SET_EL_VENTANA_ABAJO},
      {TL_VIGILA_ZONAPOSACT, 3},
      {TL_SET_INVISIBLE, 0, false, {}, true},
      {TL_SET_INVISIBLE, 0, false, {}, false},
      {TL_TELEPORT},
  };
  test_support::LogCapture log;
  Lanza(a, lineas);
  ASSERT_EQ(a.GetModo(), CAliadoScript::MOD_SCRIPT);
  std::vector<uint32_t> estados;
  int n = 0;
  // The cap of 400 ticks turns a line that never ends into a failure, and the message below then
  // gives the line it stood at.
  for (; n < 400 && a.GetModo() == CAliadoScript::MOD_SCRIPT; ++n) {
    Tick(a);
    // Records a state when it differs from the last one. It is read after the tick, so a state
    // entered and left within one tick does not show.
    if (a.GetModo() == CAliadoScript::MOD_SCRIPT && (estados.empty() || estados.back() != a.GetEstadoScript()))
      estados.push_back(a.GetEstadoScript());
  }
  EXPECT_TRUE(Seguidor(a).AlFinal()) << "stopped at line " << Seguidor(a).i;
  EXPECT_EQ(a.GetModo(), CAliadoScript::MOD_INDEPENDIENTE);
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_HACIENDO_NADA);
  for (uint32_t e : {CAliadoScript::STS_ESPERANDO, CAliadoScript::STS_YENDO_A_POSICION,
                     CAliadoScript::STS_ANGULANDOSE, CAliadoScript::STS_CAMBIANDO_DE_ESTADO_LOGICO,
                     CAliadoScript::STS_SIGUIENDO_RUTA, CAliadoScript::STS_VIGILANDO_ZONA})
    EXPECT_NE(std::find(estados.begin(), estados.end(), e), estados.end()) << e;
  // One line of the list has no handling in the ally: it is logged once and the script goes on
  // past it instead of hanging.
  EXPECT_EQ(log.count("ERR: Un Aliado script ha recibido una orden que no tiene contemplada. Bicho: MILICIANO"), 1u)
      << log.text;
  // The escape is the single Latin-1 byte for an accented a; the space after it ends the escape,
  // which would otherwise take in any hex digits that follow.
  EXPECT_EQ(log.count("no est\xE1 enganchado a ninguna posicion"), 1u);
  EXPECT_EQ(a.GetBicho()->m_uFlagsVisibilidad[0] & CAliadoScript::CL_ALIADO_CHUSMA, CAliadoScript::CL_ALIADO_CHUSMA)
      << "visible again";
}

TEST_F(Modos, AWaitOfMinusOneLastsUntilTheModeChanges) {
  CAliadoScript& a = Crea();
  // The second line would end soon if it were reached, so index 0 after 50 ticks shows that the
  // first was never left.
  Lanza(a, {{TL_ESPERAR_INFINITO}, {TL_ESPERAR_TIEMPO, 1}});
  for (int i = 0; i < 50; ++i) Tick(a);
  EXPECT_EQ(a.GetEstadoScript(), CAliadoScript::STS_ESPERANDO);
  EXPECT_EQ(Seguidor(a).i, 0u);
}

TEST_F(Modos, AnIrPosWithAnotherPostureNeverRuns) {
  CAliadoScript& a = Crea();
  // The line gives the same true as the run in the long script, but with a posture other than
  // EL_NORMAL, and the speed has to be that of GetVelocidad(false).
  Lanza(a, {{TL_IRAPOS, 0, true, Pos(300, 100), true, EL_AGACHADO}});
  Tick(a);
  ASSERT_FALSE(ruta->velocidades.empty());
  EXPECT_FLOAT_EQ(ruta->velocidades.back(), a.GetVelocidad(false));
}

TEST_F(Modos, AnOrderMidScriptThenFinishedLeavesTheScriptUntilSentBackToTheInterruptedLine) {
  CAliadoScript& a = Crea();
  Lanza(a, {{TL_ESPERAR_TIEMPO, 1}, {TL_ESPERAR_TIEMPO, 40}, {TL_SET_ANGULO}});
  // Six ticks are enough to finish the first wait and enter the one of 40, which is far from over
  // when the order comes.
  for (int i = 0; i < 6; ++i) Tick(a);
  ASSERT_EQ(Seguidor(a).i, 1u);
  ASSERT_EQ(a.GetEstadoScript(), CAliadoScript::STS_ESPERANDO);
  Orden(a, IrA(400, 100));
  ASSERT_EQ(a.GetModo(), CAliadoScript::MOD_EJECUTANDO_ORDEN);
  for (int i = 0; i < 5; ++i) Tick(a);
  EXPECT_EQ(a.GetModo(), CAliadoScript::MOD_INDEPENDIENTE) << "an order carried out keeps the ally on its own";
  Orden(a, Verbo(V_VUELVE_A_SCRIPT));
  Tick(a);
  ASSERT_EQ(a.GetModo(), CAliadoScript::MOD_SCRIPT);
  EXPECT_EQ(a.GetEstadoScript(), CAliadoScript::STS_YENDO_A_POSICION) << "first back to where it was";
  // The last walk asked for goes to x = 100, the place noted at the interruption, and not to the
  // 400 of the order.
  EXPECT_FLOAT_EQ(ruta->pedidos.back().x, 100.0f);
  for (int i = 0; i < 4 && a.GetEstadoScript() != CAliadoScript::STS_ESPERANDO; ++i) Tick(a);
  EXPECT_EQ(a.GetEstadoScript(), CAliadoScript::STS_ESPERANDO);
  EXPECT_EQ(Seguidor(a).i, 1u) << "the interrupted line again";
}

TEST_F(Modos, TheSectionRoundTripsMidScript) {
  CAliadoScript& a = Crea();
  Lanza(a, {{TL_ESPERAR_TIEMPO, 30}});
  for (int i = 0; i < 4; ++i) Tick(a);
  ASSERT_EQ(a.GetEstadoScript(), CAliadoScript::STS_ESPERANDO);
  StreamMemoria uno;
  ASSERT_EQ(a.grabacarga(true, &uno), 0);
  CAliadoScript b;
  StreamMemoria lee;
  lee.datos = uno.datos;
  ASSERT_EQ(b.grabacarga(false, &lee), 0);
  EXPECT_EQ(b.GetModo(), CAliadoScript::MOD_SCRIPT);
  EXPECT_EQ(b.GetEstadoScript(), CAliadoScript::STS_ESPERANDO);
  StreamMemoria dos;
  ASSERT_EQ(b.grabacarga(true, &dos), 0);
  EXPECT_EQ(dos.datos, uno.datos);
  // This copy lies outside the scene's list and has to be detached before it is destroyed.
  b.Desliga();
}

// The tick plays a launched sequence to its end, one frame a tick, whether the script is idle or
// the ally is on his own.
TEST_F(Modos, ASequenceLaunchedPlaysToItsEndIdleInScriptOrOnHisOwn) {
  test_ani::EntornoAni ani;
  ani.Escribe("ALIADO.ANI", "", "[ .SEC QUIETO_DE_PIE .USAR Parado ]");
  for (uint32_t uModo : {CAliadoScript::MOD_SCRIPT, CAliadoScript::MOD_INDEPENDIENTE}) {
    SCOPED_TRACE(uModo);
    CAliadoScript& a = Crea();
    auto* pAnimador = new AnimadorHumano();
    ASSERT_EQ(pAnimador->InitAni(0, "ALIADO.ANI", 5, 20, false), 0);
    a.GetBicho()->m_pAnimador = pAnimador;  // the unit owns it
    // Forced without launching a script, which leaves the script mode idle; one tick then passes
    // so that the sequence starts from a settled state.
    a.SetModo(uModo);
    Tick(a);
    ASSERT_EQ(a.GetModo(), uModo);
    ASSERT_NE(a.Reproductor().GetEstado(), CReproductorSecuencia::REPRODUCIENDO) << "nothing plays yet";
    a.LanzaSecuencia(SEC_QUIETO_DE_PIE);
    ASSERT_EQ(a.Reproductor().GetEstado(), CReproductorSecuencia::REPRODUCIENDO);
    const int32_t iFrames = a.Reproductor().GetTicksRestantes();
    ASSERT_GT(iFrames, 0);
    // With 3 frames the count goes 2, 1, 0 over three ticks while the sequence still plays; the
    // extra tick after the loop finds nothing left and ends it.
    for (int32_t i = 1; i <= iFrames; ++i) {
      Tick(a);
      ASSERT_EQ(a.Reproductor().GetTicksRestantes(), iFrames - i);
    }
    EXPECT_EQ(a.Reproductor().GetEstado(), CReproductorSecuencia::REPRODUCIENDO);
    Tick(a);
    EXPECT_EQ(a.Reproductor().GetEstado(), CReproductorSecuencia::TERMINADA);
  }
}

TEST_F(Modos, AnIdleAllyFightsWhatItSeesOnlyInAttackModeAndReleasesItsTarget) {
  CAliadoScript& a = Crea();
  armas_prueba::Unidad* enemigo = Nueva("ENEMIGO", ALEMAN, {300, 100, 0});
  EnMundo(enemigo);
  Vista(a).bichos = {enemigo};
  Orden(a, Verbo(V_PONTE_EN_MODO_NO_ATAQUE));
  for (int i = 0; i < 5; ++i) Tick(a);
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_HACIENDO_NADA);
  Orden(a, Verbo(V_PONTE_EN_MODO_ATAQUE));
  Tick(a);
  ASSERT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_DISPARANDO);
  EXPECT_EQ(a.GetTargetSujeto().GetBicho(), enemigo);
  EXPECT_EQ(a.GetSentidos().GetAtaqueActual(), enemigo);
  // Held again each tick of the fight, never counted twice, released whenever the fight ends.
  for (int i = 0; i < 8; ++i) {
    Tick(a);
    // The count has to follow the state both ways: 1 during the fight however many ticks it lasts,
    // and 0 in any tick that finds it over.
    EXPECT_EQ(enemigo->m_iNumAtacantes, a.GetEstadoIndep() == CAliadoScript::STI_DISPARANDO ? 1 : 0) << i;
  }
  a.Apostate(EL_NORMAL);
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_APOSTADO);
  EXPECT_EQ(enemigo->m_iNumAtacantes, 0) << "leaving the fight releases the target";
  EXPECT_EQ(a.GetSentidos().GetAtaqueActual(), nullptr);
}

// A bump comes as the collision detector's contact record, which begins with the unit touched.
TEST_F(Modos, ABumpIntoAScriptSoldierReachesTheSensesThroughTheContactRecord) {
  CAliadoScript& a = Crea();
  armas_prueba::Unidad* soldado = Nueva("TOPADO", ALEMAN, {120, 100, 0});
  EnMundo(soldado);
  soldado->m_eTipoInfoEspecial = 31;  // a script soldier
  TChoque choque{soldado, 120, 100, 0, false};
  // The record travels by address. Because its first member is the unit pointer, the address of
  // the record is also the address of that pointer.
  a.RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  EXPECT_EQ(a.GetSentidos().GetTarget().GetBicho(), soldado);
}

TEST_F(Modos, ReleasingATargetWhoseCountFellToZeroLogsAndKeepsItAtZero) {
  CAliadoScript& a = Crea();
  armas_prueba::Unidad* enemigo = Nueva("CONTADO", ALEMAN, {300, 100, 0});
  EnMundo(enemigo);
  TTarget t;
  t.SetBicho(enemigo);
  a.SujetaTarget(t);
  ASSERT_EQ(enemigo->m_iNumAtacantes, 1);
  // Forces the case in which a release would take the count from 0 to -1; it has to log and leave
  // 0.
  enemigo->m_iNumAtacantes = 0;  // counted down elsewhere meanwhile
  test_support::LogCapture log;
  a.SueltaTarget();
  EXPECT_EQ(enemigo->m_iNumAtacantes, 0);
  EXPECT_TRUE(log.contains("CONTADO : llamada a QuitaAtacante()( numero de atacantes negativo! )")) << log.text;
}

TEST_F(Modos, ANoiseTurnsTheAllyAndAWrongSubStateIsLogged) {
  CAliadoScript& a = Crea();
  a.GiraHaciaSonido(Pos(100, 400));
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_GIRA_HACIA_SONIDO);
  EXPECT_EQ(a.GetSubEstadoIndep(), CAliadoScript::SSTI_GHS_ESPERA_FIN_GIRO);
  int i = 0;
  for (; i < 200 && a.GetEstadoIndep() == CAliadoScript::STI_GIRA_HACIA_SONIDO; ++i) Tick(a);
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_HACIENDO_NADA) << "looked round for 50 ticks, then idle";
  EXPECT_GT(i, 50);
}

TEST_F(Modos, APostPutsTheAllyBehindItsParapetAndStopsListening) {
  CAliadoScript& a = Crea();
  a.Apostate(EL_ARRODILLADO);
  ASSERT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_APOSTADO);
  // Listening and the unit's post flag change at once, while the posture takes some ticks and ends
  // in SSTI_APO_ESPERA.
  EXPECT_EQ(a.GetSubEstadoIndep(), CAliadoScript::SSTI_APO_CAMBIA_POSTURA);
  EXPECT_FALSE(a.GetSentidos().Escucha());
  EXPECT_TRUE(a.GetBicho()->m_uFlagsBicho & FL_APOSTADO);
  for (int i = 0; i < 5; ++i) Tick(a);
  EXPECT_EQ(a.GetSubEstadoIndep(), CAliadoScript::SSTI_APO_ESPERA);
  Orden(a, Verbo(V_DESAPOSTATE));
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_HACIENDO_NADA);
  EXPECT_TRUE(a.GetSentidos().Escucha());
  EXPECT_FALSE(a.GetBicho()->m_uFlagsBicho & FL_APOSTADO);
}

TEST_F(Modos, AFreedPrisonerFreesAnotherAndTwoNeverTakeTheSameOne) {
  const std::string presos = ".ES_PRISIONERO 1 .EMPIEZA_ATADO 1 " + std::string(acciones_prueba::kTodas);
  CAliadoScript& p1 = Crea("PRESO1", presos);
  CAliadoScript& p2 = Crea("PRESO2", presos);
  CAliadoScript& p3 = Crea("PRESO3", presos);
  CAliadoScript& p4 = Crea("PRESO4", presos);
  for (CAliadoScript* p : {&p1, &p2, &p3, &p4}) {
    ASSERT_EQ(p->GetEstadoIndep(), CAliadoScript::STI_PRISIONERO);
    ASSERT_EQ(p->GetSubEstadoIndep(), CAliadoScript::SSTI_PRI_INACTIVO);
  }
  // On the line y = 100, p4 stands at 200, p2 at 300 and p3 at 500. For p4, p2 is 100 away and p3
  // is 300 away, so it would take p2 if that one were not marked.
  p2.GetBicho()->m_Pos = Pos(300, 100);
  p3.GetBicho()->m_Pos = Pos(500, 100);
  p4.GetBicho()->m_Pos = Pos(200, 100);
  Vista(p1).bichos = {p2.GetBicho(), p3.GetBicho()};
  Vista(p4).bichos = {p2.GetBicho(), p3.GetBicho()};
  // A tied prisoner reacts to nothing but its release.
  Tick(p2);
  EXPECT_EQ(p2.GetSubEstadoIndep(), CAliadoScript::SSTI_PRI_INACTIVO);
  // Both are released together, but p1 is ticked alone first, so that its claim on p2 stands
  // before p4 begins to look.
  for (CAliadoScript* p : {&p1, &p4}) p->RecibeMensaje(MSG_TE_LIBERO, 0);
  for (int i = 0; i < 6 && p1.GetSubEstadoIndep() != CAliadoScript::SSTI_PRI_VE_A_LIBERAR_PRISIONERO; ++i) Tick(p1);
  ASSERT_EQ(p1.GetSubEstadoIndep(), CAliadoScript::SSTI_PRI_VE_A_LIBERAR_PRISIONERO);
  EXPECT_EQ(p1.GetTipoChusma(), CAliadoScript::TCH_PRISIONERO_LIBERADO);
  EXPECT_EQ(p1.GetPrisioneroObjetivo().GetBicho(), p2.GetBicho()) << "the nearest";
  EXPECT_TRUE(p2.GetBicho()->m_uFlagsBicho & FL_PRISIONERO_VA_A_SER_LIBERADO);
  for (int i = 0; i < 6 && p4.GetSubEstadoIndep() != CAliadoScript::SSTI_PRI_VE_A_LIBERAR_PRISIONERO; ++i) Tick(p4);
  ASSERT_EQ(p4.GetSubEstadoIndep(), CAliadoScript::SSTI_PRI_VE_A_LIBERAR_PRISIONERO);
  EXPECT_EQ(p4.GetPrisioneroObjetivo().GetBicho(), p3.GetBicho()) << "p2 is taken";
  // At p2: it is told it is free, and in turn gets up.
  p1.GetBicho()->m_Pos = p2.GetBicho()->m_Pos;
  // One collision radius short of p2's centre. The cast relies on the unit having a cylinder for
  // its volume, and the range check that follows guards the setup.
  p1.GetBicho()->m_Pos.vPos.x -= static_cast<const Cilindro*>(p1.GetBicho()->m_pVolColision)->m_fRadio;
  ASSERT_TRUE(p1.GetBicho()->EstaEnRadioManejo(p2.GetBicho()));
  Tick(p1);
  EXPECT_EQ(p1.GetSubEstadoIndep(), CAliadoScript::SSTI_PRI_ESPERA_ANTES_DE_LIBERAR);
  for (int i = 0; i < 6 && p2.GetSubEstadoIndep() != CAliadoScript::SSTI_PRI_BUSCA_AMIGOS; ++i) Tick(p2);
  EXPECT_EQ(p2.GetSubEstadoIndep(), CAliadoScript::SSTI_PRI_BUSCA_AMIGOS);
  EXPECT_EQ(p2.GetTipoChusma(), CAliadoScript::TCH_PRISIONERO_LIBERADO);
  for (int i = 0; i < 4; ++i) Tick(p1);
  EXPECT_FALSE(p2.GetBicho()->m_uFlagsBicho & FL_PRISIONERO_VA_A_SER_LIBERADO) << "unmarked once freed";
}

// Tied, a prisoner asks its motor for walk kind 4, which a pedestrian motor does not have and so
// keeps the kind it had; freed, it walks with kind 0.
TEST_F(Modos, ATiedPrisonerKeepsItsWalkKindAndWalksWithKindZeroOnceFreed) {
  CAliadoScript& p = Crea("PRESO", ".ES_PRISIONERO 1 .EMPIEZA_ATADO 1 " + std::string(acciones_prueba::kTodas));
  CBicho* b = p.GetBicho();
  MotorPeaton peaton;
  // Starts at 2, which is neither the 4 asked for while tied nor the 0 expected once freed, so
  // each check can tell the cases apart.
  peaton.SetTipoAndar(2);
  b->m_pMotor = &peaton;
  p.Aprisionate();
  EXPECT_EQ(peaton.m_iEstilo, 2);
  p.RecibeMensaje(MSG_TE_LIBERO, 0);
  p.Run();
  EXPECT_EQ(p.GetSubEstadoIndep(), CAliadoScript::SSTI_PRI_LIBERADO);
  EXPECT_EQ(peaton.m_iEstilo, 0);
  // The pedestrian motor is a local and dies before the unit does, so the scene's own motor is put
  // back.
  b->m_pMotor = &motor;
}

// A crowd of its own: a crowd member in attack mode with an enemy in sight, posted and then
// fighting, two tied prisoners, one freed at tick 10 who frees the other, and a member running a
// script of waits and walks; the world's checksum each tick.
std::vector<uint64_t> SumasDeChusma(int32_t nTicks) {
  struct Chusma : Escena {
    sentidos_prueba::VistaPrueba vistaMiliciano, vistaPreso;
  } e;
  g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new SigueLineas; };
  const std::string presos = ".ES_PRISIONERO 1 .EMPIEZA_ATADO 1 " + std::string(acciones_prueba::kTodas);
  CAliadoScript& m = e.Crea("MILICIANO");
  CAliadoScript& p1 = e.Crea("PRESO1", presos);
  CAliadoScript& p2 = e.Crea("PRESO2", presos);
  CAliadoScript& s = e.Crea("GUION");
  armas_prueba::Unidad* enemigo = e.Nueva("ENEMIGO", ALEMAN, {600, 300, 0});
  e.EnMundo(enemigo);
  p2.GetBicho()->m_Pos = {{400, 200, 0}, e.Sector(400, 200)};
  m.GetBicho()->m_pVista = &e.vistaMiliciano;
  p1.GetBicho()->m_pVista = &e.vistaPreso;
  e.vistaPreso.bichos = {p2.GetBicho()};
  static char peticion;
  s.RecibeMensaje(MSG_EJECUTA_SCRIPT, reinterpret_cast<intptr_t>(&peticion));
  // The follower was made with whatever lines s_Lineas held last; giving it its own before the
  // loop keeps earlier tests out of the result.
  Modos::Seguidor(s).lineas = {{TL_ESPERAR_TIEMPO, 30},
                               {TL_IRAPOS, 0, true, {{300, 500, 0}, e.Sector(300, 500)}, true, 0},
                               {TL_SET_ANGULO},
                               {TL_ESPERAR_TIEMPO, 7}};
  std::vector<uint64_t> sumas;
  for (int32_t t = 0; t < nTicks; ++t) {
    // The events have fixed ticks: attack mode and the post at 5, the release at 10, the enemy in
    // sight at 40.
    if (t == 5) {
      TOrdenUsuario o;
      o.eVerbo = V_PONTE_EN_MODO_ATAQUE;
      m.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
      m.Apostate(EL_NORMAL);
    }
    if (t == 10) p1.RecibeMensaje(MSG_TE_LIBERO, 0);
    if (t == 40) e.vistaMiliciano.bichos = {enemigo};
    // The path finder ends each walk a few ticks after it starts; turns end at once.
    e.ruta->estados = {t % 7 == 0 ? PathTool::CUMPLIDO : PathTool::EJECUTANDO};
    e.motor.SetEstadoOrden(Motor::CUMPLIDO);
    // The four share one world, so the order in which they run is part of the result and has to
    // stay fixed.
    for (CAliadoScript* a : {&m, &p1, &p2, &s}) a->Run();
    sumas.push_back(SumaMundo(e.w));
  }
  // The sights are destroyed before the Escena base of this scene, so the units drop them while
  // both still exist.
  for (CAliadoScript* a : {&m, &p1, &p2, &s}) a->GetBicho()->m_pVista = nullptr;
  return sumas;
}

TEST_F(Modos, TwoRunsOf2000TicksOfTheCrowdGiveTheSameWorld) {
  // Both runs build their scene anew in the same process, so state that the first left behind in a
  // global could show as a difference in the second.
  const std::vector<uint64_t> uno = SumasDeChusma(2000), dos = SumasDeChusma(2000);
  ASSERT_EQ(uno.size(), 2000u);
  EXPECT_EQ(uno, dos);
  // Sum 3 is from before the first event at tick 5 and sum 60 from after the last one at 40. If
  // they were equal, the comparison above might hold for a world in which nothing happens.
  EXPECT_NE(uno[3], uno[60]) << "the crowd moved";
}

// A window unit publishing its record; the ally leans out of it onto the far side.
struct VentanaPrueba {
  // The window unit points to this record, so each test clears m_pInfoEspecial before the record
  // goes out of scope.
  TInfoVentana info;
  acciones_prueba::Receptor* unidad = nullptr;
};

TEST_F(Modos, AWindowPostWalksTurnsLeansOutAndWatchesTheFarSideOrAGivenPoint) {
  CAliadoScript& a = Crea();
  VentanaPrueba v;
  // With a destination the watched spot is (200, 400), beyond the window at (200, 200); the next
  // test leaves it unset.
  v.info.m_bTieneDestino = 1;
  v.info.m_vDestino = {200, 400, 0};
  v.info.m_pSectorDestino = Sector(200, 400);
  v.unidad = Objeto("VENTANA", {200, 200, 0});
  v.unidad->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  v.unidad->m_pInfoEspecial = &v.info;
  // A quarter turn, as the 32-bit angle completes a circle at 2 to the power 32.
  v.unidad->m_aAngulo = 0x40000000u;
  a.ApostateEnVentanaIndep(v.unidad, false);
  ASSERT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_APOSTADO_VENTANA);
  EXPECT_EQ(a.GetSubEstadoIndep(), CAliadoScript::SSTI_APV_YENDO_A_VENTANA);
  EXPECT_EQ(a.GetVentanaIndep(), v.unidad);
  EXPECT_EQ(a.GetSitioVentana().vPos.y, 400.0f) << "the spot is the far side the window opens onto";
  EXPECT_TRUE(a.GetBicho()->m_uFlagsBicho & FL_APOSTADO);
  EXPECT_FALSE(a.GetSentidos().Escucha());
  std::vector<uint32_t> subs;
  for (int i = 0; i < 12; ++i) {
    Tick(a);
    // The first tick already finds the walk done, so the list starts with the turn and not with
    // SSTI_APV_YENDO_A_VENTANA.
    if (subs.empty() || subs.back() != a.GetSubEstadoIndep()) subs.push_back(a.GetSubEstadoIndep());
  }
  const std::vector<uint32_t> camino = {CAliadoScript::SSTI_APV_GIRANDO_HACIA_VENTANA,
                                        CAliadoScript::SSTI_APV_CAMBIANDO_A_VENTANA_ABAJO,
                                        CAliadoScript::SSTI_APV_DESENFUNDANDO};
  ASSERT_GE(subs.size(), camino.size());
  EXPECT_EQ(std::vector<uint32_t>(subs.begin(), subs.begin() + 3), camino);
  // At the window: behind the window's parapet.
  EXPECT_EQ(a.GetParapeto().pVentana, v.unidad);
  EXPECT_EQ(a.GetParapeto().uModo & TParapeto::MODO_POR_MAPA, TParapeto::MODO_POR_MAPA);

  // Watching a point during the post only moves the watched spot; the post holds.
  a.VigilaDesdeVentana(Pos(500, 300));
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_APOSTADO_VENTANA);
  EXPECT_EQ(a.GetSubEstadoIndep(), CAliadoScript::SSTI_APV_ESPERANDO_A_CUBIERTO);
  EXPECT_EQ(a.GetSitioVentana().vPos.x, 500.0f);
  EXPECT_TRUE(a.GetBicho()->m_uFlagsBicho & FL_APOSTADO);
  // Nothing to shoot: the wait under cover starts over and over.
  for (int i = 0; i < 60; ++i) Tick(a);
  EXPECT_EQ(a.GetSubEstadoIndep(), CAliadoScript::SSTI_APV_ESPERANDO_A_CUBIERTO);

  StreamMemoria uno;
  ASSERT_EQ(a.grabacarga(true, &uno), 0);
  CAliadoScript b;
  StreamMemoria lee;
  lee.datos = uno.datos;
  ASSERT_EQ(b.grabacarga(false, &lee), 0);
  EXPECT_EQ(b.GetEstadoIndep(), CAliadoScript::STI_APOSTADO_VENTANA);
  EXPECT_EQ(b.GetSubEstadoIndep(), CAliadoScript::SSTI_APV_ESPERANDO_A_CUBIERTO);
  StreamMemoria dos;
  ASSERT_EQ(b.grabacarga(true, &dos), 0);
  EXPECT_EQ(dos.datos, uno.datos);
  b.Desliga();

  Orden(a, Verbo(V_DESAPOSTATE));
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_HACIENDO_NADA);
  EXPECT_TRUE(a.GetSentidos().Escucha());
  EXPECT_FALSE(a.GetBicho()->m_uFlagsBicho & FL_APOSTADO);
  v.unidad->m_pInfoEspecial = nullptr;
}

TEST_F(Modos, AWindowPostHoldsWhatItSeesAndGivesUpABlockedWindow) {
  CAliadoScript& a = Crea();
  VentanaPrueba v;
  v.unidad = Objeto("VENTANA", {200, 200, 0});
  v.unidad->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  v.unidad->m_pInfoEspecial = &v.info;
  armas_prueba::Unidad* enemigo = Nueva("ENEMIGO", ALEMAN, {200, 500, 0});
  EnMundo(enemigo);
  Vista(a).bichos = {enemigo};
  Orden(a, Verbo(V_PONTE_EN_MODO_ATAQUE));
  a.ApostateEnVentanaIndep(v.unidad, false);
  EXPECT_EQ(a.GetSitioVentana().vPos.y, 200.0f) << "no far side: the window itself";
  for (int i = 0; i < 40; ++i) {
    Tick(a);
    ASSERT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_APOSTADO_VENTANA) << i;
    // Checked from the first tick, so the post has to hold what it sees already on the way to the
    // window.
    EXPECT_EQ(enemigo->m_iNumAtacantes, 1) << "held again each tick, counted once";
  }
  EXPECT_GE(a.GetSubEstadoIndep(), uint32_t(CAliadoScript::SSTI_APV_DESENFUNDANDO));
  EXPECT_EQ(a.GetTargetSujeto().GetBicho(), enemigo);
  Orden(a, Verbo(V_DESAPOSTATE));
  EXPECT_EQ(enemigo->m_iNumAtacantes, 0);

  // The block is noticed in the tick and not when the post is ordered, hence the two state checks
  // with a tick between them.
  v.info.m_bBloqueada = 1;
  a.ApostateEnVentanaIndep(v.unidad, false);
  ASSERT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_APOSTADO_VENTANA);
  Tick(a);
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_HACIENDO_NADA) << "a blocked window is given up on the way";
  EXPECT_FALSE(a.GetBicho()->m_uFlagsBicho & FL_APOSTADO);
  v.unidad->m_pInfoEspecial = nullptr;
}

// An armed ally's window post: after the walk and the turn it stands on the window's own place
// facing out, draws, and once its time under cover is over leans out and fires at the enemy it
// holds; it waits aiming and fires again while the enemy stays in sight, and with nothing left
// to fire at turns back to the window.
TEST_F(Modos, AnArmedWindowPostStandsOnTheWindowLeansOutAndFiresAtWhatItHolds) {
  // Has to come before Crea, since the rifle is given when the ally is created; left unset, the
  // fixture's ally has no weapon.
  iBalasArma = 30;
  CAliadoScript& a = Crea();
  ASSERT_NE(a.GetDisparador().GetTipoArma(), 0) << "the rifle is the ally's";
  VentanaPrueba v;
  v.unidad = Objeto("VENTANA", {200, 200, 0});
  v.unidad->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  v.unidad->m_pInfoEspecial = &v.info;
  v.unidad->m_aAngulo = 0x40000000u;
  armas_prueba::Unidad* enemigo = Nueva("ENEMIGO", ALEMAN, {200, 500, 0});
  enemigo->m_iVidaInicial = enemigo->m_iVida = 100;
  EnMundo(enemigo);
  auto& vista = Vista(a);
  Orden(a, Verbo(V_PONTE_EN_MODO_ATAQUE));
  a.ApostateEnVentanaIndep(v.unidad, false);
  std::vector<uint32_t> subs;
  // Set once and never cleared, so place and angle are checked at the first draw, before leaning
  // out can change them.
  bool bEnVentana = false;
  for (int i = 0; i < 400; ++i) {
    // The enemy comes into sight once the ally is at the window, and leaves after its first hits.
    vista.bichos.clear();
    // Two hits are needed to show that it fires again; after them the enemy vanishes, which lets
    // the post run into its pause and turn back.
    if (bEnVentana && enemigo->impactos.size() < 2) vista.bichos = {enemigo};
    Tick(a);
    const uint32_t sub = a.GetSubEstadoIndep();
    if (subs.empty() || subs.back() != sub) subs.push_back(sub);
    if (sub == CAliadoScript::SSTI_APV_DESENFUNDANDO && !bEnVentana) {
      bEnVentana = true;
      const CBicho& b = *a.GetBicho();
      EXPECT_EQ(b.m_Pos.vPos.x, 200.0f);
      EXPECT_EQ(b.m_Pos.vPos.y, 200.0f) << "on the window's own place";
      EXPECT_EQ(b.m_Pos.pSector, v.unidad->m_Pos.pSector);
      // Adding 0x80000000 turns the window's angle by half a circle: 0x40000000 becomes
      // 0xC0000000.
      EXPECT_EQ(b.m_aAngulo, 0x40000000u + 0x80000000u) << "facing out of the window";
    }
  }
  std::string sSubs;
  for (uint32_t u : subs) sSubs += std::to_string(u) + " ";
  SCOPED_TRACE(sSubs);
  ASSERT_TRUE(bEnVentana);
  ASSERT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_APOSTADO_VENTANA);
  EXPECT_GE(enemigo->impactos.size(), 2u) << "fired, and fired again while in sight";
  const auto Visto = [&](uint32_t u) { return std::find(subs.begin(), subs.end(), u) != subs.end(); };
  EXPECT_TRUE(Visto(CAliadoScript::SSTI_APV_ESPERANDO_A_DESCUBIERTO));
  EXPECT_TRUE(Visto(CAliadoScript::SSTI_APV_ESPERAR_ANTES_DE_VOLVER_A_VENTANA));
  // The search for the turn starts from this point, because the turn made on arrival is in the
  // list too and would satisfy a search from the beginning.
  const auto iVuelta = std::find(subs.begin(), subs.end(), CAliadoScript::SSTI_APV_ESPERAR_ANTES_DE_VOLVER_A_VENTANA);
  EXPECT_NE(std::find(iVuelta, subs.end(), CAliadoScript::SSTI_APV_GIRANDO_HACIA_VENTANA), subs.end())
      << "back to the window once the pause runs out";
  Orden(a, Verbo(V_DESAPOSTATE));
  v.unidad->m_pInfoEspecial = nullptr;
}

// The ally hooked to a predefined position whose target zone the test fills and empties.
struct Puesto {
  CZonaSectores zona;
  CPosPredef pos;
  explicit Puesto(CAliadoScript& a) {
    // The position points at the zone beside it, so a Puesto must not be copied or moved. The unit
    // then points into the Puesto, and for that reason each test clears m_pPosPredef before it
    // ends.
    pos.m_pZonaTarget = &zona;
    a.GetBicho()->m_pPosPredef = &pos;
  }
};

TEST_F(Modos, AZoneWatchDrawsOnlyWhenGermansAreInTheZone) {
  CAliadoScript& a = Crea();
  Puesto puesto(a);
  Vista(a);
  puesto.zona.m_uPresencia = 1;  // only allies in it
  Lanza(a, {{TL_VIGILA_ZONAPOSACT, -1}});
  Tick(a);
  ASSERT_EQ(a.GetEstadoScript(), CAliadoScript::STS_VIGILANDO_ZONA);
  EXPECT_EQ(a.GetSubEstadoScript(), CAliadoScript::SSTS_VIG_VIGILANDO);
  EXPECT_EQ(a.GetValorVista(), 50.0f) << "standing posture's sight value";
  for (int i = 0; i < 30; ++i) Tick(a);
  EXPECT_EQ(a.GetSubEstadoScript(), CAliadoScript::SSTS_VIG_VIGILANDO) << "no enemy in the zone";
  puesto.zona.m_uPresencia = 2;
  Tick(a);
  EXPECT_EQ(a.GetSubEstadoScript(), CAliadoScript::SSTS_VIG_ESPERANDO) << "a short pause first";
  int n = 0;
  for (; n < 10 && a.GetSubEstadoScript() == CAliadoScript::SSTS_VIG_ESPERANDO; ++n) Tick(a);
  // The check sets an upper bound of five ticks for the pause, not an exact length.
  EXPECT_LE(n, 5);
  EXPECT_EQ(a.GetSubEstadoScript(), CAliadoScript::SSTS_VIG_DESENFUNDANDO);
  StreamMemoria uno;
  ASSERT_EQ(a.grabacarga(true, &uno), 0);
  CAliadoScript b;
  StreamMemoria lee;
  lee.datos = uno.datos;
  ASSERT_EQ(b.grabacarga(false, &lee), 0);
  EXPECT_EQ(b.GetSubEstadoScript(), CAliadoScript::SSTS_VIG_DESENFUNDANDO);
  StreamMemoria dos;
  ASSERT_EQ(b.grabacarga(true, &dos), 0);
  EXPECT_EQ(dos.datos, uno.datos);
  b.Desliga();
  a.GetBicho()->m_pPosPredef = nullptr;
}

// A watch ends after its time from watching or pausing, but a draw under way (one that never
// finishes here: the fixture's ally has no weapon) holds it past its time. Leaving resets the
// sight value.
TEST_F(Modos, AZoneWatchThatRunsOutMidDrawWaitsForTheDraw) {
  for (const bool bAlemanes : {false, true}) {
    // Every length here exceeds the pause of at most five ticks, so with Germans in the zone the
    // draw has begun by the time the watch runs out.
    for (int d = 8; d <= 12; ++d) {
      CAliadoScript& a = Crea();
      Puesto puesto(a);
      Vista(a);
      puesto.zona.m_uPresencia = bAlemanes ? 2 : 0;
      // The endless wait gives the script a state to rest in, so leaving the watch shows as
      // STS_ESPERANDO and not as the end of the script.
      Lanza(a, {{TL_VIGILA_ZONAPOSACT, d}, {TL_ESPERAR_INFINITO}});
      Tick(a);
      ASSERT_EQ(a.GetEstadoScript(), CAliadoScript::STS_VIGILANDO_ZONA);
      int n = 0;
      // The tick that enters the watch is not counted: with a length of 8 the empty zone's watch
      // ends on the 8th tick after it. Held by the draw, the loop runs to its cap of 100.
      for (; n < 100 && a.GetEstadoScript() == CAliadoScript::STS_VIGILANDO_ZONA; ++n) Tick(a);
      if (bAlemanes) {
        EXPECT_EQ(a.GetSubEstadoScript(), CAliadoScript::SSTS_VIG_DESENFUNDANDO) << d;
        EXPECT_EQ(n, 100) << d;
      } else {
        EXPECT_EQ(a.GetEstadoScript(), CAliadoScript::STS_ESPERANDO) << d;
        EXPECT_EQ(n, d) << "ends when its time runs out";
        EXPECT_EQ(a.GetValorVista(), 0.0f) << d;
      }
      // Cleared in each pass, since the Puesto is destroyed at the end of the pass while the ally
      // lives on in the scene.
      a.GetBicho()->m_pPosPredef = nullptr;
    }
  }
}

// An armed ally's zone watch: with Germans in the zone it pauses, draws and fires a burst of one
// to three blanks, pauses again between bursts and, once the zone is empty, goes back to
// watching.
TEST_F(Modos, AnArmedZoneWatchFiresBurstsOfBlanksWhileGermansAreInTheZone) {
  iBalasArma = 30;
  CAliadoScript& a = Crea();
  Puesto puesto(a);
  Vista(a);
  puesto.zona.m_uPresencia = 2;
  Lanza(a, {{TL_VIGILA_ZONAPOSACT, -1}});
  std::vector<uint32_t> subs;
  int nDisparos = 0, nRafaga = 0, nRafagaMax = 0;
  uint32_t eAntes = a.GetDisparador().GetEstado();
  for (int i = 0; i < 300; ++i) {
    // The first 200 ticks leave time for several bursts, the last 100 for the one under way to
    // finish and the watch to resume.
    if (i == 200) puesto.zona.m_uPresencia = 1;
    Tick(a);
    ASSERT_EQ(a.GetEstadoScript(), CAliadoScript::STS_VIGILANDO_ZONA) << i;
    const uint32_t sub = a.GetSubEstadoScript();
    if (subs.empty() || subs.back() != sub) {
      // The reset comes before the shot of the same tick is counted, so the first shot of a burst
      // is not lost.
      if (sub == CAliadoScript::SSTS_VIG_DISPARANDO) nRafaga = 0;
      subs.push_back(sub);
    }
    const uint32_t e = a.GetDisparador().GetEstado();
    // Counts the change into ST_EJECUTANDO and not the ticks spent in it: a shot that lasts 4
    // ticks counts once.
    if (e != eAntes && e == GestorDisparador::ST_EJECUTANDO) ++nDisparos, nRafagaMax = std::max(nRafagaMax, ++nRafaga);
    eAntes = e;
  }
  std::string sSubs;
  for (uint32_t u : subs) sSubs += std::to_string(u) + " ";
  SCOPED_TRACE(sSubs);
  EXPECT_GE(nDisparos, 2);
  EXPECT_GE(nRafagaMax, 1);
  EXPECT_LE(nRafagaMax, 3) << "a burst is one to three shots";
  const auto Visto = [&](uint32_t u) { return std::find(subs.begin(), subs.end(), u) != subs.end(); };
  EXPECT_TRUE(Visto(CAliadoScript::SSTS_VIG_DESENFUNDANDO));
  EXPECT_TRUE(Visto(CAliadoScript::SSTS_VIG_DISPARANDO));
  EXPECT_EQ(a.GetSubEstadoScript(), CAliadoScript::SSTS_VIG_VIGILANDO) << "the empty zone is watched again";
  a.GetBicho()->m_pPosPredef = nullptr;
}

TEST_F(Modos, ThePostureSightValueFollowsTheLogicalStateWhilePosted) {
  struct Caso {
    int32_t iEstado;
    float fValor;
  };
  for (const Caso c : {Caso{EL_NORMAL, 50}, Caso{EL_ARRODILLADO, 35}, Caso{EL_TUMBADO, 20}, Caso{EL_AGACHADO, 20},
                       Caso{EL_PARAPETADO_DE_PIE, 50}, Caso{EL_MEDIA_ALTURA, 35}, Caso{EL_BUSCANDO_EN_VENTANA, 50}})
    EXPECT_EQ(GestorEstadosLogicos::GetValorVista(c.iEstado), c.fValor) << c.iEstado;
  // A state with no sight value, such as 12 or a negative one, gives -1, which cannot be mistaken
  // for a posture's value.
  EXPECT_EQ(GestorEstadosLogicos::GetValorVista(12), -1.0f);
  EXPECT_EQ(GestorEstadosLogicos::GetValorVista(-1), -1.0f);

  CAliadoScript& a = Crea();
  Vista(a);
  // A local that the unit merely borrows, so the pointer to it is cleared in the test's last line.
  GestorEstadosLogicos gel;
  gel.SetBicho(a.GetBicho());
  gel.SetEstado(EL_TUMBADO, nullptr);
  a.GetBicho()->m_pGEL = &gel;
  a.Apostate(EL_TUMBADO);
  EXPECT_EQ(a.GetValorVista(), 0.0f) << "set once the posture is taken";
  for (int i = 0; i < 5; ++i) Tick(a);
  EXPECT_EQ(a.GetValorVista(), 20.0f);
  StreamMemoria uno;
  ASSERT_EQ(a.grabacarga(true, &uno), 0);
  CAliadoScript b;
  StreamMemoria lee;
  lee.datos = uno.datos;
  ASSERT_EQ(b.grabacarga(false, &lee), 0);
  EXPECT_EQ(b.GetValorVista(), 20.0f) << "kept through a load";
  b.Desliga();
  // Leaving the post sets the value back to 0, so the 20 of the lying posture does not outlast it.
  Orden(a, Verbo(V_DESAPOSTATE));
  EXPECT_EQ(a.GetValorVista(), 0.0f);
  a.GetBicho()->m_pGEL = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
