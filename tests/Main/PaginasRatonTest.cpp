// The menus as a new user meets them: the real program on a copy of the sample data, its window on
// a private virtual X server, driven by that server's own pointer and keyboard events (XTest):
// the main menu, a new profile named by typing, the campaign list, the difficulty, the sample
// mission, its in-game menu (Esc, the game's one way in), a save and its load. Every button is
// reached by a click on the place its page gives it. Each page is read from the presented frame:
// outside its controls the frame is the page's own background (so nothing of an earlier page
// survives, its title band included), its title band differs from the page before, its graphic
// buttons show a labelled resting look and a different lit look under the pointer, and the row of
// the typed name shows that name alone. The loaded world is the one that was saved.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "AppWindow/AppWindow.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaLista.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mision/Perfiles.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Window.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"
#include "Support/XvfbPrivado.h"
#include "VistaMuestra.h"
// Last: Xlib's macros (None, True...) would clash with the headers above.
#include "GuionRaton.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
using namespace vista_muestra;

namespace {

constexpr int kAncho = 640, kAlto = 480;
// The band where every page's background has its title.
constexpr int kTituloY = 16, kTituloAlto = 48;
// Around the pointer the game's cursor may be drawn.
constexpr int kLadoCursor = 48;

// A presented frame, the pointer's place when it was taken and the page then shown.
struct Foto {
  std::vector<uint16_t> px;
  int xRaton = -1000, yRaton = -1000;
  std::string sPagina;
  uint16_t at(int x, int y) const { return px[size_t(y * kAncho + x)]; }
  bool Leida() const { return px.size() == size_t(kAncho * kAlto); }
  bool BajoCursor(int x, int y) const {
    return x >= xRaton - kLadoCursor / 2 && x < xRaton + kLadoCursor && y >= yRaton - kLadoCursor / 2 &&
           y < yRaton + kLadoCursor;
  }
};

// The menu walk's script: the pages checked, the world saved and loaded, the chosen profile and slot.
struct Guion : guion_raton::Guion {
  std::vector<std::string> paginas;  // the pages checked, in order
  Foto anterior;                     // the last page checked
  uint64_t uSumaGrabada = 0, uSumaCargada = 0;
  bool bEsperaCarga = false, bGancho = false;
  bool (*fnAvanzaAntes)() = nullptr;
  int32_t iPerfil = -1, iSlot = -1;
};
Guion* g_pGuion = nullptr;

void Falla(const std::string& s) { g_pGuion->Falla(s); }


Foto Captura() {
  Foto f;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAncho, kAlto, f.px)) f.px.clear();
  f.xRaton = g_pGuion->xRaton, f.yRaton = g_pGuion->yRaton;
  const PaginaMenu* p = PaginaMostrada();
  f.sPagina = p ? p->GetClase() : EnJuego() ? "juego" : "?";
  return f;
}

// --- the X server's input ---------------------------------------------------------------------

void Mueve(int x, int y) { g_pGuion->Mueve(x, y); }
void Boton(unsigned int b) { g_pGuion->Clic(b); }
void TeclaX(KeySym k) { g_pGuion->Tecla(k); }
void Teclea(const char* sz) { g_pGuion->Teclea(sz); }

TPunto Centro(const Ventana* v) {
  const TRect& r = v->GetRect();
  return {r.x + r.ancho / 2, r.y + r.alto / 2};
}

// --- what a page shows ------------------------------------------------------------------------

// The page's background as the game draws it, on a frame of its own.
std::vector<uint16_t> Fondo(const PaginaMenu& p) {
  const GEGrafico* g = p.GetHost() ? p.GetHost()->GetGraficoFondo() : nullptr;
  if (!g) return {};
  prueba::SuperficiePrueba sup(kAncho, kAlto);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0);
  ctx.DibujaGrafico(g->m_iHotX, g->m_iHotY, g, 0, nullptr, 1, 32, nullptr, 0);
  std::vector<uint16_t> px(size_t(kAncho * kAlto));
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x) px[size_t(y * kAncho + x)] = sup.at(x, y);
  return px;
}

bool Dentro(const TRect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.ancho && y < r.y + r.alto; }

// Pixels of a box of the frame that differ from the background, the pointer's surroundings left out.
int Distintos(const Foto& f, const std::vector<uint16_t>& fondo, const TRect& r) {
  int n = 0;
  for (int y = std::max(0, r.y); y < std::min(kAlto, r.y + r.alto); ++y)
    for (int x = std::max(0, r.x); x < std::min(kAncho, r.x + r.ancho); ++x)
      n += !f.BajoCursor(x, y) && f.at(x, y) != fondo[size_t(y * kAncho + x)];
  return n;
}

int Colores(const std::vector<uint16_t>& px, const TRect& r) {
  std::set<uint16_t> c;
  for (int y = r.y; y < r.y + r.alto; ++y)
    for (int x = r.x; x < r.x + r.ancho; ++x) c.insert(px[size_t(y * kAncho + x)]);
  return int(c.size());
}

// The shown page, read from the presented frame: outside its controls the frame is its
// background; its title band is its own and differs from the last page's; each graphic button
// rests labelled on the background; a list's area below its rows is background.
void CompruebaPagina(const char* szQue) {
  Guion& g = *g_pGuion;
  const PaginaMenu* p = PaginaMostrada();
  const Foto f = Captura();
  const std::string que = std::string(szQue) + " (" + f.sPagina + ")";
  g.paginas.push_back(f.sPagina);
  if (!f.Leida()) return Falla(que + ": the presented frame could not be read");
  const TRect titulo{0, kTituloY, kAncho, kTituloAlto};
  if (g.anterior.Leida()) {
    int iguales = 0;
    for (int y = titulo.y; y < titulo.y + titulo.alto; ++y)
      for (int x = 0; x < kAncho; ++x) iguales += f.at(x, y) == g.anterior.at(x, y);
    if (iguales == kAncho * kTituloAlto) Falla(que + ": its title band is the page's before (" + g.anterior.sPagina + ")");
  }
  g.anterior = f;
  // The main menu's look is its screen's own (an animation): only its title band is compared.
  if (!p || dynamic_cast<const PaginaMenuPrincipal*>(p)) return;
  const std::vector<uint16_t> fondo = Fondo(*p);
  if (fondo.empty()) return Falla(que + ": no background");
  if (Colores(fondo, titulo) < 2) Falla(que + ": no title on the background");
  int fuera = 0, enTitulo = 0, xPrimero = -1, yPrimero = -1;
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x) {
      bool bControl = f.BajoCursor(x, y);
      for (int32_t k = 0; k < p->NumHijos() && !bControl; ++k)
        if (const Ventana* h = p->GetHijo(k)) bControl = Dentro(h->GetRect(), x, y);
      if (bControl || f.at(x, y) == fondo[size_t(y * kAncho + x)]) continue;
      if (fuera++ == 0) xPrimero = x, yPrimero = y;
      enTitulo += Dentro(titulo, x, y);
    }
  if (fuera > 0)
    Falla(que + ": " + std::to_string(fuera) + " pixels outside the controls are not the page's background (" +
          std::to_string(enTitulo) + " in the title band), the first at " + std::to_string(xPrimero) + "," +
          std::to_string(yPrimero));
  for (int32_t k = 0; k < p->NumHijos(); ++k) {
    const Ventana* h = p->GetHijo(k);
    if (const auto* b = dynamic_cast<const VentanaBoton*>(h); b && b->GetGrafico()) {
      // A resting button: the background's framed, labelled box; nothing of it drawn by the button.
      if (Colores(fondo, b->GetRect()) < 3)
        Falla(que + ": a button at " + std::to_string(b->GetRect().x) + "," + std::to_string(b->GetRect().y) +
              " has no labelled look on the background");
    }
    if (const auto* l = dynamic_cast<const VentanaLista*>(h)) {
      const TRect& r = l->GetRect();
      const int32_t alto = l->NumFilas() * l->m_nAltoFila;
      if (alto < r.alto && Distintos(f, fondo, TRect{r.x, r.y + alto, r.ancho, r.alto - alto}) > 0)
        Falla(que + ": the list's area below its " + std::to_string(l->NumFilas()) + " rows is not the background");
    }
  }
}

// The pointer over a graphic button lights it: its box differs from its resting look.
void CompruebaLuz(const char* szQue, const VentanaBoton* b) {
  const PaginaMenu* p = PaginaMostrada();
  const Foto f = Captura();
  if (!p || !b || !f.Leida()) return Falla(std::string(szQue) + ": nothing to light");
  const std::vector<uint16_t> fondo = Fondo(*p);
  const TRect& r = b->GetRect();
  const int n = fondo.empty() ? 0 : Distintos(f, fondo, r);
  if (n < r.ancho * r.alto / 4)
    Falla(std::string(szQue) + ": the lit button differs from its resting look in " + std::to_string(n) + " pixels only");
}

// The new profile's row while its name is typed: the name and the cursor, then nothing but the
// background to the row's end (where an earlier text would show through).
void CompruebaFilaEditada(const char* szNombre) {
  const auto* p = Mostrada<PaginaJugadores>();
  VentanaLista* l = p ? p->GetLista() : nullptr;
  const FilaLista* fila = l ? l->m_pFilaEditada : nullptr;
  const Foto f = Captura();
  if (!fila || !f.Leida()) return Falla("the edited row: no row or frame");
  const std::vector<uint16_t> fondo = Fondo(*p);
  int32_t iFila = 0;
  while (iFila < l->NumFilas() && l->GetFila(iFila) != fila) ++iFila;
  const TRect& r = l->GetRect();
  const int32_t y = r.y + (iFila - l->m_nPrimera) * l->m_nAltoFila;
  const GEFuente* fuente = paginas::FuenteListas();
  const int32_t ancho = fuente ? fuente->GetAnchoTexto(szNombre) + fuente->GetAnchoTexto("_") : 0;
  const int32_t x0 = r.x + 4;
  if (Distintos(f, fondo, TRect{x0, y, ancho, l->m_nAltoFila}) == 0) Falla("the typed name is not drawn");
  // The profile's id is drawn 265 pixels to the right; the name's room ends before it.
  const int n = Distintos(f, fondo, TRect{x0 + ancho, y, 260 - ancho, l->m_nAltoFila});
  if (n > 0) Falla("the typed name's row shows " + std::to_string(n) + " pixels of something else after the name");
}

// --- the script -------------------------------------------------------------------------------

bool AvanzaMundo();

// One step per frame (the script's rules: guion_raton::Guion::Avanza); the world's step gate is
// watched from the first frame, by which the program has wired its services.
void PorFrame(int32_t) {
  Guion& g = *g_pGuion;
  if (g.bTerminado) return;
  if (!g.bGancho) {
    g.bGancho = true;
    g.fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
    g_ServiciosMision.fnPuedeAvanzarMundo = AvanzaMundo;
  }
  if (g.Avanza(g_pGestorAplicacion && g_pGestorAplicacion->GetComandoPendiente())) PideFinPrograma();
}

// The first ask of the world's step gate after the load was chosen sees the loaded world as read.
bool AvanzaMundo() {
  Guion& g = *g_pGuion;
  // Asked while the file is read (the menu still shown) it is not yet the loaded world.
  if (g.bEsperaCarga && g_pMundo && EnJuego()) {
    g.uSumaCargada = SumaMundo(*g_pMundo);
    g.bEsperaCarga = false;
  }
  return g.fnAvanzaAntes ? g.fnAvanzaAntes() : true;
}

std::string Lee(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Pointer steps: to a control's middle (where the next frame shows it lit), then a click there.
void Apunta(const Ventana* v) {
  if (!v) return Falla("no control to point at");
  const TPunto c = Centro(v);
  Mueve(c.x, c.y);
}

class PaginasRaton : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    setenv("VELTA_QUIT_AFTER_FRAMES", "4000", 1);
    g_pGuion = &guion;
    g_pfnTrasFrame = PorFrame;
  }
  void TearDown() override {
    if (guion.bGancho) g_ServiciosMision.fnPuedeAvanzarMundo = guion.fnAvanzaAntes;
    g_pfnTrasFrame = nullptr;
    g_pGuion = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
  Guion guion;
};

// The walk itself, run by the test below in a child process whose window stands on its own Xvfb.
TEST_F(PaginasRaton, ThePointerWalksTheMenusIntoTheSampleMissionSavesAndLoads) {
  if (!guion_raton::EnPantallaX()) GTEST_SKIP() << "needs an X display: PaginasRatonX runs it on a private Xvfb";
  Guion& g = guion;
  ASSERT_TRUE(g.Abre()) << "the display, libX11.so.6 and libXtst.so.6 (Debian libx11-6, libxtst6)";

  auto En = [](const char* szClase) {
    return [szClase] {
      const PaginaMenu* p = PaginaMostrada();
      return p && std::strcmp(p->GetClase(), szClase) == 0;
    };
  };
  auto Siempre = [] { return true; };
  auto Clic = [] { Boton(1); };
  std::string sAntesCarga;
  g.pasos = {
      // The window is found and takes the keyboard; the pointer rests away from every control.
      {"the main menu",
       En("PaginaMenuPrincipal"),
       [&] {
         if (!g.BuscaVentana(kAncho)) return Falla("the program's window is not on the display");
         Mueve(600, 90);
       }},
      {"main menu read", Siempre, [] { CompruebaPagina("main menu"); }},
      {"single player", Siempre, [] { Apunta(Mostrada<PaginaMenuPrincipal>()->GetBoton(PaginaMenuPrincipal::SOLO)); }},
      {"single player pressed", Siempre, Clic},
      {"profiles", En("PaginaJugadores"), [] { Mueve(600, 90); }},
      {"profiles read", Siempre, [] { CompruebaPagina("profiles"); }},
      {"to new", Siempre, [] { Apunta(Mostrada<PaginaJugadores>()->GetBoton(PaginaJugadores::NUEVO)); }},
      {"new lit", Siempre, [] { CompruebaLuz("new", Mostrada<PaginaJugadores>()->GetBoton(PaginaJugadores::NUEVO)); }},
      {"new pressed", Siempre, Clic},
      {"its name typed",
       [] {
         auto* p = Mostrada<PaginaJugadores>();
         return p && p->GetLista() && p->GetLista()->m_pFilaEditada;
       },
       [] {
         Mueve(600, 90);
         Teclea("Ana");
       }},
      {"the typed name's row",
       [] {
         auto* p = Mostrada<PaginaJugadores>();
         const FilaLista* f = p && p->GetLista() ? p->GetLista()->m_pFilaEditada : nullptr;
         return f && f->GetEditor() && std::strcmp(f->GetEditor()->GetTexto(), "Ana") == 0;
       },
       [] { CompruebaFilaEditada("Ana"); }},
      // Accept ends the edit, keeps the name and chooses the profile.
      {"to accept", Siempre, [] { Apunta(Mostrada<PaginaJugadores>()->GetBoton(PaginaJugadores::ACEPTAR)); }},
      {"accept pressed",
       [&] {
         auto* p = Mostrada<PaginaJugadores>();
         auto* f = p && p->GetLista() ? static_cast<FilaPerfil*>(p->GetLista()->GetSeleccionada()) : nullptr;
         if (f) g.iPerfil = f->m_iId;
         return f != nullptr;
       },
       Clic},
      {"campaign", En("PaginaMisiones"), [] { Mueve(600, 90); }},
      {"campaign read",
       [&] {
         const CPerfil* p = g_pPerfiles ? g_pPerfiles->GetPerfil(g.iPerfil) : nullptr;
         if (!p || p->m_sNombre != "Ana") Falla("the new profile is not named Ana");
         return true;
       },
       [] { CompruebaPagina("campaign"); }},
      {"to MUESTRA",
       [] {
         auto* p = Mostrada<PaginaMisiones>();
         auto* f = p && p->GetLista() ? static_cast<FilaMision*>(p->GetLista()->GetFila(0)) : nullptr;
         return f && f->m_sNombre == "MUESTRA";
       },
       [] {
         const TRect& r = Mostrada<PaginaMisiones>()->GetLista()->GetRect();
         Mueve(r.x + 40, r.y + Mostrada<PaginaMisiones>()->GetLista()->m_nAltoFila / 2);
       }},
      {"MUESTRA chosen", Siempre, Clic},
      {"to start", Siempre, [] { Apunta(Mostrada<PaginaMisiones>()->GetEmpezar()); }},
      {"start lit", Siempre, [] { CompruebaLuz("start", Mostrada<PaginaMisiones>()->GetEmpezar()); }},
      {"start pressed", Siempre, Clic},
      {"difficulty", En("PaginaDificultad"), [] { Mueve(600, 90); }},
      {"difficulty read", Siempre, [] { CompruebaPagina("difficulty"); }},
      {"to easy", Siempre, [] { Apunta(Mostrada<PaginaDificultad>()->GetBoton(0)); }},
      {"easy lit", Siempre, [] { CompruebaLuz("easy", Mostrada<PaginaDificultad>()->GetBoton(0)); }},
      {"easy pressed", Siempre, Clic},
      // The game's own way to its menu is the Esc key.
      {"the mission runs", EnJuego, [&] { g.anterior = Captura(); }},
      {"Esc", Siempre, [] { TeclaX(XK_Escape); }},
      {"in-game menu", En("PaginaInGame"), [] { Mueve(600, 90); }},
      {"in-game menu read", Siempre, [] { CompruebaPagina("in-game menu"); }},
      {"to save", Siempre, [] { Apunta(Mostrada<PaginaInGame>()->GetBoton(PaginaInGame::GRABAR)); }},
      {"save lit", Siempre, [] { CompruebaLuz("save", Mostrada<PaginaInGame>()->GetBoton(PaginaInGame::GRABAR)); }},
      {"save pressed", Siempre, Clic},
      {"save page", En("PaginaGrabarPartida"), [] { Mueve(600, 90); }},
      {"save page read", Siempre, [] { CompruebaPagina("save page"); }},
      // The second slot's row, then the save button opens its name.
      {"to slot 1",
       [] { return Mostrada<PaginaGrabarPartida>()->GetLista()->NumFilas() > 1; },
       [] {
         VentanaLista* l = Mostrada<PaginaGrabarPartida>()->GetLista();
         Mueve(l->GetRect().x + 40, l->GetRect().y + (1 - l->m_nPrimera) * l->m_nAltoFila + l->m_nAltoFila / 2);
       }},
      {"slot 1 chosen", Siempre, Clic},
      {"to the save button",
       [&] {
         auto* f = static_cast<FilaPartida*>(Mostrada<PaginaGrabarPartida>()->GetLista()->GetSeleccionada());
         if (f) g.iSlot = f->m_iSlot;
         return f != nullptr;
       },
       [] { Apunta(Mostrada<PaginaGrabarPartida>()->GetGrabar()); }},
      {"the save button pressed", Siempre, Clic},
      {"the slot's name typed",
       [] { return Mostrada<PaginaGrabarPartida>()->GetLista()->m_pFilaEditada != nullptr; },
       [] {
         Teclea("Uno");
         TeclaX(XK_Return);
       }},
      {"written",
       [&] {
         CPerfil* p = g_pPerfiles ? g_pPerfiles->GetPerfil(g.iPerfil) : nullptr;
         const TPartidaGuardada* s = p ? p->GetPartida(g.iSlot) : nullptr;
         if (!s || s->sNombre != "Uno" || !g_pMundo) return false;
         // The menu holds the world still: this is the world the slot holds.
         g.uSumaGrabada = SumaMundo(*g_pMundo);
         return true;
       },
       [] { Boton(3); }},
      {"back on the in-game menu", En("PaginaInGame"), [] { Mueve(600, 90); }},
      {"in-game menu read again", Siempre, [] { CompruebaPagina("in-game menu again"); }},
      {"to load", Siempre, [] { Apunta(Mostrada<PaginaInGame>()->GetBoton(PaginaInGame::CARGAR)); }},
      {"load pressed", Siempre, Clic},
      {"load page", En("PaginaCargarPartida"), [] { Mueve(600, 90); }},
      {"load page read", Siempre, [] { CompruebaPagina("load page"); }},
      {"to the slot",
       [&] { return Mostrada<PaginaCargarPartida>()->GetLista()->NumFilas() > g.iSlot; },
       [&] {
         VentanaLista* l = Mostrada<PaginaCargarPartida>()->GetLista();
         Mueve(l->GetRect().x + 40, l->GetRect().y + (g.iSlot - l->m_nPrimera) * l->m_nAltoFila + l->m_nAltoFila / 2);
       }},
      {"the slot chosen", Siempre, Clic},
      {"to the load button",
       [&] {
         auto* f = static_cast<FilaPartida*>(Mostrada<PaginaCargarPartida>()->GetLista()->GetSeleccionada());
         return f && f->m_iSlot == g.iSlot;
       },
       [] { Apunta(Mostrada<PaginaCargarPartida>()->GetEmpezar()); }},
      {"loaded",
       Siempre,
       [&] {
         g.bEsperaCarga = true;
         Boton(1);
       }},
      {"the loaded game runs", [&] { return EnJuego() && !g.bEsperaCarga; }, [] {}},
  };

  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -PruebasMaltesk"), 0);
  for (const std::string& f : g.fallos) ADD_FAILURE() << f;
  ASSERT_EQ(g.i, g.pasos.size()) << "stopped before: " << (g.i < g.pasos.size() ? g.pasos[g.i].szQue : "");
  const std::vector<std::string> esperadas = {"PaginaMenuPrincipal", "PaginaJugadores",     "PaginaMisiones",
                                              "PaginaDificultad",    "PaginaInGame",        "PaginaGrabarPartida",
                                              "PaginaInGame",        "PaginaCargarPartida"};
  EXPECT_EQ(g.paginas, esperadas);

  // The loaded world is the saved one.
  EXPECT_NE(g.uSumaGrabada, 0u);
  EXPECT_EQ(g.uSumaCargada, g.uSumaGrabada) << "the world's checksum at the save and after the load";
  char sz[64];
  std::snprintf(sz, sizeof sz, "P%04d%03d.SAV", g.iPerfil, g.iSlot);
  const fs::path sav = dir / "OUTPUT" / sz;
  ASSERT_TRUE(fs::exists(sav)) << sav;
  const std::string orden = std::string(VELTA_TOOL) + " save dump " + sav.string() + " > " + (dir / "dump.txt").string();
  EXPECT_EQ(std::system(orden.c_str()), 0);
  EXPECT_NE(Lee(dir / "dump.txt").find("mission \"MUESTRA\"\n"), std::string::npos) << Lee(dir / "dump.txt");
  std::printf("[ walked by the pointer on a display ]\n");
}

// The page's first graphic button (the tutorial list's start).
const VentanaBoton* PrimerBoton(const PaginaMenu* p) {
  for (int32_t k = 0; p && k < p->NumHijos(); ++k)
    if (const auto* b = dynamic_cast<const VentanaBoton*>(p->GetHijo(k))) return b;
  return nullptr;
}

// Pixels of the desk's middle, where the hand brings its sheet, that are not the desk's background.
int HojaEnFoto(const Foto& f) {
  const PaginaMenu* p = PaginaMostrada();
  const std::vector<uint16_t> fondo = p ? Fondo(*p) : std::vector<uint16_t>{};
  return fondo.empty() || !f.Leida() ? -1 : Distintos(f, fondo, TRect{200, 160, 240, 240});
}

// A tutorial from the main menu to its end by the pointer: the Tutorial entry, the fifth row, the
// start button, a click on its desk; the demo plays the sample mission and comes back to the desk,
// now on the sixth tutorial with the hand holding its sheet in the presented frame; a right click
// goes back to the list.
TEST_F(PaginasRaton, ThePointerTakesATutorialToItsEndAndBackToTheDesk) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::strcmp(driver, "x11") != 0 || !std::getenv("DISPLAY"))
    GTEST_SKIP() << "needs an X display: PaginasRatonX runs it on a private Xvfb";
  for (const auto& f : fs::directory_iterator(fs::path(VELTA_RUN_DIR) / "OUTPUT"))
    if (f.path().extension() == ".ROL") fs::copy_file(f.path(), dir / "OUTPUT" / f.path().filename());
  Guion& g = guion;
  ASSERT_TRUE(g.Abre()) << "the display, libX11.so.6 and libXtst.so.6 (Debian libx11-6, libxtst6)";
  auto En = [](const char* szClase) {
    return [szClase] {
      const PaginaMenu* p = PaginaMostrada();
      return p && std::strcmp(p->GetClase(), szClase) == 0;
    };
  };
  auto Siempre = [] { return true; };
  auto Clic = [] { Boton(1); };
  auto Escritorio = [] { return Mostrada<PaginaEscritorioTutorial>(); };
  bool bDemo = false;
  int iHoja = -1;
  g.pasos = {
      {"the main menu",
       En("PaginaMenuPrincipal"),
       [&] {
         if (!g.BuscaVentana(kAncho)) return Falla("the program's window is not on the display");
         Mueve(600, 90);
       }},
      {"to Tutorial", Siempre, [] { Apunta(Mostrada<PaginaMenuPrincipal>()->GetBoton(PaginaMenuPrincipal::TUTORIAL)); }},
      {"Tutorial pressed", Siempre, Clic},
      {"the list", En("PaginaTutoriales"), [] { Mueve(600, 90); }},
      {"the list read", Siempre, [] { CompruebaPagina("tutorial list"); }},
      {"to the fifth tutorial",
       [] { return Mostrada<PaginaTutoriales>()->GetLista()->NumFilas() == 17; },
       [] {
         VentanaLista* l = Mostrada<PaginaTutoriales>()->GetLista();
         Mueve(l->GetRect().x + 40, l->GetRect().y + (5 - l->m_nPrimera) * l->m_nAltoFila + l->m_nAltoFila / 2);
       }},
      {"the fifth chosen", Siempre, Clic},
      {"to start", [] { return Mostrada<PaginaTutoriales>()->GetLista()->GetSeleccionada() != nullptr; },
       [] { Apunta(PrimerBoton(Mostrada<PaginaTutoriales>())); }},
      {"start pressed", Siempre, Clic},
      {"its desk", [&] { return Escritorio() && Escritorio()->GetObjetivo() == 4; }, [] { Mueve(600, 200); }},
      {"its desk read", Siempre, [] { CompruebaPagina("the fifth tutorial's desk"); }},
      {"a click starts the demo", Siempre, Clic},
      {"the demo plays", [&] { return bDemo = bDemo || EnJuego(); }, [] {}},
      {"back on the desk",
       [&] { return Escritorio() && Escritorio()->GetObjetivo() == 5 && Escritorio()->GetActual() == 4; },
       [] {}},
      {"the sheet read",
       Siempre,
       [&] {
         const Foto f = Captura();
         iHoja = HojaEnFoto(f);
         g.paginas.push_back(f.sPagina);
       }},
      {"a right click", Siempre, [] { Boton(3); }},
      {"the list again", En("PaginaTutoriales"), [] {}},
  };

  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -PruebasMaltesk"), 0);
  for (const std::string& f : g.fallos) ADD_FAILURE() << f;
  ASSERT_EQ(g.i, g.pasos.size()) << "stopped before: " << (g.i < g.pasos.size() ? g.pasos[g.i].szQue : "");
  const std::vector<std::string> esperadas = {"PaginaTutoriales", "PaginaEscritorioTutorial", "PaginaEscritorioTutorial"};
  EXPECT_EQ(g.paginas, esperadas);
  EXPECT_TRUE(bDemo);
  EXPECT_GT(iHoja, 240 * 240 * 9 / 10) << "the sheet on the sixth tutorial's desk";
  std::printf("[ walked by the pointer on a display ]\n");
}

// Runs one walk of this file in a child process of this test program whose window stands on a
// private Xvfb. Skipped where no X server can be started.
void CorreEnXvfb(const char* szPrueba) {
  if (!test_support::XvfbPrivado::Disponible()) GTEST_SKIP() << "no Xvfb (scripts/setup.sh installs xvfb)";
  int estado = 0;
  std::string salida;
  const std::string lineas = guion_raton::CorreEnXvfb((std::string("PaginasRaton.") + szPrueba).c_str(), estado, salida);
  if (estado == -1 && salida.empty()) GTEST_SKIP() << "Xvfb did not start: no X server for the pointer walk";
  EXPECT_EQ(estado, 0) << lineas;
  EXPECT_NE(salida.find("[ walked by the pointer on a display ]"), std::string::npos) << lineas;
  EXPECT_NE(salida.find("[  PASSED  ] 1 test"), std::string::npos) << lineas;
}

TEST(PaginasRatonX, TheMenusAreWalkedByThePointerOnAVirtualXServer) {
  CorreEnXvfb("ThePointerWalksTheMenusIntoTheSampleMissionSavesAndLoads");
}

TEST(PaginasRatonX, ATutorialIsTakenToItsEndByThePointerOnAVirtualXServer) {
  CorreEnXvfb("ThePointerTakesATutorialToItsEndAndBackToTheDesk");
}

}  // namespace

}  // namespace VELTA_UNICO
