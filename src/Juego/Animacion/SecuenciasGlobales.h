#pragma once
// The vocabulary of animation sequences: every sequence a unit can play is named by one of 614
// fixed words, and its position in the table is its global sequence id (0 to 613; -1: none).
// Game code asks for sequences by id only: each module keeps the ids it needs in SEC_<name>
// globals (declared below for the whole vocabulary), so no name is compared while the game runs.
#include <cstdint>

#include "Juego/Animacion/ListaSecuencias.h"

constexpr int32_t NUM_SECUENCIAS_GLOBALES = 614;

// SEC_<name>: the id of each vocabulary word, fixed at build time.
#define VELTA_DECLARA_SEC(n) extern const int32_t SEC_##n;
VELTA_SECUENCIAS_GLOBALES(VELTA_DECLARA_SEC)
#undef VELTA_DECLARA_SEC

// The id of a name (ASCII case ignored, linear search), or -1; with bReporta, an absent name is
// reported to the animation problem log as kind 6.
int32_t FindGlobalSequence(const char* szNombre, bool bReporta);
// The table's name of an id, or null outside 0..613.
const char* GetGlobalSequenceName(int32_t iId);
