/*
 * Loads the search zones of a mission into one array and groups pointers to them by scenario, so
 * that a sector can be matched against the zones of its own scenario only. Init resolves names
 * through g_pMundo, so the world's scenarios and sector maps have to exist before it runs.
 * BuscaZona yields an id that indexes the same array through GetZona.
 */
#include "Juego/Mundo/ZonasPerdidasAlemanes.h"

#include <new>

#include "Base/Msb/Msb.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"

int32_t CZonasPerdidasAlemanes::Init(const CMsb* pNodo) {
  Libera();
  const int32_t n = pNodo ? pNodo->GetNumIndexed() : 0;
  const int32_t nEscenarios = g_pMundo ? g_pMundo->GetNumEscenarios() : 0;
  try {
    // Sized once before the loop: the scenario lists point into this array, and growing it later
    // would leave them dangling.
    m_aZonas.resize(static_cast<size_t>(n));
    m_ppZonasPorEscenario.resize(static_cast<size_t>(nEscenarios));
    m_aNumZonasPorEscenario.assign(static_cast<size_t>(nEscenarios), 0);
    for (int32_t i = 0; i < n; ++i) {
      const CMsb* pEntrada = pNodo->GetIndexed(i);
      TZonaPerdida& z = m_aZonas[size_t(i)];
      z.m_iId = i;
      char szZona[32] = {}, szEsc[64] = {};
      if (pEntrada) {
        pEntrada->GetStringDef("ZONA", szZona, sizeof szZona, "");
        pEntrada->GetStringDef("ESC", szEsc, sizeof szEsc, "");
      }
      // An entry with an unknown scenario keeps its place in the array, so that ids still equal
      // file positions, but joins no scenario list.
      z.m_iEscenario = g_pMundo && szEsc[0] ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
      const CMapaSectores* pMapa = g_pMundo && z.m_iEscenario >= 0 ? g_pMundo->GetMapaSectores(z.m_iEscenario) : nullptr;
      z.m_iZona = pMapa ? pMapa->BuscaZona(szZona) : -1;
      const CMsb* pPuntos = pEntrada ? pEntrada->GetTagged("PUNTOS") : nullptr;
      for (int32_t k = 0, np = pPuntos ? pPuntos->GetNumIndexed() : 0; k < np; ++k) {
        const CMsb* p = pPuntos->GetIndexed(k);
        // A null point entry is stored as the origin, which keeps the later points' numbers
        // unchanged.
        TVector3 v{0, 0, 0};
        if (p) p->ToVector3(v);
        z.m_pPuntos.push_back(v);
      }
      z.m_nPuntos = static_cast<int32_t>(z.m_pPuntos.size());
      z.m_bValida = 1;
      if (z.m_iEscenario >= 0 && z.m_iEscenario < nEscenarios) {
        m_ppZonasPorEscenario[size_t(z.m_iEscenario)].push_back(&z);
        ++m_aNumZonasPorEscenario[size_t(z.m_iEscenario)];
      }
    }
  } catch (const std::bad_alloc&) {
    Libera();
    return 1;
  }
  m_nZonas = n;
  m_bCargado = 1;
  return 0;
}

bool CZonasPerdidasAlemanes::BuscaZona(const CSector* pSector, int32_t& iId) const {
  if (!pSector || !pSector->m_pMapa || !g_pMundo || !g_pMundo->m_pMapasSectores) return false;
  const int32_t iEscenario = g_pMundo->m_pMapasSectores->GetIndice(pSector->m_pMapa);
  // Also covers the time before Init and after Libera, when the lists are empty.
  if (iEscenario < 0 || size_t(iEscenario) >= m_ppZonasPorEscenario.size()) return false;
  bool bEncontrada = false;
  for (const TZonaPerdida* z : m_ppZonasPorEscenario[size_t(iEscenario)]) {
    if (z->m_iZona < 0 || !pSector->EnZona(static_cast<uint32_t>(z->m_iZona))) continue;
    // No early exit: if zones 2 and 5 both hold the sector, the answer is 5. On false iId is left
    // as it was.
    iId = z->m_iId;
    bEncontrada = true;
  }
  return bEncontrada;
}

void CZonasPerdidasAlemanes::Libera() {
  m_ppZonasPorEscenario.clear();
  m_aZonas.clear();
  m_aNumZonasPorEscenario.clear();
  m_nZonas = 0;
  m_bCargado = 0;
}
