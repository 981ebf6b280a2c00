#pragma once
// The engine's own pseudo-random generator for visual effects (particles, scene sprite effects,
// water): state = state * 214013 + 2531011 (mod 2^32), value = (state >> 16) & 0x7FFF, first
// state 1, never reseeded. It lies outside the world state: what it moves is never saved, sent
// or checksummed. Main thread only.
#include <cstdint>

// The next value, 0 to 32767.
int32_t AleatorioEfectos();
// Back to the first state (tests only).
void ReiniciaAleatorioEfectos();
