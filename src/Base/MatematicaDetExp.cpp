// exp, log and pow. log works in double-double (a table of 47 points near which log is known to
// ~107 bits, then a Taylor series of log(1 + r), |r| < 0.0112); exp takes a double-double
// argument (2^(k/32) from a table times a Taylor polynomial, |r| <= ln2/64). pow is
// exp(y log x) with the product kept in double-double, so large results keep their accuracy.
#include "Base/MatematicaDet.h"
#include "Base/MatematicaDetTablas_local.h"
#include "Base/MatematicaDet_local.h"

namespace det {

using namespace detail;
namespace t = det::tabla;

namespace {

// exp overflows above ln(DBL_MAX) ~ 709.78 and gives 0 below ln(2^-1075) ~ -745.13; between
// these bounds and the ones below, the final scaling by 2^m rounds as IEEE does.
constexpr double kExpMax = 710.0;
constexpr double kExpMin = -746.0;

int64_t floor_int(double v) {
  const auto i = static_cast<int64_t>(v);
  return static_cast<double>(i) > v ? i - 1 : i;
}

// exp(h + l), kExpMin <= h <= kExpMax, |l| <= ulp(h).
double exp_dd(double h, double l) {
  const int64_t k = floor_int(h * t::kTreintaydosSobreLn2 + 0.5);
  const double fk = static_cast<double>(k);
  // h - k ln2/32: the head product is exact, and so is the difference (Sterbenz).
  const Dd r = two_sum(h - fk * t::kLn2Sobre32_1, l - fk * t::kLn2Sobre32_2);
  const double x = r.hi;
  const double* c = t::kExpCoef;
  const double q = c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * (c[4] + x * c[5]))));
  // exp(x + d) - 1 = x + d + x d + x^2 Q(x), d = r.lo.
  const double p = x + ((r.lo + x * r.lo) + (x * x) * q);
  const int j = static_cast<int>(k & 31);
  const int m = static_cast<int>(k >> 5);  // floor(k / 32)
  const double* e = t::kExp2Tabla[j];
  const double y = e[0] + (e[1] + e[0] * p);
  if (m > 1023) return (y * pow2(m - 1)) * 2.0;                  // may overflow to infinity
  if (m < -1022) return (y * pow2(m + 64)) * 0x1p-64;            // one rounding into subnormals
  return y * pow2(m);
}

// log x as a double-double, x > 0 finite.
Dd log_dd(double x) {
  uint64_t bits = std::bit_cast<uint64_t>(x);
  int k = 0;
  if ((bits >> 52) == 0) {  // subnormal: make it normal first
    bits = std::bit_cast<uint64_t>(x * 0x1p54);
    k = -54;
  }
  k += static_cast<int>(bits >> 52) - 1023;
  double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);  // [1, 2)
  if (m >= 1.4140625) {  // m in [0.707, 1.414): log x near 1 keeps its relative accuracy
    m *= 0.5;
    ++k;
  }
  const int j = static_cast<int>(m * 64.0 + 0.5);  // 45..91
  const double* e = t::kLogTabla[j - t::kLogPrimero];
  // 1 + r = m * (64/j rounded) exactly, as a double-double.
  const Dd pr = two_product(m, e[0]);
  const Dd r = two_sum(pr.hi - 1.0, pr.lo);
  const double u = r.hi;
  const Dd z = two_product(u, u);
  const double* c = t::kLogCoef;
  const double p =
      c[0] + u * (c[1] + u * (c[2] + u * (c[3] + u * (c[4] + u * (c[5] + u * (c[6] + u * (c[7] + u * c[8])))))));
  // log(1 + r) = u + r.lo - (z.hi + z.lo) / 2 - u r.lo + u^3 P(u)
  const double small = (r.lo - 0.5 * z.lo - u * r.lo) + (u * z.hi) * p;
  const double fk = k;
  const Dd s1 = two_sum(fk * t::kLn2_1, e[1]);
  const Dd s2 = two_sum(s1.hi, u);
  const Dd s3 = two_sum(s2.hi, -0.5 * z.hi);
  const double lo = ((s1.lo + s2.lo) + s3.lo) + ((fk * t::kLn2_2 + e[2]) + small);
  return fast_two_sum(s3.hi, lo);
}

enum class ClaseEntero { kNo, kImpar, kPar };

ClaseEntero integer_class(double y) {
  const double ay = abs_value(y);
  if (ay >= 0x1p53) return ClaseEntero::kPar;  // every double this large is even
  const auto i = static_cast<int64_t>(ay);
  if (static_cast<double>(i) != ay) return ClaseEntero::kNo;
  return (i & 1) ? ClaseEntero::kImpar : ClaseEntero::kPar;
}

}  // namespace

double exp(double x) {
  if (is_nan(x)) return kNaN;
  if (x > kExpMax) return kInf;
  if (x < kExpMin) return 0.0;
  return exp_dd(x, 0.0);
}

double log(double x) {
  if (is_nan(x) || x < 0.0) return kNaN;
  if (x == 0.0) return -kInf;
  if (!is_finite(x)) return kInf;
  return log_dd(x).hi;
}

// Special cases as C99 Annex F gives them.
double pow(double x, double y) {
  if (y == 0.0 || x == 1.0) return 1.0;
  if (is_nan(x) || is_nan(y)) return kNaN;
  const double ax = abs_value(x);
  if (!is_finite(y)) {
    if (ax == 1.0) return 1.0;  // x = -1
    return (ax > 1.0) == (y > 0.0) ? kInf : 0.0;
  }
  const ClaseEntero clase = integer_class(y);
  const bool negative = sign_bit(x) && clase == ClaseEntero::kImpar;
  if (x == 0.0) return negate_if(y < 0.0 ? kInf : 0.0, negative);
  if (!is_finite(x)) return negate_if(y < 0.0 ? 0.0 : kInf, negative);
  if (x < 0.0 && clase == ClaseEntero::kNo) return kNaN;
  if (ax == 1.0) return negative ? -1.0 : 1.0;
  // |y log x| >= 2^64 * 2^-53: far outside the range of doubles (and Dekker's split of y).
  if (abs_value(y) > 0x1p64) return (ax > 1.0) == (y > 0.0) ? kInf : 0.0;
  const Dd lg = log_dd(ax);
  const Dd pr = two_product(y, lg.hi);
  const Dd a = fast_two_sum(pr.hi, pr.lo + y * lg.lo);
  if (a.hi > kExpMax) return negate_if(kInf, negative);
  if (a.hi < kExpMin) return negate_if(0.0, negative);
  return negate_if(exp_dd(a.hi, a.lo), negative);
}

}  // namespace det
