/*
 * Decides whether a name can be written unquoted in MSB text, and logs the ones refused.
 */
#include "Base/Msb/NombreMsb.h"

#include <cstring>

#include "Base/Log.h"

bool NombreMsbValido(const char* sz) {
  if (!sz || !sz[0] || sz[0] == '.') return false;
  // One pass over the bytes (the editor's writer asks it of every value it writes).
  for (const char* p = sz; *p; ++p) {
    // Unsigned, so that bytes from 0x80 up pass instead of counting as negative.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= 0x20 || c == '"' || c == '#' || c == '(' || c == ')' || c == '[' || c == ']') return false;
    if (c == '/' && p[1] == '*') return false;
  }
  // Whole-word match: "MACRO" is refused, "MACRO1" passes.
  if (sz[0] == 'M' && std::strcmp(sz, "MACRO") == 0) return false;
  return !(sz[0] == 'E' && std::strcmp(sz, "ENDMACRO") == 0);
}

bool CompruebaNombreMsb(const char* sz, const char* szUso) {
  if (NombreMsbValido(sz)) return true;
  GLOG("ERR: Nombre no valido en texto MSB (%s): '%s'\n", szUso ? szUso : "", sz ? sz : "(null)");
  return false;
}
