/*
 * Resets an effect's shared state before checking the arguments, so a refused start leaves it
 * inactive, not running and already marked finished.
 */
#include "Juego/GestorVentanas/EfectoMundo.h"

uint8_t CEfectoMundo::Cierra() {
  const uint8_t bAnterior = m_bActivo;
  m_bActivo = 0;
  return bAnterior;
}

int32_t CEfectoMundo::Init(IBicho* pBicho, const TVector3* pPosicion, CSector* pSector) {
  Cierra();
  m_pBicho = nullptr;
  m_vPosicion = {0.0f, 0.0f, 0.0f};
  m_pSector = nullptr;
  m_bEnMarcha = 0;
  m_bTerminado = 1;
  if (!pBicho || !pPosicion || !pSector) return 1;
  m_pBicho = pBicho;
  m_vPosicion = *pPosicion;
  m_pSector = pSector;
  m_bActivo = 1;
  return 0;
}
