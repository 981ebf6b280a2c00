#include "Base/Msb/NombreMsb.h"

#include <cstring>

#include "Base/Log.h"

bool NombreMsbValido(const char* sz) {
  if (!sz || !sz[0] || sz[0] == '.') return false;
  if (std::strstr(sz, "/*") || std::strcmp(sz, "MACRO") == 0 || std::strcmp(sz, "ENDMACRO") == 0) return false;
  for (const char* p = sz; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= 0x20 || std::strchr("\"#()[]", c)) return false;
  }
  return true;
}

bool CompruebaNombreMsb(const char* sz, const char* szUso) {
  if (NombreMsbValido(sz)) return true;
  GLOG("ERR: Nombre no valido en texto MSB (%s): '%s'\n", szUso ? szUso : "", sz ? sz : "(null)");
  return false;
}
