/*
 * Forwards to the platform clock; a tick rate of zero is how GetPerformanceFrequency recognises
 * that there is no counter.
 */
#include "Utils/FuentesTiempo.h"

#include "Platform/Clock.h"

bool GetPerformanceFrequency(uint64_t* pFrecuencia) {
  if (!pFrecuencia) return false;
  *pFrecuencia = platform::ticks_per_second();
  return *pFrecuencia != 0;
}

bool GetPerformanceCounter(uint64_t* pContador) {
  if (!pContador) return false;
  *pContador = platform::ticks_now();
  return true;
}

void Duerme(uint32_t uMilisegundos) { platform::sleep_ms(uMilisegundos); }
