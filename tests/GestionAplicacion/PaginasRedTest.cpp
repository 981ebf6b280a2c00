// The network game pages over the sample data and the loopback backend: this program's pages on
// one machine, the other machines plain network managers and drivers of the same hub. Each page
// is driven by input events into the main-menu screen; what the machines send is read from their
// sessions.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "AppWindow/RatonInput.h"
#include "Base/GestorStr.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NivelDificultad.h"
#include "EntornoGestor.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/ListaMisionesRed.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/PaginasRed.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaDeslizador.h"
#include "Juego/Mision/Perfiles.h"
#include "Red/GestorRed.h"
#include "Red/MsgRed.h"
#include "Red/SesionRed.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
namespace net = platform::net;

namespace {

TEventoInput Tecla(int32_t vk) { return TEventoInput{EVI_KEYDOWN, vk, 0, 0, 0, 0}; }
TEventoInput Caracter(char c) { return TEventoInput{EVI_CHAR, uint8_t(c), 0, 0, 0, 0}; }

// Another machine: a network manager and a driver on the hub, without pages.
struct Otra {
  std::unique_ptr<GestorRed> gestor;
  GARed red;
  SesionRed* Sesion() const { return gestor->GetSesion(); }
  // What reached it, by type (the pages' messages are read here).
  std::vector<std::unique_ptr<CMsgRed>> Recibidos() {
    gestor->ReceiveMessages();
    std::vector<std::unique_ptr<CMsgRed>> v;
    while (Sesion())
      if (auto p = Sesion()->PopMessage())
        v.push_back(std::move(p));
      else
        break;
    return v;
  }
};

class PaginasRed : public ::testing::Test {
 protected:
  void SetUp() override {
    raton.Init();
    g_pRatonInput = &raton;
    fs::create_directories(scratch.path / "OUTPUT");
    fs::create_directory_symlink(fs::path(VELTA_RUN_DIR) / "DATA", scratch.path / "DATA");
    entorno.ficheros.Init((scratch.path.string() + "/").c_str());
    ASSERT_EQ(textos.Load("DATA\\STR\\GLOBAL.STR"), 0);
    gestor.SetDireccion(net::Address{"red", 0});
    // As at start-up: the campaign first, then the profiles (a new one holds its first mission).
    ASSERT_EQ(g.Init(), 0);
    ASSERT_EQ(perfiles.Carga(), 0);
    partidas.Init();
    g.Ritmo().m_bLimiteFrames = false;
    SetNivelDificultad(NORMAL);
    g.CambiaEstado(ESTADO_MENUS_PRINCIPAL);
  }
  void TearDown() override {
    entorno.Termina();
    g_pRatonInput = nullptr;
  }
  PantallaMenus* Menus() { return static_cast<PantallaMenus*>(g.GetPantalla(ESTADO_MENUS_PRINCIPAL)); }
  PaginaMenu* Mostrada() { return Menus()->GetPagina(); }
  PaginaMenu* Pagina(TPaginaMenu p) { return Menus()->GetPagina(p); }
  void Envia(const TEventoInput& e) { g.EventoInput(e); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      g.Run();
      for (auto& o : otras) o->gestor->ReceiveMessages();
    }
  }
  // The profile page of network play, its first profile, then the connection and session pages.
  void HastaSesiones() {
    Menus()->SetPagina(Pagina(PAG_JUGADORES_RED));
    Envia(Tecla(paginas::VK_ABAJO));
    Envia(Tecla(paginas::VK_ENTER));
    ASSERT_EQ(Mostrada(), Pagina(PAG_CONEXION_RED));
    Envia(Tecla(paginas::VK_ABAJO));
    Envia(Tecla(paginas::VK_ENTER));
    ASSERT_EQ(Mostrada(), Pagina(PAG_SESIONES_RED));
  }
  // This program creates MUESTRA's session and shows the co-operative page.
  PantallaMenuFormarPartidaRed_Cooperativa* Crea() {
    HastaSesiones();
    Envia(Caracter('C'));
    EXPECT_EQ(Mostrada(), Pagina(PAG_MISIONES_RED));
    Envia(Tecla(paginas::VK_ABAJO));
    Envia(Tecla(paginas::VK_ENTER));
    EXPECT_EQ(Mostrada(), Pagina(PAG_FORMAR_COOPERATIVA));
    return dynamic_cast<PantallaMenuFormarPartidaRed_Cooperativa*>(Mostrada());
  }
  // Another machine joins (its player unnamed: it has no profile).
  Otra& Une(const char* szNombre) {
    auto o = std::make_unique<Otra>();
    o->gestor = std::make_unique<GestorRed>([this] { return net::make_loopback_session(hub); });
    o->gestor->Init();
    o->gestor->SetDireccion(net::Address{"red", gestor.GetPuerto()});
    o->gestor->EnumerateSessions();
    o->red.Init();
    o->red.SetGestorRed(o->gestor.get());
    // The other machines have no profile: their players are named as the profile page leaves them.
    partidas.m_iPerfil = -1;
    EXPECT_EQ(o->red.ConectaASesion(false, 0, 0), 0);
    otras.push_back(std::move(o));
    (void)szNombre;
    return *otras.back();
  }
  std::vector<std::string> Filas(const PaginaFormarPartidaRed& p) {
    std::vector<std::string> v;
    for (int32_t i = 0; p.GetLista() && i < p.GetLista()->NumFilas(); ++i) {
      const auto* f = static_cast<const FilaJugadorCooperativa*>(p.GetLista()->GetFila(i));
      v.push_back(f->m_sNombre + ":" + std::to_string(f->m_uIndColor));
    }
    return v;
  }

  RatonInput raton;
  test_support::ScratchDir scratch;
  std::shared_ptr<net::LoopbackHub> hub = net::make_loopback_hub();
  GestorRed gestor{[this] { return net::make_loopback_session(hub); }};
  test_support::ScopedGlobal<GestorRed> conGestor{g_pGestorRed, &gestor};
  EntornoGestor entorno;
  GestorAplicacion& g = entorno.g;
  CGestorStr textos;
  Perfiles perfiles;
  GestorPartidas partidas;
  test_support::ScopedGlobal<CGestorStr> conTextos{g_pGestorStr, &textos};
  test_support::ScopedGlobal<Perfiles> conPerfiles{g_pPerfiles, &perfiles};
  test_support::ScopedGlobal<GestorPartidas> conPartidas{g_pGestorPartidas, &partidas};
  std::vector<std::unique_ptr<Otra>> otras;
};

// The road of a creator: profile, connection (one row, TCP/IP), sessions ('C'), the co-operative
// missions (the sample's), the co-operative page with this machine as server.
TEST_F(PaginasRed, ACreatorWalksFromTheProfileToTheCooperativePage) {
  HastaSesiones();
  auto* c = static_cast<PaginaConexionRed*>(Pagina(PAG_CONEXION_RED));
  (void)c;
  Envia(Caracter('c'));
  ASSERT_EQ(Mostrada(), Pagina(PAG_MISIONES_RED)) << "'c' as 'C'";
  auto* m = static_cast<PaginaMisionesRed*>(Mostrada());
  ASSERT_EQ(m->GetLista()->NumFilas(), 1);
  EXPECT_EQ(static_cast<FilaMisionRed*>(m->GetLista()->GetFila(0))->m_sTitulo, "Misi\xF3n de muestra");
  Envia(Tecla(paginas::VK_ESC));
  EXPECT_EQ(Mostrada(), Pagina(PAG_SESIONES_RED));
  Envia(Tecla(paginas::VK_AVPAG));
  EXPECT_EQ(Mostrada(), Pagina(PAG_MISIONES_RED)) << "PgDn creates too";
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ENTER));
  auto* p = dynamic_cast<PantallaMenuFormarPartidaRed_Cooperativa*>(Mostrada());
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->GetSesion(), nullptr);
  EXPECT_TRUE(p->GetSesion()->SoyElServidor());
  EXPECT_STREQ(gestor.GetSesionAct(), "Sesi\xF3n de Jugador");
  EXPECT_EQ(Filas(*p), (std::vector<std::string>{"Jugador:0"}));
  EXPECT_TRUE(p->AliadoMostrado(2)) << "the sample's one ally, COMANDO";
  EXPECT_FALSE(p->AliadoMostrado(0));
  EXPECT_EQ(p->GetBotonAliado(2)->GetRect().x, 49);
  EXPECT_TRUE(p->GetDificultad()->m_bHabilitado);
  EXPECT_GE(p->GetEmpezar()->GetRect().x, 0) << "START is shown on the server";
}

// Players get the lowest free colour; one who leaves frees his for the next; the others keep theirs.
TEST_F(PaginasRed, ColoursGoToTheLowestFreeIndexAndComeBackWhenAPlayerLeaves) {
  auto* p = Crea();
  ASSERT_NE(p, nullptr);
  Otra& b = Une("B");
  Une("C");
  Frames(3);
  EXPECT_EQ(Filas(*p), (std::vector<std::string>{"Jugador:0", ":1", ":2"}));
  b.gestor->Shutdown();
  Frames(3);
  EXPECT_EQ(Filas(*p), (std::vector<std::string>{"Jugador:0", ":2"}));
  Une("D");
  Frames(3);
  EXPECT_EQ(Filas(*p), (std::vector<std::string>{"Jugador:0", ":2", ":1"}));
  // The newcomer heard every colour and the game's settings from the server.
  std::vector<int32_t> tipos;
  for (auto& m : otras.back()->Recibidos()) tipos.push_back(m->GetTipo());
  EXPECT_NE(std::find(tipos.begin(), tipos.end(), CMsgRed::SET_DATOS_PARTIDA), tipos.end());
  EXPECT_NE(std::find(tipos.begin(), tipos.end(), CMsgRed::SET_DATOS_CHEATS), tipos.end());
  EXPECT_GE(std::count(tipos.begin(), tipos.end(), int32_t(CMsgRed::SET_COLOR_JUGADOR)), 3);
}

// An ally owned by another player is taken by a press, and freed by a second one.
TEST_F(PaginasRed, PressingAnAllyTakesItFromItsOwnerAndPressingAgainFreesIt) {
  auto* p = Crea();
  ASSERT_NE(p, nullptr);
  Otra& b = Une("B");
  Frames(2);
  b.red.EscogeAliado(2);
  Frames(2);
  EXPECT_EQ(p->GetPropietario(2), b.gestor->GetIdMaquina());
  p->EventoHijo(p->GetBotonAliado(2), paginas::AVISO_PULSADO, 0);
  Frames(2);
  EXPECT_EQ(p->GetPropietario(2), gestor.GetIdMaquina()) << "taken from B";
  p->EventoHijo(p->GetBotonAliado(2), paginas::AVISO_DERECHO, 0);
  Frames(2);
  EXPECT_EQ(p->GetPropietario(2), -1) << "freed";
  // Bad choices from a peer: an ally index past the table, a colour past the eight.
  test_support::LogCapture log;
  b.red.EscogeAliado(8);
  Frames(2);
  EXPECT_TRUE(log.contains("ERR: -red- eleccion del aliado 8 de la maquina")) << log.text;
}

// Chat: a line holds 39 characters; the sixth line scrolls the first out.
TEST_F(PaginasRed, TheChatKeepsFiveLinesOfThirtyNineCharacters) {
  auto* p = Crea();
  ASSERT_NE(p, nullptr);
  Otra& b = Une("B");
  Frames(2);
  b.red.EnviaChat(std::string(60, 'x').c_str());
  for (int i = 2; i <= 6; ++i) b.red.EnviaChat(("linea " + std::to_string(i)).c_str());
  Frames(2);
  ASSERT_EQ(p->GetLineasChat(), 5);
  EXPECT_EQ(p->GetLineaChat(0), "linea 2") << "the first scrolled out";
  EXPECT_EQ(p->GetLineaChat(4), "linea 6");
  p->AnadeChat(std::string(60, 'y').c_str());
  EXPECT_EQ(p->GetLineaChat(4), std::string(39, 'y'));
}

// Settings come only from the server: a peer's colour or game settings are dropped with a line.
TEST_F(PaginasRed, SettingsFromAMachineThatIsNotTheServerAreDropped) {
  Otra& s = [&]() -> Otra& {
    // Here another machine creates, and this program joins.
    auto o = std::make_unique<Otra>();
    o->gestor = std::make_unique<GestorRed>([this] { return net::make_loopback_session(hub); });
    o->gestor->Init();
    o->gestor->SetDireccion(net::Address{"red", 0});
    o->red.Init();
    o->red.SetGestorRed(o->gestor.get());
    EXPECT_EQ(o->red.ConectaASesion(true, 0, 0), 0);
    otras.push_back(std::move(o));
    return *otras.back();
  }();
  gestor.SetDireccion(net::Address{"red", s.gestor->GetPuerto()});
  HastaSesiones();
  auto* ses = static_cast<PaginaSesionesRed*>(Mostrada());
  ASSERT_EQ(ses->GetLista()->NumFilas(), 1);
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ENTER));
  auto* p = dynamic_cast<PantallaMenuFormarPartidaRed_Cooperativa*>(Mostrada());
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->GetDificultad()->m_bHabilitado) << "only the server moves the bars";
  EXPECT_LT(p->GetEmpezar()->GetRect().x, 0) << "START is not shown on a client";
  // The server (a driver without pages here) gives the colours.
  s.red.EnviaColorJugador(s.gestor->GetIdMaquina(), 0);
  s.red.EnviaColorJugador(gestor.GetIdMaquina(), 1);
  Frames(3);
  EXPECT_EQ(Filas(*p), (std::vector<std::string>{":0", "Jugador:1"})) << "the server's colours";
  test_support::LogCapture log;
  CMsgRedColorJugador c;
  c.Construye(gestor.GetIdMaquina(), 5);
  p->GetSesion()->DeliverLocally(c);  // as if this machine had sent it: not the server
  Frames();
  EXPECT_TRUE(log.contains("mensaje SET_COLOR_JUGADOR de la maquina 2 descartado: solo el servidor lo envia")) << log.text;
  EXPECT_EQ(Filas(*p)[1], "Jugador:1");
  CMsgRedColorJugador ocho;
  ocho.Construye(gestor.GetIdMaquina(), 8);
  s.Sesion()->SendToAll(ocho);
  Frames();
  EXPECT_TRUE(log.contains("ERR: -red- color 8 del jugador 2 descartado"));
  // The server leaves: the page goes back to the session page.
  s.gestor->Shutdown();
  Frames(2);
  EXPECT_EQ(Mostrada(), Pagina(PAG_SESIONES_RED));
}

// EMPEZAR_PARTIDA sets the mission and the network settings and starts the network mission; the
// page reads nothing after it, so that the orders of a machine already playing reach the driver.
TEST_F(PaginasRed, TheStartSetsTheMissionAndLeavesLaterMessagesToTheDriver) {
  std::string arrancada;
  static std::string* s_pArrancada;
  s_pArrancada = &arrancada;
  test_support::ScopedValue<TServiciosAplicacion> conServicios(g_ServiciosAplicacion, g_ServiciosAplicacion);
  g_ServiciosAplicacion.fnArrancarMisionRed = [](const char* c, const char* n) { *s_pArrancada = std::string(c) + "\\" + n; };
  auto* p = Crea();
  ASSERT_NE(p, nullptr);
  Otra& b = Une("B");
  Frames(2);
  p->EventoHijo(p->GetBotonAliado(2), paginas::AVISO_PULSADO, 0);
  Frames(2);
  Envia(Tecla(paginas::VK_ENTER));
  CMsgRedOrdenesUsuario o;
  o.Inicializa(CMsgRed::ORDENES_USUARIO, 0, 0, 0);
  o.SetVuelta(2);
  o.SetJugador(b.gestor->GetIdMaquina());
  b.Sesion()->SendToServer(o);
  Frames();
  EXPECT_EQ(arrancada, "MUESTRA\\MUESTRA");
  EXPECT_TRUE(g_pInfoPartidaRed == nullptr || g_pInfoPartidaRed->m_bPartidaRed);
  EXPECT_EQ(partidas.Carpeta(), "MUESTRA");
  ASSERT_NE(gestor.GetSesion(), nullptr);
  ASSERT_EQ(gestor.GetSesion()->GetNumMensajes(), 1) << "the orders wait for the driver";
  EXPECT_EQ(gestor.GetSesion()->PopMessage()->GetTipo(), CMsgRed::ORDENES_USUARIO);
  // The peer started too.
  bool bEmpieza = false;
  for (auto& m : b.Recibidos()) bEmpieza |= m->GetTipo() == CMsgRed::EMPEZAR_PARTIDA;
  EXPECT_TRUE(bEmpieza);
}

// A session whose mission the list does not hold, or that is closed, cannot be joined; a versus
// session found in the list leads to the versus page, whose start waits for every side.
TEST_F(PaginasRed, SessionsThatCannotBeJoinedStayAndVersusLeadsToItsPage) {
  CFicheroMsb* pDoc = g_pGestorMsb->LoadText(
      "( [ .MIS MUESTRA .CAMPAIGN MUESTRA .HTIT RMUE .TIPO COOPERATIVA ] [ .MIS MUESTRA .CAMPAIGN MUESTRA .HTIT "
      "RMUE .TIPO versus ] )");
  ASSERT_NE(pDoc, nullptr);
  g.GetListaMisionesRed()->CargaDe(pDoc->GetRaiz());
  g_pGestorMsb->Close(pDoc);
  auto NuevaSesion = [&](int32_t iMision) -> Otra& {
    auto o = std::make_unique<Otra>();
    o->gestor = std::make_unique<GestorRed>([this] { return net::make_loopback_session(hub); });
    o->gestor->Init();
    o->gestor->SetDireccion(net::Address{"red", 0});
    o->red.Init();
    o->red.SetGestorRed(o->gestor.get());
    EXPECT_EQ(o->red.ConectaASesion(true, 0, iMision), 0);
    otras.push_back(std::move(o));
    return *otras.back();
  };
  Otra& desconocida = NuevaSesion(7);
  gestor.SetDireccion(net::Address{"red", desconocida.gestor->GetPuerto()});
  test_support::LogCapture log;
  HastaSesiones();
  auto* ses = static_cast<PaginaSesionesRed*>(Mostrada());
  ASSERT_EQ(ses->GetLista()->NumFilas(), 1);
  EXPECT_FALSE(static_cast<FilaSesionRed*>(ses->GetLista()->GetFila(0))->m_bDisponible);
  EXPECT_TRUE(log.contains("juega la mision 7, que la lista no tiene"));
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Mostrada(), ses) << "a mission the list does not hold";
  // A closed session is listed as closed and cannot be joined.
  Otra& cerrada = NuevaSesion(0);
  cerrada.red.GetSesion()->CloseToNewPlayers();
  gestor.SetDireccion(net::Address{"red", cerrada.gestor->GetPuerto()});
  ses->Refresca();
  ASSERT_EQ(ses->GetLista()->NumFilas(), 1);
  EXPECT_FALSE(static_cast<FilaSesionRed*>(ses->GetLista()->GetFila(0))->m_bUnible);
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Mostrada(), ses);
  // A versus session leads to the versus page.
  Otra& versus = NuevaSesion(1);
  gestor.SetDireccion(net::Address{"red", versus.gestor->GetPuerto()});
  ses->Refresca();
  ASSERT_EQ(ses->GetLista()->NumFilas(), 1);
  EXPECT_EQ(static_cast<FilaSesionRed*>(ses->GetLista()->GetFila(0))->m_sTipo, "VERSUS");
  Envia(Tecla(paginas::VK_ABAJO));
  Envia(Tecla(paginas::VK_ENTER));
  auto* v = dynamic_cast<PantallaMenuFormarPartidaRed_Versus*>(Mostrada());
  ASSERT_NE(v, nullptr);
  Frames(2);
  EXPECT_EQ(v->GetLista()->NumFilas(), 2);
}

// The versus page's start waits until every player has chosen a side (this program as its server).
TEST_F(PaginasRed, TheVersusStartWaitsForEverySide) {
  CFicheroMsb* pDoc = g_pGestorMsb->LoadText("( [ .MIS MUESTRA .CAMPAIGN MUESTRA .HTIT RMUE .TIPO VERSUS ] )");
  ASSERT_NE(pDoc, nullptr);
  g.GetListaMisionesRed()->CargaDe(pDoc->GetRaiz());
  g_pGestorMsb->Close(pDoc);
  HastaSesiones();
  ASSERT_EQ(g.GetRed()->ConectaASesion(true, 0, 0), 0);
  Menus()->SetPagina(Pagina(PAG_FORMAR_VERSUS));
  auto* v = dynamic_cast<PantallaMenuFormarPartidaRed_Versus*>(Mostrada());
  ASSERT_NE(v, nullptr);
  Otra& b = Une("B");
  Frames(2);
  auto Empezada = [&] {
    for (auto& m : b.Recibidos())
      if (m->GetTipo() == CMsgRed::EMPEZAR_PARTIDA) return true;
    return false;
  };
  Envia(Tecla(paginas::VK_ENTER));
  Frames(2);
  EXPECT_FALSE(Empezada()) << "no player has a side";
  b.red.EnviaDatosJugador(2);
  Frames(2);
  Envia(Tecla(paginas::VK_ENTER));
  Frames(2);
  EXPECT_FALSE(Empezada()) << "this machine has none yet";
  g.GetRed()->EnviaDatosJugador(1);
  Frames(2);
  Envia(Tecla(paginas::VK_ENTER));
  Frames(2);
  EXPECT_TRUE(Empezada());
}

// A session that cannot be created keeps the missions page.
TEST_F(PaginasRed, ASessionThatCannotBeCreatedKeepsThePage) {
  // Another machine holds the address this one would create at.
  auto o = std::make_unique<Otra>();
  o->gestor = std::make_unique<GestorRed>([this] { return net::make_loopback_session(hub); });
  o->gestor->Init();
  o->gestor->SetDireccion(net::Address{"red", 5000});
  ASSERT_FALSE(o->gestor->CreateSession("OTRA", "X", 0));
  gestor.SetDireccion(net::Address{"red", 5000});
  HastaSesiones();
  Envia(Caracter('C'));
  Envia(Tecla(paginas::VK_ABAJO));
  test_support::LogCapture log;
  Envia(Tecla(paginas::VK_ENTER));
  EXPECT_EQ(Mostrada(), Pagina(PAG_MISIONES_RED));
  EXPECT_TRUE(log.contains("ERR: RED ERROR de tipo 'DPERR_GENERIC' en la llamada a 'OPEN'")) << log.text;
}

// --- the network mission list -----------------------------------------------------------------

class ListaRed : public ::testing::Test {
 protected:
  void SetUp() override { msb.Init(); }
  void Carga(const char* szTexto) {
    CFicheroMsb* pDoc = msb.LoadText(szTexto);
    lista.CargaDe(pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr);
    if (pDoc) msb.Close(pDoc);
  }
  CGestorMsb msb;
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  CListaMisionesRed lista;
};

TEST_F(ListaRed, TypesAreReadWithoutRegardToCaseAndUnknownOnesAreMinusOne) {
  test_support::LogCapture log;
  Carga("( [ .MIS A .CAMPAIGN DA .HTIT XXXX .TIPO versus ] [ .MIS B .CAMPAIGN DB .HTIT XXXX .TIPO COOPERATIVO ] "
        "[ .MIS C .CAMPAIGN DC .HTIT XXXX .TIPO Cooperativa ] )");
  ASSERT_EQ(lista.GetCantMisiones(), 3u);
  EXPECT_EQ(lista.GetMision(0)->Tipo, CListaMisionesRed::TM_VERSUS);
  EXPECT_EQ(lista.GetMision(1)->Tipo, CListaMisionesRed::TM_DESCONOCIDA);
  EXPECT_TRUE(log.contains("Tipo de mision incorrecto"));
  EXPECT_EQ(lista.GetMision(2)->Tipo, CListaMisionesRed::TM_COOPERATIVO);
  EXPECT_STREQ(lista.GetNombreTipo(0), "VERSUS");
  EXPECT_EQ(lista.GetNombreTipo(1), nullptr);
  EXPECT_STREQ(lista.GetNombreTipo(2), "COOPERATIVA");
  EXPECT_EQ(lista.GetMision(3), nullptr);
  EXPECT_EQ(lista.GetNombreTipo(3), nullptr);
  EXPECT_EQ(lista.GetMision(0)->sMis, "A");
  EXPECT_EQ(lista.GetMision(0)->sDirectorio, "DA");
}

TEST_F(ListaRed, AnEmptyRootOrMissingKeysAreSaidInTheLog) {
  test_support::LogCapture log;
  Carga("( )");
  EXPECT_EQ(lista.GetCantMisiones(), 0u);
  EXPECT_TRUE(log.contains("el fichero de misiones de red est\xE1 vacio")) << log.text;
  log.clear();
  Carga("( [ .MIS A ] )");
  ASSERT_EQ(lista.GetCantMisiones(), 1u) << "kept in its place";
  EXPECT_TRUE(log.contains("ERR: MisionesRed.dat: a la mision 0 le falta la clave CAMPAIGN"));
  EXPECT_TRUE(log.contains("le falta la clave TIPO"));
  lista.MarcaDisponibles();
  EXPECT_FALSE(lista.GetMision(0)->bDisponible);
}

// Available: the current profile holds a mission record of that folder and name.
TEST_F(ListaRed, AMissionIsAvailableOnlyWhenTheProfileHoldsItsRecord) {
  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  ficheros.Init((dir.path.string() + "/").c_str());
  test_support::ScopedGlobal<CGestorFicheros> conFicheros(g_pGestorFicheros, &ficheros);
  Perfiles perfiles;
  ASSERT_EQ(perfiles.Carga(), 0);
  GestorPartidas partidas;
  partidas.Init();
  test_support::ScopedGlobal<Perfiles> conPerfiles(g_pPerfiles, &perfiles);
  test_support::ScopedGlobal<GestorPartidas> conPartidas(g_pGestorPartidas, &partidas);
  Carga("( [ .MIS MUESTRA .CAMPAIGN MUESTRA .HTIT RMUE .TIPO COOPERATIVA ] [ .MIS OTRA .CAMPAIGN OTRA .HTIT RMUE "
        ".TIPO COOPERATIVA ] )");
  lista.MarcaDisponibles();
  EXPECT_FALSE(lista.GetMision(0)->bDisponible) << "no current profile";
  partidas.m_iPerfil = perfiles.GetPerfilPorIndice(0)->m_iId;
  lista.MarcaDisponibles();
  EXPECT_FALSE(lista.GetMision(0)->bDisponible) << "a profile without the mission's record";
  perfiles.GetPerfil(partidas.m_iPerfil)->AnadeMision("MUESTRA", "MUESTRA", 0);
  lista.MarcaDisponibles();
  EXPECT_TRUE(lista.GetMision(0)->bDisponible) << "the first profile holds the sample";
  EXPECT_FALSE(lista.GetMision(1)->bDisponible);
}

}  // namespace

}  // namespace VELTA_UNICO
