#pragma once
// A pole (a post that may carry a cable): it publishes TInfoPoste (kind 54) with its height, the
// point where it hides units behind it and the cable that runs from it, and answers where a unit
// grabs it. Never drawn as a dot on the terminal's map.
#include <cstdint>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoPoste.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Utils/ServiciosGrabacarga.h"

class ComporPoste : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_POSTE;
  static constexpr float RADIO_AGARRE = 18.0f;

  // ALTURA, RADIO_POSTE_OCLUSOR, POSICION_POSTE_OCLUSOR, CABLE, POSICION_BICHO (optional).
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  // Its zone's height, its cable, and its unit at POSICION_BICHO.
  void PostInit() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // Where a unit grabs the pole: on its cable 18 units from it, else 18 units behind it; at the
  // floor of the sector reached from the pole. False when there is no such point.
  static bool GetPosAgarre(const CBicho* pPoste, TDescriptorPos* pPos);

  TInfoPoste m_Info;
};
