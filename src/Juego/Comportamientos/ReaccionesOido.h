#pragma once
// What a German script soldier keeps while it answers something heard: a noise it walks to or
// only turns to, an explosion, a shot. Each reaction has its own copy of the place and a counter.
#include <cstdint>

#include "Juego/Mundo/Reacciones.h"
#include "Juego/Unidades/Target.h"

struct TReaccionesOido {
  // Walking to a noise.
  TInfoReaccion sonido;
  int32_t iCuentaSonido = 0;
  uint8_t bEncarado = 0;
  uint8_t bEsperandoPostura = 0;
  // Only turning to a noise.
  TDescriptorPos posEncarando = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t iCuentaEncarando = 0;
  // An explosion.
  TInfoReaccion explosion;
  int32_t iCuentaExplosion = 0;
  // A shot.
  TDescriptorPos posDisparo = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t iCuentaDisparo = 0;
};

// What a grenadier attacking a group in the open keeps: the target, where it throws from or at,
// a counter, and whether a new sighting asked for another throw.
struct TGranaderoGrupo {
  TTarget target;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t iCuenta = 0;
  uint8_t bOtraVez = 0;  // not saved: a load between two throws walks on instead
};
