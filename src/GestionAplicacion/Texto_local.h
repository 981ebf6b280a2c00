#pragma once
// Helpers shared by this folder's files only.
#include <cctype>

namespace gestion_local {

// ASCII case-insensitive equality of two texts, as the C runtime's stricmp in the C locale.
inline bool iguales_sin_caso(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

}  // namespace gestion_local
