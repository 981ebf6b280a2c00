#pragma once
// What a German script soldier keeps while it goes after a hidden shooter or follows footprints.
#include <cstdint>

#include "Juego/Percepcion/EventoPercepcion.h"

class CBicho;

// A shooter lying low or crouching: the place (the shooter, or the corpse he left) with its
// position, the unit whose position the nearest sniper is sent to, and the look counter.
struct TEnemigoAgachado {
  CBicho* pBicho = nullptr;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  CBicho* pLlamada = nullptr;
  int32_t iCuenta = 0;
};
