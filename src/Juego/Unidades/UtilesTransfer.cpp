/*
 * Resolves mission data and points to sectors of a scenario's map, and saves or reads lists of
 * units. LeeDestino turns the scenario name into an index first and then lets SectorDeEscenario
 * find the point. Without a world or a map the lookups give no sector.
 */
#include "Juego/Unidades/UtilesTransfer.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/GrabaCarga.h"

uint32_t CodigoCuatroLetras(const char* sz) {
  uint32_t u = 0;
  bool bFin = !sz;
  for (int i = 0; i < 4; ++i) {
    if (!bFin && sz[i] == '\0') bFin = true;
    // Once the text ends, zeros are shifted in and sz is read no further: "AB" gives 0x41420000.
    u = (u << 8) | (bFin ? 0u : static_cast<uint8_t>(sz[i]));
  }
  return u;
}

CSector* SectorDeEscenario(int32_t iEscenario, const TVector3& v) {
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  if (!pMapa) return nullptr;
  CSector* p = pMapa->GetSector(v.x, v.y, v.z);
  return p ? p : pMapa->GetSector2D(v.x, v.y);
}

bool LeeDestino(const CMsb& pos, const char* szDueno, TVector3& v, CSector*& pSector, int32_t& iEscenario,
                uint8_t& bTiene) {
  pos.GetVector3Def("XYZ", v, 0, 0, 0);
  char szEsc[32];
  pos.GetStringDef("ESC", szEsc, sizeof szEsc, "");
  const int32_t i = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  if (i < 0) {
    GLOG("ERR: El transfer %s tiene un escenario de destino desconocido (%s)\n", szDueno ? szDueno : "", szEsc);
    bTiene = 0;
    pSector = nullptr;
    return false;
  }
  iEscenario = i;
  // The sector may be null when the map has none at the point, and the destination still counts as
  // set.
  pSector = SectorDeEscenario(i, v);
  bTiene = 1;
  return true;
}

CSector* BuscaSectorDesdeBicho(const IBicho& bicho, const TVector3& v) {
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(bicho.m_iEscenario) : nullptr;
  if (!pMapa) return nullptr;
  return pMapa->BuscaSectorDesde(bicho.m_Pos.vPos, v.x, v.y, v.z, bicho.m_Pos.pSector);
}

int32_t GrabaCargaListaBichos(bool bGraba, std::vector<CBicho*>& l, CStreamGrabacarga* pStream) {
  uint32_t n = static_cast<uint32_t>(l.size());
  if (GrabaCargaCampo(pStream, bGraba, &n, 4) != 0) return 1;
  if (!bGraba) {
    // A unit reference takes at least its 4-byte length.
    if (n > pStream->DameRestantes() / 4) {
      GLOG("ERR: Lista de %u bichos mayor que los datos que quedan\n", n);
      return 1;
    }
    l.assign(n, nullptr);
  }
  for (CBicho*& p : l)
    if (GrabaCargaBicho(bGraba, &p, pStream) != 0) return 1;
  return 0;
}
