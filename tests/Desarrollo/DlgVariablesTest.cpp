// The developer variables dialog: a row of controls per variable, the float factor of each range,
// a bar's scroll changing only its own variable at once, "Save" writing the whole file in its
// fixed layout (read back alike), and no rows and no "Save" without variables.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "Base/VariablesGenerales.h"
#include "Desarrollo/DialogosDesarrollo.h"
#include "Desarrollo/DlgVariables.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

using Tipo = TControlPlantilla::Tipo;

// Holds all four types. LEJOS has a negative value and a range wide enough to need the smaller
// factor, and the text contains a space, which the reader has to keep.
constexpr const char* kVarDat =
    "float  VELOCIDAD_PRUEBA 1.5 0 4\r\n"
    "float  LEJOS -12.5 -1000 1000\r\n"
    "int    VIDAS_PRUEBA 3 0 9\r\n"
    "bool   TRAZA_PRUEBA false\r\n"
    "cadena TEXTO_PRUEBA hola mundo\r\n";

class DlgVariablesFixture : public ::testing::Test {
 protected:
  // Has to run before Abre, since the rows are built from the variables loaded at that moment. The
  // assertion inside only leaves this helper, not the test that called it.
  void Carga(const std::string& bytes) {
    dir.write("DATA/VAR.DAT", bytes);
    ASSERT_EQ(vars.Carga("DATA\\VAR.DAT"), 0);
  }
  // Made by the framework's rule; the framework deletes it with itself.
  CDlgVariables* Abre() {
    EXPECT_TRUE(AbreOEnfocaDialogoDesarrollo(CDlgVariables::TOKEN));
    return dynamic_cast<CDlgVariables*>(sistema.FindVentana(CDlgVariables::TOKEN));
  }

  test_support::ScratchDir dir;
  CGestorFicheros files;
  CVariablesGenerales vars;
  CSistemaWnd sistema;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &files};
  test_support::ScopedGlobal<CVariablesGenerales> conVars{g_pVariablesGenerales, &vars};
  test_support::ScopedGlobal<CSistemaWnd> conSistema{g_pSistemaWnd, &sistema};
  void SetUp() override {
    if (!BaseIniciada()) InicializaBase();  // the dialog lists take their nodes from the pool
    // Points the file manager at the scratch folder, so that loading and saving never reach real
    // data.
    files.Init(dir.root().c_str());
  }
};

TEST_F(DlgVariablesFixture, BuildsARowPerVariableWithItsControlAndFactor) {
  Carga(kVarDat);
  CDlgVariables* d = Abre();
  ASSERT_NE(d, nullptr);
  const auto& filas = d->GetFilas();
  ASSERT_EQ(filas.size(), 5u);
  // All numbers, float or int, get a bar; a bool gets a check box and a text an edit box.
  const Tipo kTipos[] = {Tipo::barra, Tipo::barra, Tipo::barra, Tipo::check, Tipo::edicion};
  for (size_t i = 0; i < filas.size(); ++i) {
    // Ids go up by four per row, so the third row starts at 1008.
    EXPECT_EQ(filas[i].uIdNombre, 1000 + 4 * i) << i;
    ASSERT_NE(d->GetItem(int32_t(filas[i].uIdControl)), nullptr) << i;
    EXPECT_EQ(d->GetItem(int32_t(filas[i].uIdControl))->tipo, kTipos[i]) << i;
  }
  EXPECT_EQ(filas[0].iEscala, 100);
  EXPECT_EQ(filas[1].iEscala, 10) << "100 x 1000 exceeds 32767";
  const TControlDialogo* barra = d->GetItem(int32_t(filas[0].uIdControl));
  EXPECT_EQ(barra->iMin, 0);
  // Bars hold whole numbers, so a float is multiplied by its row's factor: with 100, the maximum 4
  // becomes 400 and the value 1.5 becomes 150.
  EXPECT_EQ(barra->iMax, 400);
  EXPECT_EQ(barra->iPos, 150);
  // With factor 10 the minimum of -1000 becomes -10000.
  EXPECT_EQ(d->GetItem(int32_t(filas[1].uIdControl))->iMin, -10000);
  char sz[64];
  d->GetText(int32_t(filas[0].uIdValor), sz, sizeof sz);
  EXPECT_STREQ(sz, " 1.50");
  d->GetText(int32_t(filas[0].uIdRango), sz, sizeof sz);
  EXPECT_STREQ(sz, " 0.00/ 4.00 ");
  d->GetText(int32_t(filas[2].uIdRango), sz, sizeof sz);
  EXPECT_STREQ(sz, "0/9 ");
  d->GetText(int32_t(filas[4].uIdControl), sz, sizeof sz);
  EXPECT_STREQ(sz, "hola mundo");
  ASSERT_NE(d->GetItem(int32_t(d->GetIdGrabar())), nullptr);
  EXPECT_EQ(d->GetItem(int32_t(d->GetIdGrabar()))->szTexto, "Save");
  EXPECT_EQ(d->GetAncho(), 420 + 10);
  // Comes to 250 for these five rows.
  EXPECT_EQ(d->GetAlto(), 10 + 34 * 4 + 39 + 30 + 35);
  EXPECT_EQ(Abre(), d) << "a second open focuses the same dialog";
  EXPECT_EQ(sistema.NumAbiertos(), 1);
}

TEST_F(DlgVariablesFixture, AScrollChangesOnlyItsVariableAtOnce) {
  Carga(kVarDat);
  CDlgVariables* d = Abre();
  ASSERT_NE(d, nullptr);
  const auto& filas = d->GetFilas();
  // The bar position is divided by the factor on the way back: 275 / 100 gives 2.75.
  d->SetPosBarra(int32_t(filas[0].uIdControl), 275);
  d->SetPosBarra(int32_t(filas[2].uIdControl), 8);  // moved but not scrolled: not read
  // The message names its bar in lParam, and this is how the dialog knows which single variable to
  // update. A thumb still being dragged already counts.
  CDialogoBase::ProcedimientoEstatico(d, WM_HSCROLL, TB_THUMBTRACK, int64_t(filas[0].uIdControl));
  EXPECT_FLOAT_EQ(vars.GetVariable("VELOCIDAD_PRUEBA")->m_fValor, 2.75f);
  EXPECT_EQ(vars.GetVariable("VIDAS_PRUEBA")->m_iValor, 3);
  char sz[32];
  d->GetText(int32_t(filas[0].uIdValor), sz, sizeof sz);
  EXPECT_STREQ(sz, " 2.75");
  // Check changes only the box; the click that follows is what carries it to the variable.
  d->Check(int32_t(filas[3].uIdControl), 1);
  CDialogoBase::ProcedimientoEstatico(d, WM_COMMAND, filas[3].uIdControl | (uint64_t(BN_CLICKED) << 16), 0);
  EXPECT_TRUE(vars.GetVariable("TRAZA_PRUEBA")->m_bValor);
}

TEST_F(DlgVariablesFixture, SaveWritesTheWholeFileInItsLayoutAndItReadsBackAlike) {
  Carga(kVarDat);
  CDlgVariables* d = Abre();
  ASSERT_NE(d, nullptr);
  // Scrolled before saving, so the file must show the changed value 3.33 and not the loaded 1.5.
  d->SetPosBarra(int32_t(d->GetFilas()[0].uIdControl), 333);
  CDialogoBase::ProcedimientoEstatico(d, WM_HSCROLL, TB_THUMBTRACK, int64_t(d->GetFilas()[0].uIdControl));
  CDialogoBase::ProcedimientoEstatico(d, WM_COMMAND, d->GetIdGrabar() | (uint64_t(BN_CLICKED) << 16), 0);
  const std::string raya = "#" + std::string(93, '-') + "\r\n";
  char l[5][200];
  // Type and name are left-aligned in 11 and 46 columns and each number is right-aligned in 12, so
  // a numeric line has 93 characters. Two decimals are written, so a float is saved rounded to
  // hundredths.
  std::snprintf(l[0], sizeof l[0], "%-11s%-46s%12.2f%12.2f%12.2f\r\n", "float", "VELOCIDAD_PRUEBA", 3.33, 0.0, 4.0);
  std::snprintf(l[1], sizeof l[1], "%-11s%-46s%12.2f%12.2f%12.2f\r\n", "float", "LEJOS", -12.5, -1000.0, 1000.0);
  std::snprintf(l[2], sizeof l[2], "%-11s%-46s%12d%12d%12d\r\n", "int", "VIDAS_PRUEBA", 3, 0, 9);
  std::snprintf(l[3], sizeof l[3], "%-11s%-46s%12s\r\n", "bool", "TRAZA_PRUEBA", "false");
  // A text starts after 65 characters and is not padded, so nothing is added to its end.
  std::snprintf(l[4], sizeof l[4], "%-11s%-54s%s\r\n", "cadena", "TEXTO_PRUEBA", "hola mundo");
  std::string esperado = raya + "# Tipos: int float bool cadena \r\n" + raya +
                         "# TIPO     NOMBRE                                               VALOR         MIN         MAX\r\n" + raya;
  for (const auto& s : l) esperado += s;
  const std::string escrito = dir.read("DATA/VAR.DAT");
  // An exact comparison, line ends included: each line must finish with a carriage return and a
  // line feed.
  EXPECT_EQ(escrito, esperado);

  // A second object reads the saved file, so the values checked come from the disk and not from
  // the dialog's memory.
  CVariablesGenerales otra;
  ASSERT_EQ(otra.Carga("DATA\\VAR.DAT"), 0);
  ASSERT_EQ(otra.NumVariables(), 5);
  EXPECT_FLOAT_EQ(otra.GetVariable("VELOCIDAD_PRUEBA")->m_fValor, 3.33f);
  EXPECT_EQ(otra.GetVariable("TEXTO_PRUEBA")->m_szValor, "hola mundo");
  // Graba takes no path: it writes back to the file this object loaded.
  otra.Graba();
  EXPECT_EQ(dir.read("DATA/VAR.DAT"), escrito) << "a saved file read and saved again keeps every byte";
}

TEST_F(DlgVariablesFixture, WithoutVariablesTheTemplateKeepsItsSizeAndHasNoSave) {
  // A file with only a comment loads without error and yields no variables.
  Carga("# nada\r\n");
  CDlgVariables* d = Abre();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->GetFilas().empty());
  // An id of 0 stands for no button; real ids start at 1000.
  EXPECT_EQ(d->GetIdGrabar(), 0u);
  EXPECT_TRUE(d->Controles().empty());
  EXPECT_EQ(d->GetAncho(), 411);
  EXPECT_EQ(d->GetAlto(), 60);
}

TEST(EscalaVariables, OneHundredUnlessAnEndWouldPass32767) {
  EXPECT_EQ(EscalaVariableFloat(0, 1), 100);
  // 327 x 100 is 32700 and still fits.
  EXPECT_EQ(EscalaVariableFloat(-327, 327), 100);
  EXPECT_EQ(EscalaVariableFloat(-1000, 1000), 10);
  // 400 x 100 is 40000, too large, so the factor drops to 10 and the end becomes 4000.
  EXPECT_EQ(EscalaVariableFloat(0, 400), 10);
}

TEST(DialogosDesarrollo, TokensTooLongOrNullAreRefused) {
  EXPECT_FALSE(AbreOEnfocaDialogoDesarrollo(nullptr));
  // This token has 39 characters.
  EXPECT_FALSE(AbreOEnfocaDialogoDesarrollo("UN_TOKEN_DE_MAS_DE_TREINTA_Y_DOS_LETRAS"));
}

}  // namespace

}  // namespace VELTA_UNICO
