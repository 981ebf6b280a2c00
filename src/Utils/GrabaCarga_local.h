#pragma once
// Helpers shared by the saved-game primitives.
#include <cstdint>

#include "Utils/GrabaCarga.h"

namespace grabacarga_detail {

// A little-endian 32-bit value (a presence field, a number, an index).
int32_t GrabaCargaI32(int32_t bGraba, int32_t* pValor, CStreamGrabacarga* pStream);
// Writes a name as a token: at most 31 characters, the empty string for null.
int32_t EscribeNombre(const char* szNombre, CStreamGrabacarga* pStream);
// Reads a token into `szNombre` (32 characters); empty on failure.
int32_t LeeNombre(char* szNombre, CStreamGrabacarga* pStream);

}  // namespace grabacarga_detail
