// The animator's side of its scenario: the scenario's shadow on the controller, normal or
// alternative as the unit walks in and out of the scenario's alternative-shadow zones.
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

// The running world's record of scenario i, or null.
const CEscenario* RegistroEscenario(int32_t i) {
  return g_pMundo ? dynamic_cast<const CEscenario*>(g_pMundo->GetEscenario(i)) : nullptr;
}

}  // namespace

void Animador::AplicaSombraEscenario() {
  if (!m_pCtrlAnim) return;
  if (const CEscenario* p = RegistroEscenario(m_iEscenario)) m_pCtrlAnim->SetSombraEscenario(p, m_bEnSombraAlternativa);
}

void Animador::ActualizaEscenario(CSector* pSector) {
  if (!pSector || !m_pCtrlAnim) return;
  const bool bEnZona = pSector->EnZonaSombraAlternativa();
  if (bEnZona == m_bEnSombraAlternativa) return;
  const CEscenario* p = RegistroEscenario(pSector->GetIndiceEscenario());
  if (bEnZona)
    m_pCtrlAnim->SetColorSombraAlternativaEscenario(p);
  else
    m_pCtrlAnim->SetColorSombraEscenario(p);
  m_bEnSombraAlternativa = bEnZona;
}

void Animador::CambiaEscenario(int32_t iEscenario, CSector* pSector) {
  if (iEscenario == m_iEscenario) return;
  // The index is kept even without scenario records or scenes: only the shadow needs a record (a
  // null one changes nothing).
  MueveAEscena(iEscenario);
  if (m_pCtrlAnim)
    m_pCtrlAnim->SetSombraEscenario(RegistroEscenario(iEscenario), pSector && pSector->EnZonaSombraAlternativa());
}
