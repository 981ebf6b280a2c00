/*
 * Checks the manager that turns the text of the sound list into records and hands out the waves
 * they name. The parser tests feed Analiza directly, while the later ones write a list and WAV
 * files to a scratch folder and go through Init, which reads the list but loads no wave. A
 * record's variants load at its first GetWave or by Precarga, and DescargaTodo drops them while
 * the records stay.
 */
#include "EngineSonido/SEGestorDatosSonido.h"

#include <gtest/gtest.h>

#include "Base/FileTestSupport.h"
#include "Base/GestorFicheros.h"
#include "WavBuilder.h"

namespace VELTA_UNICO {

using sonido_test::WavBuilder;
using test_support::LogCapture;
using test_support::ScratchDir;

namespace {

// Puts its own file manager in the global pointer and gives the old one back at the end. The
// member initialiser of previous runs before the constructor body replaces the pointer, and the
// destructor body runs before fs is destroyed, so the global no longer points at fs by then.
struct SoundFolder {
  ScratchDir dir;
  CGestorFicheros fs;
  CGestorFicheros* previous = g_pGestorFicheros;
  SoundFolder() {
    fs.Init(dir.root().c_str());
    g_pGestorFicheros = &fs;
  }
  ~SoundFolder() { g_pGestorFicheros = previous; }
  void wav(const std::string& name, uint32_t bytes) {
    WavBuilder b;
    b.fmt(22050, 16, 1).data(bytes);
    dir.write("data/sonidos/" + name, b.bytes);
  }
  void list(const std::string& text) { dir.write("data/sonidos/SONIDOS.LIS", text); }
};

}  // namespace

TEST(SEGestorDatosSonido, ParsesRecordsNamesAndInvalidCodes) {
  SEGestorDatosSonido g;
  LogCapture log;
  g.Analiza(
      "; comment line\r\n"
      "*PAS1 PASO1  PASO2.wav PASO3\r\n"
      "*AB-C UNO\r\n"
      "*  ZZ99 LARGO\tTAB\r\n"
      "*EMPT\r\n"
      "*PAS1 OTRO\r\n"
      "*BAD1 ../FUERA SUB\\X C:\\Y BIEN AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\r\n"
      "*LAST FIN");
  SERegistroSonido* s = g.Busca(SECodigo("PAS1"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_Nombres, (std::vector<std::string>{"PASO1", "PASO2", "PASO3"}));
  EXPECT_EQ(s->m_iUltimaEleccion, -1);
  EXPECT_NE(log.text.find("Sonidos.lis: El fli AB-C es inv\xE1lido\n"), std::string::npos);
  EXPECT_EQ(g.Busca(SECodigo("AB-C")), nullptr);
  // A tab does not part names, so it stays inside this one; the spaces between the asterisk and
  // the code are skipped.
  EXPECT_EQ(g.Busca(SECodigo("ZZ99"))->m_Nombres, (std::vector<std::string>{"LARGO\tTAB"}));
  EXPECT_TRUE(g.Busca(SECodigo("EMPT"))->m_Nombres.empty());
  // Names leaving the folder or longer than 35 characters are refused; ".." cuts to nothing.
  EXPECT_EQ(g.Busca(SECodigo("BAD1"))->m_Nombres, (std::vector<std::string>{"BIEN"}));
  EXPECT_NE(log.text.find("no es un fichero de la carpeta de sonidos"), std::string::npos);
  EXPECT_EQ(g.Busca(SECodigo("LAST"))->m_Nombres, (std::vector<std::string>{"FIN"}));
  EXPECT_STREQ(g.GetNombre(SECodigo("PAS1")), "PASO1");
  EXPECT_EQ(g.GetNombre(SECodigo("NONE")), nullptr);
  EXPECT_EQ(g.GetNombre(SECodigo("EMPT")), nullptr);
  // Seven lines start with an asterisk and all seven count, the repeated PAS1 and the refused AB-C
  // included.
  EXPECT_EQ(g.CantRegistrados(), 3u + 1u + 1u + 1u + 1u);
}

TEST(SEGestorDatosSonido, BucketsAndDuplicateCodes) {
  SEGestorDatosSonido g;
  g.Analiza("*ABCD UNO\r\n*DCBA DOS\r\n*ABCD TRES\r\n");
  EXPECT_STREQ(g.GetNombre(SECodigo("ABCD")), "UNO");  // the first registration wins
  EXPECT_STREQ(g.GetNombre(SECodigo("DCBA")), "DOS");
  EXPECT_EQ(g.CantRegistrados(), 3u);
}

TEST(SEGestorDatosSonido, AListSavedWithUnixLineEndsKeepsEveryRecord) {
  SEGestorDatosSonido g;
  // EFGH has no names and ends in a bare newline: a parser waiting for a carriage return would run
  // on into IJKL.
  g.Analiza("*ABCD UNO DOS\n*DCBA TRES\n*EFGH\n*IJKL CUATRO");
  EXPECT_EQ(g.Busca(SECodigo("ABCD"))->m_Nombres, (std::vector<std::string>{"UNO", "DOS"}));
  EXPECT_EQ(g.Busca(SECodigo("DCBA"))->m_Nombres, (std::vector<std::string>{"TRES"}));
  EXPECT_TRUE(g.Busca(SECodigo("EFGH"))->m_Nombres.empty());
  EXPECT_EQ(g.Busca(SECodigo("IJKL"))->m_Nombres, (std::vector<std::string>{"CUATRO"}));
  EXPECT_EQ(g.CantRegistrados(), 4u);
}

TEST(SEGestorDatosSonido, InitLoadsTheListAndVariantsOnFirstUse) {
  SoundFolder f;
  f.wav("PASO1.WAV", 100);
  f.wav("PASO2.WAV", 200);
  f.list("*PAS1 paso1 PASO2 FALTA\r\n*SOLO PASO2\r\n*NADA FALTA\r\n*VACI\r\n");
  SEGestorDatosSonido g;
  LogCapture log;
  ASSERT_EQ(g.Init("data\\sonidos", "data\\stream\\"), 0);
  EXPECT_EQ(g.Directorio(), "data\\sonidos\\");
  EXPECT_EQ(g.DirectorioStream(), "data\\stream\\");
  EXPECT_EQ(g.CantCargados(), 0u);

  SEDatosWave* w = g.GetWave(SECodigo("SOLO"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->m_uTamDatos, 200u);
  EXPECT_EQ(w->m_iCodigo, static_cast<int32_t>(SECodigo("SOLO")));
  EXPECT_EQ(g.GetWave(SECodigo("SOLO")), w);

  // Two variants load (the missing one is skipped) and never repeat back to back.
  SEDatosWave* prev = g.GetWave(SECodigo("PAS1"));
  ASSERT_NE(prev, nullptr);
  EXPECT_EQ(g.Busca(SECodigo("PAS1"))->m_uCantCargadas, 2u);
  // With two variants loaded, never repeating means strict alternation; a plain random choice
  // would almost surely repeat within 20 calls.
  for (int i = 0; i < 20; ++i) {
    SEDatosWave* now = g.GetWave(SECodigo("PAS1"));
    EXPECT_NE(now, prev);
    prev = now;
  }
  // One wave for SOLO and two for PAS1: PASO2.WAV is loaded once for each record that names it,
  // not shared.
  EXPECT_EQ(g.CantCargados(), 3u);
  // Three ways to get null: a name without a file, a record without names, and a code not in the
  // list, which is also logged.
  EXPECT_EQ(g.GetWave(SECodigo("NADA")), nullptr);
  EXPECT_EQ(g.GetWave(SECodigo("VACI")), nullptr);
  EXPECT_EQ(g.GetWave(SECodigo("XXXX")), nullptr);
  EXPECT_NE(log.text.find("ERR: Se ha intentado usar un sonido no registrado en la lista de sonidos XXXX \n"),
            std::string::npos);

  g.DescargaTodo();
  EXPECT_EQ(g.CantCargados(), 0u);
  EXPECT_EQ(g.Busca(SECodigo("PAS1"))->m_uCantCargadas, 0u);
  g.Precarga(SECodigo("PAS1"));
  EXPECT_EQ(g.CantCargados(), 2u);
}

TEST(SEGestorDatosSonido, ListWithoutRecordsOrWithoutFile) {
  SoundFolder f;
  SEGestorDatosSonido g;
  {
    LogCapture log;
    EXPECT_EQ(g.Init("data\\sonidos\\", "data\\sonidos\\"), 1);
    EXPECT_NE(log.text.find(" ERR: Error al abrir el fichero de lista de sonidos.\n"), std::string::npos);
    EXPECT_FALSE(g.EstaInicializado());
  }
  // An empty list is valid, unlike a missing one, and the same object can be initialised after the
  // failed try.
  f.list("no records here\r\n");
  EXPECT_EQ(g.Init("data\\sonidos\\", "data\\sonidos\\"), 0);
  EXPECT_TRUE(g.EstaInicializado());
  EXPECT_EQ(g.CantRegistrados(), 0u);
}

}  // namespace VELTA_UNICO
