// A new player's first mission, in the real program on a copy of the sample data, read from the
// frames it presents (SDL's dummy driver) while injected keys and clicks drive it:
// - the objective and the clue of the sample are read in the book: the help pointer opens it,
//   its mission tab turns to the objectives page, where both texts stand at their lines;
// - a lit text button and a list's selected row are visibly brighter than the others;
// - the in-game menu lights each of its seven buttons in turn; its quick save, and CTRL+S in
//   play, show the save panel while they save and leave it at once;
// - the ending sample's message stands legible on its page, and the score page follows;
// - a first start (no preferences) shows the processor check's own text, and nothing of it is
//   left under the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "AppWindow/AppWindow.h"
#include "AppWindow/EventoInput.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "Interfaz/Manual.h"
#include "Interfaz/ProgresoCarga.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaLista.h"
#include "Juego/Intendencia/Int_InfoJug.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr int kAncho = 640, kAlto = 480;
constexpr uint16_t kCentinela = 0xF81F;  // a colour no text here is drawn in

// --- what the screen shows ------------------------------------------------------------------------

struct Foto {
  std::vector<uint16_t> px;
  uint16_t at(int x, int y) const { return px[size_t(y * kAncho + x)]; }
  bool Leida() const { return px.size() == size_t(kAncho * kAlto); }
};

Foto Captura() {
  Foto f;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAncho, kAlto, f.px)) f.px.clear();
  return f;
}

// A surface of the screen's size holding only what `dibuja` draws (the rest the sentinel).
std::vector<uint16_t> Dibujo(const std::function<void(GEContextoGrafico&)>& dibuja) {
  prueba::SuperficiePrueba sup(kAncho, kAlto);
  sup.llena(kCentinela);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  dibuja(ctx);
  std::vector<uint16_t> px(size_t(kAncho * kAlto));
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x) px[size_t(y * kAncho + x)] = sup.at(x, y);
  return px;
}

// How the frame differs from a reference drawing: every drawn pixel must be in the frame, and
// with `bFondoDistinto` the rest of the drawing's box must not be of the ink colour (so that a
// text drawn over a text shows). Returns the mismatches; `pDibujados` gets the drawn pixels.
int Diferencias(const Foto& f, const std::vector<uint16_t>& ref, uint16_t tinta, bool bFondoDistinto,
                int* pDibujados = nullptr) {
  int x0 = kAncho, y0 = kAlto, x1 = -1, y1 = -1, n = 0, dibujados = 0;
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x)
      if (ref[size_t(y * kAncho + x)] != kCentinela) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++dibujados;
        n += f.at(x, y) != ref[size_t(y * kAncho + x)];
      }
  for (int y = y0; bFondoDistinto && y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += ref[size_t(y * kAncho + x)] == kCentinela && f.at(x, y) == tinta;
  if (pDibujados) *pDibujados = dibujados;
  return n;
}

// The text as the game writes it at (x, y) is in the frame, ink for ink, on a ground of another
// colour; an empty reference (nothing drawn) fails too.
::testing::AssertionResult TextoEn(const Foto& f, const GEFuente* fuente, int x, int y, uint16_t tinta,
                                   const std::string& texto) {
  if (!f.Leida() || !fuente) return ::testing::AssertionFailure() << "no frame or no font";
  const auto ref = Dibujo([&](GEContextoGrafico& c) { c.DibujaTexto(fuente, x, y, tinta, texto.c_str(), 1); });
  int dibujados = 0;
  const int n = Diferencias(f, ref, tinta, true, &dibujados);
  if (dibujados == 0) return ::testing::AssertionFailure() << "'" << texto << "' draws nothing";
  if (n > 0) return ::testing::AssertionFailure() << "'" << texto << "' at " << x << "," << y << ": " << n << " pixels differ";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult GraficoEn(const Foto& f, const GEGrafico* g, int x, int y) {
  if (!f.Leida() || !g) return ::testing::AssertionFailure() << "no frame or no graphic";
  const auto ref =
      Dibujo([&](GEContextoGrafico& c) { c.DibujaGrafico(x + g->m_iHotX, y + g->m_iHotY, g, 0, nullptr, 1, 32, nullptr, 0); });
  const int n = Diferencias(f, ref, 0, false);
  if (n > 0) return ::testing::AssertionFailure() << "the graphic at " << x << "," << y << ": " << n << " pixels differ";
  return ::testing::AssertionSuccess();
}

// The brightest pixel of a box (the sum of its three channels, 8 bits each).
int Brillo(const Foto& f, const TRect& r) {
  int mejor = 0;
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.alto, kAlto); ++y)
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.ancho, kAncho); ++x) {
      const uint16_t p = f.at(x, y);
      mejor = std::max(mejor, ((p >> 11) << 3) + (((p >> 5) & 63) << 2) + ((p & 31) << 3));
    }
  return mejor;
}

// Pixels of a box that differ from the shown menu page's background.
int FueraDelFondo(const Foto& f, const PaginaMenu& p, const TRect& r) {
  const GEGrafico* g = p.GetHost() ? p.GetHost()->GetGraficoFondo() : nullptr;
  if (!g || !f.Leida()) return -1;
  const auto fondo = Dibujo([&](GEContextoGrafico& c) { c.DibujaGrafico(g->m_iHotX, g->m_iHotY, g, 0, nullptr, 1, 32, nullptr, 0); });
  int n = 0;
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.alto, kAlto); ++y)
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.ancho, kAncho); ++x) n += f.at(x, y) != fondo[size_t(y * kAncho + x)];
  return n;
}

// --- the script ------------------------------------------------------------------------------------

struct Paso {
  const char* szQue;
  std::function<bool()> fnListo;
  std::function<void()> fnHaz;
};

struct Guion {
  std::vector<Paso> pasos;
  size_t i = 0;
  int32_t iEspera = 0, iCalma = 0;
  std::string sFallo;
  bool bGancho = false;
  void (*fnBombeaAntes)() = nullptr;
  // The frames presented while a game was saved (read as the save panel was shown).
  std::vector<Foto> guardando;
  bool bTerminado = false;
};
Guion* g_pGuion = nullptr;

platform::Window* VentanaPrograma() { return g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr; }

void Tecla(int vk, bool bAbajo) {
  if (platform::Window* w = VentanaPrograma()) platform::inject::key(*w, vk, bAbajo);
}
void Pulsa(int vk) {
  Tecla(vk, true);
  Tecla(vk, false);
}
void Mueve(int x, int y) {
  if (platform::Window* w = VentanaPrograma()) platform::inject::motion(*w, x, y);
}
void Clic(int x, int y, int boton = 0) {
  platform::Window* w = VentanaPrograma();
  if (!w) return;
  platform::inject::motion(*w, x, y);
  platform::inject::button(*w, boton, true, x, y);
  platform::inject::button(*w, boton, false, x, y);
}

// A save draws its panel and pumps the window's messages after each screen: the presented panel
// is read there.
void BombeaYLee() {
  if (g_pGuion && g_pProgresoCarga && g_pProgresoCarga->GetFase() == 2) g_pGuion->guardando.push_back(Captura());
  if (g_pGuion && g_pGuion->fnBombeaAntes) g_pGuion->fnBombeaAntes();
}

// One step per frame once its condition holds (a pending request of the application manager is
// carried out first) and the frames after the last action have passed; 900 frames of waiting fail
// (the processor check alone plays 500).
void PorFrame(int32_t) {
  Guion& g = *g_pGuion;
  if (g.bTerminado) return;
  if (!g.bGancho) {
    g.bGancho = true;
    g.fnBombeaAntes = g_ServiciosInterfaz.fnBombeaVentana;
    g_ServiciosInterfaz.fnBombeaVentana = BombeaYLee;
  }
  if (g.i >= g.pasos.size() || !g.sFallo.empty()) {
    g.bTerminado = true;
    PideFinPrograma();
    return;
  }
  if (g.iCalma > 0) {
    --g.iCalma;
    return;
  }
  Paso& p = g.pasos[g.i];
  const bool bPendiente = g_pGestorAplicacion && g_pGestorAplicacion->GetComandoPendiente();
  if (bPendiente || !p.fnListo()) {
    if (++g.iEspera > 900)
      g.sFallo = std::string("waited too long before: ") + p.szQue + " (state " +
                 std::to_string(g_pGestorAplicacion ? g_pGestorAplicacion->GetEstado() : -1) + ", " +
                 std::to_string(g.guardando.size()) + " save frames)";
    return;
  }
  g.iEspera = 0;
  p.fnHaz();
  ++g.i;
  // Injected events reach the program on its next pump; their page is drawn then.
  g.iCalma = 2;
}

int32_t Estado() { return g_pGestorAplicacion ? g_pGestorAplicacion->GetEstado() : -1; }
bool EnJuego() { return Estado() == ESTADO_JUEGO && g_pJuego; }

PaginaMenu* PaginaMostrada() {
  auto* m = g_pGestorAplicacion ? dynamic_cast<PantallaMenus*>(g_pGestorAplicacion->GetPantalla(Estado())) : nullptr;
  return m ? m->GetPagina() : nullptr;
}
template <class T>
T* Mostrada() {
  return dynamic_cast<T*>(PaginaMostrada());
}

const CIntInfoJug* InfoJugador() {
  auto* i = g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
  return i ? i->GetInfoJug() : nullptr;
}

TPunto Centro(const TRect& r) { return {r.x + r.ancho / 2, r.y + r.alto / 2}; }

class PrimeraMision : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    setenv("VELTA_QUIT_AFTER_FRAMES", "5000", 1);
    g_pGuion = &guion;
    g_pfnTrasFrame = PorFrame;
  }
  void TearDown() override {
    if (guion.bGancho) g_ServiciosInterfaz.fnBombeaVentana = guion.fnBombeaAntes;
    g_pfnTrasFrame = nullptr;
    g_pGuion = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  // Runs the program with these switches through the script; the log is kept.
  void Corre(const char* szArgs) {
    test_support::LogCapture captura;
    EXPECT_EQ(WinMain(szArgs), 0);
    log = captura.text;
    ASSERT_EQ(guion.sFallo, "") << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    ASSERT_EQ(guion.i, guion.pasos.size());
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
  Guion guion;
  std::string log;
};

auto Siempre = [] { return true; };

// The sample's objective (shown from the start) and its clue (shown once COMANDO stands in the
// house, which the rule tells at once) are read on the book's objectives page: the help pointer
// (F6, the help command, as the help picture says) opens the book, its mission tab turns to the
// page, Escape goes back to the game.
TEST_F(PrimeraMision, TheObjectiveAndTheClueAreReadInTheBook) {
  constexpr int kF6 = 0x75;
  Foto objetivos;
  int32_t iPaginaAbierta = -1;
  auto PunteroAyuda = [] {
    ManejadorModoRaton* m = g_pJuego ? g_pJuego->GetGestorVentanas()->GetModoRaton() : nullptr;
    return m && m->GetTipoModo() == 7;
  };
  guion.pasos = {
      {"the mission runs with its clue shown",
       [] {
         const CIntInfoJug* j = InfoJugador();
         return EnJuego() && j && j->m_Infos.size() == 2 && j->m_Infos[1].bVisible;
       },
       [] { Pulsa(kF6); }},
      {"the help pointer is on", PunteroAyuda, [] { Clic(320, 200); }},
      {"the book is open", [] { return Estado() == ESTADO_MANUAL && g_pManual && g_pManual->EstaActivo(); },
       [&] {
         iPaginaAbierta = g_pManual->GetPaginaActual();
         const TPunto c = Centro(g_pManual->GetBoton(CManual::BOTON_MISION)->GetRect());
         Clic(c.x, c.y);
       }},
      {"its objectives page",
       [] {
         const PaginaManual* p = g_pManual ? g_pManual->GetPagina(g_pManual->GetPaginaActual()) : nullptr;
         return p && p->GetTitulo() == "OBJETIVOS";
       },
       [] { Mueve(630, 470); }},
      {"read", Siempre,
       [&] {
         objetivos = Captura();
         Pulsa(platform::vk::ESCAPE);
       }},
      {"back in the game", EnJuego, [] {}},
      {"checked", Siempre,
       [&] {
         // The book as the program laid it out: its font, its corner, its library.
         GELibreriaGrafica manual;
         ASSERT_EQ(manual.Carga(CManual::FICHERO_GRL), 0);
         const GEGrafico* fondo = manual.GetGrafico("MANUAL");
         ASSERT_NE(fondo, nullptr);
         const TPunto o{kAncho / 2 - int32_t(fondo->m_uAncho) / 2, kAlto / 2 - int32_t(fondo->m_uAlto) / 2};
         ASSERT_NE(g_pFuente8Libreta, nullptr);
         const GEFuente* f = g_pFuente8Libreta;
         // A line's text stands with its cells' foot 2 pixels above the line's y (the pages without
         // pictures: line 0 at (44, 51), 1 at (44, 65), 2 at (44, 80), 16 at (224, 60), 17 at
         // (224, 75), 18 at (224, 89), 19 at (224, 104)).
         const int32_t off = f->GetOffsetComun() == GEFuente::OFFSET_VARIABLE ? 0 : f->GetOffsetComun();
         auto Y = [&](int yLinea) { return o.y + yLinea - 2 - f->GetAltoLinea() + off; };
         const uint16_t negro = 0;
         auto Centrado = [&](int x, const char* sz) { return o.x + x + (140 - f->GetAnchoTexto(sz)) / 2; };
         EXPECT_TRUE(TextoEn(objetivos, f, Centrado(44, "Objetivos"), Y(51), negro, "Objetivos"));
         EXPECT_TRUE(TextoEn(objetivos, f, Centrado(224, "Pistas"), Y(60), negro, "Pistas"));
         // The objective (MUESTRA.STR's OB01) beside its empty box, in the 120 pixels after it.
         EXPECT_TRUE(GraficoEn(objetivos, manual.GetGrafico("NoOk"), o.x + 44, o.y + 65 - 19));
         EXPECT_TRUE(TextoEn(objetivos, f, o.x + 64, Y(65), negro, "Entrar en la"));
         EXPECT_TRUE(TextoEn(objetivos, f, o.x + 64, Y(80), negro, "casa"));
         // The clue (PI01), shown by the sequence bound to "ENTR", on the right-hand page.
         EXPECT_TRUE(TextoEn(objetivos, f, o.x + 224, Y(75), negro, "La puerta del"));
         EXPECT_TRUE(TextoEn(objetivos, f, o.x + 224, Y(89), negro, "jardin esta"));
         EXPECT_TRUE(TextoEn(objetivos, f, o.x + 224, Y(104), negro, "abierta"));
       }},
  };
  Corre("-NOCONSOLE -Warp MUESTRA");
  EXPECT_EQ(iPaginaAbierta, 0) << "a click on the ground opens the book's first page";
  EXPECT_EQ(log.find("ERR:"), std::string::npos) << log;
}

// A lit text is brighter than a resting one: the main menu's keyboard-selected button ("Un
// jugador") against "Salir", and the players list's selected row against the other.
TEST_F(PrimeraMision, ALitButtonAndASelectedRowStandOut) {
  std::ofstream(dir / "OUTPUT" / "PERFILES.DAT", std::ios::binary)
      << "[\r\n  .IDLASTUSER 1\r\n  .DIFICULTAD 1\r\n  .USERS\r\n  (\r\n"
         "    [ .NAME \"Jugador\" .ID 0 .DIFICULTAD NORMAL .MISIONES ( [ .NAME MUESTRA .DIRECTORIO MUESTRA .PUNTOS ( 0 ) ] ) ]\r\n"
         "    [ .NAME \"Ana\" .ID 1 .DIFICULTAD NORMAL .MISIONES ( [ .NAME MUESTRA .DIRECTORIO MUESTRA .PUNTOS ( 0 ) ] ) ]\r\n"
         "  )\r\n]\r\n";
  int luz = 0, reposo = 0, filaElegida = 0, filaOtra = 0, iFilas = 0;
  guion.pasos = {
      {"the main menu", [] { return Mostrada<PaginaMenuPrincipal>() != nullptr; }, [] {}},
      {"read",
       Siempre,
       [&] {
         const Foto f = Captura();
         auto* p = Mostrada<PaginaMenuPrincipal>();
         luz = Brillo(f, p->GetBoton(PaginaMenuPrincipal::SOLO)->GetRect());
         reposo = Brillo(f, p->GetBoton(PaginaMenuPrincipal::SALIR)->GetRect());
         Pulsa(platform::vk::RETURN);
       }},
      {"the players", [] { return Mostrada<PaginaJugadores>() != nullptr; }, [] {}},
      {"their rows read",
       Siempre,
       [&] {
         const Foto f = Captura();
         const VentanaLista* l = Mostrada<PaginaJugadores>()->GetLista();
         iFilas = l->NumFilas();
         const TRect& r = l->GetRect();
         for (int32_t i = 0; i < iFilas; ++i) {
           const int b = Brillo(f, TRect{r.x, r.y + (i - l->m_nPrimera) * l->m_nAltoFila, r.ancho, l->m_nAltoFila});
           (i == l->m_nSeleccionada ? filaElegida : filaOtra) = b;
         }
       }},
  };
  Corre("-NOCONSOLE");
  EXPECT_EQ(iFilas, 2);
  // Sums of the three 8-bit channels of the brightest pixel: the lit ink is some 40 % brighter.
  EXPECT_GE(luz, reposo + 90) << "lit " << luz << ", resting " << reposo;
  EXPECT_GE(filaElegida, filaOtra + 90) << "selected " << filaElegida << ", other " << filaOtra;
}

// The in-game menu lights each of its seven buttons in turn (Down walks them); its quick save
// shows the save panel while it saves and the menu again at once; back in play, CTRL+S does the
// same over the game.
TEST_F(PrimeraMision, TheInGameMenuLightsItsButtonsAndSavesShowTheirPanelOnlyWhileTheySave) {
  std::vector<const Ventana*> encendidos;
  std::vector<std::string> fallos;
  Foto panelMenu, trasMenu, panelJuego, trasJuego;
  size_t nMenu = 0;
  // The focused button lights: a quarter of its box at least is not the page's background.
  auto CompruebaLuz = [&] {
    const Foto f = Captura();
    auto* p = Mostrada<PaginaInGame>();
    const Ventana* b = p ? p->GetHijoActivo() : nullptr;
    if (!b) return fallos.push_back("no button is focused");
    const TRect& r = b->GetRect();
    const int n = FueraDelFondo(f, *p, r);
    if (n < r.ancho * r.alto / 4) fallos.push_back("the focused button shows " + std::to_string(n) + " lit pixels");
    encendidos.push_back(b);
    Pulsa(platform::vk::DOWN);
  };
  guion.pasos = {{"the mission runs", EnJuego, [] { Pulsa(platform::vk::ESCAPE); }},
                 {"the in-game menu", [] { return Mostrada<PaginaInGame>() != nullptr; }, [] { Mueve(630, 20); }}};
  for (int i = 0; i < PaginaInGame::NUM_BOTONES; ++i) guion.pasos.push_back({"a button lit", Siempre, CompruebaLuz});
  guion.pasos.insert(
      guion.pasos.end(),
      {{"over quick save", Siempre,
        [] {
          const TPunto c = Centro(Mostrada<PaginaInGame>()->GetBoton(PaginaInGame::GRABA_RAPIDA)->GetRect());
          Mueve(c.x, c.y);
        }},
       // A player's click: the pointer rests on the button a moment before it is pressed.
       {"to quick save", Siempre,
        [] {
          const TPunto c = Centro(Mostrada<PaginaInGame>()->GetBoton(PaginaInGame::GRABA_RAPIDA)->GetRect());
          Clic(c.x, c.y);
        }},
       {"saved from the menu",
        [&] { return !guion.guardando.empty() && g_pProgresoCarga && !g_pProgresoCarga->EstaActivo(); },
        [&] {
          panelMenu = guion.guardando.back();
          nMenu = guion.guardando.size();
          guion.guardando.clear();
        }},
       {"the menu after the save", Siempre,
        [&] {
          trasMenu = Captura();
          Pulsa(platform::vk::ESCAPE);
        }},
       {"back in play", EnJuego, [] { Tecla(platform::vk::CONTROL, true); }},
       // CTRL held down a frame before S, as a player's fingers do.
       {"CTRL+S", Siempre,
        [] {
          Pulsa(platform::vk::KEY_A + ('S' - 'A'));
          Tecla(platform::vk::CONTROL, false);
        }},
       {"saved in play",
        [&] { return !guion.guardando.empty() && g_pProgresoCarga && !g_pProgresoCarga->EstaActivo(); },
        [&] { panelJuego = guion.guardando.back(); }},
       {"play after the save", Siempre, [&] { trasJuego = Captura(); }},
       // Read while the program still holds its files.
       {"checked", Siempre, [&] {
          // The panel: "DIBUJO" centred on the screen, the label "SAVE" at (125, 305) from its corner.
          GELibreriaGrafica saveload;
          ASSERT_EQ(saveload.Carga(CProgresoCarga::FICHERO), 0);
          const GEGrafico* dibujo = saveload.GetGrafico("DIBUJO");
          ASSERT_NE(dibujo, nullptr);
          const int x0 = kAncho / 2 - int(dibujo->m_uAncho) / 2, y0 = kAlto / 2 - int(dibujo->m_uAlto) / 2;
          const GEGrafico* save = saveload.GetGrafico("SAVE");
          EXPECT_GE(nMenu, 2u) << "the panel is drawn as the save goes and full at its end";
          EXPECT_TRUE(GraficoEn(panelMenu, save, x0 + CProgresoCarga::ETIQUETA_X, y0 + CProgresoCarga::ETIQUETA_Y));
          EXPECT_TRUE(GraficoEn(panelJuego, save, x0 + CProgresoCarga::ETIQUETA_X, y0 + CProgresoCarga::ETIQUETA_Y));
          // Once saved, the menu and the game are shown again: the label is gone.
          EXPECT_FALSE(GraficoEn(trasMenu, save, x0 + CProgresoCarga::ETIQUETA_X, y0 + CProgresoCarga::ETIQUETA_Y));
          EXPECT_FALSE(GraficoEn(trasJuego, save, x0 + CProgresoCarga::ETIQUETA_X, y0 + CProgresoCarga::ETIQUETA_Y));
        }}});
  Corre("-NOCONSOLE -Warp MUESTRA");
  for (const std::string& f : fallos) ADD_FAILURE() << f;
  std::sort(encendidos.begin(), encendidos.end());
  EXPECT_EQ(std::unique(encendidos.begin(), encendidos.end()) - encendidos.begin(), PaginaInGame::NUM_BOTONES)
      << "Down lights each of the seven buttons once";

  EXPECT_TRUE(fs::exists(dir / "OUTPUT" / "QS0000.SAV"));
  EXPECT_EQ(log.find("ERR:"), std::string::npos) << log;
}

// The ending sample's message ("Mision cumplida") stands in black on its page's sheet, centred
// on x 320 with its top at y 260, with "Continuar" below; Enter shows the score page.
TEST_F(PrimeraMision, TheEndingMessageIsLegibleAndTheScorePageFollows) {
  Foto mensaje, puntuacion;
  std::string texto;
  TRect continuar;
  guion.pasos = {
      {"the ending's message",
       [] {
         auto* m = dynamic_cast<PantallaMensajeIntendencia*>(
             g_pGestorAplicacion ? g_pGestorAplicacion->GetPantalla(ESTADO_MENSAJE_INTENDENCIA) : nullptr);
         return Estado() == ESTADO_MENSAJE_INTENDENCIA && m && m->GetPagina() && m->GetTipo() == 3;
       },
       [] { Mueve(630, 20); }},
      {"read", Siempre,
       [&] {
         auto* m =
             static_cast<PantallaMensajeIntendencia*>(g_pGestorAplicacion->GetPantalla(ESTADO_MENSAJE_INTENDENCIA));
         texto = m->GetTexto();
         if (auto* p = dynamic_cast<const PaginaMensaje*>(m->GetPagina()); p && p->GetContinuar())
           continuar = p->GetContinuar()->GetRect();
         mensaje = Captura();
         Pulsa(platform::vk::RETURN);
       }},
      {"the score page",
       [] {
         auto* m =
             dynamic_cast<PantallaMensajeIntendencia*>(g_pGestorAplicacion->GetPantalla(ESTADO_MENSAJE_INTENDENCIA));
         return m && m->GetPagina() && m->GetPagina() == m->GetPaginaPuntuacion();
       },
       [&] { puntuacion = Captura(); }},
      {"checked", Siempre,
       [&] {
         const GEFuente* f = g_pFuente14;
         ASSERT_NE(f, nullptr);
         const int32_t off = f->GetOffsetComun() == GEFuente::OFFSET_VARIABLE ? 0 : f->GetOffsetComun();
         EXPECT_TRUE(TextoEn(mensaje, f, 320 - f->GetAnchoTexto(texto.c_str()) / 2, 260 + off, 0, texto));
         // The continue button at rest: its label in black, centred in its box.
         TRectTexto caja{0, 0, 0, 0};
         f->Medida(0, 0, "Continuar", caja);
         EXPECT_TRUE(TextoEn(mensaje, f, continuar.x + continuar.ancho / 2 - caja.ancho / 2,
                             continuar.y + continuar.alto / 2 - caja.alto / 2 - caja.y, 0, "Continuar"));
       }},
  };
  Corre("-NOCONSOLE -Warp MUESTRAFIN");
  ASSERT_FALSE(texto.empty());
  EXPECT_TRUE(puntuacion.Leida());
}

// A first start with an empty OUTPUT: the preferences are written from their defaults (one INF
// line), the processor check plays its mission unseen behind its own centred text, and the main
// menu follows with nothing of that text left on it; the log holds no ERR line.
TEST_F(PrimeraMision, AFirstStartChecksTheProcessorBehindItsTextAndLogsNoError) {
  fs::remove(dir / "OUTPUT" / "VELTA.CFG");
  Foto chequeo, menu;
  std::vector<TRect> botones;
  guion.pasos = {
      {"the processor check runs",
       [] { return g_pGestorAplicacion && g_pGestorAplicacion->Ritmo().ModoCheck() == 1 && g_pJuego; },
       [&] { chequeo = Captura(); }},
      {"the main menu", [] { return Mostrada<PaginaMenuPrincipal>() != nullptr; }, [] { Mueve(630, 20); }},
      {"read", Siempre,
       [&] {
         menu = Captura();
         for (int32_t i = 0; i < PaginaMenuPrincipal::NUM_BOTONES; ++i)
           botones.push_back(Mostrada<PaginaMenuPrincipal>()->GetBoton(i)->GetRect());
         // The check's screen: "MPER" of the global texts, white, centred, at half height.
         ASSERT_NE(g_pFuente14, nullptr);
         const char* szTexto = "Comprobando el rendimiento del equipo...";
         EXPECT_TRUE(TextoEn(chequeo, g_pFuente14, kAncho / 2 - g_pFuente14->GetAnchoTexto(szTexto) / 2, kAlto / 2,
                             0xFFFF, szTexto));
       }},
  };
  Corre("-NOCONSOLE -NoLimitedFps");
  EXPECT_NE(log.find("INF: No hay OUTPUT\\VELTA.CFG: se crea con los valores por defecto"), std::string::npos) << log;
  EXPECT_NE(log.find("Media Check CPU"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERR:"), std::string::npos) << log;
  EXPECT_EQ(log.find("ASSERTGLOG"), std::string::npos) << log;
  std::ifstream cfg(dir / "OUTPUT" / "VELTA.CFG");
  const std::string texto{std::istreambuf_iterator<char>(cfg), std::istreambuf_iterator<char>()};
  EXPECT_EQ(texto.find(".TIPOCPU 0"), std::string::npos) << "the check chose a processor class\n" << texto;

  // Under the menu, away from its buttons, the rows of that text are the menu's dark backdrop (its
  // frame's lines, a channel sum of 246, are the brightest there; the text was white).
  ASSERT_TRUE(menu.Leida());
  int claros = 0;
  for (int y = kAlto / 2 - 4; y < kAlto / 2 + 20; ++y)
    for (int x = 0; x < kAncho; ++x) {
      bool enBoton = false;
      for (const TRect& r : botones) enBoton |= x >= r.x && x < r.x + r.ancho && y >= r.y && y < r.y + r.alto;
      if (!enBoton && Brillo(menu, TRect{x, y, 1, 1}) > 400) ++claros;
    }
  EXPECT_EQ(claros, 0);
}

}  // namespace

}  // namespace VELTA_UNICO
