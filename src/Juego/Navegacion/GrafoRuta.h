#pragma once
// The route graphs: per scenario, nodes joined by edges that are planar Hermite curves from their
// first node to their second, along which rail units run. What the rail walk needs of them: the
// records, their reading from a graph's MSB record (nodes and edges linked by id, each edge's arc
// length) and the look-ups by id and by scenario. STAND-IN(subsystem 15): the manoeuvre labelling,
// the switching off of edges, the search stamps and the world's ownership come with navigation.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CGrafoRuta;
class CMsb;
struct TAristaRuta;

struct TNodoRuta {
  int32_t iId = 0;
  int32_t iEscenario = -1;
  CGrafoRuta* pGrafo = nullptr;
  TVector3 vPos = {0, 0, 0};
  std::vector<TAristaRuta*> aristas;  // the linked NORMAL edges
};

struct TAristaRuta {
  static constexpr int32_t TIPO_NORMAL = 0;
  int32_t iTipo = TIPO_NORMAL;
  int32_t iId = -1;
  int32_t iComponente = -1;
  uint8_t bManiobras = 0;
  TNodoRuta* pNodo0 = nullptr;
  int32_t iNodo0 = 0;
  TNodoRuta* pNodo1 = nullptr;
  int32_t iNodo1 = 0;
  TVector2 vR1 = {0, 0};  // tangent at the first node
  TVector2 vR4 = {0, 0};  // tangent at the second node
  float fLongitud = 0.0f;
};

class CGrafoRuta {
 public:
  CGrafoRuta() = default;
  CGrafoRuta(const CGrafoRuta&) = delete;
  CGrafoRuta& operator=(const CGrafoRuta&) = delete;

  // Reads NODOS and ARISTAS (every key optional), links each NORMAL edge to its two nodes by id and
  // measures it. 0.
  int32_t Lee(const CMsb* pRegistro, int32_t iEscenario);
  TAristaRuta* BuscaArista(int32_t iId);
  TNodoRuta* BuscaNodo(int32_t iId);

  int32_t m_iEscenario = -1;
  std::vector<TNodoRuta> m_Nodos;
  std::vector<TAristaRuta> m_Aristas;
};

class CGrafosRutas {
 public:
  // The first graph of the scenario, or null.
  CGrafoRuta* BuscaGrafo(int32_t iEscenario);

  std::vector<CGrafoRuta*> m_Grafos;  // owned by whoever read them
};
