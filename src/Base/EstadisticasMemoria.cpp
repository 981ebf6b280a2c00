/*
 * Measures time since a start point and between frame marks, both kept as raw ticks in s_Timers
 * and converted by Segundos. IniciaTimers also forgets earlier marks, so GetTiempoTimer2 reads 0
 * until two new ones have been made.
 */
#include "Base/EstadisticasMemoria.h"

#include "Platform/Clock.h"

namespace {

struct TTimers {
  bool bIniciados = false, bMarcado = false;
  uint64_t uInicio = 0;       // ticks at IniciaTimers
  uint64_t uUltimaMarca = 0;  // ticks at the last frame mark
  float fMsFrame = 0.0f;      // between the last two marks
};
TTimers s_Timers;

float Segundos(uint64_t uTicks) {
  const uint64_t uPorSegundo = platform::ticks_per_second();
  return uPorSegundo ? float(double(uTicks) / double(uPorSegundo)) : 0.0f;
}

}  // namespace

void GetEstadisticasMemoria(TEstadisticasMemoria* pEstadisticas) {
  if (pEstadisticas) *pEstadisticas = TEstadisticasMemoria{};
}

void IniciaTimers() {
  s_Timers = TTimers{};
  s_Timers.bIniciados = true;
  s_Timers.uInicio = platform::ticks_now();
}

void MarcaFrameTimers() {
  const uint64_t uAhora = platform::ticks_now();
  // The first mark has no predecessor and only stores its time. At 1,000,000 ticks per second,
  // marks 20,000 ticks apart give 20 ms.
  if (s_Timers.bMarcado) s_Timers.fMsFrame = Segundos(uAhora - s_Timers.uUltimaMarca) * 1000.0f;
  s_Timers.bMarcado = true;
  s_Timers.uUltimaMarca = uAhora;
}

float GetTiempoTimer() { return s_Timers.bIniciados ? Segundos(platform::ticks_now() - s_Timers.uInicio) : 0.0f; }
float GetTiempoTimer2() { return s_Timers.fMsFrame; }
