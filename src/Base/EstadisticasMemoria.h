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

// The base services' two timers, read from the platform's monotonic clock (never by world code):
// the seconds since IniciaTimers, and the milliseconds between the last two loop marks. Both
// read 0 until they have what they measure. Main thread only.
void IniciaTimers();
// Once per run of the main loop, by the application manager at the end of its run.
void MarcaFrameTimers();
float GetTiempoTimer();
float GetTiempoTimer2();
