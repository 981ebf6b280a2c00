#pragma once
// STAND-IN(subsystem 23): the script groups of a mission, until the mission logic exists: any
// GRUPOS_SCRIPT section (or none) is accepted and nothing runs.
#include "Juego/Mundo/InterfacesMundo.h"

class CGruposScriptSuplente final : public IGruposScript {
 public:
  int32_t Lee(const CMsb*) override { return 0; }
  void SegundaPasada() override {}
  void Run() override {}
};
