// The crowd senses' choice against its natural baseline, in one run: C_SentidosChusma::Elige
// with 200 seen units (stunned or tied-up Germans, so that none is chosen and every step runs),
// 100 seen dummies of allies and 50 heard allied noises, against one plain scan of the same three
// lists that reads the same visibility flags, attacker counts, sides and distances (goal: at most
// 2x).
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "Juego/Chusma/ChusmaNuevo/SentidosChusma.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

constexpr int kVistos = 200, kDummies = 100, kOidos = 50;

// Serves the seen lists from plain vectors and owns nothing: the pointers belong to the scene.
// Indexes are not checked, so callers must stay between 0 and the count less one.
struct VistaLista : Vista {
  std::vector<CBicho*> bichos;
  std::vector<CDummy*> dummies;
  int32_t GetNumBichosVistos() const override { return int32_t(bichos.size()); }
  IBicho* GetBichoVisto(int32_t i) const override { return bichos[size_t(i)]; }
  int32_t GetNumDummiesVistos() const override { return int32_t(dummies.size()); }
  CDummy* GetDummyVisto(int32_t i) const override { return dummies[size_t(i)]; }
};

// Lets the scene put noises straight into the heard list. The events belong to the scene, so the
// destructor only empties the list, and it does so while they are still alive.
struct OidoLista : Oido {
  void Oye(EventoSonido* e) { m_lOidos.Anade(e); }
  ~OidoLista() override { m_lOidos.Vacia(); }
};

// Member order matters here: members die in reverse order, so the lists of pointers go before the
// events, dummies and units they point to. The deques and the unique_ptr vector keep each
// element's address fixed while more are added, which the stored pointers depend on.
struct Escena {
  std::vector<std::unique_ptr<CBicho>> bichos;
  std::deque<CDummy> dummies;
  std::deque<EventoSonido> sonidos;
  CBicho yo;
  VistaLista vista;
  OidoLista oido;
  C_SentidosChusma s;
  Escena() {
    platform::set_debug_output_sink([](std::string_view) {});
    yo.m_eBando = ALIADO;
    yo.m_Pos = {{0, 0, 0}, nullptr};
    yo.m_pVista = &vista;
    yo.m_pOido = &oido;
    s.Init();
    s.SetBicho(&yo);
    // The scene owns the unit; the pointer returned stays valid as the vector grows, because only
    // the unique_ptr moves.
    auto nuevo = [this](TBando e, float x, float y) {
      bichos.push_back(std::make_unique<CBicho>());
      CBicho& b = *bichos.back();
      b.m_eBando = e;
      b.m_Pos = {{x, y, 0}, nullptr};
      return &b;
    };
    for (int i = 0; i < kVistos; ++i) {
      CBicho* b = nuevo(ALEMAN, float(10 + i), float(i % 17));
      // Each German carries one of the two flags, tied up for even numbers and stunned for odd
      // ones, and either flag rules him out of the plain scan too.
      b->m_uFlagsVisibilidad[0] = (i % 2) ? C_SentidosChusma::FV_ATONTADO : C_SentidosChusma::FV_ATADO_Y_AMORDAZADO;
      b->m_iNumAtacantes = i % 3;
      vista.bichos.push_back(b);
    }
    for (int i = 0; i < kDummies; ++i) {
      CDummy& d = dummies.emplace_back();
      d.m_pBicho = nuevo(ALIADO, float(-10 - i), 5);
      d.m_Pos = {{float(-10 - i), 5, 0}, nullptr};
      vista.dummies.push_back(&d);
    }
    for (int i = 0; i < kOidos; ++i) {
      EventoSonido& e = sonidos.emplace_back();
      e.m_pEmisor = nuevo(ALIADO, 3, float(i));
      // The type the plain scan accepts, so that each noise gets as far as the test of its
      // emitter's side.
      e.m_uTipoOido = 1;
      e.m_vPos = {3, float(i), 0};
      oido.Oye(&e);
    }
  }
  // yo is declared before the sight and the hearing and so dies after them; clearing the links
  // first leaves it no pointer to a dead member. The dummies let go of units that the scene owns.
  ~Escena() {
    yo.m_pVista = nullptr;
    yo.m_pOido = nullptr;
    for (CDummy& d : dummies) d.m_pBicho = nullptr;
  }
};

void BM_SentidosChusmaElige(benchmark::State& state) {
  Escena e;
  for (auto _ : state) {
    e.s.Elige();
    benchmark::DoNotOptimize(e.s.Encontrado());
  }
}
BENCHMARK(BM_SentidosChusmaElige);

// One pass over each list: the flags, the attacker count and the side of each candidate, and the
// distance of those that pass, as the choice reads them.
void BM_UnaPasadaListas(benchmark::State& state) {
  // A scene of its own, built by the same constructor, so both benchmarks go through equal lists.
  Escena e;
  const TVector3 yo = e.yo.m_Pos.vPos;
  // Squared distances keep the order of the real ones and save the square root.
  auto d2 = [&yo](const TVector3& v) {
    const float dx = v.x - yo.x, dy = v.y - yo.y, dz = v.z - yo.z;
    return dx * dx + dy * dy + dz * dz;
  };
  for (auto _ : state) {
    float fMejor = 1e30f;
    // Starts above any attacker count in the scene, where the highest is 2, so the first unit to
    // get this far is never turned away by it.
    int32_t iMejor = 1 << 30;
    const void* pMejor = nullptr;
    for (int32_t i = 0, n = e.vista.GetNumBichosVistos(); i < n; ++i) {
      const auto* b = static_cast<const CBicho*>(e.vista.GetBichoVisto(i));
      if (b->m_eBando == e.yo.m_eBando || (b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO))) continue;
      const uint32_t v = b->m_uFlagsVisibilidad[0];
      // In this scene all 200 units stop here. The dummies and the noises stop at their side test,
      // so no distance is computed and pMejor stays null.
      if (v & (C_SentidosChusma::FV_ATONTADO | C_SentidosChusma::FV_ATADO_Y_AMORDAZADO)) continue;
      if (b->m_iNumAtacantes >= iMejor) continue;
      const float f = d2(b->m_Pos.vPos);
      if (f < fMejor) fMejor = f, iMejor = b->m_iNumAtacantes, pMejor = b;
    }
    for (int32_t i = 0, n = e.vista.GetNumDummiesVistos(); i < n; ++i) {
      const CDummy* d = e.vista.GetDummyVisto(i);
      const IBicho* b = d->m_pBicho;
      if (!b || b->m_eBando == e.yo.m_eBando) continue;
      const float f = d2(d->m_Pos.vPos);
      if (f < fMejor) fMejor = f, pMejor = d;
    }
    const auto& l = e.oido.GetOidos();
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
      const EventoSonido* s = n->m_Elemento;
      if (s->m_uTipoOido != 1 || s->m_pEmisor->m_eBando == e.yo.m_eBando) continue;
      const float f = d2(s->m_vPos);
      if (f < fMejor) fMejor = f, pMejor = s;
    }
    // Handing over both results keeps the compiler from removing the scan.
    benchmark::DoNotOptimize(pMejor);
    benchmark::DoNotOptimize(fMejor);
  }
}
BENCHMARK(BM_UnaPasadaListas);

}  // namespace

using velta_bench::Measure;
// The ratio is the choice's time over the scan's, and false makes 2.0 a ceiling.
VELTA_BENCHMARK_MAIN({"C_SentidosChusma::Elige 200+100+50 / one plain scan", "BM_SentidosChusmaElige",
                      "BM_UnaPasadaListas", Measure::Time, 2.0, false});
