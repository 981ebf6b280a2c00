#pragma once
// Helpers shared by the scenario's files (Escenario.cpp, EscenarioZonas.cpp).
#include <string>
#include <vector>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Vectores.h"

namespace lectura_escenario {

// The text under the tag, cut to iMax characters; szDef when absent.
inline std::string Cadena(const CMsb& n, const char* szTag, int32_t iMax, const char* szDef = "") {
  std::vector<char> b(size_t(iMax) + 1, '\0');
  n.GetStringDef(szTag, b.data(), iMax + 1, szDef);
  return std::string(b.data());
}

// "WAR: No Encontrado Tag" / the reader's message / "ERR: No Encontrado Tag".
inline void FaltaTag(const char* szTag, const char* szMensaje) {
  GLOG("WAR: No Encontrado Tag: %s\n", szTag);
  GLOG("%s", szMensaje);
  GLOG("ERR: No Encontrado Tag: %s\n", szTag);
}

// The distance from the position to the segment p0-p1 and the nearest point's x and y: before
// its start (or on a segment without length) the first point, past its end the last one, else
// the foot of the perpendicular in x and y.
float DistanciaASegmento(const TVector3& pos, const TVector3& p0, const TVector3& p1, float& x, float& y);

}  // namespace lectura_escenario
