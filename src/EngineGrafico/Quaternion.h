#pragma once
// GEQuaternion: the rotations of the animation code, four floats (x, y, z, w), w the real part.
// The matrices built from them are 3 × 3, row by row; a point is turned by dotting each row with it.
// Everything here is plain IEEE arithmetic plus the deterministic trigonometry of src/Base, so
// poses come out alike on every machine.
#include <cstdint>

struct GEQuaternion {
  float x = 0, y = 0, z = 0, w = 1;

  void Init(float fx, float fy, float fz, float fw) { x = fx, y = fy, z = fz, w = fw; }
  void Niega() { x = -x, y = -y, z = -z, w = -w; }

  // The Hamilton product a ⊗ b.
  static GEQuaternion Producto(const GEQuaternion& a, const GEQuaternion& b);
  // Four-component dot product.
  static float Punto(const GEQuaternion& a, const GEQuaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The matrix: rows (1 − 2y² − 2z², 2xy + 2zw, 2xz − 2yw), (2xy − 2zw, 1 − 2x² − 2z², 2yz + 2xw),
  // (2xz + 2yw, 2yz − 2xw, 1 − 2x² − 2y²).
  static void AMatriz(const GEQuaternion& q, float m[9]);
  // From a to b by w (0 gives a): when a · b < 0, a is negated first; when 1 − a · b < 0.05 the
  // blend is linear and not renormalised, otherwise the sine weights of the arc between them.
  static GEQuaternion Interpola(GEQuaternion a, const GEQuaternion& b, float w);
};

// Sine and cosine of an angle in radians (deterministic).
void SenCos(float angulo, float& seno, float& coseno);
