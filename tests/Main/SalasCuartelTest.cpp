// The barracks' rooms east of the truck room, each run headless on the sample from its start: the
// walrus chasing the penguin, the crocodile stalking and devouring a soldier at his post, the
// thief's wind-up rat drawing a soldier's ear, the missionary walking his member script past a
// soldier who stops him and sends him to his confinement point, and a soldier firing at a jeep
// with an allied driver until the driver leaves it, then checking it. Each traces its
// units a line a tick against its committed golden in tests/fixtures/mundo (written again with
// VELTA_ESCRIBE_DORADOS=1); nothing logs an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporCocodrilo.h"
#include "Juego/Comportamientos/ComporMuneco.h"
#include "Juego/Comportamientos/ComporPolares.h"
#include "Juego/Comportamientos/EstadosAleman.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Main/Programa.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

// One room's case: run once the mission has started, it ticks the world and writes its trace.
using FnSala = void (*)();
// Runs one room of the sample mission per test through the program's own WinMain, using a start
// hook that starts the mission and then calls the room function held here. That function finds its
// units by token, ticks the world in its own loop and leaves a text trace and lists of the states
// it saw in a global struct, since a plain function pointer can capture nothing. When WinMain has
// returned, Corre reports the failures and the test body checks the struct, so each test resets
// its struct before calling Corre.
FnSala g_fnSala = nullptr;
// Stays -1 when the start hook was not reached, which Corre tells apart from a mission that
// started with 0.
int32_t g_iResultado = -1;
std::vector<std::string> g_Fallos;

// The hook is taken out while ArrancaMision runs, so a start made inside that call cannot come
// back through here, and is put back before the room is played. The room is skipped unless the
// start returned 0 and there is a world, so room functions may use g_pMundo without testing it.
int32_t Arranque(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  CJuego::s_pfnArranquePrueba = Arranque;
  if (g_iResultado == 0 && g_pMundo && g_fnSala) g_fnSala();
  return g_iResultado;
}

// Gives null both for an unknown token and for a unit that is not a CBicho. The world pointer is
// not tested, so call it from a room function.
CBicho* Pieza(const char* szToken) { return dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, false)); }

// Null covers three cases: no unit, no behaviour, or a behaviour of another type. A caller that
// finds the result non-null therefore knows that the unit pointer it passed is valid too.
template <typename T>
T* ComporDe(CBicho* b) {
  return b ? dynamic_cast<T*>(b->m_pComportamiento) : nullptr;
}

// The soldier's reaction as the debug panel names it.
std::string Reaccion(const CAlemanScript& a) {
  const TEstadosAleman& e = a.Estados();
  std::string s = NombreEstadoAleman(TMaquinaAleman::STG, e.eGlobal);
  // The inner states are added for this global state alone, giving for example
  // "STG_INDEPENDIENTE:STI_DISPARANDO/SSTI_DIS_DISPARANDO" against a bare "STG_PATRULLANDO". In
  // other global states a change of inner state does not make a new entry in the reaction lists.
  if (e.eGlobal == STG_INDEPENDIENTE)
    s += std::string(":") + NombreEstadoAleman(TMaquinaAleman::STI, e.eIndep) + "/" +
         NombreEstadoAleman(TMaquinaAleman::SSTI, e.eSubIndep);
  return s;
}

// Appends v to the list when it differs from its last value.
template <typename T>
void Anota(std::vector<T>& l, const T& v) {
  // Repeats in a row collapse, but a value that comes back later is stored again: 100, 100, 85,
  // 100 becomes 100, 85, 100. The tests rely on this to see a unit return to its first state.
  if (l.empty() || l.back() != v) l.push_back(v);
}

// The arguments go through C varargs, so strings must be passed as char pointers and each type
// must match its format. Text beyond 299 characters is cut, and the closing newline would go with
// it.
std::string Linea(const char* szFormato, auto... args) {
  char sz[300];
  std::snprintf(sz, sizeof sz, szFormato, args...);
  return sz;
}

class SalasCuartel : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(scratch.path);
    // The room's ticks do not depend on this count: they are made inside the start hook by the
    // room's own loop.
    setenv("VELTA_QUIT_AFTER_FRAMES", "8", 1);
    g_iResultado = -1;
    g_Fallos.clear();
    CJuego::s_pfnArranquePrueba = Arranque;
  }
  void TearDown() override {
    CJuego::s_pfnArranquePrueba = nullptr;
    g_fnSala = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    // Goes back to the earlier directory while scratch still exists, as members are destroyed
    // after TearDown.
    fs::current_path(antes);
  }
  // Runs the sample with the room's case; its failures and any error line fail the test.
  void Corre(FnSala fn) {
    g_fnSala = fn;
    test_support::LogCapture log;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    // A failed ASSERT leaves Corre but not the test that called it, which goes on to check its
    // struct as it stands. No room failure is lost by leaving here, because the room runs only
    // after a result of 0.
    ASSERT_EQ(g_iResultado, 0);
    for (const std::string& f : g_Fallos) ADD_FAILURE() << f;
    // Looks for the text anywhere in the log, not just at the start of a line.
    EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  }
  test_support::ScratchDir scratch;
  fs::path antes;
};

// The trace must match the whole file, character for character. A golden that cannot be opened
// reads as empty and so fails against any trace with text in it.
void ComparaConDorado(const std::string& traza, const char* szFichero) {
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / szFichero;
  // Having the variable set is enough, whatever its value. The temporary stream closes at the end
  // of the statement, so the read below sees the complete new file and a rewriting run compares
  // the trace with itself.
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << traza;
  std::ifstream in(dorado);
  EXPECT_EQ(traza, std::string(std::istreambuf_iterator<char>(in), {})) << szFichero;
}

// ---- The walrus room ----

struct TMorsas {
  std::string traza;
  std::vector<int32_t> morsa, pinguino;  // their states, each once in the order seen
  bool bPinguinoObjetivo = false;        // the walrus went for the penguin
  std::vector<int32_t> vidas;            // the penguin's life, each value once
};
TMorsas g_Morsas;

void MiraMorsas() {
  CBicho *pMorsa = Pieza("MORSA"), *pPinguino = Pieza("PINGUINO_MORSA");
  auto* m = ComporDe<ComporMorsa>(pMorsa);
  auto* p = ComporDe<ComporPinguino>(pPinguino);
  if (!m || !p) return g_Fallos.push_back("no walrus or penguin in the walrus room");
  TMorsas& v = g_Morsas;
  // The length is fixed, with no early exit, because the golden holds one line for each tick.
  // States are sampled after the tick, so one entered and left within a single tick is not seen.
  for (int32_t t = 0; t < 1200; ++t) {
    g_pJuego->TickMundo();
    Anota(v.morsa, m->GetEstado());
    Anota(v.pinguino, p->GetEstado());
    Anota(v.vidas, pPinguino->m_iVida);
    // Latches: one tick with the penguin as target is enough, even if the walrus drops it later.
    v.bPinguinoObjetivo |= m->GetObjetivo() == pPinguino;
    v.traza += Linea("%d | morsa %d (%.1f %.1f) objetivo %s | pinguino %d (%.1f %.1f) vida %d\n", t, m->GetEstado(),
                     double(pMorsa->m_Pos.vPos.x), double(pMorsa->m_Pos.vPos.y),
                     m->GetObjetivo() ? m->GetObjetivo()->m_szToken : "-", p->GetEstado(),
                     double(pPinguino->m_Pos.vPos.x), double(pPinguino->m_Pos.vPos.y), pPinguino->m_iVida);
  }
}

TEST_F(SalasCuartel, TheWalrusGoesForThePenguinWhichFleesTurnsRoundAndWaits) {
  g_Morsas = TMorsas{};
  Corre(MiraMorsas);
  const TMorsas& v = g_Morsas;
  ComparaConDorado(v.traza, "morsas_cuartel.txt");
  using M = ComporMorsa;
  using P = ComporPinguino;
  // Guards the indexing below: a shorter list ends the test here and prints the trace.
  ASSERT_GE(v.morsa.size(), 3u) << v.traza;
  EXPECT_EQ(v.morsa[0], M::E_SIGUE_RUTA) << "on its round";
  EXPECT_EQ(v.morsa[1], M::E_APROXIMACION_TARGET) << "it goes for the penguin it sees";
  EXPECT_TRUE(v.bPinguinoObjetivo);
  EXPECT_NE(std::find(v.morsa.begin(), v.morsa.end(), M::E_ATACA), v.morsa.end()) << "it bites";
  ASSERT_GE(v.pinguino.size(), 3u) << v.traza;
  EXPECT_EQ(v.pinguino[0], P::E_ESPERA_SENTADO);
  EXPECT_EQ(v.pinguino[1], P::E_SAL_CORRIENDO) << "it flees";
  EXPECT_EQ(v.pinguino[2], P::E_ESPERA_A_SALVO) << "it turns round and waits";
  // Six bites bring 100 down to 10, and the seventh finds less than 15 left and ends at 0. Exact
  // equality also rules out any healing and two bites landing in the same tick.
  EXPECT_EQ(v.vidas, (std::vector<int32_t>{100, 85, 70, 55, 40, 25, 10, 0})) << "each bite takes 15, until none is left";
  EXPECT_EQ(v.morsa.back(), M::E_SIGUE_RUTA) << "back to its round once it has no target";
}

// ---- The crocodile room ----

struct TCocodrilo {
  std::string traza;
  std::vector<int32_t> estados;
  int32_t iVidaAntes = 0, iVidaDespues = 0;
  bool bMuerto = false;
};
TCocodrilo g_Cocodrilo;

void MiraCocodrilo() {
  CBicho *pCoco = Pieza("COCODRILO"), *pSoldado = Pieza("ALEMAN_COCODRILO");
  auto* c = ComporDe<ComporCocodrilo>(pCoco);
  auto* a = ComporDe<CAlemanScript>(pSoldado);
  if (!c || !a) return g_Fallos.push_back("no crocodile or soldier in the crocodile room");
  TCocodrilo& v = g_Cocodrilo;
  v.iVidaAntes = pSoldado->m_iVida;
  // Stops after the tick in which the soldier is first flagged dead, or after 1500. That last tick
  // is still noted and traced, so the crocodile's return to its route, which the test expects as
  // the final state, has to be visible by then.
  for (int32_t t = 0; t < 1500 && !v.bMuerto; ++t) {
    g_pJuego->TickMundo();
    Anota(v.estados, c->GetEstado());
    v.bMuerto = (pSoldado->m_uFlagsBicho & FL_BICHO_MUERTO) != 0;
    v.traza += Linea("%d | cocodrilo %s (%.1f %.1f) victima %s | soldado %s vida %d\n", t,
                     ComporCocodrilo::NombreEstado(c->GetEstado()), double(pCoco->m_Pos.vPos.x),
                     double(pCoco->m_Pos.vPos.y), c->GetVictima() ? c->GetVictima()->m_szToken : "-",
                     Reaccion(*a).c_str(), pSoldado->m_iVida);
  }
  v.iVidaDespues = pSoldado->m_iVida;
}

TEST_F(SalasCuartel, TheCrocodileStalksTheSoldierAtHisPostAndDevoursHim) {
  g_Cocodrilo = TCocodrilo{};
  Corre(MiraCocodrilo);
  const TCocodrilo& v = g_Cocodrilo;
  ComparaConDorado(v.traza, "cocodrilo_cuartel.txt");
  using C = ComporCocodrilo;
  // Comparing the whole list means that no state may be skipped, added or visited again before the
  // soldier dies.
  EXPECT_EQ(v.estados, (std::vector<int32_t>{C::SIGUIENDO_RUTA, C::ACECHANDO, C::ATACANDO, C::ZAMPANDO, C::SIGUIENDO_RUTA}))
      << "on its route it takes the soldier standing at his post, stalks him on dry land, runs at him and eats him";
  EXPECT_GT(v.iVidaAntes, 0);
  EXPECT_LE(v.iVidaDespues, 0) << "the bite takes his whole life";
  EXPECT_TRUE(v.bMuerto) << v.traza;
}

// ---- The rat room ----

struct TRata {
  std::string traza;
  std::vector<int32_t> estados;
  std::vector<std::string> reacciones;
  // Holds what DaOrden returned; the test expects 0, so the initial -1 fails if the room never got
  // as far as the order.
  int32_t iEntregada = -1;
  bool bDeVuelta = false;
};
TRata g_Rata;

void MiraRata() {
  CBicho *pRatero = Pieza("RATERO"), *pRata = Pieza("RATA"), *pSoldado = Pieza("ALEMAN_RATA");
  auto* r = ComporDe<ComporMuneco>(pRata);
  auto* a = ComporDe<CAlemanScript>(pSoldado);
  CMapaSectores* mapa = pRatero ? g_pMundo->GetMapaSectores(pRatero->m_iEscenario) : nullptr;
  if (!pRatero || !r || !a || !mapa) return g_Fallos.push_back("no thief, rat or soldier in the rat room");
  TRata& v = g_Rata;
  for (int32_t t = 0; t < 20; ++t) g_pJuego->TickMundo();
  TOrdenUsuario o;
  o.eVerbo = V_USA_MUNECO;
  // The destination is a point together with its sector, looked up in the map of the scenario the
  // thief is in.
  o.u.pos = {{18640, 200, 0}, mapa->GetSector2D(18640, 200)};
  v.iEntregada = g_pJuego->DaOrden(pRatero, &o);
  for (int32_t t = 0; t < 1200; ++t) {
    g_pJuego->TickMundo();
    Anota(v.estados, r->GetEstado());
    Anota(v.reacciones, Reaccion(*a));
    // Only the top byte of the soldier's angle is traced: 0x40000000 prints as 64, and a turn that
    // leaves that byte unchanged does not show. The flag after "dentro" is 1 inside any container;
    // whether that is the thief is checked after the loop.
    v.traza += Linea("%d | rata %d (%.1f %.1f) dentro %d | soldado %s angulo %u\n", t, r->GetEstado(),
                     double(pRata->m_Pos.vPos.x), double(pRata->m_Pos.vPos.y), pRata->m_pContenidoEn ? 1 : 0,
                     Reaccion(*a).c_str(), pSoldado->m_aAngulo >> 24);
  }
  v.bDeVuelta = pRata->m_pContenidoEn == pRatero;
}

TEST_F(SalasCuartel, TheRatRunsOutPastTheSoldierWhoTurnsToItsNoiseAndComesBack) {
  g_Rata = TRata{};
  Corre(MiraRata);
  const TRata& v = g_Rata;
  ComparaConDorado(v.traza, "rata_cuartel.txt");
  using R = ComporMuneco;
  EXPECT_EQ(v.iEntregada, 0);
  EXPECT_EQ(v.estados, (std::vector<int32_t>{R::ST_INACTIVO, R::ST_YENDO_DESTINO, R::ST_DISTRAYENDO,
                                             R::ST_VOLVIENDO_RATERO, R::ST_INACTIVO}))
      << "out to its point, its noise, back to the thief";
  EXPECT_TRUE(v.bDeVuelta) << "in RATERO's backpack again";
  ASSERT_GE(v.reacciones.size(), 3u);
  EXPECT_EQ(v.reacciones[0], "STG_PATRULLANDO");
  // rfind with position 0 can match only at the start, so this is a prefix test. The part after
  // the slash is left open here, though the golden trace still fixes it.
  EXPECT_EQ(v.reacciones[1].rfind("STG_INDEPENDIENTE:STI_ATENDIENDO_ENCARANDO_SONIDO/", 0), 0u) << "he turns to its noise";
  EXPECT_EQ(v.reacciones.back(), "STG_PATRULLANDO") << "and goes back to his post's state";
}

// ---- The missionary's room ----

struct TMisionero {
  std::string traza;
  std::vector<uint32_t> modos, estados, scripts;
  TVector3 vFin{0, 0, 0};
  std::vector<std::string> reacciones;
};
TMisionero g_Misionero;

void MiraMisionero() {
  CBicho *pMisionero = Pieza("MISIONERO"), *pSoldado = Pieza("ALEMAN_MISION"), *pNino = Pieza("NINO_CUARTEL");
  auto* m = ComporDe<CAliadoScript>(pMisionero);
  auto* a = ComporDe<CAlemanScript>(pSoldado);
  if (!m || !a || !pNino) return g_Fallos.push_back("no missionary, child or soldier in the missionary's room");
  TMisionero& v = g_Misionero;
  for (int32_t t = 0; t < 1500; ++t) {
    g_pJuego->TickMundo();
    Anota(v.modos, m->GetModo());
    // Each state is noted only in the mode it belongs to, so a value left over from the other mode
    // does not enter the list. If he leaves a mode and returns to it in the same state, that state
    // gets no second entry, since the list's last value has not changed.
    if (m->GetModo() == CAliadoScript::MOD_INDEPENDIENTE) Anota(v.estados, m->GetEstadoIndep());
    if (m->GetModo() == CAliadoScript::MOD_SCRIPT) Anota(v.scripts, m->GetEstadoScript());
    Anota(v.reacciones, Reaccion(*a));
    v.traza += Linea("%d | misionero modo %u script %u indep %u (%.1f %.1f) vis %x ign %d | soldado %s | nino (%.1f %.1f)\n",
                     t, m->GetModo(), m->GetEstadoScript(), m->GetEstadoIndep(), double(pMisionero->m_Pos.vPos.x),
                     double(pMisionero->m_Pos.vPos.y), pMisionero->m_uFlagsVisibilidad[0],
                     (pMisionero->m_uFlagsBicho & FL_BICHO_IGNORABLE) ? 1 : 0, Reaccion(*a).c_str(),
                     double(pNino->m_Pos.vPos.x), double(pNino->m_Pos.vPos.y));
  }
  v.vFin = pMisionero->m_Pos.vPos;
}

TEST_F(SalasCuartel, TheMissionaryWalksHisScriptPastTheSoldierWhoStopsHimAndSendsHimToHisConfinementPoint) {
  g_Misionero = TMisionero{};
  Corre(MiraMisionero);
  const TMisionero& v = g_Misionero;
  ComparaConDorado(v.traza, "misionero_cuartel.txt");
  using A = CAliadoScript;
  EXPECT_EQ(v.modos, (std::vector<uint32_t>{A::MOD_INDEPENDIENTE, A::MOD_SCRIPT, A::MOD_INDEPENDIENTE}))
      << "his member script, broken off by the soldier";
  EXPECT_NE(std::find(v.scripts.begin(), v.scripts.end(), uint32_t(A::STS_YENDO_A_POSICION)), v.scripts.end())
      << "its walk line";
  // These four must stand next to each other in the list, with no other state between them. What
  // comes before or after is free, so his states from before the script do not matter.
  const std::vector<uint32_t> kReganado = {A::STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN, A::STI_MISIONERO_SIENDO_REGANADO,
                                           A::STI_MISIONERO_YENDO_A_PUNTO_DE_CONFINAMIENTO,
                                           A::STI_MISIONERO_ESTANDO_EN_PUNTO_DE_CONFINAMIENTO};
  EXPECT_NE(std::search(v.estados.begin(), v.estados.end(), kReganado.begin(), kReganado.end()), v.estados.end())
      << "stopped, talked to, sent to his confinement point";
  ASSERT_GE(v.reacciones.size(), 3u);
  EXPECT_EQ(v.reacciones[1], "STG_INDEPENDIENTE:STI_ATENDIENDO_MISIONERO/SSTI_ATM_YENDO_HASTA_MISIONERO");
  EXPECT_EQ(v.reacciones[2], "STG_INDEPENDIENTE:STI_ATENDIENDO_MISIONERO/SSTI_ATM_ECHANDO_CHARLA");
  // The distance is taken after the last tick. Ending 9 and 12 units off gives 15 and passes; 12
  // and 16 off gives exactly 20 and fails.
  EXPECT_LT(std::hypot(v.vFin.x - 19540.0f, v.vFin.y - 40.0f), 20.0f) << "he walked to his confinement point";
}

// ---- The jeep room ----

struct TJeep {
  std::string traza;
  bool bSalio = false;
  int32_t iDisparando = 0;  // ticks he fired at the jeep
  std::vector<std::string> reacciones;
};
TJeep g_Jeep;

void MiraJeep() {
  CBicho *pJeep = Pieza("JEEP_CUARTEL"), *pChofer = Pieza("CHOFER"), *pSoldado = Pieza("ALEMAN_JEEP");
  auto* a = ComporDe<CAlemanScript>(pSoldado);
  // The jeep and the driver need tests of their own, as no behaviour is fetched from them that
  // would reveal a missing unit.
  if (!pJeep || !pChofer || !a) return g_Fallos.push_back("no jeep, driver or soldier in the jeep room");
  TJeep& v = g_Jeep;
  for (int32_t t = 0; t < 1500; ++t) {
    // The driver leaves the jeep under fire (placed aboard by the mission, no action of his holds it).
    if (t == 300 && pChofer->m_pUsoHabitaculo) v.bSalio = pChofer->m_pUsoHabitaculo->Salir(1);
    g_pJuego->TickMundo();
    Anota(v.reacciones, Reaccion(*a));
    // Adds 1 for a tick in which he is in the firing state and his target is the jeep itself;
    // firing at anything else, such as the driver on foot, does not count.
    v.iDisparando += a->Estados().eIndep == STI_DISPARANDO && a->TargetDisparando().GetBicho() == pJeep;
    const CBicho* pBlanco = a->TargetDisparando().GetBicho();
    v.traza += Linea("%d | soldado %s (%.1f %.1f) blanco %s | jeep vis %x | chofer vida %d vis %x\n", t,
                     Reaccion(*a).c_str(), double(pSoldado->m_Pos.vPos.x), double(pSoldado->m_Pos.vPos.y),
                     pBlanco ? pBlanco->m_szToken : "-", pJeep->m_uFlagsVisibilidad[0], pChofer->m_iVida,
                     pChofer->m_uFlagsVisibilidad[0]);
  }
}

TEST_F(SalasCuartel, TheSoldierFacesTheOccupiedJeepFiresAtItAndGoesToCheckIt) {
  g_Jeep = TJeep{};
  Corre(MiraJeep);
  const TJeep& v = g_Jeep;
  ComparaConDorado(v.traza, "jeep_cuartel.txt");
  EXPECT_TRUE(v.bSalio);
  EXPECT_EQ(v.reacciones, (std::vector<std::string>{"STG_PATRULLANDO", "STG_INDEPENDIENTE:STI_DISPARANDO/SSTI_DIS_DISPARANDO",
                                                    "STG_INDEPENDIENTE:STI_ATENDIENDO_HAB_VACIO/SSTI_AHV_YENDO_HASTA_HAB",
                                                    "STG_INDEPENDIENTE:STI_ATENDIENDO_HAB_VACIO/SSTI_AHV_EXAMINANDO",
                                                    "STG_PATRULLANDO"}))
      << "he fires at the jeep while he sees it occupied, then goes to check it";
  // The figure fits ticks 1 to 299: the first entry, STG_PATRULLANDO, takes tick 0, and the driver
  // leaves at tick 300. Moving that tick changes this number as well as the golden.
  EXPECT_EQ(v.iDisparando, 299) << "from the tick he sees it to the driver's leaving";
}

}  // namespace

}  // namespace VELTA_UNICO
