#pragma once
// What the sample's bar cases read and press in the running program: the presented frame, a
// control of the bar's terminal by its element, its rectangle on the screen, and a click or a key
// given to the player's window.
#include <cstdint>
#include <string>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "EngineGrafico/Display.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"
#include "Juego/Mision/Juego.h"
#include "Main/Programa.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Window.h"

namespace barra_muestra {

constexpr int kAncho = 640, kAlto = 480;

inline platform::Window* VentanaJugador() { return g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr; }

// The presented frame, empty when it cannot be read.
inline std::vector<uint16_t> Foto() {
  std::vector<uint16_t> px;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAncho, kAlto, px) || px.size() != size_t(kAncho * kAlto)) px.clear();
  return px;
}

inline ControlTerminal* Control(int32_t iElemento) {
  auto* s = g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr;
  return s ? s->GetTerminal().BuscaControl(0, iElemento) : nullptr;
}
inline ControlTerminal* Cara(const std::string& sNombre) { return Control(IdElementoDeToken(("CARA" + sNombre).c_str())); }

// Hung in the window tree, so drawn.
inline bool Mostrado(const ControlTerminal* c) { return c && c->m_pVentana && c->m_pVentana->GetPadre(); }

// A control's rectangle on the screen: window rectangles are their parents', so the chain adds up.
inline TRect EnPantalla(const ControlTerminal* c) {
  if (!c || !c->m_pVentana) return TRect{};
  TRect r = c->m_pVentana->GetRect();
  for (const class Ventana* p = c->m_pVentana->GetPadre(); p; p = p->GetPadre()) r.x += p->GetRect().x, r.y += p->GetRect().y;
  return r;
}

inline void Clic(const ControlTerminal* c) {
  platform::Window* w = VentanaJugador();
  if (!w || !Mostrado(c)) return;
  const TRect r = EnPantalla(c);
  const int x = r.x + r.ancho / 2, y = r.y + r.alto / 2;
  platform::inject::motion(*w, x, y);
  platform::inject::button(*w, 0, true, x, y);
  platform::inject::button(*w, 0, false, x, y);
}
inline void Tecla(int vk, bool bAbajo) {
  if (platform::Window* w = VentanaJugador()) platform::inject::key(*w, vk, bAbajo);
}
inline void Pulsa(int vk) { Tecla(vk, true), Tecla(vk, false); }
// The player's window has the keyboard (as once the player has clicked into it); the run gives it
// back before it ends, since the input layer keeps the focus for the process's next window.
inline void DaFoco() {
  if (platform::Window* w = VentanaJugador()) platform::inject::window_event(*w, platform::inject::WindowEvent::focus_gained);
}
inline void TerminaSinFoco() {
  if (platform::Window* w = VentanaJugador()) platform::inject::window_event(*w, platform::inject::WindowEvent::focus_lost);
  PideFinPrograma();
}

// The frame's pixels inside a rectangle, row by row.
inline std::vector<uint16_t> Recorte(const std::vector<uint16_t>& foto, const TRect& r) {
  std::vector<uint16_t> px;
  if (foto.size() != size_t(kAncho * kAlto)) return px;
  for (int y = r.y; y < r.y + r.alto; ++y)
    for (int x = r.x; x < r.x + r.ancho; ++x)
      px.push_back(x >= 0 && y >= 0 && x < kAncho && y < kAlto ? foto[size_t(y * kAncho + x)] : 0);
  return px;
}

}  // namespace barra_muestra
