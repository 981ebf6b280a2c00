#pragma once
// The first-aid kit (kind 30, FC_BOTIQUIN): the doses left, taken one by one by first aid, and a
// copy of them that it publishes; the inventory shows the doses.
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporBotiquin : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_BOTIQUIN;

  bool GetUsos(int32_t* piUsos, bool* pb) override {
    if (piUsos) *piUsos = m_iDosis;
    if (pb) *pb = false;
    return true;
  }
  // A dose taken by first aid.
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // CANT_DE_DOSIS; none or not positive is warned about and gives one dose.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  // The kind, the record and FC_BOTIQUIN go.
  void Desliga() override;
  // The doses and their copy; the kit is published on its unit after writing as well as after
  // reading.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iDosis = 0;
  int32_t m_iCopiaDosis = 0;  // the published record
};
