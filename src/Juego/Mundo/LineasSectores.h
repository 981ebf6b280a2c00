#pragma once
// Line tests across sectors: a segment is followed from the sector of its start through the
// neighbours until something stops it. Unless said otherwise each test takes the start and end
// points and the start sector and answers true when the segment is free. Outputs may be null.
//
// The out sector is the last sector the walk stayed in (the previous one when a sector was
// refused). "The point before the exit" is the crossing point of the last side pulled 0.2 back
// into the sector being left at its floor height, or the start point when the walk stopped at a
// parameter below 0.001. Leaving the map through a side without neighbour stops every test but
// LineaHaciaCamara.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;
class CLadoSector;
class CElementoChocable;
class GECamara;
class IBicho;
class CTraceLine;
struct TCondicionesSector;

using TPredicadoSector = bool (*)(const CSector*);

// Refuses a sector without TRANSITABLE and a side whose step exceeds the limit up (side without
// BAJADA) or down (side with BAJADA).
bool TrazaLineaTransitable(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida, float fLimBajada,
                           CSector** ppSector, TVector3* pPunto);
bool TrazaLineaTransitableFiltrada(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida,
                                   float fLimBajada, TPredicadoSector fnPredicado, CSector** ppSector,
                                   TVector3* pPunto, CLadoSector** ppLado);
// Refuses a sector lacking a required flag or having a forbidden one.
bool TrazaLineaFlags(const TVector3& a, const TVector3& b, CSector* pSector, uint32_t uRequeridos,
                     uint32_t uProhibidos, CSector** ppSector, TVector3* pPunto);
// Stopped only by leaving the map.
bool TrazaLineaSimple(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector, TVector3* pPunto,
                      CLadoSector** ppLado);
// Refuses a sector the predicate refuses; the point is the segment's point where it stopped.
bool TrazaLineaFiltrada(const TVector3& a, const TVector3& b, CSector* pSector, TPredicadoSector fnPredicado,
                        CSector** ppSector, TVector3* pPunto, CLadoSector** ppLado);
// As TrazaLineaTransitable; also ends once the goal side (or its twin) is crossed within the
// limits: reached, and the point is the end point when that sector holds it, else the crossing
// moved towards the sector's centre.
bool TrazaLineaHastaLado(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida, float fLimBajada,
                         const CLadoSector* pObjetivo, bool* pAlcanzado, CSector** ppSector, TVector3* pPunto);
// A 2-D walk ending at the first crossing into a TRANSITABLE sector or at a side without
// neighbour: that side and parameter (no side and 1 when neither came). True only when neither came.
bool BuscaUltimoSectorTransitable(const TVector2& a, const TVector2& b, CSector* pSector, CLadoSector** ppLado,
                                  float* pT);
// A 2-D walk to the end: the first side crossed into a sector without TRANSITABLE or over a step
// limit, and the final sector (null when the walk left the map). True when no side was found and
// the walk stayed in the map.
bool PrimerLadoBloqueante(const TVector2& a, const TVector2& b, CSector* pSector, float fLimSubida, float fLimBajada,
                          CLadoSector** ppLado, CSector** ppSector);
// TRANSITABLE, the walkability of the mobility type and its step limits.
bool TrazaLineaMovilidad(const TVector3& a, const TVector3& b, CSector* pSector, int32_t iMovilidad,
                         CSector** ppSector, TVector3* pPunto);
// Movement tests: as TrazaLineaMovilidad, plus the colliders of sectors with HAY_BICHOS_ESQUIV
// other than the moving unit; and a free segment whose end lies more than 3 from the last floor
// counts as stopped at the start point in the start sector.
bool TrazaLineaMovimiento(const TVector3& a, const TVector3& b, CSector* pSector, int32_t iMovilidad,
                          CSector** ppSector, TVector3* pPunto, const TCondicionesSector* pCondiciones,
                          const IBicho* pMovil);
// Also the predicate; a second point 1.0 before the stop (or at the stop parameter) and the side.
bool TrazaLineaMovimientoFiltrada(const TVector3& a, const TVector3& b, CSector* pSector, int32_t iMovilidad,
                                  TPredicadoSector fnPredicado, CSector** ppSector, TVector3* pPunto,
                                  TVector3* pPuntoCruce, const TCondicionesSector* pCondiciones,
                                  CLadoSector** ppLado, const IBicho* pMovil, bool bPermiteFueraMapa);
// Every sector, the start included, must lie in the mission-logic zone row (`fnEnFila`); the end
// height check applies only when the last sector is DOBLE.
bool TrazaLineaMovimientoIntendencia(bool (*fnEnFila)(const CSector*, int32_t), int32_t iFila, int32_t iMovilidad,
                                     const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector,
                                     TVector3* pPunto, const TCondicionesSector* pCondiciones, const IBicho* pMovil);
// The predicate, the step limits and the colliders.
bool TrazaLineaChocables(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida, float fLimBajada,
                         TPredicadoSector fnPredicado, CSector** ppSector, TVector3* pPunto, CLadoSector** ppLado,
                         const IBicho* pMovil);
bool TrazaLineaChocablesEntrada(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida,
                                float fLimBajada, TPredicadoSector fnPredicado, CSector** ppSector, TVector3* pPunto,
                                CLadoSector** ppLado, const CElementoChocable* pExcluido);
// TRANSITABLE, not aquatic, neither DEJAN_HUELLAS nor ALAMBRADA.
bool EsSectorDeVehiculo(const CSector* pSector);
bool TrazaLineaVehiculo(const TVector3& a, const TVector3& b, CSector* pSector, float fLimSubida, float fLimBajada,
                        CSector** ppSector, TVector3* pPunto, const IBicho* pMovil);

// The first collider of the current sector that the walker's segment meets within the sector and
// its parameter (1e8 when none).
float ChocablesEnSector(const CTraceLine& tl, const CElementoChocable** ppEntrada, const IBicho* pExcluido,
                        const CElementoChocable* pEntradaExcluida);
float DistanciaAChocable(const CTraceLine& tl, const CElementoChocable& entrada);

// Floor tests: stopped where a floor rises above the segment, or (ChocaLineaConSuelo) when the end
// lies under the last floor; the point is the 3-D point before the exit, or where the segment
// meets the floor.
bool ChocaLineaConSuelo(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector, TVector3* pPunto,
                        CLadoSector** ppLado);
bool TrazaLineaTransitable3D(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector,
                             TVector3* pPunto, CLadoSector** ppLado);
// The crossing that needs the steepest rise; false (and the blocked flag) when the segment does
// not clear it.
bool ChocaLineaConEscalon(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector,
                          TVector3* pPunto, bool* pBloqueado);
bool SegmentoSinSubidas(const TVector3& a, const TVector3& b, CSector* pSector, float fAltura);

// With drops from second-group sectors: false at a HASTA_TECHO sector or a side whose twin does not
// point back; true only when the walk ends in the goal sector. The last drop point and sector.
bool TrazaHastaSector(const TVector3& a, const TVector3& b, CSector* pSector, const CSector* pObjetivo,
                      TVector3* pPuntoCaida, CSector** ppSectorCaida);
// Sight: OCLUSOR sectors, floors (fences 30 higher) and the floors of second-group sectors stop
// the line.
bool SegmentoLibre(const TVector3& a, const TVector3& b, CSector* pSector);
// (CMapaSectores::LineaDeVision and CMapaSectores::LineaExplosion take the same arguments.)
// Whether the point can be seen from a camera with that rotation and inclination (cosines and
// sines): the line towards the camera up to 100 over the map's top is free or leaves the map.
bool LineaHaciaCamara(const TVector3& p, float fCosRot, float fSinRot, float fCosInc, float fSinInc,
                      CSector* pSector);
bool LineaHaciaCamaraAngulos(const TVector3& p, uint32_t uRotacion, uint32_t uInclinacion, CSector* pSector);
bool LineaHaciaCamaraDesdeCamara(const TVector3& p, const GECamara& camara, CSector* pSector);
