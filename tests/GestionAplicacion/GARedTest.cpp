// The lock-step driver over the loopback backend with fake missions: machines that run at
// different speeds execute the same orders in the same ticks and agree on every tick's check
// pair; the whole-game operations (quick save, quick load, restart, abandon) unfold as the
// protocol says; a peer's bad messages are dropped with a line; a lost session ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "GestionAplicacion/GARed.h"
#include "Base/DebugTraceList.h"
#include "Base/GestorFicheros.h"
#include "MaquinasRed.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

using namespace maquinas_red;

// Frames until every machine's mission reached the tick (or a frame limit).
void HastaVuelta(RedEnProceso& red, uint32_t uVuelta, int iMaxFrames = 20000) {
  for (int f = 0; f < iMaxFrames; ++f) {
    bool bTodas = true;
    for (size_t i = 0; i < red.size(); ++i) {
      red[i].Frame();
      bTodas &= red[i].mision.uVuelta >= uVuelta;
    }
    if (bTodas) return;
  }
}

class TresMaquinas : public ::testing::TestWithParam<int32_t> {};

// 1,000 ticks of random orders, each machine skipping frames at random: every machine executes
// the same orders in the same ticks, every order once, and every tick's check pair is the same.
TEST_P(TresMaquinas, KeepStepOnRandomOrdersAndSpeeds) {
  RedEnProceso red(3, GetParam(), ConCrc());
  ASSERT_EQ(red[0].red.GetCantJug(), 3);
  EXPECT_EQ(red[0].red.GetCantLineasEspera(), 2 * GetParam());
  std::mt19937 rng(1234 + uint32_t(GetParam()));
  uint32_t uDadas = 0;
  for (int f = 0; f < 200000; ++f) {
    bool bTodas = true;
    for (size_t i = 0; i < 3; ++i) {
      Maquina& m = red[i];
      if (rng() % 4 != 0) {  // else this machine is slower this frame
        for (uint32_t k = rng() % 4; k > 0; --k) m.mision.pendientes.push_back(uint32_t(i) << 24 | ++uDadas);
        m.Frame();
      }
      bTodas &= m.mision.uVuelta >= 1000;
    }
    if (bTodas) break;
  }
  for (size_t i = 0; i < 3; ++i) ASSERT_GE(red[i].mision.uVuelta, 1000u) << "machine " << i;
  // What every machine executed by tick 990 (the last orders given may still be on their way).
  auto Hasta = [](const Maquina& m) {
    std::vector<std::pair<uint32_t, uint32_t>> v;
    for (const auto& e : m.mision.ejecutadas)
      if (e.first < 990) v.push_back(e);
    return v;
  };
  const auto ref = Hasta(red[0]);
  EXPECT_GT(ref.size(), 1000u);
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(Hasta(red[i]), ref) << "machine " << i;
  std::vector<uint32_t> vistas;
  for (const auto& e : ref) vistas.push_back(e.second);
  std::sort(vistas.begin(), vistas.end());
  EXPECT_EQ(std::adjacent_find(vistas.begin(), vistas.end()), vistas.end()) << "an order ran twice";
  for (uint32_t t = 1; t <= 990; ++t) {
    ASSERT_TRUE(red[0].pares.count(t)) << t;
    for (size_t i = 1; i < 3; ++i) ASSERT_EQ(red[i].pares[t], red[0].pares[t]) << "machine " << i << " tick " << t;
  }
  EXPECT_NE(red[0].pares[500], (std::pair<uint32_t, uint32_t>{0, 0}));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(red[i].red.GetAvisoDesincronizado());
}

INSTANTIATE_TEST_SUITE_P(TicksColchon, TresMaquinas, ::testing::Values(1, 3));

// With one buffered tick the ring has two lines and the orders given in the first frame run at
// tick 1: the free tick 0 runs, then tick 1 holds them.
TEST(GARed, WithOneBufferedTickTheFirstFramesOrdersRunAtTickOne) {
  RedEnProceso red(2, 1, {});
  EXPECT_EQ(red[0].red.GetCantLineasEspera(), 2);
  EXPECT_EQ(red[0].red.GetVueltaPrimLinea(), 1u);
  red[1].mision.pendientes = {77};
  HastaVuelta(red, 3);
  ASSERT_EQ(red[0].mision.ejecutadas.size(), 1u);
  EXPECT_EQ(red[0].mision.ejecutadas[0], (std::pair<uint32_t, uint32_t>{1, 77}));
  EXPECT_EQ(red[1].mision.ejecutadas, red[0].mision.ejecutadas);
}

// More orders than the largest message holds: the oldest go in this frame's message, the rest in
// the next frame's, in order, each message counting what it carries.
TEST(GARed, OrdersPastTheLargestMessageGoInTheNextFramesMessage) {
  RedEnProceso red(2, 1, {});
  HastaVuelta(red, 3);
  constexpr uint32_t kCaben = (CMsgRed::MAX_TAM - CMsgRed::POS_ORDENES) / 4;
  for (uint32_t k = 0; k < kCaben + 20; ++k) red[1].mision.pendientes.push_back(k);
  test_support::LogCapture log;
  HastaVuelta(red, 10);
  for (size_t i = 0; i < 2; ++i) {
    const auto& e = red[i].mision.ejecutadas;
    ASSERT_EQ(e.size(), size_t(kCaben + 20)) << "machine " << i << log.text;
    for (uint32_t k = 0; k < e.size(); ++k) ASSERT_EQ(e[k].second, k) << "machine " << i;
    EXPECT_EQ(e[kCaben - 1].first, e[0].first) << "the first message's";
    EXPECT_EQ(e[kCaben].first, e[0].first + 1) << "the next frame's";
  }
  EXPECT_FALSE(log.contains("ERR:")) << log.text;
}

// A machine that misses a player's orders for its next tick runs frames without ticks until they
// come.
TEST(GARed, AMachineWithoutEveryPlayersOrdersRunsFramesWithoutTicks) {
  RedEnProceso red(2, 2, {});
  HastaVuelta(red, 5);
  const uint32_t t = red[0].mision.uVuelta;
  const int iFrames = red[0].mision.iFrames;
  for (int k = 0; k < 10; ++k) red[0].Frame();  // the other machine stands still
  EXPECT_LE(red[0].mision.uVuelta, t + 2) << "at most its buffered ticks ahead";
  EXPECT_EQ(red[0].mision.iFrames, iFrames + 10) << "every frame ran the mission";
  HastaVuelta(red, t + 10);
  EXPECT_GE(red[0].mision.uVuelta, t + 10);
}

// Machines start at different moments: the server starts, plays its free ticks and waits, and
// its orders and check pairs for them reach the other machine together with EMPEZAR_PARTIDA. Its
// pages read on after the start as long as they are given anything; the orders behind the start
// still reach its driver, and both play on in step.
TEST(GARed, OrdersBehindTheStartReachTheDriverOfAMachineThatStartsLate) {
  for (int32_t iColchon : {1, 3}) {
    SCOPED_TRACE("TicksColchon " + std::to_string(iColchon));
    RedEnProceso red(2, iColchon, ConCrc(), false);
    red[0].red.EmpezarPartida();
    red[0].gestor->ReceiveMessages();
    ASSERT_TRUE(red.Empieza(0));
    red[0].mision.pendientes = {11};
    for (int k = 0; k < 4 * iColchon + 4; ++k) red[0].Frame();
    ASSERT_EQ(red[0].mision.uVuelta, uint32_t(iColchon)) << "its free ticks, then it waits for the other";
    red[1].gestor->ReceiveMessages();
    ASSERT_EQ(red[1].red.GetSesion()->GetNumMensajes(), 1 + 2 * iColchon)
        << "the start, then an order message and a check pair of each free tick";
    ASSERT_TRUE(red.Empieza(1));
    EXPECT_EQ(red[1].red.GetSesion()->GetNumMensajes(), 2 * iColchon) << "the pages left the driver's messages";
    HastaVuelta(red, 100);
    ASSERT_GE(red[0].mision.uVuelta, 100u);
    ASSERT_GE(red[1].mision.uVuelta, 100u);
    const std::vector<std::pair<uint32_t, uint32_t>> esperadas{{uint32_t(iColchon), 11}};
    EXPECT_EQ(red[0].mision.ejecutadas, esperadas);
    EXPECT_EQ(red[1].mision.ejecutadas, esperadas);
    for (uint32_t t = 1; t <= 100; ++t) ASSERT_EQ(red[1].pares[t], red[0].pares[t]) << "tick " << t;
    EXPECT_FALSE(red[1].red.GetAvisoDesincronizado());
  }
}

// Step-by-step mode: a complete line waits until a step is granted.
TEST(GARed, StepByStepWaitsForAStep) {
  RedEnProceso red(2, 1, {});
  HastaVuelta(red, 4);
  red[0].mision.bModoPaso = true;
  const uint32_t t = red[0].mision.uVuelta;
  for (int k = 0; k < 10; ++k) {
    red[0].Frame();
    red[1].Frame();
  }
  EXPECT_EQ(red[0].mision.uVuelta, t);
  red[0].mision.iPasos = 1;
  for (int k = 0; k < 10; ++k) {
    red[0].Frame();
    red[1].Frame();
  }
  EXPECT_EQ(red[0].mision.uVuelta, t + 1);
}

// The network quick save and its load: every machine saves at the same tick; the load stops every
// machine until all have loaded, then each runs TicksColchon free ticks from the loaded tick.
TEST(GARed, QuickSaveAndLoadHappenOnEveryMachineAtOneTick) {
  RedEnProceso red(2, 2, ConCrc());
  HastaVuelta(red, 10);
  red[1].red.m_bPideGrabaRapida = 1;
  HastaVuelta(red, 20);
  ASSERT_EQ(red[0].mision.guardadas.size(), 1u);
  const auto guardada = red[0].mision.guardadas.begin()->second;
  EXPECT_EQ(red[1].mision.guardadas.begin()->second, guardada)
      << "the same world at the same tick";
  EXPECT_EQ(red[0].mision.guardadas.begin()->first, "OUTPUT\\QUICKSAVERED.SAV");
  red[0].red.m_bPideCargaRapida = 1;
  // Until both have loaded and the server resumed.
  for (int f = 0; f < 50 && red[1].mision.iCargas == 0; ++f) {
    red[0].Frame();
    red[1].Frame();
  }
  ASSERT_EQ(red[1].mision.iCargas, 1);
  EXPECT_EQ(red[1].mision.uVuelta, guardada.first);
  const int32_t e = red[1].red.GetEstado();
  EXPECT_TRUE(e == GARed::ESPERANDO_REANUDAR_DESPUES_DE_PARTIDA_CARGADA || e == GARed::TICKS_INICIALES_SIN_INPUT)
      << GARed::NombreEstado(e);
  for (int f = 0; f < 20 && red[0].red.GetEstado() != GARed::TICKS_INICIALES_SIN_INPUT; ++f) {
    red[0].Frame();
    red[1].Frame();
  }
  EXPECT_EQ(red[0].red.GetVueltaPrimLinea(), guardada.first + 2) << "TicksColchon free ticks from the loaded tick";
  red[1].mision.pendientes = {5};
  HastaVuelta(red, guardada.first + 30);
  // Both replayed the ticks after the loaded one alike, the order given after the load included.
  for (uint32_t t = guardada.first + 1; t <= guardada.first + 25; ++t)
    EXPECT_EQ(red[0].pares[t], red[1].pares[t]) << "tick " << t;
  EXPECT_EQ(red[0].mision.ejecutadas, red[1].mision.ejecutadas);
  ASSERT_FALSE(red[0].mision.ejecutadas.empty());
  EXPECT_EQ(red[0].mision.ejecutadas.back().second, 5u);
  EXPECT_FALSE(red[0].red.GetAvisoDesincronizado());
}

TEST(GARed, RestartStartsEveryMachineAgainAtTickZero) {
  RedEnProceso red(3, 1, ConCrc());
  HastaVuelta(red, 15);
  red[2].red.PideReinicio();
  for (int f = 0; f < 200 && red[0].mision.iReinicios == 0; ++f)
    for (size_t i = 0; i < 3; ++i) red[i].Frame();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(red[i].mision.iReinicios, 1) << i;
  HastaVuelta(red, 10);
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(red[i].mision.uMundo, red[0].mision.uMundo);
  EXPECT_EQ(red[0].red.GetEstadoServer(), GARed::SE_NORMAL);
}

// Abandon: every machine stops at one tick; the server, once all have answered, shuts its
// network down and ends the mission; the others, waiting in state 3, end at once.
TEST(GARed, AbandoningEndsTheGameEverywhereWithoutTheNotice) {
  RedEnProceso red(3, 2, {});
  HastaVuelta(red, 8);
  red[1].red.m_bPideAbandono = 1;
  for (int f = 0; f < 100; ++f)
    for (size_t i = 0; i < 3; ++i) red[i].Frame();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(red[i].mision.iTerminadas, 1) << i;
    EXPECT_EQ(red[i].red.GetSesion(), nullptr) << i;
    EXPECT_EQ(red[i].red.GetTicksSesionLost(), 0) << "no notice after an abandon: " << i;
  }
}

// A machine that leaves during the game loses the session on the others: the notice shows for
// 100 frames, then the network is shut down and the mission ends.
TEST(GARed, AMachineLeavingShowsTheNoticeForOneHundredFramesThenEnds) {
  RedEnProceso red(2, 2, {});
  HastaVuelta(red, 6);
  test_support::LogCapture log;
  red.maquinas[1]->gestor->Shutdown();
  int iFramesAviso = 0;
  for (int f = 0; f < 150; ++f) {
    red[0].Frame();
    iFramesAviso += red[0].red.GetAvisoSesionLost() ? 1 : 0;
  }
  EXPECT_EQ(iFramesAviso, 100);
  EXPECT_EQ(red[0].mision.iTerminadas, 1);
  EXPECT_EQ(red[0].red.GetSesion(), nullptr);
  EXPECT_TRUE(log.contains("INF: SESION U PLAYER LOST\n"));
  EXPECT_EQ(log.count("INF: SESION U PLAYER LOST\n"), 1u) << "said once, not every frame";
}

// Two requests in one frame: only the first in the order save, load, restart, cheat, briefing,
// abandon goes; the other is lost. A load asked while the server waits for restarts is dropped.
TEST(GARed, OneRequestPerFrameAndNoneWhileTheServerWaits) {
  RedEnProceso red(2, 1, {});
  HastaVuelta(red, 5);
  red[1].red.PideSwitchCheat(2);
  red[1].red.m_bPideSalirBriefing = 1;
  HastaVuelta(red, 12);
  EXPECT_TRUE(red[0].mision.abSwitches[2]);
  EXPECT_TRUE(red[1].mision.abSwitches[2]);
  EXPECT_EQ(red[0].mision.iSalidasBriefing, 0) << "the briefing request lost to the switch";
  red[1].red.m_bPideSalirBriefing = 1;
  HastaVuelta(red, 20);
  EXPECT_EQ(red[0].mision.iSalidasBriefing, 1);
  EXPECT_EQ(red[1].mision.iSalidasBriefing, 1);
}

// The driver as the server against a client the test plays: a request that comes while the
// server waits for acknowledgements is dropped, without a relay.
TEST(GARed, ARequestWhileTheServerWaitsIsDropped) {
  CParametrosGlobales p;
  p.m_iTicksColchonRedLocal = 1;
  test_support::ScopedGlobal<CParametrosGlobales> con(g_pParametrosGlobales, &p);
  auto hub = platform::net::make_loopback_hub();
  GestorRed gServidor([hub] { return platform::net::make_loopback_session(hub); });
  GestorRed gCliente([hub] { return platform::net::make_loopback_session(hub); });
  gServidor.Init();
  gCliente.Init();
  MisionFalsa mision;
  GARed red;
  red.Init();
  red.SetGestorRed(&gServidor);
  red.SetMision(&mision);
  gServidor.SetDireccion(platform::net::Address{"red", 0});
  ASSERT_EQ(red.ConectaASesion(true, 0, 0), 0);
  gCliente.SetDireccion(platform::net::Address{"red", gServidor.GetPuerto()});
  gCliente.EnumerateSessions();
  ASSERT_FALSE(gCliente.JoinSession(0, "P2"));
  gServidor.ReceiveMessages();
  red.PreparaMision();
  auto Pide = [&](CMsgRedPeticion&& m) {
    m.Inicializa();
    m.SetVuelta(1);
    m.SetReenviado(0);
    gCliente.GetSesion()->SendToServer(m);
  };
  Pide(CMsgRedRestartMision{});
  red.Run();
  EXPECT_EQ(red.GetEstadoServer(), GARed::ESPERANDO_MENSAJES_MISION_RESTARTEADA);
  Pide(CMsgRedCargarPartida{});
  red.Run();
  EXPECT_EQ(red.GetEstadoServer(), GARed::ESPERANDO_MENSAJES_MISION_RESTARTEADA);
  gCliente.ReceiveMessages();
  std::vector<int32_t> tipos;
  while (auto m = gCliente.GetSesion()->PopMessage())
    if (m->GetTipo() != CMsgRed::ORDENES_USUARIO) tipos.push_back(m->GetTipo());
  EXPECT_EQ(tipos, (std::vector<int32_t>{CMsgRed::RESTART_MISION})) << "the restart relayed, the load not";
}

// --- a scripted server: the test plays the server by hand against one driver -----------------------

// A server's and a client's network managers on one hub (two buffered ticks), one driver over a
// fake mission on one of them; the test plays the other side by hand.
class DosMaquinas : public ::testing::Test {
 protected:
  DosMaquinas() {
    parametros.m_iTicksColchonRedLocal = 2;
    for (auto* g : {&servidor, &cliente}) {
      *g = std::make_unique<GestorRed>([this] { return platform::net::make_loopback_session(hub); });
      (*g)->Init();
    }
    servidor->SetDireccion(platform::net::Address{"red", 0});
  }
  // The client joins the server's session.
  void UneCliente() {
    cliente->SetDireccion(platform::net::Address{"red", servidor->GetPuerto()});
    cliente->EnumerateSessions();
    ASSERT_FALSE(cliente->JoinSession(0, "P2"));
    servidor->ReceiveMessages();
    cliente->ReceiveMessages();
  }
  void Prepara(GestorRed& g) {
    red.Init();
    red.SetGestorRed(&g);
    red.SetMision(&mision);
    red.SetOpciones(ConCrc());
  }

  std::shared_ptr<platform::net::LoopbackHub> hub = platform::net::make_loopback_hub();
  CParametrosGlobales parametros;
  test_support::ScopedGlobal<CParametrosGlobales> conParametros{g_pParametrosGlobales, &parametros};
  std::unique_ptr<GestorRed> servidor, cliente;
  MisionFalsa mision;
  GARed red;
};

class ServidorGuion : public DosMaquinas {
 protected:
  void SetUp() override {
    ASSERT_FALSE(servidor->CreateSession("S", "JEFE", 0));
    UneCliente();
    // A second passes at every look at the clock: every refusal gets its line.
    cliente->GetVigilancia().SetReloj([this] { return uReloj += 1000; });
    Prepara(*cliente);
    red.PreparaMision();
    ASSERT_EQ(red.GetCantJug(), 2);
  }
  // What the client sent the server since the last call.
  std::vector<std::unique_ptr<CMsgRed>> Recibidos() {
    servidor->ReceiveMessages();
    std::vector<std::unique_ptr<CMsgRed>> v;
    while (auto p = servidor->GetSesion()->PopMessage()) v.push_back(std::move(p));
    return v;
  }
  // Orders of a player for a tick, relayed by the server.
  void Ordenes(int32_t iJugador, int32_t iVuelta, std::vector<uint32_t> ordenes, int32_t iCuenta = -1) {
    CMsgRedOrdenesUsuario m;
    m.Inicializa(CMsgRed::ORDENES_USUARIO, 0, 0, uint32_t(4 * ordenes.size()));
    m.SetVuelta(iVuelta);
    m.SetJugador(iJugador);
    m.SetNumOrdenes(iCuenta >= 0 ? iCuenta : int32_t(ordenes.size()));
    m.SetReenviado(1);
    m.PosicionOrdenes();
    for (uint32_t o : ordenes) m.GetBuffer().Escribe(&o, 4);
    servidor->SendToAll(m);
  }
  void Crc(int32_t iVuelta, uint32_t uBajo, uint32_t uAlto) {
    CMsgRedSendCrc c;
    c.Construye(0, uBajo, uAlto, iVuelta);
    c.SetReenviado(1);
    servidor->SendToAll(c);
  }

  uint64_t uReloj = 0;
};

// Every frame that ticks sends one order message, a 14-byte header without orders; a waiting
// frame sends nothing; the check pair goes with it.
TEST_F(ServidorGuion, EveryTickingFrameSendsItsOrdersAndAWaitingFrameNothing) {
  red.Run();
  red.Run();
  auto v = Recibidos();
  ASSERT_EQ(v.size(), 4u) << "two free ticks: orders and check pair each";
  EXPECT_EQ(v[0]->GetTipo(), CMsgRed::SEND_CRC);
  EXPECT_EQ(v[1]->GetTipo(), CMsgRed::ORDENES_USUARIO);
  EXPECT_EQ(v[1]->GetTam(), 14u);
  const auto& o = static_cast<const CMsgRedOrdenesUsuario&>(*v[3]);
  EXPECT_EQ(o.GetVuelta(), 3) << "tick 1 + 2 buffered";
  EXPECT_EQ(o.GetJugador(), cliente->GetIdMaquina());
  EXPECT_EQ(o.GetReenviado(), 0);
  for (int k = 0; k < 5; ++k) red.Run();
  EXPECT_TRUE(Recibidos().empty()) << "frames waiting for tick 2's orders send nothing";
  EXPECT_EQ(mision.uVuelta, 2u);
}

// A peer's bad messages are dropped, each with a line: orders of an unknown player, for a tick
// outside the window, a second message for a slot, a relay from a machine that is not the server.
TEST_F(ServidorGuion, BadMessagesFromPeersAreDroppedWithALine) {
  red.Run();
  red.Run();
  Recibidos();
  test_support::LogCapture log;
  Ordenes(99, 2, {1});
  Ordenes(1, 50, {1});
  Ordenes(1, 2, {10});
  Ordenes(1, 2, {11});
  red.Run();
  EXPECT_TRUE(log.contains("ERR: -red- ordenes del jugador desconocido 99 descartadas")) << log.text;
  EXPECT_TRUE(log.contains("ERR: -red- mensaje ORDENES_USUARIO para la vuelta 50 descartado: fuera de las vueltas 2 a 5"));
  EXPECT_TRUE(log.contains("ERR: -red- segundas ordenes del jugador 1 para la vuelta 2 descartadas"));
  // Delivered by hand as if from the client's own player: not the server, so refused.
  CMsgRedSalvarPartida s;
  s.Inicializa();
  s.SetVuelta(3);
  s.SetReenviado(1);
  red.GetSesion()->DeliverLocally(s);
  red.Run();
  EXPECT_TRUE(log.contains("mensaje SALVAR_PARTIDA de la maquina 2 descartado: solo el servidor lo envia"));
  s.SetReenviado(0);
  red.GetSesion()->DeliverLocally(s);
  red.Run();
  EXPECT_TRUE(log.contains("peticion SALVAR_PARTIDA de la maquina 2 descartada: esta maquina no es el servidor"));
  EXPECT_TRUE(mision.guardadas.empty());
}

// An order count past what the message holds is refused on reception; a count the bytes can hold
// but the orders cannot stops at the first order that cannot be read.
TEST_F(ServidorGuion, OrdersThatCannotBeReadStopWhereTheyCannot) {
  red.Run();
  red.Run();
  Recibidos();
  test_support::LogCapture log;
  Ordenes(1, 2, {10}, 5);
  red.Run();
  EXPECT_TRUE(log.contains("cuenta de ordenes 5 mas alla de sus 4 bytes")) << log.text;
  // Three bytes of a four-byte order: the count passes the header's check, the order does not read.
  CMsgRedOrdenesUsuario m;
  m.Inicializa(CMsgRed::ORDENES_USUARIO, 0, 0, 7);
  m.SetVuelta(2);
  m.SetJugador(1);
  m.SetNumOrdenes(2);
  m.SetReenviado(1);
  m.PosicionOrdenes();
  const uint8_t b[7] = {1, 0, 0, 0, 2, 0, 0};
  m.GetBuffer().Escribe(b, 7);
  servidor->SendToAll(m);
  red.Run();
  Recibidos();
  Ordenes(2, 2, {});  // the client's own, relayed back
  red.Run();
  EXPECT_TRUE(log.contains("ERR: -red- las ordenes del jugador 1 para la vuelta 2 se cortan en la 2 de 2")) << log.text;
  ASSERT_EQ(mision.ejecutadas.size(), 1u);
  EXPECT_EQ(mision.ejecutadas[0].second, 1u);
  EXPECT_EQ(mision.uVuelta, 3u);
}

// Two check pairs for a tick that differ only in the high word set the notice; equal ones do not.
TEST_F(ServidorGuion, CheckPairsThatDifferSetTheDesyncNotice) {
  red.Run();
  Crc(3, 5, 6);
  Crc(3, 5, 6);
  red.Run();
  EXPECT_FALSE(red.GetAvisoDesincronizado());
  test_support::LogCapture log;
  Crc(4, 5, 6);
  Crc(4, 5, 7);
  red.Run();
  EXPECT_TRUE(red.GetAvisoDesincronizado());
  EXPECT_TRUE(log.contains("!!!!DES-SINCRONIZACION!!!! en la vuelta 4"));
}

// After a quick load the first TicksColchon ticks run without orders, counted from the loaded
// tick; a failed load loses the session.
TEST_F(ServidorGuion, AFailedQuickLoadLosesTheSession) {
  red.Run();
  red.Run();
  Recibidos();
  CMsgRedCargarPartida c;
  c.Inicializa();
  c.SetVuelta(2);
  c.SetReenviado(1);
  servidor->SendToAll(c);
  Ordenes(1, 2, {});
  Ordenes(2, 2, {});
  test_support::LogCapture log;
  red.Run();
  EXPECT_EQ(mision.iCargas, 1);
  EXPECT_TRUE(log.contains("ERR: -red- la carga de la partida ha fallado: la sesion se da por perdida"));
  EXPECT_EQ(red.GetSesion(), nullptr);
  EXPECT_EQ(mision.iTerminadas, 1);
  servidor->ReceiveMessages();
  EXPECT_EQ(servidor->GetSesion()->GetCantMaquinas(), 1) << "the others saw this machine leave";
}

// --- the driver as the server against a client the test plays -------------------------------------

class ServidorConCliente : public DosMaquinas {
 protected:
  void SetUp() override {
    servidor->GetVigilancia().SetReloj([this] { return uAhora; });
    Prepara(*servidor);
    ASSERT_EQ(red.ConectaASesion(true, 0, 0), 0);
    UneCliente();
    red.GetSesion()->CloseToNewPlayers();
    red.PreparaMision();
    ASSERT_EQ(red.GetCantJug(), 2);
    uCliente = uint32_t(cliente->GetIdMaquina());
  }
  // Raw bytes from the client to the server, as a peer may send them.
  void Envia(std::vector<uint8_t> b) {
    CMsgRed m;
    m.InicializaDesdeDatos(b.data(), uint32_t(b.size()), 0, 0);
    cliente->SendToServer(m);
  }
  static std::vector<uint8_t> U32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
  static std::vector<uint8_t> Une(std::initializer_list<std::vector<uint8_t>> partes) {
    std::vector<uint8_t> v;
    for (const auto& p : partes) v.insert(v.end(), p.begin(), p.end());
    return v;
  }
  static std::vector<uint8_t> Cheat(int32_t iTipo, uint32_t uVuelta) {
    return Une({{uint8_t(CMsgRed::SWITCH_CHEAT)}, U32(uVuelta), U32(uint32_t(iTipo)), {0}});
  }
  static std::vector<uint8_t> Peticion(int32_t iTipo, uint32_t uVuelta) { return Une({{uint8_t(iTipo)}, U32(uVuelta), {0}}); }
  static std::vector<uint8_t> Crc(uint32_t uVuelta, uint32_t uBajo, uint32_t uAlto) {
    return Une({{uint8_t(CMsgRed::SEND_CRC)}, U32(uVuelta), U32(uBajo), U32(uAlto), U32(0), {0}});
  }
  std::vector<uint8_t> Ordenes(uint32_t uVuelta) const {
    return Une({{uint8_t(CMsgRed::ORDENES_USUARIO)}, U32(uVuelta), U32(uCliente), U32(0), {0}});
  }
  // What the server relayed to the client (its own orders and pairs left out), as "TYPE tick".
  std::vector<std::string> Reenviados() {
    cliente->ReceiveMessages();
    std::vector<std::string> v;
    while (auto m = cliente->GetSesion()->PopMessage()) {
      if (m->GetTipo() == CMsgRed::ORDENES_USUARIO &&
          static_cast<const CMsgRedOrdenesUsuario&>(*m).GetJugador() != int32_t(uCliente))
        continue;
      if (m->GetTipo() == CMsgRed::SEND_CRC && static_cast<const CMsgRedSendCrc&>(*m).GetRemitente() != int32_t(uCliente))
        continue;
      std::string s = std::string(CMsgRed::NombreTipo(m->GetTipo())) + " " + std::to_string(m->LeeInt32(1));
      if (m->GetTipo() == CMsgRed::SWITCH_CHEAT) s += " cheat " + std::to_string(m->LeeInt32(5));
      v.push_back(s);
    }
    return v;
  }

  uint32_t uCliente = 0;
  uint64_t uAhora = 1000;
};

// The client's stream starts at tick 2 (TicksColchon): a request or check pair counts only for the
// tick its next orders carry, one of each; orders only for that tick. Stale, far-ahead, repeated
// and unknown ones are refused with a line before any relay, and change nothing on the server.
TEST_F(ServidorConCliente, RequestsOutsideTheSendersStreamAreRefusedBeforeTheRelay) {
  test_support::LogCapture log;
  // One a frame, a second apart, so that every refusal has its line.
  for (const auto& m : {Cheat(0, 1), Cheat(0, 2 + 1000000), Peticion(CMsgRed::CARGAR_PARTIDA, 2 + 1000000), Cheat(7, 2),
                        Cheat(1, 2), Peticion(CMsgRed::SALVAR_PARTIDA, 2), Crc(2, 5, 6), Crc(2, 5, 7), Ordenes(3),
                        Ordenes(2), Ordenes(2), Cheat(2, 2), Cheat(2, 3)}) {
    Envia(m);
    red.Run();
    uAhora += 1000;
  }
  EXPECT_EQ(red.GetEstadoServer(), GARed::SE_NORMAL) << "the far-ahead load left the server as it was";
  EXPECT_EQ(Reenviados(), (std::vector<std::string>{"SWITCH_CHEAT 2 cheat 1", "SEND_CRC 2", "ORDENES_USUARIO 2",
                                                    "SWITCH_CHEAT 3 cheat 2"}));
  for (const char* sz : {"SWITCH_CHEAT de la maquina 2 para la vuelta 1 descartado: sus ordenes van por la 2",
                         "SWITCH_CHEAT de la maquina 2 para la vuelta 1000002 descartado",
                         "CARGAR_PARTIDA de la maquina 2 para la vuelta 1000002 descartado",
                         "SWITCH_CHEAT de la maquina 2 descartado: cheat 7",
                         "SALVAR_PARTIDA de la maquina 2 para la vuelta 2 descartado: ya tiene uno para ella",
                         "SEND_CRC de la maquina 2 para la vuelta 2 descartado: ya tiene uno para ella",
                         "ordenes de la maquina 2 para la vuelta 3 descartadas: las siguientes son las de la 2",
                         "ordenes de la maquina 2 para la vuelta 2 descartadas: las siguientes son las de la 3",
                         "SWITCH_CHEAT de la maquina 2 para la vuelta 2 descartado: sus ordenes van por la 3"})
    EXPECT_TRUE(log.contains(sz)) << sz << "\n" << log.text;
}

// The relayed check pair names its sender in the word a sender leaves 0; the receivers keep one
// pair a machine for each tick.
TEST_F(ServidorConCliente, TheRelayedCheckPairNamesItsSender) {
  Envia(Crc(2, 5, 6));
  red.Run();
  cliente->ReceiveMessages();
  int32_t iRemitente = -1;
  while (auto m = cliente->GetSesion()->PopMessage())
    if (m->GetTipo() == CMsgRed::SEND_CRC && m->LeeInt32(5) == 5) iRemitente = static_cast<CMsgRedSendCrc&>(*m).GetRemitente();
  EXPECT_EQ(iRemitente, int32_t(uCliente));
}

// A machine that never acknowledges a restart: the server waits the bounded time, says so once,
// and resumes the game as if every acknowledgement had come.
TEST_F(ServidorConCliente, TheServerStopsWaitingForAcknowledgementsAfterTheBoundedTime) {
  Envia(Peticion(CMsgRed::RESTART_MISION, 2));
  Envia(Ordenes(2));
  for (int f = 0; f < 10; ++f) red.Run();
  ASSERT_EQ(mision.iReinicios, 1) << "the server restarted at tick 2";
  EXPECT_EQ(red.GetEstadoServer(), GARed::ESPERANDO_MENSAJES_MISION_RESTARTEADA);
  uAhora += GARed::MS_ESPERA_ACUSES - 1;
  red.Run();
  EXPECT_EQ(red.GetEstadoServer(), GARed::ESPERANDO_MENSAJES_MISION_RESTARTEADA) << "still within the time";
  test_support::LogCapture log;
  uAhora += 1;
  red.Run();
  red.Run();
  EXPECT_EQ(red.GetEstadoServer(), GARed::SE_NORMAL);
  EXPECT_EQ(log.count("deja de esperar"), 1u) << log.text;
  EXPECT_TRUE(log.contains("ERR: -red- el servidor deja de esperar los reinicios: 1 de 2 acuses en 30 s\n")) << log.text;
  const auto v = Reenviados();
  EXPECT_NE(std::find(v.begin(), v.end(), "REANUDAR_DESPUES_DE_RESTART_MISION 0"), v.end());
  EXPECT_EQ(red.GetEstado(), GARed::TICKS_INICIALES_SIN_INPUT) << "the server resumed too";
}

// --- debug records --------------------------------------------------------------------------------

TEST(GARedInfoDebug, TextsFoldIntoTheCheckPairEightBytesAtATime) {
  GARed red;
  red.Init();
  red.SetOpciones(ConCrc());
  red.AbreInfoDebug();
  struct Caso {
    const char* szTexto;
    uint32_t uLow, uHigh;
  };
  for (const Caso& c : {Caso{"abc", 0x60, 0}, Caso{"abcdefghi", 0x64636261 ^ 'i', 0x68676665}, Caso{"", 0, 0}}) {
    red.CierraInfoDebug();
    red.AbreInfoDebug();
    red.RegistraVuelta();  // pair to 0 (and its own texts)
    const uint32_t l0 = red.GetCRCLow(), h0 = red.GetCRCHigh();
    red.AnadeTexto(c.szTexto);
    EXPECT_EQ(red.GetCRCLow() ^ l0, c.uLow) << c.szTexto;
    EXPECT_EQ(red.GetCRCHigh() ^ h0, c.uHigh) << c.szTexto;
  }
  // Each text folds on its own from its first byte: "abcd" and "efgh" are eight single bytes,
  // where "abcdefgh" is one block of two words.
  GARed otra;
  otra.Init();
  otra.SetOpciones(ConCrc());
  otra.AbreInfoDebug();
  otra.AnadeTexto("abcd");
  otra.AnadeTexto("efgh");
  EXPECT_EQ(otra.GetCRCLow(), uint32_t('a' ^ 'b' ^ 'c' ^ 'd' ^ 'e' ^ 'f' ^ 'g' ^ 'h'));
  EXPECT_EQ(otra.GetCRCHigh(), 0u);
  otra.CierraInfoDebug();
  otra.AbreInfoDebug();
  otra.RegistraVuelta();
  const uint32_t l0 = otra.GetCRCLow(), h0 = otra.GetCRCHigh();
  otra.AnadeTexto("abcdefgh");
  EXPECT_EQ(otra.GetCRCLow() ^ l0, 0x64636261u);
  EXPECT_EQ(otra.GetCRCHigh() ^ h0, 0x68676665u);
}

TEST(GARedInfoDebug, WithoutVolcadoNothingIsKeptAndNoPairIsSent) {
  RedEnProceso red(2, 1, {});
  HastaVuelta(red, 5);
  EXPECT_EQ(red[0].red.GetContBufInfoDebug(), 0u);
  EXPECT_FALSE(red[0].red.HayFicheroInfoDebug());
  EXPECT_EQ(red[0].red.GetCRCLow(), 0u);
  EXPECT_EQ(red[0].red.GetBufferInfoDebug(), nullptr);
}

// The tick's record: the header with its mark and tick, the switches' line, then the world's
// part; the whole state only in the first record of a mission (and after a load or restart).
TEST(GARedInfoDebug, ARecordHasItsHeaderSwitchesAndTheWorld) {
  RedEnProceso red(2, 1, ConCrc());
  red[0].mision.abSwitches[0] = true;
  red[0].Frame();
  const std::string texto(red[0].red.GetBufferInfoDebug(), red[0].red.GetContBufInfoDebug());
  EXPECT_EQ(texto,
            "\n" + std::string(18, '#') + " INICIO VUELTA PROGRAMA   #VP:1 " + std::string(35, '#') + "\n" +
            "INVULNERABLES: 1  INVISIBLES: 0   CONTROLABLES: 0 \n"
            "MUNDO " + [&] {
              char sz[32];
              std::snprintf(sz, sizeof sz, "%016llx", static_cast<unsigned long long>(red[0].mision.uMundo));
              return std::string(sz);
            }() + " TODO\n");
  red[0].Frame();
  const std::string segundo(red[0].red.GetBufferInfoDebug() + texto.size(), red[0].red.GetContBufInfoDebug() - texto.size());
  EXPECT_EQ(segundo.find(" TODO"), std::string::npos) << "the whole state only once";
}

TEST(GARedInfoDebug, LimitingTheItemsKeepsOnlyMatchingEntries) {
  GARed red;
  red.Init();
  TOpcionesInfoRed o = ConCrc();
  o.bLimitarItemDebug = true;
  o.sLimitarAItem = "motor";
  red.SetOpciones(o);
  red.AbreInfoDebug();
  DebugTraceList l;
  l.Init();
  l.AddEntry("Motor", "m", "cuerpo\n");
  l.AddEntry("Vista", "v", "otro\n");
  red.AnadeListaDebug(l);
  EXPECT_EQ(std::string(red.GetBufferInfoDebug(), red.GetContBufInfoDebug()), "Motorm" "cuerpo\n");
  o.sLimitarAItem = "nada";
  red.SetOpciones(o);
  red.CierraInfoDebug();
  red.AbreInfoDebug();
  red.AnadeListaDebug(l);
  EXPECT_EQ(red.GetContBufInfoDebug(), 0u) << "no title matches: nothing but the headers the caller writes";
}

// A text larger than the whole buffer is refused (and still folded); after the record is closed
// nothing more is taken.
TEST(GARedInfoDebug, AnOversizedTextIsRefusedAndClosedRecordsTakeNothing) {
  GARed red;
  red.Init();
  red.SetOpciones(ConCrc());
  red.AbreInfoDebug();
  red.AnadeTexto("x");
  const std::string enorme(GARed::TAM_BUFFER_INFO_DEBUG + 1, 'a');
  test_support::LogCapture log;
  red.AnadeTexto(enorme.data(), enorme.size());
  EXPECT_TRUE(log.contains("Buffer demasiado peque")) << log.text;
  EXPECT_EQ(red.GetContBufInfoDebug(), 0u) << "the one byte went to the (absent) file first";
  EXPECT_EQ(red.GetCRCLow(), uint32_t('x') ^ uint32_t('a')) << "folded all the same";
  red.CierraInfoDebug();
  red.AnadeTexto("despues");
  EXPECT_EQ(red.GetContBufInfoDebug(), 0u);
  EXPECT_EQ(red.GetCRCLow(), uint32_t('x') ^ uint32_t('a'));
}

// The record file as a disk takes it: whole on a sound one; on a full one (/dev/full) the short
// write is said once, at the flush of a full buffer or at the close, and nothing more is written.
TEST(GARedInfoDebug, ARecordFileCutShortByAFullDiskIsSaidOnce) {
  const std::string kLinea = "no se ha escrito entero";
  const std::string lleno(GARed::TAM_BUFFER_INFO_DEBUG - 2, 'r');
  struct Caso {
    const char* szQue;
    bool bDiscoLleno, bLlenaBuffer;
  };
  for (const Caso& c : {Caso{"sound disk", false, false}, Caso{"full at the close", true, false},
                        Caso{"full at a buffer's flush", true, true}}) {
    SCOPED_TRACE(c.szQue);
    test_support::ScratchDir dir("velta_infodebug_");
    std::filesystem::create_directories(dir.path / "OUTPUT");
    if (c.bDiscoLleno) std::filesystem::create_symlink("/dev/full", dir.path / "OUTPUT" / "INFDBR.TXT");
    CGestorFicheros ficheros;
    ficheros.Init(dir.root().c_str());
    test_support::ScopedGlobal<CGestorFicheros> conFicheros(g_pGestorFicheros, &ficheros);
    GARed red;
    red.Init();
    red.SetOpciones(ConCrc());
    red.AbreInfoDebug();
    ASSERT_TRUE(red.HayFicheroInfoDebug());
    test_support::LogCapture log;
    if (c.bLlenaBuffer) {
      red.AnadeTexto(lleno.data(), lleno.size());
      red.AnadeTexto("abc");  // does not fit: the full buffer goes to the file first
      EXPECT_EQ(red.HayFicheroInfoDebug(), !c.bDiscoLleno) << "a file that took the records short is closed";
      red.AnadeTexto("def");
    } else {
      red.AnadeTexto("abcdef");
    }
    red.CierraInfoDebug();
    size_t n = 0;
    for (size_t p = log.text.find(kLinea); p != std::string::npos; p = log.text.find(kLinea, p + 1)) ++n;
    EXPECT_EQ(n, c.bDiscoLleno ? 1u : 0u) << log.text;
    if (!c.bDiscoLleno) {
      std::ifstream in(dir.path / "OUTPUT" / "INFDBR.TXT", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "abcdef");
    }
  }
}

TEST(GARed, StateNamesAndTheBufferedTickBounds) {
  EXPECT_STREQ(GARed::NombreEstado(2), "ESPERANDO_REANUDAR_DESPUES_DE_PARTIDA_CARGADA ") << "with its trailing blank";
  EXPECT_STREQ(GARed::NombreEstado(5), "DESCONOCIDO");
  EXPECT_STREQ(GARed::NombreEstadoServer(0), "NO_SOY_SERVER");
  EXPECT_STREQ(GARed::NombreEstadoServer(-1), "DESCONOCIDO");
  CParametrosGlobales p;
  test_support::ScopedGlobal<CParametrosGlobales> con(g_pParametrosGlobales, &p);
  struct Caso {
    int32_t iParametro, iColchon;
  };
  for (const Caso& c : {Caso{0, 1}, Caso{-3, 1}, Caso{1, 1}, Caso{4, 4}, Caso{100, 100}, Caso{5000, 100}}) {
    p.m_iTicksColchonRedLocal = c.iParametro;
    GARed red;
    red.Init();
    test_support::LogCapture log;
    red.CreaLineas();
    EXPECT_EQ(red.GetTicksColchon(), c.iColchon) << c.iParametro;
    EXPECT_EQ(red.GetCantLineasEspera(), 2 * c.iColchon);
    if (c.iParametro < 1) { EXPECT_TRUE(log.contains("LOS TICKS COLCHON DE LA RED DEBEN SER AL MENOS 1")); }
  }
  p.m_iTicksColchonRedLocal = 2;
  p.m_iTicksColchonRedRemota = 4;
  GARed remota;
  remota.Init();
  remota.m_bRemota = true;
  remota.CreaLineas();
  EXPECT_EQ(remota.GetTicksColchon(), 4);
}

}  // namespace VELTA_UNICO
