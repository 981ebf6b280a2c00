// The end of a mission: VIPs escaping into the escape zone, targets, aborted and achieved flags,
// the messages and their delays and priorities, the demo mode; and the score's marks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Msb/NivelDificultad.h"
#include "IntendenciaPrueba.h"
#include "Juego/Mundo/Impacto.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace intendencia_prueba;
using mundo_prueba::BichoFalso;

// Zone HUIDA wraps map zone DENTRO of CASA. A unit at (100, 100) counts as inside it and one at
// (20, 20) as outside, which is how the tests move a VIP in and out. The text is only a fragment:
// each test splices it in after its own opening bracket.
const std::string kZonas = ".ZONAS ( [ .NOMBRE HUIDA .LISTA_MAPZON ( [ .ESC CASA .ZON DENTRO ] ) ] ) ";

// Scope guard for the global difficulty level, so a case cannot leak its level into the next one.
// Nested guards unwind in reverse order and end at the level found before the first.
struct Nivel {
  // The initialiser runs before the constructor body, so it still reads the old level.
  uint32_t uAntes = GetNivelDificultad();
  explicit Nivel(uint32_t u) { SetNivelDificultad(u); }
  ~Nivel() { SetNivelDificultad(uAntes); }
};

struct FinalMision : MundoIntendencia {
  // Ticks until the trace gets its first line (at most n); -1 when none.
  int TicksHastaFinal(CIntendencia& i, int n) {
    // The trace is not cleared here: a line left in it from before would make the first tick count
    // as the hit, returning 1.
    for (int t = 1; t <= n; ++t) {
      i.Run();
      if (!traza.empty()) return t;
    }
    return -1;
  }
};

}  // namespace

TEST_F(FinalMision, VipsThatEscapeIntoTheZoneWinAtOnce) {
  BichoFalso* vip = Bicho("COMANDO", 20, 20);
  CIntendencia& i =
      Lee("[ " + kZonas + ".FINMISION [ .ZONA_HUIDA HUIDA .BICHOSVIP ( [ .BICHO COMANDO .TIENEQUEHUIR 1 ] ) ] ]");
  Ticks(i, 5);
  EXPECT_TRUE(traza.empty());
  Mueve(vip, 100, 100);
  i.Run();
  EXPECT_EQ(traza, (std::vector<std::string>{"final 3 Mision cumplida 0"}));
  Ticks(i, 5);
  EXPECT_EQ(traza.size(), 1u) << "once only";
}

TEST_F(FinalMision, ForgottenTargetsAreWarnedOnEachEntry) {
  BichoFalso* vip = Bicho("COMANDO", 20, 20);
  BichoFalso* hans = Bicho("HANS", 30, 30, ALEMAN);
  CIntendencia& i = Lee("[ " + kZonas +
                        ".FINMISION [ .ZONA_HUIDA HUIDA .OBJETIVOS ( HANS ) .BICHOSVIP ( [ .BICHO COMANDO .TIENEQUEHUIR 1 "
                        "] ) ] ]");
  const std::string aviso = "final 1 Quedan objetivos por cumplir 0";
  i.Run();
  Mueve(vip, 100, 100);
  // Three ticks inside give a single warning, because it is tied to entering the zone and not to
  // staying there. One tick outside is enough to arm it again.
  Ticks(i, 3);
  EXPECT_EQ(traza, (std::vector<std::string>{aviso}));
  Mueve(vip, 20, 20);
  i.Run();
  Mueve(vip, 100, 100);
  i.Run();
  EXPECT_EQ(traza, (std::vector<std::string>{aviso, aviso}));
  // The target dies: the next tick in the zone wins.
  hans->m_uFlagsBicho |= FL_BICHO_MUERTO;
  i.NotificaMuerteBicho(hans);
  i.Run();
  EXPECT_EQ(traza.back(), "final 3 Mision cumplida 0");
}

// A VIP dying warns after 100 ticks, except at the easiest level; all VIPs dead fail the mission
// after 100 ticks.
TEST_F(FinalMision, DeadVipsWarnAndFailAfterTheirDelay) {
  // An iTick of -1 means that no message comes within the 150 ticks tried; the text is then not
  // compared.
  struct Caso {
    uint32_t uNivel;
    bool bMuerenTodos;
    int iTick;
    const char* final;
  } casos[] = {
      {NORMAL, false, 100, "final 1 Ha caido un hombre imprescindible 0"},
      {FACIL, false, -1, ""},
      {NORMAL, true, 100, "final 2 Mision fallada: no queda nadie 0"},
      {FACIL, true, 100, "final 2 Mision fallada: no queda nadie 0"},
  };
  int k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.uNivel) + (c.bMuerenTodos ? " all" : " one"));
    Nivel nivel(c.uNivel);
    traza.clear();
    ++k;
    // Tokens differ in each case (A1 and B1, then A2 and B2), so a mission never names the units
    // killed in an earlier case.
    BichoFalso* a = Bicho(("A" + std::to_string(k)).c_str(), 20, 20);
    BichoFalso* b = Bicho(("B" + std::to_string(k)).c_str(), 20, 20);
    CIntendencia& i = Lee("[ " + kZonas + ".FINMISION [ .ZONA_HUIDA HUIDA .BICHOSVIP ( [ .BICHO " + a->m_szToken +
                          " .TIENEQUEHUIR 1 ] [ .BICHO " + b->m_szToken + " .TIENEQUEHUIR 1 ] ) ] ]");
    // One tick with both VIPs alive comes first; the 100 ticks are counted from the deaths that
    // follow.
    i.Run();
    // Only the flag is set, with no death notification: the mission logic has to find the dead VIP
    // by itself while it runs.
    a->m_uFlagsBicho |= FL_BICHO_MUERTO;
    if (c.bMuerenTodos) b->m_uFlagsBicho |= FL_BICHO_MUERTO;
    EXPECT_EQ(TicksHastaFinal(i, 150), c.iTick);
    if (c.iTick > 0) {
      // When both die together the trace holds the failure alone, without the warning for a single
      // fallen VIP.
      EXPECT_EQ(traza, (std::vector<std::string>{c.final}));
    }
  }
}

// A higher message prepared while another waits: the waiting one (not accumulable, more than 25
// ticks left) is not sent when the new one has no delay; the new one is sent at once.
TEST_F(FinalMision, AHigherPriorityMessageOvertakesAWaitingOne) {
  CIntendencia& i = Lee("[ .FINMISION [ ] ]");
  CFinalMision& f = *i.GetFinalMision();
  // Row 2 has a delay of 100 ticks: after 40 of them 60 remain, still above the limit of 25 under
  // which a waiting message is treated differently.
  f.PreparaMensaje(2);
  Ticks(i, 40);
  EXPECT_TRUE(f.m_bHayMsgRetardado);
  EXPECT_EQ(f.m_iTiempoRetardo, 60);
  f.PreparaMensaje(9);
  EXPECT_EQ(traza, (std::vector<std::string>{"final 3 Mision cumplida 0"}));
  EXPECT_FALSE(f.m_bHayMsgRetardado);
  // 100 ticks outlast the 60 that were left, so the overtaken message would show up here if it
  // were still pending.
  Ticks(i, 100);
  EXPECT_EQ(traza.size(), 1u);
  // A lower one waits behind a pending one and, accumulable, is only counted.
  CFinalMision g;
  // This object is not read from a mission, so the test switches it on by hand.
  g.m_bActivo = 1;
  g.PreparaMensaje(3);  // priority 5, delay 100
  g.PreparaMensaje(6);  // priority 1, accumulable
  EXPECT_EQ(g.m_Acumulados, (std::vector<int32_t>{3}));
  // An unknown id prepares row 0.
  g.PreparaMensaje(77);
  EXPECT_EQ(g.m_aMensajes[0].bPreparado, 1);
}

TEST_F(FinalMision, AnAbortedFlagShowsItsOwnTextFromTheMissionTable) {
  Bicho("COMANDO", 20, 20);
  test_support::LogCapture log;
  // The aborted list is read in pairs of flag and text: OTRO with IT00, FALLO with AB01. SUELTO
  // has no partner, so it is reported and dropped, leaving 2 pairs.
  CIntendencia& i = Lee(
      "[ " + kZonas +
      ".FLAGS ( FALLO OTRO ) .FINMISION [ .ZONA_HUIDA HUIDA .BICHOSVIP ( [ .BICHO COMANDO .TIENEQUEHUIR 1 ] ) "
      ".OBJETIVOS_ESPECIALES [ .FLAGS_ABORTADOS ( OTRO IT00 FALLO AB01 SUELTO ) ] ] ]");
  EXPECT_TRUE(log.contains("ERR: mal configurada en intendencia la lista de flags y mensajes de OBES abortados.\n"));
  EXPECT_EQ(i.GetFinalMision()->m_nAbortados, 2);
  Ticks(i, 3);
  // FALLO belongs to the second pair, so the text shown must be that of AB01, after the usual 100
  // ticks.
  i.GetFlags()->SetFlag("FALLO", true);
  EXPECT_EQ(TicksHastaFinal(i, 150), 100);
  EXPECT_EQ(traza, (std::vector<std::string>{"final 1 El objetivo se ha perdido 0"}));
}

TEST_F(FinalMision, TheAchievedFlagAndTheDemoModeDecideTheVictory) {
  // The VIP stands in the zone from the start, so only the special objective holds the victory
  // back.
  Bicho("COMANDO", 100, 100);
  CIntendencia& i = Lee("[ " + kZonas +
                        ".FLAGS ( HECHO ) .MODODEMO [ .HAYMODODEMO 1 .TIEMPODEMO 50 .EVENTOALINICIO DEMO ]"
                        " .FINMISION [ .ZONA_HUIDA HUIDA .BICHOSVIP ( [ .BICHO COMANDO .TIENEQUEHUIR 1 ] ) "
                        ".OBJETIVOS_ESPECIALES [ .FLAG_CONSEGUIDO HECHO ] ] ]");
  Ticks(i, 5);
  EXPECT_TRUE(traza.empty()) << "the special objectives are not achieved";
  i.GetFlags()->SetFlag("HECHO", true);
  // 200 ticks are four times the demo's 50, yet the remaining count stays at 50 and no victory
  // message appears: the demo screen takes its place.
  Ticks(i, 200);
  EXPECT_EQ(traza, (std::vector<std::string>{"pantalla DEMO"})) << "the demo starts once and never ends";
  EXPECT_TRUE(i.m_ModoDemo.m_bEnMarcha);
  EXPECT_EQ(i.m_ModoDemo.m_iTicksRestantes, 50);
}

TEST_F(FinalMision, AMissingUnitTurnsTheLogicOff) {
  Bicho("COMANDO", 100, 100);
  test_support::LogCapture log;
  CIntendencia& i = Lee("[ " + kZonas +
                        ".FINMISION [ .ZONA_HUIDA HUIDA .OBJETIVOS ( NADIE ) .BICHOSVIP ( [ .BICHO COMANDO ] ) ] ]");
  Ticks(i, 3);
  // One error over three ticks: the first failed search for NADIE turns the logic off, so it is
  // not repeated, and the VIP already in the zone does not win.
  EXPECT_EQ(log.count("ERR: NO SE HA ENCONTRADO UN BICHO EN FINAL MISION DE INTENDENCIA\n"), 1);
  EXPECT_FALSE(i.GetFinalMision()->m_bActivo);
  EXPECT_TRUE(traza.empty());
  Lee("[ .FINMISION [ .DESACTIVAR_FINMISION 1 .BICHOSVIP ( [ .BICHO COMANDO ] ) ] ]");
  EXPECT_FALSE(IntendenciaActiva()->GetFinalMision()->m_bActivo);
}

// ---- Score ----

// The partial marks against a reference computed apart (tools/fixtures/make_notas_score.py).
TEST(ScoreIntendencia, PartialMarksMatchTheReference) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/intendencia/notas_parciales.txt");
  ASSERT_TRUE(in);
  std::string linea;
  int n = 0;
  while (std::getline(in, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream s(linea);
    // Fields are read as 64 bits and narrowed only for the call, so the expected mark is compared
    // at full width.
    int64_t a, b, v, esperada;
    s >> a >> b >> v >> esperada;
    EXPECT_EQ(CScoreIntendencia::NotaParcial(int32_t(a), int32_t(b), int32_t(v)), esperada) << linea;
    ++n;
  }
  // Without this an empty or truncated fixture would pass, as the loop would compare little or
  // nothing.
  EXPECT_GT(n, 100);
}

TEST_F(FinalMision, TheScoreReadsItsLevelsBoundsAndWeights) {
  // With all five weights at 1 the final mark is the plain average of the partial ones.
  entorno.Parametros(
      "[ .DATOS_POR_NOMBRE ( (PONDERACION_DANO_RECIBIDO INT 1) (PONDERACION_BAJAS_ENEMIGAS INT 1) "
      "(PONDERACION_BAJAS_ENEMIGAS_SIN_DISPARAR INT 1) (PONDERACION_MEDIA_VECES_VISTO INT 1) "
      "(PONDERACION_TIEMPO_EMPLEADO INT 1) ) ]");
  // NORMAL is complete, DIFICIL has only its first field and FACIL has no record; the last two
  // serve the failure cases at the end.
  const std::string score =
      ".SCORE ( [ .DIFICULTAD NORMAL .DANO_RECIBIDO ( 100 0 ) .BAJAS ( 0 10 ) .BAJAS_SIN_DISPARO ( 0 4 ) "
      ".VECES_VISTO ( 10 0 ) .TIEMPO_EMPLEADO ( [ .HORAS 0 .MINUTOS 30 .SEGUNDOS 0 ] [ .HORAS 0 .MINUTOS 10 "
      ".SEGUNDOS 0 ] ) ] [ .DIFICULTAD DIFICIL .DANO_RECIBIDO ( 1 0 ) ] )";
  Nivel normal(NORMAL);
  CIntendencia& i = Lee("[ " + score + " ]");
  CScoreIntendencia& s = *i.GetScore();
  // Times are kept in ticks, 25 per second: 30 minutes are 1800 * 25 = 45000 and 10 minutes are
  // 15000.
  EXPECT_EQ((s.m_aPares[CScoreIntendencia::TIEMPO_EMPLEADO]), (std::array<int32_t, 2>{45000, 15000}));
  // (45000 - 18000) / 6000 = 4.5, cut to 4, where 6000 is a fifth of the span between the bounds.
  s.m_iTicks = 18000;
  EXPECT_EQ(s.NotaTiempo(), 4);
  // Slower than the worst bound of 45000, and the time mark is still 1, not 0.
  s.m_iTicks = 60000;
  EXPECT_EQ(s.NotaTiempo(), 1);
  EXPECT_EQ(s.NotaSinDisparo(), 5) << "no German died";
  // Hits between classes count; a German hitting a German does not.
  BichoFalso* comando = Bicho("COMANDO", 1, 1);
  BichoFalso* hans = Bicho("HANS", 1, 1, ALEMAN);
  BichoFalso* fritz = Bicho("FRITZ", 1, 1, ALEMAN);
  // The silent hit is given no amount; the 40 points of damage expected for it are half of this
  // initial life.
  hans->m_iVidaInicial = 80;
  TImpacto silencioso;
  silencioso.iTipo = 2, silencioso.iModo = 1;
  i.NotificaImpacto(comando, hans, &silencioso);
  TImpacto bala;
  bala.iModo = 0, bala.iCantidad = 30;
  i.NotificaImpacto(hans, comando, &bala);
  i.NotificaImpacto(hans, fritz, &bala);
  EXPECT_EQ(s.m_aiDanoDado[0], 40);
  EXPECT_EQ(s.m_aiDanoRecibido[0], 30);
  EXPECT_EQ(s.m_iImpactosSilenciosos, 1);
  EXPECT_EQ(s.m_aiImpactosDados[2], 1) << "the German-on-German hit counts nothing";
  i.NotificaMuerteBicho(hans);
  EXPECT_EQ(s.m_aiMuertes[2], 1);
  EXPECT_EQ(s.m_iAlemanesSinDisparo, 1);
  // One silent hit against one dead German keeps the top mark; the death of fritz, hit only by the
  // bullet, makes it one against two.
  EXPECT_EQ(s.NotaSinDisparo(), 5);
  i.NotificaMuerteBicho(fritz);
  EXPECT_EQ(s.NotaSinDisparo(), 0) << "fewer silent hits than enemy casualties";
  // s1: 30 of (100, 0): (100 - 30) / 20 = 3.5 -> 3; s2: 2 of (0, 10) -> 1; s3 0; s4: 0 of (10, 0) -> 5;
  // s5: 60000 ticks -> 1. (3 + 1 + 0 + 5 + 1) / 5 = 2.
  EXPECT_EQ(s.Nota(), 2);
  PuntuacionMision p;
  ASSERT_TRUE(i.DamePuntuacion(p));
  // The 3 is damage received, the 0 silent kills, the 5 times seen and the last 2 the overall
  // mark; time and casualties both give 1.
  EXPECT_EQ(p.aValoraciones, (std::array<uint8_t, NUM_VALORACIONES_MISION>{1, 3, 1, 0, 5, 2}));
  EXPECT_EQ(p.iTicks, 60000u);
  i.CuentaCargaPartida();
  i.CuentaVecesVisto();
  ASSERT_TRUE(i.DamePuntuacion(p));
  EXPECT_EQ(p.iCuenta, 1u);
  EXPECT_EQ(s.NotaVisto(), 4) << "(10 - 1) / 2";
  int32_t h, mi, se;
  // One hour is 90000 ticks, a minute 1500 and a second 25, so this is 1:02:03, packed below as
  // 10203.
  s.m_iTicks = 90000 + 1500 * 2 + 25 * 3;
  s.GetTiempo(h, mi, se);
  EXPECT_EQ(h * 10000 + mi * 100 + se, 10203);
  {
    test_support::LogCapture log;
    entorno.Parametros("[ .DATOS_POR_NOMBRE ( (PONDERACION_DANO_RECIBIDO INT 0) ) ]");
    // 255 stands for no mark: here the only weight given is 0.
    EXPECT_EQ(s.Nota(), 255);
    EXPECT_TRUE(log.contains("PONDERACION_"));
  }
  // The level's record lacks fields: the error flag makes the mark 255.
  Nivel dificil(DIFICIL);
  test_support::LogCapture log;
  EXPECT_EQ(Lee("[ " + score + " ]").GetScore()->Nota(), 255);
  EXPECT_TRUE(log.contains("No se ha encontrado el campo BAJAS en el SCORE de intendencia.\n"));
  // No record exists for this level, which is reported with a different message from that of an
  // incomplete record.
  Nivel facil(FACIL);
  EXPECT_EQ(Lee("[ " + score + " ]").GetScore()->Nota(), 255);
  EXPECT_TRUE(log.contains("No se ha podido cargar correctamente el SCORE de Intendencia"));
}

TEST(ScoreIntendencia, HoursAreComputedWideAndClamped) {
  mundo_prueba::EntornoMundo entorno;
  Nivel normal(NORMAL);
  // 100000 hours are 9000000000 ticks, far past 32 bits, so the bound must be clamped and not
  // wrap. The second time lacks its seconds, which sets the error flag without undoing the first
  // bound.
  mundo_prueba::Documento doc(
      "[ .S ( [ .DIFICULTAD NORMAL .DANO_RECIBIDO ( 1 0 ) .BAJAS ( 0 1 ) .BAJAS_SIN_DISPARO ( 0 1 ) .VECES_VISTO ( 1 0 ) "
      ".TIEMPO_EMPLEADO ( [ .HORAS 100000 .MINUTOS 0 .SEGUNDOS 0 ] [ .HORAS 0 .MINUTOS 0 ] ) ] ) ]");
  CScoreIntendencia s;
  test_support::LogCapture log;
  s.Init(doc.Raiz()->GetTagged("S"));
  EXPECT_EQ(s.m_aPares[CScoreIntendencia::TIEMPO_EMPLEADO][0], INT32_MAX);
  EXPECT_TRUE(s.m_bError);
  EXPECT_TRUE(log.contains("Faltan campos en la hora del campo TIEMPO_EMPLEADO en el score"));
}

}  // namespace VELTA_UNICO
