#include "EngineGrafico/Agua.h"

#include <new>

bool GEMascaraAgua::Reserva(uint32_t w, uint32_t h, uint32_t uBytes) {
  Libera();
  m_pOffsets.reset(new (std::nothrow) uint32_t[h > 0 ? h : 1]());
  m_pFilas.reset(new (std::nothrow) uint8_t[uBytes > 0 ? uBytes : 1]());
  if (!m_pOffsets || !m_pFilas) {
    Libera();
    return false;
  }
  m_uAncho = w, m_uAlto = h, m_uBytes = uBytes;
  return true;
}

void GEMascaraAgua::Libera() {
  m_pOffsets.reset();
  m_pFilas.reset();
  m_uAlto = m_uBytes = 0;
  GEGrafico::Libera();
}
