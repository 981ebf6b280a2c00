#pragma once
// The suit and rank names of the mission data as numbers: the suit types TRAJENIEVE 0 ..
// NINGUNTRAJE 5 and the ranks RANGO_NINGUNO 0 .. RANGO_OFICIAL 3, compared without regard to case.
#include <cstdint>

constexpr int32_t TRAJE_NINGUNO = 5;
constexpr int32_t RANGO_NINGUNO = 0;

// An unknown name reports itself (a non-fatal assertion) and gives NINGUNTRAJE.
int32_t BuscaTipoTraje(const char* szNombre);
// An unknown name reports itself and gives RANGO_NINGUNO.
int32_t BuscaRango(const char* szNombre);
