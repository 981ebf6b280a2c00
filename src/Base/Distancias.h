#pragma once
// Squared distances, for comparing against squared radii without a root.
#include "Base/Vectores.h"

inline float Distancia2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// On the ground plane (heights ignored): reach and arrival tests of walkers and vehicles.
inline float Distancia2Horizontal(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
