// The developers' test loop, as a developer starts it: `velta -PruebasDolmat` on a copy of the
// sample, headless, for 480 frames (one day). Frame 240 is noon: the test library's fourth
// graphic shows its colours (brightened by 1.9) through the day tables; frame 1, at night, shows
// them darker and bluer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/ControladorHuesos.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "CopiaMuestra.h"
#include "EngineGrafico/Display.h"
#include "Main/DiaNoche.h"
#include "Main/PruebasEscena.h"
#include "EngineGrafico/RenderEscena.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Support/ArnesEditor.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr int kAncho = 640, kAlto = 480;
using Foto = std::vector<uint16_t>;
Foto g_Noche, g_Mediodia;

Foto LeeFoto() {
  Foto f;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAncho, kAlto, f) || f.size() != size_t(kAncho * kAlto)) f.clear();
  return f;
}

void TrasFrame(int32_t iFrame) {
  if (iFrame == 1) g_Noche = LeeFoto();
  if (iFrame == 240) g_Mediodia = LeeFoto();
}

// The fourth graphic's colour c (its palette "Cielo" in the data step), brightened as the default
// test does, through the day/night tables' set 1 at that hour.
uint16_t Esperado(int c, float fHora) {
  const int rgb[3] = {c * 16, 64 + c * 8, 255 - c * 4};
  uint8_t t[3];
  for (int k = 0; k < 3; ++k) t[k] = uint8_t(std::min(255.0f, float(rgb[k]) * 1.9f));
  TransformacionDiaNoche dia;
  dia.AjustaHora(fHora);
  uint16_t px = 0;
  dia.AplicaFila(0, 2, &px, t, 1);
  return px;
}

TEST(PruebasDolmat, ADayPassesInFourHundredAndEightyFramesAndNoonShowsTheDayPalette) {
  test_support::ScratchDir scratch;
  const fs::path antes = EntraEnCopiaMuestra(scratch.path);
  setenv("VELTA_QUIT_AFTER_FRAMES", "480", 1);
  g_pfnTrasFrame = TrasFrame;
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -PruebasDolmat"), 0);
  g_pfnTrasFrame = nullptr;
  unsetenv("VELTA_QUIT_AFTER_FRAMES");
  platform::reset_input_state();
  fs::current_path(antes);

  ASSERT_EQ(g_Mediodia.size(), size_t(kAncho * kAlto));
  ASSERT_EQ(g_Noche.size(), size_t(kAncho * kAlto));
  // The graphic sits right of the three others and moves down one row a frame (200 a loop).
  const int x0 = 16 + 3 * 32;
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(g_Mediodia[size_t(56 * kAncho + x0 + c)], Esperado(c, 12.0f)) << "noon, colour " << c;
    EXPECT_EQ(g_Noche[size_t(17 * kAncho + x0 + c)], Esperado(c, 0.05f)) << "night, colour " << c;
  }
  EXPECT_NE(Esperado(8, 12.0f), Esperado(8, 0.05f)) << "night and day differ";
  // The left edge is the test's background inside the scene's yellow outline (wherever the
  // pointer's cross happens to lie).
  int fondo = 0;
  for (int y = 60; y < 400; ++y) fondo += g_Mediodia[size_t(y * kAncho + 2)] == uint16_t((64 >> 3) << 11 | (32 >> 2) << 5);
  EXPECT_GT(fondo, 300) << "the test's background";
  EXPECT_EQ(g_Mediodia[size_t(200 * kAncho + kAncho - 1)], 0xFFE0) << "the scene's yellow outline";
}

// The sound test: its background; the sound device's line, the stream table (6 channels) and
// the static table (8 channels) chained 16 pixels a row from the top; T (on release) plays ALAR
// on a static channel, whose row turns red; and in white at (320, 240) its three lines of figures.
int CuentaEnFilas(const Foto& f, int y0, int y1, uint16_t color) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < kAncho; ++x) n += f[size_t(y * kAncho + x)] == color;
  return n;
}

TEST(PruebasDolmat, TheSoundTestDrawsTheSoundPanelsAndPrintsItsFigures) {
  test_support::ScratchDir scratch;
  const fs::path antes = EntraEnCopiaMuestra(scratch.path);
  setenv("VELTA_QUIT_AFTER_FRAMES", "12", 1);
  g_Mediodia.clear();
  g_pfnTrasFrame = [](int32_t iFrame) {
    if (iFrame == 10) g_Mediodia = LeeFoto();
    if ((iFrame == 3 || iFrame == 5) && g_pAppWindow && g_pAppWindow->GetVentana())
      platform::inject::key(*g_pAppWindow->GetVentana(), 'T', iFrame == 3);
  };
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -PruebasDolmat -PruebasSonido"), 0);
  g_pfnTrasFrame = nullptr;
  unsetenv("VELTA_QUIT_AFTER_FRAMES");
  platform::reset_input_state();
  fs::current_path(antes);

  ASSERT_EQ(g_Mediodia.size(), size_t(kAncho * kAlto));
  const Foto& f = g_Mediodia;
  EXPECT_EQ(f[0], uint16_t((32 >> 3) << 11 | (32 >> 2) << 5 | (64 >> 3)));
  constexpr uint16_t kBlanco = 0xFFFF, kRojo = 0xF800, kVerde = 0x07E0, kCian = 0x07FF;
  // Device line at 5; stream header at 21, its channels from 53; static header at 149, its
  // channels from 181, the waiting line at 309.
  EXPECT_GT(CuentaEnFilas(f, 5, 21, kBlanco), 100) << "the device's line";
  EXPECT_GT(CuentaEnFilas(f, 21, 53, kCian), 100) << "the stream table's header";
  EXPECT_GT(CuentaEnFilas(f, 53, 149, kVerde), 6 * 40) << "six free stream channels";
  EXPECT_EQ(CuentaEnFilas(f, 53, 149, kRojo), 0);
  EXPECT_GT(CuentaEnFilas(f, 149, 181, kCian), 100) << "the static table's header";
  int rojas = 0, verdes = 0;
  for (int c = 0; c < 8; ++c) {
    const int y = 181 + 16 * c;
    rojas += CuentaEnFilas(f, y, y + 16, kRojo) > 40;
    verdes += CuentaEnFilas(f, y, y + 16, kVerde) > 40;
  }
  EXPECT_EQ(rojas, 1) << "ALAR on one channel";
  EXPECT_EQ(verdes, 7);
  EXPECT_GT(CuentaEnFilas(f, 309, 325, kCian), 40) << "the waiting line";
  for (int y0 : {240, 249, 258}) {
    int blancos = 0;
    for (int y = y0; y < y0 + 9; ++y)
      for (int x = 320; x < 400; ++x) blancos += f[size_t(y * kAncho + x)] == kBlanco;
    EXPECT_GT(blancos, 10) << "the line at " << y0;
  }
}

// The scene test ("PruebasResk"): the house over the stage TEST.MAB and ten entities drawn as
// their volumes, the first selected. Space moves the selection on (cyan for the new one, magenta
// for the one left); the arrows turn the camera.
struct FotosEscena {
  std::map<int32_t, Foto> fotos;
  std::map<int32_t, std::pair<int, bool>> teclas;  // frame -> key, down
};
FotosEscena* g_pFotos = nullptr;

int Cuenta(const Foto& f, std::initializer_list<uint16_t> colores) {
  int n = 0;
  for (uint16_t p : f) n += std::find(colores.begin(), colores.end(), p) != colores.end();
  return n;
}

TEST(PruebasDolmat, TheSceneTestDrawsItsEntitiesAndItsKeysMoveTheSelectionAndTheCamera) {
  test_support::ScratchDir scratch;
  const fs::path antes = EntraEnCopiaMuestra(scratch.path);
  FotosEscena f;
  f.teclas = {{20, {platform::vk::SPACE, true}}, {23, {platform::vk::SPACE, false}},
              {40, {platform::vk::RIGHT, true}}, {50, {platform::vk::RIGHT, false}}};
  g_pFotos = &f;
  ReiniciaAleatorioEfectos();  // the entities' places
  setenv("VELTA_QUIT_AFTER_FRAMES", "60", 1);
  g_pfnTrasFrame = [](int32_t iFrame) {
    if (iFrame == 15 || iFrame == 35 || iFrame == 58) g_pFotos->fotos[iFrame] = LeeFoto();
    const auto it = g_pFotos->teclas.find(iFrame);
    if (it != g_pFotos->teclas.end() && g_pAppWindow && g_pAppWindow->GetVentana())
      platform::inject::key(*g_pAppWindow->GetVentana(), it->second.first, it->second.second);
  };
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -PruebasDolmat -PruebasResk"), 0);
  g_pfnTrasFrame = nullptr;
  g_pFotos = nullptr;
  unsetenv("VELTA_QUIT_AFTER_FRAMES");
  platform::reset_input_state();
  fs::current_path(antes);

  const Foto& inicio = f.fotos[15];
  const Foto& seleccion = f.fotos[35];
  const Foto& girada = f.fotos[58];
  ASSERT_EQ(inicio.size(), size_t(kAncho * kAlto));
  ASSERT_EQ(seleccion.size(), size_t(kAncho * kAlto));
  ASSERT_EQ(girada.size(), size_t(kAncho * kAlto));
  // The volumes' bright and dim edges: green for entity 1, cyan and magenta for the selection.
  constexpr uint16_t kVerde = 0x07E0, kVerdeTenue = 0x03E0, kCian = 0x07FF, kCianTenue = 0x03EF;
  constexpr uint16_t kMagenta = 0xF81F, kMagentaTenue = 0x780F;
  // (the lawn has greens of its own: entity 1's are those that go when it is selected)
  EXPECT_GT(Cuenta(inicio, {kVerde, kVerdeTenue}), Cuenta(seleccion, {kVerde, kVerdeTenue}) + 20) << "entity 1 drawn green";
  EXPECT_EQ(Cuenta(inicio, {kCian, kCianTenue}), 0);
  EXPECT_EQ(Cuenta(inicio, {kMagenta, kMagentaTenue}), 0);
  EXPECT_GT(Cuenta(seleccion, {kCian, kCianTenue}), 20) << "the new selection in cyan";
  EXPECT_GT(Cuenta(seleccion, {kMagenta, kMagentaTenue}), 20) << "the one left in magenta";
  // The house covers part of the frame in colours other than the test's background.
  const uint16_t fondo = uint16_t((64 >> 3) << 11 | (32 >> 2) << 5);
  const int casa = int(inicio.size()) - Cuenta(inicio, {fondo});
  EXPECT_GT(casa, kAncho * kAlto / 50) << "the house";
  // Entity 1 in green with the commando on it, a cylinder beside it, over the lawn.
  test_support::ExpectGolden(test_support::FrameGrid(inicio, kAncho, kAlto, 236, 250, 48, 36),
                             fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/desarrollo/escena_pruebas.txt");
  // Thirty degrees further round, the picture changes.
  int distintos = 0;
  for (size_t i = 0; i < girada.size(); ++i) distintos += girada[i] != seleccion[i];
  EXPECT_GT(distintos, 1000);
  // The figures printed in white at the bottom left: eight lines.
  int blancos = 0;
  for (int y = kAlto - 92; y < kAlto; ++y)
    for (int x = 8; x < 200; ++x) blancos += inicio[size_t(y * kAncho + x)] == 0xFFFF;
  EXPECT_GT(blancos, 200);
}

// The default test: its four entities over the stage HLex.MAB (one under a red six-point polygon),
// the yellow outline of its view; Space selects the next entity over the four.
TEST(PruebasDolmat, TheDefaultTestDrawsItsEntitiesAndSpaceSelectsTheNext) {
  test_support::ScratchDir scratch;
  const fs::path antes = EntraEnCopiaMuestra(scratch.path);
  FotosEscena f;
  f.teclas = {{20, {platform::vk::SPACE, true}}, {23, {platform::vk::SPACE, false}}};
  g_pFotos = &f;
  setenv("VELTA_QUIT_AFTER_FRAMES", "40", 1);
  g_pfnTrasFrame = [](int32_t iFrame) {
    if (iFrame == 15 || iFrame == 35) g_pFotos->fotos[iFrame] = LeeFoto();
    const auto it = g_pFotos->teclas.find(iFrame);
    if (it != g_pFotos->teclas.end() && g_pAppWindow && g_pAppWindow->GetVentana())
      platform::inject::key(*g_pAppWindow->GetVentana(), it->second.first, it->second.second);
  };
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -PruebasDolmat"), 0);
  g_pfnTrasFrame = nullptr;
  g_pFotos = nullptr;
  unsetenv("VELTA_QUIT_AFTER_FRAMES");
  platform::reset_input_state();
  fs::current_path(antes);

  const Foto& inicio = f.fotos[15];
  const Foto& seleccion = f.fotos[35];
  ASSERT_EQ(inicio.size(), size_t(kAncho * kAlto));
  ASSERT_EQ(seleccion.size(), size_t(kAncho * kAlto));
  EXPECT_GT(Cuenta(inicio, {0xF800}), 200) << "the red polygon";
  EXPECT_EQ(Cuenta(inicio, {0x07FF, 0x03EF}), 0);
  EXPECT_GT(Cuenta(seleccion, {0x07FF, 0x03EF}), 10) << "the new selection in cyan";
  EXPECT_EQ(inicio[size_t(200 * kAncho + kAncho - 1)], 0xFFE0) << "the yellow outline";
}

// The default test's footprints, drawn through the stage's view 0 over the ground (64, 32, 0) and
// subtracted from it: the diagonal's first ones show darker at their points at frame 15 and are
// gone at frame 215 (200 frames each); H leaves a mark under the pointer for 375 frames, J one
// without end; after the camera turns left, G's release makes the marks again where the turned
// camera puts them.
struct Huellas {
  struct Foto {
    ::VELTA_UNICO::Foto pixeles;
    TVector2 pDiagonal[6];   // the first footprints' pixels
    TVector2 pH{0, 0}, pJ{0, 0};
  };
  std::map<int32_t, Foto> fotos;
  TVector3 vH{0, 0, 0}, vJ{0, 0, 0};
};
Huellas* g_pHuellas = nullptr;

constexpr int kPunteroH[2] = {520, 120}, kPunteroJ[2] = {450, 330};

TVector2 PixelDe(const TVector3& p) {
  const GERenderEscena* r = RenderPruebas();
  const TPunto2F q = r ? r->MundoAVisor(p) : TPunto2F{-100, -100};
  return {q.x, q.y};
}

void TrasFrameHuellas(int32_t iFrame) {
  Huellas& h = *g_pHuellas;
  platform::Window* w = g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr;
  if (!w) return;
  const auto tecla = [&](int k, bool bAbajo) { platform::inject::key(*w, k, bAbajo); };
  switch (iFrame) {
    case 16: platform::inject::motion(*w, kPunteroH[0], kPunteroH[1]); break;
    case 18: tecla('H', true); break;
    case 20:
      tecla('H', false);
      if (const GERenderEscena* r = RenderPruebas()) h.vH = r->VisorAMundo({float(kPunteroH[0]), float(kPunteroH[1])}, 0);
      break;
    case 22: platform::inject::motion(*w, kPunteroJ[0], kPunteroJ[1]); break;
    case 24: tecla('J', true); break;
    case 26:
      tecla('J', false);
      if (const GERenderEscena* r = RenderPruebas()) h.vJ = r->VisorAMundo({float(kPunteroJ[0]), float(kPunteroJ[1])}, 0);
      break;
    case 28: platform::inject::motion(*w, 630, 470); break;  // the pointer's cross out of the way
    case 402: tecla(platform::vk::LEFT, true); break;
    case 432: tecla(platform::vk::LEFT, false); break;
    case 438: tecla('G', true); break;
    case 440: tecla('G', false); break;
    default: break;
  }
  if (iFrame == 15 || iFrame == 215 || iFrame == 225 || iFrame == 400 || iFrame == 436 || iFrame == 445) {
    Huellas::Foto& f = h.fotos[iFrame];
    f.pixeles = LeeFoto();
    for (int i = 0; i < 6; ++i) f.pDiagonal[i] = PixelDe({float(i * 70), float(i * 30), 0});
    f.pH = PixelDe(h.vH);
    f.pJ = PixelDe(h.vJ);
  }
}

constexpr uint16_t kSuelo = uint16_t((64 >> 3) << 11 | (32 >> 2) << 5);

// The pixels about a footprint's point (its 8 x 8 pattern less its hot spot), each channel no
// brighter than the ground: how many are darker, or -1 when something else is drawn there.
int Oscuros(const Foto& f, const TVector2& p) {
  int n = 0;
  const int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y));
  for (int y = y0 - 5; y <= y0 + 5; ++y)
    for (int x = x0 - 4; x <= x0 + 5; ++x) {
      if (x < 0 || y < 0 || x >= kAncho || y >= kAlto) return -1;
      const uint16_t c = f[size_t(y * kAncho + x)];
      if (c == kSuelo) continue;
      if ((c >> 11) > (kSuelo >> 11) || ((c >> 5) & 63) > ((kSuelo >> 5) & 63) || (c & 31) != 0) return -1;
      ++n;
    }
  return n;
}

TEST(PruebasDolmat, TheDefaultTestsFootprintsShowFadeAndFollowTheTurnedCamera) {
  test_support::ScratchDir scratch;
  const fs::path antes = EntraEnCopiaMuestra(scratch.path);
  Huellas h;
  g_pHuellas = &h;
  ReiniciaAleatorioEfectos();
  setenv("VELTA_QUIT_AFTER_FRAMES", "450", 1);
  g_pfnTrasFrame = TrasFrameHuellas;
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -PruebasDolmat"), 0);
  g_pfnTrasFrame = nullptr;
  g_pHuellas = nullptr;
  unsetenv("VELTA_QUIT_AFTER_FRAMES");
  platform::reset_input_state();
  fs::current_path(antes);

  for (int iFrame : {15, 215, 225, 400, 436, 445}) ASSERT_EQ(h.fotos[iFrame].pixeles.size(), size_t(kAncho * kAlto)) << iFrame;
  const Huellas::Foto &inicio = h.fotos[15], &fin = h.fotos[215];
  // The diagonal: the footprints over bare ground at frame 215 were darker there at frame 15.
  int nVistas = 0;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    std::printf("[ footprint %d: dark pixels at frame 15 %d, at frame 215 %d ]\n", i,
                Oscuros(inicio.pixeles, inicio.pDiagonal[i]), Oscuros(fin.pixeles, fin.pDiagonal[i]));
    if (Oscuros(fin.pixeles, fin.pDiagonal[i]) != 0) continue;  // out of view or under something
    EXPECT_GT(Oscuros(inicio.pixeles, inicio.pDiagonal[i]), 3) << "footprint " << i << " at frame 15";
    ++nVistas;
  }
  EXPECT_GE(nVistas, 3) << "footprints of the diagonal in view";
  // The marks under the pointer: H's there 200 frames on, gone after 375; J's stays.
  EXPECT_EQ(Oscuros(inicio.pixeles, h.fotos[225].pH), 0) << "no mark before H";
  EXPECT_GT(Oscuros(h.fotos[225].pixeles, h.fotos[225].pH), 3) << "H's mark";
  EXPECT_GT(Oscuros(h.fotos[225].pixeles, h.fotos[225].pJ), 3) << "J's mark";
  EXPECT_EQ(Oscuros(h.fotos[400].pixeles, h.fotos[400].pH), 0) << "H's mark gone after 375 frames";
  EXPECT_GT(Oscuros(h.fotos[400].pixeles, h.fotos[400].pJ), 3) << "J's mark stays";
  // Thirty degrees round to the left the J mark keeps the bitmap of the old camera; G makes it
  // again where the turned camera puts it.
  const Huellas::Foto &girada = h.fotos[436], &rehecha = h.fotos[445];
  ASSERT_GT(std::hypot(girada.pJ.x - h.fotos[400].pJ.x, girada.pJ.y - h.fotos[400].pJ.y), 12.0f) << "the turn moves it";
  EXPECT_EQ(Oscuros(girada.pixeles, girada.pJ), 0) << "not yet where the turned camera puts it";
  EXPECT_GT(Oscuros(rehecha.pixeles, rehecha.pJ), 3) << "remade for the turned camera";
}

// The default test's commando is posed through a body controller as constructed: five slots with
// the full ±2π limits on all three axes and no bone claimed, so the figure takes the animation's
// own pose and scrolls no texture. A controller that claimed the bones would pose it otherwise.
struct ControlComando {
  bool bVisto = false, bCuerpo = false, bLimites = true, bReclama = false, bDesplaza = false;
  uint32_t uHuesos = 0;
  int iDistintos = -1, iDistintosReclamando = -1;
};
ControlComando* g_pControl = nullptr;

int PosesDistintas(const GEDatosRenderModelo& a, const GEDatosRenderModelo& b) {
  if (a.GetNumHuesos() != b.GetNumHuesos()) return -1;
  int n = 0;
  for (uint32_t i = 0; i < a.GetNumHuesos(); ++i) {
    const TPoseHueso &pa = a.GetPoses()[i], &pb = b.GetPoses()[i];
    const float qa[4] = {pa.m_qMundo.x, pa.m_qMundo.y, pa.m_qMundo.z, pa.m_qMundo.w};
    const float qb[4] = {pb.m_qMundo.x, pb.m_qMundo.y, pb.m_qMundo.z, pb.m_qMundo.w};
    n += !std::equal(qa, qa + 4, qb) || !std::equal(pa.m_vMundo, pa.m_vMundo + 3, pb.m_vMundo);
  }
  return n;
}

void MiraControlComando() {
  const GEVisualModelo3D* pFigura = FiguraComandoPruebas();
  ControlComando& c = *g_pControl;
  if (!pFigura || c.bVisto) return;
  c.bVisto = true;
  const auto* pCuerpo = dynamic_cast<const GEControladorCuerpo*>(pFigura->GetControlador());
  const GEReproductorAnimacion* pRep = pFigura->GetReproductor();
  if (!pCuerpo || !pRep) return;
  c.bCuerpo = true;
  constexpr float k2Pi = 6.2831855f;
  for (const GEControladorCuerpo::TSlot& s : pCuerpo->m_aSlots)
    c.bLimites = c.bLimites && s.fMaxX == k2Pi && s.fMinX == -k2Pi && s.fMaxY == k2Pi && s.fMinY == -k2Pi &&
                 s.fMaxZ == k2Pi && s.fMinZ == -k2Pi;
  for (uint32_t b = 0; b < 64; ++b) c.bReclama = c.bReclama || pCuerpo->Controla(b);
  for (int32_t m = -1; m < 64; ++m) c.bDesplaza = c.bDesplaza || pCuerpo->TieneDesplazamientoTextura(m);
  const int32_t iSecuencia = pRep->GetCursor().GetIndice();
  const float fFrame = pRep->GetCursor().GetFrame() + 3.0f;
  GEDatosRenderModelo solo, conControl, reclamando;
  GEControladorCuerpo control = *pCuerpo, todos = *pCuerpo;
  todos.m_uMascara = ~0u;
  if (!pRep->TransformaFrame(iSecuencia, fFrame, 0, ~0u, ~0u, solo, nullptr, 0) ||
      !pRep->TransformaFrame(iSecuencia, fFrame, 0, ~0u, ~0u, conControl, &control, 0) ||
      !pRep->TransformaFrame(iSecuencia, fFrame, 0, ~0u, ~0u, reclamando, &todos, 0))
    return;
  c.uHuesos = solo.GetNumHuesos();
  c.iDistintos = PosesDistintas(solo, conControl);
  c.iDistintosReclamando = PosesDistintas(solo, reclamando);
}

TEST(PruebasDolmat, TheDefaultTestsCommandoIsPosedThroughABoneControllerThatClaimsNoBone) {
  test_support::ScratchDir scratch;
  const fs::path antes = EntraEnCopiaMuestra(scratch.path);
  ControlComando c;
  g_pControl = &c;
  setenv("VELTA_QUIT_AFTER_FRAMES", "12", 1);
  g_pfnTrasFrame = [](int32_t iFrame) {
    if (iFrame == 10) MiraControlComando();
  };
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -PruebasDolmat"), 0);
  g_pfnTrasFrame = nullptr;
  g_pControl = nullptr;
  unsetenv("VELTA_QUIT_AFTER_FRAMES");
  platform::reset_input_state();
  fs::current_path(antes);

  ASSERT_TRUE(c.bVisto) << "the commando figure";
  ASSERT_TRUE(c.bCuerpo) << "a body controller on the commando";
  EXPECT_TRUE(c.bLimites) << "five slots at ±2π";
  EXPECT_FALSE(c.bReclama) << "no bone claimed";
  EXPECT_FALSE(c.bDesplaza) << "no texture scrolled";
  ASSERT_GT(c.uHuesos, 1u);
  EXPECT_EQ(c.iDistintos, 0) << "the animation's own pose";
  EXPECT_GT(c.iDistintosReclamando, 0) << "claiming the bones would change it";
}

}  // namespace

}  // namespace VELTA_UNICO
