#pragma once
// Carried weapons that count what they have left: the bazooka's rockets and the flame-thrower's
// fuel and flame size, published on their units (InfoEspecial 37 and 36); and the flame's link
// to the unit that carries the flame-thrower.
// STAND-IN(subsystem 22): firing, burning and the flame's work come with the world-object
// behaviours; these hold the keys, the published records and the saved bodies.
#include <cstdint>

#include "Juego/Unidades/Comportamiento.h"

class ComporBazooka : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = 37;
  // CANT_DE_MUNICION, at least 1.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iCohetes = 1;
};

class ComporLanzallamas : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = 36;
  // CANT_DE_COMBUSTIBLE (100 when missing or not positive), ANCHO_LLAMA, LARGO_LLAMA, ALTO_LLAMA.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static constexpr int32_t COMBUSTIBLE_INICIAL = 100;
  int32_t m_iCombustible = COMBUSTIBLE_INICIAL;
  int32_t m_iCombustibleInicial = COMBUSTIBLE_INICIAL;
  float m_fAnchoLlama = 60.0f;
  float m_fLargoLlama = 150.0f;
  float m_fAltoLlama = 60.0f;
};

class ComporLlama : public CComportamiento {
 public:
  // LANZALLAMAS_DUENO: the carrier's token, found when the world is complete.
  int32_t Init(const CMsb* pMsb) override;
  void PostInit() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  char m_szDueno[32] = {};
  CBicho* m_pDueno = nullptr;
};
