#pragma once
// The way of a walking unit across a scenario's sector map: a straight walk when start and goal
// see each other, else an A* search over sectors and the passages between them (ladders, doors,
// automatic transfers, fences, climbable sides). Search nodes come from one pool sized per mission;
// one search runs at a time, on the main thread.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/CaminoSectores.h"

class CLadoSector;
class CSector;
class IBicho;

// Request flags (the path tool's flag word).
constexpr uint32_t BUSCA_PUERTAS = 0x01;
constexpr uint32_t BUSCA_ESCALAS = 0x02;
constexpr uint32_t BUSCA_ENCARAMARSE = 0x08;
constexpr uint32_t BUSCA_VALLAS = 0x10;
constexpr uint32_t BUSCA_PUERTA_INTERIOR = 0x20;
constexpr uint32_t BUSCA_FUERA_MAPA = 0x40;
constexpr uint32_t BUSCA_ALTURAS = 0x100;

constexpr float COSTE_INFINITO = 3.4028235e38f;

// One search node: the path node it becomes, the costs and its place in the search. In a sector
// cut into free areas by avoidable colliders a node stands for one area; -1 stands for the whole
// sector.
struct TNodoBusqueda {
  TNodoCamino nodo;
  float g = 0, h = 0;
  TNodoBusqueda* pPadre = nullptr;
  int32_t iProfundidad = 0;
  CLadoSector* pLadoEntrada = nullptr;  // the side of the parent's sector crossed into the node
  int32_t iTramoEntrada = -1;           // the stretch of that side crossed, -1 for the whole side
  int32_t iArea = -1;
  int32_t iHeap = -1;                   // place in the open heap, -1 when closed
  uint32_t uOrden = 0;                  // insertion stamp: newer first among equal f
  TNodoBusqueda* pMismoSector = nullptr;  // the node made before it for the same sector number
};

// Stretches shorter than this (squared) are no gap a walker is routed through.
constexpr float LONGITUD2_MINIMA_TRAMO = 0.09f;

// The pool: n nodes (twice the largest sector count of the mission). 1 when no memory.
int32_t ReservaPoolNodos(uint32_t nNodos);
void LiberaPoolNodos();
uint32_t CapacidadPoolBuscador();
// Nodes the last search took from the pool.
uint32_t UsadosPoolBuscador();

// 0 and the result in pCamino when a way was found, else 1 (logged). pBicho may be null (a map
// check with no unit): it then stands on no ladder and is of no side.
int32_t BuscaCamino(IBicho* pBicho, CSector* pSectorIni, const TVector3& vIni, CSector* pSectorFin,
                    const TVector3& vFin, CCaminoSectores* pCamino, int32_t iMovilidad, uint32_t uFlags,
                    const TCondicionesSector* pPerfil, bool bAliado);
// Only the straight walk (no goal move between automatic transfers, no out-of-map permission for
// its walkability); bLog logs a failure.
int32_t BuscaCaminoDirecto(IBicho* pBicho, CSector* pSectorIni, const TVector3& vIni, CSector* pSectorFin,
                           const TVector3& vFin, CCaminoSectores* pCamino, int32_t iMovilidad, uint32_t uFlags,
                           const TCondicionesSector* pPerfil, bool bLog);

// The cost of the step between two search nodes, and the estimate of what is left from a node
// (the search's own, exposed for checks).
float CosteArista(const TNodoBusqueda& de, const TNodoBusqueda& a, uint32_t uFlags, const TVector3& vIni,
                  const TVector3& vFin, const CSector* pSectorFin);
float EstimaRestante(const TNodoBusqueda& n, const TVector3& vFin, const CSector* pSectorFin);

// The console dump of a result (each line through the log).
void VuelcaCaminoSectores(const CCaminoSectores& camino);
