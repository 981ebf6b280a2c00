#include "EngineGrafico/GraficoCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EngineGrafico/ClusterMemoria.h"
#include "RLEPrueba.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

constexpr uint32_t kAncho = 29, kAlto = 3;

struct Frame {
  GEGraficoCache g;
  std::vector<FilaRLE> filas;
  // Run index of each pixel, to know which pixels share a run.
  std::vector<std::vector<int>> run;
};

void CreaFrame(Frame& f, std::mt19937& rng) {
  std::vector<uint8_t> datos;
  f.filas.clear();
  f.run.clear();
  for (uint32_t y = 0; y < kAlto; ++y) f.filas.push_back(CreaFilaRLE(rng, kAncho, 2, 7, y == 0));
  for (auto& fr : f.filas) {
    datos.insert(datos.end(), fr.bytes.begin(), fr.bytes.end());
    std::vector<int> r;
    int id = 0;
    for (size_t i = 0; i < fr.estado.size(); ++i) {
      if (i && fr.estado[i] != fr.estado[i - 1]) ++id;
      r.push_back(id);
    }
    f.run.push_back(r);
  }
  // Adjacent runs of the same kind can only be told apart by re-walking: mark run starts from the bytes.
  for (uint32_t y = 0; y < kAlto; ++y) {
    const auto& b = f.filas[y].bytes;
    size_t p = 0;
    int estado = 0, id = 0;
    uint32_t px = 0;
    while (px < kAncho) {
      const uint32_t n = b[p];
      p += 2;
      for (uint32_t i = 0; i < n; ++i) f.run[y][px + i] = id;
      if (estado) p += n * 2;
      px += n, estado = (estado + 1) & 3, ++id;
    }
  }
  ASSERT_EQ(f.g.Reserva(kAncho, kAlto, uint32_t(datos.size())), 0);
  uint32_t off = 0;
  for (uint32_t y = 0; y < kAlto; ++y) f.g.m_pFilas[y] = off, off += uint32_t(f.filas[y].bytes.size());
  std::memcpy(f.g.m_pPixeles, datos.data(), datos.size());
}

uint16_t RefOp(int modo, uint16_t d, uint16_t s, bool par) {
  switch (modo) {
    case 2: return RefResta(d, s);
    case 3:
    case 4: return RefMediaRapida(d, s);
    default: return par ? RefSumaExacta(d, s) : RefSuma1(d, s);
  }
}

}  // namespace

// Every entry of the table against the model, both alignments; mode 5 in the forms the spans
// use (pairs of one run after an alignment pixel; masked groups of four with one code).
TEST(GraficoCache, CadaEntradaCoincideConElModelo) {
  std::mt19937 rng(77);
  Frame f;
  for (int grupo = 0; grupo < 4; ++grupo) {
    const bool esc = grupo & 1, masc = grupo & 2;
    for (int modo = 1; modo <= 5; ++modo) {
      for (int prueba = 0; prueba < 80; ++prueba) {
        CreaFrame(f, rng);
        const SpanGrafico s = f.g.GetFuncionSpan(modo, 0, esc, masc);
        ASSERT_TRUE(s);
        const uint32_t fila = rng() % kAlto, alin = rng() & 1;
        alignas(4) uint16_t buf[72];
        for (auto& b : buf) b = uint16_t(rng());
        uint16_t antes[72];
        std::memcpy(antes, buf, sizeof buf);
        uint16_t* dst = buf + 2 + alin;
        uint8_t m[72];
        for (auto& c : m) c = uint8_t(rng() % 3);
        if (prueba % 5 == 0) std::memset(m, rng() % 3, sizeof m);  // uniform groups too
        std::vector<int> col(72, -1), im(72, 0);
        int32_t n;
        if (!esc) {
          const uint32_t c0 = rng() % kAncho;
          n = int32_t(1 + rng() % (kAncho - c0));
          s(&f.g, fila, dst, n, c0, nullptr, masc ? m : nullptr);
          for (int k = 0; k < n; ++k) col[k] = int(c0 + k), im[k] = k;
        } else {
          const uint32_t paso = 0x4000 + rng() % 0x30000, x = rng() % (kAncho * 65536);
          n = int32_t(rng() % 50);
          while (n > 0 && ((x + uint64_t(n - 1) * paso) >> 16) >= kAncho) --n;
          s(&f.g, fila, dst, n, x, paso, nullptr, masc ? m : nullptr);
          for (int k = 0; k < n; ++k) {
            col[k] = int((x + uint64_t(k) * paso) >> 16);
            im[k] = col[k] - int(x >> 16);
          }
        }
        // Which pixels take the pair form in mode 5 (unscaled only).
        std::vector<bool> par(72, false);
        if (!esc && modo == 5) {
          int k = 0;
          while (k < n) {
            int fin = k;
            while (fin < n && f.run[fila][col[fin]] == f.run[fila][col[k]]) ++fin;
            const int len = fin - k;
            if (!masc) {
              int i = (reinterpret_cast<uintptr_t>(dst + k) & 3) ? 1 : 0;
              for (; i + 1 < len; i += 2) par[k + i] = par[k + i + 1] = true;
            } else {
              for (int i = 0; i + 4 <= len; i += 4) {
                const bool iguales = m[k + i] == m[k + i + 1] && m[k + i] == m[k + i + 2] && m[k + i] == m[k + i + 3];
                for (int j = 0; j < 4; ++j) par[k + i + j] = iguales;
              }
            }
            k = fin;
          }
        }
        const std::string donde = "grupo " + std::to_string(grupo) + " modo " + std::to_string(modo) + " prueba " + std::to_string(prueba);
        for (int k = -2; k < 66; ++k) {
          uint16_t quiero = antes[2 + alin + k];
          if (k >= 0 && k < n) {
            const int estado = f.filas[fila].estado[col[k]];
            const uint16_t sp = uint16_t(f.filas[fila].valor[col[k]]), d = quiero;
            const int codigo = masc ? m[im[k]] : 0;
            if (estado != 0 && codigo != 2) {
              if (modo == 1) quiero = ((estado & 1) || codigo == 1) ? RefMediaRapida(d, sp) : sp;
              else quiero = RefOp(modo, d, sp, par[k]);
            }
          }
          ASSERT_EQ(dst[k], quiero) << donde << " k=" << k;
        }
      }
    }
  }
}

TEST(GraficoCache, SeleccionYCasos) {
  GEGraficoCache vacio, g;
  for (uint32_t modo = 0; modo < 16; ++modo) EXPECT_FALSE(vacio.GetFuncionSpan(modo, 0, false, false));
  // Row: transparent 0, translucent 1 (0x0000), opaque 10 (0x0000).
  std::vector<uint8_t> d = {0, 0, 1, 0, 0, 0, 10, 0};
  for (int i = 0; i < 10; ++i) d.push_back(0), d.push_back(0);
  ASSERT_EQ(g.Reserva(11, 1, uint32_t(d.size())), 0);
  std::memcpy(g.m_pPixeles, d.data(), d.size());
  EXPECT_FALSE(g.GetFuncionSpan(0, 0, false, false));
  EXPECT_FALSE(g.GetFuncionSpan(6, 0, false, false));
  uint16_t buf[3] = {0xFFFF, 0xFFFF, 0xFFFF};
  g.GetFuncionSpan(1, 0, false, false)(&g, 0, buf, 3, 0, nullptr, nullptr);
  EXPECT_EQ(buf[0], 0x7BEF);  // translucent: half blend (the empty first run starts it)
  EXPECT_EQ(buf[1], 0x0000);  // opaque: copy
  uint16_t uno = 0xFFFF;
  g.GetFuncionSpan(1, 0, false, false)(&g, 0, &uno, 1, 5, nullptr, nullptr);  // inside the opaque run
  EXPECT_EQ(uno, 0x0000);
}

// The three storage routes: a cluster block when row table and runs fit 3072 bytes, an own
// allocation otherwise; storage kept while the new image is smaller than its real capacity.
TEST(GraficoCache, AlmacenDeLasImagenes) {
  g_iMegaCache = 2;
  ASSERT_TRUE(GetClusterRLE16().EstaInicializado());
  TEstadisticasGraficoCache& e = GEGraficoCache::Estadisticas();
  const TEstadisticasGraficoCache antes = e;
  {
    GEGraficoCache a, b, c;
    // 40 rows and 3000 bytes of runs: 160 + 3000 > 3072.
    EXPECT_EQ(a.ReservaEnCluster(10, 40, 3000), 1);
    EXPECT_EQ(e.uDemasiadoGrandes, antes.uDemasiadoGrandes + 1);
    ASSERT_EQ(a.Dimensiona(10, 40, 3000), 0);
    EXPECT_EQ(a.GetTamAlmacen(), 3160);
    EXPECT_EQ(e.uReservas, antes.uReservas + 1);
    // Exactly one block.
    ASSERT_EQ(b.Dimensiona(10, 40, 3072 - 160), 0);
    EXPECT_EQ(b.GetTamAlmacen(), -3072);
    EXPECT_EQ(GetClusterRLE16().GetNumLibres(), 1u);
    // A block is reused up to its real capacity, not its negative size.
    EXPECT_EQ(b.Reutiliza(20, 10, 3000), 0);
    EXPECT_EQ(b.GetTamAlmacen(), -3072);
    EXPECT_EQ(b.m_uAncho, 20u);
    EXPECT_EQ(b.Reutiliza(20, 10, 3032), 1) << "40 + 3032 is not below 3072";
    EXPECT_EQ(a.Reutiliza(1, 1, 3156), 1) << "4 + 3156 is not below 3160";
    EXPECT_EQ(a.Reutiliza(1, 1, 3000), 0);
    // The last block goes; with the cluster empty the third falls back to its own memory.
    ASSERT_EQ(c.ReservaEnCluster(4, 4, 16), 0);
    EXPECT_EQ(GetClusterRLE16().GetNumLibres(), 0u);
    GEGraficoCache d;
    EXPECT_EQ(d.Dimensiona(4, 4, 16), 0);
    EXPECT_GT(d.GetTamAlmacen(), 0);
    // Released blocks return to the cluster.
    b.Libera();
    c.Libera();
    EXPECT_EQ(GetClusterRLE16().GetNumLibres(), 2u);
    EXPECT_FALSE(b.TieneDatos());
  }
  GetClusterRLE16().Libera();
  g_iMegaCache = 0;
}

TEST(GraficoCache, TransparenciaYTiposDeFila) {
  GEGraficoCache g;
  // One row of 5: transparent 1, edge 1, solid 2, edge 0, then a group: transparent 1.
  const std::vector<uint8_t> d = {1, 0, 1, 0, 1, 0, 2, 0, 2, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(g.Reserva(5, 1, uint32_t(d.size())), 0);
  std::memcpy(g.m_pPixeles, d.data(), d.size());
  ASSERT_TRUE(g.FilasValidas());
  uint8_t tipos[5];
  ASSERT_TRUE(g.TiposFila(0, tipos));
  EXPECT_EQ(std::vector<uint8_t>(tipos, tipos + 5), (std::vector<uint8_t>{0, 1, 2, 2, 0}));
  EXPECT_TRUE(g.EsTransparente(0, 0));
  EXPECT_FALSE(g.EsTransparente(1, 0));
  EXPECT_FALSE(g.EsTransparente(3, 0));
  EXPECT_TRUE(g.EsTransparente(4, 0));
  EXPECT_TRUE(g.EsTransparente(5, 0)) << "x equal to the width";
  EXPECT_TRUE(g.EsTransparente(0, 1));
  // Runs that leave the data are refused by the walkers.
  g.m_pFilas[0] = 18;
  EXPECT_FALSE(g.FilasValidas());
  EXPECT_FALSE(g.TiposFila(0, tipos));
}

}  // namespace VELTA_UNICO
