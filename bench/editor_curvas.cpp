// The curve-graph editor's overlay over 100 edges of 300 samples each: the edges drawn as the
// rail-graph editor draws them every frame, against the least such a frame needs: evaluating the
// same samples with CCurvaHermite::Evalua, projecting them with MundoAVisor, looking each one's
// sector up from the previous one's and drawing the same segments with GEContextoGrafico::Linea.
// The sector map is a grid of 20-unit cells, its look-up from a neighbour cheaper than afresh.
// Goal: the overlay at most 2x the baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "Base/MatematicaDet.h"
#include "EditorMisiones/GrafoCurvas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Rect.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/Superficie.h"
#include "Juego/Navegacion/CurvaHermite.h"
#include "Platform/DebugOutput.h"
#include "Platform/DisplayBackend.h"
#include "Ratios.h"

namespace {

constexpr int kAristas = 100, kAncho = 640, kAlto = 480, kCeldas = 64;
constexpr float kCelda = 20.0f;

struct Celda {
  float fAltura;
};

struct Vista final : EntornoCurvas {
  GERenderEscena r;
  std::vector<Celda> celdas = std::vector<Celda>(size_t(kCeldas * kCeldas), Celda{0});
  Vista() { r.SetCamara(0, det::angle_from_degrees(60.0f), {0, 0}); }
  TPunto2F AVisor(const TVector3& p) const override { return r.MundoAVisor(p); }
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return r.GetRegistroVisor().pCamara->PantallaAMundo(s, z); }
  bool Suelo(int32_t, const TVector3&, float&) const override { return false; }
  const CSector* Busca(float x, float y) const {
    const int32_t i = det::to_int32(x / kCelda), j = det::to_int32(y / kCelda);
    if (x < 0 || y < 0 || i >= kCeldas || j >= kCeldas) return nullptr;
    return reinterpret_cast<const CSector*>(&celdas[size_t(j * kCeldas + i)]);
  }
  const CSector* Sector2D(float x, float y) const override { return Busca(x, y); }
  // The previous cell when it still holds the point.
  const CSector* Sector2DDesde(const TVector2& d, float x, float y, const CSector* s) const override {
    if (s && det::to_int32(d.x / kCelda) == det::to_int32(x / kCelda) && det::to_int32(d.y / kCelda) == det::to_int32(y / kCelda))
      return s;
    return Busca(x, y);
  }
  float AlturaSector(const CSector* s, float, float) const override { return reinterpret_cast<const Celda*>(s)->fAltura; }
};

struct Lienzo final : LienzoFachadas {
  Lienzo(const Vista& v, GEContextoGrafico& c) : vista(v), ctx(c) {}
  void Cuadrado(const TVector3& p, int32_t t, uint16_t c) override { CuadradoVisor(vista.AVisor(p), t, c); }
  void Linea(const TVector3& a, const TVector3& b, uint16_t c) override { LineaVisor(vista.AVisor(a), vista.AVisor(b), c); }
  void LineaVisor(const TPunto2F& sa, const TPunto2F& sb, uint16_t c) override {
    ctx.Linea(int32_t(sa.x), int32_t(sa.y), int32_t(sb.x), int32_t(sb.y), c);
  }
  void CuadradoVisor(const TPunto2F& s, int32_t t, uint16_t c) override {
    ctx.RellenaRect(TRect{int32_t(s.x) - t / 2, int32_t(s.y) - t / 2, t, t}, c, 1);
  }
  void Texto(const TVector3&, uint16_t, const char*) override {}
  void TextoVisor(const TPunto2F&, uint16_t, const char*) override {}
  void Circulo(const TVector3&, float, float, uint16_t) override {}
  const Vista& vista;
  GEContextoGrafico& ctx;
};

struct Entorno {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD sup;
  GEContextoGrafico ctx;
  Vista vista;
  GrafoCurvas grafo;

  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    sup.CreaOffscreen(dd.get(), kAncho, kAlto, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
    // 100 bent edges 1000 units long (300 samples at 0.3 a unit), 12 units apart, over the map.
    for (int i = 0; i < kAristas; ++i) {
      const float y = 40 + 12.0f * float(i);
      CAristaCurva* a = grafo.Une(grafo.CreaNodo({100, y, 0}), grafo.CreaNodo({1100, y, 0}));
      a->vR1 = {1000, 300, 0};
      a->vR4 = {1000, -300, 0};
    }
  }
};

Entorno& Datos() {
  static Entorno e;
  return e;
}

void BM_OverlayGrafo(benchmark::State& state) {
  Entorno& e = Datos();
  Lienzo l(e.vista, e.ctx);
  for (auto _ : state) {
    e.grafo.Dibuja(e.vista, l, false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OverlayGrafo)->Unit(benchmark::kMicrosecond);

void BM_OverlayGrafo_BaselineEvaluaProyectaYDibuja(benchmark::State& state) {
  Entorno& e = Datos();
  for (auto _ : state) {
    CCurvaHermite c;
    for (const auto& a : e.grafo.Aristas()) {
      GrafoCurvas::Curva(*a, GrafoCurvas::DENSIDAD, c);
      TVector2 p{0, 0};
      c.Evalua(0, &p, nullptr);
      const CSector* s = e.vista.Sector2D(p.x, p.y);
      TPunto2F v0 = e.vista.r.MundoAVisor({p.x, p.y, s ? e.vista.AlturaSector(s, p.x, p.y) : 0});
      for (uint32_t i = 1; i < c.m_uPasos; ++i) {
        TVector2 q;
        c.Evalua(i, &q, nullptr);
        s = e.vista.Sector2DDesde(p, q.x, q.y, s);
        const TPunto2F v1 = e.vista.r.MundoAVisor({q.x, q.y, s ? e.vista.AlturaSector(s, q.x, q.y) : 0});
        e.ctx.Linea(int32_t(v0.x), int32_t(v0.y), int32_t(v1.x), int32_t(v1.y), 0xFFFF);
        v0 = v1;
        p = q;
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OverlayGrafo_BaselineEvaluaProyectaYDibuja)->Unit(benchmark::kMicrosecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"curve-graph overlay / evaluate, project, look up and draw (time)", "BM_OverlayGrafo",
                      "BM_OverlayGrafo_BaselineEvaluaProyectaYDibuja", velta_bench::Measure::Time, 2.0, false})
