/*
 * Turns a mission data node into a map position. It picks the node that holds the tags, reads the
 * scenario name and three coordinates, then asks the world for that scenario's sector map and the
 * map for the sector. Each stage needs the one before it.
 */
#include "Juego/Mundo/LeePosicion.h"

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/ServiciosGrabacarga.h"

int32_t LeePosicion(const CMsb* pNodo, TDescriptorPos* pPos, bool bDirecta, const char* szContexto, bool bInforma) {
  if (!pPos) return 1;
  // Cleared before the data is looked at, so later returns leave no stale point or sector.
  pPos->vPos = TVector3{0, 0, 0};
  pPos->pSector = nullptr;
  const char* szDe = szContexto ? szContexto : "";
  const CMsb* pPosicion = pNodo && !bDirecta ? pNodo->GetTagged("POS") : pNodo;
  if (!pPosicion) {
    if (!bInforma) return 0;
    GLOG("ERR: no hay posici\xF3n en %s\n", szDe);
    return 1;
  }
  // Only a missing node is optional; every other fault is logged.
  const CMsb* pEsc = pPosicion->GetTagged("ESC");
  // No return yet: the joint check below adds its own error line and gives 1, even when XYZ is
  // fine.
  if (!pEsc) {
    GLOG("WAR: No Encontrado Tag: %s\n", "ESC");
    GLOG("ERR: No hay escenario en una posici\xF3n de: %s\n", szDe);
    GLOG("ERR: No Encontrado Tag: %s\n", "ESC");
  }
  const CMsb* pXYZ = pPosicion->GetTagged("XYZ");
  if (!pEsc || !pXYZ || pXYZ->GetNumIndexed() != 3) {
    GLOG("ERR: error en las coordenadas xyz de una posici\xF3n de: %s\n", szDe);
    return 1;
  }
  pPos->vPos = TVector3{pXYZ->GetIndexed(0)->GetFloat(), pXYZ->GetIndexed(1)->GetFloat(), pXYZ->GetIndexed(2)->GetFloat()};
  char szEsc[64] = {};
  pEsc->GetString(szEsc, sizeof szEsc);
  // Without a world the index is -1 and ends in the same error as an unknown scenario.
  const int32_t iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  CMapaSectores* pMapa = g_pMundo && iEscenario >= 0 ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  if (!pMapa) {
    GLOG("ERR: no se ha encontrado el escenario: %s, en una posici\xF3n de: %s\n", szEsc, szDe);
    return 1;
  }
  pPos->pSector = pMapa->GetSector(pPos->vPos.x, pPos->vPos.y, pPos->vPos.z);
  if (!pPos->pSector) {
    GLOG("ERR: No se ha encontrado el sector en la posici\xF3n: (%d,%d,%d  ESC: %s ) de: %s:%s\n",
         det::to_int32(pPos->vPos.x), det::to_int32(pPos->vPos.y), det::to_int32(pPos->vPos.z), szEsc, szDe, "XYZ");
    return 1;
  }
  return 0;
}
