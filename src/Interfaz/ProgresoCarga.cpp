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
