/*
 * Follows a straight line across the sectors of the map and intersects rays with sector sides and
 * surfaces. Points on a line are given by a parameter t, 0 at the start and 1 at the end, and
 * SIN_CORTE stands for no crossing. CTraceLine is started with Inicia or Inicia2D and then stepped
 * with Avanza or AvanzaMultinivel until one returns false; m_bBloqueado then tells a blocked walk
 * from one that reached its end. The point methods read the state the last step left, so they
 * belong between steps or after the walk.
 */
#include "Juego/Mundo/TraceLine.h"

#include <cmath>

#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"

namespace {

// Twice the signed area of the triangle of a and b: positive when b lies to the left of a, zero
// when they are parallel.
inline float Cruz(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

// The line through the side: f > 0 on the inner side, l the direction against the side, m the
// side parameter's numerator.
struct TCorte {
  float f, l, m;
};
// Moving by t changes f by t times l, so the line is met at t = -f / l, and at u = m / l along the
// side. For a side from (0,0) along (10,0), p = (4,2) and r = (0,-4): f = 20, l = -40, m = -16, so
// t = 0.5 and u = 0.4.
inline TCorte Corte(const CLadoSector& lado, const TVector2& p, const TVector2& r) {
  const TPuntoSector& s = *lado.m_pPunto1;
  return {lado.m_fDx * (p.y - s.y) - lado.m_fDy * (p.x - s.x), lado.m_fDx * r.y - lado.m_fDy * r.x,
          (p.x - s.x) * r.y - (p.y - s.y) * r.x};
}

// The inside is to the left of the side's direction; a point exactly on the line does not count.
inline bool LadoInterior(const CLadoSector& lado, float x, float y) {
  const TPuntoSector& s = *lado.m_pPunto1;
  return lado.m_fDx * (y - s.y) - lado.m_fDy * (x - s.x) > 0.0f;
}

// Parameter of the crossing when it lies on the side (within 1% beyond its ends).
inline float ParametroSobreLado(const TCorte& c) {
  // A ray parallel to the side has no single crossing, and dividing by l would fail.
  if (c.l == 0.0f) return SIN_CORTE;
  const float u = c.m / c.l;
  // The margin keeps rounding at a shared corner from making both sides miss. Written as a
  // negation, the test also rejects NaN.
  if (!(u > -0.01f && u < 1.01f)) return SIN_CORTE;
  return -c.f / c.l;
}

// Inline in the walk's step, which runs it once a sector crossed: its point and direction stay in
// registers.
template <float (*CORTE)(const CLadoSector&, const TVector2&, const TVector2&)>
[[gnu::always_inline]] inline float Distancia(const CSector* pSector, const TVector2& p, const TVector2& r,
                                              CLadoSector** ppLado) {
  // Sorts the corners by the side of the ray's line they fall on and tests only sides whose ends
  // differ, which spares most of the divisions. CORTE chooses between leaving and entering. The
  // first t of zero or more wins; otherwise the last value tried is returned and *ppLado stays
  // null, so callers must check one of the two.
  if (ppLado) *ppLado = nullptr;
  const CLadoSector* pLados = pSector->m_pLados;
  const uint32_t n = pSector->m_nLados;
  if (n == 0) return SIN_CORTE;
  bool bSobre = false;
  auto clase = [&](const TPuntoSector& v) {
    const float c = Cruz(r.x, r.y, v.x - p.x, v.y - p.y);
    // A corner exactly on the line makes the sign ambiguous, so from here on each remaining side
    // is tested.
    if (c == 0.0f) bSobre = true;
    return c >= 0.0f;
  };
  // Only the first corner is classified apart; after that each side's m_pPunto2 serves as the
  // start of the next, so the sides must be chained in order.
  bool bActual = clase(*pLados[0].m_pPunto1);
  float fUltimo = SIN_CORTE;
  for (uint32_t i = 0; i < n; ++i) {
    const bool bFin = clase(*pLados[i].m_pPunto2);
    if (bFin != bActual || bSobre) {
      const float t = CORTE(pLados[i], p, r);
      fUltimo = t;
      if (t >= 0.0f) {
        if (ppLado) *ppLado = const_cast<CLadoSector*>(&pLados[i]);
        return t;
      }
      bActual = bFin;
    }
  }
  return fUltimo;
}

// Gives the surface as z = a*x + b*y + c, with both slopes zero for a flat sector.
inline float AlturaPlana(const CSector* s, float& a, float& b) {
  if (s->EsPlano()) {
    a = b = 0.0f;
  } else {
    a = s->m_fA;
    b = s->m_fB;
  }
  return s->m_fC;
}

}  // namespace

float CorteRayoLado(const CLadoSector& lado, const TVector2& p, const TVector2& r) {
  const TCorte c = Corte(lado, p, r);
  if (c.f <= 0.0f) {
    // A start lying on the side counts as leaving at 0 only if a small step back along the ray is
    // inside, that is, if the ray heads outwards. f grows with the side's length, so the tolerance
    // is not a plain distance.
    if (std::fabs(c.f) < 0.001f && LadoInterior(lado, p.x - 0.02f * r.x, p.y - 0.02f * r.y)) return 0.0f;
    return SIN_CORTE;
  }
  return ParametroSobreLado(c);
}

// Mirror of CorteRayoLado: the start must be on the outer side, and one lying on the side counts
// when the ray heads inwards.
float CorteRayoLadoEntrada(const CLadoSector& lado, const TVector2& p, const TVector2& r) {
  const TCorte c = Corte(lado, p, r);
  if (c.f >= 0.0f) {
    const float qx = p.x - 0.02f * r.x, qy = p.y - 0.02f * r.y;
    const TPuntoSector& s = *lado.m_pPunto1;
    // Not the negation of LadoInterior, which would also accept a point exactly on the line.
    if (std::fabs(c.f) < 0.001f && lado.m_fDx * (qy - s.y) - lado.m_fDy * (qx - s.x) < 0.0f) return 0.0f;
    return SIN_CORTE;
  }
  return ParametroSobreLado(c);
}

float DistanciaASalidaSector(const CSector* pSector, const TVector2& p, const TVector2& r, CLadoSector** ppLado) {
  return Distancia<CorteRayoLado>(pSector, p, r, ppLado);
}

float DistanciaAEntradaSector(const CSector* pSector, const TVector2& p, const TVector2& r, CLadoSector** ppLado) {
  return Distancia<CorteRayoLadoEntrada>(pSector, p, r, ppLado);
}

// Returns the side by which the segment from a to b leaves the sector, or null if it leaves by
// none. Unlike Distancia it gives no margin at the ends of a side, and a crossing must lie
// strictly between a and b.
CLadoSector* LadoCruzado(const CSector* pSector, const TVector2& a, const TVector2& b) {
  const TVector2 r{b.x - a.x, b.y - a.y};
  const CLadoSector* pLados = pSector->m_pLados;
  const uint32_t n = pSector->m_nLados;
  if (n == 0) return nullptr;
  bool bSobre = false;
  auto clase = [&](const TPuntoSector& v) {
    const float c = Cruz(r.x, r.y, v.x - a.x, v.y - a.y);
    if (c == 0.0f) bSobre = true;
    return c >= 0.0f;
  };
  bool bActual = clase(*pLados[0].m_pPunto1);
  for (uint32_t i = 0; i < n; ++i) {
    const bool bFin = clase(*pLados[i].m_pPunto2);
    if (bFin != bActual || bSobre) {
      const TCorte c = Corte(pLados[i], a, r);
      if (std::fabs(c.f) < 0.001f) {
        if (LadoInterior(pLados[i], a.x - 0.02f * r.x, a.y - 0.02f * r.y)) return const_cast<CLadoSector*>(&pLados[i]);
      } else {
        // Both numerators strictly between 0 and the denominator: -f for the segment, m for the side.
        const float nt = -c.f, nu = c.m;
        // Compares numerators with the denominator instead of dividing. With l = -40, f = 20 and m
        // = -16, both -20 and -16 lie between -40 and 0, so the side is crossed. If l is 0 neither
        // branch can hold.
        const bool bCruza = c.l > 0.0f ? (nt > 0.0f && nt < c.l && nu > 0.0f && nu < c.l)
                                       : (nt < 0.0f && nt > c.l && nu < 0.0f && nu > c.l);
        // Only a crossing from the inner side outwards counts.
        if (bCruza && c.f > 0.0f) return const_cast<CLadoSector*>(&pLados[i]);
      }
      bActual = bFin;
    }
  }
  return nullptr;
}

// Puts the ray into the plane's equation and solves for t. Over a flat floor at 0, a ray from
// height 10 with d.z = -20 gives -10 / -20 = 0.5. The result may be negative, meaning the plane
// lies behind the origin.
float InterseccionRayoPlano(const TVector3& o, const TVector3& d, const CSector* pSector) {
  if (!pSector) return SIN_CORTE;
  float a, b;
  const float c = AlturaPlana(pSector, a, b);
  const float den = d.z - a * d.x - b * d.y;
  // The ray runs almost parallel to the plane, and the quotient would be huge or undefined.
  if (std::fabs(den) <= 1e-6f) return SIN_CORTE;
  return (a * o.x + b * o.y + c - o.z) / den;
}

float InterseccionRayoPlanoSector(const TVector3& o, const TVector3& d, const CSector* pSector, TVector2* pPunto) {
  const float t = InterseccionRayoPlano(o, d, pSector);
  if (t == SIN_CORTE) return SIN_CORTE;
  const TVector2 q{o.x + t * d.x, o.y + t * d.y};
  // The point is handed back even when it falls outside the sector and the result is SIN_CORTE.
  if (pPunto) *pPunto = q;
  return pSector->ContienePunto2D(q) ? t : SIN_CORTE;
}

float InterseccionRayoSueloSector(const TVector3& o, const TVector3& d, const CSector* pSector, TVector3* pPunto) {
  TVector2 q;
  const float t = InterseccionRayoPlanoSector(o, d, pSector, &q);
  // Unlike the 2D version this writes the point only on a hit, with its height taken from the
  // sector, not the ray.
  if (t != SIN_CORTE && pPunto) *pPunto = {q.x, q.y, pSector->GetAltura(q.x, q.y)};
  return t;
}

float InterseccionRayoLadoSector(const TVector3& o, const TVector3& d, const CSector* pSector) {
  if (!pSector) return SIN_CORTE;
  CLadoSector* pLado = nullptr;
  const float t = DistanciaAEntradaSector(pSector, {o.x, o.y}, {d.x, d.y}, &pLado);
  if (!pLado || !(t >= 0.0f)) return SIN_CORTE;
  const float x = o.x + t * d.x, y = o.y + t * d.y;
  // Where the ray enters the outline it must be at or above the sector's surface; below it the
  // side is no hit.
  return o.z + t * d.z < pSector->GetAltura(x, y) ? SIN_CORTE : t;
}

// ---- the walker ----

int32_t CTraceLine::Inicia(const TVector3& vInicio, const TVector3& vFin, CSector* pSector) {
  // Cleared before the sector is tested, so a failed start leaves a walker that refuses to step.
  m_bActivo = 0;
  m_fTAnterior = 0.0f;
  m_vPuntoCambioNivel = {0.0f, 0.0f, 0.0f};
  m_pSectorCambioNivel = nullptr;
  m_nPasos = 0;
  if (!pSector) return 1;
  m_bBloqueado = 0;
  m_fDx = vFin.x - vInicio.x;
  m_fDy = vFin.y - vInicio.y;
  m_fDz = vFin.z - vInicio.z;
  m_pSector = pSector;
  m_pSectorAnterior = nullptr;
  m_pLadoSalida = nullptr;
  m_vOrigen = vInicio;
  m_pMapa = pSector->m_pMapa;
  m_bActivo = 1;
  // A vertical or empty line crosses no side, so it begins already finished at t = 1.
  if (m_fDx == 0.0f && m_fDy == 0.0f) {
    m_fT = 1.0f;
    return 0;
  }
  m_pSectorAnterior = pSector;
  m_fT = 0.0f;
  return 0;
}

int32_t CTraceLine::Inicia2D(const TVector2& vInicio, const TVector2& vFin, CSector* pSector) {
  // A null sector passes this test and is refused by Inicia.
  if (pSector && !pSector->ContienePunto2D(vInicio)) {
    m_bActivo = 0;
    return 1;
  }
  const int32_t r = Inicia({vInicio.x, vInicio.y, 0.0f}, {vFin.x, vFin.y, 0.0f}, pSector);
  if (r == 0) m_bModo2D = 1;
  return r;
}

// Finds where the line leaves the current sector but does not enter the next. The ray is always
// measured from the original start, so parameters of successive steps can be compared and rounding
// does not build up.
bool CTraceLine::BuscaSalida() {
  if (!m_bActivo || m_fT >= 1.0f || m_bBloqueado) return false;
  // A straight segment crosses each convex sector once: n steps end any walk over n sectors.
  // More steps, a parameter going back, or a crossing at the same parameter straight back into
  // the sector just left (or into this one) mean broken geometry, and the walk gives up.
  const uint32_t nLimite = m_pMapa ? m_pMapa->GetNumSectores() : PASOS_SIN_MAPA;
  if (++m_nPasos > nLimite) {
    m_bBloqueado = 1;
    return false;
  }
  // Read before m_pSectorAnterior is overwritten below, as the turning-back test needs the sector
  // of the step before.
  const CSector* pVenia = m_pSectorAnterior;
  m_fTAnterior = m_fT;
  m_fT = Distancia<CorteRayoLado>(m_pSector, {m_vOrigen.x, m_vOrigen.y}, {m_fDx, m_fDy}, &m_pLadoSalida);
  // The end lies inside this sector. m_fT stays above 1, so further calls stop at the first test,
  // and the walk is not marked as blocked.
  if (m_fT > 1.0f) return false;
  m_pSectorAnterior = m_pSector;
  if (!m_pLadoSalida || m_fT < m_fTAnterior) {
    m_bBloqueado = 1;
    return false;
  }
  const CSector* pVecino = m_pLadoSalida->m_pVecino;
  // The first step is exempt: a start lying on a side rightly leaves at 0, equal to the initial
  // parameter.
  if (m_fT == m_fTAnterior && m_nPasos > 1 && pVecino && (pVecino == pVenia || pVecino == m_pSector)) {
    m_bBloqueado = 1;
    return false;
  }
  return true;
}

// Needs a successful BuscaSalida first, since it uses m_pLadoSalida unchecked. On false the
// current sector is unchanged.
bool CTraceLine::CruzaAlVecino() {
  if (m_pLadoSalida->m_pVecino) {
    m_pSector = m_pLadoSalida->m_pVecino;
    return true;
  }
  return false;
}

bool CTraceLine::Avanza() {
  if (!BuscaSalida()) return false;
  if (CruzaAlVecino()) return true;
  m_bBloqueado = 1;
  return false;
}

// Like Avanza, but at a side without neighbour a double sector may continue on the level beneath,
// which is recorded as the level change.
bool CTraceLine::AvanzaMultinivel() {
  if (!BuscaSalida()) return false;
  if (CruzaAlVecino()) return true;
  if (m_pSector->EsDoble() && m_pMapa) {
    const float x = m_vOrigen.x + m_fT * m_fDx, y = m_vOrigen.y + m_fT * m_fDy;
    const float f = m_pSector->GetAltura(x, y);
    // Looks from one unit under the current surface, so that the search does not start on the
    // level being left.
    if (CSector* pBajo = m_pMapa->GetSector(x, y, f - 1.0f)) {
      m_pSector = pBajo;
      m_pSectorCambioNivel = pBajo;
      m_vPuntoCambioNivel = {x, y, pBajo->GetAltura(x, y)};
      return true;
    }
  }
  m_bBloqueado = 1;
  return false;
}

float CTraceLine::LongitudXY() const { return std::sqrt(m_fDx * m_fDx + m_fDy * m_fDy); }

// After a walk that reached its end this lies beyond the line's final point, since m_fT is then
// the exit of the last sector.
void CTraceLine::PuntoActual(TVector2* p) const { *p = {m_vOrigen.x + m_fT * m_fDx, m_vOrigen.y + m_fT * m_fDy}; }

void CTraceLine::PuntoEnParametro3D(float t, TVector3* p) const {
  *p = {m_vOrigen.x + t * m_fDx, m_vOrigen.y + t * m_fDy, m_vOrigen.z + t * m_fDz};
}

void CTraceLine::PuntoActual3D(TVector3* p) const { PuntoEnParametro3D(m_fT, p); }

// Works out the exit afresh and leaves the walk's state untouched.
void CTraceLine::PuntoSalida(TVector2* p) const {
  const float s = DistanciaASalidaSector(m_pSector, {m_vOrigen.x, m_vOrigen.y}, {m_fDx, m_fDy}, nullptr);
  *p = {m_vOrigen.x + s * m_fDx, m_vOrigen.y + s * m_fDy};
}

void CTraceLine::PuntoDentroSector(TVector3* p) const {
  const float fLong = LongitudXY();
  // Steps 0.2 units past the crossing, turned into a parameter by the length: 0.02 on a line of
  // 10. A vertical line has no length to divide by.
  PuntoEnParametro3D(fLong > 0.0f ? m_fT + 0.2f / fLong : m_fT, p);
  if (m_pSector->ContienePunto2D({p->x, p->y})) return;
  const float s = DistanciaASalidaSector(m_pSector, {m_vOrigen.x, m_vOrigen.y}, {m_fDx, m_fDy}, nullptr);
  // The sector is too narrow for that step, so the midpoint of its stretch is used: entered at
  // 0.50 and left at 0.51 gives 0.505. An exit before m_fT leaves the point at m_fT.
  PuntoEnParametro3D((m_fT + (s > m_fT ? s : m_fT)) * 0.5f, p);
}

void CTraceLine::PuntoOCentro(TVector2* p, const TVector2& vCandidato) const {
  if (m_pSector->ContienePunto2D(vCandidato)) {
    *p = vCandidato;
    return;
  }
  // The crossing itself lies on a side, so it is drawn towards the sector's centre.
  PuntoActual(p);
  m_pSector->AcercaAlCentro(*p);
}

void CTraceLine::PuntoPrevioAjustado(TVector3* p) const {
  const CSector* s = m_pSectorAnterior ? m_pSectorAnterior : m_pSector;
  // Next to the start there is nothing to step back over, so the origin is returned unchanged.
  if (m_fT < 0.001f || !s) {
    *p = m_vOrigen;
    return;
  }
  TVector2 q;
  PuntoActual(&q);
  s->AcercaAlCentro(q);
  *p = {q.x, q.y, s->GetAltura(q.x, q.y)};
}

void CTraceLine::PuntoAntesDeSalir(TVector3* p) const {
  // After crossing to a neighbour the sector just left is the previous one; otherwise the walk
  // still stands in the current one.
  const CSector* s = (m_pLadoSalida && m_pLadoSalida->m_pVecino && m_pSectorAnterior) ? m_pSectorAnterior : m_pSector;
  if (m_fT < 0.001f) {
    *p = m_vOrigen;
    return;
  }
  const float fLong = LongitudXY();
  PuntoEnParametro3D(fLong > 0.0f ? m_fT - 0.2f / fLong : m_fT, p);
  if (s->ContienePunto2D({p->x, p->y})) return;
  float e = DistanciaAEntradaSector(s, {m_vOrigen.x, m_vOrigen.y}, {m_fDx, m_fDy}, nullptr);
  // With no entry ahead of the start, or one after m_fT, the stretch is taken to begin at the
  // line's origin.
  if (!(e >= 0.0f) || e > m_fT) e = 0.0f;
  // Midway through the stretch inside the sector: entered at 0.50 and left at 0.51 on a line of
  // 10, stepping back to 0.49 falls outside, so 0.505 is used.
  PuntoEnParametro3D((m_fT + e) * 0.5f, p);
}
