// The tutorials as a new player takes them, in the real program on a copy of the sample data,
// headless: a click on the main menu's Tutorial entry, Enter on the whole course's row and on its
// desk; each of the sixteen demos plays the sample mission and returns to the desk, which shows
// the next tutorial with the hand holding its sheet in the presented frame; Enter plays the hand
// on to the next demo; after the sixteenth the list comes back. Each demo shows what its title
// teaches (COMANDO walks, the view moves, zooms or turns) and nothing logs an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "AppWindow/AppWindow.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Window.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr int kAncho = 640, kAlto = 480, kTutoriales = 16;

// What one demo showed, from its first frame in the mission to its last.
struct TDemo {
  int iFrames = 0;
  std::set<uint64_t> fotos;  // the presented frames' hashes
  TVector3 vComandoInicio{}, vComandoFin{};
  float fZoomMin = 1e9f, fZoomMax = -1e9f, fZoomInicio = 0, fZoomFin = 0;
  float fCentroMax = 0;  // how far the view's centre went from its first place in a scenario
  std::map<int32_t, TPunto2F> centros;  // that first place, by scenario
};

struct TCurso {
  std::vector<TDemo> demos;
  bool bEnDemo = false;
  int iEsperaEscritorio = 0;
  std::vector<int> objetivos;   // the desk's target each time it came back
  std::vector<int> manoDentro;  // of them, pixels of the sheet's box not the background
  int iPaso = 0, iEspera = 0, iUltimoObjetivo = -1;
  bool bListaFinal = false;
  std::string sFallo;
};
TCurso* g_pCurso = nullptr;

PaginaMenu* PaginaMostrada() {
  if (!g_pGestorAplicacion) return nullptr;
  auto* m = dynamic_cast<PantallaMenus*>(g_pGestorAplicacion->GetPantalla(g_pGestorAplicacion->GetEstado()));
  return m ? m->GetPagina() : nullptr;
}

std::vector<uint16_t> Presentada() {
  std::vector<uint16_t> px;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAncho, kAlto, px)) px.clear();
  return px;
}

uint64_t Hash(const std::vector<uint16_t>& px) {
  uint64_t h = 1469598103934665603ull;
  for (uint16_t p : px) h = (h ^ p) * 1099511628211ull;
  return h;
}

// Pixels of the sheet's box (the window's middle) that differ from the desk's background.
int ManoEnFoto(const PaginaMenu& p, const std::vector<uint16_t>& px) {
  const GEGrafico* g = p.GetHost() ? p.GetHost()->GetGraficoFondo() : nullptr;
  if (!g || px.size() != size_t(kAncho * kAlto)) return -1;
  prueba::SuperficiePrueba sup(kAncho, kAlto);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0);
  ctx.DibujaGrafico(g->m_iHotX, g->m_iHotY, g, 0, nullptr, 1, 32, nullptr, 0);
  int n = 0;
  for (int y = 160; y < 400; ++y)
    for (int x = 200; x < 440; ++x) n += px[size_t(y * kAncho + x)] != sup.at(x, y);
  return n;
}

void Tecla(platform::Window& w, int vk) {
  platform::inject::key(w, vk, true);
  platform::inject::key(w, vk, false);
}

// The demo's frame: the mission's state and the presented picture.
void MiraDemo(TDemo& d) {
  const IBicho* c = g_pMundo ? g_pMundo->GetBicho("COMANDO", false) : nullptr;
  GVentanasVisor* gv = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  const VentanaVisorMundo* v = gv ? gv->GetVisorActivo() : nullptr;
  if (!c || !v) return;
  const TPunto2F centro = v->GetCentroCamara();
  if (d.iFrames++ == 0) {
    d.vComandoInicio = c->m_Pos.vPos;
    d.fZoomInicio = v->GetZoom();
  }
  d.vComandoFin = c->m_Pos.vPos;
  d.fZoomFin = v->GetZoom();
  d.fZoomMin = std::min(d.fZoomMin, v->GetZoom());
  d.fZoomMax = std::max(d.fZoomMax, v->GetZoom());
  const TPunto2F primero = d.centros.emplace(v->GetEscenario(), centro).first->second;
  d.fCentroMax = std::max(d.fCentroMax, std::hypot(centro.x - primero.x, centro.y - primero.y));
  d.fotos.insert(Hash(Presentada()));
}

void PorFrame(int32_t) {
  TCurso& k = *g_pCurso;
  platform::Window* w = g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr;
  GestorAplicacion* g = g_pGestorAplicacion;
  if (!w || !g || !k.sFallo.empty() || k.bListaFinal) return;
  auto Cierra = [&](const std::string& s) {
    if (k.sFallo.empty()) k.sFallo = s;
    platform::inject::window_event(*w, platform::inject::WindowEvent::close);
  };
  if (++k.iEspera > 1500) return Cierra("the course stood still at step " + std::to_string(k.iPaso));
  const bool bPendiente = g->GetComandoPendiente() != nullptr;
  PaginaMenu* p = PaginaMostrada();
  if (g->GetEstado() == ESTADO_JUEGO && g_pJuego) {
    if (!k.bEnDemo) k.demos.emplace_back(), k.bEnDemo = true;
    MiraDemo(k.demos.back());
    return;
  }
  k.bEnDemo = false;
  if (bPendiente || !p) return;
  const std::string clase = p->GetClase();
  if (k.iPaso < 3 && clase == "PaginaMenuPrincipal") {
    // The pointer to the Tutorial entry, on it, and a click there, a frame each (the first move
    // of a run only arms the window manager).
    const TRect& r = static_cast<PaginaMenuPrincipal*>(p)->GetBoton(PaginaMenuPrincipal::TUTORIAL)->GetRect();
    const int x = r.x + r.ancho / 2, y = r.y + r.alto / 2;
    if (k.iPaso < 2) {
      platform::inject::motion(*w, x + k.iPaso, y);
    } else {
      platform::inject::button(*w, 0, true, x + 1, y);
      platform::inject::button(*w, 0, false, x + 1, y);
    }
    ++k.iPaso, k.iEspera = 0;
  } else if (k.iPaso == 3 && clase == "PaginaTutoriales") {
    Tecla(*w, paginas::VK_ENTER);  // the whole course's row
    ++k.iPaso, k.iEspera = 0;
  } else if (k.iPaso >= 4 && clase == "PaginaEscritorioTutorial") {
    auto* e = static_cast<PaginaEscritorioTutorial*>(p);
    // Each desk once: its target moves on each time it is left.
    if (e->GetObjetivo() == k.iUltimoObjetivo) return;
    if (e->GetObjetivo() != e->GetActual()) {
      // Back from a demo: the hand and its sheet in the presented frame, a few frames on.
      if (k.iEsperaEscritorio++ < 3) return;
      k.objetivos.push_back(e->GetObjetivo());
      k.manoDentro.push_back(ManoEnFoto(*p, Presentada()));
    }
    k.iEsperaEscritorio = 0;
    k.iUltimoObjetivo = e->GetObjetivo();
    Tecla(*w, paginas::VK_ENTER);
    ++k.iPaso, k.iEspera = 0;
  } else if (!k.demos.empty() && clase == "PaginaTutoriales") {
    k.bListaFinal = true;
    platform::inject::window_event(*w, platform::inject::WindowEvent::close);
  }
}

class TutorialesEnMarcha : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    for (const auto& f : fs::directory_iterator(fs::path(VELTA_RUN_DIR) / "OUTPUT"))
      if (f.path().extension() == ".ROL") fs::copy_file(f.path(), dir / "OUTPUT" / f.path().filename());
    setenv("VELTA_QUIT_AFTER_FRAMES", "12000", 1);
    g_pCurso = &curso;
    g_pfnTrasFrame = PorFrame;
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    g_pCurso = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
  TCurso curso;
};

float Distancia(const TVector3& a, const TVector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(TutorialesEnMarcha, TheWholeCoursePlaysEveryDemoAndComesBackToTheDeskEachTime) {
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -PruebasMaltesk"), 0);
  ASSERT_EQ(curso.sFallo, "");
  EXPECT_TRUE(curso.bListaFinal) << "after the sixteenth demo the list comes back";
  ASSERT_EQ(curso.demos.size(), size_t(kTutoriales));
  for (int i = 0; i < kTutoriales; ++i) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "INF: Tutorial %d: demo DV%02d.ROL\n", i + 1, i + 1);
    EXPECT_TRUE(log.contains(sz)) << sz;
  }
  EXPECT_FALSE(log.contains("ERR")) << log.text;
  // Each demo came back to the desk on the next tutorial, the hand and its sheet in the window.
  std::vector<int> esperados;
  for (int i = 1; i < kTutoriales; ++i) esperados.push_back(i);
  EXPECT_EQ(curso.objetivos, esperados);
  for (size_t i = 0; i < curso.manoDentro.size(); ++i)
    EXPECT_GT(curso.manoDentro[i], 240 * 240 * 9 / 10) << "the sheet on the desk of tutorial " << i + 2;
  // What each demo shows.
  for (int i = 0; i < kTutoriales; ++i) {
    const TDemo& d = curso.demos[size_t(i)];
    SCOPED_TRACE("DV" + std::to_string(i + 1));
    EXPECT_GT(d.iFrames, 60);
    EXPECT_GE(d.fotos.size(), 10u) << "the picture changes as the demo plays";
  }
  auto Camina = [&](int n) { return Distancia(curso.demos[size_t(n - 1)].vComandoInicio, curso.demos[size_t(n - 1)].vComandoFin); };
  for (int n : {2, 3, 4, 13, 15, 16}) EXPECT_GT(Camina(n), 20.0f) << "COMANDO walks in DV" << n;
  for (int n : {1, 5, 6, 7, 8, 9, 10, 11, 12, 14}) EXPECT_LT(Camina(n), 1.0f) << "COMANDO stays in DV" << n;
  EXPECT_GE(curso.demos[0].centros.size(), 2u) << "the key 5 takes the view to the yard, the key 1 back to the house";
  for (int n : {5, 6, 14}) EXPECT_GT(curso.demos[size_t(n - 1)].fCentroMax, 50.0f) << "the view moves in DV" << n;
  EXPECT_GT(curso.demos[6].fZoomMax, curso.demos[6].fZoomInicio) << "DV07 comes closer";
  // The house opens as far as its view goes: DV08 comes closer first.
  EXPECT_LT(curso.demos[7].fZoomFin, curso.demos[7].fZoomMax) << "DV08 goes further";
  EXPECT_NE(curso.demos[8].fZoomMax, curso.demos[8].fZoomMin) << "DV09 zooms and comes back";
  std::printf("[ the course: %zu demos, the desk back %zu times ]\n", curso.demos.size(), curso.objetivos.size());
}

}  // namespace

}  // namespace VELTA_UNICO
