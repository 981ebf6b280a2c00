#pragma once
// The rule condition that listens to the mission logic's events: true in the rule evaluation
// after its event was raised, false again in the following one.
#include "Juego/Unidades/ReglasBase.h"

class CondEvento : public CCondicionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // EVENTO (four characters; empty gives 0).
  int32_t InitPropio(const CMsb* pRegistro) override;
  // The pending flag, cleared by the test.
  void Evalua() override {
    m_bUltimoResultado = m_bEventoLlegado;
    m_bEventoLlegado = 0;
  }
  bool EscuchaEventos() const override { return true; }
  // Notes the arrival of its own event.
  void EventoRecibido(int32_t iCodigo, intptr_t /*iParam*/) override {
    if (iCodigo == m_iEvento) m_bEventoLlegado = 1;
  }

  int32_t m_iEvento = 0;
  uint8_t m_bEventoLlegado = 0;
};
