// The checked conversions. The elementary functions live in MatematicaDetTrig.cpp,
// MatematicaDetArco.cpp and MatematicaDetExp.cpp.
#include "Base/MatematicaDet.h"

#include <cmath>
#include <limits>

namespace det {

namespace {
template <typename T>
T clamp_trunc(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  // 2^31 or 2^63: the first double past the range.
  constexpr double hi = -lo;
  if (v <= lo) return std::numeric_limits<T>::min();
  if (v >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}
}  // namespace

int32_t to_int32(double v) { return clamp_trunc<int32_t>(v); }
int64_t to_int64(double v) { return clamp_trunc<int64_t>(v); }
int32_t floor_to_int32(double v) { return std::isnan(v) ? 0 : clamp_trunc<int32_t>(std::floor(v)); }
int32_t ceil_to_int32(double v) { return std::isnan(v) ? 0 : clamp_trunc<int32_t>(std::ceil(v)); }

int32_t clamp_index(double v, int32_t count) {
  if (count <= 0) return 0;
  const int32_t i = to_int32(v);
  return i < 0 ? 0 : (i >= count ? count - 1 : i);
}

uint32_t wrap_angle(double units) {
  if (!std::isfinite(units)) return 0;
  // Below 2^62 the truncation fits an int64 and its low 32 bits are the wrap: no remainder needed
  // (the common case, and the remainder is slow).
  if (std::fabs(units) < 0x1p62) return static_cast<uint32_t>(static_cast<int64_t>(units));
  // fmod is exact; what remains fits an int64 whatever the magnitude.
  const double r = std::fmod(std::trunc(units), 4294967296.0);
  return static_cast<uint32_t>(static_cast<int64_t>(r));
}

// Scaling by 2^31 first is exact, so whole multiples of a right angle land on exact values.
uint32_t angle_from_degrees(double degrees) { return wrap_angle((degrees * 2147483648.0) / 180.0); }
uint32_t angle_from_radians(double radians) {
  return wrap_angle((radians * 2147483648.0) / 3.14159265358979323846);
}
double degrees_from_angle(uint32_t angle) { return static_cast<int32_t>(angle) * (180.0 / 2147483648.0); }
double radians_from_angle(uint32_t angle) {
  return static_cast<int32_t>(angle) * (3.14159265358979323846 / 2147483648.0);
}

}  // namespace det
