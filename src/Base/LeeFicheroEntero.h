#pragma once
// Whole-file reading through the file system (packs first).
#include <cstdint>
#include <memory>

// The file's bytes followed by a NUL (after the bytes actually read), or null when it cannot be
// opened (reported by the file system) or allocated. `pTamano`, when given, receives the count
// of bytes read (without the NUL).
std::unique_ptr<char[]> LeeFicheroEntero(const char* szNombre, int32_t* pTamano = nullptr);
