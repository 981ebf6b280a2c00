#pragma once
// Small geometry shared by the wall corrections of the motor (MotorCorrige*.cpp).
#include <cmath>
#include <cstdint>

#include "Base/MatematicaDet.h"
#include "Base/Vectores.h"
#include "Juego/Mundo/Sector.h"

namespace motor_corrige {

constexpr uint32_t kUnGrado = 11930464u;
constexpr uint32_t kDosGrados = 23860929u;

inline uint32_t AnguloDe(float dx, float dy) { return det::angle_from_atan2(double(dy), double(dx)); }

inline uint32_t AnguloHacia(const TVector3& a, const TVector2& b) { return AnguloDe(b.x - a.x, b.y - a.y); }

// Size of a signed angle difference.
inline uint32_t Magnitud(uint32_t aDif) { return int32_t(aDif) < 0 ? 0u - aDif : aDif; }

// One degree toward the direction, from the angle.
inline uint32_t GiraUnGradoHacia(uint32_t aAngulo, uint32_t aDireccion, uint32_t aDesde) {
  return int32_t(aDireccion - aDesde) < 0 ? aAngulo - kUnGrado : aAngulo + kUnGrado;
}

// The parameter of P's projection onto the side's line; 0 when the ratio cannot be represented.
inline float ParametroProyeccion(const CLadoSector& l, const TVector2& p) {
  const TVector2 s = *l.m_pPunto1;
  const float dx = l.m_fDx, dy = l.m_fDy;
  const float t = ((p.x - s.x) * dx + (p.y - s.y) * dy) / (dx * dx + dy * dy);
  return std::isfinite(t) ? t : 0.0f;
}

}  // namespace motor_corrige
