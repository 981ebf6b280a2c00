// Facade path finding and the facade path tool: the search over the facade graph (one facade,
// chains, no chain, a pool too small), the layout of corners by their angle, the tool's requests
// and refusals, its feeder's orders round the house corner of CasaFachadas.h to the fence at the
// top, a failed final exit, the pool of 10 and the saved form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../Peaton/CasaFachadas.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/Navegacion/FachadaPathFinder.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;

// The finder's pool for a test.
struct Buscador {
  explicit Buscador(int32_t n = CAPACIDAD_NODOS_FACHADAS) { EXPECT_EQ(FachadaPathFinder::Reserva(n), 0); }
  ~Buscador() { FachadaPathFinder::Libera(); }
};

// The facade pool for a test.
struct Pool {
  Pool() { EXPECT_EQ(FPT_InitPool(CAPACIDAD_POOL_FACHADAPATHTOOLS), 0); }
  ~Pool() {
    for (int32_t i = FPT_Count() - 1; i >= 0; --i) {
      FachadaPathTool* p = FPT_Get(i);
      FPT_Destroy(&p);
    }
    FPT_ReleasePool();
  }
};

TEST(FachadaPathFinder, ChainsOfFacadesAreFoundOverTheirConnections) {
  Casa casa;
  Buscador buscador;
  CCaminoFachada c;
  struct Caso {
    const char* szCaso;
    Fachada *pInicio, *pFin;
    std::vector<Fachada*> esperados;
  };
  const Caso casos[] = {
      {"one facade", casa.f1, casa.f1, {}},
      {"round the corner", casa.f2, casa.f1, {casa.f1}},
      {"two connections", casa.f2, casa.f3, {casa.f1, casa.f3}},
      {"back", casa.f3, casa.f2, {casa.f1, casa.f2}},
  };
  for (const Caso& k : casos) {
    ASSERT_EQ(FachadaPathFinder::BuscaCamino({36, 100, 12.74f}, k.pInicio, {100, 46, 20}, k.pFin, c), 0) << k.szCaso;
    ASSERT_EQ(c.GetNumPuntos(), k.esperados.size()) << k.szCaso;
    for (size_t i = 0; i < k.esperados.size(); ++i) EXPECT_EQ(c.m_Puntos[i].pFachada, k.esperados[i]) << k.szCaso;
    EXPECT_EQ(c.m_pInicio, k.pInicio);
    EXPECT_EQ(ExtiendeCaminoFachada(c), 0) << k.szCaso;
  }
  // A facade joined to none: no chain, and the failure is counted in its line.
  Fachada* suelta = casa.Lee(
      "[ .ID 7 .ESC CASA .BASE [ .BASEIZQ ( 10 10 0 ) .BASEDER ( 30 10 0 ) ] .LADOIZQ [ .ALTURAREAL 60 ] "
      ".LADODER [ .ALTURAREAL 60 ] .RECTANGULOS ( ) ]");
  test_support::LogCapture log;
  EXPECT_EQ(FachadaPathFinder::BuscaCamino({0, 0, 0}, casa.f2, {0, 0, 0}, suelta, c), 1);
  EXPECT_TRUE(log.contains("No se ha encontrado camino desde la fachada <2> hasta la fachada <7>")) << log.text;
  EXPECT_EQ(FachadaPathFinder::BuscaCamino({0, 0, 0}, nullptr, {0, 0, 0}, casa.f1, c), 1);
}

TEST(FachadaPathFinder, ASearchOutOfNodesDropsWhatItCannotHold) {
  Casa casa;
  Buscador buscador(2);
  CCaminoFachada c;
  // F2 to F1 takes two nodes; F3 would need a third.
  EXPECT_EQ(FachadaPathFinder::BuscaCamino({36, 100, 12}, casa.f2, {60, 46, 12}, casa.f1, c), 0);
  test_support::LogCapture log;
  EXPECT_EQ(FachadaPathFinder::BuscaCamino({36, 100, 12}, casa.f2, {120, 46, 12}, casa.f3, c), 1);
  EXPECT_EQ(FachadaPathFinder::NodosUsados(), 2);
  // Without its pool the finder refuses every search.
  FachadaPathFinder::Libera();
  EXPECT_EQ(FachadaPathFinder::BuscaCamino({36, 100, 12}, casa.f2, {60, 46, 12}, casa.f1, c), 1);
}

TEST(FachadaPathFinder, TheCornerOfTheHouseGetsItsTwoPositionsPastTheEndAndOnTheNextFacade) {
  Casa casa;
  Buscador buscador;
  CCaminoFachada c;
  ASSERT_EQ(FachadaPathFinder::BuscaCamino({36, 100, 12.74f}, casa.f2, {84, 46, 15.71f}, casa.f1, c), 0);
  ASSERT_EQ(ExtiendeCaminoFachada(c), 0);
  ASSERT_EQ(c.GetNumPuntos(), 1u);
  const TPuntoCaminoFachada& p = c.m_Puntos[0];
  EXPECT_EQ(p.bEsquina, 1);
  // The line from (u 42, v 12.74) on F2 to (u 36 + 84, v 15.71) crosses the corner at u 84.
  const float v = 12.74f + (84.0f - 42.0f) / (120.0f - 42.0f) * (15.71f - 12.74f);
  EXPECT_NEAR(p.vAntesEsquina.x, 36.0f, 1e-3f);
  EXPECT_NEAR(p.vAntesEsquina.y, 46.0f, 1e-3f);
  EXPECT_NEAR(p.vAntesEsquina.z, v, 1e-3f);
  EXPECT_NEAR(p.vTrasEsquina.x, 60.0f, 1e-3f);
  EXPECT_NEAR(p.vTrasEsquina.y, 46.0f, 1e-3f);
  EXPECT_NEAR(p.vTrasEsquina.z, v, 1e-3f);
}

TEST(FachadaPathFinder, AConnectionTurningMoreThanThirtyDegreesIsACorner) {
  for (const double g : {29.0, -29.0, 31.0, -31.0}) {
    mundo_prueba::EntornoMundo entorno;
    mundo_prueba::MundoPublicado m;
    auto* gestor = new mundo_prueba::GestorEscenariosFalso();
    gestor->escenarios.resize(1);
    gestor->escenarios[0].sNombre = "CASA";
    m.mundo.m_pGestorEscenarios = gestor;
    const double r = g * 3.14159265358979323846 / 180.0;
    char sz[512];
    std::snprintf(sz, sizeof sz,
                  "[ .ID 2 .ESC CASA .BASE [ .BASEIZQ ( 100 0 0 ) .BASEDER ( %f %f 0 ) ] "
                  ".LADOIZQ [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 1 ] ) ] .LADODER [ .ALTURAREAL 60 ] "
                  ".RECTANGULOS ( ) ]",
                  100.0 + 100.0 * std::cos(r), 100.0 * std::sin(r));
    std::vector<Fachada*> f;
    for (const char* t : {"[ .ID 1 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ] .LADOIZQ [ .ALTURAREAL 60 ] "
                          ".LADODER [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 2 ] ) ] .RECTANGULOS ( ) ]",
                          static_cast<const char*>(sz)}) {
      mundo_prueba::Documento d(t);
      auto* p = new Fachada();
      ASSERT_EQ(p->Init(d.Raiz()), 0);
      m.mundo.m_lFachadas.Anade(p);
      f.push_back(p);
    }
    for (Fachada* p : f) p->PostInit();
    for (Fachada* p : f) p->EnlazaMapasConexiones();
    Buscador buscador;
    CCaminoFachada c;
    ASSERT_EQ(FachadaPathFinder::BuscaCamino({50, -12, 20}, f[0], {150, -12, 20}, f[1], c), 0) << g;
    ASSERT_EQ(ExtiendeCaminoFachada(c), 0) << g;
    ASSERT_EQ(c.GetNumPuntos(), 1u);
    EXPECT_EQ(c.m_Puntos[0].bEsquina, std::fabs(g) > 30.0 ? 1 : 0) << g;
    if (!c.m_Puntos[0].bEsquina) {
      // In line: 12 in front of the first facade at the shared side.
      EXPECT_NEAR(c.m_Puntos[0].vPosicion.x, 100.0f, 1e-3f) << g;
      EXPECT_NEAR(c.m_Puntos[0].vPosicion.y, -12.0f, 1e-3f) << g;
    }
  }
}

// The tool on a climber already on F2 at (36 100 12.74).
struct Herramienta {
  Casa casa;
  Buscador buscador;
  Pool pool;
  Peaton& p = casa.Trepador({30, 100, 0}, 0, casa.f2);
  FachadaPathTool* t = nullptr;
  Herramienta() {
    EXPECT_EQ(FPT_Create(&t), 0);
    EXPECT_EQ(t->Init(), 0);
    EXPECT_EQ(t->SetBicho(&p.b), 0);
  }
  // Ticks the world and the tool until the tool is no longer running.
  std::vector<int32_t> Corre(int iMax = 600) {
    std::vector<int32_t> estados{p.m->m_eEstadoInterno};
    for (int i = 0; i < iMax && t->GetEstado() == FachadaPathTool::EJECUTANDO; ++i) {
      casa.e.Tick();
      t->Actualiza();
      if (p.m->m_eEstadoInterno != estados.back()) estados.push_back(p.m->m_eEstadoInterno);
    }
    return estados;
  }
};

TEST(FachadaPathTool, RoundTheCornerToTheFenceAtTheTopAndOverIt) {
  Herramienta h;
  // The fence of F1's top: the target on it is lowered to where a unit gets over it.
  ASSERT_EQ(h.t->VeASalida({80, 58, 70}, h.casa.f1, 1.0f), 0);
  EXPECT_EQ(h.t->GetEstado(), FachadaPathTool::EJECUTANDO);
  EXPECT_EQ(h.t->m_iTipoFinal, FachadaPathTool::FINAL_VALLA);
  EXPECT_EQ(h.t->m_pParamFinal, &h.casa.valla);
  const std::vector<int32_t> estados = h.Corre();
  // Seen after each tick's update: the tool gives the next order on the tick the last one ends.
  const std::vector<int32_t> esperados = {STIN_AVANZANDO_FACHADA_BUSCADOR, STIN_CAMBIANDO_DE_FACHADA,
                                          STIN_AVANZANDO_FACHADA, STIN_ESCALANDO_VALLA_DESDE_FACHADA,
                                          STIN_PUNTOALCANZADO};
  EXPECT_EQ(estados, esperados);
  EXPECT_EQ(h.t->GetEstado(), FachadaPathTool::CUMPLIDO);
  EXPECT_EQ(h.p.m->m_pFachada, nullptr);
  EXPECT_NEAR(h.p.b.m_Pos.vPos.z, 60.0f, 0.01f);  // on the roof
  DebugTraceList traza;
  traza.Init();
  EXPECT_TRUE(h.t->DebugInfo(&traza));
  EXPECT_STREQ(traza.GetTitulo(0), "FACHADA PATH TOOL: ");
  EXPECT_STREQ(traza.GetBody(0), "Estado:    CUMPLIDO\n");
}

TEST(FachadaPathTool, OnOneFacadeOnlyTheLastGoToIsOrdered) {
  Herramienta h;
  ASSERT_EQ(h.t->VeAFachada({36, 80, 30}, h.casa.f2, 1.0f), 0);
  EXPECT_EQ(h.t->m_pCamino->GetNumPuntos(), 0u);
  EXPECT_EQ(h.t->m_pAlimentador->m_bOrdenFinalDada, 1);
  EXPECT_EQ(h.p.m->m_eEstadoInterno, STIN_AVANZANDO_FACHADA);
  h.Corre();
  EXPECT_EQ(h.t->GetEstado(), FachadaPathTool::CUMPLIDO);
  EXPECT_EQ(h.p.m->m_pFachada, h.casa.f2);
}

TEST(FachadaPathTool, RequestsThatDoNotFitTheirExitAreRefused) {
  Herramienta h;
  struct Caso {
    const char* szCaso;
    bool bSalida;
    TVector3 v;
    Fachada* f;
    float fVel;
  };
  const Caso casos[] = {
      {"a move to a fence", false, {80, 58, 70}, h.casa.f1, 1.0f},
      {"an exit to a plain point", true, {36, 80, 30}, h.casa.f2, 1.0f},
      {"no facade", false, {36, 80, 30}, nullptr, 1.0f},
      {"no speed", false, {36, 80, 30}, h.casa.f2, 0.0f},
  };
  for (const Caso& c : casos) {
    const int32_t r = c.bSalida ? h.t->VeASalida(c.v, c.f, c.fVel) : h.t->VeAFachada(c.v, c.f, c.fVel);
    EXPECT_EQ(r, 1) << c.szCaso;
    EXPECT_EQ(h.t->GetEstado(), FachadaPathTool::PARADO) << c.szCaso;
  }
  // Off the facade nothing is planned.
  Peaton& suelo = h.casa.e.Nuevo("SUELO", {20, 20, 0}, 0);
  FachadaPathTool* otra = nullptr;
  ASSERT_EQ(FPT_Create(&otra), 0);
  ASSERT_EQ(otra->Init(), 0);
  ASSERT_EQ(otra->SetBicho(&suelo.b), 0);
  EXPECT_EQ(otra->VeAFachada({36, 80, 30}, h.casa.f2, 1.0f), 1);
}

TEST(FachadaPathTool, AFailedFinalExitIsReportedAtTheNextUpdate) {
  Herramienta h;
  ASSERT_EQ(h.t->VeASalida({80, 58, 70}, h.casa.f1, 1.0f), 0);
  for (int i = 0; i < 600 && !h.t->m_bOrdenFinalDada; ++i) {
    h.casa.e.Tick();
    h.t->Actualiza();
  }
  ASSERT_EQ(h.t->m_bOrdenFinalDada, 1);
  // The fence stops being one: the exit over it fails.
  h.p.m->FallaOrden();
  h.t->Actualiza();
  EXPECT_EQ(h.t->GetEstado(), FachadaPathTool::FALLADO);
  EXPECT_EQ(h.t->m_bOrdenFinalDada, 0);
  EXPECT_EQ(h.t->m_pParamFinal, nullptr);
}

TEST(FachadaPathTool, ThePoolHoldsTenToolsAndRestoresSavedSlotsOnce) {
  Pool pool;
  std::vector<FachadaPathTool*> v(10, nullptr);
  for (auto& p : v) ASSERT_EQ(FPT_Create(&p), 0);
  FachadaPathTool* once = nullptr;
  EXPECT_EQ(FPT_Create(&once), 1);
  EXPECT_EQ(FPT_Create(nullptr), 1);
  // Removing one moves the last into its slot.
  FPT_Destroy(&v[3]);
  EXPECT_EQ(v[3], nullptr);
  EXPECT_EQ(FPT_Count(), 9);
  EXPECT_EQ(FPT_Get(3), v[9]);
  EXPECT_EQ(v[9]->m_iSlot, 3);
  EXPECT_EQ(FPT_Get(9), nullptr);
  test_support::LogCapture log;
  EXPECT_EQ(FPT_Restore(10, v[0]), 1);
  EXPECT_EQ(FPT_Restore(5, v[0]), 0);
  EXPECT_EQ(FPT_Get(5), v[0]);
  EXPECT_EQ(FPT_Restore(5, v[1]), 1);
  EXPECT_TRUE(log.contains("ERR: FachadaPathTool: casilla 5 ya ocupada")) << log.text;
  FPT_ReleasePool();
  EXPECT_EQ(FPT_Create(&once), 1);  // no pool
  for (auto& p : v) delete p;
}

TEST(FachadaPathTool, TheSavedFormRoundTripsAndRefusesCutCopiesAndBadValues) {
  Herramienta h;
  TablaBichos tabla;
  tabla.Anota(&h.p.b);
  tabla.Anota(&h.casa.valla);
  tabla.fachadas = {h.casa.f1, h.casa.f2, h.casa.f3};
  ScopedMundoGrabacarga servicio(tabla);
  ASSERT_EQ(h.t->VeASalida({80, 58, 70}, h.casa.f1, 1.5f), 0);
  for (int i = 0; i < 5; ++i) {
    h.casa.e.Tick();
    h.t->Actualiza();
  }
  StreamMemoria st;
  ASSERT_EQ(h.t->grabacarga(true, &st), 0);
  const std::vector<uint8_t> d = st.datos;
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(LeeU32(d, 4), uint32_t(FachadaPathTool::EJECUTANDO));  // after bound and two padding bytes
  // Loaded as a saved game does, into a tool of the pool: it takes its saved slot back.
  FachadaPathTool* leida = nullptr;
  ASSERT_EQ(FPT_Create(&leida), 0);
  EXPECT_EQ(leida->m_iSlot, 1);
  st.cursor = 0;
  ASSERT_EQ(leida->grabacarga(false, &st), 0);
  EXPECT_EQ(st.cursor, d.size());
  EXPECT_EQ(FPT_Get(0), leida);
  EXPECT_EQ(FPT_Get(1), h.t);
  ASSERT_EQ(leida->m_pCamino->GetNumPuntos(), 1u);
  EXPECT_EQ(leida->m_pCamino->m_Puntos[0].pFachada, h.casa.f1);
  EXPECT_EQ(leida->m_pParamFinal, &h.casa.valla);
  EXPECT_EQ(leida->GetBicho(), &h.p.b);
  EXPECT_FLOAT_EQ(leida->m_pAlimentador->m_fVelocidad, 1.5f);
  StreamMemoria otra;
  ASSERT_EQ(leida->grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, d);
  test_support::LogCapture log;
  for (size_t n = 1; n < d.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(d.begin(), d.begin() + std::ptrdiff_t(n));
    FachadaPathTool t;
    EXPECT_EQ(t.grabacarga(false, &corto), 1) << n;
    EXPECT_EQ(t.m_bInicializado, 0) << n;
  }
  struct Malo {
    size_t i;
    uint8_t b;
    const char* szLinea;
  };
  const Malo malos[] = {{4, 9, "estado 9"}, {18, 6, "salida final 6"}};
  for (const Malo& m : malos) {
    std::vector<uint8_t> x = d;
    x[m.i] = m.b;
    StreamMemoria sm;
    sm.datos = x;
    FachadaPathTool t;
    EXPECT_EQ(t.grabacarga(false, &sm), 1) << m.szLinea;
    EXPECT_TRUE(log.contains(m.szLinea)) << log.text;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
