#pragma once
// The first-aid kit's behaviour: the inventory shows its doses left.
// STAND-IN(subsystem 22): healing and its keys come with the world-object behaviours.
// The saved body publishes the kit on its unit (InfoEspecial 30, the doses given at start).
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporBotiquin : public CComportamiento {
 public:
  bool GetUsos(int32_t* piUsos, bool* pb) override {
    if (piUsos) *piUsos = m_iDosis;
    if (pb) *pb = false;
    return true;
  }

  // A dose taken by first aid.
  void RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) override {
    if (iMensaje == MSG_COJO_UNA_CURA && m_iDosis > 0) --m_iDosis;
  }

  // CANT_DE_DOSIS (at least 1) is the kit's doses at start; bound, the kit is published.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_BOTIQUIN;
  int32_t m_iDosis = 0;
  // CANT_DE_DOSIS, at least 1.
  int32_t m_iDosisIniciales = 1;
};
