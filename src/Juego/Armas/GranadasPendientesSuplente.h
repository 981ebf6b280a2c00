#pragma once
// STAND-IN(subsystem 18): the pending grenade queue, until the weapons exist: always empty.
#include "Juego/Mundo/InterfacesMundo.h"

class CGranadasPendientesSuplente final : public IGranadasPendientes {
 public:
  int32_t Init() override {
    if (m_bIniciado) return 1;
    m_bIniciado = true;
    return 0;
  }
  void Run() override {}

 private:
  bool m_bIniciado = false;
};
