#pragma once
// The small vector types read from MSB lists and used by the geometry.
#include <cstdint>

struct TVector2 {
  float x, y;
};

struct TVector3 {
  float x, y, z;

  // out = a - b; the dot product a . b; out = a x b (out may be a or b).
  static void Resta(TVector3& out, const TVector3& a, const TVector3& b) { out = {a.x - b.x, a.y - b.y, a.z - b.z}; }
  static float Producto(const TVector3& a, const TVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static void ProductoVectorial(TVector3& out, const TVector3& a, const TVector3& b) {
    out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};

struct TVectorI2 {
  int32_t x, y;
};
