#pragma once
// The world's own services whose working comes later: each holds the least that the world's
// initialisation, tick and release call (set-up, tick, release), with neutral bodies.
// STAND-IN(subsystem 8): wall stretches.
#include <cstdint>

#include "Base/Lista.h"
#include "Juego/Mundo/Rastros.h"
#include "Juego/Mundo/Reacciones.h"
#include "Juego/Mundo/ZonasAlarma.h"

class CMsb;
class IBicho;

// Wall stretches around avoidable colliders.
class CTramosPared {
 public:
  int32_t Init() { return 0; }
  void Fin() {}
  // The colliders that moved are registered again and their sectors' stretches recomputed.
  void Recalcula() {}
  // A unit entered or left the world's ESQU list.
  void BichoEntraEnEsqu(IBicho*) {}
  void BichoSaleDeEsqu(IBicho*) {}
};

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


