// The sample's briefing and tutorial in the real program on a copy of the sample data, headless:
// MUESTRABRIEF plays its briefing line by line in the frames of the golden trace (the voice and
// the video waiting their headers' lengths), its interlude's commando steps, the end event is
// raised and the game screen follows; MUESTRATUTO gives the player control, waits for the event
// (raised by the test, or by the mission's own rule), draws its mark and text, and takes control
// back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "AppWindow/AppWindow.h"
#include "EngineGrafico/Display.h"
#include "GestionAplicacion/Briefing/Briefing.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/Mision/GestorMusicaJuego.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Support/CapturaLog.h"
#include "Support/Md5.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr int kAncho = 640, kAlto = 480;

struct TTraza {
  int iInicio = -1;  // the program frame in which the screen under test first ran
  int iEstadoInicio = 0;
  std::vector<std::string> lineas;  // "frame: line index, state" at every change
  int iUltimaLinea = -3, iUltimoEstado = -1;
  int iFrameFoto = -1, iFrameEvento = -1;
  std::vector<uint16_t> foto;
  int iFrameInterludio = -1;
  std::vector<uint16_t> fotoInterludio;
  // The mission music at every change of the screen or of the music manager: "screen: manager's
  // state, current music, playing or silent".
  std::vector<std::string> musica;
  std::string ultimaMusica;
};
TTraza g_Traza;

std::vector<uint16_t> Pantalla() {
  std::vector<uint16_t> px;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAncho, kAlto, px)) px.clear();
  return px;
}

void TrasFrame(int32_t iFrame) {
  GestorAplicacion* g = g_pGestorAplicacion;
  if (!g) return;
  const int e = g->GetEstado();
  if (g_Traza.iInicio < 0 && e == g_Traza.iEstadoInicio) g_Traza.iInicio = iFrame;
  if (g_Traza.iInicio < 0) return;
  const int f = iFrame - g_Traza.iInicio + 1;
  auto* b = static_cast<PantallaBriefing*>(g->GetPantalla(ESTADO_BRIEFING));
  const int linea = b && b->GetBriefing() ? b->GetBriefing()->GetLineaActual() : -2;
  if (linea != g_Traza.iUltimaLinea || e != g_Traza.iUltimoEstado)
    g_Traza.lineas.push_back(std::to_string(f) + ": " + std::to_string(linea) + ", " + std::to_string(e));
  g_Traza.iUltimaLinea = linea, g_Traza.iUltimoEstado = e;
  if (f == g_Traza.iFrameEvento && g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->LanzaEvento(0x54555431);
  if (f == g_Traza.iFrameFoto) g_Traza.foto = Pantalla();
  if (const GestorMusicaJuego* m = g_pJuego ? g_pJuego->GetGestorMusicaJuego() : nullptr) {
    const std::string t = std::to_string(e) + ": " + std::to_string(m->GetEstado()) + " " +
                          std::to_string(m->GetMusicaActual()) + (m->GetStream() ? " playing" : " silent");
    if (t != g_Traza.ultimaMusica) g_Traza.musica.push_back(t);
    g_Traza.ultimaMusica = t;
  }
  if (f == g_Traza.iFrameInterludio) g_Traza.fotoInterludio = Pantalla();
}

// A golden text under tests/fixtures/briefing (written again with VELTA_ESCRIBE_DORADOS=1).
void ComparaDorado(const std::string& texto, const char* szNombre) {
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "briefing" / szNombre;
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(dorado.parent_path());
    std::ofstream(dorado) << texto;
  }
  std::ifstream in(dorado);
  EXPECT_EQ(texto, std::string(std::istreambuf_iterator<char>(in), {})) << szNombre;
}

std::string Md5(const std::vector<uint16_t>& px) {
  return px.size() == size_t(kAncho * kAlto) ? test_support::md5_hex(px.data(), px.size() * 2) + "\n" : "unread\n";
}

// The mark's red pixels below the tutorial text's rows, as rows of '#' and '.' over their box.
std::string MascaraRoja(const std::vector<uint16_t>& px) {
  if (px.size() != size_t(kAncho * kAlto)) return "unread\n";
  int x0 = kAncho, y0 = kAlto, x1 = -1, y1 = -1;
  for (int y = 60; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x)
      if (px[size_t(y * kAncho + x)] == 0xF800) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  std::string t = "box " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " + std::to_string(y1) + "\n";
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) t += px[size_t(y * kAncho + x)] == 0xF800 ? '#' : '.';
    t += "\n";
  }
  return t;
}

// The interlude's window is at POSVENTANA 200,150, 240 x 180; the game's view ends above row 273,
// so below it the window is black but for the commando's feet. Their bounds there, and how many
// pixels outside the window are not black.
struct TVentanaInterludio {
  int x0 = kAncho, y0 = kAlto, x1 = -1, y1 = -1, iFueraNoNegros = 0;
};
TVentanaInterludio MideInterludio(const std::vector<uint16_t>& px) {
  constexpr int vx = 200, vy = 150, vw = 240, vh = 180, finVista = 273;
  TVentanaInterludio m;
  if (px.size() != size_t(kAncho * kAlto)) return m;
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x) {
      const bool dentro = x >= vx && x < vx + vw && y >= vy && y < vy + vh;
      if (px[size_t(y * kAncho + x)] == 0) continue;
      if (!dentro) ++m.iFueraNoNegros;
      else if (y >= finVista)
        m.x0 = std::min(m.x0, x), m.x1 = std::max(m.x1, x), m.y0 = std::min(m.y0, y), m.y1 = std::max(m.y1, y);
    }
  return m;
}

class MuestraBriefing : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    g_Traza = TTraza{};
    g_pfnTrasFrame = TrasFrame;
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
};

}  // namespace

TEST_F(MuestraBriefing, TheSampleBriefingPlaysItsLinesAndOpensTheGame) {
  setenv("VELTA_QUIT_AFTER_FRAMES", "400", 1);
  g_Traza.iEstadoInicio = ESTADO_BRIEFING;
  g_Traza.iFrameFoto = 35;  // inside the ten frames' hold (WAIT TIMER 10), after the voice
  g_Traza.iFrameInterludio = 72;  // the commando walking
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRABRIEF"), 0);
  ASSERT_GE(g_Traza.iInicio, 0) << "the briefing screen ran";
  // The golden trace: the frame (from the briefing's first) in which each line became current,
  // and the game screen at the end.
  std::string traza;
  for (const std::string& l : g_Traza.lineas) traza += l + "\n";
  ComparaDorado(traza, "muestrabrief_traza.txt");
  EXPECT_EQ(g_Traza.iUltimoEstado, ESTADO_JUEGO);
  EXPECT_TRUE(log.contains("INF: Interludio MUESTRA.INT: COMANDO empieza Parado\n"));
  EXPECT_TRUE(log.contains("INF: Interludio MUESTRA.INT: COMANDO empieza Andar\n"));
  EXPECT_TRUE(log.contains("INF: Briefing terminado\n"));
  EXPECT_TRUE(log.contains("INF: Intendencia: evento BRFN")) << "the end event";
  // Silent under the briefing, the viewer's scenario's music on the game screen.
  for (const std::string& m : g_Traza.musica) {
    if (m.starts_with(std::to_string(ESTADO_BRIEFING) + ":")) {
      EXPECT_EQ(m, std::to_string(ESTADO_BRIEFING) + ": 2 -1 silent") << "stopped";
    }
  }
  ASSERT_FALSE(g_Traza.musica.empty());
  EXPECT_TRUE(g_Traza.musica.back().starts_with(std::to_string(ESTADO_JUEGO) + ": 1 "));
  EXPECT_TRUE(g_Traza.musica.back().ends_with(" playing")) << testing::PrintToString(g_Traza.musica);
  EXPECT_FALSE(log.contains("ERR")) << log.text;
  ComparaDorado(Md5(g_Traza.foto), "muestrabrief_timer.txt");
  // The commando stands in the middle of the interlude's window (POS_BASE 120,130), the rest of
  // the frame black.
  const TVentanaInterludio m = MideInterludio(g_Traza.fotoInterludio);
  EXPECT_EQ(m.iFueraNoNegros, 0);
  EXPECT_GE(m.x0, 200 + 110);
  EXPECT_LE(m.x1, 200 + 130);
  EXPECT_EQ(m.y1, 150 + 130 - 1) << "its feet on POS_BASE";
}

TEST_F(MuestraBriefing, TheSampleTutorialHandsControlOverAndTakesItBack) {
  setenv("VELTA_QUIT_AFTER_FRAMES", "300", 1);
  g_Traza.iEstadoInicio = ESTADO_TUTORIAL;
  g_Traza.iFrameEvento = 10;
  g_Traza.iFrameFoto = 15;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRATUTO"), 0);
  ASSERT_GE(g_Traza.iInicio, 0) << "the tutorial screen ran";
  const size_t dado = log.text.find("INF: Tutorial: control al jugador\n");
  const size_t espera = log.text.find("INF: Tutorial: la espera del evento 54555431 ha terminado\n");
  const size_t quitado = log.text.find("INF: Tutorial: control al guion\n");
  ASSERT_NE(dado, std::string::npos);
  ASSERT_NE(espera, std::string::npos);
  ASSERT_NE(quitado, std::string::npos);
  EXPECT_LT(dado, espera);
  EXPECT_LT(espera, quitado);
  EXPECT_EQ(g_Traza.iUltimoEstado, ESTADO_JUEGO) << "the script ended: the game goes on";
  EXPECT_FALSE(log.contains("ERR")) << log.text;
  // The mark's red cross over the house's front door.
  size_t rojos = 0;
  for (uint16_t p : g_Traza.foto) rojos += p == 0xF800;
  EXPECT_GT(rojos, 40u);
  ComparaDorado(MascaraRoja(g_Traza.foto), "muestratuto_marca.txt");
}

// Nothing raised from outside: the sample's mission logic raises TUT1 itself, so the tutorial
// script runs to its end and the game screen follows.
TEST_F(MuestraBriefing, TheSampleTutorialRaisesItsOwnEventAndRunsToItsEnd) {
  setenv("VELTA_QUIT_AFTER_FRAMES", "400", 1);
  g_Traza.iEstadoInicio = ESTADO_TUTORIAL;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRATUTO"), 0);
  ASSERT_GE(g_Traza.iInicio, 0) << "the tutorial screen ran";
  const size_t lanzado = log.text.find("INF: Intendencia: evento TUT1\n");
  const size_t espera = log.text.find("INF: Tutorial: la espera del evento 54555431 ha terminado\n");
  const size_t quitado = log.text.find("INF: Tutorial: control al guion\n");
  ASSERT_NE(lanzado, std::string::npos) << "the rule raised TUT1";
  ASSERT_NE(espera, std::string::npos);
  ASSERT_NE(quitado, std::string::npos);
  EXPECT_LT(lanzado, espera);
  EXPECT_LT(espera, quitado);
  EXPECT_EQ(g_Traza.iUltimoEstado, ESTADO_JUEGO) << "the script ended: the game goes on";
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

// The mission music under the tutorial: CASA's (the second: the viewers open on the house), played
// while the script runs, the manager following the viewer; with the music switched off in the
// preferences, none is heard.
TEST_F(MuestraBriefing, TheTutorialPlaysTheMissionMusicUnlessItIsSwitchedOff) {
  for (const bool bEncendida : {true, false}) {
    SCOPED_TRACE(bEncendida ? "music on" : "music off");
    g_Traza = TTraza{};
    g_Traza.iEstadoInicio = ESTADO_TUTORIAL;
    std::ofstream(dir / "OUTPUT" / "VELTA.CFG")
        << "[ .TIPOCPU 3 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] .SONIDOS [ .MUSICAJUEGO " << (bEncendida ? 1 : 0) << " ] ]\r\n";
    setenv("VELTA_QUIT_AFTER_FRAMES", "150", 1);
    test_support::LogCapture log;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRATUTO"), 0);
    ASSERT_GE(g_Traza.iInicio, 0) << "the tutorial screen ran";
    std::vector<std::string> tutorial;
    for (const std::string& m : g_Traza.musica)
      if (m.starts_with(std::to_string(ESTADO_TUTORIAL) + ":")) tutorial.push_back(m);
    const std::string esperado = std::to_string(ESTADO_TUTORIAL) + (bEncendida ? ": 1 1 playing" : ": 1 1 silent");
    ASSERT_FALSE(tutorial.empty());
    EXPECT_EQ(tutorial.back(), esperado) << testing::PrintToString(g_Traza.musica);
    EXPECT_EQ(std::count(tutorial.begin(), tutorial.end(), esperado), 1) << "kept while the script runs";
    EXPECT_FALSE(log.contains("ERR")) << log.text;
  }
}

}  // namespace VELTA_UNICO
