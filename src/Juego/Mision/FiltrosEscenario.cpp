/*
 * Builds the three global scenario filters for one visual mode, after releasing whatever they
 * held. The darkening filter comes first and is the same in every mode, because the night and
 * colourise cases pass their own values through it to get the darkened scenario filter. Sepia
 * instead has its darkened curves written out.
 */
#include "Juego/Mision/FiltrosEscenario.h"

#include <algorithm>
#include <initializer_list>

#include "EngineGrafico/FiltroColor.h"

namespace {

// One curve: the channel mask and its y values over the shared x values.
struct TCurva {
  uint32_t uCanales;
  std::initializer_list<uint8_t> y;
};

// Sets up the filter with the curves, all over the same x values.
void Curvas(GEFiltroColor& f, int32_t iTipo, std::initializer_list<uint8_t> x, std::initializer_list<TCurva> curvas) {
  // Must come before GetCurva, since it tells the filter how many curves to hold. A null curve
  // ends the filling and leaves the rest as InitCurvas left them.
  f.InitCurvas(int32_t(curvas.size()), iTipo);
  int32_t i = 0;
  for (const TCurva& c : curvas) {
    TCurvaFiltro* p = f.GetCurva(i++);
    if (!p) return;
    p->uCanales = c.uCanales;
    // The shorter list sets the count, so a surplus x or y value is dropped.
    p->nPuntos = int32_t(std::min(x.size(), c.y.size()));
    std::copy_n(x.begin(), p->nPuntos, p->aX);
    std::copy_n(c.y.begin(), p->nPuntos, p->aY);
  }
}

// One bit per channel, so RGB is 1 | 2 | 4 = 7.
constexpr uint32_t R = 1, G = 2, B = 4, RGB = 7;

}  // namespace

void LiberaFiltrosEscenario() {
  g_FiltroEscenario.Libera();
  g_FiltroEscenarioOscurecido.Libera();
  g_FiltroOscurecedor.Libera();
}

void ConstruyeFiltrosEscenario(int32_t iModo, const uint8_t (&tinte)[3]) {
  LiberaFiltrosEscenario();
  // Being named, the list keeps its values alive for the whole function, across every call that
  // uses it.
  const std::initializer_list<uint8_t> kX5 = {0, 64, 128, 192, 255};
  Curvas(g_FiltroOscurecedor, GEFiltroColor::TIPO_CURVAS, kX5, {{RGB, {0, 30, 62, 96, 144}}});
  switch (iModo) {
    case 1: {
      const std::initializer_list<uint8_t> kTodos = {0, 24, 61, 114, 182};
      Curvas(g_FiltroEscenario, GEFiltroColor::TIPO_CURVAS, kX5,
             {{R, {0, 49, 90, 118, 146}}, {G, {0, 50, 99, 146, 193}}, {B, {0, 100, 178, 217, 225}}, {RGB, kTodos}});
      // The all-channel curve darkened: its y values through the darkening curve, truncated.
      uint8_t y[5];
      const TCurvaFiltro& o = *g_FiltroOscurecedor.GetCurva(0);
      std::transform(kTodos.begin(), kTodos.end(), y, [&o](uint8_t v) { return uint8_t(GEFiltroColor::EvaluaCurva(o, v)); });
      Curvas(g_FiltroEscenarioOscurecido, GEFiltroColor::TIPO_CURVAS, kX5,
             {{R, {0, 49, 90, 118, 146}},
              {G, {0, 50, 99, 146, 193}},
              {B, {0, 100, 178, 217, 225}},
              {RGB, {y[0], y[1], y[2], y[3], y[4]}}});
      break;
    }
    case 2:
      // Values pair up by position: in the red curve the input 17 gives 47. The darkened version
      // below has five x values, so its curves have five y values.
      Curvas(g_FiltroEscenario, GEFiltroColor::TIPO_GRIS_CURVAS, {0, 17, 64, 128, 192, 255},
             {{R, {36, 47, 86, 138, 186, 238}},
              {G, {0, 14, 49, 106, 178, 255}},
              {B, {0, 0, 23, 67, 144, 244}},
              {RGB, {6, 24, 73, 144, 202, 244}}});
      Curvas(g_FiltroEscenarioOscurecido, GEFiltroColor::TIPO_GRIS_CURVAS, kX5,
             {{R, {36, 90, 141, 191, 237}},
              {G, {0, 47, 105, 175, 255}},
              {B, {0, 23, 65, 141, 244}},
              {RGB, {6, 46, 103, 150, 181}}});
      break;
    case 3: {
      g_FiltroEscenario.InitTinte(tinte[0], tinte[1], tinte[2], GEFiltroColor::TIPO_COLOREA);
      // A working copy in int, because Aplica changes the values in place and tinte is const.
      int32_t c[3] = {tinte[0], tinte[1], tinte[2]};
      g_FiltroOscurecedor.Aplica(c[0], c[1], c[2], 1.0f);
      // Clamped before narrowing, since 256 would otherwise wrap to 0.
      auto byte = [](int32_t v) { return uint8_t(std::clamp(v, 0, 255)); };
      g_FiltroEscenarioOscurecido.InitTinte(byte(c[0]), byte(c[1]), byte(c[2]), GEFiltroColor::TIPO_COLOREA);
      break;
    }
    default:
      // No mode: the scenario filter stays empty; the darkened one is the darkening curve alone.
      Curvas(g_FiltroEscenarioOscurecido, GEFiltroColor::TIPO_CURVAS, kX5, {{RGB, {0, 30, 62, 96, 144}}});
      break;
  }
}
