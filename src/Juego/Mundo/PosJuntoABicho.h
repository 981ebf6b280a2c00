#pragma once
// A position right next to another unit, for an action the acting unit must stand beside it to
// do (open a door, pick up a body, hand over an object...). The six positioning searches and the
// re-check of a place belong to the interface and reach the world through g_ServiciosPosJunto.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;
class IBicho;

constexpr int32_t NUM_APROXIMACIONES = 6;

struct TServiciosPosJunto {
  // Approach kinds 0..5: try positions at that distance around the other unit and give the first
  // one fit for the acting unit, with its sector. Kind 4 also takes the acting unit's facing.
  using TBusqueda = bool (*)(IBicho* pActor, IBicho* pOtro, float fDistancia, uint32_t aAngulo, TVector3* pPos,
                             CSector** ppSector);
  TBusqueda afnBusca[NUM_APROXIMACIONES] = {};
  // Whether the other unit fits at the place beside the unit (CabeBichoEnPos).
  bool (*fnPosicionLibre)(const IBicho* pJunto, const IBicho* pColocado, const TVector3& vPos, const CSector* pSector,
                          uint32_t aAngulo, int32_t iTipo) = nullptr;
  bool Completo() const;
};
extern TServiciosPosJunto g_ServiciosPosJunto;

// False without another unit or its volume, for a kind above 5, or when the search finds nothing.
bool BuscaPosJuntoABicho(IBicho* pActor, IBicho* pOtro, TVector3* pPos, CSector** ppSector, int32_t iTipo);
// Whether pOtro fits at the place next to pBicho (within 25 of its height, its volume on sectors
// of the approach kind and free of other units); false without the interface's test.
bool CabeBichoEnPos(const IBicho* pBicho, const IBicho* pOtro, const TVector3& vPos, const CSector* pSector,
                    uint32_t aAngulo, int32_t iTipo);
