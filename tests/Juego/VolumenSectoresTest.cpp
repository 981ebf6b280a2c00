// Floods of a collision volume over a strip of sectors: the sectors it covers, the step limit,
// the map's border, point volumes, and the nearest border side.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "Base/Poligono2D.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// Three squares of side 100 in a row along x, from 0 to 300, with the shared sides at x = 100 and
// x = 200. The cylinder reaches 20 from its centre and the box 10, so the x of a case tells which
// squares it touches.
struct Tira : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  Cilindro cil;
  Poligono caja;
  Punto punto;
  // Loading replaces the map and destroys the previous one, so sector pointers obtained earlier
  // are dead; call En again afterwards. The third square's height and the middle one's flags are
  // what the tests vary.
  void Carga(float zTercero, const char* szFlagsMedio = "TRANSITABLE") {
    mapas = CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0, szFlagsMedio) + Cuadrado(200, 0, 100, zTercero));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
  }
  void SetUp() override {
    Carga(0.0f);
    cil.Init(20, 20);
    CPoligono2D contorno;
    contorno.SetNumPuntos(4);
    contorno[0] = {-10, -10};
    contorno[1] = {-10, 10};
    contorno[2] = {10, 10};
    contorno[3] = {10, -10};
    caja.InitDePuntos(20, contorno);
  }
  // y = 50 is the middle of the strip, where neither volume reaches the sides at y = 0 and y =
  // 100.
  CSector* En(float x) { return m->GetSector2D(x, 50); }
};

bool Transitable(const CSector* s) { return s->EsTransitable(); }

TEST_F(Tira, SectorsUnderAVolumeStartWithItsOwn) {
  struct Caso {
    CVolumenColision* v;
    float x;
    std::vector<float> esperados;  // x inside each expected sector, in order
  } casos[] = {
      {&cil, 95, {50, 150}},   {&cil, 150, {150}},     {&cil, 185, {150, 250}},
      {&caja, 195, {150, 250}}, {&caja, 50, {50}},      {&punto, 95, {}},
  };
  for (const Caso& c : casos) {
    CArraySectores s;
    SectoresBajoVolumen(*c.v, {c.x, 50, 0}, En(c.x), 0, s);
    std::vector<CSector*> esperados;
    for (float x : c.esperados) esperados.push_back(En(x));
    // Compared without sorting, because the start sector must come first.
    EXPECT_EQ(std::vector<CSector*>(s.begin(), s.end()), esperados) << c.x;
  }
  CArraySectores s;
  // With no start sector the flood has nowhere to begin and the list stays empty.
  SectoresBajoVolumen(cil, {95, 50, 0}, nullptr, 0, s);
  EXPECT_EQ(s.Num(), 0u);
}

TEST_F(Tira, StepsAndTheBorderBlock) {
  // At x = 10 the cylinder spans -10 to 30 and passes the edge of the map at 0.
  EXPECT_FALSE(VolumenSobreSectoresValidos(cil, {10, 50, 0}, En(10), 0, Transitable, 0.2f)) << "the map's border";
  EXPECT_TRUE(VolumenSobreSectoresValidos(cil, {150, 50, 0}, En(150), 0, Transitable, 0.2f));
  EXPECT_TRUE(VolumenSobreSectoresValidos(punto, {10, 50, 0}, En(10), 0, Transitable, 0.2f)) << "a point never spreads";
  // The limit is inclusive: from the middle square at height 0, a step up of 0.2 passes and one of
  // 0.21 does not. At x = 195 both volumes cross the side at 200, so the step is met.
  for (auto [z, bPasa] : {std::pair{0.2f, true}, {0.21f, false}}) {
    Carga(z);
    CArraySectores s;
    EXPECT_EQ(SectoresBajoVolumenTransitables(cil, {195, 50, 0}, En(195), 0, s), bPasa) << z;
    // On refusal the list is left empty, not half filled with the sectors already visited.
    EXPECT_EQ(s.Num(), bPasa ? 2u : 0u);
    EXPECT_EQ(VolumenSobreSectoresValidos(cil, {195, 50, 0}, En(195), 0, Transitable, 0.2f), bPasa);
    EXPECT_EQ(VolumenSobreSectoresValidos(caja, {195, 50, 0}, En(195), 0, Transitable, 0.2f), bPasa);
  }
}

TEST_F(Tira, APredicateRefusesACoveredSector) {
  // The middle square loses TRANSITABLE, so the predicate refuses it although there is no step.
  Carga(0.0f, "OCLUSOR");
  EXPECT_FALSE(VolumenSobreSectoresValidos(cil, {95, 50, 0}, En(95), 0, Transitable, 0.2f));
  CLadoSector* pLado = nullptr;
  // From x = 95 the nearest side is the one shared with the refused square, 5 away at x = 100. At
  // x = 50 the cylinder spans only 30 to 70 and touches no border, so the same search finds
  // nothing.
  ASSERT_TRUE(LadoFronteraMasCercano(cil, {95, 50, 0}, En(95), Transitable, &pLado, 100.0f));
  EXPECT_EQ(pLado->m_pPunto1->x, 100.0f);
  EXPECT_EQ(pLado->m_pPunto2->x, 100.0f);
  EXPECT_FALSE(LadoFronteraMasCercano(cil, {50, 50, 0}, En(50), Transitable, &pLado, 100.0f));
}

// ---- covered sets against a reference written here ----

constexpr int LADO_REJILLA = 5;
constexpr float LADO_CELDA = 100.0f;

std::unique_ptr<CMapasSectores> Rejilla() {
  std::string t;
  for (int i = 0; i < LADO_REJILLA; ++i)
    for (int k = 0; k < LADO_REJILLA; ++k) t += Cuadrado(i * LADO_CELDA, k * LADO_CELDA, LADO_CELDA, 0);
  return CargaTexto(t);
}

// The bounds are the exact outline here because the sectors are axis-aligned squares. The corners
// must go round the perimeter, as ConvexosSeTocan takes consecutive points as edges.
std::vector<TVector2> Esquinas(const CSector& s) {
  return {{s.m_fXMin, s.m_fYMin}, {s.m_fXMax, s.m_fYMin}, {s.m_fXMax, s.m_fYMax}, {s.m_fXMin, s.m_fYMax}};
}

// The closed disc meets the axis-aligned square.
bool DiscoTocaCaja(const TVector2& c, float r, const CSector& s) {
  // Clamping gives the square's point nearest to the centre, and a distance of 0 on an axis where
  // the centre is inside. With the centre at x = 95, y = 50 and a square from 100 to 200 in x and
  // 0 to 100 in y, dx is 5 and dy 0, so a radius of 5 already touches.
  const float dx = std::clamp(c.x, s.m_fXMin, s.m_fXMax) - c.x, dy = std::clamp(c.y, s.m_fYMin, s.m_fYMax) - c.y;
  return dx * dx + dy * dy <= r * r;
}

// Two convex outlines meet unless an edge normal of one separates them.
bool ConvexosSeTocan(const std::vector<TVector2>& a, const std::vector<TVector2>& b) {
  auto separa = [](const std::vector<TVector2>& p, const std::vector<TVector2>& q) {
    for (size_t i = 0; i < p.size(); ++i) {
      const TVector2 e{p[(i + 1) % p.size()].x - p[i].x, p[(i + 1) % p.size()].y - p[i].y};
      // The normal is not scaled to length 1; both outlines are projected on the same one, so the
      // comparison does not change.
      const TVector2 n{-e.y, e.x};
      float pMin = 1e30f, pMax = -1e30f, qMin = 1e30f, qMax = -1e30f;
      for (const TVector2& v : p) pMin = std::min(pMin, v.x * n.x + v.y * n.y), pMax = std::max(pMax, v.x * n.x + v.y * n.y);
      for (const TVector2& v : q) qMin = std::min(qMin, v.x * n.x + v.y * n.y), qMax = std::max(qMax, v.x * n.x + v.y * n.y);
      // Strict comparisons, so outlines that just touch count as meeting, as in the disc test.
      if (pMax < qMin || qMax < pMin) return true;
    }
    return false;
  };
  // Both directions are needed: a turned box beside a square's corner may be separated only by one
  // of the box's own edges.
  return !separa(a, b) && !separa(b, a);
}

// Random cylinders and turned boxes over a 5x5 grid: the flood gives the start sector first and
// exactly the sectors the shape meets, each once.
TEST(Inundaciones, CoveredSetsMatchAReference) {
  auto mapas = Rejilla();
  ASSERT_TRUE(mapas);
  CMapaSectores& m = *mapas->GetMapa(0);
  // The fixed seed repeats the same cases on each run with a given standard library, so the n
  // printed on failure can be run again.
  std::mt19937 rng(27);
  // Centres stay 1 inside the border so that a start sector is found, while the larger shapes do
  // overrun the map.
  std::uniform_real_distribution<float> pos(1.0f, LADO_REJILLA * LADO_CELDA - 1.0f), radio(0.5f, 180.0f),
      mitad(2.0f, 130.0f);
  // Without arguments it covers the full range of uint32_t, which is one whole turn: 0x40000000 is
  // a quarter.
  std::uniform_int_distribution<uint32_t> angulo;
  CArraySectores s;
  for (int n = 0; n < 400; ++n) {
    const TVector2 c{pos(rng), pos(rng)};
    CSector* pInicio = m.GetSector2D(c.x, c.y);
    ASSERT_TRUE(pInicio);
    std::vector<CSector*> esperados;
    s.Vacia();
    if (n % 2 == 0) {
      Cilindro cil;
      const float r = radio(rng);
      cil.Init(20, r);
      SectoresBajoVolumen(cil, {c.x, c.y, 0}, pInicio, 0, s);
      for (uint32_t i = 0; i < m.GetNumSectores(); ++i)
        if (DiscoTocaCaja(c, r, *m.GetSectorPorIndice(i))) esperados.push_back(m.GetSectorPorIndice(i));
    } else {
      const float hx = mitad(rng), hy = mitad(rng);
      CPoligono2D contorno;
      contorno.SetNumPuntos(4);
      contorno[0] = {-hx, -hy};
      contorno[1] = {hx, -hy};
      contorno[2] = {hx, hy};
      contorno[3] = {-hx, hy};
      Poligono caja;
      ASSERT_EQ(caja.InitDePuntos(20, contorno), 0);
      const uint32_t a = angulo(rng);
      SectoresBajoVolumen(caja, {c.x, c.y, 0}, pInicio, a, s);
      // The reference uses the vertices as the volume itself places them, so the rounding of the
      // turn is the same on both sides of the comparison.
      const CPoligono2DAristas& o = caja.EnPosicion({c.x, c.y, 0}, a);
      std::vector<TVector2> puesto;
      for (uint32_t k = 0; k < o.GetNumPuntos(); ++k) puesto.push_back({o[k].x, o[k].y});
      for (uint32_t i = 0; i < m.GetNumSectores(); ++i)
        if (ConvexosSeTocan(puesto, Esquinas(*m.GetSectorPorIndice(i)))) esperados.push_back(m.GetSectorPorIndice(i));
    }
    ASSERT_GT(s.Num(), 0u);
    // Checked before sorting, which loses the order of the flood. Sorting then puts repeated
    // sectors side by side for adjacent_find.
    EXPECT_EQ(s[0], pInicio) << n;
    std::vector<CSector*> obtenidos(s.begin(), s.end());
    std::sort(obtenidos.begin(), obtenidos.end());
    EXPECT_TRUE(std::adjacent_find(obtenidos.begin(), obtenidos.end()) == obtenidos.end()) << n;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(obtenidos, esperados) << n << " at " << c.x << ", " << c.y;
  }
}

// A flood never crosses between the ground and the bridge over it.
TEST(Inundaciones, TheGroundAndTheBridgeDoNotMix) {
  auto mapas = Puente();
  ASSERT_TRUE(mapas);
  CSector* g = mapas->GetMapa(0)->m_pSectores1;
  CSector* pPuente = mapas->GetMapa(0)->m_pSectores2;
  Cilindro cil;
  cil.Init(20, 60);
  struct Caso {
    CSector* pInicio;
    std::vector<CSector*> esperados;
  } casos[] = {{&g[1], {&g[1], &g[2], &g[0]}}, {pPuente, {pPuente}}};
  for (const Caso& c : casos) {
    CArraySectores s;
    SectoresBajoVolumen(cil, {150, 50, c.pInicio->m_fC}, c.pInicio, 0, s);
    std::vector<CSector*> obtenidos(s.begin(), s.end());
    EXPECT_EQ(obtenidos, c.esperados);
  }
}

// The queue takes room for the largest map it floods; a link into another map that would push more
// sectors than that is refused, logged once, and the flood gives up.
TEST(Inundaciones, TheQueueHoldsTheMapAndRefusesMore) {
  auto pequeno = CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0));
  auto grande = Rejilla();
  ASSERT_TRUE(pequeno && grande);
  CSector* p = pequeno->GetMapa(0)->m_pSectores1;
  // The queue is shared by all floods and keeps its capacity, so room left by an earlier test
  // would hide the limit of 2.
  ColaInundacion().Libera();
  Cilindro cil;
  // A radius of 1000 covers both maps whole, so only the links between sectors and the queue limit
  // the flood.
  cil.Init(20, 1000);
  CArraySectores s;
  SectoresBajoVolumen(cil, {50, 50, 0}, &p[0], 0, s);
  EXPECT_EQ(s.Num(), 2u);
  EXPECT_EQ(ColaInundacion().Capacidad(), 2u);
  // Joins the small map to the 25-sector one, so a flood sized for 2 sectors now finds more.
  p[1].m_pLados[1].m_pVecino = grande->GetMapa(0)->m_pSectores1;
  {
    CapturaLog log;
    s.Vacia();
    SectoresBajoVolumen(cil, {50, 50, 0}, &p[0], 0, s);
    EXPECT_EQ(s.Num(), 2u);
    EXPECT_EQ(log.count("ERR: Inundacion de sectores: la cola de 2 sectores esta llena"), 1u) << log.text;
  }
  s.Vacia();
  // Starting in the large map makes the queue grow to its 25 sectors. The link goes one way only,
  // so the small map is not reached from here.
  SectoresBajoVolumen(cil, {50, 50, 0}, grande->GetMapa(0)->m_pSectores1, 0, s);
  EXPECT_EQ(s.Num(), 25u);
  EXPECT_EQ(ColaInundacion().Capacidad(), 25u);
}

}  // namespace

}  // namespace VELTA_UNICO
