#pragma once
// Services the world creates and calls whose working lives elsewhere: the wall stretches (their
// own header) and the target sharing among allied groups (filled by the units).
#include <cstdint>

#include "Base/Lista.h"
#include "Juego/Mundo/Rastros.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/Reacciones.h"
#include "Juego/Mundo/ZonasAlarma.h"

class CMsb;
class IBicho;

// Target sharing among the scripted allies' groups lives with the units; the world switches it
// on and off, runs its two phases around the units' run and tells it of units that go.
struct TServiciosReparto {
  void (*fnInit)() = nullptr;
  void (*fnLibera)() = nullptr;
  void (*fnFaseUno)() = nullptr;
  void (*fnFaseDos)() = nullptr;
  void (*fnQuitaBicho)(const IBicho*) = nullptr;
  bool Completo() const { return fnInit && fnLibera && fnFaseUno && fnFaseDos && fnQuitaBicho; }
};
extern TServiciosReparto g_ServiciosReparto;


