#include "GestionAplicacion/GARed.h"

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
