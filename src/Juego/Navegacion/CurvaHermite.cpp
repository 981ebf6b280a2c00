/*
 * Turns two points and two tangents into cubic coefficients, from which the position, the length
 * and the nearest sample are worked out. Init has to come before Define: it wipes the whole object
 * and sets the density that Define uses for its step count. EvaluaEn is the one evaluator the
 * other queries go through, and it does not test whether the curve is defined.
 */
#include "Juego/Navegacion/CurvaHermite.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kMaxFloat = std::numeric_limits<float>::max();

}  // namespace

int32_t CCurvaHermite::Init(float fDensidad) {
  *this = CCurvaHermite{};
  m_fDensidad = fDensidad;
  m_bInicializada = 1;
  return 0;
}

uint32_t CCurvaHermite::Define(const TVector2& p0, const TVector2& p1, const TVector2& t0, const TVector2& t1) {
  m_P0 = p0;
  m_P1 = p1;
  m_T0 = t0;
  m_T1 = t1;
  // The coefficients make the cubic pass through p0 and p1 with slopes t0 and t1. With x from 0 to
  // 10 and both tangents 10, a and b come out 0 and x = 10·s.
  m_ax = 2.0f * p0.x - 2.0f * p1.x + t0.x + t1.x;
  m_bx = 3.0f * p1.x - 3.0f * p0.x - 2.0f * t0.x - t1.x;
  m_cx = t0.x;
  m_dx = p0.x;
  m_ay = 2.0f * p0.y - 2.0f * p1.y + t0.y + t1.y;
  m_by = 3.0f * p1.y - 3.0f * p0.y - 2.0f * t0.y - t1.y;
  m_cy = t0.y;
  m_dy = p0.y;
  const float dx = p1.x - p0.x, dy = p1.y - p0.y;
  const float fPasos = std::sqrt(dx * dx + dy * dy) * m_fDensidad;
  // A chord too long for 32 bits (or not a number) counts as none: no steps to walk.
  m_uPasos = (fPasos >= 1.0f && fPasos < 4294967296.0f) ? uint32_t(fPasos) : 0u;
  // Without steps this divides by zero, so Evalua and PasoDeParametro test m_uPasos before using
  // m_fPaso.
  m_fPaso = 1.0f / float(m_uPasos);
  m_bDefinida = 1;
  return m_uPasos;
}

uint32_t CCurvaHermite::DefineDesde3D(const float* pA, const float* pB, const TVector2& t0, const TVector2& t1) {
  if (!pA || !pB) return 0;
  return Define({pA[0], pA[1]}, {pB[0], pB[1]}, t0, t1);
}

void CCurvaHermite::EvaluaEn(float s, TVector2* pPos, TVector2* pTangente) const {
  if (pPos) {
    pPos->x = ((m_ax * s + m_bx) * s + m_cx) * s + m_dx;
    pPos->y = ((m_ay * s + m_by) * s + m_cy) * s + m_dy;
  }
  if (pTangente) {
    pTangente->x = (3.0f * m_ax * s + 2.0f * m_bx) * s + m_cx;
    pTangente->y = (3.0f * m_ay * s + 2.0f * m_by) * s + m_cy;
  }
}

void CCurvaHermite::Evalua(uint32_t i, TVector2* pPos, TVector2* pTangente) const {
  EvaluaEn(m_uPasos == 0 ? 0.0f : float(i) * m_fPaso, pPos, pTangente);
}

uint32_t CCurvaHermite::PasoDeParametro(float s) const {
  if (m_uPasos == 0) return 0;
  // With 10 steps and s = 0.35 the bounds go 0-9, 0-4, 2-4, 3-4 and the answer is 4. The last
  // index, 9, is also the answer for any larger s.
  uint32_t lo = 0, hi = m_uPasos - 1, mid = hi / 2;
  while (hi - lo > 1) {
    if (float(mid) * m_fPaso - s < 0.0f)
      lo = mid;
    else
      hi = mid;
    mid = lo + (hi - lo) / 2;
  }
  return float(mid) * m_fPaso >= float(hi) * m_fPaso ? mid : hi;
}

float CCurvaHermite::Longitud(float ds) const {
  if (!m_bDefinida) return kMaxFloat;
  // A step that cannot advance the parameter would never end the sum.
  if (!(ds > 0.0f)) return 0.0f;
  TVector2 prev = m_P0, p;
  float fSuma = 0.0f;
  for (float s = ds; s <= 1.0f; s += ds) {
    EvaluaEn(s, &p, nullptr);
    fSuma += std::sqrt((p.x - prev.x) * (p.x - prev.x) + (p.y - prev.y) * (p.y - prev.y));
    prev = p;
    // Once ds is too small to change s in single precision the loop would not end; the closing
    // chord covers the rest.
    if (s + ds == s) break;
  }
  // Closes the gap left by the steps: ds = 0.3 samples 0.3, 0.6 and 0.9, then adds the chord from
  // there to 1.
  EvaluaEn(1.0f, &p, nullptr);
  return fSuma + std::sqrt((p.x - prev.x) * (p.x - prev.x) + (p.y - prev.y) * (p.y - prev.y));
}

float CCurvaHermite::Muestrea(const TVector2& q, TVector2* pCercano, float* pS, float ds) const {
  float fMejor = kMaxFloat, sMejor = 0.0f;
  TVector2 mejor = m_P0, p;
  for (float s = 0.0f; s < 1.0f; s += ds) {
    EvaluaEn(s, &p, nullptr);
    const float d = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
    // The strict comparison keeps the lowest parameter among equal distances.
    if (d < fMejor) {
      fMejor = d;
      sMejor = s;
      mejor = p;
    }
    // A ds that is zero or negative leaves s = 0 as the only sample.
    if (!(ds > 0.0f) || s + ds == s) break;
  }
  if (pCercano) *pCercano = mejor;
  if (pS) *pS = sMejor;
  return fMejor;
}

void CCurvaHermite::PuntoMasCercano(const TVector2* pQ, TVector2* pCercano, float* pS, float ds) const {
  if (!pQ || !pCercano) return;
  Muestrea(*pQ, pCercano, pS, ds);
}

float CCurvaHermite::DistanciaCuadradoAPunto(const TVector2* pQ, TVector2* pCercano, float* pS, float ds) const {
  if (!pQ) return kMaxFloat;
  return Muestrea(*pQ, pCercano, pS, ds);
}
