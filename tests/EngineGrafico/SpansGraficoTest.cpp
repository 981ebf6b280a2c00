/*
 * Checks the span routines of 16-bit, 8-bit and run-length graphics pixel by pixel against a
 * reference model written here. CreaFuente builds a random graphic together with the state and
 * final colour of its pixels; RefPixel predicts from those, the mode and the mask code what a
 * destination pixel must become, and the tests compare that with what the span wrote, guard pixels
 * included. Other tests cover which modes have a span, worked blend values, the run-walking scaled
 * copy and row decoding with bad offsets. The randomised tests use fixed seeds, so adding or
 * dropping one draw changes the cases that follow it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/GraficoCache.h"
#include "EngineGrafico/SpansGrafico_local.h"
#include "RLEPrueba.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

enum class Tipo { Bitmap16, Bitmap8, RLE };

// Colour arithmetic alone; transparency and mask codes are settled in RefPixel. The rounding
// depends on the routine as well as the mode: mode 4 is the exact average just for unmasked 16-bit
// bitmaps, and mode 5 the exact sum just for spans neither scaled nor masked. Values outside 1 to
// 5 blend with alfa.
uint16_t RefOperacion(Tipo t, int modo, bool escalado, bool masc, uint16_t d, uint16_t s, int alfa) {
  switch (modo) {
    case 1: return s;
    case 2: return RefResta(d, s);
    case 3: return RefMediaRapida(d, s);
    case 4: return (t == Tipo::Bitmap16 && !masc) ? RefMediaExacta(d, s) : RefMediaRapida(d, s);
    case 5: return (!escalado && !masc) ? RefSumaExacta(d, s) : RefSuma1(d, s);
    default: return RefAlfa(d, s, alfa);
  }
}

// What one source pixel leaves in d.
uint16_t RefPixel(Tipo t, int modo, bool escalado, bool masc, int estado, int codigo, uint16_t d, uint16_t s,
                  int alfa) {
  // State 0 is transparent, 1 translucent and 2 opaque, so the low bit alone tells translucent
  // from opaque below.
  if (estado == 0) return d;
  const bool transl = estado & 1;
  if (masc) {
    // Code 2 hides the pixel and code 0 draws as if there were no mask. Code 1 averages in copy
    // mode; in the other modes it falls through to the normal operation, except that scaled spans
    // of the two palette types skip the pixel in modes 3 and 4.
    if (codigo == 2) return d;
    if (codigo == 1) {
      if (escalado && (modo == 3 || modo == 4) && t != Tipo::Bitmap16) return d;
      if (modo == 1) return (escalado && t == Tipo::RLE && transl) ? d : RefMediaRapida(d, s);
    }
  }
  // Translucency changes the result in copy mode only. Modes 2 to 6 treat states 1 and 2 alike.
  if (modo == 1) return transl ? RefMediaRapida(d, s) : s;
  return RefOperacion(t, modo, escalado, masc, d, s, alfa);
}

// A graphic plus the answers the model needs for it. The struct owns the graphic, so spans get
// g.get() and must not be called after the Fuente is gone.
struct Fuente {
  Tipo tipo;
  std::unique_ptr<GEGrafico> g;
  std::vector<std::vector<int>> estado;       // [row][col]
  std::vector<std::vector<uint16_t>> color;   // [row][col] after the palette
};

constexpr uint32_t kAncho = 23, kAlto = 3;

// Fills the graphic and its expected pixels from the same draws, so both sides agree by
// construction. For the palette types color already holds paleta[index], which means the span must
// be called with that same palette.
Fuente CreaFuente(Tipo t, std::mt19937& rng, const uint16_t* paleta) {
  Fuente f{t, nullptr, {}, {}};
  if (t == Tipo::RLE) {
    auto rle = std::make_unique<GEBitmapRLE>();
    std::vector<FilaRLE> filas;
    std::vector<uint8_t> datos;
    for (uint32_t y = 0; y < kAlto; ++y) filas.push_back(CreaFilaRLE(rng, kAncho, 1, 5, y == 1));
    for (auto& fr : filas) datos.insert(datos.end(), fr.bytes.begin(), fr.bytes.end());
    rle->Crea(kAncho, kAlto, uint32_t(datos.size()));
    uint32_t off = 0;
    for (uint32_t y = 0; y < kAlto; ++y) {
      // Rows have different lengths in bytes, so each one is found through its byte offset into
      // the joined data: rows of 12, 9 and 14 bytes would start at 0, 12 and 21.
      rle->m_pFilas[y] = off;
      off += uint32_t(filas[y].bytes.size());
      std::vector<uint16_t> c;
      for (uint32_t v : filas[y].valor) c.push_back(paleta[v]);
      f.estado.push_back(filas[y].estado);
      f.color.push_back(c);
    }
    std::memcpy(rle->m_pPixeles, datos.data(), datos.size());
    EXPECT_TRUE(rle->FilasValidas());
    f.g = std::move(rle);
    return f;
  }
  auto bm = std::make_unique<GEBitmap>();
  const bool b16 = t == Tipo::Bitmap16;
  bm->Crea(kAncho, kAlto, b16 ? 16 : 8);
  for (uint32_t y = 0; y < kAlto; ++y) {
    // Plain bitmaps have no transparent or translucent pixels, so the whole row gets state 2.
    f.estado.emplace_back(kAncho, 2);
    f.color.emplace_back();
    for (uint32_t x = 0; x < kAncho; ++x) {
      const uint32_t v = rng();
      if (b16) {
        reinterpret_cast<uint16_t*>(bm->m_pPixeles)[y * kAncho + x] = uint16_t(v);
        f.color[y].push_back(uint16_t(v));
      } else {
        bm->m_pPixeles[y * kAncho + x] = uint8_t(v);
        f.color[y].push_back(paleta[v & 0xFF]);
      }
    }
  }
  f.g = std::move(bm);
  return f;
}

struct Tabla {
  Tipo tipo;
  const EntradaSpanGrafico* entradas;
  int modosPorGrupo;
  const char* nombre;
};

}  // namespace

// Every entry of every table against the reference model: all modes, plain/scaled/masked,
// both destination alignments, random start columns, counts, steps, masks and alphas.
TEST(SpansGrafico, CadaEntradaCoincideConElModelo) {
  std::mt19937 rng(1234);
  uint16_t paleta[256];
  for (auto& p : paleta) p = uint16_t(rng());
  const Tabla tablas[] = {{Tipo::Bitmap16, TablaSpansBitmap16, 7, "Bitmap16"},
                          {Tipo::Bitmap8, TablaSpansBitmap8, 7, "Bitmap8"},
                          {Tipo::RLE, TablaSpansRLE, 6, "RLE"}};
  for (const Tabla& tabla : tablas) {
    for (int grupo = 0; grupo < 4; ++grupo) {
      const bool escalado = grupo & 1, masc = grupo & 2;
      // Slot 0 of a group is left out because modes count from 1. The table is flat, with the
      // group as the high part of the index: run-length mode 2 in group 3 (scaled and masked) is
      // entry 2 + 6 * 3 = 20.
      for (int modo = 1; modo < tabla.modosPorGrupo; ++modo) {
        const EntradaSpanGrafico& e = tabla.entradas[modo + tabla.modosPorGrupo * grupo];
        ASSERT_TRUE(escalado ? e.pfEscalado != nullptr : e.pfNormal != nullptr) << tabla.nombre << grupo << modo;
        for (int prueba = 0; prueba < 60; ++prueba) {
          Fuente f = CreaFuente(tabla.tipo, rng, paleta);
          // The alpha runs from 0 to 32 inclusive, both ends being valid weights.
          const uint32_t fila = rng() % kAlto, alineado = rng() & 1, alfa = rng() % 33;
          // The 4-byte alignment makes the two start cases real: buf + 2 lies on a 4-byte boundary
          // and buf + 3 does not. The pixels before dst and after the span act as guards.
          alignas(4) uint16_t buf[64];
          for (auto& b : buf) b = uint16_t(rng());
          uint16_t antes[64];
          std::memcpy(antes, buf, sizeof buf);
          uint16_t* dst = buf + 2 + alineado;
          uint8_t mascara[64];
          for (auto& m : mascara) m = uint8_t(rng() % 3);
          const std::string donde = std::string(tabla.nombre) + " grupo " + std::to_string(grupo) + " modo " +
                                    std::to_string(modo) + " prueba " + std::to_string(prueba);
          std::vector<int> esperado(64, -1);  // source column per destination pixel, -1 untouched
          std::vector<int> indiceMasc(64, 0);
          if (!escalado) {
            const uint32_t col = rng() % kAncho;
            // Bitmaps cut the count themselves; run-length spans get it clipped by the caller.
            const int32_t n = tabla.tipo == Tipo::RLE ? int32_t(1 + rng() % (kAncho - col)) : int32_t(rng() % 30);
            e.pfNormal(f.g.get(), fila, dst, n, col, paleta, masc ? mascara : nullptr, alfa);
            // Unscaled spans take one mask code per destination pixel. The column test stops the
            // expectation at the row's end, where bitmap spans must stop too.
            for (int32_t k = 0; k < n && col + k < kAncho; ++k) esperado[k] = int(col + k), indiceMasc[k] = k;
          } else {
            // Steps and positions are 16.16 fixed point. The step goes from a quarter of a source
            // pixel to just under 3.25, and x can start anywhere inside the row, fraction
            // included.
            const uint32_t paso = 0x4000 + rng() % 0x30000;
            const uint32_t x = (rng() % (kAncho * 65536)) ;
            int32_t n = int32_t(rng() % 40);
            // Run-length spans need a count that stays inside the row, so it is cut until the last
            // sampled column fits. With x at column 22 and a step of 0x8000, columns 22, 22, 23
            // come up, and n ends at 2.
            if (tabla.tipo == Tipo::RLE)
              while (n > 0 && ((x + uint64_t(n - 1) * paso) >> 16) >= kAncho) --n;
            e.pfEscalado(f.g.get(), fila, dst, n, x, paso, paleta, masc ? mascara : nullptr, alfa);
            for (int32_t k = 0; k < n; ++k) {
              const uint64_t c = (x + uint64_t(k) * paso) >> 16;
              if (c >= kAncho) break;
              // Scaled spans index the mask by source column relative to the first one, not by
              // destination pixel. From x = 0x28000 with step 0x8000 the columns are 2, 3, 3 and
              // the mask entries 0, 1, 1.
              esperado[k] = int(c), indiceMasc[k] = int(c - (x >> 16));
            }
          }
          // Starts two pixels before the span and runs well past its end, so a stray write on
          // either side fails as clearly as a wrong colour.
          for (int k = -2; k < 58; ++k) {
            const uint16_t d = antes[2 + alineado + k];
            uint16_t quiero = d;
            if (k >= 0 && esperado[k] >= 0) {
              const int c = esperado[k];
              quiero = RefPixel(tabla.tipo, modo, escalado, masc, f.estado[fila][c], mascara[indiceMasc[k]], d,
                                f.color[fila][c], int(alfa));
            }
            ASSERT_EQ(dst[k], quiero) << donde << " k=" << k;
          }
        }
      }
    }
  }
}

TEST(SpansGrafico, CopiaEspejoDelRLE) {
  std::mt19937 rng(5);
  uint16_t paleta[256];
  for (auto& p : paleta) p = uint16_t(rng());
  for (int prueba = 0; prueba < 200; ++prueba) {
    Fuente f = CreaFuente(Tipo::RLE, rng, paleta);
    const uint32_t fila = rng() % kAlto, col = rng() % kAncho;
    const int32_t n = int32_t(1 + rng() % (kAncho - col));
    uint16_t buf[40], antes[40];
    for (auto& b : buf) b = uint16_t(rng());
    std::memcpy(antes, buf, sizeof buf);
    // Mode 1 with bit 0x100 added selects the mirrored copy, which exists only for plain unmasked
    // run-length spans.
    const SpanGrafico s = f.g->GetFuncionSpan(0x101, 0, false, false);
    ASSERT_TRUE(s);
    s(f.g.get(), fila, buf + 4, n, col, paleta, nullptr);
    for (int k = 0; k < 40; ++k) {
      uint16_t quiero = antes[k];
      const int i = k - 4;
      if (i >= 0 && i < n) {
        // The destination runs backwards through the source: with col = 4 and n = 3, pixels 0, 1,
        // 2 show columns 6, 5, 4. The span still covers the same n destination pixels.
        const int c = int(col) + (n - 1 - i);
        quiero = RefPixel(Tipo::RLE, 1, false, false, f.estado[fila][c], 0, antes[k], f.color[fila][c], 0);
      }
      ASSERT_EQ(buf[k], quiero) << prueba << " k=" << k;
    }
  }
  // A one-pixel mirrored span writes exactly one pixel.
  Fuente f = CreaFuente(Tipo::RLE, rng, paleta);
  uint16_t tres[3] = {1, 1, 1};
  const SpanGrafico s = f.g->GetFuncionSpan(0, 0, false, false);  // entry 0: the mirrored copy
  s(f.g.get(), 0, tres + 1, 1, 0, paleta, nullptr);
  EXPECT_EQ(tres[0], 1);
  EXPECT_EQ(tres[2], 1);
}

TEST(SpansGrafico, SeleccionDeFunciones) {
  GEBitmap vacio, b16, b8, b32;
  b16.Crea(4, 4, 16);
  b8.Crea(4, 4, 8);
  b32.Crea(4, 4, 32);
  // A depth of 24 bits is refused with 1. The bitmap is then created again, so the checks below do
  // not depend on what the refused call left behind.
  EXPECT_EQ(b16.Crea(4, 4, 24), 1);
  b16.Crea(4, 4, 16);
  GEBitmapRLE rle, rleVacio;
  rle.Crea(4, 1, 8);
  for (uint32_t modo = 0; modo < 16; ++modo)
    for (int g = 0; g < 4; ++g) {
      const bool esc = g & 1, masc = g & 2;
      EXPECT_FALSE(vacio.GetFuncionSpan(modo, 0, esc, masc));
      EXPECT_FALSE(rleVacio.GetFuncionSpan(modo, 0, esc, masc));
      EXPECT_FALSE(b32.GetFuncionSpan(modo, 0, esc, masc));
      EXPECT_EQ(bool(b16.GetFuncionSpan(modo, 0, esc, masc)), modo >= 1 && modo <= 6);
      EXPECT_EQ(bool(b8.GetFuncionSpan(modo, 0, esc, masc)), modo >= 1 && modo <= 6);
      // Run-length graphics have no alpha mode 6. Their mode 0 answers only in the plain unmasked
      // group.
      EXPECT_EQ(bool(rle.GetFuncionSpan(modo, 0, esc, masc)), (modo >= 1 && modo <= 5) || (modo == 0 && g == 0));
      EXPECT_EQ(bool(rle.GetFuncionSpan(modo | 0x100, 0, esc, masc)), modo == 1 && g == 0);
    }
  // The alpha travels with each span: a later selection does not change an earlier one.
  const SpanGrafico a = b16.GetFuncionSpan(6, 8, false, false);
  const SpanGrafico b = b16.GetFuncionSpan(6, 24, false, false);
  EXPECT_EQ(a.uAlfa, 8u);
  EXPECT_EQ(b.uAlfa, 24u);
  reinterpret_cast<uint16_t*>(b16.m_pPixeles)[0] = 0xFFFF;
  uint16_t d = 0;
  // Drawn after b was selected with alpha 24; the result must still be that of 8.
  a(&b16, 0, &d, 1, 0, nullptr, nullptr);
  EXPECT_EQ(d, RefAlfa(0, 0xFFFF, 8));
}

TEST(SpansGrafico, EjemplosDeModos) {
  GEBitmap b;
  b.Crea(1, 1, 16);
  uint16_t& s = reinterpret_cast<uint16_t*>(b.m_pPixeles)[0];
  // Equal colours 0x0841 stay unchanged under the exact average of mode 4, while mode 3 halves
  // each source first and loses the low bits, leaving 0x0040. Mode 5 saturates 31 + 1 at 31 in the
  // top field. Mode 2 takes the source from the destination, clamping 0 - 1 to 0 and turning 31
  // into 30.
  struct Caso {
    uint32_t modo;
    uint16_t src, d, r;
  } casos[] = {{4, 0x0841, 0x0841, 0x0841}, {3, 0x0841, 0x0841, 0x0040}, {5, 0xF800, 0x0800, 0xF800},
               {2, 0x0800, 0x0000, 0x0000}, {2, 0x0800, 0xF800, 0xF000}};
  for (const Caso& c : casos) {
    s = c.src;
    uint16_t d = c.d;
    b.GetFuncionSpan(c.modo, 0, false, false)(&b, 0, &d, 1, 0, nullptr, nullptr);
    EXPECT_EQ(d, c.r) << c.modo;
  }
}

// The scaled unmasked copy that walks the runs in source order draws what the general scaled
// span draws, in both run formats: steps from a quarter of a source pixel to three (and 0),
// spans from column 0, from inside, from the last column, spans running past the row's end
// (shown as the last column), runs up to 255 long and a row of one transparent run.
TEST(SpansGrafico, CopiaEscaladaComoLaGeneral) {
  std::mt19937 rng(31);
  uint16_t paleta[256];
  for (auto& c : paleta) c = uint16_t(rng());
  const struct {
    uint32_t ancho, maxRun;
    bool vacia;  // the middle row: one transparent run
  } formas[] = {{1, 5, false}, {7, 5, false}, {29, 5, false}, {64, 20, false}, {255, 255, true}, {300, 255, false},
                {600, 255, false}, {40, 5, true}};
  const uint32_t pasos[] = {0x4000, 46811, 0xFFFF, 0x10000, 0x10001, 0x18000, 0x30000, 0};
  for (const auto& forma : formas)
    for (uint32_t bytes : {1u, 2u}) {
      std::vector<uint8_t> datos;
      std::vector<uint32_t> inicio;
      for (uint32_t y = 0; y < 3; ++y) {
        inicio.push_back(uint32_t(datos.size()));
        // One row holding a single transparent run: its length, then three zero counts for the
        // other runs of the cycle. The 16-bit form stores the low byte first, and the high byte is
        // 0 because the widths used here fit in one byte.
        if (y == 1 && forma.vacia) {
          datos.push_back(uint8_t(forma.ancho));
          if (bytes == 2) datos.push_back(0);
          for (int k = 0; k < 3; ++k) datos.insert(datos.end(), bytes, 0);
          continue;
        }
        const FilaRLE f = CreaFilaRLE(rng, forma.ancho, bytes, forma.maxRun, y == 2);
        datos.insert(datos.end(), f.bytes.begin(), f.bytes.end());
      }
      GEGraficoCache cache;
      GEBitmapRLE rle;
      GEGrafico* g = &cache;
      if (bytes == 2) {
        ASSERT_EQ(cache.Reserva(forma.ancho, 3, uint32_t(datos.size())), 0);
      } else {
        ASSERT_EQ(rle.Crea(forma.ancho, 3, uint32_t(datos.size())), 0);
        g = &rle;
      }
      std::memcpy(g->m_pFilas, inicio.data(), inicio.size() * 4);
      std::memcpy(g->m_pPixeles, datos.data(), datos.size());
      const auto general = bytes == 2 ? spans::SpanRLEEsc<spans::FuenteRLE16, spans::Op::Copia, false, false, false>
                                      : spans::SpanRLEEsc<spans::FuenteRLE8, spans::Op::Copia, false, false, false>;
      const auto copia =
          bytes == 2 ? spans::SpanRLEEscCopia<spans::FuenteRLE16> : spans::SpanRLEEscCopia<spans::FuenteRLE8>;
      const uint32_t ultima = forma.ancho - 1;
      // With the last column as ultima, the final start has the largest fraction, so even a tiny
      // step leaves the row at once.
      const uint32_t desde[] = {0, 0x8000, (ultima / 2) << 16 | 0x1234, ultima << 16, ultima << 16 | 0xFFFF};
      for (uint32_t paso : pasos)
        for (uint32_t x : desde)
          for (uint32_t fila = 0; fila < 3; ++fila) {
            // Up to the row's end and a little past it.
            const uint64_t hastaElFin = paso ? ((uint64_t(forma.ancho) << 16) - x + paso - 1) / paso : 20;
            // The number of destination pixels whose column lies in the row, rounded up. Width 7
            // from x = 0 with step 0x18000 gives 5, for columns 0, 1, 3, 4 and 6. A step of 0
            // never reaches the end, so a fixed 20 is used.
            const int32_t alFin = int32_t(std::min<uint64_t>(hastaElFin, 700));
            for (int32_t n : {1, alFin, int32_t(std::min<uint64_t>(hastaElFin + 6, 700))}) {
              // Four random guard pixels lie on each side. Both buffers start equal, so comparing
              // them whole also catches skipped pixels and writes outside the span.
              std::vector<uint16_t> quiero(size_t(n) + 8), tengo;
              for (auto& c : quiero) c = uint16_t(rng());
              tengo = quiero;
              general(g, fila, quiero.data() + 4, n, x, paso, paleta, nullptr, 0);
              copia(g, fila, tengo.data() + 4, n, x, paso, paleta, nullptr, 0);
              ASSERT_EQ(tengo, quiero) << "width " << forma.ancho << " bytes " << bytes << " step " << paso
                                       << " x " << x << " row " << fila << " n " << n;
            }
          }
    }
}

TEST(GraficoRLE, TransparenciaYDecodificacion) {
  // Row: transparent 0, translucent 2 (5, 6), opaque 1 (7), translucent 0, transparent 2.
  const uint8_t datos[] = {0, 2, 5, 6, 1, 7, 0, 2};
  GEBitmapRLE g;
  ASSERT_EQ(g.Crea(5, 1, sizeof datos), 0);
  g.m_pFilas[0] = 0;
  std::memcpy(g.m_pPixeles, datos, sizeof datos);
  EXPECT_TRUE(g.FilasValidas());
  const bool esperado[] = {false, false, false, true, true};
  for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(g.EsTransparente(x, 0), esperado[x]) << x;
  // Coordinates outside the 5 by 1 graphic count as transparent.
  EXPECT_TRUE(g.EsTransparente(5, 0));
  EXPECT_TRUE(g.EsTransparente(0, 1));
  uint8_t fila[4];
  // Decodes four pixels of row 0 from column 1, starting in the middle of the translucent run.
  // Transparent pixels come out as 0.
  g.DecodificaFila(fila, 0, 1, 4);
  EXPECT_EQ(fila[0], 6);
  EXPECT_EQ(fila[1], 7);
  EXPECT_EQ(fila[2], 0);
  EXPECT_EQ(fila[3], 0);
  // A row that runs out of data or points past it is refused.
  g.m_pFilas[0] = 6;
  // From offset 6 only the bytes 0 and 2 are left: no transparent pixels, then a translucent run
  // of 2 whose colours would lie past the data.
  EXPECT_FALSE(g.FilasValidas());
  EXPECT_TRUE(g.EsTransparente(1, 0));  // bounded walk: no read past the data
  g.m_pFilas[0] = 100;
  EXPECT_FALSE(g.FilasValidas());
  GEBitmap bm;
  bm.Crea(2, 1, 16);
  uint8_t ceros[4] = {1, 1, 1, 1};
  // Two 16-bit pixels take four bytes, so the last 1 must be overwritten too.
  bm.DecodificaFila(ceros, 0, 0, 2);
  EXPECT_EQ(ceros[3], 0);
}

}  // namespace VELTA_UNICO
