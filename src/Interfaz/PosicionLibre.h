#pragma once
// The free spots beside a unit: the six circular searches the world's BuscaPosJuntoABicho calls
// by approach kind, and the re-check of a spot found earlier. They run inside the world tick (user
// actions ask them), so they use the deterministic trigonometry and walk the world's unit list in
// its order. The placed unit is the one that would stand there, the other the one beside which.
#include <cstdint>

#include "Base/Vectores.h"

class CMapaSectores;
class CSector;
class IBicho;

// Approach kinds 0 (water), 1 (land or snow), 2 (passable, water preferred), 3 (walkable, land
// preferred), 4 (walkable), 5 (a craft put on water by the shore).
template <int32_t iTipo>
bool BuscaPosLibreCircular(IBicho* pColocado, IBicho* pJunto, float fRadio, uint32_t aAngulo, TVector3* pPos,
                           CSector** ppSector);
// The placed unit fits at the place beside the other: it has a volume, the kind is 0..5, the place
// lies within 25 of the other's height, every sector under its volume there passes the kind's test
// and nobody stands in the way.
bool PosicionLibreJuntoABicho(const IBicho* pJunto, const IBicho* pColocado, const TVector3& vPos,
                              const CSector* pSector, uint32_t aAngulo, int32_t iTipo);
// No other unit of the map (of a category not above the placed one's, not 7) overlaps the placed
// unit's volume at the place.
bool NadieEnPosicion(const IBicho* pColocado, const TVector3& vPos, uint32_t aAngulo, const CMapaSectores* pMapa);

// The candidates of every search, in order: the facing, then alternately 10 degrees more to
// each side (+10, -10, ..., +170, -170, +180).
constexpr int32_t NUM_CANDIDATOS_POS_LIBRE = 36;
uint32_t AnguloCandidatoPosLibre(uint32_t aFrente, int32_t k);
