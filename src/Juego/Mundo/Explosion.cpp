#include "Juego/Mundo/Explosion.h"

void CExplosion::Init(const TVector3& vPos, CSector* pSector, float fRadioInicial, float fRadioMaximo,
                      int32_t iFuerza, float fCrecimiento, uint32_t uDuracion, int32_t iTipo, IBicho* pAutor) {
  m_vPos = vPos;
  m_pSector = pSector;
  m_fRadio = fRadioInicial;
  m_fRadioMaximo = fRadioMaximo;
  m_iFuerza = iFuerza;
  m_fCrecimiento = fCrecimiento;
  m_uDuracion = uDuracion;
  m_uTicks = 0;
  m_iTipo = iTipo;
  m_pAutor = pAutor;
}

void CExplosion::Crece() {
  if (m_uTicks >= m_uDuracion) return;
  ++m_uTicks;
  m_fRadio += m_fCrecimiento;
  if (m_fRadio > m_fRadioMaximo) m_fRadio = m_fRadioMaximo;
}
