#pragma once
// STAND-IN(subsystem 14): the animation-request object a pedestrian motor holds by value. The
// motor states during its tick what the unit should look like (posture, forward gait, turn, a
// free sequence) and issues it once, at the end of the tick, to the unit's animator; codes
// already issued are not sent again.
#include <cstdint>

class CBicho;

class PeticionAnimacion {
 public:
  // Clears the pending codes and flags and binds the unit when it is not null: 0 when a unit is
  // bound, else 1.
  int32_t Vincula(CBicho* pBicho);
  // The same, keeping the bound unit. 0.
  int32_t Limpia();

  void SetPostura(int32_t iCodigo);
  void SetAvance(int32_t iCodigo);
  void SetGiro(int32_t iCodigo, uint32_t aAngulo);
  // One global sequence played once from the start; its cancel.
  void PonSecuencia(int32_t iSecuencia);
  void CancelaSecuencia();
  void CancelaGiro() { m_bCancelaGiro = true; }

  // Passes what is pending to the bound unit's animator, then clears the one-tick flags.
  void Emite();

  CBicho* m_pBicho = nullptr;
  int32_t m_iPostura = 0, m_iAvance = 0, m_iGiro = 0;
  uint32_t m_aGiro = 0;
  int32_t m_iSecuencia = -1;
  int32_t m_iUltimaPostura = 0, m_iUltimoAvance = 0;
  bool m_bCancelaSecuencia = false, m_bCancelaGiro = false, m_bAvanceACero = false, m_bPosturaACero = false;
  bool m_bSecuenciaNueva = false;
};
