// The group sample's faces as a player sees them, headless with the faces' stills (CARAS3D off):
// ESPIA chosen by his key or his face stays selected for 200 frames without an error and the
// selected-face window shows his still, COMANDO's once 1 is pressed; the faces panel's frame goes
// round the faces it shows and their arrows, and scrolling the view changes none of its pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BarraMuestra.h"
#include "CopiaMuestra.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/Keys.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
using namespace barra_muestra;

namespace {

// How long a choice is held before the window is read.
constexpr int kFramesSeleccion = 200;

// What the run saw: the selected-face window after each step, the faces panel's frame and the
// two faces' cells on the screen, the panel before and after the view scrolled.
struct TCarasVisto {
  int iFrame = 0;
  int32_t iResultado = -1;
  std::vector<uint16_t> comando, espiaTecla, comandoOtraVez, espiaCara;
  int iFrameClic = -1;  // the frame ESPIA's face was clicked
  TRect marco{};
  std::vector<TRect> celdas;  // the shown faces and arrows
  std::vector<uint16_t> panelAntes, panelDespues;
  float fOrigenAntes = 0, fOrigenDespues = 0;
};
TCarasVisto g_Caras;

std::vector<uint16_t> CaraSeleccionada() { return Recorte(Foto(), EnPantalla(Control(ELEM_CARASELECCIONADA))); }

VentanaVisorMundo* Visor() {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}

// The shown faces' cells and arrows on the screen.
std::vector<TRect> CeldasMostradas() {
  std::vector<TRect> r;
  for (const char* sz : {"COMANDO", "FRANCOTIRADOR", "LANCHERO", "CONDUCTOR", "ESPIA", "TAMSIRA", "RATERO"})
    if (Mostrado(Cara(sz))) r.push_back(EnPantalla(Cara(sz)));
  for (const int32_t e : {ELEM_SCROLLCARASIZDA, ELEM_SCROLLCARASDCHA})
    if (Mostrado(Control(e))) r.push_back(EnPantalla(Control(e)));
  return r;
}

// A step at each of these frames, one after another; ESPIA's face is brought into the bar by its
// right arrow, a click every few frames, before it is clicked.
void TrasFrame(int32_t) {
  TCarasVisto& v = g_Caras;
  if (v.iResultado != 0) return TerminaSinFoco();
  constexpr int kEspia = 10, kUno = kEspia + kFramesSeleccion, kCara = kUno + 10;
  ++v.iFrame;
  if (v.iFrame >= kCara && v.iFrameClic < 0) {
    if ((v.iFrame - kCara) % 8 != 0) return;
    if (v.iFrame > kCara + 80) {
      v.iResultado = 1;  // his face never came into the bar
      return TerminaSinFoco();
    }
    if (!Mostrado(Cara("ESPIA"))) return Clic(Control(ELEM_SCROLLCARASDCHA));
    v.marco = EnPantalla(Control(IdElementoDeToken("FONDO_CARAS")));
    v.celdas = CeldasMostradas();
    v.iFrameClic = v.iFrame;
    return Clic(Cara("ESPIA"));
  }
  const int kScroll = v.iFrameClic + kFramesSeleccion;
  if (v.iFrame == 3) return Pulsa('1');
  if (v.iFrame == kEspia - 1) v.comando = CaraSeleccionada();
  if (v.iFrame == kEspia) return Pulsa('6');
  if (v.iFrame == kUno - 1) v.espiaTecla = CaraSeleccionada();
  if (v.iFrame == kUno) return Pulsa('1');
  if (v.iFrame == kCara - 1) v.comandoOtraVez = CaraSeleccionada();
  if (v.iFrameClic < 0) return;
  if (v.iFrame == kScroll - 1) {
    v.espiaCara = CaraSeleccionada();
    v.panelAntes = Recorte(Foto(), v.marco);
    if (VentanaVisorMundo* w = Visor()) v.fOrigenAntes = w->GetOrigen().x;
  }
  if (v.iFrame == kScroll) Tecla(platform::vk::RIGHT, true);
  if (v.iFrame == kScroll + 40) Tecla(platform::vk::RIGHT, false);
  if (v.iFrame == kScroll + 50) {
    v.panelDespues = Recorte(Foto(), v.marco);
    if (VentanaVisorMundo* w = Visor()) v.fOrigenDespues = w->GetOrigen().x;
    TerminaSinFoco();
  }
}

int32_t Arranque(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Caras.iResultado = juego.ArrancaMision("MUESTRAGRUPO", "MUESTRAGRUPO");
  CJuego::s_pfnArranquePrueba = Arranque;
  DaFoco();
  return g_Caras.iResultado;
}

// A still's ground (the bar palette's colour behind the face) at its left and right edges.
::testing::AssertionResult FondoDe(const std::vector<uint16_t>& cara, int r, int g, int b) {
  constexpr int kAnchoCara = 40, kFila = 20;
  if (cara.size() != 40u * 44u) return ::testing::AssertionFailure() << "no selected-face window read";
  for (const int x : {2, kAnchoCara - 3}) {
    const uint16_t p = cara[size_t(kFila * kAnchoCara + x)];
    const int pr = (p >> 11) << 3, pg = ((p >> 5) & 63) << 2, pb = (p & 31) << 3;
    if (std::abs(pr - r) > 8 || std::abs(pg - g) > 4 || std::abs(pb - b) > 8)
      return ::testing::AssertionFailure() << "ground at x " << x << " is " << pr << " " << pg << " " << pb;
  }
  return ::testing::AssertionSuccess();
}

bool Encierra(const TRect& a, const TRect& b) {
  return b.ancho > 0 && b.x >= a.x && b.y >= a.y && b.x + b.ancho <= a.x + a.ancho && b.y + b.alto <= a.y + a.alto;
}

class CarasGrupo : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(scratch.path);
    std::ofstream(scratch.path / "OUTPUT" / "VELTA.CFG") << "[ .TIPOCPU 3 .QUORV [ .FRAMEADO_ADAPTATIVO 0 .CARAS3D 0 ] ]\r\n";
    setenv("VELTA_QUIT_AFTER_FRAMES", "2000", 1);
    g_Caras = TCarasVisto{};
    CJuego::s_pfnArranquePrueba = Arranque;
    g_pfnTrasFrame = TrasFrame;
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  fs::path antes;
};

TEST_F(CarasGrupo, TheSpyChosenByKeyOrFaceShowsHisStillAndTheFacesPanelStaysPut) {
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRAGRUPO"), 0);
  const TCarasVisto& v = g_Caras;
  ASSERT_EQ(v.iResultado, 0);
  // The bar palette's grounds: COMANDO's blue, ESPIA's olive.
  EXPECT_TRUE(FondoDe(v.comando, 60, 140, 220));
  EXPECT_TRUE(FondoDe(v.espiaTecla, 96, 110, 60)) << "by key 6";
  EXPECT_EQ(v.comandoOtraVez, v.comando) << "key 1 brings COMANDO's still back";
  EXPECT_EQ(v.espiaCara, v.espiaTecla) << "his face in the bar chooses him as his key does";
  ASSERT_GT(v.iFrameClic, 0) << "his face came into the bar";
  EXPECT_EQ(v.celdas.size(), 6u) << "four faces and the two arrows";
  for (const TRect& c : v.celdas)
    EXPECT_TRUE(Encierra(v.marco, c)) << "the panel's frame round the cell at " << c.x << "," << c.y;
  EXPECT_NE(v.fOrigenDespues, v.fOrigenAntes) << "the view scrolled";
  ASSERT_FALSE(v.panelAntes.empty());
  EXPECT_EQ(v.panelDespues, v.panelAntes) << "nothing of the scene shows through the faces panel";
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
