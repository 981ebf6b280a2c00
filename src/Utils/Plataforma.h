#pragma once
// Thin wrappers of operating-system and run-time library services.
#include <cstdint>

#include "Base/Vectores.h"

// Copies a file (paths go through host_path); false when it failed or, with `bFallaSiExiste`,
// when the target exists.
bool CopiaFichero(const char* szOrigen, const char* szDestino, bool bFallaSiExiste);
// Local time "HH:MM:SS" into a buffer of at least 9 bytes; returns the buffer.
char* HoraActual(char* szBuffer);
// Local date "MM/DD/YY" into a buffer of at least 9 bytes; returns the buffer.
char* FechaActual(char* szBuffer);

// GetKeyState's answer for a virtual key: the high bit (negative) while it is held.
int16_t EstadoTecla(int32_t iTeclaVirtual);
// The pointer's screen position; false when there is no window to ask.
bool LeePosicionCursor(TVectorI2& punto);
// Moves the pointer to a screen position; false when there is no window.
bool PonPosicionCursor(int32_t x, int32_t y);
