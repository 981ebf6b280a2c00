#pragma once
// Thin wrappers of operating-system and run-time library services.
#include <cstdint>

// Copies a file (paths go through host_path); false when it failed or, with `bFallaSiExiste`,
// when the target exists.
bool CopiaFichero(const char* szOrigen, const char* szDestino, bool bFallaSiExiste);
// Local time "HH:MM:SS" into a buffer of at least 9 bytes; returns the buffer.
char* HoraActual(char* szBuffer);
// Local date "MM/DD/YY" into a buffer of at least 9 bytes; returns the buffer.
char* FechaActual(char* szBuffer);
