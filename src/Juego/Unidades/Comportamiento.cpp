/*
 * Supplies the defaults a behaviour inherits: it becomes active without an owner, is bound once,
 * and saves both facts. Init and Reset drop the owner, so Liga has to follow them.
 */
#include "Juego/Unidades/Comportamiento.h"

#include "Base/DebugTraceList.h"
#include "Utils/GrabaCarga.h"

int32_t CComportamiento::Init(const CMsb* /*pMsb*/) {
  // Virtual, so a derived class shuts down its own state before the base marks it active again.
  Desactiva();
  m_bActivo = 1;
  m_pBicho = nullptr;
  return 0;
}

int32_t CComportamiento::Reset() {
  Desactiva();
  m_pBicho = nullptr;
  m_bActivo = 1;
  return 0;
}

int32_t CComportamiento::Liga(CBicho* pBicho) {
  if (m_pBicho) return 1;
  m_pBicho = pBicho;
  return 0;
}

void CComportamiento::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("COMPORTAMIENTO: ", "SIN DEBUG INFO", "SIN DEBUG INFO");
}

void CComportamiento::GetNombreIcono(char* szNombre) {
  if (szNombre) szNombre[0] = '\0';
}

bool CComportamiento::GetUsos(int32_t* piUsos, bool* pb) {
  if (piUsos) *piUsos = 0;
  if (pb) *pb = false;
  return false;
}

int32_t CComportamiento::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_pBicho = nullptr;
  if (GrabaCargaCampo(pStream, bGraba, &m_bActivo, 1) != 0) {
    m_bActivo = 0;
    return 1;
  }
  // An inactive behaviour's record ends after this byte, with the owner already cleared on
  // loading.
  if (!m_bActivo) return 0;
  // A unit that cannot be found reads as null: the owner is then lost.
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0 || (!bGraba && !m_pBicho)) {
    m_bActivo = 0;
    return 1;
  }
  return 0;
}
