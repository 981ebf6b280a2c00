#pragma once
// Two short-lived world objects: the footprint (kind 9) a walking unit leaves, which soldiers see
// and follow and which vanishes after its lifetime, and the bouncing piece of debris (no kind),
// which flies with its bounce motor, or lies for 40 ticks, and goes.
#include <cstdint>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoPisada.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporPisada : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_PISADA;
  static constexpr int32_t VIDA_PISADA_ANDANTE = 150;
  // DUENOPISADA (a token found when the world is complete), TIEMPOVIDA ticks, ANGULO in degrees.
  int32_t Init(const CMsb* pMsb) override;
  // Seen as a footprint (PISADA) and crouched, so that sight meets it on the ground.
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostInit() override;
  // Into the visible list the first time; out of the world when its lifetime is spent.
  void Run() override;
  // The owner by token, the angle, lifetime and number, the in-lists byte.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // A footprint of a walker at its place and facing, made a unit of the world ("PISADA" and a
  // number) that runs each tick; null when none was made.
  static CBicho* Deja(CBicho* pDueno, float fAnguloGrados, int32_t iVida, int32_t iNumero);

  TInfoPisada m_Info;
  uint8_t m_bEnListas = 0;
  char m_szDueno[32] = {};
};

class ComporRebote : public CComportamiento {
 public:
  static constexpr int32_t VIDA = 40;
  void Run() override;
  // The lifetime.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // A piece's bounce behaviour, set up directly (40 ticks) and bound to it; 0, or 1 when the
  // piece has a behaviour already or refuses it.
  static int32_t PonEn(CBicho* pPieza);

  int32_t m_iVida = 0;
};
