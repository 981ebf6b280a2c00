/*
 * Filters and stores the contacts reported to one motor, as bare units or as copied records, and
 * forgets units that leave.
 */
#include "Juego/Mundo/ContactosMotor.h"

#include <algorithm>

#include "Juego/GestorVentanas/IBicho.h"

bool CContactosMotor::Admite(const IBicho* pOtro) const {
  if (!pOtro) return false;
  // With an owner of type 1, units of types 0 and 1 enter and type 2 does not.
  return !m_pBichoContactos || pOtro->m_eTipoColision <= m_pBichoContactos->m_eTipoColision;
}

void CContactosMotor::AnadeChoque(IBicho* pOtro) {
  if (Admite(pOtro)) m_aChoques.push_back(pOtro);
}

void CContactosMotor::AnadeChoqueRef(const TChoque* pChoque) {
  // Stores a copy, because the detector reuses its records on a later step.
  if (pChoque && Admite(pChoque->m_pBicho)) m_aChoquesRef.push_back(*pChoque);
}

void CContactosMotor::VaciaChoques() {
  m_aChoques.clear();
  m_aChoquesRef.clear();
}

void CContactosMotor::QuitaBicho(const IBicho* pBicho) {
  std::erase(m_aChoques, pBicho);
  std::erase_if(m_aChoquesRef, [pBicho](const TChoque& c) { return c.m_pBicho == pBicho; });
  if (m_pBichoContactos == pBicho) m_pBichoContactos = nullptr;
}
