/*
 * Binds a world action to its unit, position and sector.
 */
#include "Juego/GestorVentanas/AccionMundo.h"

int32_t AccionMundo::Init(CBicho* pBicho, const TVector3* pPos, CSector* pSector) {
  // Virtual, so a derived kind's own release runs before the new values are stored.
  Libera();
  m_pBicho = nullptr;
  m_vPos = {0, 0, 0};
  m_pSector = nullptr;
  if (!pBicho || !pPos || !pSector) return 1;
  m_pBicho = pBicho;
  m_vPos = *pPos;
  m_pSector = pSector;
  m_bInicializado = true;
  return 0;
}

bool AccionMundo::Libera() {
  const bool b = m_bInicializado;
  m_bInicializado = false;
  return b;
}
