// The row kernels of every variant this processor runs (vectors of 16 and 8 pixels and the
// portable pairs) against the per-channel model, over lengths and alignments that leave every
// kind of head and tail.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EngineGrafico/Fila565_local.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

constexpr size_t kMargen = 4;
constexpr size_t kPixeles = 600;

TEST(Fila565, CadaVarianteSumaComoElModelo) {
  std::mt19937 rng(565);
  ASSERT_FALSE(VariantesFila565().empty());
  for (const TVarianteFila565& v : VariantesFila565()) {
    for (int prueba = 0; prueba < 400; ++prueba) {
      // Up to several whole vectors of the widest variant, and several of its four-line steps,
      // after a head of any length up to a vector's.
      const size_t n = rng() % 560;
      const size_t alineado = 2 * (rng() % 16);  // pixels: the colour form needs 4-byte alignment
      const size_t salto = rng() % 3;            // the source form takes any
      alignas(64) uint16_t buf[kPixeles];
      alignas(64) uint8_t fuente[2 * kPixeles];
      for (auto& p : buf) p = uint16_t(rng());
      for (auto& b : fuente) b = uint8_t(rng());
      const uint32_t par = rng();
      uint16_t antes[kPixeles];
      std::memcpy(antes, buf, sizeof buf);
      const std::string donde = std::string(v.szNombre) + " n " + std::to_string(n) + " prueba " + std::to_string(prueba);

      uint16_t* d = buf + kMargen + alineado;
      v.pfSumaColor(d, par, n);
      for (size_t i = 0; i < kPixeles; ++i) {
        const ptrdiff_t k = ptrdiff_t(i) - (d - buf);
        const uint16_t c = uint16_t(k & 1 ? par >> 16 : par);
        const uint16_t quiero = k >= 0 && size_t(k) < n ? RefSumaExacta(antes[i], c) : antes[i];
        ASSERT_EQ(buf[i], quiero) << donde << " color i=" << i;
      }

      std::memcpy(buf, antes, sizeof buf);
      d = buf + kMargen + rng() % 3;
      v.pfSuma(d, fuente + salto, n);
      for (size_t i = 0; i < kPixeles; ++i) {
        const ptrdiff_t k = ptrdiff_t(i) - (d - buf);
        uint16_t s = 0;
        if (k >= 0) std::memcpy(&s, fuente + salto + 2 * size_t(k), 2);
        const uint16_t quiero = k >= 0 && size_t(k) < n ? RefSumaExacta(antes[i], s) : antes[i];
        ASSERT_EQ(buf[i], quiero) << donde << " fuente i=" << i;
      }
    }
  }
}

// The exact average and the doubling, every variant against the per-channel model and the plain
// definition, over lengths and alignments that leave every kind of head and tail.
TEST(Fila565, CadaVarianteMediaYDuplicaComoElModelo) {
  std::mt19937 rng(2565);
  for (const TVarianteFila565& v : VariantesFila565()) {
    for (int prueba = 0; prueba < 400; ++prueba) {
      const size_t n = rng() % 90;
      uint16_t buf[128], fuente[128], antes[128];
      for (auto& p : buf) p = uint16_t(rng());
      for (auto& p : fuente) p = uint16_t(rng());
      std::memcpy(antes, buf, sizeof buf);
      const std::string donde = std::string(v.szNombre) + " n " + std::to_string(n) + " prueba " + std::to_string(prueba);
      const size_t od = kMargen + rng() % 4, os = rng() % 4;
      v.pfMedia(buf + od, fuente + os, n);
      for (size_t i = 0; i < 128; ++i) {
        const ptrdiff_t k = ptrdiff_t(i) - ptrdiff_t(od);
        const uint16_t quiero = k >= 0 && size_t(k) < n ? RefMediaExacta(antes[i], fuente[os + size_t(k)]) : antes[i];
        ASSERT_EQ(buf[i], quiero) << donde << " media i=" << i;
      }
      std::memcpy(buf, antes, sizeof buf);
      v.pfDuplica(buf + od, fuente + os, n);
      for (size_t i = 0; i < 128; ++i) {
        const ptrdiff_t k = ptrdiff_t(i) - ptrdiff_t(od);
        const uint16_t quiero = k >= 0 && size_t(k) < n ? fuente[os + size_t(k) / 2] : antes[i];
        ASSERT_EQ(buf[i], quiero) << donde << " duplica i=" << i;
      }
    }
  }
}

// A row widened by steps below one pixel, every variant against the definition: source rows sized
// exactly to their last pixel (the sanitizer sees a load past them), steps from barely above one
// pixel down to a sixteenth, lengths that leave partial blocks and pairs.
TEST(Fila565, CadaVarianteAmpliaComoLaDefinicion) {
  std::mt19937 rng(1565);
  const uint32_t pasos[] = {0xFFFF, 0xF000, 0xCCCC, 0xAAAA, 0x8001, 0x7FFF, 0x5555, 0x2000, 0x1000, 0x0001};
  for (const TVarianteFila565& v : VariantesFila565())
    for (const uint32_t paso : pasos)
      for (int prueba = 0; prueba < 60; ++prueba) {
        const size_t n = rng() % 200;
        const uint32_t x16 = rng() % 0x80000;
        const size_t ancho = n ? size_t((uint64_t(x16) + uint64_t(n - 1) * paso) >> 16) + 1 + rng() % 3 : rng() % 3;
        std::vector<uint16_t> fuente(ancho), buf(n + 2 * kMargen);
        for (auto& p : fuente) p = uint16_t(rng());
        for (auto& p : buf) p = uint16_t(rng());
        const std::vector<uint16_t> antes = buf;
        TPlanAmplia565 plan;
        ASSERT_TRUE(PreparaAmplia565(plan, n, x16, paso, ancho)) << paso << " n " << n;
        v.pfAmplia(buf.data() + kMargen, fuente.data(), plan);
        for (size_t i = 0; i < buf.size(); ++i) {
          const ptrdiff_t k = ptrdiff_t(i) - ptrdiff_t(kMargen);
          const uint16_t quiero =
              k >= 0 && size_t(k) < n ? fuente[(uint64_t(x16) + uint64_t(k) * paso) >> 16] : antes[i];
          ASSERT_EQ(buf[i], quiero) << v.szNombre << " paso " << paso << " x16 " << x16 << " n " << n << " i " << i;
        }
      }
}

TEST(Fila565, PlanDeAmpliacionRechazaLoQueNoCabe) {
  TPlanAmplia565 plan;
  ASSERT_TRUE(PreparaAmplia565(plan, 40, 0, 0xC000, 30));
  EXPECT_EQ(plan.indices.size(), 40u);
  struct Caso {
    size_t n;
    uint32_t x16, paso;
    size_t ancho;
  } const casos[] = {
      {40, 0, 0, 30},                      // no step
      {40, 0, 0x10000, 60},                // one pixel or more is not a widening
      {40, 0, 0xC000, 29},                 // the last source pixel, 29, past a row of 29
      {40, 0x10000, 0xC000, 30},           // the same, the row's start past its first pixel
      {2, 0xFFFFFFF0u, 0x20, 0x10000},     // positions past 32 bits
      {0x20000, 0x80000000u, 0xFFFF, 1u << 20},  // the same over a long row
  };
  for (const Caso& c : casos) {
    EXPECT_FALSE(PreparaAmplia565(plan, c.n, c.x16, c.paso, c.ancho)) << c.n << " " << c.x16 << " " << c.paso;
    EXPECT_TRUE(plan.indices.empty() && plan.bases.empty() && plan.mascaras.empty());
  }
  // Nothing to draw is a plan of nothing.
  EXPECT_TRUE(PreparaAmplia565(plan, 0, 0, 0x8000, 0));
}

TEST(Fila565, RellenaPorParesSinSalirse) {
  std::mt19937 rng(1);
  for (size_t n = 0; n < 70; ++n) {
    alignas(4) uint16_t buf[80];
    for (auto& p : buf) p = 0xABCD;
    RellenaFila565(buf + 2, 0x12345678u, n);
    for (size_t i = 0; i < 80; ++i) {
      const bool dentro = i >= 2 && i < 2 + n;
      ASSERT_EQ(buf[i], dentro ? ((i - 2) & 1 ? 0x1234 : 0x5678) : 0xABCD) << "n " << n << " i " << i;
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
