#pragma once
// A vector turned by a binary angle about the vertical (z kept), with the deterministic maths.
#include "Base/MatematicaDet.h"
#include "Base/Vectores.h"

inline TVector3 GiroHorizontal(int32_t aAngulo, const TVector3& v) {
  const double a = det::radians_from_angle(uint32_t(aAngulo));
  const double c = det::cos(a), s = det::sin(a);
  return {float(c * v.x - s * v.y), float(s * v.x + c * v.y), v.z};
}
