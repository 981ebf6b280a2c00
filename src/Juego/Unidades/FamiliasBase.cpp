/*
 * Saves the base filter through a local byte, so a failed read leaves the flag as it was, and
 * writes its fixed debug entry.
 */
#include "Juego/Unidades/FamiliasBase.h"

#include "Base/DebugTraceList.h"
#include "Utils/GrabaCarga.h"

int32_t FiltroAnimador::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  uint8_t b = m_bInicializado ? 1 : 0;
  if (GrabaCargaCampo(pStream, bGraba, &b, 1) != 0) return 1;
  if (!bGraba) m_bInicializado = b != 0;
  return 0;
}

bool FiltroAnimador::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  pTraza->AddEntry("FiltroAnimador base: ", "GENERAL", "\n");
  return true;
}
