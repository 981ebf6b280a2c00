// The packed form of user orders: every one of the 267 verbs packed and unpacked for receivers
// among 500 units of a world (references found again by token through CMundo::GetBicho), against
// a baseline that writes and reads the same bytes with CBufferBytes and resolves the same tokens
// with CMundo::GetBicho, without the per-kind walk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Base/BufferBytes.h"
#include "Base/Memoria.h"
#include "Juego/Manejables/MundoOrdenes.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "Juego/Mundo/Mundo.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

// Builds one filled order per verb once, then times two loops over that shared list. Mundo()
// creates the world and installs it as the global order service, and Casos() depends on that while
// it packs each order and records where its argument starts and which units it names. The first
// loop packs and unpacks through the order functions. The second replays the recorded bytes and
// tokens, so both handle the same orders.
constexpr int kBichos = 500;

// The order tests' small world, with its units and 500 more in a CMundo that finds them by token.
class MundoBench final : public IMundoGrabacarga {
 public:
  MundoBench() {
    InicializaBase();
    for (int i = 0; i < kBichos; ++i) {
      extra.push_back(std::make_unique<ordenes_prueba::BichoOyente>());
      char sz[16];
      std::snprintf(sz, sizeof sz, "U%03d", i);
      extra.back()->SetToken(sz);
      mundo.MeteBicho(extra.back().get());
    }
    // The orders are filled from w, so its units must be in mundo too, or the tokens in their
    // arguments would not resolve there.
    for (auto& p : w.bichos) mundo.MeteBicho(p.get());
  }
  // Members are destroyed in reverse order, extra before mundo, so the list is emptied first and
  // mundo is not left holding pointers to freed units.
  ~MundoBench() override { mundo.m_lBichos.m_Lista.Vacia(); }

  // Unit lookups go to the full CMundo, so their cost includes the 500 extra units; the other
  // queries that need data are forwarded to the small world w.
  CBicho* GetBicho(const char* sz, bool b) override { return static_cast<CBicho*>(mundo.GetBicho(sz, b)); }
  const char* TokenBicho(const CBicho* p) override { return w.TokenBicho(p); }
  Ente* GetEnte(const char* sz, bool b) override { return w.GetEnte(sz, b); }
  const char* TokenEnte(const Ente* p) override { return w.TokenEnte(p); }
  bool HayMapasSectores() override { return true; }
  int32_t NumeroSector(const CSector* p) override { return w.NumeroSector(p); }
  int32_t IndiceMapaDeSector(const CSector* p) override { return w.IndiceMapaDeSector(p); }
  CSector* GetSector(int32_t m, int32_t s) override { return w.GetSector(m, s); }
  CSector* SectorDeLado(const CLadoSector* p) override { return w.SectorDeLado(p); }
  int32_t IndiceLado(const CLadoSector* p) override { return w.IndiceLado(p); }
  CLadoSector* GetLado(CSector* p, int32_t i) override { return w.GetLado(p, i); }
  CCable* GetCable(const char* sz) override { return w.GetCable(sz); }
  const char* NombreCable(const CCable* p) override { return w.NombreCable(p); }
  Fachada* GetFachada(int32_t i) override { return w.GetFachada(i); }
  int32_t IdFachada(const Fachada* p) override { return w.IdFachada(p); }

  ordenes_prueba::MundoOrdenes w;
  CMundo mundo;
  std::vector<std::unique_ptr<ordenes_prueba::BichoOyente>> extra;
};

struct Caso {
  CBicho* pReceptor;
  TOrdenUsuario orden;
  std::vector<uint8_t> paquete;     // for the baseline: the same bytes
  size_t nCabecera;                 // token, verb, sub-kind
  std::vector<std::string> tokens;  // the units the argument names
};

MundoBench& Mundo() {
  static MundoBench* p = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    // Never deleted: the global service and the receivers kept in Casos() point into this world
    // until the process ends.
    auto* m = new MundoBench;
    g_ServiciosGrabacarga.pMundo = m;
    return m;
  }();
  return *p;
}

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = [] {
    MundoBench& m = Mundo();
    std::vector<Caso> v;
    for (int32_t i = 0; i < NUM_VERBOS; ++i) {
      Caso c;
      // 7 and 500 share no factor, so the 267 receivers are all different and spread over the
      // list: i = 72 gives 504 % 500 = 4, the unit U004.
      c.pReceptor = m.extra[static_cast<size_t>(i * 7 % kBichos)].get();
      c.orden = ordenes_prueba::OrdenLlena(m.w, i);
      EmpaquetaOrden(c.pReceptor, c.orden, c.paquete);
      // Token, its terminating zero, then three bytes for verb and sub-kind: for U004 that is 4 +
      // 1 + 3 = 8, so the argument starts at offset 8.
      c.nCabecera = std::strlen(c.pReceptor->m_szToken) + 1 + 3;
      // The view is given an explicit length because the argument may hold zero bytes. A unit is
      // listed once, however often its token occurs.
      for (const auto& p : m.w.bichos)
        if (std::string_view(reinterpret_cast<const char*>(c.paquete.data()) + c.nCabecera,
                             c.paquete.size() - c.nCabecera).find(p->m_szToken) != std::string_view::npos)
          c.tokens.emplace_back(p->m_szToken);
      v.push_back(std::move(c));
    }
    return v;
  }();
  return casos;
}

void BM_EmpaquetaDesempaquetaPorTipo(benchmark::State& state) {
  const std::vector<Caso>& casos = Casos();
  std::vector<uint8_t> bytes;
  bytes.reserve(256);
  for (auto _ : state) {
    for (const Caso& c : casos) {
      // Clearing keeps the reserved capacity, so packing into this vector needs no allocation
      // while an order stays within 256 bytes.
      bytes.clear();
      EmpaquetaOrden(c.pReceptor, c.orden, bytes);
      CBufferBytes b;
      // The buffer borrows the vector's bytes, so bytes must stay unchanged until the unpacking is
      // done.
      b.Set(static_cast<uint32_t>(bytes.size()), bytes.data(), CBufferBytes::MODO_PRESTADO);
      IBicho* p = nullptr;
      TOrdenUsuario o;
      benchmark::DoNotOptimize(DesempaquetaOrden(b, p, o));
      benchmark::DoNotOptimize(p);
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(casos.size()));
}
BENCHMARK(BM_EmpaquetaDesempaquetaPorTipo)->Unit(benchmark::kMicrosecond);

void BM_BufferBytesYGetBicho(benchmark::State& state) {
  const std::vector<Caso>& casos = Casos();
  CMundo& mundo = Mundo().mundo;
  uint8_t destino[256];
  for (auto _ : state) {
    for (const Caso& c : casos) {
      CBufferBytes w;
      w.Set(static_cast<uint32_t>(c.paquete.size()), nullptr, CBufferBytes::MODO_NUEVO);
      w.Escribe(c.pReceptor->m_szToken, 0);
      // The three bytes just before the argument are the verb and the sub-kind.
      w.Escribe(c.paquete.data() + c.nCabecera - 3, 3);
      const auto nArgumento = static_cast<uint32_t>(c.paquete.size() - c.nCabecera);
      if (nArgumento) w.Escribe(c.paquete.data() + c.nCabecera, nArgumento);  // 0 would write a string
      CBufferBytes r;
      // r reads w's own storage, so w must outlive it.
      r.Set(w.GetUsado(), w.GetDatos(), CBufferBytes::MODO_PRESTADO);
      char sz[32];
      r.Lee(sz, 0, false, sizeof sz);
      benchmark::DoNotOptimize(mundo.GetBicho(sz, true));
      r.Lee(destino, 3);
      if (nArgumento) r.Lee(destino, nArgumento);
      // Stands for the lookups that unpacking makes for units named in the argument; the tokens
      // were gathered beforehand, so finding them is not timed.
      for (const std::string& t : c.tokens) benchmark::DoNotOptimize(mundo.GetBicho(t.c_str(), true));
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(casos.size()));
}
BENCHMARK(BM_BufferBytesYGetBicho)->Unit(benchmark::kMicrosecond);

}  // namespace

// The two names must match the registered functions, since the ratio is taken between their times.
VELTA_BENCHMARK_MAIN({"pack + unpack of 267 verbs / CBufferBytes and GetBicho", "BM_EmpaquetaDesempaquetaPorTipo",
                      "BM_BufferBytesYGetBicho", velta_bench::Measure::Time, 1.5, false})
