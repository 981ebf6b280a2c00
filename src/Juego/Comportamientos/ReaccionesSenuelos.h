#pragma once
// What a German script soldier keeps while he falls for one of the squad's lures: a packet of
// tobacco, the dog, a noisy decoy doll.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Mundo/Reacciones.h"
#include "Juego/Unidades/Target.h"

class CBicho;

// The packet, the tick counter, the pick-up countdown (to the time mark of the pick-up) and the
// smoking phase (0 none, 1 start, 2 middle, 3 end).
struct TTabacoAtendido {
  CBicho* pTabaco = nullptr;
  int32_t iCuenta = 0;
  int32_t iCuentaCoger = 0;
  int32_t iFase = 0;
};

// The dog stared at and the staring counter.
struct TPerroAtendido {
  TTarget target;
  int32_t iCuenta = 0;
};

// The decoy's sound record, the wait counter, the facing and searching flags; the decoys this
// soldier attended, the place of the last one and whether he ignores them from now on.
struct TSenueloAtendido {
  TInfoReaccion sonido;
  int32_t iCuenta = 0;
  uint8_t bEncarado = 0;
  uint8_t bBuscando = 0;
  TDescriptorPos posUltimo = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint8_t bIgnorar = 0;
  int32_t iVeces = 0;
};
