#pragma once
// Approach positions: turning a point a unit was asked to reach into one it can stand on in its
// physical state (the sector's suitability, the nearest side into a suitable neighbour, a step
// across it, the walk back toward the unit). World positions with their sector. Main thread only.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CLadoSector;
class CSector;

// Whether the sector suits the unit in its physical state (walkable, barbed wire only crouched
// with a motor that crosses it, crouch-only sectors crouched, swimmers and divers in water).
bool SectorValidoParaBicho(const CSector* pSector, const CBicho* pBicho);

// The side of the sector nearest to the point whose neighbour passes the test (first on ties);
// null when none. The side's ends go to the optional outputs.
CLadoSector* LadoMasCercano(const TVector3& vPunto, const CSector* pSector, bool (*fnPrueba)(const CSector*, const void*),
                            const void* pContexto, CSector** ppVecino, TVector2* pExtremo1, TVector2* pExtremo2);
// The point projected onto the side's line; beyond an end, 2 units inside from it (false).
bool ProyectaEnLado(const TVector3& vPunto, const TVector2& a, const TVector2& b, TVector3* pProyeccion);
// The middle of the sector's chord along the line through the point and the direction point.
bool CentroDeCuerda(const TVector3& vPunto, const TVector3& vDireccion, const CSector* pSector, TVector3* pCentro);

// A point and sector the unit can stand on near the given one; false when none was found.
bool BuscaPosicionValida(const TVector3& vPunto, CSector* pSector, const CBicho* pBicho, CSector** ppSector,
                         TVector3* pPunto);
// The same for a unit that needs a walkable sector without barbed wire (group moves).
bool BuscaPosicionTransitable(const TVector3& vPunto, CSector* pSector, CSector** ppSector, TVector3* pPunto);

// Where a unit in a water or underwater sector gets ashore: the nearest side into a walkable shore
// (of its sector, else of the first water sector met ring by ring outward), a landing point 50 units
// from the point (or just across the shore line when farther) and the facing there. With the second
// outputs, also where it lands across the water toward the scenario's river line. False (outputs
// cleared) when the point is not in water or no shore was found.
bool BuscaSalidaDelAgua(const TVector3& vPunto, CSector* pSector, const CBicho* pBicho, CSector** ppSector,
                        TVector3* pPunto, uint32_t* paAngulo, CSector** ppSector2 = nullptr,
                        TVector3* pPunto2 = nullptr, uint32_t* paAngulo2 = nullptr);
// The same first part for any unit: the shore only has to be walkable.
bool BuscaSalidaDelAguaSinBicho(const TVector3& vPunto, CSector* pSector, CSector** ppSector, TVector3* pPunto,
                                uint32_t* paAngulo);
// From a landing point on a shore toward a border point: past the water the walk meets, the first
// sector that is not water, when it is a walkable shore (that suits the unit, when given): where the
// walk enters it and the facing from the border point back to the landing point.
bool BuscaOrillaHaciaBorde(const TVector3& vDesembarco, CSector* pSector, const TVector2& vBorde, const CBicho* pBicho,
                           CSector** ppSector, TVector3* pPunto, uint32_t* paAngulo);
