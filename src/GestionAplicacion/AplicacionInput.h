#pragma once
// What the input event queue and the input-device manager need of the application manager and of
// the rolling-demo recorder and player. Those objects implement these interfaces and register
// themselves at start-up (SetAplicacionInput, GestorDispositivosInput::SetRolling).
#include <cstdint>

struct TEventoInput;
class EstadoTeclas;
struct TEstadoBotones;

// The application manager's side of input.
class InputHost {
 public:
  virtual ~InputHost() = default;
  // Accepting input (clear while a mission is started, loaded or saved).
  virtual bool AceptaInput() const = 0;
  virtual void EventoInput(const TEventoInput& evento) = 0;
  virtual void CapturaCambiada() = 0;
  virtual void RatonFuera() = 0;
  // Empties the input mapping's per-frame table of logical commands.
  virtual void LimpiaTablaTemporal() = 0;
  virtual bool ModoDesarrollo() const = 0;
  virtual int32_t GetControlInterfaz() const = 0;
  // A playback ended: show the cursor again and restore what the playback changed.
  virtual void FinReproduccion() = 0;
};

// The recorder of rolling demos.
class RollingRecorder {
 public:
  virtual ~RollingRecorder() = default;
  virtual void Frame(const EstadoTeclas& teclas, const TEstadoBotones& botones) = 0;
  virtual void Movimiento(int32_t dx, int32_t dy, int32_t dz) = 0;
  virtual void Evento(const TEventoInput& evento) = 0;
  virtual void CaptureChanged() = 0;
  virtual void MouseOut() = 0;
  virtual void Para() = 0;
  virtual void Traza(const char* texto) = 0;
};

// The player of rolling demos.
class RollingPlayer {
 public:
  virtual ~RollingPlayer() = default;
  // The held sets read for this frame.
  virtual uint32_t TeclasFrame() const = 0;
  virtual uint32_t BotonesFrame() const = 0;
  // Plays this frame's recorded lines (they deliver their events).
  virtual void Frame() = 0;
  // Escape asks the player to stop.
  virtual void PideParar() = 0;
  // Asked to stop (or at its end) and more than 10 frames played since.
  virtual bool DebeParar() const = 0;
  virtual void Para() = 0;
  virtual void SetCapturas(bool activas) = 0;
  virtual void Traza(const char* texto) = 0;
};

extern InputHost* g_pAplicacionInput;
