// The saved form of a script follower and of the script state record it shares with its unit.
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/SigueScript.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// A predefined position by its name; on load an empty name is none and a name the world's bank
// does not hold refuses the record.
bool PosPredefPorNombre(bool bGraba, IPosicionPredefinida*& pPos, CStreamGrabacarga* pStream) {
  char sz[TAM_TOKEN] = {};
  if (bGraba && pPos) std::snprintf(sz, sizeof sz, "%s", pPos->m_szNombre);
  if (GrabaCargaToken(bGraba ? 1 : 0, sz, pStream) != 0) return false;
  if (bGraba) return true;
  pPos = nullptr;
  if (!sz[0]) return true;
  CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  pPos = pBanco ? pBanco->BuscaLista(sz) : nullptr;
  if (!pPos) GLOG("ERR: SigueScript: no hay posicion predefinida %s\n", sz);
  return pPos != nullptr;
}

// A variable set's head (initialised byte, three bytes of padding, variable count) and its
// variables. Without a script nothing declares variables: a stored one refuses the record.
bool VariablesSinScript(CCampoGrabacarga& c, uint8_t& bIniciadas, int32_t& nVariables) {
  uint8_t relleno[3] = {};
  c.Byte(bIniciadas);
  c.Bytes(relleno, 3);
  c.I32(nVariables);
  if (!c.Bien()) return false;
  if (nVariables == 0) return true;
  GLOG("ERR: SigueScript: %d variables sin script que las declare en la partida guardada\n", nVariables);
  return false;
}

}  // namespace

bool GrabaCargaRefScript(bool bGraba, CStreamGrabacarga* pStream, const char* szQue) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t uHay = 0;
  c.U32(uHay);
  if (!c.Bien()) return false;
  if (uHay == 0) return true;
  // Read past the group and index so that the refusal names them.
  uint32_t uGrupo = 0;
  char szGrupo[32] = {};
  int32_t iIndice = -1;
  c.U32(uGrupo);
  if (!c.Bien() || (uGrupo && GrabaCargaString(0, szGrupo, sizeof szGrupo, pStream) != 0)) return false;
  c.I32(iIndice);
  if (!c.Bien()) return false;
  GLOG("ERR: SigueScript: %s nombra el script %d del grupo %s, que no existe\n", szQue, iIndice, szGrupo);
  return false;
}

int32_t CEstadoScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  const bool bOk = GrabaCargaRefScript(bGraba, pStream, "el estado de script (script actual)") &&
                   GrabaCargaRefScript(bGraba, pStream, "el estado de script (script final)");
  if (!bGraba) m_pScriptActual = m_pScriptFinal = nullptr;
  return bOk ? 0 : 1;
}

int32_t CEstadoScript::grabacargaCompleto(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t relleno[3] = {};
  c.Byte(m_bSigue);
  c.Bytes(relleno, 3);
  c.I32(m_iIdLanzFinal);
  c.I32(m_iIdLanzActual);
  c.I32(m_eActitud);
  if (!c.Bien()) return 1;
  return grabacarga(bGraba, pStream);
}

int32_t GrabaCargaSigueScript(bool bGraba, CStreamGrabacarga* p, TSigueScriptGrabado& d) {
  CCampoGrabacarga c(bGraba, p);
  uint8_t relleno[3] = {};
  c.Byte(d.bIniciado);
  c.Byte(d.bAlFinal);
  c.Byte(d.bActPosRecont);
  c.Byte(d.bActLinRecontTrasPos);
  c.Byte(d.bActLinRecontCadaLin);
  c.Bytes(relleno, 3);
  c.U32(d.uFlagsReactividad);
  c.U32(d.aAnguloMiembro);
  for (int32_t* q : {&d.iLinea, &d.iIdLanzamiento, &d.iProfundidad, &d.iVarPosRecont, &d.iVarEtiqRecont,
                     &d.iLinRecont, &d.iContador})
    c.I32(*q);
  if (!c.Bien()) return 1;
  if (d.iProfundidad < 0 || d.iProfundidad > TSigueScriptGrabado::MAX_MARCOS) {
    GLOG("ERR: SigueScript: %d marcos en la pila del seguidor de script; caben %d\n", d.iProfundidad,
         TSigueScriptGrabado::MAX_MARCOS);
    return 1;
  }
  if (!PosPredefPorNombre(bGraba, d.pPosRecont, p) || GrabaCargaPosicion(bGraba ? 1 : 0, &d.posMiembro, p) != 0)
    return 1;
  for (int32_t i = 0; i < d.iProfundidad; ++i) {
    TMarcoSigueScript& m = d.aMarcos[i];
    c.Byte(m.bAlFinal);
    c.Bytes(relleno, 3);
    c.I32(m.iLinea);
    c.I32(m.iLinRecont);
    c.U32(m.uFlagsReactividad);
    uint8_t bIniciadas = 1;
    int32_t nVariables = 0;
    if (!c.Bien() || !PosPredefPorNombre(bGraba, m.pPosRecont, p) ||
        !GrabaCargaRefScript(bGraba, p, "un marco del seguidor de script") ||
        !VariablesSinScript(c, bIniciadas, nVariables))
      return 1;
  }
  if (!GrabaCargaRefScript(bGraba, p, "el seguidor de script")) return 1;
  uint32_t uEstado = d.bEstado ? 1u : 0u;
  c.U32(uEstado);
  if (!c.Bien()) return 1;
  d.bEstado = uEstado ? 1 : 0;
  if (d.bEstado && d.estado.grabacargaCompleto(bGraba, p) != 0) return 1;
  uint32_t uMiembro = d.bMiembro ? 1u : 0u;
  c.U32(uMiembro);
  if (!c.Bien()) return 1;
  d.bMiembro = uMiembro ? 1 : 0;
  if (d.bMiembro) {
    c.Bytes(d.szMiembro, sizeof d.szMiembro);
    d.szMiembro[sizeof d.szMiembro - 1] = '\0';
    c.I32(d.iTipoMiembro);
  }
  if (!c.Bien() || !VariablesSinScript(c, d.bVariablesIniciadas, d.nVariables)) return 1;
  return 0;
}

int32_t CSigueScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  TSigueScriptGrabado d;
  return GrabaCargaSigueScript(bGraba, pStream, d);
}
