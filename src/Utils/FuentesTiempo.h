#pragma once
// The high-resolution time source and sleeping, in the shape the profiler and the pacing expect.
#include <cstdint>

// Counter ticks per second; false when there is no counter.
bool GetPerformanceFrequency(uint64_t* pFrecuencia);
// The counter's current value; false when there is no counter.
bool GetPerformanceCounter(uint64_t* pContador);
void Duerme(uint32_t uMilisegundos);
