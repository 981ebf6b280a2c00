#pragma once
// The small vector types read from MSB lists and used by the geometry.
#include <cstdint>

struct TVector2 {
  float x, y;
};

struct TVector3 {
  float x, y, z;
};

struct TVectorI2 {
  int32_t x, y;
};
