#pragma once
// The load-progress display shown while a mission loads.
// STAND-IN(subsystem 24): only the percentage of the current phase; nothing is drawn.
#include <cstdint>

class CProgresoCarga {
 public:
  // Clears the phases. Always 0.
  int32_t Init();
  // Within the current phase, the progress in percent (clamped to 0..100).
  void SetPorcentaje(int32_t iPorcentaje);
  void Libera();
  int32_t GetPorcentaje() const { return m_iPorcentaje; }

 private:
  int32_t m_iPorcentaje = 0;
};

extern CProgresoCarga* g_pProgresoCarga;
