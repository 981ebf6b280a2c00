/*
 * Works out where a unit stands against a collision volume and which point it makes for to get
 * round an obstacle. The contact functions branch on the volume's kind and write a point and a
 * facing angle; a polygon is answered either by its nearest outline point or by the edge that a
 * ray from the origin crosses. The detour functions work on placed positions instead and use the
 * sector to shorten or reject steps that would leave it. No state is kept between calls: results
 * travel through the output references.
 */
#include "Juego/Geometria/ContactoVolumen.h"

#include <cmath>

#include "Base/Distancias.h"
#include "Base/MatematicaDet.h"
#include "Base/Poligono2D.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/VolumenColision.h"

namespace {

constexpr uint32_t MEDIA_VUELTA = 0x80000000u;
constexpr uint32_t CUARTO = 0x40000000u;

uint32_t AnguloDe(float x, float y) { return det::angle_from_atan2(double(y), double(x)); }

float Cruz(const TVector2& a, const TVector2& b) { return a.x * b.y - a.y * b.x; }

// Cylinder contact: along the direction at R + margin, facing back.
void ContactoCilindro(const CVolumenColision& v, TVector2 d, TVector3& vPunto, uint32_t& aAngulo, float fMargen) {
  const float l = std::sqrt(d.x * d.x + d.y * d.y);
  // A zero direction gives k = 0 and so the centre itself, avoiding a division by zero. With R +
  // margin = 10, the direction (3, 4) has length 5, k = 2 and the point (6, 8).
  const float k = l > 0.0f ? (RadioVolumen(v) + fMargen) / l : 0.0f;
  vPunto = {d.x * k, d.y * k, 0.0f};
  // The unsigned sum wraps, which is what a binary angle needs: 0xC0000000 plus half a turn is
  // 0x40000000.
  aAngulo = AnguloDe(d.x, d.y) + MEDIA_VUELTA;
}

}  // namespace

void PuntoContactoVolumen(const CVolumenColision& v, const TVector3& vDireccion, TVector3& vPunto, uint32_t& aAngulo,
                          float fMargen) {
  switch (v.m_eTipo) {
    case CVolumenColision::VOL_CILINDRO:
      ContactoCilindro(v, {vDireccion.x, vDireccion.y}, vPunto, aAngulo, fMargen);
      return;
    case CVolumenColision::VOL_POLIGONO:
      PuntoContactoPoligono({vDireccion.x, vDireccion.y}, vPunto, static_cast<const Poligono&>(v), aAngulo, fMargen);
      return;
    default:
      vPunto = {0, 0, 0}, aAngulo = 0;
  }
}

void PuntoContactoAngulo(const CVolumenColision& v, uint32_t aDireccion, TVector3& vPunto, uint32_t& aAngulo,
                         float fMargen) {
  PuntoContactoDireccion(v, det::heading_vector(aDireccion), vPunto, aAngulo, fMargen);
}

void PuntoContactoDireccion(const CVolumenColision& v, const TVector2& d, TVector3& vPunto, uint32_t& aAngulo,
                            float fMargen) {
  if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) return ContactoCilindro(v, d, vPunto, aAngulo, fMargen);
  // Zeroed first, so that an empty polygon, a null direction or a ray that meets no edge still
  // leaves defined outputs.
  vPunto = {0, 0, 0}, aAngulo = 0;
  if (v.m_eTipo != CVolumenColision::VOL_POLIGONO) return;
  const CPoligono2D& p = static_cast<const Poligono&>(v).m_Vertices;
  const uint32_t n = p.GetNumPuntos();
  const float l = std::sqrt(d.x * d.x + d.y * d.y);
  if (n == 0 || !(l > 0.0f)) return;
  // From the closing edge on: the first edge the direction's ray leaves through.
  TVector2 a = p[n - 1];
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 b = p[i];
    const float sa = Cruz(d, a), sb = Cruz(d, b);
    const TVector2 e{b.x - a.x, b.y - a.y};
    const float den = Cruz(d, e);
    // Different signs mean that the edge's ends lie on opposite sides of the direction's line.
    // Zero counts as positive, so a vertex exactly on the line belongs to one side only. A zero
    // den is a parallel edge and can't be divided by.
    if ((sa < 0.0f) != (sb < 0.0f) && den != 0.0f) {
      // Solves a + u e = s d. A positive s lies ahead of the origin, a negative one behind it.
      // With d = (1, 0), a = (5, -5) and b = (5, 5), den is 10, s is 5 and u is 0.5, so the
      // crossing is (5, 0).
      const float s = Cruz(a, e) / den;
      if (s > 0.0f) {
        const float u = Cruz(a, d) / den;
        const TVector2 q = u < 0.0f ? a : u > 1.0f ? b : TVector2{a.x + u * e.x, a.y + u * e.y};
        vPunto = {q.x + fMargen * d.x / l, q.y + fMargen * d.y / l, 0.0f};
        aAngulo = AnguloDe(d.x, d.y) + MEDIA_VUELTA;
        return;
      }
    }
    a = b;
  }
}

void PuntoContactoPoligono(const TVector2& p, TVector3& vPunto, const Poligono& v, uint32_t& aAngulo, float fMargen) {
  const CPoligono2D& c = v.m_Vertices;
  const uint32_t n = c.GetNumPuntos();
  vPunto = {0, 0, 0}, aAngulo = 0;
  if (n == 0) return;
  float fMejor = INFINITY;
  TVector2 pie{0, 0};
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 a = c[i], b = c[(i + 1) % n];
    const TVector2 e{b.x - a.x, b.y - a.y};
    const float l2 = e.x * e.x + e.y * e.y;
    // Fraction of the edge at which p projects, then clamped to its ends. An edge of no length
    // counts as its first vertex.
    float t = l2 > 0.0f ? ((p.x - a.x) * e.x + (p.y - a.y) * e.y) / l2 : 0.0f;
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    const TVector2 q{a.x + t * e.x, a.y + t * e.y};
    const float d2 = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    // The strict comparison keeps the earlier edge on a tie, so a corner shared by two edges is
    // settled by the first of them.
    if (!(d2 < fMejor)) continue;
    fMejor = d2, pie = q;
    // At an end the vertex faces the point; along the edge its inward normal does.
    aAngulo = (t <= 0.0f || t >= 1.0f) ? AnguloDe(q.x - p.x, q.y - p.y) : AnguloDe(e.x, e.y) - CUARTO;
  }
  // The margin is applied against the facing angle, so the point backs away from the volume along
  // the line it faces.
  const TVector2 u = det::heading_vector(aAngulo);
  vPunto = {pie.x - fMargen * u.x, pie.y - fMargen * u.y, 0.0f};
}

// ---- Detours ----

bool PuntosLaterales(const TVector3& P, float w, const TVector3& Q, const TVector3& D, TVector3 (&aPuntos)[2]) {
  const float l2 = D.x * D.x + D.y * D.y;
  if (!(l2 > 0.0f)) return false;
  // With Q = (0, 0), D = (10, 0), P = (4, 3) and w = 2, s is 0.4 and u is (0, -1): the points are
  // (4, 1), towards the line, and (4, 5), away from it.
  const float s = ((P.x - Q.x) * D.x + (P.y - Q.y) * D.y) / l2;
  if (!(s > 0.0f && s < 1.0f)) return false;
  TVector2 u{Q.x + s * D.x - P.x, Q.y + s * D.y - P.y};
  float l = std::sqrt(u.x * u.x + u.y * u.y);
  if (!(l > 0.0f)) u = {-D.y, D.x}, l = std::sqrt(l2);
  u = {u.x / l, u.y / l};
  aPuntos[0] = {P.x + w * u.x, P.y + w * u.y, P.z};
  aPuntos[1] = {P.x - w * u.x, P.y - w * u.y, P.z};
  return true;
}

bool PuntoDeRodeo(const CSector* pSector, const TVector3& P, float w, const TVector3& Q, const TVector3& D,
                  TVector3& vObjetivo) {
  TVector3 c[2];
  if (!PuntosLaterales(P, w, Q, D, c)) return false;
  for (TVector3& k : c) {
    const TVector2 o{k.x - P.x, k.y - P.y};
    // Here t counts multiples of the offset o, not units of distance. An exit at 0.58 leaves t =
    // 0.5 and the point halfway out; above 1 the point stays as it is. Without a sector, 2
    // disables the cut.
    const float t = pSector ? DistanciaASalidaSector(pSector, {P.x, P.y}, o, nullptr) - 0.08f : 2.0f;
    if (!(t > 1.0f)) k = {P.x + t * o.x, P.y + t * o.y, P.z};
  }
  const float m2 = (w / 2) * (w / 2);
  const bool bCerca = Distancia2Horizontal(P, Q) <= m2;
  const bool bLejos = Distancia2Horizontal(c[0], P) >= m2 && Distancia2Horizontal(c[1], P) >= m2;
  // If P is close to Q, or neither side was cut below half of w, the side nearer the goal wins;
  // otherwise the side that kept more room. Ties go to the first point.
  const bool bSegundo = (bCerca || bLejos)
                            ? Distancia2Horizontal(c[1], vObjetivo) < Distancia2Horizontal(c[0], vObjetivo)
                            : Distancia2Horizontal(c[1], P) > Distancia2Horizontal(c[0], P);
  vObjetivo = c[bSegundo ? 1 : 0];
  return true;
}

namespace {

TVector2 Vertice(const CPoligono2DAristas& p, int64_t i) {
  const int64_t n = p.GetNumPuntos();
  // Takes indices beyond either end, negative ones included: with 5 vertices, -1 gives 4.
  const auto& a = p[static_cast<uint32_t>(((i % n) + n) % n)];
  return {a.x, a.y};
}

// The vertices from `desde` stepping by `paso` while `sigue` holds, at most one turn: all inside.
template <class F>
bool CaminoDentro(const CSector* pSector, const CPoligono2DAristas& p, int64_t desde, int64_t paso, F sigue) {
  const int64_t n = p.GetNumPuntos();
  // The count k ends the walk after one turn even if `sigue` would never stop it.
  for (int64_t i = desde, k = 0; k < n && sigue(i); i += paso, ++k)
    if (!pSector->ContienePunto2D(Vertice(p, i))) return false;
  return true;
}

}  // namespace

bool RodeaPoligono(const CSector* pSector, const Poligono& v, const TVector3& vPos, uint32_t aAngulo,
                   const TVector3& vPuntoLinea, const TVector3& vDirLinea, TVector3& vSalida, int32_t iPrimero,
                   int32_t iUltimo) {
  const CPoligono2DAristas& p = v.EnPosicion(vPos, aAngulo);
  const int64_t n = p.GetNumPuntos();
  if (!pSector || n == 0) return false;
  const auto mismo = [n](int64_t a, int64_t b) { return ((a - b) % n + n) % n == 0; };
  // Forward: first + 1 up to last included; backward: first down to last excluded.
  bool bFin = false;
  // bFin lets the last vertex be tested before the walk stops. With 6 vertices, first 1 and last
  // 3, forward tests 2 and 3, and backward tests 1, 0, 5 and 4.
  const bool bAdelante = CaminoDentro(pSector, p, int64_t(iPrimero) + 1, 1, [&](int64_t i) {
    if (bFin) return false;
    bFin = mismo(i, iUltimo);
    return true;
  });
  const bool bAtras =
      CaminoDentro(pSector, p, iPrimero, -1, [&](int64_t i) { return !mismo(i, iUltimo); });
  if (!bAdelante && !bAtras) return false;
  bool bHaciaAtras = bAtras;
  if (bAdelante && bAtras) {
    TVector2 c{0, 0};
    for (int64_t i = 0; i < n; ++i) c.x += Vertice(p, i).x / float(n), c.y += Vertice(p, i).y / float(n);
    // With both ways open, the side of the line on which the vertices' mean lies decides: on the
    // left of its direction, the walk goes backward.
    bHaciaAtras = vDirLinea.x * (c.y - vPuntoLinea.y) - vDirLinea.y * (c.x - vPuntoLinea.x) > 0.0f;
  }
  const TVector2 o = Vertice(p, iPrimero), t = Vertice(p, int64_t(iPrimero) + 1);
  const TVector2 sal = bHaciaAtras ? o : t, ref = bHaciaAtras ? t : o;
  TVector2 u{sal.x - ref.x, sal.y - ref.y};
  const float l = std::sqrt(u.x * u.x + u.y * u.y);
  if (l > 0.0f) u = {u.x / l, u.y / l};
  // The exit lies 2 units past the first vertex of the chosen way, in line with the edge between
  // iPrimero and the next vertex. If that leaves the sector, half the distance to the sector's
  // border is used instead.
  const TVector2 cand{sal.x + 2.0f * u.x, sal.y + 2.0f * u.y};
  if (pSector->ContienePunto2D(cand)) {
    vSalida = {cand.x, cand.y, vPos.z};
  } else {
    const float s = DistanciaASalidaSector(pSector, sal, u, nullptr);
    const float k = s > 0.0f ? s / 2 : 0.0f;
    vSalida = {sal.x + k * u.x, sal.y + k * u.y, vPos.z};
  }
  return true;
}
