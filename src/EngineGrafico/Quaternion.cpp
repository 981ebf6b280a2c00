/*
 * Quaternion product, matrix and interpolation, plus a sine and cosine pair. AMatriz and the arc
 * weights expect unit quaternions, and nothing here normalises.
 */
#include "EngineGrafico/Quaternion.h"

#include "Base/MatematicaDet.h"

// Order matters: through AMatriz the product becomes M(b)·M(a), so a's turn acts on a point first.
GEQuaternion GEQuaternion::Producto(const GEQuaternion& a, const GEQuaternion& b) {
  GEQuaternion r;
  r.x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
  r.y = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
  r.z = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
  r.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
  return r;
}

void GEQuaternion::AMatriz(const GEQuaternion& q, float m[9]) {
  const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
  m[0] = 1.0f - (q.y * y2 + q.z * z2), m[1] = q.x * y2 + q.w * z2, m[2] = q.x * z2 - q.w * y2;
  m[3] = q.x * y2 - q.w * z2, m[4] = 1.0f - (q.x * x2 + q.z * z2), m[5] = q.y * z2 + q.w * x2;
  m[6] = q.x * z2 + q.w * y2, m[7] = q.y * z2 - q.w * x2, m[8] = 1.0f - (q.x * x2 + q.y * y2);
}

GEQuaternion GEQuaternion::Interpola(GEQuaternion a, const GEQuaternion& b, float w) {
  float c = Punto(a, b);
  // q and −q are the same rotation; flipping a takes the shorter arc.
  if (c < 0.0f) {
    a.Niega();
    c = -c;
  }
  float wa = 1.0f - w, wb = w;
  // Near c = 1 the sine nears 0, so dividing is avoided. For c = 0.5, w = 0.5, both weights are
  // about 0.577.
  if (!(1.0f - c < 0.05f)) {
    const double theta = det::acos(double(c));
    const float s = float(1.0 / det::sin(theta));
    wa = float(det::sin(double(1.0f - w) * theta)) * s;
    wb = float(det::sin(double(w) * theta)) * s;
  }
  GEQuaternion r;
  r.x = wa * a.x + wb * b.x;
  r.y = wa * a.y + wb * b.y;
  r.z = wa * a.z + wb * b.z;
  r.w = wa * a.w + wb * b.w;
  return r;
}

void SenCos(float angulo, float& seno, float& coseno) {
  seno = float(det::sin(double(angulo)));
  coseno = float(det::cos(double(angulo)));
}
