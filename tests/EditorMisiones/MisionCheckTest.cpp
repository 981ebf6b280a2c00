// veltatool mision check over the sample's mission and group-script files: each one saved by the
// editor writes back to the same bytes; the shipped MUESTRA.MIS differs in layout only; a word cut
// at load is a loss, not a success; every file the readers refuse exits 2 with one line naming it,
// and the checked file is never written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "Base/GestorFicheros.h"
#include "EditorMisiones/EditorDocument.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

struct TSalida {
  int iCodigo = -1;
  std::string texto;  // standard output and error together
};

// A scratch install folder holding the sample's macros, where the tool runs.
class MisionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "DATA");
    fs::copy(fs::path(VELTA_RUN_DIR) / "DATA" / "MACROS", dir / "DATA" / "MACROS", fs::copy_options::recursive);
    ficheros.Init(dir.root().c_str());
  }
  TSalida Comprueba(const std::string& nombre) {
    const std::string cmd = "cd '" + dir.path.string() + "' && '" + VELTA_TOOL + "' mision check '" + nombre + "' 2>&1";
    TSalida s;
    if (FILE* f = popen(cmd.c_str(), "r")) {
      std::array<char, 4096> buf;
      for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) s.texto.append(buf.data(), n);
      const int st = pclose(f);
      s.iCodigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    return s;
  }
  // The tool's own lines (the base layer's memory report at exit aside).
  static std::string Lineas(const std::string& t, const std::string& nombre) {
    std::string r;
    for (size_t i = 0, p; i < t.size(); i = p + 1) {
      p = t.find('\n', i);
      if (p == std::string::npos) p = t.size();
      const std::string l = t.substr(i, p - i);
      if (l.find(nombre) != std::string::npos || l.starts_with("  read:") || l.starts_with("  written:")) r += l + "\n";
    }
    return r;
  }

  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
};

// Each sample file loaded and saved by the editor: the tool finds the saved bytes written back.
// Each file as shipped is in the data step's layout: it differs, in layout only; MUESTRA.MIS's first
// difference is shown.
TEST_F(MisionCheck, EverySampleFileSavedByTheEditorWritesBackToTheSameBytes) {
  const fs::path misiones = fs::path(VELTA_RUN_DIR) / "DATA" / "MISIONES";
  for (const char* szFichero :
       {"MUESTRA/MUESTRA.MIS", "MUESTRA/SEGUNDA.MIS", "MUESTRAGRUPO/MUESTRAGRUPO.MIS", "MUESTRABRIEF/MUESTRABRIEF.MIS",
        "MUESTRATUTO/MUESTRATUTO.MIS", "MUESTRANOCHE/MUESTRANOCHE.MIS", "MUESTRAFIN/MUESTRAFIN.MIS", "DV/DV.MIS",
        "MUESTRA/MUESTRA.GSC"}) {
    SCOPED_TRACE(szFichero);
    const std::string nombre = fs::path(szFichero).filename().string();
    fs::copy_file(misiones / szFichero, dir / nombre, fs::copy_options::overwrite_existing);
    EditorDocument doc;
    ASSERT_TRUE(doc.Load(nombre.c_str()));
    ASSERT_TRUE(doc.Save(("G_" + nombre).c_str()));
    const TSalida s = Comprueba("G_" + nombre);
    EXPECT_EQ(s.iCodigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("written back to the same bytes"), std::string::npos) << s.texto;
    // As shipped, in the data step's layout: a difference of layout, every value the same.
    const TSalida enviado = Comprueba(nombre);
    EXPECT_EQ(enviado.iCodigo, 1) << enviado.texto;
    EXPECT_NE(enviado.texto.find(nombre + ": the written form writes again to the same bytes"), std::string::npos) << enviado.texto;
    EXPECT_NE(enviado.texto.find(nombre + ": same values"), std::string::npos) << enviado.texto;
  }
  const TSalida s = Comprueba("MUESTRA.MIS");
  ASSERT_EQ(s.iCodigo, 1) << s.texto;
  EXPECT_EQ(Lineas(s.texto, "MUESTRA.MIS"),
            "MUESTRA.MIS: line 8 differs\n  read:    [\n  written:   [\n"
            "MUESTRA.MIS: the written form writes again to the same bytes\nMUESTRA.MIS: same values\n");
}

// What the editor cannot write back as it read: a word of more than 255 characters (cut at load,
// and the cut form writes back the same), a lost value told from a layout change.
TEST_F(MisionCheck, AWordCutAtLoadIsALossNotASuccess) {
  const std::string largo(300, 'X');
  dir.write("CORTE.MIS", "[ .A " + largo + " ]");
  const TSalida s = Comprueba("CORTE.MIS");
  EXPECT_EQ(s.iCodigo, 1) << s.texto;
  EXPECT_NE(s.texto.find("CORTE.MIS: values lost: 1 words cut to 255 characters, the first at line 1"), std::string::npos)
      << s.texto;
  EXPECT_EQ(s.texto.find("same values"), std::string::npos) << s.texto;
  EXPECT_EQ(dir.read("CORTE.MIS"), "[ .A " + largo + " ]");
}

// Each damaged form: exit 2, one line naming the file and the reason (the line where the reader
// knows it), and the file as it was.
TEST_F(MisionCheck, AFileTheReadersRefuseExitsTwoWithOneLineAndIsNotWritten) {
  std::string hondo;
  for (int i = 0; i < 300; ++i) hondo += "( ";
  hondo += "1";
  for (int i = 0; i < 300; ++i) hondo += " )";
  const struct {
    const char* szNombre;
    std::string texto;  // empty name: not written at all
    const char* szMotivo;
  } casos[] = {
      {"CORTADO.MIS", "[ .A 1\r\n  .B ( 2 3", "the editor: Lista sin cerrar (line 2)"},
      {"DESEQUILIBRADO.MIS", "[ .A ( 1 ] )", "the editor: Esperaba un elemento o ')' en la lista (line 1)"},
      {"VACIO.MIS", "", "empty"},
      {"BINARIO.MIS", std::string("[ .A \0 1 ]", 10), "binary"},
      {"BSMB.MIS", std::string("BSMB\x01\x00\x00\x00", 8), "binary MSB"},
      {"HONDO.MIS", hondo, "the game: MSB anidado en mas de 256 niveles"},
      {"NOEXISTE.MIS", "", "cannot be read"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szNombre);
    const bool bExiste = std::string(c.szNombre) != "NOEXISTE.MIS";
    if (bExiste) dir.write(c.szNombre, c.texto);
    const auto antes = bExiste ? fs::last_write_time(dir / c.szNombre) : fs::file_time_type{};
    const TSalida s = Comprueba(c.szNombre);
    EXPECT_EQ(s.iCodigo, 2) << s.texto;
    const std::string l = Lineas(s.texto, c.szNombre);
    EXPECT_EQ(std::count(l.begin(), l.end(), '\n'), 1) << s.texto;
    EXPECT_NE(l.find(std::string(c.szNombre) + ": " + c.szMotivo), std::string::npos) << s.texto;
    if (!bExiste) {
      EXPECT_FALSE(fs::exists(dir / c.szNombre));
      continue;
    }
    EXPECT_EQ(dir.read(c.szNombre), c.texto);
    EXPECT_EQ(fs::last_write_time(dir / c.szNombre), antes);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1 + 6)
      << "no file beside them: DATA and the six written";
}

}  // namespace

}  // namespace VELTA_UNICO
