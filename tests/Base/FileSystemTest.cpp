/*
 * Checks how game-style names become host paths, and how the file system class answers opens,
 * sizes and attributes from packs and from disk. The path tests call free functions on a scratch
 * directory; the fixture tests build a pack with an external tool, then change the disk copy, so
 * the text read back tells which source answered. The install directory is process-wide: Init sets
 * it and the end of the file system object clears it. Tests that swap the global file system or
 * message pointer put the old one back at their end.
 */
#include "Base/GestorFicheros.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Base/HostPath.h"
#include "Base/LeeFicheroEntero.h"
#include "Base/MensajeMomentaneo.h"
#include "Base/Stream.h"
#include "FileTestSupport.h"

namespace VELTA_UNICO {

namespace {

using test_support::LogCapture;
using test_support::ScratchDir;

// Drains the stream in 64-byte pieces and closes it, so the caller must not use the stream again.
// A null stream gives "<null>", which turns a failed open into a readable mismatch instead of a
// crash.
std::string read_all(CStream* s) {
  std::string out;
  if (!s) return "<null>";
  char buffer[64];
  // Signed, because a result of zero or less ends the loop; an unsigned count would take a
  // negative result for a huge length.
  int32_t n;
  while ((n = s->Lee(buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  CGestorFicheros::Close(s);
  return out;
}

TEST(HostPathTest, MatchesEachComponentIgnoringCase) {
  ScratchDir dir;
  dir.write("Data/Fx/fx.grl", "g");
  std::string base = dir.path.string();
  EXPECT_EQ(host_path(base + "\\DATA\\FX\\FX.GRL"), base + "/Data/Fx/fx.grl");
  EXPECT_EQ(host_path(base + "\\data\\fx\\New.Bin"), base + "/Data/Fx/New.Bin");  // a file to create
  // NONE matches nothing on disk, so it and the component after it keep the spelling given and
  // only the separators change.
  EXPECT_EQ(host_path(base + "\\NONE\\FX.GRL"), base + "/NONE/FX.GRL");
}

// Names written with a leading backslash are install names; "\VELTA\" is the install directory.
TEST(HostPathTest, LeadingBackslashNamesAreRelativeToTheInstallDirectory) {
  // The prefix is dropped once, and just as a whole component after a leading backslash:
  // "\VELTAS\X" loses only its backslash, "\VELTA\VELTA\X" keeps its second VELTA, and "VELTA\X"
  // is left alone.
  const std::pair<const char*, const char*> relative[] = {
      {"\\VELTA\\OUTPUT\\X.ROL", "OUTPUT\\X.ROL"}, {"\\velta\\data\\x", "data\\x"},
      {"\\DATA\\ANIMS\\S.MSB", "DATA\\ANIMS\\S.MSB"}, {"\\OUTPUT\\X", "OUTPUT\\X"},
      {"\\VELTA", ""},                           {"\\VELTA\\", ""},
      {"\\VELTAS\\X", "VELTAS\\X"},              {"\\VELTA\\VELTA\\X", "VELTA\\X"},
      {"VELTA\\X", "VELTA\\X"},                  {"OUTPUT\\X", "OUTPUT\\X"},
      {"/tmp/x", "/tmp/x"},                      {"", ""},
  };
  for (auto [name, rel] : relative) EXPECT_EQ(install_relative(name), rel) << name;

  const std::string saved = install_dir();
  ScratchDir dir;
  dir.write("Output/Demo.rol", "d");
  const std::string base = dir.path.string();
  set_install_dir(dir.root());  // as the install directory is given: ending with a backslash
  EXPECT_EQ(host_path("\\VELTA\\OUTPUT\\DEMO.ROL"), base + "/Output/Demo.rol");
  // The trailing separator survives the conversion. CAPTURAS is not on disk, so it keeps its case
  // while OUTPUT takes the spelling found there.
  EXPECT_EQ(host_path("\\OUTPUT\\CAPTURAS\\"), base + "/Output/CAPTURAS/");
  EXPECT_EQ(host_path("\\VELTA\\UTILBIN\\CONSOLE\\CONSOLE"), base + "/UTILBIN/CONSOLE/CONSOLE");
  EXPECT_EQ(install_path("OUTPUT\\VELTA.LCK"), base + "/Output/VELTA.LCK");
  EXPECT_EQ(install_path("\\VELTA"), base + "/");
  EXPECT_EQ(host_path(base + "\\OUTPUT"), base + "/Output") << "host paths stay as they are";
  set_install_dir("");  // the current directory
  EXPECT_EQ(host_path("\\VELTA\\NO_SUCH_DIR_X\\Y"), "NO_SUCH_DIR_X/Y");
  set_install_dir(saved);
}

TEST(HostPathTest, ConfinedNames) {
  // A component equal to ".." is refused wherever it stands, even in "DATA/..", which would land
  // on the root itself. "..X" merely begins with dots and is an ordinary name.
  const std::pair<const char*, bool> cases[] = {
      {"DATA\\X.TXT", true},  {"OUTPUT/X", true},    {"DATA\\..X", true},    {"", false},
      {"..\\X", false},       {"DATA\\..\\..\\X", false}, {"DATA/..", false}, {"\\ETC\\X", false},
      {"/etc/passwd", false}, {"C:\\X", false},
  };
  for (auto [name, ok] : cases) EXPECT_EQ(is_confined_name(name), ok) << name;
}

// An install directory with DATA on disk and a DATA.PCK made from it by veltatool.
struct InstallDir : ::testing::Test {
  // Declared before files, so it is destroyed after it and the directory outlives the file system
  // that uses it.
  ScratchDir dir;
  CGestorFicheros files;
  void SetUp() override {
    dir.write("DATA/STR/GLOBAL.STR", "pack version");
    dir.write("DATA/Sub/Deep.txt", "deep");
    std::string cmd = std::string(VELTA_TOOL) + " pack create '" + (dir.path / "DATA.PCK").string() + "' '" +
                      (dir.path / "DATA").string() + "'";
    // A fatal failure here makes gtest skip the test body, so no test runs against a pack that was
    // not built.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The disk copy changes afterwards, so that each answer shows where it came from.
    dir.write("DATA/STR/GLOBAL.STR", "disk version");
    // Written after the pack was made, so the disk alone can answer for this name.
    dir.write("DATA/DISKONLY.TXT", "disk only");
    // Init must come before AddPack, because Init closes the packs already added.
    files.Init(dir.root().c_str());
    ASSERT_EQ(files.AddPack((dir.root() + "DATA.PCK").c_str()), 0);
  }
};

TEST_F(InstallDir, PacksAreSearchedBeforeDiskWithFallback) {
  EXPECT_EQ(read_all(files.Open("data\\str\\global.str", 0, true)), "pack version");
  // Pack and disk hold the same text here, so this line checks that case is ignored, not which
  // source answered.
  EXPECT_EQ(read_all(files.Open("DATA\\SUB\\DEEP.TXT", 0, true)), "deep");
  EXPECT_EQ(read_all(files.Open("DATA\\DiskOnly.txt", 0, true)), "disk only");
  LogCapture log;
  EXPECT_EQ(files.Open("DATA\\MISSING.TXT", 0, true), nullptr);
  EXPECT_NE(log.text.find("ERR: Imposible abrir fichero: DATA\\MISSING.TXT\n"), std::string::npos);
  // Cleared so that the next open is judged alone: with false as the third argument a missing file
  // leaves no message.
  log.text.clear();
  EXPECT_EQ(files.Open("DATA\\MISSING.TXT", 0, false), nullptr);
  EXPECT_EQ(log.text, "");
}

TEST_F(InstallDir, WritingANamePackHoldsGoesToDisk) {
  CStream* w = files.Open("DATA\\STR\\GLOBAL.STR", CStream::MODO_ESCRITURA, true);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w->DameFichero(), nullptr);
  w->EscribeLinea("written");
  CGestorFicheros::Close(w);
  // Read straight from disk, since opening this name for reading would be answered by the pack.
  // EscribeLinea ends the line with CR LF.
  EXPECT_EQ(dir.read("DATA/STR/GLOBAL.STR"), "written\r\n");
  // The folder exists before the open, so "output" matches OUTPUT and the file alone is new.
  std::filesystem::create_directories(dir.path / "OUTPUT");
  CStream* a = files.Open("output\\log.txt", CStream::MODO_ANADIR, true);
  ASSERT_NE(a, nullptr);
  a->EscribeLinea("x");
  CGestorFicheros::Close(a);
  EXPECT_EQ(dir.read("OUTPUT/LOG.TXT"), "x\r\n");  // a new name is created as the game spells it
}

TEST_F(InstallDir, NamesLeavingTheInstallDirectoryAreRefused) {
  // The install directory one level down in the scratch folder, so that the file just outside it
  // exists and is this test's own.
  dir.write("INS/DATA/x.txt", "x");
  // This file lies one level above INS, exactly where "..\escape.txt" would lead.
  dir.write("escape.txt", "no");
  CGestorFicheros dentro;
  dentro.Init((dir.root() + "INS\\").c_str());
  // Three ways out: straight up, down into DATA and then up twice, and an absolute host path.
  for (const char* name : {"..\\escape.txt", "DATA\\..\\..\\escape.txt", "/etc/hostname"}) {
    LogCapture log;
    EXPECT_EQ(dentro.Open(name, 0, true), nullptr) << name;
    EXPECT_EQ(dentro.Open(name, CStream::MODO_ESCRITURA, true), nullptr) << name;
    EXPECT_NE(log.text.find("ERR: "), std::string::npos) << name;
    log.text.clear();
    // The third argument silences the message for a missing file but not the one for a refused
    // name.
    EXPECT_EQ(dentro.Open(name, 0, false), nullptr) << name;
    EXPECT_NE(log.text.find("ERR: Nombre de fichero no permitido"), std::string::npos) << name;
  }
  EXPECT_EQ(dir.read("escape.txt"), "no") << "the write was refused too";
}

TEST_F(InstallDir, InstallNamesWithALeadingBackslashReachPacksAndDisk) {
  EXPECT_EQ(install_dir(), dir.root()) << "the file system's root is the install directory";
  EXPECT_EQ(read_all(files.Open("\\VELTA\\DATA\\STR\\GLOBAL.STR", 0, true)), "pack version");
  EXPECT_EQ(read_all(files.Open("\\DATA\\DiskOnly.txt", 0, true)), "disk only");
  EXPECT_EQ(files.GetAttributes("\\VELTA\\DATA\\DISKONLY.TXT"), FILE_ATTRIBUTE_NORMAL);
  char ruta[512];
  // The install prefix is replaced by the root; the rest keeps its backslashes, as this is not yet
  // a host path.
  files.MakePath("\\VELTA\\OUTPUT\\X", ruta, sizeof ruta);
  EXPECT_EQ(std::string(ruta), dir.root() + "OUTPUT\\X");
  LogCapture log;
  // The check also covers what is left after the prefix is taken off, here "..\escape.txt".
  EXPECT_EQ(files.Open("\\VELTA\\..\\escape.txt", 0, false), nullptr);
  EXPECT_NE(log.text.find("ERR: Nombre de fichero no permitido"), std::string::npos);
}

TEST(GestorFicherosTest, TheInstallDirectoryEndsWithItsFileSystem) {
  const std::string saved = install_dir();
  {
    ScratchDir dir;
    CGestorFicheros files;
    files.Init(dir.root().c_str());
    EXPECT_EQ(install_dir(), dir.root());
  }
  // The inner scope has destroyed the file system, which leaves the install directory empty; the
  // saved value must be set again for later tests.
  EXPECT_EQ(install_dir(), "");
  set_install_dir(saved);
}

TEST_F(InstallDir, SizesAttributesAndPaths) {
  EXPECT_EQ(files.FileSize("DATA\\STR\\GLOBAL.STR"), 12);  // the pack's copy
  EXPECT_EQ(files.FileSize("DATA\\DISKONLY.TXT"), 9);
  {
    LogCapture log;
    EXPECT_EQ(files.FileSize("DATA\\NONE"), -1);
  }
  EXPECT_EQ(files.GetAttributes("DATA\\NONE"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(files.GetAttributes("DATA\\DISKONLY.TXT") & FILE_ATTRIBUTE_READONLY, 0u);
  // Taking away the owner's write permission is what shows up as the read-only attribute.
  std::filesystem::permissions(dir.path / "DATA/DISKONLY.TXT", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_NE(files.GetAttributes("data\\diskonly.txt") & FILE_ATTRIBUTE_READONLY, 0u);
  files.SetNormalAttributes("DATA\\DISKONLY.TXT");
  EXPECT_EQ(files.GetAttributes("DATA\\DISKONLY.TXT") & FILE_ATTRIBUTE_READONLY, 0u);
  char small[6];
  files.MakePath("X", small, sizeof small);
  // A short buffer gets a cut path that is still terminated: 6 bytes hold 5 characters and the
  // NUL.
  EXPECT_EQ(std::string(small), dir.root().substr(0, 5));
}

TEST_F(InstallDir, WholeFileEndsWithNulAfterTheBytesRead) {
  CGestorFicheros* saved = g_pGestorFicheros;
  // LeeFicheroEntero takes no file system argument and reads through this global, so it must point
  // at the fixture's object during the calls.
  g_pGestorFicheros = &files;
  int32_t size = -1;
  auto text = LeeFicheroEntero("DATA\\STR\\GLOBAL.STR", &size);
  ASSERT_TRUE(text);
  EXPECT_EQ(size, 12);
  EXPECT_EQ(std::string(text.get()), "pack version");
  dir.write("DATA/EMPTY.TXT", "");
  // An empty file still yields a buffer holding just the NUL, which sets it apart from a missing
  // file, whose result is null.
  auto empty = LeeFicheroEntero("DATA\\EMPTY.TXT", &size);
  ASSERT_TRUE(empty);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(empty[0], '\0');
  {
    LogCapture log;
    EXPECT_FALSE(LeeFicheroEntero("DATA\\NONE.TXT"));
  }
  g_pGestorFicheros = saved;
}

TEST(GestorFicherosTest, InitClosesPacksAndCloseAcceptsNull) {
  ScratchDir dir;
  dir.write("P/DATA/A.TXT", "a");
  std::string cmd = std::string(VELTA_TOOL) + " pack create '" + (dir.path / "P.PCK").string() + "' '" +
                    (dir.path / "P/DATA").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  CGestorFicheros files;
  files.Init(dir.root().c_str());
  ASSERT_EQ(files.AddPack((dir.root() + "P.PCK").c_str()), 0);
  EXPECT_EQ(read_all(files.Open("DATA\\A.TXT", 0, true)), "a");
  // The second Init drops the pack. On disk the file lies under P/DATA, so nothing else can answer
  // for DATA\A.TXT.
  files.Init(dir.root().c_str());
  LogCapture log;
  EXPECT_EQ(files.Open("DATA\\A.TXT", 0, false), nullptr);
  CGestorFicheros::Close(nullptr);
}

}  // namespace

namespace {

TEST_F(InstallDir, OpeningShowsTheNameAsMomentaryMessage) {
  CMensajeMomentaneo message;
  message.Init();
  // The message object is local, so the global must be put back before the test returns or it
  // would dangle.
  CMensajeMomentaneo* saved = g_pMensajeMomentaneo;
  g_pMensajeMomentaneo = &message;
  CGestorFicheros::Close(files.Open("data\\str\\global.str", 0, true));
  EXPECT_STREQ(message.Get(), "data\\str\\global.str");
  g_pMensajeMomentaneo = saved;
}

}  // namespace

}  // namespace VELTA_UNICO
