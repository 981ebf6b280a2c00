/*
 * Owns plain heap arrays: integer lists, arrays of such lists and a pair of pixel buffers. Each
 * allocating method first releases what it held and reports failure through its result instead of
 * throwing.
 */
#include "EngineGrafico/ListasEnteros.h"

#include <initializer_list>
#include <new>

int32_t* GEListaEnteros::Asigna(int32_t n) {
  Libera();
  if (n <= 0) return nullptr;
  m_pValores = new (std::nothrow) int32_t[static_cast<uint32_t>(n)];
  // A failed allocation keeps no count, so nothing walks values that are not there.
  m_iNum = m_pValores ? n : 0;
  return m_pValores;
}

void GEListaEnteros::Libera() {
  delete[] m_pValores;
  m_pValores = nullptr;
  m_iNum = 0;
}

bool GEListasEnteros::Asigna(uint32_t n, int32_t m) {
  Libera();
  if (n == 0) return true;
  m_pListas = new (std::nothrow) GEListaEnteros[n];
  if (!m_pListas) return false;
  m_uNum = n;
  bool ok = true;
  for (uint32_t i = 0; i < n; ++i)
    if (m > 0 && !m_pListas[i].Asigna(m)) ok = false;
  return ok;
}

void GEListasEnteros::Libera() {
  // delete[] releases every list, last first.
  delete[] m_pListas;
  m_pListas = nullptr;
  m_uNum = 0;
}

bool GEParBuffers::Crea() {
  Libera();
  m_pBufferA = new (std::nothrow) uint16_t[PIXELES_BUFFER];
  m_pBufferB = new (std::nothrow) uint16_t[PIXELES_BUFFER];
  // Set before the check because Libera does nothing while it is false, and a single successful
  // buffer would then leak.
  m_bEnUso = true;
  m_bConvertido = false;
  if (m_pBufferA && m_pBufferB) return true;
  Libera();
  return false;
}

void GEParBuffers::Libera() {
  if (!m_bEnUso) return;
  delete[] m_pBufferA;
  delete[] m_pBufferB;
  m_pBufferA = m_pBufferB = nullptr;
  m_bEnUso = false;
}

int32_t GEParBuffers::ConvierteA555() {
  if (!m_bEnUso || m_bConvertido) return 0;
  // Keeps a second call from shifting the same pixels again. Green loses its lowest bit: 0xFFFF
  // becomes 0x7FFF and 0xF800 becomes 0x7C00.
  m_bConvertido = true;
  for (uint16_t* b : {m_pBufferA, m_pBufferB})
    if (b)
      for (uint32_t i = 0; i < PIXELES_BUFFER; ++i) b[i] = static_cast<uint16_t>(((b[i] >> 1) & 0x7FE0u) | (b[i] & 0x1Fu));
  return 0;
}
