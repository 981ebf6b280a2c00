#pragma once
// The record a suit publishes (kind INFO_ESPECIAL_TRAJE), read by the squad member who wears it:
// what it is, where its wearer passes unseen as a prisoner, how long it lasts and how it looks.
// 28 bytes, all 32-bit.
#include <cstdint>

struct TInfoTraje {
  enum TTipo : int32_t { NIEVE = 0, BUZO = 1, PRESO = 2, VESTIDO_TAMSIRA = 3, UNIFORME = 4, NINGUNO = 5 };
  static constexpr int32_t SIN_DESGASTE = -1;
  int32_t eTipo;
  int32_t eRango;                // 0 none, 1 soldier, 2 corporal, 3 officer
  uint8_t bDeNieve;              // keeps the cold off
  uint8_t aRelleno[3];
  int32_t iZonaInvisiblePreso;   // mission zone row where the wearer passes as a prisoner, or -1
  int32_t iDesgasteRestante;     // ticks of use left, or SIN_DESGASTE
  int32_t iDesgasteTotal;
  int32_t iAspecto;              // the animation look the suit gives (0: none; -1: keep on removal)
};
static_assert(sizeof(TInfoTraje) == 28);
