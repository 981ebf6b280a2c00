#pragma once
// The in-game interface root of a running mission.
// STAND-IN(subsystem 24): it accepts an INTERFAZ record and runs without panels.
#include "Juego/Mision/ServiciosMision.h"

class CSupraInterfaz final : public ISupraInterfaz {
 public:
  int32_t Construye(const CMsb* pInterfaz) override { return pInterfaz ? 0 : 1; }
  void Run() override {}
  bool EventoInput(const TEventoInput&) override { return false; }
  void EventoComando(const TEventoInput&) override {}
  void IrAMenu() override {}
  void Libera() override {}
};
