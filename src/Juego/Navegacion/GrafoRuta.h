#pragma once
// The route graphs: per scenario, nodes joined by edges that are planar Hermite curves from their
// first node to their second, along which rail units run. What the rail walk needs of them: the
// records, the world's set read from RAILES_NUEVOS (nodes and edges linked by id, each edge's arc
// length), the look-ups by id and by scenario, the switched-off edges and their saved record, and
// the saved reference to an edge. STAND-IN(subsystem 15): the manoeuvre labelling and the search
// stamps come with navigation.
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Mundo/InterfacesMundo.h"

class CGrafoRuta;
class CMsb;
class CStreamGrabacarga;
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
  uint8_t bHabilitada = 1;  // cleared when the edge is switched off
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
  // Switches the edge of that id off (path finders skip it) and lists its id; once only.
  void DeshabilitaArista(int32_t iId);

  int32_t m_iEscenario = -1;
  std::vector<TNodoRuta> m_Nodos;
  std::vector<TAristaRuta> m_Aristas;
  std::vector<int32_t> m_Deshabilitadas;  // ids, in the order they were switched off
};

// The world's route graphs, one per record of RAILES_NUEVOS.
class CGrafosRutas final : public IGrafosRutas {
 public:
  int32_t Init() override;
  // Each record's ESCENARIO is looked up among the world's scenarios (-1 when unknown). 0.
  int32_t Lee(const CMsb* pNodo) override;
  void Prepara() override {}  // STAND-IN(subsystem 15): the manoeuvre labelling
  // The first graph of the scenario, or null.
  CGrafoRuta* BuscaGrafo(int32_t iEscenario) override;
  // Per graph in order, the count of its switched-off edges and their ids. A load that names no edge
  // of its graph, or counts more than the graph has, is refused with a logged error.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override;

  std::vector<std::unique_ptr<CGrafoRuta>> m_Grafos;
};

// A saved reference to an edge: its id and the scenario of its first node, -1 and -1 for none or
// when the world has no route graphs. A load that names an edge the graphs do not have is refused
// with a logged error; -1 and -1 leave the field as it was. 0, or 1.
int32_t GrabaCargaAristaRef(bool bGraba, TAristaRuta** ppArista, CStreamGrabacarga* pStream);
