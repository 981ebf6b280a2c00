#pragma once
// STAND-IN(subsystem 23): the mission logic, until it exists: it reads only its ZONAS list, the
// mission zones the units' zone test asks.
#include "Base/Msb/Msb.h"
#include "Juego/Geometria/ZonasIntendencia.h"
#include "Juego/Mundo/InterfacesMundo.h"

class CIntendenciaSuplente final : public IIntendencia {
 public:
  int32_t Init(const CMsb* pNodo) override { return m_Zonas.Init(pNodo ? pNodo->GetTagged("ZONAS") : nullptr); }
  void Run() override {}

  CZonasIntendencia m_Zonas;
};
