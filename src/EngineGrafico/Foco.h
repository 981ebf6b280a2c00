#pragma once
// GEFoco: the drawn part of a light of the game world, a lit patch on the ground that starts at
// the light's target and stretches away from its origin. It lives in one scene and owns one entity
// of the scene's light list, holding a light visual; the renderer draws that list only in night
// scenes.
#include <cstdint>

#include "Base/Vectores.h"

class GEEntidadVisual;
class GEFondo3D;

class GEFoco {
 public:
  GEFoco() = default;
  ~GEFoco() { Libera(); }
  GEFoco(const GEFoco&) = delete;
  GEFoco& operator=(const GEFoco&) = delete;

  // Detaches from the current scene (its entity destroyed), then takes the new one with no entity.
  // True when the new scene is null.
  bool SetEscena(GEFondo3D* pEscena);
  void Libera() { SetEscena(nullptr); }
  // Makes the entity and its light visual. False without a scene or when either cannot be made.
  bool Crea(const TVector3& vOrigen, const TVector3& vDestino, float fAncho);
  bool SetOrigen(const TVector3& v);
  bool SetDestino(const TVector3& v);
  bool SetAncho(float fAncho);
  void SetEncendido(uint8_t bEncendido);

  GEFondo3D* GetEscena() const { return m_pEscena; }
  GEEntidadVisual* GetEntidad() const { return m_pEntidad; }
  float GetLargo() const { return m_fLargo; }

  GEFondo3D* m_pEscena = nullptr;
  TVector3 m_vOrigen{0, 0, 0};
  TVector3 m_vDestino{0, 0, 0};
  float m_fAncho = 0;
  float m_fLargo = 0;
  GEEntidadVisual* m_pEntidad = nullptr;

 private:
  void Recalcula();
  void Orienta();
};

// The length factor of a light's patch: 4 (1 + d.z / (|d| + 1)), d = target - origin.
float FactorLargoFoco(const TVector3& vOrigen, const TVector3& vDestino);
