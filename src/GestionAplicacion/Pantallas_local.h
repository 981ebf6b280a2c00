#pragma once
// Helpers the screens share: the frame filled with a grey level, and the two video sizes.
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Rect.h"
#include "GestionAplicacion/Pantalla.h"
#include "Juego/Preferencias.h"

namespace pantallas {
inline constexpr uint32_t kModoCopia = 1;

inline void Rellena(GEContextoGrafico& ctx, uint32_t gris) {
  ctx.RellenaRect(TRect{0, 0, ctx.GetAncho(), ctx.GetAlto()}, ctx.RGBToPixel(gris, gris, gris), kModoCopia);
}

inline void ModoMenus() {
  if (g_pPreferencias) Pantalla::SetModoVideo(g_pPreferencias->GetAnchoMenus(), g_pPreferencias->GetAltoMenus());
}

inline void ModoJuego() {
  if (g_pPreferencias) Pantalla::SetModoVideo(g_pPreferencias->GetAnchoPantalla(), g_pPreferencias->GetAltoPantalla());
}
}  // namespace pantallas
