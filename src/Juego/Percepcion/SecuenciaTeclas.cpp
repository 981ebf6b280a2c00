#include "Juego/Percepcion/SecuenciaTeclas.h"

CSecuenciaTeclas& CSecuenciaTeclas::SetTexto(const char* szTexto) {
  int32_t n = 0;
  for (; szTexto && szTexto[n] && n < MAX_TEXTO; ++n) m_szTexto[n] = szTexto[n];
  m_szTexto[n] = '\0';
  m_iPosicion = 0;
  return *this;
}

bool CSecuenciaTeclas::Avanza(char c) {
  // The zero that ends the text is not a character to match: past the end the match restarts.
  if (c != '\0' && m_szTexto[m_iPosicion] == c) {
    ++m_iPosicion;
  } else {
    m_iPosicion = (c != '\0' && m_szTexto[0] == c) ? 1 : 0;
  }
  return m_szTexto[m_iPosicion] == '\0';
}
