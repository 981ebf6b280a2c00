#pragma once
// What the squad behaviour takes from above its rank, filled at start-up in src/Main.
#include <memory>

#include "Juego/Manejables/GestorDisparadorAliado.h"

struct TServiciosManejables {
  std::unique_ptr<IGestorDisparadorAliado> (*fnCreaGestorDisparadorAliado)() = nullptr;

  bool Completo() const { return fnCreaGestorDisparadorAliado != nullptr; }
};

extern TServiciosManejables g_ServiciosManejables;
