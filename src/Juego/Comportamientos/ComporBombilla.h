#pragma once
// A light bulb: whether it turns, blinks, is breakable, its light radius and target, and the
// logical spotlight it lights.
// STAND-IN(subsystem 22): turning, blinking and breaking come with the world-object behaviours;
// this holds the keys and the saved body.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Unidades/Comportamiento.h"

class FocoLogico;

class ComporBombilla : public CComportamiento {
 public:
  // PARPADEANTE, CON_FOCOGRAFICO (1 by default), ROMPIBLE, VEL_GIRO, RADIO_LUZ (64 by default),
  // POS_TARGET_LUZ.
  int32_t Init(const CMsb* pMsb) override;
  // A blink step outside 0..7 is refused.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static constexpr int32_t PASOS_PARPADEO = 8;
  uint8_t m_bGirando = 0;
  uint8_t m_bParpadeante = 0;
  uint8_t m_bConFocoGrafico = 1;
  uint8_t m_abyEstado[2] = {0, 0};
  uint8_t m_bRompible = 0;
  int32_t m_iVelGiro = 0;
  int32_t m_iPasoParpadeo = 0;
  int32_t m_iValorParpadeo = 0;
  float m_fRadioLuz = 64.0f;
  uint32_t m_auPalabras[2] = {0, 0};
  TVector3 m_vPosTarget = {0, 0, 0};
  FocoLogico* m_pFoco = nullptr;

 private:
  void Resetea();
};
