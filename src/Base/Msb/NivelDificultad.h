#pragma once
// The current difficulty level, read by per-difficulty MSB values. The mission logic sets it from
// the player's profile; until then it is NORMAL.
#include <cstdint>

enum : uint32_t { FACIL = 0, NORMAL = 1, DIFICIL = 2, CANT_NIVELES_DIFICULTAD = 3 };

uint32_t GetNivelDificultad();
// A level of 3 or more raises a non-fatal assertion and changes nothing.
void SetNivelDificultad(uint32_t uNivel);
// The level of a level name ("FACIL", "NORMAL", "DIFICIL", compared without regard to case); an
// unknown name raises a non-fatal assertion and gives NORMAL.
uint32_t GetNivelDificultadPorNombre(const char* szNombre);
