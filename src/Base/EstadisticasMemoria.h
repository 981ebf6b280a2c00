#pragma once
// The allocator's statistics as the developer traces show them, and the base services' two timer
// values. The allocator keeps no counts: the record comes back cleared.
#include <cstdint>

struct TEstadisticasMemoria {
  int32_t lNews = 0;
  int32_t lDeletes = 0;
  int32_t lPunterosSinLiberar = 0;
  int32_t lMaxPunteros = 0;
  uint32_t uBytesActuales = 0;
  uint32_t uBytesMaximos = 0;
  int32_t iBloquesLibres = 0;
  int32_t iBloquesLiberados = 0;
};

// Clears the record (every value 0).
void GetEstadisticasMemoria(TEstadisticasMemoria* pEstadisticas);

// STAND-IN(subsystem 1): the base services keep no timers yet; both read 0.
float GetTiempoTimer();
float GetTiempoTimer2();
