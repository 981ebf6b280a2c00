#include "Juego/Unidades/AcUsuario.h"

#include "Utils/GrabaCarga.h"

int32_t CAcUsuario::grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    m_bActiva = 0;
    m_pBicho = nullptr;
  }
  if (GrabaCargaCampo(pStream, bGraba, &m_bActiva, 1) != 0) return 1;
  if (!m_bActiva) return 0;
  // A unit that cannot be found reads as null: the owner is then lost.
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0 || (!bGraba && !m_pBicho)) {
    m_pBicho = nullptr;
    m_pComportamiento = nullptr;
    m_bActiva = 0;
    return 1;
  }
  return GrabaCargaCampo(pStream, bGraba, &m_byEstado, 1) != 0 ? 1 : 0;
}
