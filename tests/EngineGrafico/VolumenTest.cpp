// Volumes, comparables, the front-or-behind order and the depth sort of an entity list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Volumen.h"
#include "EscenaPrueba.h"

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

std::vector<std::string> Orden(const std::vector<EntidadCaso>& casos, uint32_t rot = 0) {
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
  std::vector<std::string> out;
  for (TNodoOrden* n = r.pCabeza; n; n = n->pSiguiente)
    for (size_t i = 0; i < es.size(); ++i)
      if (es[i].get() == n->pEntidad) out.push_back(casos[i].nombre);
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

}  // namespace
