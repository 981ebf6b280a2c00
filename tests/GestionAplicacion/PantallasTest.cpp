// The screens under the application manager: the order of leaving and entering, which screens
// let the mission advance, the game screen's coupling of the relative mouse reader, and the
// interrupting screens' ways back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "AppWindow/RatonInput.h"
#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "GestionAplicacion/EventoInput.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/PlayRolling.h"
#include "Interfaz/Inventario.h"
#include "Juego/Juego.h"
#include "Juego/Preferencias.h"

namespace {

class PantallasFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!BaseIniciada()) InicializaBase();
    ficheros.Init(VELTA_RUN_DIR "/");
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
    prefs.m_iTipoCPU = 3;
    prefs.m_bFrameadoAdaptativo = false;
    g_pPreferencias = &prefs;
    g_pGestorAplicacion = &g;
    raton.Init();
    g_pRatonInput = &raton;
    ASSERT_EQ(g.Init(), 0);
    g.Ritmo().m_bLimiteFrames = false;
  }
  void TearDown() override {
    g.Fin();
    g_pRatonInput = nullptr;
    g_pGestorAplicacion = nullptr;
    g_pPreferencias = nullptr;
    g_pGestorMsb = nullptr;
    g_pGestorFicheros = nullptr;
  }
  // A mission as the manager keeps it (deleted by the manager).
  CJuego& Mision() {
    g_pJuego = new CJuego();
    g_pInventario = new Inventario();
    g_pManual = new Manual();
    g_pManual->Init();
    return *g_pJuego;
  }
  static TEventoInput Tecla(int32_t vk, uint32_t mods = 0) { return TEventoInput{EVI_KEYDOWN, vk, 0, 0, mods, 0}; }

  CGestorFicheros ficheros;
  CGestorMsb msb;
  Preferencias prefs;
  RatonInput raton;
  GestorAplicacion g;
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
  EXPECT_EQ(g.GetEstadoAnterior(), ESTADO_JUEGO);
}

TEST_F(PantallasFixture, OnlyTheGameAndTutorialScreensAdvanceTheMission) {
  struct Caso {
    int32_t estado;
    bool avanza;
  } casos[] = {{ESTADO_JUEGO, true},    {ESTADO_TUTORIAL, true},   {ESTADO_MENUS_PRINCIPAL, false},
               {ESTADO_MENUS_JUEGO, false}, {ESTADO_INVENTARIO, false}, {ESTADO_MANUAL, false},
               {ESTADO_MANUAL_RED, false}, {ESTADO_PAUSA, false},  {ESTADO_AYUDA, false},
               {ESTADO_IMAGEN, false},  {ESTADO_MENSAJE_INTENDENCIA, false}, {ESTADO_INTERLUDIO, false},
               {ESTADO_PRUEBA, false}};
  CJuego& m = Mision();
  for (const Caso& c : casos) {
    g.CambiaEstado(c.estado);
    const uint32_t antes = m.GetTicks();
    for (int i = 0; i < 3; ++i) g.Run();
    EXPECT_EQ(m.GetTicks() - antes, c.avanza ? 3u : 0u) << c.estado;
  }
}

TEST_F(PantallasFixture, TheGameScreenCouplesTheReaderToTheMissionsMouseMode) {
  CJuego& m = Mision();
  g.CambiaEstado(ESTADO_JUEGO);
  CJuego::TModoRaton modo;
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
  raton.SetMovimiento(3, -4, 0);
  g.Run();
  EXPECT_EQ(m.GetMovimientoX(), 3);
  EXPECT_EQ(m.GetMovimientoY(), -4);
  modo.bRelativo = false;
  m.SetModoRaton(modo);
  g.Run();
  EXPECT_FALSE(raton.EstaActivo());
}

TEST_F(PantallasFixture, LeavingAGameScreenStopsTheRelativeModeEvenWithoutAMission) {
  g.CambiaEstado(ESTADO_JUEGO);
  raton.Activa(10, 10);
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  EXPECT_FALSE(raton.EstaActivo());
}

TEST_F(PantallasFixture, ANewMissionResetsTheViewALoadedGameKeepsIt) {
  CJuego& m = Mision();
  Pantalla* juego = g.GetPantalla(ESTADO_JUEGO);
  juego->PreparaMisionNueva();
  g.CambiaEstado(ESTADO_JUEGO);
  EXPECT_EQ(m.GetReiniciosVisores(), 1u);
  g.CambiaEstado(ESTADO_INVENTARIO);
  EXPECT_FALSE(m.SonidosPausados()) << "the inventory resumes the world's sounds";
  juego->PreparaPartidaCargada();
  g.CambiaEstado(ESTADO_JUEGO);
  EXPECT_EQ(m.GetReiniciosVisores(), 1u);
}

TEST_F(PantallasFixture, BothManualScreensPrepareAndReleaseTheManual) {
  Mision();
  for (int32_t estado : {ESTADO_MANUAL, ESTADO_MANUAL_RED}) {
    g.CambiaEstado(estado);
    EXPECT_TRUE(g_pManual->Mostrado()) << estado;
    g.CambiaEstado(ESTADO_JUEGO);
    EXPECT_FALSE(g_pManual->Mostrado()) << estado;
  }
}

TEST_F(PantallasFixture, PictureAndHelpScreensLeaveOnPlainEscapeToWhereTheyCameFrom) {
  Mision();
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
    g.CambiaEstado(c.desde);
    g.CambiaEstado(c.pantalla);
    g.EventoInput(c.evento);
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
  for (uint16_t color : {uint16_t(0x1234), uint16_t(0xBEEF)}) {
    sup.llena(color);
    g.CambiaEstado(ESTADO_PAUSA);
    EXPECT_EQ(pausa->GetCongelada(), nullptr);
    pausa->Draw(ctx);
    ASSERT_NE(pausa->GetCongelada(), nullptr);
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(pausa->GetCongelada()->m_pPixeles)[5], color);
    sup.llena(0);
    pausa->Draw(ctx);
    EXPECT_EQ(sup.at(5, 0), color) << "the frozen picture is drawn, not the mission";
    pausa->EventoInput(Tecla('A'));
    g.Run();
    EXPECT_EQ(g.GetEstado(), ESTADO_JUEGO);
    EXPECT_EQ(pausa->GetCongelada(), nullptr);
  }
}

TEST_F(PantallasFixture, BriefingEscapeWaitsForTheFourthTickAndPauseHoldsIt) {
  CJuego& m = Mision();
  g.CambiaEstado(ESTADO_BRIEFING);
  EXPECT_FALSE(g.GetCursorVisible());
  EXPECT_TRUE(m.GetBriefingMostrado());
  EXPECT_FALSE(m.GetInterfazActiva());
  auto* b = static_cast<PantallaBriefing*>(g.GetPantalla(ESTADO_BRIEFING));
  b->EventoInput(Tecla(27));
  EXPECT_EQ(g.GetComandoPendiente(), nullptr) << "no tick yet";
  for (int i = 0; i < 4; ++i) m.Run(true);
  b->EventoInput(Tecla(19));
  EXPECT_TRUE(b->EnPausa());
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_BRIEFING) << "a paused briefing does not end";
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
  sup.llena(0x1234);
  menu->Draw(ctx);
  EXPECT_EQ(sup.at(0, 0), ctx.RGBToPixel(64, 64, 64)) << "no background: grey";
  menu->CargaFondo("DATA\\BRIEFING\\Rolling.grl", "Demo");
  ASSERT_TRUE(menu->FondoMostrado());
  ASSERT_NE(menu->GetGrafico("Demo"), nullptr);
  sup.llena(0x1234);
  menu->Draw(ctx);
  EXPECT_EQ(sup.at(0, 0), 0) << "black frame";
  EXPECT_EQ(sup.at(191, 144), 0);
  EXPECT_NE(sup.at(192, 144), 0) << "the menu rectangle's corner";
  menu->CargaFondo("DATA\\NOEXISTE.GRL", "X");
  EXPECT_TRUE(menu->FondoMostrado()) << "shown even when it did not load";
  sup.llena(0x1234);
  menu->Draw(ctx);
  EXPECT_EQ(sup.at(300, 300), ctx.RGBToPixel(64, 64, 64));
}

TEST_F(PantallasFixture, TheMainMenuComesBackToThePageThatAskedForIt) {
  auto* menu = static_cast<PantallaMenusPrincipal*>(g.GetPantalla(ESTADO_MENUS_PRINCIPAL));
  menu->VuelveAOpcionesJuego();
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  EXPECT_STREQ(menu->GetTitulo(), "MOPJ");
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  EXPECT_STREQ(menu->GetTitulo(), "MMAI") << "the flags are one-shot";
  menu->VuelveAEscritorioTutorial();
  menu->VuelveAOpcionesJuego();
  g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  EXPECT_STREQ(menu->GetTitulo(), "") << "the tutorial desktop comes first";
}

TEST_F(PantallasFixture, DemosStartedByTheManagerWithoutAMissionStopAtOnceAndRestoreTheSettings) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("velta_demo_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  GestorDispositivosInput gdi;
  gdi.Init();
  g_pGestorDispositivosInput = &gdi;
  PlayRolling player;
  GrabadorRolling grabador;
  g_pPlayRolling = &player;
  gdi.SetRolling(&grabador, &player);
  std::ofstream(dir / "D.ROL", std::ios::binary) << "M\r\nM\r\n640 480\r\n0 1 0 0 0\r\n0 0\r\nWAIT 9 0\r\n";
  g.ReproduceRolling((dir / "D.ROL").string().c_str(), "", false, true, false, true);
  EXPECT_EQ(gdi.GetModo(), MODO_NORMAL) << "the mission did not start";
  EXPECT_FALSE(player.Reproduciendo());
  EXPECT_FALSE(g.GetCheat(2)) << "the demo's switches are undone";
  EXPECT_EQ(g.GetEstado(), ESTADO_MENUS_PRINCIPAL);
  // Recording: a file that cannot be created leaves the recorder idle and tells the caller.
  fs::create_directories(dir / "DIR.ROL");
  EXPECT_FALSE(g.GrabaRolling("M", "M", (dir / "DIR.ROL").string().c_str(), false, false));
  EXPECT_EQ(gdi.GetModo(), MODO_NORMAL);
  EXPECT_TRUE(g.GrabaRolling("M", "M", (dir / "G.ROL").string().c_str(), false, false));
  EXPECT_EQ(gdi.GetModo(), MODO_GRABANDO);
  gdi.ParaGrabacion();
  gdi.SetRolling(nullptr, nullptr);
  g_pPlayRolling = nullptr;
  g_pGestorDispositivosInput = nullptr;
  fs::remove_all(dir);
}

TEST(InfoPartidaRed, ControlOfSquadMemberTypes) {
  CInfoPartidaRed info;
  info.Init();
  for (const char* n : {"espia", "RATERO", "PERRO", ""}) EXPECT_TRUE(info.ControloAliado(n)) << "no restriction: " << n;
  info.m_bRestriccionControl = true;
  info.m_abControlTipo[2] = true;
  EXPECT_TRUE(info.ControloAliado("Comando"));
  EXPECT_FALSE(info.ControloAliado("ESPIA"));
  EXPECT_TRUE(info.ControloAliado("PERRO")) << "not a squad-member type";
  info.Limpia();
  EXPECT_TRUE(info.ControloAliado("ESPIA"));
  EXPECT_TRUE(info.m_abControlTipo[2]) << "the type flags stay";
}

}  // namespace
