// The watch over what peers send, on a clock the test moves: refusals logged once a second for
// each peer and reason (the next line counts the ones held back), a peer that keeps sending only
// refused messages for 5 seconds or floods between its orders named once for disconnection, and
// only on the server.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Red/VigilanciaRed.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

class Vigilancia : public ::testing::Test {
 protected:
  void SetUp() override {
    v.SetReloj([this] { return uAhora; });
    v.SetServidor(true);
  }
  VigilanciaRed v;
  uint64_t uAhora = 1000;
};

TEST_F(Vigilancia, RefusalsAreLoggedOnceASecondForEachPeerAndReason) {
  test_support::LogCapture log;
  for (int k = 0; k < 50; ++k) {
    v.Recibido(7);
    v.Rechaza(7, VigilanciaRed::M_DANADO, "mensaje " + std::to_string(k) + " de la maquina 7 descartado: corto");
  }
  v.Recibido(7);
  v.Rechaza(7, VigilanciaRed::M_VUELTA, "otro motivo");
  v.Recibido(8);
  v.Rechaza(8, VigilanciaRed::M_DANADO, "otra maquina");
  EXPECT_EQ(log.text,
            "ERR: -red- mensaje 0 de la maquina 7 descartado: corto\n"
            "ERR: -red- otro motivo\n"
            "ERR: -red- otra maquina\n");
  log.clear();
  v.Revisa();
  EXPECT_EQ(log.text, "") << "the second has not passed";
  uAhora += VigilanciaRed::MS_ENTRE_LINEAS;
  v.Revisa();
  EXPECT_EQ(log.text, "ERR: -red- y 49 mas en el ultimo segundo como: mensaje 49 de la maquina 7 descartado: corto\n");
  log.clear();
  v.Rechaza(7, VigilanciaRed::M_DANADO, "despues");
  EXPECT_EQ(log.text, "") << "the held-back line started a new second";
  uAhora += VigilanciaRed::MS_ENTRE_LINEAS;
  v.Rechaza(7, VigilanciaRed::M_DANADO, "mas tarde");
  EXPECT_EQ(log.text, "ERR: -red- mas tarde (y 1 como esta en el ultimo segundo)\n");
  EXPECT_EQ(v.GetRechazados(7), 53u);

  // After a line that counted the held ones, refusals held for two reasons of one peer still go
  // out with the check once their second has passed, each once.
  log.clear();
  v.Rechaza(7, VigilanciaRed::M_DANADO, "retenido a");
  v.Rechaza(7, VigilanciaRed::M_VUELTA, "linea b");
  v.Rechaza(7, VigilanciaRed::M_VUELTA, "retenido b");
  v.Revisa();
  EXPECT_EQ(log.text, "ERR: -red- linea b\n");
  log.clear();
  uAhora += VigilanciaRed::MS_ENTRE_LINEAS;
  v.Revisa();
  EXPECT_EQ(log.text,
            "ERR: -red- y 1 mas en el ultimo segundo como: retenido a\n"
            "ERR: -red- y 1 mas en el ultimo segundo como: retenido b\n");
  log.clear();
  uAhora += VigilanciaRed::MS_ENTRE_LINEAS;
  v.Revisa();
  EXPECT_EQ(log.text, "") << "nothing held back any more";
}

// Refused messages and nothing else for 5 seconds: named once. A peer that also sends what is
// used, or that refused once and then kept quiet, is not.
TEST_F(Vigilancia, APeerThatSendsOnlyRefusedMessagesForFiveSecondsIsNamedOnce) {
  test_support::LogCapture log;
  auto Segundo = [&](uint32_t uPeer, bool bBueno) {
    v.Recibido(uPeer);
    v.Rechaza(uPeer, VigilanciaRed::M_DANADO, "malo");
    if (bBueno) v.Recibido(uPeer);
  };
  std::vector<uint32_t> cortados;
  for (int s = 0; s <= 5; ++s) {
    Segundo(3, false);
    Segundo(4, true);
    if (s == 0) Segundo(5, false);
    for (uint32_t id : v.Revisa()) cortados.push_back(id);
    uAhora += 1000;
  }
  for (int s = 0; s < 3; ++s) {
    Segundo(3, false);
    for (uint32_t id : v.Revisa()) cortados.push_back(id);
    uAhora += 1000;
  }
  EXPECT_EQ(cortados, (std::vector<uint32_t>{3}));
  EXPECT_EQ(log.count("se desconecta"), 1u) << log.text;
  EXPECT_TRUE(log.contains("ERR: -red- la maquina 3 se desconecta: solo manda mensajes rechazados\n"));
}

// During a game each peer may send, for every tick of this machine, what eight honest copies send
// for one, and save it for 2 x TicksColchon + 1 ticks; before the game it may send as many as it
// likes; a client names no one.
TEST_F(Vigilancia, AFloodIsNamedOnlyDuringAGameAndOnlyOnTheServer) {
  test_support::LogCapture log;
  for (int k = 0; k < 10 * VigilanciaRed::MENSAJES_POR_VUELTA; ++k) v.Recibido(2);
  EXPECT_TRUE(v.Revisa().empty()) << "no game yet";
  v.SetEnPartida(true, 2);
  for (int t = 0; t < 100; ++t) {
    for (int k = 0; k < VigilanciaRed::MENSAJES_POR_VUELTA; ++k) v.Recibido(2);
    v.Vuelta();
  }
  EXPECT_TRUE(v.Revisa().empty()) << "as many as eight copies send, tick after tick";
  // Five ticks saved (2 x 2 + 1), all sent at once, is still not a flood; a message more is.
  for (int k = 0; k < 5 * VigilanciaRed::MENSAJES_POR_VUELTA; ++k) v.Recibido(2);
  EXPECT_TRUE(v.Revisa().empty());
  v.Recibido(2);
  EXPECT_EQ(v.Revisa(), (std::vector<uint32_t>{2}));
  EXPECT_TRUE(v.Revisa().empty()) << "named once";
  EXPECT_TRUE(log.contains("ERR: -red- la maquina 2 se desconecta: manda mas mensajes que ocho copias honradas\n"));
  // A peer forgotten (it left) and heard again starts afresh, also when it was the last one
  // heard; one forgotten while another is counted leaves that one's count alone.
  v.Recibido(3);
  v.Olvida(2);
  for (int k = 0; k < VigilanciaRed::MENSAJES_POR_VUELTA; ++k) v.Recibido(2), v.Recibido(3);
  v.Olvida(3);
  v.Recibido(2);
  v.Limpia();
  for (int k = 0; k < 5 * VigilanciaRed::MENSAJES_POR_VUELTA; ++k) v.Recibido(2);
  EXPECT_TRUE(v.Revisa().empty()) << "a full allowance again after Limpia";
  v.Recibido(2);
  EXPECT_EQ(v.Revisa(), (std::vector<uint32_t>{2})) << "and counted from there";
  VigilanciaRed cliente;
  cliente.SetEnPartida(true, 2);
  for (int k = 0; k <= 10 * VigilanciaRed::MENSAJES_POR_VUELTA; ++k) cliente.Recibido(1);
  EXPECT_TRUE(cliente.Revisa().empty());
}

// A client hears every player in turn (each relayed message counts for its first sender): each
// peer keeps its own count, whether its id is one a session gives or any other, and two ids that
// share their low bits are two peers.
TEST_F(Vigilancia, PeersHeardInTurnAreEachCountedOnTheirOwn) {
  test_support::LogCapture log;
  v.SetEnPartida(true, 1);
  const int64_t nPermitidos = 3 * VigilanciaRed::MENSAJES_POR_VUELTA;
  const uint32_t aPeers[] = {2, 18, 3, 1000};
  // 2 and 1000 get one message past their allowance, 18 and 3 exactly theirs.
  for (int64_t k = 0; k < nPermitidos; ++k)
    for (uint32_t u : aPeers) v.Recibido(u);
  v.Recibido(2);
  v.Recibido(1000);
  EXPECT_EQ(v.Revisa(), (std::vector<uint32_t>{2, 1000}));
  // Forgotten while the others are heard, a peer starts afresh; the others keep their count.
  v.Olvida(18);
  for (int64_t k = 0; k <= nPermitidos; ++k) v.Recibido(18);
  v.Recibido(3);
  EXPECT_EQ(v.Revisa(), (std::vector<uint32_t>{3, 18}));
}

}  // namespace VELTA_UNICO
