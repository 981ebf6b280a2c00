// The filtered copy-mode spans of the 32-bit depth buffer against the template spans they stand
// for, on random runs: every filter level, steps from a fraction of a texel to anything, stored
// words on both sides of the run's depths, and polygons whose palette row is rewritten in place
// or changes between rows already seen.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "EngineGrafico/SpansZ32_local.h"

namespace VELTA_UNICO {

namespace {

constexpr int kMargen = 8, kMaxPixeles = 120;

struct Caso {
  uint32_t W, H, filtro;
  int32_t du, dv, dudy, dvdy, dz;
  uint32_t u, v, iz;
  int32_t n;
};

int32_t Paso(std::mt19937& rng, int regimen) {
  switch (regimen) {
    case 0: return int32_t(rng() % 0x20000) - 0x10000;
    case 1: return int32_t(rng() % 0x200000) - 0x100000;
    default: return int32_t(rng());
  }
}

Caso CasoAleatorio(std::mt19937& rng) {
  Caso c;
  c.W = 1u << (rng() % 9), c.H = 1u << (rng() % 9);
  c.filtro = 1 + rng() % 4;
  const int regimen = int(rng() % 3);
  c.du = Paso(rng, regimen), c.dv = Paso(rng, regimen), c.dudy = Paso(rng, regimen), c.dvdy = Paso(rng, regimen);
  // Depth in the low half and a shade above it, as the model words carry them.
  c.dz = int32_t(rng() % 81) - 40 + (rng() % 2 ? int32_t(rng() % 0x40000) << 16 : 0);
  c.iz = (rng() % 3000) | (rng() << 17);
  c.u = rng(), c.v = rng();
  c.n = rng() % 6 == 0 ? int32_t(rng() % 4) - 1 : int32_t(rng() % kMaxPixeles);
  return c;
}

struct Resultado {
  std::vector<uint16_t> pix;
  std::vector<uint32_t> z;
  int32_t u = 0, v = 0, iz = 0;
  ptrdiff_t destino = 0, z32 = 0;
  bool operator==(const Resultado&) const = default;
};

Resultado Fondo(std::mt19937& rng) {
  Resultado r;
  r.pix.resize(kMaxPixeles + 2 * kMargen), r.z.resize(kMaxPixeles + 2 * kMargen);
  for (auto& p : r.pix) p = uint16_t(rng());
  for (auto& z : r.z) z = rng() % 4 ? (rng() % 3500) | (rng() << 16) : 0xFFFFu;
  return r;
}

void Prepara(const Caso& c, const uint8_t* tex, const uint16_t* paleta) {
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uMascaraU = c.W, e.m_uMascaraV = c.H;
  e.m_iDU = c.du, e.m_iDV = c.dv, e.m_iDUDY = c.dudy, e.m_iDVDY = c.dvdy;
  e.m_pTexels = tex, e.m_pPaleta = paleta;
  e.m_iDZ = c.dz;
  PreparaSpanLineal(c.filtro);
}

void Corre(FuncSpan f, const Caso& c, Resultado& r) {
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_iU = int32_t(c.u), e.m_iV = int32_t(c.v), e.m_iZ = int32_t(c.iz);
  e.m_pDestino = r.pix.data() + kMargen, e.m_pZ32 = r.z.data() + kMargen;
  e.m_nPixeles = c.n;
  f();
  r.u = e.m_iU, r.v = e.m_iV, r.iz = e.m_iZ;
  r.destino = e.m_pDestino - r.pix.data(), r.z32 = e.m_pZ32 - r.z.data();
}

std::vector<uint16_t> PaletaAleatoria(std::mt19937& rng) {
  std::vector<uint16_t> p(256);
  for (auto& x : p) x = uint16_t(rng());
  return p;
}

}  // namespace

TEST(SpansZ32, CadaSpanComoSuPlantilla) {
  std::mt19937 rng(133);
  for (const TParSpanZ32& par : ParesSpanZ32Filtrado()) {
    for (int prueba = 0; prueba < 2000; ++prueba) {
      const Caso c = CasoAleatorio(rng);
      std::vector<uint8_t> tex(256 * c.H);
      const uint32_t distintos = rng() % 3 ? 256 : 3;
      for (auto& t : tex) t = uint8_t(rng() % distintos);
      const std::vector<uint16_t> paleta = PaletaAleatoria(rng);
      const Resultado antes = Fondo(rng);
      Resultado quiero = antes, tengo = antes;
      Prepara(c, tex.data(), paleta.data());
      Corre(par.pfPlantilla, c, quiero);
      Prepara(c, tex.data(), paleta.data());
      Corre(par.pfRapido, c, tengo);
      ASSERT_TRUE(tengo == quiero) << par.szNombre << " prueba " << prueba << " filtro " << c.filtro << " W " << c.W
                                   << " H " << c.H << " n " << c.n << " du " << c.du << " dv " << c.dv;
    }
  }
}

// Several runs of each polygon; the polygons take turns among more palette rows than are kept,
// and one row is rewritten in place (same address) before a later polygon.
TEST(SpansZ32, PaletasQueSeAlternanOSeReescriben) {
  std::mt19937 rng(4130);
  for (const TParSpanZ32& par : ParesSpanZ32Filtrado()) {
    for (int prueba = 0; prueba < 60; ++prueba) {
      std::vector<std::vector<uint16_t>> filas;
      for (int k = 0; k < 6; ++k) filas.push_back(PaletaAleatoria(rng));
      const Caso base = CasoAleatorio(rng);
      std::vector<uint8_t> tex(256 * base.H);
      for (auto& t : tex) t = uint8_t(rng());
      const Resultado antes = Fondo(rng);
      Resultado quiero = antes, tengo = antes;
      std::vector<std::vector<uint16_t>> filasA = filas, filasB = filas;
      for (int pol = 0; pol < 12; ++pol) {
        const size_t k = rng() % filas.size();
        if (pol == 7) {
          const std::vector<uint16_t> nueva = PaletaAleatoria(rng);
          filasA[k] = nueva, filasB[k] = nueva;
        }
        Caso c = base;
        c.du = Paso(rng, 1), c.dv = Paso(rng, 1), c.filtro = 1 + rng() % 4;
        std::vector<Caso> corridas;
        for (int r = 0; r < 3; ++r) {
          Caso o = c;
          o.u = rng(), o.v = rng(), o.iz = (rng() % 3000) | (rng() << 17), o.n = int32_t(rng() % kMaxPixeles);
          corridas.push_back(o);
        }
        Prepara(c, tex.data(), filasA[k].data());
        for (const Caso& o : corridas) Corre(par.pfPlantilla, o, quiero);
        Prepara(c, tex.data(), filasB[k].data());
        for (const Caso& o : corridas) Corre(par.pfRapido, o, tengo);
        ASSERT_TRUE(tengo == quiero) << par.szNombre << " prueba " << prueba << " poligono " << pol;
      }
    }
  }
}

// Every model row variant against the inline row on random runs (every filter level, steps from a
// fraction of a texel to anything, stored words on both sides of the run's depths, empty runs).
TEST(SpansZ32, CadaFilaComoLaEnLinea) {
  std::mt19937 rng(8133);
  for (const TVarianteFilaZ32& var : VariantesFilaZ32()) {
    for (int prueba = 0; prueba < 3000; ++prueba) {
      const Caso c = CasoAleatorio(rng);
      std::vector<uint8_t> tex(256 * c.H);
      for (auto& t : tex) t = uint8_t(rng());
      const std::vector<uint16_t> paleta = PaletaAleatoria(rng);
      const Resultado antes = Fondo(rng);
      Resultado quiero = antes, tengo = antes;
      Prepara(c, tex.data(), paleta.data());
      const TPoligonoZ32 poligono = PoligonoZ32(g_EstadoSpan);
      uint32_t u = c.u, v = c.v, iz = c.iz;
      FilaZ32Filtrada<spans::Prueba::Z32Entera>(poligono, quiero.pix.data() + kMargen, quiero.z.data() + kMargen, c.n, u,
                                                v, iz);
      var.pfFila(poligono, tengo.pix.data() + kMargen, tengo.z.data() + kMargen, c.n, c.u, c.v, c.iz);
      ASSERT_TRUE(tengo == quiero) << var.szNombre << " prueba " << prueba << " filtro " << c.filtro << " n " << c.n
                                   << " du " << c.du << " dv " << c.dv;
    }
  }
  EXPECT_STREQ(VariantesFilaZ32().back().szNombre, "portable");
}

// Every palette-row comparison against the library's: equal rows, and rows one bit apart at every
// bit of every colour, read from unaligned addresses too.
TEST(SpansZ32, CadaComparacionDeFilaComoLaPortable) {
  std::mt19937 rng(1331);
  for (const TVarianteFilaPaleta& var : VariantesFilaPaleta()) {
    for (size_t desfase : {size_t(0), size_t(1), size_t(3), size_t(8)}) {
      std::vector<uint16_t> a(256 + 16), b(256 + 16);
      for (auto& c : a) c = uint16_t(rng());
      b = a;
      const uint16_t* x = a.data() + desfase;
      uint16_t* y = b.data() + desfase;
      EXPECT_TRUE(var.pfIgual(x, y)) << var.szNombre << " desfase " << desfase;
      b[desfase + 256] ^= 1;  // past the row: not compared
      EXPECT_TRUE(var.pfIgual(x, y)) << var.szNombre << " desfase " << desfase;
      for (size_t i = 0; i < 256; ++i)
        for (int bit = 0; bit < 16; ++bit) {
          y[i] = uint16_t(y[i] ^ (1u << bit));
          ASSERT_FALSE(var.pfIgual(x, y)) << var.szNombre << " colour " << i << " bit " << bit;
          y[i] = uint16_t(y[i] ^ (1u << bit));
        }
      EXPECT_TRUE(var.pfIgual(x, y)) << var.szNombre;
    }
  }
  EXPECT_STREQ(VariantesFilaPaleta().back().szNombre, "portable");
}

}  // namespace VELTA_UNICO
