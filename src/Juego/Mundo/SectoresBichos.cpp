/*
 * Ties units to the sector map in both directions: each registry keeps its own list of units,
 * while transfers and ladders are also written into the sector or wall sides they occupy. Adding
 * checks the map first and removing undoes both halves, so list and map are meant to change
 * together. Transfers find their sector through the unit's current position, ladders their sides
 * through their record, and access points through a search by sector.
 */
#include "Juego/Mundo/SectoresBichos.h"

#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/ServiciosNavegacion.h"

// ---- transfers ----

void CTransfers::Init() {
  m_Lista.Init();
  m_bInicializado = 1;
}

void CTransfers::Libera() {
  m_Lista.Vacia();
  m_bInicializado = 0;
}

bool CTransfers::Mete(IBicho* pBicho) {
  if (!pBicho) return false;
  CSector* s = pBicho->m_Pos.pSector;
  if (!s) {
    GLOG("ERR: El transfer: %s no tiene sector\n", pBicho->m_szToken);
    return false;
  }
  // The occupied test runs first, so a refused unit is never listed, and the sector is marked only
  // once the list has taken the unit.
  if (s->m_pTransfer || !m_Lista.Anade(pBicho)) return false;
  s->m_pTransfer = pBicho;
  return true;
}

bool CTransfers::Saca(IBicho* pBicho) {
  if (!pBicho) return false;
  CSector* s = pBicho->m_Pos.pSector;
  if (!s) {
    GLOG("El transfer: %s no tiene sector\n", pBicho->m_szToken);
    return false;
  }
  if (!s->m_pTransfer) return false;
  auto* pNodo = m_Lista.Busca(pBicho);
  if (!pNodo) return false;
  // Called while the sector still points at the unit and the list still holds it, so the callback
  // sees the transfer in place.
  if (g_ServiciosNavegacion.fnNotifyTransferChanged) g_ServiciosNavegacion.fnNotifyTransferChanged(pBicho);
  // The sector may hold another unit's transfer; that one stays.
  if (s->m_pTransfer == pBicho) s->m_pTransfer = nullptr;
  m_Lista.Borra(pNodo);
  return true;
}

int32_t CTransfers::GrabaCarga(bool bGraba, CStreamGrabacarga* /*pStream*/) {
  if (bGraba) return 0;
  // Sector pointers to transfers are rebuilt from the list, so the list and the units' positions
  // must be restored before this runs. Units without a sector are passed over.
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n))
    if (CSector* s = n->m_Elemento->m_Pos.pSector) s->m_pTransfer = n->m_Elemento;
  return 0;
}

// ---- ladders ----

void CEscalas::Init() {
  m_Lista.Init();
  m_bInicializado = 1;
}

void CEscalas::Libera() {
  m_Lista.Vacia();
  m_bInicializado = 0;
}

bool CEscalas::Activa(IBicho* pEscala) {
  const TInfoEscala* pInfo = InfoEscalaDe(pEscala);
  if (!m_bInicializado || !pInfo || !pInfo->pParedSubida) return false;
  CLadoSector* pLado = pInfo->pParedSubida;
  CLadoSector* pOtro = pInfo->pParedBajada;
  // Checked before listing, so an occupied side leaves the list as it was.
  if (pLado->m_pEscala || (pOtro && pOtro->m_pEscala)) return false;
  // A loaded game brings the list back before its ladders hang themselves again: keep each once.
  if (!m_Lista.Busca(pEscala)) m_Lista.Anade(pEscala);
  return pLado->PonEscala(pEscala);
}

bool CEscalas::Desactiva(IBicho* pEscala) {
  if (!m_bInicializado || !pEscala) return false;
  auto* pNodo = m_Lista.Busca(pEscala);
  if (!pNodo) return false;
  const TInfoEscala* pInfo = InfoEscalaDe(pEscala);
  CLadoSector* aLados[2] = {pInfo ? pInfo->pParedSubida : nullptr, pInfo ? pInfo->pParedBajada : nullptr};
  bool bAmbos = true;
  for (CLadoSector* l : aLados) {
    if (l && l->m_pEscala == pEscala) continue;
    GLOG("ERROR: Se han intentado desactivar una escala que no estaba en ninguna pared.\n");
    bAmbos = false;
  }
  // All or nothing: if either side is missing or holds another unit, neither is cleared and no
  // notice goes out, though the ladder still leaves the list. When true, both pointers are known
  // to be non-null.
  if (bAmbos) {
    aLados[0]->QuitaEscala();
    aLados[1]->QuitaEscala();
    if (g_ServiciosNavegacion.fnNotifyLadderChanged) g_ServiciosNavegacion.fnNotifyLadderChanged(pEscala);
  }
  m_Lista.Borra(pNodo);
  return bAmbos;
}

// ---- ladder access points ----

void CSectoresBichos::Init() {
  Libera();
  m_bInicializado = 1;
}

void CSectoresBichos::Libera() {
  VaciaBorrando(m_Lista);
  m_bInicializado = 0;
}

// The number is unique only within one map, so the scenario must match too: sector 12 of scenario
// 0 and sector 12 of scenario 1 have separate entries.
CSectoresBichos::TEntrada* CSectoresBichos::Busca(const CSector* pSector) {
  if (!pSector) return nullptr;
  const int32_t iEscenario = pSector->GetIndiceEscenario();
  for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n)) {
    const CSector* s = n->m_Elemento->pSector;
    if (s->m_nIndice == pSector->m_nIndice && s->GetIndiceEscenario() == iEscenario) return n->m_Elemento;
  }
  return nullptr;
}

bool CSectoresBichos::Mete(CSector* pSector, IBicho* pBicho) {
  if (!m_bInicializado || !pSector || !pBicho) return false;
  if (TEntrada* e = Busca(pSector)) {
    for (auto* n = e->bichos.Primero(); n; n = e->bichos.Siguiente(n))
      if (std::strcmp(n->m_Elemento->m_szToken, pBicho->m_szToken) == 0) return false;
    return e->bichos.Anade(pBicho);
  }
  TEntrada* e = new (std::nothrow) TEntrada;
  if (!e) return false;
  e->pSector = pSector;
  // An entry is listed only with its first unit in it; if either append fails, the entry is still
  // unlisted and is deleted here.
  if (!e->bichos.Anade(pBicho) || !m_Lista.Anade(e)) {
    delete e;
    return false;
  }
  return true;
}

bool CSectoresBichos::Saca(CSector* pSector, IBicho* pBicho) {
  if (!m_bInicializado || !pBicho) return false;
  TEntrada* e = Busca(pSector);
  if (!e) return false;
  for (auto* n = e->bichos.Primero(); n; n = e->bichos.Siguiente(n))
    if (std::strcmp(n->m_Elemento->m_szToken, pBicho->m_szToken) == 0) return e->bichos.Borra(n);
  return false;
}

// Points into the entry, so it is valid only until Libera. A sector whose units have all left
// gives an empty list, not null.
CLista<IBicho*>* CSectoresBichos::Lista(const CSector* pSector) {
  TEntrada* e = m_bInicializado ? Busca(pSector) : nullptr;
  return e ? &e->bichos : nullptr;
}
