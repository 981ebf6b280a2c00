#pragma once
// The working data of a German script soldier's fighting reactions: the grenadiers, the gunners
// and the static weapon's operator, the lookout and the sniper sent to a place.
#include <cstdint>

#include "Juego/Mundo/Reacciones.h"
#include "Juego/Unidades/Target.h"

// A grenadier's throw (at a window or at a group): the target, where it throws from or at, a
// counter, and whether a new sighting asked for another throw.
struct TGranadero {
  TTarget target;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t iCuenta = 0;
  uint8_t bOtraVez = 0;  // not saved: a load between two throws walks on instead
};

// A gunner's cannon or an operator's static weapon: the unit (not owned) and its rest angle; what
// the operator fires at now and what he last saw, a counter and whether the weapon points at the
// target.
struct TArmaEstatica {
  CBicho* pArma = nullptr;
  uint32_t aReposo = 0;
  TTarget target;
  TTarget targetVisto;
  int32_t iCuenta = 0;
  uint8_t bAlineado = 0;
};

// A lookout directing his gunner's fire: the enemy he watches, the gunner he commands and the
// mission zone the cannon covers (-1 none), the look and fire counters and the ticks since the
// enemy was last seen.
struct TVigia {
  TTarget target;
  CBicho* pArtillero = nullptr;
  int32_t iZonaCanon = -1;
  int32_t iCuentaMirar = 0;
  int32_t iCuentaDisparo = 0;
  int32_t iTicksSinVer = 0;
};

// A sniper sent to a place: where, and the look round's counter.
struct TFrancoGotoPos {
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t iCuenta = 0;
};
