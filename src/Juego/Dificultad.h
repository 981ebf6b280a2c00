#pragma once
// The difficulty levels by name and text, over the one level store (Base/Msb/NivelDificultad.h):
// 0 FACIL, 1 NORMAL, 2 DIFICIL, with the global text table's ids DIFF, DIFN, DIFD.
#include <cstdint>

#include "Base/Msb/NivelDificultad.h"

// "FACIL", "NORMAL", "DIFICIL"; "DESCONOCIDO" above 2.
const char* GetNombreNivelDificultad(uint32_t uNivel);
// The global text table's text of the level (null above 2 or without a table).
const char* GetTextoNivelDificultad(uint32_t uNivel);
// The level's text id packed as a four-character code; 0 above 2.
uint32_t GetIdTextoNivelDificultad(uint32_t uNivel);
// The current profile's level becomes the current level (nothing without a game manager or a
// profile; a level above 2 is refused as SetNivelDificultad refuses it).
void SincronizaNivelDificultad();
