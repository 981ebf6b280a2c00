#include "Juego/Comportamientos/IconoTemporal.h"

#include "Juego/Unidades/Bicho.h"

const int32_t CIconoTemporal::kIconos[NUM_ICONOS] = {21, 23, 22, 21};
const int32_t CIconoTemporal::kDuraciones[NUM_ICONOS] = {10, 10, 10, 10};

void CIconoTemporal::Pon(int32_t iIndice) {
  if (!m_pBicho || !m_pBicho->m_pComportamiento || iIndice < 0 || iIndice >= NUM_ICONOS) return;
  m_pBicho->Anim_PonIconoCabeza(kIconos[iIndice]);
  m_iContador = kDuraciones[iIndice];
}

void CIconoTemporal::Run() {
  const int32_t iTomado = m_iContador;
  // Below zero it keeps falling without effect until the next icon; it stops at the floor.
  if (m_iContador > INT32_MIN) --m_iContador;
  if (iTomado == 0 && m_pBicho) m_pBicho->Anim_PonIconoCabeza(0);
}
