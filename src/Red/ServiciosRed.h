#pragma once
// What the session layer asks of the running program: the current program tick of the running
// mission, for its log lines (0 outside a mission). src/Main fills the slot at start-up.
#include <cstdint>

struct TServiciosRed {
  uint32_t (*fnVueltaPrograma)() = nullptr;

  bool Completo() const { return fnVueltaPrograma != nullptr; }
};
extern TServiciosRed g_ServiciosRed;

// The tick through the slot, 0 without it.
uint32_t VueltaProgramaRed();
