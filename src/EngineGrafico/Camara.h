#pragma once
// GECamara: the fixed-axis orthographic projection of a world view (rotation about the vertical
// axis, inclination from the horizontal plane). Only what the raster core needs is here.
// STAND-IN(subsystem 4): only what the raster core needs of the camera.
#include <cstdint>

#include "Base/Vectores.h"

struct TPunto2F {
  float x, y;
};

class GECamara {
 public:
  // r and i are binary angles (a full turn is 2^32); the offset is added to projected points. 0.
  int32_t Init(uint32_t uRotacion, uint32_t uInclinacion, const TVector3& vOffset);
  // The camera-plane point of a world point (x right, y down, world units).
  TPunto2F MundoAPantalla(const TVector3& p) const;

  float m0 = 1, m1 = 0, m2 = 0;  // camera-plane x axis
  float m3 = 0, m4 = 0, m5 = 0;  // depth row
  float m6 = 0, m7 = 0, m8 = 0;  // camera-plane y axis
  float tx = 0, ty = 0, tz = 0;
};
