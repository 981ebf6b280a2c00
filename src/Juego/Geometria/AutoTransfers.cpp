#include "Juego/Geometria/AutoTransfers.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

int32_t Trunca(float f) { return det::to_int32(f); }

// The sector at the point, else the one under it after the warning; null after the error.
CSector* BuscaSector(CMapaSectores* pMapa, const TVector3& v, const char* szQue) {
  if (CSector* p = pMapa->GetSector(v.x, v.y, v.z)) return p;
  GLOG("WAR: [AutoTransfers] FindSector3D() devolvi\xF3 NULL buscando sector de %s (%d %d %d). Usando FindSector().\n",
       szQue, Trunca(v.x), Trunca(v.y), Trunca(v.z));
  if (CSector* p = pMapa->GetSector2D(v.x, v.y)) return p;
  if (std::strcmp(szQue, "origen") == 0)
    GLOG("ERR: [AutoTransfers] Sector de origen no encontrado en (%d %d %d)\n", Trunca(v.x), Trunca(v.y), Trunca(v.z));
  else
    GLOG("ERR: [AutoTransfers] Sector destino no encontrado en (%d %d %d)\n", Trunca(v.x), Trunca(v.y), Trunca(v.z));
  return nullptr;
}

}  // namespace

void CAutoTransfers::Libera() {
  for (auto* n = m_lTransfers.Primero(); n; n = m_lTransfers.Siguiente(n)) delete n->m_Elemento;
  m_lTransfers.Vacia();
  m_bInicializado = 0;
}

int32_t CAutoTransfers::Init(const CMsb* pLista) {
  Libera();
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) LeeEntrada(pLista->GetIndexed(i));
  for (auto* n = m_lTransfers.Primero(); n; n = m_lTransfers.Siguiente(n))
    if (n->m_Elemento->pDestino->EsAutoTransfer())
      GLOG("ERR: El sector auto-transfer %d tiene como destino otro sector auto-transfer. Eso no est\xE1 permitido\n",
           int(n->m_Elemento->pOrigen->m_nIndice));
  m_bInicializado = 1;
  return 0;
}

void CAutoTransfers::LeeEntrada(const CMsb* pEntrada) {
  const CMsb* pEsc = pEntrada ? pEntrada->GetTagged("ESC") : nullptr;
  if (!pEsc || !g_pMundo) {
    GLOG("ERR: [AutoTransfers] Entrada sin ESC: se descarta\n");
    return;
  }
  char szEsc[64] = {};
  pEsc->GetString(szEsc, sizeof szEsc);
  const bool bAntiguo = std::strlen(szEsc) <= 2;
  CMapaSectores* pMapa = nullptr;
  if (bAntiguo) {
    GLOG("WAR: \xA1\xA1\xA1" "A\xFA" "n hay autotransfers antiguos!!!\n");
    pMapa = g_pMundo->GetMapaSectores(pEsc->GetInt());
  } else {
    pMapa = g_pMundo->GetMapaSectoresPorNombre(szEsc);
  }
  if (!pMapa) return;
  TVector3 vPos{0, 0, 0};
  pEntrada->GetVector3Def("POS", vPos, 0, 0, 0);
  CSector* pOrigen = BuscaSector(pMapa, vPos, "origen");
  if (!pOrigen) return;
  g_pMundo->m_CambiosSectores.PonFlags(pOrigen, SECTOR_AUTOTRANSFER);
  int32_t iEscDest = -1;
  if (bAntiguo) {
    iEscDest = pEntrada->GetIntDef("ESCDEST", -1);
  } else {
    char szDest[64] = {};
    pEntrada->GetStringDef("ESCDEST", szDest, sizeof szDest, "");
    iEscDest = g_pMundo->GetIndiceEscenario(szDest);
  }
  CMapaSectores* pMapaDest = iEscDest >= 0 ? g_pMundo->GetMapaSectores(iEscDest) : nullptr;
  if (!pMapaDest) return;
  TAutoTransfer t;
  t.pOrigen = pOrigen;
  t.iEscDest = iEscDest;
  pEntrada->GetVector3Def("POSDEST", t.vPosDest, 0, 0, 0);
  t.pDestino = BuscaSector(pMapaDest, t.vPosDest, "destino");
  t.aAngDest = static_cast<int32_t>(det::angle_from_degrees(pEntrada->GetFloatDef("ANGDEST", 0.0f)));
  if (!t.pDestino) return;
  auto* p = new TAutoTransfer(t);
  if (!m_lTransfers.Anade(p)) delete p;
}

const TAutoTransfer* CAutoTransfers::BuscaDeSector(const CSector* pSector) const {
  for (auto* n = m_lTransfers.Primero(); n; n = m_lTransfers.Siguiente(n))
    if (n->m_Elemento->pOrigen == pSector) return n->m_Elemento;
  return nullptr;
}
