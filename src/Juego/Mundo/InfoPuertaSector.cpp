/*
 * Works out where a unit stands before passing a sector door and where it lands beyond it. Both
 * queries start from the record's fixed points, and the far one may move its point beside the open
 * leaf by a short trace over the sector map. Each then gives way to the unit's own position if
 * that is nearer the door. The answers are references into the door's record, so the next same
 * query on that door, for whichever unit, overwrites them.
 */
#include "Juego/Mundo/InfoPuertaSector.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Base/Distancias.h"

namespace {

// The unit's own place when it stands on the map of `pos` nearer the door than `pos`.
void PrefiereSiMasCerca(TDescriptorPos& pos, const IBicho* pBicho, const IBicho* pPuerta) {
  if (!pBicho || !pPuerta || !pBicho->m_Pos.pSector || !pos.pSector) return;
  // Positions on different maps are not comparable, so the fixed point stays.
  if (pBicho->m_Pos.pSector->m_pMapa != pos.pSector->m_pMapa) return;
  const TVector3& d = pPuerta->m_Pos.vPos;
  if (Distancia2(pBicho->m_Pos.vPos, d) < Distancia2(pos.vPos, d)) pos = pBicho->m_Pos;
}

// Walks from `m` (in `pSector`) towards `destino`, stopping before a missing sector or an
// automatic transfer; where it stopped, at the floor of the sector reached.
TDescriptorPos CaminaHasta(const TVector3& m, const TVector3& destino, CSector* pSector) {
  CTraceLine t;
  if (t.Inicia(m, destino, pSector) != 0) return {m, pSector};
  for (uint32_t n = 0; t.Avanza(); ++n) {
    // A landing point inside a transfer sector is avoided by stepping back to the previous sector.
    if (t.m_pSector->EsAutoTransfer()) {
      TVector3 p;
      t.PuntoPrevioAjustado(&p);
      CSector* s = t.m_pSectorAnterior;
      return {{p.x, p.y, s->GetAltura(p.x, p.y)}, s};
    }
    if (n > CTraceLine::PASOS_SIN_MAPA) break;
  }
  CSector* s = t.m_pSector;
  TVector3 p = destino;
  // Above 1 the trace has passed the end, so p stays at destino.
  if (t.m_fT <= 1.0f) t.PuntoActual3D(&p);
  return {{p.x, p.y, s->GetAltura(p.x, p.y)}, s};
}

}  // namespace

const TDescriptorPos& TInfoPuertaSector::GetPuntoDelante(const IBicho* pBicho) {
  posDelante = posP0;
  PrefiereSiMasCerca(posDelante, pBicho, pPuerta);
  return posDelante;
}

const TDescriptorPos& TInfoPuertaSector::GetPuntoDetras(const IBicho* pBicho) {
  posDetras = posP1;
  if (bAbierta && pBicho && posP1.pSector && posP1.pSector->m_pMapa) {
    // The open leaf's middle and its normal towards the side the leaf turned to.
    float c = 1.0f, s = 0.0f;
    det::cos_sin_float(offsetAngulo, c, s);
    const float vx = centro.x - ejeGiro.x, vy = centro.y - ejeGiro.y;
    // With hinge (0,0), centro (20,0), c=0 and s=1, v is (0,20) and the normal (-20,0); a unit at
    // x=-5 gives 100, so destino is (-10,20).
    const TVector3 v{vx * c - vy * s, vx * s + vy * c, 0.0f};
    TVector3 m{ejeGiro.x + v.x, ejeGiro.y + v.y, ejeGiro.z};
    const float ex = -v.y, ey = v.x;
    const TVector3& u = pBicho->m_Pos.vPos;
    const float fLong = std::sqrt(ex * ex + ey * ey);
    if (ex * (u.x - ejeGiro.x) + ey * (u.y - ejeGiro.y) > 0.0f && fLong > 0.0f) {
      // If no sector is found, posP1 stands.
      CSector* pSector = posP1.pSector->m_pMapa->BuscaSectorDesde(posP1.vPos, m.x, m.y, m.z, posP1.pSector);
      if (pSector) {
        m.z = pSector->GetAltura(m.x, m.y);
        const TVector3 destino{m.x + 10.0f * ex / fLong, m.y + 10.0f * ey / fLong, m.z};
        posDetras = CaminaHasta(m, destino, pSector);
      }
    }
  }
  PrefiereSiMasCerca(posDetras, pBicho, pPuerta);
  return posDetras;
}

IBicho* PuertaDeSector(const CSector* pSector) {
  for (uint32_t i = 0; pSector && i < pSector->m_nLados; ++i) {
    IBicho* b = pSector->m_pLados[i].m_pEscala;
    if (InfoPuertaSectorDe(b) && b->m_pInfoEspecial) return b;
  }
  return nullptr;
}

const TVector3* PuntoDePuertaEn(const TInfoPuertaSector* pPuerta, const CSector* pSector) {
  if (!pPuerta) return nullptr;
  // posP0 wins when both points share the sector.
  if (pPuerta->posP0.pSector == pSector) return &pPuerta->posP0.vPos;
  if (pPuerta->posP1.pSector == pSector) return &pPuerta->posP1.vPos;
  return nullptr;
}
