#pragma once
// Small fixtures that mostly mark their unit for the user actions, cursors and motors: the safe
// (kind 21), opened once, the wardrobe (96), examined, the springboard (22), dived from at its
// angle, and the house, which only holds its unit; and the cache behaviour, which gives its unit's
// animation the static image cache on its first tick.
#include <cstdint>

#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporCajaFuerte final : public CComportamiento {
 public:
  int32_t Init(const CMsb* pMsb) override;
  // FU_CAJAFUERTE until opened.
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  // Plays the opening once it was forced.
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // The two bytes.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoCajaFuerte m_Info;
};

class ComporArmario final : public CComportamiento {
 public:
  // FL_CUR_EXAMINABLE.
  int32_t Liga(CBicho* pBicho) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iInfo = 0;  // the published record; nobody reads it
};

class ComporTrampolin final : public CComportamiento {
 public:
  // ANGULOTIRARSE in degrees, kept as a binary angle.
  int32_t Init(const CMsb* pMsb) override;
  // FU_TRAMPOLIN.
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  // The angle.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  uint32_t m_uAnguloTirarse = 0;
};

class ComporCasa final : public CComportamiento {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
};

class CCache final : public CComportamiento {
 public:
  int32_t Init(const CMsb* pMsb) override;
  // The first tick asks for the cache (as many entries as NUMENTRADASCACHE, while CACHE is on).
  void Run() override;
  // The cable-access bit goes with the unit.
  void Desliga() override;
  // The done byte.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  uint8_t m_bHecho = 0;
};
