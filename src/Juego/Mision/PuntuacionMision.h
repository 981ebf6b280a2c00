#pragma once
// The mission's score as the score page reads it. The mission logic keeps its own record (five
// partials and a mark); an adapter on its side fills this view, so the pages never see it.
#include <array>
#include <cstdint>

enum TValoracionMision : int32_t {
  VM_TIEMPO = 0,             // time used
  VM_DANO_RECIBIDO,          // damage received
  VM_BAJAS_ENEMIGAS,         // enemy casualties
  VM_BAJAS_SIN_DISPARAR,     // enemy casualties without a shot
  VM_VECES_VISTO,            // average times seen
  VM_GLOBAL,                 // overall
  NUM_VALORACIONES_MISION
};

// A rating that cannot be computed.
inline constexpr uint8_t VALORACION_NO_CALCULABLE = 255;

struct PuntuacionMision {
  uint32_t iTicks = 0;  // ticks the mission ran
  uint32_t iCuenta = 0;
  // Each 1..5, or VALORACION_NO_CALCULABLE.
  std::array<uint8_t, NUM_VALORACIONES_MISION> aValoraciones{};
  // The raw numbers shown in developer mode.
  std::array<int32_t, 4> aDatosDesarrollo{};
};

// Read side of the mission logic's score, reached through the world's mission logic.
class IPuntuacionMision {
 public:
  virtual ~IPuntuacionMision() = default;
  // Fills the record: false when the mission logic has no score to give.
  virtual bool DamePuntuacion(PuntuacionMision& puntuacion) const = 0;
};
