/*
 * Fits a sloped surface through three points and turns its slopes into tilt angles.
 */
#include "Juego/Navegacion/Plano.h"

#include <cmath>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"

TPlano PlanoPorTresPuntos(const TVector3& p1, const TVector3& p2, const TVector3& p3) {
  const TVector3 u = {p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
  const TVector3 w = {p3.x - p1.x, p3.y - p1.y, p3.z - p1.z};
  // For (0, 0, 1), (1, 0, 3), (0, 1, 4) this is 1, and the result is a = 2, b = 3, c = 1. Zero
  // means the points line up in x, y, and 1 / fDet would be infinite.
  const float fDet = u.x * w.y - u.y * w.x;
  if (fDet == 0.0f) {
    GLOG("ERR: PlanoPorTresPuntos: puntos alineados (%.2f,%.2f) (%.2f,%.2f) (%.2f,%.2f)\n", double(p1.x), double(p1.y),
         double(p2.x), double(p2.y), double(p3.x), double(p3.y));
    return {0, 0, p1.z};
  }
  const float k = 1.0f / fDet;
  const float d = k * u.z, e = k * w.z;
  TPlano p;
  p.a = w.y * d - u.y * e;
  p.b = u.x * e - w.x * d;
  p.c = e * (u.y * p1.x - u.x * p1.y) + d * (w.x * p1.y - w.y * p1.x) + p1.z;
  return p;
}

void InclinacionPlano(float a, float b, float* pAnguloX, float* pAnguloY) {
  // At least 1, so the divisions hold for flat ground; a = 1, b = 0 tilts X by about 0.785.
  const float n = std::sqrt(a * a + b * b + 1.0f);  // correctly rounded: the same bits everywhere
  if (pAnguloX) *pAnguloX = 1.5707964f - float(det::acos(double(a / n)));
  if (pAnguloY) *pAnguloY = 1.5707964f - float(det::acos(double(b / n)));
}
