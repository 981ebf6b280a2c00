// The world's operations on the witness marker and the shown-sight selector.
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Mundo/Testigo.h"

// Moves the display between two rivals, the witness marker and the sight fixed on a unit: showing
// the witness turns the selector off, and fixing a unit hides the witness. Both objects are
// optional, and a call for a missing one does nothing. CMundo::Run later passes the witness's
// choice to the selector.
void CMundo::MuestraTestigo(const TVector3& vPos, CSector* pSector) {
  if (m_pTestigo) {
    m_pTestigo->Muestra();
    m_pTestigo->Mueve(vPos, pSector);
  }
  if (m_pSeleccionVista) m_pSeleccionVista->Apaga();
}

void CMundo::AnadeCandidatoTestigo(IBicho* pBicho) {
  if (m_pTestigo) m_pTestigo->AnadeCandidato(pBicho);
}

void CMundo::MuestraVistaDe(IBicho* pBicho) {
  if (m_pTestigo) m_pTestigo->Oculta();
  if (m_pSeleccionVista) m_pSeleccionVista->Fija(pBicho, 1);
}

// The witness is hidden whatever FijaSiPrioridad then does with the unit.
void CMundo::MuestraVistaPrioritariaDe(IBicho* pBicho) {
  if (m_pTestigo) m_pTestigo->Oculta();
  if (m_pSeleccionVista) m_pSeleccionVista->FijaSiPrioridad(pBicho, 2);
}

void CMundo::ApagaVistaMostrada() {
  if (m_pSeleccionVista) m_pSeleccionVista->Apaga();
}

void CMundo::OcultaTestigo() {
  if (m_pTestigo) m_pTestigo->Oculta();
}

void CMundo::QuitaBichoVistaMostrada(IBicho* pBicho) {
  if (m_pSeleccionVista) m_pSeleccionVista->QuitaBicho(pBicho);
}

void CMundo::SetUsaListaVistaMostrada(uint8_t bUsa) {
  if (m_pSeleccionVista) m_pSeleccionVista->SetUsaLista(bUsa);
}

// The outputs are written only while the witness is active; on 0 they keep the caller's values, so
// test the result first.
uint8_t CMundo::GetTestigo(TVector3* pPos, CSector** ppSector) const {
  if (!m_pTestigo) return 0;
  if (m_pTestigo->m_bActivo) {
    if (pPos) *pPos = TVector3{m_pTestigo->m_fX, m_pTestigo->m_fY, m_pTestigo->m_fZ};
    if (ppSector) *ppSector = m_pTestigo->m_pSector;
  }
  return m_pTestigo->m_bActivo;
}
