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
#include "Utils/StreamGrabacarga.h"

namespace {

// A predefined position by its name; on load an empty name is none and a name the world's bank
// does not hold refuses the record.
bool PosPredefPorNombre(bool bGraba, IPosicionPredefinida*& pPos, CStreamGrabacarga* pStream) {
  // The zeroed buffer makes a null position save as an empty token, which the load branch below
  // reads back as none.
  char sz[TAM_TOKEN] = {};
  if (bGraba && pPos) std::snprintf(sz, sizeof sz, "%s", pPos->m_szNombre);
  if (GrabaCargaToken(bGraba ? 1 : 0, sz, pStream) != 0) return false;
  if (bGraba) return true;
  pPos = nullptr;
  if (!sz[0]) return true;
  CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  // The lookup needs the current world and its bank in place before a follower loads; without
  // them, a non-empty name refuses the record.
  pPos = pBanco ? pBanco->BuscaLista(sz) : nullptr;
  if (!pPos) GLOG("ERR: SigueScript: no hay posicion predefinida %s\n", sz);
  return pPos != nullptr;
}

// A variable set's head (initialised byte, three bytes of padding, variable count) of a follower
// that keeps no variables: a stored variable refuses the record, since nothing declares it.
bool VariablesSinScript(CCampoGrabacarga& c, uint8_t& bIniciadas, int32_t& nVariables) {
  // Padding passes through a zeroed scratch buffer, so saves write zeros and loads drop whatever
  // was stored.
  uint8_t relleno[3] = {};
  c.Byte(bIniciadas);
  c.Bytes(relleno, 3);
  c.I32(nVariables);
  if (!c.Bien()) return false;
  if (nVariables == 0) return true;
  GLOG("ERR: SigueScript: %d variables sin script que las declare en la partida guardada\n", nVariables);
  return false;
}

// Handles one variable set: iMarco is -1 for the follower's own set and the frame index for a
// stacked one. With pVariables the whole job is delegated, and 0 from it means success.
bool Variables(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* p, IVariablesSigueScript* pVariables,
               int32_t iMarco, const CScriptMiembro* pScript, TSigueScriptGrabado& d) {
  if (pVariables) return pVariables->GrabaCargaVariables(bGraba, p, iMarco, pScript) == 0;
  // A frame's head has no place in the record, so it is saved as initialised with no variables,
  // and on load its flag is dropped once the count has proved to be zero.
  uint8_t bIniciadas = 1;
  int32_t nVariables = 0;
  return iMarco < 0 ? VariablesSinScript(c, d.bVariablesIniciadas, d.nVariables)
                    : VariablesSinScript(c, bIniciadas, nVariables);
}

}  // namespace

// Returns 0 on success and 1 on failure. The final script is not touched if the current one fails.
int32_t CEstadoScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  const bool bOk = GrabaCargaRefScript(bGraba, pStream, m_pScriptActual, "el estado de script (script actual)") &&
                   GrabaCargaRefScript(bGraba, pStream, m_pScriptFinal, "el estado de script (script final)");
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
  // The flag, its padding and three integers make 16 bytes ahead of the script references;
  // checking here keeps the references from being handled after a failed field.
  if (!c.Bien()) return 1;
  return grabacarga(bGraba, pStream);
}

// One pass serves both directions, so the order of the calls is the saved layout and any
// reordering makes existing saves unreadable. Returns 0 on success; after a failed load, d may be
// partly filled.
int32_t GrabaCargaSigueScript(bool bGraba, CStreamGrabacarga* p, TSigueScriptGrabado& d,
                              IVariablesSigueScript* pVariables) {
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
  // The order of this list is the order of the fields in the stream.
  for (int32_t* q : {&d.iLinea, &d.iIdLanzamiento, &d.iProfundidad, &d.iVarPosRecont, &d.iVarEtiqRecont,
                     &d.iLinRecont, &d.iContador})
    c.I32(*q);
  if (!c.Bien()) return 1;
  // This must precede the frame loop, because the depth just read indexes aMarcos. A depth equal
  // to MAX_MARCOS is still valid.
  if (d.iProfundidad < 0 || d.iProfundidad > TSigueScriptGrabado::MAX_MARCOS) {
    GLOG("ERR: SigueScript: %d marcos en la pila del seguidor de script; caben %d\n", d.iProfundidad,
         TSigueScriptGrabado::MAX_MARCOS);
    return 1;
  }
  // Each frame takes at least its 16 bytes.
  if (!bGraba && size_t(d.iProfundidad) * 16u > p->DameRestantes()) {
    GLOG("ERR: SigueScript: %d marcos en la pila y solo quedan %zu bytes\n", d.iProfundidad, p->DameRestantes());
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
    // The frame's script is resolved before its variables, since Variables receives m.pScript.
    if (!c.Bien() || !PosPredefPorNombre(bGraba, m.pPosRecont, p) ||
        !GrabaCargaRefScript(bGraba, p, m.pScript, "un marco del seguidor de script") ||
        !Variables(c, bGraba, p, pVariables, i, m.pScript, d))
      return 1;
  }
  if (!GrabaCargaRefScript(bGraba, p, d.pScript, "el seguidor de script")) return 1;
  // The flag travels as 32 bits, and on load any non-zero value becomes 1.
  uint32_t uEstado = d.bEstado ? 1u : 0u;
  c.U32(uEstado);
  if (!c.Bien()) return 1;
  d.bEstado = uEstado ? 1 : 0;
  // The state record is in the stream only when its flag is set, so the flag has to come first.
  if (d.bEstado && d.estado.grabacargaCompleto(bGraba, p) != 0) return 1;
  uint32_t uMiembro = d.bMiembro ? 1u : 0u;
  c.U32(uMiembro);
  if (!c.Bien()) return 1;
  d.bMiembro = uMiembro ? 1 : 0;
  if (d.bMiembro) {
    c.Bytes(d.szMiembro, sizeof d.szMiembro);
    // Loaded bytes may lack a terminator, and the error message below prints the name as text.
    d.szMiembro[sizeof d.szMiembro - 1] = '\0';
    c.I32(d.iTipoMiembro);
    // The type is judged only after a good read; a failed one falls through to the check after
    // this block.
    if (c.Bien() && (d.iTipoMiembro < -1 || d.iTipoMiembro > 1)) {
      GLOG("ERR: SigueScript: el miembro %s tiene el tipo %d\n", d.szMiembro, d.iTipoMiembro);
      return 1;
    }
  }
  if (!c.Bien() || !Variables(c, bGraba, p, pVariables, -1, d.pScript, d)) return 1;
  return 0;
}

int32_t CSigueScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  TSigueScriptGrabado d;
  return GrabaCargaSigueScript(bGraba, pStream, d);
}
