// Line tests across sectors: the ray primitives, the walker against the Shapely oracle's crossings,
// and what stops each test.
#include <gtest/gtest.h>

#include <cmath>

#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/TraceLine.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// A row of 100-unit squares along x with the given floors (and flags).
std::unique_ptr<CMapasSectores> Fila(std::initializer_list<std::pair<float, const char*>> sectores) {
  std::string t;
  float x = 0;
  for (auto [z, flags] : sectores) {
    t += Cuadrado(x, 0, 100, z, flags);
    x += 100;
  }
  return CargaTexto(t);
}

TEST(PrimitivasRayo, CrossingsOfASide) {
  auto m = Fila({{0, "TRANSITABLE"}});
  const CSector& s = m->GetMapa(0)->m_pSectores1[0];
  const CLadoSector& abajo = s.m_pLados[0];  // (0,0)->(100,0), inside above
  // On the side's line going out: leaves at 0.
  EXPECT_EQ(CorteRayoLado(abajo, {50, 0}, {0, -1}), 0.0f);
  // Parallel to the side: never leaves through it.
  EXPECT_EQ(CorteRayoLado(abajo, {50, 50}, {1, 0}), SIN_CORTE);
  // Going in through it, or from outside: no exit.
  EXPECT_EQ(CorteRayoLado(abajo, {50, 50}, {0, 1}), -50.0f);
  EXPECT_EQ(CorteRayoLado(abajo, {50, -5}, {0, -1}), SIN_CORTE);
  EXPECT_EQ(CorteRayoLado(abajo, {50, 50}, {0, -1}), 50.0f);
  // Within 1% past the side's end the crossing still counts; 2% past it does not.
  EXPECT_EQ(CorteRayoLado(abajo, {100.5f, 50}, {0, -1}), 50.0f);
  EXPECT_EQ(CorteRayoLado(abajo, {102.0f, 50}, {0, -1}), SIN_CORTE);
  EXPECT_EQ(CorteRayoLadoEntrada(abajo, {50, -5}, {0, 1}), 5.0f);
  EXPECT_EQ(CorteRayoLadoEntrada(abajo, {50, 0}, {0, 1}), 0.0f);
  CLadoSector* l;
  EXPECT_EQ(DistanciaASalidaSector(&s, {50, 50}, {100, 0}, &l), 0.5f);
  EXPECT_EQ(l, &s.m_pLados[1]);
  EXPECT_EQ(DistanciaAEntradaSector(&s, {-50, 50}, {100, 0}, &l), 0.5f);
  EXPECT_EQ(l, &s.m_pLados[3]);
  EXPECT_EQ(DistanciaASalidaSector(&s, {500, 500}, {1, 0}, &l), SIN_CORTE);  // nothing tested
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ(LadoCruzado(&s, {50, 50}, {50, 150}), &s.m_pLados[2]);
  EXPECT_EQ(LadoCruzado(&s, {50, 50}, {60, 60}), nullptr);
  TVector2 q;
  EXPECT_EQ(InterseccionRayoPlanoSector({50, 50, 10}, {0, 0, -1}, &s, &q), 10.0f);
  EXPECT_EQ(InterseccionRayoPlanoSector({50, 50, 10}, {1, 0, 0}, &s, &q), SIN_CORTE);
  EXPECT_EQ(InterseccionRayoPlanoSector({150, 50, 10}, {0, 0, -1}, &s, &q), SIN_CORTE);
}

TEST(PrimitivasRayo, RayAgainstARaisedSectorsEdge) {
  auto m = Fila({{5, "TRANSITABLE"}});
  const CSector* s = &m->GetMapa(0)->m_pSectores1[0];
  // From the west, level with the floor at the edge: it meets the edge at t = 0.5.
  EXPECT_EQ(InterseccionRayoLadoSector({-50, 50, 0}, {100, 0, 10}, s), 0.5f);
  // Lower: it meets the raised floor's wall, not its edge.
  EXPECT_EQ(InterseccionRayoLadoSector({-50, 50, 0}, {100, 0, 9}, s), SIN_CORTE);
  // Away from the sector, inside it, or without sector: nothing.
  EXPECT_EQ(InterseccionRayoLadoSector({-50, 50, 10}, {-100, 0, 0}, s), SIN_CORTE);
  EXPECT_EQ(InterseccionRayoLadoSector({-50, 50, 10}, {100, 0, 0}, nullptr), SIN_CORTE);
}

TEST(TraceLine, StartsStepsAndStops) {
  auto m = Fila({{0, "TRANSITABLE"}, {0, "TRANSITABLE"}});
  CSector* s = m->GetMapa(0)->m_pSectores1;
  CTraceLine tl;
  EXPECT_EQ(tl.Inicia({10, 10, 0}, {10, 10, 5}, nullptr), 1);
  ASSERT_EQ(tl.Inicia({10, 10, 0}, {10, 10, 5}, &s[0]), 0);  // no horizontal extent
  EXPECT_EQ(tl.m_fT, 1.0f);
  EXPECT_FALSE(tl.Avanza());
  ASSERT_EQ(tl.Inicia({10, 10, 0}, {50, 60, 0}, &s[0]), 0);  // ends in the start sector
  EXPECT_FALSE(tl.Avanza());
  EXPECT_GT(tl.m_fT, 1.0f);
  EXPECT_EQ(tl.m_pSectorAnterior, &s[0]);
  EXPECT_FALSE(tl.m_bBloqueado);
  // Starting on the shared side's line going out crosses it at once.
  ASSERT_EQ(tl.Inicia({100, 50, 0}, {150, 50, 0}, &s[0]), 0);
  EXPECT_TRUE(tl.Avanza());
  EXPECT_EQ(tl.m_fT, 0.0f);
  EXPECT_EQ(tl.m_pSector, &s[1]);
  // Leaving the map blocks the walk for good.
  ASSERT_EQ(tl.Inicia({50, 50, 0}, {250, 50, 0}, &s[0]), 0);
  EXPECT_TRUE(tl.Avanza());
  EXPECT_FALSE(tl.Avanza());
  EXPECT_TRUE(tl.m_bBloqueado);
  EXPECT_FALSE(tl.Avanza());
  EXPECT_EQ(tl.Inicia2D({150, 50}, {10, 10}, &s[0]), 1);  // start outside the sector
  EXPECT_EQ(tl.Inicia2D({50, 50}, {150, 50}, &s[0]), 0);
  EXPECT_TRUE(tl.m_bModo2D);
}

// Walks over a five-sector strip and a 2x2 block: the sectors visited, whether the walk was
// blocked, and that every walk ends within as many steps as the map has sectors.
struct CasoPaseo {
  const char* nombre;
  bool bBloque;  // 2x2 block instead of the strip
  TVector2 a, b;
  std::vector<uint32_t> sectores;
  bool bBloqueado;
};

TEST(TraceLine, WalksVisitTheExpectedSectorsAndEnd) {
  auto tira = Fila({{0, "TRANSITABLE"}, {0, "TRANSITABLE"}, {0, "TRANSITABLE"}, {0, "TRANSITABLE"},
                    {0, "TRANSITABLE"}});
  auto bloque = CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0) + Cuadrado(0, 100, 100, 0) +
                           Cuadrado(100, 100, 100, 0));
  ASSERT_TRUE(tira && bloque);
  const CasoPaseo casos[] = {
      {"whole strip", false, {10, 50}, {490, 50}, {0, 1, 2, 3, 4}, false},
      {"backwards", false, {490, 20}, {110, 80}, {4, 3, 2, 1}, false},
      {"off the far end", false, {250, 50}, {900, 50}, {2, 3, 4}, true},
      {"on a side, going out", false, {200, 50}, {260, 50}, {1, 2}, false},
      {"through the shared corner", true, {50, 50}, {150, 150}, {0, 1, 3}, false},
      {"corner to off the map", true, {50, 50}, {250, 250}, {0, 1, 3}, true},
  };
  for (const CasoPaseo& c : casos) {
    CMapaSectores& mapa = *(c.bBloque ? bloque : tira)->GetMapa(0);
    CSector* pInicio = mapa.GetSector2D(c.a.x, c.a.y);
    ASSERT_TRUE(pInicio) << c.nombre;
    CTraceLine tl;
    ASSERT_EQ(tl.Inicia2D(c.a, c.b, pInicio), 0) << c.nombre;
    std::vector<uint32_t> vistos{pInicio->m_nIndice};
    while (tl.Avanza()) vistos.push_back(tl.m_pSector->m_nIndice);
    EXPECT_EQ(vistos, c.sectores) << c.nombre;
    EXPECT_EQ(bool(tl.m_bBloqueado), c.bBloqueado) << c.nombre;
    EXPECT_LE(tl.m_nPasos, mapa.GetNumSectores()) << c.nombre;
  }
}

// Broken neighbour links must not keep a walk going: a side leading back into its own sector, two
// sectors sending the walk to and fro, and a loop that makes the parameter go back.
TEST(TraceLine, BrokenLinksBlockTheWalk) {
  struct Caso {
    const char* nombre;
    int32_t iSector, iLado, iVecino;  // the side of that sector gets that neighbour
    int nCruces;                      // crossings made before the walk gives up
  };
  // Sides of a strip square: 0 bottom, 1 right, 2 top, 3 left.
  const Caso casos[] = {
      {"side into itself", 0, 1, 0, 1},
      {"ping-pong", 1, 1, 0, 1},
      {"back to the start", 2, 1, 0, 3},
  };
  for (const Caso& c : casos) {
    auto m = Fila({{0, "TRANSITABLE"}, {0, "TRANSITABLE"}, {0, "TRANSITABLE"}});
    CSector* s = m->GetMapa(0)->m_pSectores1;
    s[c.iSector].m_pLados[c.iLado].m_pVecino = &s[c.iVecino];
    if (c.iSector == 1 && c.iVecino == 0) {
      // The ping-pong: sector 0's exit at x = 100 leads to 1, and 1's own exit is forced to the
      // same line by giving sector 1 sector 0's right side.
      s[1].m_pLados[1] = s[0].m_pLados[1];
      s[1].m_pLados[1].m_pVecino = &s[0];
    }
    CTraceLine tl;
    ASSERT_EQ(tl.Inicia2D({50, 50}, {390, 50}, &s[0]), 0) << c.nombre;
    int nPasos = 0;
    while (tl.Avanza()) ASSERT_LT(++nPasos, 10) << c.nombre;
    EXPECT_EQ(nPasos, c.nCruces) << c.nombre;
    EXPECT_TRUE(tl.m_bBloqueado) << c.nombre;
    EXPECT_FALSE(tl.Avanza()) << c.nombre;
  }
}

// On the bridge a plain walk stops at its open end; the multilevel walk drops to the ground 1 unit
// under the deck at the exit point and goes on there. The ground walk never meets the deck.
TEST(TraceLine, WalksOffAndUnderABridge) {
  auto m = Puente();
  ASSERT_TRUE(m);
  CSector* g = m->GetMapa(0)->m_pSectores1;
  CSector* pPuente = m->GetMapa(0)->m_pSectores2;
  struct Caso {
    const char* nombre;
    CSector* pInicio;
    TVector3 a, b;
    bool bMultinivel;
    std::vector<const CSector*> sectores;  // visited, the start first
    bool bBloqueado;
    const CSector* pCaida;  // where the level change landed
  } casos[] = {
      {"plain, off the east end", pPuente, {150, 50, 30}, {280, 50, 0}, false, {pPuente}, true, nullptr},
      {"multilevel, off the east end", pPuente, {150, 50, 30}, {280, 50, 0}, true, {pPuente, &g[2]}, false, &g[2]},
      {"multilevel, off the west end", pPuente, {150, 50, 30}, {20, 50, 0}, true, {pPuente, &g[0]}, false, &g[0]},
      {"multilevel, over the side onto the middle", pPuente, {150, 50, 30}, {150, 90, 0}, true, {pPuente, &g[1]}, false,
       &g[1]},
      {"multilevel, off the deck and off the map", pPuente, {150, 50, 30}, {350, 50, 0}, true, {pPuente, &g[2]}, true,
       &g[2]},
      {"ground under the bridge", &g[0], {20, 50, 0}, {280, 50, 0}, true, {&g[0], &g[1], &g[2]}, false, nullptr},
  };
  for (const Caso& c : casos) {
    CTraceLine tl;
    ASSERT_EQ(tl.Inicia(c.a, c.b, c.pInicio), 0) << c.nombre;
    std::vector<const CSector*> vistos{c.pInicio};
    while (c.bMultinivel ? tl.AvanzaMultinivel() : tl.Avanza()) vistos.push_back(tl.m_pSector);
    EXPECT_EQ(vistos, c.sectores) << c.nombre;
    EXPECT_EQ(bool(tl.m_bBloqueado), c.bBloqueado) << c.nombre;
    EXPECT_EQ(tl.m_pSectorCambioNivel, c.pCaida) << c.nombre;
    if (!c.pCaida) continue;
    const TVector2 vSalida = c.b.x < c.a.x ? TVector2{60, 50} : (c.b.x == c.a.x ? TVector2{150, 60} : TVector2{240, 50});
    EXPECT_NEAR(tl.m_vPuntoCambioNivel.x, vSalida.x, 1e-3f) << c.nombre;
    EXPECT_NEAR(tl.m_vPuntoCambioNivel.y, vSalida.y, 1e-3f) << c.nombre;
    EXPECT_EQ(tl.m_vPuntoCambioNivel.z, 0.0f) << c.nombre;
  }
}

struct Segmento {
  TVector2 a, b;
  std::vector<uint32_t> sectores;
};

TEST(TraceLine, CrossingsAgreeWithTheOracle) {
  auto m = CargaTexto(DirTemporal::lee_texto(Fixture("oraculo_franja.txt")));
  ASSERT_TRUE(m);
  const CMapaSectores& mapa = *m->GetMapa(0);
  std::ifstream in(Fixture("oraculo_segmentos.txt"));
  int n = 0;
  for (std::string linea; std::getline(in, linea);) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream ls(linea);
    Segmento seg;
    ls >> seg.a.x >> seg.a.y >> seg.b.x >> seg.b.y;
    for (uint32_t k; ls >> k;) seg.sectores.push_back(k);
    ++n;
    CSector* pInicio = mapa.GetSector2D(seg.a.x, seg.a.y);
    ASSERT_TRUE(pInicio);
    std::vector<uint32_t> vistos{pInicio->m_nIndice};
    CTraceLine tl;
    ASSERT_EQ(tl.Inicia2D(seg.a, seg.b, pInicio), 0);
    while (tl.Avanza()) vistos.push_back(tl.m_pSector->m_nIndice);
    EXPECT_EQ(vistos, seg.sectores) << linea;
    EXPECT_FALSE(tl.m_bBloqueado);
    const TVector3 a{seg.a.x, seg.a.y, 0}, b{seg.b.x, seg.b.y, 0};
    CSector* pFin = nullptr;
    EXPECT_TRUE(TrazaLineaSimple(a, b, pInicio, &pFin, nullptr, nullptr));
    EXPECT_EQ(pFin->m_nIndice, seg.sectores.back());
    EXPECT_EQ(BuscaSectorRecorriendo(seg.a, seg.b, pInicio), pFin);
  }
  EXPECT_EQ(n, 400);
}

TEST(LineasSectores, StepLimitsAndDownwardSides) {
  auto m = Fila({{0, "TRANSITABLE"}, {0, "TRANSITABLE"}, {0, "OCLUSOR"}});
  CSector* s = m->GetMapa(0)->m_pSectores1;
  CLadoSector& pared = s[0].m_pLados[1];
  pared.m_fSalto = 12;
  const TVector3 a{50, 50, 0}, b{150, 50, 0};
  CSector* pFin = nullptr;
  TVector3 p;
  EXPECT_FALSE(TrazaLineaTransitable(a, b, &s[0], 10, 15, &pFin, &p));
  EXPECT_EQ(pFin, &s[0]);
  EXPECT_NEAR(p.x, 99.8f, 1e-3f);
  EXPECT_EQ(p.z, 0.0f);
  pared.m_uFlags |= LADO_BAJADA;
  EXPECT_TRUE(TrazaLineaTransitable(a, b, &s[0], 10, 15, &pFin, &p));
  EXPECT_EQ(pFin, &s[1]);
  EXPECT_FALSE(TrazaLineaTransitable(a, b, &s[0], 15, 10, &pFin, &p));
  // A sector without TRANSITABLE refuses the walk; the sector left is reported.
  EXPECT_FALSE(TrazaLineaTransitable(a, {250, 50, 0}, &s[0], 20, 20, &pFin, &p));
  EXPECT_EQ(pFin, &s[1]);
  EXPECT_NEAR(p.x, 199.8f, 1e-3f);
  // Leaving the map stops it too; stopping at once reports the start point.
  EXPECT_FALSE(TrazaLineaTransitable({50, 50, 0}, {50, 150, 0}, &s[0], 20, 20, &pFin, &p));
  EXPECT_FALSE(TrazaLineaTransitable({100, 50, 0}, {250, 50, 0}, &s[1], 20, 20, &pFin, &p));
  EXPECT_FALSE(TrazaLineaFlags(a, {250, 50, 0}, &s[0], SECTOR_TRANSITABLE, 0, &pFin, &p));
  EXPECT_TRUE(TrazaLineaFlags(a, b, &s[0], SECTOR_TRANSITABLE, SECTOR_OCLUSOR, &pFin, &p));
  CLadoSector* pLado = nullptr;
  EXPECT_TRUE(TrazaLineaTransitableFiltrada(a, b, &s[0], 20, 20, nullptr, &pFin, &p, &pLado));
  EXPECT_FALSE(TrazaLineaFiltrada(a, {250, 50, 0}, &s[0], [](const CSector* x) { return x->EsTransitable(); },
                                  &pFin, &p, &pLado));
  EXPECT_EQ(p.x, 200.0f);
  EXPECT_EQ(pLado, &s[1].m_pLados[1]);
}

TEST(LineasSectores, ReachingASide) {
  auto m = Fila({{0, "TRANSITABLE"}, {0, "TRANSITABLE"}, {0, "TRANSITABLE"}});
  CSector* s = m->GetMapa(0)->m_pSectores1;
  bool bAlcanzado = false;
  CSector* pFin = nullptr;
  TVector3 p;
  EXPECT_TRUE(TrazaLineaHastaLado({50, 50, 0}, {250, 50, 0}, &s[0], 10, 10, &s[1].m_pLados[1], &bAlcanzado, &pFin, &p));
  EXPECT_TRUE(bAlcanzado);
  EXPECT_EQ(pFin, &s[2]);
  EXPECT_EQ(p.x, 250.0f);  // the end point lies in the sector reached
  EXPECT_TRUE(TrazaLineaHastaLado({50, 50, 0}, {400, 50, 0}, &s[0], 10, 10, &s[2].m_pLados[3], &bAlcanzado, &pFin, &p));
  EXPECT_TRUE(bAlcanzado);  // the twin of the goal side counts
  EXPECT_NEAR(p.x, 200.2f, 1e-3f);
  s[0].m_pLados[1].m_fSalto = 50;
  EXPECT_FALSE(TrazaLineaHastaLado({50, 50, 0}, {250, 50, 0}, &s[0], 10, 10, &s[1].m_pLados[1], &bAlcanzado, &pFin, &p));
  EXPECT_FALSE(bAlcanzado);
  CLadoSector* pLado;
  float t;
  s[1].m_uFlags &= ~SECTOR_TRANSITABLE;
  EXPECT_FALSE(BuscaUltimoSectorTransitable({150, 50}, {250, 50}, &s[1], &pLado, &t));
  EXPECT_EQ(pLado, &s[1].m_pLados[1]);
  EXPECT_EQ(t, 0.5f);
  EXPECT_TRUE(BuscaUltimoSectorTransitable({110, 50}, {190, 50}, &s[1], &pLado, &t));
  EXPECT_EQ(t, 1.0f);
  CSector* pUltimo;
  EXPECT_FALSE(PrimerLadoBloqueante({50, 50}, {250, 50}, &s[0], 100, 100, &pLado, &pUltimo));
  EXPECT_EQ(pLado, &s[0].m_pLados[1]);
  EXPECT_EQ(pUltimo, &s[2]);
  EXPECT_FALSE(PrimerLadoBloqueante({50, 50}, {50, 250}, &s[0], 100, 100, &pLado, &pUltimo));
  EXPECT_EQ(pUltimo, nullptr);
}

TEST(LineasSectores, MovementTests) {
  auto m = Fila({{0, "TRANSITABLE"}, {0, "TRANSITABLE SOLOAGACHADO"}, {0, "TRANSITABLE"}});
  CSector* s = m->GetMapa(0)->m_pSectores1;
  CSector* pFin = nullptr;
  TVector3 p;
  // An end 4 above the last floor counts as stopped at the start.
  EXPECT_FALSE(TrazaLineaMovimiento({50, 50, 0}, {80, 50, 4}, &s[0], 0, &pFin, &p, nullptr, nullptr));
  EXPECT_EQ(pFin, &s[0]);
  EXPECT_EQ(p.x, 50.0f);
  EXPECT_TRUE(TrazaLineaMovimiento({50, 50, 0}, {80, 50, 2}, &s[0], 0, &pFin, &p, nullptr, nullptr));
  // Mobility 0 refuses crouch-only sectors, mobility 3 accepts them.
  EXPECT_FALSE(TrazaLineaMovimiento({50, 50, 0}, {250, 50, 0}, &s[0], 0, &pFin, &p, nullptr, nullptr));
  EXPECT_EQ(pFin, &s[0]);
  EXPECT_TRUE(TrazaLineaMovimiento({50, 50, 0}, {250, 50, 0}, &s[0], 3, &pFin, &p, nullptr, nullptr));
  EXPECT_EQ(pFin, &s[2]);
  EXPECT_FALSE(TrazaLineaMovilidad({50, 50, 0}, {250, 50, 0}, &s[0], 0, &pFin, &p));
  TCondicionesSector c;
  c.Ajusta(SECTOR_SOLOAGACHADO, TCondicionesSector::IGNORADO);
  EXPECT_TRUE(TrazaLineaMovimiento({50, 50, 0}, {250, 50, 0}, &s[0], 0, &pFin, &p, &c, nullptr));
  TVector3 q;
  CLadoSector* pLado;
  EXPECT_FALSE(TrazaLineaMovimientoFiltrada({50, 50, 0}, {250, 50, 0}, &s[0], 3,
                                            [](const CSector* x) { return x->m_nIndice != 2; }, &pFin, &p, &q,
                                            nullptr, &pLado, nullptr, false));
  EXPECT_EQ(pFin, &s[1]);
  EXPECT_EQ(q.x, 200.0f);
  EXPECT_EQ(pLado, &s[1].m_pLados[1]);
  s[2].m_uZonas[0] = 2;
  s[1].m_uZonas[0] = 2;
  EXPECT_FALSE(m->GetMapa(0)->TrazaLineaMovimientoEnZona(1, 3, {150, 50, 0}, {250, 50, 0}, &s[0], &pFin, &p, nullptr,
                                                         nullptr));  // the start sector is outside the zone
  EXPECT_TRUE(m->GetMapa(0)->TrazaLineaMovimientoEnZona(1, 3, {150, 50, 0}, {250, 50, 0}, &s[1], &pFin, &p, nullptr,
                                                        nullptr));
  EXPECT_TRUE(TrazaLineaVehiculo({50, 50, 0}, {250, 50, 0}, &s[0], 10, 10, &pFin, &p, nullptr));
  s[1].m_uFlags |= SECTOR_DEJAN_HUELLAS;
  EXPECT_FALSE(TrazaLineaVehiculo({50, 50, 0}, {250, 50, 0}, &s[0], 10, 10, &pFin, &p, nullptr));
  EXPECT_EQ(pFin, &s[0]);
}

TEST(LineasSectores, FloorTests) {
  auto m = Fila({{0, "TRANSITABLE"}, {20, "TRANSITABLE"}, {0, "TRANSITABLE"}});
  CSector* s = m->GetMapa(0)->m_pSectores1;
  CSector* pFin = nullptr;
  TVector3 p;
  CLadoSector* pLado = nullptr;
  // Into a higher floor: the point before the exit and the wall.
  EXPECT_FALSE(ChocaLineaConSuelo({50, 50, 5}, {150, 50, 5}, &s[0], &pFin, &p, &pLado));
  EXPECT_EQ(pFin, &s[0]);
  EXPECT_NEAR(p.x, 99.8f, 1e-3f);
  EXPECT_EQ(p.z, 5.0f);
  EXPECT_EQ(pLado, &s[0].m_pLados[1]);
  // Down into the floor of the same sector: where the segment meets it.
  EXPECT_FALSE(ChocaLineaConSuelo({50, 50, 10}, {80, 50, -10}, &s[0], &pFin, &p, &pLado));
  EXPECT_NEAR(p.x, 65.0f, 1e-3f);
  EXPECT_EQ(p.z, 0.0f);
  EXPECT_TRUE(ChocaLineaConSuelo({50, 50, 30}, {250, 50, 25}, &s[0], &pFin, &p, &pLado));
  EXPECT_EQ(pFin, &s[2]);
  EXPECT_TRUE(TrazaLineaTransitable3D({50, 50, 30}, {250, 50, 25}, &s[0], &pFin, &p, &pLado));
  EXPECT_FALSE(TrazaLineaTransitable3D({50, 50, 5}, {250, 50, 25}, &s[0], &pFin, &p, &pLado));
  EXPECT_TRUE(TrazaLineaTransitable3D({50, 50, 5}, {50, 50, 9}, &s[0], &pFin, &p, &pLado));  // no horizontal extent
  EXPECT_TRUE(TrazaLineaSimple({50, 50, 5}, {50, 50, 9}, &s[0], &pFin, &p, &pLado));
  bool bBloqueado = false;
  // The step at a quarter of the way needs a rise of 80 over the whole segment.
  EXPECT_TRUE(ChocaLineaConEscalon({50, 50, 0}, {250, 50, 81}, &s[0], &pFin, &p, &bBloqueado));
  EXPECT_FALSE(bBloqueado);
  EXPECT_FALSE(ChocaLineaConEscalon({50, 50, 0}, {250, 50, 79}, &s[0], &pFin, &p, &bBloqueado));
  EXPECT_TRUE(bBloqueado);
  EXPECT_EQ(pFin, &s[1]);
  EXPECT_NEAR(p.x, 100.2f, 1e-3f);
  EXPECT_EQ(p.z, 20.0f);
  EXPECT_FALSE(SegmentoSinSubidas({50, 50, 0}, {250, 50, 0}, &s[0], 10));
  EXPECT_TRUE(SegmentoSinSubidas({50, 50, 0}, {250, 50, 0}, &s[0], 25));
  EXPECT_TRUE(SegmentoSinSubidas({50, 50, 30}, {250, 50, 30}, &s[0], 10));
}

TEST(LineasSectores, SightAndExplosions) {
  auto m = Fila({{0, "TRANSITABLE"}, {0, "TRANSITABLE VALLA_OCLUSORA"}, {0, "TRANSITABLE"}, {0, "OCLUSOR"},
                 {0, "OCLUSOREXPLOS"}, {0, "TRANSITABLE"}});
  CMapaSectores& mapa = *m->GetMapa(0);
  CSector* s = mapa.m_pSectores1;
  // An occluding fence counts 30 above its floor.
  EXPECT_FALSE(SegmentoLibre({50, 50, 10}, {250, 50, 10}, &s[0]));
  EXPECT_TRUE(SegmentoLibre({50, 50, 40}, {250, 50, 40}, &s[0]));
  CSector* pFin;
  TVector3 p;
  CLadoSector* pLado;
  EXPECT_FALSE(mapa.LineaDeVision({250, 50, 40}, {350, 50, 40}, &s[2], &pFin, &p, &pLado));
  EXPECT_EQ(pFin, &s[2]);
  EXPECT_EQ(pLado, &s[2].m_pLados[1]);
  EXPECT_TRUE(mapa.LineaDeVision({250, 50, 40}, {280, 50, 40}, &s[2], &pFin, &p, &pLado));
  EXPECT_EQ(pFin, &s[2]);
  EXPECT_TRUE(mapa.LineaExplosion({250, 50, 40}, {350, 50, 40}, &s[2], &pFin, &p));  // sight blockers do not stop it
  EXPECT_FALSE(mapa.LineaExplosion({350, 50, 40}, {550, 50, 40}, &s[3], &pFin, &p));
  EXPECT_EQ(pFin, &s[3]);
  EXPECT_EQ(p.x, 400.0f);
}

TEST(LineasSectores, SightUnderAndOverABridge) {
  auto m = Puente();
  CMapaSectores& mapa = *m->GetMapa(0);
  CSector* g = mapa.m_pSectores1;
  CSector* pPuente = mapa.m_pSectores2;
  ASSERT_TRUE(g[1].EsCubierto() && g[2].EsCubierto());
  // From under the bridge up to its top: the deck is in the way.
  EXPECT_FALSE(SegmentoLibre({150, 20, 5}, {150, 50, 40}, &g[1]));
  CSector* pFin;
  TVector3 p;
  CLadoSector* pLado;
  EXPECT_FALSE(mapa.LineaDeVision({150, 20, 5}, {150, 50, 40}, &g[1], &pFin, &p, &pLado));
  EXPECT_EQ(pFin, pPuente);
  EXPECT_NEAR(p.z, 30.0f, 1e-4f);
  // From the bridge down through its own deck, and down past its edge.
  EXPECT_FALSE(SegmentoLibre({150, 50, 40}, {150, 55, 0}, pPuente));
  EXPECT_TRUE(SegmentoLibre({150, 50, 40}, {150, 90, 0}, pPuente));
  // Seen from above: a point under the bridge is hidden, one beside it is not.
  EXPECT_FALSE(LineaHaciaCamaraAngulos({150, 50, 0}, 0, 0x40000000u, &g[1]));
  EXPECT_TRUE(LineaHaciaCamaraAngulos({150, 90, 0}, 0, 0x40000000u, &g[1]));
  EXPECT_TRUE(LineaHaciaCamaraAngulos({280, 50, 0}, 0, 0x2AAAAAAAu, &g[2]));
  // Walking off the bridge's open end drops to the ground.
  TVector3 vCaida;
  CSector* pCaida = nullptr;
  EXPECT_TRUE(TrazaHastaSector({150, 50, 30}, {280, 50, 0}, pPuente, &g[2], &vCaida, &pCaida));
  EXPECT_EQ(pCaida, &g[2]);
  EXPECT_EQ(vCaida.x, 240.0f);
  EXPECT_FALSE(TrazaHastaSector({150, 50, 30}, {280, 50, 0}, pPuente, &g[1], &vCaida, &pCaida));
  g[2].m_uFlags |= SECTOR_HASTA_TECHO;
  EXPECT_FALSE(TrazaHastaSector({150, 50, 30}, {280, 50, 0}, pPuente, &g[2], &vCaida, &pCaida));
}

}  // namespace

}  // namespace VELTA_UNICO
