/*
 * Tests the det:: math functions in two ways: against the platform's libm, allowing one ulp, and
 * against fixed values that must match to the bit. Tables of hard arguments and seeded random
 * sweeps feed the first kind; contracts, huge angles and a fingerprint over many evaluations make
 * up the second. The later tests cover conversions from double to integers, table indices and
 * binary angles, where a full turn is 2^32 units. The fast angle functions at the end are compared
 * with the slower forms they have to reproduce exactly.
 */
#include "Base/MatematicaDet.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "determinismo/HuellaMatematicaDet.h"

namespace VELTA_UNICO {

namespace {

using Lim = std::numeric_limits<double>;
constexpr double kInf = Lim::infinity();
const double kNaN = Lim::quiet_NaN();
// The smallest positive double, 2^-1074; kMinNormal below is 2^-1022, where full precision begins.
constexpr double kDenorm = Lim::denorm_min();
constexpr double kMinNormal = Lim::min();
constexpr double kMax = Lim::max();
constexpr double kPi = 3.14159265358979323846;

// Distance in ulps between two doubles (0 when both are NaN, +0 and -0 are one value).
uint64_t ulps(double a, double b) {
  // A NaN against a number counts as the greatest distance, so it fails any bound.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
  // Doubles are stored as sign and magnitude, so negative bit patterns run backwards. Subtracting
  // them from the smallest integer puts them in numeric order and maps -0.0 to 0, the same as
  // +0.0. Between values of one sign, a difference of 1 then means neighbouring doubles.
  auto ordinal = [](double v) {
    const auto i = std::bit_cast<int64_t>(v);
    return static_cast<uint64_t>(i < 0 ? std::numeric_limits<int64_t>::min() - i : i);
  };
  const uint64_t oa = ordinal(a), ob = ordinal(b);
  return oa > ob ? oa - ob : ob - oa;
}

// Hexadecimal floating point shows the exact value, so a failing argument can be copied back into
// a test without rounding.
std::string hex(double v) {
  char t[40];
  std::snprintf(t, sizeof t, "%a", v);
  return t;
}

// det within `cota` ulps of libm; zeros and infinities must match exactly, signs included.
void expect_close(double d, double l, uint64_t cota, const std::string& what) {
  EXPECT_LE(ulps(d, l), cota) << what << ": det " << hex(d) << " libm " << hex(l);
  // The ulp distance is too lenient here: it sees +0 and -0 as equal, and infinity lies one step
  // from the largest finite double, so a wrong overflow would pass. Comparing bits catches both.
  if (d == 0.0 || l == 0.0 || std::isinf(d) || std::isinf(l)) {
    EXPECT_EQ(std::bit_cast<uint64_t>(d), std::bit_cast<uint64_t>(l)) << what << ": det " << hex(d) << " libm " << hex(l);
  }
}

struct Funcion1 {
  const char* nombre;
  double (*det)(double);
  double (*libm)(double);
  uint64_t cota;  // ulps from libm
  std::vector<double> dificiles;
};

// The std functions are overloaded, so plain wrappers supply one double(double) address for the
// table.
double libm_sin(double x) { return std::sin(x); }
double libm_cos(double x) { return std::cos(x); }
double libm_tan(double x) { return std::tan(x); }
double libm_asin(double x) { return std::asin(x); }
double libm_acos(double x) { return std::acos(x); }
double libm_atan(double x) { return std::atan(x); }
double libm_exp(double x) { return std::exp(x); }
double libm_log(double x) { return std::log(x); }

// Shared by sin, cos and tan: zeros, tiny and subnormal values, the bounds of the reduction
// paths, doubles next to multiples of pi/2, huge and non-finite values.
std::vector<double> angulos_dificiles() {
  std::vector<double> v = {0.0, -0.0, kDenorm, -kDenorm, kMinNormal, 1e-300, 0x1p-27, 0x1.fffffffffffffp-28,
                           0x1p-26, 0x1.921fb54442d18p-1, 0x1.921fb54442d19p-1, 0x1.921fb54442d17p-1,
                           0x1.921fb54442d18p+0, 0x1.921fb54442d19p+0, 0x1.921fb54442d18p+1, 0x1.2d97c7f3321d2p+2,
                           0x1.921fb54442d18p+2, 0x1.921fb54442d18p+19, 0x1.921fb54442d18p+20, 0x1.fffffffffffffp+19,
                           0x1p20, 0x1.0000000000001p+20, 1e22, 0x1p64, 0x1p500, 0x1.2b17b56a677bap+551, 0x1p1023,
                           kMax, 710.0, 1e6, 123456789.0, kInf, -kInf, kNaN};
  // The doubles nearest to k pi/2 for a spread of k.
  for (double k : {3.0, 7.0, 11.0, 100.0, 355.0, 1000.0, 65536.0, 667544.0, 1e9, 1e15})
    v.push_back(k * 0x1.921fb54442d18p+0);
  // The size is taken before the loop because the loop appends; testing against the growing size
  // would negate the new values in turn and not end. Zeros, infinities and NaN are skipped, as the
  // list already has the signs it needs.
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i)
    if (std::isfinite(v[i]) && v[i] != 0.0) v.push_back(-v[i]);
  return v;
}

// Pairs each function with its libm counterpart and the arguments most likely to break it. The
// lists for asin and acos step just outside [-1, 1], the one for exp straddles overflow near
// 709.78 and underflow to zero near -745.13, and the one for log includes subnormals, zeros and
// negative values.
std::vector<Funcion1> funciones() {
  const std::vector<double> angulos = angulos_dificiles();
  return {
      {"sin", det::sin, libm_sin, 1, angulos},
      {"cos", det::cos, libm_cos, 1, angulos},
      {"tan", det::tan, libm_tan, 1, angulos},
      {"asin", det::asin, libm_asin, 1,
       {0.0, -0.0, kDenorm, -kDenorm, 0x1p-27, 0x1p-28, 0x1p-55, 0.5, -0.5, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1,
        -0x1.6a09e667f3bcdp-1, 0x1.fffffffffffffp-1, -0x1.fffffffffffffp-1, 1.0, -1.0, 0x1.0000000000001p+0, -2.0, kInf,
        -kInf, kNaN, 1e-8, 0.999}},
      {"acos", det::acos, libm_acos, 1,
       {0.0, -0.0, kDenorm, -kDenorm, 0x1p-55, 0x1p-54, 0x1p-27, 0.5, -0.5, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1,
        -0x1.6a09e667f3bcdp-1, 0x1.fffffffffffffp-1, -0x1.fffffffffffffp-1, 1.0, -1.0, 0x1.0000000000001p+0, -2.0, kInf,
        -kInf, kNaN, 1e-8, -0.999}},
      {"atan", det::atan, libm_atan, 1,
       {0.0, -0.0, kDenorm, -kDenorm, 0x1p-27, 0x1p-28, 0x1p-5, 0x1.fffffffffffffp-6, 0x1.1p-5, 0.5, 1.0, -1.0,
        0x1.fffffffffffffp-1, 0x1.0000000000001p+0, 1.03125, 2.0, 1e10, 0x1p60, 0x1.0000000000001p+60, 1e300, kMax,
        -kMax, kInf, -kInf, kNaN}},
      {"exp", det::exp, libm_exp, 1,
       {0.0, -0.0, kDenorm, -kDenorm, 0x1p-54, -0x1p-54, 1.0, -1.0, 0.5, 10.0, -10.0, 0x1.62e42fefa39efp+9,
        0x1.62e42fefa39f0p+9, 709.78, 710.0, 710.5, -708.39641853226408, -708.4, -745.13321910194110,
        -745.13321910194122, -745.2, -746.0, -746.5, 1e300, -1e300, kInf, -kInf, kNaN}},
      {"log", det::log, libm_log, 1,
       {kDenorm, 3 * kDenorm, kMinNormal, 0x1.fffffffffffffp-1023, kMax, 1.0, 0x1.0000000000001p+0,
        0x1.fffffffffffffp-1, 0.5, 2.0, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp+0, 1.4140625, 0x1.69fffffffffffp+0,
        2.718281828459045, 10.0, 1e300, 0.0, -0.0, -1.0, -kDenorm, kInf, -kInf, kNaN}},
  };
}

TEST(MatematicaDet, HardArgumentsAgreeWithLibm) {
  for (const Funcion1& f : funciones())
    for (double x : f.dificiles) expect_close(f.det(x), f.libm(x), f.cota, std::string(f.nombre) + "(" + hex(x) + ")");
}

TEST(MatematicaDet, Atan2HardArgumentsAgreeWithLibm) {
  const double v[] = {0.0, -0.0, kDenorm, -kDenorm, 1.0, -1.0, 1e-300, 1e300, kMax, -kMax, 0x1p-1000, 0x1p900,
                      0.7, -3.0, kInf, -kInf, kNaN};
  for (double y : v)
    for (double x : v) {
      // The test is true for -0.0 as well, so it leaves out four pairs. There libm follows the
      // signs and can return pi, while det::atan2 returns +0.
      if (y == 0.0 && x == 0.0) continue;  // our own contract (next test)
      expect_close(det::atan2(y, x), std::atan2(y, x), 1, "atan2(" + hex(y) + ", " + hex(x) + ")");
    }
}

TEST(MatematicaDet, PowHardArgumentsAgreeWithLibm) {
  // Each value serves as base and as exponent. That covers negative bases with odd, even and
  // fractional exponents, and signed zeros, whose result sign depends on whether the exponent is
  // odd. From 2^53 on every double is an even integer.
  const double v[] = {0.0, -0.0, kDenorm, 0.5, -0.5, 1.0, -1.0, 2.0, -2.0, 3.0, -3.0, 10.0, 0.25, 1.5, -1.5,
                      0x1.0000000000001p+0, 0x1.fffffffffffffp-1, 1023.0, 1024.0, -1074.0, -1075.0, 1e10, 1e300,
                      -1e300, 0x1p53, 0x1p64, 0x1p65, kMax, kInf, -kInf, kNaN};
  for (double x : v)
    for (double y : v) expect_close(det::pow(x, y), std::pow(x, y), 1, "pow(" + hex(x) + ", " + hex(y) + ")");
  // Results near both ends of the range.
  const double cerca[][2] = {{2.0, 1023.9999}, {0.5, 1074.0}, {0.5, 1074.5}, {10.0, 308.25}, {10.0, -307.5},
                             {10.0, -323.5}, {1.0000001, 7.09e9}, {0.9999999, 7.45e9}, {-10.0, 307.0}, {-10.0, -321.0}};
  // 2^1023.9999 is still finite, just under overflow, while 0.5^1074 is exactly the smallest
  // subnormal. Bases close to 1 with exponents in the billions magnify any error in the logarithm.
  for (auto [x, y] : cerca) expect_close(det::pow(x, y), std::pow(x, y), 1, "pow(" + hex(x) + ", " + hex(y) + ")");
}

TEST(MatematicaDet, ExactValuesAndContracts) {
  // Compared as bits, because -0.0 == 0.0 would let a wrong sign through.
  EXPECT_EQ(std::bit_cast<uint64_t>(det::atan2(0.0, 0.0)), 0u);
  EXPECT_EQ(std::bit_cast<uint64_t>(det::atan2(-0.0, -0.0)), 0u) << "atan2(0, 0) is +0 whatever the signs";
  EXPECT_EQ(det::pow(2.0, 10.0), 1024.0);
  EXPECT_EQ(det::pow(10.0, 2.0), 100.0);
  EXPECT_EQ(det::pow(-2.0, 3.0), -8.0);
  // The result must reach the last subnormal without being flushed to zero.
  EXPECT_EQ(det::pow(2.0, -1074.0), kDenorm);
  // As in the C standard, an exponent of zero or a base of one gives 1 even when the other
  // argument is NaN.
  EXPECT_EQ(det::pow(kNaN, 0.0), 1.0);
  EXPECT_EQ(det::pow(1.0, kNaN), 1.0);
  EXPECT_EQ(det::exp(0.0), 1.0);
  EXPECT_EQ(det::log(1.0), 0.0);
  EXPECT_EQ(det::cos(0.0), 1.0);
  EXPECT_EQ(det::acos(1.0), 0.0);
  EXPECT_EQ(det::log(0.0), -kInf);
  // The closest double to a multiple of pi/2 (6381956970095103 * 2^797) and two other huge
  // angles: correctly rounded values computed with 3000-bit arithmetic (glibc 2.36's cos is 8 ulp
  // off on the first).
  struct {
    double x, s, c, t;
  } const grandes[] = {
      {0x1.6ac5b262ca1ffp+849, 0x1.0000000000000p+0, -0x1.14ae72e6ba22fp-61, -0x1.d9ba9a7975636p+60},
      {0x1.2b17b56a677bap+551, -0x1.86f58124f1bc2p-1, 0x1.4a9918a31d93fp-1, -0x1.2ebda36dd7b14p+0},
      {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1, -0x1.4530cfe729484p-8},
  };
  // No tolerance here. In the first case the angle is so near an odd multiple of pi/2 that the
  // cosine is about 2^-61, so a reduction with too few digits of pi would leave no correct bits.
  for (const auto& g : grandes) {
    EXPECT_EQ(det::sin(g.x), g.s) << hex(g.x);
    EXPECT_EQ(det::cos(g.x), g.c) << hex(g.x);
    EXPECT_EQ(det::tan(g.x), g.t) << hex(g.x);
  }
  // Every NaN is the same quiet NaN, whatever the processor's own.
  const uint64_t nan_bits = std::bit_cast<uint64_t>(kNaN);
  // Covers an infinite angle, arguments outside the domain and NaN passed in. Bits are compared
  // because a NaN is not equal even to itself.
  for (double r : {det::sin(kInf), det::asin(2.0), det::log(-1.0), det::pow(-2.0, 0.5), det::exp(kNaN), det::atan2(kNaN, 1.0)})
    EXPECT_EQ(std::bit_cast<uint64_t>(r), nan_bits);
}

TEST(MatematicaDet, SweepAgreesWithLibmWithinOneUlp) {
  // A fixed seed, so each run tries the same arguments and a failure can be repeated.
  huella_det::Generador g{12345};
  auto arg = [&](int emin, int emax, bool signo) { return huella_det::argumento(g, emin, emax, signo); };
  uint64_t peor[10] = {};
  for (int i = 0; i < 20000; ++i) {
    // Taken in turn by i % 3, so small, medium and huge angles get equal shares and each way of
    // reducing them is reached.
    const int rangos[3][2] = {{-30, 3}, {3, 20}, {20, 1023}};
    const double a = arg(rangos[i % 3][0], rangos[i % 3][1], true);
    // Binary exponents up to -1 keep the magnitude below 1, inside the domain of asin and acos.
    const double u = arg(-30, -1, true);
    const double at = arg(-40, 80, true);
    const double y = arg(-20, 20, true);
    const double x = arg(-20, 20, true);
    const double e = arg(-20, 9, true);
    const double l = arg(-1022, 1023, false);
    // The base stays positive, since a negative one with a fractional exponent would nearly always
    // give NaN on both sides and test nothing.
    const double px = arg(-4, 4, false);
    const double py = arg(-10, 6, true);
    const uint64_t d[10] = {ulps(det::sin(a), std::sin(a)),      ulps(det::cos(a), std::cos(a)),
                            ulps(det::tan(a), std::tan(a)),      ulps(det::asin(u), std::asin(u)),
                            ulps(det::acos(u), std::acos(u)),    ulps(det::atan(at), std::atan(at)),
                            ulps(det::atan2(y, x), std::atan2(y, x)), ulps(det::exp(e), std::exp(e)),
                            ulps(det::log(l), std::log(l)),      ulps(det::pow(px, py), std::pow(px, py))};
    // Just the worst distance of each function is kept and judged after the loop, giving one
    // message per function instead of thousands. The order of d must match that of nombres.
    for (int k = 0; k < 10; ++k) peor[k] = std::max(peor[k], d[k]);
  }
  const char* nombres[10] = {"sin", "cos", "tan", "asin", "acos", "atan", "atan2", "exp", "log", "pow"};
  for (int k = 0; k < 10; ++k) EXPECT_LE(peor[k], 1u) << nombres[k];
}

TEST(MatematicaDet, FingerprintOfAMillionEvaluationsIsTheCommittedOne) {
  // Stricter than the sweeps: there is no ulp to spare, so a change in a single result bit is
  // meant to show, even where both results would be close enough to libm.
  const uint64_t h = huella_det::huella();
  EXPECT_EQ(h, huella_det::kHuellaEsperada) << "fingerprint now " << std::hex << h
                                             << ": a compiler, a flag or a change of det:: altered results";
}

// ---------------------------------------------------------------- conversions

TEST(MatematicaDet, IntegerConversionsClampAndNeverCastOutOfRange) {
  constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min(), kMax32 = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min(), kMax64 = std::numeric_limits<int64_t>::max();
  // The columns are the input, truncation to 32 and to 64 bits, floor and ceiling. So -1.9 gives
  // -1, -1, -2 and -1. Values beyond a type stop at its limit and NaN gives 0, because a plain C++
  // cast would be undefined for them.
  const struct {
    double v;
    int32_t i32;
    int64_t i64;
    int32_t piso, techo;
  } casos[] = {
      {0.0, 0, 0, 0, 0},
      {-0.0, 0, 0, 0, 0},
      {1.9, 1, 1, 1, 2},
      {-1.9, -1, -1, -2, -1},
      {-1.5, -1, -1, -2, -1},
      {2147483647.9, kMax32, 2147483647, kMax32, kMax32},
      {2147483648.0, kMax32, 2147483648LL, kMax32, kMax32},
      {-2147483648.0, kMin32, -2147483648LL, kMin32, kMin32},
      {-2147483648.5, kMin32, -2147483648LL, kMin32, kMin32},
      {-2147483649.0, kMin32, -2147483649LL, kMin32, kMin32},
      {0x1p63, kMax32, kMax64, kMax32, kMax32},
      {-0x1p63, kMin32, kMin64, kMin32, kMin32},
      {1e300, kMax32, kMax64, kMax32, kMax32},
      {kInf, kMax32, kMax64, kMax32, kMax32},
      {-kInf, kMin32, kMin64, kMin32, kMin32},
      {kNaN, 0, 0, 0, 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(det::to_int32(c.v), c.i32) << c.v;
    EXPECT_EQ(det::to_int64(c.v), c.i64) << c.v;
    EXPECT_EQ(det::floor_to_int32(c.v), c.piso) << c.v;
    EXPECT_EQ(det::ceil_to_int32(c.v), c.techo) << c.v;
  }
}

TEST(MatematicaDet, IndexClampsIntoTheTable) {
  // Truncation comes out as expected for -0.9, which gives 0, and 10.0 in a table of 10 is held at
  // 9. NaN and a size of zero or less give 0, so with an empty table the caller still has to check
  // the size before using the index.
  const struct {
    double v;
    int32_t n, esperado;
  } casos[] = {{-3.0, 10, 0}, {-0.9, 10, 0}, {9.99, 10, 9}, {10.0, 10, 9}, {1e300, 10, 9}, {-kInf, 5, 0},
               {kNaN, 10, 0},  {5.0, 0, 0},   {5.0, -1, 0},  {3.7, 10, 3}};
  for (const auto& c : casos) EXPECT_EQ(det::clamp_index(c.v, c.n), c.esperado) << c.v << " of " << c.n;
}

TEST(MatematicaDet, AnglesWrapModuloATurn) {
  // A quarter turn is 2^30, or 0x40000000. Whole turns drop out: 765 degrees is two turns and 45
  // degrees, so 0x20000000. At 1e300 the scaled value is a multiple of 2^32 and wraps to 0; NaN
  // and infinities are defined as 0.
  const struct {
    double grados;
    uint32_t angulo;
  } casos[] = {{0.0, 0},           {90.0, 0x40000000u},  {-90.0, 0xC0000000u}, {270.0, 0xC0000000u},
               {180.0, 0x80000000u}, {-180.0, 0x80000000u}, {360.0, 0},           {765.0, 0x20000000u},
               {-720.0, 0},         {1e300, 0},           {-1e300, 0},          {kNaN, 0},
               {kInf, 0},           {-kInf, 0}};
  for (const auto& c : casos) EXPECT_EQ(det::angle_from_degrees(c.grados), c.angulo) << c.grados;
  EXPECT_EQ(det::angle_from_radians(kPi), 0x80000000u);
  EXPECT_EQ(det::angle_from_radians(-kPi / 2), 0xC0000000u);
  EXPECT_EQ(det::angle_from_radians(kNaN), 0u);
  // 2^40 is a whole number of turns, so 5 remains; the negative case below leaves -5, which is
  // 0xFFFFFFFB modulo 2^32.
  EXPECT_EQ(det::wrap_angle(0x1p40 + 5.0), 5u);
  EXPECT_EQ(det::wrap_angle(-0x1p40 - 5.0), 0xFFFFFFFBu);
  EXPECT_EQ(det::wrap_angle(0x1p52 + 7.0), 7u);
  // The fraction is cut off, not rounded, or this would wrap round to 0. In the same way -0.5
  // gives 0 and not 0xFFFFFFFF.
  EXPECT_EQ(det::wrap_angle(4294967295.9), 0xFFFFFFFFu);
  EXPECT_EQ(det::wrap_angle(-0.5), 0u);
  // Either side of 2^62, where the wrap stops taking the remainder first.
  EXPECT_EQ(det::wrap_angle(0x1p62 - 1024.0), 0xFFFFFC00u);
  EXPECT_EQ(det::wrap_angle(-(0x1p62 - 1024.0)), 1024u);
  // 3 * 2^33 is again whole turns, so the 2^31 is what remains.
  EXPECT_EQ(det::wrap_angle(0x1p62 + 0x1p33 * 3 + 0x1p31), 0x80000000u);
  EXPECT_EQ(det::wrap_angle(-0x1p62), 0u);
  // The angle is read back as signed, so results run from -180 up to but not including 180, and
  // half a turn comes out as -180.
  EXPECT_EQ(det::degrees_from_angle(0xC0000000u), -90.0);
  EXPECT_EQ(det::degrees_from_angle(0x40000000u), 90.0);
  EXPECT_EQ(det::degrees_from_angle(0x80000000u), -180.0);
  EXPECT_DOUBLE_EQ(det::radians_from_angle(0x40000000u), kPi / 2);
  // degrees -> angle -> degrees is exact for every angle.
  for (uint64_t a = 0x00012345u; a <= 0xFFFFFFFFu; a += 0x00F00F01u) {
    // The counter has 64 bits because a 32-bit one would wrap and stay within the limit for ever.
    // The degrees are exactly representable: the angle times 360 / 2^32 needs at most 38
    // significant bits of the 53 in a double.
    const auto angulo = static_cast<uint32_t>(a);
    EXPECT_EQ(det::angle_from_degrees(det::degrees_from_angle(angulo)), angulo) << std::hex << angulo;
  }
}

// The estimate-then-check form must give angle_from_radians(atan2) exactly: special values and
// the ends of the estimate's range, a dense random sweep (every quadrant, ratios from 2^-60 to
// 2^60, float differences as units produce them) and directions placed right at, beside and
// just past the truncation's steps, where the check must hand over to the exact form.
TEST(MatematicaDet, AngleFromAtan2IsAngleFromRadiansOfAtan2) {
  // The reference: the exact two-step form whose result the faster function has to match for every
  // input, including truncation.
  auto viejo = [](double y, double x) { return det::angle_from_radians(det::atan2(y, x)); };
  const double especiales[] = {0.0, -0.0, kDenorm, -kDenorm, kMinNormal, 1.0, -1.0, 0.7, -3.0, 0x1p-300,
                               -0x1p-300, 0x1.fffffffffffffp-301, 0x1p300, -0x1p300, 0x1.0000000000001p300,
                               1e-300, 1e300, kMax, -kMax, kInf, -kInf, kNaN, -kNaN};
  for (double y : especiales)
    for (double x : especiales) EXPECT_EQ(det::angle_from_atan2(y, x), viejo(y, x)) << hex(y) << ", " << hex(x);

  huella_det::Generador g{0x5EED0A7A2u};
  int fallos = 0;
  // Counts every mismatch but reports the first ten, so a broken build does not flood the output.
  auto compara = [&](double y, double x) {
    if (det::angle_from_atan2(y, x) != viejo(y, x) && ++fallos <= 10)
      ADD_FAILURE() << "atan2 angle of " << hex(y) << ", " << hex(x);
  };
  for (int i = 0; i < 300000; ++i) {
    // Gives -20 to 20, the centre of the exponent range from which both coordinates are drawn.
    const int e = static_cast<int>(g.siguiente() % 41) - 20;
    const double x = huella_det::argumento(g, e - 30, e + 30, true);
    compara(huella_det::argumento(g, e - 30, e + 30, true), x);
    compara(huella_det::argumento(g, e, e, true), x);  // ratios near 1: octant edges
    // The subtraction is done in float and widened afterwards, so the arguments carry float
    // rounding, as differences of stored positions would.
    const auto f = [&] { return static_cast<float>(huella_det::argumento(g, -2, 12, true)); };
    const float a = f(), b = f(), c = f(), d = f();
    compara(double(a - b), double(c - d));
  }
  // Directions a fraction of a binary unit from a step: both sides of the margin.
  const double fracciones[] = {0.0, 1e-9, -1e-9, 1e-7, -1e-7, 1e-6, -1e-6, 1e-5, -1e-5, 3e-5, -3e-5, 1e-4, 0.5};
  for (int i = 0; i < 20000; ++i) {
    // Any 32-bit pattern read as signed, which covers the whole turn from -pi to pi.
    const auto n = static_cast<int32_t>(g.siguiente());
    const double radio = huella_det::argumento(g, -20, 20, false);
    for (double fr : fracciones) {
      // One unit is pi / 2^31 radians, so n = 2^30 with fraction 0 points along pi/2. Tiny
      // fractions of either sign fall just before or after the step where truncation changes the
      // result.
      const double th = (double(n) + fr) * (kPi / 2147483648.0);
      // The radius should not change the angle; varying it changes the rounding of both
      // coordinates.
      compara(radio * std::sin(th), radio * std::cos(th));
    }
  }
  EXPECT_EQ(fallos, 0);
}

// The floats of a heading must be those of det::cos and det::sin (checked once for all 2^32
// angles): here a stride over the whole turn and every angle beside the octant edges, where the
// quarter turn taken out changes, and beside the axes, where one value is tiny.
TEST(MatematicaDet, CosSinFloatIsTheFloatOfCosAndSin) {
  int fallos = 0;
  auto compara = [&](uint32_t a) {
    float c = 0, s = 0;
    det::cos_sin_float(a, c, s);
    const double x = det::radians_from_angle(a);
    const auto ec = static_cast<float>(det::cos(x)), es = static_cast<float>(det::sin(x));
    // Bits are compared so that a zero with the wrong sign counts as a mismatch.
    if ((std::bit_cast<uint32_t>(c) != std::bit_cast<uint32_t>(ec) ||
         std::bit_cast<uint32_t>(s) != std::bit_cast<uint32_t>(es)) &&
        ++fallos <= 10)
      ADD_FAILURE() << "angle " << std::hex << a;
  };
  // The odd stride changes the low bits at each step and makes about a million angles. The 64-bit
  // counter lets the loop end after the last one.
  for (uint64_t a = 0; a <= 0xFFFFFFFFu; a += 4099) compara(static_cast<uint32_t>(a));
  for (uint32_t borde = 0; borde < 8; ++borde)
    for (uint32_t d = 0; d < 2048; ++d) {
      // 0x20000000 is an eighth of a turn, so the eight borders are the axes and the diagonals
      // between them. The subtraction below wraps at border 0, where d = 1 gives 0xFFFFFFFF, the
      // last angle before a full turn.
      compara(borde * 0x20000000u + d);
      compara(borde * 0x20000000u - d);
    }
  EXPECT_EQ(fallos, 0);
  float c = 0, s = 0;
  det::cos_sin_float(0, c, s);
  EXPECT_EQ(std::bit_cast<uint32_t>(c), std::bit_cast<uint32_t>(1.0f));
  EXPECT_EQ(std::bit_cast<uint32_t>(s), 0u);  // +0
}

}  // namespace

}  // namespace VELTA_UNICO
