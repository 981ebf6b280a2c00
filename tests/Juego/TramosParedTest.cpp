// Wall stretches around avoidable colliders: a cylinder or polygon over a grid of sectors against
// Shapely's free parts of every side and free parts of every sector (tests/fixtures/tramos), and
// the service's runs: unmoved colliders, covered sides, colliders sharing sectors, units leaving
// the ESQU list or the world, fixed obstacles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "Base/ArrayDin.h"
#include "Base/Poligono2D.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/VolumenColision.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// Lays the squares row by row, columns first, the numbering Oraculo::Sector relies on. Malla(3, 1,
// 100) gives squares starting at x 0, 100 and 200.
std::string Malla(int nCols, int nFilas, float fLado) {
  std::string texto;
  for (int j = 0; j < nFilas; ++j)
    for (int i = 0; i < nCols; ++i) texto += Cuadrado(i * fLado, j * fLado, fLado, 0);
  return texto;
}

// Finds a side by its exact ends and in that direction; with the ends swapped it does not match.
// The comparison has no tolerance, so callers pass the corners just as the map holds them. Returns
// null when the sector has no such side.
CLadoSector* LadoEntre(CSector* s, float x0, float y0, float x1, float y1) {
  for (uint32_t k = 0; k < s->m_nLados; ++k) {
    CLadoSector& l = s->m_pLados[k];
    if (l.m_pPunto1->x == x0 && l.m_pPunto1->y == y0 && l.m_pPunto2->x == x1 && l.m_pPunto2->y == y1) return &l;
  }
  return nullptr;
}

// A stretch's ends as parameters along its side.
std::pair<float, float> Intervalo(const CLadoSector& l, const TTramoPared& t) {
  // Projects each end on the side and divides by its squared length, giving 0 at the first point
  // and 1 at the second. On the side (100, 0) to (100, 100) a stretch ending at (100, 40) gives 40
  // * 100 / 10000 = 0.4. The side must not have length zero.
  const float dx = l.m_pPunto2->x - l.m_pPunto1->x, dy = l.m_pPunto2->y - l.m_pPunto1->y;
  const float u = dx * dx + dy * dy;
  auto p = [&](float x, float y) { return ((x - l.m_pPunto1->x) * dx + (y - l.m_pPunto1->y) * dy) / u; };
  return {p(t.fX0, t.fY0), p(t.fX1, t.fY1)};
}

struct Unidad : BichoPrueba {
  Unidad(CSector* s, float x, float y, CVolumenColision* v) {
    m_Pos = {{x, y, 0}, s};
    m_pVolColision = v;
    m_uFlagsListas = FL_LISTA_ESQU;
  }
  // The volume belongs to the test and is often shared by several units, so the pointer is dropped
  // before the base destructors run.
  ~Unidad() override { m_pVolColision = nullptr; }
  // Changes only the position and its sector; what the service registered stays as it was until
  // the next Recalcula.
  void Mueve(CSector* s, float x, float y) { m_Pos = {{x, y, 0}, s}; }
};

// ---- the oracle ----

struct CasoOraculo {
  int k = -1;
  bool bCilindro = true;
  float x = 0, y = 0, r = 0;
  // The outline is relative to the collider's position x, y and is used only when bCilindro is
  // false.
  CPoligono2D contorno;
  std::vector<int> sectores;
  struct Lado {
    int s;
    float x0, y0, x1, y1;
    // Free parts as pairs of parameters along the side, in order from its first point; empty when
    // the side is wholly covered.
    std::vector<std::pair<float, float>> libres;
  };
  std::vector<Lado> lados;
  struct Areas {
    int s;
    // One point inside each free part of the sector, so their number is also the number of areas
    // expected.
    std::vector<TVector2> puntos;
  };
  std::vector<Areas> areas;
};

// Reads a tag per line. SECTORES, LADO and AREAS lines belong to the last CILINDRO or POLIGONO
// read, so they must come after it; the case number they repeat is read and dropped. Lines with
// another tag are ignored, and a file that does not open gives an empty list.
std::vector<CasoOraculo> LeeOraculo(int* pCols, int* pFilas, float* pLado) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/tramos/oraculo_tramos.txt");
  std::vector<CasoOraculo> casos;
  for (std::string linea; std::getline(in, linea);) {
    std::istringstream s(linea);
    std::string tag;
    s >> tag;
    if (tag == "MALLA") {
      s >> *pCols >> *pFilas >> *pLado;
    } else if (tag == "CILINDRO" || tag == "POLIGONO") {
      CasoOraculo c;
      s >> c.k >> c.x >> c.y;
      c.bCilindro = tag == "CILINDRO";
      if (c.bCilindro) {
        s >> c.r;
      } else {
        uint32_t n = 0;
        s >> n;
        c.contorno.SetNumPuntos(n);
        for (uint32_t i = 0; i < n; ++i) s >> c.contorno[i].x >> c.contorno[i].y;
      }
      casos.push_back(std::move(c));
    } else if (tag == "SECTORES") {
      int k, m;
      s >> k >> m;
      for (int i = 0, v; i < m && s >> v; ++i) casos.back().sectores.push_back(v);
    } else if (tag == "LADO") {
      CasoOraculo::Lado l;
      int k, m;
      s >> k >> l.s >> l.x0 >> l.y0 >> l.x1 >> l.y1 >> m;
      // m may be 0, for a side with nothing free: the entry is kept with an empty list, so
      // Comprueba still checks that side.
      for (int i = 0; i < m; ++i) {
        float a, b;
        s >> a >> b;
        l.libres.push_back({a, b});
      }
      casos.back().lados.push_back(l);
    } else if (tag == "AREAS") {
      CasoOraculo::Areas a;
      int k, m;
      s >> k >> a.s >> m;
      for (int i = 0; i < m; ++i) {
        TVector2 p;
        s >> p.x >> p.y;
        a.puntos.push_back(p);
      }
      casos.back().areas.push_back(a);
    }
  }
  return casos;
}

struct Oraculo : ::testing::Test {
  // These three must stay declared before casos: its initialiser writes them through pointers, and
  // members declared after it would be set back to 0 afterwards.
  int nCols = 0, nFilas = 0;
  float fLado = 0;
  std::vector<CasoOraculo> casos = LeeOraculo(&nCols, &nFilas, &fLado);
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  CLista<IBicho*> esqu{EOrigenNodos::Heap};
  CLista<CChocableFijo*> fijos{EOrigenNodos::Heap};

  void SetUp() override {
    // Without this a missing or short file would make the loops over the cases pass with nothing
    // checked.
    ASSERT_EQ(casos.size(), 40u);
    mapas = CargaTexto(Malla(nCols, nFilas, fLado));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
  }
  // Looks a sector up by its centre, away from any border. With 6 columns of side 64, sector 8 is
  // column 2 of row 1, centre (160, 96).
  CSector* Sector(int s) const { return m->GetSector2D((s % nCols + 0.5f) * fLado, (s / nCols + 0.5f) * fLado); }

  // Compares the map with one case in three parts: which sectors are marked, the stretches of the
  // listed sides, and the areas of the listed sectors. A failed ASSERT ends only this function,
  // and the caller still cleans up.
  void Comprueba(const CasoOraculo& c) {
    std::set<int> registrados;
    // Walks the whole grid, so a sector marked by mistake fails just like one left out.
    for (int s = 0; s < nCols * nFilas; ++s)
      if (Sector(s)->HayBichosEsquivables()) registrados.insert(s);
    EXPECT_EQ(registrados, std::set<int>(c.sectores.begin(), c.sectores.end()));
    for (const CasoOraculo::Lado& e : c.lados) {
      CLadoSector* l = LadoEntre(Sector(e.s), e.x0, e.y0, e.x1, e.y1);
      ASSERT_TRUE(l && l->m_pTramos) << e.s << " " << e.x0 << "," << e.y0;
      // The count must be right first, as the loop below indexes the stretches by the expected
      // number.
      ASSERT_EQ(l->m_pTramos->Num(), static_cast<int32_t>(e.libres.size()))
          << "sector " << e.s << " side " << e.x0 << "," << e.y0 << "-" << e.x1 << "," << e.y1;
      for (size_t i = 0; i < e.libres.size(); ++i) {
        const auto [t0, t1] = Intervalo(*l, (*l->m_pTramos)[static_cast<int32_t>(i)]);
        // The tolerance is a fraction of the side's length, not a distance.
        EXPECT_NEAR(t0, e.libres[i].first, 2e-3) << "sector " << e.s << " stretch " << i;
        EXPECT_NEAR(t1, e.libres[i].second, 2e-3) << "sector " << e.s << " stretch " << i;
      }
    }
    for (const CasoOraculo::Areas& a : c.areas) {
      const CSector* s = Sector(a.s);
      ASSERT_TRUE(s->m_pAreas);
      EXPECT_EQ(s->m_pAreas->Num(), static_cast<int32_t>(a.puntos.size())) << "sector " << a.s;
      std::set<int32_t> ids;
      for (const TVector2& p : a.puntos) {
        const int32_t id = s->GetIndiceArea(p);
        EXPECT_NE(id, -1) << "sector " << a.s << " at " << p.x << "," << p.y;
        // The set drops repeated indices, so it matches the number of points only if no two fall
        // in the same area. With the area count checked above, each area holds exactly one point.
        ids.insert(id);
      }
      EXPECT_EQ(ids.size(), a.puntos.size()) << "sector " << a.s << ": each free part its own area";
    }
  }
};

TEST_F(Oraculo, OneColliderCutsTheSidesAndSectorsAsShapelyDoes) {
  for (const CasoOraculo& c : casos) {
    SCOPED_TRACE("case " + std::to_string(c.k));
    Cilindro cil;
    cil.Init(20, c.r);
    Poligono pol;
    if (!c.bCilindro) {
      ASSERT_EQ(pol.InitDePuntos(20, c.contorno), 0);
    }
    // The cast gives both branches one pointer type. Only the volume that fits the case was
    // initialised.
    CVolumenColision* v = c.bCilindro ? static_cast<CVolumenColision*>(&cil) : &pol;
    Unidad u(m->GetSector2D(c.x, c.y), c.x, c.y, v);
    esqu.Anade(&u);
    CTramosPared t;
    ASSERT_EQ(t.Init(), 0);
    t.Recalcula(esqu, fijos);
    Comprueba(c);
    t.Fin();
    esqu.Vacia();
    // The cases share one map, so Fin must leave no sector marked, or the next case would begin
    // with leftovers.
    for (int s = 0; s < nCols * nFilas; ++s) ASSERT_FALSE(Sector(s)->HayBichosEsquivables());
  }
}

TEST_F(Oraculo, AnAvoidableFixedObstacleIsCutOutLikeAUnit) {
  for (const CasoOraculo& c : casos) {
    // Only the polygon cases are repeated with a fixed obstacle, against the same expected values
    // as for units.
    if (c.bCilindro) continue;
    SCOPED_TRACE("case " + std::to_string(c.k));
    Poligono pol;
    ASSERT_EQ(pol.InitDePuntos(20, c.contorno), 0);
    CChocableFijo f;
    f.m_vPos1 = {c.x, c.y, 0};
    f.m_pSector1 = m->GetSector2D(c.x, c.y);
    f.m_pVolColision = &pol;
    f.m_uFlags = CChocableFijo::FL_ESQUIVABLE;
    fijos.Anade(&f);
    CTramosPared t;
    ASSERT_EQ(t.Init(), 0);
    t.Recalcula(esqu, fijos);
    Comprueba(c);
    // The service notes on the obstacle itself the place where it was registered.
    EXPECT_EQ(f.m_vPosRegistrada.x, c.x);
    t.Fin();
    fijos.Vacia();
  }
}

// ---- the runs ----

struct TiraTramos : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  CLista<IBicho*> esqu{EOrigenNodos::Heap};
  CLista<CChocableFijo*> fijos{EOrigenNodos::Heap};
  CTramosPared t;
  Cilindro pequeno, grande;

  // Three squares in a row, 300 by 100, with borders at x 100 and 200. On the middle line the
  // small cylinder covers 10 to each side; the large one, placed at x 100, covers that whole
  // border, since its radius of 60 exceeds the 50 up to either end.
  void SetUp() override {
    mapas = CargaTexto(Malla(3, 1, 100));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    pequeno.Init(20, 10);
    grande.Init(20, 60);
    ASSERT_EQ(t.Init(), 0);
  }
  // Runs after the test body, when the units local to it are already destroyed, so Fin must manage
  // without them.
  void TearDown() override { t.Fin(); }
  // The sector at x on the middle line y 50. At exactly 100 the point lies on a border, so the
  // checks ask at 50 and 150 instead.
  CSector* En(float x) const { return m->GetSector2D(x, 50); }
  void Run() { t.Recalcula(esqu, fijos); }
  bool Registrado(const IBicho& b, float x) const {
    const CSector* s = En(x);
    // A sector without colliders may have no list at all, which counts as not registered.
    if (!s->m_pChocables) return false;
    for (auto* n = s->m_pChocables->Primero(); n; n = s->m_pChocables->Siguiente(n))
      if (n->m_Elemento->GetBicho() == &b) return true;
    return false;
  }
};

TEST_F(TiraTramos, ACircleAcrossASideLeavesTwoStretchesOneCoveringSideNone) {
  // At x 100 a radius of 20 hides y 30 to 70 of the border and leaves two stretches, while 60
  // hides all of it. From x 80 a radius of 30 still reaches it, hiding about 22.4 to each side of
  // y 50. At x 50 a radius of 10 does not get there, so the side stays whole and the second sector
  // is untouched.
  struct Caso {
    float x, r;
    int nTramos;  // on the side from (100, 0) to (100, 100), and on its twin when registered
  } casos[] = {{100, 20, 2}, {100, 60, 0}, {80, 30, 2}, {50, 10, 1}};
  for (const Caso& c : casos) {
    Cilindro cil;
    cil.Init(20, c.r);
    Unidad u(En(c.x), c.x, 50, &cil);
    esqu.Anade(&u);
    Run();
    CLadoSector* l = LadoEntre(En(50), 100, 0, 100, 100);
    ASSERT_TRUE(l && l->m_pGemelo);
    ASSERT_TRUE(l->m_pTramos) << c.x;
    EXPECT_EQ(l->m_pTramos->Num(), c.nTramos) << c.x << " " << c.r;
    if (c.nTramos == 1) {
      EXPECT_EQ(l->m_pGemelo->m_pTramos, nullptr) << "the neighbour is not registered";
    } else {
      ASSERT_TRUE(l->m_pGemelo->m_pTramos);
      EXPECT_EQ(l->m_pGemelo->m_pTramos->Num(), c.nTramos);
    }
    if (c.nTramos == 2) {
      const TTramoPared& a = (*l->m_pTramos)[0];
      const TTramoPared& b = (*l->m_pTramos)[1];
      // An end at the side's own corner names no collider; an end made by the cut names the unit
      // that made it. The edge index is -1 because a circle has no edges.
      EXPECT_FALSE(a.chocableInicio.EsValido());
      EXPECT_EQ(a.chocableFin.GetBicho(), &u);
      EXPECT_EQ(b.chocableInicio.GetBicho(), &u);
      EXPECT_FALSE(b.chocableFin.EsValido());
      EXPECT_EQ(a.iAristaFin, -1);
      EXPECT_EQ(a.fX0, 100.0f);
      EXPECT_EQ(b.fY1, 100.0f);
    }
    // The sectors are emptied while u is still alive, and Init makes the service usable again for
    // the next row on the same map.
    t.Reset();
    t.Init();
    esqu.Vacia();
  }
}

TEST_F(TiraTramos, AnUnmovedColliderKeepsItsRegistration) {
  Unidad u(En(100), 100, 50, &pequeno);
  esqu.Anade(&u);
  Run();
  CLadoSector* l = LadoEntre(En(50), 100, 0, 100, 100);
  ASSERT_TRUE(l->m_pTramos);
  // The addresses are kept to show that the second run leaves the stretches and areas in place
  // instead of building them anew.
  const auto* pTramos = l->m_pTramos;
  const auto* pAreas = En(50)->m_pAreas;
  const uint32_t g = t.Generacion();
  Run();
  EXPECT_EQ(t.Generacion(), g + 1);
  EXPECT_EQ(l->m_pTramos, pTramos);
  EXPECT_EQ(En(50)->m_pAreas, pAreas);
  // The mark holds the generation of the run that last registered the unit, so it stays at g
  // although the service has gone on to g + 1.
  EXPECT_EQ(u.m_iMarcaPasada, static_cast<int32_t>(g));
  // A turn counts as a move.
  u.m_aAngulo = 5;
  Run();
  EXPECT_EQ(u.m_iMarcaPasada, static_cast<int32_t>(g + 2));
  EXPECT_EQ(u.m_aAnguloRegistrado, 5u);
}

TEST_F(TiraTramos, CollidersSharingASectorAreRegisteredAgainTogether) {
  Unidad a(En(30), 30, 50, &pequeno), b(En(70), 70, 50, &pequeno), c(En(250), 250, 50, &pequeno);
  // The casts give the braced list a single element type, without which it would not compile.
  for (IBicho* p : {static_cast<IBicho*>(&a), static_cast<IBicho*>(&b), static_cast<IBicho*>(&c)}) esqu.Anade(p);
  Run();
  const int32_t g = static_cast<int32_t>(t.Generacion());
  EXPECT_EQ(c.m_iMarcaPasada, g);
  // The small cylinder stays well inside the first square from 25 to 45, so b is registered again
  // only because it shares that sector, and c, two squares away, keeps its mark.
  a.Mueve(En(35), 35, 50);
  Run();
  EXPECT_EQ(a.m_iMarcaPasada, g + 1);
  EXPECT_EQ(b.m_iMarcaPasada, g + 1) << "b shares a's sector";
  EXPECT_EQ(c.m_iMarcaPasada, g) << "c does not";
  EXPECT_TRUE(Registrado(a, 50) && Registrado(b, 50) && Registrado(c, 250));
  EXPECT_EQ(En(50)->m_pChocables->Num(), 2);
  // b moving into the middle sector drags a along, and leaves the first sector to a alone.
  b.Mueve(En(150), 150, 50);
  Run();
  // a has not moved this time: it is registered again because b was cut out of the sector they
  // shared. Afterwards each of the three squares holds one unit, which gives the 3 below.
  EXPECT_EQ(a.m_iMarcaPasada, g + 2);
  EXPECT_EQ(En(50)->m_pChocables->Num(), 1);
  EXPECT_TRUE(Registrado(b, 150));
  EXPECT_EQ(t.SectoresConChocables().size(), 3u);
}

TEST_F(TiraTramos, AUnitLeavingTheAvoidableListIsUnregisteredAtTheNextRun) {
  Unidad u(En(100), 100, 50, &pequeno);
  esqu.Anade(&u);
  Run();
  // Standing on the border, the cylinder reaches from x 90 to 110 and so marks both squares.
  ASSERT_TRUE(En(50)->HayBichosEsquivables() && En(150)->HayBichosEsquivables());
  esqu.BorraElemento(&u);
  u.m_uFlagsListas = 0;
  // Once off the ESQU list the unit is not met when Recalcula goes through it; the pending list is
  // what lets the next run find its old registration and undo it.
  t.MetePendiente(&u);
  EXPECT_EQ(t.Pendientes().Num(), 1);
  Run();
  EXPECT_FALSE(En(50)->HayBichosEsquivables());
  EXPECT_FALSE(En(150)->HayBichosEsquivables());
  EXPECT_EQ(LadoEntre(En(50), 100, 0, 100, 100)->m_pTramos, nullptr);
  EXPECT_TRUE(u.m_SectoresRegistrados.empty());
  EXPECT_EQ(t.Pendientes().Num(), 0);
  EXPECT_TRUE(t.SectoresConChocables().empty());
  // Back into the list: it counts as moved and is registered again.
  u.m_uFlagsListas = FL_LISTA_ESQU;
  esqu.Anade(&u);
  t.QuitaPendiente(&u);
  Run();
  EXPECT_TRUE(En(50)->HayBichosEsquivables());
}

TEST_F(TiraTramos, AUnitGoingOutOfTheWorldLeavesNoPointerBehind) {
  auto u = std::make_unique<Unidad>(En(100), 100, 50, &pequeno);
  Unidad otro(En(60), 60, 50, &pequeno);
  esqu.Anade(u.get());
  esqu.Anade(&otro);
  Run();
  const int32_t g = static_cast<int32_t>(t.Generacion());
  // The unit is made pending too, so OlvidaBicho has to clear it from that list as well as from
  // the sectors.
  t.MetePendiente(u.get());
  esqu.BorraElemento(u.get());
  // Must come before the unit is destroyed. It takes effect at once: the second square is checked
  // as unmarked before any new run.
  t.OlvidaBicho(u.get());
  u.reset();  // ASan catches any later use
  EXPECT_EQ(t.Pendientes().Num(), 0);
  EXPECT_FALSE(En(150)->HayBichosEsquivables());
  Run();
  // otro covers only x 50 to 70 and has not moved, yet it shared the first square with the
  // departed unit.
  EXPECT_EQ(otro.m_iMarcaPasada, g + 1) << "its sector lost its lists, so it is registered again";
  EXPECT_TRUE(Registrado(otro, 50));
  EXPECT_EQ(En(50)->m_pChocables->Num(), 1);
}

TEST_F(TiraTramos, OnlyAvoidableObstaclesWithAVolumeAndASectorAreRegistered) {
  Poligono caja;
  CPoligono2D contorno;
  // Corners relative to the obstacle's position; the first edge, from corner 0 to corner 1, is the
  // left one. Placed at x 100, the box covers x 90 to 110.
  contorno.SetNumPuntos(4);
  contorno[0] = {-10, -10};
  contorno[1] = {-10, 10};
  contorno[2] = {10, 10};
  contorno[3] = {10, -10};
  ASSERT_EQ(caja.InitDePuntos(20, contorno), 0);
  // A volume that is present but, as its row below expects, is not registered even on an avoidable
  // obstacle.
  Punto punto;
  struct Caso {
    uint32_t uFlags;
    CVolumenColision* v;
    bool bSector;
    bool bRegistrado;
  } casos[] = {
      {CChocableFijo::FL_ESQUIVABLE, &caja, true, true},
      {CChocableFijo::FL_ACTIVO, &caja, true, false},
      {CChocableFijo::FL_ESQUIVABLE, nullptr, true, false},
      {CChocableFijo::FL_ESQUIVABLE, &punto, true, false},
      {CChocableFijo::FL_ESQUIVABLE, &caja, false, false},
  };
  for (const Caso& c : casos) {
    CChocableFijo f;
    f.m_vPos1 = {100, 50, 0};
    // The obstacle is given only the sector on the left of the border, yet the square on the right
    // must be marked too, because the box reaches into it.
    f.m_pSector1 = c.bSector ? En(95) : nullptr;
    f.m_pVolColision = c.v;
    f.m_uFlags = c.uFlags;
    fijos.Anade(&f);
    Run();
    EXPECT_EQ(En(95)->HayBichosEsquivables(), c.bRegistrado) << c.uFlags;
    EXPECT_EQ(En(105)->HayBichosEsquivables(), c.bRegistrado) << c.uFlags;
    if (c.bRegistrado) {
      // The box's left edge cuts the bottom side of the first sector: stretch ends on edge 0.
      const CLadoSector* l = LadoEntre(En(50), 0, 0, 100, 0);
      ASSERT_TRUE(l && l->m_pTramos);
      // Placed at (100, 50) the box comes down only to y 40, so the side along y 0 keeps a single
      // stretch.
      EXPECT_EQ(l->m_pTramos->Num(), 1);
    }
    // f ends with this turn of the loop, so the list must not keep its address.
    fijos.Vacia();
    t.Reset();
    t.Init();
  }
}

// The collider under a point of a sector: the first entry of its list, of the sector's scenario,
// whose volume holds the point where the entry stands; none while the sector is not marked.
TEST_F(TiraTramos, TheColliderAtAPointIsTheFirstOfTheScenarioHoldingIt) {
  // With radius 20, the point (62, 58) is about 14.4 from (50, 50) and inside, while (50, 75) is
  // 25 away and outside. In the last row (75, 50) is 45 from the first unit and 15 from the
  // second.
  struct Caso {
    const char* szQue;
    std::vector<std::pair<float, int32_t>> unidades;  // x (y 50, radius 20) and scenario
    TVector2 punto;
    int32_t iEsperado;  // index into the units, -1 for none
    bool bSinMarca = false;
  } casos[] = {
      {"a sector without the flag", {{50, 0}}, {50, 50}, -1, true},
      {"a point inside", {{50, 0}}, {62, 58}, 0},
      {"another scenario's collider", {{50, 1}}, {50, 50}, -1},
      {"another scenario's collider before this one's", {{50, 1}, {55, 0}}, {50, 50}, 1},
      {"a point outside", {{50, 0}}, {50, 75}, -1},
      {"two overlapping: the point in the second only", {{30, 0}, {60, 0}}, {75, 50}, 1},
  };
  Cilindro cil;
  cil.Init(20, 20);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    std::vector<std::unique_ptr<Unidad>> u;
    for (const auto& [x, iEscenario] : c.unidades) {
      u.push_back(std::make_unique<Unidad>(En(x), x, 50, &cil));
      u.back()->m_iEscenario = iEscenario;
      esqu.Anade(u.back().get());
    }
    Run();
    CSector* s = En(c.punto.x);
    // Holds for each row, including the one whose only unit is of scenario 1: registration marks
    // the sector whatever the scenario, and the lookup does the filtering.
    ASSERT_TRUE(s->HayBichosEsquivables());
    // The list stays in place and only the mark goes, so a null result shows that the mark
    // decides. It is put back below, so that Reset finds the sector as the service left it.
    if (c.bSinMarca) s->m_uFlags &= ~SECTOR_HAY_BICHOS_ESQUIV;
    const CElementoChocable* e = s->BuscaChocableEnPunto({c.punto.x, c.punto.y, 0});
    if (c.iEsperado < 0)
      EXPECT_EQ(e, nullptr);
    else
      EXPECT_TRUE(e && e->GetBicho() == u[size_t(c.iEsperado)].get());
    if (c.bSinMarca) s->m_uFlags |= SECTOR_HAY_BICHOS_ESQUIV;
    t.Reset();
    t.Init();
    esqu.Vacia();
  }
  // Two overlapping at the point: the list's first.
  Unidad a(En(40), 40, 50, &cil), b(En(60), 60, 50, &cil);
  esqu.Anade(&a);
  esqu.Anade(&b);
  Run();
  const CElementoChocable* e = En(50)->BuscaChocableEnPunto({50, 50, 0});
  ASSERT_NE(e, nullptr);
  // Compared with the head of the list and not with a, so the test does not depend on the order in
  // which units are registered.
  EXPECT_EQ(e, En(50)->m_pChocables->Primero()->m_Elemento);
  EXPECT_EQ(En(50)->m_pChocables->Num(), 2);
}

TEST_F(TiraTramos, ResetFreesEverySectorAndASectorsReleaseFreesWhatIsLeft) {
  Unidad u(En(100), 100, 50, &grande);
  esqu.Anade(&u);
  Run();
  EXPECT_FALSE(t.SectoresConChocables().empty());
  t.Reset();
  // Covers the third square too, which the cylinder, reaching from x 40 to 160, never touched.
  for (float x : {50.f, 150.f, 250.f}) {
    EXPECT_FALSE(En(x)->HayBichosEsquivables());
    EXPECT_EQ(En(x)->m_pChocables, nullptr);
    EXPECT_EQ(En(x)->m_pAreas, nullptr);
  }
  EXPECT_FALSE(t.Inicializado());
  t.Recalcula(esqu, fijos);  // not initialised: nothing
  EXPECT_FALSE(En(50)->HayBichosEsquivables());
  ASSERT_EQ(t.Init(), 0);
  // As a unit of a new world: never collected, never registered.
  u.m_iMarcaPasada = 0;
  u.m_vPosRegistrada = {1e8f, 1e8f, 1e8f};
  Run();
  EXPECT_TRUE(En(50)->HayBichosEsquivables());
  // A sector's own release frees what the service put in it (LeakSanitizer checks).
  for (float x : {50.f, 150.f}) En(x)->LiberaListas();
  EXPECT_EQ(LadoEntre(En(50), 100, 0, 100, 100)->m_pTramos, nullptr);
}

// ---- warm runs against fresh ones ----

// What the service left in every sector of the map, in an order-free form: the colliders (by index
// into the units), each side's stretches and each free area's edges, sorted.
std::vector<std::string> Estado(const CMapaSectores& m, const std::vector<std::unique_ptr<Unidad>>& unidades) {
  auto indice = [&](const CElementoChocable& c) {
    for (size_t i = 0; i < unidades.size(); ++i)
      if (c.GetBicho() == unidades[i].get()) return static_cast<int>(i);
    // -1 stands for no collider and -2 for one that is not among the given units, so a stale entry
    // shows up as a difference.
    return c.EsValido() ? -2 : -1;
  };
  // Joins the values with spaces, real numbers at three decimals, so rounding noise below that
  // does not normally show.
  auto texto = [](auto&&... v) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(3);
    ((o << v << ' '), ...);
    return o.str();
  };
  std::vector<std::string> estado;
  for (uint32_t n = 0; n < m.GetNumSectores(); ++n) {
    const CSector& s = *m.GetSectorPorIndice(n);
    std::vector<std::string> partes;
    if (s.m_pChocables)
      for (auto* k = s.m_pChocables->Primero(); k; k = s.m_pChocables->Siguiente(k))
        partes.push_back(texto("choca", indice(*k->m_Elemento)));
    std::sort(partes.begin(), partes.end());
    for (uint32_t k = 0; k < s.m_nLados; ++k) {
      const auto* t = s.m_pLados[k].m_pTramos;
      // A side without a list adds nothing, while one with an empty list adds "lado" with a 0: not
      // cut and fully covered stay distinct.
      if (!t) continue;
      std::vector<std::string> tramos;
      for (int32_t i = 0; i < t->Num(); ++i) {
        const TTramoPared& x = (*t)[i];
        tramos.push_back(texto(x.fX0, x.fY0, x.fX1, x.fY1, indice(x.chocableInicio), indice(x.chocableFin)));
      }
      std::sort(tramos.begin(), tramos.end());
      std::string lado = texto("lado", k, t->Num());
      for (const std::string& x : tramos) lado += "| " + x;
      partes.push_back(lado);
    }
    // Overlapping colliders number their free parts in the order they sit in the sector's list,
    // which differs between a warm and a fresh run; areas are compared where one collider is.
    if (s.m_pAreas && s.m_pChocables && s.m_pChocables->Num() == 1) {
      std::vector<std::string> areas;
      for (int32_t i = 0; i < s.m_pAreas->Num(); ++i) {
        const TAreaSector& a = (*s.m_pAreas)[i];
        std::vector<std::string> aristas;
        for (int32_t e = 0; e < a.m_nAristas; ++e)
          aristas.push_back(texto(a.m_pAristas[e].x0, a.m_pAristas[e].y0, a.m_pAristas[e].x1, a.m_pAristas[e].y1));
        // Sorted so that the edge an area starts from does not matter.
        std::sort(aristas.begin(), aristas.end());
        std::string area = "area";
        for (const std::string& x : aristas) area += "| " + x;
        areas.push_back(area);
      }
      std::sort(areas.begin(), areas.end());
      partes.insert(partes.end(), areas.begin(), areas.end());
    }
    std::string linea = texto("sector", n, s.HayBichosEsquivables());
    for (const std::string& x : partes) linea += "\n  " + x;
    estado.push_back(linea);
  }
  return estado;
}

// Cylinders and turned boxes wander over a grid; after every run the sectors hold what a fresh
// service, registering them all at once on a second copy of the map, gives. Storage reused from
// earlier runs must not carry anything over.
TEST(TramosReutilizados, WarmRunsLeaveWhatAFreshRunLeaves) {
  constexpr int LADO = 6;
  constexpr float CELDA = 64.0f;
  // Two maps from the same text, so index n means the same square in both, and the fresh service
  // never touches the sectors of the warm one.
  auto mapas = CargaTexto(Malla(LADO, LADO, CELDA)), copia = CargaTexto(Malla(LADO, LADO, CELDA));
  ASSERT_TRUE(mapas && copia);
  CMapaSectores& m = *mapas->GetMapa(0);
  CMapaSectores& mc = *copia->GetMapa(0);
  // A fixed seed, so a failure comes back when the test is run again with the same library.
  std::mt19937 rng(36);
  // Centres stay at least 40 from the outer border, the largest radius, so no cylinder reaches out
  // of the grid.
  std::uniform_real_distribution<float> pos(40.0f, LADO * CELDA - 40.0f), radio(8.0f, 40.0f), paso(-24.0f, 24.0f);
  std::uniform_int_distribution<uint32_t> angulo;
  std::vector<std::unique_ptr<CVolumenColision>> volumenes;
  for (int i = 0; i < 8; ++i) {
    // Numbers 3 and 7 are boxes, twice as wide as high; the other six are cylinders.
    if (i % 4 == 3) {
      CPoligono2D contorno;
      contorno.SetNumPuntos(4);
      const float h = radio(rng);
      contorno[0] = {-h, -h / 2};
      contorno[1] = {h, -h / 2};
      contorno[2] = {h, h / 2};
      contorno[3] = {-h, h / 2};
      auto p = std::make_unique<Poligono>();
      ASSERT_EQ(p->InitDePuntos(20, contorno), 0);
      volumenes.push_back(std::move(p));
    } else {
      auto c = std::make_unique<Cilindro>();
      c->Init(20, radio(rng));
      volumenes.push_back(std::move(c));
    }
  }
  std::vector<std::unique_ptr<Unidad>> unidades;
  CLista<IBicho*> esqu{EOrigenNodos::Heap};
  const CLista<CChocableFijo*> fijos{EOrigenNodos::Heap};
  for (auto& v : volumenes) {
    const float x = pos(rng), y = pos(rng);
    unidades.push_back(std::make_unique<Unidad>(m.GetSector2D(x, y), x, y, v.get()));
    esqu.Anade(unidades.back().get());
  }
  CTramosPared t;
  ASSERT_EQ(t.Init(), 0);
  for (int run = 0; run < 40; ++run) {
    for (auto& u : unidades) {
      // About half the units stay put in each run, so kept registrations, forced ones and new ones
      // are mixed.
      if (rng() % 2) continue;
      const float x = std::clamp(u->m_Pos.vPos.x + paso(rng), 40.0f, LADO * CELDA - 40.0f);
      const float y = std::clamp(u->m_Pos.vPos.y + paso(rng), 40.0f, LADO * CELDA - 40.0f);
      u->Mueve(m.GetSector2D(x, y), x, y);
      u->m_aAngulo = angulo(rng);
    }
    t.Recalcula(esqu, fijos);

    // New units with the same places, angles and volumes but no earlier registration, so this side
    // cannot benefit from what former runs left.
    std::vector<std::unique_ptr<Unidad>> otras;
    CLista<IBicho*> esquOtras{EOrigenNodos::Heap};
    for (size_t i = 0; i < unidades.size(); ++i) {
      const TVector3& p = unidades[i]->m_Pos.vPos;
      otras.push_back(std::make_unique<Unidad>(mc.GetSector2D(p.x, p.y), p.x, p.y, volumenes[i].get()));
      otras.back()->m_aAngulo = unidades[i]->m_aAngulo;
      esquOtras.Anade(otras.back().get());
    }
    CTramosPared fresco;
    ASSERT_EQ(fresco.Init(), 0);
    fresco.Recalcula(esquOtras, fijos);
    const std::vector<std::string> a = Estado(m, unidades), b = Estado(mc, otras);
    ASSERT_EQ(a.size(), b.size());
    for (size_t n = 0; n < a.size(); ++n) ASSERT_EQ(a[n], b[n]) << "run " << run;
    // Empties the copy while these units still exist, leaving it bare for the next run's service.
    fresco.Fin();
  }
  t.Fin();
}

}  // namespace

namespace {

using namespace prueba;

// Lets the line through every sector, so in these cases only a collider can stop it.
bool Cualquiera(const CSector*) { return true; }

// Movement lines stop at the colliders the service registered in the sectors they cross.
TEST_F(TiraTramos, AMovementLineStopsAtARegisteredColliderButNotAtItsOwnUnit) {
  Unidad u(En(150), 150, 50, &pequeno);
  esqu.Anade(&u);
  Run();
  struct Caso {
    TVector2 a, b;
    const IBicho* pMovil;
    bool bLibre;
    float fXParada;  // where the line stops (x), when it does
  } casos[] = {
      {{10, 50}, {290, 50}, nullptr, false, 139.8f},  // through the middle
      {{290, 50}, {10, 50}, nullptr, false, 160.2f},  // the other way
      {{10, 50}, {290, 50}, &u, true, 0},             // the moving unit itself
      {{10, 20}, {290, 20}, nullptr, true, 0},        // passing below it
      {{10, 50}, {130, 50}, nullptr, true, 0},        // ending short of it
  };
  for (const Caso& c : casos) {
    CSector* s = nullptr;
    TVector3 p{0, 0, 0};
    const bool bLibre = TrazaLineaChocables({c.a.x, c.a.y, 0}, {c.b.x, c.b.y, 0}, m->GetSector2D(c.a.x, c.a.y), 100,
                                            100, Cualquiera, &s, &p, nullptr, c.pMovil);
    EXPECT_EQ(bLibre, c.bLibre) << c.a.x << "," << c.a.y << " -> " << c.b.x;
    // The stopping point is compared only for a blocked line; the free rows carry a 0 that means
    // nothing.
    if (!c.bLibre) {
      EXPECT_NEAR(p.x, c.fXParada, 0.01f);
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
