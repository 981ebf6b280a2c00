// The screens under the application manager: the order of leaving and entering, which screens
// let the mission advance, the game screen's coupling of the relative mouse reader, and the
// interrupting screens' ways back.
#include <gtest/gtest.h>

#include <array>

#include "EntornoGestor.h"

#include "Platform/DebugOutput.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "AppWindow/RatonInput.h"
#include "Base/FileTestSupport.h"
#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Stream.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "AppWindow/EventoInput.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/PlayRolling.h"
#include "EngineGrafico/BitmapRLE16.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SEGestorStream.h"
#include "EngineSonido/SonidoStream.h"
#include "EngineSonido/SoundDevice.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Tutorial/ScriptTutorial.h"
#include "Interfaz/Inventario.h"
#include "Interfaz/Manual.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Perfiles.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Platform/AudioDevice.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"
#include "GestionAplicacion/Briefing/Briefing.h"
#include "GestionAplicacion/Briefing/Interludio.h"

namespace VELTA_UNICO {

namespace {

// Fixture for the manager's screens. Tests drive them at three levels: CambiaEstado switches
// screens at once, g.Run() plays a whole frame and also executes a pending command, and calls made
// straight on a screen leave that command visible in GetComandoPendiente(). Mixing the levels
// matters, because a screen that wants to leave only requests it and the state changes in a
// g.Run().
class PantallasFixture : public ::testing::Test {
 protected:
  // The reader is initialised and published before g.Init(), and the frame limit is switched off
  // only once the manager exists. A failed ASSERT here makes gtest skip the test body, though
  // TearDown still runs.
  void SetUp() override {
    raton.Init();
    g_pRatonInput = &raton;
    ASSERT_EQ(g.Init(), 0);
    g.Ritmo().m_bLimiteFrames = false;
  }
  // The manager is shut down while the global reader pointer is still set; only then is the
  // pointer cleared.
  void TearDown() override {
    entorno.Termina();
    g_pRatonInput = nullptr;
  }
  // A mission as the manager keeps it (deleted by the manager).
  CJuego& Mision() {
    // The mission, inventory and manual are published through globals and never deleted here. Call
    // this at most once per test: a second call would overwrite the pointers and lose the earlier
    // objects. Tests that skip it run without a mission.
    g_pJuego = new CJuego();
    g_pInventario = new Inventario();
    g_pManual = new CManual();
    g_pManual->Init();
    return *g_pJuego;
  }
  // Builds a key press: the key code goes in the second field and the modifiers in the fifth. The
  // tests pass 27 for Escape, 13 for Enter and 19 for Pause.
  static TEventoInput Tecla(int32_t vk, uint32_t mods = 0) { return TEventoInput{EVI_KEYDOWN, vk, 0, 0, mods, 0}; }

  // Members are destroyed in reverse order, so this must stay declared before entorno.
  RatonInput raton;  // outlives the manager
  EntornoGestor entorno;
  // These references are bound to members of entorno while the fixture is constructed, so they
  // have to be declared after it.
  CGestorFicheros& ficheros = entorno.ficheros;
  Preferencias& prefs = entorno.prefs;
  GestorAplicacion& g = entorno.g;
};

TEST_F(PantallasFixture, TheOldScreensExitRunsBeforeTheNewOnesEntry) {
  CJuego& m = Mision();
  CJuego::TModoRaton relativo;
  relativo.bRelativo = true;
  m.SetModoRaton(relativo);
  g.CambiaEstado(ESTADO_JUEGO);
  EXPECT_FALSE(g.GetCursorVisible());
  // Leaving pauses the sounds and shows the cursor; entering resumes and hides: only the
  // order leave-then-enter ends with the sounds on and the cursor hidden.
  g.CambiaEstado(ESTADO_JUEGO);
  EXPECT_FALSE(m.SonidosPausados());
  EXPECT_FALSE(g.GetCursorVisible());
  g.CambiaEstado(ESTADO_PAUSA);
  EXPECT_TRUE(m.SonidosPausados());
  EXPECT_TRUE(g.GetCursorVisible());
  // The pause keeps the screen it interrupted as the previous state.
  EXPECT_EQ(g.GetEstadoAnterior(), ESTADO_JUEGO);
}

// The tutorial advances it too, under the player's control (its own tests below).
TEST_F(PantallasFixture, OnlyTheGameScreensAdvanceTheMission) {
  // Each row pairs a screen with whether three frames on it must move the mission's tick counter.
  struct Caso {
    int32_t estado;
    bool avanza;
  } casos[] = {{ESTADO_JUEGO, true},    {ESTADO_MENUS_PRINCIPAL, false},
               {ESTADO_MENUS_JUEGO, false}, {ESTADO_INVENTARIO, false}, {ESTADO_MANUAL, false},
               {ESTADO_MANUAL_RED, false}, {ESTADO_PAUSA, false},  {ESTADO_AYUDA, false},
               {ESTADO_IMAGEN, false},  {ESTADO_MENSAJE_INTENDENCIA, false}, {ESTADO_INTERLUDIO, false},
               {ESTADO_PRUEBA, false}};
  CJuego& m = Mision();
  for (const Caso& c : casos) {
    g.CambiaEstado(c.estado);
    // The counter is never reset between cases, so each one measures from its own baseline, read
    // after the entry so that only the frames count. If the game case moves it from 0 to 3, the
    // next case starts at 3 and must still read 3.
    const uint32_t antes = m.GetTicks();
    for (int i = 0; i < 3; ++i) g.Run();
    EXPECT_EQ(m.GetTicks() - antes, c.avanza ? 3u : 0u) << c.estado;
  }
}

// The in-game menu holds the mission's senses from its entry to its exit, in single play; in a
// network game neither menu holds them.
TEST_F(PantallasFixture, TheInGameMenuHoldsTheSensesInSinglePlayOnly) {
  CJuego& m = Mision();
  g.CambiaEstado(ESTADO_JUEGO);
  EXPECT_EQ(m.GetMenuAbierto(), 0);
  g.CambiaEstado(ESTADO_MENUS_JUEGO);
  EXPECT_EQ(m.GetMenuAbierto(), 1);
  g.Run();
  EXPECT_EQ(m.GetMenuAbierto(), 1) << "held while shown";
  g.CambiaEstado(ESTADO_JUEGO);
  EXPECT_EQ(m.GetMenuAbierto(), 0);
  CInfoPartidaRed red;
  // The network data is installed while the game screen is shown and no menu is open, so each
  // menu's entry and exit see the same kind of game. conRed is declared after red and therefore
  // restores the global before red is destroyed.
  red.Init();
  red.m_bPartidaRed = true;
  test_support::ScopedGlobal<CInfoPartidaRed> conRed{g_pInfoPartidaRed, &red};
  for (int32_t estado : {ESTADO_MENUS_JUEGO, ESTADO_MENUS_JUEGO_RED}) {
    g.CambiaEstado(estado);
    EXPECT_EQ(m.GetMenuAbierto(), 0) << estado;
    // Returning to the game makes both menus be entered from the same screen.
    g.CambiaEstado(ESTADO_JUEGO);
  }
}

// The screens with a window tree and the game screens run, draw and route input through a real
// window manager: the page shown (or the test window, or the mission's root) is its root, a mouse
// move reaches it and the manager's cursor is the screen's.
TEST_F(PantallasFixture, EveryScreenWithWindowsRunsThemOnItsWindowManager) {
  CJuego& m = Mision();
  // Records the origin of each mouse event and then forwards it, so the normal window handling
  // still takes place. The cursor value 9 is just a recognisable mark to look for at the screen's
  // GetCursor().
  struct Registro : Ventana {
    std::vector<int32_t> origenes;
    void EventoRaton(int32_t iOrigen, const TEventoInput& e) override {
      origenes.push_back(iOrigen);
      Ventana::EventoRaton(iOrigen, e);
    }
    int32_t GetCursor() override { return 9; }
  };
  auto* hijo = new Registro();
  // The rectangle decides who gets the events below: the point 15, 15 lies inside the child, 5, 5
  // outside it.
  const TRect r{10, 10, 20, 20};
  hijo->Init(200, "hijo", &r);
  ASSERT_NE(m.GetRaizVentanas(), nullptr);
  EXPECT_STREQ(m.GetRaizVentanas()->GetNombre(), "RAIZ JUEGO");
  ASSERT_TRUE(m.GetRaizVentanas()->MeteHijo(hijo));
  struct Caso {
    int32_t estado;
    const char* raiz;  // the root's name: a page's title (its code without the text table)
  } casos[] = {{ESTADO_MENUS_PRINCIPAL, "MMAI"}, {ESTADO_MENUS_JUEGO, "MING"}, {ESTADO_MENUS_JUEGO_RED, "MING"},
               {ESTADO_PRUEBA, "PANTALLAPRUEBA"}, {ESTADO_MENSAJE_INTENDENCIA, ""}};
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  for (const Caso& c : casos) {
    g.CambiaEstado(c.estado);
    const GestorVentanas* v = nullptr;
    // The three menu screens share the PantallaMenus base, so the first cast covers them; the test
    // and message screens each expose their window manager through their own class. A state that
    // matches none leaves v null and stops the test at the ASSERT.
    if (auto* p = dynamic_cast<PantallaMenus*>(g.GetPantalla(c.estado))) {
      v = p->GetVentanas();
      EXPECT_EQ(v->GetRaiz(), p->GetPagina()) << c.estado;
    } else if (auto* p = dynamic_cast<PantallaPrueba*>(g.GetPantalla(c.estado))) {
      v = p->GetVentanas();
    } else if (auto* p = dynamic_cast<PantallaMensajeIntendencia*>(g.GetPantalla(c.estado))) {
      // The message screen's root follows the message type, so one of type 1 is shown first to
      // give it a page.
      p->MuestraMensaje(1, "x");
      v = p->GetVentanas();
      EXPECT_EQ(v->GetRaiz(), p->GetPagina());
    }
    ASSERT_NE(v, nullptr) << c.estado;
    ASSERT_NE(v->GetRaiz(), nullptr) << c.estado;
    // A page may have no name at all; null is turned into an empty string so that it compares
    // equal to the table's "".
    EXPECT_STREQ(v->GetRaiz()->GetNombre() ? v->GetRaiz()->GetNombre() : "", c.raiz) << c.estado;
    // Checked before the event is sent, so the true that follows can only come from this move.
    EXPECT_FALSE(v->RatonMovido()) << c.estado;
    g.EventoInput(TEventoInput{EVI_MOUSEMOVE, 5, 5, 0, 0, 0});
    EXPECT_TRUE(v->RatonMovido()) << "the move went through the manager into its root: " << c.estado;
    g.Run();
    g.Draw(ctx);
  }
  // The mission's windows get the game screen's events with origin 0, and give it their cursor.
  g.CambiaEstado(ESTADO_JUEGO);
  g.EventoInput(TEventoInput{EVI_MOUSEMOVE, 15, 15, 0, 0, 0});
  g.EventoInput(TEventoInput{EVI_LBUTTONDOWN, 15, 15, 0, 0, 0});
  // Exactly two entries: the move and the click just sent. The moves of the loop went to the other
  // screens' roots and left nothing in this list.
  EXPECT_EQ(hijo->origenes, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(g.GetPantalla(ESTADO_JUEGO)->GetCursor(), 9);
  // The capture is set directly on the mission's window manager, while the loss is reported to the
  // application manager, which has to pass it down through the current screen.
  m.GetGestorVentanas()->Captura(hijo);
  g.CapturaCambiada();
  EXPECT_EQ(m.GetGestorVentanas()->GetCapturada(), nullptr) << "a lost capture is dropped";
  g.Run();
  g.Draw(ctx);
}

// The mode is changed after the game screen was entered, so each change must be picked up by the
// screen's frame and not by its entry.
TEST_F(PantallasFixture, TheGameScreenCouplesTheReaderToTheMissionsMouseMode) {
  CJuego& m = Mision();
  g.CambiaEstado(ESTADO_JUEGO);
  CJuego::TModoRaton modo;
  // Confined case: the rectangle starts at 100, 100 and measures 200 x 100, so its centre is 100 +
  // 200 / 2 = 200 across and 100 + 100 / 2 = 150 down. The cursor is expected there after a single
  // frame.
  modo.bRelativo = modo.bConfinado = true;
  modo.x = 100;
  modo.y = 100;
  modo.ancho = 200;
  modo.alto = 100;
  m.SetModoRaton(modo);
  g.Run();
  ASSERT_TRUE(raton.EstaActivo());
  EXPECT_TRUE(raton.HayClip());
  EXPECT_EQ(g.GetCursorX(), 200) << "a pointer event at the rectangle's centre";
  EXPECT_EQ(g.GetCursorY(), 150);
  // Confined to unconfined: restarted in the same frame, the motion goes to the mission.
  modo.bConfinado = false;
  // Unconfined, the reader has no clip and freezes the pointer at the mode's reference point, so
  // GetPosCongelada must return 7, 9 and not the old centre.
  modo.iRefX = 7;
  modo.iRefY = 9;
  m.SetModoRaton(modo);
  g.Run();
  ASSERT_TRUE(raton.EstaActivo());
  EXPECT_FALSE(raton.HayClip());
  int32_t x, y;
  raton.GetPosCongelada(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
  // Motion is fed to the reader by hand; the next frame must carry it to the mission with its sign
  // kept, 3 and -4.
  raton.SetMovimiento(3, -4, 0);
  g.Run();
  EXPECT_EQ(m.GetMovimientoX(), 3);
  EXPECT_EQ(m.GetMovimientoY(), -4);
  // Dropping the relative mode is enough to stop the reader, with no change of screen.
  modo.bRelativo = false;
  m.SetModoRaton(modo);
  g.Run();
  EXPECT_FALSE(raton.EstaActivo());
}

TEST_F(PantallasFixture, LeavingAGameScreenStopsTheRelativeModeEvenWithoutAMission) {
  g.CambiaEstado(ESTADO_JUEGO);
  // No mission exists to ask for the relative mode, so the reader is started by hand. The screen's
  // exit must stop it without consulting a mission.
  raton.Activa(10, 10);
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  EXPECT_FALSE(raton.EstaActivo());
}

TEST_F(PantallasFixture, ANewMissionResetsTheViewALoadedGameKeepsIt) {
  CJuego& m = Mision();
  Pantalla* juego = g.GetPantalla(ESTADO_JUEGO);
  // Both preparation calls act on the next entry to the game screen, so they are made while it is
  // not shown.
  juego->PreparaMisionNueva();
  g.CambiaEstado(ESTADO_JUEGO);
  EXPECT_EQ(m.GetReiniciosVisores(), 1u);
  g.CambiaEstado(ESTADO_INVENTARIO);
  EXPECT_FALSE(m.SonidosPausados()) << "the inventory resumes the world's sounds";
  juego->PreparaPartidaCargada();
  g.CambiaEstado(ESTADO_JUEGO);
  // The count stays at 1 because the entry after a loaded game does not reset the view; a second
  // reset would have made it 2.
  EXPECT_EQ(m.GetReiniciosVisores(), 1u);
}

TEST_F(PantallasFixture, BothManualScreensPrepareAndReleaseTheManual) {
  Mision();
  // The game screen is used as the way out each time, so the second manual screen starts with the
  // manual already released.
  for (int32_t estado : {ESTADO_MANUAL, ESTADO_MANUAL_RED}) {
    g.CambiaEstado(estado);
    EXPECT_TRUE(g_pManual->EstaActivo()) << estado;
    g.CambiaEstado(ESTADO_JUEGO);
    EXPECT_FALSE(g_pManual->EstaActivo()) << estado;
  }
}

TEST_F(PantallasFixture, PictureAndHelpScreensLeaveOnPlainEscapeToWhereTheyCameFrom) {
  Mision();
  // Each row gives the screen to come from, the screen to open, the event sent to it and the state
  // expected afterwards. The rows with Shift+Escape expect to stay where they are.
  struct Caso {
    int32_t desde, pantalla;
    TEventoInput evento;
    int32_t destino;
  } casos[] = {
      {ESTADO_JUEGO, ESTADO_AYUDA, Tecla(27, MOD_SHIFT), ESTADO_AYUDA},
      {ESTADO_JUEGO, ESTADO_AYUDA, Tecla(27), ESTADO_JUEGO},
      {ESTADO_INVENTARIO, ESTADO_IMAGEN, Tecla(27), ESTADO_INVENTARIO},
      {ESTADO_JUEGO, ESTADO_IMAGEN, TEventoInput{EVI_RBUTTONDOWN, 1, 1, 0, 0, 0}, ESTADO_JUEGO},
      {ESTADO_JUEGO, ESTADO_IMAGEN, Tecla(27, MOD_SHIFT), ESTADO_IMAGEN},
  };
  for (const Caso& c : casos) {
    // The starting screen is entered again for each row because a row that ignores its event
    // leaves the help or picture showing, and that would otherwise become the previous state of
    // the next one.
    g.CambiaEstado(c.desde);
    g.CambiaEstado(c.pantalla);
    g.EventoInput(c.evento);
    // The event only requests the way back; this frame carries it out.
    g.Run();
    EXPECT_EQ(g.GetEstado(), c.destino) << c.desde << " -> " << c.pantalla;
  }
}

TEST_F(PantallasFixture, EveryPauseFreezesTheLatestPicture) {
  Mision();
  prueba::SuperficiePrueba sup(8, 4);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  auto* pausa = static_cast<PantallaPausa*>(g.GetPantalla(ESTADO_PAUSA));
  // Two pauses with different colours: a picture kept from the first one would show 0x1234 where
  // the second expects 0xBEEF.
  for (uint16_t color : {uint16_t(0x1234), uint16_t(0xBEEF)}) {
    sup.llena(color);
    g.CambiaEstado(ESTADO_PAUSA);
    // Entering does not take the picture. The first Draw copies what is on the surface at that
    // moment, so the pointer is null until then.
    EXPECT_EQ(pausa->GetCongelada(), nullptr);
    pausa->Draw(ctx);
    ASSERT_NE(pausa->GetCongelada(), nullptr);
    // Index 5 is the sixth pixel of the top row, the same one read below as 5, 0.
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(pausa->GetCongelada()->m_pPixeles)[5], color);
    // The surface is wiped so that the colour can only return from the frozen copy.
    sup.llena(0);
    pausa->Draw(ctx);
    EXPECT_EQ(sup.at(5, 0), color) << "the frozen picture is drawn, not the mission";
    pausa->EventoInput(Tecla('A'));
    g.Run();
    // The pause goes to the game screen even on the first pass, where the test had not entered the
    // game before pausing.
    EXPECT_EQ(g.GetEstado(), ESTADO_JUEGO);
    EXPECT_EQ(pausa->GetCongelada(), nullptr);
  }
}

TEST_F(PantallasFixture, BriefingEscapeWaitsForTheFourthTickAndPauseHoldsIt) {
  CJuego& m = Mision();
  auto* b = static_cast<PantallaBriefing*>(g.GetPantalla(ESTADO_BRIEFING));
  // The second argument is the state the briefing goes to when it ends. The load result is not
  // checked here; the screen is entered either way.
  b->CargaBriefing("BRIEF1", ESTADO_JUEGO);  // as a mission start does
  g.CambiaEstado(ESTADO_BRIEFING);
  EXPECT_FALSE(g.GetCursorVisible());
  EXPECT_TRUE(m.GetBriefingMostrado());
  EXPECT_FALSE(m.GetInterfazActiva());
  b->EventoInput(Tecla(27));
  EXPECT_EQ(g.GetComandoPendiente(), nullptr) << "no tick yet";
  // The mission is advanced directly, without g.Run(), so it reaches its fourth tick while the
  // briefing screen has not had a frame yet.
  for (int i = 0; i < 4; ++i) m.Run(true);
  // Paused before the first g.Run(), so that frame cannot end the briefing and the Escape below is
  // still the thing that does.
  b->EventoInput(Tecla(19));
  EXPECT_TRUE(b->EnPausa());
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_BRIEFING) << "a paused briefing does not end";
  // The pause is still on: Escape is accepted during it once the ticks have passed.
  b->EventoInput(Tecla(27));
  ASSERT_NE(g.GetComandoPendiente(), nullptr);
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_JUEGO);
  EXPECT_FALSE(m.GetBriefingMostrado());
  EXPECT_TRUE(m.GetInterfazActiva());
}

TEST_F(PantallasFixture, MenusCentreTheirBackgroundOnALargerDisplay) {
  prueba::SuperficiePrueba sup(1024, 768);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  auto* menu = static_cast<PantallaMenusPrincipal*>(g.GetPantalla(ESTADO_MENUS_PRINCIPAL));
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  // The fill is a colour that the screen is not expected to draw, so a 0 read afterwards proves
  // that black was painted there.
  sup.llena(0x1234);
  menu->Draw(ctx);
  ASSERT_NE(menu->GetAnimacion(), nullptr);
  const auto* fondo = reinterpret_cast<const uint16_t*>(menu->GetAnimacion()->GetFondo().m_pPixeles);
  ASSERT_NE(fondo, nullptr);
  EXPECT_EQ(sup.at(0, 0), 0) << "black frame";
  // The 640 x 480 menu is centred: (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144. Its top left
  // pixel must be the backdrop's first one, and the pixel just left of it, 191, still belongs to
  // the frame.
  EXPECT_EQ(sup.at(192, 144), fondo[0]) << "the animation's backdrop at the menu rectangle's corner";
  EXPECT_EQ(sup.at(191, 144), 0);
  // A page's background graphic takes the place of the animation, inside the same centred
  // rectangle.
  menu->CargaFondo("DATA\\BRIEFING\\Rolling.grl", "Demo");
  ASSERT_TRUE(menu->FondoMostrado());
  ASSERT_NE(menu->GetGrafico("Demo"), nullptr);
  sup.llena(0x1234);
  menu->Draw(ctx);
  EXPECT_EQ(sup.at(0, 0), 0) << "black frame";
  EXPECT_EQ(sup.at(191, 144), 0);
  EXPECT_NE(sup.at(192, 144), 0) << "the menu rectangle's corner";
  // A failed load still marks the background as shown, and the menu rectangle is then filled with
  // grey instead of going back to the animation.
  menu->CargaFondo("DATA\\NOEXISTE.GRL", "X");
  EXPECT_TRUE(menu->FondoMostrado()) << "shown even when it did not load";
  sup.llena(0x1234);
  menu->Draw(ctx);
  EXPECT_EQ(sup.at(300, 300), ctx.RGBToPixel(64, 64, 64));
}

// The pages share the back buffer: a background (or the main menu's animation) smaller than the
// menu leaves nothing of the frame drawn before it, on a 640x480 display as on a larger one.
TEST_F(PantallasFixture, ASmallBackgroundLeavesNothingOfTheFrameBefore) {
  auto* menu = static_cast<PantallaMenusPrincipal*>(g.GetPantalla(ESTADO_MENUS_PRINCIPAL));
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  ASSERT_NE(menu->GetAnimacion(), nullptr);
  // The sample's backdrop covers the menu: an 8 x 6 one without sequences takes its place.
  test_support::ScratchDir dir;
  {
    // The inner block closes the stream, so the data is fully on disk before the file is opened
    // for reading.
    std::ofstream f(dir.path / "pequena.arlc", std::ios::binary);
    // Width, height and number of sequences, written below as 32-bit values with the low byte
    // first: 8 becomes the bytes 8, 0, 0, 0.
    const uint32_t cabecera[3] = {8, 6, 0};
    f.write("rlcA", 4);
    for (uint32_t v : cabecera)
      for (int b = 0; b < 4; ++b) f.put(char((v >> (8 * b)) & 0xFF));
    // Two bytes for each of the 48 pixels. The value is not zero, so the backdrop can be told from
    // the black around it.
    for (int i = 0; i < 8 * 6; ++i) f.put(char(0x41)), f.put(char(0x08));
  }
  CStreamDisco pequena;
  ASSERT_EQ(pequena.Abre((dir.path / "pequena.arlc").string().c_str(), CStream::MODO_LECTURA), 0);
  // The screen hands out its animation as const; the cast lets the test reload that same object in
  // place, so the screen draws the small backdrop with no other change.
  ASSERT_EQ(const_cast<GEAnimacionRLE16*>(menu->GetAnimacion())->Carga(&pequena), 0);  // the screen owns it
  pequena.Cierra();
  // The animation has to be tested first, because once the graphic is loaded the menu draws that
  // instead.
  for (bool bGrafico : {false, true}) {
    SCOPED_TRACE(bGrafico ? "a small background graphic" : "the animation's small backdrop");
    if (bGrafico) {
      menu->CargaFondo("DATA\\BRIEFING\\Rolling.grl", "Demo");
      ASSERT_NE(menu->GetGrafico("Demo"), nullptr);
      // Keeps the black probe below honest: at 620 pixels from the menu's left edge it must lie
      // beyond the graphic.
      ASSERT_LT(menu->GetGrafico("Demo")->m_uAncho, 600u);
    }
    // Display size and the menu's corner on it: no margin at 640 x 480, and 192, 144 at 1024 x
    // 768.
    for (const auto [w, h, x, y] : {std::array<int32_t, 4>{640, 480, 0, 0}, std::array<int32_t, 4>{1024, 768, 192, 144}}) {
      prueba::SuperficiePrueba sup(w, h);
      GEContextoGrafico ctx;
      ctx.Init(&sup.s);
      sup.llena(0x1234);
      menu->Draw(ctx);
      EXPECT_NE(sup.at(x, y), 0x1234) << "the background at the menu's corner";
      // On the larger display the probe is 192 + 620 = 812, 144 + 460 = 604: inside the menu
      // rectangle but outside the small background, where the old frame would show through if it
      // were not cleared.
      EXPECT_EQ(sup.at(x + 620, y + 460), 0) << w << "x" << h << ": black where it does not reach";
    }
  }
}

TEST_F(PantallasFixture, TheMainMenuComesBackToThePageThatAskedForIt) {
  auto* menu = static_cast<PantallaMenusPrincipal*>(g.GetPantalla(ESTADO_MENUS_PRINCIPAL));
  // The request is stored and used at the next entry, so it has to come before the change of
  // state.
  menu->VuelveAOpcionesJuego();
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  EXPECT_STREQ(menu->GetTitulo(), "MOPJ");
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  EXPECT_STREQ(menu->GetTitulo(), "MMAI") << "the flags are one-shot";
  menu->VuelveAEscritorioTutorial();
  // Asked for last and still not the page shown: the choice follows a fixed priority, not the
  // order of the calls.
  menu->VuelveAOpcionesJuego();
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  EXPECT_STREQ(menu->GetTitulo(), "") << "the tutorial desktop comes first";
}

TEST_F(PantallasFixture, DemosStartedByTheManagerWithoutAMissionStopAtOnceAndRestoreTheSettings) {
  const test_support::ScratchDir dir;
  GestorDispositivosInput gdi;
  gdi.Init();
  test_support::ScopedGlobal conGdi(g_pGestorDispositivosInput, &gdi);
  PlayRolling player;
  GrabadorRolling grabador;
  test_support::ScopedGlobal conPlayer(g_pPlayRolling, &player);
  // The input manager keeps plain pointers to both objects. They are destroyed before gdi, which
  // is why they are detached at the end of the test.
  gdi.SetRolling(&grabador, &player);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // player opens it.
  std::ofstream(dir / "D.ROL", std::ios::binary) << "M\r\nM\r\n640 480\r\n0 1 0 0 0\r\n0 0\r\nWAIT 9 0\r\n";
  g.ReproduceRolling((dir / "D.ROL").string().c_str(), "", false, true, false, true);
  EXPECT_EQ(gdi.GetModo(), MODO_NORMAL) << "the mission did not start";
  EXPECT_FALSE(player.Reproduciendo());
  EXPECT_FALSE(g.GetCheat(2)) << "the demo's switches are undone";
  EXPECT_EQ(g.GetEstado(), ESTADO_MENUS_PRINCIPAL);
  // Recording: a file that cannot be created leaves the recorder idle and tells the caller.
  std::filesystem::create_directories(dir / "DIR.ROL");
  // A directory already holds this name, so the file cannot be opened for writing.
  EXPECT_FALSE(g.GrabaRolling("M", "M", (dir / "DIR.ROL").string().c_str(), false, false));
  EXPECT_EQ(gdi.GetModo(), MODO_NORMAL);
  EXPECT_TRUE(g.GrabaRolling("M", "M", (dir / "G.ROL").string().c_str(), false, false));
  EXPECT_EQ(gdi.GetModo(), MODO_GRABANDO);
  // The recording is ended while the recorder is still attached; the detaching comes after.
  gdi.ParaGrabacion();
  gdi.SetRolling(nullptr, nullptr);
}

TEST(InfoPartidaRed, ControlOfSquadMemberTypes) {
  CInfoPartidaRed info;
  info.Init();
  // Without the restriction the name is not a criterion, so even an empty one is accepted.
  for (const char* n : {"espia", "RATERO", "PERRO", ""}) EXPECT_TRUE(info.ControloAliado(n)) << "no restriction: " << n;
  info.m_bRestriccionControl = true;
  // Only this type is enabled. With the restriction on, a squad-member type whose flag is off,
  // such as ESPIA, is refused, while a name that is no such type passes.
  info.m_abControlTipo[2] = true;
  EXPECT_TRUE(info.ControloAliado("Comando"));
  EXPECT_FALSE(info.ControloAliado("ESPIA"));
  EXPECT_TRUE(info.ControloAliado("PERRO")) << "not a squad-member type";
  // Clearing lifts the restriction but keeps the flags, so ESPIA is accepted again although its
  // own flag was never set.
  info.Limpia();
  EXPECT_TRUE(info.ControloAliado("ESPIA"));
  EXPECT_TRUE(info.m_abControlTipo[2]) << "the type flags stay";
}

// --- main menu background and music -----------------------------------------------------------

TEST_F(PantallasFixture, TheMainMenuAnimationAdvancesOnlyWithoutABackgroundGraphic) {
  auto* menu = static_cast<PantallaMenusPrincipal*>(g.GetPantalla(ESTADO_MENUS_PRINCIPAL));
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  ASSERT_NE(menu->GetAnimacion(), nullptr);
  // Reads where a sequence stands. The check inside is not fatal: if the read fails, the failure
  // is reported and the test goes on with the value in f.
  auto posicion = [&](uint32_t i) {
    float f = 0;
    uint32_t modo = 0;
    EXPECT_TRUE(menu->GetAnimacion()->GetSecuencia(i)->GetPosicion(&f, &modo));
    return f;
  };
  const float f0 = posicion(0), f1 = posicion(1);
  // The screen is run directly, so the animation takes exactly two steps: 1.2 in all for sequence
  // 0 and 1.0 for sequence 1.
  menu->Run();
  menu->Run();
  EXPECT_FLOAT_EQ(posicion(0), f0 + 0.6f + 0.6f) << "even sequences";
  EXPECT_FLOAT_EQ(posicion(1), f1 + 0.5f + 0.5f) << "odd sequences";
  menu->CargaFondo("DATA\\BRIEFING\\Rolling.grl", "Demo");
  // A new baseline, taken once the graphic is loaded; the animation still exists but must not move
  // from here.
  const float f2 = posicion(0);
  menu->Run();
  EXPECT_FLOAT_EQ(posicion(0), f2) << "a page's background stops it";
  g.CambiaEstado(ESTADO_MENUS_JUEGO);
  EXPECT_EQ(menu->GetAnimacion(), nullptr) << "released on leaving";
}

TEST_F(PantallasFixture, WithoutItsAnimationTheMainMenuIsGrey) {
  test_support::ScratchDir vacio;
  // The animation is loaded on entry, so the file root points to an empty directory just for that
  // change of state and is put back straight after it.
  ficheros.Init(vacio.root().c_str());
  auto* menu = static_cast<PantallaMenusPrincipal*>(g.GetPantalla(ESTADO_MENUS_PRINCIPAL));
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  EXPECT_EQ(menu->GetAnimacion(), nullptr);
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0x1234);
  // Opposite corners are read to show that the grey covers the whole 640 x 480 surface and not
  // only a part.
  menu->Draw(ctx);
  EXPECT_EQ(sup.at(0, 0), ctx.RGBToPixel(64, 64, 64));
  EXPECT_EQ(sup.at(639, 479), ctx.RGBToPixel(64, 64, 64));
}

// Adds a real sound chain to the screens: device, sound data, stream manager and the facade that
// the menus reach through g_pSonidoStream.
class MusicaMenus : public PantallasFixture {
 protected:
  void SetUp() override {
    PantallasFixture::SetUp();
    // The backend has to be chosen before the device is initialised. It is a process-wide default,
    // so TearDown sets it to SDL again for the tests that follow.
    platform::set_default_audio_backend(platform::AudioBackend::manual);
    ASSERT_EQ(dev.Init(nullptr, 22050, 16, 2), 0);
    ASSERT_EQ(datos.Init("data\\sonidos\\", "data\\sonidos\\"), 0);
    ASSERT_EQ(gs.Init(&dev, &datos, 8), 0);
    g_pSonidoStream = &facade;
  }
  void TearDown() override {
    // The global is cleared first, so the manager shuts down without a sound facade to call; the
    // objects behind it are still alive at that point.
    g_pSonidoStream = nullptr;
    PantallasFixture::TearDown();
    platform::set_default_audio_backend(platform::AudioBackend::sdl);
  }
  // The cast is not checked: pass only states whose screen derives from PantallaMenus.
  PantallaMenus& Menu(int32_t estado) { return *static_cast<PantallaMenus*>(g.GetPantalla(estado)); }

  // Declared in order of dependence, so that destruction runs from the facade back to the device.
  SoundDevice dev;
  SEGestorDatosSonido datos;
  SEGestorStream gs;
  SonidoStream facade{gs};
};

TEST_F(MusicaMenus, TheMenusPlayTheirMusicFromEntryToExit) {
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  // The handle is kept in a local because the screen sets its own to 0 on leaving, and the old
  // sound still has to be queried after that.
  const int32_t musica = Menu(ESTADO_MENUS_PRINCIPAL).GetMusica();
  ASSERT_NE(musica, 0);
  EXPECT_TRUE(facade.EstaSonando(musica));
  prefs.m_fVolMusicaJuego = 0.5f;
  g.CambiaEstado(ESTADO_MENUS_JUEGO);
  EXPECT_FALSE(facade.EstaSonando(musica)) << "stopped on leaving";
  EXPECT_EQ(Menu(ESTADO_MENUS_PRINCIPAL).GetMusica(), 0);
  const int32_t enJuego = Menu(ESTADO_MENUS_JUEGO).GetMusica();
  EXPECT_TRUE(facade.EstaSonando(enJuego));
  // The network menu starts nothing itself, yet the music before it stops, because stopping
  // belongs to the exit of the screen being left.
  g.CambiaEstado(ESTADO_MENUS_JUEGO_RED);
  EXPECT_FALSE(facade.EstaSonando(enJuego));
  EXPECT_EQ(Menu(ESTADO_MENUS_JUEGO_RED).GetMusica(), 0) << "the network menu has none";
}

TEST_F(MusicaMenus, ARollingDemoStopsTheMainMenuMusic) {
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  PantallaMenus& menu = Menu(ESTADO_MENUS_PRINCIPAL);
  const int32_t musica = menu.GetMusica();
  menu.SetVolumenMusica(0.25f);
  EXPECT_TRUE(facade.EstaSonando(musica));
  menu.ParaMusicaMenu();
  EXPECT_FALSE(facade.EstaSonando(musica));
  EXPECT_EQ(menu.GetMusica(), 0);
  menu.SetVolumenMusica(0.5f);  // no handle: nothing to set
  // Stopping again with the handle already at 0 must be accepted.
  menu.ParaMusicaMenu();
}

// --- message screen ---------------------------------------------------------------------------

class MensajeFixture : public PantallasFixture {
 protected:
  void SetUp() override {
    PantallasFixture::SetUp();
    partidas.Init();
    partidas.SetMision("MISION1", "M1");
    g_pGestorPartidas = &partidas;
    // The lambda captures nothing and reaches its result through the static member, joining
    // campaign and mission with a backslash.
    g_ServiciosAplicacion.fnArrancarMision = [](const char* c, const char* n) {
      arrancada = std::string(c) + "\\" + n;
    };
    // Being static, the string survives from one test to the next and must be emptied.
    arrancada.clear();
    m = static_cast<PantallaMensajeIntendencia*>(g.GetPantalla(ESTADO_MENSAJE_INTENDENCIA));
    g.CambiaEstado(ESTADO_MENSAJE_INTENDENCIA);
  }
  void TearDown() override {
    // The service table and the games pointer are global, so both are reset before the fixture's
    // own objects go away.
    g_ServiciosAplicacion.fnArrancarMision = nullptr;
    g_pGestorPartidas = nullptr;
    PantallasFixture::TearDown();
  }
  static inline std::string arrancada;
  GestorPartidas partidas;
  PantallaMensajeIntendencia* m = nullptr;
};

TEST_F(MensajeFixture, EachMessageTypeShowsItsPageAndGoesOnItsWay) {
  const PaginaMenu* uno = m->GetPaginaTipo(1);
  m->MuestraMensaje(1, "Objetivo cumplido");
  EXPECT_EQ(m->GetPagina(), uno);
  EXPECT_TRUE(uno->EstaActiva());
  EXPECT_STREQ(m->GetTexto(), "Objetivo cumplido");
  m->MuestraMensaje(2, "Has fracasado");
  EXPECT_FALSE(uno->EstaActiva()) << "the previous page is deactivated";
  EXPECT_EQ(m->GetPagina(), m->GetPaginaTipo(2));
  EXPECT_EQ(m->GetVentanas()->GetRaiz(), m->GetPagina());
  // A type without a page must also take the root away from the window manager, or input would
  // still reach the page shown before.
  m->MuestraMensaje(7, "?");
  EXPECT_EQ(m->GetPagina(), nullptr) << "no page for another type";
  EXPECT_EQ(m->GetVentanas()->GetRaiz(), nullptr);

  m->MuestraMensaje(1, "a");
  m->EventoInput(Tecla(13, MOD_ALT));
  EXPECT_EQ(g.GetComandoPendiente(), nullptr) << "Alt+Enter is the full-screen toggle";
  m->EventoInput(Tecla(13));
  ASSERT_NE(g.GetComandoPendiente(), nullptr) << "type 1 goes back to the game";
  // Drops the request left by type 1, so that it cannot be run or mistaken for something type 2
  // asked for.
  g.PideComando(nullptr);
  m->MuestraMensaje(2, "b");
  m->EventoInput(Tecla(27));
  // The restart goes through the installed starter with the names given to SetMision in SetUp.
  EXPECT_EQ(arrancada, "MISION1\\M1") << "type 2 starts the mission again";
}

TEST_F(MensajeFixture, TheScorePageNeedsKindFourAndARecord) {
  m->MuestraMensaje(3, "Fin de la mision", 2);
  const PaginaMenu* tres = m->GetPaginaTipo(3);
  EXPECT_EQ(m->GetPagina(), tres);
  // Kinds other than 4 come back unchanged and leave the page alone, with or without a record: 2
  // gives 2, 3 gives 3. Kind 4 without a record gives 0.
  EXPECT_EQ(m->MuestraPuntuacion(2, nullptr), 2);
  PuntuacionMision registro;
  registro.iCuenta = 7;
  EXPECT_EQ(m->MuestraPuntuacion(3, &registro), 3);
  EXPECT_EQ(m->MuestraPuntuacion(4, nullptr), 0);
  EXPECT_EQ(m->GetPagina(), tres) << "nothing changes without a record";
  // Kind 4 with a record is the combination that swaps the page; the record's count of 7 must then
  // be readable from the score page.
  m->MuestraPuntuacion(4, &registro);
  EXPECT_EQ(m->GetPagina(), m->GetPaginaPuntuacion());
  EXPECT_EQ(m->GetPaginaPuntuacion()->GetPuntuacion().iCuenta, 7u);
  EXPECT_FALSE(tres->EstaActiva());
}

TEST_F(MensajeFixture, TheManagerHandsTheMissionResultToTheMessageScreen) {
  Perfiles perfiles;
  test_support::ScopedGlobal<Perfiles> conPerfiles{g_pPerfiles, &perfiles};
  // The result is filed under the current profile and mission, so both are set before it is handed
  // over. The mission replaces the one from SetUp.
  partidas.m_iPerfil = perfiles.CreaPerfil("Jugador");
  partidas.SetMision("MUESTRA", "MUESTRA");
  // One call does both jobs: it shows the page for type 3 and stores the last argument, 2, as the
  // points of the mission in the profile.
  g.MuestraResultadoIntendencia(3, "Fin de la mision", 2);
  EXPECT_EQ(g.GetEstado(), ESTADO_MENSAJE_INTENDENCIA);
  EXPECT_EQ(m->GetPagina(), m->GetPaginaTipo(3));
  const TMisionPerfil* mision = perfiles.GetPerfil(partidas.m_iPerfil)->BuscaMision("MUESTRA", "MUESTRA");
  ASSERT_NE(mision, nullptr) << "the result reaches the profile";
  EXPECT_EQ(mision->iPuntos, 2);
}

TEST_F(MensajeFixture, TheMissionLogicBackgroundIsCentredAndGoesOnLeaving) {
  m->FondoIntendencia("INTENDENCIA");
  ASSERT_NE(m->GetGraficoFondo(), nullptr);
  prueba::SuperficiePrueba sup(1024, 768);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0x1234);
  m->Draw(ctx);
  EXPECT_EQ(sup.at(0, 0), 0) << "black frame";
  EXPECT_NE(sup.at(192, 144), 0x1234) << "the graphic at the centred corner";
  // Column 150 is left of 192 and row 700 is below 144 + 480 = 624, so the graphic does not reach
  // this pixel.
  EXPECT_EQ(sup.at(150, 700), 0) << "outside the graphic (640 x 480 from 192, 144) the frame stays black";
  // A page is put up as well, so that leaving has a message, a background and a window root to
  // clear.
  m->MuestraMensaje(1, "x");
  m->FondoIntendencia("NOEXISTE");
  EXPECT_TRUE(m->FondoMostrado());
  sup.llena(0x1234);
  m->Draw(ctx);
  EXPECT_EQ(sup.at(300, 300), ctx.RGBToPixel(64, 64, 64)) << "shown without a graphic: grey";
  // Kept in a local because the screen forgets its page on leaving, and the page itself must be
  // seen to be inactive.
  const PaginaMenu* uno = m->GetPaginaTipo(1);
  g.CambiaEstado(ESTADO_JUEGO);
  EXPECT_FALSE(m->FondoMostrado());
  EXPECT_EQ(m->GetPagina(), nullptr);
  EXPECT_FALSE(uno->EstaActiva());
  EXPECT_EQ(m->GetVentanas()->GetRaiz(), nullptr);
}

// --- tutorial and interlude -------------------------------------------------------------------

TEST_F(PantallasFixture, ATutorialThatDidNotLoadEndsAtItsFirstRun) {
  CJuego& mision = Mision();
  auto* t = static_cast<PantallaTutorial*>(g.GetPantalla(ESTADO_TUTORIAL));
  // The failed load does not keep the screen from being entered; it shows in the first frame,
  // which asks to leave.
  EXPECT_NE(t->CargaTutorial("TUT1.TXT"), 0);
  g.CambiaEstado(ESTADO_TUTORIAL);
  EXPECT_FALSE(g.GetCursorVisible());
  g.Run();
  EXPECT_EQ(mision.GetTicks(), 0u) << "no control and no briefing: the mission waits";
  // The second frame carries out the request made in the first.
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_JUEGO);
  EXPECT_TRUE(g.GetCursorVisible());
}

TEST_F(PantallasFixture, TheTutorialHandsControlBackAndForth) {
  test_support::ScratchDir dir;
  ficheros.Init(dir.root().c_str());
  // The mission is held by the first line and released by the second. The timer of 1000 far
  // outlasts the test's ten frames, so the end comes from the orders of the script and not from
  // the briefing.
  dir.write("DATA/BRIEFING/TB.BRF", "[ .LINEAS ( ( RUNJUEGO_OFF [ .TIMER 3 ] ) ( RUNJUEGO_ON [ .TIMER 1000 ] ) ) ]");
  dir.write("DATA/BRIEFING/T.TUT", "[ .BRIEFING TB.BRF .ORDENES ( $ ESPERAR_TIEMPO 3 $ SI_CONTROLA $ ESPERAR_TIEMPO 2"
                                   " $ NO_CONTROLA $ ESPERAR_TIEMPO 2 ) ]");
  CJuego& mision = Mision();
  auto* t = static_cast<PantallaTutorial*>(g.GetPantalla(ESTADO_TUTORIAL));
  ASSERT_EQ(t->CargaTutorial("T.TUT"), 0);
  g.CambiaEstado(ESTADO_TUTORIAL);
  // The screen is run directly so that the final request stays pending and can be checked. Frames
  // 1 and 2 hold the mission, 3 and 4 run it, the player has control from 5, has lost it by 8, and
  // by 10 the script is over.
  t->Run();
  t->Run();
  EXPECT_EQ(mision.GetTicks(), 0u) << "the briefing does not run the mission yet";
  t->Run();
  t->Run();
  EXPECT_EQ(mision.GetTicks(), 2u) << "a briefing that runs the mission";
  EXPECT_FALSE(t->GetControlJugador()) << "SI_CONTROLA ran in this frame; the screen sees it next";
  t->Run();
  EXPECT_TRUE(t->GetControlJugador());
  EXPECT_TRUE(g.GetCursorVisible());
  EXPECT_EQ(mision.GetTicks(), 3u);
  // The cursor is hidden by hand while the player keeps control; if the screen set it every frame,
  // the next one would show it again.
  g.SetCursorVisible(false);
  t->Run();
  EXPECT_FALSE(g.GetCursorVisible()) << "the cursor changes only when control does";
  t->Run();
  t->Run();
  EXPECT_FALSE(g.GetCursorVisible());
  EXPECT_FALSE(t->GetControlJugador());
  EXPECT_EQ(g.GetComandoPendiente(), nullptr);
  t->Run();
  t->Run();
  ASSERT_NE(g.GetComandoPendiente(), nullptr);
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_JUEGO);
  EXPECT_TRUE(g.GetCursorVisible());
}

TEST_F(PantallasFixture, ATutorialScreenWithoutItsScriptRefusesAndGoesOn) {
  PantallaTutorial t;  // never initialised: no script
  EXPECT_NE(t.CargaTutorial("TUT1.TXT"), 0);
  // Without a script the frame does nothing and asks for nothing, unlike an initialised screen
  // whose load failed, which asks to leave.
  t.Run();
  EXPECT_EQ(t.NotificaEvento(0x31545645), 0);
  EXPECT_EQ(g.GetComandoPendiente(), nullptr);
}

TEST_F(PantallasFixture, AnInterludeThatDidNotLoadLeavesOnEscape) {
  CJuego& mision = Mision();
  auto* p = static_cast<PantallaInterludio*>(g.GetPantalla(ESTADO_INTERLUDIO));
  EXPECT_NE(p->CargaInterludio("INTER1", 2, 3), 0);
  g.CambiaEstado(ESTADO_INTERLUDIO);
  // An interlude that failed to load stays on screen through these frames, where such a tutorial
  // would have left, and the mission stands still under it.
  for (int i = 0; i < 3; ++i) g.Run();
  EXPECT_EQ(mision.GetTicks(), 0u);
  EXPECT_EQ(g.GetEstado(), ESTADO_INTERLUDIO);
  // Escape is accepted with the mission at 0 ticks; there is no wait like the one of the briefing
  // screen.
  p->EventoInput(Tecla(27));
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_JUEGO);
}

// --- briefings --------------------------------------------------------------------------------

TEST_F(PantallasFixture, ALoadedBriefingRunsTheMissionOnlyWhenItSaysSoAndPausesWithIt) {
  test_support::ScratchDir dir;
  ficheros.Init(dir.root().c_str());
  // The first line waits with the mission stopped and the second lets it run, with a timer long
  // enough never to expire in this test.
  dir.write("DATA/BRIEFING/B.BRF", "[ .LINEAS ( ( WAIT [ .TIMER 2 ] ) ( RUNJUEGO_ON [ .TIMER 1000 ] ) ) ]");
  CJuego& mision = Mision();
  auto* b = static_cast<PantallaBriefing*>(g.GetPantalla(ESTADO_BRIEFING));
  EXPECT_EQ(b->CargaBriefing("B.BRF", ESTADO_JUEGO), 0);
  g.CambiaEstado(ESTADO_BRIEFING);
  // The screen's own briefing, kept by reference so that it can be released later under the
  // running screen.
  CBriefing& br = *b->GetBriefing();
  g.Run();
  EXPECT_EQ(mision.GetTicks(), 0u);
  EXPECT_EQ(g.GetEstado(), ESTADO_BRIEFING);
  g.Run();
  g.Run();
  // Three frames and one tick: the first two went to the waiting line.
  EXPECT_EQ(mision.GetTicks(), 1u);
  b->EventoInput(Tecla(19));
  EXPECT_TRUE(b->EnPausa());
  g.Run();
  EXPECT_EQ(mision.GetTicks(), 1u) << "paused: the mission under it too";
  b->EventoInput(Tecla(19));
  EXPECT_FALSE(b->EnPausa());
  g.Run();
  // The tick resumes from 1, so the paused frame was neither counted nor made up for.
  EXPECT_EQ(mision.GetTicks(), 2u);

  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  // The fill stands for the mission's picture: the screen must paint its bands over it and leave
  // the middle rows as they were.
  sup.llena(0x1234);
  b->Draw(ctx);
  EXPECT_EQ(sup.at(5, 119), 0) << "upper band";
  EXPECT_EQ(sup.at(5, 200), 0x1234) << "between the bands";
  EXPECT_EQ(sup.at(5, 360), 0) << "lower band";
  br.Libera();  // a briefing released counts as finished
  // One frame to notice the end and ask to leave, one to carry it out.
  g.Run();
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_JUEGO);
}

TEST_F(PantallasFixture, ANetworkBriefingLastsAtMostThreeFrames) {
  Mision();
  auto* b = static_cast<PantallaBriefing*>(g.GetPantalla(ESTADO_BRIEFING_RED));
  test_support::ScratchDir dir;
  ficheros.Init(dir.root().c_str());
  // The wait of 100 is far longer than three frames, so the end can only come from the screen's
  // own limit.
  dir.write("DATA/BRIEFING/B.BRF", "[ .LINEAS ( ( WAIT [ .TIMER 100 ] ) ) ]");
  ASSERT_EQ(b->CargaBriefing("B.BRF", ESTADO_JUEGO_RED), 0);
  g.CambiaEstado(ESTADO_BRIEFING_RED);
  // Run directly, so that the frame in which the request appears can be pinned down: none after
  // the second, one after the third.
  b->Run();
  b->Run();
  EXPECT_EQ(g.GetComandoPendiente(), nullptr);
  b->Run();
  EXPECT_NE(g.GetComandoPendiente(), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
