#pragma once
// Two small value types other subsystems hold directly: a counted array of 32-bit integers (and
// an array of such lists), and the pair of 16-bit picture buffers of a streamed picture entry.
#include <cstdint>

class GEListaEnteros {
 public:
  GEListaEnteros() = default;
  ~GEListaEnteros() { Libera(); }
  GEListaEnteros(const GEListaEnteros&) = delete;
  GEListaEnteros& operator=(const GEListaEnteros&) = delete;

  // Frees the old values and allocates n (contents undefined). A failed allocation leaves no
  // values and a count of 0. Returns the values (null for n = 0 or a failure).
  int32_t* Asigna(int32_t n);
  void Libera();

  int32_t m_iNum = 0;
  int32_t* m_pValores = nullptr;  // owned
};

class GEListasEnteros {
 public:
  GEListasEnteros() = default;
  ~GEListasEnteros() { Libera(); }
  GEListasEnteros(const GEListasEnteros&) = delete;
  GEListasEnteros& operator=(const GEListasEnteros&) = delete;

  // n lists of m values each; false when an allocation failed (the lists made so far stay).
  bool Asigna(uint32_t n, int32_t m);
  void Libera();

  uint32_t m_uNum = 0;
  GEListaEnteros* m_pListas = nullptr;  // owned array
};

class GEParBuffers {
 public:
  static constexpr uint32_t PIXELES_BUFFER = 262144;

  GEParBuffers() = default;
  ~GEParBuffers() { Libera(); }
  GEParBuffers(const GEParBuffers&) = delete;
  GEParBuffers& operator=(const GEParBuffers&) = delete;

  // Both buffers of PIXELES_BUFFER pixels; false when they cannot be had (none is kept).
  bool Crea();
  void Libera();
  // Once per pair: every pixel of both buffers from 5-6-5 to 5-5-5. 0.
  int32_t ConvierteA555();

  bool m_bEnUso = false;
  bool m_bConvertido = false;
  uint16_t* m_pBufferA = nullptr;  // owned
  uint16_t* m_pBufferB = nullptr;  // owned
};
