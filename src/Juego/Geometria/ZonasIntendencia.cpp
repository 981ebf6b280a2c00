/*
 * Loads the mission's named zones into rows, resolves every pair of scenario and zone names to
 * indices in the sector maps, and answers membership questions by comparing those indices. The
 * world and its maps must be ready before the table is read, because a pair that cannot be
 * resolved makes its row fail. Searches by name or by sector look at the rows whatever the valid
 * flag says, while the pair and row getters answer as if the table were empty when it is 0. Rows
 * own their arrays, but the zone pointers are borrowed from the maps and are fetched again after a
 * load.
 */
#include "Juego/Geometria/ZonasIntendencia.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

void FaltaTag(const char* szTag) {
  GLOG("WAR: No Encontrado Tag: %s\n", szTag);
}

}  // namespace

void CZonasIntendencia::Libera() {
  for (uint32_t i = 0; i < m_nFilas; ++i) {
    ZonaIntendencia& f = m_pFilas[i];
    delete[] f.m_piZonas;
    delete[] f.m_piEscenarios;
    delete[] f.m_ppZonas;
    f.m_lEntes.Vacia();
  }
  // The per-row arrays are raw pointers, so they must go before the rows themselves. Pointer and
  // count are then reset, which lets Init and the destructor call this on an empty table.
  delete[] m_pFilas;
  m_pFilas = nullptr;
  m_nFilas = 0;
  m_bValido = 0;
}

int32_t CZonasIntendencia::Init(const CMsb* pLista) {
  Libera();
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  int32_t iResultado = 0;
  if (n > 0) {
    m_pFilas = new ZonaIntendencia[size_t(n)];
    m_nFilas = uint32_t(n);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t r = InitFila(pLista->GetIndexed(i), uint32_t(i));
      // A bad row does not stop the reading: later rows are still filled and logged, and the first
      // non-zero result is the one kept.
      if (r != 0 && iResultado == 0) iResultado = r;
    }
  }
  m_bValido = iResultado == 0 ? 1 : 0;
  return iResultado;
}

// Fills one row of the array that Init has already allocated. A named row without sector zones is
// logged but still returns 0; a missing name or an unresolved pair returns 1.
int32_t CZonasIntendencia::InitFila(const CMsb* pFila, uint32_t iFila) {
  ZonaIntendencia& f = m_pFilas[iFila];
  int32_t iResultado = 0;
  if (pFila && pFila->GetTagged("NOMBRE")) {
    pFila->GetStringDef("NOMBRE", f.m_szNombre, sizeof f.m_szNombre, "");
  } else {
    f.m_szNombre[0] = '\0';
    FaltaTag("NOMBRE");
    GLOG("ERR: falta el par\xE1metro NOMBRE en una zona de intendencia\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "NOMBRE");
    iResultado = 1;
  }
  const CMsb* pLista = pFila ? pFila->GetTagged("LISTA_MAPZON") : nullptr;
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  if (n < 1) {
    GLOG("ERR: la zona de intendencia: %s no tiene zonas de sectores.\n", f.m_szNombre);
    return iResultado;
  }
  f.m_nParejas = uint32_t(n);
  f.m_piZonas = new int32_t[size_t(n)];
  f.m_piEscenarios = new int32_t[size_t(n)];
  f.m_ppZonas = new CZonaSectores*[size_t(n)];
  // Every pair starts unresolved, because the loop below may stop early or, without a name, not
  // run at all. The -1 and null entries are what the queries skip.
  for (int32_t k = 0; k < n; ++k) f.m_piZonas[k] = f.m_piEscenarios[k] = -1, f.m_ppZonas[k] = nullptr;
  for (int32_t k = 0; k < n && iResultado == 0; ++k) {
    const CMsb* pPar = pLista->GetIndexed(k);
    char szEsc[32] = {}, szZon[32] = {};
    if (!pPar || !pPar->GetTagged("ESC")) {
      FaltaTag("ESC");
      GLOG("ERR: falta el par\xE1metro ESC en la zona de Intendencia: %s\n", f.m_szNombre);
      GLOG("ERR: No Encontrado Tag: %s\n", "ESC");
      return 1;
    }
    pPar->GetStringDef("ESC", szEsc, sizeof szEsc, "");
    if (!pPar->GetTagged("ZON")) {
      FaltaTag("ZON");
      GLOG("ERR: falta el par\xE1metro ZON en la zona de Intendencia: %s\n", f.m_szNombre);
      GLOG("ERR: No Encontrado Tag: %s\n", "ZON");
      return 1;
    }
    pPar->GetStringDef("ZON", szZon, sizeof szZon, "");
    const int32_t iEsc = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
    // The index is tested first, so an unknown scenario (-1) never reaches GetMapaSectores and is
    // reported as a missing scenario.
    CMapaSectores* pMapa = g_pMundo && iEsc >= 0 ? g_pMundo->GetMapaSectores(iEsc) : nullptr;
    if (!pMapa) {
      GLOG("ERR: en la zona de intendencia: %s el escenario: %s no existe.\n", f.m_szNombre, szEsc);
      return 1;
    }
    const int32_t iZona = pMapa->BuscaZona(szZon);
    if (iZona < 0) {
      GLOG("ERR: en la zona de intendencia: %s no se ha encontrado la zona f\xEDsica: %s en el escenario: %s\n",
           f.m_szNombre, szZon, szEsc);
      return 1;
    }
    f.m_piEscenarios[k] = iEsc;
    f.m_piZonas[k] = iZona;
    f.m_ppZonas[k] = pMapa->GetZona(uint32_t(iZona));
  }
  return iResultado;
}

int32_t CZonasIntendencia::BuscaZona(const char* szNombre, bool bInforma) const {
  for (uint32_t i = 0; szNombre && i < m_nFilas; ++i)
    if (IgualesSinCaso(m_pFilas[i].m_szNombre, szNombre)) return int32_t(i);
  if (bInforma) GLOG("ERR: no se ha encontrado la zona: %s entre las zonas de intendencia.\n", szNombre ? szNombre : "");
  return -1;
}

bool CZonasIntendencia::SectorEnZona(const CSector* pSector, int32_t iFila) const {
  if (!pSector || !FilaValida(iFila)) return false;
  const ZonaIntendencia& f = m_pFilas[iFila];
  const int32_t iEsc = pSector->GetIndiceEscenario();
  // A zone index means something only inside its own scenario's map, so both must match: the pair
  // (2, 5) does not cover a sector of scenario 1 that lies in its zone 5. The test for >= 0 keeps
  // -1 from becoming a huge unsigned index.
  for (uint32_t k = 0; k < f.m_nParejas; ++k)
    if (f.m_piEscenarios[k] == iEsc && f.m_piZonas[k] >= 0 && pSector->EnZona(uint32_t(f.m_piZonas[k]))) return true;
  return false;
}

bool CZonasIntendencia::BichoEnZona(const IBicho* pBicho, int32_t iFila) const {
  return pBicho && SectorEnZona(pBicho->m_Pos.pSector, iFila);
}

int32_t CZonasIntendencia::BuscaZonaDeSector(const CSector* pSector, int32_t n) const {
  // n drops only on rows that hold the sector. With rows 0, 3 and 4 holding it and n = 2, row 0
  // leaves 1 and row 3 reaches 0, so 3 is returned. An n of 0 or less finds nothing.
  for (uint32_t i = 0; i < m_nFilas; ++i)
    if (SectorEnZona(pSector, int32_t(i)) && --n == 0) return int32_t(i);
  return -1;
}

bool CZonasIntendencia::TieneZonaConBit(int32_t iFila, uint32_t uBit) const {
  if (!FilaValida(iFila)) return false;
  const ZonaIntendencia& f = m_pFilas[iFila];
  // One zone with the bit is enough for the whole row; unresolved pairs are null and are passed
  // over.
  for (uint32_t k = 0; k < f.m_nParejas; ++k)
    if (f.m_ppZonas[k] && (f.m_ppZonas[k]->m_uValor & uBit)) return true;
  return false;
}

void CZonasIntendencia::AnadeEnte(int32_t iFila, void* pEnte) {
  if (FilaValida(iFila)) m_pFilas[iFila].m_lEntes.Anade(pEnte);  // refused while iterated
}

int32_t CZonasIntendencia::QuitaEnte(int32_t iFila, void* pEnte) {
  return FilaValida(iFila) && m_pFilas[iFila].m_lEntes.BorraElemento(pEnte) ? 1 : 0;
}

CLista<void*>* CZonasIntendencia::GetListaEntes(int32_t iFila) {
  // Points into the row itself, so it must not be kept across Libera or a new Init.
  return FilaValida(iFila) ? &m_pFilas[iFila].m_lEntes : nullptr;
}

uint32_t CZonasIntendencia::GetNumParejas(int32_t iFila) const {
  return m_bValido && FilaValida(iFila) ? m_pFilas[iFila].m_nParejas : 0;
}
int32_t CZonasIntendencia::GetEscenario(int32_t iFila, uint32_t k) const {
  return m_bValido && FilaValida(iFila) && k < m_pFilas[iFila].m_nParejas ? m_pFilas[iFila].m_piEscenarios[k] : -1;
}
int32_t CZonasIntendencia::GetIndiceZona(int32_t iFila, uint32_t k) const {
  return m_bValido && FilaValida(iFila) && k < m_pFilas[iFila].m_nParejas ? m_pFilas[iFila].m_piZonas[k] : -1;
}
const ZonaIntendencia* CZonasIntendencia::GetFila(int32_t iFila) const {
  return m_bValido && FilaValida(iFila) ? &m_pFilas[iFila] : nullptr;
}

void CZonasIntendencia::EnlazaZonas() {
  for (uint32_t i = 0; i < m_nFilas; ++i) {
    ZonaIntendencia& f = m_pFilas[i];
    for (uint32_t k = 0; k < f.m_nParejas; ++k) {
      // The indices stay as Init resolved them; just the pointers are renewed, since the zone
      // objects belong to the maps. A pair without a map or a zone index gets null.
      CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(f.m_piEscenarios[k]) : nullptr;
      f.m_ppZonas[k] = pMapa && f.m_piZonas[k] >= 0 ? pMapa->GetZona(uint32_t(f.m_piZonas[k])) : nullptr;
    }
  }
}

int32_t CZonasIntendencia::grabacarga(int32_t bGraba, CStreamGrabacarga* /*pStream*/) {
  if (!bGraba) EnlazaZonas();
  return 0;
}
