// The log from two threads (the loading thread logs while the main thread runs), and the node
// pool's refusal of any thread but its own. Run under ASan; the sink below is not locked by the
// test: the log's own lock is what keeps it consistent.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Base/Log.h"
#include "Base/Memoria.h"
#include "Platform/DebugOutput.h"

namespace VELTA_UNICO {

namespace {

struct Captura {
  std::vector<std::string> mensajes;
  Captura() {
    platform::set_debug_output_sink([this](std::string_view s) { mensajes.emplace_back(s); });
  }
  ~Captura() { platform::set_debug_output_sink({}); }
};

constexpr int kLineas = 2000;

void Registra(char quien) {
  for (int i = 0; i < kLineas; ++i) {
    GLOG("INF: hilo %c linea %04d %s\n", quien, i, std::string(40, quien).c_str());
    if (i % 200 == 0) ASSERTGLOG(i < 0, "hilo %c en %d", quien, i);
  }
}

TEST(LogHilos, TwoThreadsLogWholeLinesAndWholeAssertions) {
  Captura captura;
  std::thread otro(Registra, 'B');
  Registra('A');
  otro.join();

  // Every message arrived whole, and each thread's lines in its own order.
  int siguiente[2] = {0, 0};
  int asserts[2] = {0, 0};
  for (size_t k = 0; k < captura.mensajes.size(); ++k) {
    const std::string& m = captura.mensajes[k];
    if (m.rfind("ERR: ASSERTGLOG", 0) == 0) {
      // The three lines of one assertion carry one thread's message, file and line.
      const char quien = m[m.find("Msg: hilo ") + 10];
      ASSERT_TRUE(quien == 'A' || quien == 'B') << m;
      EXPECT_NE(m.find("Exp: i < 0\n"), std::string::npos) << m;
      EXPECT_NE(m.find("LogHilosTest.cpp"), std::string::npos) << m;
      ++asserts[quien - 'A'];
      continue;
    }
    char quien = 0;
    int linea = -1;
    ASSERT_EQ(std::sscanf(m.c_str(), "INF: hilo %c linea %d", &quien, &linea), 2) << m;
    ASSERT_TRUE(quien == 'A' || quien == 'B') << m;
    char esperado[128];
    std::snprintf(esperado, sizeof esperado, "INF: hilo %c linea %04d %s\n", quien, linea, std::string(40, quien).c_str());
    EXPECT_EQ(m, esperado);
    EXPECT_EQ(linea, siguiente[quien - 'A']++) << "lines of one thread keep their order";
  }
  EXPECT_EQ(siguiente[0], kLineas);
  EXPECT_EQ(siguiente[1], kLineas);
  EXPECT_EQ(asserts[0], kLineas / 200);
  EXPECT_EQ(asserts[1], kLineas / 200);
}

TEST(LogHilos, TheNodePoolRefusesAnyThreadButItsOwn) {
  InicializaBase();
  void* propio = g_FSMANodos.Alloc();
  ASSERT_NE(propio, nullptr);
  EXPECT_TRUE(g_FSMANodos.EnSuHilo());

  Captura captura;
  void* ajeno = propio;
  bool en_su_hilo = true;
  std::thread otro([&] {
    en_su_hilo = g_FSMANodos.EnSuHilo();
    ajeno = g_FSMANodos.Alloc();
    g_FSMANodos.Free(propio);  // refused: the block stays with its owner
  });
  otro.join();
  EXPECT_FALSE(en_su_hilo);
  EXPECT_EQ(ajeno, nullptr);
  ASSERT_EQ(captura.mensajes.size(), 2u);
  EXPECT_NE(captura.mensajes[0].find("usado desde otro hilo"), std::string::npos) << captura.mensajes[0];

  // The main thread still owns its block: freeing it and allocating again hands it back.
  g_FSMANodos.Free(propio);
  EXPECT_EQ(g_FSMANodos.Alloc(), propio);
  g_FSMANodos.Free(propio);
}

}  // namespace

}  // namespace VELTA_UNICO
