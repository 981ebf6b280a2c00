/*
 * Works out how far apart two units must stand and leaves the search for a place, or the check of
 * one, to the functions installed in g_ServiciosPosJunto; an empty slot gives false.
 */
#include "Juego/Mundo/PosJuntoABicho.h"

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/VolumenColision.h"

TServiciosPosJunto g_ServiciosPosJunto;

bool TServiciosPosJunto::Completo() const {
  for (TBusqueda fn : afnBusca)
    if (!fn) return false;
  return fnPosicionLibre != nullptr;
}

bool BuscaPosJuntoABicho(IBicho* pActor, IBicho* pOtro, TVector3* pPos, CSector** ppSector, int32_t iTipo) {
  if (!pActor || !pOtro || !pOtro->m_pVolColision) return false;
  // iTipo indexes the table of searches, so it is checked before use.
  if (iTipo < 0 || iTipo >= NUM_APROXIMACIONES) return false;
  // An acting unit without a volume stands off by the other's radius alone.
  const float fPropio = pActor->m_pVolColision ? RadioVolumen(*pActor->m_pVolColision) : 0.0f;
  // Radii of 10 and 12 give 22.5, which leaves a gap of 0.5.
  const float fDistancia = fPropio + RadioVolumen(*pOtro->m_pVolColision) + 0.5f;
  const TServiciosPosJunto::TBusqueda fn = g_ServiciosPosJunto.afnBusca[iTipo];
  if (!fn) return false;
  return fn(pActor, pOtro, fDistancia, iTipo == 4 ? pActor->m_aAngulo : 0u, pPos, ppSector);
}

bool CabeBichoEnPos(const IBicho* pBicho, const IBicho* pOtro, const TVector3& vPos, const CSector* pSector,
                    uint32_t aAngulo, int32_t iTipo) {
  const auto fn = g_ServiciosPosJunto.fnPosicionLibre;
  return fn && fn(pBicho, pOtro, vPos, pSector, aAngulo, iTipo);
}
