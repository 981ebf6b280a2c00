// Zones occupied by units: once per tick, for every zone of every sector map, whether allied and
// whether German units (or the active dummies of such units) stand in it.
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"

namespace {

void MarcaZonas(const CSector* s, TBando eBando) {
  CMapaSectores* m = s->m_pMapa;
  if (!m || (eBando != ALIADO && eBando != ALEMAN)) return;
  uint32_t* pSet = eBando == ALIADO ? m->m_uZonasConAliados : m->m_uZonasConAlemanes;
  for (int k = 0; k < 4; ++k) pSet[k] |= s->m_uZonas[k];
}

}  // namespace

void CMundo::RevisaZonasConBichos() {
  if (!m_pMapasSectores) return;
  for (uint32_t i = 0; i < m_pMapasSectores->m_nMapas; ++i)
    for (int k = 0; k < 4; ++k) m_pMapasSectores->m_pMapas[i].m_uZonasConAliados[k] = m_pMapasSectores->m_pMapas[i].m_uZonasConAlemanes[k] = 0;
  for (auto* n = m_lBichos.m_Lista.Primero(); n; n = m_lBichos.m_Lista.Siguiente(n)) {
    const IBicho* b = n->m_Elemento;
    if (b && !(b->m_uFlagsBicho & FL_BICHO_MUERTO) && b->m_Pos.pSector) MarcaZonas(b->m_Pos.pSector, b->m_eBando);
  }
  for (auto* n = m_lDummiesActivos.m_Lista.Primero(); n; n = m_lDummiesActivos.m_Lista.Siguiente(n)) {
    const CDummy* d = n->m_Elemento;
    if (d && d->m_Pos.pSector && d->m_pBicho) MarcaZonas(d->m_Pos.pSector, d->m_pBicho->m_eBando);
  }
  for (uint32_t i = 0; i < m_pMapasSectores->m_nMapas; ++i) {
    CMapaSectores& m = m_pMapasSectores->m_pMapas[i];
    // The sets hold 128 zones; zones beyond them never show presence.
    for (uint32_t k = 0; k < m.m_nZonas; ++k) {
      const bool bAlemanes = k < 128 && (m.m_uZonasConAlemanes[k >> 5] >> (k & 31)) & 1u;
      const bool bAliados = k < 128 && (m.m_uZonasConAliados[k >> 5] >> (k & 31)) & 1u;
      uint32_t& u = m.m_pZonas[k].m_uPresencia;
      u = bAlemanes ? (u | 2u) : (u & ~2u);
      u = bAliados ? (u | 1u) : (u & ~1u);
    }
  }
}
