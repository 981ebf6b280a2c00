#pragma once
// Building blocks of the deterministic maths: exact sums and products of doubles (double-double
// arithmetic) and bit-level helpers. Only IEEE additions, multiplications, divisions and square
// roots in round-to-nearest, integer operations and bit casts: the same bits on every target.
// A contracted a * b + c (FMA) would change the results: the build passes -ffp-contract=off,
// and clang is told so here as well.
#include <bit>
#include <cstdint>
#include <limits>

#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace det::detail {

// An unevaluated sum hi + lo, |lo| <= ulp(hi) / 2.
struct Dd {
  double hi;
  double lo;
};

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// a + b exactly, when |a| >= |b| or a == 0.
inline Dd fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly, any order of magnitude.
inline Dd two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split: a = hi + lo with both halves of 26 bits or fewer (|a| < 2^996).
inline Dd split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// a * b exactly (Dekker), when nothing overflows or underflows.
inline Dd two_product(double a, double b) {
  const double p = a * b;
  const Dd x = split(a);
  const Dd y = split(b);
  const double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

// (a.hi + a.lo) / (b.hi + b.lo) as a double-double; b.hi normal and not tiny.
inline Dd dd_divide(Dd a, Dd b) {
  const double q = a.hi / b.hi;
  const Dd p = two_product(q, b.hi);
  const double resto = (((a.hi - p.hi) - p.lo) + a.lo) - q * b.lo;
  return fast_two_sum(q, resto / b.hi);
}

// 2^e for -1022 <= e <= 1023.
inline double pow2(int e) { return std::bit_cast<double>(static_cast<uint64_t>(e + 1023) << 52); }

inline bool is_nan(double x) { return x != x; }
inline bool is_finite(double x) { return (std::bit_cast<uint64_t>(x) & 0x7FF0000000000000u) != 0x7FF0000000000000u; }
inline double abs_value(double x) { return std::bit_cast<double>(std::bit_cast<uint64_t>(x) & 0x7FFFFFFFFFFFFFFFu); }
inline bool sign_bit(double x) { return (std::bit_cast<uint64_t>(x) >> 63) != 0; }
inline double negate_if(double v, bool negate) { return negate ? -v : v; }

// atan of a double-double a in [0, 1] (MatematicaDetArco.cpp), as a double-double.
Dd atan_core(Dd a);

}  // namespace det::detail
