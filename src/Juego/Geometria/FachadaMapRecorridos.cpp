// The facade map's walks over its face: round rectangles, sideways, up and down, and back onto the
// climbable face. All in map coordinates (x = u, y = v), over the compiled rectangles. A rectangle
// of a kind the map does not know counts as closed on all four sides.
#include <cmath>
#include <vector>

#include "Base/Log.h"
#include "Base/Poligono2D.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/FachadaMap.h"
#include "Utils/Geometria.h"

namespace {

// Moves points over the flat face: the horizontal and vertical walks cast a 20000-unit segment,
// ask PrimerRectangulo for the nearest rectangle on it, and turn to the outline when there is
// none. CalcPuntoParcial bends its path instead, alternating PrimerRectangulo, which names the
// obstacle, with PuntoTangente, which picks the corner to round. PuntoValido starts from a world
// point and returns one. The code relies on the outline's edge order: 0 is the base, 1 the right
// side, 2 to n - 2 the upper edges from right to left, n - 1 the left side.
constexpr float kLejos = 20000.0f;
// RectanguloEnPunto counts a rectangle's edges as inside, so a point left exactly on one would
// make the next PrimerRectangulo return null at once; this gap keeps it outside.
constexpr float kMargen = 0.1f;
constexpr int32_t kMaxPasos = 100;

float CruzRecorridos(const TVector2& a, const TVector2& b) { return a.x * b.y - a.y * b.x; }
TVector2 Resta(const TVector2& a, const TVector2& b) { return {a.x - b.x, a.y - b.y}; }
float Distancia2(const TVector2& a, const TVector2& b) {
  const TVector2 d = Resta(a, b);
  return d.x * d.x + d.y * d.y;
}

// The foot of the perpendicular from c to the line through o along d.
TVector2 Pie(const TVector2& o, const TVector2& d, const TVector2& c) {
  const float l2 = d.x * d.x + d.y * d.y;
  // When both ends of the path coincide the line has no direction; o then serves as the foot,
  // which avoids a division by zero.
  const float t = l2 > 0.0f ? ((c.x - o.x) * d.x + (c.y - o.y) * d.y) / l2 : 0.0f;
  return {o.x + t * d.x, o.y + t * d.y};
}

// One unit beyond corner c, away from the line through o along d.
TVector2 MasAllaDeEsquina(const TVector2& o, const TVector2& d, const TVector2& c) {
  const TVector2 pie = Pie(o, d, c);
  const float dist = std::sqrt(Distancia2(c, pie));
  // A corner on the line itself has no side to move towards and is returned as it is. Otherwise,
  // at distance 3 the factor is 4/3 and the point ends at distance 4.
  if (!(dist > 0.0f)) return c;
  const float k = (dist + 1.0f) / dist;
  return {pie.x + (c.x - pie.x) * k, pie.y + (c.y - pie.y) * k};
}

// Doors and low rectangles stand on the base: nothing passes under them.
bool AbiertoAbajo(const FachadaMap::TRectangulo& r) {
  return r.iTipo == FachadaMap::RECT_PUERTA || r.iTipo == FachadaMap::RECT_BAJO;
}

}  // namespace

const FachadaMap::TRectangulo* FachadaMap::RectanguloEnPunto(const TVector2& p) const {
  for (const TRectangulo& r : m_Rectangulos)
    if (p.x >= r.u1 && p.x <= r.u2 && p.y >= r.v2 && p.y <= r.v1) return &r;
  return nullptr;
}

bool FachadaMap::CruzaRectangulo(const TRectangulo& r, const TVector2& p0, const TVector2& p1, TVector2* pCruce,
                                 float fMargen) const {
  // Reaching below the base makes a path at v = -2 still meet the sides of a door instead of
  // slipping under it.
  const float vBajo = AbiertoAbajo(r) ? -5.0f : r.v2;
  // Upper left, lower left, lower right, upper right: the margin below is applied to the right of
  // each edge, so reversing this order would push the point into the rectangle.
  const TVector2 esquinas[4] = {{r.u1, r.v1}, {r.u1, vBajo}, {r.u2, vBajo}, {r.u2, r.v1}};
  bool bCruza = false;
  float fMejor = 0.0f;
  for (int32_t i = 0; i < 4; ++i) {
    const TVector2 &a = esquinas[i], &b = esquinas[(i + 1) % 4];
    float u = 0, t = 0;
    TVector2 cruce{0, 0};
    if (!CorteSegmentos2D(p0, p1, a, b, u, t, &cruce)) continue;
    const float d2 = Distancia2(cruce, p0);
    // On a tie the earlier edge wins, so a path through the upper-left corner is moved out to the
    // left, not upwards.
    if (bCruza && !(d2 < fMejor)) continue;
    bCruza = true;
    fMejor = d2;
    if (!pCruce) continue;
    // The edges run round the rectangle so that their right normal points out of it.
    const TVector2 e = Resta(b, a);
    // For a left edge at u = 10 going from v = 30 down to 20, e is (0, -10) and l is 10, so a
    // margin of 0.1 puts the point at u = 9.9.
    const float l = std::sqrt(e.x * e.x + e.y * e.y);
    *pCruce = l > 0.0f ? TVector2{cruce.x + fMargen * e.y / l, cruce.y - fMargen * e.x / l} : cruce;
  }
  return bCruza;
}

const FachadaMap::TRectangulo* FachadaMap::PrimerRectangulo(const TVector2& p0, const TVector2& p1, TVector2* pCruce,
                                                           float fMargen) const {
  // Null therefore does not prove a free way; a caller that needs to know must test both ends with
  // RectanguloEnPunto as well.
  if (RectanguloEnPunto(p0) || RectanguloEnPunto(p1)) return nullptr;
  const TRectangulo* pMejor = nullptr;
  float fMejor = 0.0f;
  for (const TRectangulo& r : m_Rectangulos) {
    TVector2 cruce{0, 0};
    if (!CruzaRectangulo(r, p0, p1, &cruce, 0.0f)) continue;
    const float d2 = Distancia2(cruce, p0);
    if (pMejor && !(d2 < fMejor)) continue;
    pMejor = &r;
    fMejor = d2;
  }
  // The search compares true crossings with no margin; only the winner is crossed again to get the
  // displaced point. Without a winner pCruce is left untouched.
  if (pMejor && pCruce) CruzaRectangulo(*pMejor, p0, p1, pCruce, fMargen);
  return pMejor;
}

bool FachadaMap::PuntoTangente(const TRectangulo& r, const TVector2& desde, const TVector2& hasta, TVector2& t) const {
  const TVector2 d = Resta(hasta, desde);
  const auto lado = [&](const TVector2& c) { return CruzRecorridos(d, Resta(c, desde)); };
  const auto lejania = [&](const TVector2& c) { return Distancia2(c, Pie(desde, d, c)); };
  // A rectangle whose lower edge lies below the base is treated like a door, since there is no
  // face to pass under it.
  if (AbiertoAbajo(r) || r.v2 < 0.0f) {
    // Round the top: the upper corner farthest from the line on the side away from the bottom.
    const bool bBajoNegativo = lado({r.u2, -1.0f}) < 0.0f;
    const TVector2* pMejor = nullptr;
    // From (0, 10) to (100, 10) with a door spanning u 40 to 60 and v1 = 30, both corners are 20
    // away; the first is kept and t becomes (40, 31). The corners last only as long as this loop,
    // so t is written inside it.
    for (const TVector2& c : {TVector2{r.u1, r.v1}, TVector2{r.u2, r.v1}}) {
      if ((lado(c) >= 0.0f) != bBajoNegativo) continue;
      if (!pMejor || lejania(c) > lejania(*pMejor)) pMejor = &c;
      if (pMejor == &c) t = MasAllaDeEsquina(desde, d, c);
    }
    if (pMejor) return true;
    GLOG("ERR: Punto Tg no encontrado en el fichero %s linea %d\n", "Juego/FachadaMap", 938);
    return false;
  }
  // Closed: round the side whose farthest corner lies nearer the line (the negative side on a tie).
  const TVector2 esquinas[4] = {{r.u1, r.v1}, {r.u1, r.v2}, {r.u2, r.v2}, {r.u2, r.v1}};
  int32_t iLejos[2] = {-1, -1};  // [0] side >= 0, [1] side < 0
  for (int32_t i = 0; i < 4; ++i) {
    int32_t& k = iLejos[lado(esquinas[i]) >= 0.0f ? 0 : 1];
    if (k < 0 || lejania(esquinas[i]) > lejania(esquinas[k])) k = i;
  }
  // For a path along v = 22 and a rectangle spanning u 40 to 60 and v 10 to 30, the lower corners
  // are 12 away and the upper ones 8, so the way leads over the top, by (40, 31). A side without
  // corners keeps -1 and loses the choice.
  int32_t k = iLejos[1];
  if (k < 0 || (iLejos[0] >= 0 && lejania(esquinas[iLejos[0]]) < lejania(esquinas[k]))) k = iLejos[0];
  if (k < 0) {
    GLOG("ERR: Punto Tg no encontrado en el fichero %s linea %d\n", "Juego/FachadaMap", 868);
    return false;
  }
  t = MasAllaDeEsquina(desde, d, esquinas[k]);
  return true;
}

int32_t FachadaMap::CalcPuntoParcial(const TVector2& desde, const TVector2& hasta, TVector2& parcial) const {
  parcial = hasta;
  const TRectangulo* r = PrimerRectangulo(desde, parcial, nullptr, 0.0f);
  for (int32_t iPaso = 1; r; ++iPaso) {
    TVector2 t{0, 0};
    // The tangent is measured from the straight line to `hasta`, not from the current detour. If
    // none is found, parcial stays and the same rectangle comes up again until the limit ends the
    // loop.
    if (PuntoTangente(*r, desde, hasta, t)) parcial = t;
    r = PrimerRectangulo(desde, parcial, nullptr, 0.0f);
    // Rounding one rectangle can lead into another and back again, so the loop needs a bound; the
    // caller then gets the unbent destination.
    if (iPaso > kMaxPasos) {
      parcial = hasta;
      GLOG("ERR: CalcPuntoParcial del mapa de la fachada de Id %d ha llegado a las %d iteraciones\n",
           m_pFachada ? m_pFachada->GetId() : -1, kMaxPasos);
      return 1;
    }
  }
  return 0;
}

int32_t FachadaMap::BordeHorizontal(const TVector2& p, bool bDerecha, TVector2& salida, bool& bLibre,
                                    bool& bEnLado) const {
  bLibre = false;
  bEnLado = false;
  salida = p;
  const TVector2 fin{p.x + (bDerecha ? kLejos : -kLejos), p.y};
  if (PrimerRectangulo(p, fin, &salida, kMargen)) return 0;
  bLibre = true;
  const int32_t n = static_cast<int32_t>(m_Contorno.size());
  // Starting at 1 leaves out the base, along which a walk at v = 0 would run. The modulo closes
  // the left side back to point 0.
  for (int32_t i = 1; i < n; ++i) {
    const TVector2 &a = m_Contorno[size_t(i)], &b = m_Contorno[size_t((i + 1) % n)];
    float u = 0, t = 0;
    TVector2 cruce{0, 0};
    if (!CorteSegmentos2D(p, fin, a, b, u, t, &cruce)) continue;
    salida = cruce;
    bEnLado = i == 1 || i == n - 1;
    return 0;
  }
  // With no outline edge met, salida is still p and bLibre stays true.
  return 0;
}

int32_t FachadaMap::ProyectaEnContorno(float u, bool bArriba, TVector2& p) const {
  const int32_t n = static_cast<int32_t>(m_Contorno.size());
  const int32_t iPrimera = bArriba ? 2 : 0, iUltima = bArriba ? n - 2 : 0;
  for (int32_t i = iPrimera; i <= iUltima && i + 1 < n; ++i) {
    const TVector2 &a = m_Contorno[size_t(i)], &b = m_Contorno[size_t(i + 1)];
    if (u < std::fmin(a.x, b.x) || u > std::fmax(a.x, b.x)) continue;
    // Between (10, 40) and (0, 60), u = 4 gives t = 0.6 and v = 52. A vertical edge would divide
    // by zero, so its first point is taken.
    const float t = b.x != a.x ? (u - a.x) / (b.x - a.x) : 0.0f;
    p = {u, a.y + t * (b.y - a.y)};
    return i;
  }
  return -1;
}

int32_t FachadaMap::BordeVertical(const TVector2& p, bool bArriba, TVector2& salida, int32_t* pSegmentoSup,
                                  bool* pAlcanzado) const {
  if ((bArriba && !pSegmentoSup) || (bArriba && pAlcanzado)) return 1;
  if (bArriba) *pSegmentoSup = -1;
  if (pAlcanzado) *pAlcanzado = false;
  salida = p;
  const TVector2 fin{p.x, p.y + (bArriba ? kLejos : -kLejos)};
  if (PrimerRectangulo(p, fin, &salida, kMargen)) return 0;
  TVector2 borde{0, 0};
  const int32_t iArista = ProyectaEnContorno(p.x, bArriba, borde);
  // Set once no rectangle stops the descent, even if no base edge spans u and the call returns 1.
  if (pAlcanzado) *pAlcanzado = true;
  if (iArista < 0) return 1;
  salida = borde;
  if (bArriba)
    *pSegmentoSup = iArista - 2;
  else
    salida.y += 12.74f;
  return 0;
}

void FachadaMap::PuntoValido(const TVector3& p, TVector3& vSalida, int32_t& iSegmentoSup) const {
  // Unclamped: a point beyond an end of the base is brought onto that side of the outline.
  float u = 0, v = 0;
  ProyeccionLibre(p, u, v);
  const int32_t n = static_cast<int32_t>(m_Contorno.size());
  bool bHallado = false;
  TVector2 q{u, v};
  // Without a polygon that matches the outline, the point is handled as if it lay outside.
  if (n >= 3 && m_Poligono.GetNumPuntos() == uint32_t(n) && m_Poligono.PuntoDentro({u, v})) {
    for (const TRectangulo& r : m_Rectangulos) {
      const bool bAbierto = AbiertoAbajo(r);
      if (u < r.u1 || u > r.u2 || v > r.v1 || (!bAbierto && v < r.v2)) continue;
      // Out by the nearest side, 0.1 beyond it.
      const float dl = u - r.u1, dr = r.u2 - u, dt = r.v1 - v, db = v - r.v2;
      // For u 10 to 20, v 10 to 40 and the point (18, 15), the right side is 2 away and the bottom
      // 5, so q is (20.1, 14.9): the other coordinate also shifts by 0.1, towards its nearer edge.
      // Open rectangles are never left downwards.
      const bool bDer = dl >= dr;
      const float dLado = bDer ? dr : dl, uLado = bDer ? r.u2 + kMargen : r.u1 - kMargen;
      const float uVert = bDer ? u + kMargen : u - kMargen;
      if (bAbierto || dt < db)
        q = dLado <= dt ? TVector2{uLado, v + kMargen} : TVector2{uVert, r.v1 + kMargen};
      else
        q = dLado <= db ? TVector2{uLado, v - kMargen} : TVector2{uVert, r.v2 - kMargen};
      bHallado = true;
      break;
    }
  } else if (n >= 3) {
    const auto limita = [](float x, float lo, float hi) { return x < lo ? lo : x > hi ? hi : x; };
    if (u > m_Contorno[1].x) {
      q = {m_Contorno[1].x, limita(v, 0.0f, m_Contorno[2].y)};
      bHallado = true;
    } else if (u < 0.0f) {
      q = {0.0f, limita(v, 0.0f, m_Contorno[size_t(n - 1)].y)};
      bHallado = true;
    } else if (v >= m_Contorno[0].y) {
      const int32_t i = ProyectaEnContorno(u, true, q);
      if (i >= 0) {
        // The index is written only here and when nothing is found; leaving a rectangle or landing
        // on a side or the base keeps the caller's value, so it must be preset to -1.
        iSegmentoSup = i - 2;
        bHallado = true;
      }
    } else {
      q = {u, 0.0f};
      bHallado = true;
    }
  }
  if (bHallado) {
    AMundo(q.x, q.y, vSalida);
  } else {
    iSegmentoSup = -1;
    vSalida = p;
  }
}
