#pragma once
// A path to walk (CPath): the start node, the goal and one node per search node after the first,
// each with the point where the unit crosses into it. Built from a sector-graph search result by
// pulling a string through the portals between sectors; the path follower walks it. The path tool
// owns one and reuses it; the follower only points to it.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/CaminoSectores.h"

class CLadoSector;
class CSector;
class CStreamGrabacarga;
class IBicho;
struct TInfoEscala;

// One node: the search's node, then where it is entered.
struct TNodoPath : TNodoCamino {
  CLadoSector* m_pLadoCruce = nullptr;  // the portal side crossed into the node; null when none
  int32_t m_iTramoCruce = -1;
  TVector3 m_vPuntoCruce = {0, 0, 0};
};

class CPath {
 public:
  // Build flag: each crossing takes the higher of the two floors.
  static constexpr uint32_t CONSTRUYE_SUELO_ALTO = 0x1;

  CPath() { Vacia(); }
  // Empties the path and marks it initialised.
  void Init();
  // Frees the nodes and clears every field (initialised included).
  void Vacia();
  // Room for n search nodes: frees the old nodes, clears the fields and allocates n - 1 nodes
  // (none for n < 2). 1 when the memory cannot be had.
  int32_t Reserva(int32_t nNodosBusqueda);

  // Builds the path from the search result. 0, or 1 when the nodes cannot be allocated.
  int32_t Construye(const CCaminoSectores& camino, float fRadio, int32_t iMovilidad, uint32_t uFlags);

  // Start to goal through every crossing point, in 3-D; a step that leaves a transfer node counts
  // zero (the transfer moves the unit).
  float Longitud() const;

  // Node i of the path: 0 the start node, 1..m_nNodos the array.
  TNodoPath& Nodo(uint32_t i) { return i == 0 ? m_Inicio : m_Nodos[i - 1]; }
  const TNodoPath& Nodo(uint32_t i) const { return i == 0 ? m_Inicio : m_Nodos[i - 1]; }
  // How many NODO_TRANSFER nodes the path holds (start node included); 0 when not initialised.
  int32_t CuentaTransfers() const;

  // The saved form; on load the fields are cleared first. 0, or 1 (path emptied) on a failure.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  TNodoPath m_Inicio;
  TVector3 m_vInicio = {0, 0, 0};
  TVector3 m_vDestino = {0, 0, 0};
  uint32_t m_nNodos = 0;
  std::vector<TNodoPath> m_Nodos;
  uint8_t m_bPararPrimero = 0;
  uint8_t m_bHayTramos = 0;
  uint8_t m_bDirecto = 0;

 private:
  int32_t ConstruyeDirecto(const CCaminoSectores& camino, float fRadio, int32_t iMovilidad, uint32_t uFlags);
  int32_t ConstruyeDesdeNodos(const CCaminoSectores& camino, float fRadio, int32_t iMovilidad, uint32_t uFlags);
  // Pulls the string through the portals of nodes a..siguiente-1.
  void TensaTramo(uint32_t a, uint32_t siguiente, const TVector3& vIni, const TVector3& vFin, float fRadio,
                  int32_t iMovilidad, uint32_t uFlags);
  // Places the crossing of node j's exit side at point p.
  void ColocaCruce(uint32_t j, TVector2 p, float fRadio, int32_t iMovilidad, uint32_t uFlags);
  void MarcaOrillas();
};

// Where the unit gets on or off a transition: the node `transicion` and its sector neighbour
// `sector`, leaving when the transition comes first. False when there is no point.
bool PuntoDeTransicion(const TNodoCamino& transicion, const TNodoCamino& sector, bool bSaliendo, TVector3* pPunto,
                       CSector** ppSector);

// Where a ladder access leads: from the upper access the ladder's foot (its lower end in another
// scenario when it has one), from the lower access its top likewise. Null, nothing written, for a
// unit that is no access or whose ladder publishes no record; ppEscala gets the record.
CSector* ExtremoDeAcceso(const IBicho* pAcceso, TVector3* pPunto, const TInfoEscala** ppEscala = nullptr);

// The wall stretch of the side that the straight walk from vInicio to vFin crosses: the first
// with an end left of the walk; -1 when none or when the side's sector has no avoidable units.
int32_t BuscaTramoCruzado(const CLadoSector& lado, const TVector3& vInicio, const TVector3& vFin);

// Moves a crossing point on a side away from the ends of the stretch that holds it (the side
// itself without stretches): to the radius when something the mobility may not walk, or the
// element closing the stretch, lies within it, else off an end it sits on. A point no stretch
// holds is left where it is, with an ERR line.
void AlejaDeExtremos(const CLadoSector& lado, TVector2* pPunto, float fRadio, int32_t iMovilidad);
// Whether an edge the mobility may not cross lies within the radius of the point (flood over at
// most 1000 sectors from the given one).
bool HayObstaculoCerca(int32_t iMovilidad, CSector* pSector, const TVector2& p, float fRadio);
