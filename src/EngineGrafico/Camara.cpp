/*
 * Builds the projection rows from two angles, applies them to world points, and inverts them for a
 * known height; the pixel helpers at the end do the rounding.
 */
#include "EngineGrafico/Camara.h"

#include "Base/MatematicaDet.h"

namespace {

// cos and sin of a binary angle, rounded to single precision before any product uses them.
struct SenoCoseno {
  float c, s;
};

SenoCoseno DeAngulo(uint32_t a) {
  SenoCoseno sc;
  det::cos_sin_float(a, sc.c, sc.s);
  return sc;
}

}  // namespace

int32_t GECamara::Init(uint32_t uRotacion, uint32_t uInclinacion, const TVector3& vOffset) {
  const SenoCoseno r = DeAngulo(uRotacion), i = DeAngulo(uInclinacion);
  m0 = r.c, m1 = r.s, m2 = 0;
  m3 = i.c * r.s, m4 = -i.c * r.c, m5 = -i.s;
  m6 = r.s * i.s, m7 = -r.c * i.s, m8 = -i.c;
  tx = vOffset.x, ty = vOffset.y, tz = vOffset.z;
  return 0;
}

int32_t GECamara::InitXY(uint32_t uRotacion, uint32_t uInclinacion, const TVector2& vOffset) {
  return Init(uRotacion, uInclinacion, TVector3{vOffset.x, vOffset.y, 0});
}

TPunto2F GECamara::MundoAPantalla(const TVector3& p) const {
  return {m0 * p.x + m1 * p.y + tx, m6 * p.x + m7 * p.y + m8 * p.z + ty};
}

TVectorI2 GECamara::MundoAPantallaEntero(const TVector3& p) const {
  const TPunto2F s = MundoAPantalla(p);
  return {SueloPixel(s.x), SueloPixel(s.y)};
}

// Solves the height equation z = v * m8 - b * m5 for the depth b, then sums the rows. With
// rotation 0, cos i = 0.6, sin i = 0.8 and no offset, (0, 5, 10) projects to v = -10; back, b = 5
// and y = -3 + 8 = 5.
TVector3 GECamara::PantallaAMundo(const TPunto2F& s, float z) const {
  if (m5 == 0) return {0, 0, z};
  const float u = s.x - tx, v = s.y - ty;
  const float b = (v * m8 - z) / m5;
  return {b * m3 + v * m6 + u * m0, b * m4 + v * m7 + u * m1, z};
}

// For -1.5 these three give -2, -1 and -1.
int32_t SueloPixel(float v) { return det::floor_to_int32(double(v)); }
int32_t TechoPixel(float v) { return det::ceil_to_int32(double(v)); }
int32_t TruncaPixel(float v) { return det::to_int32(double(v)); }
