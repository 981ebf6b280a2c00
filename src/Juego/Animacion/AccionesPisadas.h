#pragma once
// The two footprint actions of a unit's action list, under their registry names.
// STAND-IN(subsystem 12): leaving the footprints and their own saved data come with unit
// animation; until then they save what every action saves.
#include "Juego/Unidades/Accion.h"

// Leaves logical footprints (the ones that trails follow).
class Ac_DejarPisadasLogicas : public Accion {
 public:
  ~Ac_DejarPisadasLogicas() override { Libera(); }
};

// Leaves drawn footprints on the ground.
class Ac_DejarPisadasGraficas : public Accion {
 public:
  ~Ac_DejarPisadasGraficas() override { Libera(); }
};
