#pragma once
// Scenery that bursts without explosion parameters of its own: the explodable object (kind 64),
// which changes its look when hit and may raise a mission event, and the barrel (kind 66), carried
// in the arms and blown up by a hit of the kinds that set explosives off, or fire.
#include <cstdint>

#include "Juego/Unidades/Comportamiento.h"

class ComporExplotable final : public CComportamiento {
 public:
  // EVENTO (its first four characters make the code; empty: none), ANIEXPLOSION, CACHE.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  // The first tick gives a CACHE object its static image cache.
  void Run() override;
  // A hit changes the look; an explosion's hit raises the event.
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // The event, the first-tick byte, CACHE, ANIEXPLOSION (100 bytes).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  uint32_t m_uEvento = 0;
  uint8_t m_bPrimerTick = 1;
  uint8_t m_bCache = 0;
  char m_szAniExplosion[100] = {};
};

class ComporBarril final : public CComportamiento {
 public:
  // FC_TRANSPORTABLE, FL_CUR_DISPARABLE.
  int32_t Liga(CBicho* pBicho) override;
  // A blow-up held back by the world's explosions being walked (a barrel hit by a blast) comes
  // on its next tick, so that its own blast is not lost.
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The carrier.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  CBicho* m_pPortador = nullptr;
  // Not saved: a pending blow-up comes in the tick it was asked in.
  uint8_t m_bPendiente = 0;
  uint8_t m_bExplotado = 0;

 private:
  void Explota();
};

// The shared blow-up of the barrel and the box: the grenade's kind of explosion (its radius follows
// the difficulty), 4 arms of "CscAsfalto" with 1 piece, the scorch mark, "EXB1" and "EXPL". False
// (nothing done) while the world's explosions are being walked.
bool ExplotaComoGranada(CBicho* pBicho);
