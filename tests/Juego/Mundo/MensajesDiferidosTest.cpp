// The deferred message queues against a plain model (a queue popped before each delivery) over
// scripts of queuing, steps and units going away, handlers queuing and removing included.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MensajesDiferidos.h"

namespace VELTA_UNICO {

namespace {

// What a handler does on some messages: 7 queues message 70 for the next unit, 8 sends the next
// unit away, 9 sends itself away, 10 forgets every message (the rest of the step too).
constexpr int32_t MSG_REENVIA = 7, MSG_QUITA_OTRO = 8, MSG_QUITA_PROPIO = 9, MSG_LIBERA = 10;
// Units form a ring of this size, and random scripts draw unit numbers from -1 to 3.
constexpr int kUnidades = 4;

// Handlers call back into the queue through this interface while its Run is still delivering, so
// one script and one set of units can drive both the real queue and the model.
struct Cola {
  virtual ~Cola() = default;
  virtual void Mete(IBicho* p, int32_t i, intptr_t param) = 0;
  virtual void Run() = 0;
  virtual void QuitaBicho(const IBicho* p) = 0;
  virtual void Libera() = 0;
  virtual int32_t NumEnCola() const = 0;
};

struct Unidad : IBicho {
  Cola* pCola = nullptr;
  Unidad* pSiguiente = nullptr;
  std::vector<std::string>* pTraza = nullptr;
  // The delivery is traced before the handler acts, so a removal or a Libera made here can't hide
  // it. A forwarded message keeps its param, and 70 triggers nothing further, so forwarding ends
  // after one hop.
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    pTraza->push_back(std::string(m_szToken) + " " + std::to_string(iMensaje) + " " + std::to_string(iParam));
    if (iMensaje == MSG_REENVIA) pCola->Mete(pSiguiente, 70, iParam);
    if (iMensaje == MSG_QUITA_OTRO) pCola->QuitaBicho(pSiguiente);
    if (iMensaje == MSG_QUITA_PROPIO) pCola->QuitaBicho(this);
    if (iMensaje == MSG_LIBERA) pCola->Libera();
    return 0;
  }
  void DebugInfo(DebugTraceList*) override {}
};

struct ColaReal : Cola {
  CMensajesDiferidos m;
  void Mete(IBicho* p, int32_t i, intptr_t param) override { ASSERT_TRUE(m.Mete(p, i, param)); }
  void Run() override { m.Run(nullptr, nullptr); }
  void QuitaBicho(const IBicho* p) override { m.QuitaBicho(p); }
  void Libera() override { m.Libera(); }
  int32_t NumEnCola() const override { return m.NumEnCola(); }
};

// What the queues must do: a step takes what was queued before it and delivers it in order, each
// message taken off before its handler runs; a unit that goes away loses what is still waiting.
struct ColaModelo : Cola {
  struct M {
    IBicho* p;
    int32_t i;
    intptr_t param;
  };
  // New messages go into escritura; lectura holds only what the running step has still to deliver.
  std::deque<M> escritura, lectura;
  void Mete(IBicho* p, int32_t i, intptr_t param) override { escritura.push_back({p, i, param}); }
  void Run() override {
    // Messages queued by handlers land in the emptied escritura and wait for the next step. The
    // clear is needed because a moved-from deque has unspecified contents.
    lectura = std::move(escritura);
    escritura.clear();
    while (!lectura.empty()) {
      // Copied and popped before the call, since the handler may erase from lectura or clear it; a
      // reference to the front could dangle. For the same reason the loop tests for empty again
      // each time.
      const M m = lectura.front();
      lectura.pop_front();
      // A message for the null unit is used up without leaving a trace.
      if (m.p) m.p->RecibeMensaje(m.i, m.param);
    }
  }
  void QuitaBicho(const IBicho* p) override {
    // Both queues are searched, so a removal made by a handler also reaches the rest of the
    // current step. A null p removes the messages queued for no unit.
    for (std::deque<M>* d : {&escritura, &lectura})
      for (auto it = d->begin(); it != d->end();) it = it->p == p ? d->erase(it) : it + 1;
  }
  void Libera() override {
    escritura.clear();
    lectura.clear();
  }
  int32_t NumEnCola() const override { return static_cast<int32_t>(escritura.size()); }
};

// A script step: 'm' queues (unit, message, param), 'r' runs a step, 'q' sends a unit away
// (unit -1: the null unit).
struct Paso {
  char c;
  int iUnidad;
  int32_t iMensaje = 0;
};

// The units point to each other and to traza inside this object, so it must stay where it was
// built; a copy would still point into the old one.
struct Mundo {
  std::vector<std::string> traza;
  Unidad unidades[kUnidades];
  explicit Mundo(Cola& cola) {
    for (int i = 0; i < kUnidades; ++i) {
      std::snprintf(unidades[i].m_szToken, sizeof unidades[i].m_szToken, "U%d", i);
      unidades[i].pCola = &cola;
      unidades[i].pSiguiente = &unidades[(i + 1) % kUnidades];
      unidades[i].pTraza = &traza;
    }
  }
  IBicho* Bicho(int i) { return i < 0 ? nullptr : &unidades[i]; }
};

std::vector<std::string> Corre(Cola& cola, const std::vector<Paso>& guion) {
  Mundo mundo(cola);
  intptr_t param = 0;
  for (const Paso& p : guion) {
    // Each scripted message gets its own param, 1, 2, 3 and so on, so the trace tells equal
    // messages apart.
    if (p.c == 'm') cola.Mete(mundo.Bicho(p.iUnidad), p.iMensaje, ++param);
    if (p.c == 'r') cola.Run();
    if (p.c == 'q') cola.QuitaBicho(mundo.Bicho(p.iUnidad));
    // The count after every step exposes removals that deliver nothing.
    mundo.traza.push_back("en cola " + std::to_string(cola.NumEnCola()));
  }
  return mundo.traza;
}

void Compara(const std::vector<Paso>& guion, const char* szNombre) {
  ColaReal real;
  ColaModelo modelo;
  EXPECT_EQ(Corre(real, guion), Corre(modelo, guion)) << szNombre;
}

// In the "queues for the next step" case, the first run traces "U0 7 1" and "U1 2 2" and leaves
// one message queued; the second traces "U1 70 1" and then "U2 3 3".
TEST(MensajesDiferidos, MatchTheModelOnScriptedCases) {
  const struct {
    const char* szNombre;
    std::vector<Paso> guion;
  } casos[] = {
      {"order kept, one step later", {{'m', 0, 1}, {'m', 1, 2}, {'m', 0, 3}, {'r', 0}, {'r', 0}}},
      {"a unit going away before the step", {{'m', 0, 1}, {'m', 1, 2}, {'m', 0, 3}, {'q', 0}, {'r', 0}}},
      {"going away after its messages were delivered", {{'m', 0, 1}, {'r', 0}, {'q', 0}, {'m', 0, 2}, {'r', 0}, {'r', 0}}},
      {"a handler queues for the next step", {{'m', 0, MSG_REENVIA}, {'m', 1, 2}, {'r', 0}, {'m', 2, 3}, {'r', 0}, {'r', 0}}},
      {"a handler sends away a unit with messages later in the step and queued",
       {{'m', 0, MSG_REENVIA}, {'m', 3, MSG_QUITA_OTRO}, {'m', 0, 5}, {'m', 1, 6}, {'r', 0}, {'r', 0}}},
      {"a handler sends its own unit away", {{'m', 2, MSG_QUITA_PROPIO}, {'m', 2, 4}, {'m', 1, 5}, {'m', 2, 6}, {'r', 0}}},
      {"a message for no unit", {{'m', -1, 1}, {'m', 1, 2}, {'r', 0}, {'q', -1}, {'m', -1, 3}, {'q', -1}, {'r', 0}}},
      {"steps with nothing queued", {{'r', 0}, {'q', 1}, {'r', 0}}},
      {"a handler forgets the rest of its step and what was queued",
       {{'m', 0, MSG_REENVIA}, {'m', 1, MSG_LIBERA}, {'m', 2, 5}, {'r', 0}, {'m', 3, 6}, {'r', 0}, {'r', 0}}},
      {"a handler forgets, then the next handler's unit queues again",
       {{'m', 0, 1}, {'m', 3, MSG_LIBERA}, {'m', 1, 2}, {'r', 0}, {'m', 0, MSG_REENVIA}, {'r', 0}, {'r', 0}}},
  };
  for (const auto& c : casos) Compara(c.guion, c.szNombre);
}

TEST(MensajesDiferidos, MatchTheModelOnRandomScripts) {
  // The fixed seed gives the same scripts on every run.
  std::mt19937 rng(30);
  for (int iGuion = 0; iGuion < 50; ++iGuion) {
    std::vector<Paso> guion;
    for (int i = 0; i < 200; ++i) {
      // About 70% of steps queue, 20% run and 10% remove. The cast to int comes before the
      // subtraction so that 0 becomes -1.
      const int r = static_cast<int>(rng() % 100), u = static_cast<int>(rng() % (kUnidades + 1)) - 1;
      if (r < 70) guion.push_back({'m', u, static_cast<int32_t>(rng() % 12)});
      else if (r < 90) guion.push_back({'r', 0});
      else guion.push_back({'q', u});
    }
    // The first closing run may make handlers queue 70s; the second delivers them, leaving nothing
    // waiting.
    guion.push_back({'r', 0});
    guion.push_back({'r', 0});
    Compara(guion, ("random script " + std::to_string(iGuion)).c_str());
  }
}

TEST(MensajesDiferidos, FreedQueuesStillWork) {
  ColaReal real;
  ColaModelo modelo;
  const std::vector<Paso> guion = {{'m', 0, 1}, {'m', 1, 2}};
  // Both messages stay queued for units that die when Corre returns, so Libera must come before
  // the next Run.
  Corre(real, guion);
  real.m.Libera();
  EXPECT_EQ(real.NumEnCola(), 0);
  // The model never saw the first script, so equal traces mean the freed queue behaves like a new
  // one.
  EXPECT_EQ(Corre(real, {{'r', 0}, {'m', 2, 3}, {'r', 0}}), Corre(modelo, {{'r', 0}, {'m', 2, 3}, {'r', 0}}));
}

}  // namespace

}  // namespace VELTA_UNICO
