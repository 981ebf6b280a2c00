/*
 * Turns the raw sides of a sector map into walls that know what lies across them.
 * CompruebaParedesGemelas pairs sides over the same two points and calls CalculaAlturaPared on
 * each side that has a neighbour, which stores the step and its flags. The ladder marks read those
 * twins and steps, so they must come after the twin pass, over every side or over the list it
 * collected. MarcaSectoresDeAreas works apart from the rest. Results go straight into the sides
 * and sectors, and nothing is kept here between calls.
 */
#include "Juego/Mundo/ParedesSectores.h"

#include <cmath>

#include "Base/Lista.h"
#include "Base/Log.h"
#include "Juego/Mundo/MapaSectores.h"

namespace {
constexpr float ESCALON_NULO = 0.2f;

// Reads element 0 unchecked, so callers return on a count of zero before they log.
const char* NombreMapa(const CSector* pSectores) {
  return pSectores[0].m_pMapa ? pSectores[0].m_pMapa->m_szFichero : "";
}

// Compares point pointers, not coordinates: two sides match only when their sectors share the same
// point objects. p must have a neighbour.
CLadoSector* BuscaGemelo(const CLadoSector& p) {
  const CSector* n = p.m_pVecino;
  for (uint32_t i = 0; i < n->m_nLados; ++i) {
    CLadoSector& r = n->m_pLados[i];
    if (r.m_pPunto1 == p.m_pPunto2 && r.m_pPunto2 == p.m_pPunto1) return &r;
  }
  return nullptr;
}
}  // namespace

void CompruebaParedesGemelas(CSector* pSectores, uint32_t nSectores, std::vector<CLadoSector*>* pEscalones) {
  if (nSectores == 0) return;
  GLOG("INF: Chequeando paredes gemelas del mapa %s\n", NombreMapa(pSectores));
  for (uint32_t s = 0; s < nSectores; ++s) {
    CSector& sector = pSectores[s];
    for (uint32_t i = 0; i < sector.m_nLados; ++i) {
      CLadoSector& p = sector.m_pLados[i];
      if (!p.m_pVecino) {
        // Not final: the turn of a side across the border can still link this one.
        p.m_pGemelo = nullptr;
        continue;
      }
      // The twin's own turn may have linked this side already.
      CLadoSector* r = p.m_pGemelo && p.m_pGemelo->m_pGemelo == &p && p.m_pGemelo->m_pSector == p.m_pVecino
                           ? p.m_pGemelo
                           : BuscaGemelo(p);
      if (r) {
        // A side without a neighbour keeps its loaded step, and gets a twin only here.
        if (pEscalones && !r->m_pVecino && r->m_fSalto > 60.0f) pEscalones->push_back(r);
        p.m_pGemelo = r;
        r->m_pGemelo = &p;
        if (sector.EsDoble() && !p.m_pVecino->EsDoble()) r->m_pVecino = &sector;
        if (p.EsEscalable())
          r->m_uFlags |= LADO_ESCALABLE;
        else if (r->EsEscalable())
          p.m_uFlags |= LADO_ESCALABLE;
        if (p.EsEscalable()) GLOG("WAR:Pared escalable en desuso Sector %d\n", int32_t(sector.m_nIndice));
      }
      CalculaAlturaPared(&p);
      // SIN_SALTO passes this test too, so sides without a twin enter the list;
      // MarcaEscalaDesplegable drops them.
      if (pEscalones && p.m_fSalto > 60.0f) pEscalones->push_back(&p);
    }
  }
}

void CalculaAlturaPared(CLadoSector* p) {
  p->m_uFlags &= ~(LADO_ENCARAMABLE | LADO_BAJADA);
  const CLadoSector* g = p->m_pGemelo;
  if (!g) {
    p->m_fSalto = SIN_SALTO;
    return;
  }
  // The twin runs the other way, so its height 2 lies at this side's point 1. With 100 at both
  // ends here and 55 across, a and d are -45: the step is 45, within the climbable range, and the
  // negative sign makes it a descent.
  float a = g->m_fAltura2 - p->m_fAltura1, d = g->m_fAltura1 - p->m_fAltura2;
  if (std::fabs(a) < ESCALON_NULO) a = 0.0f;
  if (std::fabs(d) < ESCALON_NULO) d = 0.0f;
  const float fSalto = std::fabs(a) > std::fabs(d) ? std::fabs(a) : std::fabs(d);
  p->m_fSalto = fSalto;
  if (p->m_pSector->EsDoble()) p->m_pGemelo->m_fSalto = fSalto;
  const CSector* s = p->m_pSector;
  const CSector* n = p->m_pVecino;
  const bool bTierra = s->EsTransitable() && n->EsTransitable() && !s->EsAguaProfunda() && !n->EsAguaProfunda();
  // One end rises while the other falls, so the floors cross along the side. With a = 45 and d =
  // -10 the step is 45, yet the side is not climbable.
  const bool bOpuestos = (a > 0.0f && d < 0.0f) || (a < 0.0f && d > 0.0f);
  const bool bSinEncaramar = (p->m_uFlags | g->m_uFlags) & LADO_SIN_ENCARAMAR;
  if (bTierra && !bOpuestos && fSalto >= 40.0f && fSalto <= 50.0f && !bSinEncaramar) p->m_uFlags |= LADO_ENCARAMABLE;
  if (a < 0.0f || d < 0.0f) p->m_uFlags |= LADO_BAJADA;
}

namespace {
// Drops of more than 60 at both ends make a step of more than 60.
void MarcaEscalaDesplegable(CLadoSector& q) {
  if (!(q.m_fSalto > 60.0f) || (q.m_uFlags & LADO_SIN_ESCALA)) return;
  const CLadoSector* g = q.m_pGemelo;
  if (!g) return;
  if (!(q.m_fAltura1 - g->m_fAltura2 > 60.0f && q.m_fAltura2 - g->m_fAltura1 > 60.0f)) return;
  if (std::sqrt(q.m_fDx * q.m_fDx + q.m_fDy * q.m_fDy) < 24.0f) return;
  const CSector& sector = *q.m_pSector;
  // Floors may slope, so the heights are compared again at the middle of the side.
  const float mx = q.m_pPunto1->x + 0.5f * q.m_fDx, my = q.m_pPunto1->y + 0.5f * q.m_fDy;
  const CSector* t = g->m_pSector;
  if (!(sector.GetAltura(mx, my) > t->GetAltura(mx, my))) return;
  if (!(sector.EsTransitable() || sector.EsValla()) || sector.EsAguaProfunda() || t->EsAguaProfunda() ||
      !t->EsTransitable())
    return;
  q.m_uFlags |= LADO_ESCALA_DESPLEGABLE;
}
}  // namespace

void CalculaParedesEscalaDesplegable(CSector* pSectores, uint32_t nSectores) {
  if (nSectores == 0) return;
  GLOG("INF: Calculando Parades que pueden desplegar escalas en el Mapa %s\n", NombreMapa(pSectores));
  for (uint32_t s = 0; s < nSectores; ++s)
    for (uint32_t i = 0; i < pSectores[s].m_nLados; ++i) MarcaEscalaDesplegable(pSectores[s].m_pLados[i]);
}

// The marks touch only the side marked, and a side's step is final after its own turn of the twin
// pass: the sides both passes listed (a side may come twice, or no longer have a twin) give the
// same marks without a walk over every side.
void CalculaParedesEscalaDesplegable(CSector* pSectores, uint32_t nSectores, const std::vector<CLadoSector*>& escalones) {
  if (nSectores == 0) return;
  GLOG("INF: Calculando Parades que pueden desplegar escalas en el Mapa %s\n", NombreMapa(pSectores));
  for (CLadoSector* q : escalones)
    if (q->m_pSector >= pSectores && q->m_pSector < pSectores + nSectores) MarcaEscalaDesplegable(*q);
}

// The flag is only ever added, so a sector under two areas is simply marked twice.
void MarcaSectoresDeAreas(CMapaSectores* pMapa) {
  if (!pMapa) return;
  for (uint32_t i = 0; i < pMapa->m_nSectores2; ++i) {
    CLista<CSector*> cubiertos;
    pMapa->m_pSectores2[i].BuscaSectoresCubiertos(cubiertos);
    for (auto* n = cubiertos.Primero(); n; n = cubiertos.Siguiente(n)) n->m_Elemento->m_uFlags |= SECTOR_CUBIERTO;
  }
}
