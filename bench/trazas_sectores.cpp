// The developer sector traces of a world viewer outside a running mission: 2,000 six-sided
// sectors of which about one in ten stand on the viewer's screen, as outlines (trace 0) and as
// shaded solids (trace 2), against projecting the same corners with MundoAPantalla and drawing
// the same lines (trace 0) or filling and outlining the same polygons (trace 2).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Memoria.h"
#include "Desarrollo/Trazas.h"
#include "Desarrollo/TrazasSectores.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Superficie.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "MapaEscrito.h"
#include "Platform/DisplayBackend.h"
#include "Ratios.h"
#include "Juego/VisoresPrueba.h"

namespace {

constexpr int kColumnas = 50, kFilas = 40;  // 2,000 sectors

struct Datos {
  std::unique_ptr<prueba::MisionVisores> mision;
  VentanaVisorMundo* visor = nullptr;
  std::unique_ptr<CMundo> mundo;
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD s;
  int32_t iEnPantalla = 0;
};

// Hexagons on a grid about three times the viewer's view each way, so that about a tenth of them
// are on screen; their corners at height 0.
sectormap::Mapa Campo(const GECamara& cam, const TPunto2F& o, float fAncho, float fAlto) {
  const TPunto2F q0 = cam.MundoAPantalla({0, 0, 0}), qx = cam.MundoAPantalla({1, 0, 0}), qy = cam.MundoAPantalla({0, 1, 0});
  const float ax = qx.x - q0.x, bx = qy.x - q0.x, ay = qx.y - q0.y, by = qy.y - q0.y, det = ax * by - bx * ay;
  auto mundo = [&](float sx, float sy) {
    const float u = sx - q0.x, v = sy - q0.y;
    return TVector2{(u * by - bx * v) / det, (ax * v - u * ay) / det};
  };
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (float sx : {o.x, o.x + fAncho})
    for (float sy : {o.y, o.y + fAlto}) {
      const TVector2 p = mundo(sx, sy);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  const float k = std::sqrt(10.0f), cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float w = (x1 - x0) * k, h = (y1 - y0) * k, dx = w / kColumnas, dy = h / kFilas, r = 0.45f * std::min(dx, dy);
  sectormap::Mapa mapa;
  mapa.nombre = "HEXAGONOS";
  for (int i = 0; i < kColumnas; ++i)
    for (int j = 0; j < kFilas; ++j) {
      sectormap::Sector s;
      s.flags = 0x1;
      const float mx = cx - w / 2 + (float(i) + 0.5f) * dx, my = cy - h / 2 + (float(j) + 0.5f) * dy;
      for (int v = 0; v < 6; ++v) {
        const float a = float(v) * 3.14159265f / 3.0f;
        s.vertices.push_back({mx + r * std::cos(a), my + r * std::sin(a), 0});
      }
      mapa.sectores.push_back(std::move(s));
    }
  return mapa;
}

Datos& LosDatos() {
  // Made once and kept for the program's life (it holds surfaces that cannot move).
  static Datos* d = [] {
    InicializaBase();
    auto* p = new Datos();
    Datos& r = *p;
    r.mision = std::make_unique<prueba::MisionVisores>();
    r.mision->Construye(TInfoVisor{0, 400, 300, 0, 1});
    r.visor = r.mision->g->GetVisor(0);
    r.s.CreaOffscreen(r.dd.get(), 400, 300, true, 16, 0xF800, 0x07E0, 0x001F);
    r.mundo = std::make_unique<CMundo>();
    // The surface's 400 x 300 pixels are this much of the camera's plane.
    const float z = r.visor->GetZoom();
    r.mundo->m_pMapasSectores = CargaMapaEscrito(Campo(*r.visor->GetProyeccion(), r.visor->GetOrigen(), 400 / z, 300 / z),
                                                 "hexagonos.sec").release();
    g_pMundo = r.mundo.get();
    const CMapaSectores* m = g_pMundo->GetMapaSectores(0);
    const TPunto2F o = r.visor->GetOrigen();
    for (uint32_t i = 0; m && i < m->GetNumSectores(); ++i) {
      const TPunto2F p = r.visor->GetProyeccion()->MundoAPantalla(m->GetSectorPorIndice(i)->m_vCentro);
      const float x = (p.x - o.x) * r.visor->GetZoom(), y = (p.y - o.y) * r.visor->GetZoom();
      if (x >= 0 && x < 400 && y >= 0 && y < 300) ++r.iEnPantalla;
    }
    return p;
  }();
  return *d;
}

void BM_Traza0(benchmark::State& st) {
  Datos& d = LosDatos();
  GEContextoGrafico ctx;
  ctx.Init(&d.s);
  for (auto _ : st) {
    TrazaSectores(0, ctx, *d.visor, TRAZA_SECTORES);
    benchmark::ClobberMemory();
  }
  st.counters["en_pantalla"] = d.iEnPantalla;
}
BENCHMARK(BM_Traza0);

void BM_Traza2(benchmark::State& st) {
  Datos& d = LosDatos();
  GEContextoGrafico ctx;
  ctx.Init(&d.s);
  for (auto _ : st) {
    TrazaSectores3D(0, ctx, *d.visor, TRAZA_SECTORES_3D);
    FinTrazasVisor(ctx, *d.visor);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Traza2);

// The viewer pixel of a world point, as the traces take it.
TPunto2F Pixel(const Datos& d, const TVector3& p) {
  const TPunto2F q = d.visor->GetProyeccion()->MundoAPantalla(p), o = d.visor->GetOrigen();
  return {(q.x - o.x) * d.visor->GetZoom(), (q.y - o.y) * d.visor->GetZoom()};
}

TVector3 Inicio(const CLadoSector& l) { return {l.m_pPunto1->x, l.m_pPunto1->y, l.m_fAltura1}; }
TVector3 Fin(const CLadoSector& l) { return {l.m_pPunto2->x, l.m_pPunto2->y, l.m_fAltura2}; }

// The same corners projected and the same four lines a side drawn, for the sectors whose centre
// is near the screen (the least an outline trace must do).
void BM_ProyectaYLineas(benchmark::State& st) {
  Datos& d = LosDatos();
  GEContextoGrafico ctx;
  ctx.Init(&d.s);
  const CMapaSectores* m = g_pMundo->GetMapaSectores(0);
  for (auto _ : st) {
    for (uint32_t i = 0; i < m->GetNumSectores(); ++i) {
      const CSector& s = *m->GetSectorPorIndice(i);
      const TPunto2F c = Pixel(d, s.m_vCentro);
      if (c.x < -100 || c.x > 500 || c.y < -100 || c.y > 400) continue;
      // Without neighbours a side's two floors are one: its lines are the side twice and its two
      // ends, as the trace draws them.
      for (uint32_t k = 0; k < s.m_nLados; ++k) {
        const CLadoSector& l = s.m_pLados[k];
        const TPunto2F pa = Pixel(d, Inicio(l)), pb = Pixel(d, Fin(l));
        const int32_t ax = int32_t(pa.x), ay = int32_t(pa.y), bx = int32_t(pb.x), by = int32_t(pb.y);
        ctx.Linea(ax, ay, ax, ay, 0x07FF);
        ctx.Linea(bx, by, bx, by, 0x07FF);
        ctx.Linea(ax, ay, bx, by, 0xF800);
        ctx.Linea(ax, ay, bx, by, 0x07E0);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ProyectaYLineas);

// The same corners projected and each near sector's polygon filled and outlined.
void BM_ProyectaYRellena(benchmark::State& st) {
  Datos& d = LosDatos();
  GEContextoGrafico ctx;
  ctx.Init(&d.s);
  const CMapaSectores* m = g_pMundo->GetMapaSectores(0);
  std::vector<TVector2> p;
  for (auto _ : st) {
    for (uint32_t i = 0; i < m->GetNumSectores(); ++i) {
      const CSector& s = *m->GetSectorPorIndice(i);
      const TPunto2F c = Pixel(d, s.m_vCentro);
      if (c.x < -100 || c.x > 500 || c.y < -100 || c.y > 400) continue;
      p.clear();
      for (uint32_t k = 0; k < s.m_nLados; ++k) {
        const TPunto2F q = Pixel(d, Inicio(s.m_pLados[k]));
        p.push_back({q.x, q.y});
      }
      ctx.PoligonoRelleno(uint32_t(p.size()), p.data(), 0x07E0, 1);
      // The solids' outlines, as the trace draws each polygon's border.
      for (size_t k = 0; k < p.size(); ++k) {
        const TVector2 &a = p[k], &b = p[(k + 1) % p.size()];
        ctx.Linea(int32_t(a.x), int32_t(a.y), int32_t(b.x), int32_t(b.y), 0x8000);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ProyectaYRellena);

}  // namespace

VELTA_BENCHMARK_MAIN({"sector trace 0 / project and draw the lines (time)", "BM_Traza0", "BM_ProyectaYLineas",
                      velta_bench::Measure::Time, 2.0, false},
                     {"sector trace 2 / project, fill and outline (time)", "BM_Traza2", "BM_ProyectaYRellena",
                      velta_bench::Measure::Time, 2.0, false})
