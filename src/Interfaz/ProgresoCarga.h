#pragma once
// The load-progress display shown while a mission loads.
// STAND-IN(subsystem 24): only the percentage of the current phase; nothing is drawn.
#include <cstdint>

class CProgresoCarga {
 public:
  // Clears the phases. Always 0.
  int32_t Init();
  // The display of one load in its mode (0: a mission start), then the steps of its phases, then
  // its end.
  void Inicia(int32_t iModo);
  void SetPaso(int32_t iFase, int32_t iPaso);
  void Fin();
  bool EstaActivo() const { return m_bActivo; }
  int32_t GetModo() const { return m_iModo; }
  int32_t GetFase() const { return m_iFase; }
  int32_t GetPaso() const { return m_iPaso; }
  // Within the current phase, the progress in percent (clamped to 0..100).
  void SetPorcentaje(int32_t iPorcentaje);
  void Libera();
  int32_t GetPorcentaje() const { return m_iPorcentaje; }

 private:
  int32_t m_iPorcentaje = 0;
  bool m_bActivo = false;
  int32_t m_iModo = 0, m_iFase = 0, m_iPaso = 0;
};

extern CProgresoCarga* g_pProgresoCarga;
