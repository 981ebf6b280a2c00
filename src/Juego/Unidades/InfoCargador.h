#pragma once
// The record a clip publishes (kind INFO_ESPECIAL_CARGADOR): read by the shooting code that uses
// its rounds up and by the squad member that merges two clips of one weapon.
#include <cstdint>

struct TInfoCargador {
  static constexpr int32_t RIFLE = 0, BAZOOKA = 1;
  int32_t iBalas;  // NUMBALAS; the carrier's shooting uses them up one by one
  int32_t iTipo;   // TIPO_CARGADOR
};
