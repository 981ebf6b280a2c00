#include "Utils/Aleatorio.h"

int32_t CAleatorio::SeedFromString(const char* szTexto) {
  m_uSemilla = SEMILLA_BASE;
  for (const char* p = szTexto; p && *p; ++p) {
    // Signed on every target: plain char is unsigned on some of them.
    uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*p)));
    m_uSemilla = (m_uSemilla * 256u + c) ^ SEMILLA_BASE;
  }
  m_bInicializado = true;
  return 0;
}

int32_t CAleatorio::NextRandom() {
  m_uSemilla = m_uSemilla * 214013u + 2531011u;
  return static_cast<int32_t>((m_uSemilla >> 16) & 0x7FFF);
}
