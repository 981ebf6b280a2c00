// Trees to and from files: the checked save (a temporary file, every write and the close checked,
// then one rename; a failure keeps the old file and the modified flag), and the mirror tool's
// copies "<name>_Inv.<extension>" of a mission and of its group-script file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ArbolPrueba.h"
#include "Base/GestorFicheros.h"
#include "EditorMisiones/Inversor.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;
namespace fs = std::filesystem;

namespace {

class EditorFichero : public ::testing::Test {
 protected:
  void SetUp() override {
    ficheros.Init(dir.root().c_str());
    antes = g_pGestorFicheros;
    g_pGestorFicheros = &ficheros;
  }
  void TearDown() override { g_pGestorFicheros = antes; }

  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  CGestorFicheros* antes = nullptr;
};

}  // namespace

TEST_F(EditorFichero, ASavedTreeReplacesTheFileWholeAndClearsTheRootsModifiedFlag) {
  dir.write("DATA/M.MIS", "viejo");
  std::unique_ptr<EditorNode> raiz = Lee("[ .A 1 # c\n ]");
  raiz->m_bModificado = true;
  test_support::LogCapture log;
  ASSERT_TRUE(SaveEditorTree(*raiz, "DATA\\M.MIS")) << log.text;
  EXPECT_EQ(dir.read("DATA/M.MIS"), "[\r\n  .A 1\r\n  # c\r\n]");
  EXPECT_FALSE(raiz->m_bModificado);
  EXPECT_FALSE(fs::exists(dir / "DATA/M.MIS.TMP"));
  ASSERT_TRUE(LoadEditorTree("DATA\\M.MIS"));
  EXPECT_EQ(WriteEditorTree(*LoadEditorTree("DATA\\M.MIS")), dir.read("DATA/M.MIS"));
}

TEST_F(EditorFichero, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  std::unique_ptr<EditorNode> raiz = Lee("[ .A 1 ]");
  struct Caso {
    const char* szQue;
    const char* szFichero;
  };
  // A folder that does not exist; a temporary file whose bytes cannot reach the disk (the device
  // that is always full: the write is buffered, the close fails); no name.
  dir.write("DATA/LLENO.MIS", "viejo");
  fs::create_symlink("/dev/full", dir / "DATA/LLENO.MIS.TMP");
  for (const Caso& c : {Caso{"no folder", "NOHAY\\M.MIS"}, {"a full disk", "DATA\\LLENO.MIS"}, {"no name", ""},
                        {"outside the install folder", "..\\M.MIS"}}) {
    raiz->m_bModificado = true;
    test_support::LogCapture log;
    EXPECT_FALSE(SaveEditorTree(*raiz, c.szFichero)) << c.szQue;
    EXPECT_TRUE(raiz->m_bModificado) << c.szQue;
    EXPECT_TRUE(log.contains("ERR: [Editor]")) << c.szQue << "\n" << log.text;
  }
  EXPECT_EQ(dir.read("DATA/LLENO.MIS"), "viejo");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "DATA/LLENO.MIS.TMP"))) << "the temporary file goes";
  EXPECT_FALSE(fs::exists(dir / "NOHAY"));
}

TEST_F(EditorFichero, AFileThatCannotBeReadGivesNoTree) {
  dir.write("DATA/COMENTARIO.MIS", "# a comment alone\n");
  test_support::LogCapture log;
  EXPECT_FALSE(LoadEditorTree("DATA\\NOHAY.MIS"));
  EXPECT_TRUE(log.contains("ERR: [Editor] No puedo leer DATA\\NOHAY.MIS")) << log.text;
  EXPECT_FALSE(LoadEditorTree("DATA\\COMENTARIO.MIS"));
  EXPECT_TRUE(log.contains("ERR: [Editor] No puedo cargar DATA\\COMENTARIO.MIS")) << log.text;
}

TEST(EditorInversor, MirroredNamesPutInvBeforeTheLastExtension) {
  struct Caso {
    const char* szNombre;
    const char* szInvertido;
  };
  for (const Caso& c : {Caso{"DATA\\MISIONES\\M01\\M01.MIS", "DATA\\MISIONES\\M01\\M01_Inv.MIS"},
                        {"GRUPOS.GSC", "GRUPOS_Inv.GSC"},
                        {"a.b.c", "a.b_Inv.c"},
                        {"SIN", "SIN_Inv"},
                        {"DATA\\M.X\\SIN", "DATA\\M.X\\SIN_Inv"},
                        {"", "_Inv"}})
    EXPECT_EQ(MirroredFileName(c.szNombre), c.szInvertido) << c.szNombre;
}

TEST_F(EditorFichero, AMissionAndItsGroupScriptsAreMirroredBesideThem) {
  const std::string mision =
      "[ .MUNDO [ .FILE_GRUPOS_SCRIPT GRUPOS.GSC .BICHOS ( [ .TOKEN A .POS [ .ESC E .XYZ ( 10 20 0 ) ] .ANGULO 30 ] ) ] ]";
  dir.write("DATA/MISIONES/M01/M01.MIS", mision);
  dir.write("DATA/MISIONES/M01/GRUPOS.GSC", "( [ .NOMBRE G .PUNTO ( 5 6 7 ) ] )");
  test_support::LogCapture log;
  ASSERT_TRUE(MirrorMission("DATA\\MISIONES\\M01\\M01.MIS")) << log.text;
  EXPECT_EQ(dir.read("DATA/MISIONES/M01/GRUPOS_Inv.GSC"), "( [ .NOMBRE G .PUNTO ( -5 6 7 ) ] )");
  std::unique_ptr<EditorNode> invertida = LoadEditorTree("DATA\\MISIONES\\M01\\M01_Inv.MIS");
  ASSERT_TRUE(invertida);
  EXPECT_EQ(Estructura(*invertida),
            "[.MUNDO [.FILE_GRUPOS_SCRIPT GRUPOS.GSC .BICHOS ([.TOKEN A .POS [.ESC E .XYZ (-10 20 0)] .ANGULO 150])]]");
  EXPECT_EQ(dir.read("DATA/MISIONES/M01/M01.MIS"), mision) << "the originals stay";
  // Again: the mission's own files are mirrored again, and the copies overwritten.
  ASSERT_TRUE(MirrorMission("DATA\\MISIONES\\M01\\M01.MIS"));
  EXPECT_EQ(dir.read("DATA/MISIONES/M01/GRUPOS_Inv.GSC"), "( [ .NOMBRE G .PUNTO ( -5 6 7 ) ] )");
  EXPECT_FALSE(fs::exists(dir / "DATA/MISIONES/M01/M01_Inv_Inv.MIS"));
}

TEST_F(EditorFichero, AMissionWithoutGroupScriptsIsNotMirrored) {
  dir.write("DATA/MISIONES/M02/M02.MIS", "[ .MUNDO [ .BICHOS ( ) ] ]");
  dir.write("DATA/MISIONES/M03/M03.MIS", "[ .MUNDO [ .FILE_GRUPOS_SCRIPT NOHAY.GSC ] ]");
  test_support::LogCapture log;
  EXPECT_FALSE(MirrorMission("DATA\\MISIONES\\M02\\M02.MIS"));
  EXPECT_TRUE(log.contains("WAR: [Inversor] DATA\\MISIONES\\M02\\M02.MIS no tiene MUNDO FILE_GRUPOS_SCRIPT")) << log.text;
  EXPECT_FALSE(fs::exists(dir / "DATA/MISIONES/M02/M02_Inv.MIS"));
  // Group scripts that cannot be read stop it before the mission.
  EXPECT_FALSE(MirrorMission("DATA\\MISIONES\\M03\\M03.MIS"));
  EXPECT_FALSE(fs::exists(dir / "DATA/MISIONES/M03/M03_Inv.MIS"));
  // A single file mirrors on its own.
  ASSERT_TRUE(MirrorFile("DATA\\MISIONES\\M02\\M02.MIS"));
  EXPECT_EQ(dir.read("DATA/MISIONES/M02/M02_Inv.MIS"), "[ .MUNDO [ .BICHOS ( ) ] ]");
}

}  // namespace VELTA_UNICO
