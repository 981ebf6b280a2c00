#pragma once
// MSG_PILOTO_GOTO's record, delivered at once (never posted, never saved or sent): where to drive
// and how fast. The driver's seat reads the running flag, the vehicle behaviours the speed kind;
// a sender fills the field its receiver reads and zeroes the other.
#include <cstdint>

#include "Base/Vectores.h"

struct TDestinoPiloto {
  static constexpr int32_t VEL_NORMAL = 0, VEL_RAPIDA = 1, VEL_SUPER_RAPIDA = 2;

  TVector3 vDestino{0.0f, 0.0f, 0.0f};
  uint8_t bCorriendo = 0;
  int32_t iTipoVelocidad = VEL_NORMAL;
};
