// sin, cos and tan: the argument is reduced to r in [-pi/4, pi/4] and a quadrant, kept as a
// double-double, then Taylor polynomials on r give sin r and cos r as double-doubles.
//
// Reduction: below 2^20 Cody-Waite with pi/2 in three 33-bit pieces (each n * piece exact) and a
// rounded rest; above, Payne-Hanek: the mantissa times a 224-bit window of the bits of 2/pi in
// integer arithmetic, which keeps the ~120 bits the closest doubles to a multiple of pi/2 need.
#include "Base/MatematicaDet.h"
#include "Base/MatematicaDetTablas_local.h"
#include "Base/MatematicaDet_local.h"

namespace det {

using namespace detail;
namespace t = det::tabla;

namespace {

struct Reduced {
  int quadrant;  // 0..3
  Dd r;          // |r| <= pi/4 (and a hair)
};

constexpr double kMedioLimite = 0x1p20;  // n < 2^20 keeps n * kPiMedios1..3 exact
constexpr double kTrigMuyPequeno = 0x1p-27;  // sin x = x and cos x = 1 once rounded

Reduced reduce_medium(double ax) {
  const double v = ax * t::kDosSobrePi + 0.5;
  auto n = static_cast<int64_t>(v);  // v >= 0: truncation is floor
  const double fn = static_cast<double>(n);
  const double r1 = ax - fn * t::kPiMedios1;  // exact (Sterbenz)
  const Dd s1 = two_sum(r1, -(fn * t::kPiMedios2));
  const Dd s2 = two_sum(s1.hi, -(fn * t::kPiMedios3));
  const double lo = (s1.lo + s2.lo) - fn * t::kPiMedios4;
  return {static_cast<int>(n & 3), fast_two_sum(s2.hi, lo)};
}

// Limb i (little-endian, 32 bits) of a 9-limb number, 0 past its end.
uint64_t limb(const uint32_t* p, int i) { return i >= 0 && i < 9 ? p[i] : 0; }

// Bits [pos, pos + 64) of a 9-limb number.
uint64_t bits64(const uint32_t* p, int pos) {
  const int i = pos >> 5;
  const int off = pos & 31;
  const uint64_t low = limb(p, i) | (limb(p, i + 1) << 32);
  if (off == 0) return low;
  return (low >> off) | (limb(p, i + 2) << (64 - off));
}

Reduced reduce_huge(double ax) {
  const uint64_t bits = std::bit_cast<uint64_t>(ax);
  const int ex = static_cast<int>(bits >> 52) - 1075;  // ax = m * 2^ex, ex >= -32 here
  const uint64_t m = (bits & 0x000FFFFFFFFFFFFFu) | (uint64_t{1} << 52);
  // Bits of 2/pi of weight 2^-k with k <= ex - 2 give multiples of 4 quarter turns: skip whole
  // words of them, then take 7 words.
  const int w0 = ex >= 2 ? (ex - 2) / 32 : 0;
  uint32_t p[9] = {};
  const uint64_t m_lo = m & 0xFFFFFFFFu;
  const uint64_t m_hi = m >> 32;
  uint64_t carry = 0;
  for (int i = 0; i < 7; ++i) {
    const uint64_t tt = uint64_t{t::kBitsDosSobrePi[w0 + 6 - i]} * m_lo + carry;
    p[i] = static_cast<uint32_t>(tt);
    carry = tt >> 32;
  }
  p[7] = static_cast<uint32_t>(carry);
  carry = 0;
  for (int i = 0; i < 7; ++i) {
    const uint64_t tt = uint64_t{t::kBitsDosSobrePi[w0 + 6 - i]} * m_hi + p[i + 1] + carry;
    p[i + 1] = static_cast<uint32_t>(tt);
    carry = tt >> 32;
  }
  p[8] = static_cast<uint32_t>(carry);

  // x * 2/pi = p * 2^-s: quadrant in bits s, s+1; 128 bits of fraction below.
  const int s = 32 * (w0 + 7) - ex;
  int quadrant = static_cast<int>(bits64(p, s) & 3);
  uint64_t fh = bits64(p, s - 64);
  uint64_t fl = bits64(p, s - 128);
  bool negative = false;
  if (fh >> 63) {  // fraction >= 1/2: the next quadrant, minus what is left
    ++quadrant;
    negative = true;
    fl = ~fl + 1;
    fh = ~fh + (fl == 0 ? 1 : 0);
  }
  if (fh == 0 && fl == 0) return {quadrant & 3, {0.0, 0.0}};
  const int lz = fh ? std::countl_zero(fh) : 64 + std::countl_zero(fl);
  if (lz >= 64) {
    fh = fl << (lz - 64);
    fl = 0;
  } else if (lz > 0) {
    fh = (fh << lz) | (fl >> (64 - lz));
    fl <<= lz;
  }
  const double f_hi = static_cast<double>(fh >> 11) * pow2(-53 - lz);
  const double f_lo = static_cast<double>(((fh & 0x7FF) << 42) | (fl >> 22)) * pow2(-106 - lz);
  const Dd pr = two_product(f_hi, t::kPiMedios_hi);
  const double e = pr.lo + (f_hi * t::kPiMedios_lo + f_lo * t::kPiMedios_hi);
  Dd r = fast_two_sum(pr.hi, e);
  if (negative) r = {-r.hi, -r.lo};
  return {quadrant & 3, r};
}

// ax finite, >= 0.
Reduced reduce(double ax) {
  if (ax <= t::kPiCuartos_hi) return {0, {ax, 0.0}};
  return ax < kMedioLimite ? reduce_medium(ax) : reduce_huge(ax);
}

// sin(r) ~ r + r^3 P(r^2) + r.lo cos(r)
Dd sin_kernel(Dd r) {
  const double x = r.hi;
  const double z = x * x;
  const double* c = t::kSenoCoef;
  const double p = c[0] + z * (c[1] + z * (c[2] + z * (c[3] + z * (c[4] + z * (c[5] + z * (c[6] + z * c[7]))))));
  const double tail = (x * z) * p + r.lo * (1.0 - 0.5 * z);
  return fast_two_sum(x, tail);
}

// cos(r) ~ 1 - r^2/2 + r^4 P(r^2) - r.lo sin(r), with 1 - r^2/2 kept exact.
Dd cos_kernel(Dd r) {
  const double x = r.hi;
  const Dd z = two_product(x, x);
  const Dd w = two_sum(1.0, -0.5 * z.hi);
  const double* c = t::kCosenoCoef;
  const double zz = z.hi;
  const double p = c[0] + zz * (c[1] + zz * (c[2] + zz * (c[3] + zz * (c[4] + zz * (c[5] + zz * (c[6] + zz * c[7]))))));
  const double tail = ((w.lo - 0.5 * z.lo) + (zz * zz) * p) - x * r.lo;
  return fast_two_sum(w.hi, tail);
}

}  // namespace

double sin(double x) {
  if (!is_finite(x)) return kNaN;
  const double ax = abs_value(x);
  if (ax < kTrigMuyPequeno) return x;
  const Reduced red = reduce(ax);
  const Dd v = (red.quadrant & 1) ? cos_kernel(red.r) : sin_kernel(red.r);
  return negate_if(v.hi, sign_bit(x) != ((red.quadrant & 2) != 0));
}

double cos(double x) {
  if (!is_finite(x)) return kNaN;
  const double ax = abs_value(x);
  if (ax < kTrigMuyPequeno) return 1.0;
  const Reduced red = reduce(ax);
  const Dd v = (red.quadrant & 1) ? sin_kernel(red.r) : cos_kernel(red.r);
  const bool negative = red.quadrant == 1 || red.quadrant == 2;
  return negate_if(v.hi, negative);
}

double tan(double x) {
  if (!is_finite(x)) return kNaN;
  const double ax = abs_value(x);
  if (ax < kTrigMuyPequeno) return x;
  const Reduced red = reduce(ax);
  const Dd s = sin_kernel(red.r);
  const Dd c = cos_kernel(red.r);
  // Odd quadrants: tan(r + pi/2) = -cos r / sin r.
  const Dd q = (red.quadrant & 1) ? dd_divide(c, s) : dd_divide(s, c);
  return negate_if(q.hi, sign_bit(x) != ((red.quadrant & 1) != 0));
}

namespace {

// A float whose rounding no value within a relative 1e-12 of v could change: the estimates below
// stay within 3e-15 of the exact value and det::sin and det::cos within one ulp (2.3e-16).
bool float_decided(double v, float& out) {
  const double margen = abs_value(v) * 1e-12;
  if (!(margen > 0.0)) return false;  // a zero keeps its sign only through the exact form
  const float f = static_cast<float>(v - margen);  // rounding is monotonic
  if (f != static_cast<float>(v + margen)) return false;
  out = f;
  return true;
}

}  // namespace

void cos_sin_float(uint32_t angle, float& c, float& s) {
  const auto a = static_cast<int32_t>(angle);
  if (a != 0) {
    const double x = radians_from_angle(angle);
    // The nearest quarter turn n (|n| <= 2) from the angle itself; n * piece is exact for every
    // piece and x - n * kPiMedios1 exactly (Sterbenz), so r keeps a relative error of a few ulps
    // even beside a multiple of pi/2.
    const auto n = static_cast<int32_t>((int64_t{a} + 0x20000000) >> 30);
    const double fn = n;
    const double r = (((x - fn * t::kPiMedios1) - fn * t::kPiMedios2) - fn * t::kPiMedios3) - fn * t::kPiMedios4;
    const double z = r * r;
    // Taylor terms through r^15 (sine) and r^14 (cosine): the rest stays below 5e-17 and 1e-15
    // relative for |r| <= pi/4.
    const double* k = t::kSenoCoef;
    const double ps = k[0] + z * (k[1] + z * (k[2] + z * (k[3] + z * (k[4] + z * (k[5] + z * k[6])))));
    const double* q = t::kCosenoCoef;
    const double pc = q[0] + z * (q[1] + z * (q[2] + z * (q[3] + z * (q[4] + z * q[5]))));
    const double sr = r + (r * z) * ps;
    const double cr = (1.0 - 0.5 * z) + (z * z) * pc;
    // A quarter turn n: (cos, sin) = (cos r, sin r) turned n times.
    const bool impar = (n & 1) != 0;
    const double vc = negate_if(impar ? sr : cr, (n & 3) == 1 || (n & 3) == 2);
    const double vs = negate_if(impar ? cr : sr, (n & 3) >= 2);
    float fc, fs;
    if (float_decided(vc, fc) && float_decided(vs, fs)) {
      c = fc;
      s = fs;
      return;
    }
  }
  const double x = radians_from_angle(angle);
  c = static_cast<float>(cos(x));
  s = static_cast<float>(sin(x));
}

}  // namespace det
