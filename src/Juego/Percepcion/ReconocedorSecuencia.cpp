#include "Juego/Percepcion/ReconocedorSecuencia.h"

void CReconocedorSecuencia::Carga(const char* szSecuencia) {
  m_sSecuencia = szSecuencia ? szSecuencia : "";
  m_uPosicion = 0;
}

bool CReconocedorSecuencia::Pulsa(char c) {
  // A zero character matches nothing (it would stand for the end of the sequence).
  if (c == '\0') {
    m_uPosicion = 0;
    return false;
  }
  const size_t n = m_sSecuencia.size();
  // An empty sequence spells nothing: no key may complete it.
  if (n == 0) return false;
  if (m_uPosicion < n && c == m_sSecuencia[m_uPosicion]) ++m_uPosicion;
  else m_uPosicion = n > 0 && c == m_sSecuencia[0] ? 1 : 0;
  return m_uPosicion == n;
}
