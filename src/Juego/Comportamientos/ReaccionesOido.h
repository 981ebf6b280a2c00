#pragma once
// What a German script soldier keeps while it answers something heard: a noise it walks to or
// only turns to, an explosion, a shot. Each reaction has its own copy of the place and a counter.
#include <cstdint>

#include "Juego/Mundo/Reacciones.h"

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

