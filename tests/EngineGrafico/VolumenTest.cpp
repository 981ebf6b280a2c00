// Volumes, comparables, the front-or-behind order and the depth sort of an entity list.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/OrdenProfundidad_local.h"
#include "EngineGrafico/Volumen.h"
#include "EscenaPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

constexpr uint32_t k45 = 0x20000000u, k90 = 0x40000000u;

struct Vista45 {
  GECamara cam;
  TRegistroVisor visor;
  Vista45(uint32_t rot = 0, uint32_t inc = k45) {
    cam.Init(rot, inc, {0, 0, 0});
    visor = Visor(cam, rot, inc);
  }
};

// A square prism of half side s around the origin, flat top at h.
void Cuadrado(GEVolumen& v, float s, float h) {
  ASSERT_EQ(v.SetPoligono(4, nullptr), 0);
  v.m_pPuntos[0] = {-s, -s}, v.m_pPuntos[1] = {s, -s}, v.m_pPuntos[2] = {s, s}, v.m_pPuntos[3] = {-s, s};
  v.SetAltura(h);
}

TEST(Volumen, CylinderProjectsItsRectangleAndSilhouette) {
  Vista45 v(0, k90);
  GEVolumen vol;
  vol.SetCilindro(2, 3);
  vol.SetPrioridad(1);
  GEComparable c;
  ASSERT_EQ(vol.Proyecta(c, {10.5f, -4.5f, 0}, 0, v.visor, nullptr), 0);
  EXPECT_EQ(c.m_Rect.x, 8);
  EXPECT_EQ(c.m_Rect.y, 2);
  EXPECT_EQ(c.m_Rect.w, 5);
  EXPECT_EQ(c.m_Rect.h, 5);
  EXPECT_EQ(c.m_uFlags, GEVolumen::TIPO_CILINDRO | GEVolumen::PRIORIDAD_DELANTE);
  EXPECT_EQ(c.m_Plano[3], -3.0f);
  EXPECT_EQ(c.m_Contorno.GetNumPuntos(), 4u);
  // Outside the clip rectangle, or without radius, nothing projects.
  const TRectVista lejos{100, 100, 10, 10};
  EXPECT_EQ(vol.Proyecta(c, {10.5f, -4.5f, 0}, 0, v.visor, &lejos), 1);
  vol.SetCilindro(0, 3);
  EXPECT_EQ(vol.Proyecta(c, {10, -4, 0}, 0, v.visor, nullptr), 1);
  GEVolumen nada;
  EXPECT_EQ(nada.Proyecta(c, {0, 0, 0}, 0, v.visor, nullptr), 1);
}

TEST(Volumen, PrismSetUpRules) {
  CapturaLog log;
  GEVolumen v;
  EXPECT_EQ(v.SetPoligono(101, nullptr), 1);
  EXPECT_EQ(v.GetTipo(), GEVolumen::TIPO_NINGUNO);
  const float plano[4] = {0, 0, 2, -6};
  ASSERT_EQ(v.SetPoligono(3, plano), 0);
  EXPECT_EQ(v.m_afPlano[2], 1.0f);
  EXPECT_EQ(v.m_afPlano[3], -3.0f);  // normalised by c
  v.m_pPuntos[1] = {7, 8};
  ASSERT_EQ(v.SetPoligono(3, nullptr), 0);  // same count: the points stay
  EXPECT_EQ(v.m_pPuntos[1].x, 7);
  v.SetPlano(1, 0, 0, 5);  // no vertical component: the old plane stays
  EXPECT_EQ(v.m_afPlano[3], -3.0f);
  EXPECT_NE(log.text.find("sin componente vertical"), std::string::npos);
  v.SetPlano(0.5f, 0, 1, -2);
  EXPECT_TRUE(v.m_uFlags & GEVolumen::FLAG_INCLINADO);
  v.SetAltura(4);
  EXPECT_FALSE(v.m_uFlags & GEVolumen::FLAG_INCLINADO);
  EXPECT_EQ(v.m_afPlano[3], -4.0f);
}

TEST(Volumen, PrismWithTopBelowItsBaseNeverProjects) {
  Vista45 v;
  GEVolumen p;
  Cuadrado(p, 5, 3);
  p.m_afPlano[3] = 0.5f;
  GEComparable c;
  EXPECT_EQ(p.Proyecta(c, {0, 0, 0}, 0, v.visor, nullptr), 1);
}

TEST(Volumen, PrismGroundFrameEdgesAndExtremes) {
  Vista45 v;
  GEVolumen p;
  Cuadrado(p, 5, 3);
  GEComparable c;
  ASSERT_EQ(p.Proyecta(c, {20, 0, 1}, 0, v.visor, nullptr), 0);
  EXPECT_EQ(c.GetTipo(), GEVolumen::TIPO_PRISMA);
  EXPECT_EQ(c.m_nVertices, 4u);
  EXPECT_FLOAT_EQ(c.m_Plano[3], -4.0f);  // top at height 1 + 3
  EXPECT_FLOAT_EQ(c.m_vIzquierdo.x, 15);
  EXPECT_FLOAT_EQ(c.m_vIzquierdo.y, -5);  // the first of the two leftmost vertices
  EXPECT_FLOAT_EQ(c.m_vDerecho.x, 25);
  EXPECT_FLOAT_EQ(c.m_aAristas[0].B, -10);  // the near edge
  EXPECT_EQ(c.m_Contorno.GetNumPuntos(), 6u);  // n + 2
  // Turned by 90 degrees, the same square keeps its extremes.
  ASSERT_EQ(p.Proyecta(c, {20, 0, 1}, 0x40000000u, v.visor, nullptr), 0);
  EXPECT_NEAR(c.m_vIzquierdo.x, 15, 1e-4);
  EXPECT_NEAR(c.m_vDerecho.x, 25, 1e-4);
}

struct CasoCompara {
  const char* nombre;
  int tipoA;  // 1 cylinder, 2 prism
  TVector3 posA;
  float radioA, altoA;
  int prioA;
  int tipoB;
  TVector3 posB;
  float radioB, altoB;
  int prioB;
  int32_t esperado;
};

void Construye(GEVolumen& v, int tipo, float r, float h, int prio) {
  if (tipo == 1) v.SetCilindro(r, h);
  else Cuadrado(v, r, h);
  v.SetPrioridad(prio);
}

TEST(Volumen, ComparaTable) {
  const CasoCompara casos[] = {
      {"far cylinder behind, whatever its height", 1, {0, 10, 0}, 1, 50, 0, 1, {5, 0, 0}, 1, 1, 0, -1},
      {"near cylinder in front", 1, {5, 0, 0}, 1, 1, 0, 1, {0, 10, 0}, 1, 50, 0, 1},
      {"overlapping, in-front priority wins though farther", 1, {0, 1, 0}, 2, 2, 1, 1, {0, 0, 0}, 2, 2, 0, 1},
      {"overlapping, behind priority", 1, {0, 0, 0}, 2, 2, -1, 1, {0, 1, 0}, 2, 2, 0, -1},
      {"other's in-front priority", 1, {0, 0, 0}, 2, 2, 0, 1, {0, 1, 0}, 2, 2, 1, -1},
      {"priority ignored apart", 1, {0, 0, 0}, 1, 2, 1, 1, {0, 10, 0}, 1, 2, 0, 1},
      {"standing on a flat prism", 1, {0, 0, 3.5f}, 1, 2, 0, 2, {0, 0, 0}, 5, 3, 0, 1},
      {"prism under a unit", 2, {0, 0, 0}, 5, 3, 0, 1, {0, 0, 3.5f}, 1, 2, 0, -1},
      {"cylinder in front of a prism", 1, {0, -8, 0}, 1, 1, 0, 2, {0, 0, 0}, 5, 3, 0, 1},
      {"cylinder behind a prism", 1, {0, 8, 0}, 1, 1, 0, 2, {0, 0, 0}, 5, 3, 0, -1},
      {"prism against a cylinder behind it", 2, {0, 0, 0}, 5, 3, 0, 1, {0, 8, 0}, 1, 1, 0, 1},
      {"cylinder left of a prism, compared with its leftmost vertex", 1, {-8, -6, 0}, 1, 1, 0, 2, {0, 0, 0}, 5, 3, 0, 1},
      {"prisms apart: left one not nearer", 2, {0, 0, 0}, 5, 3, 0, 2, {15, 0, 0}, 5, 3, 0, -1},
      {"prisms apart: left one nearer", 2, {0, -1, 0}, 5, 3, 0, 2, {15, 0, 0}, 5, 3, 0, 1},
  };
  Vista45 v;
  for (const CasoCompara& k : casos) {
    SCOPED_TRACE(k.nombre);
    GEVolumen a, b;
    Construye(a, k.tipoA, k.radioA, k.altoA, k.prioA);
    Construye(b, k.tipoB, k.radioB, k.altoB, k.prioB);
    GEComparable ca, cb;
    ASSERT_EQ(a.Proyecta(ca, k.posA, 0, v.visor, nullptr), 0);
    ASSERT_EQ(b.Proyecta(cb, k.posB, 0, v.visor, nullptr), 0);
    EXPECT_EQ(GEComparable::Compara(ca, cb), k.esperado);
  }
  GEComparable vacio, otro;
  EXPECT_EQ(GEComparable::Compara(vacio, otro), 0);
}

TEST(Volumen, RectsSolapanIsHalfOpen) {
  EXPECT_TRUE(RectsSolapan({0, 0, 10, 10}, {9, 9, 5, 5}));
  EXPECT_FALSE(RectsSolapan({0, 0, 10, 10}, {10, 0, 5, 5}));
  EXPECT_TRUE(RectsSolapan({5, 5, 1, 1}, {0, 0, 10, 10}));
  EXPECT_TRUE(RectsSolapan({0, 0, 10, 0}, {0, 0, 10, 10}));  // a flat rectangle's start still lies inside
}

// Eight entities covering the depth cases: each row gives an entity, and the test reads the order
// in which the sorted chain draws them.
struct EntidadCaso {
  const char* nombre;
  int tipo;  // 0 no volume, 1 cylinder, 2 prism
  TVector3 pos;
  float radio, alto;
  int prio;
  bool oculta;
};

// The list positions of the entities in the order the sorted chain draws them.
std::vector<size_t> OrdenIndices(const std::vector<EntidadCaso>& casos, uint32_t rot = 0) {
  PoolListas pool;
  Vista45 v(rot);
  CLista<GEEntidadVisual*> lista;
  std::vector<std::unique_ptr<GEEntidadVisual>> es;
  for (const EntidadCaso& k : casos) {
    auto e = std::make_unique<GEEntidadVisual>();
    e->Reset();
    if (k.tipo) Construye(e->m_Volumen, k.tipo, k.radio, k.alto, k.prio);
    e->m_vPosVolumen = e->m_vPosVisual = k.pos;
    e->SetOculta(k.oculta);
    lista.Anade(e.get());
    es.push_back(std::move(e));
  }
  const TRectVista visor{-1000, -1000, 2000, 2000};
  TListaOrdenada r = OrdenaLista(lista, 0, v.visor, &visor);
  EXPECT_TRUE(r.bValida);
  std::vector<size_t> out;
  for (TNodoOrden* n = r.pCabeza; n; n = n->pSiguiente)
    for (size_t i = 0; i < es.size(); ++i)
      if (es[i].get() == n->pEntidad) out.push_back(i);
  return out;
}

std::vector<std::string> Orden(const std::vector<EntidadCaso>& casos, uint32_t rot = 0) {
  std::vector<std::string> out;
  for (size_t i : OrdenIndices(casos, rot)) out.push_back(casos[i].nombre);
  return out;
}

TEST(OrdenaLista, EightEntities) {
  const std::vector<EntidadCaso> casos = {
      {"lejano-alto", 1, {-40, 30, 0}, 1, 60, 0, false},    // apart, far: first whatever its height
      {"cercano", 1, {-40, -30, 0}, 1, 1, 0, false},       // apart, near
      {"prioritario", 1, {40, 1, 0}, 2, 2, 1, false},      // overlaps "normal", farther but in front
      {"normal", 1, {40, 0, 0}, 2, 2, 0, false},
      {"mesa", 2, {0, 0, 0}, 5, 3, 0, false},             // a flat prism
      {"encima", 1, {0, 0, 3.5f}, 1, 2, 0, false},        // standing on it: drawn after it
      {"sin-volumen", 0, {0, 50, 0}, 0, 0, 0, false},     // never visible
      {"oculta", 1, {0, 60, 0}, 1, 1, 0, true},           // hidden: never sorted
  };
  const std::vector<std::string> orden = Orden(casos);
  auto pos = [&](const char* n) { return std::find(orden.begin(), orden.end(), n) - orden.begin(); };
  ASSERT_EQ(orden.size(), 6u);
  EXPECT_LT(pos("normal"), pos("prioritario"));
  EXPECT_LT(pos("mesa"), pos("encima"));
  EXPECT_EQ(std::count(orden.begin(), orden.end(), "sin-volumen"), 0);
  EXPECT_EQ(std::count(orden.begin(), orden.end(), "oculta"), 0);
}

TEST(OrdenaLista, ChainedOverlapsFormOneGroup) {
  // A overlaps B and C overlaps B, A and C do not: inserted A, C, B, the last joins both groups
  // and one group sorts all three by depth (A farthest).
  const std::vector<EntidadCaso> casos = {
      {"A", 1, {0, 10, 0}, 2, 1, 0, false},
      {"C", 1, {7, 0, 0}, 2, 1, 0, false},
      {"B", 1, {3.5f, 5, 0}, 2, 1, 0, false},
  };
  EXPECT_EQ(Orden(casos), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(OrdenaLista, ApartGroupsKeepInsertionOrderReversed) {
  const std::vector<EntidadCaso> casos = {
      {"uno", 1, {0, 0, 0}, 1, 1, 0, false},
      {"dos", 1, {50, 0, 0}, 1, 1, 0, false},
  };
  EXPECT_EQ(Orden(casos), (std::vector<std::string>{"dos", "uno"}));
}

// A crowd from a fixed generator on a square of `lado` units: cylinders and square prisms of every
// priority at a few heights; every eighth entity repeats the one before on the same spot.
std::vector<EntidadCaso> Multitud(uint32_t semilla, int n, uint32_t lado) {
  uint32_t s = semilla;
  auto sig = [&s](uint32_t m) {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) % m;
  };
  std::vector<EntidadCaso> v;
  for (int i = 0; i < n; ++i) {
    EntidadCaso k{"", int(1 + sig(2)), {float(sig(lado)), float(sig(lado)), float(sig(3))}, float(1 + sig(3)),
                  float(1 + sig(5)), int(sig(3)) - 1, false};
    if (i % 8 == 7) k = v.back();
    v.push_back(k);
  }
  return v;
}

// Crowds whose groups join and merge, with equal scores inside groups: the drawing order is the
// one recorded from the pairwise reference sort.
TEST(OrdenaLista, CrowdsKeepTheirRecordedOrder) {
  struct Caso {
    uint32_t semilla;
    int n;
    uint32_t lado;
    uint32_t rot;
    std::vector<size_t> orden;
  };
  const Caso casos[] = {
      {1, 150, 40, 0,
       {
          140, 132, 25, 57, 124, 98, 105, 141, 92, 53, 27, 91, 51, 134, 35, 110, 137, 135, 111, 77, 43, 19,
          26, 113, 82, 24, 144, 97, 138, 23, 22, 81, 115, 63, 40, 62, 90, 75, 9, 119, 118, 56, 18, 114, 88,
          34, 17, 101, 108, 133, 103, 67, 102, 16, 49, 39, 38, 29, 145, 100, 96, 60, 139, 64, 10, 127, 126,
          31, 30, 84, 79, 78, 131, 68, 125, 74, 148, 117, 116, 11, 71, 70, 93, 52, 0, 106, 13, 55, 54, 58,
          149, 122, 5, 66, 85, 45, 20, 136, 129, 59, 36, 47, 46, 42, 83, 7, 6, 12, 48, 4, 37, 3, 80, 72, 2,
          73, 61, 120, 76, 128, 8, 50, 109, 1, 28, 107, 146, 69, 65, 15, 104, 14, 95, 94, 143, 142, 121, 130,
          112, 123, 147, 89, 33, 41, 21, 99, 87, 86, 44, 32
       }},
      {2, 150, 400, 0,
       {
          149, 148, 147, 146, 145, 144, 143, 142, 141, 140, 139, 137, 136, 135, 134, 133, 132, 131, 130, 129,
          128, 126, 127, 125, 124, 123, 122, 121, 120, 118, 119, 117, 116, 115, 114, 113, 112, 111, 110, 109,
          108, 107, 106, 105, 104, 102, 103, 101, 100, 99, 98, 96, 95, 94, 93, 92, 91, 89, 88, 87, 86, 85, 84,
          82, 81, 80, 79, 78, 77, 75, 76, 74, 73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 62, 63, 61, 60, 59, 58,
          57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 138, 41, 39, 38, 37, 36, 97, 35, 34,
          33, 83, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 90, 14, 15, 40, 13, 12,
          11, 10, 9, 8, 6, 7, 5, 4, 3, 2, 1, 0
       }},
      {3, 60, 12, k90,
       {
          30, 25, 12, 15, 31, 14, 42, 28, 7, 6, 57, 52, 27, 10, 5, 51, 3, 26, 43, 17, 47, 40, 46, 29, 20, 18,
          13, 1, 32, 35, 55, 19, 54, 56, 4, 37, 24, 21, 2, 11, 59, 38, 23, 39, 22, 9, 16, 58, 45, 33, 50, 49,
          41, 44, 48, 34, 36, 8, 53, 0
       }},
  };
  for (const Caso& c : casos) {
    const std::vector<size_t> orden = OrdenIndices(Multitud(c.semilla, c.n, c.lado), c.rot);
    EXPECT_EQ(orden, c.orden) << "seed " << c.semilla;
  }
}

// The group walk's rectangle tests, every variant, against RectsSolapan: starts and sizes at the
// 32-bit limits, empty and negative sizes, rectangles that touch at an edge, every count up to 64
// and a start inside the arrays; the entries read past the count (the vector forms' reach) hold
// rectangles that meet r, so a lane past the count that is kept shows.
TEST(OrdenaLista, EveryRectangleTestVariantMatchesRectsSolapan) {
  std::mt19937 rng(11);
  const int32_t inicios[] = {INT32_MIN, INT32_MIN + 1, -3, -1, 0, 1, 2, 3, INT32_MAX - 1, INT32_MAX};
  const int32_t tams[] = {INT32_MIN, -2, 0, 1, 2, 3, INT32_MAX};
  const auto inicio = [&] { return rng() % 3 ? inicios[rng() % std::size(inicios)] : int32_t(rng()); };
  const auto tam = [&] { return rng() % 3 ? tams[rng() % std::size(tams)] : int32_t(rng() % 6 ? rng() % 5000 : rng()); };
  const auto variantes = VariantesToques();
  ASSERT_EQ(std::string(variantes.back().szNombre), "portable");
  for (int prueba = 0; prueba < 600; ++prueba) {
    const TRectVista r{inicio(), inicio(), tam(), tam()};
    const TRectVista rv{r.x, r.y, TamVolteado(r.w), TamVolteado(r.h)};
    const size_t ini = prueba % 9, n = size_t(prueba % 65);
    std::vector<TRectVista> rects(ini + n + kHolguraToques);
    for (size_t i = 0; i < rects.size(); ++i)
      rects[i] = i < ini + n ? TRectVista{inicio(), inicio(), tam(), tam()} : TRectVista{r.x, r.y, 1, 1};
    std::vector<int32_t> x, y, w, h;
    for (const auto& q : rects) x.push_back(q.x), y.push_back(q.y), w.push_back(TamVolteado(q.w)), h.push_back(TamVolteado(q.h));
    const TColumnasRects c{x.data(), y.data(), w.data(), h.data()};
    uint64_t esperado = 0;
    for (size_t k = 0; k < n; ++k) esperado |= uint64_t(RectsSolapan(rects[ini + k], r)) << k;
    for (const auto& v : variantes) ASSERT_EQ(v.pfToques(c, ini, n, rv), esperado) << v.szNombre << " prueba " << prueba;
  }
}

// The crowd's pair scores against Compara one pair at a time: upright cylinders (mostly) among
// prisms, inclined ones and volumeless ones; every priority; positions drawn from a few values so
// that ties on y, tops level with the other's z, overlaps just at the radius sum, NaN and
// infinities occur; groups of every size up to 40, with priorities and without any, and scores
// that do not start at 0.
TEST(OrdenaLista, CrowdPairScoresMatchComparaPairByPair) {
  std::mt19937 rng(7);
  const float valores[] = {0.0f, -0.0f, 1.0f, 2.0f, 3.0f, 4.0f, -2.0f, 0.5f, 1e30f, -1e30f, INFINITY, -INFINITY, NAN};
  const auto valor = [&] { return rng() % 4 ? valores[rng() % 8] : valores[rng() % std::size(valores)]; };
  const uint32_t prioridades[] = {0, GEVolumen::PRIORIDAD_DELANTE, GEVolumen::PRIORIDAD_DETRAS,
                                  GEVolumen::PRIORIDAD_DELANTE | GEVolumen::PRIORIDAD_DETRAS};
  for (int prueba = 0; prueba < 400; ++prueba) {
    const size_t n = size_t(prueba % 41);
    std::vector<std::unique_ptr<GEComparable>> cs;
    std::vector<const GEComparable*> c;
    for (size_t k = 0; k < n; ++k) {
      auto e = std::make_unique<GEComparable>();
      const uint32_t tipo = rng() % 6 ? GEVolumen::TIPO_CILINDRO : rng() % 2 ? GEVolumen::TIPO_PRISMA : GEVolumen::TIPO_NINGUNO;
      const uint32_t prioridad = prueba % 2 || rng() % 3 ? 0 : prioridades[rng() % 4];  // odd tests: none at all
      e->m_uFlags = tipo | (rng() % 8 ? 0 : GEVolumen::FLAG_INCLINADO) | prioridad;
      e->m_vPos = {valor(), valor(), valor()};
      e->m_Plano[3] = rng() % 2 ? -e->m_vPos.z - valor() : -valor();
      e->m_fRadio = std::fabs(valor());
      e->m_fTecho = valor();
      c.push_back(e.get());
      cs.push_back(std::move(e));
    }
    std::vector<int32_t> esperado(n), puntos(n);
    for (size_t k = 0; k < n; ++k) esperado[k] = puntos[k] = int32_t(rng() % 7) - 3;
    PuntosParesPortable(c.data(), n, esperado.data());
    PuntosPares(c.data(), n, puntos.data());
    ASSERT_EQ(puntos, esperado) << "prueba " << prueba;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
