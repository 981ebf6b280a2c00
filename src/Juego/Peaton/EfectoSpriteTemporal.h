#pragma once
// A one-shot sprite placed in the world on behalf of a unit: the splash of a unit jumping into
// water ("JumpSplash01") or of a diver leaving a boat ("BuzoSplash01"). It plays its frames once
// in the scene of the owner's scenario and then removes itself.
#include <cstdint>
#include <memory>

#include "Juego/GestorVentanas/AccionMundo.h"
#include "Juego/GestorVentanas/EfectoMundo.h"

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

// A one-shot sprite of the FX library as a world effect: the world runs it each tick and deletes
// it once over (the splash of a unit jumping into water, of a diver leaving a boat).
class CEfectoSpriteMundo final : public CEfectoMundo {
 public:
  // The frames from the graphic of that name at the point, in the owner's scenario; 1 when it
  // cannot start (no FX library or no such graphic, or EfectoSpriteTemporal::Init refuses).
  int32_t Crea(CBicho* pBicho, const TVector3& vPos, CSector* pSector, const char* szGrafico);
  void Lanza() override;
  void Run() override;
  uint8_t Cierra() override;
  const EfectoSpriteTemporal& GetSprite() const { return m_Sprite; }

 private:
  EfectoSpriteTemporal m_Sprite;
};

// Makes the effect, starts it and hands it to the world's effect list; false when it cannot start
// or the world refuses it (nothing is left behind).
bool LanzaEfectoSpriteMundo(CBicho* pBicho, const TVector3& vPos, CSector* pSector, const char* szGrafico);
