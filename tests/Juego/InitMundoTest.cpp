// The world built from a MUNDO section: the fixture read as text and as binary MSB gives the same
// world with its lists as the end-of-Init pass leaves them; every step's failure (from data, from
// the fakes, from a failed allocation) answers RET_FAIL with its line and leaves nothing alive.
#include <gtest/gtest.h>

#include <filesystem>

#include "Base/Msb/NivelDificultad.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "MundoPrueba.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

constexpr const char* kCarpeta = "DATA\\MISIONES\\MUESTRA\\";

// Keeps the list's own order, so the comparisons check the order of entry as well as who is in the
// list.
std::vector<std::string> Tokens(const CLista<IBicho*>& l) {
  std::vector<std::string> v;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) v.push_back(n->m_Elemento->m_szToken);
  return v;
}

// Changes the first occurrence only. A pattern that is not there fails the test; otherwise an
// edited fixture could turn a failure case into a plain run without notice.
std::string Reemplaza(std::string texto, const std::string& de, const std::string& a) {
  const size_t p = texto.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) texto.replace(p, de.size(), a);
  return texto;
}

// Nothing of a released world is left: every fake destroyed, every member null, every list empty.
void EsperaVacio(const CMundo& w) {
  EXPECT_EQ(Estado::s_iVivos, 0);
  EXPECT_EQ(w.m_bInicializado, 0);
  EXPECT_EQ(w.m_pMapasSectores, nullptr);
  EXPECT_EQ(w.m_pGestorEscenarios, nullptr);
  EXPECT_EQ(w.m_pTramosPared, nullptr);
  EXPECT_EQ(w.m_pGeneradorTokens, nullptr);
  EXPECT_EQ(w.m_pBancoPosiciones, nullptr);
  EXPECT_EQ(w.m_pListasEscenario, nullptr);
  EXPECT_EQ(w.m_lBichos.m_Lista.Num() + w.m_lBichos.NumPendientes() + w.m_lBichosEjec.NumPendientes(), 0);
  EXPECT_EQ(w.m_lEntes.Num() + w.m_lObjetosMundo.Num() + w.m_lFachadas.Num() + w.m_lCables.Num(), 0);
}

// The member order matters: entorno receives the address of lineas, and w refers to the world
// inside m, so both must come after what they use.
struct InitMundo : ::testing::Test {
  std::vector<std::string> lineas;
  EntornoMundo entorno{&lineas};
  MundoPublicado m;
  CMundo& w = m.mundo;
  std::string texto = Fixture("MUNDO_PRUEBA.MSB");

  // The difficulty is global and outlives the test, so it is put back for the next one.
  void TearDown() override { SetNivelDificultad(NORMAL); }
  int32_t Init(const std::string& t, const CMsb* pBase = nullptr) {
    // The document dies when this returns, so what a test does with w afterwards cannot lean on
    // its nodes.
    Documento doc(t);
    return w.Init(doc.Raiz(), pBase, kCarpeta);
  }
};

// ---- The fixture ----

class InitFormas : public InitMundo, public ::testing::WithParamInterface<bool> {};

TEST_P(InitFormas, TheFixtureBuildsItsWorld) {
  const bool bBinario = GetParam();
  test_support::LogCapture log;
  std::unique_ptr<Documento> doc;
  if (bBinario) {
    // The binary form is made from the same text, so one set of expectations serves both and a
    // difference between the two readers shows up as a failure in one of them.
    const std::vector<uint8_t> bytes = BinarioDe(texto);
    ASSERT_FALSE(bytes.empty());
    doc = std::make_unique<Documento>(bytes);
  } else {
    doc = std::make_unique<Documento>(texto);
  }
  ASSERT_EQ(w.Init(doc->Raiz(), nullptr, kCarpeta), 0) << log.text;
  EXPECT_EQ(w.m_bInicializado, 1);
  // Units, in the order they entered the world: a carried unit enters before its carrier.
  EXPECT_EQ(Tokens(w.m_lBichos.m_Lista),
            (std::vector<std::string>{"COMANDO", "NOFACIL", "TODOS", "CONDUCTOR", "CAMION", "BOTIQUIN", "CUERDA",
                                      "MOCHILA", "PUERTA1", "PUERTA2", "PUERTA3", "UN_TOKEN_DE_VEINTISEIS_XXX"}));
  EXPECT_EQ(Tokens(w.m_lBichosEjec.m_Lista), (std::vector<std::string>{"COMANDO", "NOFACIL", "CONDUCTOR", "CAMION"}));
  EXPECT_EQ(Tokens(w.m_lBichosSele.m_Lista), (std::vector<std::string>{"COMANDO", "CAMION", "MOCHILA"}));
  EXPECT_EQ(Tokens(w.m_lBichosOclu.m_Lista), (std::vector<std::string>{"TODOS", "PUERTA1", "PUERTA2"}));
  EXPECT_EQ(Tokens(w.m_lBichosEsqu.m_Lista), (std::vector<std::string>{"TODOS"}));
  EXPECT_EQ(Tokens(w.m_lBichosChoc.m_Lista), (std::vector<std::string>{"COMANDO"}));
  EXPECT_EQ(Tokens(w.m_lBichosVisi.m_Lista), (std::vector<std::string>{"COMANDO"}));
  for (const auto* l : {&w.m_lBichos, &w.m_lBichosEjec, &w.m_lBichosSele}) EXPECT_EQ(l->NumPendientes(), 0);
  // Carried units, sister doors, repeated and long tokens.
  auto* pCamion = static_cast<BichoFalso*>(w.GetBicho("CAMION"));
  auto* pMochila = static_cast<BichoFalso*>(w.GetBicho("MOCHILA"));
  ASSERT_TRUE(pCamion && pMochila);
  EXPECT_EQ(w.GetBicho("CONDUCTOR")->m_pContenidoEn, pCamion);
  EXPECT_EQ(pMochila->contenidos.size(), 2u);
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "bicho.MeteEnContenedor MOCHILA BOTIQUIN"), lineas.end());
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "bicho.MeteBichoEnContenedor MOCHILA CUERDA"), lineas.end());
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "bicho.EntraEnHabitaculo CONDUCTOR CAMION"), lineas.end());
  // Unit tokens are found whatever their case, which is also why comando counts as a repeat of
  // COMANDO. Entity tokens follow the opposite rule, checked below.
  auto* p1 = static_cast<BichoFalso*>(w.GetBicho("puerta1"));
  auto* p2 = static_cast<BichoFalso*>(w.GetBicho("PUERTA2"));
  EXPECT_EQ(p1->pHermana, p2);
  EXPECT_EQ(p2->pHermana, p1);
  EXPECT_EQ(p1->mensajes.size(), 1u) << "the pair naming a missing unit sends nothing";
  EXPECT_TRUE(log.contains("ERR: La puerta PUERTA3 no tiene hermana asociada\n"));
  EXPECT_FALSE(log.contains("ERR: La puerta PUERTA1"));
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado el bicho con token: 'NADIE'\n"));
  EXPECT_TRUE(log.contains("ERR: El bicho con token: comando esta repetido\n"));
  // The token has 26 characters. The line is only a complaint: the unit still enters the world
  // under its full token, as the list of units above shows.
  EXPECT_TRUE(log.contains("ERR: Token del Bicho mas largo de 25 Caracteres, (UN_TOKEN_DE_VEINTISEIS_XXX)\n"));
  // Entities: tokens compare exactly; an unknown class is skipped; a repeated token is dropped.
  ASSERT_EQ(w.m_lEntes.Num(), 2);
  EXPECT_NE(w.GetEnte("PATRULLA", false), w.GetEnte("patrulla", false));
  EXPECT_TRUE(log.contains("ERR: El ente con token: PATRULLA esta repetido\n"));
  // Facades with their areas and groups, cables, hittable walls.
  ASSERT_EQ(w.m_lFachadas.Num(), 3);
  EXPECT_EQ(w.GetFachada(1)->m_iGrupo, 0);
  EXPECT_EQ(w.GetFachada(2)->m_iGrupo, 1);
  EXPECT_EQ(w.GetFachada(3)->m_iGrupo, 0);
  EXPECT_NE(w.GetObjetoMundo("Fachada00002", false), nullptr);
  EXPECT_NE(w.GetCable("CABLE1"), nullptr);
  EXPECT_NE(w.GetParedGolpeable("PARED1"), nullptr);
  EXPECT_NE(w.GetObjetoMundo("PARED1", false), nullptr);
  EXPECT_EQ(w.m_lObjetosMundo.Num(), 6);  // and the MuroEscalable of the yard's terrace wall
  EXPECT_TRUE(log.contains("ERR: Token Nulo == NULL\n"));
  EXPECT_EQ(w.m_lParedesGolpeables.Num(), 2);
  // Keys and colours.
  EXPECT_EQ(w.m_bEnCombate, 1);
  EXPECT_EQ(w.m_bInfiltracion, 0);
  EXPECT_EQ(w.m_bPintarAliasPiesEnOrilla, 1);
  EXPECT_EQ(w.m_auColorVista[CMundo::COLOR_ALIADO_CERCA], 0xFFFFu);
  EXPECT_EQ(w.m_auColorVista[CMundo::COLOR_ALIADO_LEJOS], 0xF800u);
  EXPECT_EQ(w.m_auColorVista[CMundo::COLOR_ALEMAN_CERCA], 0x07E0u);
  EXPECT_EQ(w.m_auColorVista[CMundo::COLOR_ALEMAN_LEJOS], 0x1101u) << "two items keep the default";
  EXPECT_TRUE(log.contains("WAR: COLORVISTAALEMANLEJOS"));
  EXPECT_EQ(w.m_auColorVista[CMundo::COLOR_ALEMAN_RANGO_FOCO], 0xF81Fu);
  EXPECT_EQ(GruposScriptFalso::s_UltimaSeccion, "INLINE");
  // Maps, scenarios, per-scenario lists.
  ASSERT_NE(w.GetMapaSectores(1), nullptr);
  // The fixture has two maps, so the valid indices are 0 and 1; one step outside at either end
  // gives null.
  EXPECT_EQ(w.GetMapaSectores(-1), nullptr);
  EXPECT_EQ(w.GetMapaSectores(2), nullptr);
  EXPECT_EQ(w.GetMapaSectoresPorNombre("casa"), w.GetMapaSectores(1));
  EXPECT_EQ(w.GetMapaSectoresPorNombre("NINGUNO"), nullptr);
  EXPECT_EQ(w.GetMapaSectores(0)->m_bParedesFinMundo, 1);
  EXPECT_EQ(w.GetMapaSectores(0)->m_bParedesPreparadas, 1);
  EXPECT_EQ(w.m_uNumListasEscenario, 2u);
  // The end-of-Init pass: units, entities, cables, facades, scenarios, in that order.
  auto pos = [this](const std::string& s) {
    // A line that was not logged gets the position past the end, so it fails as the left side of
    // the comparisons below. This is also the first occurrence, if a line was logged more than
    // once.
    return std::find(lineas.begin(), lineas.end(), s) - lineas.begin();
  };
  EXPECT_LT(pos("bicho.PostInit COMANDO"), pos("ente.PostInit PATRULLA"));
  EXPECT_LT(pos("ente.PostInit PATRULLA"), pos("cable.PostInit CABLE1"));
  EXPECT_LT(pos("cable.PostInit CABLE1"), pos("fachada.PostInit 1"));
  // Facades take two full loops: the last one has had its PostInit before the first one is linked.
  EXPECT_LT(pos("fachada.PostInit 3"), pos("fachada.Enlaza 1"));
  EXPECT_LT(pos("fachada.Enlaza 3"), pos("escenarios.PostInit"));
  // The scenarios' line must be the last thing recorded, so a step added after it breaks this
  // check.
  EXPECT_EQ(pos("escenarios.PostInit") + 1, static_cast<long>(lineas.size()));
  // The release leaves the flag to its caller (the destructor clears it); a second one is harmless.
  w.Libera();
  EXPECT_EQ(w.m_bInicializado, 1);
  // EsperaVacio expects the flag at 0 and Libera does not touch it, so it is cleared by hand. The
  // second release then runs over null members and empty lists.
  w.m_bInicializado = 0;
  EsperaVacio(w);
  w.Libera();
  EsperaVacio(w);
}

INSTANTIATE_TEST_SUITE_P(TextoYBinario, InitFormas, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "Binario" : "Texto"; });

TEST_F(InitMundo, TextAndBinaryBuildTheSameWorldTickAfterTick) {
  const std::vector<uint8_t> bytes = BinarioDe(texto);
  std::vector<uint64_t> sumas[2];
  for (int forma = 0; forma < 2; ++forma) {
    CMundo mundo;
    // Each form gets a fresh world, published as the global one for as long as it ticks; the
    // previous pointer returns at the end of the pass.
    test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
    Documento doc = forma ? Documento(bytes) : Documento(texto);
    ASSERT_EQ(mundo.Init(doc.Raiz(), nullptr, kCarpeta), 0);
    for (int t = 0; t < 20; ++t) {
      mundo.Run();
      // One sum per tick rather than a final one: the first index that differs tells on which tick
      // the two worlds parted.
      sumas[forma].push_back(SumaMundo(mundo));
    }
  }
  EXPECT_EQ(sumas[0], sumas[1]);
}

TEST_F(InitMundo, DifficultyFiltersUnits) {
  // The level has to be set before Init, because units are filtered while the world is being
  // built; changing it later would not bring back a unit left out.
  SetNivelDificultad(FACIL);
  ASSERT_EQ(Init(texto), 0);
  EXPECT_NE(w.GetBicho("SOLOFACIL", false), nullptr);
  EXPECT_EQ(w.GetBicho("NOFACIL", false), nullptr);
  EXPECT_NE(w.GetBicho("TODOS", false), nullptr) << "an empty list does not filter";
  w.Libera();
  SetNivelDificultad(DIFICIL);
  ASSERT_EQ(Init(texto), 0);
  EXPECT_EQ(w.GetBicho("SOLOFACIL", false), nullptr);
  EXPECT_NE(w.GetBicho("NOFACIL", false), nullptr);
}

TEST_F(InitMundo, AbsentSectionsOnlyWarn) {
  test_support::LogCapture log;
  // Scenarios with their sector map are all this world has. The other sections may be missing:
  // Init still answers 0, and the lines below are warnings.
  ASSERT_EQ(Init("[ .ESCENARIOS ( [ .NOMBRE PATIO .SECTORES PATIO.SEC ] ) ]"), 0) << log.text;
  for (const char* sz : {"WAR: No Encontrado Tag: BICHOS\n", "WAR: No hay bichos definidos para esta mision\n",
                         "WAR: No Encontrado Tag: TRANSFERS_HERMANOS\n", "WAR: No Encontrado Tag: ENTES\n",
                         "WAR: No hay entes definidos para esta mision\n", "WAR: No Encontrado Tag: INTENDENCIA\n",
                         "WAR: No se ha definido Intendencia para esta misi\xF3n\n",
                         "WAR: No Encontrado Tag: ZONAS_PERDIDAS_ALEMANES\n",
                         "WAR: No se ha definido Zonas Perdida Alemanes para esta misi\xF3n\n",
                         "WAR: No Encontrado Tag: SONIDOSAMBIENTE\n",
                         "WAR: No se han definido sonidos de ambiente para esta misi\xF3n\n"})
    EXPECT_TRUE(log.contains(sz)) << sz;
  // These are the values without keys in the file. The fixture sets infiltration and combat to the
  // opposite ones, so the two tests together show that the keys are read.
  EXPECT_EQ(w.m_bInfiltracion, 1);
  EXPECT_EQ(w.m_bPintarAliasPiesEnOrilla, 1);
  EXPECT_EQ(w.m_bEnCombate, 0);
  EXPECT_EQ(w.m_pIntendencia, nullptr);
  EXPECT_EQ(GruposScriptFalso::s_UltimaSeccion, "(ninguna)");
}

TEST_F(InitMundo, GlobalParameters) {
  entorno.Parametros(
      "[ .SONIDOS_LOGICOS [ .INFO_RADIO ( (PASO 120) (TIRO 900) ) ] "
      ".DATOS_POR_NOMBRE ( (ANGULO_BICHOS_INTERESANTES_CERCANOS INT 90) ) ]");
  ASSERT_EQ(Init(texto), 0);
  // 90 degrees is a quarter turn, 2^32 / 4 = 1073741824, and the world keeps half of it to compare
  // on either side: 536870912.
  EXPECT_EQ(w.m_aMitadAnguloInteresantes, 536870912u);
  auto* s = static_cast<SonidosLogicosFalso*>(w.m_pSonidosLogicos);
  ASSERT_EQ(s->radios.size(), 2u);
  EXPECT_EQ(s->radios[1].second, 900.0f);
  w.Libera();
  // Building again without the parameter must give 0, not the angle left by the previous world.
  entorno.Parametros("[ ]");
  ASSERT_EQ(Init(texto), 0);
  EXPECT_EQ(w.m_aMitadAnguloInteresantes, 0u) << "missing: 0";
}

TEST_F(InitMundo, ProgressReports) {
  ASSERT_EQ(Init(texto), 0);
  for (const char* sz : {"progreso 0 2 100", "progreso 0 3 100", "progreso 0 6 100", "progreso 0 4 0", "progreso 0 5 75"})
    EXPECT_NE(std::find(lineas.begin(), lineas.end(), sz), lineas.end()) << sz;
  // Cleared so that only the direct call below can leave lines. It runs on a world already built,
  // and the temporary document lives until the end of that statement.
  lineas.clear();
  EXPECT_EQ(w.Init_Bichos(Documento("( )").Raiz(), nullptr), 0);
  EXPECT_TRUE(lineas.empty()) << "an empty BICHOS list reports nothing";
}

// ---- Failures ----

struct TCasoFallo {
  // More than a label: a name that starts with Bicho or Ente makes the test also demand the
  // general line of that step, so a new case should take such a name only if its failure goes
  // through there.
  const char* szNombre;
  const char* szFallo;  // a fake switched to failing, or null
  const char* szDe;     // replaced in the fixture text by szA, or null
  const char* szA;
  const char* szLinea;  // a line the failure logs, or null
};

// A case breaks either a fake or the data. Renaming a key to .NADA makes it go unfound, which
// stands for a missing one. The literal with \xE1 is split in two because the c that follows is a
// hexadecimal digit and would be read as part of the escape.
const TCasoFallo kFallos[] = {
    {"SinEscenarios", nullptr, ".ESCENARIOS", ".NADA", "ERR: No hay escenarios en la mision\n"},
    {"EscenarioSinMapa", nullptr, "[ .NOMBRE CASA .SECTORES CASA.SEC ]", "[ .NOMBRE CASA ]",
     "ERR: El escenario CASA no tiene mapa de sectores (SECTORES)\n"},
    {"MapaQueNoEsta", nullptr, "CASA.SEC", "NOESTA.SEC", "no se puede abrir el fichero"},
    {"GestorEscenarios", "escenarios", nullptr, nullptr, nullptr},
    {"GestorEscenariosSinMemoria", "crea escenarios", nullptr, nullptr, nullptr},
    {"Rutas", "rutas", nullptr, nullptr, nullptr},
    {"CableSinMemoria", "crea cable", nullptr, nullptr, nullptr},
    {"Pared", nullptr, "[ .NOMBRE PARED1 ]", "[ .NOMBRE PARED1 .FALLA 1 ]", nullptr},
    {"SonidosLogicos", "sonidos", nullptr, nullptr, nullptr},
    {"Bicho", nullptr, "[ .TOKEN COMANDO", "[ .FALLA 1 .TOKEN COMANDO", "ERR: pb->Init devolvio un RET_FAIL\n"},
    {"BichoNoEntra", nullptr, ".TOKEN CONDUCTOR", ".NOENTRA 1 .TOKEN CONDUCTOR",
     "ERR: No he podido introducir CONDUCTOR en CAMION\n"},
    {"PadreSinHabitaculo", nullptr, ".HABITACULO 1", ".NADA 1",
     "ERR: El bicho padre no es un habit\xE1" "culo ni tiene contenedor:  CAMION\n"},
    {"EnteSinDefinicion", nullptr, "( EnteFalso [ .TOKEN PATRULLA ] )", "( EnteFalso )",
     "ERR: Init_Entes devolvio RET_FAIL en ente 0\n"},
    {"Ente", nullptr, "( EnteFalso [ .TOKEN PATRULLA ] )", "( EnteFalso [ .FALLA 1 ] )",
     "ERR: pEnte->Init devolvio un RET_FAIL\n"},
    {"Fachada", nullptr, "[ .ID 2 ]", "[ .ID 2 .FALLA 1 ]", nullptr},
    {"MapaInvasion", "invasion", nullptr, nullptr, nullptr},
    {"MapaInvasionSegundaPasada", "invasion2", nullptr, nullptr, nullptr},
    {"GruposScript", "grupos", nullptr, nullptr, nullptr},
    {"AutoTransfers", "autotransfers", nullptr, nullptr, nullptr},
    {"Granadas", "granadas", nullptr, nullptr, nullptr},
    {"GranadasSinMemoria", "crea granadas", nullptr, nullptr, "ERR: Al inicalizar LANZADOR DE GRANADAS.\n"},
};

TEST_F(InitMundo, EveryFailingStepLeavesNothingBehind) {
  for (const TCasoFallo& c : kFallos) {
    SCOPED_TRACE(c.szNombre);
    // The set of failing fakes is static, so without this a case would inherit the failure of the
    // one before. The world w, in contrast, is shared on purpose by the whole loop: each Init
    // starts from what the previous failure left.
    Estado::s_Fallos.clear();
    if (c.szFallo) Estado::s_Fallos.insert(c.szFallo);
    const std::string t = c.szDe ? Reemplaza(texto, c.szDe, c.szA) : texto;
    test_support::LogCapture log;
    EXPECT_EQ(Init(t), 1);
    if (c.szLinea) {
      EXPECT_TRUE(log.contains(c.szLinea)) << log.text;
    }
    // rfind with position 0 matches only at the start of the name, so PadreSinHabitaculo is not
    // asked for this line although it fails among the units.
    if (std::string(c.szNombre).rfind("Bicho", 0) == 0) {
      EXPECT_TRUE(log.contains("ERR: Init_Bichos->Init devolvio un RET_FAIL\n"));
    }
    if (std::string(c.szNombre).rfind("Ente", 0) == 0) {
      EXPECT_TRUE(log.contains("ERR: Init_Entes->Init devolvio un RET_FAIL\n"));
    }
    EsperaVacio(w);
  }
}

// Every allocation the world makes during Init fails once: the world either goes on (the sight
// aids and the optional sections do not fail it) or answers RET_FAIL with nothing left alive.
TEST_F(InitMundo, EveryFailedAllocationIsAFailureExitOrHarmless) {
  // A clean run first, to learn how many allocations there are to fail. The check that there are
  // more than 10 guards against a counter that has stopped counting, which would leave the loop
  // with nothing to try.
  ASSERT_EQ(Init(texto), 0);
  const int32_t n = ReservasMundoHechas();
  w.Libera();
  ASSERT_GT(n, 10);
  int iFallos = 0;
  for (int32_t k = 0; k < n; ++k) {
    SCOPED_TRACE(k);
    // Lets k allocations through and fails the next. It is disarmed with -1 as soon as Init
    // returns, so that the checks and the release do not meet a failure meant for Init.
    FallaReservaMundoTras(k);
    test_support::LogCapture log;
    const int32_t r = Init(texto);
    FallaReservaMundoTras(-1);
    // After a failure Libera is not called: Init must have cleaned up by itself.
    if (r == 1) {
      ++iFallos;
      EsperaVacio(w);
    } else {
      w.Libera();
      // EsperaVacio would not do here: Libera leaves m_bInicializado at 1 after a successful Init,
      // so only the live fakes are counted.
      EXPECT_EQ(Estado::s_iVivos, 0);
    }
  }
  // Going on after a failed allocation is allowed, so the loop alone would pass even if no failure
  // reached Init. This demands that at least 8 of them end it.
  EXPECT_GE(iFallos, 8);
  FallaReservaMundoTras(-1);
}

TEST_F(InitMundo, AlarmZonesWithoutMemoryAreNamed) {
  ASSERT_EQ(Init(texto), 0);
  w.Libera();
  // The alarm-zone manager is the last allocation of the world itself but two (the per-scenario
  // lists come before it; the grenades come from their factory).
  for (int32_t k = 0; k < 64; ++k) {
    // The failing allocation is searched for by its log line and not by a fixed number, so another
    // allocation added before it does not break the test as long as it stays within the first 64.
    FallaReservaMundoTras(k);
    test_support::LogCapture log;
    const int32_t r = Init(texto);
    FallaReservaMundoTras(-1);
    if (log.contains("ERR: Al inicalizar GESTOR ZONAS DE ALARMA.\n")) {
      EXPECT_EQ(r, 1);
      EsperaVacio(w);
      return;
    }
    // Runs whether this Init succeeded or failed, since releasing an empty world does no harm, and
    // the next turn starts from nothing.
    w.Libera();
  }
  ADD_FAILURE() << "no allocation gave the alarm-zone line";
}

TEST_F(InitMundo, EmptyScenarioListsFail) {
  test_support::LogCapture log;
  Documento base("[ .ESCENARIOS ( ) ]");
  // Both lists are present but empty, so the base file cannot make up for the mission: a world
  // needs at least one scenario from either.
  EXPECT_EQ(Init("[ .ESCENARIOS ( ) ]", base.Raiz()), 1);
  EsperaVacio(w);
  // The base file's scenarios follow the mission's.
  Documento base2("[ .ESCENARIOS ( [ .NOMBRE CASA .SECTORES CASA.SEC ] ) ]");
  ASSERT_EQ(Init("[ .ESCENARIOS ( [ .NOMBRE PATIO .SECTORES PATIO.SEC ] ) ]", base2.Raiz()), 0);
  // The mission's PATIO takes index 0 and the base's CASA comes after it.
  EXPECT_EQ(w.GetIndiceEscenario("CASA"), 1);
  EXPECT_STREQ(w.GetMapaSectores(1)->m_szNombre, "CASA");
}

// The group scripts come from FILE_GRUPOS_SCRIPT when it loads, else from GRUPOS_SCRIPT.
TEST_F(InitMundo, GroupScriptsFromTheirFileOrInline) {
  test_support::ScratchDir dir;
  namespace fs = std::filesystem;
  const fs::path mision = dir / "DATA" / "MISIONES" / "MUESTRA";
  fs::create_directories(mision);
  // Init below reads its files from the scratch folder, so the sector maps the fixture names must
  // be there too, under the same relative path as kCarpeta.
  for (const char* sz : {"PATIO.SEC", "CASA.SEC"})
    fs::copy_file(fs::path(VELTA_RUN_DIR) / "DATA" / "MISIONES" / "MUESTRA" / sz, mision / sz);
  dir.write("DATA/MISIONES/MUESTRA/GRUPOS.MSB", "[ .ORIGEN FICHERO ]");
  entorno.m_GestorFicheros.Init(dir.root().c_str());
  test_support::LogCapture log;
  // The replacement puts the file key in front of the original one, so both are present: the file
  // wins, and the section in the text is reported as already read.
  ASSERT_EQ(Init(Reemplaza(texto, ".GRUPOS_SCRIPT", ".FILE_GRUPOS_SCRIPT GRUPOS.MSB .GRUPOS_SCRIPT")), 0) << log.text;
  EXPECT_EQ(GruposScriptFalso::s_UltimaSeccion, "FICHERO");
  EXPECT_TRUE(log.contains("ERR: .GRUPOS_SCRIPT Ya leido del fichero"));
  w.Libera();
  log.clear();
  // A file that cannot be loaded costs an error line but not the mission: the section in the text
  // is used and Init still answers 0.
  ASSERT_EQ(Init(Reemplaza(texto, ".GRUPOS_SCRIPT", ".FILE_GRUPOS_SCRIPT NOESTA.MSB .GRUPOS_SCRIPT")), 0);
  EXPECT_EQ(GruposScriptFalso::s_UltimaSeccion, "INLINE");
  EXPECT_TRUE(log.contains("ERR: Imposible cargar Fichero MSB"));
}

// ---- Facade passes ----

TEST_F(InitMundo, TheFacadeStampRestartsAfterItsLastValue) {
  ASSERT_EQ(Init(texto), 0);
  // The end-of-Init pass stamped every facade with its own pass.
  const int32_t iPasadaInit = w.m_iPasadaFachadas;
  ASSERT_EQ(w.GetFachada(1)->m_iPasada, iPasadaInit);
  // Two steps before 0, the value that means a facade with no stamp. The first pass gives -1 and
  // leaves the facades alone; the next would give 0, so it clears their stamps and goes to 1.
  // Without the clearing, a stamp from the previous round could match a new pass.
  w.m_iPasadaFachadas = -2;
  w.NuevaPasadaFachadas();
  EXPECT_EQ(w.m_iPasadaFachadas, -1);
  EXPECT_EQ(w.GetFachada(1)->m_iPasada, iPasadaInit) << "not cleared on the way";
  w.NuevaPasadaFachadas();
  EXPECT_EQ(w.m_iPasadaFachadas, 1);
  EXPECT_EQ(w.GetFachada(1)->m_iPasada, 0);
  // The largest signed value is not the end: the count goes on through the negative half, to
  // 0x80000000 here, and restarts only after -1. The comparison is unsigned to write that value
  // plainly.
  w.m_iPasadaFachadas = 0x7FFFFFFF;
  w.NuevaPasadaFachadas();
  EXPECT_EQ(static_cast<uint32_t>(w.m_iPasadaFachadas), 0x80000000u);
}

}  // namespace

}  // namespace VELTA_UNICO
