#pragma once
// Drives the real program as a player does, on a display of its own: the X server's pointer and
// keyboard events (XTest) reach the program's window as a user's would. A script is a list of
// steps run one per frame (from the program's after-frame hook), each once its condition holds
// and the frames after the last action have passed; a step that waits too long fails the run.
// The case that holds the script runs in a child process of the test program whose window stands
// on a private Xvfb (CorreEnXvfb): the system libraries behind an X window keep a few blocks to
// the end of the process, which the leak checker is told to leave to them there.
// Include it last: Xlib's macros (None, True...) clash with the game's headers.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Support/XvfbPrivado.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

namespace guion_raton {

// The Xlib and XTest calls a script makes, loaded at run time so that nothing links X11.
struct Xlib {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
  template <class F>
  F get(void* lib, const char* name) {
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
  }
  decltype(&XOpenDisplay) OpenDisplay = get<decltype(&XOpenDisplay)>(x11, "XOpenDisplay");
  decltype(&XCloseDisplay) CloseDisplay = get<decltype(&XCloseDisplay)>(x11, "XCloseDisplay");
  decltype(&XSync) Sync = get<decltype(&XSync)>(x11, "XSync");
  decltype(&XWarpPointer) WarpPointer = get<decltype(&XWarpPointer)>(x11, "XWarpPointer");
  decltype(&XSetInputFocus) SetInputFocus = get<decltype(&XSetInputFocus)>(x11, "XSetInputFocus");
  decltype(&XQueryTree) QueryTree = get<decltype(&XQueryTree)>(x11, "XQueryTree");
  decltype(&XFree) Free = get<decltype(&XFree)>(x11, "XFree");
  decltype(&XGetWindowAttributes) GetWindowAttributes = get<decltype(&XGetWindowAttributes)>(x11, "XGetWindowAttributes");
  decltype(&XKeysymToKeycode) KeysymToKeycode = get<decltype(&XKeysymToKeycode)>(x11, "XKeysymToKeycode");
  using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
  using FakeKey = int (*)(Display*, unsigned int, int, unsigned long);
  FakeButton FakeButtonEvent = get<FakeButton>(xtst, "XTestFakeButtonEvent");
  FakeKey FakeKeyEvent = get<FakeKey>(xtst, "XTestFakeKeyEvent");
  bool ok() const {
    return OpenDisplay && CloseDisplay && Sync && WarpPointer && SetInputFocus && QueryTree && Free &&
           GetWindowAttributes && KeysymToKeycode && FakeButtonEvent && FakeKeyEvent;
  }
};

struct Paso {
  const char* szQue;
  std::function<bool()> fnListo;
  std::function<void()> fnHaz;
};

class Guion {
 public:
  // The frames a step may wait for its condition, and those left after each action (the X
  // server's events reach the program on its next pump; what they change is drawn a frame later).
  static constexpr int kEsperaMaxima = 300;
  static constexpr int kCalma = 3;

  Xlib x;
  Display* dpy = nullptr;
  ::Window ventana = 0;
  int xRaton = -1000, yRaton = -1000;
  std::vector<Paso> pasos;
  size_t i = 0;
  std::vector<std::string> fallos;
  bool bTerminado = false;

  ~Guion() {
    if (dpy) x.CloseDisplay(dpy);
  }
  // The display named by DISPLAY.
  bool Abre() {
    if (!x.ok()) return false;
    dpy = x.OpenDisplay(nullptr);
    return dpy != nullptr;
  }
  void Falla(const std::string& s) { fallos.push_back(s); }

  // The top-level window of the display (the program's only one) takes the keyboard.
  bool BuscaVentana(int iAnchoMinimo) {
    ::Window raiz, padre, *hijos = nullptr;
    unsigned int n = 0;
    ventana = 0;
    x.QueryTree(dpy, DefaultRootWindow(dpy), &raiz, &padre, &hijos, &n);
    for (unsigned int k = 0; k < n; ++k) {
      XWindowAttributes a{};
      if (x.GetWindowAttributes(dpy, hijos[k], &a) && a.map_state == IsViewable && a.width >= iAnchoMinimo)
        ventana = hijos[k];
    }
    if (hijos) x.Free(hijos);
    if (ventana) x.SetInputFocus(dpy, ventana, RevertToParent, CurrentTime);
    return ventana != 0;
  }

  // The pointer to a point of the window.
  void Mueve(int px, int py) {
    x.WarpPointer(dpy, 0, ventana, 0, 0, 0, 0, px, py);
    x.Sync(dpy, 0);
    xRaton = px, yRaton = py;
  }
  void Baja(unsigned int b) { Boton(b, true); }
  void Sube(unsigned int b) { Boton(b, false); }
  void Clic(unsigned int b) {
    Boton(b, true);
    Boton(b, false);
  }
  void Tecla(KeySym k, bool bMayusculas = false) {
    const unsigned int shift = x.KeysymToKeycode(dpy, XK_Shift_L), c = x.KeysymToKeycode(dpy, k);
    if (bMayusculas) x.FakeKeyEvent(dpy, shift, 1, 0);
    x.FakeKeyEvent(dpy, c, 1, 0);
    x.FakeKeyEvent(dpy, c, 0, 0);
    if (bMayusculas) x.FakeKeyEvent(dpy, shift, 0, 0);
    x.Sync(dpy, 0);
  }
  // Letters and digits, as typed on the keyboard.
  void Teclea(const char* sz) {
    for (; *sz; ++sz) {
      const unsigned char c = static_cast<unsigned char>(*sz);
      Tecla(std::isalpha(c) ? KeySym(XK_a + (std::tolower(c) - 'a')) : KeySym(c), std::isupper(c) != 0);
    }
  }

  // One frame of the script: true once it has ended (every step done, too many failures, or a
  // step that waited too long); the caller then ends the program. bPendiente holds every step
  // (the program has a command of its own to run first).
  bool Avanza(bool bPendiente) {
    if (bTerminado) return true;
    if (i >= pasos.size() || fallos.size() > 20) return bTerminado = true;
    if (iCalma_ > 0) {
      --iCalma_;
      return false;
    }
    Paso& p = pasos[i];
    if (bPendiente || !p.fnListo()) {
      if (++iEspera_ > kEsperaMaxima) {
        Falla(std::string("waited too long before: ") + p.szQue);
        return bTerminado = true;
      }
      return false;
    }
    iEspera_ = 0;
    p.fnHaz();
    ++i;
    iCalma_ = kCalma;
    return false;
  }
  const char* PasoPendiente() const { return i < pasos.size() ? pasos[i].szQue : ""; }

 private:
  void Boton(unsigned int b, bool bBaja) {
    x.FakeButtonEvent(dpy, b, bBaja ? 1 : 0, 0);
    x.Sync(dpy, 0);
  }
  int iEspera_ = 0, iCalma_ = 0;
};

using test_support::CorreEnXvfb;

// Whether this process stands on an X display (the child that CorreEnXvfb starts does).
inline bool EnPantallaX() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::string(driver) == "x11" && std::getenv("DISPLAY");
}

}  // namespace guion_raton
