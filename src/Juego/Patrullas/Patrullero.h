#pragma once
// STAND-IN(subsystem 20): the patrolling soldier's behaviour ("ComporPatrullero"), the least that
// walks a unit along its route: it builds the unit's movement manager from its node (with the
// PATRULLAJE child), starts patrol mode on the default route once the unit is placed, and runs
// the manager every tick. Sight, alarms, weapons and the soldier's states come with the real one.
#include <cstdint>

#include "Juego/Unidades/Comportamiento.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"

class CPatrullero final : public CComportamiento {
 public:
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostInit() override;
  void Run() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  GestorMovimiento m_Gestor;
};
