#pragma once
// The layouts of the world viewers: ten formats (0..8 filled, 9 the free rectangle with no
// records), each a count of viewers and six rectangle records. Filled once at start-up before any
// mission code runs; read only afterwards.
#include <cstdint>

#include "EngineGrafico/Rect.h"

// One viewer's rectangle of a format. A value v >= 0 gives v * multiplier; a negative value
// gives (screen size / |v|) * multiplier (integer division; width for x and ancho, height for y
// and alto).
struct TRectFormato {
  uint8_t bValido = 0;
  int32_t x = 0, y = 0, ancho = 0, alto = 0;
  int32_t mx = 1, my = 1, mancho = 1, malto = 1;
};

struct TFormatoVisores {
  static constexpr int32_t MAX_VISORES = 6;
  int32_t iNumVisores = 0;
  TRectFormato aRects[MAX_VISORES];
};

constexpr int32_t NUM_FORMATOS_VISORES = 10;
constexpr int32_t FORMATO_LIBRE = 9;

void InicializaFormatosVisores();
// Null outside 0..9.
const TFormatoVisores* GetFormatoVisores(int32_t iFormato);
// 0 outside 0..9.
int32_t GetNumVisoresFormato(int32_t iFormato);
// Rectangle of viewer i of a format on a screen of w x h (all zero for a record not in the table).
TRect GetRectFormato(int32_t iFormato, int32_t i, int32_t w, int32_t h);
