/*
 * Steps one file-local state word per draw, so each caller shifts what the others get next.
 */
#include "EngineGrafico/AleatorioEfectos.h"

namespace {
uint32_t g_uEstado = 1;
}

int32_t AleatorioEfectos() {
  g_uEstado = g_uEstado * 214013u + 2531011u;
  return static_cast<int32_t>((g_uEstado >> 16) & 0x7FFFu);
}

void ReiniciaAleatorioEfectos() { g_uEstado = 1; }
