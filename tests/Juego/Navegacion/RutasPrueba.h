#pragma once
// A world for the rail routes' tests: one scenario "VIA" whose sector map is a 1000 x 1000 field,
// its route graph read from MSB text, the saved-game services that find its units by token and its
// route-graph nodes by graph and id, and rail units made on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../FalsosMundo.h"
#include "../PruebaSectores.h"
#include "../UtilesCompor/MundoMotorPrueba.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "Support/GlobalScope.h"
#include "Utils/ServiciosGrabacarga.h"

namespace prueba {

inline std::unique_ptr<CMsb> MsbRutas(const std::string& texto) {
  CTokenizadorMsb t;
  t.Init(texto.c_str(), false);
  TErrorParser e;
  return std::unique_ptr<CMsb>(CGestorMsb::ParseValor(t, e, nullptr));
}

// Route-graph nodes of saved references, from the world's graphs.
class NavegacionRutas final : public INavegacionGrabacarga {
 public:
  CGrafosRutas* grafos = nullptr;
  bool HayGrafos() override { return grafos != nullptr; }
  int32_t IdNodo(const TNodoRuta* n) override { return n ? n->iId : -1; }
  int32_t IndiceGrafoDeNodo(const TNodoRuta* n) override { return grafos && n ? grafos->IndiceDeGrafo(n->pGrafo) : -1; }
  int32_t EscenarioGrafoDeNodo(const TNodoRuta* n) override { return n && n->pGrafo ? n->pGrafo->m_iEscenario : -1; }
  TNodoRuta* BuscaNodo(int32_t iGrafo, int32_t iId) override {
    if (!grafos || iGrafo < 0 || size_t(iGrafo) >= grafos->m_Grafos.size()) return nullptr;
    return grafos->m_Grafos[size_t(iGrafo)]->BuscaNodo(iId);
  }
  bool HayGrafoEscenario(int32_t i) override { return grafos && grafos->BuscaGrafo(i); }
  TNodoRuta* BuscaNodoEscenario(int32_t i, int32_t iId) override {
    CGrafoRuta* g = grafos ? grafos->BuscaGrafo(i) : nullptr;
    return g ? g->BuscaNodo(iId) : nullptr;
  }
  int32_t IndicePathTool(const PathTool*) override { return -1; }
  PathTool* GetPathTool(int32_t) override { return nullptr; }
};

struct MundoRutas : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  mundo_prueba::GestorEscenariosFalso escenarios;
  CMundo w;
  test_support::ScopedGlobal<CMundo> publica{g_pMundo, &w};
  MundoMotor mundo;
  NavegacionRutas navegacion;
  IMundoGrabacarga* pMundoAntes = nullptr;
  INavegacionGrabacarga* pNavegacionAntes = nullptr;
  CGrafosRutas grafos;

  // The graph's NODOS and ARISTAS lists, in scenario VIA.
  void Prepara(const std::string& nodosYAristas) {
    mapas = CargaTexto(Cuadrado(0, 0, 1000, 0));
    ASSERT_TRUE(mapas);
    w.m_pMapasSectores = mapas.get();
    mundo_prueba::GestorEscenariosFalso::TEscenario e;
    e.sNombre = "VIA";
    escenarios.escenarios.push_back(e);
    w.m_pGestorEscenarios = &escenarios;
    mundo.mapa = mapas->GetMapa(0);
    auto n = MsbRutas("( [ .ESCENARIO \"VIA\" " + nodosYAristas + " ] )");
    ASSERT_TRUE(n);
    ASSERT_EQ(grafos.Lee(n.get()), 0);
    grafos.Prepara();
    w.m_pGrafosRutas = &grafos;
    navegacion.grafos = &grafos;
    pMundoAntes = std::exchange(g_ServiciosGrabacarga.pMundo, &mundo);
    pNavegacionAntes = std::exchange(g_ServiciosGrabacarga.pNavegacion, &navegacion);
  }
  void TearDown() override {
    g_ServiciosGrabacarga.pMundo = pMundoAntes;
    g_ServiciosGrabacarga.pNavegacion = pNavegacionAntes;
    w.m_pMapasSectores = nullptr;
    w.m_pGestorEscenarios = nullptr;
    w.m_pGrafosRutas = nullptr;
  }
  CGrafoRuta& Grafo() { return *grafos.BuscaGrafo(0); }
  TAristaRuta* Arista(int32_t iId) { return Grafo().BuscaArista(iId); }
  TNodoRuta* Nodo(int32_t iId) { return Grafo().BuscaNodo(iId); }
  CSector* Sector(float x, float y) { return mundo.mapa->GetSector2D(x, y); }
  // A rail unit of the world (its motor owned by the unit), standing on an edge.
  MotorRailes& CreaTren(CBicho& b, int32_t iArista, float fParam, uint8_t bSentido) {
    std::snprintf(b.m_szToken, sizeof b.m_szToken, "TREN%zu", mundo.bichos.size());
    mundo.bichos.push_back(&b);
    auto* mo = new MotorRailes;
    b.m_pMotor = mo;
    auto n = MsbRutas("[ .VELANGULARMAX 4 ]");
    EXPECT_EQ(mo->Init(n.get(), &b), 0);
    mo->SetPosRailes(reinterpret_cast<intptr_t>(Arista(iArista)), fParam, bSentido);
    EXPECT_EQ(mo->GetEstadoOrden(), Motor::CUMPLIDO);
    return *mo;
  }
};

}  // namespace prueba
