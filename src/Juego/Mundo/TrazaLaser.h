#pragma once
// The world's sight-ray object (m_pTrazaLaser): while it exists the world tick draws the enemy
// sight rays (CMundo::DibujaRayosVista, MundoRayosVista.cpp).
#include <cstdint>

class CTrazaLaser {
 public:
  int32_t Init() {
    m_bInicializado = 1;
    return 0;
  }
  void Termina() { m_bInicializado = 0; }

  uint8_t m_bInicializado = 0;
};
