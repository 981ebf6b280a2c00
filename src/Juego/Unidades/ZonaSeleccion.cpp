/*
 * Decides whether a unit's selection zone is hit by a screen point or rectangle, with a circle
 * around the projected centre as the base shape. Picking first makes a cheap test on that circle
 * or its centre, then asks the TocaPunto or TocaRectangulo hook, and last checks whether map
 * geometry hides the zone. That check compares the heights of sample points with what the sector
 * map shows at the same pixels. An Init call resets the state, so a fixed position has to be read
 * after it. The helpers in zona_sel project quads and test them against points and rectangles.
 */
#include "Juego/Unidades/ZonaSeleccion.h"

#include <cmath>
#include <cstring>

#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Poligono2D.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/Geometria.h"
#include "Utils/GrabaCarga.h"

namespace zona_sel {

void TrigCamara(const GECamara& camara, float& sInc, float& cInc, float& sRot, float& cRot) {
  // Rows of the camera: depth z = -sin i, screen y z = -cos i, screen x = (cos r, sin r).
  sInc = -camara.m5;
  cInc = -camara.m8;
  cRot = camara.m0;
  sRot = camara.m1;
}

void SinCos(uint32_t aAngulo, float& s, float& c) {
  // The library call takes the cosine first, the reverse of this function's own order.
  det::cos_sin_float(aAngulo, c, s);
}

int32_t RaizEntera(double m) {
  // Written as a negation so that NaN gives 0 too, along with zero and negative values.
  if (!(m > 0.0)) return 0;
  return det::to_int32(std::sqrt(m));
}

// Corners keep their order, so q has to go round the quad; otherwise the outline crosses itself.
void ProyectaCuadro(const GECamara& camara, const TVector3 (&q)[4], CPoligono2D& contorno) {
  contorno.SetNumPuntos(4);
  for (uint32_t k = 0; k < 4; ++k) {
    const TPunto2F p = camara.MundoAPantalla(q[k]);
    contorno[k] = {p.x, p.y};
  }
}

bool PuntoEnCuadro(const GECamara& camara, const TVector3 (&q)[4], const TVectorI2& punto) {
  CPoligono2D c;
  ProyectaCuadro(camara, q, c);
  return c.PuntoDentro({float(punto.x), float(punto.y)});
}

bool CuadroTocaRect(const GECamara& camara, const TVector3 (&q)[4], const TRect& rect) {
  CPoligono2D c;
  ProyectaCuadro(camara, q, c);
  return PoligonoTocaRectangulo(c, rect);
}

void PuntosCuadro(const GECamara& camara, const TVector3 (&q)[4], TPuntoOclusion* a) {
  for (int k = 0; k < 4; ++k) {
    const TPunto2F p = camara.MundoAPantalla(q[k]);
    // The world height is kept beside the screen position because EstaOculta compares heights, not
    // depths. The array needs room for four points.
    a[k] = {p.x, p.y, q[k].z};
  }
}

bool PoligonoTocaRectangulo(const CPoligono2D& poligono, const TRect& rect) {
  const uint32_t n = poligono.GetNumPuntos();
  if (n == 0) return false;
  const float x0 = float(rect.x), y0 = float(rect.y);
  // The far edges count as inside here, unlike in PickRectangulo: x 10 with width 20 still takes a
  // vertex at 30.
  const float x1 = float(rect.x) + float(rect.ancho), y1 = float(rect.y) + float(rect.alto);
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2& p = poligono[i];
    if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) return true;
  }
  const TVector2 esquinas[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (uint32_t i = 0; i < n; ++i)
    for (int k = 0; k < 4; ++k)
      if (SegmentosSeTocan(poligono[i], poligono[(i + 1) % n], esquinas[k], esquinas[(k + 1) & 3])) return true;
  // With no vertex inside and no edges touching, the rectangle is either wholly inside the polygon
  // or wholly outside, so one corner settles it.
  return poligono.PuntoDentro(esquinas[0]);
}

}  // namespace zona_sel

uint8_t ZonaSeleccion::Libera() {
  const uint8_t b = m_bInicializada;
  m_bInicializada = 0;
  return b;
}

void ZonaSeleccion::ResetBase() {
  m_iRadio = 0;
  m_iEscenario = 0;
  m_bPosFija = 0;
  m_vPos = {0.0f, 0.0f, 0.0f};
  m_fAltura = 0.0f;
}

int32_t ZonaSeleccion::Init(const CMsb* pNodo) {
  Libera();
  ResetBase();
  // A missing node and a missing RADIO both give 20.
  m_iRadio = pNodo ? pNodo->GetIntDef("RADIO", 20) : 20;
  m_bInicializada = 1;
  return 0;
}

int32_t ZonaSeleccion::InitRadio(int32_t iRadio) {
  Libera();
  ResetBase();
  m_iRadio = iRadio;
  m_bInicializada = 1;
  return 0;
}

void ZonaSeleccion::LeePosFija(const CMsb* pNodo) {
  const CMsb* pFija = pNodo ? pNodo->GetTagged("POSFIJA") : nullptr;
  if (!pFija) return;
  // Without XYZ the position stays as it was, yet the zone still becomes fixed.
  if (const CMsb* pXyz = pFija->GetTagged("XYZ")) pXyz->ToVector3(m_vPos);
  char szEsc[32];
  pFija->GetStringDef("ESC", szEsc, sizeof szEsc, "");
  m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  m_bPosFija = 1;
}

bool ZonaSeleccion::TocaRectangulo(const GECamara&, const TRect&, const TVectorI2&) { return true; }
bool ZonaSeleccion::TocaPunto(const GECamara&, const TVectorI2&, const TVectorI2&) { return true; }
bool ZonaSeleccion::TocaParteAlta(const GECamara&, const TVectorI2&) { return false; }

void ZonaSeleccion::SetPosicion(const TVector3& vPos, float fAltura) {
  // A fixed zone ignores the unit's movement but still takes its height.
  if (!m_bPosFija) m_vPos = vPos;
  m_fAltura = fAltura;
}

void ZonaSeleccion::GetContorno(const GECamara& camara, CPoligono2D& contorno) {
  const TVectorI2 c = GetCentroPantalla(camara);
  contorno.SetNumPuntos(20);
  for (uint32_t k = 0; k < 20; ++k) {
    // Steps of 18 degrees turned into 32-bit angles, in 64 bits because the shifted product would
    // not fit in 32. For k = 5, 90 degrees gives 0x40000000, a quarter turn.
    const uint32_t a = static_cast<uint32_t>((uint64_t(k) * 18u << 32) / 360u);
    float s, co;
    zona_sel::SinCos(a, s, co);
    contorno[k] = {float(c.x) + float(m_iRadio) * co, float(c.y) + float(m_iRadio) * s};
  }
}

void ZonaSeleccion::GetPuntosOclusion(TPuntoOclusion* a, const GECamara& camara) {
  const TVectorI2 c = GetCentroPantalla(camara);
  const float cx = float(c.x), cy = float(c.y), r = float(m_iRadio), z = m_vPos.z + GetSemiAltura();
  a[0] = {cx, cy - r, z};
  a[1] = {cx, cy + r, z};
  a[2] = {cx - r, cy, z};
  a[3] = {cx + r, cy, z};
}

TVectorI2 ZonaSeleccion::GetCentroPantalla(const GECamara& camara) {
  return camara.MundoAPantallaEntero({m_vPos.x, m_vPos.y, m_vPos.z + GetSemiAltura()});
}

TVectorI2 ZonaSeleccion::GetBasePantalla(const GECamara& camara) { return camara.MundoAPantallaEntero(m_vPos); }

void ZonaSeleccion::GetCirculoPantalla(const GECamara& camara, int32_t& iRadio, TVectorI2& centro) {
  iRadio = m_iRadio;
  centro = GetCentroPantalla(camara);
}

void ZonaSeleccion::CreaPuntosOclusion(std::unique_ptr<TPuntoOclusion[]>& aPuntos, int32_t& n,
                                       const GECamara& camara) {
  n = GetNumPuntosOclusion();
  aPuntos.reset();
  // A zone with no sample points leaves a null array and n at 0, even if the count was negative.
  if (n <= 0) {
    n = 0;
    return;
  }
  aPuntos = std::make_unique<TPuntoOclusion[]>(size_t(n));
  GetPuntosOclusion(aPuntos.get(), camara);
}

// The zone is hidden only when all its sample points are covered; the first uncovered one ends the
// loop. Zones without points or without a map count as visible.
bool ZonaSeleccion::EstaOculta(const GECamara& camara) {
  if (GetNumPuntosOclusion() <= 0) return false;
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(m_iEscenario) : nullptr;
  if (!pMapa) return false;
  std::unique_ptr<TPuntoOclusion[]> a;
  int32_t n = 0;
  CreaPuntosOclusion(a, n, camara);
  for (int32_t k = 0; k < n; ++k) {
    CSector* pSector = nullptr;
    CLadoSector* pLado = nullptr;
    TVector3 punto{0, 0, 0};
    float fAltura = 0.0f;
    if (!pMapa->PickSector({a[k].x, a[k].y}, camara, &pSector, &punto, &pLado, &fAltura) || !pSector) return false;
    // Where the pick hits a sector side, the side's height less the margin is compared; otherwise
    // the floor's height is. Equal heights leave the point visible: 90 does not cover a point at
    // 90.
    const float c = pLado ? fAltura - GetMargenOclusion() : punto.z;
    if (!(c > a[k].z)) return false;
  }
  return true;
}

bool ZonaSeleccion::PickPunto(const GECamara& camara, const TVectorI2& punto) {
  const TVectorI2 c = GetCentroPantalla(camara);
  const int64_t dx = int64_t(punto.x) - c.x, dy = int64_t(punto.y) - c.y;
  // Squares are compared in 64 bits, avoiding both a root and overflow. The rim counts: with
  // radius 20, an offset of (12,16) gives 400 and passes, while (13,16) gives 425 and fails.
  if (int64_t(m_iRadio) * m_iRadio < dx * dx + dy * dy) return false;
  return TocaPunto(camara, punto, c) && !EstaOculta(camara);
}

bool ZonaSeleccion::PickRectangulo(const GECamara& camara, const TRect& r) {
  const TVectorI2 c = GetCentroPantalla(camara);
  // Only the centre has to fall inside, with the far edges left out: x 100 and width 50 accept 100
  // to 149, and a width of 0 accepts nothing.
  if (int64_t(c.x) < r.x || int64_t(c.x) >= int64_t(r.x) + r.ancho) return false;
  if (int64_t(c.y) < r.y || int64_t(c.y) >= int64_t(r.y) + r.alto) return false;
  return TocaRectangulo(camara, r, c) && !EstaOculta(camara);
}

int32_t ZonaSeleccion::grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    m_bInicializada = 0;
    ResetBase();
    LimpiaPropia();
  }
  uint8_t bIni = m_bInicializada;
  if (GrabaCargaCampo(pStream, bGraba, &bIni, 1)) return 1;
  // An uninitialised zone is stored as this single byte; loading one leaves the zone reset and
  // still succeeds.
  if (!bIni) return 0;
  uint8_t aRelleno[3] = {0, 0, 0};
  float aPos[4] = {m_vPos.x, m_vPos.y, m_vPos.z, m_fAltura};
  // After the flag come 28 bytes: radius 4, scenario 4, fixed flag 1, padding 3, then position and
  // height 16.
  if (GrabaCargaCampo(pStream, bGraba, &m_iRadio, 4) || GrabaCargaCampo(pStream, bGraba, &m_iEscenario, 4) ||
      GrabaCargaCampo(pStream, bGraba, &m_bPosFija, 1) || GrabaCargaCampo(pStream, bGraba, aRelleno, 3) ||
      GrabaCargaCampo(pStream, bGraba, aPos, 16)) {
    m_bInicializada = 0;
    return 1;
  }
  if (!bGraba) {
    m_vPos = {aPos[0], aPos[1], aPos[2]};
    m_fAltura = aPos[3];
    // Marked as initialised before GrabaCargaPropia runs; if that fails, the mark is taken back.
    m_bInicializada = 1;
  }
  if (GrabaCargaPropia(bGraba, pStream)) {
    m_bInicializada = 0;
    return 1;
  }
  return 0;
}
