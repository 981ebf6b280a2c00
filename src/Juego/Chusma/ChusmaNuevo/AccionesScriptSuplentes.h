#pragma once
// The scripted allies' script actions by type id, under their registered names.
#include <cstdint>

#include "Juego/Unidades/AcUsuario.h"

// STAND-IN(subsystem 20): an action that answers its type id and keeps the base's neutral
// defaults, until the actions of the scripted allies acting on their own exist.
template <int32_t iTipo>
class ASSuplente final : public CAcScript {
 public:
  int32_t GetTipo() const override { return iTipo; }
};

// The registered class name of an action type (1 ASGoTo ... 7 ASAbrirPuertaInterior), null for
// any other id.
const char* GetNombreAS(int32_t iTipo);
