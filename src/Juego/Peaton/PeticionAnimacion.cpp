// STAND-IN(subsystem 14): see PeticionAnimacion.h.
#include "Juego/Peaton/PeticionAnimacion.h"

#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

int32_t PeticionAnimacion::Vincula(CBicho* pBicho) {
  Limpia();
  if (pBicho) m_pBicho = pBicho;
  return m_pBicho ? 0 : 1;
}

int32_t PeticionAnimacion::Limpia() {
  CBicho* p = m_pBicho;
  *this = PeticionAnimacion{};
  m_pBicho = p;
  return 0;
}

void PeticionAnimacion::SetPostura(int32_t iCodigo) {
  m_iPostura = iCodigo;
  if (iCodigo == 0) m_bPosturaACero = true;
}

void PeticionAnimacion::SetAvance(int32_t iCodigo) {
  m_iAvance = iCodigo;
  if (iCodigo == 0) m_bAvanceACero = true;
}

void PeticionAnimacion::SetGiro(int32_t iCodigo, uint32_t aAngulo) {
  m_iGiro = iCodigo;
  m_aGiro = aAngulo;
}

void PeticionAnimacion::PonSecuencia(int32_t iSecuencia) {
  m_iSecuencia = iSecuencia;
  m_bSecuenciaNueva = iSecuencia != -1;
}

void PeticionAnimacion::CancelaSecuencia() {
  m_iSecuencia = -1;
  m_bSecuenciaNueva = false;
  m_bCancelaSecuencia = true;
}

void PeticionAnimacion::Emite() {
  Animador* a = m_pBicho ? m_pBicho->m_pAnimador : nullptr;
  if (a) {
    if (m_bCancelaGiro) a->SetModoGiro(0, 0);
    const bool bSecuencia = m_bSecuenciaNueva && m_iSecuencia != -1;
    if (bSecuencia) a->SetSecLibre(m_iSecuencia, 0.0f, 1.0f);
    if (m_iGiro != 0) a->SetModoGiro(m_iGiro, m_aGiro);
    bool bAvance = false;
    if (m_iAvance != 0 && m_iAvance != m_iUltimoAvance) {
      a->SetModoAvance(m_iAvance);
      m_iUltimoAvance = m_iAvance;
      bAvance = true;
    }
    if (m_iPostura != 0 && m_iPostura != m_iUltimaPostura) {
      a->SetModoQuieto(m_iPostura);
      m_iUltimaPostura = m_iPostura;
    } else if (m_bPosturaACero) {
      a->SetModoQuieto(0);
      m_iUltimaPostura = 0;
    }
    if (m_bAvanceACero && !bAvance) {
      a->SetModoAvance(0);
      m_iUltimoAvance = 0;
    }
    if (m_bCancelaSecuencia && !bSecuencia) a->QuitaSecLibre();
  }
  m_bCancelaSecuencia = m_bCancelaGiro = m_bAvanceACero = m_bPosturaACero = false;
  m_bSecuenciaNueva = false;
}
