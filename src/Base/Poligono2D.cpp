/*
 * Holds a polygon's points and works on the closed outline they form: point test, placement,
 * convexity and orientation. PuntoDentro hands the shared even-odd walk two lambdas, one for
 * vertices and one for edge crossings. OrientaPositivo and OrientaNegativo take the sign from
 * GiroConvexo and reverse the points when it is the unwanted one.
 */
#include "Base/Poligono2D.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Poligono2D_local.h"

namespace {
// (q - r) x (s - q): the turn at q between r and s.
float Giro(const TVector2& r, const TVector2& q, const TVector2& s) {
  return (q.x - r.x) * (s.y - q.y) - (q.y - r.y) * (s.x - q.x);
}
// Zero opposes neither sign, so collinear points never break convexity.
bool SentidoOpuesto(float a, float b) { return (a > 0.0f && b < 0.0f) || (a < 0.0f && b > 0.0f); }
}  // namespace

int CPoligono2D::SetNumPuntos(uint32_t n) {
  if (n == m_uNumPuntos) return m_uNumPuntos ? 0 : 1;
  Libera();
  if (n == 0) return 1;
  m_pPuntos.reset(new (std::nothrow) TVector2[n]);
  if (!m_pPuntos) return 1;
  // Set only once the allocation has succeeded; after a failure the polygon is empty, with count
  // 0.
  m_uNumPuntos = n;
  return 0;
}

void CPoligono2D::Libera() {
  m_pPuntos.reset();
  m_uNumPuntos = 0;
}

bool CPoligono2D::PuntoDentro(const TVector2& p) const {
  const TVector2* v = m_pPuntos.get();
  return poligono_detail::DentroParImpar(
      m_uNumPuntos, p, [v](uint32_t i) { return v[i]; },
      [v, n = m_uNumPuntos](uint32_t i, float y) {
        // The walk asks only for edges with ends strictly above and below y, so the divisor is not
        // zero. Edge (0,0)-(4,2) at y = 1 gives x = 2.
        const TVector2& a = v[i];
        const TVector2& b = v[(i + 1) % n];
        return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
      });
}

void CPoligono2D::Transforma(CPoligono2D& destino, const TVector2& posicion, int32_t iAngulo) const {
  ASSERTGLOG(destino.m_uNumPuntos >= m_uNumPuntos, "destino de %u puntos para %u", destino.m_uNumPuntos,
             m_uNumPuntos);
  // 2^31 units make half a turn, so 1073741824 is a quarter turn and negative angles turn the
  // other way.
  const float r = static_cast<float>(iAngulo) * 3.1415927f / 2147483648.0f;
  const float s = static_cast<float>(det::sin(r));  // world geometry: the same bits everywhere
  const float k = static_cast<float>(det::cos(r));
  const uint32_t n = std::min(m_uNumPuntos, destino.m_uNumPuntos);
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 p = m_pPuntos[i];  // the destination may be this polygon
    destino.m_pPuntos[i].x = p.x * k + p.y * s + posicion.x;
    destino.m_pPuntos[i].y = posicion.y + p.x * s - p.y * k;
  }
}

float CPoligono2D::GiroConvexo() const {
  const uint32_t n = m_uNumPuntos;
  if (n < 3) return 0.0f;
  const TVector2* v = m_pPuntos.get();
  auto previo = [n](uint32_t i) { return (i + n - 1) % n; };
  auto siguiente = [n](uint32_t i) { return (i + 1) % n; };

  float resultado = 0.0f;
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t q = (n - 1 + k) % n;  // the last point first, then 0 .. n-2
    const float giro = Giro(v[previo(q)], v[q], v[siguiente(q)]);
    if (giro == 0.0f) continue;
    if (resultado == 0.0f)
      resultado = giro;
    else if (SentidoOpuesto(resultado, giro))
      return 0.0f;
  }
  if (resultado == 0.0f) return 0.0f;

  // Every later point must lie on the inner side of each edge (edges from (last, 0) up to the one
  // ending at n-2).
  for (uint32_t k = 0; k + 1 < n; ++k) {
    // Equal turns are not enough: a five-pointed star drawn in one stroke turns the same way at
    // every corner, yet has points on both sides of an edge and is rejected here.
    const uint32_t iq = k;
    const uint32_t ir = previo(iq);
    for (uint32_t t = iq + 1; t < n; ++t)
      if (SentidoOpuesto(resultado, Giro(v[ir], v[iq], v[t]))) return 0.0f;
  }
  return resultado;
}

void CPoligono2D::Invierte() { std::reverse(m_pPuntos.get(), m_pPuntos.get() + m_uNumPuntos); }

bool CPoligono2D::OrientaPositivo() {
  const float giro = GiroConvexo();
  if (giro == 0.0f) return false;
  // Reversing negates every turn but keeps the shape; point i becomes point n - 1 - i, so indices
  // held by callers go stale.
  if (giro < 0.0f) Invierte();
  return true;
}

bool CPoligono2D::OrientaNegativo() {
  const float giro = GiroConvexo();
  if (giro == 0.0f) return false;
  if (giro > 0.0f) Invierte();
  return true;
}
