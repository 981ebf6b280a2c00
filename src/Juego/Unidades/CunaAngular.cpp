/*
 * Builds a wedge from points, vectors or binary angles and classifies directions against its two
 * rays by the signs of two cross products. Every way of defining it ends by storing both rays and
 * setting the valid flag from their cross product. Classification is the base for the rest:
 * intersecting tests the other wedge's rays with it, and limiting changes only directions that it
 * finds outside.
 */
#include "Juego/Unidades/CunaAngular.h"

#include <cstdint>

#include "Base/MatematicaDet.h"

namespace {
// Positive when b lies counter-clockwise of a by less than a half turn, zero when they are
// parallel or opposite.
float Cruz(const TVector2& a, const TVector2& b) { return a.x * b.y - a.y * b.x; }

// Binary angle read as signed, times single-precision pi over 2^31.
TVector2 Rayo(uint32_t a) {
  // A quarter turn, 2^30, times this factor gives about 1.5708 radians; angles from 2^31 up read
  // as negative.
  const double r = static_cast<double>(static_cast<int32_t>(a)) * 1.4629181e-9;
  return {static_cast<float>(det::cos(r)), static_cast<float>(det::sin(r))};
}
// The direction's binary angle: atan2 times 2^31 over single-precision pi, truncated.
uint32_t AnguloDeCuna(const TVector2& d) { return det::wrap_angle(det::atan2(d.y, d.x) * 683565256.5544953); }

// |a - b| in degrees, on the signed 32-bit difference (a half turn counts as the largest positive
// integer).
float GradosEntre(uint32_t a, uint32_t b) {
  // The unsigned subtraction wraps, so angles either side of zero stay close: 16 and 2^32 - 16
  // differ by 32.
  const int32_t d = static_cast<int32_t>(a - b);
  // INT32_MIN has no positive counterpart in 32 bits, so negating it would overflow.
  const int32_t n = d == INT32_MIN ? INT32_MAX : (d < 0 ? -d : d);
  return float(n) * 8.381903e-8f;
}
}  // namespace

bool CCunaAngular::DefinePorPuntos(const TVector2& vApice, const TVector2& vPuntoB, const TVector2& vPuntoA,
                                   bool bConAngulos) {
  return DefinePorVectores(vApice, {vPuntoB.x - vApice.x, vPuntoB.y - vApice.y},
                           {vPuntoA.x - vApice.x, vPuntoA.y - vApice.y}, bConAngulos);
}

bool CCunaAngular::DefinePorVectores(const TVector2& vApice, const TVector2& vDirB, const TVector2& vDirA,
                                     bool bConAngulos) {
  m_vApice = vApice;
  m_vRayoA = vDirA;
  m_vRayoB = vDirB;
  m_aAnguloA = bConAngulos ? AnguloDeCuna(vDirA) : 0;
  m_aAnguloB = bConAngulos ? AnguloDeCuna(vDirB) : 0;
  // Equal or opposite rays give 0 and count as valid. The rays are stored even when the result is
  // false.
  m_bValida = Cruz(m_vRayoA, m_vRayoB) >= 0.0f ? 1 : 0;
  return m_bValida != 0;
}

bool CCunaAngular::DefinePorAngulos(const TVector2& vApice, uint32_t aAnguloB, uint32_t aAnguloA, bool bConAngulos) {
  m_vApice = vApice;
  m_vRayoA = Rayo(aAnguloA);
  m_vRayoB = Rayo(aAnguloB);
  m_aAnguloA = bConAngulos ? aAnguloA : 0;
  m_aAnguloB = bConAngulos ? aAnguloB : 0;
  m_bValida = Cruz(m_vRayoA, m_vRayoB) >= 0.0f ? 1 : 0;
  return m_bValida != 0;
}

bool CCunaAngular::Restaura(const TVector2& vApice, const TVector2& vRayoA, const TVector2& vRayoB, uint32_t aAnguloA,
                            uint32_t aAnguloB) {
  m_vApice = vApice;
  m_vRayoA = vRayoA;
  m_vRayoB = vRayoB;
  m_aAnguloA = aAnguloA;
  m_aAnguloB = aAnguloB;
  m_bValida = Cruz(m_vRayoA, m_vRayoB) >= 0.0f ? 1 : 0;
  return m_bValida != 0;
}

int32_t CCunaAngular::ClasificaDireccion(const TVector2& d) const {
  // With rayA (1,0) and rayB (0,1), direction (1,1) passes both tests and is inside; (-1,1) fails
  // only the second and lies beyond rayB.
  const bool bTrasA = Cruz(m_vRayoA, d) >= 0.0f, bAntesB = Cruz(d, m_vRayoB) >= 0.0f;
  if (bTrasA) return bAntesB ? CUNA_DENTRO : CUNA_TRAS_B;
  return bAntesB ? CUNA_TRAS_A : CUNA_DETRAS;
}

int32_t CCunaAngular::ClasificaPunto(const TVector2& p) const {
  const TVector2 d{p.x - m_vApice.x, p.y - m_vApice.y};
  // Tested first because a zero vector makes both cross products 0 and would be classified as
  // inside.
  if (d.x == 0.0f && d.y == 0.0f) return CUNA_DETRAS;
  return ClasificaDireccion(d);
}

int32_t CCunaAngular::ClasificaAngulo(uint32_t aAngulo) const { return ClasificaDireccion(Rayo(aAngulo)); }

int32_t CCunaAngular::Interseca(const CCunaAngular& otra, CCunaAngular* pSalida) const {
  const int32_t cB = ClasificaDireccion(otra.m_vRayoB), cA = ClasificaDireccion(otra.m_vRayoA);
  // These cases return before pSalida is written, so the caller's wedge keeps its old contents.
  if (cB == CUNA_DETRAS || cB == CUNA_TRAS_A) return cB;
  if (cA == CUNA_DETRAS || cA == CUNA_TRAS_B) return cA;
  // cB is 1 or 3 and cA is 2 or 3.
  const bool bBDentro = cB == CUNA_DENTRO, bADentro = cA == CUNA_DENTRO;
  // Each side of the overlap is the other wedge's ray when that ray lies inside this wedge, and
  // this wedge's own ray otherwise.
  const TVector2& a = bADentro ? otra.m_vRayoA : m_vRayoA;
  const TVector2& b = bBDentro ? otra.m_vRayoB : m_vRayoB;
  const int32_t r = bBDentro ? (bADentro ? CUNA_DENTRO : CUNA_CORTE_B_OTRA)
                             : (bADentro ? CUNA_CORTE_A_OTRA : CUNA_CONTENIDA);
  if (pSalida) pSalida->DefinePorVectores(m_vApice, b, a, false);
  return r;
}

void CCunaAngular::LimitaDireccion(TVector2* pDir) const {
  if (!pDir || ClasificaDireccion(*pDir) == CUNA_DENTRO) return;
  // Angles are computed afresh from the vectors, since the stored ones may be 0 when the wedge was
  // defined without them.
  const uint32_t a = AnguloDeCuna(*pDir);
  const bool bHaciaB = GradosEntre(a, AnguloDeCuna(m_vRayoA)) >= GradosEntre(a, AnguloDeCuna(m_vRayoB));
  *pDir = bHaciaB ? m_vRayoB : m_vRayoA;
}

void CCunaAngular::LimitaPunto(const TVector2& p, TVector2* pSalida) const {
  if (!pSalida) return;
  *pSalida = {p.x - m_vApice.x, p.y - m_vApice.y};
  // The output already holds the offset from the apex, so what comes back is a direction and not a
  // point.
  LimitaDireccion(pSalida);
}
