// The main window's global, apart from the window so that the controllers link without it.
#include "AppWindow/AppWindow.h"

AppWindow* g_pAppWindow = nullptr;

// The input-device manager that the main window forwards to (the controllers' default receiver).
InputReceiver* ReceptorInputVentana() { return g_pAppWindow ? g_pAppWindow->GetGestor() : nullptr; }

int32_t AppWindow::AjustaPosicionX(int32_t x) {
  if (x > 0) return (x / 4) * 4 + 1;
  if (x < 0) return (x / 4) * 4 - 3;
  return x;
}
