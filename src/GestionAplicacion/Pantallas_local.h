#pragma once
// Helpers the screens share: the frame filled with a grey level, and the two video sizes.
#include "AppWindow/EventoInput.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Rect.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/Pantalla.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/Mision/Preferencias.h"

namespace pantallas {
inline constexpr uint32_t kModoCopia = 1, kModoMezcla = 3;  // copy, 50% blend

inline void Rellena(GEContextoGrafico& ctx, uint32_t gris) {
  ctx.RellenaRect(TRect{0, 0, ctx.GetAncho(), ctx.GetAlto()}, ctx.RGBToPixel(gris, gris, gris), kModoCopia);
}

inline constexpr int32_t kAnchoMenu = 640, kAltoMenu = 480;

// The corner of the 640x480 menu rectangle centred on the frame (each half by integer division).
inline void Centro(const GEContextoGrafico& ctx, int32_t& x, int32_t& y) {
  x = ctx.GetAncho() / 2 - kAnchoMenu / 2;
  y = ctx.GetAlto() / 2 - kAltoMenu / 2;
}

// Unless the frame is 640x480, fills it black and centres the menu rectangle; (0, 0) otherwise.
inline void Marco(GEContextoGrafico& ctx, int32_t& x, int32_t& y) {
  x = y = 0;
  if (ctx.GetAncho() == kAnchoMenu && ctx.GetAlto() == kAltoMenu) return;
  Rellena(ctx, 0);
  Centro(ctx, x, y);
}

// Whether a background drawn at the menu rectangle's corner (moved by its hot point) covers the
// whole 640x480 rectangle. The pages share the back buffer: where a background leaves part of it
// uncovered, what an earlier page drew there would show through, so the rectangle is filled black
// first, as the frame around it is on a larger display.
inline bool CubreMenu(const GEGrafico& g) {
  const int64_t x0 = g.m_iHotX, y0 = g.m_iHotY;
  return x0 <= 0 && y0 <= 0 && x0 + int64_t{g.m_uAncho} >= kAnchoMenu && y0 + int64_t{g.m_uAlto} >= kAltoMenu;
}

inline void RellenaMenu(GEContextoGrafico& ctx, int32_t x, int32_t y) {
  ctx.RellenaRect(TRect{x, y, kAnchoMenu, kAltoMenu}, ctx.RGBToPixel(0, 0, 0), kModoCopia);
}

// A menu background at the menu rectangle's corner (x, y), copied, on black where it leaves the
// rectangle uncovered.
inline void DibujaFondoMenu(GEContextoGrafico& ctx, int32_t x, int32_t y, const GEGrafico& g) {
  if (!CubreMenu(g)) RellenaMenu(ctx, x, y);
  ctx.DibujaGrafico(x + g.m_iHotX, y + g.m_iHotY, &g, 0, nullptr, kModoCopia, 32, nullptr, 0);
}

// A briefing playing counts as activity: no idle rolling demo starts under it.
inline void ReiniciaInactividad() {
  if (g_pGestorDispositivosInput) g_pGestorDispositivosInput->ReiniciaFramesInactivo();
}

// The mission music back (or kept off) with the preference as it stands now, and following the
// viewer again: the game and tutorial screens on entry.
void ReanudaMusicaJuego();

inline void ModoMenus() {
  if (g_pPreferencias) Pantalla::SetModoVideo(g_pPreferencias->GetAnchoMenus(), g_pPreferencias->GetAltoMenus());
}

// Screens with a window tree: key-class events, pointer-class events and the rest each go to
// their own entry of the window manager, with the screen's context number.
inline void EventoVentanas(GestorVentanas& ventanas, int32_t iContexto, const TEventoInput& e) {
  if (e.iTipo & 0x100)
    ventanas.EventoTeclado(iContexto, e);
  else if (e.iTipo & EVI_BIT_RATON)
    ventanas.EventoRaton(iContexto, e);
  else
    ventanas.Notifica(iContexto, e);
}

inline void ModoJuego() {
  if (g_pPreferencias) Pantalla::SetModoVideo(g_pPreferencias->GetAnchoPantalla(), g_pPreferencias->GetAltoPantalla());
}
}  // namespace pantallas
