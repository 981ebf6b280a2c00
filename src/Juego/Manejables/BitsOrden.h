#pragma once
// The info record's command bitset: 128 bits over four words, the third holding bits 64 to 95
// (what the squad member can use now) and the fourth the object classes it can take.
#include <cstdint>

#include "Juego/Unidades/TablasAliados.h"

inline void PonBitOrden(TInfoAliado* pInfo, int32_t iBit) {
  uint32_t* apPalabras[] = {&pInfo->m_uPermisos[0], &pInfo->m_uPermisos[1], &pInfo->m_uPuedeUsar,
                            &pInfo->m_uClasesObjeto};
  if (iBit >= 0 && iBit < 128) *apPalabras[iBit / 32] |= 1u << (iBit % 32);
}

inline void QuitaBitOrden(TInfoAliado* pInfo, int32_t iBit) {
  uint32_t* apPalabras[] = {&pInfo->m_uPermisos[0], &pInfo->m_uPermisos[1], &pInfo->m_uPuedeUsar,
                            &pInfo->m_uClasesObjeto};
  if (iBit >= 0 && iBit < 128) *apPalabras[iBit / 32] &= ~(1u << (iBit % 32));
}
