#pragma once
// The deterministic random-number generator: a linear congruential generator seeded from a name.
// Each owner keeps its own instance; the same name gives the same numbers on every target.
#include <cstdint>

class CStreamGrabacarga;

class CAleatorio {
 public:
  static constexpr uint32_t SEMILLA_BASE = 0x12345678;

  // seed = (seed * 256 + c) ^ 0x12345678 for each character taken as a signed byte. 0.
  int32_t SeedFromString(const char* szTexto);
  // 0 ... 32767.
  int32_t NextRandom();
  static int32_t GetMaxRandom() { return 0x7FFF; }
  void Reset() { m_bInicializado = false; }
  // Called before the state is read back from a saved game.
  void PreLoad() {}
  // Saves (bGraba non-zero) or loads the state: a byte initialised, then, when it is set, the
  // seed and the second word (u32 each, little-endian). Loading restores the flag and, when it is
  // set, both words. 0, or 1 when the stream fails (its error flag is then set).
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream);

  bool m_bInicializado = false;
  uint32_t m_uSemilla = 0;
  // Saved with the seed: 0 in new generators, kept as a saved game gives it.
  uint32_t m_uSegundaPalabra = 0;
};
