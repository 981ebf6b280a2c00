#pragma once
// What a unit covered in one tick, as the walking animators measure it.
#include <climits>
#include <cmath>
#include <cstdint>

#include "Base/MatematicaDet.h"
#include "Base/Vectores.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct TMovimientoTick {
  double fHorizontal, fEspacial, fVertical;
  double fGrados;  // |signed angle difference| in degrees; the most negative counts as 2^31 - 1
};

inline double GradosGiroTick(int32_t aAhora, int32_t aAntes) {
  const int32_t iDelta = int32_t(uint32_t(aAhora) - uint32_t(aAntes));
  const uint32_t uAbs = iDelta == INT32_MIN ? uint32_t(INT32_MAX) : uint32_t(iDelta < 0 ? -iDelta : iDelta);
  return det::degrees_from_angle(uAbs);
}

// The square root of a sum of squares (never negative): the same correctly rounded result as
// std::sqrt without the C library's error path, whose call makes every caller keep its registers.
inline double RaizDeCuadrados(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(v)));
#else
  return std::sqrt(v);
#endif
}

// The move of one tick, each distance worked out only when asked (the walking animators' tick
// needs one of them, and a square root is most of its cost).
struct TDesplazamientoTick {
  double dx, dy, dz;
  double Horizontal() const { return RaizDeCuadrados(dx * dx + dy * dy); }
  double Espacial() const { return RaizDeCuadrados(dx * dx + dy * dy + dz * dz); }
  double Vertical() const { return dz < 0 ? -dz : dz; }
};

inline TDesplazamientoTick DesplazamientoTick(const TVector3& vAntes, const TVector3& vAhora) {
  return {double(vAhora.x) - vAntes.x, double(vAhora.y) - vAntes.y, double(vAhora.z) - vAntes.z};
}

inline TMovimientoTick MovimientoTick(const TVector3& vAntes, const TVector3& vAhora, int32_t aAntes, int32_t aAhora) {
  const TDesplazamientoTick d = DesplazamientoTick(vAntes, vAhora);
  return {d.Horizontal(), d.Espacial(), d.Vertical(), GradosGiroTick(aAhora, aAntes)};
}
