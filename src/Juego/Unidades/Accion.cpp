#include "Juego/Unidades/Accion.h"

#include "Utils/GrabaCarga.h"

int32_t Accion::Init(const CMsb* /*pRegistro*/) {
  Libera();
  m_pBicho = nullptr;
  m_bValido = 1;
  return 0;
}

uint8_t Accion::Libera() {
  const uint8_t b = m_bValido;
  m_bValido = 0;
  return b;
}

int32_t Accion::SetPropietario(CBicho* pBicho) {
  if (m_pBicho) return 1;
  m_pBicho = pBicho;
  return 0;
}

int32_t Accion::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_pBicho = nullptr;
  if (GrabaCargaCampo(pStream, bGraba, &m_bValido, 1) != 0) {
    m_bValido = 0;
    return 1;
  }
  if (!m_bValido) return 0;
  // A unit that cannot be found reads as null: the owner is then lost.
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0 || (!bGraba && !m_pBicho)) {
    m_bValido = 0;
    return 1;
  }
  return 0;
}
