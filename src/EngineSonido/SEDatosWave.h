#pragma once
// One loaded WAV file: its PCM format and data (the variant of a sound that plays).
#include <cstdint>
#include <vector>

struct SEDatosWave {
  uint32_t m_uFrecuencia = 0;      // samples per second
  uint32_t m_uBitsPorMuestra = 0;  // 8 or 16
  uint32_t m_uCanales = 0;         // 1 or 2
  uint32_t m_uTamDatos = 0;        // PCM bytes to play (cut at the sub-loop end when there is one)
  uint32_t m_uInicioLoop = 0;      // bytes; 0 without a sub-loop
  int32_t m_iCodigo = 0;           // code of the sound it belongs to
  std::vector<uint8_t> m_Datos;    // m_uTamDatos bytes once loaded

  uint32_t AlineamientoBloque() const { return (m_uBitsPorMuestra / 8) * m_uCanales; }

  // Loads `path` (".WAV" added when missing) whole: 0 on success, 1 on failure (logged).
  int Carga(const char* path, int32_t codigo);
  void Libera();
};
