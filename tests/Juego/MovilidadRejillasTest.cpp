// Walkability by mobility type, the overlap and grid-step tests, the unit grids, the path record
// and the unit conditions of a path request.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Rejilla.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

CSector SectorDe(uint32_t uFlags, uint8_t uTipo = TIERRA) {
  CSector s;
  s.m_uFlags = uFlags;
  s.m_uTipo = uTipo;
  return s;
}

TEST(Movilidad, SectorRulesByMobilityType) {
  const CSector tierra = SectorDe(SECTOR_TRANSITABLE), agachado = SectorDe(SECTOR_TRANSITABLE | SECTOR_SOLOAGACHADO),
                alambre = SectorDe(SECTOR_TRANSITABLE | SECTOR_ALAMBRADA), agua = SectorDe(SECTOR_TRANSITABLE, AGUA),
                orilla = SectorDe(SECTOR_TRANSITABLE, ORILLA), submarino = SectorDe(SECTOR_TRANSITABLE, SUBMARINO),
                fuera = SectorDe(SECTOR_TRANSITABLE | SECTOR_FUERA_MAPA), muro = SectorDe(0);
  struct Caso {
    int32_t movilidad;
    const CSector* s;
    bool transitable;
  } casos[] = {
      {12, &tierra, false},    {-1, &tierra, false},  {0, &tierra, true},      {0, &agachado, false},
      {3, &agachado, true},    {5, &agachado, true},  {0, &alambre, false},    {6, &alambre, true},
      {0, &agua, false},       {0, &orilla, true},    {11, &tierra, false},    {11, &orilla, true},
      {11, &agua, true},       {11, &submarino, true}, {1, &tierra, false},    {4, &agua, true},
      {0, &fuera, false},      {0, &muro, false},     {6, &muro, false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(EsSectorTransitable(c.movilidad, c.s, nullptr, false, false), c.transitable)
        << c.movilidad << " " << c.s->m_uFlags << " " << int(c.s->m_uTipo);
  EXPECT_TRUE(EsSectorTransitable(0, &fuera, nullptr, false, true));
  EXPECT_TRUE(EsSectorTransitable(6, &muro, nullptr, true, false));
  CSector bloqueado = SectorDe(SECTOR_TRANSITABLE);
  bloqueado.m_pBloqueo = 1;
  EXPECT_FALSE(EsSectorTransitable(6, &bloqueado, nullptr, true, true));
  // The extra-zone word keeps mobility 7 out, and only it; 7 still refuses deep water.
  CSector extra = SectorDe(SECTOR_TRANSITABLE);
  extra.m_uZonaExtra = 0x80000000u;
  for (int32_t m = 0; m < NUM_TIPOS_MOVILIDAD; ++m)
    EXPECT_EQ(EsSectorTransitable(m, &extra, nullptr, false, false), EsSectorTransitable(m, &tierra, nullptr, false, false) && m != 7)
        << m;
  EXPECT_TRUE(EsSectorTransitable(7, &tierra, nullptr, false, false));
  EXPECT_TRUE(EsSectorTransitable(7, &orilla, nullptr, false, false));
  EXPECT_FALSE(EsSectorTransitable(7, &agua, nullptr, false, false));
  EXPECT_FALSE(EsSectorTransitable(7, &submarino, nullptr, false, false));
  EXPECT_EQ(GetParamsMovilidad(5)->fSubida, 0.0f);
  EXPECT_EQ(GetParamsMovilidad(1)->fBajada, 10000.0f);
  EXPECT_EQ(GetParamsMovilidad(11)->fTercero, 50.0f);
}

TEST(Movilidad, UnitConditionsOverTheTypeDefaults) {
  const CSector alambre = SectorDe(SECTOR_TRANSITABLE | SECTOR_ALAMBRADA);
  const CSector canijos = SectorDe(SECTOR_TRANSITABLE | SECTOR_SOLO_CANIJOS);
  BichoPrueba bicho;
  int motor = 0;
  bicho.m_pMotor = reinterpret_cast<Motor*>(&motor);
  bicho.uFlagsMotor = FL_MOTOR_ATRAVIESA_ALAMBRADAS;
  TCondicionesSector c;
  FijaCondicionesBicho(&bicho, &c);  // standing: barbed wire must be clear
  EXPECT_EQ(c.m_uMencionados, 0x1800u);
  EXPECT_EQ(c.m_uConsiderados, 0x1800u);
  EXPECT_EQ(c.m_uValores, 0u);
  EXPECT_EQ(c.m_iAjustes, 2);
  EXPECT_FALSE(EsSectorTransitable(0, &alambre, &c, false, false));
  bicho.m_eEstadoFisico = FST_AGACHADO;
  TCondicionesSector agachado;
  FijaCondicionesBicho(&bicho, &agachado);
  EXPECT_TRUE(EsSectorTransitable(0, &alambre, &agachado, false, false));
  EXPECT_FALSE(EsSectorTransitable(0, &canijos, &agachado, false, false));
  bicho.uFlagsMotor = 0;
  TCondicionesSector sinBit;
  FijaCondicionesBicho(&bicho, &sinBit);
  EXPECT_FALSE(EsSectorTransitable(0, &alambre, &sinBit, false, false));
  bicho.m_uFlagsBicho = FL_BICHO_CANIJO;
  TCondicionesSector canijo;
  canijo.m_uValores = 0x1000;
  FijaCondicionesBicho(&bicho, &canijo);
  EXPECT_EQ(canijo.m_uValores & 0x1000u, 0x1000u);  // an ignored bit keeps its value
  EXPECT_EQ(canijo.m_uConsiderados & 0x1000u, 0u);
  EXPECT_EQ(canijo.m_uMencionados & 0x1000u, 0x1000u);
  EXPECT_TRUE(EsSectorTransitable(0, &canijos, &canijo, false, false));
  // No unit, set or motor: nothing is added.
  TCondicionesSector nada;
  bicho.m_pMotor = nullptr;
  EXPECT_EQ(FijaCondicionesBicho(&bicho, &nada), &nada);
  EXPECT_EQ(FijaCondicionesBicho(nullptr, &nada), &nada);
  EXPECT_EQ(FijaCondicionesBicho(&bicho, nullptr), nullptr);
  EXPECT_EQ(nada.m_iAjustes, 0);
  // A required bit.
  TCondicionesSector requerido;
  requerido.Ajusta(SECTOR_SOMBRA, TCondicionesSector::DEBE_ESTAR);
  EXPECT_FALSE(EsSectorTransitable(6, &alambre, &requerido, false, false));
  const CSector sombra = SectorDe(SECTOR_TRANSITABLE | SECTOR_SOMBRA);
  EXPECT_TRUE(EsSectorTransitable(6, &sombra, &requerido, false, false));
}

TEST(Movilidad, RectangleAgainstPolygonAndGridSteps) {
  const TVector2 tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  struct Caso {
    TVector2 a, b;
    bool toca;
  } casos[] = {
      {{-1, -1}, {1, 1}, true},     // a vertex inside
      {{4, -2}, {6, 2}, true},      // an edge crosses it
      {{1, 1}, {2, 2}, true},       // inside the polygon
      {{6, 6}, {8, 8}, false},      // beyond the slanted side
      {{-5, -5}, {-1, -1}, false},  //
      {{-20, -20}, {20, 20}, true}, // the polygon inside it
      {{10, 0}, {12, 2}, true},     // touching a vertex
  };
  for (const Caso& c : casos) EXPECT_EQ(RectanguloTocaPoligono(c.a, c.b, tri, 3), c.toca) << c.a.x << "," << c.a.y;
  const TVector2 p1{0, 0}, p2{64, 64};
  EXPECT_EQ(PasoRejilla(p1, p2, {10, 32}, {1, 0}), PASO_DERECHA);
  EXPECT_EQ(PasoRejilla(p1, p2, {10, 32}, {-1, 0}), PASO_IZQUIERDA);
  EXPECT_EQ(PasoRejilla(p1, p2, {10, 32}, {0.1f, 1}), PASO_ARRIBA);
  EXPECT_EQ(PasoRejilla(p1, p2, {32, 10}, {0.5f, -1}), PASO_ABAJO);
  EXPECT_EQ(PasoRejilla(p1, p2, {100, 100}, {1, 0}), PASO_FIN);
}

TEST(Rejillas, UnitGridCells) {
  EXPECT_EQ(CRejilla::DesplazamientoDeTamano(24), 5);
  EXPECT_EQ(CRejilla::DesplazamientoDeTamano(255), 8);
  EXPECT_EQ(CRejilla::DesplazamientoDeTamano(64), 7);
  EXPECT_EQ(CRejilla::DesplazamientoDeTamano(0), 0);
  CRejilla r;
  ASSERT_EQ(r.Init(-100, -100, 200, 100, 24), 0);
  EXPECT_EQ(r.GetColumnas(), (301 >> 5) + 1);
  EXPECT_EQ(r.GetFilas(), (201 >> 5) + 1);
  const auto borde = r.CeldaDePunto(1000, -1000);  // clamped to the extent
  EXPECT_EQ(borde.iColumna, r.GetColumnas() - 1);
  EXPECT_EQ(borde.iFila, 0);
  EXPECT_EQ(r.CeldaDePunto(-100 + 32, -100).iColumna, 1);  // on a cell edge: the higher cell
  BichoPrueba a, b;
  a.m_Pos.vPos = {-90, -90, 0};
  b.m_Pos.vPos = {-95, -80, 0};
  CDummy* pDummy = reinterpret_cast<CDummy*>(&b);
  ASSERT_TRUE(r.InsertaDummy(pDummy, -91, -91));
  ASSERT_TRUE(r.InsertaBicho(&a));
  ASSERT_TRUE(r.InsertaBicho(&b));
  EXPECT_EQ(r.GetNumOcupadas(), 1);  // the cell is listed once
  const CRejilla::TCelda* c = r.GetCelda(0, 0);
  ASSERT_EQ(c->bichos.n, 2);
  EXPECT_EQ(c->dummies.n, 1);
  for (int i = 0; i < 20; ++i) r.InsertaBicho(&a);
  const int32_t nCapacidad = c->bichos.nCapacidad;
  EXPECT_EQ(r.Limpia(), 0);
  EXPECT_EQ(c->bichos.n, 0);
  EXPECT_EQ(c->bichos.nCapacidad, nCapacidad);  // the storage stays for the next tick
  EXPECT_EQ(r.GetNumOcupadas(), 0);
  EXPECT_EQ(r.GetNumBichos(), 0);
  CRejilla vacia;
  EXPECT_NE(vacia.Limpia(), 0);
}

// A cell keeps its units in insertion order as they outgrow the room inside the cell and then its
// own arrays, tick after tick; each cell is listed once, whether a dummy or a unit filled it first.
TEST(Rejillas, UnitGridCellsKeepOrderAsTheyGrow) {
  CRejilla r;
  ASSERT_EQ(r.Init(0, 0, 255, 255, 24), 0);
  std::vector<BichoPrueba> u(30);
  for (size_t i = 0; i < u.size(); ++i) u[i].m_Pos.vPos = {float(i % 3), 5.0f, 0};  // all in cell (0, 0)
  BichoPrueba otro;
  otro.m_Pos.vPos = {200, 200, 0};
  for (int tick = 0; tick < 3; ++tick) {
    ASSERT_EQ(r.Limpia(), 0);
    ASSERT_TRUE(r.InsertaDummy(reinterpret_cast<CDummy*>(&otro), 201, 201));
    for (size_t i = 0; i < u.size(); ++i) ASSERT_TRUE(r.InsertaBicho(&u[i])) << i;
    ASSERT_TRUE(r.InsertaBicho(&otro));
    EXPECT_EQ(r.GetNumOcupadas(), 2) << tick;
    EXPECT_EQ(r.GetNumBichos(), int32_t(u.size()) + 1) << tick;
    const CRejilla::TCelda* c = r.GetCelda(0, 0);
    ASSERT_EQ(c->bichos.n, int32_t(u.size()));
    for (size_t i = 0; i < u.size(); ++i) EXPECT_EQ(c->bichos.pDatos[i], &u[i]) << tick << " " << i;
    const CRejilla::TCelda* d = r.GetCelda(200 >> 5, 200 >> 5);
    ASSERT_EQ(d->bichos.n, 1);
    EXPECT_EQ(d->bichos.pDatos[0], &otro);
    EXPECT_EQ(d->dummies.n, 1);
  }
}

// Every cell of two grids of the same extent holds the same units in the same order, with the
// same room and dummies, and both list the same filled cells in the same order.
void EsperaRejillasIguales(const CRejilla& a, const CRejilla& b, const std::string& donde) {
  ASSERT_EQ(a.GetNumOcupadas(), b.GetNumOcupadas()) << donde;
  for (int32_t i = 0; i < a.GetNumOcupadas(); ++i) {
    EXPECT_EQ(a.GetOcupada(i).iColumna, b.GetOcupada(i).iColumna) << donde << " listed " << i;
    EXPECT_EQ(a.GetOcupada(i).iFila, b.GetOcupada(i).iFila) << donde << " listed " << i;
  }
  EXPECT_EQ(a.GetNumBichos(), b.GetNumBichos()) << donde;
  EXPECT_EQ(a.GetNumDummies(), b.GetNumDummies()) << donde;
  for (int32_t f = 0; f < a.GetFilas(); ++f)
    for (int32_t k = 0; k < a.GetColumnas(); ++k) {
      const CRejilla::TCelda *ca = a.GetCelda(k, f), *cb = b.GetCelda(k, f);
      const std::string celda = donde + " cell " + std::to_string(k) + "," + std::to_string(f);
      ASSERT_EQ(ca->bichos.n, cb->bichos.n) << celda;
      EXPECT_EQ(ca->bichos.nCapacidad, cb->bichos.nCapacidad) << celda;
      EXPECT_EQ(ca->bichos.pDatos == ca->apBichos, cb->bichos.pDatos == cb->apBichos) << celda;
      for (int32_t n = 0; n < ca->bichos.n; ++n)
        EXPECT_EQ(ca->bichos.pDatos[n], cb->bichos.pDatos[n]) << celda << " #" << n;
      ASSERT_EQ(ca->dummies.n, cb->dummies.n) << celda;
      for (int32_t n = 0; n < ca->dummies.n; ++n) EXPECT_EQ(ca->dummies.pDatos[n], cb->dummies.pDatos[n]) << celda;
    }
}

// The two-step refill (note every unit, then place them) leaves each grid exactly as inserting
// the units one after another does, tick after tick: what was in a cell before the notes stays
// first, dummies before or after, cells that outgrow their own room, points off the extent.
TEST(Rejillas, NotedRefillMatchesInsertionOneByOne) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  using Puntos = std::vector<TVector2>;
  struct Tick {
    Puntos antes = {};    // inserted one by one before the notes
    Puntos notados = {};  // noted, then placed
    Puntos dummies = {};  // dummies at these points, before the units (or after them)
    bool bDummiesDespues = false;
  };
  struct Caso {
    const char* nombre;
    std::vector<Tick> ticks;
  };
  Puntos muchosEnUna, dispersos, movidos;
  for (int i = 0; i < 30; ++i) muchosEnUna.push_back({float(i % 7), 3.0f});  // all in cell (0, 0)
  for (int i = 0; i < 120; ++i) {
    dispersos.push_back({float((i * 37) % 300), float((i * 53) % 200)});
    movidos.push_back({float((i * 37 + 5 * i) % 300), float((i * 11) % 40)});  // crowded into two rows
  }
  const Puntos fuera = {{-1e6f, 5}, {1e6f, 1e6f}, {nan, nan}, {inf, -inf}, {-inf, inf}, {299.99f, 199.99f}, {5, 5}};
  const Caso casos[] = {
      {"empty", {{}, {.dummies = {{10, 10}}}}},
      {"one cell within its own room", {{.notados = {{1, 1}, {2, 2}, {3, 3}}}}},
      {"one cell past its own room and its arrays", {{.notados = muchosEnUna}, {.notados = muchosEnUna}}},
      {"outside the extent", {{.notados = fuera}}},
      {"cells filled before the notes",
       {{.antes = {{1, 1}, {200, 150}}, .notados = {{2, 2}, {201, 151}, {45, 45}, {100, 100}}, .dummies = {{40, 40}}}}},
      {"dummies after the units", {{.notados = dispersos, .dummies = {{1, 1}, {250, 150}}, .bDummiesDespues = true}}},
      {"repeated refills as units move and crowd",
       {{.notados = dispersos}, {.notados = movidos}, {.notados = muchosEnUna}, {.notados = dispersos}, {}}},
  };
  for (const Caso& c : casos) {
    CRejilla uno, dos;
    ASSERT_EQ(uno.Init(0, 0, 300, 200, 24), 0);
    ASSERT_EQ(dos.Init(0, 0, 300, 200, 24), 0);
    std::vector<BichoPrueba> unidades(200);
    for (size_t t = 0; t < c.ticks.size(); ++t) {
      const Tick& tick = c.ticks[t];
      const std::string donde = std::string(c.nombre) + ", tick " + std::to_string(t);
      ASSERT_LE(tick.antes.size() + tick.notados.size() + tick.dummies.size(), unidades.size());
      ASSERT_EQ(uno.Limpia(), 0);
      ASSERT_EQ(dos.Limpia(), 0);
      size_t k = 0;
      auto ponDummies = [&] {
        for (const TVector2& p : tick.dummies) {
          CDummy* d = reinterpret_cast<CDummy*>(&unidades[k++]);
          ASSERT_TRUE(uno.InsertaDummy(d, p.x, p.y));
          ASSERT_TRUE(dos.InsertaDummy(d, p.x, p.y));
        }
      };
      if (!tick.bDummiesDespues) ponDummies();
      for (const TVector2& p : tick.antes) {
        unidades[k].m_Pos.vPos = {p.x, p.y, 0};
        ASSERT_TRUE(uno.InsertaBicho(&unidades[k]));
        ASSERT_TRUE(dos.InsertaBicho(&unidades[k++]));
      }
      for (const TVector2& p : tick.notados) {
        unidades[k].m_Pos.vPos = {p.x, p.y, 0};
        ASSERT_TRUE(uno.InsertaBicho(&unidades[k]));
        ASSERT_TRUE(dos.ApuntaBicho(&unidades[k++]));
      }
      EXPECT_EQ(dos.GetNumApuntados(), int32_t(tick.notados.size())) << donde;
      EXPECT_TRUE(dos.ColocaApuntados()) << donde;
      EXPECT_EQ(dos.GetNumApuntados(), 0) << donde;
      if (tick.bDummiesDespues) ponDummies();
      EsperaRejillasIguales(uno, dos, donde);
    }
  }
}

// Notes are dropped by emptying the grid, placed once, and refused by a grid without cells.
TEST(Rejillas, NotesEndWithThePlacingOrTheEmptying) {
  CRejilla r;
  ASSERT_EQ(r.Init(0, 0, 100, 100, 24), 0);
  BichoPrueba a, b;
  a.m_Pos.vPos = {10, 10, 0};
  b.m_Pos.vPos = {90, 90, 0};
  ASSERT_TRUE(r.ApuntaBicho(&a));
  ASSERT_EQ(r.Limpia(), 0);
  EXPECT_TRUE(r.ColocaApuntados());
  EXPECT_EQ(r.GetNumBichos(), 0);
  EXPECT_EQ(r.GetNumOcupadas(), 0);
  ASSERT_TRUE(r.ApuntaBicho(&b));
  b.m_Pos.vPos = {10, 10, 0};  // the cell is taken when noted
  EXPECT_TRUE(r.ColocaApuntados());
  EXPECT_TRUE(r.ColocaApuntados());  // nothing left to place
  ASSERT_EQ(r.GetNumBichos(), 1);
  const CRejilla::TCelda* c = r.GetCelda(90 >> 5, 90 >> 5);
  ASSERT_EQ(c->bichos.n, 1);
  EXPECT_EQ(c->bichos.pDatos[0], &b);
  CRejilla sinCeldas;
  EXPECT_FALSE(sinCeldas.ApuntaBicho(&a));
  EXPECT_EQ(sinCeldas.GetNumApuntados(), 0);
  EXPECT_TRUE(sinCeldas.ColocaApuntados());
  EXPECT_NE(sinCeldas.Init(0, 0, 1e6f, 10, 24), 0);
  EXPECT_FALSE(sinCeldas.ApuntaBicho(&a));
}

// Points far outside, not finite or on the far edges land in the border cells; a grid whose maximum
// lies below its minimum by less than a unit has one column, and every x falls in it.
TEST(Rejillas, UnitGridCellsOfExtremePoints) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  CRejilla r;
  ASSERT_EQ(r.Init(-100, -100, 200, 100, 24), 0);
  struct Caso {
    float x, y;
    int32_t iColumna, iFila;
  } casos[] = {
      {nan, nan, 0, 0},         {inf, -inf, 9, 0},   {-inf, inf, 0, 6},    {199.99f, 99.99f, 9, 6},
      {200, 100, 9, 6},         {-99.5f, -100, 0, 0}, {-68.01f, -36, 0, 2}, {1e30f, -1e30f, 9, 0},
  };
  for (const Caso& k : casos) {
    const CRejilla::TPosCelda c = r.CeldaDePunto(k.x, k.y);
    EXPECT_EQ(c.iColumna, k.iColumna) << k.x << "," << k.y;
    EXPECT_EQ(c.iFila, k.iFila) << k.x << "," << k.y;
  }
  CRejilla estrecha;
  ASSERT_EQ(estrecha.Init(0, 0, -0.5f, 10, 24), 0);
  ASSERT_EQ(estrecha.GetColumnas(), 1);
  for (float x : {-10.0f, -0.5f, 0.0f, 0.25f, 5.0f}) EXPECT_EQ(estrecha.CeldaDePunto(x, 5).iColumna, 0) << x;
  BichoPrueba a;
  a.m_Pos.vPos = {3, 3, 0};
  EXPECT_TRUE(estrecha.InsertaBicho(&a));
  ASSERT_EQ(estrecha.GetCelda(0, 0)->bichos.n, 1);
  // Without cells (never made, or an extent refused) nothing is inserted.
  CRejilla sinCeldas;
  EXPECT_FALSE(sinCeldas.InsertaBicho(&a));
  EXPECT_NE(sinCeldas.Init(0, 0, 1e6f, 10, 24), 0);
  EXPECT_FALSE(sinCeldas.InsertaBicho(&a));
  EXPECT_EQ(sinCeldas.GetNumBichos(), 0);
}

// Extents from outside data: non-finite or oversized bounds are refused before any conversion
// or allocation, by both kinds of grid; a size below 1 gives one-unit cells.
TEST(Rejillas, ExtentsAreCheckedBeforeTheCellsAreMade) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Caso {
    const char* nombre;
    float x0, y0, x1, y1, fTamano;
    bool bValida;               // the unit grid
    bool bHash;                 // the sector grid (64-unit cells, no size)
    int32_t nColumnas, nFilas;  // of the unit grid when valid
  };
  const Caso casos[] = {
      {"ordinary", 0, 0, 100, 50, 24, true, true, 4, 2},
      {"size below 1", 0, 0, 10, 5, 0.5f, true, true, 12, 7},
      {"largest extent", -16384, -16384, 16384, 16384, 255, true, true, 129, 129},
      {"negative extent", 10, 0, 0, 10, 24, false, false, 0, 0},
      {"maximum a unit below", 10, 0, 9, 10, 24, false, true, 0, 0},  // clamped points would fall in cell -1
      {"maximum 1.5 below", 0, 10, 10, 8.5f, 24, false, true, 0, 0},
      {"maximum 0.99 below", 10, 0, 9.01f, 10, 24, true, true, 1, 1},
      {"too wide", 0, 0, 40000, 10, 24, false, false, 0, 0},
      {"too many cells", 0, 0, 30000, 30000, 0.5f, false, true, 0, 0},
      {"infinite bound", -inf, 0, 100, 100, 24, false, false, 0, 0},
      {"NaN bound", 0, nan, 100, 100, 24, false, false, 0, 0},
      {"both huge", -3e38f, -3e38f, 3e38f, 3e38f, 255, false, false, 0, 0},
  };
  for (const Caso& c : casos) {
    CRejilla r;
    EXPECT_EQ(r.Init(c.x0, c.y0, c.x1, c.y1, c.fTamano) == 0, c.bValida) << c.nombre;
    EXPECT_EQ(r.GetColumnas(), c.nColumnas) << c.nombre;
    EXPECT_EQ(r.GetFilas(), c.nFilas) << c.nombre;
    CRejillaSectores h;
    EXPECT_EQ(h.Crea(c.x0, c.y0, c.x1, c.y1) == 0, c.bHash) << c.nombre;
    if (c.bValida) continue;
    BichoPrueba b;
    b.m_Pos.vPos = {1, 1, 0};
    EXPECT_FALSE(r.InsertaBicho(&b)) << c.nombre;  // nothing to insert into
  }
  // A unit standing off the grid goes into the nearest border cell.
  CRejilla r;
  ASSERT_EQ(r.Init(0, 0, 100, 100, 24), 0);
  BichoPrueba fuera;
  fuera.m_Pos.vPos = {-50, 1e6f, 0};
  ASSERT_TRUE(r.InsertaBicho(&fuera));
  ASSERT_EQ(r.GetNumOcupadas(), 1);
  EXPECT_EQ(r.GetOcupada(0).iColumna, 0);
  EXPECT_EQ(r.GetOcupada(0).iFila, r.GetFilas() - 1);
  fuera.m_Pos.vPos = {nan, nan, 0};
  ASSERT_TRUE(r.InsertaBicho(&fuera));
  EXPECT_EQ(r.GetCelda(0, 0)->bichos.n, 1);
}

TEST(Rejillas, SectorGridCells) {
  auto m = CargaTexto(Cuadrado(0, 0, 64, 0) + Cuadrado(64, 0, 64, 0));
  const CRejillaSectores& h = m->GetMapa(0)->m_HashSectores;
  int32_t c, f;
  EXPECT_TRUE(h.CeldaDePunto(64, 10, &c, &f));
  EXPECT_EQ(c, 1);  // on a cell edge: the higher cell
  EXPECT_FALSE(h.CeldaDePunto(-1, 10, &c, &f));
  EXPECT_EQ(h.EsquinaX(2), 128.0f);
  EXPECT_EQ(CRejillaSectores::LadoCelda(), 64.0f);
  EXPECT_EQ(h.Celda(5, 0), nullptr);
}

TEST(CaminoSectores, LifeCycle) {
  CCaminoSectores c;
  EXPECT_EQ(c.m_bInicializado, 0);
  EXPECT_EQ(c.m_pNodos, nullptr);
  c.Libera();  // never initialised: nothing
  EXPECT_EQ(c.Init(), 0);
  c.m_vOrigen = {1, 2, 3};
  c.m_bDirecto = 1;
  ASSERT_EQ(c.CreaNodos(3), 0);
  EXPECT_EQ(c.m_nNodos, 3u);
  EXPECT_EQ(c.m_bDirecto, 0);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(c.m_pNodos[i].m_pSector, nullptr);
    EXPECT_EQ(c.m_pNodos[i].m_iTramoConexion, -1);
    EXPECT_EQ(c.m_pNodos[i].m_bCambioModo, 0);
  }
  EXPECT_EQ(c.CreaNodos(0), 1);
  EXPECT_EQ(c.CreaNodos(-4), 1);
  EXPECT_EQ(c.m_pNodos, nullptr);
  ASSERT_EQ(c.CreaNodos(2), 0);
  EXPECT_EQ(c.Init(), 0);  // frees them; the points stay
  EXPECT_EQ(c.m_pNodos, nullptr);
  EXPECT_EQ(c.m_nNodos, 0u);
  EXPECT_EQ(c.m_bInicializado, 1);
  EXPECT_EQ(c.m_vOrigen.z, 3.0f);
  ASSERT_EQ(c.CreaNodos(2), 0);
  c.LiberaNodos();
  EXPECT_EQ(c.m_nNodos, 2u);
  EXPECT_EQ(c.m_pNodos, nullptr);
  c.Libera();
  EXPECT_EQ(c.m_bInicializado, 0);
  CCaminoSectores sinIniciar;
  ASSERT_EQ(sinIniciar.CreaNodos(2), 0);
  sinIniciar.Vacia();  // frees the nodes even though not initialised
  EXPECT_EQ(sinIniciar.m_pNodos, nullptr);
  EXPECT_EQ(sinIniciar.m_bInicializado, 0);
}

TEST(ObjetoReferenciable, ReferencesAreClearedWithTheUnit) {
  CRefSegura<IBicho> ref;
  {
    BichoPrueba b;
    ref.Set(&b, b.m_ListaRefs);
    EXPECT_EQ(ref.Get(), &b);
    EXPECT_EQ(b.m_szToken[0], '\0');
  }
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
