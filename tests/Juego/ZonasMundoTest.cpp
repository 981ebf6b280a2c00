// Floating zones, exit points, the position bank and the lost zones, read through the world's
// Init on the sample mission's maps (CASA: zones FUERA and DENTRO; sectors SUR, OESTE, ESTE,
// NORTE on the lawn, PUERTA and the floor inside).
#include <gtest/gtest.h>

#include <map>

#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/LeePosicion.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/ZonasPerdidasAlemanes.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Support/CapturaLog.h"
#include "Utils/ServiciosGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Splices extra keys into the sample mission's text right after its first ".INFILTRACION 0", so
// they land at the same level as that key. The fixture must hold that exact text: otherwise find
// gives npos and replace throws std::out_of_range.
std::string ConClaves(const std::string& claves) {
  std::string t = Fixture("MUNDO_PRUEBA.MSB");
  const std::string fin = ".INFILTRACION 0";
  t.replace(t.find(fin), fin.size(), fin + "\n  " + claves);
  return t;
}

// Member order matters here. entorno takes the address of lineas, and w is bound to m.mundo, so
// each must be declared after what it refers to. Destruction runs the other way, so the world goes
// before the environment it was built in.
struct ZonasMundo : ::testing::Test {
  std::vector<std::string> lineas;
  EntornoMundo entorno{&lineas};
  MundoPublicado m;
  CMundo& w = m.mundo;

  // The document lives only for this call, so what a test reads afterwards must be held by the
  // world itself. The result is 0 on success and 1 on a refused definition.
  int32_t Init(const std::string& claves) {
    Documento doc(ConClaves(claves));
    return w.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\");
  }
  // Map 1 is CASA and map 0 is PATIO. The pointer is dereferenced unchecked, so an Init that
  // loaded the maps has to come first.
  CMapaSectores& Casa() { return *w.GetMapaSectores(1); }
  // The sectors by a point inside them (the map file keeps no sector names).
  CSector* Sector(const std::string& n) {
    // A name outside this table makes at() throw, so a mistyped sector ends the test instead of
    // passing as null.
    const std::map<std::string, std::pair<float, float>> puntos = {
        {"SUR", {100, 20}}, {"OESTE", {20, 100}}, {"ESTE", {180, 100}}, {"NORTE", {50, 180}}, {"PUERTA", {100, 60}}};
    const auto& p = puntos.at(n);
    return Casa().GetSector2D(p.first, p.second);
  }
  // False also covers a zone the map does not have, so an expected false proves something only
  // beside a true for the same zone. k is tested before the cast because a negative index would
  // turn into a huge unsigned one.
  bool En(const char* szSector, const char* szZona) {
    const CSector* s = Sector(szSector);
    const int32_t k = Casa().BuscaZona(szZona);
    return s && k >= 0 && s->EnZona(uint32_t(k));
  }
};

TEST_F(ZonasMundo, FloatingZonesJoinTheMapsAndGetTheirSectors) {
  test_support::LogCapture log;
  ASSERT_EQ(Init(".ZONASFLOTANTES ( [ .NOMBRE TODA_CASA .ESCENARIO CASA .TODO_EL_ESCENARIO 1 ]\n"
                 "  [ .NOMBRE ESQUINA .ESCENARIO casa .LISTA_POLYS ( ( ( 0 0 ) ( 40 0 ) ( 40 40 ) ( 0 40 ) )\n"
                 "      ( ( 1 1 ) ( 2 2 ) ) ) ]\n"
                 "  [ .NOMBRE DENTRO .ESCENARIO CASA .LISTA_POLYS ( ( ( 0 150 ) ( 40 150 ) ( 40 190 ) ( 0 190 ) ) ) ]\n"
                 "  [ .NOMBRE UNA_ZONA_FLOTANTE_DE_CUARENTA_CARACTERES .ESCENARIO PATIO .TODO_EL_ESCENARIO 1 ] )"),
            0)
      << log.text;
  // Two zones come from the map file, and TODA_CASA and ESQUINA are added. The floating DENTRO
  // reuses the existing name and the long one goes to PATIO, so neither raises this count. ESQUINA
  // is found although its scenario is written in lower case.
  EXPECT_EQ(Casa().m_nZonas, 4u);
  for (const char* s : {"SUR", "OESTE", "ESTE", "NORTE", "PUERTA"}) EXPECT_TRUE(En(s, "TODA_CASA")) << s;
  // The 40 by 40 corner square reaches SUR but not OESTE, whose probe point is (20, 100). Its
  // second polygon has just two vertices, and Init still returns 0.
  EXPECT_TRUE(En("SUR", "ESQUINA"));
  EXPECT_FALSE(En("NORTE", "ESQUINA"));
  EXPECT_FALSE(En("OESTE", "ESQUINA"));
  // A name of the map file gets the polygon's sectors besides its own.
  EXPECT_TRUE(En("NORTE", "DENTRO"));
  EXPECT_TRUE(En("PUERTA", "DENTRO"));
  // A long name is cut to the map's 31 characters, and its zone is filled all the same.
  CMapaSectores& patio = *w.GetMapaSectores(0);
  const int32_t k = patio.BuscaZona("UNA_ZONA_FLOTANTE_DE_CUARENTA_C");
  ASSERT_GE(k, 0);
  EXPECT_TRUE(patio.GetSector2D(208, 80)->EnZona(uint32_t(k)));
}

// The cases are an unknown scenario, no polygons at all, an empty polygon list, a missing name and
// one name used twice in a scenario. The same world is used throughout without Libera, so a
// refused Init must leave it ready for the next.
TEST_F(ZonasMundo, RefusedFloatingZonesFailInit) {
  struct Caso {
    const char* szClaves;
    // Matched as a fragment of the log, so a bare key name is enough. Accented letters are single
    // bytes, as the log writes them.
    const char* szLinea;
  } casos[] = {
      {".ZONASFLOTANTES ( [ .NOMBRE Z .ESCENARIO NINGUNO .TODO_EL_ESCENARIO 1 ] )",
       "ERR: no he encontrado el escenario en la zona flotante: Z\n"},
      {".ZONASFLOTANTES ( [ .NOMBRE Z .ESCENARIO CASA ] )", "(o est\xE1 vac\xEDo) en la zona flotante: Z \n"},
      {".ZONASFLOTANTES ( [ .NOMBRE Z .ESCENARIO CASA .LISTA_POLYS ( ) ] )", "LISTA_POLYS"},
      {".ZONASFLOTANTES ( [ .ESCENARIO CASA .TODO_EL_ESCENARIO 1 ] )", "NOMBRE"},
      {".ZONASFLOTANTES ( [ .NOMBRE Z .ESCENARIO CASA .TODO_EL_ESCENARIO 1 ] [ .NOMBRE Z .ESCENARIO CASA "
       ".TODO_EL_ESCENARIO 1 ] )",
       "con zonas sin inicializar por culpa de las flotantes"},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    EXPECT_EQ(Init(c.szClaves), 1) << c.szClaves;
    EXPECT_TRUE(log.contains(c.szLinea)) << c.szClaves << "\n" << log.text;
    EXPECT_EQ(Estado::s_iVivos, 0);
  }
  // An empty list is no error, and the count of 2 shows that none of the refused zones stayed in
  // the map.
  EXPECT_EQ(Init(".ZONASFLOTANTES ( )"), 0);
  EXPECT_EQ(Casa().m_nZonas, 2u);
}

// Bad entries keep their place, so the count stays 3 and indices match the definition. Anyone
// using an exit point must therefore check pSector for null.
TEST_F(ZonasMundo, ExitPointsKeepABadOneWithANullSector) {
  test_support::LogCapture log;
  ASSERT_EQ(Init(".EXIT_POINTS ( [ .ESC CASA .XYZ ( 10 10 0 ) ] [ .ESC NADA .XYZ ( 1 1 1 ) ] [ .ESC CASA ] )"), 0);
  ASSERT_EQ(w.m_iNumExitPoints, 3);
  EXPECT_EQ(w.m_pExitPoints[0].pSector, Sector("SUR"));
  EXPECT_EQ(w.m_pExitPoints[1].pSector, nullptr);
  EXPECT_TRUE(log.contains("ERR: no se ha encontrado el escenario: NADA, en una posici\xF3n de:  EXIT POINTS \n"));
  EXPECT_TRUE(log.contains("ERR: error en las coordenadas xyz de una posici\xF3n de:  EXIT POINTS \n"));
  w.Libera();
  EXPECT_EQ(w.m_pExitPoints, nullptr);
  // Init works again after Libera, and without the key the count goes back to 0 instead of keeping
  // the earlier 3.
  ASSERT_EQ(Init(""), 0);
  EXPECT_EQ(w.m_iNumExitPoints, 0);
}

TEST_F(ZonasMundo, PositionsReadWithTheirSectorOrLogWhatIsWrong) {
  ASSERT_EQ(Init(""), 0);
  struct Caso {
    const char* szTexto;  // null: no node
    // bDirecta true means the node is the position itself; false means it sits under a POS key.
    // bRequerida decides only whether an absent position is an error: one that is present but
    // wrong gives 1 even when optional.
    bool bDirecta, bRequerida;
    int32_t iResultado;
    // Empty means that nothing at all may be logged.
    std::vector<std::string> lineas;
  } casos[] = {
      {"[ .ESC CASA .XYZ ( 100 20 0 ) ]", true, true, 0, {}},
      {"[ .POS [ .ESC casa .XYZ ( 100 20 0 ) ] ]", false, true, 0, {}},
      {"[ .ESC CASA .XYZ ( 100 20 ) ]", true, true, 1, {"ERR: error en las coordenadas xyz de una posici\xF3n de: P\n"}},
      {"[ .XYZ ( 100 20 0 ) ]", true, false, 1,
       {"WAR: No Encontrado Tag: ESC\nERR: No hay escenario en una posici\xF3n de: P\nERR: No Encontrado Tag: ESC\n"
        "ERR: error en las coordenadas xyz de una posici\xF3n de: P\n"}},
      {"[ .ESC SOTANO .XYZ ( 1 2 3 ) ]", true, true, 1,
       {"ERR: no se ha encontrado el escenario: SOTANO, en una posici\xF3n de: P\n"}},
      {"[ .ESC CASA .XYZ ( 900.7 -20 0 ) ]", true, true, 1,
       {"ERR: No se ha encontrado el sector en la posici\xF3n: (900,-20,0  ESC: CASA ) de: P:"}},
      {"[ ]", false, true, 1, {"ERR: no hay posici\xF3n en P"}},
      {"[ ]", false, false, 0, {}},
      {nullptr, true, true, 1, {"ERR: no hay posici\xF3n en P"}},
  };
  for (const Caso& k : casos) {
    test_support::LogCapture log;
    std::unique_ptr<Documento> doc(k.szTexto ? new Documento(k.szTexto) : nullptr);
    // Filled with values that must be overwritten. SUR is also the right answer of the good cases,
    // so there it is x going from 7 to 100 that shows the write.
    TDescriptorPos pos{{7, 7, 7}, Sector("SUR")};
    EXPECT_EQ(LeePosicion(doc ? doc->Raiz() : nullptr, &pos, k.bDirecta, "P", k.bRequerida), k.iResultado)
        << (k.szTexto ? k.szTexto : "(null)");
    for (const std::string& l : k.lineas) EXPECT_TRUE(log.contains(l)) << l << "\n" << log.text;
    if (k.lineas.empty()) {
      EXPECT_EQ(log.text, "");
    }
    if (k.iResultado == 0 && k.szTexto && std::string(k.szTexto).find("ESC") != std::string::npos) {
      EXPECT_EQ(pos.pSector, Sector("SUR"));
      EXPECT_EQ(pos.vPos.x, 100);
    } else if (k.iResultado == 0) {
      EXPECT_EQ(pos.pSector, nullptr);
      EXPECT_EQ(pos.vPos.x, 0);
    }
  }
}

TEST_F(ZonasMundo, AProximityZoneListsAUnitOnceATick) {
  ASSERT_EQ(Init(""), 0);
  CZonaPuerta* z = w.CreaZonaPuerta(1, {100, 20, 0}, 30, 1);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->m_pSector, Sector("SUR"));
  EXPECT_EQ(RadioVolumen(*z->m_pVolumen), 30);
  prueba::BichoPrueba a, b;
  EXPECT_TRUE(z->AnadeBicho(&a));
  EXPECT_TRUE(z->AnadeBicho(&b));
  // Adding a unit already listed still returns true, so the result does not tell whether the list
  // grew; the count of 2 does.
  EXPECT_TRUE(z->AnadeBicho(&a));
  EXPECT_EQ(z->m_lBichos.Num(), 2);
  z->VaciaBichos();
  EXPECT_EQ(z->m_lBichos.Num(), 0);
}

TEST_F(ZonasMundo, ThePositionBankNamesItsUnnamedPositions) {
  ASSERT_EQ(Init(".BANCOPOSICIONES ( [ ] [ .NOMBRE A ] [ ] [ ] [ .NOMBRE B ] [ ]\n"
                 "  [ .NOMBRE UN_NOMBRE_DE_TREINTA_Y_UN_CARACTE ] [ ] )"),
            0);
  ASSERT_NE(w.m_pBancoPosiciones, nullptr);
  std::vector<std::string> nombres;
  std::vector<IPosicionPredefinida*> posiciones;
  for (auto* n = w.m_pBancoPosiciones->m_lPosiciones.Primero(); n; n = w.m_pBancoPosiciones->m_lPosiciones.Siguiente(n)) {
    nombres.push_back(n->m_Elemento->m_szNombre);
    posiciones.push_back(n->m_Elemento);
  }
  // An unnamed position takes the last name given plus a counter that restarts with each new name:
  // A, then "A_ 1" and "A_ 2", then B and "B_ 1". Before any name the base is SINNOMBRE. Names are
  // cut to 31 characters, so after a name that fills them the suffix is lost and two positions end
  // up with the same name.
  EXPECT_EQ(nombres, (std::vector<std::string>{"SINNOMBRE_ 1", "A", "A_ 1", "A_ 2", "B", "B_ 1",
                                               "UN_NOMBRE_DE_TREINTA_Y_UN_CARAC", "UN_NOMBRE_DE_TREINTA_Y_UN_CARAC"}));
  EXPECT_EQ(w.m_pBancoPosiciones->m_bCargado, 1);
  // The lookup ignores case, and generated names can be found like written ones.
  EXPECT_EQ(w.m_pBancoPosiciones->BuscaLista("a_ 1"), posiciones[2]);
  EXPECT_EQ(static_cast<PosicionFalsa*>(w.m_pBancoPosiciones->m_lPosiciones.Primero()->m_Elemento)->iPostInit, 1);
  w.Libera();
  // One failing position refuses the whole bank, including the A read before it, and nothing may
  // be left alive.
  EXPECT_EQ(Init(".BANCOPOSICIONES ( [ .NOMBRE A ] [ .FALLA 1 ] [ ] )"), 1);
  EXPECT_EQ(Estado::s_iVivos, 0);
}

// Entries are numbered in definition order, 0 to 4. An unknown zone or scenario does not fail
// Init: the entry keeps its number with -1 in the field that was not found.
TEST_F(ZonasMundo, TheLaterLostZoneOfASectorGivesItsId) {
  ASSERT_EQ(Init(".ZONAS_PERDIDAS_ALEMANES ( [ .ZONA FUERA .ESC CASA .PUNTOS ( ( 1 2 3 ) ( 4 5 6 ) ) ]\n"
                 "  [ .ZONA NADA .ESC CASA ] [ .ZONA DENTRO .ESC CASA ] [ .ZONA FUERA .ESC CASA ]\n"
                 "  [ .ZONA PATIO .ESC NINGUNO ] )"),
            0);
  const CZonasPerdidasAlemanes& z = *w.m_pZonasPerdidasAlemanes;
  EXPECT_EQ(z.m_bCargado, 1);
  EXPECT_EQ(z.m_nZonas, 5);
  // Counts the entries naming CASA, including the one whose zone NADA does not exist; only the
  // entry with scenario NINGUNO is left out.
  EXPECT_EQ(z.m_aNumZonasPorEscenario[1], 4);
  EXPECT_EQ(z.m_aZonas[1].m_iZona, -1);
  EXPECT_EQ(z.m_aZonas[4].m_iEscenario, -1);
  ASSERT_EQ(z.m_aZonas[0].m_nPuntos, 2);
  EXPECT_FLOAT_EQ(z.GetPunto(z.m_aZonas[0], 1)->z, 6.0f);
  // Valid point indices are 0 and 1 here, and one past the end gives null.
  EXPECT_EQ(z.GetPunto(z.m_aZonas[0], 2), nullptr);
  // Starts at a number no entry has, so the checks below can pass only if BuscaZona writes it. SUR
  // lies in FUERA, named by entries 0 and 3, and the later one wins.
  int32_t id = -5;
  EXPECT_TRUE(z.BuscaZona(Sector("SUR"), id));
  EXPECT_EQ(id, 3);
  EXPECT_TRUE(z.BuscaZona(Sector("PUERTA"), id));
  EXPECT_EQ(id, 2);
  EXPECT_FALSE(z.BuscaZona(w.GetMapaSectores(0)->GetSector2D(208, 80), id));
}

}  // namespace

}  // namespace VELTA_UNICO
