#pragma once
// The route search of rail-bound units: A* over the edges of one scenario's route graph, from the
// unit's edge, parameter and direction to a goal edge and parameter. A rail unit cannot turn
// sharply: a step from one edge to the next is taken only where their tangents at the shared node
// point the same way (within about 20 degrees), and never back through the node behind it. The
// found route fills a CaminoRutas. One fixed pool of search nodes per mission; main thread only,
// one search at a time.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;
class CaminoRutas;
struct TAristaRuta;

class RailPathFinder {
 public:
  static constexpr int32_t CAPACIDAD_POOL = 100;
  // Flag bit 0: the goal edge counts as reached wherever the goal parameter lies, and the way back
  // through the node behind is allowed.
  static constexpr int32_t FLAG_CUALQUIER_PARAMETRO = 1;

  // 0 when a route was found and the route path holds it; 1 otherwise (logged). The start edge
  // needs both nodes; the start direction is 1 towards its second node.
  static int32_t BuscaCamino(TAristaRuta* pInicio, float fParamInicio, uint8_t bSentidoInicio,
                             const TVector3& vPosInicio, CSector* pSectorInicio, TAristaRuta* pDestino,
                             float fParamDestino, const TVector3& vPosDestino, CSector* pSectorDestino,
                             CaminoRutas* pCamino, int32_t iFlags);
  // The search nodes of a mission; 1 when they cannot be had (the finder is then left without).
  static int32_t Reserva(int32_t iCapacidad);
  static void Libera();
  static int32_t Capacidad();
};
