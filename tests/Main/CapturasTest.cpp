// Screenshot and rolling-capture names never overwrite: the first free number is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Base/GestorFicheros.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

// The directories are made first because Crea()'s ofstream creates files but no folders.
// TearDown() resets the program state, where the rolling test leaves its series.
class CapturasFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "OUTPUT" / "CAPTURAS");
    ficheros.Init((dir.path.string() + "/").c_str());
  }
  void TearDown() override { ReiniciaEstadoPrograma(); }
  void Crea(const char* nombre) { std::ofstream(dir / "OUTPUT" / "CAPTURAS" / nombre) << "x"; }
  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
};

// Asking for a name doesn't reserve it: with only 2 on disk the answer is still 1, the lowest gap
// and not the highest plus one. Once 1 and 2 both exist it is 3.
TEST_F(CapturasFixture, ScreenshotsFillTheFirstGap) {
  EXPECT_EQ(SiguienteCaptura(), "OUTPUT\\CAPTURAS\\CP000001.BMP");
  Crea("CP000002.BMP");
  EXPECT_EQ(SiguienteCaptura(), "OUTPUT\\CAPTURAS\\CP000001.BMP");
  Crea("CP000001.BMP");
  EXPECT_EQ(SiguienteCaptura(), "OUTPUT\\CAPTURAS\\CP000003.BMP");
}

// Series 01 and 03 are taken, so 2 is chosen and its frames start at 0. Switching off accepts a
// null prefix and clears the stored one.
TEST_F(CapturasFixture, EachRollingSeriesTakesTheFirstFreeNumber) {
  Crea("RD010000.BMP");
  Crea("RD030000.BMP");
  ActivaCapturasRolling(true, "OUTPUT\\CAPTURAS\\");
  EXPECT_TRUE(g_Programa.bCapturasRolling);
  EXPECT_EQ(g_Programa.iSerieCapturas, 2);
  EXPECT_EQ(g_Programa.iFrameCaptura, 0);
  ActivaCapturasRolling(false, nullptr);
  EXPECT_EQ(g_Programa.szPrefijoCapturas, "");
}

}  // namespace

}  // namespace VELTA_UNICO
