/*
 * Queues what the window and the controllers report, and runs one input step per frame through
 * Reparte. The mode in m_iModo steers both sides: during playback the window handlers queue
 * nothing, apart from a few keys that control the player, and Reparte takes the held state from
 * the player instead of polling. While recording, Reparte hands the polled state to the recorder
 * before the queue is dispatched. Init comes before the first frame, and the queue, application
 * and mouse objects are checked for null because they are reached through globals.
 */
#include "GestionAplicacion/GestorDispositivosInput.h"

#include <cstdlib>

#include "AppWindow/RatonInput.h"
#include "GestionAplicacion/AplicacionInput.h"
#include "GestionAplicacion/ColaEventosInput.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Platform/Clock.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"

GestorDispositivosInput* g_pGestorDispositivosInput = nullptr;

namespace {

constexpr int32_t kCodigosPulsacion[3] = {EVI_LBUTTONDOWN, EVI_MBUTTONDOWN, EVI_RBUTTONDOWN};
constexpr int32_t kCodigosDobleClick[3] = {EVI_LBUTTONDBLCLK, EVI_MBUTTONDBLCLK, EVI_RBUTTONDBLCLK};

// Keeps the low 16 bits and extends their sign, so 65535 becomes -1 and 40000 becomes -25536,
// while values from -32768 to 32767 pass unchanged.
int32_t Trunca16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

uint32_t Modificadores() {
  uint32_t m = 0;
  if (platform::key_held(platform::vk::SHIFT)) m |= MOD_SHIFT;
  if (platform::key_held(platform::vk::CONTROL)) m |= MOD_CONTROL;
  if (platform::key_held(platform::vk::MENU)) m |= MOD_ALT;
  return m;
}

// A true result also proves that g_pAplicacionInput is not null; TeclaEnReproduccion relies on
// that for its later dereference.
bool AceptaInput() { return g_pAplicacionInput && g_pAplicacionInput->AceptaInput(); }

bool RelativoActivo() { return g_pRatonInput && g_pRatonInput->EstaActivo(); }

}  // namespace

GestorDispositivosInput::GestorDispositivosInput() = default;

GestorDispositivosInput::~GestorDispositivosInput() {
  m_Teclas.Libera();
  m_Botones.bValido = false;
}

void GestorDispositivosInput::Init() {
  m_iModo = MODO_NORMAL;
  m_bRapido = false;
  m_iContadorReproduccion = 0;
  m_Teclas.Init();
  m_Botones = TEstadoBotones{true, 0};
  // A counter given before Init is kept; the platform clock is only the default. The double-click
  // time on the next line is overwritten, so a custom one has to be set after Init.
  if (!m_pfnContador) SetContador(platform::ticks_now, platform::ticks_per_second());
  m_uTiempoDobleClick = platform::double_click_time_ms();
  OlvidaPulsaciones();
  m_iFramesInactivo = 0;
}

void GestorDispositivosInput::SetContador(FuncContador contador, uint64_t ticksPorSegundo) {
  m_pfnContador = contador;
  const uint32_t bajo = static_cast<uint32_t>(ticksPorSegundo);
  // With 10,000,000 ticks per second the factor is 0.0001, so 3,000,000 ticks make 300 ms. A zero
  // divisor gives a factor of 0 instead of an infinite one; elapsed times then all read as 0 ms
  // and distance alone decides a double click.
  m_fMsPorTick = bajo ? 1000.0f / static_cast<float>(bajo) : 0.0f;
}

void GestorDispositivosInput::Cerrar() {
  if (g_ServiciosVentana.fnPideFinPrograma) g_ServiciosVentana.fnPideFinPrograma();
}

void GestorDispositivosInput::Mete(TEventoInput& e) {
  m_iFramesInactivo = 0;
  // The modifiers are sampled when the event arrives, not at dispatch, so releasing Shift before
  // Reparte runs does not change a record already queued.
  e.uModificadores = Modificadores();
  if (g_pColaEventosInput) g_pColaEventosInput->Mete(e);
}

void GestorDispositivosInput::CaptureChanged() {
  if (m_iModo == MODO_REPRODUCIENDO) return;
  m_iFramesInactivo = 0;
  if (g_pColaEventosInput) g_pColaEventosInput->MeteCaptureChanged();
}

void GestorDispositivosInput::MouseOut() {
  if (m_iModo == MODO_REPRODUCIENDO) return;
  // In relative mode with a clip active, leaving the window is not reported and does not reset the
  // idle count.
  if (RelativoActivo() && g_pRatonInput->HayClip()) return;
  m_iFramesInactivo = 0;
  if (g_pColaEventosInput) g_pColaEventosInput->MeteMouseOut();
}

void GestorDispositivosInput::TeclaEnReproduccion(int32_t vk) {
  if (!AceptaInput() || !m_pReproductor) return;
  if (vk == platform::vk::ESCAPE) m_pReproductor->PideParar();
  // Escape is handled above this line and so works for everyone; the capture and speed keys need
  // development mode.
  if (!g_pAplicacionInput->ModoDesarrollo()) return;
  switch (vk) {
    case platform::vk::HOME: m_pReproductor->SetCapturas(true); break;
    case platform::vk::END: m_pReproductor->SetCapturas(false); break;
    case platform::vk::LEFT: m_bRapido = false; m_iContadorReproduccion = 0; break;
    case platform::vk::RIGHT: m_bRapido = true; m_iContadorReproduccion = 0; break;
    default: break;
  }
}

void GestorDispositivosInput::EventoTecla(int32_t tipo, int32_t a, int32_t repeticion) {
  TEventoInput e;
  e.iTipo = tipo;
  e.a = a;
  // Only the low byte of the repeat count is kept: 300 becomes 44.
  e.b = repeticion & 0xFF;
  Mete(e);
}

void GestorDispositivosInput::KeyDown(int32_t vk, int32_t repeticion) {
  if (m_iModo == MODO_REPRODUCIENDO) {
    TeclaEnReproduccion(vk);
    return;
  }
  EventoTecla(EVI_KEYDOWN, vk, repeticion);
  // The Escape is queued first and the mode changes afterwards, so the next Reparte still
  // dispatches it but passes no recorder.
  if (m_iModo == MODO_GRABANDO && AceptaInput() && vk == platform::vk::ESCAPE) ParaGrabacion();
}

void GestorDispositivosInput::KeyUp(int32_t vk, int32_t repeticion) {
  if (m_iModo == MODO_REPRODUCIENDO) return;
  EventoTecla(EVI_KEYUP, vk, repeticion);
}

void GestorDispositivosInput::Char(int32_t caracter, int32_t repeticion) {
  if (m_iModo == MODO_REPRODUCIENDO) return;
  EventoTecla(EVI_CHAR, caracter, repeticion);
}

void GestorDispositivosInput::MouseMove(int32_t x, int32_t y) {
  if (m_iModo == MODO_REPRODUCIENDO) return;
  if (RelativoActivo()) {
    if (!g_pRatonInput->HayClip()) return;  // pure motion: no pointer to move
    g_pRatonInput->Avanza(x, y);
  }
  TEventoInput e;
  e.iTipo = EVI_MOUSEMOVE;
  e.a = Trunca16(x);
  e.b = Trunca16(y);
  Mete(e);
}

// Replaces x and y in place. Outside relative mode they stay as the window gave them; in relative
// mode they come from the virtual position when there is a clip, or else from the frozen one.
void GestorDispositivosInput::CoordenadasBoton(int32_t& x, int32_t& y) const {
  if (!RelativoActivo()) return;
  if (g_pRatonInput->HayClip())
    g_pRatonInput->GetPosVirtual(x, y);
  else
    g_pRatonInput->GetPosCongelada(x, y);
}

void GestorDispositivosInput::MouseWheel(int32_t x, int32_t y, int32_t delta, int32_t unidad) {
  if (m_iModo == MODO_REPRODUCIENDO) return;
  CoordenadasBoton(x, y);
  TEventoInput e;
  e.iTipo = EVI_MOUSEWHEEL;
  e.a = Trunca16(x);
  e.b = Trunca16(y);
  // Integer division drops partial steps toward zero: with a unit of 120, a delta of 300 gives 240
  // and -100 gives 0. The dropped part is not carried over, and the record is queued even when the
  // result is 0. A zero unit is caught before it divides.
  e.c = unidad ? (delta / unidad) * unidad : 0;
  Mete(e);
}

void GestorDispositivosInput::EventoRaton(int32_t tipo, int32_t x, int32_t y) {
  if (m_iModo == MODO_REPRODUCIENDO) return;
  CoordenadasBoton(x, y);
  TEventoInput e;
  e.iTipo = tipo;
  e.a = Trunca16(x);
  e.b = Trunca16(y);
  Mete(e);
}

// Classifies a press by comparing it with the last press of the same button. The index is 0 left,
// 1 middle, 2 right, and has to match the order of both code tables and of m_aUltimas.
void GestorDispositivosInput::Pulsacion(int boton, int32_t x, int32_t y) {
  if (m_iModo != MODO_REPRODUCIENDO) CoordenadasBoton(x, y);
  const uint64_t ahora = m_pfnContador ? m_pfnContador() : 0;
  TPulsacion& ultima = m_aUltimas[boton];
  const float transcurrido = static_cast<float>(ahora - ultima.uTiempo) * m_fMsPorTick;
  // The cap keeps a very long gap inside 32 bits. The cast drops fractions, so 500.9 ms counts as
  // 500 and still meets a limit of 500.
  const uint64_t ms = transcurrido >= 4294967295.0f ? 0xFFFFFFFFull : static_cast<uint64_t>(transcurrido);
  // Both limits are inclusive: after a press at (100, 100), one at (105, 95) can be a double click
  // and one at (106, 100) cannot.
  const bool doble = ms <= m_uTiempoDobleClick && std::abs(x - ultima.x) <= 5 && std::abs(y - ultima.y) <= 5;
  if (m_iModo != MODO_REPRODUCIENDO) {
    TEventoInput e;
    e.iTipo = doble ? kCodigosDobleClick[boton] : kCodigosPulsacion[boton];
    e.a = Trunca16(x);
    e.b = Trunca16(y);
    Mete(e);
  }
  // The press is stored whatever it was classed as, so three quick presses give one single and two
  // double clicks. Presses during playback are stored too, with their raw coordinates.
  ultima = TPulsacion{ahora, x, y};
}

// Goes to the queue without passing through Mete, so the record gets no modifiers from here and
// the idle count is not reset.
void GestorDispositivosInput::JoyButtonDown(uint32_t codigo) {
  TEventoInput e;
  e.iTipo = EVI_JOYDOWN;
  e.a = static_cast<int32_t>(codigo);
  if (g_pColaEventosInput) g_pColaEventosInput->Mete(e);
}

void GestorDispositivosInput::JoyButtonUp(uint32_t codigo) {
  TEventoInput e;
  e.iTipo = EVI_JOYUP;
  e.a = static_cast<int32_t>(codigo);
  if (g_pColaEventosInput) g_pColaEventosInput->Mete(e);
}

void GestorDispositivosInput::OlvidaPulsaciones() {
  // Puts each last press back at tick 0 and position (0, 0), so the next elapsed time is the whole
  // counter value.
  for (TPulsacion& p : m_aUltimas) p = TPulsacion{};
}

int32_t GestorDispositivosInput::Reparte() {
  if (m_iModo == MODO_REPRODUCIENDO) {
    // Nothing live is dispatched during playback: last frame's logical commands and the
    // joystick records queued meanwhile go, or they would pile up and act on the demo.
    if (g_pAplicacionInput) g_pAplicacionInput->LimpiaTablaTemporal();
    if (g_pColaEventosInput) g_pColaEventosInput->Limpia();
    if (m_pReproductor) {
      // The held state is copied before the player's Frame runs, so anything that reads it through
      // GetTeclas during that call sees the bits just set.
      m_Teclas.SetBits(m_pReproductor->TeclasFrame());
      m_Botones.uBits = m_pReproductor->BotonesFrame();
      m_pReproductor->Frame();
      if (m_pReproductor->DebeParar()) ParaReproduccion();
    }
    // If the player asked to stop, this already returns MODO_NORMAL, but live polling only starts
    // with the next call.
    return m_iModo;
  }
  for (int32_t i = 0; i < EstadoTeclas::GetCantidad(); ++i) {
    const int32_t vk = EstadoTeclas::GetTecla(i);
    m_Teclas.SetTecla(vk, platform::key_held(vk));
  }
  // Left is bit 1, middle 2 and right 4, so left and right held together give 5.
  m_Botones.uBits = (platform::key_held(platform::vk::LBUTTON) ? 1u : 0u) |
                    (platform::key_held(platform::vk::MBUTTON) ? 2u : 0u) |
                    (platform::key_held(platform::vk::RBUTTON) ? 4u : 0u);
  RollingRecorder* grabador = m_iModo == MODO_GRABANDO ? m_pGrabador : nullptr;
  // The recorder gets the held state before the queue is dispatched, so a frame's state precedes
  // its events.
  if (grabador) grabador->Frame(m_Teclas, m_Botones);
  if (g_pColaEventosInput) g_pColaEventosInput->Reparte(grabador);
  // Incoming window events zero the count before this step, so a frame with activity ends at 1.
  // Frames spent recording are not counted.
  if (m_iModo == MODO_NORMAL) ++m_iFramesInactivo;
  return m_iModo;
}

int32_t GestorDispositivosInput::LimpiaCola() {
  if (m_iModo == MODO_NORMAL && g_pColaEventosInput) g_pColaEventosInput->Limpia();
  return m_iModo;
}

void GestorDispositivosInput::SetRolling(RollingRecorder* grabador, RollingPlayer* reproductor) {
  m_pGrabador = grabador;
  m_pReproductor = reproductor;
}

// A recording whose file could not be created does not start: the mode stays as it was.
int32_t GestorDispositivosInput::IniciaGrabacion(const std::function<int32_t(RollingRecorder&)>& inicia) {
  const int32_t r = (m_pGrabador && inicia) ? inicia(*m_pGrabador) : 1;
  // Only 0 starts recording here, whereas ReanudaGrabacion and IniciaReproduccion accept any
  // result except 1.
  if (r == 0) m_iModo = MODO_GRABANDO;
  return r;
}

void GestorDispositivosInput::ParaGrabacion() {
  m_iModo = MODO_NORMAL;
  if (m_pGrabador) m_pGrabador->Para();
}

int32_t GestorDispositivosInput::ReanudaGrabacion(const std::function<int32_t(RollingRecorder&)>& reanuda) {
  const int32_t r = (m_pGrabador && reanuda) ? reanuda(*m_pGrabador) : 1;
  if (r != 1) m_iModo = MODO_GRABANDO;
  return r;
}

int32_t GestorDispositivosInput::IniciaReproduccion(const std::function<int32_t(RollingPlayer&)>& inicia) {
  const int32_t r = (m_pReproductor && inicia) ? inicia(*m_pReproductor) : 1;
  if (r != 1) {
    m_iModo = MODO_REPRODUCIENDO;
    m_bRapido = false;
    m_iContadorReproduccion = 0;
  }
  return r;
}

void GestorDispositivosInput::ParaReproduccion() {
  m_iFramesInactivo = 0;
  // The mode is back to normal before the player is stopped and the application told, so code
  // reached from those calls already reads MODO_NORMAL.
  m_iModo = MODO_NORMAL;
  if (m_pReproductor) {
    m_pReproductor->SetCapturas(false);
    m_pReproductor->Para();
  }
  if (g_pAplicacionInput) g_pAplicacionInput->FinReproduccion();
}

void GestorDispositivosInput::TrazaRolling(const char* texto) {
  if (m_iModo == MODO_REPRODUCIENDO && m_pReproductor) m_pReproductor->Traza(texto);
  if (m_iModo == MODO_GRABANDO && m_pGrabador) m_pGrabador->Traza(texto);
}
