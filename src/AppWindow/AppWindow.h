#pragma once
// The program's one top-level window: owns the display device, turns window messages into
// operations on the display and on the input-device manager, and samples the pointer once per
// frame. Reached through g_pAppWindow between Init and Libera.
#include <cstdint>
#include <memory>

class GEDisplay;
class InputReceiver;
struct TModoVideo;

namespace platform {
class Window;
struct Message;
}

class AppWindow {
 public:
  static constexpr const char* NOMBRE_CLASE = "Vorstelan 2";

  AppWindow();
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  // 0 on success; 3 when a main window is already registered; 1 when no window could be made;
  // otherwise the display's code (the window then exists but forwards no input).
  int32_t Init(const char* lineaComandos, int32_t mostrar, const TModoVideo& modo, InputReceiver* gestor);
  void Libera();

  // The window procedure: Windows' message numbers and parameters; returns the message's result.
  int64_t WndProc(uint32_t mensaje, uint64_t wParam, int64_t lParam);
  // The per-frame pointer sample ("MAIN WINDOW RUN").
  void Run();

  // Display operations: 1 when the display reported an error, else 0.
  int32_t SetFullScreen(bool pantallaCompleta);
  int32_t Suspende();
  int32_t Restore();
  int32_t DisplayChange();
  int32_t SetModoVideo(const TModoVideo& modo);
  int32_t GetInfoDisplay(TModoVideo& modo);

  // Mouse capture: SetCapture returns whether the window held it already.
  bool SetCapture();
  bool ReleaseCapture();
  bool TieneFoco() const;

  InputReceiver* GetGestor() const { return m_pGestor; }
  void SetCierrePermitido(bool permitido) { m_bCierrePermitido = permitido; }
  bool GetCierrePermitido() const { return m_bCierrePermitido; }
  GEDisplay& GetDisplay() { return *m_pDisplay; }
  platform::Window* GetVentana() { return m_pVentana.get(); }

  // A proposed left edge moved so that it is 1 modulo 4 (0 stays 0).
  static int32_t AjustaPosicionX(int32_t x);

 private:
  bool PantallaCompleta() const;
  void SuspendeTrasError(int32_t error, const char* texto);

  uint32_t m_uFlags = 0;  // bit 0: the window exists and the display is initialised
  std::unique_ptr<GEDisplay> m_pDisplay;
  std::unique_ptr<platform::Window> m_pVentana;
  InputReceiver* m_pGestor = nullptr;
  bool m_bCierrePermitido = true;
  bool m_bLiberandoCaptura = false;
  bool m_bRatonDentro = false;
  int32_t m_iUltimoX = 0, m_iUltimoY = 0;
};

extern AppWindow* g_pAppWindow;
