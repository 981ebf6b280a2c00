#pragma once
// The window manager: a tree of windows under one root that runs, draws and receives events.
// The window system is not built yet: this manager only draws its root and hands it the key
// events; there are no children, pointer routing, capture, tooltips or cursors.
// STAND-IN(subsystem 7): a root window without children, routing or capture.
#include <cstdint>

class GEContextoGrafico;
struct TEventoInput;

// A window of the tree. Pages and other windows derive from it.
class Ventana {
 public:
  virtual ~Ventana() = default;
  virtual void Draw(GEContextoGrafico&) {}
  // True when the window used the event.
  virtual bool EventoTeclado(int32_t /*iContexto*/, const TEventoInput&) { return false; }
};

class GestorVentanas {
 public:
  int32_t Init();
  void Fin() { m_pRaiz = nullptr; }
  // Root of the tree (not owned), or none.
  void SetRaiz(Ventana* pRaiz) { m_pRaiz = pRaiz; }
  Ventana* GetRaiz() const { return m_pRaiz; }

  void Run() {}
  void Draw(GEContextoGrafico& ctx) {
    if (m_pRaiz) m_pRaiz->Draw(ctx);
  }
  // The context number is passed on to the windows unchanged.
  void EventoTeclado(int32_t iContexto, const TEventoInput& e) {
    if (m_pRaiz) m_pRaiz->EventoTeclado(iContexto, e);
  }
  void EventoRaton(int32_t /*iContexto*/, const TEventoInput&) {}
  void Notifica(int32_t /*iContexto*/, const TEventoInput&) {}
  void RatonFuera() {}
  void CapturaCambiada() {}
  // Cursor of the window under the pointer; 0 (the arrow) when there is none.
  int32_t GetCursor() const { return 0; }

 private:
  Ventana* m_pRaiz = nullptr;
};
