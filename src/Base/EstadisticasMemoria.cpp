#include "Base/EstadisticasMemoria.h"

void GetEstadisticasMemoria(TEstadisticasMemoria* pEstadisticas) {
  if (pEstadisticas) *pEstadisticas = TEstadisticasMemoria{};
}

float GetTiempoTimer() { return 0.0f; }
float GetTiempoTimer2() { return 0.0f; }
