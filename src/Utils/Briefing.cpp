/*
 * Logs the name and fails, leaving m_bCargado false so that Run reports the end.
 */
#include "Utils/Briefing.h"

#include "Base/Log.h"

int32_t CBriefing::Carga(const char* szNombre) {
  m_bCargado = false;
  GLOG("ERR: Reproductor de briefings no disponible: %s\n", szNombre ? szNombre : "");
  return 1;
}
