#pragma once
// A one-shot sprite placed in the world on behalf of a unit: the splash of a unit jumping into
// water ("JumpSplash01") or of a diver leaving a boat ("BuzoSplash01"). It plays its frames once
// in the scene of the owner's scenario and then removes itself.
#include <cstdint>
#include <memory>

#include "Juego/GestorVentanas/AccionMundo.h"

class GEEfectoSprite;
class GELibreriaGrafica;

class EfectoSpriteTemporal : public AccionMundo {
 public:
  // The parameters both callers give the sprite.
  static constexpr float RADIO = 30.0f;
  static constexpr uint32_t NUM_FRAMES = 20, MODO = 5;
  static constexpr float VELOCIDAD = 1.0f;

  EfectoSpriteTemporal();
  ~EfectoSpriteTemporal() override;

  // Non-zero when the owner, the position or the sector is null, the owner's scenario has no
  // scene, or the sprite cannot be made (frames outside the library...).
  int32_t Init(CBicho* pBicho, const TVector3* pPos, CSector* pSector, GELibreriaGrafica* pLibreria, float fRadio,
               uint32_t uPrimero, uint32_t uNum, uint32_t uModo, float fVelocidad);
  void Activa();
  // While running: the sprite advances; once it has no entity or no time left it goes.
  void Run();
  bool Libera() override;

  bool HaTerminado() const { return m_bTerminado != 0; }
  const GEEfectoSprite* GetSprite() const { return m_pSprite.get(); }

 private:
  void QuitaSprite();
  std::unique_ptr<GEEfectoSprite> m_pSprite;
};
