#pragma once
// Real colour filters for the tests: a filter of one curve over some channels.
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

}  // namespace prueba
