/*
 * Tests facts about one unit for the mission rules: the sector it is in, its death, the zone it
 * stands in, or the unit that holds it. InitPropio only reads tokens and places from the record;
 * the unit pointers stay null until ResuelveReferencias, or ResuelveReferenciasPostCarga after a
 * load, looks the tokens up in the world. Evalua then writes 0 or 1 into m_bUltimoResultado. The
 * set-up methods return 0 for success and 1 for failure.
 */
#include "Juego/Intendencia/CondicionesBicho.h"

#include <algorithm>
#include <iterator>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/GestorVentanas/IBicho.h"

namespace {

IBicho* BuscaBicho(const char* szToken) { return g_pMundo ? g_pMundo->GetBicho(szToken, false) : nullptr; }

void FaltaTag(const char* szTag) {
  GLOG("WAR: No Encontrado Tag: %s\n", szTag);
  GLOG("ERR: No Encontrado Tag: %s\n", szTag);
}

// A token key: 0, or 1 when missing (reported by the required getter).
int32_t LeeToken(const CMsb* p, const char* szTag, char (&sz)[32]) {
  // Starting at 1 makes a null record count as a missing tag, since the getter that could clear it
  // is then not called.
  int32_t iFalta = 1;
  sz[0] = '\0';
  if (p) p->GetStringReq(szTag, sz, sizeof sz, &iFalta, "");
  return iFalta ? 1 : 0;
}

}  // namespace

int32_t LeeSectorIntendencia(const CMsb* pRegistro, CSector** ppSector) {
  *ppSector = nullptr;
  char szEsc[64] = "Desconocido";
  // ESC is tested before it is read, because the default name given to GetStringDef below would
  // hide its absence.
  if (!pRegistro || !pRegistro->GetTagged("ESC")) {
    GLOG("WAR: No Encontrado Tag: %s\n", "ESC");
    GLOG("No encuentro ESC (Escenario) \n");
    GLOG("ERR: No Encontrado Tag: %s\n", "ESC");
    return 1;
  }
  pRegistro->GetStringDef("ESC", szEsc, sizeof szEsc, "Desconocido");
  // A missing world or map prints nothing here: *ppSector stays null, the result is 1, and the
  // caller adds its own message.
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEsc) : nullptr;
  if (pMapa) {
    if (const CMsb* pXYZ = pRegistro->GetTagged("XYZ")) {
      TVector3 v{};
      pXYZ->ToVector3(v);
      *ppSector = pMapa->GetSector(v.x, v.y, v.z);
    } else if (const CMsb* pNombre = pRegistro->GetTagged("NOMBRE")) {
      *ppSector = pNombre->GetStringPtr() ? pMapa->BuscaSectorPorNombre(pNombre->GetStringPtr()) : nullptr;
    }
  }
  return *ppSector ? 0 : 1;
}

int32_t CondicionDeBicho::ResuelveBicho() {
  m_pBicho = BuscaBicho(m_szBicho);
  if (m_pBicho) return 0;
  GLOG("ERR: BICHO NO ENCONTRADO EN UNA CONDICION DE INTENDENCIA\n");
  return 1;
}

int32_t CondicionDeBicho::LeeBicho(const CMsb* pRegistro) {
  // Drops the unit of an earlier initialisation; the token read here is only turned into a pointer
  // by ResuelveBicho.
  m_pBicho = nullptr;
  return LeeToken(pRegistro, "BICHO", m_szBicho);
}

int32_t CondBichoEnSector::InitPropio(const CMsb* pRegistro) {
  m_pSector = nullptr;
  std::fill(std::begin(m_aEstado), std::end(m_aEstado), uint8_t(0));
  // This exit also covers a null record, which LeeBicho counts as missing, so pRegistro can be
  // used unchecked below.
  if (LeeBicho(pRegistro)) return 1;
  const CMsb* pSector = pRegistro->GetTagged("SECTOR");
  if (!pSector) {
    FaltaTag("SECTOR");
    return 1;
  }
  if (LeeSectorIntendencia(pSector, &m_pSector) == 0) return 0;
  GLOG("ERR: sector no encontrado en una condicion de intendencia de bicho en sector\n");
  return 1;
}

void CondBichoEnSector::Evalua() {
  const CSector* s = m_pBicho ? m_pBicho->m_Pos.pSector : nullptr;
  m_bUltimoResultado = s && m_pSector && s->m_nIndice == m_pSector->m_nIndice ? 1 : 0;
}

void CondBichoMuerto::Evalua() { m_bUltimoResultado = m_pBicho && (m_pBicho->m_uFlagsBicho & FL_BICHO_MUERTO) ? 1 : 0; }

int32_t CondBichoEnZona::InitPropio(const CMsb* pRegistro) {
  m_iZona = -1;
  if (LeeBicho(pRegistro)) return 1;
  const CMsb* pZona = pRegistro->GetTagged("ZONA");
  if (!pZona || !pZona->GetStringPtr()) {
    GLOG("WAR: No Encontrado Tag: %s\n", "ZONA");
    GLOG("ERR: falta el par\xE1metro ZONA en CondBichoEnZona.\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "ZONA");
    return 1;
  }
  CIntendencia* p = IntendenciaActiva();
  // The zone's name is turned into an index once, here, so the active logic must already have its
  // zones; without them the index stays -1 and the condition fails to initialise.
  m_iZona = p && p->GetZonas() ? p->GetZonas()->BuscaZona(pZona->GetStringPtr(), false) : -1;
  if (m_iZona >= 0) return 0;
  GLOG("ERR: no se ha encontrado la zona:%s en una condici\xF3n de intendencia\n", pZona->GetStringPtr());
  return 1;
}

void CondBichoEnZona::Evalua() {
  CIntendencia* p = IntendenciaActiva();
  m_bUltimoResultado = p && p->GetZonas() && p->GetZonas()->BichoEnZona(m_pBicho, m_iZona) ? 1 : 0;
}

int32_t CondBichoEnBicho::InitPropio(const CMsb* pRegistro) {
  m_pBichoGrande = nullptr;
  const int32_t r = LeeBicho(pRegistro);
  // Both tokens are read before the results are joined, so a record lacking both tags gets both
  // reported.
  return LeeToken(pRegistro, "BICHO_GRANDE", m_szBichoGrande) | r;
}

void CondBichoEnBicho::Evalua() {
  m_bUltimoResultado = m_pBicho && m_pBichoGrande && m_pBicho->m_pContenidoEn == m_pBichoGrande ? 1 : 0;
}

int32_t CondBichoEnBicho::ResuelveGrande(const char* szError) {
  m_pBichoGrande = BuscaBicho(m_szBichoGrande);
  if (m_pBichoGrande) return 0;
  GLOG("%s", szError);
  return 1;
}

int32_t CondBichoEnBicho::ResuelveReferencias() {
  const int32_t iRet = ResuelveBicho();
  // The second search runs even when the first failed, so each missing unit gets its own message;
  // the result is 1 if either is missing.
  return ResuelveGrande("ERR: BICHO GRANDE NO ENCONTRADO EN UNA CONDICION DE INTENDENCIA DE BICHO EN BICHO\n") | iRet;
}

int32_t CondBichoEnBicho::ResuelveReferenciasPostCarga() {
  const int32_t iRet = ResuelveBicho();
  return ResuelveGrande("ERR: BICHO GRANDE NO ENCONTRADO EN UNA CONDICION DE BICHO EN BICHO DE INTENDENCIA\n") | iRet;
}
