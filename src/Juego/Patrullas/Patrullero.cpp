// STAND-IN(subsystem 20): see Patrullero.h.
#include "Juego/Patrullas/Patrullero.h"

#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"

int32_t CPatrullero::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  if (r != 0) return r;
  return m_Gestor.Init(pMsb);
}

int32_t CPatrullero::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  return m_Gestor.SetBicho(pBicho);
}

void CPatrullero::Desliga() {
  m_Gestor.Termina();
  CComportamiento::Desliga();
}

void CPatrullero::PostInit() {
  if (!m_Gestor.TienePatrullaje()) {
    GLOG("WAR: %s: No se ha definido patrullaje.\n", m_pBicho ? m_pBicho->m_szToken : "?");
    return;
  }
  m_Gestor.PreparaRutaPorDefecto();
  m_Gestor.SiguePatrullaje();
}

void CPatrullero::Run() {
  if (m_bActivo && m_pBicho) m_Gestor.Run();
}

void CPatrullero::DebugInfo(DebugTraceList* pTraza) {
  CComportamiento::DebugInfo(pTraza);
  m_Gestor.DebugInfo(pTraza);
}

int32_t CPatrullero::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) return 1;
  return m_Gestor.grabacarga(pStream, bGraba);
}
