#pragma once
// GECamara: the fixed-axis orthographic projection of a world view. A view is a rotation about the
// vertical axis and an inclination from the horizontal plane (binary angles, 2^32 per turn); the
// camera turns world points (z is height) into camera-plane points (x right, y down, world units,
// before any zoom or scroll) and back. Zoom and scroll belong to the renderer.
#include <cstdint>

#include "Base/Vectores.h"

struct TPunto2F {
  float x, y;
};

class GECamara {
 public:
  // Fills the rows from rotation r and inclination i and copies the offset. Returns 0.
  //   row 0 = (cos r, sin r, 0)                 camera-plane x
  //   row 1 = (cos i sin r, -cos i cos r, -sin i)  depth (x and y parts of the opposite sign
  //                                              to the orthonormal completion; kept as stored)
  //   row 2 = (sin r sin i, -cos r sin i, -cos i)  camera-plane y
  int32_t Init(uint32_t uRotacion, uint32_t uInclinacion, const TVector3& vOffset);
  // The same with a camera-plane offset; tz becomes 0.
  int32_t InitXY(uint32_t uRotacion, uint32_t uInclinacion, const TVector2& vOffset);

  // Camera-plane point of a world point; row 1 and tz take no part.
  TPunto2F MundoAPantalla(const TVector3& p) const;
  // The same, each coordinate floored (also below zero).
  TVectorI2 MundoAPantallaEntero(const TVector3& p) const;
  // The world point at height z that projects to the camera-plane point s. A horizontal view
  // (sin i = 0) has no such point: the answer is then (0, 0, z).
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const;

  float m0 = 1, m1 = 0, m2 = 0;  // camera-plane x axis
  float m3 = 0, m4 = 0, m5 = -1;  // depth row
  float m6 = 0, m7 = -1, m8 = 0;  // camera-plane y axis
  float tx = 0, ty = 0, tz = 0;
};

// Camera-plane coordinate to pixel: the exact floor and ceiling of a single-precision value,
// clamped to 32 bits (non-finite values give 0). Integral values are kept.
int32_t SueloPixel(float v);
int32_t TechoPixel(float v);
// Toward zero, clamped likewise.
int32_t TruncaPixel(float v);
