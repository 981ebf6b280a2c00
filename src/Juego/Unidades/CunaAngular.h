#pragma once
// The 2-D wedge between two rays from one apex: directions d with cross(rayA, d) >= 0 and
// cross(d, rayB) >= 0 are inside. It is valid when rayB lies counter-clockwise of rayA by at most a
// half turn. The rays keep the length they were given: limiting a direction hands one out as it is.
#include <cstdint>

#include "Base/Vectores.h"

class CCunaAngular {
 public:
  // 0: behind the apex, facing away; 1: outside, beyond rayB; 2: outside, beyond rayA; 3: inside.
  static constexpr int32_t CUNA_DETRAS = 0, CUNA_TRAS_B = 1, CUNA_TRAS_A = 2, CUNA_DENTRO = 3;

  // Results of Interseca besides the four codes: this wedge inside the other (4), the overlap from
  // the other's rayA to this rayB (5), from this rayA to the other's rayB (6).
  static constexpr int32_t CUNA_CONTENIDA = 4, CUNA_CORTE_A_OTRA = 5, CUNA_CORTE_B_OTRA = 6;

  // Rays (cos, sin) of the two binary angles; the angles are kept when bConAngulos. Valid or not.
  bool DefinePorAngulos(const TVector2& vApice, uint32_t aAnguloB, uint32_t aAnguloA, bool bConAngulos);
  // Rays from the apex to the two points, or the two directions as given; with bConAngulos the
  // binary angles of their atan2 are kept, else 0.
  bool DefinePorPuntos(const TVector2& vApice, const TVector2& vPuntoB, const TVector2& vPuntoA, bool bConAngulos);
  bool DefinePorVectores(const TVector2& vApice, const TVector2& vDirB, const TVector2& vDirA, bool bConAngulos);
  // A saved wedge as it was: its apex, rays and angles as read, valid as they make it.
  bool Restaura(const TVector2& vApice, const TVector2& vRayoA, const TVector2& vRayoB, uint32_t aAnguloA,
                uint32_t aAnguloB);
  // The direction (cos, sin) of the angle.
  int32_t ClasificaAngulo(uint32_t aAngulo) const;
  // Both wedges share the apex. The code of the other's rays against this one (see above); for 3 to
  // 6 the overlap goes to pSalida (when given), defined by its vectors without angles.
  int32_t Interseca(const CCunaAngular& otra, CCunaAngular* pSalida) const;
  // A direction outside is replaced by the nearer ray (by binary angle), ray B on a tie; inside it
  // stays. LimitaPunto limits p - apex.
  void LimitaDireccion(TVector2* pDir) const;
  void LimitaPunto(const TVector2& p, TVector2* pSalida) const;

  const TVector2& GetRayoA() const { return m_vRayoA; }
  const TVector2& GetRayoB() const { return m_vRayoB; }
  uint32_t GetAnguloA() const { return m_aAnguloA; }
  uint32_t GetAnguloB() const { return m_aAnguloB; }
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
