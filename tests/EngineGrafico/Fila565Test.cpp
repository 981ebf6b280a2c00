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
