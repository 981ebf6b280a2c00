#pragma once
// Small questions the German script soldier's reactions all ask: of its shooter, of a unit's
// life and of distances.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Unidades/Bicho.h"
#include "Base/Distancias.h"

namespace aleman {

// Executing, holstering or drawing.
inline bool DisparadorOcupado(const GestorDisparador& d) {
  const uint32_t e = d.GetEstado();
  return e == GestorDisparador::ST_EJECUTANDO || e == GestorDisparador::ST_EJEC_ENFUNDA ||
         e == GestorDisparador::ST_EJEC_DESENFUNDA;
}

inline bool MuertoOMuriendo(const CBicho* p) {
  return p && (p->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) != 0;
}

using ::Distancia2;

}  // namespace aleman
