#include "GestionAplicacion/Tutorial/ScriptTutorial.h"

#include "Base/Log.h"

int32_t ScriptTutorial::Carga(const char* szNombre) {
  Libera();
  GLOG("ERR: Scripts de tutorial no disponibles: DATA\\BRIEFING\\%s\n", szNombre ? szNombre : "");
  return 1;
}

void ScriptTutorial::Libera() {
  m_bCargado = m_bControl = m_bTerminado = false;
  m_szBriefing.clear();
}
