// The WAVs of rolling demos are played once through the program's stream facade at the
// preferences' game-music volume; without a facade nothing plays.
#include <gtest/gtest.h>

#include "EngineSonido/SEGestorStream.h"
#include "EngineSonido/SonidoStream.h"
#include "EngineSonido/SonidoTestUtil.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Main/Programa_local.h"

namespace VELTA_UNICO {

namespace {

class SonidoRolling : public sonido_test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(gs.Init(&dev, &datos, 8), 0);
    // A quarter, unlike the 1.0f used by the direct calls, so the volume check below can tell the
    // preference from full volume.
    prefs.m_fVolMusicaJuego = 0.25f;
    g_pPreferencias = &prefs;
  }
  void TearDown() override {
    // Both globals point at members of this fixture, which die after TearDown; clearing them also
    // lets the next case start without a facade, as the first test needs.
    g_pSonidoStream = nullptr;
    g_pPreferencias = nullptr;
    EngineFixture::TearDown();
  }
  // Must stay declared before the facade, whose initializer binds to it: members are built in
  // declaration order.
  SEGestorStream gs;
  SonidoStream fachada{gs};
  Preferencias prefs;
};

TEST_F(SonidoRolling, AWavPlaysOnceAtTheGameMusicVolume) {
  folder.wav("VOZ.WAV", 4000);
  PlayWavRolling("VOZ");
  EXPECT_FALSE(gs.EnUso(0)) << "nothing plays without the facade";

  g_pSonidoStream = &fachada;
  PlayWavRolling("VOZ");
  ASSERT_TRUE(gs.EnUso(0));
  EXPECT_EQ(gs.Canal(0).m_bLoop, 0) << "played once";
  EXPECT_FLOAT_EQ(dev.GetVolume(gs.Canal(0).m_pDSB), 0.25f);
  // The facade is installed by now, so the 0 comes from the name and not from a missing facade.
  EXPECT_EQ(PlayWav("NOHAY", 1.0f), 0) << "a missing file is refused with id 0";
  EXPECT_EQ(PlayWav(nullptr, 1.0f), 0);
}

TEST_F(SonidoRolling, BackToTheMainMenuEveryStreamStops) {
  folder.wav("MUSICA.WAV", 4000);
  g_pSonidoStream = &fachada;
  // The loop and the single play share one stream manager, so slots 0 and 1 are checked
  // afterwards.
  const int32_t a = fachada.PlayLoop("MUSICA", 1.0f, 0), b = PlayWav("MUSICA", 1.0f);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  fachada.Pausa(b);
  GestorAplicacion gestor;
  gestor.VuelveAlMenuPrincipal();
  EXPECT_FALSE(gs.EnUso(0));
  EXPECT_FALSE(gs.EnUso(1)) << "paused ones too";
  EXPECT_EQ(gestor.GetEstado(), ESTADO_MENUS_PRINCIPAL);
}

}  // namespace

}  // namespace VELTA_UNICO
