// German script soldiers, against their natural baselines in the same run:
//   300 soldiers at their posts x 1,000 ticks of their behaviour's tick, against their perception,
//   watcher, death manager, sequence player, shooter and movement manager run directly in the
//   tick's order (goal: at most 1.5x);
//   300 soldiers running to a shot they heard x 1,000 ticks, against the same sub-objects run
//   directly with the same walk, each tick also taking one event from each perception (goal: at
//   most 1.5x);
//   (that figure times its two sides turn about, TurnoAlterno.h);
//   the "ALES" records of 200 soldiers saved and loaded, against as many 32-bit fields and the
//   unit's reference through CCampoGrabacarga in one flat loop (goal: at most 2x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Chusma/ChusmaNuevo/SentidosChusma.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Utils/StreamGrabacarga.h"
#include "Platform/DebugOutput.h"
#include "GrabacargaBench.h"
#include "MundoQuieto.h"
#include "Ratios.h"
#include "TurnoAlterno.h"

namespace {

using velta_bench::Measure;

constexpr int kSoldados = 300;
constexpr int kTicks = 1000;
// Cannot exceed kSoldados, since the records are taken from the first soldiers of the barracks.
constexpr int kGrabados = 200;

// A motor whose turns end at once: the soldiers reach their posts on their second tick.
struct MotorGiraYa final : Motor {
  // Fulfils the order within the call, so whoever asks for the state next already finds it done.
  // The unit may be null because a motor exists before Unidad ties it to one.
  void Gira(uint32_t a, int32_t) override {
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
};

// Makes a unit and ties it to its motor in both directions. The motor is only borrowed, so it must
// outlive the unit or be unhooked before the unit dies. Units stand 20 to a row and 50 apart:
// number 45 goes to column 5, row 2, at (250, 100).
std::unique_ptr<CBicho> Unidad(int i, MotorGiraYa& motor) {
  auto b = std::make_unique<CBicho>();
  // The number makes the token unique within a set of units, which matters when units are looked
  // up by token to load the saved records.
  std::snprintf(b->m_szToken, sizeof b->m_szToken, "ALEMAN%d", i);
  b->m_iVidaInicial = b->m_iVida = 100;
  b->m_Pos = {{float(i % 20) * 50.0f, float(i / 20) * 50.0f, 0.0f}, nullptr};
  // Spreads the headings over the whole 32-bit circle; the unsigned product simply wraps for large
  // numbers.
  b->m_aAngulo = uint32_t(i) * 0x01000193u;
  b->m_pMotor = &motor;
  motor.m_pBicho = b.get();
  return b;
}

// The sub-objects a soldier owns, made and bound as the soldier makes and binds them.
struct Subobjetos {
  Vigilador vigilador;
  GestorDisparador disparador;
  CMuerte muerte;
  CReproductorSecuencia reproductor;
  CPercepcion percepcion;
  GestorMovimiento gestor;

  // Everything is initialised before anything is bound, because the parts are then given pointers
  // to one another: the watcher and the death manager to the movement manager, and the movement
  // manager to the shooter's interface. The default scan is asked for last, once the watcher has
  // its unit and its manager.
  void Liga(CBicho* b) {
    vigilador.Init(nullptr);
    disparador.Init(nullptr);
    muerte.Init(nullptr);
    reproductor.Init();
    percepcion.Init();
    gestor.Init(nullptr);
    disparador.Liga(b, "", 0);
    percepcion.Liga(b);
    gestor.SetBicho(b);
    vigilador.SetBicho(b);
    vigilador.SetGestorMovimiento(&gestor);
    muerte.SetBicho(b);
    muerte.SetGestorMovimiento(&gestor);
    reproductor.SetBicho(b);
    gestor.SetDisparador(&disparador.Interfaz());
    vigilador.EscaneaPorDefecto();
  }
  // The order is that of the soldier's own tick. If it changes there it must change here, or the
  // ratio would compare different work.
  void Run() {
    percepcion.Run();
    vigilador.Run();
    muerte.Run();
    reproductor.Run();
    disparador.Run();
    gestor.Run();
  }
};

// Holds two equal groups: units 0 to 299 go to full soldiers and 300 to 599 to bare sub-objects,
// so neither side disturbs the other's state.
struct Cuartel {
  MundoQuieto base;
  // Sized once for both groups and never grown, since the units keep pointers to its elements.
  std::vector<MotorGiraYa> motores = std::vector<MotorGiraYa>(2 * kSoldados);
  std::vector<std::unique_ptr<CBicho>> unidades;
  std::vector<std::unique_ptr<CAlemanScript>> soldados;
  std::vector<std::unique_ptr<Subobjetos>> sueltos;
  bool ok = true;

  Cuartel() {
    CFicheroMsb* pDoc = base.msb.LoadText("[ .NO_ESCUCHA_SONIDOS 1 ]");
    // From here on ok stops the set-up at the first failure, and the benchmarks check it and skip
    // themselves with a message.
    ok = pDoc && pDoc->EsValido();
    for (int i = 0; ok && i < kSoldados; ++i) {
      unidades.push_back(Unidad(i, motores[size_t(i)]));
      auto s = std::make_unique<CAlemanScript>();
      // A soldier is bound only if his Init succeeded. He joins the list either way, so the
      // destructor also deals with one that failed.
      ok = s->Init(pDoc->GetRaiz()) == 0 && s->Liga(unidades.back().get()) == 0;
      soldados.push_back(std::move(s));
    }
    // The document stays open until the last soldier has read his parameters from its root.
    if (pDoc) base.msb.Close(pDoc);
    for (int i = 0; ok && i < kSoldados; ++i) {
      unidades.push_back(Unidad(kSoldados + i, motores[size_t(kSoldados + i)]));
      sueltos.push_back(std::make_unique<Subobjetos>());
      sueltos.back()->Liga(unidades.back().get());
    }
    // Two ticks bring every soldier to his post.
    for (int t = 0; ok && t < 2; ++t)
      for (auto& s : soldados) s->Run();
    // Checks each soldier, because one who is still turning or walking would make the tick measure
    // something else.
    for (auto& s : soldados)
      ok = ok && s->Estados().eGlobal == STG_PATRULLANDO && s->Estados().ePatrulla == STP_EN_PUNTO_PATRULLA;
  }
  // Takes things down from users to used: the soldiers let go of their units while these still
  // exist, then the soldiers and the bare sub-objects die, and the units come last.
  ~Cuartel() {
    for (auto& s : soldados) s->Desliga();
    soldados.clear();
    sueltos.clear();
    // The motors belong to the bench, not to the units.
    for (auto& b : unidades) b->m_pMotor = nullptr;
    unidades.clear();
  }
};

// Built on first use. Tiroteo and Grabados call this inside their constructors, so the barracks is
// complete before they are and is destroyed after them.
Cuartel& ElCuartel() {
  static Cuartel c;
  return c;
}

// One iteration is 300 * 1,000 = 300,000 soldier ticks. The soldiers carry their state from one
// iteration to the next, so the check at the end throws the figure away if any of them left his
// post on the way.
void BM_SoldadosEnPuesto(benchmark::State& state) {
  Cuartel& c = ElCuartel();
  if (!c.ok) return state.SkipWithError("the soldiers did not reach their posts");
  for (auto _ : state)
    for (int t = 0; t < kTicks; ++t)
      for (auto& s : c.soldados) s->Run();
  for (auto& s : c.soldados)
    if (s->Estados().ePatrulla != STP_EN_PUNTO_PATRULLA) return state.SkipWithError("a soldier left his post");
}
BENCHMARK(BM_SoldadosEnPuesto)->Unit(benchmark::kMillisecond);

// The same number of ticks over the second group, without the behaviour that decides between
// states; the ratio is therefore what that behaviour adds.
void BM_SubobjetosDirectos(benchmark::State& state) {
  Cuartel& c = ElCuartel();
  if (!c.ok) return state.SkipWithError("the soldiers did not reach their posts");
  for (auto _ : state)
    for (int t = 0; t < kTicks; ++t)
      for (auto& s : c.sueltos) s->Run();
}
BENCHMARK(BM_SubobjetosDirectos)->Unit(benchmark::kMillisecond);

// Crowd allies in script mode, and as many bare movement managers, watchers, death managers and
// crowd senses run directly.
constexpr int kAliados = 100;

// Laid out like the barracks: the first 100 units belong to full allies and the next 100 to loose
// parts, over one vector of motors that never grows.
struct Chusma {
  struct Partes {
    GestorMovimiento gestor;
    Vigilador vigilador;
    CMuerte muerte;
    C_SentidosChusma sentidos;
    void Liga(CBicho* b) {
      gestor.Init(nullptr);
      vigilador.Init(nullptr);
      muerte.Init(nullptr);
      gestor.SetBicho(b);
      vigilador.SetBicho(b);
      vigilador.SetGestorMovimiento(&gestor);
      muerte.SetBicho(b);
      muerte.SetGestorMovimiento(&gestor);
      sentidos.Init();
      sentidos.SetBicho(b);
    }
    // Senses first and movement last; the parts get the same number of runs as the allies get
    // ticks.
    void Run() {
      sentidos.Elige();
      muerte.Run();
      vigilador.Run();
      gestor.Run();
    }
  };
  MundoQuieto base;
  std::vector<MotorGiraYa> motores = std::vector<MotorGiraYa>(2 * kAliados);
  std::vector<std::unique_ptr<CBicho>> unidades;
  std::vector<std::unique_ptr<CAliadoScript>> aliados;
  std::vector<std::unique_ptr<Partes>> sueltas;
  bool ok = true;

  Chusma() {
    // The service is global, so it is set before any ally is made, and it stays set afterwards.
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
    CFicheroMsb* pDoc = base.msb.LoadText("[ .DISPARADOR [ ] ]");
    ok = pDoc && pDoc->EsValido();
    for (int i = 0; ok && i < kAliados; ++i) {
      unidades.push_back(Unidad(i, motores[size_t(i)]));
      // Unidad leaves the side alone, so it is set here, before the ally is bound to the unit.
      unidades.back()->m_eBando = ALIADO;
      auto a = std::make_unique<CAliadoScript>();
      ok = a->Init(pDoc->GetRaiz()) == 0 && a->Liga(unidades.back().get()) == 0;
      aliados.push_back(std::move(a));
    }
    if (pDoc) base.msb.Close(pDoc);
    for (int i = 0; ok && i < kAliados; ++i) {
      unidades.push_back(Unidad(kAliados + i, motores[size_t(kAliados + i)]));
      sueltas.push_back(std::make_unique<Partes>());
      sueltas.back()->Liga(unidades.back().get());
    }
    // The start step, then the script mode.
    for (auto& a : aliados) a->Run(), a->SetModo(CAliadoScript::MOD_SCRIPT);
    // Reads the mode back, so that a refused change marks the set-up as failed instead of timing
    // another mode.
    for (auto& a : aliados) ok = ok && a->GetModo() == CAliadoScript::MOD_SCRIPT;
  }
  // As in the barracks, the allies are unbound while their units live, and the units lose their
  // motor pointers before they die.
  ~Chusma() {
    for (auto& a : aliados) a->Desliga();
    aliados.clear();
    sueltas.clear();
    for (auto& b : unidades) b->m_pMotor = nullptr;
    unidades.clear();
  }
};

Chusma& LaChusma() {
  static Chusma c;
  return c;
}

// The mode is checked again after the timing, because an ally who changed mode halfway would make
// the figure mean something else.
void BM_AliadosEnScript(benchmark::State& state) {
  Chusma& c = LaChusma();
  if (!c.ok) return state.SkipWithError("the allies did not reach their script mode");
  for (auto _ : state)
    for (int t = 0; t < kTicks; ++t)
      for (auto& a : c.aliados) a->Run();
  for (auto& a : c.aliados)
    if (a->GetModo() != CAliadoScript::MOD_SCRIPT) return state.SkipWithError("an ally left his script mode");
}
BENCHMARK(BM_AliadosEnScript)->Unit(benchmark::kMillisecond);

void BM_PartesChusmaDirectas(benchmark::State& state) {
  Chusma& c = LaChusma();
  if (!c.ok) return state.SkipWithError("the allies did not reach their script mode");
  for (auto _ : state)
    for (int t = 0; t < kTicks; ++t)
      for (auto& p : c.sueltas) p->Run();
}
BENCHMARK(BM_PartesChusmaDirectas)->Unit(benchmark::kMillisecond);

// A path tool whose walk never ends: the soldiers stay on their way to the shot.
class PathToolSinFin final : public PathTool {
 public:
  int32_t Init() override { return 0; }
  int32_t SetBicho(CBicho*) override { return 0; }
  void QuitaBicho() override {}
  void Actualiza() override {}
  int32_t Mueve(CSector*, const TVector3&, float, int32_t, uint8_t, int32_t, float, uint8_t) override { return 0; }
  void Para() override {}
  void Frena() override {}
  // This answer keeps the walk going: the tool never reports an arrival or a failure, and since
  // Mueve does nothing the units stay where they are. A tool that finished would send the soldiers
  // on to their next state and end the case being timed.
  int32_t GetEstado() const override { return EJECUTANDO; }
  // The same length for any path, so no answer depends on the map or on the distance.
  float LongitudCamino(CSector*, const TVector3&, int32_t, int32_t, float) override { return 100.0f; }
  int32_t EligePunto(std::span<const TDescriptorPos>, float, int32_t, uint8_t, int32_t, float) override { return 0; }
  int32_t grabacarga(bool, CStreamGrabacarga*) override { return 0; }
};

// Soldiers who heard a shot and run to it, and as many bare sub-objects walking the same way.
struct Tiroteo {
  std::vector<MotorGiraYa> motores = std::vector<MotorGiraYa>(2 * kSoldados);
  std::vector<std::unique_ptr<CBicho>> unidades;
  std::vector<std::unique_ptr<CAlemanScript>> soldados;
  std::vector<std::unique_ptr<Subobjetos>> sueltos;
  // Inside the soldiers' grid, which covers 0 to 950 by 0 to 700, and with no sector, like the
  // units' own positions.
  const TDescriptorPos disparo = {{500.0f, 500.0f, 0.0f}, nullptr};
  bool ok = true;

  Tiroteo() {
    // The barracks comes first because its document manager is used below; if it failed, this
    // set-up fails as well.
    Cuartel& c = ElCuartel();
    ok = c.ok;
    // The path tool factories are global, so the current ones are kept here and put back at the
    // end of the constructor. Otherwise whatever is built later would get path tools that never
    // arrive.
    const auto crea = g_ServiciosMovimiento.fnCreaPathTool;
    const auto destruye = g_ServiciosMovimiento.fnDestruyePathTool;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolSinFin); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    CFicheroMsb* pDoc = c.base.msb.LoadText("[ .NO_ESCUCHA_SONIDOS 1 ]");
    ok = ok && pDoc && pDoc->EsValido();
    for (int i = 0; ok && i < kSoldados; ++i) {
      unidades.push_back(Unidad(i, motores[size_t(i)]));
      auto s = std::make_unique<CAlemanScript>();
      ok = s->Init(pDoc->GetRaiz()) == 0 && s->Liga(unidades.back().get()) == 0;
      soldados.push_back(std::move(s));
    }
    if (pDoc) c.base.msb.Close(pDoc);
    for (int i = 0; ok && i < kSoldados; ++i) {
      unidades.push_back(Unidad(kSoldados + i, motores[size_t(kSoldados + i)]));
      sueltos.push_back(std::make_unique<Subobjetos>());
      sueltos.back()->Liga(unidades.back().get());
      // The walk is ordered once, during the set-up. The path tool never finishes, so the order
      // needs no renewal between ticks.
      sueltos.back()->gestor.IrAPuntoParaSiLoVes(disparo, 5.5f, 1, 0, 0, 7, 43);
    }
    for (int t = 0; ok && t < 2; ++t)
      for (auto& s : soldados) s->Run();
    for (auto& s : soldados) {
      EventoPercepcion ev;
      ev.m_iId = EV_OIR_DISPARO;
      ev.m_Pos = disparo;
      // Puts the shot in as the only event of the queue and marks the head as new, so the reaction
      // does not depend on sound reaching the soldier. The soldiers have had their two ticks by
      // now, the number that brings them to their posts.
      s->Percepcion()->m_aCola.assign(1, ev);
      s->Percepcion()->m_bCabezaNueva = 1;
      ok = ok && s->ReaccionaAEvento(false);
    }
    ok = ok && EnElDisparo();
    g_ServiciosMovimiento.fnCreaPathTool = crea;
    g_ServiciosMovimiento.fnDestruyePathTool = destruye;
  }
  // Requires both the state and its substate, so a soldier who is attending to the shot but no
  // longer running to it counts as having left. It is asked once after the set-up and again after
  // each timing.
  bool EnElDisparo() const {
    for (auto& s : soldados)
      if (s->Estados().eIndep != STI_ATENDIENDO_DISPARO ||
          s->Estados().eSubIndep != SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO)
        return false;
    return true;
  }
  ~Tiroteo() {
    for (auto& s : soldados) s->Desliga();
    soldados.clear();
    sueltos.clear();
    for (auto& b : unidades) b->m_pMotor = nullptr;
    unidades.clear();
  }
};

Tiroteo& ElTiroteo() {
  static Tiroteo t;
  return t;
}

// The two below as the pair timed turn about has them (the same work): 1,000 ticks of every
// soldier's behaviour.
void TicksSoldados(std::vector<std::unique_ptr<CAlemanScript>>& soldados) {
  for (int t = 0; t < kTicks; ++t)
    for (auto& s : soldados) s->Run();
}

// 1,000 ticks of the bare sub-objects, each taking its perception's head.
void TicksSubobjetosYEvento(std::vector<std::unique_ptr<Subobjetos>>& sueltos) {
  for (int t = 0; t < kTicks; ++t)
    for (auto& s : sueltos) {
      s->Run();
      // Reading the head and clearing its flag stand for the event a soldier takes from his
      // perception; DoNotOptimize keeps the read from being removed.
      benchmark::DoNotOptimize(s->percepcion.Cabeza());
      s->percepcion.m_bCabezaNueva = 0;
    }
}

// A figure for the soldiers alone; the ratio takes its value from BM_OyenDisparoTurnoAlterno.
void BM_SoldadosOyenDisparo(benchmark::State& state) {
  Tiroteo& c = ElTiroteo();
  if (!c.ok) return state.SkipWithError("the soldiers did not take the shot");
  for (auto _ : state)
    for (int t = 0; t < kTicks; ++t)
      for (auto& s : c.soldados) s->Run();
  if (!c.EnElDisparo()) return state.SkipWithError("a soldier left the shot");
}
BENCHMARK(BM_SoldadosOyenDisparo)->Unit(benchmark::kMillisecond);

void BM_SubobjetosYEvento(benchmark::State& state) {
  Tiroteo& c = ElTiroteo();
  if (!c.ok) return state.SkipWithError("the soldiers did not take the shot");
  for (auto _ : state)
    for (int t = 0; t < kTicks; ++t)
      for (auto& s : c.sueltos) {
        s->Run();
        benchmark::DoNotOptimize(s->percepcion.Cabeza());
        s->percepcion.m_bCabezaNueva = 0;
      }
}
BENCHMARK(BM_SubobjetosYEvento)->Unit(benchmark::kMillisecond);

// The two above turn about: the ratio's figure.
void BM_OyenDisparoTurnoAlterno(benchmark::State& state) {
  Tiroteo& c = ElTiroteo();
  if (!c.ok) return state.SkipWithError("the soldiers did not take the shot");
  // Both sides work on the groups of the same Tiroteo and are timed alternately, so a slow spell
  // of the machine falls on both instead of on just one.
  velta_bench::TimeTurnAbout(state, 1, [&] { TicksSoldados(c.soldados); },
                             [&] { TicksSubobjetosYEvento(c.sueltos); });
  if (!c.EnElDisparo()) return state.SkipWithError("a soldier left the shot");
}
// The times come from the helper rather than from the library's own clock. UseManualTime also adds
// "/manual_time" to the benchmark's name, which the table at the end must include.
BENCHMARK(BM_OyenDisparoTurnoAlterno)->Unit(benchmark::kMillisecond)->UseManualTime();

// One saved image of 200 soldiers, used to size the flat loop and the byte counts, and the empty
// soldiers that receive the loads.
struct Grabados {
  Unidades unidades;
  std::vector<uint8_t> bytes;
  size_t uPalabras = 0;  // 32-bit fields of one record, for the flat loop
  std::vector<std::unique_ptr<CAlemanScript>> destino;
  bool ok = true;

  Grabados() {
    Cuartel& c = ElCuartel();
    ok = c.ok;
    // A record refers to its unit, so the load needs a world that can find one. This one looks
    // units up by token and covers all 600 of the barracks.
    g_ServiciosGrabacarga.pMundo = &unidades;
    for (auto& b : c.unidades) unidades.porToken[b->m_szToken] = b.get();
    CStreamEscrituraMemoria w(0x100000, 0x80000);
    for (int i = 0; ok && i < kGrabados; ++i) ok = c.soldados[size_t(i)]->grabacarga(true, &w) == 0;
    const auto* d = static_cast<const uint8_t*>(w.DameDatos());
    bytes.assign(d, d + w.DameTamano());
    // Whole 32-bit fields in an average record; the division drops any remainder. If the records
    // took 410 bytes each, the result would be 102.
    uPalabras = bytes.size() / kGrabados / 4;
    // These soldiers are neither initialised nor bound to a unit here; each iteration loads over
    // what the previous one left in them.
    for (int i = 0; i < kGrabados; ++i) destino.push_back(std::make_unique<CAlemanScript>());
  }
};

Grabados& LosGrabados() {
  static Grabados g;
  return g;
}

// Each iteration saves to a new stream and then loads from that stream's memory, so the writer
// must live until the reading ends. The records carry on one after another, and the recipients
// must read them in the order they were written.
void BM_GrabaYCargaAles(benchmark::State& state) {
  Grabados& g = LosGrabados();
  Cuartel& c = ElCuartel();
  if (!g.ok) return state.SkipWithError("a record was not saved");
  for (auto _ : state) {
    CStreamEscrituraMemoria w(0x100000, 0x80000);
    for (int i = 0; i < kGrabados; ++i) c.soldados[size_t(i)]->grabacarga(true, &w);
    LectorMemoria r(static_cast<const uint8_t*>(w.DameDatos()), size_t(w.DameTamano()));
    for (auto& d : g.destino)
      if (d->grabacarga(false, &r) != 0) return state.SkipWithError("a record was refused");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g.bytes.size()));
}
BENCHMARK(BM_GrabaYCargaAles);

void BM_CamposPlanos(benchmark::State& state) {
  Grabados& g = LosGrabados();
  Cuartel& c = ElCuartel();
  // Only the number of fields matters to the timing; the load writes the same values back over
  // them.
  std::vector<uint32_t> campos(g.uPalabras * kGrabados, 0x5A5A5A5Au);
  std::vector<CBicho*> bichos(kGrabados);
  for (auto _ : state) {
    CStreamEscrituraMemoria w(0x100000, 0x80000);
    CCampoGrabacarga e(true, &w);
    for (int i = 0; i < kGrabados; ++i) {
      CBicho* b = c.unidades[size_t(i)].get();
      // The first argument is the direction, 1 to save and 0 to load. The reference opens each
      // record on both sides, since the reader has to follow the writer's order.
      GrabaCargaBicho(1, &b, &w);
      for (size_t k = 0; k < g.uPalabras; ++k) e.U32(campos[size_t(i) * g.uPalabras + k]);
    }
    LectorMemoria r(static_cast<const uint8_t*>(w.DameDatos()), size_t(w.DameTamano()));
    CCampoGrabacarga l(false, &r);
    for (int i = 0; i < kGrabados; ++i) {
      GrabaCargaBicho(0, &bichos[size_t(i)], &r);
      for (size_t k = 0; k < g.uPalabras; ++k) l.U32(campos[size_t(i) * g.uPalabras + k]);
    }
    // Errors are asked for once after both loops, so the inner loop holds nothing but the fields.
    if (!e.Bien() || !l.Bien()) return state.SkipWithError("the flat loop failed");
    benchmark::DoNotOptimize(campos.data());
  }
  // The same byte count as BM_GrabaYCargaAles, so the two throughputs compare like the two times.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g.bytes.size()));
}
BENCHMARK(BM_CamposPlanos);

}  // namespace

// The false in each row makes its figure a ceiling. The row for the heard shot also names the
// benchmark that times both sides alternately, and the ratio comes from that one; its name needs
// the "/manual_time" ending to be found.
VELTA_BENCHMARK_MAIN({"soldiers at their posts / their sub-objects run directly", "BM_SoldadosEnPuesto",
                      "BM_SubobjetosDirectos", Measure::Time, 1.5, false},
                     {"soldiers running to a heard shot / their sub-objects run directly with one event taken",
                      "BM_SoldadosOyenDisparo", "BM_SubobjetosYEvento", Measure::Time, 1.5, false, nullptr,
                      "BM_OyenDisparoTurnoAlterno/manual_time"},
                     {"ALES save and load of 200 soldiers / flat fields", "BM_GrabaYCargaAles", "BM_CamposPlanos",
                      Measure::Time, 2.0, false},
                     {"crowd allies in script mode / their movement, watcher, death and senses run directly",
                      "BM_AliadosEnScript", "BM_PartesChusmaDirectas", Measure::Time, 1.5, false});
