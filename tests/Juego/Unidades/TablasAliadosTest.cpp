// Squad tables and roster: object-class and grid names, the squad-type rows, suit speeds and gait
// sounds, TInfoAliado's reset, permissions and panel, and the roster bound by fixed tokens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../MundoPrueba.h"
#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "ListasDoradas.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// A name's position in the golden file is its index, so reordering either side fails here. Both
// directions are checked for each entry.
TEST(TablasAliados, ObjectClassAndGridNamesMatchTheGoldenList) {
  const auto nombres = listas_doradas::Lee("clases_objeto.txt");
  ASSERT_EQ(nombres.size(), 67u);
  for (int32_t i = 0; i < 67; ++i) {
    EXPECT_STREQ(GetNombreClaseObjeto(i), nombres[static_cast<size_t>(i)].c_str());
    EXPECT_EQ(GetIndiceClaseObjeto(nombres[static_cast<size_t>(i)].c_str()), i);
  }
  // Class lookup ignores case. An unknown name gives 67, one past the last index, and
  // GetNombreClaseObjeto turns that same value into null. The grid names follow the same pattern
  // with 2 as the unknown index.
  EXPECT_EQ(GetIndiceClaseObjeto("cpistola"), 4);
  EXPECT_EQ(GetIndiceClaseObjeto("CNADA"), 67);
  EXPECT_EQ(GetNombreClaseObjeto(67), nullptr);
  EXPECT_EQ(GetNombreClaseObjeto(-1), nullptr);
  EXPECT_STREQ(GetNombreGraficoCuadricula(0), "CUADRIC");
  EXPECT_STREQ(GetNombreGraficoCuadricula(1), "CUADPERR");
  EXPECT_EQ(GetNombreGraficoCuadricula(2), nullptr);
  EXPECT_EQ(GetIndiceGraficoCuadricula("cuadperr"), 1);
  EXPECT_EQ(GetIndiceGraficoCuadricula("X"), 2);
}

TEST(TablasAliados, SquadTypeRowsMatchTheGoldenList) {
  for (const std::string& fila : listas_doradas::Lee("tipos_aliado.txt")) {
    // Lines beginning with # are notes in the data file, not rows.
    if (fila[0] == '#') continue;
    std::istringstream in(fila);
    int32_t i = 0, vida = 0, ancho = 0, alto = 0, grafico = 0;
    std::string nombre, htip;
    float ox = 0, es = 0, fr = 0, cap = 0;
    in >> i >> nombre >> htip >> vida >> ox >> es >> fr >> cap >> ancho >> alto >> grafico;
    SCOPED_TRACE(fila);
    const TTipoAliado& t = GetTipoAliado(nombre.c_str());
    EXPECT_STREQ(t.szNombre, nombre.c_str());
    // Compares addresses, not contents: looking up by name and by index must reach the same row
    // object.
    EXPECT_EQ(&t, &GetTipoAliado(i));
    // Fields are split on whitespace, so an empty code could not be written as such; a dash stands
    // for it and is expected as 0.
    EXPECT_EQ(GetHTipAliado(nombre.c_str()), htip == "-" ? 0u : CodigoCuatroLetras(htip.c_str()));
    EXPECT_EQ(GetVidaBaseAliado(nombre.c_str()), vida);
    // The float comparisons are exact, so the decimals in the file must round to the very floats
    // the table holds.
    EXPECT_EQ(GetOxigenoAliado(nombre.c_str()), ox);
    EXPECT_EQ(GetEsfuerzoAliado(nombre.c_str()), es);
    EXPECT_EQ(GetResistenciaFrioAliado(nombre.c_str()), fr);
    EXPECT_EQ(GetCapacidadAliado(nombre.c_str()), cap);
    EXPECT_EQ(GetCuadriculaAliado(nombre.c_str()).iAncho, ancho);
    EXPECT_EQ(GetCuadriculaAliado(nombre.c_str()).iAlto, alto);
    EXPECT_EQ(GetCuadriculaAliado(nombre.c_str()).iGrafico, grafico);
  }
}

struct Aliados : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  // The token is set before the unit enters the world, and the deferred lists are applied at once,
  // so that a later RellenaListaAliados can find the unit.
  CBicho* Nuevo(const char* szToken) {
    auto* p = new CBicho;
    p->SetToken(szToken);
    w.MeteBicho(p);
    w.AplicaListasDiferidas();
    return p;
  }
  // The roster is reached without a world and so outlives the fixture. It is emptied here, before
  // the fixture's members and the units in their world are destroyed, or the next test could meet
  // stale pointers.
  void TearDown() override { VaciaListaAliados(); }
};

TEST_F(Aliados, TheRosterBindsFixedTokensExactly) {
  CBicho* pComando = Nuevo("COMANDO");
  CBicho* pRatero = Nuevo("RATERO");
  Nuevo("comando2");
  // The roster is filled from the world's units at this moment, so the units are made first.
  RellenaListaAliados(w);
  EXPECT_EQ(GetBichoComando(IdAliado::ID_COMANDO), pComando);
  EXPECT_EQ(GetBichoComando(IdAliado::ID_RATERO), pRatero);
  EXPECT_EQ(GetBichoComando(IdAliado::ID_ESPIA), nullptr);
  for (int32_t i : {0, 9, 10, -1}) EXPECT_EQ(GetBichoComando(i), nullptr) << i;
  EXPECT_EQ(GetIndiceComandoPorNombre("COMANDO"), 1);
  // Unlike class names, squad tokens are matched with their case; 0 is the answer for no role.
  // CHUSMA gives 9 although no unit is bound at that index.
  EXPECT_EQ(GetIndiceComandoPorNombre("comando"), 0);
  EXPECT_EQ(GetIndiceComandoPorNombre("CHUSMA"), 9);
  EXPECT_EQ(GetIndiceComandoPorNombre(nullptr), 0);
  EXPECT_EQ(GetIndiceComando(pRatero), 8);
  // This unit has no token set and never enters the world, so the 9 can come only from its
  // special-info kind.
  CBicho chusma;
  chusma.m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
  EXPECT_EQ(GetIndiceComando(&chusma), 9) << "whatever its token";
  QuitaComando(pRatero);
  EXPECT_EQ(GetIndiceComando(pRatero), 0);
  VaciaListaAliados();
  EXPECT_EQ(GetBichoComando(1), nullptr);
}

TEST_F(Aliados, SpeedsAndGaitsComeFromTheSuitAtTheRole) {
  CBicho* pComando = Nuevo("COMANDO");
  CBicho* pLanchero = Nuevo("LANCHERO");
  CBicho* pOtro = Nuevo("SOLDADO");
  RellenaListaAliados(w);
  // One info object serves both squad units below, so each change of m_eTraje changes the suit of
  // every unit attached to it at that point.
  TInfoAliado info;
  pComando->m_pInfoAliado = &info;
  // The info is fresh here, so these figures are for NINGUNTRAJE. In the results below, a speed of
  // -1 marks a gait the unit cannot use.
  EXPECT_EQ(GetVelocidadAliado(pComando, VEL_CORRER), 8.0f);
  EXPECT_EQ(GetVelocidadAliado(pComando, VEL_BUCEAR_RAPIDO), 3.0f);
  EXPECT_EQ(GetPasoAliado(pComando, PASO_CORRER), CodigoCuatroLetras("AN30"));
  EXPECT_EQ(GetPasoAliado(pComando, PASO_ANDAR), 0u) << "COMANDO walks silently";
  EXPECT_EQ(GetSigilosoAliado(pComando), 1);
  // The diving suit: every role but LANCHERO stands still.
  info.m_eTraje = TRAJEBUZO;
  for (int32_t v = 0; v < NUM_VELOCIDADES_ALIADO; ++v) EXPECT_EQ(GetVelocidadAliado(pComando, v), -1.0f) << v;
  // A gait sound has two special results: the code "ERR " here, and 0 for a gait that makes no
  // sound, as LANCHERO gets for the same swim below.
  EXPECT_EQ(GetPasoAliado(pComando, PASO_NADAR), CodigoCuatroLetras("ERR "));
  EXPECT_EQ(GetVelocidadAliado("COMANDO", VEL_ANDAR), -1.0f) << "by token: the bound unit's suit";
  pLanchero->m_pInfoAliado = &info;
  EXPECT_EQ(GetVelocidadAliado(pLanchero, VEL_NADAR_RAPIDO), 4.5f);
  EXPECT_EQ(GetPasoAliado(pLanchero, PASO_NADAR), 0u);
  info.m_eTraje = UNIFORME;
  EXPECT_EQ(GetVelocidadAliado(pLanchero, VEL_AGACHADO), 1.5f);
  EXPECT_EQ(GetVelocidadAliado(pLanchero, VEL_BUCEAR_RAPIDO), -1.0f);
  EXPECT_EQ(GetPasoAliado(pLanchero, PASO_NADAR_RAPIDO), CodigoCuatroLetras("NA30"));
  info.m_eTraje = TRAJENIEVE;
  EXPECT_EQ(GetVelocidadAliado(pLanchero, VEL_BUCEAR_RAPIDO), 0.5f);
  // A unit that is no squad role reads the NULO row.
  EXPECT_EQ(GetVidaBaseAliado(pOtro), -1);
  EXPECT_EQ(GetHTipAliado(pOtro), 0u);
  EXPECT_EQ(GetCuadriculaAliado(pOtro).iGrafico, 2);
  for (int32_t v = 0; v < NUM_VELOCIDADES_ALIADO; ++v) EXPECT_EQ(GetVelocidadAliado(pOtro, v), -1.0f);
  // Row 0 holds usable speeds, such as 2.0 and 3.5 here, although GetVelocidadAliado gave -1 for
  // pOtro at every speed. The raw row is therefore no substitute for asking about the unit.
  EXPECT_EQ(GetFilaVelocidades(TRAJENIEVE, 0).afVelocidad[VEL_BUCEAR], 2.0f);
  EXPECT_EQ(GetFilaVelocidades(UNIFORME, 0).afVelocidad[VEL_NADAR_RAPIDO], 3.5f);
  EXPECT_EQ(GetVelocidadAliado("NADIE", VEL_ANDAR), -1.0f);
  // info is a local and dies before the fixture's world, so both units must let go of it first.
  pComando->m_pInfoAliado = pLanchero->m_pInfoAliado = nullptr;
}

TEST(TablasAliados, InfoAliadoResetPermissionsAndPanel) {
  TInfoAliado info;
  EXPECT_EQ(info.m_uEstado, 0x500000u);
  EXPECT_EQ(info.m_fAux, -1.0f);
  EXPECT_EQ(info.m_iAux2, 8);
  EXPECT_EQ(info.m_iFachadaActual, -1);
  EXPECT_EQ(info.m_eTraje, NINGUNTRAJE);
  EXPECT_EQ(info.m_pVentanaCerca, nullptr);
  // Permissions are packed 32 to a word: number 49 falls in word 1, at bit 49 - 32 = 17.
  info.m_uPermisos[1] = 1u << (49 - 32);
  bool b = false;
  EXPECT_TRUE(TieneParaAccion(91, &info, b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(TieneParaAccion(2, &info, b));
  EXPECT_FALSE(b);
  // The previous call left b false, so it is set to true first; otherwise a refused call that
  // wrote false would look the same as one that wrote nothing. Callers should read the flag only
  // after a true result.
  b = true;
  EXPECT_FALSE(TieneParaAccion(3, &info, b));
  EXPECT_TRUE(b) << "unchanged";

  info.m_eEstadoEscalar = 2;
  info.m_uPuedeUsar = 0x1 | 0x100 | 0x10000000;
  // The bit is added to the reset value 0x500000, which keeps its own bits.
  info.m_uEstado |= 0x100;
  info.m_fOxigeno = 3.0f;
  // The panel draws one letter i per whole unit: 3 gives three, 250 stops at 100, and -4 draws
  // none.
  info.m_fEsfuerzo = 250.0f;
  info.m_fResistenciaFrio = -4.0f;
  DebugTraceList traza;
  traza.Init();
  info.DebugInfo(&traza);
  EXPECT_STREQ(traza.GetTitulo(0), "INFOALIADO");
  EXPECT_STREQ(traza.GetTexto(0), "");
  const std::string s = traza.GetBody(0);
  // rfind with position 0 can match only at the start, so this checks a prefix without searching
  // the whole text.
  EXPECT_EQ(s.rfind("EstadoEscalar: ESC_ESCALA\nPuedeUsar: VEHICULOS_TERRESTRES\nESCALAS\nINTERRUPTORES\n", 0), 0u) << s;
  EXPECT_NE(s.find("Esta asomado a ventana: SI\n"), std::string::npos);
  // The accented letter is the single byte ED, not a UTF-8 pair; the escape ends at the g, which
  // is no hex digit.
  EXPECT_NE(s.find("Ox\xEDgeno: 3.000000\niii \n"), std::string::npos);
  EXPECT_NE(s.find("Esfuerzo: 250.000000\n" + std::string(100, 'i') + " \n"), std::string::npos) << "clamped to 100";
  EXPECT_NE(s.find("ResistenciaFrio: -4.000000\n \n"), std::string::npos);
}

}  // namespace

}  // namespace VELTA_UNICO
