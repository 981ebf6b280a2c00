/*
 * Draws the sound engine's debug tables on an 800x600 16-bit offscreen surface and checks them by
 * reading pixels back. A dump returns the y just below what it drew, which lets the next table
 * start there, so the tests compare both that value and the colours found in 16-pixel text rows.
 * Drawn pixels stay on the surface, so it has to be cleared before a new table is checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Superficie.h"
#include "EngineSonido/SEEstadisticasStatic.h"
#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SEGestorStream.h"
#include "EngineSonido/SonidoStream.h"
#include "Platform/DisplayBackend.h"
#include "SonidoTestUtil.h"

namespace VELTA_UNICO {

namespace {

// 5-6-5 pixels, matching the masks passed to CreaOffscreen; cyan is the green and blue masks
// together.
constexpr uint16_t kRojo = 0xF800, kVerde = 0x07E0, kCian = 0x07FF;

class DumpTest : public sonido_test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    sup.CreaOffscreen(dd.get(), 800, 600, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
    Limpia();
  }
  void Limpia() { sup.Rellena(0, 0, 0); }
  uint16_t at(int x, int y) {
    auto* d = sup.GetSuperficieDD();
    // The pitch counts bytes and may exceed 800 * 2, so the row offset is added before the cast.
    // Nothing checks x and y against the surface.
    return *reinterpret_cast<uint16_t*>(d->data() + y * d->pitch() + x * 2);
  }
  // True when some pixel of the 16-pixel text row at y has the colour.
  bool FilaTiene(int y, uint16_t color, int x0 = 0, int x1 = 800) {
    for (int yy = y; yy < y + 16; ++yy)
      for (int x = x0; x < x1; ++x)
        if (at(x, yy) == color) return true;
    return false;
  }
  // Declared before sup so that the surface is destroyed before the backend that created it.
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD sup;
  GEContextoGrafico ctx;
};

}  // namespace

TEST_F(DumpTest, UninitialisedTablesSayItInRed) {
  SoundDevice d;
  EXPECT_EQ(d.Dump(&ctx), 16);
  SEGestorDatosSonido g;
  // The 100 passed in has no effect here: the message lands on row 60 and the result is 60 + 16.
  EXPECT_EQ(g.Dump(&ctx, 100), 76);
  SEGestorStatic st;
  EXPECT_EQ(st.Dump(&ctx), 56);
  SEGestorStream gs;
  EXPECT_EQ(gs.Dump(&ctx), 36);
  EXPECT_TRUE(FilaTiene(0, kRojo));
  EXPECT_TRUE(FilaTiene(20, kRojo));
  EXPECT_TRUE(FilaTiene(40, kRojo));
  EXPECT_TRUE(FilaTiene(60, kRojo));
}

TEST_F(DumpTest, TablesChainTheirRows) {
  EXPECT_EQ(dev.Dump(&ctx), 5 + 16);

  SEGestorStatic st;
  ASSERT_EQ(st.Init(&dev, &datos, 16), 0);
  st.Play(SECodigo("LONG"), 1, 1, 0.5f, 1.0f, "una prueba", 1.0f, 0);
  Advance(5000);
  // The device table above returned 21, so the channel table goes on from there.
  st.m_iFilaDump = 21;
  Limpia();
  EXPECT_EQ(st.Dump(&ctx), 21 + 32 + 16 * 16 + 16);
  EXPECT_TRUE(FilaTiene(21, kCian));
  EXPECT_TRUE(FilaTiene(21 + 32, kRojo));       // channel 0 plays
  EXPECT_TRUE(FilaTiene(21 + 32 + 16, kVerde));  // channel 1 is free
  EXPECT_FALSE(FilaTiene(21 + 32 + 16, kRojo));
  // The part played (5000 of 10000 frames) as a bar 2 pixels high under the row.
  EXPECT_NE(at(29 + 20, 21 + 32 + 14), 0);
  // Half the sound has played, so the bar is lit 20 pixels in and has stopped before 30.
  EXPECT_EQ(at(29 + 30, 21 + 32 + 14), 0);

  // Three sounds per row in bucket order: LONG (0), SHRT (1), MISS (12); loaded ones in red.
  Limpia();
  // Only LONG is red because the Play above made it load; nothing has asked for SHRT.
  EXPECT_EQ(st.DumpDatos(&ctx), 21 + 16 + 16 + 32);
  EXPECT_TRUE(FilaTiene(21 + 16, kRojo, 0, 216));     // LONG is loaded
  EXPECT_TRUE(FilaTiene(21 + 16, kVerde, 216, 432));  // SHRT is not
  EXPECT_FALSE(FilaTiene(21 + 16, kRojo, 216, 648));

  folder.wav("MUSIC.WAV", 50000, 22050, 16, 2);
  SEGestorStream gs;
  ASSERT_EQ(gs.Init(&dev, &datos, 8), 0);
  SonidoStream facade(gs);
  facade.PlayLoop("MUSIC", 1.0f, 0);
  Limpia();
  EXPECT_EQ(facade.Dump(&ctx, 40), 40 + 32 + 8 * 16);
  EXPECT_TRUE(FilaTiene(40 + 32, kRojo));
  EXPECT_TRUE(FilaTiene(40 + 48, kVerde));
}

TEST_F(DumpTest, TimingTableInEveryModeAndAsBars) {
  SEEstadisticasStatic e;
  for (int i = 0; i < 3; ++i) {
    e.NuevoActual();
    e.Actual().m_uCodigo = SECodigo("SHRT");
    e.Actual().m_fTiempos[TS_CREA_BUFFER] = 0.1f * i;
    e.Registra();
  }
  for (int modo = 0; modo < 3; ++modo) {
    e.m_iModo = modo;
    Limpia();
    e.Dibuja(&ctx);
    EXPECT_TRUE(FilaTiene(28, kCian));
    EXPECT_TRUE(FilaTiene(76, 0xFFFF, 0, 104));  // the slowest, code and counter in white
    // Three records fill the rows at 76, 92 and 108; the one at 124 must stay blank.
    EXPECT_FALSE(FilaTiene(76 + 3 * 16, 0xFFFF, 0, 104));  // empty rows after three records
    EXPECT_TRUE(FilaTiene(76 + 11 * 16, 0xFFFF, 0, 104));  // the history
  }
  e.m_bGrafico = true;
  e.m_iModo = 0;
  Limpia();
  e.Dibuja(&ctx);
  EXPECT_TRUE(FilaTiene(76, kVerde, 104, 800));
}

}  // namespace VELTA_UNICO
