/*
 * Finds a usable spot near a point that does not suit a unit, and landing spots for leaving the
 * water. BuscaCruzando and SalidaDelAgua share a pattern: LadoMasCercano picks the nearest side
 * whose neighbour passes a test, ProyectaEnLado drops the point onto it, and a step along the
 * outward normal goes beyond it. When the step misses a suitable sector, CentroDeCuerda moves it
 * to the middle of the neighbour. The normal (dy, -dx) points outward only if sides run
 * counter-clockwise around their sector, with y upward. Results are valid only when the method
 * returns true.
 */
#include "Juego/Unidades/Aproximacion.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/AnilloSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Utils/Geometria.h"

namespace {

constexpr float kPaso = 12.0f;       // the step across the nearest side
constexpr float kMargenLado = 2.0f;  // a projection beyond an end is put this far inside

bool PruebaBicho(const CSector* pSector, const void* pContexto) {
  return SectorValidoParaBicho(pSector, static_cast<const CBicho*>(pContexto));
}

bool PruebaTransitable(const CSector* pSector, const void*) {
  return pSector && pSector->EsTransitable() && !pSector->EsAlambrada();
}

// Steps 1 and 2 of the search: the given sector when it passes, else a step across the nearest
// side into a passing neighbour; the sector at the stepped point comes from fnSector.
template <class FnSector>
bool BuscaCruzando(const TVector3& vPunto, CSector* pSector, bool (*fnPrueba)(const CSector*, const void*),
                   const void* pContexto, FnSector fnSector, CSector** ppSector, TVector3* pPunto) {
  if (fnPrueba(pSector, pContexto)) {
    *ppSector = pSector;
    *pPunto = vPunto;
    return true;
  }
  // Both tests answer false for a null sector, so a null gets past the check above and has to stop
  // here.
  if (!pSector) return false;
  CSector* pVecino = nullptr;
  TVector2 a{0, 0}, b{0, 0};
  if (!LadoMasCercano(vPunto, pSector, fnPrueba, pContexto, &pVecino, &a, &b)) return false;
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double l = std::sqrt(dx * dx + dy * dy);
  // A side without length gives no direction to step in.
  if (!(l > 0)) return false;
  TVector3 vProy = vPunto;
  ProyectaEnLado(vPunto, a, b, &vProy);
  // For a side from (0,0) to (100,0) and a projection at (30,0), dx is 100 and dy is 0, so the
  // step lands at (30,-12).
  TVector3 vPaso{static_cast<float>(vProy.x + kPaso * dy / l), static_cast<float>(vProy.y - kPaso * dx / l), vProy.z};
  CSector* pEn = fnSector(vPunto, vPaso, pSector);
  // The step may overshoot a thin neighbour. Another sector that passes the test is then taken
  // with the stepped point as it is; otherwise the neighbour is used and the point is moved onto
  // its chord. If no chord is found, the stepped point stays.
  if (pEn && pEn != pVecino && fnPrueba(pEn, pContexto)) {
    *ppSector = pEn;
  } else {
    *ppSector = pVecino;
    if (pEn != pVecino) CentroDeCuerda(vProy, vPaso, pVecino, &vPaso);
  }
  // The height is read last, from the sector finally chosen, since both the point and the sector
  // may have changed.
  vPaso.z = (*ppSector)->GetAltura(vPaso.x, vPaso.y);
  *pPunto = vPaso;
  return true;
}

constexpr float kDistanciaDesembarco = 50.0f;  // a landing point this far from the swimmer at least
constexpr float kPasoOrilla = 1.01f;           // and this far across the shore line
constexpr float kSinRio = 3.4028235e38f;

// A walkable shore; with a unit as context, one that suits it too.
bool PruebaOrilla(const CSector* pSector, const void* pContexto) {
  return pSector && pSector->EsTransitable() && pSector->EsOrilla() &&
         (!pContexto || SectorValidoParaBicho(pSector, static_cast<const CBicho*>(pContexto)));
}

bool EsAgua(const CSector* pSector) { return pSector && pSector->EsAguaProfunda(); }

uint32_t AnguloHacia(const TVector3& desde, float x, float y) {
  return det::angle_from_atan2(double(y) - desde.y, double(x) - desde.x);
}

// The water sector whose side into a shore is used: the point's own, else the first one met ring by
// ring outward; the side's ends and the shore behind it come out.
CSector* BuscaLadoOrilla(const TVector3& vPunto, CSector* pSector, const void* pContexto, CSector** ppOrilla,
                         TVector2* a, TVector2* b) {
  // The sector's own sides come first. The ring search then stops at the first water sector with a
  // suitable shore, which need not be the nearest one by distance.
  if (LadoMasCercano(vPunto, pSector, PruebaOrilla, pContexto, ppOrilla, a, b)) return pSector;
  CAnilloSectores anillo;
  if (anillo.Init(pSector) != 0) return nullptr;
  while (anillo.Expande())
    for (uint32_t i = 0; i < anillo.GetNumSectores(); ++i) {
      CSector* s = anillo.GetSector(i);
      if (EsAgua(s) && LadoMasCercano(vPunto, s, PruebaOrilla, pContexto, ppOrilla, a, b)) return s;
    }
  return nullptr;
}

// Starts only from deep water and writes its outputs only on success. With a null context any
// walkable shore will do.
bool SalidaDelAgua(const TVector3& vPunto, CSector* pSector, const void* pContexto, CSector** ppSector,
                   TVector3* pPunto, uint32_t* paAngulo) {
  if (!EsAgua(pSector)) return false;
  CSector* pOrilla = nullptr;
  TVector2 a{0, 0}, b{0, 0};
  const CSector* pAgua = BuscaLadoOrilla(vPunto, pSector, pContexto, &pOrilla, &a, &b);
  if (!pAgua) return false;
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double l = std::sqrt(dx * dx + dy * dy);
  if (!(l > 0)) return false;
  const double nx = dy / l, ny = -dx / l;  // out of the water sector, into the shore
  TVector3 vProy = vPunto;
  ProyectaEnLado(vPunto, a, b, &vProy);
  const double ux = double(vPunto.x) - vProy.x, uy = double(vPunto.y) - vProy.y;
  const double r = std::sqrt(ux * ux + uy * uy);
  double cx = vProy.x, cy = vProy.y;
  // Pushes the landing point on until it is 50 from the swimmer: with the projection 20 away, it
  // moves 30 further along the same line. At 50 or more only the small step across the shore line
  // is added.
  if (r < kDistanciaDesembarco) {
    // Away from the point; a point on the shore line itself goes straight across it.
    const double ex = r > 0 ? -ux / r : nx, ey = r > 0 ? -uy / r : ny;
    cx += (kDistanciaDesembarco - r) * ex, cy += (kDistanciaDesembarco - r) * ey;
  }
  TVector3 vCand{float(cx + kPasoOrilla * nx), float(cy + kPasoOrilla * ny), vPunto.z};
  CSector* pEn = pSector->m_pMapa ? pSector->m_pMapa->BuscaSectorDesde(vPunto, vCand.x, vCand.y, vCand.z, pSector)
                                  : nullptr;
  // The push can carry the point past the shore sector. A sector found there is used if it is also
  // a suitable shore; otherwise the point returns to the middle of the original shore's chord.
  if (PruebaOrilla(pEn, pContexto))
    pOrilla = pEn;
  else
    CentroDeCuerda(vProy, vCand, pOrilla, &vCand);
  vCand.z = pOrilla->GetAltura(vCand.x, vCand.y);
  // Facing: back toward the swimmer, unless land lies between; then toward the water sector.
  bool bTierra = false;
  // If the trace cannot start, bTierra stays false and the unit faces the swimmer's point.
  CTraceLine traza;
  if (traza.Inicia(vCand, vPunto, pOrilla) == 0)
    while (!bTierra && traza.Avanza()) bTierra = !EsAgua(traza.m_pSector);
  *ppSector = pOrilla;
  *pPunto = vCand;
  *paAngulo = bTierra ? AnguloHacia(vCand, pAgua->m_vCentro.x, pAgua->m_vCentro.y) : AnguloHacia(vCand, vPunto.x, vPunto.y);
  return true;
}

}  // namespace

// Depends on the unit's present physical state, so the same sector can suit it crouched and not
// standing. Fence sectors need both the crouched state and the motor flag; a null sector or unit
// gives false.
bool SectorValidoParaBicho(const CSector* pSector, const CBicho* pBicho) {
  if (!pSector || !pSector->EsTransitable() || !pBicho) return false;
  const int32_t eEstado = pBicho->m_eEstadoFisico;
  if (pSector->EsAlambrada() &&
      !(eEstado == FST_AGACHADO && (pBicho->GetFlagsMotor() & FL_MOTOR_ATRAVIESA_ALAMBRADAS)))
    return false;
  if (pSector->EsSoloAgachado() && eEstado != FST_AGACHADO) return false;
  // A swimmer needs a water sector and a diver a deep one, on top of the walkable test above.
  if (eEstado == FST_NADANDO) return pSector->EsAcuatico();
  if (eEstado == FST_BUCEANDO) return pSector->EsAguaProfunda();
  return true;
}

// Measures to the side as a segment, not as an endless line. Sides without a neighbour are
// skipped, the first of two equal distances wins, and the outputs, each of which may be null, are
// written only when a side is found.
CLadoSector* LadoMasCercano(const TVector3& vPunto, const CSector* pSector, bool (*fnPrueba)(const CSector*, const void*),
                            const void* pContexto, CSector** ppVecino, TVector2* pExtremo1, TVector2* pExtremo2) {
  if (!pSector || !fnPrueba) return nullptr;
  CLadoSector* pMejor = nullptr;
  double dMejor = 0;
  for (uint32_t i = 0; i < pSector->m_nLados; ++i) {
    CLadoSector* pLado = &pSector->m_pLados[i];
    if (!pLado->m_pVecino || !fnPrueba(pLado->m_pVecino, pContexto)) continue;
    const double d = DistanciaPuntoSegmento(*pLado->m_pPunto1, *pLado->m_pPunto2, {vPunto.x, vPunto.y});
    if (!pMejor || d < dMejor) pMejor = pLado, dMejor = d;
  }
  if (!pMejor) return nullptr;
  if (ppVecino) *ppVecino = pMejor->m_pVecino;
  if (pExtremo1) *pExtremo1 = *pMejor->m_pPunto1;
  if (pExtremo2) *pExtremo2 = *pMejor->m_pPunto2;
  return pMejor;
}

// Answers true only when the perpendicular falls within the side. A projection beyond an end is
// still written, pulled inside, and a side without length gives its first end and false.
bool ProyectaEnLado(const TVector3& vPunto, const TVector2& a, const TVector2& b, TVector3* pProyeccion) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double l2 = dx * dx + dy * dy;
  if (!(l2 > 0)) {
    *pProyeccion = TVector3{a.x, a.y, vPunto.z};
    return false;
  }
  const double l = std::sqrt(l2);
  const double t = ((vPunto.x - a.x) * dx + (vPunto.y - a.y) * dy) / l2;
  double u = t;
  // On a side 100 long, t = -0.3 becomes u = 0.02 and t = 1.4 becomes u = 0.98, which keeps the
  // result off the corners.
  if (t < 0) u = kMargenLado / l;
  if (t > 1) u = 1.0 - kMargenLado / l;
  *pProyeccion = TVector3{static_cast<float>(a.x + u * dx), static_cast<float>(a.y + u * dy), vPunto.z};
  return t >= 0 && t <= 1;
}

// Treats the two points as an endless line and takes the middle of its first two crossings with
// the sector's sides. With fewer than two it answers false and leaves pCentro untouched, which
// callers rely on to keep their own point.
bool CentroDeCuerda(const TVector3& vPunto, const TVector3& vDireccion, const CSector* pSector, TVector3* pCentro) {
  if (!pSector) return false;
  const double dx = double(vDireccion.x) - vPunto.x, dy = double(vDireccion.y) - vPunto.y;
  double aT[2];
  int32_t n = 0;
  for (uint32_t i = 0; i < pSector->m_nLados && n < 2; ++i) {
    const CLadoSector& lado = pSector->m_pLados[i];
    const double ax = lado.m_pPunto1->x, ay = lado.m_pPunto1->y;
    const double ex = double(lado.m_pPunto2->x) - ax, ey = double(lado.m_pPunto2->y) - ay;
    const double den = dx * ey - dy * ex;
    // A side parallel to the line has no single crossing, and dividing by zero must be avoided.
    if (den == 0) continue;
    // Where the line (point + t * d) crosses the side (a + s * e), s within the side.
    const double t = ((ax - vPunto.x) * ey - (ay - vPunto.y) * ex) / den;
    const double s = ((ax - vPunto.x) * dy - (ay - vPunto.y) * dx) / den;
    if (s < 0 || s > 1) continue;
    aT[n++] = t;
  }
  if (n < 2) return false;
  // Crossings at t = 0 and t = 4 give t = 2, twice the distance from vPunto to vDireccion.
  const double t = 0.5 * (aT[0] + aT[1]);
  *pCentro = TVector3{static_cast<float>(vPunto.x + t * dx), static_cast<float>(vPunto.y + t * dy), vPunto.z};
  return true;
}

bool BuscaPosicionValida(const TVector3& vPunto, CSector* pSector, const CBicho* pBicho, CSector** ppSector,
                         TVector3* pPunto) {
  if (!pBicho || !ppSector || !pPunto) return false;
  // A swimmer does not step across sides: the point's own sector either suits it or the walk below
  // decides.
  if (pBicho->m_eEstadoFisico != FST_NADANDO) {
    auto fnSector = [](const TVector3& vDesde, const TVector3& v, CSector* pDesde) {
      return pDesde->m_pMapa ? pDesde->m_pMapa->BuscaSectorDesde(vDesde, v.x, v.y, v.z, pDesde) : nullptr;
    };
    if (BuscaCruzando(vPunto, pSector, PruebaBicho, pBicho, fnSector, ppSector, pPunto)) return true;
  } else if (SectorValidoParaBicho(pSector, pBicho)) {
    *ppSector = pSector;
    *pPunto = vPunto;
    return true;
  }
  // A swimmer, or no suitable side: walk from the point toward the unit, within its own map.
  const CSector* pSectorBicho = pBicho->m_Pos.pSector;
  // The walk needs both ends in the same map.
  if (!pSector || !pSectorBicho || pSector->m_pMapa != pSectorBicho->m_pMapa) return false;
  CTraceLine traza;
  if (traza.Inicia(vPunto, pBicho->m_Pos.vPos, pSector) != 0) return false;
  while (traza.Avanza()) {
    // The starting sector has already failed this test above, so the first suitable sector after
    // it is the answer.
    if (traza.m_pSector == pSector || !SectorValidoParaBicho(traza.m_pSector, pBicho)) continue;
    *ppSector = traza.m_pSector;
    traza.PuntoDentroSector(pPunto);
    return true;
  }
  return false;
}

bool BuscaPosicionTransitable(const TVector3& vPunto, CSector* pSector, CSector** ppSector, TVector3* pPunto) {
  if (!ppSector || !pPunto) return false;
  // Looks the stepped point up by x and y alone, where the search for a unit starts from the
  // original point and sector.
  auto fnSector = [](const TVector3&, const TVector3& v, CSector* pDesde) {
    return pDesde->m_pMapa ? pDesde->m_pMapa->GetSector2D(v.x, v.y) : nullptr;
  };
  return BuscaCruzando(vPunto, pSector, PruebaTransitable, nullptr, fnSector, ppSector, pPunto);
}

bool BuscaSalidaDelAguaSinBicho(const TVector3& vPunto, CSector* pSector, CSector** ppSector, TVector3* pPunto,
                                uint32_t* paAngulo) {
  if (!ppSector || !pPunto || !paAngulo) return false;
  *ppSector = nullptr;
  return SalidaDelAgua(vPunto, pSector, nullptr, ppSector, pPunto, paAngulo);
}

// The second landing is optional: it is tried only when all three of its outputs are given, and
// failing to find it does not change the result. Callers tell by ppSector2, which is null when
// none was found.
bool BuscaSalidaDelAgua(const TVector3& vPunto, CSector* pSector, const CBicho* pBicho, CSector** ppSector,
                        TVector3* pPunto, uint32_t* paAngulo, CSector** ppSector2, TVector3* pPunto2,
                        uint32_t* paAngulo2) {
  if (ppSector2) *ppSector2 = nullptr;
  if (!pBicho || !ppSector || !pPunto || !paAngulo) return false;
  *ppSector = nullptr;
  if (!SalidaDelAgua(vPunto, pSector, pBicho, ppSector, pPunto, paAngulo)) return false;
  if (!ppSector2 || !pPunto2 || !paAngulo2) return true;
  const auto* pEscenario = dynamic_cast<const CEscenario*>(GetDescriptorEscenario((*ppSector)->GetIndiceEscenario()));
  float x = 0, y = 0;
  // A result of kSinRio, the largest float, means there is no river point to aim at.
  if (pEscenario && pEscenario->GetPuntoRio(*pPunto, x, y) < kSinRio)
    BuscaOrillaHaciaBorde(*pPunto, *ppSector, {x, y}, pBicho, ppSector2, pPunto2, paAngulo2);
  return true;
}

// Follows the ray from the landing point through vBorde sector by sector, and may go on beyond
// vBorde. Land before the first deep water is passed over; the first sector after the water ends
// the walk.
bool BuscaOrillaHaciaBorde(const TVector3& vDesembarco, CSector* pSector, const TVector2& vBorde, const CBicho* pBicho,
                           CSector** ppSector, TVector3* pPunto, uint32_t* paAngulo) {
  if (!ppSector || !pPunto || !paAngulo) return false;
  *ppSector = nullptr;
  const TVector2 p{vDesembarco.x, vDesembarco.y};
  const TVector2 r{vBorde.x - p.x, vBorde.y - p.y};
  if (!pSector || (r.x == 0.0f && r.y == 0.0f)) return false;
  // Along the direction, bounded by the map's sectors: into the water, then out of it.
  const uint32_t nLimite = pSector->m_pMapa ? pSector->m_pMapa->GetNumSectores() : 0;
  CSector* s = pSector;
  bool bAgua = false;
  float t = 0;
  for (uint32_t n = 0;; ++n) {
    CLadoSector* pLado = nullptr;
    t = DistanciaASalidaSector(s, p, r, &pLado);
    if (!pLado || !pLado->m_pVecino || n >= nLimite) return false;
    s = pLado->m_pVecino;
    if (EsAgua(s)) bAgua = true;
    else if (bAgua) break;
  }
  // Only this first sector beyond the water is tried; if it is no suitable shore, the search
  // fails. The angle faces back along the ray, toward the first landing.
  if (!PruebaOrilla(s, pBicho)) return false;
  *ppSector = s;
  *pPunto = PuntoHaciaCentro(s, {p.x + t * r.x, p.y + t * r.y});
  *paAngulo = AnguloHacia({vBorde.x, vBorde.y, 0}, p.x, p.y);
  return true;
}
