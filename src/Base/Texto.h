#pragma once
// Copies into the program's fixed-size text buffers, and comparisons of texts as the data's names
// are compared.
#include <cstddef>

// Copies `fuente` into `destino` (room for `capacidad` bytes, NUL included), cut to fit. Reads no
// further than it copies, so `fuente` may be a long text without its NUL in reach. A null source
// copies as "", a capacity of 0 writes nothing.
void CopiaCortada(char* destino, std::size_t capacidad, const char* fuente);

// ASCII equality ignoring case, as the C runtime's stricmp in the C locale (bytes above 127 are
// compared as they are). A null text equals nothing.
bool IgualesSinCaso(const char* a, const char* b);
// The same over at most the first `n` bytes of each (strnicmp).
bool IgualesSinCasoN(const char* a, const char* b, std::size_t n);
