#pragma once
// The world's own services whose working comes later: each holds the least that the world's
// initialisation, tick and release call (set-up, tick, release), with neutral bodies.
// STAND-IN(subsystem 8): wall stretches, target sharing.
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

// Target sharing among the scripted allies' groups (one per program).
class RepartoObjetivos {
 public:
  // Switches it on (its group list emptied) unless it is on already.
  void Init() { m_bActivo = 1; }
  bool EstaActivo() const { return m_bActivo != 0; }
  // Stale targets dropped, report marks cleared; allies without a report sent to shared targets.
  void FaseUno() {}
  void FaseDos() {}
  void Libera() { m_bActivo = 0; }

  uint8_t m_bActivo = 0;
};
extern RepartoObjetivos g_RepartoObjetivos;


