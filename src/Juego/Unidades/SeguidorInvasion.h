#pragma once
// The follower of invasion routes that invading soldiers and patrols use: it stands on an edge of
// the invasion map, chooses the lightest usable edge at the node ahead, and tells its behaviour
// what to do to take it.
#include <cstdint>

#include "Juego/Unidades/MapaInvasion.h"

class CStreamGrabacarga;
class DebugTraceList;
class IBicho;
class IPosicionPredefinida;

// What the behaviour must do next: 0 nothing (dead end), 1 walk to the node, 2 use the transfer
// unit, 3 cross the fence unit, 4 take the place, 5 follow the route.
struct TOperacionInvasion {
  int32_t iTipo = 0;
  TDescriptorPos Pos = {{0.0f, 0.0f, 0.0f}, nullptr};  // the node at which the chosen edge ends
  IBicho* pBicho = nullptr;
  IPosicionPredefinida* pPlaza = nullptr;
  char szRuta[32] = "";
};

class CSeguidorInvasion {
 public:
  // Stands at the named node (or the map's first, with a warning) as if it had arrived along its
  // first edge. 1 when the map or the node has no edge.
  int32_t Init(MI_Mapa* pMapa, const char* szNodo);
  // Chooses the next edge and fills the operation; logs a dead end and waits or turns back.
  void CalculaOperacion(TOperacionInvasion& op);
  // The chosen edge becomes the current one.
  void Avanza();
  void SiguienteOperacion(TOperacionInvasion& op);
  // Forgets the map and the edges; keeps the initialised mark.
  void Reset();
  bool EstaInicializado() const { return m_bInicializado != 0; }
  // The ids of the current and the next edges (-1 for none) as raw 4 each, their directions as
  // raw 1 each and the initialised mark as raw 1. On reading the edges are looked up in the map
  // given; an id the map does not have, or a direction or mark past 1, fails (1, logged) and
  // leaves the follower as it was.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream, MI_Mapa* pMapaMundo);
  void DebugInfo(DebugTraceList* pTraza) const;

  MI_Arista* GetArista() const { return m_pArista; }
  MI_Arista* GetAristaSiguiente() const { return m_pAristaSiguiente; }
  int32_t GetSentido() const { return m_iSentido; }
  int32_t GetSentidoSiguiente() const { return m_iSentidoSiguiente; }

 private:
  // Whether the edge may be taken in that direction; a free place of a POSICIONES edge is noted.
  bool Usable(MI_Arista* pArista, int32_t iSentido, IPosicionPredefinida** ppPlaza) const;
  bool EligeSiguiente(IPosicionPredefinida** ppPlaza);

  MI_Mapa* m_pMapa = nullptr;
  MI_Arista* m_pArista = nullptr;
  MI_Arista* m_pAristaSiguiente = nullptr;
  int32_t m_iSentido = 0;
  int32_t m_iSentidoSiguiente = 0;
  uint8_t m_bInicializado = 0;
};
