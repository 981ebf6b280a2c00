/*
 * Keeps one position for both reading and writing over memory that is copied, adopted, new or
 * borrowed. Set must come first, since without data every read and write fails. A failed access
 * raises a flag that only the next Set clears, so a caller can run a whole sequence and test
 * HayError once at the end.
 */
#include "Base/BufferBytes.h"

#include <cstring>
#include <new>

#include "Base/Log.h"

namespace {
// What a failed LeePuntero hands out: reads of a refused message see zeros (and "" for strings).
const uint8_t s_aCeros[4096] = {};
}  // namespace

int CBufferBytes::Set(uint32_t n, const void* pFuente, int32_t iModo) {
  // The old memory goes first, so pFuente must not point into memory this buffer owns.
  Libera();
  m_bPropio = true;
  m_uTam = n;
  m_uPosicion = 0;
  m_uUsado = 0;
  m_bError = false;
  switch (iModo) {
    case MODO_COPIA:
      if (n > 0 && pFuente) m_pDatos = new (std::nothrow) uint8_t[n];
      if (m_pDatos) std::memcpy(m_pDatos, pFuente, n);
      m_uUsado = n;
      break;
    case MODO_ADOPTA:
      m_pDatos = static_cast<uint8_t*>(const_cast<void*>(pFuente));
      m_uUsado = n;
      break;
    case MODO_NUEVO:
      if (n > 0) m_pDatos = new (std::nothrow) uint8_t[n];
      break;
    case MODO_PRESTADO:
      m_pDatos = static_cast<uint8_t*>(const_cast<void*>(pFuente));
      m_bPropio = false;
      m_uUsado = n;
      break;
    default:
      break;
  }
  // A zero size in the copy and new modes also ends here and returns 1. The zeroed sizes make
  // later accesses fail their bounds check.
  if (!m_pDatos) {
    m_uTam = m_uUsado = 0;
    return 1;
  }
  return 0;
}

bool CBufferBytes::LongCadena(uint32_t& n) const {
  if (!m_pDatos || m_uPosicion >= m_uTam) return false;  // no NUL before the size
  const void* pNul = std::memchr(m_pDatos + m_uPosicion, 0, m_uTam - m_uPosicion);
  if (!pNul) return false;
  n = static_cast<uint32_t>(static_cast<const uint8_t*>(pNul) - (m_pDatos + m_uPosicion)) + 1;
  return true;
}

void CBufferBytes::Lee(void* pDestino, uint32_t n, bool bSalta, uint32_t tamDestino) {
  const bool bCadena = n == 0;
  // LongCadena stores the string's length with its NUL in n ("abc" gives 4), so the copy and the
  // advance below serve both cases.
  bool bBien = bCadena ? LongCadena(n) : Cabe(n);
  if (bBien && bCadena && !bSalta) {
    ASSERTGLOG(tamDestino > 0, "CBufferBytes::Lee de una cadena sin tama\xF1o de destino");
    if (n > tamDestino) bBien = false;
  }
  if (!bBien) {
    m_bError = true;
    if (!bSalta && pDestino) {
      if (bCadena) {
        *static_cast<uint8_t*>(pDestino) = 0;
      } else {
        std::memset(pDestino, 0, n);
      }
    }
    return;
  }
  if (!bSalta && pDestino && n > 0) std::memcpy(pDestino, m_pDatos + m_uPosicion, n);
  m_uPosicion += n;
}

const uint8_t* CBufferBytes::LeePunteroAparte(uint32_t n) {
  const bool bBien = n == 0 ? LongCadena(n) : Cabe(n);
  if (!bBien || !m_pDatos) {
    m_bError = true;
    // For a string without a NUL n is still 0 here, so the caller gets the zeros and reads an
    // empty string.
    return n <= sizeof s_aCeros ? s_aCeros : nullptr;
  }
  const uint8_t* p = m_pDatos + m_uPosicion;
  m_uPosicion += n;
  return p;
}

uint32_t CBufferBytes::Escribe(const void* pFuente, uint32_t n) {
  if (n == 0) {
    const size_t longitud = pFuente ? std::strlen(static_cast<const char*>(pFuente)) + 1 : 0;
    if (longitud == 0 || longitud > UINT32_MAX) {
      m_bError = true;
      return m_uPosicion;
    }
    n = static_cast<uint32_t>(longitud);
  }
  if (!m_pDatos || !pFuente || !Cabe(n)) {
    m_bError = true;
    return m_uPosicion;
  }
  std::memcpy(m_pDatos + m_uPosicion, pFuente, n);
  m_uPosicion += n;
  // Overwriting the start of copied data leaves the used count at the full size; writing into new
  // memory raises it.
  if (m_uPosicion > m_uUsado) m_uUsado = m_uPosicion;
  return m_uPosicion;
}

void CBufferBytes::Libera() {
  if (m_bPropio) delete[] m_pDatos;
  m_pDatos = nullptr;
  m_bPropio = false;
  m_uTam = m_uPosicion = m_uUsado = 0;
}
