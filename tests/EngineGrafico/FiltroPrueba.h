#pragma once
// Real colour filters for the tests: a filter of one curve over some channels.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "EngineGrafico/FiltroColor.h"

namespace prueba {

// Sets `f` up as a filter of `tipo` with one curve through the points over the channels.
inline void UnaCurva(GEFiltroColor& f, uint32_t canales, std::initializer_list<std::pair<int, int>> puntos,
                     int32_t tipo = GEFiltroColor::TIPO_CURVAS) {
  f.InitCurvas(1, tipo);
  TCurvaFiltro& c = *f.GetCurva(0);
  c.uCanales = canales;
  for (const auto& [x, y] : puntos) {
    c.aX[c.nPuntos] = uint8_t(x);
    c.aY[c.nPuntos++] = uint8_t(y);
  }
}

// Sets `f` up as a filter of `tipo`: with `curvas`, two curves over overlapping channels (a vertical
// step at 40); else the tint (255, 128, 30), or nothing set up for a negative kind.
inline void FiltroDeCadaTipo(GEFiltroColor& f, int32_t tipo, bool curvas) {
  if (curvas) {
    f.InitCurvas(2, tipo);
    const uint8_t xs[] = {0, 40, 40, 128, 200}, ys[] = {10, 30, 90, 140, 250};
    for (int32_t k = 0; k < 2; ++k) {
      TCurvaFiltro& cv = *f.GetCurva(k);
      cv.uCanales = k == 0 ? 3 : 6;
      cv.nPuntos = 5;
      for (int i = 0; i < 5; ++i) cv.aX[i] = xs[i], cv.aY[i] = uint8_t(ys[i] - 10 * k);
    }
  } else if (tipo >= 0) {
    f.InitTinte(255, 128, 30, tipo);
  }
}

}  // namespace prueba
