/*
 * Checks the textured spans against a slow per-pixel model, and pins a few addresses and colours
 * by hand. Input reaches a span through the global g_EstadoSpan: each test writes the sizes and
 * steps, calls PreparaSpanLineal or PreparaSpanEmpaquetado, then sets the texels, palette, start,
 * destination and count, and calls the span, which takes no arguments. The main test keeps a copy
 * of the buffers from before the run, works out from it what every entry should hold, and compares
 * the colour and both depth buffers, including entries outside the run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EngineGrafico/EstadoSpan.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// A W × H texture of random indices in both layouts, and a random palette.
struct Textura {
  uint32_t W, H;
  // Both layouts give a row 256 bytes whatever W is; columns from W on stay 0, so a span that
  // fails to wrap u tends to show up as wrong colours.
  std::vector<uint8_t> lineal, empaquetada;
  uint16_t paleta[256];

  Textura(uint32_t w, uint32_t h, std::mt19937& rng)
      : W(w), H(h), lineal(256 * h), empaquetada(256 * std::max(h, 8u)) {
    // Rows from h up to 7 exist only in the packed copy. They are read back from lineal, which
    // works because y ascends and row y % h is already filled.
    for (uint32_t y = 0; y < std::max(h, 8u); ++y)
      for (uint32_t x = 0; x < w; ++x) {
        const uint8_t t = uint8_t(rng());
        if (y < h) lineal[y * 256 + x] = t;
        // The packed copy repeats the rows of a short texture up to 8.
        const uint32_t yy = y < h ? y : y % h;
        // Packed bytes go in bands of 8 rows (2048 bytes), and within a band each column is 8
        // consecutive bytes. Texel (3, 9) is therefore 2048 + 24 + 1 = 2073.
        empaquetada[((y >> 3) << 11) + (x << 3) + (y & 7)] = y < h ? t : lineal[yy * 256 + x];
      }
    for (auto& c : paleta) c = uint16_t(rng());
  }
  // The model's lookup: u and v are 16.16 fixed point, and the masks wrap them, so W and H must be
  // powers of two. With W = 64, u = 0x410000 is column 65 & 63 = 1. Negative positions wrap the
  // same way as unsigned values.
  uint16_t Color(uint32_t u, uint32_t v) const {
    return paleta[lineal[((v >> 16) & (H - 1)) * 256 + ((u >> 16) & (W - 1))]];
  }
  // Takes four taps, one step before and after the centre along each of the two step pairs. Each
  // channel averages the taps first and then averages that with the centre, truncating both times;
  // merging the divisions into one could change the low bit.
  uint16_t Filtrado(uint32_t u, uint32_t v, int32_t fx, int32_t gx, int32_t fy, int32_t gy) const {
    const uint16_t c[4] = {Color(u - fx, v - gx), Color(u + fx, v + gx), Color(u - fy, v - gy), Color(u + fy, v + gy)};
    Rgb s{0, 0, 0};
    for (uint16_t p : c) s.r += Separa(p).r, s.g += Separa(p).g, s.b += Separa(p).b;
    const Rgb centro = Separa(Color(u, v));
    return Junta(Rgb{(centro.r + s.r / 4) / 2, (centro.g + s.g / 4) / 2, (centro.b + s.b / 4) / 2});
  }
};

// What a textured variant does per pixel.
struct Variante {
  int grupo;
  // Group numbers overlap between the two tables (11 appears in both), so this flag is needed to
  // tell them apart.
  bool z32;  // group of TablaSpansZ32
  bool empaquetada, filtro, pares;
  // Masc draws where the mask byte is not 2 and Masc2 where it is. The three Z32 tests compare
  // alike and differ in what a passing pixel stores: Z32E the whole word, Z32P nothing, Z32A the
  // upper half only.
  enum { Nada, Z16, Masc, Masc2, Z32E, Z32P, Z32A } prueba;
};

const Variante kVariantes[] = {
    {10, false, false, false, false, Variante::Masc},  {11, false, false, false, false, Variante::Masc2},
    {12, false, false, true, false, Variante::Masc},   {13, false, false, true, false, Variante::Masc2},
    {18, false, false, false, true, Variante::Nada},   {19, false, false, false, true, Variante::Z16},
    {20, false, false, true, false, Variante::Nada},   {21, false, false, true, false, Variante::Z16},
    {26, false, true, false, true, Variante::Nada},    {27, false, true, false, true, Variante::Z16},
    {28, false, true, true, false, Variante::Nada},    {29, false, true, true, false, Variante::Z16},
    {1, true, false, false, false, Variante::Z32E},    {3, true, false, true, false, Variante::Z32E},
    {5, true, false, false, false, Variante::Z32P},    {7, true, false, true, false, Variante::Z32P},
    {9, true, false, false, false, Variante::Z32A},    {11, true, false, true, false, Variante::Z32A},
};

// The 32-bit table holds five consecutive entries per group and modes count from 1, so group 3 in
// mode 2 is entry 3 * 5 + 2 - 1 = 16.
FuncSpan Span(const Variante& v, int modo) {
  return v.z32 ? TablaSpansZ32[v.grupo * 5 + modo - 1] : SpanPoligono(v.grupo, modo);
}

}  // namespace

// Every textured variant and mode against the model, on both alignments, random runs and
// textures of several sizes. Steps are multiples of 4 so that the packed layout, which drops the
// two lowest fraction bits, reads the same texels as the linear one.
TEST(SpansTexturados, CadaVarianteCoincideConElModelo) {
  std::mt19937 rng(7);
  // The 8 × 4 texture is shorter than a packed band, so it exercises the repeated rows; the
  // one-texel width makes every u wrap to column 0.
  const uint32_t tamanos[][2] = {{64, 32}, {256, 256}, {8, 4}, {1, 16}};
  for (const auto& tam : tamanos) {
    const Textura tex(tam[0], tam[1], rng);
    for (const Variante& var : kVariantes) {
      for (int modo = 1; modo <= 5; ++modo) {
        const FuncSpan f = Span(var, modo);
        ASSERT_NE(f, nullptr) << var.grupo << " " << modo;
        for (int prueba = 0; prueba < 40; ++prueba) {
          Tramo r;
          for (auto& p : r.pix) p = uint16_t(rng());
          for (auto& z : r.z16) z = uint16_t(rng() % 2000);
          for (auto& z : r.z32) z = rng() % 2000 | (rng() << 16);
          for (auto& m : r.masc) m = uint8_t(rng() % 3);
          const Tramo antes = r;
          const uint32_t alin = rng() & 1;
          // Lengths run from -3 to 36, and zero or negative ones must draw nothing. The longest
          // run from the furthest start ends before entry 39, leaving untouched entries on both
          // sides among the 48 compared.
          const int32_t n = int32_t(rng() % 40) - 3;
          const auto paso = [&] { return int32_t(rng() % 0x40000) * 4 - 0x80000; };
          GEEstadoSpan& e = g_EstadoSpan;
          // The mask fields are given the full sizes, not size minus one, and are rewritten along
          // with the steps before each set-up call.
          e.m_uMascaraU = tex.W, e.m_uMascaraV = tex.H;
          e.m_iDU = paso(), e.m_iDV = paso(), e.m_iDUDY = paso(), e.m_iDVDY = paso();
          if (var.empaquetada) PreparaSpanEmpaquetado(1);
          else PreparaSpanLineal(1);
          e.m_pTexels = var.empaquetada ? tex.empaquetada.data() : tex.lineal.data();
          e.m_pPaleta = tex.paleta;
          // Starts are multiples of 4 as well; otherwise the low bits would survive in every
          // position of the run and the two layouts could part.
          const uint32_t u0 = rng() & ~3u, v0 = rng() & ~3u;
          e.m_iU = int32_t(u0), e.m_iV = int32_t(v0);
          e.m_pDestino = r.pix + 2 + alin;
          e.m_pZ = r.z16 + 2 + alin;
          e.m_pZ32 = r.z32 + 2 + alin;
          e.m_nPixeles = n;
          const bool masc = var.prueba == Variante::Masc || var.prueba == Variante::Masc2;
          if (masc) {
            // For masked spans the depth fields carry a 16.16 index into the mask. It starts in
            // byte 0 and moves between half a byte and just under one and a half per pixel, so
            // bytes get both repeated and skipped.
            e.m_iZ = int32_t(rng() % 0x10000), e.m_iDZ = 0x8000 + int32_t(rng() % 0x10000);
            e.m_pMascara = r.masc;
          } else {
            e.m_iZ = int32_t(rng() % 2000) | (var.z32 ? int32_t(rng() << 16) : 0);
            e.m_iDZ = int32_t(rng() % 41) - 20;
          }
          e.m_iDZ2 = 2 * e.m_iDZ;
          // Taken before the span runs, since the model needs the run's starting depth and must
          // not depend on what the span leaves in the shared state.
          const int32_t iz0 = e.m_iZ, idz = e.m_iDZ, du = e.m_iDU, dv = e.m_iDV;
          f();
          const std::string donde = std::string(var.z32 ? "Z32 " : "") + "grupo " + std::to_string(var.grupo) +
                                    " modo " + std::to_string(modo) + " n " + std::to_string(n) + " W " +
                                    std::to_string(tex.W);
          for (int i = 0; i < 48; ++i) {
            // Turns a buffer index into a pixel number of the run; anything outside 0 to n - 1
            // must keep its earlier contents.
            const int k = i - 2 - int(alin);
            uint16_t pix = antes.pix[i], z16 = antes.z16[i];
            uint32_t z32 = antes.z32[i];
            if (k >= 0 && k < n) {
              const int32_t z = iz0 + k * idz;
              bool pasa = true;
              switch (var.prueba) {
                case Variante::Nada: break;
                // This compare is signed at full width, so a depth that has stepped below 0
                // passes: -10 beats any stored value and is written as 65526.
                case Variante::Z16: pasa = z < int32_t(z16); break;
                case Variante::Masc: pasa = r.masc[z >> 16] != 2; break;
                case Variante::Masc2: pasa = r.masc[z >> 16] == 2; break;
                // Here only the low halves count, unsigned. A depth of 10 stepped by -20 becomes
                // 0xFFF6 in the low half and fails against stored depths below 2000, while the
                // borrow carries on into the upper half.
                default: pasa = (uint32_t(z) & 0xFFFF) < (z32 & 0xFFFF);
              }
              if (pasa) {
                if (var.prueba == Variante::Z16) z16 = uint16_t(z);
                if (var.prueba == Variante::Z32E) z32 = uint32_t(z);
                if (var.prueba == Variante::Z32A) z32 = (z32 & 0xFFFF) | (uint32_t(z) & 0xFFFF0000u);
                const uint32_t u = u0 + uint32_t(k * du), v = v0 + uint32_t(k * dv);
                const uint16_t c = var.filtro ? tex.Filtrado(u, v, e.m_iDU, e.m_iDV, e.m_iDUDY, e.m_iDVDY)
                                              : tex.Color(u, v);
                // The paired reference applies only without a test: groups 19 and 27 are flagged
                // too, but are modelled pixel by pixel.
                pix = RefModo(modo, pix, c, var.pares && var.prueba == Variante::Nada);
              }
            }
            ASSERT_EQ(r.pix[i], pix) << donde << " i=" << i;
            ASSERT_EQ(r.z16[i], z16) << donde << " i=" << i;
            ASSERT_EQ(r.z32[i], z32) << donde << " i=" << i;
          }
        }
      }
    }
  }
}

TEST(SpansTexturados, ModosTresYCuatroCompartenFuncion) {
  for (int grupo : {10, 11, 12, 13, 18, 19, 20, 21, 26, 27, 28, 29})
    EXPECT_EQ(SpanPoligono(grupo, 3), SpanPoligono(grupo, 4)) << grupo;
  // Checks that even groups of the 32-bit table have no mode 1 entry; kVariantes uses only odd
  // groups there, so Span never returns one of these nulls.
  for (int grupo = 0; grupo < 12; grupo += 2) EXPECT_EQ(TablaSpansZ32[grupo * 5], nullptr);
}

namespace {

// One pixel of span `grupo`, mode 1, reading a texture where only `byte` is set.
uint16_t UnPixel(int grupo, uint32_t W, uint32_t H, int32_t u, int32_t v, uint32_t byte, int32_t du = 0) {
  static std::vector<uint8_t> texels;
  texels.assign(256 * 256, 0);
  texels[byte] = 1;
  static uint16_t paleta[256] = {0, 0xABCD};
  alignas(4) uint16_t pix[2] = {0x1111, 0x1111};
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uMascaraU = W, e.m_uMascaraV = H;
  e.m_iDU = du, e.m_iDV = 0, e.m_iDUDY = e.m_iDVDY = 0;
  if (grupo == 26) PreparaSpanEmpaquetado(0);
  else PreparaSpanLineal(0);
  e.m_pTexels = texels.data(), e.m_pPaleta = paleta;
  e.m_iU = u, e.m_iV = v;
  e.m_pDestino = pix, e.m_nPixeles = du ? 2 : 1;
  SpanPoligono(grupo, 1)();
  return du ? pix[1] : pix[0];
}

}  // namespace

// In the 4-row case, wrapping at 4 would read byte 1 and give 0 instead of the marked byte 5. In
// the carry case, 0xFFFC + 4 = 0x10000 is column 1, whose top row is byte 8.
TEST(SpansTexturados, DireccionDelTexel) {
  // Linear, wrapping: column 200 & 63 = 8, row 40 & 31 = 8.
  EXPECT_EQ(UnPixel(18, 64, 32, 200 << 16, 40 << 16, 8 * 256 + 8), 0xABCD);
  // Packed: texel (5, 10) is byte (1 << 11) + 40 + 2.
  EXPECT_EQ(UnPixel(26, 64, 64, 5 << 16, 10 << 16, 2090), 0xABCD);
  // Packed, 4 rows: row 5 is not row 1 (rows wrap at 8).
  EXPECT_EQ(UnPixel(26, 64, 4, 0, 5 << 16, 5), 0xABCD);
  // A packed fraction carry crosses the gap bits: from 0xFFFC one step of 4 reaches column 1...
  EXPECT_EQ(UnPixel(26, 64, 64, 0xFFFC, 0, 1 << 3, 4), 0xABCD);
  // ...while a step below 4 does not move the packed coordinate.
  EXPECT_EQ(UnPixel(26, 64, 64, 0xFFFC, 0, 0, 3), 0xABCD);
}

TEST(SpansTexturados, FiltroDeCincoTomas) {
  std::vector<uint8_t> texels(256 * 256, 0);
  uint16_t paleta[256] = {0x0000, 0xFFFF, 0x1234};
  texels[10 * 256 + 10] = 1;  // the centre; its four neighbours are 0
  alignas(4) uint16_t pix[2] = {};
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uMascaraU = e.m_uMascaraV = 256;
  // Whole-texel steps put the taps at columns 9 and 11 of row 10 and at rows 9 and 11 of column
  // 10, all index 0.
  e.m_iDU = 0x10000, e.m_iDV = 0, e.m_iDUDY = 0, e.m_iDVDY = 0x10000;
  PreparaSpanLineal(1);
  e.m_pTexels = texels.data(), e.m_pPaleta = paleta;
  e.m_iU = 10 << 16, e.m_iV = 10 << 16, e.m_pDestino = pix, e.m_nPixeles = 1;
  SpanPoligono(20, 1)();
  // The taps average 0, so each centre channel is halved and truncated: 31 gives 15, 63 gives 31
  // and 31 gives 15, which packs to 0x7BEF.
  EXPECT_EQ(pix[0], 0x7BEF);
  std::fill(texels.begin(), texels.end(), 2);  // all five equal
  // Only the position, destination and count are set again; the steps, set-up and pointers carry
  // over from the first run. Five equal colours must come back unchanged, as no division then
  // loses a remainder.
  e.m_iU = 10 << 16, e.m_iV = 10 << 16, e.m_pDestino = pix, e.m_nPixeles = 1;
  SpanPoligono(20, 1)();
  EXPECT_EQ(pix[0], 0x1234);
}

}  // namespace VELTA_UNICO
