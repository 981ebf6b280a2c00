#pragma once
// What the session layer asks of the running program: the current program tick of the running
// mission, for its log lines (0 outside a mission), and whether every message received is traced
// in the log (the developer mode asks for it). src/Main fills the slots at start-up.
#include <cstdint>

struct TServiciosRed {
  uint32_t (*fnVueltaPrograma)() = nullptr;
  bool (*fnTrazaMensajes)() = nullptr;

  bool Completo() const { return fnVueltaPrograma != nullptr && fnTrazaMensajes != nullptr; }
};
extern TServiciosRed g_ServiciosRed;

// The tick through the slot, 0 without it.
uint32_t VueltaProgramaRed();
// The trace switch through the slot, off without it.
bool TrazaMensajesRed();
