/*
 * Logs the requested interlude and returns 1; a null name is logged as empty text.
 */
#include "Utils/Interludio.h"

#include "Base/Log.h"

int32_t CInterludio::Carga(const char* szNombre, int32_t iX, int32_t iY, int32_t /*iReservado*/) {
  m_bCargado = false;
  GLOG("ERR: Reproductor de interludios no disponible: %s (%d, %d)\n", szNombre ? szNombre : "", iX, iY);
  return 1;
}
