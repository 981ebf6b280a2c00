// Textured spans in cycles per pixel (plain and five-tap filtered, both texture layouts) against
// memcpy of the same row, and small polygons (10 to 16 pixels) per second, flat and textured.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
// Only differences between two reads are used. Where the macro is the constant 0, every difference
// is 0 too, so ciclos/pixel reports 0 and only the library's own timing is left.
#define VELTA_CICLOS() __rdtsc()
#else
#define VELTA_CICLOS() 0ull
#endif

#include "Base/Vectores.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EstadoSpan.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DisplayBackend.h"

namespace {

constexpr int kFila = 320;

// 8-bit texels that index 256 colours of 16 bits. The seed is fixed, so each run draws the same
// texture.
struct Textura {
  std::vector<uint8_t> texels = std::vector<uint8_t>(256 * 256);
  uint16_t paleta[256];
  Textura() {
    std::mt19937 rng(3);
    for (auto& t : texels) t = uint8_t(rng());
    for (auto& c : paleta) c = uint16_t(rng());
  }
};

Textura& LaTextura() {
  static Textura t;
  return t;
}

void SpanTexturado(benchmark::State& state) {
  const uint32_t grupo = uint32_t(state.range(0));
  // Groups 26 and 28 read the packed texture layout, 18 and 20 the linear one; each layout has its
  // own preparation call below.
  const bool empaquetado = grupo >= 26;
  Textura& t = LaTextura();
  // The span starts at fila + 1, two bytes past a 16-byte boundary, so the drawing code meets an
  // unaligned start. The two extra elements leave one spare pixel on each side of the 320.
  alignas(16) static uint16_t fila[kFila + 2];
  GEEstadoSpan& e = g_EstadoSpan;
  const FuncSpan f = SpanPoligono(grupo, 1);
  uint64_t ciclos = 0;
  for (auto _ : state) {
    // These fields are written again for each span, so no iteration depends on what the last call
    // left in the shared global state.
    e.m_uMascaraU = e.m_uMascaraV = 256;
    // The two step vectors are perpendicular and equally long (0x13A00 × -0x5400 + 0x5400 ×
    // 0x13A00 = 0), so the texture is crossed at a slant, not along one of its rows.
    e.m_iDU = 0x13A00, e.m_iDV = 0x5400, e.m_iDUDY = -0x5400, e.m_iDVDY = 0x13A00;
    if (empaquetado) PreparaSpanEmpaquetado(1);
    else PreparaSpanLineal(1);
    e.m_pTexels = t.texels.data(), e.m_pPaleta = t.paleta;
    e.m_iU = 0x123456, e.m_iV = 0x654321;
    e.m_pDestino = fila + 1, e.m_nPixeles = kFila;
    // The counter brackets f() alone: ciclos/pixel leaves the preparation out, while the library's
    // time and item rate include it.
    const uint64_t c0 = VELTA_CICLOS();
    f();
    ciclos += VELTA_CICLOS() - c0;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFila);
  state.counters["ciclos/pixel"] = double(ciclos) / (double(state.iterations()) * kFila);
}
BENCHMARK(SpanTexturado)->Arg(18)->Arg(20)->Arg(26)->Arg(28)->ArgName("grupo");

void MemcpyFila(benchmark::State& state) {
  // The destination has the same one-pixel offset as the textured span's, so both write to equally
  // aligned addresses.
  alignas(16) static uint16_t origen[kFila], destino[kFila + 2];
  uint64_t ciclos = 0;
  for (auto _ : state) {
    const uint64_t c0 = VELTA_CICLOS();
    std::memcpy(destino + 1, origen, sizeof(origen));
    ciclos += VELTA_CICLOS() - c0;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFila);
  state.counters["ciclos/pixel"] = double(ciclos) / (double(state.iterations()) * kFila);
}
BENCHMARK(MemcpyFila);

// The backend is declared first and so destroyed last, after the surface that was created from its
// raw pointer.
struct Pantalla {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD s;
  GEContextoGrafico c;
  Pantalla() {
    s.CreaOffscreen(dd.get(), 320, 240, true, 16, 0xF800, 0x07E0, 0x001F);
    c.Init(&s);
  }
};

// Quads of about 3.5 × 4 pixels (10 to 16 covered) at random positions.
std::vector<TVector2> PoligonosPequenos() {
  std::mt19937 rng(9);
  std::vector<TVector2> v;
  for (int i = 0; i < 1024; ++i) {
    // x stays below 300 and y below 220. The furthest corner is 299.5 + 4 + 0.5 = 304 by 219.25 +
    // 4 = 223.25, inside the 320 × 240 surface, so no quad crosses an edge.
    const float x = float(rng() % 300) + 0.5f, y = float(rng() % 220) + 0.25f;
    // w is 3, 3.5 or 4, which gives areas of 12, 14 or 16 pixels.
    const float w = 3.0f + float(rng() % 3) / 2, h = 4.0f;
    v.insert(v.end(), {{x, y}, {x + 0.5f, y + h}, {x + w + 0.5f, y + h}, {x + w, y}});
  }
  return v;
}

void PoligonoPequeno(benchmark::State& state) {
  const bool texturado = state.range(0) != 0;
  Pantalla p;
  const auto pts = PoligonosPequenos();
  Textura& t = LaTextura();
  GEPaleta pal;
  pal.Crea(256, 1);
  pal.SetTransformacion(nullptr);
  for (uint32_t i = 0; i < 256; ++i) pal.SetPixel(0, i, t.paleta[i]);
  GEMaterial mat;
  mat.Init(256, 256, t.texels.data(), &pal);
  // Same corner order as the quads: top left, bottom left, bottom right, top right. Changing one
  // order without the other would turn or mirror the texture.
  const TVector3 tex[4] = {{0, 0, 1}, {0, 4 << 16, 1}, {4 << 16, 4 << 16, 1}, {4 << 16, 0, 1}};
  size_t i = 0;
  for (auto _ : state) {
    const TVector2* q = &pts[i];
    if (texturado) p.c.PoligonoTexturado(4, q, tex, &mat, false, 1);
    else p.c.PoligonoRelleno(4, q, 0x1234, 1);
    // pts holds 4 × 1024 points, so stepping by 4 wraps exactly to 0 and q has four corners of one
    // quad each time.
    i = (i + 4) % pts.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(texturado ? "texturado" : "plano");
}
BENCHMARK(PoligonoPequeno)->Arg(0)->Arg(1)->ArgName("texturado");

}  // namespace
