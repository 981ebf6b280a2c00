/*
 * Loads parameter text into a CParametrosGlobales and checks the typed fields, the radio table,
 * the named values and the messages logged for faulty input. The fixture parses the text, passes
 * the root to CargaDe and closes the document, so the tests read the parameters after their source
 * is gone. Where messages matter, the LogCapture is created before the load, since they are
 * written during it.
 */
#include "Utils/ParametrosGlobales.h"

#include <gtest/gtest.h>

#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using test_support::LogCapture;

// g_pGestorMsb points at the fixture's own manager while a test runs and is cleared before that
// manager is destroyed. GoogleTest builds a new fixture for each test, so p starts unloaded.
class ParametrosFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    msb.Init();
    g_pGestorMsb = &msb;
  }
  void TearDown() override { g_pGestorMsb = nullptr; }
  // A failed ASSERT_NE leaves this helper but not the calling test, which goes on with p as it
  // was.
  void Carga(const char* texto) {
    CFicheroMsb* doc = msb.LoadText(texto);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(p.CargaDe(doc->GetRaiz()), 0);
    msb.Close(doc);
  }
  CGestorMsb msb;
  CParametrosGlobales p;
};

// The tests rely on the order and number of entries here: 5 radio entries and 7 named ones.
// INFO_RADIO has names of 4, 3, 5 and 10 characters and an entry without a value; DATOS_POR_NOMBRE
// has a name repeated in another case, type words in mixed case, an unknown type and an entry of
// two elements.
constexpr const char* kCompleto = R"([
  .RED [ .TICKS_COLCHON_RED_LOCAL 3 .TICKS_COLCHON_RED_REMOTA 7 ]
  .MOTOR_PEATON [ .ESQUIVAR_PEATONES 1 ]
  .COMPOR [ .TEATRILLO 1 .ALEMANES_ESCANEAN 0 .ARMA_VIRTUAL 1 .UNIFORME_VIRTUAL 1 .ACUBIERTO 1 ]
  .GESTOR_APLICACION [ .MENSAJEMOMENTANEO 1 .INTERFAZ_CONSOLAS 1 .TIMERLANZARROLLINGDEMO 750 ]
  .TICKS_ARMAMENTO [ .PISTOLA_NUM_TICKS_RECARGANDO 10 .RIFLE_NUM_TICKS_RECARGANDO 20
                     .PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_CORTO 1 .PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_MEDIO 2
                     .PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_LARGO 3 .RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_CORTO 4
                     .RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_MEDIO 5 .RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_LARGO 6 ]
  .VISORES [ .SCROLLENMARGENES 1 ]
  .SONIDOS_LOGICOS [ .INFO_RADIO ( (RAD1 5) (ABC 6) (ABCDE 7) (LARGUISIMO 8) (solo) ) ]
  .DATOS_POR_NOMBRE ( (TIEMPO_SENUELO int 250) (RADIO float 2.5) (NOMBRE STR "un texto")
                      (NO_QUIERO_SANGRE Bool 1) (tiempo_senuelo INT 99) (RARO DOUBLE 1) (CORTO INT) ) ])";

TEST_F(ParametrosFixture, EverySectionIsRead) {
  LogCapture log;
  Carga(kCompleto);
  EXPECT_TRUE(p.EstaCargado());
  EXPECT_EQ(p.m_iTicksColchonRedLocal, 3);
  EXPECT_EQ(p.m_iTicksColchonRedRemota, 7);
  EXPECT_TRUE(p.m_bEsquivarPeatones);
  EXPECT_TRUE(p.m_bTeatrillo);
  EXPECT_FALSE(p.m_bAlemanesEscanean);
  EXPECT_TRUE(p.m_bACubierto);
  EXPECT_TRUE(p.m_bInterfazConsolas);
  EXPECT_EQ(p.m_iTimerLanzarRollingDemo, 750);
  EXPECT_EQ(p.m_iPistolaTicksRecargando, 10);
  EXPECT_EQ(p.m_iRifleTicksApuntarLargo, 6);
  EXPECT_TRUE(p.m_bScrollEnMargenes);
}

TEST_F(ParametrosFixture, RadioCodesTakeExactlyFourCharacters) {
  LogCapture log;
  Carga(kCompleto);
  const auto& radio = p.GetInfoRadio();
  ASSERT_EQ(radio.size(), 5u);
  // The first character goes in the highest byte: R 0x52, A 0x41, D 0x44, 1 0x31.
  EXPECT_EQ(radio[0].uCodigo, 0x52414431u);  // "RAD1"
  EXPECT_EQ(radio[0].iValor, 5);
  EXPECT_EQ(radio[1].uCodigo, 0x5F5F5F5Fu);  // "____"
  EXPECT_EQ(radio[2].uCodigo, 0x5F5F5F5Fu);
  EXPECT_EQ(radio[3].uCodigo, 0x5F5F5F5Fu) << "a long name is cut to 9 characters, still not 4";
  // (solo) has one element instead of two; it still takes its slot, so the table keeps 5 entries.
  EXPECT_EQ(radio[4].uCodigo, 0u) << "a malformed entry stays zero";
  EXPECT_NE(log.text.find("pMsbUno->GetNumIndexed()==2"), std::string::npos);
  // The reported path and line number are matched literally, so this text must follow any change
  // to them.
  EXPECT_NE(log.text.find("src\\Main\\ParametrosGlobales, Line: 205"), std::string::npos);
}

TEST_F(ParametrosFixture, NamedValuesAreFoundByNameWithoutCase) {
  LogCapture log;
  Carga(kCompleto);
  const int32_t i = p.FindDatoPorNombre("Tiempo_Senuelo");
  // Entry 4 has the same name in lower case with 99; the search stops at entry 0, which holds 250.
  ASSERT_EQ(i, 0) << "the first of two equal names";
  EXPECT_EQ(p.GetDato(i).iTipo, TDPN_INT);
  EXPECT_EQ(p.GetDato(i).iValor, 250);
  EXPECT_FLOAT_EQ(p.GetDato(p.FindDatoPorNombre("RADIO")).fValor, 2.5f);
  EXPECT_EQ(p.GetDato(p.FindDatoPorNombre("NOMBRE")).sValor, "un texto");
  EXPECT_TRUE(p.GetDato(p.FindDatoPorNombre("NO_QUIERO_SANGRE")).bValor);
  // An unknown type word does not drop the entry: it keeps its name and can be found.
  EXPECT_EQ(p.GetDato(p.FindDatoPorNombre("RARO")).iTipo, TDPN_DESCONOCIDO);
  EXPECT_NE(log.text.find("pPor->Tipo!=TDPN_DESCONOCIDO"), std::string::npos);
  EXPECT_EQ(p.FindDatoPorNombre("CORTO"), -1) << "a malformed entry has no name";
  EXPECT_NE(log.text.find("pMsbDat->GetNumIndexed()==3"), std::string::npos);
  EXPECT_EQ(p.FindDatoPorNombre("NADA"), -1);
  // The repeated, unknown and malformed entries are counted too.
  EXPECT_EQ(p.GetCantDatos(), 7);
}

TEST_F(ParametrosFixture, MissingSectionsAreReportedAndStayZero) {
  LogCapture log;
  Carga("[ .DATOS_POR_NOMBRE ( ) ]");
  for (const char* e : {"pMsbRed", "pMsbMotorPeaton", "pMsbCompor", "pMsbGestorAplicacion", "pMsbTicksArmamento",
                        "pMsbVisores", "pMsbSonidosLogicos"})
    EXPECT_NE(log.text.find(std::string("Exp: ") + e), std::string::npos) << e;
  EXPECT_EQ(log.text.find("pMsbPorNombre"), std::string::npos) << "an empty list is no fault";
  EXPECT_EQ(p.GetCantDatos(), 0);
  EXPECT_FALSE(p.m_bInterfazConsolas);
}

TEST_F(ParametrosFixture, AMissingKeyIsReportedByTheGetter) {
  LogCapture log;
  Carga("[ .GESTOR_APLICACION [ .INTERFAZ_CONSOLAS 1 ] ]");
  EXPECT_TRUE(p.m_bInterfazConsolas);
  EXPECT_EQ(p.m_iTimerLanzarRollingDemo, 0);
  EXPECT_NE(log.text.find("TIMERLANZARROLLINGDEMO"), std::string::npos);
}

TEST_F(ParametrosFixture, AMissingFileLeavesEverythingZero) {
  CGestorFicheros ficheros;
  ficheros.Init("/nonexistent/");
  g_pGestorFicheros = &ficheros;
  // A file that cannot be opened is no failure for the caller: Carga gives 0 and the object counts
  // as loaded.
  EXPECT_EQ(p.Carga(), 0);
  // The manager is a local of this test, so the global must not keep its address.
  g_pGestorFicheros = nullptr;
  EXPECT_TRUE(p.EstaCargado());
  EXPECT_EQ(p.GetCantDatos(), 0);
  EXPECT_EQ(p.FindDatoPorNombre("TIEMPO_SENUELO"), -1);
  Carga(kCompleto);
  // With no section present, the second load has nothing to overwrite the 3 with; the zero comes
  // from clearing first.
  Carga("[ ]");
  EXPECT_EQ(p.m_iTicksColchonRedLocal, 0) << "loading again clears what the first load set";
}

}  // namespace

}  // namespace VELTA_UNICO
