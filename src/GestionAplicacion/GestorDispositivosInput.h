#pragma once
// The input-device manager: receives what the main window and the controllers report, stamps it
// with the modifier keys, recognises double clicks and queues one record per event; once per
// frame it polls the held keys and buttons and has the queue dispatch the frame. It also carries
// the mode of rolling demos and the count of idle frames.
#include <cstdint>
#include <functional>

#include "AppWindow/EventoInput.h"
#include "AppWindow/InputReceiver.h"
#include "GestionAplicacion/EstadoTeclas.h"

class RollingRecorder;
class RollingPlayer;

enum : int32_t { MODO_NORMAL = 0, MODO_REPRODUCIENDO = 1, MODO_GRABANDO = 2 };

class GestorDispositivosInput : public InputReceiver {
 public:
  using FuncContador = uint64_t (*)();

  GestorDispositivosInput();
  ~GestorDispositivosInput() override;

  void Init();

  // InputReceiver
  void Cerrar() override;
  void CaptureChanged() override;
  void MouseOut() override;
  void KeyDown(int32_t vk, int32_t repeticion) override;
  void KeyUp(int32_t vk, int32_t repeticion) override;
  void Char(int32_t caracter, int32_t repeticion) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseWheel(int32_t x, int32_t y, int32_t delta, int32_t unidad) override;
  void LButtonDown(int32_t x, int32_t y) override { Pulsacion(0, x, y); }
  void MButtonDown(int32_t x, int32_t y) override { Pulsacion(1, x, y); }
  void RButtonDown(int32_t x, int32_t y) override { Pulsacion(2, x, y); }
  void LButtonUp(int32_t x, int32_t y) override { EventoRaton(EVI_LBUTTONUP, x, y); }
  void MButtonUp(int32_t x, int32_t y) override { EventoRaton(EVI_MBUTTONUP, x, y); }
  void RButtonUp(int32_t x, int32_t y) override { EventoRaton(EVI_RBUTTONUP, x, y); }
  void LButtonDblClk(int32_t x, int32_t y) override { EventoRaton(EVI_LBUTTONDBLCLK, x, y); }
  void MButtonDblClk(int32_t x, int32_t y) override { EventoRaton(EVI_MBUTTONDBLCLK, x, y); }
  void RButtonDblClk(int32_t x, int32_t y) override { EventoRaton(EVI_RBUTTONDBLCLK, x, y); }
  void JoyButtonDown(uint32_t codigo) override;
  void JoyButtonUp(uint32_t codigo) override;
  int32_t GetModo() const override { return m_iModo; }

  // The per-frame step "REPARTE INPUT"; returns the mode.
  int32_t Reparte();
  // In mode 0 empties the queue's incoming records; returns the mode.
  int32_t LimpiaCola();
  // The next press is never a double click.
  void OlvidaPulsaciones();

  // Rolling demos. The start operations call `inicia` on the recorder or player (which returns
  // its own result, 1 for a failure) around the mode change.
  void SetRolling(RollingRecorder* grabador, RollingPlayer* reproductor);
  int32_t IniciaGrabacion(const std::function<int32_t(RollingRecorder&)>& inicia);
  void ParaGrabacion();
  int32_t ReanudaGrabacion(const std::function<int32_t(RollingRecorder&)>& reanuda);
  int32_t IniciaReproduccion(const std::function<int32_t(RollingPlayer&)>& inicia);
  void ParaReproduccion();
  void TrazaRolling(const char* texto);

  const EstadoTeclas& GetTeclas() const { return m_Teclas; }
  const TEstadoBotones& GetBotones() const { return m_Botones; }
  int32_t GetFramesInactivo() const { return m_iFramesInactivo; }
  // A scripted presentation counts as activity: no idle rolling demo starts under it.
  void ReiniciaFramesInactivo() { m_iFramesInactivo = 0; }
  bool GetReproduccionRapida() const { return m_bRapido; }
  int32_t GetContadorReproduccion() const { return m_iContadorReproduccion; }
  void SetContadorReproduccion(int32_t n) { m_iContadorReproduccion = n; }

  // Time source of the double-click rule (tests give their own).
  void SetContador(FuncContador contador, uint64_t ticksPorSegundo);
  void SetTiempoDobleClick(uint32_t ms) { m_uTiempoDobleClick = ms; }

 private:
  struct TPulsacion {
    uint64_t uTiempo = 0;
    int32_t x = 0, y = 0;
  };

  void Pulsacion(int boton, int32_t x, int32_t y);
  void EventoRaton(int32_t tipo, int32_t x, int32_t y);
  void EventoTecla(int32_t tipo, int32_t a, int32_t repeticion);
  // Pointer coordinates of a button or wheel event under the relative mouse mode.
  void CoordenadasBoton(int32_t& x, int32_t& y) const;
  void Mete(TEventoInput& e);
  void TeclaEnReproduccion(int32_t vk);

  int32_t m_iModo = MODO_NORMAL;
  EstadoTeclas m_Teclas;
  TEstadoBotones m_Botones;
  uint32_t m_uTiempoDobleClick = 500;
  bool m_bRapido = false;
  int32_t m_iContadorReproduccion = 0;
  float m_fMsPorTick = 0.0f;
  TPulsacion m_aUltimas[3];  // left, middle, right
  int32_t m_iFramesInactivo = 0;
  FuncContador m_pfnContador = nullptr;
  RollingRecorder* m_pGrabador = nullptr;
  RollingPlayer* m_pReproductor = nullptr;
};

extern GestorDispositivosInput* g_pGestorDispositivosInput;
