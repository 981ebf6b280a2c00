/*
 * Keeps a sight area linked to one chosen unit and lays it on the ground each tick. SetBicho links
 * the area first and stores the unit only if that worked, so a failure leaves nothing shown.
 * Actualiza checks the link again before it computes or draws.
 */
#include "Juego/Percepcion/IndicadorVista.h"

#include "EngineGrafico/Fondo3D.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/VisualizadorVista.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// The unit's standard sight when it is on, else null.
Vista* VistaActiva(CBicho* pBicho) {
  return pBicho && pBicho->GetVistaActiva() ? pBicho->m_pVista : nullptr;
}

}  // namespace

int32_t CIndicadorVista::Init() {
  Olvida();
  m_bPresente = 1;
  return 0;
}

IBicho* CIndicadorVista::GetBicho() const { return m_Bicho.Get(); }

void CIndicadorVista::Olvida() {
  m_Bicho.Suelta();
  m_Area.Libera();
}

void CIndicadorVista::SetBicho(IBicho* pNuevo) {
  auto* pBicho = dynamic_cast<CBicho*>(pNuevo);
  if (pBicho && pBicho == m_Bicho.Get()) return;
  Olvida();
  Vista* pVista = VistaActiva(pBicho);
  if (!pVista || m_Area.Liga(pVista) != 0) return;
  m_Bicho.Set(pBicho, pBicho->m_ListaRefs);
}

int32_t CIndicadorVista::GetIndiceEscenario() const {
  const CBicho* pBicho = m_Bicho.Get();
  return pBicho ? pBicho->GetEscenarioMirado() : -1;
}

bool CIndicadorVista::EscenarioDibujado() const {
  const GEFondo3D* pFondo = g_pMundo ? g_pMundo->GetFondo(GetIndiceEscenario()) : nullptr;
  return pFondo && pFondo->TieneRenderActivo();
}

void CIndicadorVista::Actualiza() {
  CBicho* pBicho = m_Bicho.Get();
  Vista* pVista = VistaActiva(pBicho);
  // A sight that was switched off or replaced ends the display for good; turning it on again shows
  // nothing until SetBicho is called.
  if (!pVista || pVista != m_Area.GetVista() || !m_Area.EstaLigada()) {
    Olvida();
    return;
  }
  if (!EscenarioDibujado()) return;
  m_Area.Calcula();
  CVisualizadorVista::CreaPegotes(m_Area, *pBicho);
}
