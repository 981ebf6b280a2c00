// Crossings derived from the sector maps and the units when the world is set up: climbable walls
// become world objects, and every fence gets its jump records in the sectors where the jumps
// start.
#include <cmath>

#include "Base/ArrayDin.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroClases.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/ReservaMundo.h"

namespace {

// Measured along the fence's normal: the take-off lies 22.14 before the midpoint, and the landing
// search starts 42.7 beyond the take-off, which is 20.56 past the fence if the take-off was not
// moved.
constexpr float DISTANCIA_DESPEGUE = 22.14f;
constexpr float DISTANCIA_BUSQUEDA = 42.7f;
constexpr float BAJADA_INICIAL = 38.3671f;
// Change of height per step, negative for down. Each step adds PASO_ALTURA to the drop: 14.3671,
// then 17.3671, then 20.3671.
constexpr float PASO_ALTURA_INICIAL = -14.3671f;
constexpr float PASO_ALTURA = 3.0f;
// The decay is applied before the first step, so the advances are 1.627, 1.301, 1.041 and so on.
// Their sum stays under 8.14 however deep the fall.
constexpr float PASO_HORIZONTAL = 2.0333f;
constexpr float DECAIMIENTO = 0.8f;
constexpr int32_t PASO_TRANSFERS = 4;

}  // namespace

int32_t CMundo::CreaMurosEscalables() {
  if (!m_pMapasSectores) return 0;
  for (int32_t e = 0, n = int32_t(m_pMapasSectores->m_nMapas); e < n; ++e) {
    CMapaSectores* pMapa = m_pMapasSectores->GetMapa(e);
    if (!pMapa) continue;
    for (uint32_t i = 0; CSector* pSector = pMapa->GetSector1(i); ++i) {
      for (uint32_t k = 0; k < pSector->m_nLados; ++k) {
        CLadoSector* pLado = &pSector->m_pLados[k];
        // A wall shared by two sectors shows up as a side of both. Taking it from the sector with
        // the higher index gives one object: between sectors 3 and 7 the side of 7 is used and
        // that of 3 is passed over. Sides with no neighbour make no wall.
        if (!pLado->EsEscalable() || !pLado->m_pVecino || pLado->m_pVecino->m_nIndice >= pSector->m_nIndice) continue;
        IObjetoMundo* pMuro = g_RegistroAreas.CreaPorNombre("MuroEscalable");
        if (!pMuro) continue;
        if (pMuro->InitConLado(e, pLado) != 0) {
          pMuro->Libera();
          delete pMuro;
          continue;
        }
        GeneraTokenUnico(m_pGeneradorTokens, pMuro->m_szToken, "MUROESCALABLE");
        // One the list refuses would belong to no one.
        if (!m_lObjetosMundo.Anade(pMuro)) delete pMuro;
      }
    }
  }
  return 0;
}

// The jump records and the area are independent: the result of CreaAccesoValla is not looked at,
// so a fence that cannot be jumped still gets its area. New areas go to m_lObjetosMundo, so the
// list being walked does not change.
void CMundo::CreaAccesosVallas() {
  for (auto* n = m_lBichos.m_Lista.Primero(); n; n = m_lBichos.m_Lista.Siguiente(n)) {
    IBicho* pValla = n->m_Elemento;
    if (pValla->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA) continue;
    CreaAccesoValla(pValla);
    // Its area makes the fence pickable and gives the motors its record.
    IObjetoMundo* pArea = g_RegistroAreas.CreaPorNombre("Valla");
    if (!pArea) continue;
    if (pArea->InitConValla(pValla->m_iEscenario, pValla) != 0) {
      delete pArea;
      continue;
    }
    GeneraTokenUnico(m_pGeneradorTokens, pArea->m_szToken, "VALLA");
    if (!m_lObjetosMundo.Anade(pArea)) delete pArea;
  }
}

// Adds up to two records, one per enabled direction, each stored in the sector where that jump
// starts. It returns 1 when the unit is not a usable fence, and 0 otherwise, even if no jump could
// be worked out.
int32_t CMundo::CreaAccesoValla(IBicho* pValla) {
  if (!pValla || pValla->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA || !pValla->m_pInfoEspecial) return 1;
  const auto* pInfo = static_cast<const TInfoValla*>(pValla->m_pInfoEspecial);
  const struct {
    uint8_t bActivo;
    int32_t iLado;
  } lados[] = {{pInfo->bHaciaDerecha, 1}, {pInfo->bHaciaIzquierda, 0}};
  for (const auto& l : lados) {
    TVector3 vDespegue, vAterrizaje;
    CSector *pDespegue = nullptr, *pAterrizaje = nullptr;
    if (!l.bActivo || !CalculaSaltoValla(pValla, &vDespegue, &pDespegue, &vAterrizaje, &pAterrizaje, l.iLado)) continue;
    // The array is made for the first jump that starts in the sector. If it cannot be set up, the
    // pointer goes back to null, so a later fence tries again instead of using a half-made array.
    if (!pDespegue->m_pTransfers) {
      pDespegue->m_pTransfers = NuevoMundo<CArrayDin<TCruceValla>>();
      if (!pDespegue->m_pTransfers || !pDespegue->m_pTransfers->Init(PASO_TRANSFERS, PASO_TRANSFERS)) {
        delete pDespegue->m_pTransfers;
        pDespegue->m_pTransfers = nullptr;
        continue;
      }
    }
    const int32_t i = pDespegue->m_pTransfers->Anade();
    if (i < 0) continue;
    TCruceValla& c = (*pDespegue->m_pTransfers)[i];
    c.vDespegue = vDespegue;
    c.vAterrizaje = vAterrizaje;
    c.pSectorAterrizaje = pAterrizaje;
    c.uMarcaPasada = pDespegue->m_pMapa ? pDespegue->m_pMapa->m_uPasada : 0;
    c.pValla = pValla;
  }
  return 0;
}

// Works out one jump across the fence. For a segment from (0,0) to (10,0), side 0 has normal (0,1)
// and midpoint (5,0): take-off at (5,-22.14) and landing search from (5,20.56). Side 1 reverses
// the normal and swaps the two ends. The outputs are written only when it returns true.
bool CMundo::CalculaSaltoValla(IBicho* pValla, TVector3* pDespegue, CSector** ppDespegue, TVector3* pAterrizaje,
                               CSector** ppAterrizaje, int32_t iLado) {
  const auto* pInfo = pValla ? static_cast<const TInfoValla*>(pValla->m_pInfoEspecial) : nullptr;
  CSector* pSectorValla = pValla ? pValla->m_Pos.pSector : nullptr;
  const CMapaSectores* pMapa = pSectorValla ? pSectorValla->m_pMapa : nullptr;
  if (!pInfo || !pMapa) return false;
  // 1. The unit normal of the segment, reversed for side 1, and its midpoint.
  const TVector3 &a = pInfo->posIni, &b = pInfo->posFin;
  const double lx = double(a.y) - b.y, ly = double(b.x) - a.x;
  const double largo = std::sqrt(lx * lx + ly * ly);
  // Written as a negation so that a NaN length is rejected along with a zero one.
  if (!(largo > 0)) return false;
  const double signo = iLado == 1 ? -1.0 : 1.0;
  const float nx = float(signo * lx / largo), ny = float(signo * ly / largo);
  const TVector3 vMedio{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, pValla->m_Pos.vPos.z};
  // 2. The take-off point and its sector.
  TVector3 t{vMedio.x - DISTANCIA_DESPEGUE * nx, vMedio.y - DISTANCIA_DESPEGUE * ny, pValla->m_Pos.vPos.z};
  CSector* e = pMapa->BuscaSectorDesde(pValla->m_Pos.vPos, t.x, t.y, t.z, pSectorValla);
  if (!e) return false;
  // 3. Off walkable ground: back along the line to the fence onto the first walkable sector.
  if (!e->EsTransitable()) {
    CLadoSector* pLado = nullptr;
    float f = 1.0f;
    // A result other than 0 means no crossing was found. Otherwise f is the fraction of the way to
    // the midpoint: 0.25 takes y from -22.14 to -16.605. The landing search is measured from this
    // moved point, so it shifts too.
    if (BuscaUltimoSectorTransitable({t.x, t.y}, {vMedio.x, vMedio.y}, e, &pLado, &f) || !pLado || !pLado->m_pVecino)
      return false;
    e = pLado->m_pVecino;
    t.x += (vMedio.x - t.x) * f;
    t.y += (vMedio.y - t.y) * f;
    e->AcercaAlCentro(t);
  }
  // 4. The start of the landing search.
  TVector3 l{t.x + DISTANCIA_BUSQUEDA * nx, t.y + DISTANCIA_BUSQUEDA * ny, t.z};
  CSector* s = pMapa->BuscaSectorDesde(pValla->m_Pos.vPos, l.x, l.y, l.z, pSectorValla);
  if (!s || !s->EsTransitable()) return false;
  // 5, 6. Down and forward in shrinking steps while the floor lies below.
  t.z = e->GetAltura(t.x, t.y);
  float h = t.z - BAJADA_INICIAL, v = PASO_ALTURA_INICIAL;
  float sx = PASO_HORIZONTAL * nx, sy = PASO_HORIZONTAL * ny;
  // With the take-off floor at 100 and ground at 0, h goes 61.63, 47.27, 29.90, 9.53 and then 0,
  // where the floor stops it and the loop ends. The step limit bounds the loop whatever the floors
  // are.
  for (int32_t iPaso = 0; s->GetAltura(l.x, l.y) < h && iPaso < 10000; ++iPaso) {
    sx *= DECAIMIENTO, sy *= DECAIMIENTO;
    TVector3 c{l.x + sx, l.y + sy, h + v};
    CSector* g = s->m_pMapa->BuscaSectorDesde(l, c.x, c.y, c.z, s);
    // With no walkable ground ahead the point drops straight down in its present sector, so s
    // stays walkable throughout.
    if (!g || !g->EsTransitable()) {
      c.x = l.x, c.y = l.y;
      g = s;
    }
    const float hCandidata = h + v;
    v -= PASO_ALTURA;
    if (g->EsTransitable()) {
      const float fSuelo = g->GetAltura(c.x, c.y);
      h = hCandidata > fSuelo ? hCandidata : fSuelo;
      l = TVector3{c.x, c.y, h};
      s = g;
    }
  }
  *pDespegue = t;
  *ppDespegue = e;
  *pAterrizaje = TVector3{l.x, l.y, h};
  *ppAterrizaje = s;
  return true;
}
