/*
 * The base Libera clears only flag and link; the linked record stays untouched.
 */
#include "EngineGrafico/InstanciaVisual.h"

int32_t GEInstanciaVisual::Init() {
  Libera();
  m_bInicializado = true;
  m_pEnlace = nullptr;
  return 0;
}

int32_t GEInstanciaVisual::Libera() {
  m_bInicializado = false;
  m_pEnlace = nullptr;
  return 0;
}
