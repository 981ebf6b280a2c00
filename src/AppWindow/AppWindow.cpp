/*
 * Owns the game's window and its display, and turns window messages into calls on an
 * InputReceiver. Init creates the window, routes its messages to WndProc and starts the display;
 * Libera undoes this. Keys, characters, buttons and the wheel arrive as messages, while pointer
 * movement is sampled in Run, which has to be called regularly. Size, activation and display
 * changes go to the display, and a failure there suspends it. g_pAppWindow marks the one active
 * window, and int32_t results use 0 for success.
 */
#include "AppWindow/AppWindow.h"

#include "AppWindow/InputReceiver.h"
#include "Base/Log.h"
#include "EngineGrafico/Display.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"

namespace wm = platform::wm;

namespace {

// Takes the low 16 bits as a signed number, so positions left of or above the client area stay
// negative: with lParam 0x0010FFF6, Bajo gives -10 and Alto gives 16.
int32_t Bajo(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
int32_t Alto(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>((v >> 16) & 0xFFFF)); }
// Bit 30 of a Windows key message tells whether the key was already down: 0 on the first press, 1
// on autorepeat and on release.
int32_t Repeticion(int64_t lParam) { return (lParam >> 30) & 1; }

}  // namespace

AppWindow::AppWindow() : m_pDisplay(std::make_unique<GEDisplay>()) {}

AppWindow::~AppWindow() {
  Libera();
  // Libera does nothing after an Init that failed, yet the window may exist with a handler that
  // captured this object, so the handler and the global are cleared here too.
  if (m_pVentana) platform::set_window_proc(*m_pVentana, {});
  if (g_pAppWindow == this) g_pAppWindow = nullptr;
}

// Returns 3, changing nothing, if a window is already active, 1 if the window can't be created, or
// else the display's own error code.
int32_t AppWindow::Init(const char* /*lineaComandos*/, int32_t /*mostrar*/, const TModoVideo& modo,
                        InputReceiver* gestor) {
  if (g_pAppWindow) return 3;
  // The display gives the window its real size; until then it has the requested one.
  platform::WindowDesc desc{NOMBRE_CLASE, modo.uAncho ? static_cast<int>(modo.uAncho) : 1,
                            modo.uAlto ? static_cast<int>(modo.uAlto) : 1, false};
  m_pVentana = platform::Window::create(desc);
  g_pAppWindow = this;
  if (!m_pVentana) return 1;
  // Installed before the display starts, so messages sent during its Init already reach WndProc.
  // If this object is no longer the active window, they get the default handling.
  platform::set_window_proc(*m_pVentana, [this](const platform::Message& m) {
    return g_pAppWindow == this ? WndProc(m.msg, m.wparam, m.lparam) : platform::def_window_proc(m);
  });
  const int32_t error = m_pDisplay->Init(m_pVentana.get(), modo);
  m_pVentana->raise();
  if (error) return error;
  // Bit 0 marks a complete Init; Libera acts only when it is set.
  m_uFlags |= 1;
  m_pGestor = gestor;
  return 0;
}

void AppWindow::Libera() {
  if (!(m_uFlags & 1)) return;
  // The handler goes first, so that closing the display can't call back into WndProc, and the
  // display is released while its window still exists.
  platform::set_window_proc(*m_pVentana, {});
  m_pDisplay->Libera();
  m_pVentana.reset();
  g_pAppWindow = nullptr;
  m_pGestor = nullptr;
  m_uFlags = 0;
}

bool AppWindow::PantallaCompleta() const {
  TModoVideo m;
  m_pDisplay->GetModoVideo(m);
  // A depth of 0 bits counts as having no video mode, hence not full screen.
  return m.uBpp != 0 && m.bFullScreen;
}

void AppWindow::SuspendeTrasError(int32_t error, const char* texto) {
  if (!error) return;
  GLOG("%s", texto);
  Suspende();
}

int64_t AppWindow::WndProc(uint32_t mensaje, uint64_t wParam, int64_t lParam) {
  const platform::Message m{mensaje, wParam, lParam};
  InputReceiver* g = m_pGestor;
  switch (mensaje) {
    case wm::SIZE:
      if (wParam == wm::SIZE_RESTORED)
        SuspendeTrasError(Restore(), "AppWindow/WM_SIZE/RESTORED Restore() retorno error, asi que minimizo la ventana\n");
      else if (wParam == wm::SIZE_MINIMIZED)
        Suspende();
      else if (wParam == wm::SIZE_MAXIMIZED)
        SuspendeTrasError(SetFullScreen(true),
                          "AppWindow/WM_SIZE/MAXIMIZED SetFullScreen() retorno error, asi que minimizo la ventana\n");
      return 0;
    case wm::ACTIVATE: {
      // The low half of wParam holds the activation state; the high half is a separate minimized
      // flag. Losing focus suspends the display only in full screen, so a windowed game keeps
      // drawing.
      const uint32_t estado = wParam & 0xFFFF;
      if (estado == wm::WA_ACTIVE || estado == wm::WA_CLICKACTIVE)
        SuspendeTrasError(Restore(), "AppWindow/WM_ACTIVATE Restore() retorno error, asi que minimizo la ventana\n");
      else if (estado == wm::WA_INACTIVE && PantallaCompleta())
        Suspende();
      return platform::def_window_proc(m);
    }
    case wm::CLOSE:
      // Answering 0 without the default handling keeps the window from being destroyed here: the
      // receiver is told through Cerrar, or the request is ignored when closing is not allowed.
      if (m_bCierrePermitido) {
        Suspende();
        if (g) g->Cerrar();
      }
      return 0;
    case wm::WININICHANGE: {
      TModoVideo modo;
      m_pDisplay->GetModoVideo(modo);
      if (modo.uBpp == 0 || !modo.bFullScreen) m_pDisplay->MantenEnAreaDeTrabajo();
      return 0;
    }
    case wm::SETCURSOR:
      platform::hide_system_pointer();
      return platform::def_window_proc(m);
    case wm::WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<platform::WindowPos*>(lParam);
      if (pos && !(pos->flags & wm::SWP_NOMOVE) && pos->x != 0) {
        // lParam points to the proposed position, so writing x here changes where the window will
        // go. Moves to x = 0 keep the default handling.
        pos->x = AjustaPosicionX(pos->x);
        return 0;
      }
      return platform::def_window_proc(m);
    }
    case wm::DISPLAYCHANGE:
      SuspendeTrasError(DisplayChange(),
                        "AppWindow/WM_DISPLAYCHANGE: DisplayChange() retorno error, asi que minimizo la ventana\n");
      return platform::def_window_proc(m);
    case wm::KEYDOWN:
    case wm::SYSKEYDOWN:
    case wm::KEYUP:
    case wm::SYSKEYUP: {
      if (g) {
        const bool abajo = mensaje == wm::KEYDOWN || mensaje == wm::SYSKEYDOWN;
        if (abajo) g->KeyDown(static_cast<int32_t>(wParam), Repeticion(lParam));
        else g->KeyUp(static_cast<int32_t>(wParam), Repeticion(lParam));
      }
      // Bit 29 is set while Alt is held. Alt+F4 goes on to the default handling, which on Windows
      // turns it into a close request; other keys stop here, so Alt or F10 doesn't open the window
      // menu.
      const bool altF4 = wParam == static_cast<uint64_t>(platform::vk::F4) && (lParam & (int64_t{1} << 29));
      return altF4 ? platform::def_window_proc(m) : 0;
    }
    case wm::CHAR:
    case wm::SYSCHAR:
      if (g) g->Char(static_cast<int32_t>(wParam & 0xFF), Repeticion(lParam));
      return 0;
    case wm::SYSCOMMAND:
      // Windows uses the low four bits of wParam internally, so they are masked off before
      // comparing. Answering 0 stops the screen saver, in full screen only.
      if ((wParam & 0xFFF0) == wm::SC_SCREENSAVE && PantallaCompleta()) return 0;
      return platform::def_window_proc(m);
    case wm::LBUTTONDOWN: if (g) g->LButtonDown(Bajo(lParam), Alto(lParam)); return platform::def_window_proc(m);
    case wm::MBUTTONDOWN: if (g) g->MButtonDown(Bajo(lParam), Alto(lParam)); return platform::def_window_proc(m);
    case wm::RBUTTONDOWN: if (g) g->RButtonDown(Bajo(lParam), Alto(lParam)); return platform::def_window_proc(m);
    case wm::LBUTTONUP: if (g) g->LButtonUp(Bajo(lParam), Alto(lParam)); return platform::def_window_proc(m);
    case wm::MBUTTONUP: if (g) g->MButtonUp(Bajo(lParam), Alto(lParam)); return platform::def_window_proc(m);
    case wm::RBUTTONUP: if (g) g->RButtonUp(Bajo(lParam), Alto(lParam)); return platform::def_window_proc(m);
    // On Windows this message replaces the second press of a double click, so the receiver gets
    // down, up, double click, up.
    case wm::LBUTTONDBLCLK: if (g) g->LButtonDblClk(Bajo(lParam), Alto(lParam)); return platform::def_window_proc(m);
    case wm::MBUTTONDBLCLK: if (g) g->MButtonDblClk(Bajo(lParam), Alto(lParam)); return platform::def_window_proc(m);
    case wm::RBUTTONDBLCLK: if (g) g->RButtonDblClk(Bajo(lParam), Alto(lParam)); return platform::def_window_proc(m);
    case wm::MOUSEWHEEL:
      // The turn is the signed high half of wParam: 0xFF88 there gives -120, one notch back when
      // WHEEL_DELTA is 120.
      if (g) g->MouseWheel(Bajo(lParam), Alto(lParam), Alto(static_cast<int64_t>(wParam)), wm::WHEEL_DELTA);
      return platform::def_window_proc(m);
    case wm::CAPTURECHANGED:
      // Skips the notice caused by our own ReleaseCapture, so the receiver hears only of a capture
      // lost some other way.
      if (!m_bLiberandoCaptura && g) g->CaptureChanged();
      return platform::def_window_proc(m);
    default:
      return platform::def_window_proc(m);
  }
}

void AppWindow::Run() {
  InputReceiver* g = m_pGestor;
  if (!g || g->GetModo() == 1) return;
  const platform::PointerSample p = platform::sample_pointer();
  if (!p.over_window && !p.captured) {
    // m_bRatonDentro makes MouseOut fire once per exit rather than on every call.
    if (m_bRatonDentro) g->MouseOut();
    m_bRatonDentro = false;
    return;
  }
  const bool dentro = m_pVentana && p.x >= 0 && p.y >= 0 && p.x < m_pVentana->client_width() &&
                      p.y < m_pVentana->client_height();
  const bool movido = p.x != m_iUltimoX || p.y != m_iUltimoY;
  // While captured, the pointer is followed outside the client area too, so the receiver can get
  // negative or oversized coordinates.
  if (p.captured || dentro) {
    if (movido) {
      m_iUltimoX = p.x;
      m_iUltimoY = p.y;
      g->MouseMove(p.x, p.y);
      m_bRatonDentro = true;
    }
    return;
  }
  // Reached when the pointer is over the window but outside its client area, such as on the title
  // bar.
  if (m_bRatonDentro) g->MouseOut();
  m_bRatonDentro = false;
}

// The display returns true on failure, which becomes 1 here, the nonzero error that
// SuspendeTrasError looks for.
int32_t AppWindow::SetFullScreen(bool pantallaCompleta) { return m_pDisplay->SetFullScreen(pantallaCompleta) ? 1 : 0; }

int32_t AppWindow::Suspende() {
  // Messages can arrive before the display is ready; that counts as success, with nothing to
  // suspend.
  if (!m_pDisplay->EstaInicializado()) return 0;
  return m_pDisplay->Suspende() ? 1 : 0;
}

int32_t AppWindow::Restore() {
  if (!m_pDisplay->EstaInicializado()) return 0;
  return m_pDisplay->Restore() ? 1 : 0;
}

int32_t AppWindow::DisplayChange() { return m_pDisplay->DisplayChange() ? 1 : 0; }

int32_t AppWindow::SetModoVideo(const TModoVideo& modo) { return m_pDisplay->SetModoVideo(modo) ? 1 : 0; }

int32_t AppWindow::GetInfoDisplay(TModoVideo& modo) {
  m_pDisplay->GetModoVideo(modo);
  return 0;
}

bool AppWindow::SetCapture() { return m_pVentana && platform::set_capture(*m_pVentana); }

bool AppWindow::ReleaseCapture() {
  // The flag must be up during the call, because Windows sends the capture message before the
  // release returns.
  m_bLiberandoCaptura = true;
  const bool r = platform::release_capture();
  m_bLiberandoCaptura = false;
  return r;
}

bool AppWindow::TieneFoco() const { return platform::has_focus(); }
