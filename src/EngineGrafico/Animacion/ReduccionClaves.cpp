/*
 * Picks the raw frames of a track that become keys and writes them quantised into the key store.
 * Both public reducers run the same scan, Selecciona, and differ in the test function and limit
 * they pass to it. The tests compare a raw frame with an interpolation between quantised ends, so
 * the rounding of the keys counts as part of the error. Indices are collected first, then exactly
 * that many slots are reserved and filled.
 */
#include "EngineGrafico/Animacion/ReduccionClaves.h"

#include <cmath>

#include "Base/ArrayDin.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/Animacion/ClavesAnimacion.h"
#include "EngineGrafico/Quaternion.h"

namespace {

constexpr float kEscalaRotacion = 1.0f / 32767.0f;
constexpr float kEscalaPosicion = 0.00390625f;
constexpr float kDistanciaRotacion = 0.0007f;

// The value as it reads back from a key: 1.3 × 256 truncates to 332, which gives 1.296875.
float Posicion(float v) { return float(CuantizaPosicion(v)) * kEscalaPosicion; }

GEQuaternion Rotacion(const TFrameCrudo& f) {
  return GEQuaternion{float(CuantizaRotacion(f.q[0])) * kEscalaRotacion, float(CuantizaRotacion(f.q[1])) * kEscalaRotacion,
                      float(CuantizaRotacion(f.q[2])) * kEscalaRotacion, float(CuantizaRotacion(f.q[3])) * kEscalaRotacion};
}

// Whether frame k is reproduced between kept frames j and i at t.
bool PosicionPasa(const TFrameCrudo& j, const TFrameCrudo& i, const TFrameCrudo& k, float t, float tol) {
  for (int c = 0; c < 3; ++c) {
    const float p = (1.0f - t) * Posicion(j.p[c]) + t * Posicion(i.p[c]);
    // Written as a negated < so that a NaN fails and the frame is kept. The comparison is strict:
    // a tolerance of 0 keeps every frame.
    if (!(std::fabs(k.p[c] - p) < tol)) return false;
  }
  return true;
}

bool RotacionPasa(const TFrameCrudo& j, const TFrameCrudo& i, const TFrameCrudo& k, float t, float umbral) {
  const GEQuaternion r = GEQuaternion::Interpola(Rotacion(j), Rotacion(i), t);
  const GEQuaternion q{k.q[0], k.q[1], k.q[2], k.q[3]};
  if (std::fabs(r.x - q.x) + std::fabs(r.y - q.y) + std::fabs(r.z - q.z) + std::fabs(r.w - q.w) < kDistanciaRotacion)
    return true;
  GEQuaternion inv{-q.x, -q.y, -q.z, q.w};
  const float n2 = GEQuaternion::Punto(q, q);
  // Raw rotations need not have unit length, so the conjugate is divided by the squared length:
  // (0, 0, 0, 2) gives w = 2 / 4 = 0.5. A zero quaternion gives NaN here, which the isfinite test
  // below rejects.
  if (n2 != 1.0f) inv = GEQuaternion{inv.x / n2, inv.y / n2, inv.z / n2, inv.w / n2};
  GEQuaternion d = GEQuaternion::Producto(r, inv);
  const float l2 = GEQuaternion::Punto(d, d);
  if (l2 != 1.0f) {
    const float l = std::sqrt(l2);
    d = GEQuaternion{d.x / l, d.y / l, d.z / l, d.w / l};
  }
  const float c[4] = {d.x, d.y, d.z, d.w};
  for (float v : c)
    if (!std::isfinite(v)) return false;
  // The limit is a lower bound: a value nearer 1 is stricter, the reverse of the position
  // tolerance.
  for (float v : c)
    if (std::fabs(v) >= umbral) return true;
  return false;
}

using Prueba = bool (*)(const TFrameCrudo&, const TFrameCrudo&, const TFrameCrudo&, float, float);

// The kept frame indices, in order; false without memory.
bool Selecciona(const TFrameCrudo* frames, uint32_t F, float limite, bool bReduce, Prueba prueba,
                CArrayDin<uint32_t>& guardados) {
  if (!guardados.Init(16, 1)) return false;
  if (F == 0) return true;
  const auto guarda = [&](uint32_t i) {
    const int32_t k = guardados.Anade();
    if (k < 0) return false;
    guardados[k] = i;
    return true;
  };
  if (!guarda(0)) return false;
  // Each i tests the frames after the last kept j against the span from j to i; a failure keeps i
  // − 1, the last end that still passed. Positions 0, 1, 2, 2, 2 at times 0 to 4 with tolerance
  // 0.1: the span 0 to 3 predicts 0.67 for frame 1, so frame 2 is kept, and the result is 0, 2, 4.
  for (uint32_t i = 2; i <= F; ++i) {
    const uint32_t j = guardados[guardados.Num() - 1];
    // With F = 1 the loop is not entered, so frame 0 is not stored twice.
    if (i == F) return guarda(F - 1);
    bool clave = !bReduce;
    for (uint32_t k = j + 1; k < i && !clave; ++k) {
      const float t = (frames[k].fTiempo - frames[j].fTiempo) / (frames[i].fTiempo - frames[j].fTiempo);
      clave = !std::isfinite(t) || !prueba(frames[j], frames[i], frames[k], t, limite);
    }
    if (clave && !guarda(i - 1)) return false;
  }
  return true;
}

}  // namespace

uint8_t CuantizaTiempo(float t) { return uint8_t(uint32_t(det::to_int32(double(t))) & 0xFFu); }
// The stored range is −128 to just under 128; 128.0 becomes 32768 and wraps to −128.
int16_t CuantizaPosicion(float v) { return int16_t(uint16_t(uint32_t(det::to_int32(double(v * 256.0f))) & 0xFFFFu)); }
int16_t CuantizaRotacion(float v) { return int16_t(uint16_t(uint32_t(det::to_int32(double(v) * 32767.0)) & 0xFFFFu)); }

bool ReducePosiciones(const TFrameCrudo* frames, uint32_t F, float fTolerancia, bool bReduce, GEPistaAnimacion& pista,
                      GEClavesAnimacion& claves) {
  pista.m_uNumPosiciones = 0, pista.m_uOffPosiciones = 0;
  CArrayDin<uint32_t> guardados;
  if (!Selecciona(frames, F, fTolerancia, bReduce, PosicionPasa, guardados)) return false;
  const uint32_t n = uint32_t(guardados.Num());
  const int32_t off = claves.ReservaPosiciones(n);
  if (off < 0) return false;
  for (uint32_t k = 0; k < n; ++k) {
    const TFrameCrudo& f = frames[guardados[int32_t(k)]];
    claves.m_TiemposPosicion[off + int32_t(k)] = CuantizaTiempo(f.fTiempo);
    claves.m_Posiciones[off + int32_t(k)] = TClavePosicion{CuantizaPosicion(f.p[0]), CuantizaPosicion(f.p[1]), CuantizaPosicion(f.p[2])};
  }
  // Set last, so a failure above leaves the count at 0. The key pointers that the sampler reads
  // are not set here.
  pista.m_uNumPosiciones = n, pista.m_uOffPosiciones = uint32_t(off);
  return true;
}

bool ReduceRotaciones(const TFrameCrudo* frames, uint32_t F, float fUmbral, bool bReduce, GEPistaAnimacion& pista,
                      GEClavesAnimacion& claves) {
  pista.m_uNumRotaciones = 0, pista.m_uOffRotaciones = 0;
  CArrayDin<uint32_t> guardados;
  if (!Selecciona(frames, F, fUmbral, bReduce, RotacionPasa, guardados)) return false;
  const uint32_t n = uint32_t(guardados.Num());
  const int32_t off = claves.ReservaRotaciones(n);
  if (off < 0) return false;
  for (uint32_t k = 0; k < n; ++k) {
    const TFrameCrudo& f = frames[guardados[int32_t(k)]];
    claves.m_TiemposRotacion[off + int32_t(k)] = CuantizaTiempo(f.fTiempo);
    claves.m_Rotaciones[off + int32_t(k)] = TClaveRotacion{CuantizaRotacion(f.q[0]), CuantizaRotacion(f.q[1]),
                                                           CuantizaRotacion(f.q[2]), CuantizaRotacion(f.q[3])};
  }
  pista.m_uNumRotaciones = n, pista.m_uOffRotaciones = uint32_t(off);
  return true;
}
