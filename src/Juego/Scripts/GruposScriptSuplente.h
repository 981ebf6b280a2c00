#pragma once
// STAND-IN(subsystem 23): the script groups of a mission, until the mission logic exists: any
// GRUPOS_SCRIPT section (or none) is accepted and nothing runs. It holds no groups, no global
// variables and no event bindings, and saves itself as such.
#include "Juego/Mundo/InterfacesMundo.h"

class CGruposScriptSuplente final : public IGruposScript {
 public:
  int32_t Lee(const CMsb*) override { return 0; }
  void SegundaPasada() override {}
  void Run() override {}
  // The manager's record with no bindings and no groups: initialised and failed bytes, two
  // padding bytes, the binding and group counts, the bindings word. Loading refuses, naming them,
  // bindings or groups it cannot hold.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override;

  uint8_t m_bInicializado = 1;
  uint8_t m_bFallido = 0;
};
