#pragma once
// The rule condition that listens to the mission logic's events.
// STAND-IN(subsystem 23): its listening alone; its reading and evaluation come with the mission
// logic.
#include "Juego/Unidades/ReglasBase.h"

class CondEvento : public CCondicionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool EscuchaEventos() const override { return true; }
  // Notes the arrival of its own event.
  void EventoRecibido(int32_t iCodigo, intptr_t /*iParam*/) override {
    if (iCodigo == m_iEvento) m_bEventoLlegado = 1;
  }

  int32_t m_iEvento = 0;
  uint8_t m_bEventoLlegado = 0;
};
