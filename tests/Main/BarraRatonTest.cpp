// The sample mission's bar and pointer as a new player meets them from the mission's start, on a
// display of its own and by the pointer alone (tests/Main/GuionRaton.h): the opening view on the
// yard with the squad's face already in the bar's faces; a click on the face selects COMANDO and
// brings the view to him, his face whole in the bar; a click on the lawn walks him; a click on the
// knife makes its cursor current and a right click on the lawn lets it go; the record button
// lights and keeps the clicks, the play button walks them; the sensitive key shows a cursor of
// its own over the door; the key 0 takes his backpack and face off the bar; F1 shows the help
// picture. Each is read from the presented frame as well as from the game's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "AppWindow/AppWindow.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "Interfaz/ColaOrdenesAliado.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalCara.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"
#include "Support/XvfbPrivado.h"
#include "VistaMuestra.h"
// Last: Xlib's macros (None, True...) would clash with the headers above.
#include "GuionRaton.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
using namespace vista_muestra;

namespace {

constexpr int kAncho = 640, kAlto = 480;
// The bar's background colour (BARRA.GRL's FondoBarra) as the frame holds it.
constexpr uint16_t kFondoBarra = (30 >> 3) << 11 | (30 >> 2) << 5 | (40 >> 3);

// A presented frame and the pointer's place when it was taken.
struct Foto {
  std::vector<uint16_t> px;
  int xRaton = -1000, yRaton = -1000;
  uint16_t at(int x, int y) const { return px[size_t(y * kAncho + x)]; }
  bool Leida() const { return px.size() == size_t(kAncho * kAlto); }
  // The pointer's picture (an arrow and its tag) may cover this box.
  bool BajoCursor(int x, int y) const { return x >= xRaton - 2 && x < xRaton + 40 && y >= yRaton - 2 && y < yRaton + 24; }
};

struct GuionBarra : guion_raton::Guion {
  TVector3 vInicio{}, vDestino{}, vSegundo{};
  int xCesped = 0, yCesped = 0, xCesped2 = 0, yCesped2 = 0;
  int xPuerta = -1, yPuerta = -1;
  int32_t iCursorPuerta = -1, iCursorCesped = -1;
  Foto recReposo, puerta;
  test_support::LogCapture* pLog = nullptr;
};
GuionBarra* g_pJuegoRaton = nullptr;

void Falla(const std::string& s) { g_pJuegoRaton->Falla(s); }

Foto Captura() {
  Foto f;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAncho, kAlto, f.px)) f.px.clear();
  f.xRaton = g_pJuegoRaton->xRaton, f.yRaton = g_pJuegoRaton->yRaton;
  return f;
}

CSupraInterfaz* Supra() { return g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr; }
ControlTerminal* Control(int32_t iTabla, int32_t iElemento) {
  CSupraInterfaz* s = Supra();
  return s ? s->GetTerminal().BuscaControl(iTabla, iElemento) : nullptr;
}
bool EnPantalla(const ControlTerminal* c) {
  return c && c->m_pVentana && g_pJuego && c->m_pVentana->GetPadre() == g_pJuego->GetRaizVentanas();
}
TRect Rect(const ControlTerminal* c) { return c && c->m_pVentana ? c->m_pVentana->GetRect() : TRect{}; }
TPunto Centro(const ControlTerminal* c) {
  const TRect r = Rect(c);
  return {r.x + r.ancho / 2, r.y + r.alto / 2};
}
const SubInterfazMochila* SuMochila() {
  CSupraInterfaz* s = Supra();
  return s && !s->GetAliados().empty() ? dynamic_cast<const SubInterfazMochila*>(s->GetAliados()[0].get()) : nullptr;
}
float Distancia(const TVector3& a, const TVector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The share of a graphic's opaque pixels (those of one colour when it is given), drawn at (x, y) as
// the game draws it, that the frame shows (the pointer's box left out).
float Mostrado(const Foto& f, const GEGrafico* g, int x, int y, int iColor = -1) {
  if (!g || !f.Leida()) return 0;
  constexpr uint16_t kNada = 0x0821;  // a colour no sample picture uses
  prueba::SuperficiePrueba sup(kAncho, kAlto);
  sup.llena(kNada);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  ctx.DibujaGrafico(x, y, g, 0, nullptr, 1, 32, nullptr, 0);
  int n = 0, iguales = 0;
  for (int py = 0; py < kAlto; ++py)
    for (int px = 0; px < kAncho; ++px) {
      if (sup.at(px, py) == kNada || f.BajoCursor(px, py) || (iColor >= 0 && sup.at(px, py) != iColor)) continue;
      ++n;
      iguales += sup.at(px, py) == f.at(px, py);
    }
  return n ? float(iguales) / float(n) : 0;
}

// Pixels of a box that are not the bar's background.
int NoFondo(const Foto& f, const TRect& r) {
  int n = 0;
  for (int y = std::max(0, r.y); y < std::min(kAlto, r.y + r.alto); ++y)
    for (int x = std::max(0, r.x); x < std::min(kAncho, r.x + r.ancho); ++x) n += !f.BajoCursor(x, y) && f.at(x, y) != kFondoBarra;
  return n;
}

// The first pixel of the active viewer whose pick is a door.
bool PuntoPuerta(int& x, int& y) {
  VentanaVisorMundo* visor = Visor();
  if (!visor) return false;
  for (int py = 40; py < 420; py += 3)
    for (int px = 20; px < 620; px += 3) {
      TInfoPickVisor pick;
      if (visor->Pick(&pick, px, py) && pick.pBicho && pick.pBicho->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA) {
        x = px + 1, y = py + 1;
        return true;
      }
    }
  return false;
}

// The cursor graphic of a mouse-cursor number, as the application's table gives it.
const GEGrafico* GraficoCursor(int32_t n) {
  return g_ServiciosInterfaz.fnGraficoCursor ? g_ServiciosInterfaz.fnGraficoCursor(n) : nullptr;
}

void PorFrame(int32_t) {
  GuionBarra& g = *g_pJuegoRaton;
  if (g.bTerminado) return;
  if (g.Avanza(g_pGestorAplicacion && g_pGestorAplicacion->GetComandoPendiente())) PideFinPrograma();
}

class BarraRaton : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    setenv("VELTA_QUIT_AFTER_FRAMES", "6000", 1);
    g_pJuegoRaton = &juego;
    g_pfnTrasFrame = PorFrame;
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    g_pJuegoRaton = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
  GuionBarra juego;
};

// The play itself, run by the test below in a child process whose window stands on its own Xvfb.
TEST_F(BarraRaton, ANewPlayerFindsSelectsAndWalksComandoByThePointerAndOpensTheHelp) {
  if (!guion_raton::EnPantallaX()) GTEST_SKIP() << "needs an X display: BarraRatonX runs it on a private Xvfb";
  GuionBarra& g = juego;
  ASSERT_TRUE(g.Abre()) << "the display, libX11.so.6 and libXtst.so.6 (Debian libx11-6, libxtst6)";
  test_support::LogCapture log;
  g.pLog = &log;
  auto Siempre = [] { return true; };
  auto Clic = [&] { g.Clic(1); };
  // A step's condition that also fails the run once it is clear it will never hold.
  g.pasos = {
      {"the mission runs",
       [] {
         CSupraInterfaz* s = Supra();
         return EnJuego() && s && s->EstaIniciada() && Comando() && Visor() && EnPantalla(Control(0, ELEM_CARACOMANDO));
       },
       [&] {
         if (!g.BuscaVentana(kAncho)) return Falla("the program's window is not on the display");
         g.Mueve(600, 200);
       }},
      // The opening view is the yard's; COMANDO stands in the house; nobody is selected, yet his
      // face shows among the squad's faces, and the bar offers no notebook (there is none).
      {"the opening view",
       Siempre,
       [&] {
         if (Visor()->GetEscenario() != 0) Falla("the opening view is not the yard's");
         if (Comando()->m_iEscenario == 0) Falla("COMANDO stands in the yard");
         if (Supra()->GetActual()) Falla("a squad member is selected at the start");
         if (EnPantalla(Control(0, ELEM_CUADERNO))) Falla("the notebook's button is offered without a notebook");
         const ControlTerminal* cara = Control(0, ELEM_CARACOMANDO);
         const auto* v = dynamic_cast<const VentanaControlTerminalCara*>(cara->m_pVentana);
         const TRect r = Rect(cara);
         const float f = v && v->m_pCara ? Mostrado(Captura(), v->m_pCara->m_pGraficoCara, r.x + 6, r.y) : 0;
         if (f < 0.95f) Falla("COMANDO's face is not on the presented frame (" + std::to_string(f) + ")");
         if (r.x < 0 || r.y < 0 || r.x + r.ancho > kAncho || r.y + r.alto > kAlto) Falla("the face leaves the screen");
         const TPunto c = Centro(cara);
         g.Mueve(c.x, c.y);
       }},
      {"a click on his face", Siempre, Clic},
      // He is selected, the view is his house's and shows him; his face is whole in the bar.
      {"COMANDO selected and in view",
       [] {
         const SubInterfazMochila* m = SuMochila();
         return m && Supra()->GetActual() == m && Visor()->GetEscenario() == Comando()->m_iEscenario;
       },
       [&] {
         if (!g_pJuego->GetGVentanasVisor()->BichoVisible(Comando())) Falla("the view does not show COMANDO");
         const ControlTerminal* c = Control(0, ELEM_CARASELECCIONADA);
         const auto* v = c ? dynamic_cast<const VentanaControlTerminalSecuencia*>(c->m_pVentana) : nullptr;
         const GEGrafico* cara = v && v->m_pElemento ? v->m_pElemento->m_pGrafico : nullptr;
         if (!EnPantalla(c) || !cara) return Falla("no selected face in the bar");
         const int x0 = v->m_pElemento->m_nX - cara->m_iHotX, y0 = v->m_pElemento->m_nY - cara->m_iHotY;
         if (x0 < 0 || y0 < kAlto - 48 || x0 + int(cara->m_uAncho) > kAncho || y0 + int(cara->m_uAlto) > kAlto)
           Falla("the selected face is not whole in the bar: " + std::to_string(x0) + "," + std::to_string(y0) + " " +
                 std::to_string(cara->m_uAncho) + "x" + std::to_string(cara->m_uAlto));
         const float f = Mostrado(Captura(), cara, v->m_pElemento->m_nX, v->m_pElemento->m_nY);
         if (f < 0.9f) Falla("the selected face is not on the presented frame (" + std::to_string(f) + ")");
         if (!PuntoCesped(60, g.xCesped, g.yCesped, g.vDestino)) return Falla("no lawn beside COMANDO in the view");
         g.vInicio = Comando()->m_Pos.vPos;
         g.Mueve(g.xCesped, g.yCesped);
       }},
      {"a click on the lawn", Siempre, Clic},
      {"he walks there",
       [&] { return Distancia(Comando()->m_Pos.vPos, g.vDestino) < 12; },
       [&] {
         const TPunto c = Centro(Control(SuMochila()->GetDueno(), IdElementoDeToken("CUCHILLO")));
         g.Mueve(c.x, c.y);
       }},
      {"a click on the knife", Siempre, Clic},
      // The knife is chosen: its cursor is current; a right click on the lawn lets it go.
      {"the knife is chosen",
       [] { return SuMochila()->GetItemActual() != nullptr; },
       [&] {
         if (SuMochila()->GetIdCursor() != 9) Falla("the knife's cursor is not current");
         g.Mueve(g.xCesped, g.yCesped);
       }},
      {"a right click on the lawn", Siempre, [&] { g.Clic(3); }},
      {"the knife is let go",
       [] { return SuMochila()->GetItemActual() == nullptr; },
       [&] {
         if (SuMochila()->GetIdCursor() != 1) Falla("he is not back to walking");
         const ControlTerminal* rec = Control(SuMochila()->GetDueno(), SubInterfazMochila::ELEM_RECBATCH_MOCHILA);
         g.recReposo = Captura();
         const TPunto c = Centro(rec);
         g.Mueve(c.x, c.y);
       }},
      // The record button: lit while it records, the clicks kept, the play button then walks them.
      {"a click on record", Siempre, Clic},
      {"recording",
       [] { return SuMochila()->GetModoBatch() == SubInterfazMochila::BATCH_GRABANDO; },
       [&] {
         if (!PuntoCesped(30, g.xCesped2, g.yCesped2, g.vSegundo)) return Falla("no second lawn point");
         g.vInicio = Comando()->m_Pos.vPos;
         g.Mueve(g.xCesped2, g.yCesped2);
       }},
      {"a recorded click", Siempre, Clic},
      {"the record shows",
       [] { return SuMochila()->GetAliado() && SuMochila()->GetAliado()->GetCola().size() == 1; },
       [&] {
         const Foto f = Captura();
         const ControlTerminal* rec = Control(SuMochila()->GetDueno(), SubInterfazMochila::ELEM_RECBATCH_MOCHILA);
         const TRect r = Rect(rec);
         int distintos = 0;
         for (int y = r.y; y < r.y + r.alto; ++y)
           for (int x = r.x; x < r.x + r.ancho; ++x) distintos += f.at(x, y) != g.recReposo.at(x, y);
         if (distintos < r.ancho * r.alto / 8) Falla("the record button does not light while it records");
         if (!EnPantalla(Control(0, ELEM_PLAYBATCHGLOBAL))) Falla("the global play button does not show the kept order");
         if (Distancia(Comando()->m_Pos.vPos, g.vInicio) > 1) Falla("a recorded click walked COMANDO");
         const TPunto c = Centro(rec);
         g.Mueve(c.x, c.y);
       }},
      {"record again ends it", Siempre, Clic},
      {"the play button shows",
       [] { return EnPantalla(Control(SuMochila()->GetDueno(), SubInterfazMochila::ELEM_PLAYBATCH_MOCHILA)); },
       [&] {
         const TPunto c = Centro(Control(SuMochila()->GetDueno(), SubInterfazMochila::ELEM_PLAYBATCH_MOCHILA));
         g.Mueve(c.x, c.y);
       }},
      {"a click on play", Siempre, Clic},
      {"the kept order walks him", [&] { return Distancia(Comando()->m_Pos.vPos, g.vSegundo) < 12; },
       [&] {
         g.Mueve(g.xCesped, g.yCesped);
         g.x.FakeKeyEvent(g.dpy, g.x.KeysymToKeycode(g.dpy, XK_Tab), 1, 0);
         g.x.Sync(g.dpy, 0);
       }},
      // The sensitive key held: over the door a cursor of its own, over the lawn another.
      {"a door in view under the sensitive cursor",
       [&] { return SuMochila()->GetIdCursor() == 2 && PuntoPuerta(g.xPuerta, g.yPuerta); },
       [&] { g.Mueve(g.xPuerta, g.yPuerta); }},
      {"over the door",
       [] { return g_pGestorAplicacion->GetCursorActual() != 0; },
       [&] {
         g.iCursorPuerta = g_pGestorAplicacion->GetCursorActual();
         g.puerta = Captura();
         g.Mueve(g.xCesped, g.yCesped);
       }},
      {"over the lawn",
       [&] { return g_pGestorAplicacion->GetCursorActual() != g.iCursorPuerta; },
       [&] {
         g.iCursorCesped = g_pGestorAplicacion->GetCursorActual();
         // The door's cursor is a picture of its own, and the presented frame showed it there.
         const GEGrafico* puerta = GraficoCursor(g.iCursorPuerta);
         const GEGrafico* flecha = GraficoCursor(0);
         if (!puerta || !flecha || puerta->m_uAncho <= flecha->m_uAncho) Falla("the door's cursor carries no tag");
         g.puerta.xRaton = g.puerta.yRaton = -1000;
         const float f = Mostrado(g.puerta, puerta, g.xPuerta, g.yPuerta, 0xFFFF);
         if (f < 0.8f) Falla("the door cursor's tag is not on the presented frame (" + std::to_string(f) + ")");
         g.x.FakeKeyEvent(g.dpy, g.x.KeysymToKeycode(g.dpy, XK_Tab), 0, 0);
         g.x.Sync(g.dpy, 0);
         g.Tecla(XK_0);
       }},
      // The key 0: no one selected, his backpack and face off the bar; the squad's faces stay.
      {"deselected",
       [] { return !Supra()->GetActual(); },
       [&] {
         const Foto f = Captura();
         const ControlTerminal* mochila = Control(SuMochila()->GetDueno(), ELEM_MOCHILA);
         if (EnPantalla(mochila) || NoFondo(f, Rect(mochila)) > 0) Falla("his backpack stays on the bar");
         if (EnPantalla(Control(0, ELEM_CARASELECCIONADA))) Falla("his face stays in the bar");
         if (!EnPantalla(Control(0, ELEM_CARACOMANDO))) Falla("the squad's face goes");
         g.Tecla(XK_F1);
       }},
      {"the help", [] { return g_pGestorAplicacion->GetEstado() == ESTADO_AYUDA; }, [] {}},
      {"the help shown",
       Siempre,
       [&] {
         GELibreriaGrafica lib;
         if (lib.CargaJPEG("DATA\\MENUS\\AYUDA.JPG", "AYUDA") != 0) return Falla("no help picture in the sample");
         const GEGrafico* a = lib.GetGrafico("AYUDA");
         if (!a || a->m_uAncho != kAncho || a->m_uAlto != kAlto) return Falla("the help picture is not 640 x 480");
         const float f = Mostrado(Captura(), a, 0, 0);
         if (f < 0.99f) Falla("the presented frame is not the help picture (" + std::to_string(f) + ")");
         g.Tecla(XK_Escape);
       }},
      {"back in the game", EnJuego, [] {}},
  };
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
  for (const std::string& f : g.fallos) ADD_FAILURE() << f;
  ASSERT_EQ(g.i, g.pasos.size()) << "stopped before: " << g.PasoPendiente();
  EXPECT_NE(g.iCursorPuerta, g.iCursorCesped) << "the door's cursor and the lawn's";
  std::printf("[ played by the pointer on a display ]\n");
}

// The play above in a child process of this test program whose window stands on a private Xvfb.
TEST(BarraRatonX, ANewPlayerPlaysTheBarByThePointerOnAVirtualXServer) {
  if (!test_support::XvfbPrivado::Disponible()) GTEST_SKIP() << "no Xvfb (scripts/setup.sh installs xvfb)";
  int estado = 0;
  std::string salida;
  const std::string lineas = guion_raton::CorreEnXvfb(
      "BarraRaton.ANewPlayerFindsSelectsAndWalksComandoByThePointerAndOpensTheHelp", estado, salida);
  if (estado == -1 && salida.empty()) GTEST_SKIP() << "Xvfb did not start: no X server for the play";
  EXPECT_EQ(estado, 0) << lineas;
  EXPECT_NE(salida.find("[ played by the pointer on a display ]"), std::string::npos) << lineas;
  EXPECT_NE(salida.find("[  PASSED  ] 1 test"), std::string::npos) << lineas;
}

}  // namespace

}  // namespace VELTA_UNICO
