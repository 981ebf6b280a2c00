// A new player's first hour with ESPECIAL 1, by the pointer alone on a display of its own
// (tests/Main/GuionRaton.h): from the main menu into MUESTRA; CTRL+T opens the developer panel and
// its close box closes it, after which a click on the lawn still walks COMANDO and the game menu's
// buttons take clicks; CTRL+E opens the editor beside the game view with its bottom row whole;
// Misc, Sombras and its cancel leave the mission changed, so the editor's close box asks whether
// to throw the changes away: the question is drawn in the program's own window over the frame
// (SDL's box is not tried) and its "Si" closes the editor. Opened again and taken back to the main
// menu, "Probar cambios" writes nothing and says why. On a 640 x 480 desktop the editor's controls
// scroll and its bottom row comes whole into view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "AppWindow/AppWindow.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/Display.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/VentanaLista.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/Dialogs.h"
#include "Platform/DisplayBackend.h"
#include "Platform/System.h"
#include "Platform/Window.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"
#include "Support/XvfbPrivado.h"
#include "VistaMuestra.h"
// Last: Xlib's macros (None, True...) would clash with the headers above.
#include "GuionRaton.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
namespace dlg = platform::dialogs;
using namespace vista_muestra;

namespace {

constexpr int kAncho = 640, kAlto = 480;
// ImGui's default font (13 pixels, glyphs 7 wide) and style: the title bar, and a tab's padding
// and the space between tabs.
constexpr int kTitulo = 19, kPaddingTab = 8, kEntreTabs = 4, kAnchoLetra = 7;
// The program's own box's buttons, and the editor's first button of its bottom row ("Guardar").
constexpr uint16_t kBotonCaja = (70 >> 3) << 11 | (96 >> 2) << 5 | (160 >> 3);
constexpr int kXGuardar = 8, kYGuardar = 442, kAnchoGuardar = 76, kAltoGuardar = 24;

struct GuionHora : guion_raton::Guion {
  test_support::LogCapture* pLog = nullptr;
  TVector3 vDestino{};
  std::string sMision;  // the mission file's bytes before the editor touched anything
  size_t uErroresAntes = 0;
  bool bFilaEntera = false;
};
GuionHora* g_pHora = nullptr;

void Falla(const std::string& s) { g_pHora->Falla(s); }

// The window's client area as presented (the dialogs beside the frame included).
struct Foto {
  int ancho = 0, alto = 0;
  std::vector<uint16_t> px;
  uint16_t at(int x, int y) const { return px[size_t(y * ancho + x)]; }
};
Foto Captura() {
  Foto f;
  platform::Window* w = g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!w || !d) return f;
  f.ancho = w->client_width(), f.alto = w->client_height();
  if (!d->read_screen(uint32_t(f.ancho), uint32_t(f.alto), f.px)) f = Foto{};
  return f;
}

CSupraInterfaz* Supra() { return g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr; }

void Apunta(const Ventana* v) {
  if (!v) return Falla("no control to point at");
  const TRect& r = v->GetRect();
  g_pHora->Mueve(r.x + r.ancho / 2, r.y + r.alto / 2);
}
void Clic() { g_pHora->Clic(1); }
// A key with CONTROL held, as the developer presses it.
void ConControl(KeySym k) {
  GuionHora& g = *g_pHora;
  const unsigned int control = g.x.KeysymToKeycode(g.dpy, XK_Control_L);
  g.x.FakeKeyEvent(g.dpy, control, 1, 0);
  g.Tecla(k);
  g.x.FakeKeyEvent(g.dpy, control, 0, 0);
  g.x.Sync(g.dpy, 0);
}

// The dialogs as the drawing layer gets them.
const dlg::DialogView* Dialogo(const std::vector<dlg::DialogView>& v, uintptr_t h) {
  for (const dlg::DialogView& d : v)
    if (d.handle == h) return &d;
  return nullptr;
}
const dlg::ControlView* ControlDe(const dlg::DialogView& d, int32_t id) {
  for (const dlg::ControlView& c : d.controls)
    if (c.id == id && c.visible) return &c;
  return nullptr;
}
// The close box at the title bar's right end.
void ApuntaCierre(const dlg::DialogView& d) { g_pHora->Mueve(d.x + d.width - 4 - 6, d.y + kTitulo / 2); }
void ApuntaControl(const dlg::DialogView& d, const dlg::ControlView& c) {
  g_pHora->Mueve(d.x + c.x + c.width / 2, d.y + kTitulo + c.y + c.height / 2);
}
// The tab `i` of a row of tabs, laid out as ImGui lays them.
void ApuntaTab(const dlg::DialogView& d, const dlg::ControlView& c, size_t i) {
  int x = d.x + c.x;
  for (size_t k = 0; k < i; ++k) x += int(platform::dialogs::ControlView(c).items[k].size()) * kAnchoLetra + kPaddingTab + kEntreTabs;
  g_pHora->Mueve(x + (int(c.items[i].size()) * kAnchoLetra + kPaddingTab) / 2, d.y + kTitulo + c.y + 9);
}
uintptr_t Editor() { return g_pMissionEditor ? g_pMissionEditor->GetHandle() : 0; }
// Whether the dialog `h` is shown.
bool Abierto(uintptr_t h) {
  const std::vector<dlg::DialogView> v = dlg::collect();
  return h && Dialogo(v, h);
}

// The rows of the presented window where the editor's "Guardar" shows its face (left and right of
// its label alike) and the dialog beside it (the gap before "Cargar"); whole when the button's
// height of such rows runs on, all inside the window.
int FilasGuardar(const Foto& f, int x0) {
  int mejor = 0, seguidas = 0;
  for (int y = 0; y < f.alto; ++y) {
    const bool cara = x0 + kAnchoGuardar + 3 < f.ancho && f.at(x0 + 4, y) == f.at(x0 + kAnchoGuardar - 8, y) &&
                      f.at(x0 + 4, y) != f.at(x0 + kAnchoGuardar + 3, y);
    seguidas = cara ? seguidas + 1 : 0;
    mejor = std::max(mejor, seguidas);
  }
  return mejor;
}

// The program's own box in the presented frame: its buttons, left to right.
std::vector<TRect> BotonesCaja(const Foto& f) {
  std::vector<TRect> r;
  for (int y = 0; y < std::min(f.alto, kAlto); ++y)
    for (int x = 0; x < std::min(f.ancho, kAncho); ++x) {
      if (f.at(x, y) != kBotonCaja) continue;
      TRect* b = nullptr;
      for (TRect& k : r)
        if (x >= k.x - 2 && x <= k.x + k.ancho + 2 && y <= k.y + k.alto + 2) b = &k;
      if (!b) {
        r.push_back(TRect{x, y, 1, 1});
        continue;
      }
      const int x1 = std::max(b->x + b->ancho, x + 1), y1 = std::max(b->y + b->alto, y + 1);
      b->x = std::min(b->x, x), b->y = std::min(b->y, y), b->ancho = x1 - b->x, b->alto = y1 - b->y;
    }
  return r;
}

std::string Lee(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void PorFrame(int32_t) {
  GuionHora& g = *g_pHora;
  if (g.bTerminado) return;
  if (g.Avanza(g_pGestorAplicacion && g_pGestorAplicacion->GetComandoPendiente())) PideFinPrograma();
}

class PrimeraHoraRaton : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << "[ .TIPOCPU 3 .ESPECIAL 1 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
    setenv("VELTA_QUIT_AFTER_FRAMES", "8000", 1);
    g_pHora = &guion;
    g_pfnTrasFrame = PorFrame;
    // The box of the program's own: SDL's is not tried, and the script goes on while it waits.
    platform::use_system_boxes(false);
    platform::set_box_frame_hook([] { PorFrame(0); });
  }
  void TearDown() override {
    platform::set_box_frame_hook({});
    platform::use_system_boxes(true);
    g_pfnTrasFrame = nullptr;
    g_pHora = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  const fs::path mision = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.MIS";
  fs::path antes;
  GuionHora guion;
};

auto Siempre = [] { return true; };
auto En = [](const char* szClase) {
  return [szClase] {
    const PaginaMenu* p = PaginaMostrada();
    return p && std::strcmp(p->GetClase(), szClase) == 0;
  };
};

// The editor's bottom row, read from the presented window.
void FilaDelEditor(const char* szQue) {
  const std::vector<dlg::DialogView> v = dlg::collect();
  const dlg::DialogView* d = Dialogo(v, Editor());
  const Foto f = Captura();
  if (!d || f.px.empty()) return Falla(std::string(szQue) + ": no editor or frame");
  const int filas = FilasGuardar(f, d->x + kXGuardar);
  g_pHora->bFilaEntera = filas >= kAltoGuardar - 2;
  if (!g_pHora->bFilaEntera)
    Falla(std::string(szQue) + ": the bottom row is not whole in the " + std::to_string(f.ancho) + "x" +
          std::to_string(f.alto) + " window (" + std::to_string(filas) + " rows of Guardar)");
}

// The play itself, run by the test below in a child process whose window stands on its own Xvfb.
TEST_F(PrimeraHoraRaton, TheDeveloperPanelTheEditorsQuestionAndProbarCambiosByThePointer) {
  if (!guion_raton::EnPantallaX()) GTEST_SKIP() << "needs an X display: PrimeraHoraRatonX runs it on a private Xvfb";
  GuionHora& g = guion;
  ASSERT_TRUE(g.Abre()) << "the display, libX11.so.6 and libXtst.so.6";
  test_support::LogCapture log;
  g.pLog = &log;
  g.sMision = Lee(mision);
  ASSERT_FALSE(g.sMision.empty());
  uintptr_t hPanel = 0;
  g.pasos = {
      {"the main menu", En("PaginaMenuPrincipal"),
       [&] {
         if (!g.BuscaVentana(kAncho)) return Falla("the program's window is not on the display");
         Apunta(Mostrada<PaginaMenuPrincipal>()->GetBoton(PaginaMenuPrincipal::SOLO));
       }},
      {"single player", Siempre, Clic},
      {"profiles", En("PaginaJugadores"),
       [] {
         VentanaLista* l = Mostrada<PaginaJugadores>()->GetLista();
         g_pHora->Mueve(l->GetRect().x + 40, l->GetRect().y + l->m_nAltoFila / 2);
       }},
      {"the first profile", Siempre, Clic},
      {"to accept", [] { return Mostrada<PaginaJugadores>()->GetLista()->GetSeleccionada() != nullptr; },
       [] { Apunta(Mostrada<PaginaJugadores>()->GetBoton(PaginaJugadores::ACEPTAR)); }},
      {"accept", Siempre, Clic},
      {"the campaign", En("PaginaMisiones"),
       [] {
         VentanaLista* l = Mostrada<PaginaMisiones>()->GetLista();
         g_pHora->Mueve(l->GetRect().x + 40, l->GetRect().y + l->m_nAltoFila / 2);
       }},
      {"MUESTRA", Siempre, Clic},
      {"to start", Siempre, [] { Apunta(Mostrada<PaginaMisiones>()->GetEmpezar()); }},
      {"start", Siempre, Clic},
      {"the difficulty", En("PaginaDificultad"), [] { Apunta(Mostrada<PaginaDificultad>()->GetBoton(0)); }},
      {"easy", Siempre, Clic},
      {"the mission runs",
       [] { return EnJuego() && Supra() && Supra()->EstaIniciada() && Comando() && Visor(); },
       [] {
         g_pHora->Mueve(600, 200);
         ConControl(XK_t);
       }},
      // The developer panel, closed by its close box.
      {"the developer panel",
       [] { return !dlg::collect().empty(); },
       [&] {
         const std::vector<dlg::DialogView> v = dlg::collect();
         hPanel = v.front().handle;
         ApuntaCierre(v.front());
       }},
      {"its close box", Siempre, Clic},
      {"the panel closed",
       [&] { return !Abierto(hPanel); },
       [] {
         const ControlTerminal* cara = Supra()->GetTerminal().BuscaControl(0, ELEM_CARACOMANDO);
         if (!cara || !cara->m_pVentana) return Falla("no face of COMANDO in the bar");
         Apunta(cara->m_pVentana);
       }},
      {"a click on his face", Siempre, Clic},
      {"COMANDO selected and in view",
       [] { return Supra()->GetActual() && Visor()->GetEscenario() == Comando()->m_iEscenario; },
       [&] {
         int x = 0, y = 0;
         if (!PuntoCesped(60, x, y, g.vDestino)) return Falla("no lawn beside COMANDO in the view");
         g.Mueve(x, y);
       }},
      {"a click on the lawn", Siempre, Clic},
      {"he walks there",
       [&] {
         const TVector3& p = Comando()->m_Pos.vPos;
         return std::hypot(p.x - g.vDestino.x, p.y - g.vDestino.y) < 12;
       },
       [] { g_pHora->Tecla(XK_Escape); }},
      // The game menu's buttons take clicks: the options page, and back.
      {"the game menu", En("PaginaInGame"), [] { Apunta(Mostrada<PaginaInGame>()->GetBoton(PaginaInGame::OPCIONES)); }},
      {"options", Siempre, Clic},
      {"the options page", En("PaginaOpciones"), [] { g_pHora->Tecla(XK_Escape); }},
      {"the game menu again", En("PaginaInGame"), [] { g_pHora->Tecla(XK_Escape); }},
      {"back in the game", EnJuego, [] { ConControl(XK_e); }},
      // The editor beside the game view, its bottom row whole; Misc, Sombras and its cancel.
      {"the editor", [] { return Abierto(Editor()); },
       [] {
         FilaDelEditor("the editor");
         const std::vector<dlg::DialogView> v = dlg::collect();
         const dlg::DialogView* d = Dialogo(v, Editor());
         if (const dlg::ControlView* tabs = ControlDe(*d, MissionEditor::ID_PESTANAS)) ApuntaTab(*d, *tabs, 3);
       }},
      {"the Misc tab", Siempre, Clic},
      {"Misc",
       [] {
         const std::vector<dlg::DialogView> v = dlg::collect();
         const dlg::DialogView* d = Dialogo(v, Editor());
         const dlg::ControlView* tabs = d ? ControlDe(*d, MissionEditor::ID_PESTANAS) : nullptr;
         return tabs && tabs->selected == 3;
       },
       [] {
         const std::vector<dlg::DialogView> v = dlg::collect();
         const dlg::DialogView* d = Dialogo(v, Editor());
         const dlg::ControlView* sombras = ControlDe(*d, 1075);
         if (!sombras) return Falla("no Sombras button on the Misc page");
         ApuntaControl(*d, *sombras);
       }},
      {"Sombras", Siempre, Clic},
      {"the shadows' dialog",
       [] {
         // The section's dialog takes the editor's place.
         const std::vector<dlg::DialogView> v = dlg::collect();
         return g_pMissionEditor->GetActiveDialog() != g_pMissionEditor && !v.empty() && !Dialogo(v, Editor());
       },
       [] {
         const std::vector<dlg::DialogView> v = dlg::collect();
         for (const dlg::DialogView& d : v)
           if (d.handle != Editor())
             if (const dlg::ControlView* c = ControlDe(d, IDCANCEL)) return ApuntaControl(d, *c);
         Falla("no cancel button on the shadows' dialog");
       }},
      {"its cancel", Siempre, Clic},
      {"back at the editor",
       [] { return dlg::collect().size() == 1 && Abierto(Editor()); },
       [] {
         const std::vector<dlg::DialogView> v = dlg::collect();
         ApuntaCierre(*Dialogo(v, Editor()));
       }},
      {"the editor's close box", Siempre, Clic},
      // The question in the program's own window, over the frame: "Si" closes the editor.
      {"the question",
       [] { return BotonesCaja(Captura()).size() == 2; },
       [] {
         const std::vector<TRect> b = BotonesCaja(Captura());
         if (b[0].x >= b[1].x) Falla("Si is not on the left");
         g_pHora->Mueve(b[0].x + b[0].ancho / 2, b[0].y + b[0].alto / 2);
       }},
      {"Si", Siempre, Clic},
      {"the editor closed", [] { return g_pMissionEditor == nullptr; }, [] { ConControl(XK_e); }},
      // Open again, and to the main menu beside it: "Probar cambios" writes nothing and says why.
      // A click on the game view gives it the keyboard back (the editor took it).
      {"the editor again", [] { return Editor() != 0; }, [] { g_pHora->Mueve(100, 100); }},
      {"a click on the game view", Siempre, Clic},
      {"Esc to the game", Siempre, [] { g_pHora->Tecla(XK_Escape); }},
      {"the game menu to leave", En("PaginaInGame"),
       [] { Apunta(Mostrada<PaginaInGame>()->GetBoton(PaginaInGame::SALIR)); }},
      {"leave", Siempre, Clic},
      {"the main menu beside the editor",
       [] { return En("PaginaMenuPrincipal")() && !g_pJuego && Abierto(Editor()); },
       [&] {
         g.uErroresAntes = g.pLog->count("ERR:");
         const std::vector<dlg::DialogView> v = dlg::collect();
         const dlg::DialogView* d = Dialogo(v, Editor());
         const dlg::ControlView* probar = ControlDe(*d, MissionEditor::ID_PROBAR);
         if (!probar) return Falla("no Probar cambios");
         ApuntaControl(*d, *probar);
       }},
      {"Probar cambios", Siempre, Clic},
      {"the message",
       [] { return BotonesCaja(Captura()).size() == 1; },
       [] {
         const TRect b = BotonesCaja(Captura()).front();
         g_pHora->Mueve(b.x + b.ancho / 2, b.y + b.alto / 2);
       }},
      {"Aceptar", Siempre, Clic},
      {"the message answered", [] { return BotonesCaja(Captura()).empty(); }, [] {}},
  };
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps"), 0);
  for (const std::string& f : g.fallos) ADD_FAILURE() << f;
  ASSERT_EQ(g.i, g.pasos.size()) << "stopped before: " << g.PasoPendiente();
  EXPECT_TRUE(g.bFilaEntera);
  EXPECT_EQ(Lee(mision), g.sMision) << "the mission file's bytes unchanged";
  EXPECT_EQ(log.count("ERR:"), g.uErroresAntes) << "no error from Probar cambios";
  EXPECT_EQ(log.count("No hay ninguna misi\xF3n en marcha"), 0u) << "said in the box, not the log";
  std::printf("[ the first hour played by the pointer on a display ]\n");
}

// The editor on a 640 x 480 desktop: the window no taller than the desktop, the editor's controls
// scroll, and scrolled to their end its bottom row is whole.
TEST_F(PrimeraHoraRaton, OnASmallDesktopTheEditorScrollsToItsWholeBottomRow) {
  if (!guion_raton::EnPantallaX()) GTEST_SKIP() << "needs an X display: PrimeraHoraRatonX runs it on a private Xvfb";
  GuionHora& g = guion;
  ASSERT_TRUE(g.Abre()) << "the display, libX11.so.6 and libXtst.so.6";
  int vueltas = 0;
  g.pasos = {
      {"the mission runs",
       [] { return EnJuego() && Visor(); },
       [] {
         if (!g_pHora->BuscaVentana(kAncho)) return Falla("the program's window is not on the display");
         g_pHora->Mueve(300, 200);
         ConControl(XK_e);
       }},
      {"the editor",
       [] { return Abierto(Editor()); },
       [] {
         const Foto f = Captura();
         if (f.alto > kAlto) Falla("the window is taller than the desktop: " + std::to_string(f.alto));
         const std::vector<dlg::DialogView> v = dlg::collect();
         g_pHora->Mueve(Dialogo(v, Editor())->x + 300, 200);
       }},
  };
  // The wheel over the editor, notch by notch.
  for (int i = 0; i < 30; ++i) g.pasos.push_back({"the wheel", Siempre, [&] { g.Clic(5), ++vueltas; }});
  g.pasos.push_back({"scrolled to the end", Siempre, [] { FilaDelEditor("scrolled"); }});
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
  for (const std::string& f : g.fallos) ADD_FAILURE() << f;
  ASSERT_EQ(g.i, g.pasos.size()) << "stopped before: " << g.PasoPendiente();
  EXPECT_TRUE(g.bFilaEntera);
  std::printf("[ the editor scrolled on a small desktop ]\n");
}

// The plays above in child processes of this test program whose windows stand on private Xvfbs,
// drawn by SDL's software renderer (which keeps the frame it presented, dialogs and boxes included).
TEST(PrimeraHoraRatonX, TheFirstHourOnAVirtualXServer) {
  if (!test_support::XvfbPrivado::Disponible()) GTEST_SKIP() << "no Xvfb (scripts/setup.sh installs xvfb)";
  struct Caso {
    const char* szFiltro;
    const char* szPantalla;
    const char* szMarca;
  };
  for (const Caso& c : {Caso{"PrimeraHoraRaton.TheDeveloperPanel*", "1024x768x24", "[ the first hour played by the pointer on a display ]"},
                        Caso{"PrimeraHoraRaton.OnASmallDesktop*", "640x480x24", "[ the editor scrolled on a small desktop ]"}}) {
    SCOPED_TRACE(c.szPantalla);
    int estado = 0;
    std::string salida;
    const std::string lineas = guion_raton::CorreEnXvfb(c.szFiltro, estado, salida, c.szPantalla, "SDL_RENDER_DRIVER=software");
    if (estado == -1 && salida.empty()) GTEST_SKIP() << "Xvfb did not start";
    EXPECT_EQ(estado, 0) << lineas;
    EXPECT_NE(salida.find(c.szMarca), std::string::npos) << lineas;
    EXPECT_NE(salida.find("[  PASSED  ] 1 test"), std::string::npos) << lineas;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
