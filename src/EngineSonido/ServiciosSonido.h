#pragma once
// What the sound engine asks of the layers above it (the application manager and the running
// mission). src/Main fills the slots at start-up; a null slot answers as a program without a
// processor check and outside a mission.
#include <cstdint>

struct TServiciosSonido {
  // Processor-check state of the application manager: 0 none, 1 running, 2 just ended, 3 after.
  int32_t (*fnEstadoChequeoProcesador)() = nullptr;
  // Program-loop counter of the running mission (0 outside a mission).
  int32_t (*fnVueltaPrograma)() = nullptr;

  bool Completo() const { return fnEstadoChequeoProcesador && fnVueltaPrograma; }
};
extern TServiciosSonido g_ServiciosSonido;

// True while the processor check runs or has just ended: no sound may start then.
bool SEChequeoProcesadorEnCurso();
int32_t SEVueltaPrograma();
