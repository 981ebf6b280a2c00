#pragma once
// STAND-IN(subsystem 11): the automatic transfers, until the world objects exist: an
// AUTOTRANSFERS section (or none) is accepted and nothing is made of it.
#include "Juego/Mundo/InterfacesMundo.h"

class CAutoTransfersSuplente final : public IAutoTransfers {
 public:
  int32_t Lee(const CMsb*) override { return 0; }
};
