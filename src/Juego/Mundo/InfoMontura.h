#pragma once
// The record a rideable animal publishes on its unit (special info kind 23): which animal it is
// and its unit. Read by the riders' actions below the animals' rank.
#include <cstdint>

class CBicho;

struct TInfoMontura {
  static constexpr int32_t ELEFANTE = 0, CABALLO = 1;
  int32_t iTipo = ELEFANTE;
  CBicho* pBicho = nullptr;
};
