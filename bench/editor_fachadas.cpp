// The facade editor's frame over 200 facades of 8 vertices: the overlay drawn and the pick run,
// against the least such a frame needs: projecting the same vertices, base and top points with
// MundoAVisor, drawing the same segments with GEContextoGrafico::Linea and testing each point
// against the cursor. The cursor stands over no facade, so the pick visits them all.
// Goal: overlay and pick at most 2x the baseline that also marks the vertices as the editor does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "Base/MatematicaDet.h"
#include "EditorMisiones/EdicionFachadas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Rect.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DebugOutput.h"
#include "Platform/DisplayBackend.h"
#include "Ratios.h"

namespace {

constexpr int kFachadas = 200, kAncho = 640, kAlto = 480;

struct Vista final : EntornoFachadas {
  GERenderEscena r;
  Vista() { r.SetCamara(0, det::angle_from_degrees(60.0f), {0, 0}); }
  TPunto2F AVisor(const TVector3& p) const override { return r.MundoAVisor(p); }
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return r.GetRegistroVisor().pCamara->PantallaAMundo(s, z); }
  bool Suelo(int32_t, const TVector3&, float&) const override { return false; }
};

struct Lienzo final : LienzoFachadas {
  Lienzo(const Vista& v, GEContextoGrafico& c) : vista(v), ctx(c) {}
  void Cuadrado(const TVector3& p, int32_t t, uint16_t c) override {
    const TPunto2F s = vista.AVisor(p);
    ctx.RellenaRect(TRect{int32_t(s.x) - t / 2, int32_t(s.y) - t / 2, t, t}, c, 1);
  }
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
  EdicionFachadas ed;
  CursorFachadas cursor;

  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    sup.CreaOffscreen(dd.get(), kAncho, kAlto, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
    // Twenty rows of ten facades, 40 wide and 30 high, each with four roof points.
    for (int i = 0; i < kFachadas; ++i) {
      const float x = float(i % 10) * 60, y = float(i / 10) * 40;
      EditorFacade& f = ed.Modelo().Nueva();
      f.vBaseIzq = {x, y, 0};
      f.vBaseDer = {x + 40, y, 0};
      const auto v = [](float vx, float vy, float vz, uint8_t in, uint8_t bi, uint8_t bd) {
        EditorFacadeVertex r;
        r.x = vx, r.y = vy, r.z = vz, r.bIntermedio = in, r.bBaseIzq = bi, r.bBaseDer = bd, r.dist = vx;
        return r;
      };
      f.contorno = {v(x, y, 0, 0, 1, 0), v(x + 40, y, 0, 0, 0, 1), v(x + 40, y, 30, 0, 0, 0)};
      for (int k = 1; k <= 4; ++k) f.contorno.push_back(v(x + 40 - 8.0f * float(k), y, 34, 1, 0, 0));
      f.contorno.push_back(v(x, y, 30, 0, 0, 0));
    }
    cursor.vVisor = cursor.vCamara = {-500, -500};
    cursor.bSector = true;
  }
};

Entorno& Datos() {
  static Entorno e;
  return e;
}

void BM_OverlayYPick(benchmark::State& state) {
  Entorno& e = Datos();
  Lienzo l(e.vista, e.ctx);
  for (auto _ : state) {
    e.ed.Pick(e.cursor, e.vista);
    e.ed.Dibuja(e.vista, l, false);
    benchmark::DoNotOptimize(e.ed.GetActual());
  }
}
BENCHMARK(BM_OverlayYPick)->Unit(benchmark::kMicrosecond);

void BM_OverlayYPick_BaselineProyectaYDibuja(benchmark::State& state) {
  Entorno& e = Datos();
  for (auto _ : state) {
    int cerca = 0;
    for (const auto& f : e.ed.Modelo().Fachadas()) {
      TPunto2F p[8];
      for (size_t i = 0; i < 8; ++i) p[i] = e.vista.r.MundoAVisor(f->contorno[i].Punto());
      const TPunto2F bi = e.vista.r.MundoAVisor(f->vBaseIzq), bd = e.vista.r.MundoAVisor(f->vBaseDer);
      benchmark::DoNotOptimize(bi.x + bd.x);
      for (size_t i = 0; i < 8; ++i) {
        const TPunto2F& b = p[(i + 1) % 8];
        e.ctx.Linea(int32_t(p[i].x), int32_t(p[i].y), int32_t(b.x), int32_t(b.y), 0xFFFF);
        cerca += std::hypot(p[i].x - e.cursor.vVisor.x, p[i].y - e.cursor.vVisor.y) < 7;
      }
    }
    benchmark::DoNotOptimize(cerca);
  }
}
BENCHMARK(BM_OverlayYPick_BaselineProyectaYDibuja)->Unit(benchmark::kMicrosecond);

// The same, with the marks the editor must draw on each vertex (a 4-pixel square, as it draws
// them): the first baseline draws the outlines only.
void BM_OverlayYPick_BaselineConVertices(benchmark::State& state) {
  Entorno& e = Datos();
  for (auto _ : state) {
    int cerca = 0;
    for (const auto& f : e.ed.Modelo().Fachadas()) {
      TPunto2F p[8];
      for (size_t i = 0; i < 8; ++i) p[i] = e.vista.r.MundoAVisor(f->contorno[i].Punto());
      const TPunto2F bi = e.vista.r.MundoAVisor(f->vBaseIzq), bd = e.vista.r.MundoAVisor(f->vBaseDer);
      benchmark::DoNotOptimize(bi.x + bd.x);
      for (size_t i = 0; i < 8; ++i) {
        const TPunto2F& b = p[(i + 1) % 8];
        e.ctx.Linea(int32_t(p[i].x), int32_t(p[i].y), int32_t(b.x), int32_t(b.y), 0xFFFF);
        e.ctx.RellenaRect(TRect{int32_t(p[i].x) - 2, int32_t(p[i].y) - 2, 4, 4}, 0x07E0, 1);
        cerca += std::hypot(p[i].x - e.cursor.vVisor.x, p[i].y - e.cursor.vVisor.y) < 7;
      }
    }
    benchmark::DoNotOptimize(cerca);
  }
}
BENCHMARK(BM_OverlayYPick_BaselineConVertices)->Unit(benchmark::kMicrosecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"overlay and pick / project, draw and test (time)", "BM_OverlayYPick",
                      "BM_OverlayYPick_BaselineProyectaYDibuja", velta_bench::Measure::Time, 2.0, false,
                      "a figure: the baseline draws no vertex marks"},
                     {"overlay and pick / project, draw, mark the vertices and test (time)", "BM_OverlayYPick",
                      "BM_OverlayYPick_BaselineConVertices", velta_bench::Measure::Time, 2.0, false})
