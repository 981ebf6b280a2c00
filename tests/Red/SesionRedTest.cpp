// The network manager and its session on the loopback backend: machines of one process create,
// find and join a session, list their players in the server's order, queue what they receive and
// lose the session as the protocol says.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Base/DebugTraceList.h"
#include "Red/GestorRed.h"
#include "Red/MsgRed.h"
#include "Red/SesionRed.h"
#include "Red/ServiciosRed.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace net = platform::net;

// Machines on one hub: the first creates the session, the others join it.
class SesionRedTest : public ::testing::Test {
 protected:
  std::unique_ptr<GestorRed> Maquina() {
    auto g = std::make_unique<GestorRed>([this] { return net::make_loopback_session(hub); });
    EXPECT_FALSE(g->Init());
    EXPECT_FALSE(g->UseConnection(0));
    g->SetDireccion(net::Address{"red", 0});
    return g;
  }
  void Forma(int n) {
    maquinas.push_back(Maquina());
    ASSERT_FALSE(maquinas[0]->CreateSession("SESION", "JEFE", 3));
    for (int i = 1; i < n; ++i) {
      maquinas.push_back(Maquina());
      maquinas.back()->SetDireccion(net::Address{"red", maquinas[0]->GetPuerto()});
      maquinas.back()->EnumerateSessions();
      ASSERT_EQ(maquinas.back()->GetNumSesiones(), 1);
      ASSERT_FALSE(maquinas.back()->JoinSession(0, ("P" + std::to_string(i + 1)).c_str()));
    }
    Recibe();
  }
  void Recibe() {
    for (int k = 0; k < 3; ++k)
      for (auto& m : maquinas) m->ReceiveMessages();
  }
  SesionRed& Sesion(size_t i) { return *maquinas[i]->GetSesion(); }
  std::string Nombres(size_t i) {
    std::string s;
    for (int32_t k = 0; k < Sesion(i).GetCantMaquinas(); ++k)
      s += std::string(Sesion(i).GetMachine(k)->szNombre) + (Sesion(i).GetMachine(k)->uFlags & 1 ? "*" : "") + " ";
    return s;
  }
  std::unique_ptr<CMsgRedChat> Chat(const char* sz) {
    auto c = std::make_unique<CMsgRedChat>();
    c->Construye(sz);
    return c;
  }
  std::vector<std::string> Textos(size_t i) {
    std::vector<std::string> v;
    while (auto m = Sesion(i).PopMessage())
      v.push_back(std::to_string(m->m_uOrigen) + ":" + (m->GetTipo() == CMsgRed::CHAT ? static_cast<CMsgRedChat&>(*m).GetTexto() : CMsgRed::NombreTipo(m->GetTipo())));
    return v;
  }

  std::shared_ptr<net::LoopbackHub> hub = net::make_loopback_hub();
  std::vector<std::unique_ptr<GestorRed>> maquinas;
};

TEST_F(SesionRedTest, EveryMachineListsThePlayersInTheServersOrder) {
  Forma(3);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Nombres(i), "JEFE* P2 P3 ") << "machine " << i;
  EXPECT_TRUE(maquinas[0]->SoyServer());
  EXPECT_FALSE(maquinas[2]->SoyServer());
  EXPECT_EQ(maquinas[2]->GetDatosUser1(), 3u);
  EXPECT_STREQ(maquinas[1]->GetSesionAct(), "SESION");
  EXPECT_STREQ(Sesion(2).ServerName(), "JEFE");
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(Sesion(i).GetIdServidor(), maquinas[0]->GetIdMaquina()) << "machine " << i << ", the list taken as it grew";
  EXPECT_EQ(Sesion(1).MachineIndex(maquinas[2]->GetIdMaquina()), 2);
  EXPECT_EQ(Sesion(1).MachineIndex(99), -1);
  EXPECT_TRUE(Sesion(1).HaCambiadoListaMaquinas()) << "the second machine saw the third join";
}

// A player is found by its id however large the id: the session gives ids one after another, so
// that players who come and go take it past the small ones.
TEST_F(SesionRedTest, EveryPlayerIdLeadsToItsPlaceInTheList) {
  Forma(2);
  for (int i = 0; i < 70; ++i) {
    auto g = Maquina();
    g->SetDireccion(net::Address{"red", maquinas[0]->GetPuerto()});
    g->EnumerateSessions();
    ASSERT_FALSE(g->JoinSession(0, "DE_PASO"));
    if (i == 0 || i == 40 || i == 69) maquinas.push_back(std::move(g));
    Recibe();
  }
  Recibe();
  for (size_t i = 0; i < maquinas.size(); ++i) {
    ASSERT_EQ(Sesion(i).GetCantMaquinas(), 5) << "machine " << i;
    for (int32_t k = 0; k < Sesion(i).GetCantMaquinas(); ++k)
      EXPECT_EQ(Sesion(i).MachineIndex(Sesion(i).GetMachine(k)->iId), k) << "machine " << i << ", place " << k;
    for (int32_t iId : {0, -1, 63, 64, 1000, INT32_MIN, INT32_MAX})
      EXPECT_EQ(Sesion(i).MachineIndex(iId), -1) << "machine " << i << ", id " << iId;
  }
  EXPECT_GE(Sesion(0).GetMachine(4)->iId, 64) << "the last one's id is past the small ones";
}

// Broadcasts come back to none but the server (which the protocol makes receive its own); a send
// to the server from the server stays at home.
TEST_F(SesionRedTest, TheServerKeepsACopyOfItsBroadcastsAndSendsToItselfLocally) {
  Forma(2);
  Sesion(0).SendToAll(*Chat("del jefe"));
  Sesion(1).SendToAll(*Chat("del cliente"));
  Sesion(0).SendToServer(*Chat("al jefe desde el jefe"));
  Sesion(1).SendToAllNoEcho(*Chat("sin eco"));
  maquinas[1]->SendToPlayer(maquinas[1]->GetIdMaquina(), *Chat("a mi mismo"));
  Recibe();
  EXPECT_EQ(Textos(0), (std::vector<std::string>{"1:del jefe", "1:al jefe desde el jefe", "2:del cliente", "2:sin eco"}));
  EXPECT_EQ(Textos(1), (std::vector<std::string>{"1:del jefe"}));
}

// Received messages are traced only while the trace switch (the developer mode) asks for it.
TEST_F(SesionRedTest, ReceptionLogsTracedTypesAndDropsBadMessages) {
  Forma(2);
  test_support::LogCapture log;
  maquinas[1]->ReceiveMessages();
  EXPECT_EQ(log.text, "") << "an empty queue ends the reception without a line";
  CMsgRed empezar;
  empezar.Inicializa(CMsgRed::EMPEZAR_PARTIDA, 0, 0, 0);
  Sesion(1).ReceiveMessage(77, 0, empezar.GetDatos(), empezar.GetTam());
  EXPECT_EQ(log.text, "") << "no trace without the switch";
  {
    test_support::ScopedValue<TServiciosRed> traza(g_ServiciosRed, TServiciosRed{nullptr, [] { return true; }});
    Sesion(1).ReceiveMessage(77, 0, empezar.GetDatos(), empezar.GetTam());
  }
  EXPECT_TRUE(log.contains("INF: -MsgRed- VP: 0 REC From:  DESCONOCIDO   Msg: EMPEZAR_PARTIDA\n")) << log.text;
  log.clear();
  CMsgRed ordenes;
  ordenes.Inicializa(CMsgRed::ORDENES_USUARIO, 0, 0, 0);
  Sesion(1).ReceiveMessage(1, 0, ordenes.GetDatos(), ordenes.GetTam());
  EXPECT_EQ(log.text, "") << "the per-frame types are not traced";
  const uint8_t corto[] = {CMsgRed::SET_COLOR_JUGADOR, 1, 0};
  Sesion(1).ReceiveMessage(1, 0, corto, sizeof corto);
  EXPECT_TRUE(log.contains("ERR: -red- mensaje de la maquina 1 descartado: mas corto que su tipo SET_COLOR_JUGADOR"));
  EXPECT_EQ(Sesion(1).GetNumMensajes(), 3) << "the two EMPEZAR_PARTIDA and the orders, not the short one";
  CMsgRed sinc;
  sinc.Inicializa(CMsgRed::SINCRONIZACION, 0, 0, 0);
  Sesion(1).ClearSynchronised();
  Sesion(1).ReceiveMessage(1, 0, sinc.GetDatos(), sinc.GetTam());
  EXPECT_EQ(Sesion(1).GetNumMensajes(), 3) << "a SINCRONIZACION only marks its sender";
  EXPECT_EQ(Sesion(1).GetMachine(0)->bSincronizada, 1);
  EXPECT_FALSE(Sesion(1).TodasSinc());
}

TEST_F(SesionRedTest, ALargeMessageArrivesWholeAndGrowsTheBuffer) {
  Forma(2);
  Sesion(1).SendToServer(*Chat("uno"));
  std::string grande(4998, 'g');
  Sesion(1).SendToServer(*Chat(grande.c_str()));
  Recibe();
  EXPECT_EQ(maquinas[0]->GetTamBufferMsg(), 5000u);
  const std::vector<std::string> v = Textos(0);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[1], "2:" + grande);
}

// While the game forms, a player who leaves takes his messages with him and the others carry on;
// once it has started, any departure loses the session.
// The pages read up to the server's EMPEZAR_PARTIDA and no further: what follows is the driver's.
// Another machine's EMPEZAR_PARTIDA starts nothing, and a new session reads from the start again.
TEST_F(SesionRedTest, ThePagesReadNothingPastTheServersStart) {
  Forma(2);
  CMsgRed empieza;
  ASSERT_FALSE(empieza.Inicializa(CMsgRed::EMPEZAR_PARTIDA, 0, 0, 0));
  Sesion(1).SendToAll(empieza);
  Recibe();
  Sesion(0).SendToAll(*Chat("antes"));
  Sesion(0).SendToAll(empieza);
  Sesion(0).SendToAll(*Chat("despues"));
  Recibe();
  std::vector<std::string> leidos;
  while (auto m = Sesion(1).PopMensajePagina())
    leidos.push_back(m->GetTipo() == CMsgRed::CHAT ? static_cast<CMsgRedChat&>(*m).GetTexto() : CMsgRed::NombreTipo(m->GetTipo()));
  EXPECT_EQ(leidos, (std::vector<std::string>{"antes", "EMPEZAR_PARTIDA"}));
  EXPECT_TRUE(Sesion(1).PartidaEmpezada());
  EXPECT_EQ(Textos(1), (std::vector<std::string>{"1:despues"})) << "left for the driver";
  // At the server the client's start came first and stopped nothing; its own stops its pages.
  std::vector<std::string> enServidor;
  while (auto m = Sesion(0).PopMensajePagina()) enServidor.push_back(CMsgRed::NombreTipo(m->GetTipo()));
  EXPECT_EQ(enServidor, (std::vector<std::string>{"EMPEZAR_PARTIDA", "CHAT", "EMPEZAR_PARTIDA"}));
  ASSERT_FALSE(maquinas[0]->CreateSession("OTRA", "JEFE", 0));
  EXPECT_FALSE(Sesion(0).PartidaEmpezada());
}

TEST_F(SesionRedTest, ALeavingPlayerIsForgottenWhileFormingAndLosesTheSessionOnceStarted) {
  Forma(3);
  Sesion(1).SendToServer(*Chat("de P2"));
  Sesion(2).SendToServer(*Chat("de P3"));
  maquinas[0]->ReceiveMessages();
  Sesion(0).SetHaCambiadoListaMaquinas(false);
  maquinas[1]->CloseSession();
  Recibe();
  EXPECT_EQ(Textos(0), (std::vector<std::string>{"3:de P3"}));
  EXPECT_TRUE(Sesion(0).HaCambiadoListaMaquinas());
  EXPECT_EQ(Nombres(0), "JEFE* P3 ");
  EXPECT_EQ(Nombres(2), "JEFE* P3 ");
  EXPECT_EQ(Sesion(2).GetIdServidor(), maquinas[0]->GetIdMaquina()) << "the list taken again without P2";
  for (size_t i : {0u, 2u}) {
    EXPECT_EQ(Sesion(i).MachineIndex(maquinas[2]->GetIdMaquina()), 1) << "machine " << i << ": P3 moved up";
    EXPECT_EQ(Sesion(i).MachineIndex(maquinas[1]->GetIdMaquina()), -1) << "machine " << i << ": P2 is gone";
  }
  EXPECT_FALSE(Sesion(2).EstaLost());
  Sesion(0).CloseToNewPlayers();
  Recibe();
  EXPECT_FALSE(maquinas[2]->GetSesion() == nullptr);
  maquinas[2]->CloseSession();
  Recibe();
  EXPECT_TRUE(Sesion(0).EstaLost()) << "after the start, a departure ends the session";
}

// What a player sends the others is passed on by the server only while the game forms, and only a
// message that holds what its type carries; what it sends the server still arrives.
TEST_F(SesionRedTest, TheServerPassesOnWholeMessagesBetweenPlayersOnlyWhileTheGameForms) {
  Forma(3);
  test_support::LogCapture log;
  Sesion(1).SendToAll(*Chat("a todos"));
  CMsgRed roto;
  const uint8_t sinCero[] = {CMsgRed::CHAT, 'x', 'y'};
  roto.InicializaDesdeDatos(sinCero, sizeof sinCero, 0, 0);
  maquinas[1]->SendToAll(roto);
  Recibe();
  EXPECT_EQ(Textos(2), (std::vector<std::string>{"2:a todos"}));
  EXPECT_EQ(Textos(0), (std::vector<std::string>{"2:a todos"}));
  EXPECT_TRUE(log.contains("ERR: -red- mensaje de la maquina 2 no reenviado: CHAT sin cero final\n")) << log.text;
  Sesion(0).CloseToNewPlayers();
  Recibe();
  Sesion(1).SendToAll(*Chat("en partida"));
  Sesion(1).SendToServer(*Chat("al servidor"));
  Recibe();
  EXPECT_TRUE(Textos(2).empty());
  EXPECT_EQ(Textos(0), (std::vector<std::string>{"2:al servidor"}));
  EXPECT_TRUE(log.contains("ERR: -red- mensaje CHAT de la maquina 2 para todos no reenviado: en partida solo se habla con "
                           "el servidor\n"))
      << log.text;
}

// During a game, a player that sends more than eight honest copies send while the server's world
// does not tick is disconnected with one line; its departure loses the session, as any.
TEST_F(SesionRedTest, APlayerThatFloodsDuringAGameIsDisconnected) {
  Forma(3);
  Sesion(0).CloseToNewPlayers();
  maquinas[0]->GetVigilancia().SetEnPartida(true, 1);
  Recibe();
  test_support::LogCapture log;
  for (int k = 0; k <= 3 * VigilanciaRed::MENSAJES_POR_VUELTA; ++k) Sesion(1).SendToServer(*Chat("otra vez"));
  Recibe();
  EXPECT_EQ(log.count("se desconecta"), 1u) << log.text;
  EXPECT_TRUE(log.contains("ERR: -red- la maquina 2 se desconecta: manda mas mensajes que ocho copias honradas\n"));
  EXPECT_TRUE(Sesion(0).EstaLost()) << "a departure during the game loses the session";
  EXPECT_TRUE(Sesion(1).EstaLost());
}

// A newcomer takes a free place in the list: its record holds its own id, name and flags only.
TEST_F(SesionRedTest, RecordsAreRefilledInTheServersOrderWithoutOldFlags) {
  Forma(3);
  TMaquinaRed aMaquinas[SesionRed::MAX_MAQUINAS];
  aMaquinas[1].uFlags = 0xFF;
  aMaquinas[1].bSincronizada = 1;
  EXPECT_EQ(maquinas[0]->EnumeratePlayers(aMaquinas), 3);
  EXPECT_EQ(aMaquinas[1].uFlags, 0u);
  EXPECT_EQ(aMaquinas[1].bSincronizada, 0);
  EXPECT_STREQ(aMaquinas[1].szNombre, "P2");
  EXPECT_EQ(aMaquinas[0].uFlags, TMaquinaRed::FLAG_SERVIDOR);
}

TEST_F(SesionRedTest, AClosedSessionRefusesANewcomer) {
  Forma(2);
  Sesion(0).CloseToNewPlayers();
  Recibe();
  auto tarde = Maquina();
  tarde->SetDireccion(net::Address{"red", maquinas[0]->GetPuerto()});
  tarde->EnumerateSessions();
  TInfoSesionRed info;
  ASSERT_TRUE(tarde->GetSessionInfo(info, 0));
  EXPECT_FALSE(info.bUnible);
  EXPECT_EQ(info.iJugadores, 2);
  test_support::LogCapture log;
  EXPECT_TRUE(tarde->JoinSession(0, "TARDE"));
  EXPECT_TRUE(log.contains("ERR: RED ERROR de tipo 'DPERR_NONEWPLAYERS' en la llamada a 'OPEN'")) << log.text;
  EXPECT_EQ(tarde->GetSesion(), nullptr);
}

TEST_F(SesionRedTest, TheServerLeavingLosesTheSessionAndSendsGoNowhere) {
  Forma(2);
  maquinas[0]->Shutdown();
  test_support::LogCapture log;
  {
    test_support::ScopedValue<TServiciosRed> traza(g_ServiciosRed, TServiciosRed{nullptr, [] { return true; }});
    maquinas[1]->ReceiveMessages();
  }
  EXPECT_TRUE(log.contains("Msg: DPSYS_SESSIONLOST")) << log.text;
  EXPECT_TRUE(Sesion(1).EstaLost());
  EXPECT_FALSE(maquinas[1]->EstoyConectadoASesion());
  Sesion(1).SendToAll(*Chat("nadie"));
  Sesion(1).DeliverLocally(*Chat("para mi"));
  EXPECT_EQ(Textos(1), (std::vector<std::string>{"2:para mi"})) << "local delivery works on a lost session";
}

TEST_F(SesionRedTest, ErrorsAreNamedByTheirTables) {
  test_support::LogCapture log;
  EXPECT_FALSE(GestorRed::ReportErrorRed(0, GestorRed::LL_SEND, 10));
  EXPECT_EQ(log.text, "");
  EXPECT_TRUE(GestorRed::ReportErrorRed(GestorRed::ERR_SESSIONLOST, GestorRed::LL_SEND, 12));
  EXPECT_EQ(log.text, "ERR: RED ERROR de tipo 'DPERR_SESSIONLOST' en la llamada a 'SEND', en la l\xEDnea: 12\n");
  EXPECT_STREQ(GestorRed::NombreError(999), "ERROR DESCONOCIDO");
  EXPECT_STREQ(GestorRed::NombreLlamada(22), "FUNCION DESCONOCIDA");
  EXPECT_STREQ(GestorRed::NombreLlamada(21), "REGISTERAPPLICATION");
}

TEST_F(SesionRedTest, DebugInformationNamesTheSessionAndItsMachines) {
  Forma(2);
  DebugTraceList l;
  l.Init();
  maquinas[0]->DebugInfo(&l);
  Sesion(0).DebugInfo(&l);
  ASSERT_EQ(l.GetNumEntradas(), 2);
  EXPECT_STREQ(l.GetTitulo(0), "GestorRed");
  EXPECT_NE(std::string(l.GetBody(0)).find("SesionAct: SESION"), std::string::npos) << l.GetBody(0);
  EXPECT_NE(std::string(l.GetBody(1)).find("Nombre P2"), std::string::npos) << l.GetBody(1);
}

}  // namespace VELTA_UNICO
