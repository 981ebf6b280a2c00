#pragma once
// The footprint mark (InfoEspecial 9) whose state is kept on its unit.
// STAND-IN(subsystem 22): what a footprint does each tick comes with the footprints and decoys;
// this holds its keys, its published record and its saved body.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporPisada : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_PISADA;
  // DUENOPISADA (a token found when the world is complete), ANGULO in degrees, TIEMPOVIDA ticks.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void PostInit() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The published record starts at the owner.
  CBicho* m_pDueno = nullptr;
  float m_fAngulo = 0.0f;
  int32_t m_iVida = 0;
  int32_t m_iNumero = 0;
  uint8_t m_byReservado = 0;
  char m_szDueno[32] = {};
};
