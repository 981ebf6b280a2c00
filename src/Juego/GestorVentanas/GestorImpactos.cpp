/*
 * Keeps the active byte, unit reference and reception kind shared by the damage receivers; in a
 * saved record that byte decides whether the other two follow.
 */
#include "Juego/GestorVentanas/GestorImpactos.h"

#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t CGestorImpactos::Init(const CMsb* /*pNodo*/) {
  Cierra();
  m_bActivo = 1;
  Limpia();
  return 0;
}

uint8_t CGestorImpactos::Cierra() {
  const uint8_t bEra = m_bActivo;
  m_bActivo = 0;
  return bEra;
}

int32_t CGestorImpactos::SetBicho(CBicho* pBicho) {
  m_pBicho = pBicho;
  return 0;
}

void CGestorImpactos::QuitaBicho() { m_pBicho = nullptr; }

int32_t CGestorImpactos::GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  // Loading starts from no unit and kind 0, so an inactive record leaves nothing of the earlier
  // state.
  if (!bGraba) Limpia();
  CCampoGrabacarga c(bGraba != 0, pStream);
  c.Byte(m_bActivo);
  if (!c.Bien()) {
    if (!bGraba) m_bActivo = 0;
    return 1;
  }
  if (!m_bActivo) return 0;
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0) {
    m_bActivo = 0;
    return 1;
  }
  c.I32(m_iTipoRecepcion);
  if (c.Bien()) return 0;
  if (!bGraba) m_bActivo = 0;
  return 1;
}
