/*
 * Turns the mission's transfer list into owned records that join an origin sector to a destination
 * scenario, position, sector and angle, and saves or reloads those records. Init and a load both
 * start from an empty list and set the initialised mark as their last step. Entries go one by one
 * through LeeEntrada, which needs g_pMundo with its sector maps in place and drops an entry it
 * cannot resolve without stopping the rest. BuscaDeSector then scans the records by origin.
 */
#include "Juego/Geometria/AutoTransfers.h"

#include <cstring>
#include <memory>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

int32_t Trunca(float f) { return det::to_int32(f); }

// The sector at the point, else the one under it after the warning; null after the error.
CSector* BuscaSector(CMapaSectores* pMapa, const TVector3& v, const char* szQue) {
  // The 3D lookup goes first because the fallback ignores z and cannot tell stacked floors apart.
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

// A saved record: two sector references of 8 bytes, then scenario, position and angle.
constexpr size_t TAM_REGISTRO_GUARDADO = 8 + 8 + 20;

// One routine serves both directions, so the order of the fields here is the stored format. Only a
// load demands both sectors.
bool GrabaCargaRegistro(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream, TAutoTransfer& t) {
  if (GrabaCargaSector(bGraba, &t.pOrigen, pStream) != 0 || GrabaCargaSector(bGraba, &t.pDestino, pStream) != 0)
    return false;
  c.I32(t.iEscDest);
  c.Vector(t.vPosDest);
  c.I32(t.aAngDest);
  return c.Bien() && (bGraba || (t.pOrigen && t.pDestino));
}

}  // namespace

int32_t CAutoTransfers::GrabaCargaRegistros(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  int32_t n = bGraba ? m_lTransfers.Num() : 0;
  c.I32(n);
  if (bGraba) {
    for (auto* nodo = m_lTransfers.Primero(); c.Bien() && nodo; nodo = m_lTransfers.Siguiente(nodo))
      if (!GrabaCargaRegistro(c, true, pStream, *nodo->m_Elemento)) return 1;
    return c.Bien() ? 0 : 1;
  }
  Libera();
  // The sign is tested before the cast and the product is taken in 64 bits, so a huge count cannot
  // wrap. Ten records need 360 bytes; with 359 left the load is refused before any record is
  // allocated.
  if (!c.Bien() || n < 0 || uint64_t(n) * TAM_REGISTRO_GUARDADO > c.Restantes()) {
    GLOG("ERR: [AutoTransfers] registros guardados: cuenta %d fuera de lo que queda\n", n);
    return 1;
  }
  for (int32_t i = 0; i < n; ++i) {
    auto t = std::make_unique<TAutoTransfer>();
    if (!GrabaCargaRegistro(c, false, pStream, *t)) {
      GLOG("ERR: [AutoTransfers] registro guardado %d no valido\n", i);
      Libera();
      return 1;
    }
    if (!m_lTransfers.Anade(t.get())) {
      Libera();
      return 1;
    }
    // The list owns the record only once Anade has succeeded; until then t frees it on every exit.
    t.release();
  }
  m_bInicializado = 1;
  return 0;
}

void CAutoTransfers::Libera() {
  VaciaBorrando(m_lTransfers);
  m_bInicializado = 0;
}

int32_t CAutoTransfers::Init(const CMsb* pLista) {
  Libera();
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) LeeEntrada(pLista->GetIndexed(i));
  // Runs after all entries are read, because a later entry may mark the destination of an earlier
  // one. The record stays in the list; the check only logs.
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
  // A text of up to two characters, such as 7 or 12, is taken as a scenario index, anything longer
  // as a name. This choice, made from ESC, also decides how ESCDEST is read.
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
  // With two records for one origin, the first in the list wins.
  for (auto* n = m_lTransfers.Primero(); n; n = m_lTransfers.Siguiente(n))
    if (n->m_Elemento->pOrigen == pSector) return n->m_Elemento;
  return nullptr;
}
