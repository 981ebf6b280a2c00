#pragma once
// Copies into the program's fixed-size text buffers.
#include <cstddef>

// Copies `fuente` into `destino` (room for `capacidad` bytes, NUL included), cut to fit. Reads no
// further than it copies, so `fuente` may be a long text without its NUL in reach. A null source
// copies as "", a capacity of 0 writes nothing.
void CopiaCortada(char* destino, std::size_t capacidad, const char* fuente);

// ASCII case-insensitive equality of two texts over at most `maximo` characters (the C locale's
// strnicmp == 0). Null texts are equal only to each other.
bool IgualesSinMayusculas(const char* a, const char* b, std::size_t maximo);
