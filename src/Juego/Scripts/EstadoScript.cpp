// The script state's texts: they name the member scripts, which live at this rank.
#include <cstdio>

#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Unidades/SigueScript.h"

namespace {

// An attitude's value is its index here, so the order of the names must follow the enum. An
// attitude added without its name would leave a null pointer at the end.
constexpr const char* kActitudes[CEstadoScript::NUM_ACTITUDES] = {
    "TAS_DISPARANDO_APOSTADO", "TAS_ESPERANDO_PARA_APOSTARSE", "TAS_CORRIENDO_Y_DISPARANDO", "TAS_ACERCANDO",
    "TAS_APOSTADO",            "TAS_CORRIENDO",                "TAS_ANDANDO_TRANQUILO",      "TAS_TUMBADO_ASUSTADO",
    "TAS_DISPARANDO",          "TAS_RESERVA"};

}  // namespace

// The undefined value is tested before the range, so it keeps its own name even if it lies outside
// the table. The result is never null and can go straight to a %s.
const char* NombreActitudScript(int32_t eActitud) {
  if (eActitud == CEstadoScript::TAS_INDEFINIDO) return "TAS_INDEFINIDO";
  return eActitud >= 0 && eActitud < CEstadoScript::NUM_ACTITUDES ? kActitudes[eActitud] : "--DESCONOCIDO--";
}

// Text longer than uTam is cut, with its end mark kept.
void CEstadoScript::DebugInfo(char* szTexto, size_t uTam) const {
  if (!szTexto || uTam == 0) return;
  std::snprintf(szTexto, uTam,
                "STSCRIPT: ScriptAct: %s   idLanz: %d\nScriptFinal.: %s idLanz %d   Disponible: %s\nActitud Script: %s\n",
                NombreScriptONinguno(m_pScriptActual), m_iIdLanzActual, NombreScriptONinguno(m_pScriptFinal),
                m_iIdLanzFinal, m_bSigue ? "SI" : "NO", NombreActitudScript(m_eActitud));
}
