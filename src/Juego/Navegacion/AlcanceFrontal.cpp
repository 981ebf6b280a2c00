// The facing reach tests: the front zone, a segment within reach of it, and the approach records
// of fences and facades.
#include "Juego/Navegacion/AlcanceFrontal.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/FachadaMap.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/Geometria.h"

namespace {

constexpr double kPiFrontal = 3.14159265358979323846;
constexpr float kInfinitoFrontal = 3.4028235e38f;

TVector2 PlanoFrontal(const TVector3& v) { return {v.x, v.y}; }
float PuntoFrontal(const TVector2& a, const TVector2& b) { return a.x * b.x + a.y * b.y; }
TVector2 RestaFrontal(const TVector2& a, const TVector2& b) { return {a.x - b.x, a.y - b.y}; }

// A full turn is 2^32, so unsigned sums and differences of angles wrap correctly. Read as signed,
// 0x40000000 gives pi/2 and 0xC0000000 gives -pi/2.
double RadianesFrontal(uint32_t a) { return double(int32_t(a)) * kPiFrontal / 2147483648.0; }
TVector2 DireccionFrontal(uint32_t a) {
  const double r = RadianesFrontal(a);
  return {float(det::cos(r)), float(det::sin(r))};
}
// The direction turned a quarter to the left: (0, 1) for angle 0. A dot product with it is
// positive for points left of the line and negative for points right of it.
TVector2 NormalIzquierdaFrontal(uint32_t a) {
  const double r = RadianesFrontal(a);
  return {float(-det::sin(r)), float(det::cos(r))};
}

// The point of segment a-b nearest p, and its parameter; a segment of no length gives a.
TVector2 MasCercanoFrontal(const TVector2& a, const TVector2& b, const TVector2& p, float* pT = nullptr) {
  if (a.x == b.x && a.y == b.y) {
    if (pT) *pT = 0.0f;
    return a;
  }
  TVector2 q{a.x, a.y};
  PuntoMasCercanoEnSegmento(&p, &a, &b, &q, 0.0f, pT);
  return q;
}

// The reference point of a segment for the unit: its middle when 24 long or less; otherwise the
// point 12 from the end the unit stands near (within 12), else the nearest point.
TVector2 ReferenciaFrontal(const TVector2& a, const TVector2& b, const TVector2& q) {
  const TVector2 ab = RestaFrontal(b, a);
  const float l2 = PuntoFrontal(ab, ab);
  // 576 is 24 squared and 144 is 12 squared. On a segment from (0, 0) to (100, 0), a nearest point
  // of (5, 0) gives (12, 0), (95, 0) gives (88, 0) and (50, 0) stays. Beyond 24 long, no point of
  // the segment is within 12 of both ends, so the order of the two tests does not matter.
  if (l2 <= 576.0f) return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
  const float l = std::sqrt(l2);
  const TVector2 d{ab.x / l, ab.y / l};
  if (DistanciaCuadrado2D(a, q) < 144.0f) return {a.x + 12.0f * d.x, a.y + 12.0f * d.y};
  if (DistanciaCuadrado2D(b, q) < 144.0f) return {b.x - 12.0f * d.x, b.y - 12.0f * d.y};
  return q;
}

// From the point along the direction, past sectors that cannot be walked on, side after side (no
// further than the map has sectors): the walkable sector reached, or null.
CSector* TransitableHaciaFrontal(CSector* s, TVector2& p, const TVector2& dir) {
  // The map's sector count bounds the walk, so it ends even if the steps were to circle between
  // neighbours.
  const uint32_t nLimite = s && s->m_pMapa ? s->m_pMapa->GetNumSectores() : 0;
  for (uint32_t n = 0; s && !s->EsTransitable(); ++n) {
    CLadoSector* pLado = nullptr;
    const float t = DistanciaASalidaSector(s, p, dir, &pLado);
    if (!pLado || !pLado->m_pVecino || n >= nLimite) return nullptr;
    // The caller's point moves to the side just crossed, so on success it lies on the border of
    // the sector returned; it stays put when the starting sector is already walkable.
    p = {p.x + t * dir.x, p.y + t * dir.y};
    s = pLado->m_pVecino;
  }
  return s;
}

}  // namespace

TZonaFrontal ZonaFrontal(const TVector3& vPos, uint32_t aAngulo) {
  // Halving 40 degrees gives 20, and halving a third of a turn (0x55555555) gives 60. For a unit
  // at the origin with angle 0, P3 is about (10, 17.3) and P4 about (10, -17.3).
  const uint32_t a20 = det::angle_from_degrees(40.0) >> 1, a60 = 0x55555555u >> 1;
  TZonaFrontal z{};
  z.n1 = NormalIzquierdaFrontal(aAngulo + a20);
  z.n2 = NormalIzquierdaFrontal(aAngulo - a20);
  z.n3 = NormalIzquierdaFrontal(aAngulo + a60);
  z.n4 = NormalIzquierdaFrontal(aAngulo - a60);
  const TVector2 d3 = DireccionFrontal(aAngulo + a60), d4 = DireccionFrontal(aAngulo - a60);
  z.P3 = {vPos.x + 20.0f * d3.x, vPos.y + 20.0f * d3.y};
  z.P4 = {vPos.x + 20.0f * d4.x, vPos.y + 20.0f * d4.y};
  return z;
}

// The point must lie right of both left-hand lines (<= 0) and left of both right-hand ones (>= 0);
// borders count and height is ignored. For a unit at the origin with angle 0, (30, 0) is inside,
// (5, 10) fails the 60-degree wedge at a bearing of 63 degrees, and (40, 30) is within the wedge
// but fails the band (about 1.7 against n1). The zone must have been built from the same vPos.
bool EnZonaFrontal(const TVector3& vPos, const TVector3& vPunto, const TZonaFrontal& z) {
  const TVector2 O = PlanoFrontal(vPos), T = PlanoFrontal(vPunto);
  return PuntoFrontal(RestaFrontal(T, z.P3), z.n1) <= 0.0f && PuntoFrontal(RestaFrontal(T, z.P4), z.n2) >= 0.0f &&
         PuntoFrontal(RestaFrontal(T, O), z.n3) <= 0.0f && PuntoFrontal(RestaFrontal(T, O), z.n4) >= 0.0f;
}

// Gathers where the segment crosses the zone's outline, keeping the squared distance of the
// crossing nearest the unit, and then decides from the crossings and from which ends lie inside.
bool SegmentoAlAlcance(const TVector3& vPos, const TVector3& a3, const TVector3& b3, float r, const TZonaFrontal& z) {
  const TVector2 O = PlanoFrontal(vPos), A = PlanoFrontal(a3), B = PlanoFrontal(b3);
  float fMejor = kInfinitoFrontal;
  bool bCruce = false;
  const auto anota = [&](const TVector2& x) {
    bCruce = true;
    if (DistanciaCuadrado2D(x, O) < fMejor) fMejor = DistanciaCuadrado2D(x, O);
  };
  // The near outline: the two wedge sides from the unit to P3 and P4. The two rays below continue
  // it outwards without end.
  for (const TVector2& P : {z.P3, z.P4}) {
    float u = 0, t = 0;
    TVector2 x{0, 0};
    if (CorteSegmentos2D(O, P, A, B, u, t, &x)) anota(x);
  }
  // The band's edges: along a + 20 from P3 (its left normal n1) and a - 20 from P4.
  const TVector2 d1{z.n1.y, -z.n1.x}, d2{z.n2.y, -z.n2.x};
  TVector2 x{0, 0};
  if (InterseccionSegmentoRayo2D(A, B, z.P3, d1, &x)) anota(x);
  if (InterseccionSegmentoRayo2D(A, B, z.P4, d2, &x)) anota(x);
  const bool bA = EnZonaFrontal(vPos, a3, z), bB = EnZonaFrontal(vPos, b3, z);
  const float r2 = r * r;
  if (bCruce) return fMejor <= r2 || (bA && DistanciaCuadrado2D(A, O) < r2) || (bB && DistanciaCuadrado2D(B, O) < r2);
  // With no crossing the segment is wholly outside or wholly inside. In the second case its point
  // nearest the unit decides.
  if (!bA && !bB) return false;
  return DistanciaCuadrado2D(MasCercanoFrontal(A, B, O), O) < r2;
}

bool VallaAlAlcance(const TVector3& vPos, const CBicho* pValla, float fAlcance, const TZonaFrontal& z) {
  // The type tag has to be checked before the cast below, since it is what says that the record is
  // a TInfoValla.
  if (!pValla || pValla->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA || !pValla->m_pInfoEspecial) return false;
  const auto& v = *static_cast<const TInfoValla*>(pValla->m_pInfoEspecial);
  return SegmentoAlAlcance(vPos, v.posIni, v.posFin, fAlcance, z);
}

bool FachadaAlAlcance(const TVector3& vPos, const Fachada* pFachada, float fAlcance, const TZonaFrontal& z) {
  if (!pFachada || pFachada->GetNumVertices() < 2) return false;
  TVector3 l{}, r{};
  pFachada->GetPuntosBase(&l, &r);
  return SegmentoAlAlcance(vPos, l, r, fAlcance, z);
}

bool AlturaDeValla(const TVector3& vPos, const CBicho* pValla) {
  return pValla && std::fabs(vPos.z - pValla->m_Pos.vPos.z) <= 10.0f;
}

bool AproximacionAValla(const TVector3& vPos, CBicho* pValla, float fDistancia, TAproximacion& a) {
  // Cleared first, so a false return leaves an empty record rather than an earlier one.
  a = TAproximacion{};
  if (!pValla || pValla->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA || !pValla->m_pInfoEspecial) return false;
  const auto& v = *static_cast<const TInfoValla*>(pValla->m_pInfoEspecial);
  a.pObjetivo = pValla;
  const TVector2 A = PlanoFrontal(v.posIni), B = PlanoFrontal(v.posFin);
  const TVector2 ab = RestaFrontal(B, A);
  const float l = std::sqrt(PuntoFrontal(ab, ab));
  // A fence of no length gets an arbitrary direction instead of a division by zero.
  const TVector2 d = l > 0.0f ? TVector2{ab.x / l, ab.y / l} : TVector2{1, 0};
  const TVector2 ref = ReferenciaFrontal(A, B, MasCercanoFrontal(A, B, PlanoFrontal(vPos)));
  const float zCima = std::fmax(v.posIni.z, v.posFin.z) + 3.0f;
  CSector* s0 = v.pSectorIni;
  CSector* sRef = s0 && s0->m_pMapa ? s0->m_pMapa->BuscaSectorDesde(v.posIni, ref.x, ref.y, zCima, s0) : nullptr;
  // The sides: to the right of the start-to-end direction, then to its left.
  const TVector2 normales[2] = {{d.y, -d.x}, {-d.y, d.x}};
  const uint8_t lados[2] = {v.bHaciaDerecha, v.bHaciaIzquierda};
  // Slot 0 is the right side and slot 1 the left. For a fence from (0, 0) to (10, 0) the reference
  // is its middle (5, 0), so a distance of 5 tries (5, -5) and then (5, 5).
  for (int32_t i = 0; i < 2; ++i) {
    if (!lados[i] || !sRef || !sRef->m_pMapa) continue;
    TVector2 p{ref.x + fDistancia * normales[i].x, ref.y + fDistancia * normales[i].y};
    CSector* s = sRef->m_pMapa->BuscaSectorDesde({ref.x, ref.y, zCima}, p.x, p.y, zCima, sRef);
    // May push p further out than fDistancia, when the sector found there cannot be walked on.
    s = TransitableHaciaFrontal(s, p, normales[i]);
    if (!s) continue;
    a.accesos[i] = {1, {p.x, p.y, s->GetAltura(p.x, p.y)}, s};
  }
  // True means only that there is a fence record; both slots may be empty, so bHay has to be
  // checked.
  return true;
}

bool AproximacionAFachada(const TVector3& vPos, float fDistancia, float fSeparacion, Fachada* pFachada,
                          TAproximacion& a) {
  a = TAproximacion{};
  // The facade's map is dereferenced below, so a facade without one is refused here.
  if (!pFachada || pFachada->GetNumVertices() < 2 || !pFachada->GetMapa()) return false;
  a.pObjetivo = pFachada;
  TVector3 L{}, R{};
  pFachada->GetPuntosBase(&L, &R);
  float t = 0;
  const TVector2 q = MasCercanoFrontal(PlanoFrontal(L), PlanoFrontal(R), PlanoFrontal(vPos), &t);
  const TVector2 ref = ReferenciaFrontal(PlanoFrontal(L), PlanoFrontal(R), q);
  // The climbing position at the base, off the bands the facade cannot be entered by.
  if (!(pFachada->GetFlags() & Fachada::BASE_INACCESIBLE)) {
    const FachadaMap& m = *pFachada->GetMapa();
    float u = 0, v = 0;
    // The reference point is turned into facade coordinates, its u is adjusted to the allowed
    // intervals, and the result is turned back into a world position before being moved off the
    // wall along the outward normal.
    m.DistanciaABase({ref.x, ref.y, L.z + (R.z - L.z) * t}, u, v);
    m.AjustaAIntervalo(u);
    TVector3 p{};
    m.AMundoEnFachada(u, v, p);
    const TVector2 n = pFachada->GetNormalFuera2D();
    p = {p.x + fSeparacion * n.x, p.y + fSeparacion * n.y, p.z};
    const CMapaSectores* ms = g_pMundo ? g_pMundo->GetMapaSectores(pFachada->GetIndiceEscenario()) : nullptr;
    // Looked up from 1 above the base point. Without a sector there, slot 1 stays empty.
    if (CSector* s = ms ? ms->GetSector(p.x, p.y, p.z + 1.0f) : nullptr)
      a.accesos[1] = {1, {p.x, p.y, s->GetAltura(p.x, p.y)}, s};
  }
  // The fence side: of the fences on its upper edges, the one whose chosen side lies nearest.
  float fMejor = kInfinitoFrontal;
  // A facade of n vertices has n - 3 edges examined: one for 4 vertices, three for 6.
  for (int32_t i = 0; i + 3 < pFachada->GetNumVertices(); ++i) {
    const Fachada::TElemento* e = pFachada->BuscaElementoArista(i);
    if (!e || e->iTipo != Fachada::ELEM_VALLA || !e->pValla) continue;
    TAproximacion v{};
    if (!AproximacionAValla(vPos, e->pValla, fDistancia, v)) continue;
    const TAproximacion::TAcceso& lado = v.bElegido[0] ? v.accesos[0] : v.accesos[1];
    if (!lado.bHay) continue;
    const float dx = lado.vPunto.x - vPos.x, dy = lado.vPunto.y - vPos.y, dz = lado.vPunto.z - vPos.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    // Strictly nearer in 3-D wins, so of two equally distant fences the first edge's is kept.
    if (!(d2 < fMejor)) continue;
    fMejor = d2;
    a.accesos[0] = lado;
  }
  // As with a fence, true does not promise that either slot is filled.
  return true;
}
