/*
 * Gives walls, fences, panels, upright strips and ladders a clickable shape on screen. The
 * initialisers store the measures or a pointer to the world object and work out a bounding radius.
 * Most queries then rebuild a world quad with Cuadro on every call and pass it to the zona_sel
 * helpers, which project it and test points or rectangles; the fence builds the outline of a box
 * instead, and a rolled-up portable ladder uses a plain screen rectangle. Because walls, fences
 * and ladders are read through their pointers, those objects must outlive the zone's use of them.
 */
#include "Juego/Geometria/ZonasFijas.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Poligono2D.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ServiciosZonas.h"
#include "Utils/GrabaCarga.h"

using zona_sel::RaizEntera;

namespace {
// A quarter turn. Angles are uint32_t with the whole turn at 2^32, so sums and differences wrap by
// themselves: 0 - kCuarto is 0xC0000000, three quarters of a turn.
constexpr uint32_t kCuarto = 0x40000000u;

double Dist2Zona(const TVector3& a, const TVector3& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The unit vector of angle a. SinCos hands back the sine first, hence y before x.
void Dir(uint32_t a, float& x, float& y) { zona_sel::SinCos(a, y, x); }
}  // namespace

// ---- Pared ------------------------------------------------------------------------------------

int32_t ZonaPared::InitPared(CLadoSector* pLado) {
  Libera();
  ResetBase();
  m_pLado = pLado;
  m_bInicializada = 1;
  // A side with no neighbour still counts as initialised and returns 0, but Cuadro gives no quad
  // for it, so it has no outline and no point touches it.
  if (!pLado || !pLado->m_pVecino || !pLado->m_pSector) return 0;
  const TVector2 p1 = *pLado->m_pPunto1, p2 = *pLado->m_pPunto2;
  const CSector* a = pLado->m_pSector;
  const CSector* b = pLado->m_pVecino;
  const float hA1 = a->GetAltura(p1.x, p1.y), hA2 = a->GetAltura(p2.x, p2.y);
  const float hB1 = b->GetAltura(p1.x, p1.y), hB2 = b->GetAltura(p2.x, p2.y);
  // Rejects a wall whose higher sector changes between its ends, since no single face or top strip
  // could describe it. With heights 100 and 50 on one side and 80 and 70 on the other, the first
  // is above at point 1 and below at point 2, so the zone is left uninitialised. Ends of equal
  // height do not count as a change.
  if (!(hA1 >= hB1 && hA2 >= hB2) && (hA1 > hB1 || hA2 > hB2)) {
    GLOG("ERR: Pared (%i->%i) partida en dos. Ignorando zona de muro\n", int(a->m_nIndice), int(b->m_nIndice));
    m_bInicializada = 0;
    m_pLado = nullptr;
    return 1;
  }
  const TVector3 c{(p1.x + p2.x) * 0.5f, (p1.y + p2.y) * 0.5f, (hA1 + hA2 + hB1 + hB2) / 4.0f};
  const float l = std::sqrt(pLado->m_fDx * pLado->m_fDx + pLado->m_fDy * pLado->m_fDy);
  const float nx = l > 0 ? -10.0f * pLado->m_fDy / l : 0.0f, ny = l > 0 ? 10.0f * pLado->m_fDx / l : 0.0f;
  // Both ends at both sector heights, moved 10 units to each side of the wall. The radius reaches
  // the farthest of these eight points, so it covers the vertical face as well as the 20-unit
  // strip that Cuadro may return.
  const TVector3 pts[8] = {{p1.x + nx, p1.y + ny, hA1}, {p1.x - nx, p1.y - ny, hA1}, {p1.x + nx, p1.y + ny, hB1},
                           {p1.x - nx, p1.y - ny, hB1}, {p2.x + nx, p2.y + ny, hA2}, {p2.x - nx, p2.y - ny, hA2},
                           {p2.x + nx, p2.y + ny, hB2}, {p2.x - nx, p2.y - ny, hB2}};
  double m = 0.0;
  for (const TVector3& p : pts) m = std::max(m, Dist2Zona(c, p));
  m_iRadio = RaizEntera(m);
  SetPosicion(c, 0.0f);
  return 0;
}

// The quad to click, worked out from the present sector heights: the vertical face when the camera
// looks at it, otherwise a flat strip along the top edge. False when the side lacks a sector or
// has no length.
bool ZonaPared::Cuadro(const GECamara& camara, TVector3 (&q)[4]) const {
  const CLadoSector* pLado = m_pLado;
  if (!pLado || !pLado->m_pVecino || !pLado->m_pSector) return false;
  const TVector2 p1 = *pLado->m_pPunto1, p2 = *pLado->m_pPunto2;
  const float hA1 = pLado->m_pSector->GetAltura(p1.x, p1.y), hA2 = pLado->m_pSector->GetAltura(p2.x, p2.y);
  const float hB1 = pLado->m_pVecino->GetAltura(p1.x, p1.y), hB2 = pLado->m_pVecino->GetAltura(p2.x, p2.y);
  const float dx = pLado->m_fDx, dy = pLado->m_fDy, l = std::sqrt(dx * dx + dy * dy);
  if (!(l > 0.0f)) return false;
  const float nx = -10.0f * dy / l, ny = 10.0f * dx / l;
  // How far the side's direction agrees with the camera's (m0, m1); its sign says from which side
  // the wall is seen. For a side along +x with m0 = 1, g is 1, so a wall whose own sector is
  // higher shows its face; with m0 = -1 it shows the strip. Between -0.1 and 0.1 the face is too
  // nearly edge-on to click, and the strip is used too.
  const float g = (dx * camara.m0 + dy * camara.m1) / l;
  if ((g < -0.1f && hA1 < hB1) || (g > 0.1f && hA1 > hB1)) {
    q[0] = {p1.x, p1.y, hA1}, q[1] = {p1.x, p1.y, hB1}, q[2] = {p2.x, p2.y, hB2}, q[3] = {p2.x, p2.y, hA2};
  } else if (hA1 >= hB1) {
    // The strip lies at the height of the upper sector, 10 units to each side of the wall line.
    // The other branch does the same for the neighbour, with the corners running the opposite way.
    q[0] = {p1.x - nx, p1.y - ny, hA1}, q[1] = {p1.x + nx, p1.y + ny, hA1};
    q[2] = {p2.x + nx, p2.y + ny, hA2}, q[3] = {p2.x - nx, p2.y - ny, hA2};
  } else {
    q[0] = {p1.x + nx, p1.y + ny, hB1}, q[1] = {p1.x - nx, p1.y - ny, hB1};
    q[2] = {p2.x - nx, p2.y - ny, hB2}, q[3] = {p2.x + nx, p2.y + ny, hB2};
  }
  return true;
}

bool ZonaPared::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  TVector3 q[4];
  return Cuadro(camara, q) && zona_sel::PuntoEnCuadro(camara, q, punto);
}

void ZonaPared::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  TVector3 q[4];
  if (Cuadro(camara, q)) zona_sel::ProyectaCuadro(camara, q, contorno);
  else contorno.Libera();
}

// Only the reference to the side is stored here; the quad is rebuilt from it on each query.
int32_t ZonaPared::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  return GrabaCargaLadoSectorRef(bGraba, &m_pLado, pStream);
}

// ---- Valla ------------------------------------------------------------------------------------

namespace {
const TInfoValla* InfoValla(const CBicho* p) {
  // The kind must be checked before the cast, because m_pInfoEspecial holds a different structure
  // for other kinds of unit.
  if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA) return nullptr;
  return static_cast<const TInfoValla*>(p->m_pInfoEspecial);
}

// The fence's four ground corners (P1 + n, P1 - n, P2 - n, P2 + n).
bool EsquinasValla(const TInfoValla& v, TVector2 (&e)[4]) {
  const TVector3 &a = v.posIni, &b = v.posFin;
  const float dx = b.x - a.x, dy = b.y - a.y;
  // The length includes the climb, so the offset of 3 units shrinks on a slope: for a run of 30
  // and a climb of 40 the length is 50 and the offset 3 * 30 / 50 = 1.8.
  const float l = std::sqrt(dx * dx + dy * dy + (b.z - a.z) * (b.z - a.z));
  if (!(l > 0.0f)) return false;
  const float nx = -3.0f * dy / l, ny = 3.0f * dx / l;
  e[0] = {a.x + nx, a.y + ny}, e[1] = {a.x - nx, a.y - ny};
  e[2] = {b.x - nx, b.y - ny}, e[3] = {b.x + nx, b.y + ny};
  return true;
}
}  // namespace

int32_t ZonaValla::InitValla(CBicho* pValla) {
  Libera();
  ResetBase();
  m_pValla = nullptr;
  m_bInicializada = 1;
  const TInfoValla* v = InfoValla(pValla);
  TVector2 e[4];
  // A unit without fence data, or a fence of no length, gives an initialised zone with a null
  // fence. That returns 0 and has an empty outline.
  if (!v || !EsquinasValla(*v, e)) return 0;
  m_pValla = pValla;
  const TVector3 &a = v->posIni, &b = v->posFin;
  const TVector3 c{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2 + v->fAltura / 2};
  // The corners form a rectangle centred on c, so the ground distance to one of them serves for
  // all four.
  const double ex = e[0].x - c.x, ey = e[0].y - c.y, h = v->fAltura / 2.0;
  m_iRadio = RaizEntera(ex * ex + ey * ey + h * h);
  SetPosicion(c, 0.0f);
  return 0;
}

// The silhouette of the fence's box: the base corners from the leftmost to the rightmost on
// screen, then top corners on the way back. The whole box stands at the height of posIni.
void ZonaValla::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  const TInfoValla* v = InfoValla(m_pValla);
  TVector2 e[4];
  if (!v || !EsquinasValla(*v, e)) {
    contorno.Libera();
    return;
  }
  TPunto2F b[4], t[4];
  for (int k = 0; k < 4; ++k) {
    b[k] = camara.MundoAPantalla({e[k].x, e[k].y, v->posIni.z});
    t[k] = camara.MundoAPantalla({e[k].x, e[k].y, v->posIni.z + v->fAltura});
  }
  int iL = 0, iR = 0;
  for (int k = 1; k < 4; ++k) {
    if (b[k].x < b[iL].x) iL = k;
    if (b[k].x > b[iR].x) iR = k;
  }
  // Base corners from iL to iR in index order, both included. For iL = 0 and iR = 2, m is 3: the
  // outline takes base 0, 1, 2 and then top 2, 3, 0, six points in all. It relies on the corner
  // order of EsquinasValla.
  const int m = ((iR - iL + 4) & 3) + 1;
  contorno.SetNumPuntos(uint32_t(2 * m));
  for (int j = 0; j < m; ++j) contorno[uint32_t(j)] = {b[(iL + j) & 3].x, b[(iL + j) & 3].y};
  const int sig = (iR + 1) & 3;
  // When the next corner shares the rightmost x, the top starts there. With iL = 0, iR = 1 and
  // corner 2 level with 1, the outline is base 0, 1 and top 2, 3; starting at 1 would leave out
  // top 3.
  const int arranque = b[sig].x == b[iR].x ? sig : iR;
  for (int j = 0; j < m; ++j) contorno[uint32_t(m + j)] = {t[(arranque + j) & 3].x, t[(arranque + j) & 3].y};
}

bool ZonaValla::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  CPoligono2D c;
  GetContorno(camara, c);
  return c.GetNumPuntos() > 0 && c.PuntoDentro({float(punto.x), float(punto.y)});
}

int32_t ZonaValla::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  return GrabaCargaBicho(bGraba, &m_pValla, pStream);
}

// ---- Mampara ----------------------------------------------------------------------------------

void ZonaMampara::LimpiaPropia() {
  m_vA = m_vB = {0, 0, 0};
  m_fAlturaPanel = 0.0f;
  m_bDobleCara = 0;
}

// An upright panel from a to b, both points on its lower edge. The centre is the middle of that
// edge raised by half the height.
int32_t ZonaMampara::InitMampara(const TVector3& a, const TVector3& b, float fAltura, bool bDobleCara) {
  Libera();
  m_vA = a, m_vB = b, m_fAlturaPanel = fAltura, m_bDobleCara = bDobleCara;
  const TVector3 c{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z + fAltura) / 2};
  ResetBase();
  m_iRadio = RaizEntera(Dist2Zona(c, a));
  m_bInicializada = 1;
  SetPosicion(c, 0.0f);
  return 0;
}

void ZonaMampara::Cuadro(TVector3 (&q)[4]) const {
  q[0] = m_vA, q[1] = m_vB;
  q[2] = {m_vB.x, m_vB.y, m_vB.z + m_fAlturaPanel};
  q[3] = {m_vA.x, m_vA.y, m_vA.z + m_fAlturaPanel};
}

void ZonaMampara::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  // A one-sided panel is seen from the front when a projects to the left of b.
  if (!m_bDobleCara && camara.MundoAPantalla(m_vA).x >= camara.MundoAPantalla(m_vB).x) {
    contorno.Libera();
    return;
  }
  TVector3 q[4];
  Cuadro(q);
  zona_sel::ProyectaCuadro(camara, q, contorno);
}

bool ZonaMampara::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  if (!m_bDobleCara && camara.MundoAPantalla(m_vA).x > camara.MundoAPantalla(m_vB).x) return false;
  TVector3 q[4];
  Cuadro(q);
  return zona_sel::PuntoEnCuadro(camara, q, punto);
}

// Facing is not asked here: a one-sided panel seen from behind also answers by its quad.
bool ZonaMampara::TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2&) {
  TVector3 q[4];
  Cuadro(q);
  return zona_sel::CuadroTocaRect(camara, q, rect);
}

void ZonaMampara::GetPuntosOclusion(TPuntoOclusion* a, const GECamara& camara) {
  TVector3 q[4];
  Cuadro(q);
  zona_sel::PuntosCuadro(camara, q, a);
}

int32_t ZonaMampara::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  // The seven floats travel as one block of 28 bytes. On loading they reach the members only after
  // both transfers succeed.
  float f[7] = {m_vA.x, m_vA.y, m_vA.z, m_vB.x, m_vB.y, m_vB.z, m_fAlturaPanel};
  if (GrabaCargaCampo(pStream, bGraba, f, 28) || GrabaCargaCampo(pStream, bGraba, &m_bDobleCara, 1)) return 1;
  if (!bGraba) m_vA = {f[0], f[1], f[2]}, m_vB = {f[3], f[4], f[5]}, m_fAlturaPanel = f[6];
  return 0;
}

// ---- LinExtru ---------------------------------------------------------------------------------

void ZonaLinExtru::LimpiaPropia() {
  m_bOcultarInvertido = 0;
  m_fAnchoDer = m_fAnchoIzq = m_fAlturaPanel = m_fDespZ = m_fDespAtras = 0.0f;
  m_aAngulo = 0;
}

// Half the height and the wider side make the radius: height 60 with sides of 40 and 20 gives the
// root of 900 + 1600, that is 50.
void ZonaLinExtru::CalculaRadio() {
  const double h = m_fAlturaPanel / 2.0, w = std::max(m_fAnchoDer, m_fAnchoIzq);
  ResetBase();
  m_iRadio = RaizEntera(h * h + w * w);
  m_bInicializada = 1;
}

// Reads the measures from a data node. ALTURA is required and so is some width; without them it
// returns 1 before the zone is marked as initialised. The angle stays at 0 and no position is set,
// so the zone must be placed before its quad means anything.
int32_t ZonaLinExtru::Init(const CMsb* pNodo) {
  Libera();
  LimpiaPropia();
  if (!pNodo || !pNodo->GetTagged("ALTURA")) {
    GLOG("WAR: No Encontrado Tag: %s\n", "ALTURA");
    GLOG("ERR: falta la altura en una zona de selecci\xF3n de LinExtru\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "ALTURA");
    return 1;
  }
  m_fAlturaPanel = pNodo->GetFloatDef("ALTURA", 0.0f);
  m_fAnchoDer = pNodo->GetFloatDef("ANCHDER", 0.0f);
  m_fAnchoIzq = pNodo->GetFloatDef("ANCHIZQ", 0.0f);
  m_fDespZ = pNodo->GetFloatDef("DESP_Z", 0.0f);
  m_fDespAtras = pNodo->GetFloatDef("DESP_ATRAS", 0.0f);
  m_bOcultarInvertido = pNodo->GetBoolDef("OCULTAR_INVERTIDO", false);
  const float fAncho = pNodo->GetFloatDef("ANCHURA", 0.0f);
  // ANCHURA counts only when both side widths are zero, and it is given whole to each side: 40
  // makes a strip 80 wide.
  if (m_fAnchoDer == 0.0f && m_fAnchoIzq == 0.0f) {
    if (fAncho == 0.0f) {
      GLOG("ERR: faltan par\xE1metro(s) de anchura en una zona de selecci\xF3n de LinExtru\n");
      return 1;
    }
    m_fAnchoDer = m_fAnchoIzq = fAncho;
  }
  CalculaRadio();
  return 0;
}

int32_t ZonaLinExtru::InitLinExtru(float fAltura, float fAnchoDer, float fAnchoIzq, float fDespZ, float fDespAtras,
                                   const uint32_t* paAngulo, bool bOcultarInvertido) {
  Libera();
  m_fAlturaPanel = fAltura, m_fAnchoDer = fAnchoDer, m_fAnchoIzq = fAnchoIzq;
  m_fDespZ = fDespZ, m_fDespAtras = fDespAtras, m_bOcultarInvertido = bOcultarInvertido;
  m_aAngulo = paAngulo ? *paAngulo : 0;
  CalculaRadio();
  return 0;
}

// The caller receives a new object that nothing here keeps, or null when memory runs out.
ZonaSeleccion* CreaZonaLinExtru(const TZonaLinExtru& z) {
  auto* p = new (std::nothrow) ZonaLinExtru();
  if (!p) return nullptr;
  p->InitLinExtru(z.fAltura, z.fAnchoDer, z.fAnchoIzq, z.fDespZ, z.fDespAtras, &z.aAngulo, z.bOcultarInvertido);
  return p;
}

// Here the width is the total, unlike ANCHURA in Init: 40 gives 20 to each side.
int32_t ZonaLinExtru::InitLinExtruSimetrica(float fAltura, float fAncho, float fDespZ, float fDespAtras,
                                            const uint32_t* paAngulo, bool bOcultarInvertido) {
  return InitLinExtru(fAltura, fAncho / 2, fAncho / 2, fDespZ, fDespAtras, paAngulo, bOcultarInvertido);
}

// The corners run right base, right top, left top, left base, as seen by someone looking along the
// angle. At angle 0 the right is -y and the left +y. From position (100, 100), set back 10 with 20
// to the right and 30 to the left, the base goes from (90, 80) to (90, 130).
void ZonaLinExtru::Cuadro(TVector3 (&q)[4]) const {
  float cx, cy, dx, dy, ix, iy;
  Dir(m_aAngulo, cx, cy);
  Dir(m_aAngulo - kCuarto, dx, dy);
  Dir(m_aAngulo + kCuarto, ix, iy);
  const float qx = m_vPos.x - m_fDespAtras * cx, qy = m_vPos.y - m_fDespAtras * cy, z0 = m_vPos.z + m_fDespZ;
  const float rx = qx + m_fAnchoDer * dx, ry = qy + m_fAnchoDer * dy;
  const float lx = qx + m_fAnchoIzq * ix, ly = qy + m_fAnchoIzq * iy;
  q[0] = {rx, ry, z0}, q[1] = {rx, ry, z0 + m_fAlturaPanel}, q[2] = {lx, ly, z0 + m_fAlturaPanel}, q[3] = {lx, ly, z0};
}

void ZonaLinExtru::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  TVector3 q[4];
  Cuadro(q);
  zona_sel::ProyectaCuadro(camara, q, contorno);
}

bool ZonaLinExtru::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  TVector3 q[4];
  Cuadro(q);
  // Whoever faces the strip sees its right edge on the left of the screen; the opposite order
  // means it is seen from behind.
  if (m_bOcultarInvertido && camara.MundoAPantalla(q[0]).x > camara.MundoAPantalla(q[2]).x) return false;
  return zona_sel::PuntoEnCuadro(camara, q, punto);
}

bool ZonaLinExtru::TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2&) {
  TVector3 q[4];
  Cuadro(q);
  return zona_sel::CuadroTocaRect(camara, q, rect);
}

void ZonaLinExtru::GetPuntosOclusion(TPuntoOclusion* a, const GECamara& camara) {
  TVector3 q[4];
  Cuadro(q);
  zona_sel::PuntosCuadro(camara, q, a);
}

int32_t ZonaLinExtru::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  // Three filler bytes follow the flag, so this block takes 1 + 3 + 20 + 4 = 28 bytes. Changing
  // the order or the sizes would make existing saves load wrongly.
  uint8_t aRelleno[3] = {0, 0, 0};
  float f[5] = {m_fAnchoDer, m_fAnchoIzq, m_fAlturaPanel, m_fDespZ, m_fDespAtras};
  if (GrabaCargaCampo(pStream, bGraba, &m_bOcultarInvertido, 1) || GrabaCargaCampo(pStream, bGraba, aRelleno, 3) ||
      GrabaCargaCampo(pStream, bGraba, f, 20) || GrabaCargaCampo(pStream, bGraba, &m_aAngulo, 4))
    return 1;
  if (!bGraba) m_fAnchoDer = f[0], m_fAnchoIzq = f[1], m_fAlturaPanel = f[2], m_fDespZ = f[3], m_fDespAtras = f[4];
  return 0;
}

// ---- Escala -----------------------------------------------------------------------------------

void ZonaEscala::LimpiaPropia() {
  m_fSemiAncho = m_fAlturaEscala = 0.0f;
  m_bIgualInvertida = 0;
  m_aAngulo = 0;
  m_pEscala = nullptr;
  m_fAlturaCaja = 10.0f;
  m_fSemiAnchoCaja = 12.0f;
}

// Sets the half width and the initialised flag, which InitEscala does not touch, so both calls are
// needed. The height is still 0 here and the radius only covers the half width until InitEscala
// works it out again.
int32_t ZonaEscala::Init(const CMsb* pNodo) {
  Libera();
  LimpiaPropia();
  if (!pNodo || !pNodo->GetTagged("SEMI_ANCHURA")) {
    GLOG("WAR: No Encontrado Tag: %s\n", "SEMI_ANCHURA");
    GLOG("ERR: falta la semi_anchura en una zona de selecci\xF3n de escalas\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "SEMI_ANCHURA");
    return 1;
  }
  m_fSemiAncho = pNodo->GetFloatDef("SEMI_ANCHURA", 0.0f);
  m_bIgualInvertida = pNodo->GetBoolDef("IGUAL_CUANDO_INVERTIDA", false);
  const double h = m_fAlturaEscala / 2.0, w = m_fSemiAncho;
  ResetBase();
  m_iRadio = RaizEntera(h * h + w * w);
  m_bInicializada = 1;
  return 0;
}

// Ties the zone to a ladder and takes its height and angle. It returns 1 without changing anything
// if the unit has no ladder data.
int32_t ZonaEscala::InitEscala(CBicho* pEscala) {
  const TInfoEscala* e = InfoEscalaDe(pEscala);
  if (!e) return 1;
  m_pEscala = pEscala;
  m_fAlturaCaja = 10.0f;
  m_fSemiAnchoCaja = 12.0f;
  // A portable ladder still rolled up is clicked as a small box, so its height and radius are left
  // as they were.
  if (e->bPortatil && !e->bDesenrollada) {
    m_aAngulo = pEscala->m_aAngulo;
    return 0;
  }
  int32_t r = 0;
  if (e->bDesdeVentana || e->PuntoAlto.z > e->PuntoBajo.z) {
    m_fAlturaEscala = e->Altura;
  } else {
    // With the high point not above the low one the error is reported and 1 returned, but the
    // angle and the radius are still set, using the height the zone already had.
    g_AssertGlog.Falla(
        "pInfoEscala->EstaDesplegadaDesdeVentana () || pInfoEscala->GetPuntoAlto ().z > pInfoEscala->GetPuntoBajo ().z",
        __FILE__, __LINE__, "**ERROR: Los puntos altos y bajo de la escala:%s estan mal", pEscala->m_szToken);
    r = 1;
  }
  if (e->bDesdeVentana || !e->pParedSubida) {
    m_aAngulo = pEscala->m_aAngulo;
  } else {
    const double dx = e->pParedSubida->m_fDx, dy = e->pParedSubida->m_fDy;
    // The angle of (-dy, dx), perpendicular to the wall, turned from radians into 2^32 units. A
    // wall along +x gives atan2(1, 0), half of pi, which becomes 0x40000000.
    m_aAngulo = det::wrap_angle(det::atan2(dx, -dy) * 2147483648.0 / 3.14159265358979323846);
  }
  const double h = m_fAlturaEscala / 2.0, w = m_fSemiAncho;
  m_iRadio = RaizEntera(h * h + w * w);
  return r;
}

bool ZonaEscala::EsCaja() const {
  const TInfoEscala* e = InfoEscalaDe(m_pEscala);
  return e && e->bPortatil && !e->bDesenrollada;
}

// Whether the camera sees the climbing side. The reference direction is the wall's perpendicular,
// or the reverse of the unit's angle when there is no wall or the ladder hangs from a window.
// IGUAL_CUANDO_INVERTIDA makes every view count as front.
bool ZonaEscala::DeFrente(const GECamara& camara) const {
  if (m_bIgualInvertida) return true;
  const TInfoEscala* e = InfoEscalaDe(m_pEscala);
  if (!e) return false;
  float fx, fy;
  if (e->bDesdeVentana || !e->pParedSubida) {
    float c, s;
    Dir(m_pEscala->m_aAngulo, c, s);
    fx = -c, fy = -s;
  } else {
    fx = -e->pParedSubida->m_fDy, fy = e->pParedSubida->m_fDx;
  }
  return fy * camara.m0 - fx * camara.m1 > 0.0f;
}

// From the front, the upright quad of the whole ladder; from behind, only a flat patch at its top,
// 20 units deep, since the rungs are hidden by what the ladder leans on.
void ZonaEscala::Cuadro(const GECamara& camara, TVector3 (&q)[4]) const {
  float cx, cy, dx, dy;
  Dir(m_aAngulo, cx, cy);
  Dir(m_aAngulo - kCuarto, dx, dy);
  const float hw = m_fSemiAncho, X = m_vPos.x, Y = m_vPos.y, Z = m_vPos.z, H = m_fAlturaEscala;
  if (DeFrente(camara)) {
    // L = (X, Y) + hw (cos(a + 90), sin(a + 90)) = (X, Y) - hw (dx, dy).
    q[0] = {X + hw * dx, Y + hw * dy, Z}, q[1] = {X + hw * dx, Y + hw * dy, Z + H};
    q[2] = {X - hw * dx, Y - hw * dy, Z + H}, q[3] = {X - hw * dx, Y - hw * dy, Z};
  } else {
    const float ax = X - 10 * cx, ay = Y - 10 * cy, bx = X + 10 * cx, by = Y + 10 * cy;
    q[0] = {ax + hw * dx, ay + hw * dy, Z + H}, q[1] = {bx + hw * dx, by + hw * dy, Z + H};
    q[2] = {bx - hw * dx, by - hw * dy, Z + H}, q[3] = {ax - hw * dx, ay - hw * dy, Z + H};
  }
}

bool ZonaEscala::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  if (!InfoEscalaDe(m_pEscala)) return false;
  // The box is a rectangle in screen space around the projected base, so it needs no quad and no
  // facing.
  if (EsCaja())
    return ZonaCilindro::PuntoEnRect(
        ZonaCilindro::RectPantalla(camara, GetBasePantalla(camara), m_fSemiAnchoCaja, m_fAlturaCaja), punto);
  TVector3 q[4];
  Cuadro(camara, q);
  return zona_sel::PuntoEnCuadro(camara, q, punto);
}

bool ZonaEscala::TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2&) {
  if (!InfoEscalaDe(m_pEscala)) return false;
  if (EsCaja())
    return ZonaCilindro::RectsSeTocan(
        ZonaCilindro::RectPantalla(camara, GetBasePantalla(camara), m_fSemiAnchoCaja, m_fAlturaCaja), rect);
  TVector3 q[4];
  Cuadro(camara, q);
  return zona_sel::CuadroTocaRect(camara, q, rect);
}

// Whether the click falls on the upper end of an unrolled ladder seen from the front. From behind
// it answers false, although the top patch can still be touched through TocaPunto.
bool ZonaEscala::TocaParteAlta(const GECamara& camara, const TVectorI2& punto) {
  if (!InfoEscalaDe(m_pEscala) || EsCaja() || !DeFrente(camara)) return false;
  TVector3 q[4];
  Cuadro(camara, q);
  if (!zona_sel::PuntoEnCuadro(camara, q, punto)) return false;
  float ymin = camara.MundoAPantalla(q[0]).y, ymax = ymin;
  for (int k = 1; k < 4; ++k) {
    const float y = camara.MundoAPantalla(q[k]).y;
    ymin = std::min(ymin, y), ymax = std::max(ymax, y);
  }
  // Screen y grows downwards, so the top is ymin. The upper zone is 25 pixels, or half the ladder
  // when it is no taller than that: from 100 to 300 the limit is 125, from 100 to 120 it is 110.
  const float limite = ymax - ymin > 25.0f ? ymin + 25.0f : (ymin + ymax) / 2.0f;
  return float(punto.y) <= limite;
}

void ZonaEscala::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  if (!InfoEscalaDe(m_pEscala)) {
    contorno.Libera();
    return;
  }
  if (EsCaja()) {
    const TRect r = ZonaCilindro::RectPantalla(camara, GetBasePantalla(camara), m_fSemiAnchoCaja, m_fAlturaCaja);
    const float x0 = float(r.x), y0 = float(r.y), x1 = x0 + float(r.ancho), y1 = y0 + float(r.alto);
    contorno.SetNumPuntos(4);
    contorno[0] = {x0, y0}, contorno[1] = {x1, y0}, contorno[2] = {x1, y1}, contorno[3] = {x0, y1};
    return;
  }
  TVector3 q[4];
  Cuadro(camara, q);
  zona_sel::ProyectaCuadro(camara, q, contorno);
}

void ZonaEscala::GetPuntosOclusion(TPuntoOclusion* a, const GECamara& camara) {
  if (EsCaja()) {
    ZonaCilindro::PuntosRect(camara, GetBasePantalla(camara), m_fSemiAnchoCaja, m_fAlturaCaja, m_vPos.z, a);
    return;
  }
  TVector3 q[4];
  Cuadro(camara, q);
  zona_sel::PuntosCuadro(camara, q, a);
}

// One fixed order serves both saving and loading, and the first failure stops the chain with 1. On
// loading, the fields read before a failure have already been overwritten.
int32_t ZonaEscala::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  uint8_t aRelleno[3] = {0, 0, 0};
  if (GrabaCargaCampo(pStream, bGraba, &m_fSemiAncho, 4) || GrabaCargaCampo(pStream, bGraba, &m_fAlturaEscala, 4) ||
      GrabaCargaCampo(pStream, bGraba, &m_bIgualInvertida, 1) || GrabaCargaCampo(pStream, bGraba, aRelleno, 3) ||
      GrabaCargaCampo(pStream, bGraba, &m_aAngulo, 4) || GrabaCargaBicho(bGraba, &m_pEscala, pStream) ||
      GrabaCargaCampo(pStream, bGraba, &m_fAlturaCaja, 4) || GrabaCargaCampo(pStream, bGraba, &m_fSemiAnchoCaja, 4))
    return 1;
  return 0;
}
