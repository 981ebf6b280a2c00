#pragma once
// The first-aid kit's behaviour: the inventory shows its doses left.
// STAND-IN(subsystem 22): healing, its keys and its saved data come with the world-object
// behaviours.
#include "Juego/Unidades/Comportamiento.h"

class ComporBotiquin : public CComportamiento {
 public:
  bool GetUsos(int32_t* piUsos, bool* pb) override {
    if (piUsos) *piUsos = m_iDosis;
    if (pb) *pb = false;
    return true;
  }

  int32_t m_iDosis = 0;
};
