#include "Base/Msb/BufferTexto.h"

#include <cstring>
#include <new>

void CBufferTexto::Reset() {
  // A buffer of one block is kept: the tokenizer resets its buffer for every comment it keeps.
  if (!m_pBuffer || m_uCapacidad != TAM_BLOQUE) {
    m_pBuffer.reset(new (std::nothrow) char[TAM_BLOQUE]);
    m_uCapacidad = m_pBuffer ? TAM_BLOQUE : 0;
  }
  m_uLongitud = 0;
  if (m_pBuffer) m_pBuffer[0] = '\0';
}

int CBufferTexto::Crece() {
  // Doubling keeps long expansions linear; small texts still grow by one block.
  uint64_t nueva = uint64_t(m_uCapacidad) + (m_uCapacidad > TAM_BLOQUE ? m_uCapacidad : TAM_BLOQUE);
  if (nueva > UINT32_MAX) return 1;
  std::unique_ptr<char[]> p(new (std::nothrow) char[nueva]);
  if (!p) return 1;
  if (m_pBuffer) std::memcpy(p.get(), m_pBuffer.get(), m_uLongitud + 1);
  else p[0] = '\0';
  m_pBuffer = std::move(p);
  m_uCapacidad = static_cast<uint32_t>(nueva);
  return 0;
}

bool CBufferTexto::Reserva(size_t n) {
  while (uint64_t(m_uLongitud) + n >= m_uCapacidad)
    if (Crece()) return false;
  return true;
}

void CBufferTexto::Anade(char c) {
  if (!Reserva(1)) return;
  m_pBuffer[m_uLongitud++] = c;
  m_pBuffer[m_uLongitud] = '\0';
}

void CBufferTexto::Anade(const char* datos, size_t n) {
  if (!Reserva(n)) return;
  std::memcpy(m_pBuffer.get() + m_uLongitud, datos, n);
  m_uLongitud += static_cast<uint32_t>(n);
  m_pBuffer[m_uLongitud] = '\0';
}

void CBufferTexto::Anade(const char* texto) { Anade(texto, std::strlen(texto)); }
