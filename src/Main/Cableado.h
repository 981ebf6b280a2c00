#pragma once
// The one place where the program fills the services a lower layer asks of a higher one. Every
// such service is a struct of plain function pointers (or of interface pointers) declared by the
// lower layer, with one global of it and a Completo() that says whether every slot is filled;
// callers test each slot for null. Only this wiring fills them, once, at the start of the
// program, with functions that reach the current program objects through their globals (a
// missing object gives the slot's documented default answer), so the order in which objects
// are created later does not matter.
#include <cstdint>
#include <span>

// Fills every slot. Called first thing by the program entry; tests call it to run the wiring.
void ConectaServicios();
// Empties every slot again (the program's end; tests).
void DesconectaServicios();

// A services struct as the wiring knows it, for the check that start-up filled every slot.
struct TServicioCableado {
  const char* szNombre;  // its global, e.g. "g_ServiciosSonido"
  bool (*fnCompleto)();
  void (*fnVacia)();  // every slot back to null
  // The subsystem whose code will fill the still empty slots (0: the wiring fills all of them now).
  int32_t iSubsistemaPendiente;
};
std::span<const TServicioCableado> ServiciosCableados();
