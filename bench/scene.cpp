// Scene rendering against its natural baselines, with the ratios printed at the end:
//   depth sort of 150 entities vs projecting them (goal <= 3x);
//   delta mask rows over 256 x 256 (spans <= 3x, cells <= 4x memset), depth-mask rows (<= 4x);
//   the 640 x 480 background: 1:1 dump <= 4x memcpy and <= 1.5x its blocks decoded straight into
//   the frame, magnified twice <= 4x, blended <= 1.5x opaque.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <random>
#include <vector>

#include "Ratios.h"
#include "TurnoAlterno.h"

#include "Base/GestorFicheros.h"
#include "Base/Lista.h"
#include "Base/Memoria.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/CeldaFondo.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "EngineGrafico/ListaMascaras.h"
#include "EngineGrafico/MascaraGrafica.h"
#include "EngineGrafico/MascaraGraficaDelta.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DebugOutput.h"
#include "Platform/DisplayBackend.h"
#include "veltatool/fcde_writer.h"

namespace {

// Times three parts of scene drawing beside simpler work of the same size, then hands pairs of
// benchmark names to the closing table, which sets a limit on each ratio. The inputs live in three
// fixtures, Entidades, Mascaras and Fondo, held as function statics: the first benchmark to ask
// builds one before its timed loop starts, and later ones reuse it. Benchmarks of a group also
// write to the same output, g_Fila for mask rows and Fondo's b for most of the background, so they
// touch the same memory. The debug sink is emptied during static initialisation, before any
// fixture exists.
const bool g_bSilencio = (platform::set_debug_output_sink([](std::string_view) {}), true);

// ---- Depth sort ----
struct Entidades {
  // visor keeps the address of cam, so an Entidades must stay where it was built; copying or
  // moving one would leave visor pointing into the old object.
  GECamara cam;
  TRegistroVisor visor;
  CLista<GEEntidadVisual*> lista{EOrigenNodos::Heap};
  std::vector<std::unique_ptr<GEEntidadVisual>> es;
  Entidades() {
    cam.Init(0x10000000u, 0x20000000u, {0, 0, 0});
    visor = {0x10000000u, 0x20000000u, &cam};
    // The fixed seed gives the same positions and angles on each run with the same library, so
    // figures can be compared between runs.
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> pos(0, 600);
    for (int i = 0; i < 150; ++i) {
      auto e = std::make_unique<GEEntidadVisual>();
      e->Reset();
      // Every fifth entity is a four-sided prism and the rest are cylinders: i = 0, 5, ..., 145
      // makes 30 prisms and 120 cylinders.
      if (i % 5 == 0) {
        e->m_Volumen.SetPoligono(4, nullptr);
        e->m_Volumen.m_pPuntos[0] = {-10, -6}, e->m_Volumen.m_pPuntos[1] = {10, -6};
        e->m_Volumen.m_pPuntos[2] = {10, 6}, e->m_Volumen.m_pPuntos[3] = {-10, 6};
        e->m_Volumen.SetAltura(20);
      } else {
        e->m_Volumen.SetCilindro(6, 30);
      }
      e->m_vPosVolumen = {pos(rng), pos(rng), 0};
      e->m_iAngulo = uint32_t(rng());
      // The list takes the raw pointer while es takes ownership. Moving the unique_ptr on the next
      // line, or a later growth of es, leaves the entity at the same address, so the list's
      // pointers hold.
      lista.Anade(e.get());
      es.push_back(std::move(e));
    }
  }
};

Entidades& LasEntidades() {
  static Entidades e;
  return e;
}

// The baseline projects each entity into its own comparable, as the sort does (one shared
// comparable would reallocate a prism's edges after every cylinder).
void BM_Proyecta150(benchmark::State& st) {
  Entidades& e = LasEntidades();
  // Made once outside the timed loop, so storage a comparable gains in the first round can serve
  // the following ones.
  std::vector<GEComparable> c(e.es.size());
  for (auto _ : st)
    for (size_t i = 0; i < e.es.size(); ++i) {
      const GEEntidadVisual& x = *e.es[i];
      benchmark::DoNotOptimize(x.m_Volumen.Proyecta(c[i], x.m_vPosVolumen, x.m_iAngulo, e.visor, nullptr));
    }
}
BENCHMARK(BM_Proyecta150);

void BM_OrdenaLista150(benchmark::State& st) {
  Entidades& e = LasEntidades();
  const TRectVista visor{-2000, -2000, 4000, 4000};
  for (auto _ : st) {
    // Cleared before each sort so that no round starts with the marks left by the one before. The
    // clearing is inside the timed loop and counts towards the sort's figure.
    for (auto& x : e.es) x->m_uComparablesValidos = 0;
    TListaOrdenada r = OrdenaLista(e.lista, 0, e.visor, &visor);
    benchmark::DoNotOptimize(r.pCabeza);
  }
}
BENCHMARK(BM_OrdenaLista150);

// The two above turn about, 20 of each a turn: the ratio's figure (each side's work as above).
void BM_OrdenaListaTurnoAlterno(benchmark::State& st) {
  Entidades& e = LasEntidades();
  const TRectVista visor{-2000, -2000, 4000, 4000};
  // Both lambdas capture by reference, so c, visor and e must outlive the call to TimeTurnAbout;
  // as locals of this function they do.
  std::vector<GEComparable> c(e.es.size());
  const auto ordena = [&] {
    for (auto& x : e.es) x->m_uComparablesValidos = 0;
    TListaOrdenada r = OrdenaLista(e.lista, 0, e.visor, &visor);
    benchmark::DoNotOptimize(r.pCabeza);
  };
  const auto proyecta = [&] {
    for (size_t i = 0; i < e.es.size(); ++i) {
      const GEEntidadVisual& x = *e.es[i];
      benchmark::DoNotOptimize(x.m_Volumen.Proyecta(c[i], x.m_vPosVolumen, x.m_iAngulo, e.visor, nullptr));
    }
  };
  velta_bench::TimeTurnAbout(st, 20, ordena, proyecta);
}
// Manual time makes the library report the durations the helper sets instead of its own clock, and
// adds "/manual_time" to the benchmark's name, which the table at the end has to spell out.
BENCHMARK(BM_OrdenaListaTurnoAlterno)->UseManualTime();

// ---- Mask rows ----
std::vector<uint8_t> Antigua(const std::vector<std::vector<uint8_t>>& g) {
  std::vector<uint8_t> offs, runs;
  for (const auto& fila : g) {
    const uint32_t o = uint32_t(runs.size());
    for (int b = 0; b < 4; ++b) offs.push_back(uint8_t(o >> (8 * b)));
    // The phases stand for the values 0, 1, 2, 1 in turn, and only lengths are stored. A value out
    // of turn is reached through zero-length runs: the row 0 0 2 2 2 becomes 2, 0, 3. A value
    // above 2 matches no phase and the search for it would not end.
    int fase = 0;
    for (size_t x = 0; x < fila.size();) {
      while ((fase == 2 ? 2 : fase & 1) != fila[x]) runs.push_back(0), fase = (fase + 1) & 3;
      // A length must fit in one byte, so a longer run is cut at 255 and the phases go full circle
      // to resume it: 256 zeros become 255, 0, 0, 0, 1.
      size_t n = 1;
      while (x + n < fila.size() && fila[x + n] == fila[x] && n < 255) ++n;
      runs.push_back(uint8_t(n));
      x += n;
      fase = (fase + 1) & 3;
    }
  }
  offs.insert(offs.end(), runs.begin(), runs.end());
  return offs;
}

struct Mascaras {
  GEMascaraGraficaDelta spans, celdas;
  // The depth mask is given a pointer into this vector, so it must not be resized or replaced once
  // the constructor has run.
  std::vector<uint16_t> prof = std::vector<uint16_t>(256 * 256);
  GEMascaraProfundidad profundidad;
  Mascaras() {
    // Slanted shapes with soft edges (spans win) and a checker of 8 x 8 cells (cells win).
    std::vector<std::vector<uint8_t>> a(256, std::vector<uint8_t>(256, 0)), b = a;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        // The pattern repeats every 128 columns and slides one column right every two rows. Adding
        // 256 keeps the left side of the remainder positive without changing it: x = 0, y = 255
        // gives 129 % 128 = 1.
        const int c = (x - y / 2 + 256) % 128;
        // Each band is 69 pixels of 2 with a single pixel of 1 on either side, at c = 20 and c =
        // 90.
        a[size_t(y)][size_t(x)] = c == 20 || c == 90 ? 1 : (c > 20 && c < 90 ? 2 : 0);
        // Cells whose column and row add up to a multiple of 3 change value at each pixel along a
        // row, which makes runs of one pixel; the others are flat 1 or 2. Cell (1, 0) is all 1,
        // while cell (0, 0) starts 0, 1, 2, 0.
        b[size_t(y)][size_t(x)] = (((x >> 3) + (y >> 3)) % 3 == 0) ? uint8_t((x + y) % 3) : uint8_t(((x >> 3) + (y >> 3)) % 3);
      }
    const std::pair<const std::vector<std::vector<uint8_t>>*, GEMascaraGraficaDelta*> pares[] = {{&a, &spans},
                                                                                                  {&b, &celdas}};
    for (const auto& par : pares) {
      // The packed bytes and the old mask both stay alive until the conversion and Prepara are
      // over.
      const std::vector<uint8_t> d = Antigua(*par.first);
      GEMascaraGrafica vieja;
      vieja.Carga({0, 0, 256, 256}, d.data(), uint32_t(d.size()));
      ConvierteMascara(vieja, *par.second);
      par.second->Prepara(0, {0, 0, 256, 256});
    }
    // Multiplicative hashing gives scattered depths that are the same on each run; the cast keeps
    // bits 16 to 31 of the product, so i = 0, 1, 2 give 0, 40503, 15470.
    for (size_t i = 0; i < prof.size(); ++i) prof[i] = uint16_t(i * 2654435761u >> 16);
    profundidad.Init({prof.data(), 256, 256}, 0, 0, 30000, 1.0f, 128, 10, 10);
    profundidad.Prepara({0, 0, 256, 256});
  }
};

Mascaras& LasMascaras() {
  static Mascaras m;
  return m;
}

uint8_t g_Fila[256 * 256];

void BM_Memset256x256(benchmark::State& st) {
  for (auto _ : st)
    for (int y = 0; y < 256; ++y) {
      std::memset(g_Fila + y * 256, y & 3, 256);
      // Makes the compiler treat memory as read here, so it cannot drop a memset whose bytes the
      // next round overwrites.
      benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memset256x256);

void BM_FilasMascaraSpans(benchmark::State& st) {
  Mascaras& m = LasMascaras();
  for (auto _ : st)
    for (int y = 0; y < 256; ++y) m.spans.DibujaFila(0, y, 0, 256, g_Fila + y * 256);
}
BENCHMARK(BM_FilasMascaraSpans);

void BM_FilasMascaraCeldas(benchmark::State& st) {
  Mascaras& m = LasMascaras();
  for (auto _ : st)
    for (int y = 0; y < 256; ++y) m.celdas.DibujaFila(0, y, 0, 256, g_Fila + y * 256);
}
BENCHMARK(BM_FilasMascaraCeldas);

// Shared by the lone benchmark and the one that takes turns, so that both time exactly the same
// rows.
void FilasProfundidad(Mascaras& m) {
  for (int y = 0; y < 256; ++y) m.profundidad.DibujaFila(y, 0, 256, g_Fila + y * 256, 0);
}

void BM_FilasProfundidad(benchmark::State& st) {
  Mascaras& m = LasMascaras();
  for (auto _ : st) FilasProfundidad(m);
}
BENCHMARK(BM_FilasProfundidad);

// The two above turn about, 100 of each a turn: the depth-mask line's figure (apart, the same
// binary read 4.0 to 7.1 us a repetition for the rows in one run).
void BM_FilasProfundidadTurnoAlterno(benchmark::State& st) {
  Mascaras& m = LasMascaras();
  const auto memset = [] {  // BM_Memset256x256's
    for (int y = 0; y < 256; ++y) {
      std::memset(g_Fila + y * 256, y & 3, 256);
      benchmark::ClobberMemory();
    }
  };
  velta_bench::TimeTurnAbout(st, 100, [&] { FilasProfundidad(m); }, memset);
}
BENCHMARK(BM_FilasProfundidadTurnoAlterno)->UseManualTime();

// ---- Background ----
struct Fondo {
  // Members are destroyed in reverse order, so the context goes before its surface and the surface
  // before the display, and both caches go before the block source they were initialised with.
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD sup;
  GEContextoGrafico ctx;
  FuenteBloquesDinamica fuente;
  GECacheFondo normal, ampliada;
  // a is the source of the memcpy baseline and b the frame that it and the Vuelca and decoding
  // benchmarks write.
  std::vector<uint16_t> a = std::vector<uint16_t>(640 * 480), b = a;
  Fondo() {
    InicializaBase();
    sup.CreaOffscreen(dd.get(), 640, 480, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
    std::mt19937 rng(7);
    std::vector<uint8_t> yuv(320);
    for (auto& x : yuv) x = uint8_t(rng());
    // A 1024 x 768 picture of random, fully present cells.
    std::vector<uint8_t> r;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) r.push_back(uint8_t(v >> (8 * i)));
    };
    // The picture record opens with four words, then a 16-bit index for each of its 16 x 12 cells,
    // here simply in order. A cell covers 64 x 64 pixels, hence 1024 / 64 and 768 / 64.
    u32(0), u32(1024), u32(768), u32(0);
    for (uint16_t i = 0; i < 16 * 12; ++i) r.push_back(uint8_t(i)), r.push_back(uint8_t(i >> 8));
    // Blocks of a picture: random lumas, a few luma ranges and chroma values (as painted
    // pictures have), so that the colour rows in use stay few.
    for (int c = 0; c < 16 * 12; ++c) {
      // Eight bytes of ones give one set bit to each of the cell's 64 blocks. With 14 words a
      // block, a cell takes 8 + 64 * 56 = 3,592 bytes.
      for (int k = 0; k < 8; ++k) r.push_back(0xFF);
      for (int b = 0; b < 64; ++b) {
        uint32_t w[14];
        const uint32_t g = uint32_t(c + b / 8) % 3 + 6;  // neighbouring quadrants in a few luma ranges
        // Four 4-bit fields, g twice and g + 1 twice, with g from 6 to 8: g = 6 gives 0x6677.
        w[0] = g << 12 | g << 8 | (g + 1) << 4 | (g + 1);
        uint64_t bits[3] = {0, 0, 0};  // 160 chroma bits from the top
        for (int e = 0; e < 16; ++e) {
          // Sixteen 10-bit values, the same for each four in a row, from six choices: 0, 163, ...
          // 815, all below 1,024.
          const uint64_t q = uint64_t((c + b + e / 4) % 6) * 163;
          for (int k = 0; k < 10; ++k)
            if (q >> (9 - k) & 1) {
              // Counted from the top bit of bits[0], so a value may straddle two elements: e = 6
              // covers bits 60 to 69, four in bits[0] and six in bits[1].
              const int bit = e * 10 + k;
              bits[bit / 64] |= uint64_t(1) << (63 - bit % 64);
            }
        }
        // The 160 bits fill five words, high half first; only the top half of bits[2] is used.
        w[1] = uint32_t(bits[0] >> 32), w[2] = uint32_t(bits[0]), w[3] = uint32_t(bits[1] >> 32);
        w[4] = uint32_t(bits[1]), w[5] = uint32_t(bits[2] >> 32);
        for (int k = 6; k < 14; ++k) w[k] = rng();
        for (uint32_t x : w) u32(x);
      }
    }
    // Streamed from its container, as in a mission; the file can go once it is open.
    std::string error;
    const std::vector<uint8_t> fcde = veltatool::fcde_container(yuv, veltatool::FcdeVistas{{r}}, error);
    // A random number in the name keeps two runs at the same time from sharing a file.
    const std::string nombre = "velta_bench_scene_" + std::to_string(std::random_device{}()) + ".FCDE";
    const std::filesystem::path ruta = std::filesystem::temp_directory_path() / nombre;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is registered below.
    std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(fcde.data()), std::streamsize(fcde.size()));
    CGestorFicheros ficheros;
    ficheros.Init((std::filesystem::temp_directory_path().string() + "/").c_str());
    // The local manager takes the global's place only while the source registers its file. The
    // former pointer is put back before ficheros goes out of scope, so the global is not left
    // pointing at a dead object.
    CGestorFicheros* anterior = std::exchange(g_pGestorFicheros, &ficheros);
    fuente.Init();
    fuente.RegistraFichero(0, nombre.c_str(), nullptr);
    g_pGestorFicheros = anterior;
    std::filesystem::remove(ruta);
    const std::pair<GECacheFondo*, float> caches[] = {{&normal, 1.0f}, {&ampliada, 2.0f}};
    for (const auto& par : caches) {
      par.first->Init(&fuente, 640, 480, 1);
      par.first->SetVista(0, 0, par.second, false);
      // Each pass sleeps until the source has nothing pending, so no request made here is still in
      // flight when a benchmark starts timing.
      for (int i = 0; i < 2; ++i) {
        par.first->Actualiza(100, 60, false);
        fuente.PideBloques(par.first);
        fuente.ProcesaPeticiones();
        while (fuente.GetPendientes() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
};

Fondo& ElFondo() {
  static Fondo f;
  return f;
}

void BM_Memcpy640x480(benchmark::State& st) {
  Fondo& f = ElFondo();
  for (auto _ : st) {
    // Two bytes a pixel: 307,200 pixels, 614,400 bytes.
    std::memcpy(f.b.data(), f.a.data(), f.a.size() * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy640x480);

void BM_VuelcaNormal640x480(benchmark::State& st) {
  Fondo& f = ElFondo();
  // The view starts at (100, 60), four pixels into a block both ways, so blocks are cut at its
  // edges, unlike in the aligned decoding below.
  for (auto _ : st) f.normal.VuelcaNormal(f.b.data(), 640, 100, 60, 640, 480, false);
}
BENCHMARK(BM_VuelcaNormal640x480);

// The work VuelcaNormal cannot skip, without its clipping, cell look-ups or cut blocks: the
// 80 x 60 blocks of a 640 x 480 view (block-aligned) decoded through the colour table straight
// into the frame, a cell's run of blocks at a time.
void BM_DecodificaBloques640x480(benchmark::State& st) {
  Fondo& f = ElFondo();
  const CTablasColorYUV* tablas = f.fuente.GetTablasColor(0);
  const uint16_t* tabla = tablas ? tablas->GetTabla(false) : nullptr;
  constexpr int32_t kBx = 12, kBy = 7, kAncho = 80, kAlto = 60;  // the view at (96, 56), in blocks
  // The view's blocks 12 to 91 lie in cells 1 to 11, so eleven pointers are needed: one more than
  // 80 / 8, because the view does not start on a cell boundary.
  const uint8_t* celdas[kAncho / 8 + 1];
  if (!tabla || !f.normal.GetFilaCeldas(celdas, kBy >> 3, kBx >> 3, (kBx + kAncho - 1) >> 3)) {
    st.SkipWithError("no colour table or cells");
    return;
  }
  for (auto _ : st) {
    for (int32_t by = kBy; by < kBy + kAlto; ++by) {
      if ((by & 7) == 0) f.normal.GetFilaCeldas(celdas, by >> 3, kBx >> 3, (kBx + kAncho - 1) >> 3);
      uint16_t* fila = f.b.data() + ptrdiff_t(by - kBy) * 8 * 640;
      for (int32_t i = kBx; i < kBx + kAncho;) {
        // Each run ends at the next cell boundary or at the view's edge. From block 12 the runs
        // are 4 blocks, nine times 8, and a last 4, which add up to 80.
        const int32_t j = std::min(kBx + kAncho, (i & ~7) + 8);
        // Cells are indexed from the view's first one and pixels from its left edge: i = 16 reads
        // celdas[1] and writes from pixel 32.
        celda_fondo::DecodificaSeguidos(celda_fondo::Bloque(celdas[(i >> 3) - (kBx >> 3)], uint32_t(by & 7), uint32_t(i & 7)),
                                        size_t(j - i), tabla, fila + 8 * (i - kBx), 640);
        i = j;
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DecodificaBloques640x480);

void BM_VuelcaAmpliado640x480(benchmark::State& st) {
  Fondo& f = ElFondo();
  for (auto _ : st) f.ampliada.VuelcaAmpliado(f.b.data(), 640, 100, 60, 640, 480, false);
}
BENCHMARK(BM_VuelcaAmpliado640x480);

void BM_DibujaNormal640x480(benchmark::State& st) {
  Fondo& f = ElFondo();
  for (auto _ : st) f.normal.DibujaNormal(&f.ctx, -100, -60, false);
}
BENCHMARK(BM_DibujaNormal640x480);

void BM_DibujaMezclaNormal640x480(benchmark::State& st) {
  Fondo& f = ElFondo();
  // Takes the same arguments as the opaque benchmark above, so the ratio between the two shows the
  // cost of blending.
  for (auto _ : st) f.normal.DibujaMezclaNormal(&f.ctx, -100, -60, false);
}
BENCHMARK(BM_DibujaMezclaNormal640x480);

}  // namespace

using velta_bench::Measure;
// Entries find their benchmarks by name, so renaming a function means changing its strings here
// too. Two entries also name a benchmark that takes turns, whose figure is the one meant for the
// ratio.
VELTA_BENCHMARK_MAIN({"OrdenaLista 150 / Proyecta 150 (time)", "BM_OrdenaLista150", "BM_Proyecta150", Measure::Time, 3.0,
                      false, nullptr, "BM_OrdenaListaTurnoAlterno/manual_time"},
                     {"span mask rows / memset (time)", "BM_FilasMascaraSpans", "BM_Memset256x256", Measure::Time, 3.0,
                      false},
                     {"cell mask rows / memset (time)", "BM_FilasMascaraCeldas", "BM_Memset256x256", Measure::Time, 4.0,
                      false},
                     {"depth-mask rows / memset (time)", "BM_FilasProfundidad", "BM_Memset256x256", Measure::Time, 4.0,
                      false, nullptr, "BM_FilasProfundidadTurnoAlterno/manual_time"},
                     {"VuelcaNormal 640x480 / memcpy (time)", "BM_VuelcaNormal640x480", "BM_Memcpy640x480", Measure::Time,
                      4.0, false},
                     {"VuelcaNormal 640x480 / its blocks decoded (time)", "BM_VuelcaNormal640x480",
                      "BM_DecodificaBloques640x480", Measure::Time, 1.5, false},
                     {"VuelcaAmpliado m = 2 / memcpy (time)", "BM_VuelcaAmpliado640x480", "BM_Memcpy640x480",
                      Measure::Time, 4.0, false},
                     {"blended / opaque 1:1 (time)", "BM_DibujaMezclaNormal640x480", "BM_DibujaNormal640x480",
                      Measure::Time, 1.5, false})
