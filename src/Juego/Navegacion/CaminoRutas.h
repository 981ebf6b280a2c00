#pragma once
// A route planned over one scenario's route graph: the edges in order (the first is the unit's
// own), the node where the unit enters each edge with the node where the last one ends, and the
// goal's parameter on the last edge. The rail path finder fills it; the route feeder turns it into
// rail orders; the route path tool owns it and saves it.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CStreamGrabacarga;
struct TAristaRuta;
struct TNodoRuta;

class CaminoRutas {
 public:
  // Empties both lists, clears the spare word and both positions, no scenario; initialised (the
  // two parameters stay as they were).
  void Reset();
  // The same, keeping the initialised mark as it was.
  void Vacia();
  // Frees both lists; not initialised.
  void Libera();
  // The node list from the edge list: with one edge its two nodes; with more, the node each pair
  // of consecutive edges shares, the first edge's other node first and the last edge's other node
  // last. 1 when the scenario has no route graph, an edge is missing or two edges share no node.
  int32_t CalculaNodos();
  // The edge of step i in the scenario's graph; null when the graph or the edge is missing.
  TAristaRuta* GetArista(uint32_t i) const;
  // For a route that starts on a manoeuvre edge: whether a later edge (missing ones skipped) is a
  // plain edge or belongs to another manoeuvre group.
  bool SaleDeComponente() const;
  uint32_t NumNodos() const { return uint32_t(m_Nodos.size()); }
  uint32_t NumAristas() const { return uint32_t(m_Aristas.size()); }
  // Initialised byte, then (when set) the node count, the spare word, a presence word and the node
  // references, the edge count, a presence word and the edge ids, the scenario, both positions and
  // both parameters. A load whose counts do not fit the bytes left, whose node count is not the
  // edge count + 1 (or both 0), or whose nodes or edges the world's graphs do not have is refused
  // with a logged line; a failure frees the lists and clears the initialised mark. 0, or 1.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  uint32_t m_uReservado = 0;  // cleared by every reset
  std::vector<TNodoRuta*> m_Nodos;
  std::vector<int32_t> m_Aristas;  // edge ids
  int32_t m_iEscenario = -1;
  TVector3 m_vInicio = {0, 0, 0};
  TVector3 m_vDestino = {0, 0, 0};
  float m_fParamInicio = 0.0f;
  float m_fParamDestino = 0.0f;
};
