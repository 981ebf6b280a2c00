/*
 * Checks the WAV reader in two ways: loading a whole file with Carga and streaming it through
 * WaveFile. The files come from a fixture folder or are put together by WavBuilder in a scratch
 * directory, with the global file system rooted there first so that they can be opened by bare
 * name. Results are compared as format, data size and loop start in bytes, and the captured log
 * shows which warnings and errors were written. Loading returns 0 on success and 1 on failure.
 */
#include "EngineSonido/WaveFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>

#include "Base/FileTestSupport.h"
#include "Base/GestorFicheros.h"
#include "EngineSonido/SEDatosWave.h"
#include "WavBuilder.h"

namespace VELTA_UNICO {

using sonido_test::WavBuilder;
using test_support::LogCapture;
using test_support::ScratchDir;

namespace {

// The file system rooted at a folder for the duration of a test.
struct FileSystemAt {
  CGestorFicheros fs;
  // Initialised before the constructor body runs, so it holds the file system that was active
  // before this one.
  CGestorFicheros* previous = g_pGestorFicheros;
  explicit FileSystemAt(const std::string& root) {
    fs.Init(root.c_str());
    g_pGestorFicheros = &fs;
  }
  // Runs also when an ASSERT leaves the test early, so the global never points at a destroyed fs.
  ~FileSystemAt() { g_pGestorFicheros = previous; }
};

}  // namespace

TEST(WaveFile, ReadsTheSoxFixtures) {
  FileSystemAt at(std::string(VELTA_FIXTURE_DIR) + "/wav/");
  std::ifstream expected(std::string(VELTA_FIXTURE_DIR) + "/wav/expected.txt");
  std::string line;
  int files = 0;
  while (std::getline(expected, line)) {
    std::istringstream in(line);
    std::string name;
    uint32_t rate, bits, channels, size, start;
    uint64_t sum;
    in >> name >> rate >> bits >> channels >> size >> start >> sum;
    SEDatosWave w;
    LogCapture log;
    ASSERT_EQ(w.Carga(name.c_str(), 77), 0) << name << log.text;
    EXPECT_EQ(w.m_uFrecuencia, rate) << name;
    EXPECT_EQ(w.m_uBitsPorMuestra, bits) << name;
    EXPECT_EQ(w.m_uCanales, channels) << name;
    EXPECT_EQ(w.m_iCodigo, 77);
    // A loop that ends with the data leaves the size alone and logs nothing; one that ends earlier
    // cuts the data there and logs a warning.
    if (name == "LOOPFIN") {
      EXPECT_EQ(w.m_uTamDatos, size);
      EXPECT_EQ(w.m_uInicioLoop, 400u);
      EXPECT_EQ(log.text.find("SUBLOOP"), std::string::npos);
    } else if (name == "LOOPCUT") {
      EXPECT_EQ(w.m_uTamDatos, 301u);
      EXPECT_EQ(w.m_uInicioLoop, 40u);
      EXPECT_NE(log.text.find("EL SUBLOOP NO ACABA EN EL FINAL DEL WAVE. LOOPCUT\n"), std::string::npos);
    } else {
      EXPECT_EQ(w.m_uTamDatos, size) << name;
      EXPECT_EQ(w.m_uInicioLoop, 0u);
      // The byte sum stands in for the contents. The 64-bit start value sets the type of the
      // accumulator.
      EXPECT_EQ(std::accumulate(w.m_Datos.begin(), w.m_Datos.end(), uint64_t{0}), sum) << name;
    }
    ++files;
  }
  // Without this count a missing expected.txt would pass, as the loop would simply never run.
  EXPECT_EQ(files, 6);
}

TEST(WaveFile, NamesAreUpperCasedAndGetTheExtension) {
  FileSystemAt at(std::string(VELTA_FIXTURE_DIR) + "/wav/");
  for (const char* n : {"s16mo", "S16MO", "s16mo.wav", "S16MO.WAV"}) {
    SEDatosWave w;
    EXPECT_EQ(w.Carga(n, 1), 0) << n;
  }
  LogCapture log;
  SEDatosWave w;
  EXPECT_EQ(w.Carga("nothere", 1), 1);
  // The message shows the name after both steps: upper-cased and with the extension added.
  EXPECT_NE(log.text.find("ERR: No se ha podido cargar el WaveFile: 'NOTHERE.WAV' . Posiblemente no exista.\n"),
            std::string::npos);
}

TEST(WaveFile, StreamsFromTheDataStartAndStopsAtTheDataEnd) {
  ScratchDir dir;
  FileSystemAt at(dir.root());
  WavBuilder b;
  // The chunks are chosen to be awkward: an 18-byte format chunk, an odd-sized one ahead of the
  // data and 101 data bytes, so pad bytes must be skipped on both sides. The loop's end frame 100
  // is the last data byte, so nothing is cut.
  b.fmt(22050, 8, 1, 18, true, 0xFFFE).chunk("LIST", "odd").data(101).smpl(1, 10, 100).chunk("junk", "zzzz");
  dir.write("A.WAV", b.bytes);
  WaveFile f;
  SEDatosWave w;
  ASSERT_EQ(f.Abre("a", &w), 0);
  EXPECT_EQ(w.m_uTamDatos, 101u);
  EXPECT_EQ(w.m_uInicioLoop, 10u);
  // Positions count from the first data byte, not from the start of the file.
  EXPECT_EQ(f.Posicion(), 0);
  uint8_t buf[200];
  EXPECT_EQ(f.Lee(buf, 200), 101);  // nothing of the chunks behind the data
  EXPECT_EQ(buf[0], 1);
  // 100 * 13 + 1 = 1301, which is 21 in a byte.
  EXPECT_EQ(buf[100], static_cast<uint8_t>(100 * 13 + 1));
  EXPECT_EQ(f.Lee(buf, 10), 0);
  f.Situa(50);
  EXPECT_EQ(f.Posicion(), 50);
  f.Rebobina();
  EXPECT_EQ(f.Posicion(), 0);
  f.Cierra();
  EXPECT_FALSE(f.EstaAbierto());
}

// A frame is 4 bytes and the end frame is inclusive, so start 2500 becomes byte 10000 and end 9998
// becomes a size of 9999 * 4 = 39996. The cut comes before the start is tested: with 9000 to 8000
// the data shrinks to 32004 bytes, byte 36000 lies outside, and the loop is dropped while the cut
// remains. The huge frame numbers would wrap in 32 bits once multiplied by 4.
TEST(WaveFile, SubLoopsAreCutClampedOrDropped) {
  struct Case {
    const char* what;
    uint32_t loops, start, end;
    uint32_t size, loop_start;
    const char* log;
  } cases[] = {
      {"ends on the last frame", 1, 2500, 9999, 40000, 10000, nullptr},
      {"ends early: data cut", 1, 2500, 9998, 39996, 10000, "EL SUBLOOP NO ACABA EN EL FINAL DEL WAVE. w\n"},
      {"ends past the data: clamped", 1, 2500, 50000, 40000, 10000, "EL SUBLOOP"},
      {"starts at the data end: dropped", 1, 10000, 9999, 40000, 0, "empieza fuera"},
      {"starts past its cut end: dropped", 1, 9000, 8000, 32004, 0, "empieza fuera"},
      {"huge frames do not wrap", 1, 0x7FFFFFFF, 0xFFFFFFFF, 40000, 0, "empieza fuera"},
      {"two loops: ignored", 2, 2500, 9999, 40000, 0,
       "ERR: el WaveFile 'W.WAV' tiene una cantidad (2) incorrecta de subloops.\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    FileSystemAt at(dir.root());
    WavBuilder b;
    b.fmt(22050, 16, 2).data(40000).smpl(c.loops, c.start, c.end);
    dir.write("W.WAV", b.bytes);
    LogCapture log;
    SEDatosWave w;
    ASSERT_EQ(w.Carga("w", 1), 0) << c.what;
    EXPECT_EQ(w.m_uTamDatos, c.size) << c.what;
    EXPECT_EQ(w.m_uInicioLoop, c.loop_start) << c.what;
    EXPECT_EQ(w.m_Datos.size(), w.m_uTamDatos);
    // Cases without a text demand an empty log, so an unexpected warning fails them as well.
    if (c.log)
      EXPECT_NE(log.text.find(c.log), std::string::npos) << c.what << log.text;
    else
      EXPECT_EQ(log.text, "") << c.what;
  }
}

// Only a smpl chunk directly after the data counts. If this one were used, the start would be 40
// and the size 51 * 4 = 204.
TEST(WaveFile, SmplNotRightBehindTheDataHasNoEffect) {
  ScratchDir dir;
  FileSystemAt at(dir.root());
  WavBuilder b;
  b.fmt(22050, 16, 2).data(400).chunk("cue ", "1234").smpl(1, 10, 50);
  dir.write("W.WAV", b.bytes);
  SEDatosWave w;
  ASSERT_EQ(w.Carga("w", 1), 0);
  EXPECT_EQ(w.m_uTamDatos, 400u);
  EXPECT_EQ(w.m_uInicioLoop, 0u);
}

TEST(WaveFile, DamagedFilesAreRefusedWithALoggedError) {
  // Starts each case from a valid format chunk, so that only what is appended can cause the
  // refusal.
  auto good = [] { WavBuilder b; b.fmt(22050, 16, 1); return b; };
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", ""});
  // The explicit length is needed because the literal contains zero bytes, which would otherwise
  // end the string after "RIFF".
  cases.push_back({"header only", std::string("RIFF\0\0\0\0WAVEfmt ", 16)});
  { WavBuilder b; b.fmt(22050, 24, 1).data(30); cases.push_back({"24 bits", b.bytes}); }
  { WavBuilder b; b.fmt(22050, 8, 1, 16, true, 6).data(30); cases.push_back({"A-law", b.bytes}); }
  { WavBuilder b; b.fmt(22050, 16, 3).data(30); cases.push_back({"3 channels", b.bytes}); }
  { WavBuilder b; b.fmt(99, 16, 1).data(30); cases.push_back({"99 Hz", b.bytes}); }
  { WavBuilder b; b.fmt(100001, 16, 1).data(30); cases.push_back({"100001 Hz", b.bytes}); }
  { WavBuilder b; b.fmt(22050, 16, 0).data(30); cases.push_back({"no channels", b.bytes}); }
  { WavBuilder b; b.fmt(22050, 16, 1, 12); cases.push_back({"short format chunk", b.bytes}); }
  { auto b = good(); b.chunk("LIST", "abc"); cases.push_back({"no data chunk", b.bytes}); }
  { auto b = good(); b.data(10, 11); cases.push_back({"data past the end", b.bytes}); }
  { auto b = good(); b.data(0); cases.push_back({"empty data", b.bytes}); }
  { auto b = good(); b.bytes += "LIST"; b.u32(0xFFFFFFF0u); b.data(10); cases.push_back({"huge chunk", b.bytes}); }
  { auto b = good(); b.bytes += "data"; cases.push_back({"cut chunk header", b.bytes}); }
  { WavBuilder b; b.fmt(22050, 16, 1, 0x7FFFFFFF, false); cases.push_back({"huge format chunk", b.bytes}); }
  for (const Case& c : cases) {
    ScratchDir dir;
    FileSystemAt at(dir.root());
    dir.write("BAD.WAV", c.bytes);
    LogCapture log;
    SEDatosWave w;
    EXPECT_EQ(w.Carga("bad", 1), 1) << c.what;
    EXPECT_NE(log.text.find("ERR: "), std::string::npos) << c.what;
    // A refused file must not leave partly read samples behind in the wave.
    EXPECT_TRUE(w.m_Datos.empty()) << c.what;
  }
}

}  // namespace VELTA_UNICO
