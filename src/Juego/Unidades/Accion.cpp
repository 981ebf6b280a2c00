#include "Juego/Unidades/Accion.h"

#include "Utils/GrabaCarga.h"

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
