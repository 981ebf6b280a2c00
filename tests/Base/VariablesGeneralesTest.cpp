/*
 * Checks the table of typed variables kept in a text file: reading declarations, looking them up,
 * changing them and saving them back. The fixture puts its own file manager in the global pointer,
 * because loading and saving go through it, and works in a scratch folder. The last test uses the
 * free functions, which work on a shared table and not on the fixture's.
 */
#include "Base/VariablesGenerales.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Base/GestorFicheros.h"
#include "FileTestSupport.h"

namespace VELTA_UNICO {

namespace {

using test_support::LogCapture;
using test_support::ScratchDir;

struct VarFile : ::testing::Test {
  ScratchDir dir;
  CGestorFicheros files;
  // Taken when the fixture is built, before SetUp replaces the global. TearDown puts it back so
  // that later tests do not find a pointer to a destroyed manager.
  CGestorFicheros* saved = g_pGestorFicheros;
  CVariablesGenerales vars;
  void SetUp() override {
    files.Init(dir.root().c_str());
    g_pGestorFicheros = &files;
  }
  void TearDown() override { g_pGestorFicheros = saved; }
  void load(const std::string& bytes) {
    dir.write("DATA/VAR.DAT", bytes);
    // A failed ASSERT leaves only this helper, and the calling test continues.
    ASSERT_EQ(vars.Carga("DATA\\VAR.DAT"), 0);
  }
};

TEST_F(VarFile, HandWrittenDeclarations) {
  load("# comment\r\n"
       "\r\n"
       "bool DUMP_TO_CONSOLE true\r\n"
       "BOOL OTRO SI\r\n"
       "int Vidas 3 0 9\n"
       "Float\tVelocidad  1.5 0.25 10\r\n"
       "cadena RUTA RUTA\\DE\\RUTA\r\n"
       "INT CORTO 7\r\n"
       "float CERO 0 0 1\r\n"
       "int\r\n"
       "something else\r\n");
  // The bare int, which has no name, and the line with an unknown type are skipped without failing
  // the load.
  ASSERT_EQ(vars.NumVariables(), 7);
  EXPECT_TRUE(vars.GetBool("dump_to_console"));
  // The variable exists, but SI is not read as true.
  EXPECT_FALSE(vars.GetBool("OTRO"));
  EXPECT_TRUE(vars.GetBool("VIDAS"));  // by type: an integer 3
  EXPECT_FALSE(vars.GetBool("CERO"));
  EXPECT_FALSE(vars.GetBool("NADA"));
  TVariableGeneral* v = vars.GetVariable("velocidad");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->m_iTipo, TVariableGeneral::TIPO_FLOAT);
  EXPECT_FLOAT_EQ(v->m_fValor, 1.5f);
  EXPECT_FLOAT_EQ(v->m_fMinimo, 0.25f);
  EXPECT_FLOAT_EQ(v->m_fMaximo, 10.0f);
  v = vars.GetVariable("RUTA");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->m_szValor, "RUTA\\DE\\RUTA");  // the value starts after the name field
  v = vars.GetVariable("CORTO");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->m_iValor, 7);
  // Without a range in the file the limits stay at 0, and the value 7 is not forced into them.
  EXPECT_EQ(v->m_iMaximo, 0);
}

TEST_F(VarFile, WrittenAndReadBack) {
  load("int A 1 0 5\r\nfloat B 2.345 -1 3.5\r\nbool C TRUE\r\nbool D false\r\ncadena E hola  mundo\r\n");
  vars.GetVariable("A")->m_iValor = 4;
  vars.Graba();
  std::string written = dir.read("DATA/VAR.DAT");
  EXPECT_EQ(written.rfind("#-----", 0), 0u);
  EXPECT_NE(written.find("int        A                                                        4           0           5\r\n"),
            std::string::npos);
  CVariablesGenerales again;
  ASSERT_EQ(again.Carga("DATA\\VAR.DAT"), 0);
  ASSERT_EQ(again.NumVariables(), 5);
  for (int i = 0; i < 5; ++i) {
    const auto& a = vars.Variables()[static_cast<size_t>(i)];
    const auto& b = again.Variables()[static_cast<size_t>(i)];
    EXPECT_EQ(a.m_szNombre, b.m_szNombre);
    EXPECT_EQ(a.m_iTipo, b.m_iTipo);
    EXPECT_EQ(a.m_iValor, b.m_iValor);
    EXPECT_EQ(a.m_bValor, b.m_bValor);
    EXPECT_EQ(a.m_szValor, b.m_szValor);
  }
  // 2.345 is saved with two decimals, so a round trip loses the rest.
  EXPECT_FLOAT_EQ(again.GetVariable("B")->m_fValor, 2.35f);  // two decimals
  EXPECT_EQ(again.GetVariable("E")->m_szValor, "hola  mundo");
}

TEST_F(VarFile, SavingGoesToDiskEvenWhenAPackHoldsTheName) {
  dir.write("P/DATA/VAR.DAT", "int A 1 0 5\r\n");
  std::string cmd = std::string(VELTA_TOOL) + " pack create '" + (dir.path / "DATA.PCK").string() + "' '" +
                    (dir.path / "P/DATA").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ASSERT_EQ(files.AddPack((dir.root() + "DATA.PCK").c_str()), 0);
  // The packed copy was made from P/DATA, so this folder does not exist yet and the save needs it.
  std::filesystem::create_directories(dir.path / "DATA");
  ASSERT_EQ(vars.Carga("DATA\\VAR.DAT"), 0);
  ASSERT_EQ(vars.NumVariables(), 1);
  vars.Graba();
  EXPECT_NE(dir.read("DATA/VAR.DAT").find("int        A"), std::string::npos);
}

TEST_F(VarFile, MissingFileAndGlobalAccess) {
  LogCapture log;
  // A missing file is only logged; the result is still 0, so it cannot be used to detect one.
  EXPECT_EQ(CargaVariables("DATA\\VAR.DAT"), 0);
  EXPECT_NE(log.text.find("ERR: Imposible abrir fichero: DATA\\VAR.DAT"), std::string::npos);
  EXPECT_FALSE(GetVarBool("DUMP_TO_CONSOLE"));
  LiberaVariables();
  dir.write("DATA/VAR.DAT", "bool DUMP_TO_CONSOLE true\r\n");
  // Nothing is loaded at this point, so the answer is false although the file already says true.
  EXPECT_FALSE(GetVarBool("DUMP_TO_CONSOLE"));
  EXPECT_EQ(CargaVariables("DATA\\VAR.DAT"), 0);
  EXPECT_TRUE(GetVarBool("DUMP_TO_CONSOLE"));
  LiberaVariables();
}

}  // namespace

}  // namespace VELTA_UNICO
