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
