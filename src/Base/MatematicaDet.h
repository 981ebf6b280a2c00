#pragma once
// Deterministic maths for everything a world tick or a saved game reaches: the same bits on every
// compiler, library and processor (plain double arithmetic, no libm, no FMA contraction). libm's
// versions stay for drawing, sound and tools. Floats go through the double versions.
//
// Accuracy: every result is within 1 ulp of the exact value (measured: below 0.9 ulp, most below
// 0.51), for every double argument, huge angles included. Special values follow C99 Annex F
// except where a contract below says otherwise; every NaN result is the same quiet NaN.
//
// Conversions from floating point to integers never cast out of range (undefined behaviour):
// non-finite values give 0, integers clamp, binary angles wrap modulo 2^32.
#include <cstdint>

#include "Base/Vectores.h"

namespace det {

double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);  // |x| > 1 gives NaN
double acos(double x);
double atan(double x);
double atan2(double y, double x);  // atan2(0, 0) = 0
double exp(double x);
double log(double x);  // x < 0 gives NaN, 0 gives -inf
double pow(double x, double y);

// Truncation toward zero, clamped to the type's range; NaN gives 0.
int32_t to_int32(double v);
int64_t to_int64(double v);
// Exact floor and ceiling, clamped like to_int32.
int32_t floor_to_int32(double v);
int32_t ceil_to_int32(double v);
// Truncated toward zero, then clamped to 0 .. count - 1 (0 when count <= 0).
int32_t clamp_index(double v, int32_t count);

// Binary angles (2^32 per turn): value * 2^31 / 180 (or / pi) truncated toward zero through a
// 64-bit integer, keeping the low 32 bits; non-finite gives 0.
uint32_t angle_from_degrees(double degrees);
uint32_t angle_from_radians(double radians);
// The wrapping conversion of an already-scaled value (binary-angle units) to 32 bits.
uint32_t wrap_angle(double units);
// angle_from_radians(atan2(y, x)), the same bits for every argument, mostly without the exact
// atan2: a plain double estimate decides unless it lies too near a step of the truncation.
uint32_t angle_from_atan2(double y, double x);
// float(cos(radians_from_angle(angle))) and float(sin(...)), the same bits for every angle,
// mostly without the exact functions (a plain double estimate decides the floats when it lies
// far enough from a rounding boundary).
void cos_sin_float(uint32_t angle, float& c, float& s);
// The unit vector of a heading: {cos, sin} as cos_sin_float gives them.
inline TVector2 heading_vector(uint32_t angle) {
  TVector2 v;
  cos_sin_float(angle, v.x, v.y);
  return v;
}
// Signed interpretation: 0x40000000 gives 90, 0xC0000000 gives -90.
double degrees_from_angle(uint32_t angle);
double radians_from_angle(uint32_t angle);

}  // namespace det
