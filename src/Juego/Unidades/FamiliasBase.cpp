#include "Juego/Unidades/FamiliasBase.h"

int32_t Vista::Init(CMsb* /*pNodo*/, CBicho* pBicho) {
  Libera();
  m_iTipo = 0;
  m_pBicho = nullptr;
  if (!pBicho) return 1;
  m_pBicho = pBicho;
  m_bInicializado = true;
  return 0;
}

int32_t Animador::Init(const char* /*szToken*/, CMsb* /*pRegistro*/, int32_t /*iEscenario*/,
                       bool /*bSombraSeparada*/) {
  m_bInicializado = true;
  return 0;
}

int32_t Animador::InitAni(int32_t /*iEscenario*/, const char* /*szAni*/, float /*fRadio*/, float /*fAltura*/,
                          bool /*bSombraSeparada*/) {
  m_bInicializado = true;
  return 0;
}
