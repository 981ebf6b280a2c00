#pragma once
// What the model filters (vehicles, boat, shark, spotlight) share: binary angles to radians,
// bone lookup by name and the one comparison every controller makes of a bone against a key.
#include <cstdint>

#include "Juego/Animacion/FicheroAni.h"

namespace filtros_modelo {

constexpr double kRadianesPorUnidad = 3.141592653589793 / 2147483648.0;
constexpr double kGradosPorUnidad = 360.0 / 4294967296.0;

inline float Radianes(int32_t a) { return float(double(a) * kRadianesPorUnidad); }
inline double Grados(int32_t a) { return double(a) * kGradosPorUnidad; }

// The bone's key in the definition, -1 when missing (the definition reports it).
inline int32_t BuscaHueso(const FicheroAni* pAni, const char* szNombre) {
  return pAni ? pAni->GetNodo(szNombre, true) : -1;
}

// Key -1 never matches a bone.
inline bool Es(uint32_t b, int32_t iClave) { return iClave >= 0 && uint32_t(iClave) == b; }

}  // namespace filtros_modelo
