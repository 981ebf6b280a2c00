#pragma once
// The clear-line tests of sight and shooting: whether a 3D segment crosses a wall of the sector
// map, a unit of the world's sight-blocker list or a fixed collision element; and the reference
// point of a unit (the top of its body) from which those lines start. They keep no state; a
// missing sector answers false.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CSector;
struct TTarget;

// The top of the unit's body (its volume's height, or dz when not 0); seated units use their
// cabin's place and volume, or their placed dummy's.
void GetPosAlturaBicho(TVector3& vPos, const CBicho* pBicho, float dz);
void GetPosAlturaYSectorBicho(TVector3& vPos, CSector*& pSector, const CBicho* pBicho, float dz);
// Whether the segment from → to is clear. A and B (either may be null) are the units at its ends:
// they, and the units whose cabins hold them, never block.
bool LineaDespejada(const TVector3& vDesde, CSector* pDesde, const TVector3& vHasta, const CBicho* pA,
                    const CBicho* pB);
bool LineaDeFuego(const TVector3& vDesde, CSector* pDesde, const TVector3& vHasta, const CBicho* pTirador,
                  const CBicho* pBlanco);
// The firing line from a unit (or the window it looks through) to a target unit's body top, or to
// the window a target dummy's owner looks through; false without either end, or between scenarios.
bool LineaDespejadaATarget(const CBicho* pBicho, const TTarget& target);
