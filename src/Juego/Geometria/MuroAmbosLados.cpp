// The standing points on both floors of a wall between two levels, from a click on it.
#include <cmath>

#include "EngineGrafico/Camara.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"

namespace {

float Limita01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// The parameter along the side of the point under the click.
float ParametroBase(const CLadoSector& s, const TVectorI2& punto, const GECamara& camara) {
  const TPunto2F p{float(punto.x), float(punto.y)};
  const TVector3 o = camara.PantallaAMundo(p, 0.0f), q = camara.PantallaAMundo(p, 1.0f);
  const TVector3 d{q.x - o.x, q.y - o.y, q.z - o.z};
  const float ax = s.m_pPunto1->x, ay = s.m_pPunto1->y, dx = s.m_fDx, dy = s.m_fDy, l2 = dx * dx + dy * dy;
  if (!(l2 > 0.0f)) return 0.5f;
  if (dx * camara.m0 + dy * camara.m1 >= 0.0f) {
    // The view ray against the surface along the side rising as the upper floor does there.
    const CLadoSector* g = s.m_pGemelo;
    const float F = g ? g->m_fAltura1 - g->m_fAltura2 : 0.0f, z0 = g ? g->m_fAltura2 : s.m_fAltura1;
    const float nx = -F * dx, ny = -F * dy, nz = l2;
    const float den = nx * d.x + ny * d.y + nz * d.z;
    if (std::fabs(den) > 1e-9f) {
      const float t = -(nx * (o.x - ax) + ny * (o.y - ay) + nz * (o.z - z0)) / den;
      const float hx = o.x + t * d.x, hy = o.y + t * d.y;
      return Limita01(((hx - ax) * dx + (hy - ay) * dy) / l2);
    }
  }
  // The ray's ground track against the side's line; the middle when they are parallel.
  const float den = d.x * dy - d.y * dx;
  if (std::fabs(den) <= 1e-9f * (std::fabs(d.x) + std::fabs(d.y)) * std::sqrt(l2)) return 0.5f;
  return Limita01(((o.x - ax) * d.y - (o.y - ay) * d.x) / -den);
}

// From the base point into the sector along the offset, kept inside it, on its floor.
void PuntoEnSector(CSector* pSector, const TVector3& vBase, float ox, float oy, TVector3& vSalida, CSector** ppSalida) {
  TVector2 b{vBase.x, vBase.y};
  pSector->AcercaAlCentro(b);
  TVector2 q{b.x + ox, b.y + oy};
  const CSector* pHallado =
      pSector->m_pMapa ? pSector->m_pMapa->BuscaSectorDesde({b.x, b.y, vBase.z}, q.x, q.y, vBase.z, pSector) : pSector;
  if (pHallado != pSector) {
    CLadoSector* pLado = nullptr;
    const float t = DistanciaASalidaSector(pSector, b, {ox, oy}, &pLado);
    if (pLado && t >= 0.0f && t <= 1.0f) q = {b.x + t * ox, b.y + t * oy};
    else q = b;
    pSector->AcercaAlCentro(q);
  }
  vSalida = {q.x, q.y, pSector->GetAltura(q.x, q.y)};
  if (ppSalida) *ppSalida = pSector;
}

}  // namespace

bool Muro::PuntosAmbosLados(const TVectorI2& punto, const GECamara& camara, TVector3& vArriba, CSector** ppArriba,
                            TVector3& vAbajo, CSector** ppAbajo) const {
  const auto* pZona = dynamic_cast<const ZonaPared*>(m_pZona.get());
  const CLadoSector* s = pZona ? pZona->m_pLado : nullptr;
  if (s && s->EsBajada()) s = s->m_pGemelo;
  if (!s || !s->m_pSector || !s->m_pGemelo || !s->m_pGemelo->m_pSector) return false;
  const float t = ParametroBase(*s, punto, camara);
  const float bx = s->m_pPunto1->x + t * s->m_fDx, by = s->m_pPunto1->y + t * s->m_fDy;
  const TVector3 vBase{bx, by, s->m_pSector->GetAltura(bx, by)};
  const float l = std::sqrt(s->m_fDx * s->m_fDx + s->m_fDy * s->m_fDy);
  if (!(l > 0.0f)) return false;
  const float nx = -s->m_fDy / l, ny = s->m_fDx / l;
  PuntoEnSector(s->m_pSector, vBase, 12.0f * nx, 12.0f * ny, vAbajo, ppAbajo);
  PuntoEnSector(s->m_pGemelo->m_pSector, vBase, -10.0f * nx, -10.0f * ny, vArriba, ppArriba);
  return true;
}
