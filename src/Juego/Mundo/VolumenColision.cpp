/*
 * Reads collision volumes from Msb nodes, saves and restores them, and answers overlap,
 * containment, distance and crossing questions about them. A volume holds only its local shape and
 * height; position and angle come with the call, and the tests branch on m_eTipo. Polygon tests
 * mostly work on an outline placed in the world, which the Poligono itself caches together with
 * its box and which Recoloca rebuilds. Most tests are made in plan (x, y), and those that care
 * about height compare the range from the position's z up to z plus m_fAltura.
 */
#include "Juego/Mundo/VolumenColision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Camara.h"
#include "Utils/GrabaCarga.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

float Distancia2(float ax, float ay, float bx, float by) { return (ax - bx) * (ax - bx) + (ay - by) * (ay - by); }

// Squared distance from p to the segment a..b.
float Distancia2Segmento(const TVector2& p, const TVector2& a, const TVector2& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float l2 = dx * dx + dy * dy;
  // The projection of p on the line, as a fraction of a..b, is clamped to the ends. A zero-length
  // segment takes t = 0 and so measures to a. For p (3, 4) and a segment (0, 0)..(2, 0), t is 1.5,
  // clamped to 1, and the result is 1 + 16 = 17.
  float t = l2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0f;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return Distancia2(p.x, p.y, a.x + t * dx, a.y + t * dy);
}

TVector2 Vertice(const CPoligono2DAristas& p, uint32_t i) { return {p[i].x, p[i].y}; }

// The disc meets the placed outline: an edge within the radius or the centre inside.
bool CirculoTocaPoligono(const CPoligono2DAristas& p, const TVector2& c, float r) {
  const uint32_t n = p.GetNumPuntos();
  if (n == 0) return false;
  for (uint32_t i = 0; i < n; ++i)
    if (Distancia2Segmento(c, Vertice(p, i), Vertice(p, (i + 1) % n)) <= r * r) return true;
  // A small disc deep inside the outline is far from all its edges, so the loop alone would miss
  // it.
  return p.PuntoDentro(c);
}

// The slack of a box (x0, y0, x1, y1), from its largest coordinate magnitude; kept as its fifth
// value.
float HolguraCaja(const float* k) {
  // A box whose largest magnitude is 2000 gets 0.001 + 0.02 = 0.021.
  return 1e-3f + 1e-5f * std::fabs(std::max(std::max(-k[0], k[2]), std::max(-k[1], k[3])));
}

// Apart by more than rounding can bridge (the outlines' own test allows the same slack). The slack
// grows with the magnitude, so the pair's slack is the larger of the two.
bool CajasApartadas(const float* a, const float* b) {
#if defined(__x86_64__)
  // The four side tests at once: (a2 a3 b2 b3) + m < (b0 b1 a0 a1), m the larger slack (maxss
  // picks as std::max does, without a branch).
  __m128 m = _mm_max_ss(_mm_load_ss(b + 4), _mm_load_ss(a + 4));
  m = _mm_shuffle_ps(m, m, 0);
  const __m128 va = _mm_loadu_ps(a), vb = _mm_loadu_ps(b);
  const __m128 altos = _mm_shuffle_ps(va, vb, _MM_SHUFFLE(3, 2, 3, 2));
  const __m128 bajos = _mm_shuffle_ps(vb, va, _MM_SHUFFLE(1, 0, 1, 0));
  return _mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(altos, m), bajos)) != 0;
#else
  const float m = std::max(a[4], b[4]);
  // The single | evaluates all four tests without short-circuit branches.
  return (a[2] + m < b[0]) | (b[2] + m < a[0]) | (a[3] + m < b[1]) | (b[3] + m < a[1]);
#endif
}

// These two casts are unchecked: m_eTipo must be tested first, and it has to match the object's
// real class.
const Poligono& ComoPoligono(const CVolumenColision& v) { return static_cast<const Poligono&>(v); }
float RadioDe(const CVolumenColision& v) { return static_cast<const Cilindro&>(v).m_fRadio; }

// Two polygons whose placed outlines are current.
bool ColocadosSolapan(const Poligono& a, const Poligono& b) {
  // Convex outlines whose boxes lie clearly apart cannot overlap.
  if (CajasApartadas(a.CajaColocada(), b.CajaColocada())) return false;
  return CPoligono2DAristas::Solapa(a.m_Colocado, b.m_Colocado);
}

[[gnu::noinline]] bool PoligonosSolapanRecolocando(const Poligono& a, const TVector3& pa, uint32_t aa, const Poligono& b,
                                                   const TVector3& pb, uint32_t ab) {
  // Each polygon holds a single placement, so the test has to follow directly, before either one
  // is placed somewhere else.
  a.EnPosicion(pa, aa);
  b.EnPosicion(pb, ab);
  return ColocadosSolapan(a, b);
}

// In plan. Outlines already placed (the common case in a pass) are tested without a call that
// would make this path save registers.
bool PoligonosSolapan(const Poligono& a, const TVector3& pa, uint32_t aa, const Poligono& b, const TVector3& pb,
                      uint32_t ab) {
  if (!a.ColocadoEn(pa, aa) || !b.ColocadoEn(pb, ab)) return PoligonosSolapanRecolocando(a, pa, aa, b, pb, ab);
  return ColocadosSolapan(a, b);
}

// The part [t0, t1] of the plan segment a + t d (t in [0, 1]) inside the volume; false when none.
bool TramoDentro(const TVector2& a, const TVector2& d, const CVolumenColision& v, const TVector3& vPos, uint32_t aAng,
                 float& t0, float& t1) {
  t0 = 0.0f, t1 = 1.0f;
  if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) {
    const float R = RadioDe(v);
    const float ox = a.x - vPos.x, oy = a.y - vPos.y;
    // Solves |o + t d| = R as a quadratic in t. With R = 1 at the origin, a = (-2, 0) and d = (4,
    // 0): qa = 16, qb = -16, qc = 3, the root is 8, and the part inside is [0.25, 0.75].
    const float qa = d.x * d.x + d.y * d.y, qb = 2.0f * (ox * d.x + oy * d.y), qc = ox * ox + oy * oy - R * R;
    // A segment with no length in plan, such as a vertical one, is either inside for its whole
    // length or not at all; this also avoids dividing by zero below.
    if (qa == 0.0f) return qc < 0.0f;
    const float disc = qb * qb - 4.0f * qa * qc;
    // A tangent line (disc = 0) does not count as entering. The negated comparison also turns away
    // NaN.
    if (!(disc > 0.0f)) return false;
    const float raiz = std::sqrt(disc);
    t0 = std::max(0.0f, (-qb - raiz) / (2.0f * qa));
    t1 = std::min(1.0f, (-qb + raiz) / (2.0f * qa));
    // When the line meets the circle only beyond the segment's ends, the clamping leaves t0 above
    // t1.
    return t0 <= t1;
  }
  if (v.m_eTipo != CVolumenColision::VOL_POLIGONO) return false;
  const CPoligono2DAristas& p = ComoPoligono(v).EnPosicion(vPos, aAng);
  const uint32_t n = p.GetNumPuntos();
  if (n < 3) return false;
  for (uint32_t i = 0; i < n; ++i) {
    // Clips the segment against each edge's half-plane, where a value of 0 or more is the inner
    // side. This works because the outline is convex: the inside is what all the half-planes
    // share.
    const float v0 = p.ValorArista(i, a), dv = p[i].a * d.x + p[i].b * d.y;
    if (dv == 0.0f) {
      // Parallel to this edge: the segment is either wholly outside, which settles it, or not
      // limited by this edge.
      if (v0 < 0.0f) return false;
      continue;
    }
    // Rising values mean entering, falling ones leaving. With v0 = -2 and dv = 8 the segment
    // enters at t = 0.25, so t0 can be no lower.
    const float t = -v0 / dv;
    if (dv > 0.0f) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

// ---- the volumes ------------------------------------------------------------------------------

int32_t CVolumenColision::LeeAltura(const CMsb* pNodo, int32_t eTipo) {
  // The type is set and the height zeroed before the node is checked, so a failed read still
  // leaves both defined. A null node fails here too, which lets the derived InitDeMsb methods use
  // pNodo unchecked after a success.
  Libera();
  m_eTipo = eTipo;
  m_fAltura = 0.0f;
  if (!pNodo || !pNodo->GetTagged("ALTURA")) {
    GLOG("ERR: No Encontrado Tag: %s\n", "ALTURA");
    return 1;
  }
  m_fAltura = pNodo->GetFloatDef("ALTURA", 0.0f);
  m_bValido = 1;
  return 0;
}

int32_t CVolumenColision::InitDeMsb(const CMsb* pNodo) { return LeeAltura(pNodo, VOL_BASE); }

int32_t CVolumenColision::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_eTipo = VOL_BASE, m_fAltura = 0.0f;
  // The valid byte goes first and decides whether anything follows: an invalid volume takes up one
  // byte in the stream. Loading must read the same fields in the same order and sizes as saving
  // wrote them.
  if (GrabaCargaCampo(pStream, bGraba, &m_bValido, 1)) return 1;
  if (!m_bValido) return 0;
  if (GrabaCargaCampo(pStream, bGraba, &m_eTipo, 4) || GrabaCargaCampo(pStream, bGraba, &m_fAltura, 4)) {
    Libera();
    return 1;
  }
  return 0;
}

int32_t Cilindro::InitDeMsb(const CMsb* pNodo) {
  if (LeeAltura(pNodo, VOL_CILINDRO)) return 1;
  if (!pNodo->GetTagged("RADIO")) {
    GLOG("ERR: No Encontrado Tag: %s\n", "RADIO");
    return 1;
  }
  m_fRadio = pNodo->GetFloatDef("RADIO", 0.0f);
  return 0;
}

int32_t Cilindro::Init(float fAltura, float fRadio) {
  m_eTipo = VOL_CILINDRO;
  m_fAltura = fAltura;
  m_fRadio = fRadio;
  m_bValido = 1;
  return 0;
}

int32_t Cilindro::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (CVolumenColision::grabacarga(bGraba, pStream)) return 1;
  // The radius follows the base fields, and only for a valid volume, since the base writes nothing
  // more for an invalid one.
  if (m_bValido && GrabaCargaCampo(pStream, bGraba, &m_fRadio, 4)) {
    Libera();
    return 1;
  }
  return 0;
}

int32_t Punto::InitDeMsb(const CMsb* pNodo) { return LeeAltura(pNodo, VOL_PUNTO); }

void Poligono::Libera() {
  // Drops the no-drag flags as well; the outline in m_Vertices is left as it is.
  CVolumenColision::Libera();
  m_pNoArrastrar.reset();
}

// Sets uBit on the vertices listed in pLista; a missing list marks nothing. Bits are combined with
// OR, so a vertex named in both lists ends up with 3.
void Poligono::MarcaNoArrastrar(const CMsb* pLista, uint32_t uBit, bool bInvertido) {
  const uint32_t n = m_Vertices.GetNumPuntos();
  for (int32_t k = 0; pLista && k < pLista->GetNumIndexed(); ++k) {
    const CMsb* p = pLista->GetIndexed(k);
    // A null entry becomes -1 and falls into the range check, which logs it and goes on with the
    // rest of the list.
    const int32_t i = p ? p->GetInt() : -1;
    if (i < 0 || uint32_t(i) >= n) {
      GLOG("ERR: V\xE9rtice %d fuera del volumen de colisi\xF3n poligonal de %u v\xE9rtices\n", int(i), unsigned(n));
      continue;
    }
    // The lists number the vertices as the data wrote them. After a reversal of four vertices,
    // index 0 is found at 3 and index 1 at 2.
    m_pNoArrastrar[bInvertido ? n - 1 - uint32_t(i) : uint32_t(i)] |= uBit;
  }
}

int32_t Poligono::InitDeMsb(const CMsb* pNodo) {
  m_Vertices.Libera();
  m_pNoArrastrar.reset();
  if (LeeAltura(pNodo, VOL_POLIGONO)) return 1;
  const CMsb* pLista = pNodo->GetTagged("VERTICES");
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  // Recoloca places the outline at this recorded position. The far-off value keeps an outline
  // cached for the previous vertices from passing as current at an ordinary position.
  m_vPosColocado = {1e8f, 1e8f, 1e8f};
  // A polygon without vertices is accepted and stays valid, with no flags allocated.
  if (n <= 0) return 0;
  m_Vertices.SetNumPuntos(uint32_t(n));
  m_pNoArrastrar = std::make_unique<uint32_t[]>(size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* p = pLista->GetIndexed(i);
    if (!p) {
      Libera();
      return 1;
    }
    p->ToVector2(m_Vertices[uint32_t(i)]);
  }
  // OrientaNegativo may reverse the vertex order to get the winding it wants. The first vertex is
  // remembered so that the reversal can be noticed and the flag indices mirrored to match.
  const TVector2 v0 = m_Vertices[0];
  if (!m_Vertices.OrientaNegativo()) {
    GLOG("***ERROR: Volumen de colision poligonal CONCAVO.\n");
    m_Vertices.Libera();
    Libera();
    return 1;
  }
  const bool bInvertido = m_Vertices[0].x != v0.x || m_Vertices[0].y != v0.y;
  // Bit 1 forbids clockwise dragging and bit 2 anticlockwise, as the two PuedeArrastrar methods
  // read them.
  MarcaNoArrastrar(pNodo->GetTagged("VERTICES_CLOCKWISE_NOARRASCAR"), 1u, bInvertido);
  MarcaNoArrastrar(pNodo->GetTagged("VERTICES_ANTICLOCKWISE_NOARRASCAR"), 2u, bInvertido);
  return 0;
}

// Copies the vertices in the order given, with no OrientaNegativo step, so convexity and winding
// are up to the caller. An empty outline is refused here, unlike in InitDeMsb. No flags are
// created, which leaves every vertex draggable both ways.
int32_t Poligono::InitDePuntos(float fAltura, const CPoligono2D& contorno) {
  Libera();
  m_eTipo = VOL_POLIGONO;
  m_fAltura = fAltura;
  const uint32_t n = contorno.GetNumPuntos();
  if (n == 0 || m_Vertices.SetNumPuntos(n) != 0) return 1;
  for (uint32_t i = 0; i < n; ++i) m_Vertices[i] = contorno[i];
  m_vPosColocado = {1e8f, 1e8f, 1e8f};
  m_bValido = 1;
  return 0;
}

// Rebuilds the cached outline, its edges and its box from the recorded position and angle, which
// must be set beforehand. It is const but writes those cached members, so two threads must not
// place the same polygon at once.
void Poligono::Recoloca() const {
  const uint32_t n = m_Vertices.GetNumPuntos();
  float s, c;
  det::cos_sin_float(m_aAnguloColocado, c, s);
  m_Colocado.SetNumPuntos(n);
  for (uint32_t i = 0; i < n; ++i) {
    const float vx = m_Vertices[i].x, vy = m_Vertices[i].y;
    // Rotates about the volume's own origin, then moves. At a quarter turn (c = 0, s = 1) and
    // position (10, 5), the vertex (2, 0) lands on (10, 7).
    m_Colocado.SetPunto(i, m_vPosColocado.x + (c * vx - s * vy), m_vPosColocado.y + (s * vx + c * vy));
  }
  if (n) m_Colocado.CalculaAristas();
  const uint32_t m = m_Colocado.GetNumPuntos();
  float* k = m_afCaja;
  // The box starts at the first vertex and grows over the others; an empty outline gets a box of
  // zeros, which still receives its slack below.
  k[0] = k[2] = m ? m_Colocado[0].x : 0.0f;
  k[1] = k[3] = m ? m_Colocado[0].y : 0.0f;
  for (uint32_t i = 1; i < m; ++i) {
    k[0] = std::min(k[0], m_Colocado[i].x), k[2] = std::max(k[2], m_Colocado[i].x);
    k[1] = std::min(k[1], m_Colocado[i].y), k[3] = std::max(k[3], m_Colocado[i].y);
  }
  k[4] = HolguraCaja(k);
  ++m_nReconstrucciones;
}

bool Poligono::PuedeArrastrarHorario(int32_t i) const {
  if (i < 0 || uint32_t(i) >= m_Vertices.GetNumPuntos()) return false;
  // Without a flag array nothing is forbidden. An index outside the outline has already been
  // answered with false.
  return !m_pNoArrastrar || (m_pNoArrastrar[i] & 1u) == 0;
}

bool Poligono::PuedeArrastrarAntihorario(int32_t i) const {
  if (i < 0 || uint32_t(i) >= m_Vertices.GetNumPuntos()) return false;
  return !m_pNoArrastrar || (m_pNoArrastrar[i] & 2u) == 0;
}

int32_t Poligono::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    m_Vertices.Libera();
    m_pNoArrastrar.reset();
  }
  if (CVolumenColision::grabacarga(bGraba, pStream)) return 1;
  if (!m_bValido) return 0;
  auto falla = [this] {
    m_Vertices.Libera();
    Libera();
    return 1;
  };
  // An empty outline is valid mission data: saved as a count of 0.
  uint32_t n = m_Vertices.GetNumPuntos();
  if (GrabaCargaCampo(pStream, bGraba, &n, 4)) return falla();
  if (!bGraba) {
    // A vertex takes 8 bytes, so a count that the remaining bytes cannot hold is rejected before
    // memory is allocated for it: with 80 bytes left, at most 10 vertices. Dividing the remainder,
    // not multiplying n, avoids overflow.
    if (n > pStream->DameRestantes() / 8) {
      GLOG("ERR: volumen de colisi\xF3n poligonal con %u v\xE9rtices en %zu bytes\n", unsigned(n),
           pStream->DameRestantes());
      pStream->MarcaError();
      return falla();
    }
    if (n) m_Vertices.SetNumPuntos(n);
  }
  for (uint32_t i = 0; i < n; ++i)
    if (GrabaCargaCampo(pStream, bGraba, &m_Vertices[i].x, 4) || GrabaCargaCampo(pStream, bGraba, &m_Vertices[i].y, 4))
      return falla();
  // This word tells the loader whether one 4-byte flag value per vertex follows.
  uint32_t uFlags = m_pNoArrastrar ? 1u : 0u;
  if (GrabaCargaCampo(pStream, bGraba, &uFlags, 4)) return falla();
  if (uFlags) {
    if (!bGraba) {
      if (n > pStream->DameRestantes() / 4) {
        pStream->MarcaError();
        return falla();
      }
      m_pNoArrastrar = std::make_unique<uint32_t[]>(n ? n : 1);
    }
    for (uint32_t i = 0; i < n; ++i)
      if (GrabaCargaCampo(pStream, bGraba, &m_pNoArrastrar[i], 4)) return falla();
  }
  // The last placement is part of the saved state, but the placed outline, edges and box are not.
  // Loading restores position and angle first and then calls Recoloca, so the cache agrees with
  // the placement it records.
  float k[3] = {m_vPosColocado.x, m_vPosColocado.y, m_vPosColocado.z};
  if (GrabaCargaCampo(pStream, bGraba, k, 12) || GrabaCargaCampo(pStream, bGraba, &m_aAnguloColocado, 4))
    return falla();
  if (!bGraba) {
    m_vPosColocado = {k[0], k[1], k[2]};
    Recoloca();
  }
  return 0;
}

// ---- the tests --------------------------------------------------------------------------------

namespace {
bool AlturasApartadas(const CVolumenColision& a, const TVector3& pa, const CVolumenColision& b, const TVector3& pb) {
  // Both comparisons are strict, so volumes that just touch are not apart: one spanning z 0 to 2
  // still meets one standing at z 2.
  return b.m_fAltura + pb.z < pa.z || a.m_fAltura + pa.z < pb.z;
}

// The pairs other than two polygons.
[[gnu::noinline]] bool OtrosSolapan(const CVolumenColision& a, const TVector3& pa, uint32_t aa,
                                    const CVolumenColision& b, const TVector3& pb, uint32_t ab) {
  using V = CVolumenColision;
  if (a.m_eTipo == V::VOL_BASE || b.m_eTipo == V::VOL_BASE || AlturasApartadas(a, pa, b, pb)) return false;
  const float d2 = Distancia2(pa.x, pa.y, pb.x, pb.y);
  // Packs both types into one case value, which is unique only while the type values stay below 4.
  // The pair is ordered, so mixed shapes need a case for each order.
  switch (a.m_eTipo * 4 + b.m_eTipo) {
    case V::VOL_CILINDRO * 4 + V::VOL_CILINDRO: {
      const float r = RadioDe(a) + RadioDe(b);
      return r * r >= d2;
    }
    case V::VOL_CILINDRO * 4 + V::VOL_POLIGONO:
      return CirculoTocaPoligono(ComoPoligono(b).EnPosicion(pb, ab), {pa.x, pa.y}, RadioDe(a));
    case V::VOL_CILINDRO * 4 + V::VOL_PUNTO:
      return d2 <= RadioDe(a) * RadioDe(a);
    case V::VOL_POLIGONO * 4 + V::VOL_CILINDRO:
      return CirculoTocaPoligono(ComoPoligono(a).EnPosicion(pa, aa), {pb.x, pb.y}, RadioDe(b));
    case V::VOL_POLIGONO * 4 + V::VOL_PUNTO:
      return ComoPoligono(a).EnPosicion(pa, aa).PuntoDentro({pb.x, pb.y});
    case V::VOL_PUNTO * 4 + V::VOL_CILINDRO:
      return RadioDe(b) * RadioDe(b) >= d2;
    case V::VOL_PUNTO * 4 + V::VOL_POLIGONO:
      return ComoPoligono(b).EnPosicion(pb, ab).PuntoDentro({pa.x, pa.y});
    case V::VOL_PUNTO * 4 + V::VOL_PUNTO:
      // Two points meet when they are within 4 units in plan, compared as a square.
      return d2 <= 16.0f;
    default:
      return false;
  }
}
}  // namespace

bool VolumenesSolapanTipos(const CVolumenColision& a, const TVector3& pa, uint32_t aa, const CVolumenColision& b,
                           const TVector3& pb, uint32_t ab) {
  if (a.m_eTipo != CVolumenColision::VOL_POLIGONO || b.m_eTipo != CVolumenColision::VOL_POLIGONO)
    return OtrosSolapan(a, pa, aa, b, pb, ab);
  // Heights come first because they are cheap and can spare placing the outlines.
  return !AlturasApartadas(a, pa, b, pb) && PoligonosSolapan(ComoPoligono(a), pa, aa, ComoPoligono(b), pb, ab);
}

// A test in plan only: the volume's height and z play no part. A point volume accepts anything up
// to 4 units away.
bool PuntoEnVolumen(const TVector2& p, const CVolumenColision& v, const TVector3& vPos, uint32_t aAngulo) {
  const float d2 = Distancia2(p.x, p.y, vPos.x, vPos.y);
  switch (v.m_eTipo) {
    case CVolumenColision::VOL_CILINDRO:
      return RadioDe(v) * RadioDe(v) >= d2;
    case CVolumenColision::VOL_POLIGONO:
      return ComoPoligono(v).EnPosicion(vPos, aAngulo).PuntoDentro(p);
    case CVolumenColision::VOL_PUNTO:
      return d2 <= 16.0f;
    default:
      return false;
  }
}

// Also in plan only; vCentro.z is not used. Against a point volume the disc's own radius is the
// whole reach, without the 4 units used in PuntoEnVolumen.
bool CirculoTocaVolumen(const TVector3& vCentro, float fRadio, const CVolumenColision& volumen, const TVector3& vPos,
                        uint32_t aAngulo) {
  const float d2 = Distancia2(vCentro.x, vCentro.y, vPos.x, vPos.y);
  switch (volumen.m_eTipo) {
    case CVolumenColision::VOL_CILINDRO: {
      const float r = fRadio + RadioDe(volumen);
      return r * r >= d2;
    }
    case CVolumenColision::VOL_PUNTO:
      return d2 <= fRadio * fRadio;
    case CVolumenColision::VOL_POLIGONO:
      return CirculoTocaPoligono(ComoPoligono(volumen).EnPosicion(vPos, aAngulo), {vCentro.x, vCentro.y}, fRadio);
    default:
      return false;
  }
}

bool PuntoCercano(const TVector2& a, const TVector3& b, float fLimite) {
  // fLimite is a squared distance: pass 25 for a reach of 5.
  return Distancia2(a.x, a.y, b.x, b.y) <= fLimite;
}

// The intervals a..b and c..d are open, so shared ends do not overlap: 0..2 and 2..5 give false.
// Each must be given low end first.
bool IntervalosSolapan(float a, float b, float c, float d) { return a < d && c < b; }

float RadioVolumen(const CVolumenColision& v) {
  if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) return RadioDe(v);
  if (v.m_eTipo != CVolumenColision::VOL_POLIGONO) return 0.0f;
  const CPoligono2D& p = ComoPoligono(v).m_Vertices;
  float m = 0.0f;
  // Distance from the volume's origin to its farthest vertex. Rotation does not change it, so the
  // unplaced vertices will do and no angle is needed; a farthest vertex at (3, 4) gives 5.
  for (uint32_t i = 0; i < p.GetNumPuntos(); ++i) m = std::max(m, p[i].x * p[i].x + p[i].y * p[i].y);
  return std::sqrt(m);
}

namespace {
// Joins the plan gap h with the vertical gap, if there is one, into a squared distance. With a's
// top at 2, b's base at 5 and h = 4 the result is 9 + 16 = 25; when the height ranges meet, only h
// counts.
float ConHueco(float h, const CVolumenColision& a, const TVector3& pa, const CVolumenColision& b, const TVector3& pb) {
  const float topA = pa.z + a.m_fAltura, topB = pb.z + b.m_fAltura;
  if (topA < pb.z) return (pb.z - topA) * (pb.z - topA) + h * h;
  if (topB < pa.z) return (pa.z - topB) * (pa.z - topB) + h * h;
  return h * h;
}
}  // namespace

float DistanciaCilindroVolumen2(const Cilindro& a, const TVector3& pa, const CVolumenColision& b, const TVector3& pb) {
  // Measures in plan to b's position and takes off only a's radius; b's own outline is ignored,
  // though its height counts.
  return ConHueco(std::sqrt(Distancia2(pa.x, pa.y, pb.x, pb.y)) - a.m_fRadio, a, pa, b, pb);
}

float DistanciaCilindros2(const Cilindro& a, const TVector3& pa, const Cilindro& b, const TVector3& pb) {
  // Circles that overlap in plan have no gap, hence the floor of 0. Centres 10 apart with radii 3
  // and 2 give h = 5.
  const float h = std::max(0.0f, std::sqrt(Distancia2(pa.x, pa.y, pb.x, pb.y)) - a.m_fRadio - b.m_fRadio);
  return ConHueco(h, a, pa, b, pb);
}

float DistanciaCilindroPoligono2(const Cilindro& a, const TVector3& pa, const Poligono& b, const TVector3& pb,
                                 uint32_t ab) {
  const CPoligono2DAristas& p = b.EnPosicion(pb, ab);
  const TVector2 c{pa.x, pa.y};
  float h = 0.0f;
  const uint32_t n = p.GetNumPuntos();
  // A centre inside the outline, or an outline without vertices, keeps h at 0 and leaves only the
  // vertical gap.
  if (n && !p.PuntoDentro(c)) {
    float m = 1e30f;
    for (uint32_t i = 0; i < n; ++i) m = std::min(m, Distancia2Segmento(c, Vertice(p, i), Vertice(p, (i + 1) % n)));
    h = std::max(0.0f, std::sqrt(m) - a.m_fRadio);
  }
  return ConHueco(h, a, pa, b, pb);
}

bool SegmentoCruzaVolumen(const TVector3& a, const TVector3& b, const CVolumenColision& v, const TVector3& vPos,
                          uint32_t aAngulo) {
  float t0, t1;
  if (!TramoDentro({a.x, a.y}, {b.x - a.x, b.y - a.y}, v, vPos, aAngulo, t0, t1)) return false;
  const float dz = b.z - a.z;
  // Height changes linearly along the segment, so the ends of the part inside in plan give its
  // full z range. Rising from 0 to 10 with t in [0.25, 0.75] covers 2.5 to 7.5, which misses a
  // volume standing at 8.
  const float z0 = a.z + t0 * dz, z1 = a.z + t1 * dz;
  return std::max(z0, z1) >= vPos.z && std::min(z0, z1) <= vPos.z + v.m_fAltura;
}

TVector2 EmpujeFueraDeVolumen(const TVector2& p, float fMargen, const CVolumenColision& v, const TVector3& vPos,
                              uint32_t aAngulo, float fExtra) {
  if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) {
    const float vx = vPos.x - p.x, vy = vPos.y - p.y, l2 = vx * vx + vy * vy, R = RadioDe(v);
    if (l2 > 1e-6f && l2 <= R) {
      const float l = std::sqrt(l2);
      return {R * vx / l, R * vy / l};
    }
    return {0.0f, 0.0f};
  }
  if (v.m_eTipo != CVolumenColision::VOL_POLIGONO) return {0.0f, 0.0f};
  const CPoligono2DAristas& q = ComoPoligono(v).EnPosicion(vPos, aAngulo);
  const uint32_t n = q.GetNumPuntos();
  if (n < 3 || !q.PuntoDentro(p)) return {0.0f, 0.0f};
  float mejor = 1e8f, tMejor = 0.0f;
  uint32_t iMejor = n;
  for (uint32_t i = 0; i < n; ++i) {
    // Each edge is taken from its end vertex c back to the previous one, pr. With the outline's
    // winding, the inner side then gives a positive cross product, which divided by the length is
    // the distance to the edge.
    const TVector2 c = Vertice(q, i), pr = Vertice(q, (i + n - 1) % n);
    const float ex = pr.x - c.x, ey = pr.y - c.y, l2 = ex * ex + ey * ey;
    // Repeated vertices make an edge without length, which has no direction and would divide by
    // zero.
    if (!(l2 > 0.0f)) continue;
    const float l = std::sqrt(l2);
    const float d = std::max(0.0f, (ex * (p.y - c.y) - ey * (p.x - c.x)) / l);
    if (d < mejor) mejor = d, tMejor = ((p.x - c.x) * ex + (p.y - c.y) * ey) / l2, iMejor = i;
  }
  if (iMejor == n) return {0.0f, 0.0f};
  const TVector2 c = Vertice(q, iMejor), pr = Vertice(q, (iMejor + n - 1) % n);
  const float ex = pr.x - c.x, ey = pr.y - c.y, l = std::sqrt(ex * ex + ey * ey);
  const float fx = c.x + tMejor * ex, fy = c.y + tMejor * ey, m = fMargen + fExtra;
  // The nearest edge point is moved outwards by the margin, and p is subtracted to give a
  // displacement. In a square from 0 to 10, p = (1, 5) with m = 2 goes to (-2, 5), so the result
  // is (-3, 0).
  return {fx + m * (ey / l) - p.x, fy + m * (-ex / l) - p.y};
}

// Places the vertices in the caller's polygon and leaves the cached placement of v untouched.
void ColocaPuntosVolumen(CPoligono2D& destino, const Poligono& v, const TVector3& vPos, uint32_t aAngulo) {
  const uint32_t n = v.m_Vertices.GetNumPuntos();
  float s, c;
  det::cos_sin_float(aAngulo, c, s);
  destino.SetNumPuntos(n);
  for (uint32_t i = 0; i < n; ++i) {
    const float vx = v.m_Vertices[i].x, vy = v.m_Vertices[i].y;
    destino[i] = {c * vx - s * vy + vPos.x, s * vx + c * vy + vPos.y};
  }
}

void ColocaPoligonoVolumen(CPoligono2DAristas& destino, const Poligono& v, const TVector3& vPos, uint32_t aAngulo) {
  const uint32_t n = v.m_Vertices.GetNumPuntos();
  float s, c;
  det::cos_sin_float(aAngulo, c, s);
  destino.SetNumPuntos(n);
  for (uint32_t i = 0; i < n; ++i) {
    const float vx = v.m_Vertices[i].x, vy = v.m_Vertices[i].y;
    destino.SetPunto(i, vPos.x + (c * vx - s * vy), vPos.y + (s * vx + c * vy));
  }
  // The edges are derived from the placed points, so they are computed after the last SetPunto; an
  // empty outline has none.
  if (n) destino.CalculaAristas();
}

void ProyectaVolumen(CPoligono2D& destino, const Poligono& v, const TVector3& vPos, uint32_t aAngulo,
                     const GECamara& camara) {
  ColocaPuntosVolumen(destino, v, vPos, aAngulo);
  for (uint32_t i = 0; i < destino.GetNumPuntos(); ++i) {
    // All vertices are projected at the height of vPos.z, so the result is the base outline on
    // screen, without m_fAltura.
    const TPunto2F q = camara.MundoAPantalla({destino[i].x, destino[i].y, vPos.z});
    destino[i] = {q.x, q.y};
  }
}

int32_t CruceSegmentoCirculo(const TVector2& vCentro, float fRadio, const TVector2& vInicio, const TVector2& vDir,
                             float (&t)[2]) {
  const float ox = vInicio.x - vCentro.x, oy = vInicio.y - vCentro.y;
  const float qa = vDir.x * vDir.x + vDir.y * vDir.y, qb = 2.0f * (ox * vDir.x + oy * vDir.y);
  const float qc = ox * ox + oy * oy - fRadio * fRadio;
  t[0] = 0.0f, t[1] = 1.0f;
  if (qa == 0.0f) return qc < 0.0f ? CRUCE_DENTRO : CRUCE_NINGUNO;
  const float disc = qb * qb - 4.0f * qa * qc;
  if (!(disc > 0.0f)) return CRUCE_NINGUNO;
  const float raiz = std::sqrt(disc);
  // t1 is where the line enters the circle and t2 where it leaves. From the centre of a circle of
  // radius 1 with direction (4, 0) they are -0.25 and 0.25: only the exit lies on the segment, so
  // the result is CRUCE_UNO with t[0] = 0.25.
  const float t1 = (-qb - raiz) / (2.0f * qa), t2 = (-qb + raiz) / (2.0f * qa);
  const bool b1 = t1 >= 0.0f && t1 <= 1.0f, b2 = t2 >= 0.0f && t2 <= 1.0f;
  if (b1 && b2) {
    t[0] = t1, t[1] = t2;
    return CRUCE_DOS;
  }
  if (b1 || b2) {
    t[0] = b1 ? t1 : t2;
    return CRUCE_UNO;
  }
  // Neither crossing is on the segment: either they enclose it and it is wholly inside, or it
  // misses the circle.
  return t1 < 0.0f && t2 > 1.0f ? CRUCE_DENTRO : CRUCE_NINGUNO;
}

int32_t CruceSegmentoVolumen(const TVector2& vInicio, const TVector2& vDir, const CVolumenColision& v,
                             const TVector3& vPos, uint32_t aAngulo, float (&t)[2], TCruceArista (&aristas)[2]) {
  aristas[0] = aristas[1] = TCruceArista{};
  t[0] = 0.0f, t[1] = 1.0f;
  if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) return CruceSegmentoCirculo({vPos.x, vPos.y}, RadioDe(v), vInicio, vDir, t);
  if (v.m_eTipo != CVolumenColision::VOL_POLIGONO) return CRUCE_NINGUNO;
  const CPoligono2DAristas& p = ComoPoligono(v).EnPosicion(vPos, aAngulo);
  const uint32_t n = p.GetNumPuntos();
  if (n < 3) return CRUCE_NINGUNO;
  int32_t nCruces = 0;
  for (uint32_t i = 0; i < n && nCruces < 2; ++i) {
    const uint32_t j = i + 1 == n ? 0 : i + 1;
    const float ex = p[j].x - p[i].x, ey = p[j].y - p[i].y;
    const float den = vDir.x * ey - vDir.y * ex;
    if (den == 0.0f) continue;
    const float wx = p[i].x - vInicio.x, wy = p[i].y - vInicio.y;
    // Solves start + tc dir = vertex + u edge. From (-5, 5) along (20, 0), the edge (0, 0)..(0,
    // 10) gives den = 200, tc = 0.25 and u = 0.5.
    const float tc = (wx * ey - wy * ex) / den, u = (wx * vDir.y - wy * vDir.x) / den;
    // u stops short of 1 so that a crossing at a shared vertex counts for one edge and not for
    // both.
    if (tc < 0.0f || tc > 1.0f || u < 0.0f || u >= 1.0f) continue;
    t[nCruces] = tc;
    aristas[nCruces] = {int32_t(i), u};
    ++nCruces;
  }
  // Crossings are found in outline order, which need not be the order along the segment; each edge
  // record moves with its t.
  if (nCruces == 2 && t[1] < t[0]) {
    std::swap(t[0], t[1]);
    std::swap(aristas[0], aristas[1]);
  }
  // The count itself is returned as the result code, so CRUCE_UNO and CRUCE_DOS have to be 1 and
  // 2.
  if (nCruces) return nCruces;
  t[0] = 0.0f, t[1] = 1.0f;
  // With no edge crossed the whole segment lies on one side, so testing its start is enough.
  return p.PuntoDentro(vInicio) ? CRUCE_DENTRO : CRUCE_NINGUNO;
}
