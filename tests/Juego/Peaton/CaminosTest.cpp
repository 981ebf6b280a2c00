// Walkability steps, the sector-graph search on generated mazes, path building and the pooled
// path tool with its follower over a real walker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EntornoPeaton.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Peaton/BuscaCamino.h"
#include "Juego/Peaton/PathFollower.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/UtilesCompor/Path.h"
#include "Support/CapturaLog.h"
#include "../Unidades/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;

struct Laberinto {
  std::string texto;
  TVector3 inicio{0, 0, 0}, meta{0, 0, 0};
  bool hayCamino = false;
  float coste = -1;
  // The cheapest route's cells (start first), and the taut string through that chain of cells:
  // its length and its bends.
  std::vector<std::pair<int, int>> ruta;
  float tenso = -1;
  int codos = -1;
};

Laberinto LeeLaberinto(const std::string& ruta) {
  Laberinto l;
  l.texto = prueba::DirTemporal::lee_texto(ruta);
  std::istringstream s(l.texto);
  for (std::string linea; std::getline(s, linea) && linea.rfind("# ", 0) == 0;) {
    std::istringstream c(linea.substr(2));
    std::string clave;
    c >> clave;
    if (clave == "inicio") c >> l.inicio.x >> l.inicio.y;
    if (clave == "meta") c >> l.meta.x >> l.meta.y;
    if (clave == "camino") c >> l.hayCamino;
    if (clave == "coste") c >> l.coste;
    if (clave == "tenso") c >> l.tenso;
    if (clave == "codos") c >> l.codos;
    if (clave == "ruta")
      for (std::string celda; c >> celda;) l.ruta.emplace_back(std::stoi(celda), std::stoi(celda.substr(celda.find(',') + 1)));
  }
  return l;
}

std::vector<std::string> Laberintos() {
  std::vector<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(std::string(VELTA_FIXTURE_DIR) + "/laberintos"))
    v.push_back(e.path().string());
  std::sort(v.begin(), v.end());
  return v;
}

// The summed edge costs of a search result, recomputed along its nodes.
float CosteDe(const CCaminoSectores& c) {
  std::vector<TNodoBusqueda> n(c.m_nNodos);
  float f = 0;
  for (uint32_t i = 0; i < c.m_nNodos; ++i) {
    n[i].nodo = c.m_pNodos[i];
    if (i > 0) {
      n[i].pPadre = &n[i - 1];
      const TNodoCamino& p = c.m_pNodos[i - 1];
      n[i].pLadoEntrada = &p.m_pSector->m_pLados[p.m_iLadoConexion];
      f += CosteArista(n[i - 1], n[i], 0, c.m_vOrigen, c.m_vDestino, c.m_pSectorDestino);
    }
  }
  return f;
}

// ---- Walkability ----

TEST(Caminos, StepHeightsAndWaterStepsFollowTheMobilityRules) {
  // A ground square beside squares 10 and 11 higher (map heights are whole units).
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 10) +
                                  prueba::Cuadrado(0, 100, 100, 11));
  ASSERT_TRUE(mapas);
  CMapaSectores* m = mapas->GetMapa(0);
  CSector* suelo = m->GetSector2D(50, 50);
  CSector* alto = m->GetSector2D(150, 50);
  CSector* masAlto = m->GetSector2D(50, 150);
  struct Caso {
    int32_t iMovilidad;
    CSector* a;
    bool bEsperado;
  } casos[] = {{0, alto, true}, {0, masAlto, false}, {1, masAlto, false}, {5, alto, false}, {12, alto, false}};
  for (const Caso& c : casos) {
    TNodoCamino de{}, a{};
    de.m_eTipo = a.m_eTipo = NODO_SECTOR;
    de.m_pSector = suelo;
    a.m_pSector = c.a;
    de.m_iLadoConexion = int32_t(suelo->GetLadoHacia(c.a) - suelo->m_pLados);
    EXPECT_EQ(PasoTransitable(c.iMovilidad, &de, &a, nullptr, false, false), c.bEsperado)
        << "mobility " << c.iMovilidad;
  }
  EXPECT_FALSE(EsSectorTransitable(-1, suelo, nullptr, false, false)) << "a negative mobility is refused";
  TNodoCamino valla{};
  valla.m_eTipo = NODO_VALLA;
  TNodoCamino s{};
  s.m_eTipo = NODO_SECTOR;
  EXPECT_TRUE(PasoTransitable(0, &valla, &s, nullptr, false, false)) << "transitions always pass";
}

// ---- The search against the mazes' oracle ----

TEST(Caminos, TheSearchFindsAWayExactlyWhenOneExistsAtMostHalfAgainTheOptimum) {
  const auto rutas = Laberintos();
  ASSERT_EQ(rutas.size(), 200u);
  int nDirectos = 0, nBuscados = 0, nTensos = 0;
  for (const std::string& r : rutas) {
    const Laberinto l = LeeLaberinto(r);
    auto mapas = prueba::CargaTexto(l.texto);
    ASSERT_TRUE(mapas) << r;
    CMapaSectores* m = mapas->GetMapa(0);
    CSector* si = m->GetSector2D(l.inicio.x, l.inicio.y);
    CSector* sf = m->GetSector2D(l.meta.x, l.meta.y);
    ASSERT_TRUE(si && sf) << r;
    LiberaPoolNodos();
    CCaminoSectores c;
    c.Init();
    prueba::CapturaLog log;
    const int32_t e = BuscaCamino(nullptr, si, l.inicio, sf, l.meta, &c, 0, 0, nullptr, false);
    EXPECT_EQ(e == 0, l.hayCamino) << r;
    if (e != 0) {
      EXPECT_NE(log.text.find("Busqueda fallida"), std::string::npos) << r;
      continue;
    }
    if (c.m_bDirecto) {
      ++nDirectos;
      continue;
    }
    ++nBuscados;
    ASSERT_GE(c.m_nNodos, 2u) << r;
    EXPECT_EQ(c.m_pNodos[0].m_pSector, si);
    EXPECT_EQ(c.m_pNodos[c.m_nNodos - 1].m_pSector, sf);
    const float f = CosteDe(c);
    EXPECT_GE(f, l.coste - 0.01f) << r;
    EXPECT_LE(f, 1.5f * l.coste + 0.01f) << r;
    // The path built on it crosses every portal inside the side it names.
    CPath p;
    ASSERT_EQ(p.Construye(c, 12.0f, 0, 0), 0) << r;
    ASSERT_EQ(p.m_nNodos, c.m_nNodos - 1);
    for (uint32_t i = 1; i <= p.m_nNodos; ++i) {
      const TNodoPath& n = p.Nodo(i);
      ASSERT_TRUE(n.m_pLadoCruce) << r << " node " << i;
      TVector2 q;
      ProyectaPuntoEnLado({n.m_vPuntoCruce.x, n.m_vPuntoCruce.y}, *n.m_pLadoCruce, &q);
      EXPECT_NEAR(q.x, n.m_vPuntoCruce.x, 1e-3f);
      EXPECT_NEAR(q.y, n.m_vPuntoCruce.y, 1e-3f);
    }
    EXPECT_GE(p.Longitud(), std::hypot(l.meta.x - l.inicio.x, l.meta.y - l.inicio.y) - 0.01f);
    // Through the oracle's own chain of cells, the path pulled with no radius is the taut string:
    // bends at portal ends, moved 1% along their side (0.4, at most 0.8 longer per bend).
    std::vector<std::pair<int, int>> celdas;
    for (uint32_t i = 0; i < c.m_nNodos; ++i)
      celdas.emplace_back(int(std::floor(c.m_pNodos[i].m_pSector->m_vCentro.x / 40)),
                          int(std::floor(c.m_pNodos[i].m_pSector->m_vCentro.y / 40)));
    if (celdas != l.ruta) continue;
    ++nTensos;
    CPath t;
    ASSERT_EQ(t.Construye(c, 0.0f, 0, 0), 0) << r;
    EXPECT_GE(t.Longitud(), l.tenso - 0.01f) << r;
    EXPECT_LE(t.Longitud(), l.tenso + 0.8f * float(l.codos) + 0.01f) << r;
  }
  EXPECT_GT(nDirectos, 0);
  EXPECT_GT(nBuscados, 50);
  EXPECT_GT(nTensos, nBuscados / 2) << "most searches take the oracle's route";
}

TEST(Caminos, AFullPoolIsLoggedAndTheSearchGoesOnWithWhatItHas) {
  // An L of three squares: the straight line leaves the map, so the search runs.
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0) +
                                  prueba::Cuadrado(100, 100, 100, 0));
  CMapaSectores* m = mapas->GetMapa(0);
  CSector* si = m->GetSector2D(50, 50);
  CSector* sf = m->GetSector2D(130, 170);
  CCaminoSectores c;
  c.Init();
  ASSERT_EQ(ReservaPoolNodos(1), 0);
  prueba::CapturaLog log;
  EXPECT_EQ(BuscaCamino(nullptr, si, {50, 50, 0}, sf, {130, 170, 0}, &c, 0, 0, nullptr, false), 1);
  EXPECT_NE(log.text.find("ERR: Pool lleno!\n"), std::string::npos);
  ASSERT_EQ(ReservaPoolNodos(6), 0);
  EXPECT_EQ(BuscaCamino(nullptr, si, {50, 50, 0}, sf, {130, 170, 0}, &c, 0, 0, nullptr, false), 0);
  EXPECT_EQ(c.m_nNodos, 3u);
  LiberaPoolNodos();
}

TEST(Caminos, AGoalThatIsNotWalkableFailsWithoutSearch) {
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0, "OCLUSOR"));
  CMapaSectores* m = mapas->GetMapa(0);
  CCaminoSectores c;
  c.Init();
  prueba::CapturaLog log;
  EXPECT_EQ(BuscaCamino(nullptr, m->GetSector2D(50, 50), {50, 50, 0}, m->GetSector2D(150, 50), {150, 50, 0}, &c, 0,
                        0, nullptr, false),
            1);
  EXPECT_NE(log.text.find("NOTRANSITABLE) sizeof (pool) = 0\n"), std::string::npos) << log.text;
}

// A tool about to be loaded is idle, with no route, as a new one: its pool place stays.
TEST(Caminos, TheResetLeavesAToolStoppedWithTheUpdateTickAt1000AndKeepsItsPoolPlace) {
  PathToolBuscador t;
  t.m_eEstado = PathTool::EJECUTANDO;
  t.m_bLlegada = 0;
  t.m_bCorrer = t.m_bFrenando = t.m_bRutaActiva = t.m_bPreparado = 1;
  t.m_fSeparacion = 3;
  t.m_nTicks = 5;
  t.m_iUltimoTick = 7;
  t.m_bEnPool = 1;
  t.m_iSlot = 3;
  t.Limpia();
  EXPECT_EQ(t.GetEstado(), PathTool::PARADO);
  EXPECT_EQ(t.m_bLlegada, 1);
  EXPECT_EQ(t.m_bCorrer + t.m_bFrenando + t.m_bRutaActiva + t.m_bPreparado, 0);
  EXPECT_EQ(t.m_fSeparacion, 0.0f);
  EXPECT_EQ(t.m_nTicks, 0);
  EXPECT_EQ(t.m_iUltimoTick, 1000);
  EXPECT_EQ(t.m_bEnPool, 1);
  EXPECT_EQ(t.m_iSlot, 3);
}

// ---- The tool and its follower over a real walker ----

TEST(Caminos, TheFollowerTakesAWalkerThroughAMazeToItsGoal) {
  Laberinto l;
  for (const std::string& r : Laberintos()) {
    l = LeeLaberinto(r);
    if (l.hayCamino && std::hypot(l.meta.x - l.inicio.x, l.meta.y - l.inicio.y) > 120) break;
  }
  EntornoPeaton e(l.texto.substr(l.texto.find("SECTOR")));
  Peaton& p = e.Nuevo("U", l.inicio, 0);
  PathToolBuscador pt;
  ASSERT_EQ(pt.Init(), 0);
  ASSERT_EQ(pt.SetBicho(&p.b), 0);
  CSector* meta = e.mapa->GetSector2D(l.meta.x, l.meta.y);
  ASSERT_EQ(pt.Mueve(meta, l.meta, 2.0f, 0, 0, 0, 0.0f, 1), 0);
  EXPECT_EQ(pt.GetEstado(), PathTool::EJECUTANDO);
  int n = 0;
  for (; n < 2000 && pt.GetEstado() == PathTool::EJECUTANDO; ++n) {
    e.Tick();
    pt.Actualiza();
  }
  EXPECT_EQ(pt.GetEstado(), PathTool::CUMPLIDO) << n;
  EXPECT_LT(std::hypot(p.b.m_Pos.vPos.x - l.meta.x, p.b.m_Pos.vPos.y - l.meta.y), 3.0f);
  EXPECT_EQ(p.b.m_Pos.pSector, meta);
}

TEST(Caminos, ARequestToTheUnitsOwnSpotSucceedsAtOnceAndABadMobilityFails) {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 400, 0));
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  PathToolBuscador pt;
  pt.Init();
  pt.SetBicho(&p.b);
  EXPECT_EQ(pt.Mueve(p.b.m_Pos.pSector, p.b.m_Pos.vPos, 2, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(pt.GetEstado(), PathTool::CUMPLIDO);
  prueba::CapturaLog log;
  EXPECT_EQ(pt.Mueve(p.b.m_Pos.pSector, {90, 50, 0}, 2, 12, 0, 0, 0, 1), 1);
  EXPECT_EQ(pt.GetEstado(), PathTool::FALLADO);
  EXPECT_EQ(pt.Mueve(p.b.m_Pos.pSector, {90, 50, 0}, 2, -1, 0, 0, 0, 1), 1);
}

TEST(Caminos, ThePoolHolds400ToolsAndTheLastMovesIntoAFreedSlot) {
  ASSERT_EQ(PM_InitPathToolPool(CAPACIDAD_POOL_PATHTOOLS), 0);
  std::vector<PathToolBuscador*> v(400);
  for (auto& p : v) ASSERT_EQ(PM_CreatePathTool(&p), 0);
  PathToolBuscador* extra = nullptr;
  EXPECT_EQ(PM_CreatePathTool(&extra), 1);
  EXPECT_EQ(PM_CreatePathTool(nullptr), 1);
  PathToolBuscador* ultimo = v[399];
  PM_DestroyPathTool(&v[7]);
  EXPECT_EQ(v[7], nullptr);
  EXPECT_EQ(PM_GetPathTool(7), ultimo);
  EXPECT_EQ(ultimo->m_iSlot, 7);
  EXPECT_EQ(PM_GetPathToolCount(), 399);
  EXPECT_EQ(PM_CreatePathTool(&extra), 0);
  PathToolBuscador suelto;
  PathToolBuscador* p = &suelto;
  PM_DestroyPathTool(&p);
  EXPECT_EQ(p, &suelto) << "a tool that is not pooled is left alone";
  // Restoring: out of range, and a slot already restored, fail.
  prueba::CapturaLog log;
  EXPECT_EQ(PM_RestorePathTool(-1, extra), 1);
  EXPECT_EQ(PM_RestorePathTool(400, extra), 1);
  EXPECT_EQ(PM_RestorePathTool(3, extra), 0);
  EXPECT_EQ(PM_GetPathTool(3), extra);
  EXPECT_EQ(PM_RestorePathTool(3, v[5]), 1);
  while (PM_GetPathToolCount() > 0) {
    PathToolBuscador* q = PM_GetPathTool(0);
    PM_DestroyPathTool(&q);
  }
  PM_ReleasePathToolPool();
}

// ---- Climbs and vaults ----

// Climbable steps are 40 to 50 high.
std::string Escalon() { return prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 45); }

TEST(Caminos, AClimbableSideIsPassedOnlyWithTheClimbFlag) {
  auto mapas = prueba::CargaTexto(Escalon());
  CMapaSectores* m = mapas->GetMapa(0);
  CSector* bajo = m->GetSector2D(50, 50);
  CSector* alto = m->GetSector2D(150, 50);
  ASSERT_TRUE(bajo->GetLadoHacia(alto)->EsEncaramable());
  CCaminoSectores c;
  c.Init();
  prueba::CapturaLog log;
  EXPECT_EQ(BuscaCamino(nullptr, bajo, {50, 50, 0}, alto, {150, 50, 45}, &c, 0, 0, nullptr, false), 1);
  ASSERT_EQ(BuscaCamino(nullptr, bajo, {50, 50, 0}, alto, {150, 50, 45}, &c, 0, BUSCA_ENCARAMARSE, nullptr, false), 0);
  ASSERT_EQ(c.m_nNodos, 3u);
  EXPECT_EQ(c.m_pNodos[0].m_eTipo, NODO_SECTOR);
  EXPECT_EQ(c.m_pNodos[1].m_eTipo, NODO_ENCARAMARSE);
  EXPECT_EQ(c.m_pNodos[1].m_pSector, bajo);
  EXPECT_EQ(c.m_pNodos[2].m_eTipo, NODO_SECTOR);
  EXPECT_EQ(c.m_pNodos[2].m_pSector, alto);
}

TEST(Caminos, TheFollowerWalksUpToALedgeClimbsItAndWalksOn) {
  EntornoPeaton e(Escalon());
  Peaton& p = e.Nuevo("U", {40, 50, 0}, 0);
  PathToolBuscador pt;
  pt.Init();
  pt.SetBicho(&p.b);
  CSector* alto = e.mapa->GetSector2D(150, 50);
  ASSERT_EQ(pt.Mueve(alto, {160, 60, 45}, 2.0f, 0, 0, BUSCA_ENCARAMARSE | BUSCA_VALLAS, 0.0f, 1), 0);
  bool bTrepa = false;
  for (int n = 0; n < 400 && pt.GetEstado() == PathTool::EJECUTANDO; ++n) {
    e.Tick();
    pt.Actualiza();
    bTrepa = bTrepa || p.m->m_eEstadoInterno == STIN_ENCARAMANDOSE;
  }
  EXPECT_TRUE(bTrepa);
  EXPECT_EQ(pt.GetEstado(), PathTool::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.pSector, alto);
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 45.0f);
  EXPECT_LT(std::sqrt((p.b.m_Pos.vPos.x - 160) * (p.b.m_Pos.vPos.x - 160) + (p.b.m_Pos.vPos.y - 60) * (p.b.m_Pos.vPos.y - 60)), 3.0f);
}

TEST(Caminos, AVaultGoesOverTheFenceOnlyFromASideThatMayJump) {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 400, 0));
  TInfoValla info;
  info.posIni = {200, 0, 0};
  info.posFin = {200, 400, 0};
  info.fAltura = 10;
  info.bHaciaDerecha = 1;
  CBicho valla;
  valla.m_eTipoInfoEspecial = INFO_ESPECIAL_VALLA;
  valla.m_pInfoEspecial = &info;
  // The fence's right is towards -x: a unit at x 170 stands on its right.
  Peaton& p = e.Nuevo("U", {170, 100, 0}, 0);
  p.m->SaltaValla(&valla);
  ASSERT_EQ(p.m->GetEstadoOrden(), Motor::EJECUTANDO);
  float fMax = 0;
  for (int n = 0; n < 100 && p.m->GetEstadoOrden() == Motor::EJECUTANDO; ++n) {
    e.Tick();
    fMax = std::fmax(fMax, p.b.m_Pos.vPos.z);
  }
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 200 - 22.14f + 42.7f, 3.0f);
  EXPECT_LE(fMax, 10.0f + 1e-3f);
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  Peaton& q = e.Nuevo("V", {240, 300, 0}, 0);
  q.m->SaltaValla(&valla);
  EXPECT_EQ(q.m->GetEstadoOrden(), Motor::FALLADO) << "its left side may not jump";
  valla.m_pInfoEspecial = nullptr;
  valla.m_eTipoInfoEspecial = 0;
}

// ---- Height profile ----

// A motor that completes every go-to at once and notes the heights of the 3-D ones.
struct MotorAlturas final : Motor {
  void Goto3D(const TVector3& v, float, intptr_t) override { Anota(v, 'D'); }
  void GotoBusc3D(const TVector3& v, intptr_t, intptr_t, intptr_t) override { Anota(v, 'B'); }
  void GotoVel(const TVector3& v, float, int32_t) override { Anota(v, 'V'); }
  void Anota(const TVector3& v, char c) {
    z.push_back(v.z);
    tipos += c;
    m_eEstadoOrden = cumple ? CUMPLIDO : EJECUTANDO;
  }
  std::vector<float> z;
  std::string tipos;
  bool cumple = true;
};

// A path over crossing points in the unit's own (null) sector, so that every leg is a plain go-to.
struct RutaAlturas {
  RutaAlturas(const TVector3& inicio, std::vector<TVector3> cruces, const TVector3& meta) {
    b.SetToken("U");
    b.m_pMotor = &m;
    b.m_Pos = {inicio, nullptr};
    path.Init();
    path.m_Inicio.m_eTipo = NODO_SECTOR;
    path.m_Nodos.resize(cruces.size());
    path.m_nNodos = uint32_t(cruces.size());
    for (size_t i = 0; i < cruces.size(); ++i) {
      path.m_Nodos[i].m_eTipo = NODO_SECTOR;
      path.m_Nodos[i].m_vPuntoCruce = cruces[i];
    }
    path.m_vDestino = meta;
    s.SetBicho(&b);
    s.SetPath(&path);
  }
  ~RutaAlturas() { b.m_pMotor = nullptr; }
  MotorAlturas m;
  CBicho b;
  CPath path;
  PathFollower s;
};

// With the profile on, every go-to is a 3-D one whose height follows the steepest line up from the
// last point reached (its horizon); a point above the line (straight above the start: slope 1000
// over no distance) goes to its own height plus 0.3.
TEST(Caminos, TheHeightProfileLiftsEveryGotoToTheSteepestLineAhead) {
  struct Caso {
    const char* szNombre;
    TVector3 inicio;
    std::vector<TVector3> cruces;
    TVector3 meta;
    std::vector<float> z;
    uint32_t uHorizonte;  // after the last leg
  };
  const Caso kCasos[] = {
      {"a hill: the top is the horizon, then the next rise", {0, 0, 0}, {{10, 0, 2}, {20, 0, 10}, {30, 0, 12}}, {40, 0, 2},
       {5, 10, 12, 2}, 4},
      {"a point straight above the start", {0, 0, 0}, {{0, 0, 5}, {10, 0, 5}}, {20, 0, 0}, {5.3f, 5, 0}, 3},
      {"no nodes: one go-to to the goal on the line to it", {0, 0, 0}, {}, {10, 0, 4}, {4}, 1},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.szNombre);
    RutaAlturas r(c.inicio, c.cruces, c.meta);
    r.s.m_fVelocidad = 2.0f;
    r.s.Comienza(0, PathFollower::INICIO_PERFIL);
    EXPECT_EQ(r.m.tipos, std::string(c.z.size(), 'D'));
    ASSERT_EQ(r.m.z.size(), c.z.size());
    for (size_t i = 0; i < c.z.size(); ++i) EXPECT_NEAR(r.m.z[i], c.z[i], 1e-4f) << i;
    EXPECT_EQ(r.s.m_Perfil.size(), c.cruces.size() + 2);
    EXPECT_EQ(r.s.m_uHorizontePerfil, c.uHorizonte);
    EXPECT_EQ(r.s.m_iIndicePerfil, int32_t(c.cruces.size() + 1)) << "stops at the last point";
    EXPECT_EQ(r.s.m_eEstado, PathFollower::CUMPLIDO);
  }
  // Without the flag the same hill is walked with the points' own heights and no profile.
  RutaAlturas r({0, 0, 0}, {{10, 0, 2}, {20, 0, 10}}, {30, 0, 0});
  r.s.m_fVelocidad = 2.0f;
  r.s.Comienza(0, 0);
  EXPECT_EQ(r.m.tipos, "VVV");
  EXPECT_EQ(r.m.z, (std::vector<float>{2, 10, 0}));
  EXPECT_EQ(r.s.GetAlturaPerfil(), 0.0f);
}

// The profile travels with the follower's saved form; a count past the bytes left, or a horizon or
// index outside it, is refused with a logged error.
TEST(Caminos, TheHeightProfileIsSavedAndABadOneRefused) {
  RutaAlturas r({0, 0, 0}, {{10, 0, 2}, {20, 0, 10}, {30, 0, 12}}, {40, 0, 0});
  r.s.m_fVelocidad = 2.0f;
  r.m.cumple = false;  // saved on the first leg
  r.s.Comienza(0, PathFollower::INICIO_PERFIL);
  ASSERT_EQ(r.s.m_eEstado, PathFollower::EJECUTANDO);
  TablaBichos tabla;
  tabla.Anota(&r.b);
  ScopedMundoGrabacarga conTabla(tabla);
  StreamMemoria s;
  ASSERT_EQ(r.s.grabacarga(true, &s), 0);
  PathFollower cargado;
  ASSERT_EQ(cargado.grabacarga(false, &s), 0);
  ASSERT_EQ(cargado.m_Perfil.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(cargado.m_Perfil[i].fDistancia, r.s.m_Perfil[i].fDistancia);
    EXPECT_EQ(cargado.m_Perfil[i].fAltura, r.s.m_Perfil[i].fAltura);
  }
  EXPECT_EQ(cargado.m_uHorizontePerfil, r.s.m_uHorizontePerfil);
  EXPECT_EQ(cargado.m_iIndicePerfil, r.s.m_iIndicePerfil);
  EXPECT_EQ(cargado.m_fPendientePerfil, r.s.m_fPendientePerfil);
  EXPECT_EQ(cargado.GetAlturaPerfil(), r.s.GetAlturaPerfil());
  StreamMemoria otra;
  ASSERT_EQ(cargado.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos);
  // After the points: horizon, index, two side references (12 bytes each), four points.
  const size_t iTam = s.datos.size() - (8 + 24 + 48) - 5 * 8 - 8;
  ASSERT_EQ(LeeU32(s.datos, iTam), 5u);
  ASSERT_EQ(LeeU32(s.datos, iTam + 4), 1u) << "presence";
  struct Malo {
    const char* szNombre;
    size_t iPalabra;
    uint32_t u;
  } kMalos[] = {
      {"count past the bytes", iTam, 0xFFFFFFFFu},
      {"horizon past the profile", iTam + 8 + 5 * 8, 5},
      {"negative index", iTam + 8 + 5 * 8 + 4, 0xFFFFFFFFu},
  };
  for (const Malo& m : kMalos) {
    SCOPED_TRACE(m.szNombre);
    StreamMemoria mala;
    mala.datos = s.datos;
    std::memcpy(&mala.datos[m.iPalabra], &m.u, 4);
    test_support::LogCapture log;
    PathFollower f;
    EXPECT_EQ(f.grabacarga(false, &mala), 1);
    EXPECT_EQ(f.m_bInicializado, 0);
    EXPECT_TRUE(log.contains("ERR: PathFollower")) << log.text;
  }
}

// ---- Two walkers through one door pair ----

// Two rooms joined only by a sister pair of doors with stand-in leaves: DOOR_W in the west room
// sends whoever passes to DOOR_E's spot in the east room, and back. Each tick the walkers' motors
// run, their tools follow, the doors' zones collect the walkers touching them (as the world's
// collision pass does) and the doors run.
struct DosSalas {
  EntornoPeaton e{prueba::Cuadrado(0, 0, 200, 0) + prueba::Cuadrado(400, 0, 200, 0)};
  CSector* oeste = e.mapa->GetSector2D(100, 100);
  CSector* este = e.mapa->GetSector2D(500, 100);
  CBicho* puertaO = nullptr;
  CBicho* puertaE = nullptr;
  C_Puerta* cO = nullptr;
  C_Puerta* cE = nullptr;
  std::vector<std::unique_ptr<PathToolBuscador>> herramientas;

  DosSalas() {
    puertaO = Puerta("DOOR_W", {170, 100, 0}, 0, cO);
    puertaE = Puerta("DOOR_E", {430, 100, 0}, 0x80000000u, cE);
    puertaO->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(puertaE));
    puertaE->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(puertaO));
    cO->PostInit();
    cE->PostInit();
    Destino(*cO, *puertaE);
    Destino(*cE, *puertaO);
  }
  ~DosSalas() {
    // The doors leave before the rooms they stand in.
    for (CBicho* p : {puertaO, puertaE}) {
      e.w.mundo.m_lBichos.m_Lista.BorraElemento(p);
      delete p;
    }
  }
  CBicho* Puerta(const char* szToken, TVector3 v, uint32_t aAngulo, C_Puerta*& pCompor) {
    auto* p = new CBicho();
    p->SetToken(szToken);
    p->m_Pos = {v, e.mapa->GetSector2D(v.x, v.y)};
    p->m_aAngulo = aAngulo;
    e.w.mundo.m_lBichos.m_Lista.Anade(p);
    mundo_prueba::Documento d("[ .ABI HOJA.ABI .ANCHO 20 .ALTO 80 .GROSOR 4 .POS_GRAFICO ( 0 0 0 ) ]");
    pCompor = new C_Puerta();
    EXPECT_EQ(pCompor->Init(d.Raiz()), 0);
    p->m_pComportamiento = pCompor;
    EXPECT_EQ(pCompor->Liga(p), 0);
    return p;
  }
  // Whoever passes a door lands on its sister's spot, facing as the sister does.
  static void Destino(C_Puerta& c, const CBicho& hermana) {
    TInfoPuerta& i = c.GetInfo();
    i.m_bTieneDestino = 1;
    i.m_pSectorDestino = hermana.m_Pos.pSector;
    i.m_vDestino = hermana.m_Pos.vPos;
    i.m_iAnguloDestino = int32_t(hermana.m_aAngulo);
  }
  PathToolBuscador& Herramienta(Peaton& p) {
    herramientas.push_back(std::make_unique<PathToolBuscador>());
    PathToolBuscador& t = *herramientas.back();
    EXPECT_EQ(t.Init(), 0);
    EXPECT_EQ(t.SetBicho(&p.b), 0);
    return t;
  }
  static int32_t Manda(PathToolBuscador& t, CSector* s, TVector3 v) {
    return t.Mueve(s, v, 2.0f, 0, 0, BUSCA_PUERTAS, 0.0f, 1);
  }
  void Tick() {
    e.Tick();
    for (auto& t : herramientas) t->Actualiza();
    for (auto* n = e.w.mundo.m_lZonasPuerta.Primero(); n; n = e.w.mundo.m_lZonasPuerta.Siguiente(n)) {
      CZonaPuerta* z = n->m_Elemento;
      z->VaciaBichos();
      for (auto& p : e.peatones)
        if (VolumenesSolapan(*z->m_pVolumen, z->m_vPos, 0, *p->b.m_pVolColision, p->b.m_Pos.vPos, p->b.m_aAngulo))
          z->AnadeBicho(&p->b);
    }
    cO->Run();
    cE->Run();
  }
};

float Distancia(const CBicho& a, const CBicho& b) {
  return std::hypot(a.m_Pos.vPos.x - b.m_Pos.vPos.x, a.m_Pos.vPos.y - b.m_Pos.vPos.y);
}

// A walker whose path passes a door records that door on itself while it walks there, and the door
// opens with its sister when the walker comes near; once through, the record is gone. A second
// walker behind it is refused the landing while the first stands on it (its path fails and drops
// its record: it never stands inside the other), and passes when asked again once the way is
// clear.
TEST(Caminos, TwoWalkersPassOneDoorPairOneAfterTheOtherAndNeverStandInEachOther) {
  DosSalas s;
  Peaton& a = s.e.Nuevo("A", {100, 100, 0}, 0);
  Peaton& b = s.e.Nuevo("B", {40, 100, 0}, 0);
  PathToolBuscador& ta = s.Herramienta(a);
  PathToolBuscador& tb = s.Herramienta(b);
  // A stops just past the far door's spot, within a body of it.
  ASSERT_EQ(DosSalas::Manda(ta, s.este, {445, 100, 0}), 0);
  ASSERT_EQ(DosSalas::Manda(tb, s.este, {520, 60, 0}), 0);
  for (Peaton* p : {&a, &b}) {
    EXPECT_EQ(p->b.m_pTransferAUsar, s.puertaO) << p->b.m_szToken;
    EXPECT_EQ(p->b.m_iTransferAUsar, CBicho::USO_TRANSFER_PASAR);
  }
  EXPECT_EQ(ta.m_Seguidor.m_nTransfersRestantes, 0) << "the path's one transfer is reserved";
  EXPECT_EQ(ta.m_Path.Nodo(ta.m_Seguidor.m_uUltimoTransferReservado).m_eTipo, NODO_TRANSFER);
  EXPECT_EQ(s.cO->GetEstado(), C_Puerta::CERRADA);

  float fMinima = 1e9f;
  int tAbre = -1, tPasaA = -1;
  bool bRegistroTrasPasar = false;
  for (int t = 0; t < 400 && tb.GetEstado() == PathTool::EJECUTANDO; ++t) {
    s.Tick();
    if (tAbre < 0 && s.cO->GetEstado() != C_Puerta::CERRADA) {
      tAbre = t;
      EXPECT_LE(Distancia(a.b, *s.puertaO), 30.0f + 12.0f) << "opened for A coming near";
      EXPECT_EQ(s.cE->GetEstado(), s.cO->GetEstado()) << "the sister moves with it";
    }
    if (tPasaA < 0 && a.b.m_Pos.pSector == s.este) tPasaA = t;
    bRegistroTrasPasar |= tPasaA >= 0 && a.b.m_pTransferAUsar != nullptr;
    if (a.b.m_Pos.pSector == b.b.m_Pos.pSector) fMinima = std::min(fMinima, Distancia(a.b, b.b));
  }
  ASSERT_GE(tAbre, 0);
  ASSERT_GE(tPasaA, tAbre) << "the door opened before A went through";
  EXPECT_FALSE(bRegistroTrasPasar) << "no transfer left to use";
  EXPECT_EQ(ta.GetEstado(), PathTool::CUMPLIDO);
  // B came to the door while A stood on the landing: refused, still in the west room.
  EXPECT_EQ(tb.GetEstado(), PathTool::FALLADO);
  EXPECT_EQ(b.b.m_Pos.pSector, s.oeste);
  EXPECT_LT(Distancia(b.b, *s.puertaO), 4.0f) << "at the door";
  EXPECT_EQ(b.b.m_pTransferAUsar, nullptr) << "a failed path drops its reservation";
  EXPECT_EQ(b.m->GetEstadoOrden(), Motor::FALLADO);

  // A walks on; B, asked again, passes and walks to its goal.
  ASSERT_EQ(DosSalas::Manda(ta, s.este, {560, 140, 0}), 0);
  for (int t = 0; t < 200 && ta.GetEstado() == PathTool::EJECUTANDO; ++t) s.Tick();
  ASSERT_EQ(ta.GetEstado(), PathTool::CUMPLIDO);
  ASSERT_EQ(DosSalas::Manda(tb, s.este, {520, 60, 0}), 0);
  for (int t = 0; t < 400 && tb.GetEstado() == PathTool::EJECUTANDO; ++t) {
    s.Tick();
    if (a.b.m_Pos.pSector == b.b.m_Pos.pSector) fMinima = std::min(fMinima, Distancia(a.b, b.b));
  }
  EXPECT_EQ(tb.GetEstado(), PathTool::CUMPLIDO);
  EXPECT_EQ(b.b.m_Pos.pSector, s.este);
  EXPECT_LT(std::hypot(b.b.m_Pos.vPos.x - 520, b.b.m_Pos.vPos.y - 60), 3.0f);
  EXPECT_EQ(b.b.m_pTransferAUsar, nullptr);
  EXPECT_GE(fMinima, 24.0f) << "two bodies of radius 12 never overlap";
}

// ---- Saved form ----

// A tool saved while its follower holds a transfer reservation loads with the reservation and the
// transfers still to pass, and saves the same bytes again.
TEST(Caminos, ALoadedToolKeepsItsFollowersTransferReservation) {
  PathToolBuscador pt;
  ASSERT_EQ(pt.Init(), 0);
  pt.m_Seguidor.m_bInicializado = 1;
  pt.m_Seguidor.m_nTransfersRestantes = 1;
  pt.m_Seguidor.m_uUltimoTransferReservado = 2;
  StreamMemoria s;
  ASSERT_EQ(pt.grabacarga(true, &s), 0);
  PathToolBuscador cargada;
  ASSERT_EQ(cargada.grabacarga(false, &s), 0);
  EXPECT_EQ(cargada.m_Seguidor.m_nTransfersRestantes, 1);
  EXPECT_EQ(cargada.m_Seguidor.m_uUltimoTransferReservado, 2u);
  StreamMemoria otra;
  ASSERT_EQ(cargada.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos);
}

// ---- veltatool camino ----

TEST(Caminos, TheToolPrintsTheRouteOrSinCaminoAndRefusesABrokenMap) {
  prueba::DirTemporal d;
  {
    std::ofstream f(d.ruta("l.txt"));
    f << prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0) + prueba::Cuadrado(100, 100, 100, 0) +
             prueba::Cuadrado(300, 0, 100, 0);
  }
  ASSERT_TRUE(d.herramienta("sectormap build l.txt L.SEC")) << d.log();
  ASSERT_TRUE(d.herramienta("camino L.SEC 50 50 130 170")) << d.log();
  const std::string salida = d.log();
  EXPECT_NE(salida.find("sectores: 0 1 2\n"), std::string::npos) << salida;
  EXPECT_NE(salida.find("puntos: (50.00 50.00 0.00)"), std::string::npos) << salida;
  EXPECT_NE(salida.find("coste: "), std::string::npos) << salida;
  ASSERT_TRUE(d.herramienta("camino L.SEC 50 50 350 50")) << d.log();
  EXPECT_NE(d.log().find("sin camino\n"), std::string::npos) << d.log();
  {
    std::ofstream f(d.ruta("ROTO.SEC"));
    f << "roto";
  }
  EXPECT_FALSE(d.herramienta("camino ROTO.SEC 1 1 2 2"));
  EXPECT_NE(d.log().find("refused"), std::string::npos);
}

}  // namespace

}  // namespace VELTA_UNICO
