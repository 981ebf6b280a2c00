#pragma once
// The 2-D wedge between two rays from one apex: directions d with cross(rayA, d) >= 0 and
// cross(d, rayB) >= 0 are inside. It is valid when rayB lies counter-clockwise of rayA by at most a
// half turn. STAND-IN(subsystem 15): building from angles and classifying, which the vehicle
// record's approach wedge needs.
#include <cstdint>

#include "Base/Vectores.h"

class CCunaAngular {
 public:
  // 0: behind the apex, facing away; 1: outside, beyond rayB; 2: outside, beyond rayA; 3: inside.
  enum : int32_t { CUNA_DETRAS = 0, CUNA_TRAS_B = 1, CUNA_TRAS_A = 2, CUNA_DENTRO = 3 };

  // Rays (cos, sin) of the two binary angles; the angles are kept when bConAngulos. Valid or not.
  bool DefinePorAngulos(const TVector2& vApice, uint32_t aAnguloB, uint32_t aAnguloA, bool bConAngulos);
  // A direction as given; the zero vector is inside.
  int32_t ClasificaDireccion(const TVector2& d) const;
  // The direction from the apex to p; the apex itself gives 0.
  int32_t ClasificaPunto(const TVector2& p) const;

  bool EsValida() const { return m_bValida != 0; }
  const TVector2& GetApice() const { return m_vApice; }

 private:
  uint8_t m_bValida = 0;
  TVector2 m_vApice{0, 0};
  TVector2 m_vRayoA{0, 0};
  TVector2 m_vRayoB{0, 0};
  uint32_t m_aAnguloA = 0;
  uint32_t m_aAnguloB = 0;
};
