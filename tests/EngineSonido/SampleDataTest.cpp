// The sample DATA tree: its sound list resolves, every variant loads and the music streams.
#include <gtest/gtest.h>

#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SEGestorStream.h"
#include "EngineSonido/SonidoStream.h"
#include "SonidoTestUtil.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Points the global file system at the sample run directory for one test and puts the earlier one
// back afterwards. The fixture owns fs, so the global pointer stays valid until TearDown has
// replaced it.
class SampleData : public sonido_test::DeviceFixture {
 protected:
  void SetUp() override {
    DeviceFixture::SetUp();
    fs.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
    g_pGestorFicheros = &fs;
  }
  void TearDown() override {
    g_pGestorFicheros = previous;
    DeviceFixture::TearDown();
  }
  CGestorFicheros fs;
  // Read while the fixture is being constructed, thus before SetUp overwrites the global.
  CGestorFicheros* previous = g_pGestorFicheros;
};

}  // namespace

TEST_F(SampleData, TheSoundListLoadsAndPlays) {
  SEGestorDatosSonido datos;
  ASSERT_EQ(datos.Init("data\\sonidos\\", "data\\sonidos\\"), 0);
  for (uint32_t code : {SECodigo("CLIC"), SECodigo("PAS1"), SECodigo("AMB1"), SECodigo("DISP")})
    EXPECT_NE(datos.GetWave(code), nullptr);
  EXPECT_EQ(datos.Busca(SECodigo("PAS1"))->m_uCantCargadas, 3u);
  const SEDatosWave* viento = datos.GetWave(SECodigo("AMB1"));
  // 11025 frames of 4 bytes make 44100 bytes; the loop begins 2205 frames in, at byte 8820.
  EXPECT_EQ(viento->m_uTamDatos, 11025u * 4);
  EXPECT_EQ(viento->m_uInicioLoop, 2205u * 4);

  SEGestorStatic st;
  ASSERT_EQ(st.Init(&dev, &datos, 16), 0);
  const int32_t amb = st.Play(SECodigo("AMB1"), SE_CAT_AMBIENTE, 1, 0, 0.5f, "viento", 1, 0);
  const int32_t clic = st.Play(SECodigo("CLIC"), SE_CAT_INDEFINIDOS, 0, 0, 1, nullptr, 1, 0);
  SEGestorStream gs;
  ASSERT_EQ(gs.Init(&dev, &datos, 8), 0);
  SonidoStream musica(gs);
  const int32_t m = musica.Play("musica", 0.8f, 0);
  ASSERT_NE(m, 0);
  for (int frame = 0; frame < 200; ++frame) {  // 200 frames of 20 ms: four seconds
    Advance(441);
    musica.Update();
    st.Update();
  }
  // The ambience wave holds 11025 frames and 88200 have gone by, so it can only still sound by
  // repeating. The click has run out and its handle is no longer known.
  EXPECT_TRUE(st.EstaSonando(amb));
  EXPECT_FALSE(st.Existe(clic));
  EXPECT_FALSE(musica.EstaSonando(m));  // three seconds of music have ended
}

// The inventory screen's button press: one 60 ms 16-bit mono tone, found and played without an
// error line.
TEST_F(SampleData, TheButtonSoundLoadsAndPlaysWithoutErrors) {
  // Capturing starts before the list is read, so errors from Init, from loading and from Play all
  // count.
  test_support::LogCapture log;
  SEGestorDatosSonido datos;
  ASSERT_EQ(datos.Init("data\\sonidos\\", "data\\sonidos\\"), 0);
  const SEDatosWave* boto = datos.GetWave(SECodigo("BOTO"));
  ASSERT_NE(boto, nullptr);
  EXPECT_EQ(datos.Busca(SECodigo("BOTO"))->m_uCantCargadas, 1u);
  // 1323 frames at 22050 Hz last 60 ms; at 2 bytes each they take 2646 bytes.
  EXPECT_EQ(boto->m_uTamDatos, 1323u * 2);
  SEGestorStatic st;
  ASSERT_EQ(st.Init(&dev, &datos, 16), 0);
  const int32_t h = st.Play(SECodigo("BOTO"), SE_CAT_INDEFINIDOS, 0, 0, 0.75f, nullptr, 1, 0);
  EXPECT_TRUE(st.Existe(h));
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

}  // namespace VELTA_UNICO
