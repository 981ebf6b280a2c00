#pragma once
// Copies into the program's fixed-size text buffers.
#include <cstddef>

// Copies `fuente` into `destino` (room for `capacidad` bytes, NUL included), cut to fit. Reads no
// further than it copies, so `fuente` may be a long text without its NUL in reach. A null source
// copies as "", a capacity of 0 writes nothing.
void CopiaCortada(char* destino, std::size_t capacidad, const char* fuente);

// Compares two texts without regard to the case of ASCII letters (as the C locale's strcmp on
// lower-cased bytes): negative, 0 or positive. A null text compares as "".
int ComparaSinMayusculas(const char* a, const char* b);
