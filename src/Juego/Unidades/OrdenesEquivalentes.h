#pragma once
// Whether a user order repeats the one queued before it for the same squad member, so that the
// older one can be dropped. Only the new order's verb picks the comparison rule.
#include <cstdint>

#include "Juego/Unidades/OrdenUsuario.h"

enum class TReglaEquivalencia : uint8_t {
  NUNCA = 0,
  SIEMPRE,
  MISMO_BICHO,        // the first words name the same unit
  MISMO_SITIO,        // both begin with a place on one sector map, at most 5 units apart
  MISMO_TEXTO,        // the first 32 bytes of the unions are equal
  MISMO_BICHO_SITIO,  // the same unit, then the same place
};

// The rule of a verb; NUNCA outside 0..266.
TReglaEquivalencia ReglaEquivalencia(int32_t iVerbo);
bool OrdenesEquivalentes(const TOrdenUsuario& anterior, const TOrdenUsuario& nueva);
