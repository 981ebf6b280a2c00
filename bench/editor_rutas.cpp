// The route editor's overlay of a 500-waypoint route (every tenth waypoint faced), against the
// least such a frame needs: projecting the same waypoints and order points with MundoAVisor,
// looking up each one's sector and drawing the same segments with GEContextoGrafico::Linea.
// Goal: the overlay at most 2x the baseline.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "Base/MatematicaDet.h"
#include "EditorMisiones/EdicionRutas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Rect.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DebugOutput.h"
#include "Platform/DisplayBackend.h"
#include "Ratios.h"

namespace {

// The route is laid out 20 to a row, so 500 waypoints span x from 0 to 570 and y from 0 to 480,
// inside the bounds that Vista::Sector accepts.
constexpr int kEscalas = 500, kAncho = 640, kAlto = 480;

// One scenario, one walkable sector under the whole route, no doors.
struct Vista final : EntornoRutas {
  GERenderEscena r;
  Vista() { r.SetCamara(0, det::angle_from_degrees(60.0f), {0, 0}); }
  // Only the first letter is compared, which is enough for the single scenario: "PATIO" gives 0,
  // while null, an empty name or another initial gives -1.
  int32_t IndiceEscenario(const char* sz) const override { return sz && sz[0] == 'P' ? 0 : -1; }
  const char* NombreEscenario(int32_t i) const override { return i == 0 ? "PATIO" : nullptr; }
  bool TieneMapa(int32_t i) const override { return i == 0; }
  // Outside the square from -10 to 2000, or for another scenario, it returns false and leaves s
  // untouched.
  bool Sector(int32_t i, const TVector3& p, InfoSectorRuta& s) const override {
    if (i != 0 || p.x < -10 || p.x > 2000 || p.y < -10 || p.y > 2000) return false;
    s.bTransitable = s.bPlano = true;
    s.fSuelo = 0;
    s.iEscenario = 0;
    return true;
  }
  bool SectorAcuatico(int32_t, float, float, InfoSectorRuta&) const override { return false; }
  int32_t SalidaBuceo(int32_t) const override { return -1; }
  float Superficie(int32_t, const TVector3&) const override { return SIN_SUPERFICIE; }
  bool Puerta(const char*, PuertaRuta&) const override { return false; }
  std::vector<PuertaRuta> Puertas(int32_t) const override { return {}; }
  TPunto2F AVisor(const TVector3& p) const override { return r.MundoAVisor(p); }
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return r.GetRegistroVisor().pCamara->PantallaAMundo(s, z); }
  void VeA(const char*, const TVector3&) override {}
  // Answers yes at once, so a confirmation can't stop the run.
  bool Confirma(const char*) override { return true; }
  void Error(const char*) override {}
};

// Canvas that projects world points through vista and draws on ctx. It holds both by reference, so
// they must outlive it. The text methods are empty, so text drawing is not in the measured time.
struct Lienzo final : LienzoRutas {
  Lienzo(const Vista& v, GEContextoGrafico& c) : vista(v), ctx(c) {}
  void Cuadrado(const TVector3& p, int32_t t, uint16_t c) override {
    const TPunto2F s = vista.AVisor(p);
    // Half the side is subtracted to centre the square: with t = 4, a point at x = 100 covers
    // pixels 98 to 101.
    ctx.RellenaRect(TRect{int32_t(s.x) - t / 2, int32_t(s.y) - t / 2, t, t}, c, 1);
  }
  void Linea(const TVector3& a, const TVector3& b, uint16_t c) override { LineaVisor(vista.AVisor(a), vista.AVisor(b), c); }
  // Dashes are drawn as a solid line, and the star and the arrow below as small squares, so these
  // shapes cost no more than the basic calls.
  void LineaPunteada(const TVector3& a, const TVector3& b, uint16_t c) override { Linea(a, b, c); }
  void Estrella(const TVector3& c, int32_t, float, float, uint16_t col, float) override { Cuadrado(c, 4, col); }
  void FlechaAngulo(const TVector3& p, float) override { Cuadrado(p, 2, 0xFFE0); }
  void Texto(const TVector3&, uint16_t, const char*) override {}
  void TextoVisor(const TPunto2F&, uint16_t, const char*) override {}
  void CuadradoVisor(const TPunto2F& s, int32_t t, uint16_t c) override {
    ctx.RellenaRect(TRect{int32_t(s.x) - t / 2, int32_t(s.y) - t / 2, t, t}, c, 1);
  }
  // Draws the whole batch in one call. The count comes from p, so c must hold at least as many
  // colours.
  void CuadradosVisor(std::span<const TPunto2F> p, std::span<const uint16_t> c, int32_t t) override {
    rects.clear();
    for (const TPunto2F& s : p) rects.push_back(TRect{int32_t(s.x) - t / 2, int32_t(s.y) - t / 2, t, t});
    ctx.RellenaRects(rects.data(), c.data(), rects.size(), 1);
  }
  // Kept between calls because clear() retains the capacity: once grown, a batch of the same size
  // allocates nothing.
  std::vector<TRect> rects;
  void LineaVisor(const TPunto2F& sa, const TPunto2F& sb, uint16_t c) override {
    ctx.Linea(int32_t(sa.x), int32_t(sa.y), int32_t(sb.x), int32_t(sb.y), c);
  }
  const Vista& vista;
  GEContextoGrafico& ctx;
};

// Members are destroyed in reverse order, so the context goes before its surface and the surface
// before the display backend that created it.
struct Entorno {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD sup;
  GEContextoGrafico ctx;
  Vista vista;
  EdicionRutas ed;
  CursorRutas cursor;

  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    sup.CreaOffscreen(dd.get(), kAncho, kAlto, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
    // A zigzag over the view: 25 rows of 20 waypoints.
    for (int i = 0; i < kEscalas; ++i) {
      auto w = std::make_unique<EditorWaypoint>();
      // Odd rows run backwards, so the route turns at the row's end instead of crossing the view:
      // waypoint 19 is row 0, column 19, and waypoint 20 is row 1, column 19, just 20 units away.
      const int fila = i / 20, col = fila % 2 ? 19 - i % 20 : i % 20;
      w->vPos = w->vPosArrastre = {float(col) * 30, float(fila) * 20, 0};
      w->escenario = "PATIO";
      // Every third waypoint, from 0 on, gets a speed of 1.5 and the others 0.
      w->fVelocidad = i % 3 ? 0.0f : 1.5f;
      // Gives 50 waypoints one order each. The angle stays below 360: waypoint 370 gets 10.
      if (i % 10 == 0) {
        EditorWaypointOrder o;
        o.iAccion = ModeloRuta::ENCARARSE;
        o.fAngulo = float(i % 360);
        w->ordenes.push_back(o);
      }
      ed.Modelo().Escalas().push_back(std::move(w));
    }
    cursor.vVisor = cursor.vCamara = {-500, -500};
    // The index and the name must agree with what Vista::IndiceEscenario returns for "PATIO".
    cursor.iEscenarioVista = 0;
    cursor.escenarioVista = "PATIO";
  }
};

Entorno& Datos() {
  static Entorno e;
  return e;
}

void BM_OverlayRuta(benchmark::State& state) {
  Entorno& e = Datos();
  // Built outside the loop so that its rectangle buffer keeps its capacity from one frame to the
  // next.
  Lienzo l(e.vista, e.ctx);
  for (auto _ : state) {
    e.ed.Dibuja(e.cursor, e.vista, l);
    benchmark::DoNotOptimize(e.ctx);
  }
}
BENCHMARK(BM_OverlayRuta)->Unit(benchmark::kMicrosecond);

void BM_OverlayRuta_BaselineProyectaYDibuja(benchmark::State& state) {
  Entorno& e = Datos();
  const auto& escalas = e.ed.Modelo().Escalas();
  std::vector<TPunto2F> p(escalas.size());
  for (auto _ : state) {
    int32_t sectores = 0;
    for (size_t i = 0; i < escalas.size(); ++i) {
      const EditorWaypoint& w = *escalas[i];
      p[i] = e.vista.r.MundoAVisor(w.vPos);
      InfoSectorRuta s;
      sectores += e.vista.Sector(e.vista.IndiceEscenario(w.escenario.c_str()), w.vPos, s);
      // The angle is simply added to x to obtain a second point: at waypoint 10 it is 10 units to
      // the right. Only the cost of projecting it counts, so its place does not matter.
      for (const EditorWaypointOrder& o : w.ordenes) benchmark::DoNotOptimize(e.vista.r.MundoAVisor({w.vPos.x + o.fAngulo, w.vPos.y, 0}));
    }
    // Writing i + 1 < size() rather than i < size() - 1 avoids the unsigned wrap on an empty
    // route. Here it draws 499 segments.
    for (size_t i = 0; i + 1 < escalas.size(); ++i)
      e.ctx.Linea(int32_t(p[i].x), int32_t(p[i].y), int32_t(p[i + 1].x), int32_t(p[i + 1].y), 0x07E0);
    benchmark::DoNotOptimize(sectores);
  }
}
BENCHMARK(BM_OverlayRuta_BaselineProyectaYDibuja)->Unit(benchmark::kMicrosecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"route overlay / project, look up and draw (time)", "BM_OverlayRuta",
                      "BM_OverlayRuta_BaselineProyectaYDibuja", velta_bench::Measure::Time, 2.0, false})
