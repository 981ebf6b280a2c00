#pragma once
// The ray primitives over a convex sector and the sector line walker built on them. Parameters
// are in units of the direction: 0 at the start, 1 at its end. Every exit is computed from the
// fixed start and direction, so rounding does not build up from step to step.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;
class CLadoSector;
class CMapaSectores;

constexpr float SIN_CORTE = -1e4f;

// Where the ray from P along R leaves the side's sector through the side; SIN_CORTE when it does
// not. A point on the side's line counts as leaving at 0 when it is just inside.
float CorteRayoLado(const CLadoSector& lado, const TVector2& p, const TVector2& r);
// The mirror test: where the ray enters the sector through the side.
float CorteRayoLadoEntrada(const CLadoSector& lado, const TVector2& p, const TVector2& r);
// Parameter and side where the ray leaves the sector (the first side in order wins); the last
// value tested and a null side when no side gave an exit (SIN_CORTE when none was tested).
float DistanciaASalidaSector(const CSector* pSector, const TVector2& p, const TVector2& r, CLadoSector** ppLado);
float DistanciaAEntradaSector(const CSector* pSector, const TVector2& p, const TVector2& r, CLadoSector** ppLado);
// The first side whose segment the segment A-B crosses from inside to outside; null when none.
CLadoSector* LadoCruzado(const CSector* pSector, const TVector2& a, const TVector2& b);

// The ray against the sector's floor: the parameter where o + t d meets it inside the polygon
// (its 2-D point out), SIN_CORTE without sector, parallel to the floor or outside.
float InterseccionRayoPlanoSector(const TVector3& o, const TVector3& d, const CSector* pSector, TVector2* pPunto);
// The same with the point at the floor's height.
float InterseccionRayoSueloSector(const TVector3& o, const TVector3& d, const CSector* pSector, TVector3* pPunto);
// Where the ray's plan track enters the sector through a side; SIN_CORTE when it does not or when
// the ray is below the sector's floor there (it hits the sector's wall, not its edge).
float InterseccionRayoLadoSector(const TVector3& o, const TVector3& d, const CSector* pSector);
// The meeting parameter with the floor plane, without the polygon test.
float InterseccionRayoPlano(const TVector3& o, const TVector3& d, const CSector* pSector);

// One walk along a segment from the sector holding its start, side by side into the neighbours.
class CTraceLine {
 public:
  // Step bound of a walk over sectors that belong to no map.
  static constexpr uint32_t PASOS_SIN_MAPA = 65536;

  // Inactive. The walk gives up (blocked) after as many steps as its map has sectors, when its
  // parameter goes back, or when it would cross at the same parameter back into the sector it
  // just left.
  CTraceLine() = default;
  void Libera() { m_bActivo = 0; }

  // 0 when started, 1 (inactive) without sector. A segment without horizontal extent is active
  // with t = 1 at once.
  int32_t Inicia(const TVector3& vInicio, const TVector3& vFin, CSector* pSector);
  // As Inicia on the plane; also 1 when the start point is not inside the sector.
  int32_t Inicia2D(const TVector2& vInicio, const TVector2& vFin, CSector* pSector);
  // One step: true when the walk moved into a neighbour. After false, t > 1 means the end lies in
  // the current sector and m_bBloqueado that a side without neighbour (or a stalled walk) stopped it.
  bool Avanza();
  // As Avanza, but leaving a DOBLE sector through a side without neighbour drops into the sector
  // 1 unit under its floor at the exit point (the drop point and sector are kept).
  bool AvanzaMultinivel();

  void PuntoActual(TVector2* p) const;
  void PuntoActual3D(TVector3* p) const;
  void PuntoEnParametro3D(float t, TVector3* p) const;
  // The exit point of the current sector, recomputed now.
  void PuntoSalida(TVector2* p) const;
  // 0.2 units past t when inside the current sector, else halfway to its exit.
  void PuntoDentroSector(TVector3* p) const;
  // The candidate when it lies in the current sector, else the point at t moved to its centre.
  void PuntoOCentro(TVector2* p, const TVector2& vCandidato) const;
  // The point at t moved towards the previous sector's centre at its floor height; the start
  // point when t < 0.001.
  void PuntoPrevioAjustado(TVector3* p) const;
  // 0.2 units before t (3-D) when inside the sector being left, else halfway between t and where
  // the segment enters that sector; the start point when t < 0.001.
  void PuntoAntesDeSalir(TVector3* p) const;
  // Length of the horizontal direction.
  float LongitudXY() const;

  uint8_t m_bActivo = 0;
  float m_fT = 0;
  float m_fTAnterior = 0;
  CSector* m_pSector = nullptr;
  CSector* m_pSectorAnterior = nullptr;
  CLadoSector* m_pLadoSalida = nullptr;
  float m_fDx = 0, m_fDy = 0, m_fDz = 0;
  TVector3 m_vOrigen = {0, 0, 0};
  TVector3 m_vPuntoCambioNivel = {0, 0, 0};
  CSector* m_pSectorCambioNivel = nullptr;
  uint8_t m_bBloqueado = 0;
  CMapaSectores* m_pMapa = nullptr;
  uint8_t m_bModo2D = 0;
  uint32_t m_nPasos = 0;

 private:
  // Steps 1-3 of a step: false when the walk is over (no exit side is left in m_pLadoSalida).
  bool BuscaSalida();
  bool CruzaAlVecino();
};
