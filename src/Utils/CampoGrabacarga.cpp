/*
 * Moves a presence word either way through U32; a refusal clears m_bBien, which stops later
 * transfers.
 */
#include "Utils/CampoGrabacarga.h"

#include "Base/Log.h"

bool CCampoGrabacarga::Presencia(bool& bHay, const char* szRegistro, const char* szQue) {
  uint32_t u = bHay ? 1u : 0u;
  U32(u);
  if (!m_bBien) {
    GLOG("ERR: %s: falta la palabra de presencia de %s\n", szRegistro, szQue);
    return false;
  }
  // Can only happen on reading, as writing sends 0 or 1.
  if (u > 1) {
    GLOG("ERR: %s: palabra de presencia %u de %s\n", szRegistro, u, szQue);
    m_bBien = false;
    return false;
  }
  bHay = u == 1;
  return true;
}
