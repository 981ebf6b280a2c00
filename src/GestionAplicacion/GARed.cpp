#include "GestionAplicacion/GARed.h"

#include "GestionAplicacion/GestorJVKeys.h"

CInfoPartidaRed* g_pInfoPartidaRed = nullptr;

int32_t CInfoPartidaRed::Init() {
  *this = CInfoPartidaRed{};
  m_bInicializado = true;
  return 0;
}

void CInfoPartidaRed::Limpia() {
  m_bPartidaRed = false;
  m_bRestriccionControl = false;
  m_uOpcionVersus = 0;
  m_bVersus = false;
}

bool CInfoPartidaRed::ControloAliado(const char* szTipo) const {
  if (!m_bRestriccionControl) return true;
  const int32_t t = szTipo ? TipoAliadoPorNombre(szTipo) : -1;
  return t < 0 || t >= 8 || m_abControlTipo[t];
}
