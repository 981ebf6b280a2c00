/*
 * Keeps sets of seen, true and known bits that notes update and state queries read, while the
 * iteration walks the seen bits from lowest to highest.
 */
#include "Juego/Animacion/CuentaBanderas.h"

uint32_t CuentaBanderas::Anota(uint32_t uBits, int32_t iTipo) {
  switch (iTipo) {
    case NOTA_CIERTA: m_uCiertos |= uBits, m_uConocidos |= uBits; break;
    case NOTA_FALSA: m_uCiertos &= ~uBits, m_uConocidos |= uBits; break;
    case NOTA_DUDOSA: m_uConocidos &= ~uBits; break;
    default: return m_uNotas;
  }
  m_uVistos |= uBits;
  return ++m_uNotas;
}

// One known bit in the mask is enough for an answer: if bit 0 is known true and bit 1 known false,
// mask 3 gives CIERTO.
int32_t CuentaBanderas::EstadoDe(uint32_t uMascara) const {
  if (!(m_uConocidos & uMascara)) return SIN_RESPUESTA;
  return (m_uCiertos & uMascara) ? CIERTO : FALSO;
}

bool CuentaBanderas::BuscaDesde(int32_t iDesde) {
  for (int32_t i = iDesde < 0 ? 0 : iDesde; i < 32; ++i)
    if (m_uVistos & (1u << i)) {
      m_iIndice = i;
      m_uMascara = 1u << i;
      return true;
    }
  return false;
}

void CuentaBanderas::Empieza() {
  m_bIterando = 1;
  m_uVisitados = 0;
  if (m_uNotas != 0 && !BuscaDesde(0)) m_iIndice = 0;
}

void CuentaBanderas::Siguiente() {
  ++m_uVisitados;
  ++m_iIndice;
  BuscaDesde(m_iIndice);
}
