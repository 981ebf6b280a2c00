#pragma once
// The names of the unit messages, in id order (the ids are in GestorVentanas/MensajesBicho.h).
#include <cstdint>

#include "Juego/GestorVentanas/MensajesBicho.h"

// One row of the vocabulary: iFlag is 1 for the dynamic collisions and MSG_DESTRUIR (nothing
// reads it).
struct TEntradaMensaje {
  int32_t iId;
  const char* szNombre;
  int32_t iFlag;
};

// The name of a message; null for an id no row holds (outside 0..215).
const char* GetNombreMensaje(int32_t iId);
// The id of the first row whose name equals the text exactly (case counts); -1 for none.
int32_t IdMensaje(const char* szNombre);
