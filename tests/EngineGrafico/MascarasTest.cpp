// Scenery masks: old run-length masks, delta masks in both encodings, the converter, the mask
// list and the depth mask, against grids of 0/1/2 values.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/ListaMascaras.h"
#include "EngineGrafico/ListaMascaras_local.h"
#include "EngineGrafico/MascaraGrafica.h"
#include "EngineGrafico/MascaraGraficaDelta.h"
#include "EngineGrafico/ServiciosEscena.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

using Rejilla = std::vector<std::vector<uint8_t>>;

void U32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

// The old run-length form of a grid (row offsets, then runs cycling 0, 1, 2, 1).
std::vector<uint8_t> Antigua(const Rejilla& g) {
  std::vector<uint8_t> tabla, runs;
  for (const auto& fila : g) {
    U32(tabla, uint32_t(runs.size()));
    static constexpr uint8_t VALOR[4] = {0, 1, 2, 1};
    int estado = 0;
    for (size_t x = 0; x < fila.size();) {
      while (VALOR[estado] != fila[x]) runs.push_back(0), estado = (estado + 1) & 3;
      size_t n = 0;
      while (x + n < fila.size() && fila[x + n] == fila[x] && n < 255) ++n;
      runs.push_back(uint8_t(n));
      x += n;
      estado = (estado + 1) & 3;
    }
  }
  tabla.insert(tabla.end(), runs.begin(), runs.end());
  return tabla;
}

Rejilla Aleatoria(std::mt19937& rng, int w, int h, int estilo) {
  Rejilla g(size_t(h), std::vector<uint8_t>(size_t(w), 0));
  std::uniform_int_distribution<int> v(0, 2), pos(0, w - 1);
  if (estilo == 0) {  // noise
    for (auto& f : g)
      for (auto& p : f) p = uint8_t(v(rng));
  } else {  // a few slanted shapes with soft edges
    for (int s = 0; s < 2; ++s) {
      const int x0 = pos(rng), largo = 1 + pos(rng) / 3;
      for (int y = 0; y < h; ++y) {
        const int a = std::clamp(x0 + y / 3, 0, w - 1), b = std::min(w, a + largo);
        for (int x = a; x < b; ++x) g[size_t(y)][size_t(x)] = 2;
        g[size_t(y)][size_t(a)] = 1;
      }
    }
  }
  return g;
}

void CompruebaFilas(GEMascara& m, const Rejilla& g) {
  const int w = int(g[0].size()), h = int(g.size());
  m.Prepara(0, TRectVista{m.x, m.y, w, h});
  std::vector<uint8_t> fila(size_t(w) + 6);
  for (int y = 0; y < h; ++y) {
    std::fill(fila.begin(), fila.end(), uint8_t(7));  // every column must be written
    ASSERT_EQ(m.DibujaFila(0, y, -3, w + 6, fila.data()), 0);
    for (int x = 0; x < w + 6; ++x) {
      const int mx = x - 3;
      const uint8_t esperado = mx < 0 || mx >= w ? 0 : g[size_t(y)][size_t(mx)];
      ASSERT_EQ(fila[size_t(x)], esperado) << "row " << y << " column " << mx;
    }
    // Combined over values 0 to 2, each output keeps the larger.
    for (size_t x = 0; x < fila.size(); ++x) fila[x] = uint8_t((x * 7 + size_t(y)) % 3);
    ASSERT_EQ(m.CombinaFila(0, y, -3, w + 6, fila.data()), 0);
    for (int x = 0; x < w + 6; ++x) {
      const int mx = x - 3;
      const uint8_t antes = uint8_t((size_t(x) * 7 + size_t(y)) % 3);
      const uint8_t esperado = mx < 0 || mx >= w ? antes : std::max(antes, g[size_t(y)][size_t(mx)]);
      ASSERT_EQ(fila[size_t(x)], esperado) << "combined row " << y << " column " << mx;
    }
  }
}

TEST(Mascaras, OldAndConvertedMasksDecodeTheirGrids) {
  std::mt19937 rng(17);
  bool celdas = false, spans = false;
  for (int caso = 0; caso < 24; ++caso) {
    const int w = 1 + int(rng() % 70), h = 1 + int(rng() % 30);
    const Rejilla g = Aleatoria(rng, w, h, caso % 2);
    const std::vector<uint8_t> datos = Antigua(g);
    GEMascaraGrafica vieja;
    ASSERT_EQ(vieja.Carga({5, 7, w, h}, datos.data(), uint32_t(datos.size())), 0);
    SCOPED_TRACE(caso);
    CompruebaFilas(vieja, g);
    GEMascaraGraficaDelta d;
    ASSERT_TRUE(ConvierteMascara(vieja, d));
    EXPECT_EQ(d.GetRect().x, 5);
    CompruebaFilas(d, g);
    const uint8_t* p = d.GetDatos();
    for (int b = 0; b * 8 < h; ++b) {
      const uint32_t off = uint32_t(p[4 * b]) | uint32_t(p[4 * b + 1]) << 8;
      (p[GEMascaraGraficaDelta::TamTabla(h) + off] & 1 ? spans : celdas) = true;
    }
  }
  EXPECT_TRUE(celdas && spans);
}

TEST(Mascaras, CombinaFilaKeepsTheMaximum) {
  const Rejilla g = {{0, 1, 1, 2, 2, 0, 1, 1}};
  const std::vector<uint8_t> datos = Antigua(g);
  GEMascaraGrafica vieja;
  ASSERT_EQ(vieja.Carga({0, 0, 8, 1}, datos.data(), uint32_t(datos.size())), 0);
  GEMascaraGraficaDelta d;
  ASSERT_TRUE(ConvierteMascara(vieja, d));
  for (GEMascara* m : std::initializer_list<GEMascara*>{&vieja, &d}) {
    m->Prepara(0, {0, 0, 8, 1});
    std::vector<uint8_t> out = {2, 0, 2, 0, 1, 1, 7, 0, 9, 9};
    ASSERT_EQ(m->CombinaFila(0, 0, 0, 10, out.data()), 0);
    EXPECT_EQ(out, (std::vector<uint8_t>{2, 1, 2, 2, 2, 1, 7, 1, 9, 9}));
  }
}

TEST(Mascaras, DeltaEdgeCases) {
  // Width 8: two cells (the second beyond the mask), a one-byte code table; all 2: no cell data.
  std::vector<uint8_t> celdas;
  U32(celdas, 0), U32(celdas, 0);
  celdas.push_back(2 << 2);
  GEMascaraGraficaDelta m;
  ASSERT_EQ(m.Asigna({0, 0, 8, 8}, celdas.data(), uint32_t(celdas.size())), 0);
  m.Prepara(0, {0, 0, 8, 8});
  uint8_t fila[16];
  ASSERT_EQ(m.DibujaFila(0, 5, 0, 8, fila), 0);
  EXPECT_EQ(std::vector<uint8_t>(fila, fila + 8), std::vector<uint8_t>(8, 2));
  ASSERT_EQ(m.DibujaFila(0, -1, 0, 8, fila), 0);  // a row above the mask: all 0
  EXPECT_EQ(std::vector<uint8_t>(fila, fila + 8), std::vector<uint8_t>(8, 0));

  // One span with both soft flags and length 1 draws a single 1.
  std::vector<uint8_t> uno;
  U32(uno, 0);  // one row: a one-entry block table
  uno.push_back(1), uno.push_back(3);
  U32(uno, 1u | 1u << 2 | 1u << 3 | 7u << 4 | 7u << 8 | 5u << 12 | 4u << 22);
  ASSERT_EQ(m.Asigna({0, 0, 8, 1}, uno.data(), uint32_t(uno.size())), 0);
  m.Prepara(0, {0, 0, 8, 1});
  ASSERT_EQ(m.DibujaFila(0, 0, 0, 8, fila), 0);
  EXPECT_EQ(std::vector<uint8_t>(fila, fila + 8), (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0, 0}));

  // Rows 1 to 7 repeating row 0's span moved by constant deltas: the converter keeps only byte 0
  // and row 0's record.
  Rejilla g(8, std::vector<uint8_t>(16, 0));
  for (int r = 0; r < 8; ++r) g[size_t(r)][size_t(2 + r)] = 1, g[size_t(r)][size_t(3 + r)] = 2, g[size_t(r)][size_t(4 + r)] = 2;
  const std::vector<uint8_t> datos = Antigua(g);
  GEMascaraGrafica vieja;
  ASSERT_EQ(vieja.Carga({0, 0, 16, 8}, datos.data(), uint32_t(datos.size())), 0);
  ASSERT_TRUE(ConvierteMascara(vieja, m));
  const uint32_t v = 1u | 1u << 3 | 8u << 4 | 8u << 8 | 5u << 12 | 2u << 22;
  const std::vector<uint8_t> payload(m.GetDatos() + 8, m.GetDatos() + m.GetTamDatos());
  EXPECT_EQ(payload, (std::vector<uint8_t>{1, 3, uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}));
  CompruebaFilas(m, g);
}

TEST(Mascaras, BadDataDecodesAsFree) {
  std::vector<uint8_t> malo;
  U32(malo, 9999), U32(malo, 0);  // a block offset past the data
  GEMascaraGraficaDelta m;
  ASSERT_EQ(m.Asigna({0, 0, 8, 8}, malo.data(), uint32_t(malo.size())), 0);
  m.Prepara(0, {0, 0, 8, 8});
  uint8_t fila[8];
  std::fill(fila, fila + 8, uint8_t(7));
  EXPECT_EQ(m.DibujaFila(0, 0, 0, 8, fila), 0);
  EXPECT_EQ(std::vector<uint8_t>(fila, fila + 8), std::vector<uint8_t>(8, 0));
  // Refused: no size, a table longer than the data.
  EXPECT_EQ(m.Asigna({0, 0, 0, 8}, malo.data(), 8), 1);
  EXPECT_EQ(m.Asigna({0, 0, 8, 64}, malo.data(), 8), 1);
  EXPECT_FALSE(m.EsValida());
  EXPECT_EQ(m.DibujaFila(0, 0, 0, 8, fila), 1);
  GEMascaraGrafica vieja;
  EXPECT_EQ(vieja.Carga({0, 0, 4, 4}, malo.data(), 8), 1);  // shorter than its row table
}

TEST(Mascaras, SpanCacheLivesWhileMasksHoldData) {
  EXPECT_EQ(GEMascaraGraficaDelta::MascarasConDatos(), 0);
  {
    std::vector<uint8_t> uno;
    U32(uno, 0);
    uno.push_back(1), uno.push_back(1);
    GEMascaraGraficaDelta a, b;
    a.Asigna({0, 0, 8, 1}, uno.data(), uint32_t(uno.size()));
    b.Asigna({0, 0, 8, 1}, uno.data(), uint32_t(uno.size()));
    b.Prepara(3, {0, 0, 8, 1});
    EXPECT_EQ(GEMascaraGraficaDelta::MascarasConDatos(), 2);
    EXPECT_EQ(GEMascaraGraficaDelta::SlotsCache(), 4);
  }
  EXPECT_EQ(GEMascaraGraficaDelta::MascarasConDatos(), 0);
  EXPECT_EQ(GEMascaraGraficaDelta::SlotsCache(), 0);
}

// Every row request of a delta mask over its data: drawn, and combined over varied outputs
// (values above 2 included), at a few clips, offsets and slots.
std::vector<uint8_t> TodasLasFilas(const std::vector<uint8_t>& datos, int w, int h, uint32_t semilla) {
  GEMascaraGraficaDelta m;
  if (m.Asigna({3, -2, w, h}, datos.data(), uint32_t(datos.size())) != 0) return {};
  std::mt19937 rng(semilla);
  std::vector<uint8_t> r, fila(size_t(w) + 40);
  for (const TRectVista clip : {TRectVista{0, 0, w + 10, h + 4}, TRectVista{9, 1, w / 2 + 1, h}}) {
    for (int32_t slot : {0, 1}) {
      m.Prepara(slot, clip);
      for (int y = -1; y < h + 3; ++y) {
        for (const int x : {-4, 0, 5, w / 3}) {
          const int n = 1 + int(rng() % uint32_t(w + 20));
          for (auto& v : fila) v = uint8_t(rng() % 5 == 0 ? 7 : rng() % 4);
          r.push_back(uint8_t(m.CombinaFila(slot, y, x, n, fila.data())));
          r.insert(r.end(), fila.begin(), fila.begin() + n);
          r.push_back(uint8_t(m.DibujaFila(slot, y, x, n, fila.data())));
          r.insert(r.end(), fila.begin(), fila.begin() + n);
        }
      }
    }
  }
  return r;
}

// A span block (one block of h rows) from its row records, each given in the 4-byte form.
struct SpanCompleto {
  int ini, fin;
  bool izq, der;
};
std::vector<uint8_t> BloqueSpans(const std::vector<std::vector<SpanCompleto>>& filas) {
  std::vector<uint8_t> d;
  U32(d, 0);
  d.push_back(uint8_t((1u << filas.size()) - 1));
  for (const auto& f : filas) {
    d.push_back(uint8_t(f.size() * 2 + 1));
    for (const SpanCompleto& s : f)
      U32(d, 1u | uint32_t(s.der) << 2 | uint32_t(s.izq) << 3 | 7u << 4 | 7u << 8 | uint32_t(s.fin) << 12 |
                 uint32_t(s.ini) << 22);
  }
  return d;
}

TEST(Mascaras, KeptRowsAnswerAsTheBlockDecoding) {
  // Reference: every row decoded from its block (no rows kept); then the same masks keeping rows.
  const uint64_t presupuesto = GEMascaraGraficaDelta::GetPresupuestoFilas();
  std::mt19937 rng(29);
  struct Caso {
    std::vector<uint8_t> datos;
    int w, h;
  };
  std::vector<Caso> casos;
  for (int k = 0; k < 30; ++k) {
    const int w = k == 29 ? 1100 : 1 + int(rng() % 90), h = 1 + int(rng() % 40);
    const Rejilla g = Aleatoria(rng, w, h, k % 2);
    const std::vector<uint8_t> vieja = Antigua(g);
    GEMascaraGrafica a;
    ASSERT_EQ(a.Carga({0, 0, w, h}, vieja.data(), uint32_t(vieja.size())), 0);
    GEMascaraGraficaDelta d;
    ASSERT_TRUE(ConvierteMascara(a, d));
    const std::vector<uint8_t> bien(d.GetDatos(), d.GetDatos() + d.GetTamDatos());
    casos.push_back({bien, w, h});
    // Damaged copies: bytes changed, the data cut short.
    std::vector<uint8_t> mal = bien;
    for (int i = 0; i < 3; ++i) mal[GEMascaraGraficaDelta::TamTabla(h) + rng() % (mal.size() - GEMascaraGraficaDelta::TamTabla(h))] ^= uint8_t(1 + rng() % 255);
    casos.push_back({mal, w, h});
    casos.push_back({std::vector<uint8_t>(bien.begin(), bien.begin() + long(GEMascaraGraficaDelta::TamTabla(h) + (bien.size() - GEMascaraGraficaDelta::TamTabla(h)) / 2)), w, h});
  }
  // Spans drawn over each other: a soft edge on covered pixels answers differently drawn and combined.
  casos.push_back({BloqueSpans({{{2, 9, false, false}, {5, 12, true, true}}, {{0, 4, false, true}, {3, 6, false, false}}}), 16, 2});
  ASSERT_GT(casos.size(), 90u);
  for (size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(i);
    const Caso& c = casos[i];
    GEMascaraGraficaDelta::SetPresupuestoFilas(0);
    const std::vector<uint8_t> esperado = TodasLasFilas(c.datos, c.w, c.h, uint32_t(i));
    EXPECT_EQ(GEMascaraGraficaDelta::BytesFilasGuardadas(), 0u);
    GEMascaraGraficaDelta::SetPresupuestoFilas(presupuesto);
    ASSERT_EQ(TodasLasFilas(c.datos, c.w, c.h, uint32_t(i)), esperado);
  }
  EXPECT_EQ(GEMascaraGraficaDelta::BytesFilasGuardadas(), 0u);  // released with their masks
}

TEST(Mascaras, KeptRowsStayWithinTheirBudget) {
  const uint64_t presupuesto = GEMascaraGraficaDelta::GetPresupuestoFilas();
  std::mt19937 rng(31);
  const Rejilla g = Aleatoria(rng, 40, 20, 1);
  const std::vector<uint8_t> vieja = Antigua(g);
  GEMascaraGrafica a;
  ASSERT_EQ(a.Carga({0, 0, 40, 20}, vieja.data(), uint32_t(vieja.size())), 0);
  GEMascaraGraficaDelta m[3];
  for (auto& d : m) ASSERT_TRUE(ConvierteMascara(a, d));
  // Room for two masks: the third starts every mask again; a mask larger than the budget keeps none.
  GEMascaraGraficaDelta::SetPresupuestoFilas(2 * 40 * 20);
  CompruebaFilas(m[0], g);
  CompruebaFilas(m[1], g);
  EXPECT_EQ(GEMascaraGraficaDelta::BytesFilasGuardadas(), 2u * 40 * 20);
  CompruebaFilas(m[2], g);
  EXPECT_EQ(GEMascaraGraficaDelta::BytesFilasGuardadas(), 40u * 20);
  CompruebaFilas(m[0], g);
  EXPECT_EQ(GEMascaraGraficaDelta::BytesFilasGuardadas(), 2u * 40 * 20);
  GEMascaraGraficaDelta::SetPresupuestoFilas(40 * 20 - 1);
  EXPECT_EQ(GEMascaraGraficaDelta::BytesFilasGuardadas(), 0u);
  CompruebaFilas(m[1], g);
  EXPECT_EQ(GEMascaraGraficaDelta::BytesFilasGuardadas(), 0u);
  // Writable data drops what was kept.
  GEMascaraGraficaDelta::SetPresupuestoFilas(presupuesto);
  CompruebaFilas(m[2], g);
  EXPECT_EQ(GEMascaraGraficaDelta::BytesFilasGuardadas(), 40u * 20);
  ASSERT_NE(m[2].GetDatosPropios(), nullptr);
  EXPECT_EQ(GEMascaraGraficaDelta::BytesFilasGuardadas(), 0u);
}

// A delta mask of one value over its whole rectangle.
struct Llena {
  std::vector<uint8_t> datos;
  GEMascaraGraficaDelta m;
  Llena(TRectVista r, uint8_t valor) {
    const uint32_t bloques = uint32_t(r.h + 7) / 8, celdas = uint32_t(r.w >> 3) + 1, tam = (celdas >> 2) + 1;
    for (uint32_t b = 0; b <= uint32_t(r.h >> 3); ++b) U32(datos, std::min(b, bloques - 1) * tam);
    for (uint32_t b = 0; b < bloques; ++b) {
      std::vector<uint8_t> t(tam, 0);
      for (uint32_t c = 0; c * 8 < uint32_t(r.w); ++c) t[(c + 1) >> 2] |= uint8_t(valor << (2 * ((c + 1) & 3)));
      datos.insert(datos.end(), t.begin(), t.end());
    }
    m.Asigna(r, datos.data(), uint32_t(datos.size()));
  }
};

TEST(ListaMascaras, AddsUpToItsCapacity) {
  CapturaLog log;
  bool avisa = true;
  static bool* pAvisa = &avisa;
  g_ServiciosEscena.fnAvisaLimiteMascaras = [] { return *pAvisa; };
  GEListaMascaras l;
  ASSERT_EQ(l.Init(20), 0);
  std::vector<std::unique_ptr<Llena>> ms;
  for (int i = 0; i < 21; ++i) ms.push_back(std::make_unique<Llena>(TRectVista{0, 0, 8, 8}, 1));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(l.Anade(&ms[size_t(i)]->m), 0);
  ms[20]->m.SetActiva(false);
  EXPECT_EQ(l.Anade(&ms[20]->m), 2);  // inactive: no warning
  EXPECT_EQ(log.text.find("Cuidadin"), std::string::npos);
  ms[20]->m.SetActiva(true);
  EXPECT_EQ(l.Anade(&ms[20]->m), 2);
  EXPECT_EQ(log.text.find("Cuidadin"), log.text.rfind("Cuidadin"));
  EXPECT_NE(log.text.find("WAR: Cuidadin!. Demasiadas mascaras para un visualdinamico: Limite rebasado.\n"),
            std::string::npos);
  avisa = false;
  log.text.clear();
  EXPECT_EQ(l.Anade(&ms[20]->m), 2);
  EXPECT_TRUE(log.text.empty());
  g_ServiciosEscena.fnAvisaLimiteMascaras = nullptr;
}

TEST(ListaMascaras, RowsCombineAndFollowTheLevel) {
  GEListaMascaras l;
  ASSERT_EQ(l.Init(4), 0);
  uint8_t out[32];
  EXPECT_FALSE(l.TieneMascaras());
  ASSERT_EQ(l.DibujaFila(0, 0, 6, out, 0), 0);  // empty: 0, 1, 0, 1, ...
  EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{0, 1, 0, 1, 0, 1}));
  Llena a({0, 0, 4, 4}, 1), b({2, 0, 4, 4}, 2);
  l.Anade(&a.m), l.Anade(&b.m);
  ASSERT_EQ(l.Prepara({0, 0, 8, 4}), 0);
  ASSERT_EQ(l.DibujaFila(1, 0, 8, out, 0), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{1, 1, 2, 2, 2, 2, 0, 0}));
  // Level 1: one value per two pixels.
  ASSERT_EQ(l.DibujaFila(0, 0, 4, out, 1), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{1, 2, 2, 0}));
  // A level below the list's writes nothing.
  l.SetNivel(1);
  std::fill(out, out + 8, 9);
  EXPECT_EQ(l.DibujaFila(0, 0, 4, out, 0), 0);
  EXPECT_EQ(out[0], 9);
  l.SetNivel(0);
  // The part of the list that meets a rectangle keeps the active masks there.
  GEFuenteMascara* parte = l.Recorta({5, 0, 3, 4}, 0);
  ASSERT_NE(parte, nullptr);
  EXPECT_EQ(static_cast<GEListaMascaras*>(parte)->GetNum(), 1);
  ASSERT_EQ(parte->DibujaFila(0, 0, 3, out, 0), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{2, 0, 0}));
  l.Destruye(parte);
  l.Vacia();
  EXPECT_FALSE(l.TieneMascaras());
}

TEST(MascaraProfundidad, RowsTestTheStoredDepth) {
  // A 6 x 3 depth buffer; the entity at depth 100 with its base on row 1, 10 per row above and below.
  std::vector<uint16_t> prof = {50, 150, 50, 150, 50, 150,  //
                                95, 105, 95, 105, 95, 105,  //
                                85, 95, 85, 95, 85, 95};
  GEMascaraProfundidad m;
  ASSERT_EQ(m.Init({prof.data(), 6, 3}, 0, 0, 100, 1.0f, 1, 10, 10), 0);
  m.Prepara({0, 0, 6, 3});
  uint8_t out[16];
  struct Caso {
    int fila, x, n;
    std::vector<uint8_t> esperado;
  } casos[] = {
      {0, 0, 6, {2, 0, 2, 0, 2, 0}},  // threshold 90 above the base
      {1, 0, 6, {2, 0, 2, 0, 2, 0}},  // 100 on the base row
      {2, 0, 6, {2, 0, 2, 0, 2, 0}},  // 90 below
      {1, -2, 4, {0, 0, 2, 0}},       // columns left of the buffer give 0
      {5, 0, 3, {0, 0, 0}},           // a row below the buffer
      {-1, 0, 3, {0, 0, 0}},          // above it
  };
  for (const Caso& k : casos) {
    std::fill(out, out + 16, 7);
    ASSERT_EQ(m.DibujaFila(k.fila, k.x, k.n, out, 0), 0);
    EXPECT_EQ(std::vector<uint8_t>(out, out + k.n), k.esperado) << k.fila << "," << k.x;
  }
  ASSERT_EQ(m.DibujaFila(0, 0, 3, out, 1), 0);  // level 1: every second pixel
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{2, 2, 2}));
  // At another scale the level rows write nothing; the scaled rows sample.
  GEMascaraProfundidad doble;
  ASSERT_EQ(doble.Init({prof.data(), 6, 3}, 0, 0, 100, 2.0f, 1, 10, 10), 0);
  doble.Prepara({0, 0, 3, 1});
  std::fill(out, out + 16, 7);
  EXPECT_EQ(doble.DibujaFila(0, 0, 3, out, 0), 0);
  EXPECT_EQ(out[0], 7);
  ASSERT_EQ(doble.DibujaFilaEscalada(0, 0, 3, out, 2.0f), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{2, 2, 2}));
  // A cut keeps the buffer and takes the new reference depth.
  GEFuenteMascara* c = m.Recorta({2, 1, 2, 1}, 96);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->DibujaFila(0, 0, 2, out, 0), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 2), (std::vector<uint8_t>{2, 0}));
  m.Destruye(c);
}

// Every row comparison of this processor writes what the portable one writes: runs of 0 to 200
// depths from odd addresses, thresholds at and around the depths; nothing past the run is touched.
TEST(MascaraProfundidad, EveryComparisonVariantMatchesThePortableOne) {
  std::mt19937 rng(5);
  std::vector<uint16_t> prof(260);
  const auto variantes = VariantesUmbral();
  ASSERT_EQ(std::string(variantes.back().szNombre), "portable");
  for (int prueba = 0; prueba < 500; ++prueba) {
    for (auto& p : prof) p = uint16_t(prueba % 2 ? rng() : 0x7FF0 + rng() % 32);
    const int64_t n = prueba % 201;
    const uint16_t umbrales[] = {1, 0x7FFF, 0x8000, 0x8001, 0xFFFF, uint16_t(rng())};
    const uint16_t t = umbrales[rng() % std::size(umbrales)];
    std::vector<uint8_t> ref(size_t(n) + 4, 7);
    variantes.back().pfUmbral(prof.data() + 1, ref.data() + 1, n, t);
    for (const auto& v : variantes) {
      std::vector<uint8_t> out(ref.size(), 7);
      v.pfUmbral(prof.data() + 1, out.data() + 1, n, t);
      ASSERT_EQ(out, ref) << v.szNombre << " prueba " << prueba;
    }
  }
}

// Rows against a plain model, across the buffer's left and right edges and at levels 0 to 2.
TEST(MascaraProfundidad, RowsMatchAModelAcrossTheEdges) {
  std::mt19937 rng(9);
  constexpr int32_t W = 150, H = 5;
  std::vector<uint16_t> prof(size_t(W) * H);
  for (auto& p : prof) p = uint16_t(rng() % 200);
  GEMascaraProfundidad m;
  ASSERT_EQ(m.Init({prof.data(), W, H}, 3, 0, 100, 1.0f, 1, 10, 10), 0);
  m.Prepara({-5, 0, 200, H});  // buffer columns from -2
  for (int32_t nivel = 0; nivel <= 2; ++nivel)
    for (int32_t x : {-70, -3, 0, 1, 60, 140})
      for (int32_t n : {1, 7, 64, 65, 130}) {
        const int64_t paso = int64_t(1) << nivel;
        const int32_t fila = 1;
        const int64_t t = 100 - 10 * (fila * paso - 1);
        std::vector<uint8_t> esperado(static_cast<size_t>(n));
        for (int32_t j = 0; j < n; ++j) {
          const int64_t c = -2 + x + j * paso;
          esperado[size_t(j)] = c >= 0 && c < W && prof[size_t(fila * paso * W + c)] < t ? 2 : 0;
        }
        std::vector<uint8_t> out(size_t(n), 7);
        ASSERT_EQ(m.DibujaFila(fila, x, n, out.data(), nivel), 0);
        EXPECT_EQ(out, esperado) << nivel << " " << x << " " << n;
      }
}

}  // namespace

// Rows against a plain model at every row (above, inside and below the buffer), with thresholds
// that fall to 0 and below or rise past the depths' range, at the mask's own level and others
// (32 levels apart too), from masks at level 0 and 1.
TEST(MascaraProfundidad, RowsMatchAModelAtEveryRowThresholdAndLevel) {
  std::mt19937 rng(11);
  constexpr int32_t W = 70, H = 6, X = -2, Y = 1;
  std::vector<uint16_t> prof(size_t(W) * H);
  for (auto& p : prof) p = uint16_t(rng());
  struct Pendiente {
    int32_t ref, base, arriba, abajo;
  } const pendientes[] = {{65530, 2, 3, -10}, {5, 2, 40, 10}, {30000, 0, 0, 0}, {1, 3, 1, 1}};
  for (const Pendiente& p : pendientes)
    for (int32_t nivelMascara : {0, 1}) {
      GEMascaraProfundidad m;
      ASSERT_EQ(m.Init({prof.data(), W, H}, 3, 1, p.ref, 1.0f, p.base, p.arriba, p.abajo), 0);
      m.SetNivel(nivelMascara);
      m.Prepara({-5, 0, 200, H});  // buffer column X + x, row Y + fila
      for (int32_t nivel : {nivelMascara, nivelMascara + 1, nivelMascara + 32})
        for (int32_t fila = -3; fila <= H; ++fila)
          for (int32_t x : {-5, -1, 0, 2, 3, 60})
            for (int32_t n : {1, 9, 64, 69, 70}) {
              const int64_t paso = int64_t(1) << ((nivel - nivelMascara) & 31);
              const int64_t rel = fila * paso - p.base;
              const int64_t t = fila * paso < p.base ? p.ref + int64_t(p.arriba) * rel : p.ref - int64_t(p.abajo) * rel;
              const int64_t f = Y + fila * paso;
              std::vector<uint8_t> esperado(size_t(n), 0);
              for (int32_t j = 0; j < n; ++j) {
                const int64_t c = X + x + j * paso;
                if (f >= 0 && f < H && c >= 0 && c < W && t > 0 && (t > 0xFFFF || prof[size_t(f * W + c)] < t))
                  esperado[size_t(j)] = 2;
              }
              std::vector<uint8_t> out(size_t(n), 7);
              ASSERT_EQ(m.DibujaFila(fila, x, n, out.data(), nivel), 0);
              ASSERT_EQ(out, esperado) << p.ref << " level " << nivelMascara << "/" << nivel << " row " << fila
                                       << " x " << x << " n " << n;
            }
    }
}

}  // namespace VELTA_UNICO
