// Two replays of one rolling demo with frame captures on write byte-identical pictures, each
// replay in its own series of the one capture folder, however the folder is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "GestionAplicacion/InputFixture.h"
#include "GestionAplicacion/PlayRolling.h"
#include "Base/GestorFicheros.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

// Plays one hand-written demo twice and fills a small test surface from a running hash of the
// events and key bits it delivers, so a difference in the replayed input becomes a difference in
// the captured pixels. SetUp works in a scratch folder and connects the player and the capture
// switch; TearDown stops the player before it disconnects them. The two series are read back and
// compared after both replays have ended.
class RollingCapturas : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    fs::create_directories(raiz / "OUTPUT" / "CAPTURAS");
    fs::create_directories(raiz / "DATA" / "BRIEFING");
    fs::copy_file(std::string(VELTA_RUN_DIR) + "/DATA/BRIEFING/Rolling.grl", raiz / "DATA" / "BRIEFING" / "Rolling.grl");
    ficheros.Init((raiz.string() + "/").c_str());
    gestor.SetRolling(nullptr, &player);
    g_ServiciosRolling = TServiciosRolling{};
    g_ServiciosRolling.fnActivaCapturas = ActivaCapturasRolling;
  }
  void TearDown() override {
    player.Para();
    gestor.SetRolling(nullptr, nullptr);
    g_ServiciosRolling = TServiciosRolling{};
    ReiniciaEstadoPrograma();
    InputFixture::TearDown();
  }
  // A file that cannot be opened reads as an empty string, so two missing pictures would compare
  // equal; the caller checks the first one for emptiness before comparing.
  std::string Lee(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  test_support::ScratchDir scratch;
  const fs::path& raiz = scratch.path;
  CGestorFicheros ficheros;
  PlayRolling player;
  // Declared after ficheros and so destroyed before it: the override ends while the object it
  // points to still exists.
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
};

TEST_F(RollingCapturas, TwoReplaysWriteTheSamePictures) {
  std::ofstream(raiz / "OUTPUT" / "D.ROL", std::ios::binary)
      << "M\r\nM\r\n640 480\r\n0 0 0 0 0\r\n0 0\r\nSTKB 2\r\nKYDN 65 0 0\r\nWAIT 3 2\r\nMMOV 3 4 0\r\nSMOB 1\r\n"
         "STKB 0\r\nBOT1 3 4 0\r\nWAIT 2 0 \r\n";
  constexpr int kFrames = 8;
  for (int vez = 0; vez < 2; ++vez) {
    uint32_t estado = 7;
    host.alRecibir = [&](const TEventoInput& e) { estado = estado * 31 + uint32_t(e.iTipo + e.a * 7 + e.b); };
    // The second replay names the folder as the -Rolling switch does: the same folder.
    const char* prefijo = vez == 0 ? "OUTPUT\\CAPTURAS\\" : "\\VELTA\\OUTPUT\\CAPTURAS\\";
    ASSERT_EQ(gestor.IniciaReproduccion([&](RollingPlayer&) { return player.Inicia("D.ROL", prefijo, false, false); }), 0);
    player.SetCapturas(true);
    prueba::SuperficiePrueba sup(8, 4);
    for (int f = 0; f < kFrames; ++f) {
      gestor.Reparte();
      // Unsigned arithmetic wraps, so the hash stays defined. With no event and no key or button
      // bits, frame 0 gives 7 * 17 = 119.
      estado = estado * 17 + gestor.GetTeclas().GetBits() + 5 * gestor.GetBotones().uBits;
      sup.llena(uint16_t(estado));
      // The marked pixel moves along row 1, from column 0 in frame 0 to column 7 in frame 7, which
      // helps tell frames of equal fill apart.
      sup.at(f % 8, 1) = 0xFFFF;
      TInfoSuperficie* info = nullptr;
      ASSERT_EQ(sup.s.Lock(&info), 0);
      Capturas(info);
      sup.s.Unlock(&info);
    }
    gestor.ParaReproduccion();
    EXPECT_FALSE(g_Programa.bCapturasRolling) << "stopping the playback turns the captures off";
  }
  for (int f = 0; f < kFrames; ++f) {
    char a[32], b[32];
    std::snprintf(a, sizeof(a), "RD01%04d.BMP", f);
    std::snprintf(b, sizeof(b), "RD02%04d.BMP", f);
    const std::string uno = Lee(raiz / "OUTPUT" / "CAPTURAS" / a);
    ASSERT_FALSE(uno.empty()) << a;
    EXPECT_EQ(uno, Lee(raiz / "OUTPUT" / "CAPTURAS" / b)) << "frame " << f;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
