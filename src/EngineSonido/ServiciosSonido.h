#pragma once
// What the sound engine asks of the layers above it (the application manager and the running
// mission). The shell registers the functions at start-up; until then the answers are those of a
// program without a processor check and outside a mission.
#include <cstdint>

struct ServiciosSonido {
  // Processor-check state of the application manager: 0 none, 1 running, 2 just ended, 3 after.
  int32_t (*pEstadoChequeoProcesador)() = nullptr;
  // Program-loop counter of the running mission (0 outside a mission).
  int32_t (*pVueltaPrograma)() = nullptr;
};

void SERegistraServicios(const ServiciosSonido& servicios);
// True while the processor check runs or has just ended: no sound may start then.
bool SEChequeoProcesadorEnCurso();
int32_t SEVueltaPrograma();
