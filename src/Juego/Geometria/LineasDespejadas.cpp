#include "Juego/Geometria/LineasDespejadas.h"

#include <algorithm>
#include <cmath>

#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Target.h"
#include "Juego/Unidades/Ventana.h"

namespace {

// The place and volume a unit's lines start from: its cabin's (or its placed dummy's) while it
// sits inside, else its own.
void Origen(const CBicho* pBicho, TDescriptorPos& pos, const CVolumenColision*& pVol) {
  const auto* pCabina = static_cast<const CBicho*>(pBicho->m_pHabitaculoDentro);
  if (pCabina && pBicho->m_eEstadoFisico != FST_EN_EXTERIOR_HABITACULO) {
    if (pBicho->m_pDummy && (pBicho->m_pDummy->m_uFlags & CDummy::FL_DUMMY_ACTIVO)) {
      pos = pBicho->m_pDummy->m_Pos;
      pVol = pBicho->m_pDummy->m_pVolColision;
    } else {
      pos = pCabina->m_Pos;
      pVol = pCabina->m_pVolColision;
    }
    return;
  }
  pos = pBicho->m_Pos;
  pVol = pBicho->m_pVolColision;
}

// The far side of the window the unit looks through; false when it looks through none.
bool LadoVentana(const CBicho* pBicho, TVector3& v, CSector*& pSector) {
  const CBicho* pVentana = pBicho ? pBicho->m_pVentanaMirada : nullptr;
  if (!pVentana || pVentana->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA || !pVentana->m_pInfoEspecial) return false;
  const auto* pInfo = static_cast<const TInfoVentana*>(pVentana->m_pInfoEspecial);
  v = pInfo->m_vDestino;
  pSector = pInfo->m_pSectorDestino;
  return true;
}

bool NoBloquea(const IBicho* p, const CBicho* pA, const CBicho* pB) {
  if (p == pA || p == pB) return true;
  return (pA && p == pA->m_pHabitaculoDentro) || (pB && p == pB->m_pHabitaculoDentro);
}

// The segment's box in plan (centre and half sizes), to rule out at a glance the cylinders the
// segment passes far from.
class CajaTramo {
 public:
  CajaTramo(const TVector3& a, const TVector3& b)
      : m_fCx(0.5f * (a.x + b.x)), m_fCy(0.5f * (a.y + b.y)), m_fMx(0.5f * std::fabs(b.x - a.x)),
        m_fMy(0.5f * std::fabs(b.y - a.y)) {
    // |a - c| <= |c - centre| + the half sizes (in the 1-norm): the scale of the exact test's sums.
    // The coordinates' own size counts too (at a hundredth of the rate): the exact test subtracts
    // positions, whose rounding grows with them however near the cylinder is.
    const float fLargo = 2.0f * (m_fMx + m_fMy);
    m_fEscalaFija = fLargo > kLargoMinimo ? 3.0f * (m_fMx + m_fMy) + 0.01f * (std::fabs(m_fCx) + std::fabs(m_fCy))
                                          : kSinFiltro;  // a NaN length: off too
  }

  // Whether the segment surely misses, in plan, the cylinder of that radius standing at c: c lies
  // farther from the box than the radius and a margin of a thousandth of the sizes involved (the
  // distances, the radius, the segment's length). The exact test's rounding stays far below that
  // margin, so it could find no crossing there. Segments too short, sizes too large to square
  // safely (the cap on the distance) and NaN are never ruled out.
  bool LejosDeCilindro(const TVector3& c, float fRadio) const {
    const float fDx = std::fabs(c.x - m_fCx), fDy = std::fabs(c.y - m_fCy), fR = std::fabs(fRadio);
    const float ex = std::max(fDx - m_fMx, 0.0f), ey = std::max(fDy - m_fMy, 0.0f);
    const float fAlcance = fR + 1e-3f * (fDx + fDy + fR + m_fEscalaFija);
    // A scale past 1e9 makes the reach pass 1e6, whose square the capped distance cannot beat.
    return std::min(ex * ex + ey * ey, kDistancia2Maxima) > fAlcance * fAlcance;
  }

 private:
  static constexpr float kLargoMinimo = 1e-3f, kDistancia2Maxima = 1e12f, kSinFiltro = 1e30f;
  float m_fCx, m_fCy, m_fMx, m_fMy;
  float m_fEscalaFija;
};

// Whether the segment passes through an active fixed obstacle (a closed door leaf and the like)
// standing in the given map.
bool CruzaChocableFijo(const TVector3& vDesde, const TVector3& vHasta, const CMapaSectores* pMapa,
                       const CLista<CChocableFijo*>& l) {
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    CChocableFijo* f = n->m_Elemento;
    if (!(f->m_uFlags & CChocableFijo::FL_ACTIVO) || !f->m_pVolColision) continue;
    const bool bEnMapa = (f->m_pSector1 && f->m_pSector1->m_pMapa == pMapa) ||
                         (f->m_pSector2 && f->m_pSector2->m_pMapa == pMapa);
    if (!bEnMapa) continue;
    const CElementoChocable e(f);
    if (SegmentoCruzaVolumen(vDesde, vHasta, *f->m_pVolColision, e.GetPosicionConSector(), f->m_aAngulo)) return true;
  }
  return false;
}

}  // namespace

void GetPosAlturaYSectorBicho(TVector3& vPos, CSector*& pSector, const CBicho* pBicho, float dz) {
  TDescriptorPos pos;
  const CVolumenColision* pVol = nullptr;
  Origen(pBicho, pos, pVol);
  vPos = pos.vPos;
  pSector = pos.pSector;
  if (dz != 0.0f)
    vPos.z += dz;
  else if (pVol)
    vPos.z += pVol->m_fAltura;
}

void GetPosAlturaBicho(TVector3& vPos, const CBicho* pBicho, float dz) {
  CSector* pSector = nullptr;
  GetPosAlturaYSectorBicho(vPos, pSector, pBicho, dz);
}

bool LineaDespejada(const TVector3& vDesde, CSector* pDesde, const TVector3& vHasta, const CBicho* pA,
                    const CBicho* pB) {
  if (!pDesde || !SegmentoLibre(vDesde, vHasta, pDesde)) return false;
  if (!g_pMundo) return true;
  // Read once: for all the compiler knows, each volume test could change the sector.
  const CMapaSectores* const pMapa = pDesde->m_pMapa;
  const CLista<IBicho*>& l = g_pMundo->m_lBichosOclu.m_Lista;
  const CajaTramo caja(vDesde, vHasta);
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const IBicho* p = n->m_Elemento;
    if (NoBloquea(p, pA, pB) || !p->m_pVolColision || !p->m_Pos.pSector || p->m_Pos.pSector->m_pMapa != pMapa) continue;
    const CVolumenColision& v = *p->m_pVolColision;
    // Most blockers stand well off the line. Only cylinders are ruled out here: a polygon's test
    // places its outline, a cached and saved state that skipping the test would leave elsewhere.
    if (v.m_eTipo == CVolumenColision::VOL_CILINDRO && caja.LejosDeCilindro(p->m_Pos.vPos, static_cast<const Cilindro&>(v).m_fRadio))
      continue;
    if (SegmentoCruzaVolumen(vDesde, vHasta, v, p->m_Pos.vPos, p->m_aAngulo)) return false;
  }
  return !CruzaChocableFijo(vDesde, vHasta, pMapa, g_pMundo->m_lChocablesFijos);
}

bool LineaDeFuego(const TVector3& vDesde, CSector* pDesde, const TVector3& vHasta, const CBicho* pTirador,
                  const CBicho* pBlanco) {
  return LineaDespejada(vDesde, pDesde, vHasta, pTirador, pBlanco);
}

bool LineaDespejadaATarget(const CBicho* pBicho, const TTarget& target) {
  if (!pBicho || !target.GetDescriptorPos().pSector) return false;
  TVector3 vDesde, vHasta;
  CSector* pDesde = nullptr;
  CSector* pHasta = nullptr;
  if (!LadoVentana(pBicho, vDesde, pDesde)) GetPosAlturaYSectorBicho(vDesde, pDesde, pBicho, 0.0f);
  if (target.m_pBicho) {
    GetPosAlturaBicho(vHasta, target.m_pBicho, 0.0f);
    pHasta = target.GetDescriptorPos().pSector;
  } else if (!target.m_pDummy || !LadoVentana(target.GetBicho(), vHasta, pHasta)) {
    return false;
  }
  if (!pDesde || !pHasta || pDesde->GetIndiceEscenario() != pHasta->GetIndiceEscenario()) return false;
  return LineaDespejada(vDesde, pDesde, vHasta, nullptr, nullptr);
}
