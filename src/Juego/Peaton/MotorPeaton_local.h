#pragma once
// Small helpers of the pedestrian motor's files.
#include <cstdint>

#include "Base/Distancias.h"
#include "Base/MatematicaDet.h"
#include "Base/Vectores.h"
#include "Juego/Mundo/Sector.h"

namespace peaton {

constexpr uint32_t GRADO = 11930464;  // one degree as a binary angle

// |a - b| as a signed 32-bit difference, the most negative counting as the largest.
inline uint32_t AbsDif(uint32_t a, uint32_t b) {
  const int32_t d = int32_t(a - b);
  return d == INT32_MIN ? 0x7FFFFFFFu : uint32_t(d < 0 ? -d : d);
}

// The heading from a to b.
inline uint32_t Rumbo(const TVector3& a, const TVector3& b) {
  return det::angle_from_atan2(double(b.y - a.y), double(b.x - a.x));
}

// A sequence's frame count as the ticks of a timed state: never below 0, so that a timer taken
// from a figure without the sequence cannot wrap.
inline uint32_t TicksDeFrames(int32_t n) { return n > 0 ? uint32_t(n) : 0u; }

// The id a sector shows in the histories; -1 without one.
inline int32_t IdSector(const CSector* s) { return s ? int32_t(s->m_nIndice) : -1; }

// Climbing a pole or a cable access's post: the height gained a tick and the climb's avance.
constexpr float kPasoPoste = 2.0f;
constexpr int32_t AV_SUBIR_PALO = 37;

}  // namespace peaton

namespace peaton {

// The water surface height at a point of the sector's scenario; 1e8 without one.
float ZSuperficie(const CSector* s, float x, float y);

}  // namespace peaton
