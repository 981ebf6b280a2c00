#pragma once
// Numeric routines of the world code, in single precision; they allocate nothing.
#include <cstdint>

#include "Base/Vectores.h"

// Real roots of a x^2 + b x + c = 0 that a float can hold: 0, 1 (given in both outputs) or 2
// (r1 <= r2). Uses the cancellation-free form q = -(b + sign(b) sqrt(D)) / 2.
int32_t ResuelveCuadratica(float a, float b, float c, float& r1, float& r2);

// The parameters t in [0, 1] at which p + t d lies on the circle of squared radius `radio2`
// around `centro`: their number (0, 1 or 2). With two roots both outputs hold them in ascending
// order whatever their range.
int32_t InterseccionSegmentoCirculo(const TVector2& p, const TVector2& d, const TVector2& centro, float radio2,
                                    float& t1, float& t2);

// The crossing of the lines through segments a (a0 to a1) and b (b0 to b1): u is the parameter
// along a, t along b, and the point is a0 + u (a1 - a0). False with the outputs untouched when
// the lines are parallel or a segment has no length; otherwise the outputs are set even when a
// parameter lies outside [0, 1] (callers clamp or extrapolate), and the answer says whether both
// lie in [0, 1], i.e. the segments meet.
bool InterseccionSegmentos2D(const TVector2& a0, const TVector2& a1, const TVector2& b0, const TVector2& b1, float& u,
                             float& t, TVector2* pPunto);
