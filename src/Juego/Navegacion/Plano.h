#pragma once
// Sloped surfaces z = a·x + b·y + c: the one through three points, and its tilt about each axis.
#include "Base/Vectores.h"

struct TPlano {
  float a = 0, b = 0, c = 0;
};

// The surface through the three points. Points in one vertical plane (collinear in x, y) have no
// such surface: the flat one through p1 instead, logged as an error.
TPlano PlanoPorTresPuntos(const TVector3& p1, const TVector3& p2, const TVector3& p3);

// Radians: fAnguloX = pi/2 - acos(a/n), fAnguloY = pi/2 - acos(b/n), n = |(a, b, 1)|.
void InclinacionPlano(float a, float b, float* pAnguloX, float* pAnguloY);
