#include "Juego/Mundo/ElementoChocable.h"

#include "Juego/GestorVentanas/IBicho.h"

const TVector3& CElementoChocable::GetPosicion() const { return m_pBicho ? m_pBicho->m_Pos.vPos : m_pFijo->m_vPos1; }

uint32_t CElementoChocable::GetAngulo() const { return m_pBicho ? m_pBicho->m_aAngulo : m_pFijo->m_aAngulo; }

CVolumenColision* CElementoChocable::GetVolColision() const {
  return m_pBicho ? m_pBicho->m_pVolColision : m_pFijo->m_pVolColision;
}

CSector* CElementoChocable::GetSector() const {
  if (m_pBicho) return m_pBicho->m_Pos.pSector;
  return m_pFijo->m_pSector1 ? m_pFijo->m_pSector1 : m_pFijo->m_pSector2;
}

const TVector3& CElementoChocable::GetPosicionConSector() const {
  if (!m_pBicho && !m_pFijo->m_pSector1 && m_pFijo->m_pSector2) return m_pFijo->m_vPos2;
  return GetPosicion();
}
