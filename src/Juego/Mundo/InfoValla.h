#pragma once
// The record a fence unit publishes as its InfoEspecial (type INFO_ESPECIAL_VALLA): the fence
// segment and the two sides it may be jumped from (the first gives the crossing of side value 1,
// the second that of side value 0). The fence behaviour fills it; the world reads it.
#include <cstdint>

struct TInfoValla {
  float fX1 = 0, fY1 = 0, fX2 = 0, fY2 = 0;
  uint8_t bLado1 = 0;
  uint8_t bLado0 = 0;
  float fZ1 = 0, fZ2 = 0;  // the floor at each end
  float fAltura = 0;       // the fence's height
};
