/*
 * Implements the selection shapes that carry their own dimensions: a screen rectangle, a marker
 * square, screen polygons, an upright prism, a cylinder and a flat disc. The Init paths of the
 * last four release the old state, take the dimensions, reset the base, and then store a bounding
 * radius and raise the initialised flag. Outlines are computed from the camera passed in on each
 * call, not cached, so they follow both camera and zone. The prism tests clicks against its own
 * outline, the cylinder against its screen rectangle and the disc against an exact ellipse, and
 * all three ignore the centre argument there.
 */
#include "Juego/Geometria/ZonasSeleccion.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Camara.h"
#include "Utils/GrabaCarga.h"

using zona_sel::RaizEntera;

// ---- Bitmap -----------------------------------------------------------------------------------

int32_t ZonaBitmap::Init(const CMsb*) {
  LimpiaPropia();
  return ZonaSeleccion::Init(nullptr);
}

// The stored offsets are relative to the zone's centre on screen. With the centre at (100, 80),
// offsets -10 and -20 and a size of 20 by 30, the corners run from (90, 60) to (110, 90).
void ZonaBitmap::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  const TVectorI2 c = GetCentroPantalla(camara);
  const float x0 = float(c.x + m_iIzq), y0 = float(c.y + m_iArriba);
  const float x1 = x0 + float(m_iAncho), y1 = y0 + float(m_iAlto);
  contorno.SetNumPuntos(4);
  contorno[0] = {x0, y0}, contorno[1] = {x1, y0}, contorno[2] = {x1, y1}, contorno[3] = {x0, y1};
}

// ---- Poliedro ---------------------------------------------------------------------------------

int32_t ZonaPoliedro::Init(const CMsb*) {
  m_aAngulo = 0;
  return ZonaSeleccion::Init(nullptr);
}

// The outline is a fixed square of 20 pixels around the screen centre; neither the angle nor the
// camera's tilt changes its size.
void ZonaPoliedro::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  const TVectorI2 c = GetCentroPantalla(camara);
  const float cx = float(c.x), cy = float(c.y);
  contorno.SetNumPuntos(4);
  contorno[0] = {cx - 10, cy - 10}, contorno[1] = {cx + 10, cy - 10};
  contorno[2] = {cx + 10, cy + 10}, contorno[3] = {cx - 10, cy + 10};
}

// ---- PolySapelo -------------------------------------------------------------------------------

uint8_t ZonaPolySapelo::Libera() {
  const uint8_t b = ZonaSeleccion::Libera();
  // The polygons go only when the base reports a non-zero result. Init therefore calls
  // LimpiaPropia itself as well, so that nothing of an earlier shape survives.
  if (b) LimpiaPropia();
  return b;
}

void ZonaPolySapelo::LimpiaPropia() {
  m_aPoligonos.reset();
  m_nPoligonos = 0;
  m_iCentroX = m_iCentroY = 0;
  m_bAbsoluto = 0;
}

int32_t ZonaPolySapelo::Init(const CMsb* pNodo) {
  Libera();
  LimpiaPropia();
  // A node without ABSOLUTO gives an absolute zone, whose vertices are screen coordinates; a null
  // node gives a relative one, whose vertices are offsets from the projected centre.
  m_bAbsoluto = pNodo && pNodo->GetIntDef("ABSOLUTO", 1) == 1;
  const CMsb* pLista = pNodo ? pNodo->GetTagged("POLIGONOS") : nullptr;
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  if (n > 0) {
    m_aPoligonos = std::make_unique<CPoligono2D[]>(size_t(n));
    m_nPoligonos = n;
    // A null element leaves its polygon empty but keeps its slot, so the later polygons hold their
    // index, on which GetContorno depends.
    for (int32_t i = 0; i < n; ++i)
      if (const CMsb* p = pLista->GetIndexed(i)) p->GetPoligono2D(m_aPoligonos[i]);
  }
  double cx = 0.0, cy = 0.0;
  // An absolute zone takes as centre the mean of the last polygon's vertices; a relative one
  // measures from (0, 0). For a square from (0, 0) to (10, 10) the centre is (5, 5).
  if (m_bAbsoluto && n > 0) {
    const CPoligono2D& u = m_aPoligonos[n - 1];
    double sx = 0.0, sy = 0.0;
    for (uint32_t k = 0; k < u.GetNumPuntos(); ++k) sx += u[k].x, sy += u[k].y;
    if (u.GetNumPuntos() > 0) cx = sx / u.GetNumPuntos(), cy = sy / u.GetNumPuntos();
  }
  int32_t iRadio = 0;
  // The radius must reach the farthest vertex of all the polygons, not just those of the one that
  // gave the centre. In the square above, each corner gives 25 + 25 = 50, the value whose root is
  // taken.
  for (int32_t i = 0; i < n; ++i) {
    double m = 0.0;
    const CPoligono2D& p = m_aPoligonos[i];
    for (uint32_t k = 0; k < p.GetNumPuntos(); ++k) {
      const double dx = p[k].x - cx, dy = p[k].y - cy;
      m = std::fmax(m, dx * dx + dy * dy);
    }
    iRadio = std::max(iRadio, RaizEntera(m));
  }
  // The radius waits in a local until the base has been reset, so the fields written from here on
  // hold the new shape's values.
  ResetBase();
  m_iRadio = iRadio;
  if (m_bAbsoluto) m_iCentroX = det::to_int32(cx), m_iCentroY = det::to_int32(cy);
  m_bInicializada = 1;
  return 0;
}

void ZonaPolySapelo::SetPosicion(const TVector3& vPos, float fAltura) {
  // An absolute zone is tied to the screen, so moving its owner does not move it.
  if (!m_bAbsoluto) ZonaSeleccion::SetPosicion(vPos, fAltura);
}

TVectorI2 ZonaPolySapelo::GetCentroPantalla(const GECamara& camara) {
  if (m_bAbsoluto) return {m_iCentroX, m_iCentroY};
  return ZonaSeleccion::GetCentroPantalla(camara);
}

void ZonaPolySapelo::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  // The outline is the third polygon, index 2, so a zone with fewer than three has an empty one.
  if (m_nPoligonos < 3) {
    contorno.Libera();
    return;
  }
  const CPoligono2D& p = m_aPoligonos[2];
  // Absolute vertices are already in screen coordinates; adding the centre would shift them a
  // second time.
  const TVectorI2 c = m_bAbsoluto ? TVectorI2{0, 0} : GetCentroPantalla(camara);
  contorno.SetNumPuntos(p.GetNumPuntos());
  for (uint32_t k = 0; k < p.GetNumPuntos(); ++k) contorno[k] = {p[k].x + float(c.x), p[k].y + float(c.y)};
}

// ---- Poly3d -----------------------------------------------------------------------------------

uint8_t ZonaPoly3d::Libera() {
  const uint8_t b = ZonaSeleccion::Libera();
  if (b) m_Base.Libera();
  return b;
}

void ZonaPoly3d::LimpiaPropia() {
  m_Base.Libera();
  m_aAngulo = 0;
  m_fAlturaPrisma = 0.0f;
}

int32_t ZonaPoly3d::Init(const CMsb* pNodo) {
  Libera();
  LimpiaPropia();
  m_fAlturaPrisma = pNodo ? pNodo->GetFloatDef("ALTURA", 50.0f) : 50.0f;
  if (const CMsb* pRect = pNodo ? pNodo->GetTagged("RECT") : nullptr) {
    // LONGITUD runs along the local x axis and ANCHURA along y, both halved: 60 and 20 give
    // corners at (±30, ±10).
    float w = pRect->GetFloatDef("ANCHURA", 0.0f) * 0.5f, l = pRect->GetFloatDef("LONGITUD", 0.0f) * 0.5f;
    // Written as a negated comparison so that a NaN is caught along with zero and negative sizes.
    // One bad size replaces both, leaving a base of 2 by 2.
    if (!(w > 0.0f) || !(l > 0.0f)) {
      GLOG("ERR: La Anchura: %f o la Longitud: %f de una zona de seleccion de Poly3d esta mal\n", double(w),
           double(l));
      w = l = 1.0f;
    }
    m_Base.SetNumPuntos(4);
    m_Base[0] = {-l, -w}, m_Base[1] = {l, -w}, m_Base[2] = {l, w}, m_Base[3] = {-l, w};
  } else {
    if (pNodo) pNodo->GetPoligono2D(m_Base);
    // A polygon that cannot be oriented is dropped and Init ends with 1 before the initialised
    // flag is raised. The outline needs a convex base with a known winding.
    if (!m_Base.OrientaPositivo()) {
      GLOG("***ERROR: Volumen de selecci\xF3n poly3d CONCAVO.\n");
      m_Base.Libera();
      return 1;
    }
  }
  double m = -1.0;
  // The radius is taken from the middle of the prism's height, hence the square of half the
  // height. With corners at (±30, ±10) and a height of 80 it is the root of 900 + 100 + 1600 =
  // 2600.
  const double h2 = double(m_fAlturaPrisma) * m_fAlturaPrisma / 4.0;
  for (uint32_t k = 0; k < m_Base.GetNumPuntos(); ++k)
    m = std::fmax(m, double(m_Base[k].x) * m_Base[k].x + double(m_Base[k].y) * m_Base[k].y + h2);
  ResetBase();
  m_iRadio = RaizEntera(m);
  m_bInicializada = 1;
  LeePosFija(pNodo);
  return 0;
}

void ZonaPoly3d::Caras(const GECamara& camara, CPoligono2D& abajo, CPoligono2D& arriba) const {
  const uint32_t n = m_Base.GetNumPuntos();
  float s, c;
  zona_sel::SinCos(m_aAngulo, s, c);
  abajo.SetNumPuntos(n);
  arriba.SetNumPuntos(n);
  for (uint32_t k = 0; k < n; ++k) {
    const float px = m_Base[k].x, py = m_Base[k].y;
    // Turns each vertex about the vertical axis and then moves it to the zone's position. Index k
    // is the same vertical edge in both polygons, which the outline and the occlusion points rely
    // on.
    const float x = px * c - py * s + m_vPos.x, y = px * s + py * c + m_vPos.y;
    const TPunto2F b = camara.MundoAPantalla({x, y, m_vPos.z});
    const TPunto2F t = camara.MundoAPantalla({x, y, m_vPos.z + m_fAlturaPrisma});
    abajo[k] = {b.x, b.y};
    arriba[k] = {t.x, t.y};
  }
}

void ZonaPoly3d::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  const uint32_t n = m_Base.GetNumPuntos();
  if (n == 0) {
    contorno.Libera();
    return;
  }
  CPoligono2D b, t;
  Caras(camara, b, t);
  // Finds the leftmost and rightmost base vertices on screen, where the outline passes from the
  // base to the top. At equal x the one with the larger y wins, the lower one on screen.
  uint32_t iL = 0, iR = 0;
  for (uint32_t k = 1; k < n; ++k) {
    if (b[k].x < b[iL].x || (b[k].x == b[iL].x && b[k].y > b[iL].y)) iL = k;
    if (b[k].x > b[iR].x || (b[k].x == b[iR].x && b[k].y > b[iR].y)) iR = k;
  }
  contorno.SetNumPuntos(n + 2);
  uint32_t j = 0;
  // Walks the base from left to right and then the top from right to left, always by rising index.
  // With n = 4, iL = 0 and iR = 2 the result is b0 b1 b2 t2 t3 t0, which is n + 2 points because
  // both end edges appear twice. Reversing the winding of m_Base would pick the opposite sides.
  for (uint32_t k = iL;; k = (k + 1) % n) {
    contorno[j++] = b[k];
    if (k == iR || j >= n + 2) break;
  }
  for (uint32_t k = iR; j < n + 2; k = (k + 1) % n) {
    contorno[j++] = t[k];
    if (k == iL) break;
  }
  if (j < n + 2) {
    // Only when iL == iR (every vertex at one screen x): keep what was built.
    CPoligono2D copia;
    // The points are copied out and back so that nothing depends on SetNumPuntos keeping them when
    // the count changes.
    copia.SetNumPuntos(j);
    for (uint32_t k = 0; k < j; ++k) copia[k] = contorno[k];
    contorno.SetNumPuntos(j);
    for (uint32_t k = 0; k < j; ++k) contorno[k] = copia[k];
  }
}

bool ZonaPoly3d::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  CPoligono2D c;
  GetContorno(camara, c);
  return c.PuntoDentro({float(punto.x), float(punto.y)});
}

bool ZonaPoly3d::TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2&) {
  CPoligono2D c;
  GetContorno(camara, c);
  return zona_sel::PoligonoTocaRectangulo(c, rect);
}

void ZonaPoly3d::GetPuntosOclusion(TPuntoOclusion* a, const GECamara& camara) {
  CPoligono2D b, t;
  Caras(camara, b, t);
  const uint32_t n = m_Base.GetNumPuntos();
  // Writes 2n points, the base first and the top after it, so the caller's array must have room
  // for twice the base's vertices. The third value is the world height, not a screen one.
  for (uint32_t k = 0; k < n; ++k) {
    a[k] = {b[k].x, b[k].y, m_vPos.z};
    a[n + k] = {t[k].x, t[k].y, m_vPos.z + m_fAlturaPrisma};
  }
}

int32_t ZonaPoly3d::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  // The order of the fields is the stream's layout for both saving and loading; the first failure
  // stops the rest.
  if (GrabaCargaCampo(pStream, bGraba, &m_aAngulo, 4) || GrabaCargaCampo(pStream, bGraba, &m_fAlturaPrisma, 4))
    return 1;
  return GrabaCargaPoligono2D(bGraba, &m_Base, pStream);
}

// ---- Cilindro ---------------------------------------------------------------------------------

int32_t ZonaCilindro::InitCilindro(float fRadio, float fAltura) {
  Libera();
  m_aAngulo = 0;
  m_fRadioCilindro = fRadio;
  m_fAlturaCilindro = fAltura;
  ResetBase();
  // Must follow the assignment of m_fRadioCilindro, because SetAltura derives the bounding radius
  // from it, and comes after the base reset so that the result stays.
  SetAltura(fAltura);
  m_bInicializada = 1;
  return 0;
}

int32_t ZonaCilindro::Init(const CMsb* pNodo) {
  InitCilindro(pNodo ? pNodo->GetFloatDef("RADIO", 10.0f) : 10.0f, pNodo ? pNodo->GetFloatDef("ALTURA", 50.0f) : 50.0f);
  LeePosFija(pNodo);
  return 0;
}

void ZonaCilindro::SetAltura(float fAltura) {
  m_fAlturaCilindro = fAltura;
  const double r = m_fRadioCilindro, h = fAltura * 0.5;
  // Distance from the middle of the axis to the rim: radius 10 and height 50 give the root of 100
  // + 625 = 725, about 26.9.
  m_iRadio = RaizEntera(r * r + h * h);
}

// Encloses the cylinder as seen on screen from its projected base point: s flattens the discs and
// c shortens the height. With b = (100, 200), radius 10, height 50, s = 0.5 and c = 0.866, the
// edges are 90, 110, 151 and 205, so the result is {90, 151, 20, 54}.
TRect ZonaCilindro::RectPantalla(const GECamara& camara, const TVectorI2& b, float fRadio, float fAltura) {
  float s, c, sr, cr;
  zona_sel::TrigCamara(camara, s, c, sr, cr);
  const float bx = float(b.x), by = float(b.y);
  const int32_t izq = det::floor_to_int32(bx - fRadio), der = det::floor_to_int32(bx + fRadio);
  const int32_t arr = det::floor_to_int32(by - fRadio * s - fAltura * c), aba = det::floor_to_int32(by + fRadio * s);
  return {izq, arr, der - izq, aba - arr};
}

bool ZonaCilindro::PuntoEnRect(const TRect& r, const TVectorI2& p) {
  // The right and bottom edges are outside: x = 90 with width 20 takes 90 to 109. The sums are
  // made in 64 bits so that large coordinates cannot overflow.
  return p.x >= r.x && int64_t(p.x) < int64_t(r.x) + r.ancho && p.y >= r.y && int64_t(p.y) < int64_t(r.y) + r.alto;
}

bool ZonaCilindro::RectsSeTocan(const TRect& z, const TRect& r) {
  auto se_tocan = [](int64_t a, int64_t la, int64_t b, int64_t lb) {
    // Equal starts are a case of their own so that a selection rectangle of zero size still counts
    // as a point. Against a span of 90 with length 20, a zero-length one touches at 90 and at 109
    // but not at 110.
    if (a == b) return la > 0;
    return a < b + lb && b < a + la;
  };
  return se_tocan(z.x, z.ancho, r.x, r.ancho) && se_tocan(z.y, z.alto, r.y, r.alto);
}

void ZonaCilindro::PuntosRect(const GECamara& camara, const TVectorI2& b, float fRadio, float fAltura, float z,
                              TPuntoOclusion* a) {
  float s, c, sr, cr;
  zona_sel::TrigCamara(camara, s, c, sr, cr);
  const float bx = float(b.x), by = float(b.y);
  // The two upper corners carry the height of the top and the two lower ones that of the base; the
  // array needs room for four points. Unlike the rectangle, these are not rounded.
  a[0] = {bx - fRadio, by - fAltura * c - fRadio * s, z + fAltura};
  a[1] = {bx + fRadio, by - fAltura * c - fRadio * s, z + fAltura};
  a[2] = {bx - fRadio, by + fRadio * s, z};
  a[3] = {bx + fRadio, by + fRadio * s, z};
}

bool ZonaCilindro::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  return PuntoEnRect(RectPantalla(camara, GetBasePantalla(camara), m_fRadioCilindro, m_fAlturaCilindro), punto);
}

bool ZonaCilindro::TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2&) {
  return RectsSeTocan(RectPantalla(camara, GetBasePantalla(camara), m_fRadioCilindro, m_fAlturaCilindro), rect);
}

void ZonaCilindro::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  const TRect r = RectPantalla(camara, GetBasePantalla(camara), m_fRadioCilindro, m_fAlturaCilindro);
  const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x) + float(r.ancho), y1 = float(r.y) + float(r.alto);
  contorno.SetNumPuntos(4);
  contorno[0] = {x0, y0}, contorno[1] = {x1, y0}, contorno[2] = {x1, y1}, contorno[3] = {x0, y1};
}

void ZonaCilindro::GetPuntosOclusion(TPuntoOclusion* a, const GECamara& camara) {
  PuntosRect(camara, GetBasePantalla(camara), m_fRadioCilindro, m_fAlturaCilindro, m_vPos.z, a);
}

int32_t ZonaCilindro::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  return GrabaCargaCampo(pStream, bGraba, &m_aAngulo, 4) || GrabaCargaCampo(pStream, bGraba, &m_fRadioCilindro, 4) ||
                 GrabaCargaCampo(pStream, bGraba, &m_fAlturaCilindro, 4)
             ? 1
             : 0;
}

// ---- Charco -----------------------------------------------------------------------------------

int32_t ZonaCharco::InitCharco(int32_t iRadio) {
  Libera();
  m_iRadioCharco = iRadio;
  ResetBase();
  m_iRadio = iRadio;
  m_bInicializada = 1;
  return 0;
}

// Creates a disc that stays where it is put. Scenario, position and the fixed flag are written
// after InitCharco, which resets the base. The caller receives the new object, or null when memory
// runs out.
ZonaSeleccion* CreaZonaCharcoFija(int32_t iRadio, const TVector3& vPos, int32_t iEscenario) {
  auto* p = new (std::nothrow) ZonaCharco();
  if (!p) return nullptr;
  p->InitCharco(iRadio);
  p->m_iEscenario = iEscenario;
  p->m_vPos = vPos;
  p->m_bPosFija = 1;
  return p;
}

int32_t ZonaCharco::Init(const CMsb* pNodo) {
  int32_t iFalta = 1;
  const int32_t r = pNodo ? pNodo->GetIntReq("RADIO", &iFalta, 0) : 0;
  if (!pNodo || iFalta) {
    GLOG("WAR: No Encontrado Tag: %s\n", "RADIO");
    GLOG("ERR: falta el radio en una zona de selecci\xF3n de Charco\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "RADIO");
  }
  // A missing radius is logged but is not an error for the caller: the zone becomes a usable one
  // of radius 0 and Init still returns 0.
  InitCharco(iFalta ? 0 : r);
  LeePosFija(pNodo);
  return 0;
}

bool ZonaCharco::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  float s, c, sr, cr;
  zona_sel::TrigCamara(camara, s, c, sr, cr);
  const TPunto2F e = camara.MundoAPantalla(m_vPos);
  const double R = m_iRadioCharco, Rs = R * s;
  // On screen the disc is an ellipse of half-axes R and R * s, and f is the distance from its
  // centre to each focus. fmax keeps rounding from giving a negative root when s is close to 1.
  const double f = std::sqrt(std::fmax(0.0, R * R - Rs * Rs));
  const double px = punto.x, py = punto.y;
  const double ax = px - (e.x - f), bx = px - (e.x + f), dy = py - e.y;
  const double d1 = std::sqrt(ax * ax + dy * dy), d2 = std::sqrt(bx * bx + dy * dy);
  // A point is inside when its distances to both foci add up to at most 2R. With R = 20 and s =
  // 0.6, f is 16; a point 12 below the centre gives 20 + 20 = 40 and is in, while one 13 below
  // gives about 41.2 and is out.
  return d1 + d2 <= 2.0 * R;
}

bool ZonaCharco::TocaRectangulo(const GECamara&, const TRect& r, const TVectorI2& centro) {
  // Unlike the cylinder, the disc is caught by a selection rectangle only when the centre passed
  // in lies inside it; its extent does not count.
  return ZonaCilindro::PuntoEnRect(r, centro);
}

void ZonaCharco::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  contorno.SetNumPuntos(20);
  const float R = float(m_iRadioCharco);
  for (uint32_t k = 0; k < 20; ++k) {
    float s, c;
    // Angles are 32-bit fractions of a full turn, so the step of 18 degrees is scaled by 2^32 /
    // 360: k = 5 is 90 degrees, or 2^30. The product needs 64 bits before the division.
    zona_sel::SinCos(static_cast<uint32_t>((uint64_t(k) * 18u << 32) / 360u), s, c);
    const TPunto2F p = camara.MundoAPantalla({m_vPos.x + R * c, m_vPos.y + R * s, m_vPos.z});
    contorno[k] = {p.x, p.y};
  }
}

void ZonaCharco::GetPuntosOclusion(TPuntoOclusion* a, const GECamara& camara) {
  const float R = float(m_iRadioCharco);
  // Four points on the rim along the world axes, all at floor height, stand for the whole disc.
  const TVector3 q[4] = {{m_vPos.x + R, m_vPos.y, m_vPos.z},
                         {m_vPos.x, m_vPos.y + R, m_vPos.z},
                         {m_vPos.x - R, m_vPos.y, m_vPos.z},
                         {m_vPos.x, m_vPos.y - R, m_vPos.z}};
  zona_sel::PuntosCuadro(camara, q, a);
}

int32_t ZonaCharco::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  return GrabaCargaCampo(pStream, bGraba, &m_iRadioCharco, 4);
}
