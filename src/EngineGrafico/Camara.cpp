#include "EngineGrafico/Camara.h"

#include <cmath>

namespace {
constexpr double RADIANES_POR_UNIDAD = 6.283185307179586 / 4294967296.0;
}

int32_t GECamara::Init(uint32_t uRotacion, uint32_t uInclinacion, const TVector3& vOffset) {
  const float cr = float(std::cos(uRotacion * RADIANES_POR_UNIDAD));
  const float sr = float(std::sin(uRotacion * RADIANES_POR_UNIDAD));
  const float ci = float(std::cos(uInclinacion * RADIANES_POR_UNIDAD));
  const float si = float(std::sin(uInclinacion * RADIANES_POR_UNIDAD));
  m0 = cr, m1 = sr, m2 = 0;
  m3 = ci * sr, m4 = -ci * cr, m5 = -si;
  m6 = sr * si, m7 = -cr * si, m8 = -ci;
  tx = vOffset.x, ty = vOffset.y, tz = vOffset.z;
  return 0;
}

TPunto2F GECamara::MundoAPantalla(const TVector3& p) const {
  return {m0 * p.x + m1 * p.y + tx, m6 * p.x + m7 * p.y + m8 * p.z + ty};
}

// STAND-IN(subsystem 4)
TVector3 GECamara::PantallaAMundo(const TPunto2F& s, float z) const {
  const float u = s.x - tx, v = s.y - ty;
  const float b = (v * m8 - z) / m5;
  return {b * m3 + v * m6 + u * m0, b * m4 + v * m7 + u * m1, z};
}
