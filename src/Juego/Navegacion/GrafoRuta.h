#pragma once
// The route graphs: per scenario, nodes joined by edges that are planar Hermite curves from their
// first node to their second, along which rail units run: the records, the world's set read from
// RAILES_NUEVOS (nodes and edges linked by id, each edge's arc length), the look-ups by id and by
// scenario, the manoeuvre groups, the search stamps of the path finders, the switched-off edges
// and their saved record, and the saved reference to an edge.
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

  // True when every linked edge is a manoeuvre edge (a node without edges too).
  bool TodasManiobras() const;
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
  // Search stamps of the two directions (first node to second, second to first): an edge is
  // visited that way in the current pass when its stamp equals its graph's pass.
  uint32_t uSelloAdelante = 0;
  uint32_t uSelloAtras = 0;
  uint8_t bHabilitada = 1;  // cleared when the edge is switched off

  bool EsManiobra() const { return bManiobras != 0; }
  // Stamps the direction with the graph's pass (nothing for an edge without a first node).
  void MarcaVisitada(bool bAdelante);
  bool Visitada(bool bAdelante) const;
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
  // A new search pass: every stamp of the last one goes stale; when the counter would wrap, every
  // stamp is cleared and the count starts at 1 again.
  void NuevaPasada();
  // Labels the manoeuvre groups: each maximal set of manoeuvre edges joined through nodes that
  // carry only manoeuvre edges gets its own number, in edge order from 0; other edges keep -1.
  void EtiquetaManiobras();

  int32_t m_iEscenario = -1;
  uint32_t m_uPasada = 1;
  std::vector<TNodoRuta> m_Nodos;
  std::vector<TAristaRuta> m_Aristas;
  std::vector<int32_t> m_Deshabilitadas;  // ids, in the order they were switched off
};

// The world's route graphs, one per record of RAILES_NUEVOS.
class CGrafosRutas final : public IGrafosRutas {
 public:
  int32_t Init() override;
  // Each record's ESCENARIO is looked up among the world's scenarios (-1 when unknown). 0.
  // A record without nodes or without edges ends the reading there: the graphs before it stay,
  // it and the later ones stay empty (of no scenario).
  int32_t Lee(const CMsb* pNodo) override;
  // The manoeuvre groups of every graph.
  void Prepara() override;
  // The first graph of the scenario, or null.
  CGrafoRuta* BuscaGrafo(int32_t iEscenario) override;
  // The graph's place in the set, -1 when it is not one of them.
  int32_t IndiceDeGrafo(const CGrafoRuta* pGrafo) const;
  // Per graph in order, the count of its switched-off edges and their ids. A load that names no edge
  // of its graph, or counts more than the graph has, is refused with a logged error.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override;

  std::vector<std::unique_ptr<CGrafoRuta>> m_Grafos;
};

// A saved reference to an edge: its id and the scenario of its first node, -1 and -1 for none or
// when the world has no route graphs. A load that names an edge the graphs do not have is refused
// with a logged error; -1 and -1 leave the field as it was. 0, or 1.
int32_t GrabaCargaAristaRef(bool bGraba, TAristaRuta** ppArista, CStreamGrabacarga* pStream);
