// atan, atan2, asin and acos. Every one comes down to atan of a double-double in [0, 1]: the
// nearest c = j/16 is taken out (atan a = atan c + atan((a - c) / (1 + a c)), atan c from a
// table) and a short Taylor polynomial does the rest, |t| <= 1/32.
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Base/MatematicaDetTablas_local.h"
#include "Base/MatematicaDet_local.h"

namespace det {

using namespace detail;
namespace t = det::tabla;

Dd detail::atan_core(Dd a) {
  const int j = static_cast<int>(a.hi * 16.0 + 0.5);
  const double c = j * 0.0625;
  const Dd num = two_sum(a.hi - c, a.lo);  // a.hi - c is exact
  const Dd ac = two_product(a.hi, c);
  const Dd den0 = two_sum(1.0, ac.hi);
  const Dd den = fast_two_sum(den0.hi, den0.lo + ac.lo + a.lo * c);
  const Dd q = dd_divide(num, den);
  const double x = q.hi;
  const double z = x * x;
  const double* k = t::kAtanCoef;
  const double p = k[0] + z * (k[1] + z * (k[2] + z * (k[3] + z * k[4])));
  const double tail = (x * z) * p + q.lo;
  const Dd s = two_sum(t::kAtanTabla[j][0], x);
  return fast_two_sum(s.hi, s.lo + (t::kAtanTabla[j][1] + tail));
}

namespace {

constexpr double kMuyPequeno = 0x1p-27;  // atan x = asin x = x once rounded

// (c_hi + c_lo) - w
Dd subtract_from(double c_hi, double c_lo, Dd w) {
  const Dd s = two_sum(c_hi, -w.hi);
  return fast_two_sum(s.hi, s.lo + (c_lo - w.lo));
}

Dd pi_half_minus(Dd w) { return subtract_from(t::kPiMedios_hi, t::kPiMedios_lo, w); }

// p / q for 0 < p <= q finite, as a double-double.
Dd ratio(double p, double q) {
  const double r0 = p / q;
  if (r0 < 0x1p-60) return {r0, 0.0};  // atan r = r; the division alone is correctly rounded
  // One power of two on both keeps the quotient and keeps Dekker's products in range.
  if (q > 0x1p500) {
    p *= 0x1p-600;
    q *= 0x1p-600;
  } else if (q < 0x1p-500) {
    p *= 0x1p600;
    q *= 0x1p600;
  }
  return dd_divide({p, 0.0}, {q, 0.0});
}

// sqrt(1 - a^2) as a double-double, 0 <= a < 1.
Dd sqrt_one_minus_square(double a) {
  const Dd sq = two_product(a, a);
  const Dd w0 = two_sum(1.0, -sq.hi);
  const Dd w = two_sum(w0.hi, w0.lo - sq.lo);
  const double s0 = std::sqrt(w.hi);  // IEEE square root: correctly rounded everywhere
  const Dd p = two_product(s0, s0);
  const double s1 = (((w.hi - p.hi) - p.lo) + w.lo) / (2.0 * s0);
  return fast_two_sum(s0, s1);
}

}  // namespace

double atan(double x) {
  if (is_nan(x)) return kNaN;
  const double ax = abs_value(x);
  if (ax < kMuyPequeno) return x;
  const bool negative = sign_bit(x);
  if (ax > 0x1p60) return negate_if(t::kPiMedios_hi, negative);  // pi/2 - 1/x rounds to pi/2
  if (ax <= 1.0) return negate_if(atan_core({ax, 0.0}).hi, negative);
  // atan x = pi/2 - atan(1/x), with 1/x as a double-double.
  const double u0 = 1.0 / ax;
  const Dd pr = two_product(u0, ax);
  const double u1 = ((1.0 - pr.hi) - pr.lo) / ax;
  return negate_if(pi_half_minus(atan_core(fast_two_sum(u0, u1))).hi, negative);
}

double atan2(double y, double x) {
  if (is_nan(x) || is_nan(y)) return kNaN;
  if (y == 0.0 && x == 0.0) return 0.0;
  const bool y_negative = sign_bit(y);
  const bool x_negative = sign_bit(x);
  const double ax = abs_value(x);
  const double ay = abs_value(y);
  if (!is_finite(ax) || !is_finite(ay)) {
    double base;
    if (!is_finite(ax) && !is_finite(ay))
      base = x_negative ? t::kTresPiCuartos_hi : t::kPiCuartos_hi;
    else if (!is_finite(ay))
      base = t::kPiMedios_hi;
    else
      base = x_negative ? t::kPi_hi : 0.0;
    return negate_if(base, y_negative);
  }
  if (y == 0.0) return x_negative ? negate_if(t::kPi_hi, y_negative) : y;
  if (x == 0.0) return negate_if(t::kPiMedios_hi, y_negative);
  Dd v = ay <= ax ? atan_core(ratio(ay, ax)) : pi_half_minus(atan_core(ratio(ax, ay)));
  if (x_negative) v = subtract_from(t::kPi_hi, t::kPi_lo, v);
  return negate_if(v.hi, y_negative);
}

namespace {

// A plain double atan2 for 2^-300 <= |x|, |y| <= 2^300, shaped for a short chain of dependent
// operations: atan_core's reduction without the double-double parts, c rounded by adding and
// taking away 1.5 * 2^48, one term fewer (|r| <= 1/32 leaves 3e-18), Estrin's order for the
// polynomial, and the octant's offset and atan c summed while r is being worked out. Its distance
// to det::atan2 stays below 1.4e-15: the quotient's rounding, a few of the reduced argument, the
// table value, the offset and two sums, and det::atan2's own ulp. kCotaEstimacion takes 4e-15.
double atan2_estimate(double y, double x) {
  const double ax = abs_value(x), ay = abs_value(y);
  const bool swap = ay > ax;
  const double tq = swap ? ax / ay : ay / ax;  // in (0, 1]
  const double c = (tq + 0x1.8p48) - 0x1.8p48;  // the nearest sixteenth
  const double r = (tq - c) / (1.0 + tq * c);   // tq - c is exact
  const double* k = t::kAtanCoef;
  const double z = r * r;
  const double p = (k[0] + z * k[1]) + (z * z) * (k[2] + z * k[3]);
  // v = base + sentido * atan(tq): x > 0 gives atan(tq) or pi/2 - atan(tq), x < 0 pi - atan(tq)
  // or pi/2 + atan(tq).
  const bool negative_x = sign_bit(x);
  const double base = swap ? t::kPiMedios_hi : (negative_x ? t::kPi_hi : 0.0);
  const bool resta = swap != negative_x;
  const double tabla = t::kAtanTabla[static_cast<int>(c * 16.0)][0];
  const double w = base + negate_if(tabla, resta);
  const double v = w + negate_if(r + (r * z) * p, resta);
  return negate_if(v, sign_bit(y));
}

constexpr double kCotaEstimacion = 4e-15;
constexpr double kUnidadesPorRadian = 2147483648.0 / 3.14159265358979323846;
// The estimate's bound in binary-angle units (< 6.9e8 per radian), plus the roundings of the two
// scalings and of the scale factor (below 2^31 + 1, 2^-21 each at most), and a margin of four.
constexpr double kHolguraEscalon = 4.0 * (kCotaEstimacion * 6.9e8 + 4.0 * 0x1p-21);

}  // namespace

uint32_t angle_from_atan2(double y, double x) {
  const double ax = abs_value(x), ay = abs_value(y);
  // NaN fails these too.
  if (ax >= 0x1p-300 && ax <= 0x1p300 && ay >= 0x1p-300 && ay <= 0x1p300) {
    const double u = atan2_estimate(y, x) * kUnidadesPorRadian;  // |u| < 2^31 + 1
    const double entero = (u + 0x1.8p52) - 0x1.8p52;              // the nearest integer
    // Away from every integer, angle_from_radians' exact quotient truncates as u does.
    if (abs_value(u - entero) > kHolguraEscalon) return static_cast<uint32_t>(static_cast<int64_t>(u));
  }
  return angle_from_radians(atan2(y, x));
}

double asin(double x) {
  if (is_nan(x)) return kNaN;
  const double ax = abs_value(x);
  if (ax > 1.0) return kNaN;
  if (ax < kMuyPequeno) return x;
  const bool negative = sign_bit(x);
  if (ax == 1.0) return negate_if(t::kPiMedios_hi, negative);
  // asin x = atan(x / sqrt(1 - x^2)), taking the quotient that is at most 1.
  const Dd s = sqrt_one_minus_square(ax);
  const Dd v = ax <= s.hi ? atan_core(dd_divide({ax, 0.0}, s)) : pi_half_minus(atan_core(dd_divide(s, {ax, 0.0})));
  return negate_if(v.hi, negative);
}

double acos(double x) {
  if (is_nan(x)) return kNaN;
  const double ax = abs_value(x);
  if (ax > 1.0) return kNaN;
  if (x == 1.0) return 0.0;
  if (x == -1.0) return t::kPi_hi;
  if (ax < 0x1p-55) return t::kPiMedios_hi;  // pi/2 - x rounds to pi/2
  // acos |x| = atan(sqrt(1 - x^2) / |x|); acos x = pi - acos |x| for negative x.
  const Dd s = sqrt_one_minus_square(ax);
  Dd v = s.hi <= ax ? atan_core(dd_divide(s, {ax, 0.0})) : pi_half_minus(atan_core(dd_divide({ax, 0.0}, s)));
  if (sign_bit(x)) v = subtract_from(t::kPi_hi, t::kPi_lo, v);
  return v.hi;
}

}  // namespace det
