// A fish shoal's whirl: 16 multi-fish circling the fish food's caller, one whirl step a tick (the
// wander draws, each whirl angle's cosine and sine, the blend and the step towards each goal).
// Its natural baseline, in the same run: as many std::hypot and deterministic sin and cos calls
// on the same positions. Goal: at most 4x (the step also sorts out its factors, steps and writes
// every fish).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "Base/MatematicaDet.h"
#include "Juego/Comportamientos/ComporBancoPeces.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Bicho.h"

#include "Juego/Mundo/Sector.h"
#include "MapaEscrito.h"
#include "MundoQuieto.h"
#include "Ratios.h"

namespace {

// One water sector, 400 square, for the shoal's line tests.
std::unique_ptr<CMapasSectores> Estanque() {
  sectormap::Mapa mapa;
  mapa.nombre = "ESTANQUE";
  sectormap::Sector s;
  s.flags = 0x1;  // transitable
  s.tipo = AGUA;
  for (auto [a, b] : {std::pair{0.0f, 0.0f}, {400.0f, 0.0f}, {400.0f, 400.0f}, {0.0f, 400.0f}}) s.vertices.push_back({a, b, 0});
  mapa.sectores.push_back(std::move(s));
  return CargaMapaEscrito(mapa, "estanque.sec");
}

// A shoal of 16 groups called by a diver beside it, run until it whirls around him.
struct Remolino {
  MundoQuieto base;
  CBicho banco, buzo;
  ComporBancoPeces compor;
  bool ok = false;
  Remolino() {
    banco.SetToken("BANCO");
    buzo.SetToken("BUZO");
    base.mundo.m_pMapasSectores = Estanque().release();
    CMapaSectores* m = base.mundo.m_pMapasSectores ? base.mundo.m_pMapasSectores->GetMapa(0) : nullptr;
    banco.m_Pos = {{100, 100, 0}, m ? m->GetSector2D(100, 100) : nullptr};
    buzo.m_Pos = {{140, 100, 0}, banco.m_Pos.pSector};
    CFicheroMsb* pDoc = base.msb.LoadText("[ .CANTIDAD_MULTIPECES 16 .VOLUMEN_OCUPADO 10 ]");
    ok = pDoc && pDoc->EsValido() && compor.Init(pDoc->GetRaiz()) == 0;
    if (pDoc) base.msb.Close(pDoc);
    banco.m_pComportamiento = &compor;
    ok = ok && compor.Liga(&banco) == 0;
    compor.Run();
    compor.RecibeMensaje(MSG_PECES_VENID_A_COMER, reinterpret_cast<intptr_t>(&buzo));
    for (int i = 0; i < 200 && compor.GetEstadoMultipeces() != ComporBancoPeces::STM_REMOLINO; ++i) compor.Run();
    ok = ok && compor.GetEstadoMultipeces() == ComporBancoPeces::STM_REMOLINO;
  }
  ~Remolino() { banco.m_pComportamiento = nullptr; }
};

Remolino& ElRemolino() {
  static Remolino r;
  return r;
}

void BM_RemolinoBanco(benchmark::State& state) {
  Remolino& r = ElRemolino();
  if (!r.ok) return state.SkipWithError("the shoal did not whirl");
  for (auto _ : state) {
    r.compor.PasoRemolino();
    benchmark::DoNotOptimize(r.compor.MultiPeces()[0].vPos);
  }
}
BENCHMARK(BM_RemolinoBanco);

void BM_HypotSenoCoseno(benchmark::State& state) {
  Remolino& r = ElRemolino();
  if (!r.ok) return state.SkipWithError("the shoal did not whirl");
  const TVector3& c = r.compor.GetPosBanco();
  for (auto _ : state) {
    double s = 0.0;
    for (const ComporBancoPeces::TMultiPez& m : r.compor.MultiPeces()) {
      const double a = det::radians_from_angle(m.aAnguloRemolino);
      s += std::hypot(double(m.vPos.x - c.x), double(m.vPos.y - c.y)) + det::sin(a) + det::cos(a);
    }
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_HypotSenoCoseno);

}  // namespace

VELTA_BENCHMARK_MAIN({"a shoal's whirl step of 16 multi-fish / as many hypot, sin and cos", "BM_RemolinoBanco",
                      "BM_HypotSenoCoseno", velta_bench::Measure::Time, 4.0, false})
