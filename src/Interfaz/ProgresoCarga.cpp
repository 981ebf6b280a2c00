#include "Interfaz/ProgresoCarga.h"

CProgresoCarga* g_pProgresoCarga = nullptr;

int32_t CProgresoCarga::Init() {
  m_iPorcentaje = 0;
  return 0;
}

void CProgresoCarga::SetPorcentaje(int32_t iPorcentaje) {
  m_iPorcentaje = iPorcentaje < 0 ? 0 : (iPorcentaje > 100 ? 100 : iPorcentaje);
}

void CProgresoCarga::Libera() { m_iPorcentaje = 0; }

void CProgresoCarga::Inicia(int32_t iModo) {
  m_bActivo = true;
  m_iModo = iModo, m_iFase = m_iPaso = 0;
  m_iPorcentaje = 0;
}

void CProgresoCarga::SetPaso(int32_t iFase, int32_t iPaso) {
  m_iFase = iFase, m_iPaso = iPaso;
  m_iPorcentaje = 0;
}

void CProgresoCarga::Fin() { m_bActivo = false; }
