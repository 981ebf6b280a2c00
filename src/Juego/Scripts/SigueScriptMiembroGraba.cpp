// The follower's saved form and debug text, and the script references saved games hold.
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

// Stores a script reference as a presence flag, a group flag, the group's name if there is one,
// and the script's index, and reads them back in that order. A null reference writes only the zero
// flag and loads as null with success. A reference whose group or index finds no script is logged,
// leaves pScript null and returns false.
bool GrabaCargaRefScript(bool bGraba, CStreamGrabacarga* pStream, const CScriptMiembro*& pScript, const char* szQue) {
  CCampoGrabacarga c(bGraba, pStream);
  const GrupoScript* pGrupoDe = bGraba && pScript ? pScript->m_pGrupo : nullptr;
  uint32_t uHay = bGraba && pScript ? 1u : 0u;
  c.U32(uHay);
  if (!c.Bien()) return false;
  if (!bGraba) pScript = nullptr;
  if (uHay == 0) return true;
  uint32_t uGrupo = pGrupoDe ? 1u : 0u;
  char szGrupo[32] = {};
  if (pGrupoDe) std::snprintf(szGrupo, sizeof szGrupo, "%s", pGrupoDe->GetNombre());
  int32_t iIndice = bGraba ? pScript->m_iIndice : -1;
  c.U32(uGrupo);
  if (!c.Bien() || (uGrupo && GrabaCargaString(bGraba ? 1 : 0, szGrupo, sizeof szGrupo, pStream) != 0)) return false;
  c.I32(iIndice);
  if (!c.Bien()) return false;
  if (bGraba) return true;
  // The name came from the stream, so a terminator is forced before the group search and the log
  // line read it as a string.
  szGrupo[sizeof szGrupo - 1] = '\0';
  GestorGruposScript* g = GestorGruposScript::Actual();
  GrupoScript* pGrupo = uGrupo && g ? g->BuscaGrupo(szGrupo, nullptr) : nullptr;
  pScript = pGrupo ? pGrupo->GetScript(iIndice) : nullptr;
  if (!pScript) GLOG("ERR: SigueScript: %s nombra el script %d del grupo %s, que no existe\n", szQue, iIndice, szGrupo);
  return pScript != nullptr;
}

// GrabaCargaSigueScript calls back here through the interface that grabacarga passes as this. A
// negative iMarco means the running script's set, any other value that frame's set; the index is
// not checked, so it must stay below MAX_PILA.
int32_t CSigueScriptMiembro::GrabaCargaVariables(bool bGraba, CStreamGrabacarga* pStream, int32_t iMarco,
                                                 const CScriptMiembro* pScript) {
  std::unique_ptr<CjtoVarScript>& pVars = iMarco < 0 ? m_pVariables : m_apVariablesMarco[size_t(iMarco)];
  if (bGraba) {
    // Loading reads a set for every call, so a missing one is written as an empty set to keep the
    // stream in step.
    if (!pVars) {
      CjtoVarScript vacio;
      vacio.InitVacio(nullptr);
      return vacio.grabacarga(true, pStream);
    }
    return pVars->grabacarga(true, pStream);
  }
  // A new set of the script's template, its values read over it; chained again to the group's.
  auto p = std::make_unique<CjtoVarScript>();
  const CjtoVarScript* pPlantilla = pScript ? pScript->GetVariables() : nullptr;
  if (pPlantilla) {
    if (p->CopiaPlantilla(*pPlantilla) != 0) return 1;
  } else {
    p->InitVacio(nullptr);
  }
  if (p->grabacarga(false, pStream) != 0) return 1;
  p->SetEnvolvente(pPlantilla ? pPlantilla->GetEnvolvente() : nullptr);
  // The old set is replaced only here, so each failed step above leaves it as it was.
  pVars = std::move(p);
  return 0;
}

// Saving first copies the member reference into m_d, the block that is written. Loading starts
// from Init and returns there on failure, so a bad save leaves a follower without a script instead
// of a half-read one.
int32_t CSigueScriptMiembro::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (bGraba) {
    m_d.bEstado = m_d.bMiembro = 1;
    std::memcpy(m_d.szMiembro, m_Miembro.m_szNombre, sizeof m_d.szMiembro);
    m_d.iTipoMiembro = m_Miembro.m_iTipo;
    return GrabaCargaSigueScript(true, pStream, m_d, this);
  }
  Init();
  if (GrabaCargaSigueScript(false, pStream, m_d, this) != 0) {
    Init();
    return 1;
  }
  // A loaded line must be one of the loaded script's, and every frame's of its own.
  const auto LineaValida = [](const CScriptMiembro* s, int32_t i) { return !s || (i >= -1 && i < s->GetNumLineas()); };
  // A script of 5 lines accepts -1 to 4, where -1 is the start value before any line; without a
  // script the line is not checked.
  bool bBien = LineaValida(m_d.pScript, m_d.iLinea);
  for (int32_t i = 0; i < m_d.iProfundidad; ++i) bBien = bBien && LineaValida(m_d.aMarcos[i].pScript, m_d.aMarcos[i].iLinea);
  if (!bBien) {
    GLOG("ERR: SigueScript: la linea guardada %d no es del script %s\n", m_d.iLinea, GetNombreScript());
    Init();
    return 1;
  }
  // A save without a member gives an empty name, for which PostCarga tries no lookup.
  CopiaCortada(m_Miembro.m_szNombre, sizeof m_Miembro.m_szNombre, m_d.bMiembro ? m_d.szMiembro : "");
  m_Miembro.m_iTipo = m_d.bMiembro ? m_d.iTipoMiembro : RefMiembro::SIN_RESOLVER;
  if (!m_pVariables) {
    m_pVariables = std::make_unique<CjtoVarScript>();
    m_pVariables->InitVacio(nullptr);
  }
  return 0;
}

// Second step of a load: grabacarga restores only the member's name and type, and the object is
// looked up here if it is not yet known. The variable sets of the running script and of the
// stacked frames follow.
void CSigueScriptMiembro::PostCarga() {
  if (!m_Miembro.Objeto() && m_Miembro.m_szNombre[0]) m_Miembro.Resuelve();
  if (m_pVariables) m_pVariables->PostCarga();
  for (auto& p : m_apVariablesMarco)
    if (p) p->PostCarga();
}

// ---- Debug text ----

namespace {

// Keeps s at uMax - 1 characters or fewer, leaving room for the terminator. With uMax 10 and 7
// characters in s, a 5-character text adds only its first 2.
void AnadeTextoSigue(std::string& s, size_t uMax, const std::string& mas) {
  if (s.size() + 1 < uMax) s += mas.substr(0, uMax - 1 - s.size());
}

}  // namespace

void CSigueScriptMiembro::DebugInfo(char* szTexto, size_t uTam) const {
  if (!szTexto || uTam == 0) return;
  char szFlags[512];
  TextoFlagsReactividad(m_d.uFlagsReactividad, szFlags, sizeof szFlags, true);
  char sz[1024];
  std::snprintf(sz, sizeof sz,
                "SIGUE_SCRIPT: Script: %s\nLinea: %d  IdLanzamiento: %d\nIsAtEnd: %s  Contador: %d\nLinRecont: %d    "
                "ActLinRecontCadaLin: %s\nPosRecont: %s\nFlagsReactividad: %s",
                m_d.pScript ? m_d.pScript->GetNombre() : "NINGUNO", m_d.iLinea, m_d.iIdLanzamiento,
                m_d.bAlFinal ? "SI" : "NO", m_d.iContador, m_d.iLinRecont, m_d.bActLinRecontCadaLin ? "SI" : "NO",
                m_d.pPosRecont ? m_d.pPosRecont->m_szNombre : "<NINGUNA>", szFlags);
  std::string s;
  AnadeTextoSigue(s, uTam, sz);
  if (m_d.iProfundidad > 0) {
    AnadeTextoSigue(s, uTam, "PILA SCRIPT: \n");
    for (int32_t i = 0; i < m_d.iProfundidad; ++i) {
      std::snprintf(sz, sizeof sz, "sc: %s, nl: %d\n", NombreScriptONinguno(m_d.aMarcos[i].pScript), m_d.aMarcos[i].iLinea);
      AnadeTextoSigue(s, uTam, sz);
    }
  }
  char szEstado[512];
  m_d.estado.DebugInfo(szEstado, sizeof szEstado);
  AnadeTextoSigue(s, uTam, std::string("SIGUE_SCRIPT:") + szEstado);
  if (m_pVariables) {
    char szVars[2048];
    m_pVariables->DebugInfo(szVars, sizeof szVars);
    AnadeTextoSigue(s, uTam, szVars);
  }
  // The text goes through "%s" because script and variable names may hold percent signs.
  std::snprintf(szTexto, uTam, "%s", s.c_str());
}
