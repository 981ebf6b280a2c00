/*
 * Answers the place, angle, volume, sector and scenario of a collider entry, reading the unit when
 * one is set and the fixed obstacle otherwise. The accessors share one emptiness check that runs
 * before either pointer is followed, so the obstacle pointer is used only when it is set.
 */
#include "Juego/Mundo/ElementoChocable.h"

#include "Base/Log.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Sector.h"

namespace {

// What an empty entry answers after its assertion.
const TVector3 kOrigen = {0, 0, 0};

bool Vacio(const CElementoChocable& e) {
  ASSERTGLOG(e.EsValido(), "an empty collider entry was read");
  return !e.EsValido();
}

}  // namespace

const TVector3& CElementoChocable::GetPosicion() const {
  if (Vacio(*this)) return kOrigen;
  return m_pBicho ? m_pBicho->m_Pos.vPos : m_pFijo->m_vPos1;
}

uint32_t CElementoChocable::GetAngulo() const {
  if (Vacio(*this)) return 0;
  return m_pBicho ? m_pBicho->m_aAngulo : m_pFijo->m_aAngulo;
}

CVolumenColision* CElementoChocable::GetVolColision() const {
  if (Vacio(*this)) return nullptr;
  return m_pBicho ? m_pBicho->m_pVolColision : m_pFijo->m_pVolColision;
}

CSector* CElementoChocable::GetSector() const {
  if (Vacio(*this)) return nullptr;
  if (m_pBicho) return m_pBicho->m_Pos.pSector;
  return m_pFijo->m_pSector1 ? m_pFijo->m_pSector1 : m_pFijo->m_pSector2;
}

const TVector3& CElementoChocable::GetPosicionConSector() const {
  if (Vacio(*this)) return kOrigen;
  // An obstacle with neither sector falls through to its first position.
  if (!m_pBicho && !m_pFijo->m_pSector1 && m_pFijo->m_pSector2) return m_pFijo->m_vPos2;
  return GetPosicion();
}

int32_t CElementoChocable::GetIndiceEscenario() const {
  if (Vacio(*this)) return 0;
  if (m_pBicho) return m_pBicho->m_iEscenario;
  const CSector* pSector = m_pFijo->m_pSector1 ? m_pFijo->m_pSector1 : m_pFijo->m_pSector2;
  // With both sectors null there is no map to ask, hence -1, which stays distinct from the 0 of an
  // empty entry.
  return pSector ? pSector->GetIndiceEscenario() : -1;
}
