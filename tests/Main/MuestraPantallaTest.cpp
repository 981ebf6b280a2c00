// The sample mission as the player sees it: the real program on a copy of the sample data, every
// frame read back from the display after it was presented (SDL's dummy driver, and once more in a
// child process whose window stands on a private virtual X server), with keys pressed as a player
// would press them. The yard's
// pre-drawn picture is painted in flat colours (data/MISIONES/MUESTRA/PATIO_V0.TXT): its sand and
// its grey road strip (world x 200 to 280) show where the viewer put the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "CopiaMuestra.h"
#include "AppWindow/AppWindow.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/RenderEscena.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "Interfaz/Manual.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Animacion/GrupoEfectos.h"
#include "Juego/Intendencia/Int_InfoJug.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Comportamientos/ComporBancoPeces.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Comportamientos/ComporZodiac.h"
#include "Juego/Manejables/BichoDeTexto.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/EfectoSpriteTemporal.h"
#include "Base/MatematicaDet.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/ScratchDir.h"
#include "Support/XvfbPrivado.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr int kAncho = 640, kAlto = 480;
constexpr int kAltoBarra = 48;  // the in-game terminal bar at the bottom of the screen

// A presented frame and what the viewer knew when it drew it.
struct TFoto {
  std::vector<uint16_t> px;
  bool bLeida = false;
  int32_t iEscenario = -1;
  bool bFondoListo = false;
  float fOrigenX = 0, fZoom = 0;
  float fSoldadoX = 0, fSoldadoY = 0;  // SOLDADO1's feet on the screen (COMANDO's in the house)
  // The road on a screen row above the terminal bar: where the camera puts its edges, and the run
  // of road-coloured pixels found there around its middle.
  int iFila = -1;
  float fBordeIzq = 0, fBordeDer = 0;
  int iRunIzq = -1, iRunDer = -1;
};

struct Rgb {
  int r, g, b;
};
constexpr Rgb kArena{176, 152, 104}, kCalzada{120, 120, 112};

bool Parecido(uint16_t p, Rgb c) {
  const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
  return std::abs(r - c.r) <= 8 && std::abs(g - c.g) <= 8 && std::abs(b - c.b) <= 8;
}

VentanaVisorMundo* Visor();

// A script's clock: the frames since the mission started, counted only while the active viewer
// shows its background whole. The background's cells stream on the loading thread, which a loaded
// machine may leave many frames behind a new view; a frame counted as a step of the script must
// show what the script looks at. A view still not whole after kMaxFramesEspera frames ends the run
// (bAgotado, which the test reports).
constexpr int kMaxFramesEspera = 3000;
struct TReloj {
  int iArranque = -1;  // the program's frame number when the mission started
  int iPaso = -1;
  int iEspera = 0, iEsperados = 0;
  bool bAgotado = false;
  void Arranca() { *this = TReloj{}, iArranque = g_Programa.iFrame; }
  // The script's step at this frame; -1 before the start and on a frame that waits for the view.
  int Paso();
};

// The frames the script looks at, counted from the mission's start, and the keys it presses.
enum : int { kFotoPatio = 50, kFotoSoldado = 100, kSueltaFlecha = 110, kFotoScroll = 130, kPulsaZoom = 131,
             kSueltaZoom = 134, kFotoZoom = 160, kACasa = 161, kFotoCasa = 180, kFotoComando = 183, kFin = 184 };

struct TGuion {
  TReloj reloj;
  int iResultado = -1;
  bool bVentanaReal = false;  // the window stands on a display (not SDL's dummy driver)
  TFoto patio, soldado, scroll, zoom, casa, comando;
};
TGuion g_Guion;

VentanaVisorMundo* Visor() {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}

int TReloj::Paso() {
  if (iArranque < 0 || bAgotado) return -1;
  const VentanaVisorMundo* v = Visor();
  const GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (r && !r->FondoListo()) {
    ++iEsperados;
    if (++iEspera >= kMaxFramesEspera) {
      bAgotado = true;
      PideFinPrograma();
    }
    return -1;
  }
  iEspera = 0;
  return ++iPaso;
}

TFoto Foto() {
  TFoto f;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  f.bLeida = d && d->read_screen(kAncho, kAlto, f.px) && f.px.size() == size_t(kAncho * kAlto);
  VentanaVisorMundo* v = Visor();
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (!r) return f;
  f.iEscenario = v->GetEscenario();
  f.bFondoListo = r->FondoListo();
  f.fOrigenX = r->m_fOrigenX, f.fZoom = r->m_fZoom;
  TRect rv;
  v->GetRectRecorte(rv);
  auto pantalla = [&](const TVector3& p) {
    const TPunto2F s = r->MundoAVisor(p);
    return TPunto2F{s.x + float(rv.x), s.y + float(rv.y)};
  };
  const char* szFigura = f.iEscenario == 0 ? "SOLDADO1" : "COMANDO";
  if (IBicho* s = g_pMundo ? g_pMundo->GetBicho(szFigura, false) : nullptr) {
    const TPunto2F p = pantalla(s->m_Pos.vPos);
    f.fSoldadoX = p.x, f.fSoldadoY = p.y;
  }
  // The first row from world y = 20 north that is clear of the terminal bar (its 48 bottom rows)
  // and shows the road clear across (the yard's vehicles, posts and shadows lie on it).
  auto medio = [&](float y) { return int((pantalla({200, y, 0}).x + pantalla({280, y, 0}).x) / 2); };
  auto calzada = [&](float y) {
    const int fila = int(pantalla({200, y, 0}).y);
    if (!f.bLeida || fila < 0 || fila >= kAlto) return false;
    for (int x = int(pantalla({200, y, 0}).x) + 2; x <= int(pantalla({280, y, 0}).x) - 3; ++x)
      if (x < 0 || x >= kAncho || !Parecido(f.px[size_t(fila * kAncho + x)], kCalzada)) return false;
    return true;
  };
  float fY = 20;
  while (fY < 190 && (pantalla({200, fY, 0}).y >= float(kAlto - kAltoBarra) || !calzada(fY))) fY += 2;
  const TPunto2F izq = pantalla({200, fY, 0}), der = pantalla({280, fY, 0});
  f.iFila = int(izq.y);
  f.fBordeIzq = izq.x, f.fBordeDer = der.x;
  const int xm = medio(fY);
  if (!calzada(fY)) return f;
  const uint16_t* fila = &f.px[size_t(f.iFila * kAncho)];
  f.iRunIzq = f.iRunDer = xm;
  while (f.iRunIzq > 0 && Parecido(fila[f.iRunIzq - 1], kCalzada)) --f.iRunIzq;
  while (f.iRunDer < kAncho - 1 && Parecido(fila[f.iRunDer + 1], kCalzada)) ++f.iRunDer;
  return f;
}

void Tecla(int vk, bool bPulsada) {
  if (g_pAppWindow && g_pAppWindow->GetVentana()) platform::inject::key(*g_pAppWindow->GetVentana(), vk, bPulsada);
}

void TrasFrame(int32_t iFrame) {
  (void)iFrame;
  switch (g_Guion.reloj.Paso()) {
    case kFotoPatio: g_Guion.patio = Foto(); break;
    case kFotoSoldado:
      g_Guion.soldado = Foto();
      Tecla(platform::vk::RIGHT, true);
      break;
    case kSueltaFlecha: Tecla(platform::vk::RIGHT, false); break;
    case kFotoScroll: g_Guion.scroll = Foto(); break;
    case kPulsaZoom: Tecla(platform::vk::ADD, true); break;
    case kSueltaZoom: Tecla(platform::vk::ADD, false); break;
    case kFotoZoom: g_Guion.zoom = Foto(); break;
    case kACasa:
      // A viewer switched to the house, on COMANDO.
      if (IBicho* c = g_pMundo->GetBicho("COMANDO", false); c && Visor()) {
        const float p[3] = {c->m_Pos.vPos.x, c->m_Pos.vPos.y, c->m_Pos.vPos.z};
        Visor()->SetVista(c->m_iEscenario, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
      }
      break;
    case kFotoCasa:
      g_Guion.casa = Foto();
      // COMANDO steps 40 to the east, on the same lawn.
      if (IBicho* c = g_pMundo->GetBicho("COMANDO", false)) c->m_Pos.vPos.x += 40.0f;
      break;
    case kFotoComando: g_Guion.comando = Foto(); break;
    case kFin: PideFinPrograma(); break;
    default: break;
  }
}

int32_t Arranque(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Guion.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  CJuego::s_pfnArranquePrueba = Arranque;
  g_Guion.reloj.Arranca();
  // The player's window has the keyboard.
  if (g_pAppWindow && g_pAppWindow->GetVentana()) {
    g_Guion.bVentanaReal = !g_pAppWindow->GetVentana()->headless();
    platform::inject::window_event(*g_pAppWindow->GetVentana(), platform::inject::WindowEvent::focus_gained);
  }
  return g_Guion.iResultado;
}

// Pixels that differ between two frames in a box around a screen point (the soldier's figure
// stands above its feet).
int Distintos(const TFoto& a, const TFoto& b, float x, float y) {
  int n = 0;
  for (int py = int(y) - 48; py <= int(y) + 4; ++py)
    for (int px = int(x) - 12; px <= int(x) + 12; ++px)
      if (px >= 0 && py >= 0 && px < kAncho && py < kAlto && a.px[size_t(py * kAncho + px)] != b.px[size_t(py * kAncho + px)])
        ++n;
  return n;
}

class MuestraPantalla : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    // A stop in case the script never reaches its end.
    setenv("VELTA_QUIT_AFTER_FRAMES", "20000", 1);
    g_Guion = TGuion{};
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
  const fs::path& dir = scratch.path;
  fs::path antes;
};

// The whole script in one run on a copy opening on the yard: the yard after 50 frames, the soldier
// walking by frame 100, an arrow key held for 10 frames, the zoom-in key for 3, then a viewer
// switched to the house.
// Under SDL's dummy driver unless the environment names another (the child of the test below).
TEST_F(MuestraPantalla, TheYardIsDrawnItsSoldierWalksAndTheCameraKeysMoveTheView) {
  AbreEnElPatio(dir);
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Guion.iResultado, 0) << "the sample mission starts";
  ASSERT_FALSE(g_Guion.reloj.bAgotado) << "the viewer's background was still not whole after " << kMaxFramesEspera
                                    << " frames";
  std::printf("[ %d frames waited for the view ]\n", g_Guion.reloj.iEsperados);
  std::printf("[ presented on %s ]\n", g_Guion.bVentanaReal ? "a display" : "SDL's dummy driver");
  const TFoto& a = g_Guion.patio;
  ASSERT_TRUE(a.bLeida) << "the presented frame can be read back";

  // The yard: the active viewer shows PATIO with its cells loaded; the picture fills the window.
  EXPECT_EQ(a.iEscenario, 0) << "the start view is the yard";
  EXPECT_TRUE(a.bFondoListo);
  int negros = 0, arena = 0, calzada = 0;
  for (uint16_t p : a.px) negros += p == 0, arena += Parecido(p, kArena), calzada += Parecido(p, kCalzada);
  EXPECT_LT(negros, kAncho * kAlto / 20) << "black pixels";
  EXPECT_GT(arena, kAncho * kAlto / 4) << "the yard's sand";
  EXPECT_GT(calzada, kAncho * kAlto / 20) << "the yard's road";
  // The road's edges are where the camera puts them.
  EXPECT_GE(a.iRunIzq, 0) << "no road on row " << a.iFila;
  if (a.iRunIzq >= 0) {
    EXPECT_NEAR(a.iRunIzq, a.fBordeIzq, 2.0f);
    EXPECT_NEAR(a.iRunDer + 1, a.fBordeDer, 2.0f);
  }

  // The soldier walked: both places where it stood show a change.
  const TFoto& b = g_Guion.soldado;
  ASSERT_TRUE(b.bLeida);
  EXPECT_GT(std::abs(b.fSoldadoX - a.fSoldadoX), 10.0f) << "the soldier moved on the screen";
  EXPECT_GT(Distintos(a, b, a.fSoldadoX, a.fSoldadoY), 40) << "where it stood at frame 50";
  EXPECT_GT(Distintos(a, b, b.fSoldadoX, b.fSoldadoY), 40) << "where it stands at frame 100";

  // The held arrow scrolled the view right: the road moved left by what the origin moved.
  const TFoto& c = g_Guion.scroll;
  ASSERT_TRUE(c.bLeida);
  const float desplazado = (c.fOrigenX - b.fOrigenX) * c.fZoom;
  EXPECT_GT(desplazado, 20.0f) << "the view's origin moved right";
  EXPECT_TRUE(b.iRunIzq >= 0 && c.iRunIzq >= 0) << "the road on the screen before and after";
  if (b.iRunIzq >= 0 && c.iRunIzq >= 0) {
    EXPECT_NEAR(float(b.iRunIzq - c.iRunIzq), desplazado, 2.0f) << "the road on the screen";
    EXPECT_NEAR(c.iRunIzq, c.fBordeIzq, 2.0f);
  }

  // The zoom key zoomed in: the road is as much wider as the zoom grew.
  const TFoto& d = g_Guion.zoom;
  ASSERT_TRUE(d.bLeida);
  EXPECT_GT(d.fZoom, c.fZoom * 1.2f);
  EXPECT_GE(d.iRunIzq, 0) << "no road on row " << d.iFila;
  if (c.iRunIzq >= 0 && d.iRunIzq >= 0) {
    const float ancho = float(d.iRunDer + 1 - d.iRunIzq), anchoAntes = float(c.iRunDer + 1 - c.iRunIzq);
    EXPECT_NEAR(ancho / anchoAntes, d.fZoom / c.fZoom, 0.05f);
    EXPECT_NEAR(d.iRunIzq, d.fBordeIzq, 2.0f);
    EXPECT_NEAR(d.iRunDer + 1, d.fBordeDer, 2.0f);
  }

  // The house: a viewer switched there shows its lawn and house around COMANDO, drawn where it
  // stands and, a step later, where it went.
  const TFoto& e = g_Guion.casa;
  const TFoto& f = g_Guion.comando;
  ASSERT_TRUE(e.bLeida);
  ASSERT_TRUE(f.bLeida);
  EXPECT_EQ(e.iEscenario, 1) << "the viewer stays in the house, where COMANDO stands";
  negros = 0;
  for (uint16_t p : e.px) negros += p == 0;
  EXPECT_LT(negros, kAncho * kAlto * 19 / 20) << "the lawn and the house are drawn";
  EXPECT_GT(f.fSoldadoX - e.fSoldadoX, 20.0f);
  EXPECT_GT(Distintos(e, f, e.fSoldadoX, e.fSoldadoY), 40) << "where COMANDO stood";
  EXPECT_GT(Distintos(e, f, f.fSoldadoX, f.fSoldadoY), 40) << "where COMANDO went";
}

// The explosives room's script, on the sample by night (the renderer draws lamps' light only in
// night scenes): COMANDO put in the room, clear of the bomb's blast (its kind reaches 200), of the
// mine and of the lamp's light, since a viewer stays only on a scenario where a squad member stands;
// a viewer put on the room; the bomb armed, the frame before it and a few frames into its blast;
// then the switch used and the frames before and after the lamp goes off. Each frame keeps where
// the bomb and the lamp's aim point fall on the screen.
enum : int { kSalaTeleporta = 100, kSalaVisor = 120, kSalaArma = 140, kSalaTrasEstallido = 6, kSalaUso = 250,
             kSalaTrasUso = 6, kSalaFin = 260 };
struct TFotoSala {
  TFoto f;
  TPunto2F bomba{0, 0}, luz{0, 0};
  bool bLuzEncendida = false;
};
struct TGuionSala {
  TReloj reloj;
  int iResultado = -1;
  int iFrameArmada = -1, iFrameEstallido = -1, iFrameUso = -1;
  bool bVentanaReal = false;
  TFotoSala antes, estallido, encendida, apagada;
};
TGuionSala g_Sala;

TFotoSala FotoSala() {
  TFotoSala f;
  f.f = Foto();
  if (FocoLogico* l = g_pMundo->GetFoco("BOMBILLA_CUARTEL")) f.bLuzEncendida = l->m_bEncendido != 0;
  VentanaVisorMundo* v = Visor();
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (!r) return f;
  TRect rv;
  v->GetRectRecorte(rv);
  auto pantalla = [&](const TVector3& p) {
    const TPunto2F s = r->MundoAVisor(p);
    return TPunto2F{s.x + float(rv.x), s.y + float(rv.y)};
  };
  f.bomba = pantalla({5120, 30, 0});
  f.luz = pantalla({5380, 120, 0});
  return f;
}

bool ExplotaLaBomba() {
  IBicho* b = g_pMundo ? g_pMundo->GetBicho("BOMBA_CUARTEL", false) : nullptr;
  for (auto* n = g_pMundo ? g_pMundo->m_lExplosiones.Primero() : nullptr; n; n = g_pMundo->m_lExplosiones.Siguiente(n))
    if (n->m_Elemento->m_pAutor == b) return true;
  return false;
}

void TrasFrameSala(int32_t iFrame) {
  (void)iFrame;
  const int i = g_Sala.reloj.Paso();
  if (i < 0) return;
  IBicho* pBomba = g_pMundo ? g_pMundo->GetBicho("BOMBA_CUARTEL", false) : nullptr;
  if (!pBomba) return;
  if (i == kSalaTeleporta)
    if (auto* c = dynamic_cast<CBicho*>(g_pMundo->GetBicho("COMANDO", false)))
      c->Teleporta({5280, 190, 0}, c->m_aAngulo, pBomba->m_iEscenario, pBomba->m_Pos.pSector);
  if (i >= kSalaVisor && Visor() && Visor()->GetEscenario() != pBomba->m_iEscenario) {
    const float p[3] = {5350, 150, 0};
    Visor()->SetVista(pBomba->m_iEscenario, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  }
  if (i == kSalaArma) {
    g_Sala.antes = FotoSala();
    pBomba->RecibeMensaje(MSG_EXPLOTA_BOMBA_EXPLOTA, 0);
    g_Sala.iFrameArmada = i;
  } else if (g_Sala.iFrameArmada >= 0 && g_Sala.iFrameEstallido < 0 && ExplotaLaBomba()) {
    g_Sala.iFrameEstallido = i;
  } else if (g_Sala.iFrameEstallido >= 0 && i == g_Sala.iFrameEstallido + kSalaTrasEstallido) {
    g_Sala.estallido = FotoSala();
  } else if (i == kSalaUso) {
    g_Sala.encendida = FotoSala();
    IBicho* c = g_pMundo->GetBicho("COMANDO", false);
    if (IBicho* s = g_pMundo->GetBicho("PALANCA_CUARTEL", false)) s->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(c));
    g_Sala.iFrameUso = i;
  } else if (i == kSalaUso + kSalaTrasUso) {
    g_Sala.apagada = FotoSala();
  } else if (i == kSalaFin) {
    PideFinPrograma();
  }
}

int32_t ArranqueSala(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Sala.iResultado = juego.ArrancaMision("MUESTRANOCHE", "MUESTRANOCHE");
  CJuego::s_pfnArranquePrueba = ArranqueSala;
  g_Sala.reloj.Arranca();
  if (g_pAppWindow && g_pAppWindow->GetVentana()) g_Sala.bVentanaReal = !g_pAppWindow->GetVentana()->headless();
  return g_Sala.iResultado;
}

// Pixels that differ between two frames in a box around a screen point, above the terminal bar.
int DistintosEn(const TFoto& a, const TFoto& b, TPunto2F c, int iRadio) {
  int n = 0;
  for (int py = int(c.y) - iRadio; py <= int(c.y) + iRadio; ++py)
    for (int px = int(c.x) - iRadio; px <= int(c.x) + iRadio; ++px)
      if (px >= 0 && py >= 0 && px < kAncho && py < kAlto - kAltoBarra &&
          a.px[size_t(py * kAncho + px)] != b.px[size_t(py * kAncho + px)])
        ++n;
  return n;
}

// VELTA_FOTOS_PANTALLA=dir keeps a frame there as a PPM picture, to look at.
void GuardaPpm(const TFoto& f, const char* szNombre) {
  const char* dir = std::getenv("VELTA_FOTOS_PANTALLA");
  if (!dir || !f.bLeida) return;
  FILE* o = std::fopen((std::string(dir) + "/" + szNombre + ".ppm").c_str(), "wb");
  if (!o) return;
  std::fprintf(o, "P6\n%d %d\n255\n", kAncho, kAlto);
  for (uint16_t p : f.px) {
    const unsigned char rgb[3] = {uint8_t((p >> 11) << 3), uint8_t(((p >> 5) & 63) << 2), uint8_t((p & 31) << 3)};
    std::fwrite(rgb, 1, 3, o);
  }
  std::fclose(o);
}

// A viewer on the explosives room: the bomb's blast changes the frame around the bomb, and the
// lamp going off changes it around its aim point, while the rest of the room stays.
TEST_F(MuestraPantalla, AViewerOnTheExplosivesRoomShowsTheBlastAndTheLampGoingOff) {
  g_Sala = TGuionSala{};
  CJuego::s_pfnArranquePrueba = ArranqueSala;
  g_pfnTrasFrame = TrasFrameSala;
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRANOCHE"), 0);
  ASSERT_EQ(g_Sala.iResultado, 0);
  ASSERT_FALSE(g_Sala.reloj.bAgotado) << "the viewer's background was still not whole after " << kMaxFramesEspera
                                    << " frames";
  std::printf("[ %d frames waited for the view ]\n", g_Sala.reloj.iEsperados);
  const TGuionSala& s = g_Sala;
  std::printf("[ the room presented on %s ]\n", s.bVentanaReal ? "a display" : "SDL's dummy driver");
  for (auto [f, sz] : {std::pair{&s.antes, "sala_antes"}, {&s.estallido, "sala_estallido"},
                       {&s.encendida, "sala_encendida"}, {&s.apagada, "sala_apagada"}})
    GuardaPpm(f->f, sz);
  ASSERT_TRUE(s.antes.f.bLeida);
  ASSERT_TRUE(s.estallido.f.bLeida) << "the bomb blew up while the viewer looked";
  EXPECT_EQ(s.iFrameEstallido - s.iFrameArmada, 41) << "its 40 ticks' delay, seen on the next frame";
  for (const TFotoSala* f : {&s.antes, &s.estallido, &s.encendida, &s.apagada})
    EXPECT_EQ(f->f.iEscenario, 2) << "the viewer shows the barracks";
  EXPECT_GT(DistintosEn(s.antes.f, s.estallido.f, s.antes.bomba, 40), 400) << "the blast around the bomb";
  ASSERT_TRUE(s.encendida.f.bLeida);
  ASSERT_TRUE(s.apagada.f.bLeida);
  EXPECT_TRUE(s.encendida.bLuzEncendida);
  EXPECT_FALSE(s.apagada.bLuzEncendida) << "the switch put the lamp out";
  EXPECT_GT(DistintosEn(s.encendida.f, s.apagada.f, s.encendida.luz, 30), 400) << "the lamp's light goes";
  // Far from the bomb and the lamp (the room's east end, by the crate) nothing changed.
  const TPunto2F este{(s.encendida.luz.x + float(kAncho)) / 2, s.encendida.luz.y};
  EXPECT_LT(DistintosEn(s.encendida.f, s.apagada.f, este, 10), 20) << "the room's east end";
}

// The barracks' rail room or its courtyard looked at by a viewer, one run each: COMANDO put in the
// room first (out of the enemies' sight, so no one turns on him), since a viewer stays only on a
// scenario where a squad member stands; the viewer switched to the room; two frames a few ticks
// apart keep where VAGONETA, or the courtyard patrol's sergeant, stands on the screen (the patrol
// walks to its door pair from tick 77 on).
struct TSalaCuartel {
  const char* szUnidad;
  float fComandoX, fComandoY, fCentroX, fCentroY;
  int iTeleporta, iVisor, iFotoA, iFotoB;
};
constexpr TSalaCuartel kRailes{"VAGONETA", 2420, 30, 2650, 150, 90, 95, 110, 120};
constexpr TSalaCuartel kPatio{"PATRULLA_PATIO_S", 3620, 20, 3800, 200, 140, 145, 160, 175};
struct TFotoMovil {
  TFoto f;
  TPunto2F caja{0, 0};  // the watched unit's feet on the screen
  TVector3 vMundo{0, 0, 0};
};
struct TGuionCuartel {
  const TSalaCuartel* pSala = nullptr;
  TReloj reloj;
  int iResultado = -1;
  bool bVentanaReal = false;
  TFotoMovil a, b;
};
TGuionCuartel g_Cuartel;

TFotoMovil FotoDe(const char* szToken) {
  TFotoMovil f;
  f.f = Foto();
  VentanaVisorMundo* v = Visor();
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  IBicho* b = g_pMundo ? g_pMundo->GetBicho(szToken, false) : nullptr;
  if (!r || !b) return f;
  TRect rv;
  v->GetRectRecorte(rv);
  const TPunto2F s = r->MundoAVisor(b->m_Pos.vPos);
  f.caja = {s.x + float(rv.x), s.y + float(rv.y)};
  f.vMundo = b->m_Pos.vPos;
  return f;
}

void TrasFrameCuartel(int32_t iFrame) {
  const TSalaCuartel* k = g_Cuartel.pSala;
  (void)iFrame;
  if (!g_pMundo || !k) return;
  const int i = g_Cuartel.reloj.Paso();
  if (i < 0) return;
  IBicho* pUnidad = g_pMundo->GetBicho(k->szUnidad, false);
  if (!pUnidad) return;
  const int32_t iCuartel = pUnidad->m_iEscenario;
  if (i == k->iTeleporta) {
    auto* c = dynamic_cast<CBicho*>(g_pMundo->GetBicho("COMANDO", false));
    CMapaSectores* m = g_pMundo->GetMapaSectores(iCuartel);
    if (CSector* pSector = m ? m->GetSector2D(k->fComandoX, k->fComandoY) : nullptr; c && pSector) {
      c->m_uFlagsVisibilidad[0] &= ~FV_ALIADO_DETECTABLE;
      c->Teleporta({k->fComandoX, k->fComandoY, 0}, c->m_aAngulo, iCuartel, pSector);
    }
  }
  if (i >= k->iVisor && Visor() && Visor()->GetEscenario() != iCuartel) {
    const float p[3] = {k->fCentroX, k->fCentroY, 0};
    Visor()->SetVista(iCuartel, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  }
  if (i == k->iFotoA) g_Cuartel.a = FotoDe(k->szUnidad);
  if (i == k->iFotoB) {
    g_Cuartel.b = FotoDe(k->szUnidad);
    PideFinPrograma();
  }
}

int32_t ArranqueCuartel(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Cuartel.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  CJuego::s_pfnArranquePrueba = ArranqueCuartel;
  g_Cuartel.reloj.Arranca();
  if (g_pAppWindow && g_pAppWindow->GetVentana()) g_Cuartel.bVentanaReal = !g_pAppWindow->GetVentana()->headless();
  return g_Cuartel.iResultado;
}

// A viewer on the rail room sees VAGONETA drive along its rail, and one on the courtyard sees the
// patrol march: the frame changes around where the unit stood and where it went.
TEST_F(MuestraPantalla, ViewersOnTheRailRoomAndTheCourtyardShowTheTankAndThePatrolMoving) {
  for (auto [pSala, szSala] : {std::pair{&kRailes, "railes"}, std::pair{&kPatio, "patio"}}) {
    SCOPED_TRACE(szSala);
    g_Cuartel = TGuionCuartel{};
    g_Cuartel.pSala = pSala;
    CJuego::s_pfnArranquePrueba = ArranqueCuartel;
    g_pfnTrasFrame = TrasFrameCuartel;
    EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
    CJuego::s_pfnArranquePrueba = nullptr;
    g_pfnTrasFrame = nullptr;
    ASSERT_EQ(g_Cuartel.iResultado, 0);
    ASSERT_FALSE(g_Cuartel.reloj.bAgotado) << "the viewer's background was still not whole after " << kMaxFramesEspera
                                      << " frames";
    std::printf("[ %d frames waited for the view ]\n", g_Cuartel.reloj.iEsperados);
    const TGuionCuartel& s = g_Cuartel;
    std::printf("[ the barracks' %s presented on %s ]\n", szSala, s.bVentanaReal ? "a display" : "SDL's dummy driver");
    GuardaPpm(s.a.f, (std::string(szSala) + "_a").c_str());
    GuardaPpm(s.b.f, (std::string(szSala) + "_b").c_str());
    ASSERT_TRUE(s.a.f.bLeida && s.b.f.bLeida);
    EXPECT_EQ(s.a.f.iEscenario, 2) << "the viewer stays on the barracks";
    EXPECT_EQ(s.b.f.iEscenario, 2);
    EXPECT_GT(std::hypot(s.b.vMundo.x - s.a.vMundo.x, s.b.vMundo.y - s.a.vMundo.y), 8.0f) << "it moved";
    EXPECT_GT(DistintosEn(s.a.f, s.b.f, s.a.caja, 20), 60) << "where it stood";
    EXPECT_GT(DistintosEn(s.a.f, s.b.f, s.b.caja, 20), 60) << "where it went";
  }
}

// The yard's pond: a viewer put on it after the start; two frames 40 apart, each with where
// TIBURON's box falls on the screen.
enum : int { kEstanqueVisor = 60, kEstanqueA = 80, kEstanqueB = 120, kEstanqueFin = 121 };
struct TFotoEstanque {
  TFoto f;
  TPunto2F tiburon{0, 0};
};
struct TGuionEstanque {
  TReloj reloj;
  int iResultado = -1;
  TFotoEstanque a, b;
};
TGuionEstanque g_Estanque;

TFotoEstanque FotoEstanque() {
  TFotoEstanque f;
  f.f = Foto();
  VentanaVisorMundo* v = Visor();
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  IBicho* t = g_pMundo ? g_pMundo->GetBicho("TIBURON", false) : nullptr;
  if (!r || !t) return f;
  TRect rv;
  v->GetRectRecorte(rv);
  const TPunto2F s = r->MundoAVisor(t->m_Pos.vPos);
  f.tiburon = {s.x + float(rv.x), s.y + float(rv.y)};
  return f;
}

void TrasFrameEstanque(int32_t iFrame) {
  (void)iFrame;
  const int i = g_Estanque.reloj.Paso();
  if (i < 0) return;
  if (i == kEstanqueVisor && Visor()) {
    const float p[3] = {60, 400, 0};
    Visor()->SetVista(0, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  } else if (i == kEstanqueA) {
    g_Estanque.a = FotoEstanque();
  } else if (i == kEstanqueB) {
    g_Estanque.b = FotoEstanque();
  } else if (i == kEstanqueFin) {
    PideFinPrograma();
  }
}

int32_t ArranqueEstanque(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Estanque.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  CJuego::s_pfnArranquePrueba = ArranqueEstanque;
  g_Estanque.reloj.Arranca();
  return g_Estanque.iResultado;
}

// A viewer on the yard's pond: the shark swims its round, so its box changes between two
// presented frames and its figure stands elsewhere on the screen.
TEST_F(MuestraPantalla, AViewerOnThePondShowsTheSharkSwimming) {
  g_Estanque = TGuionEstanque{};
  CJuego::s_pfnArranquePrueba = ArranqueEstanque;
  g_pfnTrasFrame = TrasFrameEstanque;
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Estanque.iResultado, 0);
  ASSERT_FALSE(g_Estanque.reloj.bAgotado) << "the viewer's background was still not whole after " << kMaxFramesEspera
                                    << " frames";
  std::printf("[ %d frames waited for the view ]\n", g_Estanque.reloj.iEsperados);
  const TGuionEstanque& e = g_Estanque;
  std::printf("[ the shark at (%.0f %.0f) then (%.0f %.0f) on the screen ]\n", double(e.a.tiburon.x), double(e.a.tiburon.y),
              double(e.b.tiburon.x), double(e.b.tiburon.y));
  GuardaPpm(e.a.f, "estanque_a");
  GuardaPpm(e.b.f, "estanque_b");
  ASSERT_TRUE(e.a.f.bLeida);
  ASSERT_TRUE(e.b.f.bLeida);
  EXPECT_EQ(e.a.f.iEscenario, 0) << "the viewer shows the yard";
  const float dx = e.b.tiburon.x - e.a.tiburon.x, dy = e.b.tiburon.y - e.a.tiburon.y;
  EXPECT_GT(dx * dx + dy * dy, 25.0f) << "the shark moved on the screen";
  EXPECT_GT(DistintosEn(e.a.f, e.b.f, e.a.tiburon, 16), 40) << "where the shark was";
  EXPECT_GT(DistintosEn(e.a.f, e.b.f, e.b.tiburon, 16), 40) << "where the shark is";
}

// ---- Runs held until the viewer's picture is ready ----

// A run of MUESTRA whose world is held from the start until the viewer shows its scenario's
// picture, so that what is drawn at each later tick is the same on every machine (golden frames);
// then one step a frame, each given the world ticks run since the release. The particle effects'
// generator starts again at the release.
struct TGuionRetenido {
  int iResultado = -1;
  bool bVentanaReal = false;
  bool bSuelto = false;
  int iTick = -1;
  int iFramesRetenido = 0;
  std::function<void(CJuego&)> fnArranque;  // after the mission's start, the world held
  std::function<void()> fnVista;             // puts the viewer on the scene, once the game shows
  std::function<bool(int)> fnTick;           // false ends the run
  bool (*fnAvanzaAntes)() = nullptr;
  int iArranques = 0;  // mission starts (a restart starts it again, held again)
};
TGuionRetenido g_Retenido;
constexpr int kFramesVista = 60;

bool MundoRetenidoSuelto() { return g_Retenido.bSuelto; }

int32_t ArranqueRetenido(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Retenido.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  CJuego::s_pfnArranquePrueba = ArranqueRetenido;
  if (g_pAppWindow && g_pAppWindow->GetVentana()) g_Retenido.bVentanaReal = !g_pAppWindow->GetVentana()->headless();
  if (g_ServiciosMision.fnPuedeAvanzarMundo != MundoRetenidoSuelto) {
    g_Retenido.fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
    g_ServiciosMision.fnPuedeAvanzarMundo = MundoRetenidoSuelto;
  }
  ++g_Retenido.iArranques;
  g_Retenido.bSuelto = false;
  g_Retenido.iFramesRetenido = 0;
  if (g_Retenido.iResultado == 0 && g_Retenido.fnArranque) g_Retenido.fnArranque(juego);
  return g_Retenido.iResultado;
}

void TrasFrameRetenido(int32_t) {
  TGuionRetenido& g = g_Retenido;
  if (g.iResultado != 0 || !g_pMundo) return;
  if (!g.bSuelto) {
    // The game screen lays its viewers out as it comes in: the view is set again until it has
    // settled.
    if (++g.iFramesRetenido % 10 == 0 && g.iFramesRetenido <= kFramesVista && g.fnVista) g.fnVista();
    VentanaVisorMundo* v = Visor();
    if (g.iFramesRetenido < kFramesVista + 5 || !v || !v->GetRender() || !v->GetRender()->FondoListo()) return;
    g.bSuelto = true;
    ReiniciaAleatorioEfectos();
    return;
  }
  if (!g.fnTick(++g.iTick)) PideFinPrograma();
}

// Runs the program on the scripted run; true when it started and ran to its end.
bool CorreRetenido(const fs::path& dir) {
  std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << "[ .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
  setenv("VELTA_QUIT_AFTER_FRAMES", "3000", 1);
  CJuego::s_pfnArranquePrueba = ArranqueRetenido;
  g_pfnTrasFrame = TrasFrameRetenido;
  const int r = WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA");
  g_pfnTrasFrame = nullptr;
  CJuego::s_pfnArranquePrueba = nullptr;
  if (g_Retenido.fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = g_Retenido.fnAvanzaAntes;
  return r == 0 && g_Retenido.iResultado == 0;
}

TPunto2F EnPantalla(const TVector3& p) {
  VentanaVisorMundo* v = Visor();
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (!r) return {0, 0};
  TRect rv;
  v->GetRectRecorte(rv);
  const TPunto2F s = r->MundoAVisor(p);
  return {s.x + float(rv.x), s.y + float(rv.y)};
}

// A box of the frame around a screen point as text: a row a line, each pixel its RGB565 word in four
// hexadecimal digits (outside the screen "----").
std::string Recorte(const TFoto& f, TPunto2F c, int iRadio) {
  std::string s;
  for (int y = int(c.y) - iRadio; y <= int(c.y) + iRadio; ++y) {
    for (int x = int(c.x) - iRadio; x <= int(c.x) + iRadio; ++x) {
      char sz[8] = "----";
      if (f.bLeida && x >= 0 && y >= 0 && x < kAncho && y < kAlto) std::snprintf(sz, sizeof sz, "%04x", f.px[size_t(y * kAncho + x)]);
      s += sz;
    }
    s += '\n';
  }
  return s;
}

// The box compared with its golden frame (written again with VELTA_ESCRIBE_DORADOS=1).
void CompruebaDorado(const std::string& recorte, const char* szFichero) {
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "visores" / szFichero;
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << recorte;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(recorte, esperado) << szFichero;
}

// ---- The pond's boat ----

// BOTE's record with a boat's motor, in the pond for the run: its seat lets its rider drop into
// the water by his SALTAR_DESDE_ZODIAK.
constexpr const char* kBoteEstanque =
    "[ .TOKEN BOTE_ESTANQUE .POS [ .ESC PATIO .XYZ ( 86 440 0 ) ] .ANGULO 270 .BANDO NEUTRAL "
    ".VOLCOLISION ( Cilindro [ .ALTURA 6 .RADIO 8 ] ) .MOTOR ( MotorZodiac [ ] ) "
    ".HABITACULO [ .TIPO ZODIAC .DATOS ( [ .FLAGS ( COND PINT ) "
    ".SALIDA ( [ .ESTADO_FISICO FST_NADANDO .SEC SALTAR_DESDE_ZODIAK ] ) ] ) ] "
    ".COMPORTAMIENTO ( ComporZodiac [ .TICKS_PETICION_LARGA_A_CORTA 4 "
    ".POSICIONES_PARTICULAS_L ( ( -10 6 0 ) ) .POSICIONES_PARTICULAS_R ( ( -10 -6 0 ) ) "
    ".VEL [ .NORMAL 1.5 .RAPIDA 2.5 .SUPER_RAPIDA 3 .GIRO 4 ] .TIPO_RECEPCION_IMPACTO EXACTO "
    ".RECEPTOR_IMPACTOS [ .FLAGS ( ) .CONFIGURACION ( ( PISTOLA 2 ) ( RIFLE 1 ) ) ] "
    ".GESTOR_ESTADOS [ .TIPO ZODIAC .FLI_LOGICO VVEH .FLI_ST_INFLAR INFL .FLI_ST_DESINFLAR DINF .FLI_ST_PINCHAR PCHA ] "
    ".GESTOR_ANIMACIONES [ .TIPO ZODIAC .MODO LIBRE ] .GESTOR_PASAJEROS [ .TIPO ZODIAC ] ] ) ]";
constexpr TVector3 kDestinoBote{86, 360, 0};
constexpr int kTickZarpa = 40;   // the boat sets out
constexpr int kTickPopa = kTickZarpa + 24;  // the frame behind the stern

struct TGuionBote {
  CBicho* pBote = nullptr;
  CBicho* pJinete = nullptr;
  int iTickParado = -1, iTickSalida = -1, iTickChapuzon = -1;
  TFoto enMarcha, parado, chapuzon;
  TVector3 vPopa{0, 0, 0}, vChapuzon{0, 0, 0};
  TPunto2F popa{0, 0}, lejos{0, 0}, pChapuzon{0, 0};
  bool bEstela = false;
  // Where the shark and the shoal stand on the screen at each frame: off the spots compared.
  std::vector<TPunto2F> otros;
  int iSombras = 0, iSombrasEnSuelo = 0;
};
TGuionBote g_Bote;

void AnotaOtros(std::vector<TPunto2F>& v) {
  for (const char* sz : {"TIBURON", "BANCO_PECES"})
    if (const IBicho* b = g_pMundo->GetBicho(sz, false)) v.push_back(EnPantalla(b->m_Pos.vPos));
}

const CEfectoSpriteMundo* Chapuzon() {
  for (auto* n = g_pMundo->m_lEfectos.Primero(); n; n = g_pMundo->m_lEfectos.Siguiente(n))
    if (const auto* e = dynamic_cast<const CEfectoSpriteMundo*>(n->m_Elemento)) return e;
  return nullptr;
}

void ArranqueBote(CJuego&) {
  TGuionBote& g = g_Bote;
  g.pBote = CreaBichoDeTexto("BOTE_ESTANQUE", kBoteEstanque, "el bote de prueba");
  g.pJinete = dynamic_cast<CBicho*>(g_pMundo->GetBicho("CONDUCTOR", false));
  if (!g.pBote || !g.pJinete || !g.pJinete->m_pUsoHabitaculo) return;
  g_pMundo->MeteBichoEnListas(g.pBote, FL_LISTA_VISI | FL_LISTA_EJEC);
  g.pBote->PostInit();
  g.pJinete->Teleporta(g.pBote->m_Pos.vPos, g.pBote->m_aAngulo, g.pBote->m_iEscenario, g.pBote->m_Pos.pSector);
  g.pJinete->m_pUsoHabitaculo->Entra(g.pBote);
}

void VistaEstanque() {
  if (!Visor()) return;
  const float p[3] = {60, 430, 0};
  Visor()->SetVista(0, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
}

// Sets out south across the pond; the frame behind its stern on the way and after standing 100
// ticks at its goal; then its rider drops off and the splash shows.
bool TickBote(int i) {
  TGuionBote& g = g_Bote;
  if (!g.pBote || !g.pJinete) return false;
  if (i < kTickZarpa) return true;
  if (i == kTickZarpa) {
    TDestinoPiloto d{kDestinoBote, 0, TDestinoPiloto::VEL_NORMAL};
    g.pBote->m_pComportamiento->RecibeMensaje(MSG_PILOTO_GOTO, reinterpret_cast<intptr_t>(&d));
  } else if (i == kTickPopa) {
    g.enMarcha = Foto();
    // 16 behind the boat, between its two wake points.
    float c, s;
    det::cos_sin_float(g.pBote->m_aAngulo, c, s);
    g.vPopa = {g.pBote->m_Pos.vPos.x - 16 * c, g.pBote->m_Pos.vPos.y - 16 * s, 0};
    g.popa = EnPantalla(g.vPopa);
    g.lejos = EnPantalla({5, 400, 0});
    AnotaOtros(g.otros);
    auto* z = dynamic_cast<CComporZodiac*>(g.pBote->m_pComportamiento);
    g.bEstela = z && z->Estela();
  } else if (i > kTickPopa && g.iTickParado < 0) {
    const TVector2* v = g.pBote->m_pMotor ? g.pBote->m_pMotor->GetVectorVelocidad() : nullptr;
    if (v && v->x == 0 && v->y == 0) g.iTickParado = i;
  } else if (g.iTickParado >= 0 && i == g.iTickParado + 100) {
    g.parado = Foto();
    AnotaOtros(g.otros);
    g.iTickSalida = i;
    g.pJinete->m_pUsoHabitaculo->Salir(2);  // swimming
  } else if (g.iTickSalida >= 0 && g.iTickChapuzon < 0 && Chapuzon()) {
    g.iTickChapuzon = i;
    g.vChapuzon = Chapuzon()->m_vPosicion;
  } else if (g.iTickChapuzon >= 0 && i == g.iTickChapuzon + 4) {
    g.chapuzon = Foto();
    g.pChapuzon = EnPantalla(g.vChapuzon);
    AnotaOtros(g.otros);
    // The shoal's models and where their shadows lie.
    if (auto* b = dynamic_cast<CBicho*>(g_pMundo->GetBicho("BANCO_PECES", false)))
      if (auto* c = dynamic_cast<ComporBancoPeces*>(b->m_pComportamiento)) {
        const CMapaSectores* m = g_pMundo->GetMapaSectores(b->m_iEscenario);
        for (size_t k = 0; k < c->NumModelos(); ++k) {
          const GEEntidadVisual* e = c->Modelo(k)->GetEntidadSombra();
          if (!e) continue;
          ++g.iSombras;
          const CSector* s = m ? m->GetSector2D(e->m_vPosVisual.x, e->m_vPosVisual.y) : nullptr;
          g.iSombrasEnSuelo += s && e->m_vPosVisual.z == s->GetAltura(e->m_vPosVisual.x, e->m_vPosVisual.y) ? 1 : 0;
        }
      }
    return false;
  }
  return i < 1500;
}

// A boat driven across MUESTRA's pond leaves a wake behind its stern, gone once it has stood 100
// ticks; the far side of the pond does not change. Its rider drops into the water and the splash
// shows where he falls in. The shoal's shadows lie on the pond's floor.
TEST_F(MuestraPantalla, ABoatCrossingThePondLeavesAWakeAndItsRidersSplashShows) {
  g_Retenido = TGuionRetenido{};
  g_Bote = TGuionBote{};
  g_Retenido.fnArranque = ArranqueBote;
  g_Retenido.fnVista = VistaEstanque;
  g_Retenido.fnTick = TickBote;
  ASSERT_TRUE(CorreRetenido(dir));
  const TGuionBote& g = g_Bote;
  std::printf("[ the pond presented on %s ]\n", g_Retenido.bVentanaReal ? "a display" : "SDL's dummy driver");
  GuardaPpm(g.enMarcha, "bote_en_marcha");
  GuardaPpm(g.parado, "bote_parado");
  GuardaPpm(g.chapuzon, "bote_chapuzon");
  ASSERT_TRUE(g.pBote && g.pJinete) << "the run's boat and its rider";
  ASSERT_TRUE(g.enMarcha.bLeida && g.parado.bLeida && g.chapuzon.bLeida) << "parado at " << g.iTickParado;
  EXPECT_TRUE(g.bEstela);
  std::printf("[ the stern's spot at (%.0f %.0f), the far side at (%.0f %.0f), the splash at (%.0f %.0f) ]\n",
              double(g.popa.x), double(g.popa.y), double(g.lejos.x), double(g.lejos.y), double(g.pChapuzon.x),
              double(g.pChapuzon.y));
  ASSERT_EQ(g.otros.size(), 6u);
  for (const TPunto2F& o : g.otros)
    for (const TPunto2F& p : {g.popa, g.lejos, g.pChapuzon})
      EXPECT_GT(std::hypot(o.x - p.x, o.y - p.y), 20.0f)
          << "the shark and the shoal keep off the spots compared: one at " << o.x << " " << o.y;
  const int nPopa = DistintosEn(g.enMarcha, g.parado, g.popa, 6), nLejos = DistintosEn(g.enMarcha, g.parado, g.lejos, 6);
  const int nChapuzon = DistintosEn(g.parado, g.chapuzon, g.pChapuzon, 6);
  std::printf("[ pixels changed: behind the stern %d, on the far side %d, at the splash %d ]\n", nPopa, nLejos, nChapuzon);
  // The wake's drops take their spread from the effects generator, which the yard's smoke also
  // draws from: some 15 to 25 pixels change, none without a wake.
  EXPECT_GT(nPopa, 10) << "the wake behind the stern";
  EXPECT_LT(nLejos, 3) << "the pond's far side";
  EXPECT_GT(nChapuzon, 20) << "the splash";
  CompruebaDorado(Recorte(g.enMarcha, g.popa, 8), "estela_estanque.txt");
  CompruebaDorado(Recorte(g.chapuzon, g.pChapuzon, 8), "chapuzon_estanque.txt");
  EXPECT_EQ(g.iSombras, 6) << "a shadow apart for each multi-fish";
  EXPECT_EQ(g.iSombrasEnSuelo, 6) << "on the pond's floor";
}

// ---- The objects room ----

// COMANDO, put in CUARTEL's objects room west of its electrified fence, under a viewer on the fence.
// One run looks at the sparks, turns the current off by the switch and has him cut the fence;
// another has him act on the live fence, which shocks him.
constexpr TVector3 kComandoObjetos{23300, 150, 0}, kCentroObjetos{23350, 150, 0};
struct TGuionObjetos {
  bool bCalambre = false;  // the run of the shock
  CBicho* pComando = nullptr;
  CBicho* pValla = nullptr;
  ComporVallaElectrificable* pCompor = nullptr;
  int iTickApagada = -1, iTickCortada = -1, iTickCalambre = -1;
  TFoto encendida, apagada, apagadaMas, antesCalambre, calambre, ultima;
  std::vector<TPunto2F> chispas;  // the sparks' starts on the screen
  TPunto2F medio{0, 0};           // between COMANDO and the fence, where the shock's arcs start
  bool bCortadaTransitable = false, bImpactado = false, bArcos = false;
  int32_t iEscenario = -1;
};
TGuionObjetos g_Objetos;
constexpr int kTickChispas = 20, kTickApaga = 30, kTickApagada = kTickApaga + 40, kTickOrden = 80;

void ArranqueObjetos(CJuego&) {
  TGuionObjetos& g = g_Objetos;
  g.pComando = dynamic_cast<CBicho*>(g_pMundo->GetBicho("COMANDO", false));
  g.pValla = dynamic_cast<CBicho*>(g_pMundo->GetBicho("VALLA_ELECTRICA_CUARTEL", false));
  g.pCompor = g.pValla ? dynamic_cast<ComporVallaElectrificable*>(g.pValla->m_pComportamiento) : nullptr;
  if (!g.pComando || !g.pCompor) return;
  g.iEscenario = g.pValla->m_iEscenario;
  CMapaSectores* m = g_pMundo->GetMapaSectores(g.iEscenario);
  if (CSector* s = m ? m->GetSector2D(kComandoObjetos.x, kComandoObjetos.y) : nullptr)
    g.pComando->Teleporta(kComandoObjetos, 0, g.iEscenario, s);
}

void VistaObjetos() {
  if (!Visor()) return;
  const float p[3] = {kCentroObjetos.x, kCentroObjetos.y, 0};
  Visor()->SetVista(g_Objetos.iEscenario, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
}

void OrdenaCortar() {
  TOrdenUsuario o;
  o.eVerbo = V_CORTA_ALAMBRADA;
  o.u.pBicho = g_Objetos.pValla;
  if (g_pJuego) g_pJuego->DaOrden(g_Objetos.pComando, &o);
}

bool TickObjetos(int i) {
  TGuionObjetos& g = g_Objetos;
  if (!g.pCompor) return false;
  if (g.bCalambre) {
    if (i == kTickChispas) OrdenaCortar();
    if (g.iTickCalambre < 0 && g.pCompor->m_pCalambre) {
      g.iTickCalambre = i;
      g.antesCalambre = g.ultima;
      const TVector3& c = g.pComando->m_Pos.vPos;
      g.medio = EnPantalla({(c.x + g.pValla->m_Pos.vPos.x) / 2, (c.y + g.pValla->m_Pos.vPos.y) / 2, 10});
      g.bImpactado = (g.pComando->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) != 0 || g.pComando->m_iVida == 0;
    }
    if (g.iTickCalambre >= 0 && i == g.iTickCalambre + 2) {
      g.calambre = Foto();
      g.bArcos = g.pCompor->m_pCalambre != nullptr;
      return false;
    }
    g.ultima = Foto();
    return i < 900;
  }
  if (i == kTickChispas) {
    g.encendida = Foto();
    if (g.pCompor->m_pChispas)
      for (int32_t k = 0; k < g.pCompor->m_pChispas->GetNumSlots(); ++k)
        g.chispas.push_back(EnPantalla(g.pCompor->m_pChispas->GetSlot(k)->vPosicion));
  } else if (i == kTickApaga) {
    if (IBicho* s = g_pMundo->GetBicho("PALANCA_OBJETOS", false))
      s->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(static_cast<IBicho*>(g.pComando)));
  } else if (i == kTickApagada) {
    g.apagada = Foto();
  } else if (i == kTickApagada + 5) {
    g.apagadaMas = Foto();
  } else if (i == kTickOrden) {
    OrdenaCortar();
  } else if (i > kTickOrden && g.pCompor->m_Info.bCortada) {
    g.iTickCortada = i;
    g.bCortadaTransitable = g.pValla->m_Pos.pSector && g.pValla->m_Pos.pSector->EsTransitable();
    return false;
  }
  return i < 900;
}

void CorreObjetos(bool bCalambre, const fs::path& dir) {
  g_Retenido = TGuionRetenido{};
  g_Objetos = TGuionObjetos{};
  g_Objetos.bCalambre = bCalambre;
  g_Retenido.fnArranque = ArranqueObjetos;
  g_Retenido.fnVista = VistaObjetos;
  g_Retenido.fnTick = TickObjetos;
  ASSERT_TRUE(CorreRetenido(dir));
  std::printf("[ the objects room presented on %s ]\n", g_Retenido.bVentanaReal ? "a display" : "SDL's dummy driver");
}

// Sparks run along the live fence and stop once the switch has turned its current off; COMANDO
// then cuts it and its strip is walkable again.
TEST_F(MuestraPantalla, TheObjectsRoomsFenceSparksUntilSwitchedOffAndIsThenCut) {
  CorreObjetos(false, dir);
  const TGuionObjetos& g = g_Objetos;
  GuardaPpm(g.encendida, "objetos_encendida");
  GuardaPpm(g.apagada, "objetos_apagada");
  ASSERT_TRUE(g.pCompor) << "VALLA_ELECTRICA_CUARTEL";
  ASSERT_TRUE(g.encendida.bLeida && g.apagada.bLeida && g.apagadaMas.bLeida);
  EXPECT_EQ(g.encendida.iEscenario, g.iEscenario) << "the viewer shows the barracks";
  ASSERT_EQ(g.chispas.size(), 5u) << "five sparks";
  int nAntes = 0, nDespues = 0;
  for (const TPunto2F& c : g.chispas) {
    nAntes += DistintosEn(g.encendida, g.apagada, c, 6);
    nDespues += DistintosEn(g.apagada, g.apagadaMas, c, 6);
  }
  std::printf("[ pixels changed at the sparks: when the current goes %d, after %d ]\n", nAntes, nDespues);
  EXPECT_GT(nAntes, 20) << "the sparks go with the current";
  EXPECT_EQ(nDespues, 0) << "none once it is off";
  CompruebaDorado(Recorte(g.encendida, g.chispas[2], 10), "chispas_objetos.txt");
  CompruebaDorado(Recorte(g.apagada, g.chispas[2], 10), "sin_chispas_objetos.txt");
  EXPECT_GT(g.iTickCortada, 0) << "COMANDO cut the dead fence";
  EXPECT_TRUE(g.bCortadaTransitable) << "its strip is walkable";
}

// COMANDO acting on the live fence is hit, and the shock flashes between him and the fence.
TEST_F(MuestraPantalla, ActingOnTheLiveFenceCOMANDOIsShockedAndAFlashShowsAtHim) {
  CorreObjetos(true, dir);
  const TGuionObjetos& g = g_Objetos;
  GuardaPpm(g.antesCalambre, "objetos_antes_calambre");
  GuardaPpm(g.calambre, "objetos_calambre");
  ASSERT_TRUE(g.pCompor) << "VALLA_ELECTRICA_CUARTEL";
  ASSERT_GT(g.iTickCalambre, 0) << "the fence shocked him";
  EXPECT_TRUE(g.bImpactado) << "he is hit";
  EXPECT_TRUE(g.bArcos);
  ASSERT_TRUE(g.antesCalambre.bLeida && g.calambre.bLeida);
  const int nFlash = DistintosEn(g.antesCalambre, g.calambre, g.medio, 8);
  std::printf("[ pixels changed by the flash: %d ]\n", nFlash);
  EXPECT_GT(nFlash, 20) << "the flash";
  CompruebaDorado(Recorte(g.calambre, g.medio, 10), "calambre_objetos.txt");
}

// ---- The objective book and the restart ----

// The book's objectives page: its first objective's box on the screen (empty without it).
TRect CajaObjetivo() {
  const PaginaManual* pag = g_pManual && g_pManual->EstaActivo() ? g_pManual->GetPagina(g_pManual->GetPaginaActual()) : nullptr;
  if (!pag || pag->GetTitulo() != PaginaObjetivos::TITULO) return TRect{};
  for (const auto& e : pag->Elementos()) {
    const auto* g = dynamic_cast<const ElementoManualGfx*>(e.get());
    if (!g || g->GetNombreGrafico() != "NoOk" || !g->GetGrafico()) continue;
    const TPunto o = g_pManual->GetOrigen();
    const GEGrafico* p = g->GetGrafico();
    return TRect{o.x + g->GetX() + p->m_iHotX, o.y + g->GetY() + p->m_iHotY, int32_t(p->m_uAncho), int32_t(p->m_uAlto)};
  }
  return TRect{};
}

bool ObjetivoCasa() {
  auto* i = g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
  if (const CIntInfoJug* info = i ? i->GetInfoJug() : nullptr)
    for (const CIntInfoJug::TInfo& f : info->m_Infos)
      if (std::strcmp(f.szNombre, "OBJ_CASA") == 0) return f.bConseguido;
  return false;
}

// The whole frame, a colour class per 2 x 2 pixels, a row a line.
std::string Mapa(const TFoto& f) {
  static constexpr char kClases[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/";
  std::string s;
  if (!f.bLeida) return s;
  for (int y = 0; y < kAlto; y += 2, s += '\n')
    for (int x = 0; x < kAncho; x += 2) {
      const uint16_t c = f.px[size_t(y * kAncho + x)];
      s += kClases[((c >> 14) << 4) | (((c >> 9) & 3) << 2) | ((c >> 3) & 3)];
    }
  return s;
}

// One run: the first frame of the mission; the book on its objectives page, the box empty; COMANDO
// put in the living room, the objective met and the book again, its box ticked; TAMSIRA chosen by
// his key (the view goes to the barracks), then the game's menu and its "Reiniciar"; the first
// frame of the mission started again, and the book once more.
struct TGuionLibro {
  enum TFase { ABRE, FOTO_SIN, A_SALON, ESPERA_OBJETIVO, FOTO_CON, OTRO, MENU, REINICIA, FOTO_TRAS, FIN };
  TFase eFase = ABRE;
  int iDesde = 0;  // the tick the phase began
  TFoto primera, sinMarca, conMarca, trasReinicio, libroTras;
  TRect caja{0, 0, 0, 0}, cajaTras{0, 0, 0, 0};
  bool bEnSalon = false, bObjetivo = false, bObjetivoTras = true, bMenu = false;
  bool bVentanaReal = false;  // on a display the pointer is drawn where the X server's pointer stands
  int iEstadoTras = -1;
};
TGuionLibro g_Libro;

void AbreLibro() {
  if (!g_pManual || !g_pGestorAplicacion) return;
  g_pManual->IrAPagina(PaginaObjetivos::TITULO);
  g_pGestorAplicacion->PideManual();
}

bool TickLibro(int i) {
  TGuionLibro& g = g_Libro;
  using F = TGuionLibro::TFase;
  const auto pasa = [&](F e) { g.eFase = e, g.iDesde = i; };
  const int t = i - g.iDesde;
  if (g_pAppWindow && g_pAppWindow->GetVentana()) g.bVentanaReal = !g_pAppWindow->GetVentana()->headless();
  switch (g.eFase) {
    case F::ABRE:
      if (g_Retenido.iArranques != 1) return false;
      g.primera = Foto();
      AbreLibro();
      pasa(F::FOTO_SIN);
      return true;
    case F::FOTO_SIN:
      if (t < 10) return true;
      g.sinMarca = Foto(), g.caja = CajaObjetivo();
      g_pGestorAplicacion->PideJuego();
      pasa(F::A_SALON);
      return true;
    case F::A_SALON: {
      if (t < 5) return true;
      auto* c = dynamic_cast<CBicho*>(g_pMundo->GetBicho("COMANDO", false));
      const int32_t iCasa = g_pMundo->GetIndiceEscenario("CASA");
      CMapaSectores* m = iCasa >= 0 ? g_pMundo->GetMapaSectores(iCasa) : nullptr;
      CSector* s = m ? m->GetSector2D(100, 100) : nullptr;
      if (!c || !s) return false;
      c->Teleporta({100, 100, s->GetAltura(100, 100)}, 0, iCasa, s);
      g.bEnSalon = true;
      pasa(F::ESPERA_OBJETIVO);
      return true;
    }
    case F::ESPERA_OBJETIVO:
      if (!ObjetivoCasa()) return t < 200;
      g.bObjetivo = true;
      AbreLibro();
      pasa(F::FOTO_CON);
      return true;
    case F::FOTO_CON:
      if (t < 10) return true;
      g.conMarca = Foto();
      g_pGestorAplicacion->PideJuego();
      pasa(F::OTRO);
      return true;
    case F::OTRO:
      if (t == 5) Tecla('7', true), Tecla('7', false);
      if (t < 60) return true;
      Tecla(platform::vk::ESCAPE, true), Tecla(platform::vk::ESCAPE, false);
      pasa(F::MENU);
      return true;
    case F::MENU:
      g.bMenu = g_pGestorAplicacion->GetEstado() == ESTADO_MENUS_JUEGO;
      if (!g.bMenu) return t < 30;
      if (t < 10) return true;
      // What the menu's "Reiniciar" button does.
      if (auto* m = dynamic_cast<PantallaMenus*>(g_pGestorAplicacion->GetPantalla(ESTADO_MENUS_JUEGO))) m->ReiniciaMision();
      pasa(F::REINICIA);
      return true;
    case F::REINICIA:
      // The mission starts again (held until its view is whole): this is its first frame let go.
      if (g_Retenido.iArranques < 2) return t < 300;
      g.trasReinicio = Foto();
      g.iEstadoTras = g_pGestorAplicacion->GetEstado();
      g.bObjetivoTras = ObjetivoCasa();
      AbreLibro();
      pasa(F::FOTO_TRAS);
      return true;
    case F::FOTO_TRAS:
      if (t < 10) return true;
      g.libroTras = Foto(), g.cajaTras = CajaObjetivo();
      pasa(F::FIN);
      return false;
    case F::FIN: return false;
  }
  return false;
}

// The book's objective box, empty at the start, is ticked once COMANDO stands in the living room
// (golden frames of the box). "Reiniciar" in the game's menu starts the mission again: after
// COMANDO's walk, the objective met and another member chosen, its first frame is the first frame
// of the mission as it opened (the whole frame a golden one), the objective not met and the box
// empty again.
TEST_F(MuestraPantalla, TheBooksObjectiveIsTickedInTheLivingRoomAndReiniciarOpensTheMissionAsNew) {
  g_Retenido = TGuionRetenido{};
  g_Libro = TGuionLibro{};
  g_Retenido.fnTick = TickLibro;
  ASSERT_TRUE(CorreRetenido(dir));
  const TGuionLibro& g = g_Libro;
  GuardaPpm(g.sinMarca, "libro_sin_marca");
  GuardaPpm(g.conMarca, "libro_con_marca");
  GuardaPpm(g.primera, "primera");
  GuardaPpm(g.trasReinicio, "tras_reiniciar");
  ASSERT_EQ(g.eFase, TGuionLibro::FIN) << "the script stopped at phase " << int(g.eFase);
  ASSERT_TRUE(g.sinMarca.bLeida && g.conMarca.bLeida && g.primera.bLeida && g.trasReinicio.bLeida && g.libroTras.bLeida);
  ASSERT_GT(g.caja.ancho, 0) << "the objectives page shows the objective's box";
  EXPECT_TRUE(g.bObjetivo) << "COMANDO in the living room meets OBJ_CASA";
  const TPunto2F c{float(g.caja.x + g.caja.ancho / 2), float(g.caja.y + g.caja.alto / 2)};
  const int iRadio = std::max(g.caja.ancho, g.caja.alto) / 2 + 4;
  const int nMarca = DistintosEn(g.sinMarca, g.conMarca, c, iRadio);
  std::printf("[ the box at (%d %d) %d x %d: %d pixels ticked ]\n", g.caja.x, g.caja.y, g.caja.ancho, g.caja.alto, nMarca);
  EXPECT_GT(nMarca, 10) << "the tick drawn in the box";
  CompruebaDorado(Recorte(g.sinMarca, c, iRadio), "libro_caja_vacia.txt");
  CompruebaDorado(Recorte(g.conMarca, c, iRadio), "libro_caja_marcada.txt");
  EXPECT_TRUE(g.bMenu) << "Esc opens the game's menu";
  EXPECT_EQ(g.iEstadoTras, ESTADO_JUEGO) << "Reiniciar goes back to the game";
  EXPECT_FALSE(g.bObjetivoTras) << "the restarted mission has its objective to meet";
  EXPECT_EQ(g.trasReinicio.iEscenario, g.primera.iEscenario) << "the view opens where it opened";
  EXPECT_EQ(Mapa(g.trasReinicio), Mapa(g.primera)) << "the first frame after Reiniciar is the mission's first";
  EXPECT_EQ(g.trasReinicio.px, g.primera.px);
  // The whole frame holds the pointer: its golden is SDL's dummy driver's, where it stands still.
  if (!g.bVentanaReal) CompruebaDorado(Mapa(g.trasReinicio), "tras_reiniciar.txt");
  EXPECT_EQ(g.cajaTras.x, g.caja.x);
  EXPECT_EQ(Recorte(g.libroTras, c, iRadio), Recorte(g.sinMarca, c, iRadio)) << "the box empty again";
}

// The same scripts with the program's window on a private Xvfb display, in a child process of this
// test program: the system libraries behind an X window (Xlib, Mesa) keep a few blocks to the end
// of the process, which the leak checker is told to leave to them there. Skipped without Xvfb.
TEST(MuestraPantallaX, TheSameScriptPassesOnAVirtualXServer) {
  if (!test_support::XvfbPrivado::Disponible()) GTEST_SKIP() << "no Xvfb";
  test_support::XvfbPrivado xvfb;
  ASSERT_TRUE(xvfb.Arranca()) << "Xvfb gave no display";
  const std::string orden = "env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS -u GTEST_OUTPUT ASAN_OPTIONS=detect_leaks=0 '" +
                            fs::read_symlink("/proc/self/exe").string() +
                            "' --gtest_filter='MuestraPantalla.*' 2>&1";
  FILE* p = popen(orden.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string salida;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) salida.append(buf, n);
  const int estado = pclose(p);
  // The gtest lines and what follows a failure: the program's log is long.
  std::string lineas;
  int tras = 0;
  for (size_t i = 0, f; i < salida.size(); i = f + 1) {
    f = salida.find('\n', i);
    if (f == std::string::npos) f = salida.size();
    const std::string l = salida.substr(i, f - i);
    if (l.find("Failure") != std::string::npos) tras = 8;
    if (l.rfind("[ ", 0) == 0 || tras-- > 0) lineas += l + "\n";
  }
  EXPECT_EQ(estado, 0) << lineas;
  EXPECT_NE(salida.find("[ presented on a display ]"), std::string::npos) << lineas;
  EXPECT_NE(salida.find("[ the room presented on a display ]"), std::string::npos) << lineas;
  EXPECT_NE(salida.find("[ the barracks' patio presented on a display ]"), std::string::npos) << lineas;
  EXPECT_NE(salida.find("[ the pond presented on a display ]"), std::string::npos) << lineas;
  EXPECT_NE(salida.find("[ the objects room presented on a display ]"), std::string::npos) << lineas;
  EXPECT_NE(salida.find("[  PASSED  ] 8 tests"), std::string::npos) << lineas;
}

}  // namespace

}  // namespace VELTA_UNICO
