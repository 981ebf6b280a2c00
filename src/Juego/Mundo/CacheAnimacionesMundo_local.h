#pragma once
// The world's animation cache, made the same way by the world's set-up and by a load.
#include "EngineGrafico/Animacion/AnimCache.h"
#include "Juego/Mundo/ReservaMundo.h"

// A new cache over the sprite and 3D-animation folders, or null when it cannot be made.
inline GEAnimCache* CreaCacheAnimacionesMundo() {
  GEAnimCache* p = NuevoMundo<GEAnimCache>();
  if (p && p->Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\") != 0) {
    delete p;
    return nullptr;
  }
  return p;
}
