/*
 * Turns a text into a seed, steps that seed for each number drawn, and saves or restores the
 * state, so a loaded generator continues the same sequence.
 */
#include "Utils/Aleatorio.h"

#include "Utils/GrabaCarga.h"
#include "Utils/GrabaCarga_local.h"

int32_t CAleatorio::SeedFromString(const char* szTexto) {
  // A null or empty text leaves exactly this seed.
  m_uSemilla = SEMILLA_BASE;
  for (const char* p = szTexto; p && *p; ++p) {
    // Signed on every target: plain char is unsigned on some of them.
    uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*p)));
    // Wraps modulo 2^32; "A" gives 0x34567841 ^ 0x12345678 = 0x26622E39.
    m_uSemilla = (m_uSemilla * 256u + c) ^ SEMILLA_BASE;
  }
  m_bInicializado = true;
  return 0;
}

int32_t CAleatorio::NextRandom() {
  m_uSemilla = m_uSemilla * 214013u + 2531011u;
  // Returns bits 16 to 30, as the low bits of such a generator repeat soonest; seed 0 gives 38
  // first.
  return static_cast<int32_t>((m_uSemilla >> 16) & 0x7FFF);
}

// A failed load leaves the generator as it was.
int32_t CAleatorio::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  uint8_t byInicializado = m_bInicializado ? 1 : 0;
  auto semilla = static_cast<int32_t>(m_uSemilla);
  auto segunda = static_cast<int32_t>(m_uSegundaPalabra);
  if (GrabaCargaCampo(pStream, bGraba, &byInicializado, 1)) return 1;
  // With the flag clear the stream holds no words, and a load keeps the current ones.
  if (byInicializado && (grabacarga_detail::GrabaCargaI32(bGraba, &semilla, pStream) ||
                         grabacarga_detail::GrabaCargaI32(bGraba, &segunda, pStream)))
    return 1;
  if (bGraba) return 0;
  m_bInicializado = byInicializado != 0;
  m_uSemilla = static_cast<uint32_t>(semilla);
  m_uSegundaPalabra = static_cast<uint32_t>(segunda);
  return 0;
}
