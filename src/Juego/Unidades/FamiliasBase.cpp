#include "Juego/Unidades/FamiliasBase.h"

#include "Base/DebugTraceList.h"
#include "Utils/GrabaCarga.h"

int32_t Vista::Init(CMsb* /*pNodo*/, CBicho* pBicho) {
  Libera();
  m_iTipo = 0;
  m_pBicho = nullptr;
  if (!pBicho) return 1;
  m_pBicho = pBicho;
  m_bInicializado = true;
  return 0;
}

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
