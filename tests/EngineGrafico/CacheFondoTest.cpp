// The background cell cache: colour tables, window sizes, the per-frame update and its request
// lists, the streaming block source, and the drawers against a reference decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

#include "CeldasPrueba.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/CeldaFondo.h"
#include "EngineGrafico/CeldaFondo_local.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/FiltroColor.h"
#include "FiltroPrueba.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "EscenaPrueba.h"
#include "SuperficiePrueba.h"
#include "Support/FuenteFcde.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// 255 - v on every channel (exact: the curve's steps are powers of two).
struct Invierte : GEFiltroColor {
  Invierte() { prueba::UnaCurva(*this, 7, {{0, 255}, {64, 191}, {128, 127}, {192, 63}, {255, 0}}); }
};

TEST(TablasColorYUV, FollowTheFormula) {
  std::mt19937 rng(3);
  const auto d = DescripcionYUV(rng);
  CTablasColorYUV t;
  Invierte filtro;
  ASSERT_TRUE(t.Crea(d, &filtro));
  for (int i = 0; i < 2000; ++i) {
    const uint32_t g = rng() % 16, q = rng() % 1024, l = rng() % 16;
    const uint16_t ref = ColorReferencia(d, g, q, l);
    ASSERT_EQ(t.GetPlana()[g * 16384 + q * 16 + l], ref);
  }
  // The filtered table inverts the clamped channels (kept to 5 and 6 bits).
  EXPECT_EQ(t.GetFiltrada()[0] & 0xF800, (0xF800 - (t.GetPlana()[0] & 0xF800)) & 0xF800);
  EXPECT_FALSE(t.Crea(std::span<const uint8_t>(d.data(), 319), nullptr));
  EXPECT_FALSE(t.EstaCreada());
}

// Every entry of the filtered table is the plain entry's channels through the filter, clamped and
// packed: filters by channel (curves differing per channel), by the sum of the channels (grey
// curves, the tint at mid grey, the tint) and one not set up. The same table object is made again
// for each filter, and at the end without one.
TEST(TablasColorYUV, EveryFilteredEntryIsThePlainColourThroughTheFilter) {
  std::mt19937 rng(23);
  const auto d = DescripcionYUV(rng);
  struct Caso {
    const char* nombre;
    int32_t tipo;
    bool curvas;
  };
  const Caso casos[] = {{"curves", GEFiltroColor::TIPO_CURVAS, true},
                        {"grey curves", GEFiltroColor::TIPO_GRIS_CURVAS, true},
                        {"colourise", GEFiltroColor::TIPO_COLOREA, false},
                        {"tint", GEFiltroColor::TIPO_TINTE, false},
                        {"not set up", -1, false}};
  auto canal = [](int32_t v) { return std::clamp(v, 0, 255); };
  CTablasColorYUV t;
  for (const Caso& c : casos) {
    GEFiltroColor f;
    prueba::FiltroDeCadaTipo(f, c.tipo, c.curvas);
    ASSERT_TRUE(t.Crea(d, &f)) << c.nombre;
    for (uint32_t i = 0; i < CTablasColorYUV::NUM_ENTRADAS; ++i) {
      const uint32_t yh = i >> 14, cb = (i >> 9) & 31, cr = (i >> 4) & 31, yl = i & 15;
      const int32_t Y = d[yh * 16 + yl], U = d[256 + cb], V = d[288 + cr];
      int32_t r = canal((256 * Y + 358 * V - 45875) >> 8), g = canal((256 * Y - 183 * V - 87 * U + 34667) >> 8),
              b = canal((256 * Y + 454 * U - 58129) >> 8);
      ASSERT_EQ(t.GetPlana()[i], uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3))) << c.nombre << " " << i;
      f.Aplica(r, g, b, 1.0f);
      ASSERT_EQ(t.GetFiltrada()[i], uint16_t((canal(r) >> 3) << 11 | (canal(g) >> 2) << 5 | (canal(b) >> 3)))
          << c.nombre << " " << i;
    }
  }
  ASSERT_TRUE(t.Crea(d, nullptr));
  EXPECT_EQ(t.GetFiltrada(), nullptr);
  EXPECT_EQ(t.GetTabla(true), t.GetPlana());
}

// Three random cells, and a row of blocks through them: block row `fila` from column `col` of the
// first, n blocks (1 to 24 - col) on into the next cells.
struct FilaDeCeldas {
  explicit FilaDeCeldas(std::mt19937& rng) {
    for (auto& c : celdas)
      for (auto& b : c) b = uint8_t(rng());
    fila = rng() % 8, col = rng() % 8;
    n = 1 + rng() % (24 - col);
  }
  std::vector<std::vector<uint8_t>> celdas = std::vector<std::vector<uint8_t>>(3, std::vector<uint8_t>(celda_fondo::TAM_CELDA));
  const uint8_t* punteros[3] = {celdas[0].data(), celdas[1].data(), celdas[2].data()};
  uint32_t fila, col;
  size_t n;
};

TEST(CeldaFondo, BlockDecodingMatchesTheReference) {
  std::mt19937 rng(5);
  const auto d = DescripcionYUV(rng);
  CTablasColorYUV t;
  ASSERT_TRUE(t.Crea(d, nullptr));
  ImagenPrueba img(rng, 64, 64, 0, 0, 0);
  uint16_t px[64];
  for (int b = 0; b < 64; ++b) {
    celda_fondo::DecodificaBloque(celda_fondo::Bloque(img.celdas[0].data(), b / 8, b % 8), t.GetPlana(), px, 8);
    for (int k = 0; k < 64; ++k) {
      uint16_t ref;
      ASSERT_TRUE(img.Pixel(d, (b % 8) * 8 + k % 8, (b / 8) * 8 + k / 8, ref));
      ASSERT_EQ(px[k], ref) << b << " " << k;
    }
  }
  // Bits 16-31 of w0 change nothing; entry 3 joins w1's low bits and w2's top byte.
  std::vector<uint8_t> bloque(56, 0);
  bloque[4] = 0x03, bloque[11] = 0xAB;  // w1 low two bits set, w2 top byte 0xAB
  EXPECT_EQ(celda_fondo::Croma(bloque.data(), 3), 0x3ABu);
  bloque[2] = 0xFF, bloque[3] = 0xFF;
  celda_fondo::DecodificaBloque(bloque.data(), t.GetPlana(), px, 8);
  EXPECT_EQ(px[0], t.GetPlana()[0]);
}

// Every decoder variant of this processor writes what the portable one writes: each header bit
// (ranges and chroma) set alone, random blocks (bits 16-31 of w0 included), missing blocks, rows of
// 1 to 9 blocks, a pitch wider than the row, colour rows at the table's end, runs that end at the
// cell row's last block (nothing past it is read) and empty runs; nothing outside the blocks is
// touched.
TEST(CeldaFondo, EveryDecoderVariantMatchesThePortableOne) {
  std::mt19937 rng(17);
  const auto d = DescripcionYUV(rng);
  CTablasColorYUV t;
  ASSERT_TRUE(t.Crea(d, nullptr));
  const auto variantes = VariantesCeldaFondo();
  ASSERT_EQ(std::string(variantes.back().szNombre), "portable");
  for (uint32_t bit = 0; bit < 8 * 24; ++bit) {
    std::vector<uint8_t> bloque(56, 0);
    for (size_t i = 24; i < 56; ++i) bloque[i] = uint8_t(rng());
    bloque[bit / 8] = uint8_t(1u << (bit % 8));
    const uint8_t* p = bloque.data();
    uint16_t ref[64], out[64];
    variantes.back().pfDecodifica(&p, 1, t.GetPlana(), ref, 8);
    for (const auto& v : variantes) {
      v.pfDecodifica(&p, 1, t.GetPlana(), out, 8);
      ASSERT_TRUE(std::equal(out, out + 64, ref)) << v.szNombre << " bit " << bit;
    }
  }
  for (int prueba = 0; prueba < 300; ++prueba) {
    const size_t n = 1 + rng() % 9;
    std::vector<std::vector<uint8_t>> datos(n, std::vector<uint8_t>(56));
    std::vector<const uint8_t*> bloques(n);
    for (size_t i = 0; i < n; ++i) {
      for (auto& b : datos[i]) b = uint8_t(rng());
      if (prueba % 7 == 0) std::fill(datos[i].begin(), datos[i].begin() + 24, uint8_t(0xFF));  // last colour rows
      bloques[i] = rng() % 5 == 0 ? nullptr : datos[i].data();
    }
    const int32_t paso = int32_t(8 * n + rng() % 5);
    std::vector<uint16_t> ref(size_t(paso) * 8 + 8, 0x1234);
    variantes.back().pfDecodifica(bloques.data(), n, t.GetPlana(), ref.data() + 1, paso);
    for (const auto& v : variantes) {
      std::vector<uint16_t> out(ref.size(), 0x1234);
      v.pfDecodifica(bloques.data(), n, t.GetPlana(), out.data() + 1, paso);
      ASSERT_EQ(out, ref) << v.szNombre << " prueba " << prueba;
    }
  }
  // Blocks stored one after another (1 to 8 of a cell's row, from any column) decode as the same
  // blocks named one by one.
  for (int prueba = 0; prueba < 200; ++prueba) {
    const size_t n = 1 + rng() % 8, primero = rng() % (9 - n);
    std::vector<uint8_t> fila(8 * celda_fondo::TAM_BLOQUE);
    for (auto& b : fila) b = uint8_t(rng());
    if (prueba % 5 == 0) std::fill_n(fila.begin() + ptrdiff_t(primero * celda_fondo::TAM_BLOQUE), 24, uint8_t(0xFF));
    std::vector<const uint8_t*> bloques(n);
    for (size_t i = 0; i < n; ++i) bloques[i] = fila.data() + (primero + i) * celda_fondo::TAM_BLOQUE;
    const int32_t paso = int32_t(8 * n + rng() % 5);
    std::vector<uint16_t> ref(size_t(paso) * 8 + 8, 0x1234);
    variantes.back().pfDecodifica(bloques.data(), n, t.GetPlana(), ref.data() + 1, paso);
    for (const auto& v : variantes) {
      std::vector<uint16_t> out(ref.size(), 0x1234);
      v.pfDecodificaSeguidos(bloques[0], n, t.GetPlana(), out.data() + 1, paso);
      ASSERT_EQ(out, ref) << v.szNombre << " seguidos " << prueba;
    }
  }
  // A row of cells (1 to 3, from any column, to any length) decodes as its blocks named one by one.
  for (int prueba = 0; prueba < 200; ++prueba) {
    const FilaDeCeldas r(rng);
    const uint32_t fila = r.fila, col = r.col;
    const size_t n = r.n;
    const uint8_t* const* punteros = r.punteros;
    std::vector<const uint8_t*> bloques(n);
    for (size_t i = 0; i < n; ++i)
      bloques[i] = celda_fondo::Bloque(punteros[(col + i) / 8], fila, uint32_t((col + i) % 8));
    const int32_t paso = int32_t(8 * n + rng() % 5);
    std::vector<uint16_t> ref(size_t(paso) * 8 + 8, 0x1234);
    variantes.back().pfDecodifica(bloques.data(), n, t.GetPlana(), ref.data() + 1, paso);
    for (const auto& v : variantes) {
      std::vector<uint16_t> out(ref.size(), 0x1234);
      v.pfDecodificaFila(punteros, fila, col, n, t.GetPlana(), out.data() + 1, paso);
      ASSERT_EQ(out, ref) << v.szNombre << " fila " << prueba;
    }
  }
  // No blocks: nothing is read (the run may start nowhere) and nothing written.
  for (const auto& v : variantes) {
    std::vector<uint16_t> out(64, 0x1234);
    v.pfDecodifica(nullptr, 0, t.GetPlana(), out.data(), 8);
    v.pfDecodificaSeguidos(nullptr, 0, t.GetPlana(), out.data(), 8);
    v.pfMediaSeguidos(nullptr, 0, t.GetPlana(), out.data(), 8);
    v.pfDecodificaFila(nullptr, 0, 0, 0, t.GetPlana(), out.data(), 8);
    v.pfMediaFila(nullptr, 0, 0, 0, t.GetPlana(), out.data(), 8);
    EXPECT_EQ(out, std::vector<uint16_t>(64, 0x1234)) << v.szNombre;
  }
}

// Blended runs of stored blocks: every variant gives the portable one's bits, which are the
// decoded block averaged with the old pixel (the reference average). Random blocks and old
// pixels over runs of 1 to 8 from any column; then a table chosen so that the old pixels take
// every 16-bit value and each channel meets every value of the same channel in the block.
TEST(CeldaFondo, EveryBlendingVariantMatchesThePortableOne) {
  std::mt19937 rng(23);
  const auto d = DescripcionYUV(rng);
  CTablasColorYUV t;
  ASSERT_TRUE(t.Crea(d, nullptr));
  const auto variantes = VariantesCeldaFondo();
  ASSERT_EQ(std::string(variantes.back().szNombre), "portable");
  for (int prueba = 0; prueba < 200; ++prueba) {
    const size_t n = 1 + rng() % 8, primero = rng() % (9 - n);
    std::vector<uint8_t> fila(8 * celda_fondo::TAM_BLOQUE);
    for (auto& b : fila) b = uint8_t(rng());
    if (prueba % 5 == 0) std::fill_n(fila.begin() + ptrdiff_t(primero * celda_fondo::TAM_BLOQUE), 24, uint8_t(0xFF));
    const uint8_t* p = fila.data() + primero * celda_fondo::TAM_BLOQUE;
    const int32_t paso = int32_t(8 * n + rng() % 5);
    std::vector<uint16_t> antes(size_t(paso) * 8 + 8);
    for (auto& v : antes) v = uint16_t(rng());
    std::vector<uint16_t> ref = antes, bloques(antes.size());
    variantes.back().pfDecodificaSeguidos(p, n, t.GetPlana(), bloques.data() + 1, paso);
    for (size_t f = 0; f < 8; ++f)
      for (size_t x = 0; x < 8 * n; ++x) {
        const size_t i = 1 + f * size_t(paso) + x;
        ref[i] = RefMediaExacta(antes[i], bloques[i]);
      }
    for (const auto& v : variantes) {
      std::vector<uint16_t> out = antes;
      v.pfMediaSeguidos(p, n, t.GetPlana(), out.data() + 1, paso);
      ASSERT_EQ(out, ref) << v.szNombre << " prueba " << prueba;
    }
  }
  // A blended row of cells (1 to 3, from any column, to any length) blends as its blocks one by one.
  for (int prueba = 0; prueba < 200; ++prueba) {
    const FilaDeCeldas r(rng);
    const uint32_t fila = r.fila, col = r.col;
    const size_t n = r.n;
    const uint8_t* const* punteros = r.punteros;
    const int32_t paso = int32_t(8 * n + rng() % 5);
    std::vector<uint16_t> antes(size_t(paso) * 8 + 8);
    for (auto& v : antes) v = uint16_t(rng());
    std::vector<uint16_t> ref = antes;
    for (size_t i = 0; i < n; ++i)
      variantes.back().pfMediaSeguidos(celda_fondo::Bloque(punteros[(col + i) / 8], fila, uint32_t((col + i) % 8)), 1,
                                       t.GetPlana(), ref.data() + 1 + 8 * i, paso);
    for (const auto& v : variantes) {
      std::vector<uint16_t> out = antes;
      v.pfMediaFila(punteros, fila, col, n, t.GetPlana(), out.data() + 1, paso);
      ASSERT_EQ(out, ref) << v.szNombre << " fila " << prueba;
    }
  }
  // Eight blocks of range 0 whose 2 x 2 groups each have their own chroma value (16 per block)
  // and lumas 0..3, so that each of the 512 pixels reads its own table entry.
  std::vector<uint8_t> fila(8 * celda_fondo::TAM_BLOQUE, 0);
  auto entrada = [](size_t blq, size_t f, size_t x) { return ((16 * blq + 4 * (f / 2) + x / 2) * 16) + (f & 1) * 2 + (x & 1); };
  for (size_t blq = 0; blq < 8; ++blq) {
    uint8_t* b = fila.data() + blq * celda_fondo::TAM_BLOQUE;
    for (uint32_t k = 0; k < 16; ++k)
      for (uint32_t bit = 0; bit < 10; ++bit)
        if ((16 * blq + k) >> (9 - bit) & 1) {
          const uint32_t j = 10 * k + bit;  // from the top of words 1..5
          b[4 * (1 + j / 32) + (31 - j % 32) / 8] |= uint8_t(1u << ((31 - j % 32) % 8));
        }
    for (size_t f = 0; f < 8; ++f) {
      uint32_t l = 0;
      for (size_t x = 0; x < 8; ++x) l |= uint32_t((f & 1) * 2 + (x & 1)) << (28 - 4 * x);
      for (int k = 0; k < 4; ++k) b[24 + 4 * f + size_t(k)] = uint8_t(l >> (8 * k));
    }
  }
  for (size_t blq = 0; blq < 8; ++blq)
    for (uint32_t k = 0; k < 16; ++k) ASSERT_EQ(celda_fondo::Croma(fila.data() + blq * celda_fondo::TAM_BLOQUE, k), 16 * blq + k);
  // Old pixel v meets a block pixel whose red and blue come from bits of v outside v's red and
  // blue, and whose green from bits outside v's green.
  auto nuevo = [](uint32_t v) {
    return uint16_t((v & 31) << 11 | ((v & 31) | (v >> 15) << 5) << 5 | (v >> 11 & 31));
  };
  std::vector<uint16_t> tabla(16 * 16384, 0);
  for (const auto& v : variantes)
    for (uint32_t llamada = 0; llamada < 128; ++llamada) {
      std::vector<uint16_t> dst(8 * 64);
      for (size_t f = 0; f < 8; ++f)
        for (size_t x = 0; x < 64; ++x) {
          const uint32_t viejo = llamada * 512 + uint32_t(f * 64 + x);
          dst[f * 64 + x] = uint16_t(viejo);
          tabla[entrada(x / 8, f, x % 8)] = nuevo(viejo);
        }
      v.pfMediaSeguidos(fila.data(), 8, tabla.data(), dst.data(), 64);
      for (uint32_t i = 0; i < 512; ++i) {
        const uint32_t viejo = llamada * 512 + i;
        ASSERT_EQ(dst[i], RefMediaExacta(viejo, nuevo(viejo))) << v.szNombre << " " << viejo;
      }
    }
}

// The streaming source with registered pictures and a cache of w x h over it.
struct Banco {
  PoolListas pool;
  std::mt19937 rng{11};
  std::vector<uint8_t> desc = DescripcionYUV(rng);
  test_support::FuenteFcde f;
  FuenteBloquesDinamica& fuente = f.fuente;
  std::vector<ImagenPrueba> imagenes;
  GECacheFondo cache;

  // One picture of view 0 per zoom index, in order.
  void Registra(std::vector<uint32_t> zooms, uint32_t w, uint32_t h, double falta = 0.05) {
    veltatool::FcdeVistas vistas(1);
    for (uint32_t z : zooms) {
      const float esc = EscalaZoom(z);
      imagenes.emplace_back(rng, uint32_t(float(w) * esc), uint32_t(float(h) * esc), z, falta, falta);
      vistas[0].push_back(imagenes.back().Registro());
    }
    ASSERT_TRUE(f.Registra(0, desc, vistas));
  }
  void Sirve() { ASSERT_TRUE(f.Sirve(cache)); }
  uint32_t Estado(int col, int fila) const {
    const uint16_t s = cache.SlotDe(col, fila);
    return s == GECacheFondo::SIN_SLOT ? 99 : GECacheFondo::EstadoDe(cache.GetEstados()[s].load());
  }
};

TEST(CacheFondo, WindowSizes) {
  Banco b;
  b.Registra({0}, 256, 256);
  struct Caso {
    uint32_t w, h;
    int32_t modo;
    uint32_t necC, necF, ventC, ventF;
  } casos[] = {{640, 480, 1, 11, 9, 13, 11}, {1600, 480, 1, 26, 9, 24, 11}, {640, 480, 2, 11, 9, 22, 18}, {1, 1, 1, 2, 2, 4, 4}};
  for (const Caso& k : casos) {
    ASSERT_TRUE(b.cache.Init(&b.fuente, k.w, k.h, k.modo)) << k.w;
    EXPECT_EQ(b.cache.GetColumnasNecesarias(), k.necC);
    EXPECT_EQ(b.cache.GetFilasNecesarias(), k.necF);
    EXPECT_EQ(b.cache.GetColumnasVentana(), k.ventC);
    EXPECT_EQ(b.cache.GetFilasVentana(), k.ventF);
    EXPECT_EQ(b.cache.GetNumSlots(), k.ventC * k.ventF);
    EXPECT_EQ(b.cache.GetEscenario(), -1);
  }
  EXPECT_FALSE(b.cache.Init(nullptr, 10, 10, 1));
  EXPECT_FALSE(b.cache.Init(&b.fuente, 0, 10, 1));
}

TEST(CacheFondo, LevelChoice) {
  Banco b;
  b.Registra({0, 1, 2, 2}, 256, 256);
  ASSERT_TRUE(b.cache.Init(&b.fuente, 64, 64, 1));
  EXPECT_EQ(b.fuente.GetMejorImagen(0, 0, 0.6f), 2);  // 0.5 of 1.0, 0.7, 0.5: the first 0.5
  ASSERT_TRUE(b.cache.SetVista(0, 0, 0.6f, false));
  ASSERT_TRUE(b.cache.Actualiza(0, 0, false));
  EXPECT_FLOAT_EQ(b.cache.GetAumento(), 1.2f);
  EXPECT_EQ(b.fuente.GetMejorImagen(0, 0, 0.1f), 0);  // none qualifies: level 0
  EXPECT_TRUE(b.cache.TieneNivel(1));
  EXPECT_FALSE(b.cache.TieneNivel(3));
  uint32_t w, h;
  ASSERT_TRUE(b.cache.GetTamanoNivel(w, h, 0, 0, 1.0f));
  EXPECT_EQ(w, 256u);
  EXPECT_FALSE(b.cache.SetVista(5, 0, 1.0f, false));  // a scenario without pictures
  EXPECT_FALSE(b.cache.Actualiza(0, 0, false));
}

TEST(CacheFondo, UpdateSpansAndRequestOrder) {
  Banco b;
  b.Registra({0}, 2048, 2048, 0);
  GECacheFondo& c = b.cache;
  ASSERT_TRUE(c.Init(&b.fuente, 640, 480, 1));
  ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
  ASSERT_TRUE(c.Actualiza(640, 640, true));
  b.Sirve();
  // An update without a move: span = needed columns and rows, lead range = visible range.
  ASSERT_TRUE(c.Actualiza(640, 640, true));
  EXPECT_EQ(c.GetColumnasSpan(), 11);
  EXPECT_EQ(c.GetFilasSpan(), 9);
  EXPECT_EQ(c.m_iMargenCol0, c.m_iPrimeraColumna);
  EXPECT_EQ(c.m_iMargenCol1, c.m_iUltimaColumna);
  // Before the first draw every new cell goes to the other list.
  EXPECT_EQ(c.GetLista(GECacheFondo::LISTA_VISIBLE).Num(), 0);
  b.Sirve();
  EXPECT_TRUE(c.VistaCargada());
  // 32 level pixels right with a 13-column window: C = 12 + (32 * 1) >> 6 = 12.
  ASSERT_TRUE(c.Actualiza(672, 640, true));
  EXPECT_EQ(c.GetColumnasSpan(), 12);
  // 64 or more: the whole window.
  ASSERT_TRUE(c.Actualiza(800, 640, true));
  EXPECT_EQ(c.GetColumnasSpan(), 13);
  // The same view again changes nothing; another level frees every slot.
  const uint32_t antes = b.Estado(c.m_iPrimeraColumna, c.m_iPrimeraFila);
  ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
  EXPECT_EQ(b.Estado(c.m_iPrimeraColumna, c.m_iPrimeraFila), antes);
}

TEST(CacheFondo, DrawnViewsSplitTheRequestLists) {
  Banco b;
  b.Registra({0}, 2048, 2048, 0);
  GECacheFondo& c = b.cache;
  ASSERT_TRUE(c.Init(&b.fuente, 128, 128, 1));
  ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
  ASSERT_TRUE(c.Actualiza(512, 512, false));
  b.Sirve();
  ASSERT_TRUE(c.Actualiza(512, 512, false));
  b.Sirve();
  SuperficiePrueba s(128, 128);
  GEContextoGrafico ctx;
  ctx.Init(&s.s);
  ASSERT_TRUE(c.Dibuja(&ctx, -512, -512, false));
  EXPECT_TRUE(c.GetDibujado());
  // Moving up after a draw: visible cells first, the lead row next, the rest last; the bottom rows
  // of the window get their slots first.
  ASSERT_TRUE(c.Actualiza(512, 400, false));
  EXPECT_GT(c.GetLista(GECacheFondo::LISTA_VISIBLE).Num(), 0);
  EXPECT_GT(c.GetLista(GECacheFondo::LISTA_MARGEN).Num(), 0);
  EXPECT_FALSE(c.VistaCargada());
  for (auto* n = c.GetLista(GECacheFondo::LISTA_VISIBLE).Primero(); n; n = c.GetLista(0).Siguiente(n))
    EXPECT_EQ(GECacheFondo::EstadoDe(n->m_Elemento->load()), GECacheFondo::SLOT_PEDIDO_VISIBLE);
  int filaAnterior = 1 << 30;
  for (auto* n = c.GetLista(GECacheFondo::LISTA_VISIBLE).Primero(); n; n = c.GetLista(0).Siguiente(n)) {
    const int fila = int((n->m_Elemento->load() >> 8) & 0xFF);
    EXPECT_LE(fila, filaAnterior);
    filaAnterior = fila;
  }
  b.Sirve();
  EXPECT_TRUE(c.VistaCargada());
}

// Draws the cache at m = 1 or 2 into a buffer and checks every pixel against the reference.
void CompruebaVolcado(Banco& b, uint32_t zoomNivel, float zoom, float a, float bb, int w, int h) {
  GECacheFondo& c = b.cache;
  ASSERT_TRUE(c.Init(&b.fuente, uint32_t(w), uint32_t(h), 1));
  ASSERT_TRUE(c.SetVista(0, 0, zoom, false));
  ASSERT_TRUE(c.Actualiza(a, bb, false));
  b.Sirve();
  std::vector<uint16_t> buf(size_t(w) * size_t(h), 0x1234);
  const ImagenPrueba* img = nullptr;
  for (auto& i : b.imagenes)
    if (i.zoom == zoomNivel) img = &i;
  ASSERT_NE(img, nullptr);
  const float esc = EscalaZoom(zoomNivel);
  if (zoom == esc) {
    ASSERT_TRUE(c.VuelcaNormal(buf.data(), w, a, bb, w, h, false));
  } else {
    ASSERT_TRUE(c.VuelcaAmpliado(buf.data(), w, a, bb, w, h, false));
  }
  const int64_t step = int64_t(65536.0f * (1.0f / (zoom / esc)));
  const int64_t sx16 = int64_t(std::floor(a * esc * 65536.0f)), sy16 = int64_t(std::floor(bb * esc * 65536.0f));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int64_t px = zoom == esc ? int64_t(std::floor(a * esc)) + x : (sx16 + x * step) >> 16;
      const int64_t py = zoom == esc ? int64_t(std::floor(bb * esc)) + y : (sy16 + y * step) >> 16;
      uint16_t ref = 0;
      if (!img->Pixel(b.desc, px, py, ref)) ref = 0;
      if (px >= int64_t(img->w) || py >= int64_t(img->h)) continue;  // past the picture: untouched
      ASSERT_EQ(buf[size_t(y) * size_t(w) + size_t(x)], ref) << x << "," << y << " zoom " << zoom << " level " << zoomNivel;
    }
}

TEST(CacheFondo, NormalAndMagnifiedDumpsMatchTheReference) {
  Banco b;
  b.Registra({0, 2}, 512, 384);
  CompruebaVolcado(b, 0, 1.0f, 37, 21, 200, 150);
  CompruebaVolcado(b, 2, 0.5f, 70, 50, 180, 100);   // level 0.5 at zoom 0.5: 1:1
  CompruebaVolcado(b, 0, 2.0f, 101, 77, 150, 90);   // magnified twice
  CompruebaVolcado(b, 2, 0.9f, 200, 180, 131, 61);  // the 0.5 level magnified 1.8 times, odd width
  CompruebaVolcado(b, 0, 2.0f, 100.75f, 60.5f, 151, 90);  // twice, starting on a source pixel's second half
  // 1:1 runs of whole blocks starting and ending at cell edges, inside cells and on block edges.
  for (const auto& [a, bb, w, h] : {std::array{0, 0, 512, 384}, {64, 128, 128, 64}, {8, 16, 120, 40}, {72, 8, 8, 24},
                                    {3, 5, 509, 379}, {130, 64, 250, 72}})
    CompruebaVolcado(b, 0, 1.0f, float(a), float(bb), w, h);
}

// The same with many missing cells and blocks, so that runs of present blocks break inside cells.
TEST(CacheFondo, OneToOneDumpsWithManyMissingBlocksMatchTheReference) {
  Banco b;
  b.Registra({0}, 512, 384, 0.3);
  for (const auto& [a, bb, w, h] : {std::array{0, 0, 512, 384}, {37, 21, 200, 150}, {64, 8, 320, 200}, {5, 0, 500, 384}})
    CompruebaVolcado(b, 0, 1.0f, float(a), float(bb), w, h);
}

// A 1:1 dump into a larger buffer (an odd pitch, guard pixels all round) writes the picture's
// pixels of its rectangle and nothing else: the blocks cut by either edge at every width (1 to 7
// pixels, on both sides of a cell edge, side by side with no whole block between them, both edges
// in one block), block rows cut at the top and bottom, one-pixel columns across cell rows, and
// rectangles running past the picture's right and bottom edges (left as they were there).
TEST(CacheFondo, OneToOneDumpsWriteOnlyTheirRectangle) {
  constexpr uint16_t kGuarda = 0x1234;
  constexpr int kMarco = 3;
  for (const double falta : {0.0, 0.3}) {
    Banco b;
    b.Registra({0}, 512, 384, falta);
    const ImagenPrueba& img = b.imagenes[0];
    for (const auto& [a, bb, w, h] :
         {std::array{3, 5, 13, 9}, {2, 2, 4, 4}, {6, 0, 4, 16}, {57, 9, 14, 50}, {61, 3, 1, 70}, {1, 1, 510, 382},
          {7, 7, 498, 370}, {100, 60, 300, 250}, {60, 62, 9, 3}, {450, 300, 100, 100}, {509, 381, 11, 11}}) {
      GECacheFondo& c = b.cache;
      ASSERT_TRUE(c.Init(&b.fuente, uint32_t(w), uint32_t(h), 1));
      ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
      ASSERT_TRUE(c.Actualiza(float(a), float(bb), false));
      b.Sirve();
      const int pitch = w + 2 * kMarco + 1;
      std::vector<uint16_t> buf(size_t(pitch) * size_t(h + 2 * kMarco), kGuarda);
      ASSERT_TRUE(c.VuelcaNormal(buf.data() + kMarco * pitch + kMarco, pitch, float(a), float(bb), w, h, false));
      for (int y = -kMarco; y < h + kMarco; ++y)
        for (int x = -kMarco; x < pitch - kMarco; ++x) {
          const int px = a + x, py = bb + y;
          const bool dentro = x >= 0 && x < w && y >= 0 && y < h && px < int(img.w) && py < int(img.h);
          uint16_t quiero = kGuarda;
          if (dentro && !img.Pixel(b.desc, px, py, quiero)) quiero = 0;
          ASSERT_EQ(buf[size_t((y + kMarco) * pitch + x + kMarco)], quiero)
              << x << "," << y << " window " << a << "," << bb << " " << w << "x" << h << " missing " << falta;
        }
    }
  }
}

// Blended 1:1 over a random background: each pixel of a present block is the exact average of
// the background and the picture, the pixels of missing cells and blocks stay as they were. Windows
// cut inside blocks, on block and cell edges, and the whole picture.
TEST(CacheFondo, BlendedOneToOneMatchesTheReference) {
  // With every block present, whole block rows go through the row entry; with some missing, cell
  // by cell.
  for (const double falta : {0.2, 0.0}) {
    Banco b;
    b.Registra({0}, 512, 384, falta);
    GECacheFondo& c = b.cache;
    for (const auto& [x0, y0, w, h] : {std::array{37, 21, 200, 150}, {0, 0, 512, 384}, {64, 128, 128, 64},
                                       {8, 16, 120, 40}, {72, 8, 8, 24}, {3, 5, 509, 379}, {130, 64, 250, 72}}) {
      ASSERT_TRUE(c.Init(&b.fuente, uint32_t(w), uint32_t(h), 1));
      ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
      ASSERT_TRUE(c.Actualiza(float(x0), float(y0), false));
      b.Sirve();
      SuperficiePrueba s(w, h);
      GEContextoGrafico ctx;
      ctx.Init(&s.s);
      std::vector<uint16_t> fondo(size_t(w * h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.at(x, y) = fondo[size_t(y * w + x)] = uint16_t(b.rng());
      ASSERT_TRUE(c.DibujaMezcla(&ctx, float(-x0), float(-y0), false));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uint16_t f = fondo[size_t(y * w + x)];
          uint16_t ref;
          const uint16_t quiero = b.imagenes[0].Pixel(b.desc, x + x0, y + y0, ref) ? RefMediaExacta(f, ref) : f;
          ASSERT_EQ(s.at(x, y), quiero) << x << "," << y << " window " << x0 << "," << y0 << " " << w << "x" << h
                                        << " missing " << falta;
        }
    }
  }
}

TEST(CacheFondo, DrawersEdgeCases) {
  Banco b;
  b.Registra({0}, 256, 192, 0);
  GECacheFondo& c = b.cache;
  ASSERT_TRUE(c.Init(&b.fuente, 96, 64, 1));
  ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
  ASSERT_TRUE(c.Actualiza(0, 0, false));
  b.Sirve();
  const ImagenPrueba& img = b.imagenes[0];
  SuperficiePrueba s(96, 64);
  GEContextoGrafico ctx;
  ctx.Init(&s.s);
  // Starting 10 context pixels left of the context: the first drawn column is source column 10.
  s.llena(0x5555);
  ASSERT_TRUE(c.Dibuja(&ctx, -10, 0, false));
  for (int y = 0; y < 64; ++y) {
    uint16_t ref;
    if (img.Pixel(b.desc, 10, y, ref)) {
      EXPECT_EQ(s.at(0, y), ref) << y;
    }
  }
  // Magnification just above 1 takes the magnified path (and draws), below 1 draws nothing.
  ASSERT_TRUE(c.SetVista(0, 0, std::nextafter(1.0f, 2.0f), false));
  ASSERT_TRUE(c.Actualiza(0, 0, false));
  EXPECT_GT(c.GetAumento(), 1.0f);
  s.llena(0x5555);
  ASSERT_TRUE(c.Dibuja(&ctx, 0, 0, false));
  EXPECT_NE(s.at(5, 5), 0x5555);
  ASSERT_TRUE(c.SetVista(0, 0, 0.9f, false));
  ASSERT_TRUE(c.Actualiza(0, 0, false));
  s.llena(0x5555);
  EXPECT_TRUE(c.Dibuja(&ctx, 0, 0, false));
  EXPECT_EQ(s.at(5, 5), 0x5555);
  // A source rectangle right of the last visible column misses.
  ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
  ASSERT_TRUE(c.Actualiza(0, 0, false));
  std::vector<uint16_t> buf(64 * 64, 7);
  EXPECT_FALSE(c.VuelcaNormal(buf.data(), 64, 250, 0, 64, 64, false));
  EXPECT_EQ(buf[0], 7);
  // A rectangle ending on a block boundary writes nothing after it.
  b.Sirve();
  std::fill(buf.begin(), buf.end(), 7);
  ASSERT_TRUE(c.VuelcaNormal(buf.data(), 64, 0, 0, 16, 8, false));
  EXPECT_EQ(buf[16], 7);
  EXPECT_EQ(buf[size_t(8) * 64], 7);
}

TEST(CacheFondo, CellsNotLoadedYet) {
  Banco b;
  b.Registra({0}, 128, 128, 0);
  GECacheFondo& c = b.cache;
  ASSERT_TRUE(c.Init(&b.fuente, 64, 64, 1));
  ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
  ASSERT_TRUE(c.Actualiza(0, 0, false));  // requested, not served
  SuperficiePrueba s(64, 64);
  GEContextoGrafico ctx;
  ctx.Init(&s.s);
  s.llena(0xFFFF);
  ASSERT_TRUE(c.Dibuja(&ctx, 0, 0, false));
  EXPECT_EQ(s.at(3, 3), 0);  // opaque: black
  s.llena(0xFFFF);
  ASSERT_TRUE(c.DibujaMezcla(&ctx, 0, 0, false));
  EXPECT_EQ(s.at(3, 3), 0xFFFF);  // blended at 1:1: untouched
  ASSERT_TRUE(c.SetVista(0, 0, 2.0f, false));
  ASSERT_TRUE(c.Actualiza(0, 0, false));
  s.llena(0xFFFF);
  ASSERT_TRUE(c.DibujaMezcla(&ctx, 0, 0, false));
  EXPECT_EQ(s.at(3, 3), 0x7BEF);  // blended magnified: half brightness
}

// The loading thread fills the slots while the view keeps moving: whatever is drawn meanwhile is
// either not loaded yet (black) or the picture itself.
TEST(CacheFondo, ThreadFillsSlotsWhileTheViewMoves) {
  PoolListas pool;
  std::mt19937 rng(23);
  const auto desc = DescripcionYUV(rng);
  test_support::FuenteFcde f;
  FuenteBloquesDinamica& fuente = f.fuente;
  ImagenPrueba img(rng, 2048, 1024, 0, 0, 0);
  ASSERT_TRUE(f.Registra(0, desc, {{img.Registro()}}));
  GECacheFondo c;
  ASSERT_TRUE(c.Init(&fuente, 320, 240, 1));
  SuperficiePrueba s(320, 240);
  GEContextoGrafico ctx;
  ctx.Init(&s.s);
  float x = 0;
  for (int frame = 0; frame < 200; ++frame) {
    fuente.ProcesaPeticiones();
    ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
    ASSERT_TRUE(c.Actualiza(x, 100, true));
    fuente.PideBloques(&c);
    c.Dibuja(&ctx, -x, -100, false);
    for (int k = 0; k < 8; ++k) {
      const int px = int(rng() % 320), py = int(rng() % 240);
      uint16_t ref;
      ASSERT_TRUE(img.Pixel(desc, int64_t(x) + px, 100 + py, ref));
      const uint16_t got = s.at(px, py);
      ASSERT_TRUE(got == ref || got == 0) << frame;
    }
    x += frame < 150 ? 9.0f : 0.0f;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  for (int espera = 0; espera < 200 && !c.VistaCargada(); ++espera) {
    c.Actualiza(x, 100, true);
    ASSERT_TRUE(f.Sirve(c));
  }
  EXPECT_TRUE(c.VistaCargada());
  c.Libera();
}

// Requests the ring has no room for come back unmapped, their slots free, and are asked again by
// the next update; the one that fitted is loaded.
TEST(CacheFondo, RequestsBeyondTheRingComeBackFree) {
  PoolListas pool;
  std::mt19937 rng(29);
  const auto desc = DescripcionYUV(rng);
  test_support::FuenteFcde f;
  FuenteBloquesDinamica& fuente = f.fuente;
  ASSERT_TRUE(fuente.Init(1));
  ImagenPrueba img(rng, 512, 512, 0, 0, 0);
  ASSERT_TRUE(f.Registra(0, desc, {{img.Registro()}}));
  fuente.Suspende();  // the one request stays in the ring
  GECacheFondo c;
  ASSERT_TRUE(c.Init(&fuente, 128, 128, 1));
  ASSERT_TRUE(c.SetVista(0, 0, 1.0f, false));
  ASSERT_TRUE(c.Actualiza(0, 0, false));
  auto mapeadas = [&c] {
    int n = 0;
    for (int fila = 0; fila < 8; ++fila)
      for (int col = 0; col < 8; ++col) n += c.SlotDe(col, fila) != GECacheFondo::SIN_SLOT;
    return n;
  };
  const int pedidas = mapeadas();
  ASSERT_GT(pedidas, 1);
  fuente.PideBloques(&c);
  fuente.ProcesaPeticiones();
  EXPECT_EQ(mapeadas(), 1);  // the others given up: unmapped, their slots free
  fuente.Reanuda();
  ASSERT_TRUE(f.Espera());
  ASSERT_TRUE(c.Actualiza(0, 0, false));  // and asked again
  EXPECT_EQ(mapeadas(), pedidas);
  c.Libera();
}

}  // namespace

}  // namespace VELTA_UNICO
