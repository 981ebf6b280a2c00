// The menu pages over the sample data: each page driven by input events into its screen's window
// manager, its outcome read from the game manager, the profiles and the preferences file of a
// scratch install (its DATA the sample's, its OUTPUT empty).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "AppWindow/RatonInput.h"
#include "Base/GestorStr.h"
#include "Base/Msb/NivelDificultad.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "EntornoGestor.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Juego/Mision/Campaign.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaDeslizador.h"
#include "Juego/Mision/Perfiles.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

// Every event has the same six fields: the kind, two values, a spare zero, the modifier mask and a
// last zero. A key puts its virtual key in the first value, a mouse event puts x and y in both,
// and only Tecla fills the modifiers.
TEventoInput Tecla(int32_t vk, uint32_t mods = 0) { return TEventoInput{EVI_KEYDOWN, vk, 0, 0, mods, 0}; }
// The cast to uint8_t keeps an accented letter positive where char is signed: byte 0xF1 arrives as
// 241, not as -15.
TEventoInput Caracter(char c) { return TEventoInput{EVI_CHAR, uint8_t(c), 0, 0, 0, 0}; }
TEventoInput Raton(int32_t tipo, int32_t x, int32_t y) { return TEventoInput{tipo, x, y, 0, 0, 0}; }
TEventoInput Joy(int32_t boton) { return TEventoInput{EVI_JOYDOWN, boton, 0, 0, 0, 0}; }

// What the replaced services were asked to do. The replacements are lambdas without captures, so
// they can leave what they saw only in static storage. That storage outlives a test, which is why
// SetUp calls Limpia.
struct Peticiones {
  static inline std::string arrancada, cargada, grabada, rolling;
  static void Limpia() { arrancada = cargada = grabada = rolling = ""; }
};

// The order of the members matters, as they are built from top to bottom and destroyed from bottom
// to top. The references into entorno need it built first, and the three ScopedGlobal members come
// last so that they go before the objects they point at.
class Paginas : public ::testing::Test {
 protected:
  // The scratch install must exist before ficheros is given its root, and the root before the
  // texts and profiles are loaded by their "DATA\\" style paths. OUTPUT is a real empty directory
  // while DATA is a link, so what a test writes lands in the scratch directory. g.Init comes last,
  // with the services already replaced.
  void SetUp() override {
    raton.Init();
    g_pRatonInput = &raton;
    fs::create_directories(scratch.path / "OUTPUT");
    fs::create_directory_symlink(fs::path(VELTA_RUN_DIR) / "DATA", scratch.path / "DATA");
    ficheros.Init((scratch.path.string() + "/").c_str());
    ASSERT_EQ(textos.Load("DATA\\STR\\GLOBAL.STR"), 0);
    ASSERT_EQ(perfiles.Carga(), 0);
    partidas.Init();
    Peticiones::Limpia();
    auto& s = g_ServiciosAplicacion;
    // s is a reference to the global table, so this copy has to be taken before the assignments
    // below change the global itself.
    antes = s;
    s.fnArrancarMision = [](const char* c, const char* n) { Peticiones::arrancada = std::string(c) + "\\" + n; };
    s.fnCargarPartida = [](const char* f) { Peticiones::cargada = f; };
    s.fnGrabarPartida = [](const char* f) { Peticiones::grabada = f; };
    s.fnReproducirRolling = [](const char* f, const char*, bool, bool, bool, bool) { Peticiones::rolling = f; };
    ASSERT_EQ(g.Init(), 0);
    // Tests call Run() themselves, in one case up to forty times in a row, so the frame limit is
    // switched off.
    g.Ritmo().m_bLimiteFrames = false;
    // The level is global state that some tests change, so each test starts again from NORMAL.
    SetNivelDificultad(NORMAL);
  }
  // The environment is shut down while the replaced services and the mouse are still in place;
  // only then are the globals put back. The members themselves are destroyed after this returns.
  void TearDown() override {
    entorno.Termina();
    g_ServiciosAplicacion = antes;
    g_pRatonInput = nullptr;
  }
  // The cast is unchecked, so estado must be a state whose screen is a PantallaMenus. The tests
  // pass the main menu, the in-game menu and the network menu.
  PantallaMenus* Menus(int32_t estado = ESTADO_MENUS_PRINCIPAL) {
    return static_cast<PantallaMenus*>(g.GetPantalla(estado));
  }
  // Finds a page by its identifier whether it is shown or not, while Mostrada gives the page on
  // screen, or null once it has closed. Tests compare the two pointers to tell where the menu is.
  PaginaMenu* Pagina(TPaginaMenu p, int32_t estado = ESTADO_MENUS_PRINCIPAL) { return Menus(estado)->GetPagina(p); }
  PaginaMenu* Mostrada(int32_t estado = ESTADO_MENUS_PRINCIPAL) { return Menus(estado)->GetPagina(); }
  // Puts a page up directly, without walking the menus to it. The state is changed only when it
  // differs, so a second call within one screen swaps the page alone. The page objects are reused,
  // so a pointer taken earlier in a test still holds afterwards.
  void Muestra(TPaginaMenu p, int32_t estado = ESTADO_MENUS_PRINCIPAL) {
    if (g.GetEstado() != estado) g.CambiaEstado(estado);
    Menus(estado)->SetPagina(Pagina(p, estado));
  }
  // Events go in at the manager and so take the whole path through the screen and its window
  // manager to the page.
  void Envia(const TEventoInput& e) { g.EventoInput(e); }
  // Sends text as character events only. Enter, Esc and backspace are sent as key-downs with Tecla
  // instead, because the edit rows are driven by both kinds.
  void Teclea(const char* sz) {
    for (; *sz; ++sz) Envia(Caracter(*sz));
  }
  // A left press on the middle of a control.
  void Pulsa(const Ventana* v) {
    // A failed ASSERT returns from Pulsa alone; the calling test goes on.
    ASSERT_NE(v, nullptr);
    // The middle is found with whole halves: a control at (100, 200) measuring 50 x 21 is pressed
    // at (125, 210).
    const TRect& r = v->GetRect();
    // The first move of a run only arms the window manager; the second ends any keyboard focus.
    for (int i = 0; i < 2; ++i) Envia(Raton(EVI_MOUSEMOVE, r.x + r.ancho / 2, r.y + r.alto / 2));
    // No release is sent. The tests read the outcome straight after the press.
    Envia(Raton(EVI_LBUTTONDOWN, r.x + r.ancho / 2, r.y + r.alto / 2));
  }
  // Reads the whole file unchanged. A file that cannot be opened gives an empty string, so a
  // search for text in it fails the expectation instead of stopping the test.
  static std::string Fichero(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

  RatonInput raton;  // outlives the manager
  test_support::ScratchDir scratch;
  EntornoGestor entorno;
  CGestorFicheros& ficheros = entorno.ficheros;
  Preferencias& prefs = entorno.prefs;
  GestorAplicacion& g = entorno.g;
  CGestorStr textos;
  Perfiles perfiles;
  GestorPartidas partidas;
  TServiciosAplicacion antes;
  test_support::ScopedGlobal<CGestorStr> conTextos{g_pGestorStr, &textos};
  test_support::ScopedGlobal<Perfiles> conPerfiles{g_pPerfiles, &perfiles};
  test_support::ScopedGlobal<GestorPartidas> conPartidas{g_pGestorPartidas, &partidas};
};

// --- framework --------------------------------------------------------------------------------

TEST(PaginasMarco, TheDesignSpaceIsCentredByHalvesOfTheDisplay) {
  // The origin is half the display less half of 640 x 480: 1280 x 1024 gives 640 - 320 = 320 and
  // 512 - 240 = 272. The odd size 641 x 481 pins the rounding, as the spare half pixel is dropped
  // and the origin stays at 0.
  struct Caso {
    int32_t w, h, x, y;
  } casos[] = {{640, 480, 0, 0}, {800, 600, 80, 60}, {1024, 768, 192, 144}, {641, 481, 0, 0}, {1280, 1024, 320, 272}};
  for (const Caso& c : casos) {
    // No row expects -1, so an output that was never written shows up as a failure.
    int32_t x = -1, y = -1;
    paginas::OrigenDiseno(c.w, c.h, x, y);
    EXPECT_EQ(x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(y, c.y) << c.w << "x" << c.h;
  }
}

// Walks the focus ring in both directions, then shows which keys leave the focus and the page
// alone. Each step starts from the focus the one before it left, so the order of the events is
// part of the test.
TEST_F(Paginas, TheMainMenuFocusWrapsAndIgnoresModifiedKeys) {
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  auto* p = static_cast<PaginaMenuPrincipal*>(Mostrada());
  ASSERT_EQ(p, Pagina(PAG_MENU_PRINCIPAL));
  auto* solo = p->GetBoton(PaginaMenuPrincipal::SOLO);
  auto* salir = p->GetBoton(PaginaMenuPrincipal::SALIR);
  EXPECT_EQ(p->GetHijoActivo(), solo) << "the first entry of the focus order";
  EXPECT_STREQ(solo->GetNombre(), "Un jugador");
  Envia(Tecla(paginas::VK_ARRIBA));
  EXPECT_EQ(p->GetHijoActivo(), salir) << "Up from single player wraps to exit";
  Envia(Tecla(paginas::VK_ABAJO));
  EXPECT_EQ(p->GetHijoActivo(), solo) << "Down from exit wraps to single player";
  // Focus order: single, multi, tutorial, options, credits, exit.
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ABAJO));
  EXPECT_EQ(p->GetHijoActivo(), p->GetBoton(PaginaMenuPrincipal::TUTORIAL));
  // Had Shift+Down been taken the focus would now be on options, and had Ctrl+Enter been taken
  // another page would be showing. The two checks below tell these cases apart.
  Envia(Tecla(paginas::VK_ABAJO, MOD_SHIFT));
  Envia(Tecla(paginas::VK_ENTER, MOD_CONTROL));
  EXPECT_EQ(p->GetHijoActivo(), p->GetBoton(PaginaMenuPrincipal::TUTORIAL)) << "modified keys are ignored";
  EXPECT_EQ(Mostrada(), p);
  Envia(Tecla(paginas::VK_ESC));
  EXPECT_EQ(Mostrada(), p) << "the main menu has no way back";
  Envia(Tecla('M'));
  EXPECT_EQ(Mostrada(), p) << "'M' needs developer mode";
  Envia(Tecla('M', MOD_ALT));
  EXPECT_EQ(Mostrada(), p) << "Alt+'M' does nothing";
  // Without focus or hover, Down focuses the first entry.
  p->SetFoco(nullptr);
  Envia(Tecla(paginas::VK_ABAJO));
  EXPECT_EQ(p->GetHijoActivo(), solo);
  // The focus is on single player here, so one step down lands on multiplayer.
  Envia(Joy(5));
  EXPECT_EQ(p->GetHijoActivo(), p->GetBoton(PaginaMenuPrincipal::MULTI)) << "joystick button 5 is Down";
}

// The rolling dialogs from the main menu in developer mode (set by ESPECIAL): ALT+R asks for the
// recorder by its token each time (the second time the open one is focused), ALT+P for the player;
// over a full screen nothing is asked but the key is taken; without developer mode it is not.
struct PeticionesDialogo {
  // The list is what the replaced service records; the flag is the answer the replaced full-screen
  // query gives, set by the test.
  static inline std::vector<std::string> tokens;
  static inline bool bPantallaCompleta = false;
};

TEST_F(Paginas, AltRAndAltPOpenTheRollingDialogsInDeveloperModeOnly) {
  // The fixture saves and restores only g_ServiciosAplicacion, so a test that replaces window
  // services keeps its own copy and puts it back at the end.
  const TServiciosVentana antesVentana = g_ServiciosVentana;
  PeticionesDialogo::tokens.clear();
  PeticionesDialogo::bPantallaCompleta = false;
  g_ServiciosVentana.fnEsPantallaCompleta = [] { return PeticionesDialogo::bPantallaCompleta; };
  g_ServiciosVentana.fnAbreDialogoDesarrollo = [](const char* t) {
    PeticionesDialogo::tokens.push_back(t);
    return true;
  };
  // Whether the key was taken and whether a dialog was asked for are separate results. Over a full
  // screen the key is taken with no token recorded; without developer mode the key is not taken
  // either.
  struct Caso {
    bool bDesarrollo, bPantallaCompleta;
    int32_t iTecla;
    bool bConsumida;
    std::vector<std::string> tokens;
  } casos[] = {
      {true, false, 'R', true, {"LISTAROLLINGREC"}},
      {true, false, 'P', true, {"LISTAROLLING"}},
      {true, true, 'R', true, {}},
      {true, true, 'P', true, {}},
      {false, false, 'R', false, {}},
      {false, false, 'P', false, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(1, char(c.iTecla)) + (c.bDesarrollo ? " developer" : "") +
                 (c.bPantallaCompleta ? " full screen" : ""));
    // The preference is set before g.Init, and the assertion after it checks that the mode agrees.
    // Each row therefore runs Init again before it enters the menu.
    prefs.m_bEspecial = c.bDesarrollo;
    ASSERT_EQ(g.Init(), 0);
    ASSERT_EQ(g.ModoDesarrollo(), c.bDesarrollo);
    g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
    PeticionesDialogo::bPantallaCompleta = c.bPantallaCompleta;
    PeticionesDialogo::tokens.clear();
    // The page is called directly because its return value says whether the key was taken, which
    // Envia does not report.
    EXPECT_EQ(Mostrada()->EventoTeclado(0, Tecla(c.iTecla, MOD_ALT)), c.bConsumida);
    EXPECT_EQ(PeticionesDialogo::tokens, c.tokens);
    // Alt+Shift must be refused in every row. The token list is compared again to show that the
    // refused key asked for nothing.
    EXPECT_FALSE(Mostrada()->EventoTeclado(0, Tecla(c.iTecla, MOD_ALT | MOD_SHIFT))) << "only with ALT alone";
    EXPECT_EQ(PeticionesDialogo::tokens, c.tokens);
  }
  // Pressed again, the recorder is asked for again: the developer tools focus the open one.
  prefs.m_bEspecial = true;
  ASSERT_EQ(g.Init(), 0);
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  PeticionesDialogo::bPantallaCompleta = false;
  PeticionesDialogo::tokens.clear();
  // These two presses take the full path through the manager. Two equal tokens are expected: the
  // page passes each press on and does not remember that the dialog is already open.
  Envia(Tecla('R', MOD_ALT));
  Envia(Tecla('R', MOD_ALT));
  EXPECT_EQ(PeticionesDialogo::tokens, (std::vector<std::string>{"LISTAROLLINGREC", "LISTAROLLINGREC"}));
  EXPECT_EQ(Mostrada(), Pagina(PAG_MENU_PRINCIPAL));
  g_ServiciosVentana = antesVentana;
}

TEST_F(Paginas, ThePagesWalkFromTheMainMenuAndBackByKeysPadAndMouse) {
  // The capture starts before the first page is entered, so that it holds the lines logged on the
  // way.
  test_support::LogCapture log;
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  Envia(Tecla(paginas::VK_ENTER));
  ASSERT_EQ(Mostrada(), Pagina(PAG_JUGADORES)) << "Enter activates the focused single-player entry";
  Envia(Raton(EVI_RBUTTONDOWN, 10, 10));
  ASSERT_EQ(Mostrada(), Pagina(PAG_MENU_PRINCIPAL)) << "a right press goes back";
  auto* p = static_cast<PaginaMenuPrincipal*>(Mostrada());
  struct Caso {
    int32_t boton;
    TPaginaMenu destino;
  } casos[] = {{PaginaMenuPrincipal::OPCIONES, PAG_OPCIONES}, {PaginaMenuPrincipal::CREDITOS, PAG_CREDITOS},
               {PaginaMenuPrincipal::TUTORIAL, PAG_TUTORIALES}, {PaginaMenuPrincipal::MULTI, PAG_JUGADORES_RED}};
  for (const Caso& c : casos) {
    // Every row starts again from the main menu, so a row that ended on the wrong page does not
    // mislead the next. p stays usable because the page is the same object each time it is shown.
    Muestra(PAG_MENU_PRINCIPAL);
    Pulsa(p->GetBoton(c.boton));
    EXPECT_EQ(Mostrada(), Pagina(c.destino)) << c.boton;
    Envia(Tecla(paginas::VK_ESC));
    EXPECT_EQ(Mostrada(), Pagina(PAG_MENU_PRINCIPAL)) << "Esc goes back from " << c.boton;
  }
  EXPECT_NE(log.text.find("INF: Pagina de menu: PaginaCreditos"), std::string::npos) << "each page entered is logged";
}

TEST_F(Paginas, APageShownAgainFocusesTheEntryItLastFocused) {
  g.CambiaEstado(ESTADO_MENUS_JUEGO);
  auto* p = static_cast<PaginaInGame*>(Mostrada(ESTADO_MENUS_JUEGO));
  ASSERT_EQ(p, Pagina(PAG_IN_GAME, ESTADO_MENUS_JUEGO));
  EXPECT_EQ(p->GetHijoActivo(), p->GetBoton(PaginaInGame::SALIR));
  // The ring is walked so as to end on save: Up from exit wraps to options, Down returns to exit,
  // and two more Ups pass options and stop on save. Save is then neither the first nor the last
  // entry, so finding it focused later cannot be a default.
  Envia(Tecla(paginas::VK_ARRIBA));
  EXPECT_EQ(p->GetHijoActivo(), p->GetBoton(PaginaInGame::OPCIONES)) << "Up from exit: options, the last entry";
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ARRIBA));
  Envia(Tecla(paginas::VK_ARRIBA));
  EXPECT_EQ(p->GetHijoActivo(), p->GetBoton(PaginaInGame::GRABAR));
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Mostrada(ESTADO_MENUS_JUEGO), Pagina(PAG_GRABAR_PARTIDA, ESTADO_MENUS_JUEGO));
  Envia(Tecla(paginas::VK_ESC));
  ASSERT_EQ(Mostrada(ESTADO_MENUS_JUEGO), p);
  EXPECT_EQ(p->GetHijoActivo(), p->GetBoton(PaginaInGame::GRABAR)) << "the focus comes back to save";
  // Moving the mouse clears the keyboard focus (the run's first move only arms the manager).
  Envia(Raton(EVI_MOUSEMOVE, 5, 5));
  Envia(Raton(EVI_MOUSEMOVE, 6, 5));
  EXPECT_EQ(p->GetHijoActivo(), nullptr);
  // Esc returns to the game; quick load without a quick save keeps the menu.
  Envia(Tecla(paginas::VK_ESC));
  // Leaving for the game is not done at once: the menu leaves a pending command with the manager.
  // The cast checks the kind of command, and Estado() where it leads.
  const auto* c = dynamic_cast<const ComandoCambiaEstado*>(g.GetComandoPendiente());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Estado(), ESTADO_JUEGO);
  // The pending command is dropped so that the test can go on in the menu instead of changing to
  // the game.
  g.PideComando(nullptr);
  Muestra(PAG_IN_GAME, ESTADO_MENUS_JUEGO);
  Pulsa(p->GetBoton(PaginaInGame::CARGA_RAPIDA));
  EXPECT_EQ(Mostrada(ESTADO_MENUS_JUEGO), p) << "no quick save: the menu stays";
  EXPECT_EQ(Peticiones::cargada, "");
  Pulsa(p->GetBoton(PaginaInGame::GRABA_RAPIDA));
  EXPECT_EQ(Mostrada(ESTADO_MENUS_JUEGO), p) << "a single-player quick save keeps the menu";
  EXPECT_NE(Peticiones::grabada, "");
}

// PaginaInGame serves this menu too, with fewer entries. GetBoton gives null for an entry the page
// lacks, which is how the missing load button is told, and the focus ring closes over the four
// that exist.
TEST_F(Paginas, TheNetworkMenuHasFourBlendedButtonsAndItsQuickSaveClosesIt) {
  g.CambiaEstado(ESTADO_MENUS_JUEGO_RED);
  auto* p = static_cast<PaginaInGame*>(Mostrada(ESTADO_MENUS_JUEGO_RED));
  ASSERT_EQ(p, Pagina(PAG_IN_GAME_RED, ESTADO_MENUS_JUEGO_RED));
  for (int32_t i : {PaginaInGame::SALIR, PaginaInGame::CARGA_RAPIDA, PaginaInGame::GRABA_RAPIDA, PaginaInGame::REINICIAR})
    ASSERT_TRUE(p->GetBoton(i) && p->GetBoton(i)->m_bTranslucido) << i;
  EXPECT_EQ(p->GetBoton(PaginaInGame::CARGAR), nullptr);
  Envia(Tecla(paginas::VK_ARRIBA));
  EXPECT_EQ(p->GetHijoActivo(), p->GetBoton(PaginaInGame::REINICIAR)) << "four entries: Up from exit is restart";
  // The same button goes back on the profiles page. Here it must leave no command pending.
  Envia(Joy(0));
  EXPECT_EQ(g.GetComandoPendiente(), nullptr) << "the network page takes no joystick";
  Pulsa(p->GetBoton(PaginaInGame::GRABA_RAPIDA));
  // Unlike the single-player menu, which stays open, this one closes and leaves its request as a
  // flag in the network object. That flag is what the test reads, not Peticiones::grabada.
  EXPECT_EQ(Mostrada(ESTADO_MENUS_JUEGO_RED), nullptr) << "a network quick save closes the menu";
  EXPECT_TRUE(g.GetRed()->m_bPideGrabaRapida);
}

TEST_F(Paginas, ExitOnTheMainMenuAsksTheProgramToEnd) {
  // Static so that a lambda without captures can set it. It is cleared on the next line because
  // the initialiser runs only once, even if the test is repeated in one run.
  static bool fin = false;
  fin = false;
  auto* antesFin = g_ServiciosVentana.fnPideFinPrograma;
  g_ServiciosVentana.fnPideFinPrograma = [] { fin = true; };
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  // The focus starts on the first entry, so one Up wraps to exit and Enter activates it.
  Envia(Tecla(paginas::VK_ARRIBA));
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_TRUE(fin);
  g_ServiciosVentana.fnPideFinPrograma = antesFin;
}

// The page's controls at their design points plus (80, 60) on 800x600, checked against the
// button graphic drawn there in the test.
TEST_F(Paginas, On800x600EveryControlIsOffsetByEightySixty) {
  auto* antesModo = g_ServiciosVentana.fnGetModo;
  // The mode is replaced before the menu state is entered, so the pages are laid out for 800 x 600
  // from the start.
  g_ServiciosVentana.fnGetModo = [](int32_t& w, int32_t& h) {
    w = 800;
    h = 600;
    return true;
  };
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  Muestra(PAG_DIFICULTAD);
  auto* p = static_cast<PaginaDificultad*>(Mostrada());
  EXPECT_EQ(p->GetOrigenX(), 80);
  EXPECT_EQ(p->GetOrigenY(), 60);
  // The design heights of the three buttons. With the offset they become 193, 267 and 345, and the
  // shared x of 177 becomes 257.
  constexpr int32_t kY[3] = {133, 207, 285};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(p->GetBoton(i)->GetRect().x, 177 + 80);
    EXPECT_EQ(p->GetBoton(i)->GetRect().y, kY[i] + 60);
  }
  ASSERT_EQ(p->GetHijoActivo(), p->GetBoton(0)) << "the easy button is lit";
  // sup receives the page and ref only the button's graphic. Both start black and have the same
  // size, so the two can be compared pixel by pixel at the same coordinates.
  prueba::SuperficiePrueba sup(800, 600), ref(800, 600);
  GEContextoGrafico ctx, cref;
  ctx.Init(&sup.s);
  cref.Init(&ref.s);
  sup.llena(0);
  p->Draw(ctx);
  // The lit overlay button draws its graphic as it is, at the offset point.
  GEGrafico* easy = p->GetBoton(0)->GetGrafico();
  ASSERT_NE(easy, nullptr);
  ref.llena(0);
  cref.DibujaGrafico(257, 193, easy, 0, nullptr, 1, 32, nullptr, 0);
  int32_t distintos = 0, tinta = 0;
  for (int32_t y = 193; y < 193 + int32_t(easy->m_uAlto); ++y)
    for (int32_t x = 257; x < 257 + int32_t(easy->m_uAncho); ++x) {
      // Two blank surfaces would also agree everywhere, so the drawn pixels of the reference are
      // counted as well and must not be zero.
      distintos += sup.at(x, y) != ref.at(x, y);
      tinta += ref.at(x, y) != 0;
    }
  EXPECT_GT(tinta, 0);
  EXPECT_EQ(distintos, 0) << "the lit button is drawn at (177, 133) + (80, 60)";
  // The pixels just left of and just above the button's corner must still be black, so a drawing
  // that starts one pixel early is caught.
  EXPECT_EQ(sup.at(256, 193), 0);
  EXPECT_EQ(sup.at(257, 192), 0);
  g_ServiciosVentana.fnGetModo = antesModo;
}

// --- profiles ---------------------------------------------------------------------------------

TEST_F(Paginas, ProfilesAreCreatedRenamedChosenAndDeleted) {
  // The sample data brings its own profiles, so the count is read here and later checks are
  // relative to it.
  const int32_t iniciales = perfiles.GetNumPerfiles();
  // Set to a real index first, so that the -1 found after entering the page can only come from the
  // page.
  partidas.m_iPerfil = 0;
  Muestra(PAG_JUGADORES);
  auto* p = static_cast<PaginaJugadores*>(Mostrada());
  EXPECT_EQ(partidas.m_iPerfil, -1) << "entering the page forgets the profile";
  ASSERT_NE(p->GetLista(), nullptr);
  EXPECT_EQ(p->GetLista()->NumFilas(), iniciales);

  // New: "NUSE"'s text, opened for its name at once; a name of blanks is not taken.
  Pulsa(p->GetBoton(PaginaJugadores::NUEVO));
  ASSERT_EQ(perfiles.GetNumPerfiles(), iniciales + 1);
  // A new profile is added at the end, so its index is the old count. The pointer is used only up
  // to Accept below; the deletions further on work with a copied id.
  const CPerfil* nuevo = perfiles.GetPerfilPorIndice(iniciales);
  EXPECT_EQ(nuevo->m_sNombre, "Nuevo jugador");
  ASSERT_NE(p->GetLista()->m_pFilaEditada, nullptr);
  Teclea("  ");
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_NE(p->GetLista()->m_pFilaEditada, nullptr) << "blanks only: Enter does not accept";
  // Two backspaces take away the two blanks, so that the accepted name is exactly "Ana".
  Envia(Tecla(8));
  Envia(Tecla(8));
  Teclea("Ana");
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(p->GetLista()->m_pFilaEditada, nullptr);
  EXPECT_EQ(perfiles.GetPerfil(nuevo->m_iId)->m_sNombre, "Ana");
  EXPECT_NE(Fichero(scratch.path / "OUTPUT" / "PERFILES.DAT").find("Ana"), std::string::npos) << "written at once";

  // Esc while renaming keeps the old name.
  Pulsa(p->GetBoton(PaginaJugadores::EDITAR));
  Teclea("Bea");
  Envia(Tecla(paginas::VK_ESC));
  EXPECT_EQ(perfiles.GetPerfil(nuevo->m_iId)->m_sNombre, "Ana");
  EXPECT_EQ(Mostrada(), p) << "Esc ended the edit, not the page";

  // Accept while renaming keeps the typed name and chooses the profile in one step.
  Pulsa(p->GetBoton(PaginaJugadores::EDITAR));
  // Typing replaces the old name instead of adding to it: the result is "Carla", not "AnaCarla".
  // The row is still being edited when Accept is pressed, so the page has to finish the edit
  // before it chooses the profile.
  Teclea("Carla");
  Pulsa(p->GetBoton(PaginaJugadores::ACEPTAR));
  EXPECT_EQ(perfiles.GetPerfil(nuevo->m_iId)->m_sNombre, "Carla");
  EXPECT_EQ(partidas.m_iPerfil, nuevo->m_iId);
  EXPECT_EQ(Mostrada(), Pagina(PAG_MISIONES));

  // Delete: the selection moves to the new last row; the only row gone leaves none.
  Muestra(PAG_JUGADORES);
  p->GetLista()->SeleccionaUltima();
  // The id is copied out because the row it belongs to is deleted on the next line.
  const int32_t id = static_cast<FilaPerfil*>(p->GetLista()->GetSeleccionada())->m_iId;
  Pulsa(p->GetBoton(PaginaJugadores::BORRAR));
  EXPECT_EQ(perfiles.GetPerfil(id), nullptr);
  EXPECT_EQ(p->GetLista()->m_nSeleccionada, p->GetLista()->NumFilas() - 1);
  while (p->GetLista()->NumFilas() > 0) Pulsa(p->GetBoton(PaginaJugadores::BORRAR));
  EXPECT_EQ(perfiles.GetNumPerfiles(), 0);
  EXPECT_EQ(p->GetLista()->GetSeleccionada(), nullptr);
  // Both Enter and Delete must cope with an empty list: no profile is chosen and the page stays.
  Envia(Tecla(paginas::VK_ENTER));
  Pulsa(p->GetBoton(PaginaJugadores::BORRAR));
  EXPECT_EQ(Mostrada(), p) << "without profiles accept does nothing";
  EXPECT_EQ(partidas.m_iPerfil, -1);
  Envia(Joy(0));
  EXPECT_EQ(Mostrada(), Pagina(PAG_MENU_PRINCIPAL)) << "joystick button 0 goes back";
}

// --- missions and difficulty ------------------------------------------------------------------

TEST_F(Paginas, TheCampaignListLeadsThroughTheDifficultyToTheMissionStart) {
  const int32_t id = perfiles.CreaPerfil("Dani");
  // The profile is set by hand because the test opens the missions page directly, without choosing
  // one on the profiles page.
  partidas.m_iPerfil = id;
  Muestra(PAG_MISIONES);
  auto* m = static_cast<PaginaMisiones*>(Mostrada());
  ASSERT_EQ(m->GetLista()->NumFilas(), 1) << "the profile holds the campaign's first mission only";
  auto* f = static_cast<FilaMision*>(m->GetLista()->GetFila(0));
  EXPECT_EQ(f->m_sCarpeta, "MUESTRA");
  EXPECT_EQ(f->m_sNombre, "MUESTRA");
  EXPECT_FALSE(f->m_bTitulo) << "no title: the folder is shown";
  Envia(Tecla(paginas::VK_ENTER));
  ASSERT_EQ(Mostrada(), Pagina(PAG_DIFICULTAD));
  // The mission is chosen on leaving the list, before the difficulty is known, so the difficulty
  // page can start it without being told which it is.
  EXPECT_EQ(partidas.Carpeta(), "MUESTRA");
  auto* d = static_cast<PaginaDificultad*>(Mostrada());
  // The first button holds the focus on entry, so two Downs reach button 2, and that index is the
  // level stored.
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ABAJO));
  EXPECT_EQ(d->GetHijoActivo(), d->GetBoton(2));
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(perfiles.GetPerfil(id)->m_uDificultad, 2u) << "the level is stored in the profile";
  EXPECT_EQ(GetNivelDificultad(), 2u) << "and made current";
  EXPECT_EQ(Mostrada(), nullptr) << "the page closes";
  // The fixture's replacement joins folder and mission name with a backslash; here the two happen
  // to be the same.
  EXPECT_EQ(Peticiones::arrancada, "MUESTRA\\MUESTRA");

  // A profile without mission records shows nothing; Enter does nothing.
  perfiles.GetPerfil(id)->m_Misiones.clear();
  Muestra(PAG_MISIONES);
  EXPECT_EQ(m->GetLista()->NumFilas(), 0);
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Mostrada(), m);
  Envia(Tecla(paginas::VK_ESC));
  EXPECT_EQ(Mostrada(), Pagina(PAG_JUGADORES));
}

TEST_F(Paginas, TheDeveloperListShowsEveryMissionFileAndTheBarSetsTheLevelAlways) {
  struct Caso {
    const char *carpeta, *nombre, *texto;
  } casos[] = {{"MUESTRA", "MUESTRA", " MUESTRA"}, {"MUESTRA", "muestra", " muestra"}, {"MUESTRA", "SEGUNDA", " MUESTRA\\ SEGUNDA"}};
  // A row shows only the mission when folder and mission agree apart from case, written as the
  // mission is, and otherwise both parts. The parent is null, as nothing but the text is asked
  // for.
  for (const Caso& c : casos) EXPECT_EQ(FilaMisionDesarrollo(nullptr, c.carpeta, c.nombre).Texto(), c.texto);

  // The fixture sets NORMAL, so a different level is set before the page opens to prove that the
  // bar reads the current one.
  SetNivelDificultad(FACIL);
  Muestra(PAG_MISIONES_DESARROLLO);
  auto* p = static_cast<PaginaMisionesDesarrollo*>(Mostrada());
  EXPECT_EQ(p->GetBarra()->GetValor(), 0) << "the bar starts at the current level";
  std::vector<std::string> vistas;
  for (int32_t i = 0; i < p->GetLista()->NumFilas(); ++i)
    vistas.push_back(static_cast<FilaMisionDesarrollo*>(p->GetLista()->GetFila(i))->Texto());
  // The rows are looked up by text, with no fixed count or order, so further missions in the
  // sample data do not break the test.
  EXPECT_NE(std::find(vistas.begin(), vistas.end(), " MUESTRA"), vistas.end());
  EXPECT_NE(std::find(vistas.begin(), vistas.end(), " MUESTRA\\ SEGUNDA"), vistas.end());
  p->GetBarra()->SetValor(2);
  // With the list emptied Enter has no mission to start, which separates setting the level from
  // starting a mission.
  p->GetLista()->Vacia(true);
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(GetNivelDificultad(), 2u) << "set even when nothing starts";
  EXPECT_EQ(Peticiones::arrancada, "");
  EXPECT_EQ(Mostrada(), p);
}

// --- save and load ----------------------------------------------------------------------------

TEST_F(Paginas, ASaveNamesItsSlotOnlyOnceTheGameIsWritten) {
  partidas.m_iPerfil = perfiles.CreaPerfil("Eva");
  g.CambiaEstado(ESTADO_MENUS_JUEGO);
  Muestra(PAG_GRABAR_PARTIDA, ESTADO_MENUS_JUEGO);
  auto* p = static_cast<PaginaGrabarPartida*>(Mostrada(ESTADO_MENUS_JUEGO));
  ASSERT_EQ(p->GetLista()->NumFilas(), CPerfil::NUM_SLOTS) << "the profile's ten slots";
  EXPECT_EQ(static_cast<FilaPartida*>(p->GetLista()->GetFila(0))->m_sNombre, "Sin usar");
  EXPECT_EQ(p->GetLista()->m_nSeleccionada, 0) << "the last page's top row";
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ENTER));
  ASSERT_NE(p->GetLista()->m_pFilaEditada, nullptr);
  Teclea("   ");
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Peticiones::grabada, "") << "blanks only: nothing saved";
  // Three backspaces for the three blanks; the row stayed open for editing because the blank name
  // was not accepted.
  for (int i = 0; i < 3; ++i) Envia(Tecla(8));
  Teclea("Antes del puente");
  Envia(Tecla(paginas::VK_ENTER));
  char sz[64];
  // The expected file name comes from the game manager and is not spelled out, so the test follows
  // whatever naming it uses. The same name must be given back when the result is reported.
  partidas.GetNombreSlot(1, sz, sizeof sz);
  EXPECT_EQ(Peticiones::grabada, sz) << "slot 1 is asked to be written";
  ASSERT_TRUE(p->GrabacionPendiente());
  EXPECT_EQ(perfiles.GetPerfil(partidas.m_iPerfil)->GetPartida(1)->sNombre, "") << "not named before the save";

  // The save fails: the row is free again and the profile unchanged.
  {
    test_support::LogCapture log;
    partidas.GrabacionTerminada(sz, false);
    g.Run();
    EXPECT_FALSE(p->GrabacionPendiente());
    EXPECT_NE(log.text.find("ERR:"), std::string::npos);
  }
  // The row pointer is kept across the later attempts: the page updates this row in place, and its
  // time is compared with the slot's at the end.
  auto* fila = static_cast<FilaPartida*>(p->GetLista()->GetFila(1));
  EXPECT_FALSE(fila->m_bUsada);
  EXPECT_EQ(fila->m_sNombre, "Sin usar");
  EXPECT_EQ(perfiles.GetPerfil(partidas.m_iPerfil)->GetPartida(1)->sNombre, "");

  // A request that is dropped counts as a failure too.
  Envia(Tecla(paginas::VK_ENTER));
  Teclea("Otra");
  Envia(Tecla(paginas::VK_ENTER));
  // No result was reported this time. With no command left pending, the next Run has to release
  // the row on its own and leave the profile as it was.
  g.PideComando(nullptr);
  g.Run();
  EXPECT_FALSE(p->GrabacionPendiente());
  EXPECT_EQ(perfiles.GetPerfil(partidas.m_iPerfil)->GetPartida(1)->sNombre, "");

  // Written: the slot takes the name, the date and the time.
  Envia(Tecla(paginas::VK_ENTER));
  Teclea("Bien");
  Envia(Tecla(paginas::VK_ENTER));
  partidas.GrabacionTerminada(sz, true);
  g.Run();
  const TPartidaGuardada* s = perfiles.GetPerfil(partidas.m_iPerfil)->GetPartida(1);
  EXPECT_EQ(s->sNombre, "Bien");
  // Eight characters fit two digits three times with separators, as in "04:05:06". The exact
  // values depend on the clock, so only the lengths are checked.
  EXPECT_EQ(s->sHora.size(), 8u);
  EXPECT_EQ(s->sFecha.size(), 8u);
  EXPECT_EQ(fila->m_sHora, s->sHora);
  EXPECT_EQ(Mostrada(ESTADO_MENUS_JUEGO), p) << "the page stays after saving";
}

TEST_F(Paginas, TheLoadPageLoadsUsedSlotsOnly) {
  partidas.m_iPerfil = perfiles.CreaPerfil("Fran");
  perfiles.SetPartida(partidas.m_iPerfil, 1, "Guardada", "01/02/03", "04:05:06");
  char sz[64];
  partidas.GetNombreSlot(1, sz, sizeof sz);
  // The slot's file is created too, not just its entry in the profile. substr(7) drops the leading
  // "OUTPUT\", seven characters, since the directory is already part of the path. One byte is
  // enough because the load itself is replaced, and the temporary stream closes the file at the
  // end of this statement.
  std::ofstream(scratch.path / "OUTPUT" / fs::path(std::string(sz).substr(7))) << "x";
  Muestra(PAG_CARGAR_PARTIDA);
  auto* p = static_cast<PaginaCargarPartida*>(Mostrada());
  ASSERT_EQ(p->GetLista()->NumFilas(), CPerfil::NUM_SLOTS);
  // Row 0 is selected on entry and its slot is unused, so nothing may be loaded. One step down is
  // slot 1, the one filled above.
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Peticiones::cargada, "") << "an empty slot loads nothing";
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Peticiones::cargada, sz);
  EXPECT_EQ(Mostrada(), nullptr);
  // Without a profile the list stays empty.
  partidas.m_iPerfil = -1;
  Muestra(PAG_CARGAR_PARTIDA);
  EXPECT_EQ(p->GetLista()->NumFilas(), 0);
  Envia(Tecla(paginas::VK_ESC));
  EXPECT_EQ(Mostrada(), Pagina(PAG_MISIONES)) << "back to the missions on the main menu";
}

// --- options ----------------------------------------------------------------------------------

TEST_F(Paginas, SoundBarsApplyAndWriteEveryStep) {
  const fs::path cfg = scratch.path / "OUTPUT" / "VELTA.CFG";
  // The bar shows whole hundredths with the rest cut off: 0.999 is 99.9 hundredths and must show
  // 99, not 100.
  prefs.m_fVolEfectosJuego = 0.999f;
  prefs.m_bMusicaJuego = true;
  Muestra(PAG_OPCIONES_SONIDO);
  auto* p = static_cast<PaginaOpcionesSonido*>(Mostrada());
  EXPECT_EQ(p->GetBarra(PaginaOpcionesSonido::EFECTOS)->GetValor(), 99);
  EXPECT_EQ(p->GetBarra(PaginaOpcionesSonido::INTERRUPTOR_MUSICA)->GetValor(), 0) << "switch 0 is on";
  EXPECT_FALSE(fs::exists(cfg)) << "showing the page writes nothing";
  struct Caso {
    int32_t barra, valor;
  } casos[] = {{PaginaOpcionesSonido::EFECTOS, 100}, {PaginaOpcionesSonido::GENERAL, 37},
               {PaginaOpcionesSonido::INTERRUPTOR_MUSICA, 1}, {PaginaOpcionesSonido::CALIDAD, 1}};
  for (const Caso& c : casos) {
    // The file is removed before each step, so finding it afterwards proves that this very step
    // wrote it.
    fs::remove(cfg);
    VentanaDeslizador* b = p->GetBarra(c.barra);
    b->SetValor(c.valor);
    // The change notice is handed to the page directly, with the bar as its sender, so the page
    // can tell by the sender which setting to store.
    p->EventoHijo(b, paginas::AVISO_CAMBIO, 0);
    EXPECT_TRUE(fs::exists(cfg)) << "each step rewrites the preferences: " << c.barra;
  }
  // Compared exactly, because full volume must be 1.0 itself. The 37 below is compared with a
  // tolerance, since 0.37 has no exact binary form.
  EXPECT_EQ(prefs.m_fVolEfectosJuego, 1.0f) << "100 stores exactly 1.0";
  EXPECT_FLOAT_EQ(prefs.m_fVolGeneral, 0.37f);
  EXPECT_FALSE(prefs.m_bMusicaJuego) << "switch 1 is off";
  EXPECT_FALSE(prefs.m_bQualitySound);
  // Quality is a switch like the music one, so position 1 stores 0 in the file. It was the last
  // step, and this is the file that step wrote.
  EXPECT_NE(Fichero(cfg).find("QUALITYSOUND 0"), std::string::npos);
  Envia(Tecla(paginas::VK_ESC));
  EXPECT_EQ(Mostrada(), Pagina(PAG_OPCIONES));
}

TEST_F(Paginas, TheOptionsHubLeadsControlsToTheVideoNote) {
  Muestra(PAG_OPCIONES);
  auto* p = static_cast<PaginaOpciones*>(Mostrada());
  struct Caso {
    int32_t boton;
    // Two buttons share the video note, so going back from it is checked for both.
    TPaginaMenu destino;
  } casos[] = {{PaginaOpciones::VIDEO, PAG_NOTA_VIDEO}, {PaginaOpciones::CONTROLES, PAG_NOTA_VIDEO},
               {PaginaOpciones::SONIDO, PAG_OPCIONES_SONIDO}, {PaginaOpciones::JUEGO, PAG_OPCIONES_JUEGO}};
  for (const Caso& c : casos) {
    Muestra(PAG_OPCIONES);
    Pulsa(p->GetBoton(c.boton));
    EXPECT_EQ(Mostrada(), Pagina(c.destino)) << c.boton;
    Envia(Raton(EVI_RBUTTONDOWN, 1, 1));
    EXPECT_EQ(Mostrada(), p);
  }
  Envia(Tecla(paginas::VK_ESC));
  EXPECT_EQ(Mostrada(), Pagina(PAG_MENU_PRINCIPAL));
}

TEST_F(Paginas, GameOptionsBarsAreInvertedAndTheDetailBarMovesOnTheMainMenuOnly) {
  // Off is the state that shows the inversion: the preference is false and the bar must stand at
  // 1.
  prefs.m_bTooltip = false;
  prefs.m_iNivel = 1;
  Muestra(PAG_OPCIONES_JUEGO);
  auto* p = static_cast<PaginaOpcionesJuego*>(Mostrada());
  EXPECT_EQ(p->GetBarra(PaginaOpcionesJuego::TOOLTIP)->GetValor(), 1);
  EXPECT_EQ(p->GetBarra(PaginaOpcionesJuego::DETALLE)->GetValor(), 1);
  EXPECT_TRUE(p->GetBarra(PaginaOpcionesJuego::DETALLE)->m_bHabilitado);
  p->GetBarra(PaginaOpcionesJuego::TOOLTIP)->SetValor(0);
  p->EventoHijo(p->GetBarra(PaginaOpcionesJuego::TOOLTIP), paginas::AVISO_CAMBIO, 0);
  EXPECT_TRUE(prefs.m_bTooltip) << "0 turns tooltips on";
  // After a speed test of class 1, the low level's name centred on x = 443 at y = 133.
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  // Redraws the page on black and measures what is drawn in a box of x 380 to 505 and y 113 to
  // 152. It returns the pixel count with the leftmost and rightmost columns; an empty box gives 0,
  // 640 and -1.
  auto Tinta = [&] {
    sup.llena(0);
    p->Draw(ctx);
    int32_t n = 0, xMin = 640, xMax = -1;
    for (int32_t y = 133 - 20; y < 133 + 20; ++y)
      for (int32_t x = 380; x < 506; ++x)
        if (sup.at(x, y) != 0) ++n, xMin = std::min(xMin, x), xMax = std::max(xMax, x);
    return std::tuple{n, xMin, xMax};
  };
  g.Ritmo().SetClaseProcesador(0);
  EXPECT_EQ(std::get<0>(Tinta()), 0) << "no class measured: no text";
  g.Ritmo().SetClaseProcesador(1);
  const auto [n, xMin, xMax] = Tinta();
  EXPECT_GT(n, 0);
  // The middle of the text is taken from its outermost drawn columns. The four pixels of tolerance
  // allow for letters that do not fill their cells evenly.
  EXPECT_NEAR((xMin + xMax) / 2, 443, 4) << "Bajo, centred";
  // The class is cleared again so that the in-game page is opened without a measured result.
  g.Ritmo().SetClaseProcesador(0);
  Muestra(PAG_OPCIONES_JUEGO, ESTADO_MENUS_JUEGO);
  // The in-game screen has its own page object, so q is not p, and the detail bar can be enabled
  // in one and disabled in the other.
  auto* q = static_cast<PaginaOpcionesJuego*>(Mostrada(ESTADO_MENUS_JUEGO));
  EXPECT_FALSE(q->GetBarra(PaginaOpcionesJuego::DETALLE)->m_bHabilitado);
  Pulsa(q->GetCheck());
  EXPECT_EQ(g.GetComandoPendiente(), nullptr) << "no speed test in the in-game menu";
}

// --- score ------------------------------------------------------------------------------------

TEST(PaginaPuntuacionTiempo, TheTimeTextKeepsEveryHour) {
  struct Caso {
    // There are 25 ticks in a second and 90000 in an hour, and a part of a second is dropped: 24
    // ticks still show zero. The largest value is 171798691 whole seconds, which makes 47721
    // hours, 51 minutes and 31 seconds, so the hours need more than two digits.
    uint32_t ticks;
    const char* texto;
  } casos[] = {{0, "00:00:00"}, {25 * 3723, "01:02:03"}, {24, "00:00:00"}, {90000u * 99 + 25 * 3599, "99:59:59"},
               {90000u * 100, "100:00:00"}, {0xFFFFFFFFu, "47721:51:31"}};
  for (const Caso& c : casos) {
    char sz[24];
    PaginaPuntuacion::FormateaTiempo(c.ticks, sz, sizeof sz);
    EXPECT_STREQ(sz, c.texto) << c.ticks;
  }
}

TEST_F(Paginas, TheScorePageDrawsOneMedalPerRatingPointAndGoesOn) {
  g.CambiaEstado(ESTADO_MENSAJE_INTENDENCIA);
  auto* m = static_cast<PantallaMensajeIntendencia*>(g.GetPantalla(ESTADO_MENSAJE_INTENDENCIA));
  PuntuacionMision r;
  r.iTicks = 25 * 3723;
  r.iCuenta = 12;
  // One rating for each row, chosen to cover a full row, an empty one, partial ones and one that
  // could not be worked out.
  r.aValoraciones = {5, 0, 1, 3, VALORACION_NO_CALCULABLE, 2};
  m->MuestraPuntuacion(4, &r);
  auto* p = const_cast<PaginaPuntuacion*>(m->GetPaginaPuntuacion());
  ASSERT_EQ(m->GetPagina(), p);
  EXPECT_STREQ(p->GetTextoTiempo(), "01:02:03");
  EXPECT_STREQ(p->GetTextoCuenta(), "12");
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0);
  p->Draw(ctx);
  GELibreriaGrafica lib;
  ASSERT_EQ(lib.Carga("DATA\\MENUS\\SCORE.GRL"), 0);
  const GEGrafico* medalla = lib.GetGrafico("MEDALLA");
  ASSERT_NE(medalla, nullptr);
  // A medal's top-left corner is its border colour; nothing there where no medal is.
  auto Medalla = [&](int32_t x, int32_t y) { return sup.at(x, y) == 0xFFFF && sup.at(x + 1, y + 1) != 0; };
  // Medals stand 44 pixels apart from x = 223, so the five are at 223, 267, 311, 355 and 399. A
  // sixth would be at 443, which must be empty.
  for (int32_t k = 0; k < 5; ++k) EXPECT_TRUE(Medalla(223 + 44 * k, 75)) << "time: medal " << k;
  EXPECT_FALSE(Medalla(223 + 44 * 5, 75));
  EXPECT_TRUE(Medalla(399, 75)) << "the fifth at x = 399";
  // The third row has rating 1: a medal in the first place and none in the second, 44 pixels on.
  EXPECT_TRUE(Medalla(223, 179));
  EXPECT_FALSE(Medalla(267, 179));
  EXPECT_FALSE(Medalla(223, 126)) << "rating 0: the error text instead";
  int32_t texto = 0;
  // The box covers rows 146 to 175 and columns 223 to 399, below the corner where the first medal
  // would have been, so what is counted there is the text.
  for (int32_t y = 126 + 20; y < 126 + 50; ++y)
    for (int32_t x = 223; x < 400; ++x) texto += sup.at(x, y) != 0;
  EXPECT_GT(texto, 0) << "ERROR: NO CALCULABLE under the row";

  // Continue: the next campaign mission, then the main menu after the last.
  partidas.m_iPerfil = perfiles.CreaPerfil("Gil");
  partidas.SetMision("MUESTRA", "MUESTRA");
  // Shift is held on purpose: this page goes on with a modified key, while the main menu ignores
  // one.
  Envia(Tecla(paginas::VK_ESC, MOD_SHIFT));
  EXPECT_EQ(Peticiones::arrancada, "MUESTRA\\SEGUNDA");
  // The first continue moved the current mission on to SEGUNDA, so the second finds no mission
  // after it and asks for the main menu instead.
  m->MuestraPuntuacion(4, &r);
  Envia(Tecla(paginas::VK_ENTER));
  const ComandoDiferido* c = g.GetComandoPendiente();
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->Nombre(), "ComandoVuelveAlMenu") << "after the last mission: the main menu";
}

// --- credits, tutorials, test window ----------------------------------------------------------

TEST_F(Paginas, TheCreditsPageThroughElevenPicturesFromTheFirst) {
  Muestra(PAG_CREDITOS);
  auto* p = static_cast<PaginaCreditos*>(Mostrada());
  EXPECT_EQ(p->GetIndice(), 0);
  ASSERT_NE(Menus()->GetGraficoFondo(), nullptr) << "Creditos_0.jpg";
  EXPECT_EQ(Menus()->GetGraficoFondo()->m_uAncho, 640u);
  Envia(Tecla(paginas::VK_IZQUIERDA));
  EXPECT_EQ(p->GetIndice(), 0) << "Left on the first reloads it";
  EXPECT_NE(Menus()->GetGraficoFondo(), nullptr);
  std::vector<std::string> orden;
  // Each name is noted before Right is pressed. The eleven pictures fill entries 0 to 10, and the
  // eleventh press stays on the last, so entry 11 repeats it. The extra picture 6_1 comes before
  // 6, which is why the eleventh is numbered 9.
  for (int32_t i = 0; i < 12; ++i) {
    orden.push_back(PaginaCreditos::NombreImagen(p->GetIndice()));
    EXPECT_NE(Menus()->GetGraficoFondo(), nullptr) << orden.back();
    Envia(Tecla(paginas::VK_DERECHA));
  }
  EXPECT_EQ(p->GetIndice(), 10);
  EXPECT_EQ(orden[6], "Creditos_6_1.jpg");
  EXPECT_EQ(orden[7], "Creditos_6.jpg");
  EXPECT_EQ(orden[11], "Creditos_9.jpg") << "Right on the last reloads it";
  // On the other menu pages a right press goes back; here only the key does.
  Envia(Raton(EVI_RBUTTONDOWN, 3, 3));
  EXPECT_EQ(Mostrada(), p) << "the mouse is ignored";
  Envia(Tecla(paginas::VK_ESC));
  Muestra(PAG_CREDITOS);
  EXPECT_EQ(p->GetIndice(), 0) << "always from the first";
}

// The game's decoder against libjpeg's djpeg: each picture's size, and the sum of its decoded
// channels (RGB565 widened back to 8 bits) within 2 % of djpeg's cut the same way (the two decoders
// round their transforms differently at the letters' sharp edges).
TEST_F(Paginas, TheCreditsPicturesDecodeAsDjpegDecodesThem) {
  std::ifstream f(std::string(VELTA_FIXTURE_DIR) + "/creditos_djpeg.txt");
  std::string linea;
  int32_t n = 0;
  while (std::getline(f, linea)) {
    // Blank lines and lines that begin with # are skipped; each of the others holds a name, a
    // width, a height and a channel sum.
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream ss(linea);
    std::string nombre;
    uint32_t w = 0, h = 0;
    uint64_t suma = 0;
    ss >> nombre >> w >> h >> suma;
    GELibreriaGrafica lib;
    ASSERT_EQ(lib.CargaJPEG(("DATA\\CREDITOS\\" + nombre).c_str(), "C"), 0) << nombre;
    // This g is the picture and hides the fixture's manager of the same name within the loop.
    const GEGrafico* g = lib.GetGrafico("C");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->m_uAncho, w);
    ASSERT_EQ(g->m_uAlto, h);
    const auto* p = reinterpret_cast<const uint16_t*>(g->m_pPixeles);
    uint64_t nuestra = 0;
    for (uint32_t i = 0; i < w * h; ++i) {
      // Red, green and blue take 5, 6 and 5 bits; v is green. Widening repeats the top bits at the
      // bottom so that full intensity stays full: red 31 becomes 248 + 7 = 255, and green 63
      // becomes 252 + 3 = 255.
      const uint32_t r = (p[i] >> 11) & 31, v = (p[i] >> 5) & 63, b = p[i] & 31;
      nuestra += ((r << 3) | (r >> 2)) + ((v << 2) | (v >> 4)) + ((b << 3) | (b >> 2));
    }
    EXPECT_NEAR(double(nuestra), double(suma), double(suma) * 0.02) << nombre;
    ++n;
  }
  // The count also guards the loop: if the reference file could not be opened, no picture would be
  // compared and n would be 0.
  EXPECT_EQ(n, PaginaCreditos::NUM_IMAGENES);
}

// Follows one tutorial through its whole cycle: list, desk, demo, and back to the desk on the next
// one. Row 0 stands for the whole course, so row 5 is the tutorial with index 4.
TEST_F(Paginas, TheFifthTutorialRowOpensItsDeskStartsItsDemoAndComesBackOnTheNext) {
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  Muestra(PAG_TUTORIALES);
  auto* l = static_cast<PaginaTutoriales*>(Mostrada());
  ASSERT_EQ(l->GetLista()->NumFilas(), 17) << "the whole course, then sixteen";
  auto* tu05 = static_cast<FilaTutorial*>(l->GetLista()->GetFila(5));
  EXPECT_EQ(tu05->m_sTitulo, "5. Mover la vista");
  EXPECT_EQ(tu05->m_sDemo, "DV05.ROL");
  for (int i = 0; i < 5; ++i) Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ENTER));
  auto* e = static_cast<PaginaEscritorioTutorial*>(Mostrada());
  ASSERT_EQ(e, Pagina(PAG_ESCRITORIO_TUTORIAL));
  EXPECT_EQ(e->GetObjetivo(), 4);
  EXPECT_EQ(e->GetActual(), 4);
  // A freshly chosen tutorial has equal target and current indexes, so there is nothing to move to
  // and the hand is not loaded. That is also why Enter starts the demo without delay.
  EXPECT_FALSE(e->GetHoja()->Cargada()) << "no hand on the chosen tutorial";
  EXPECT_NE(Menus()->GetGraficoFondo(), nullptr) << "tutorial_5.GRL";
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Peticiones::rolling, "DV05.ROL") << "Enter starts the demo at once";
  auto* principal = static_cast<PantallaMenusPrincipal*>(Menus());
  EXPECT_TRUE(principal->GetVuelveAEscritorio());
  // The demo ran: the main menu comes back to the desk, on the next tutorial, with the hand.
  g.CambiaEstado(ESTADO_JUEGO);
  EXPECT_EQ(e->GetObjetivo(), 5) << "leaving moves the target on by one";
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  ASSERT_EQ(Mostrada(), e);
  EXPECT_TRUE(e->GetHoja()->Cargada()) << "MANOTUTO.ABI";
  EXPECT_TRUE(e->GetHoja()->TieneSprite()) << "the hand rendered from above";
  Peticiones::rolling.clear();
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Peticiones::rolling, "") << "the hand plays on first";
  // Stops at the first frame that asks for a demo. The limit of 40 keeps the test from running for
  // ever if the hand never finishes.
  for (int i = 0; i < 40 && Peticiones::rolling.empty(); ++i) g.Run();
  EXPECT_EQ(Peticiones::rolling, "DV06.ROL") << "the hand's last frame starts the next demo";
  // Esc back to the list skips the zoom-out and moves on.
  Envia(Tecla(paginas::VK_ESC));
  EXPECT_EQ(Mostrada(), Pagina(PAG_TUTORIALES));
  // The flag is static and so outlives the page's visit; left set, it would affect the next time
  // the desk is opened.
  EXPECT_FALSE(PaginaEscritorioTutorial::s_bSaltaZoom) << "cleared on leaving";
  // The whole course's row opens the first tutorial.
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(e->GetObjetivo(), 0);
}

// Coming back from a demo, the desk's hand holds its sheet inside the 640 x 480 window: the sheet's
// middle is drawn at the window's centre, below the title band, and the hand reaches the bottom edge.
TEST_F(Paginas, TheDesksHandAndSheetAreDrawnInsideTheWindow) {
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  Muestra(PAG_TUTORIALES);
  Envia(Tecla(paginas::VK_ENTER));
  auto* e = static_cast<PaginaEscritorioTutorial*>(Mostrada());
  ASSERT_EQ(e, Pagina(PAG_ESCRITORIO_TUTORIAL));
  // The hand appears only on a return, so a demo is started and the state changed to the game and
  // back before anything is drawn.
  Envia(Tecla(paginas::VK_ENTER));
  g.CambiaEstado(ESTADO_JUEGO);
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  ASSERT_EQ(Mostrada(), e);
  ASSERT_TRUE(e->GetHoja()->TieneSprite());
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0);
  e->Draw(ctx);
  // The bounds start inverted, so the first drawn pixel sets all four. If nothing is drawn they
  // stay as they are and the checks below fail.
  int32_t x0 = 640, y0 = 480, x1 = -1, y1 = -1, n = 0;
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x)
      if (sup.at(x, y) != 0) ++n, x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  // 250 x 250 is 62500, a little under the 72900 pixels of a full 270 x 270 sheet.
  EXPECT_GT(n, 250 * 250) << "the sheet, 270 pixels a side, and the hand";
  EXPECT_NE(sup.at(320, 281), 0) << "the sheet's middle";
  EXPECT_GE(y0, 100) << "below the title band";
  EXPECT_EQ(y1, 479) << "the arm reaches the window's bottom edge";
  // The two side limits lie 170 pixels either side of the window's centre at x = 320.
  EXPECT_GE(x0, 150);
  EXPECT_LE(x1, 490);
}

// A demo the tutorial desk started returns to the main menu at its end (or at Escape); one started
// elsewhere leaves its mission running; a demo that cannot start leaves the desk where it was and
// the main menu's next entry on its main page.
TEST_F(Paginas, ADemoTheMenusStartedEndsBackOnTheMainMenu) {
  auto* principal = static_cast<PantallaMenusPrincipal*>(Menus());
  g.CambiaEstado(ESTADO_JUEGO);
  g.FinReproduccion();
  EXPECT_EQ(g.GetComandoPendiente(), nullptr) << "a demo of the command line goes on in its mission";
  // Asks for the return by hand, as starting a demo from the desk does. The same call to
  // FinReproduccion that did nothing above now leaves the command to go back.
  principal->VuelveAEscritorioTutorial();
  g.FinReproduccion();
  ASSERT_NE(g.GetComandoPendiente(), nullptr);
  EXPECT_STREQ(g.GetComandoPendiente()->Nombre(), "ComandoVuelveAlMenu");
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  EXPECT_EQ(Mostrada(), Pagina(PAG_ESCRITORIO_TUTORIAL));
  // Arms a return once more, so that the failed start below has something to forget. Without the
  // reset, the next entry to the main menu would be taken for the end of a demo.
  principal->VuelveAListaTutoriales();
  {
    test_support::LogCapture log;
    g.ReproduceRolling("DV99.ROL", "OUTPUT\\CAPTURAS\\", false, true, false, false);
  }
  EXPECT_FALSE(principal->EsperaVuelta()) << "the failed demo's return is forgotten";
}

TEST(HojaTutorialMiniatura, TheThumbnailNeedsTheSheetsSizeAndFits) {
  std::vector<uint16_t> frame(640 * 480, 0xFFFF);
  // The value 7 marks texels that were never written; the checks look for it wherever nothing
  // should be pasted.
  std::vector<uint8_t> textura(256 * 256, 7);
  {
    test_support::LogCapture log;
    EXPECT_FALSE(HojaTutorial::PegaMiniatura(frame.data(), 640, 480, 640, textura.data(), 128, 256));
    EXPECT_NE(log.text.find("HOJA.BMP"), std::string::npos);
  }
  EXPECT_EQ(textura[128 * 256 + 128], 7) << "another size: nothing pasted";
  // The refusal has to come before any pixel is read, because frame holds only 640 x 480 pixels
  // and not the 800 x 600 named here.
  EXPECT_FALSE(HojaTutorial::PegaMiniatura(frame.data(), 800, 600, 800, textura.data(), 256, 256))
      << "800/3 = 266 columns do not fit";
  ASSERT_TRUE(HojaTutorial::PegaMiniatura(frame.data(), 640, 480, 640, textura.data(), 256, 256));
  // 213 x 240 centred: rows 8..247, columns 22..234; white gives (248 + 252 + 248) * 6 / 18.
  EXPECT_EQ(textura[8 * 256 + 22], uint8_t((248 + 252 + 248) * 6 / 18));
  EXPECT_EQ(textura[247 * 256 + 234], uint8_t((248 + 252 + 248) * 6 / 18));
  // The texels just above, left and right of the pasted area must keep the marker, which fixes its
  // edges exactly.
  EXPECT_EQ(textura[7 * 256 + 22], 7);
  EXPECT_EQ(textura[8 * 256 + 21], 7);
  EXPECT_EQ(textura[8 * 256 + 235], 7);
}

TEST_F(Paginas, TheTestWindowShowsItsNameThenTheLastButtonClicked) {
  g.CambiaEstado(ESTADO_PRUEBA);
  auto* pantalla = static_cast<PantallaPrueba*>(g.GetPantalla(ESTADO_PRUEBA));
  auto* v = static_cast<VentanaPrueba*>(pantalla->GetVentanas()->GetRaiz());
  EXPECT_EQ(v->GetMensaje(), nullptr);
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0);
  v->Draw(ctx);
  int32_t blancos = 0;
  // The box is 14 characters of 8 x 16 pixels, one for each letter of PANTALLAPRUEBA.
  for (int32_t x = 0; x < 8 * 14; ++x)
    for (int32_t y = 0; y < 16; ++y) blancos += sup.at(x, y) == 0xFFFF;
  EXPECT_GT(blancos, 0) << "PANTALLAPRUEBA at the top-left corner";
  Envia(Raton(EVI_RBUTTONDOWN, 150, 140));
  EXPECT_EQ(v->GetMensaje(), nullptr) << "a right click changes nothing";
  // The same point as the right press before it, so only the mouse button makes the difference.
  Envia(Raton(EVI_LBUTTONDOWN, 150, 140));
  EXPECT_STREQ(v->GetMensaje(), "BOTON 2");
}

}  // namespace

}  // namespace VELTA_UNICO
