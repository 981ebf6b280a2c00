#pragma once
// The window manager: owns the root of a window tree, routes the frame's mouse, keyboard and
// broadcast events into it, keeps the mouse capture, a mouse mode, the keyboard focus handler,
// ALT hot keys and the tooltip, and runs and draws the tree once per frame. The running mission
// owns one (root "RAIZ JUEGO"); each screen with a window tree owns another. Every routing
// operation carries an origin that the caller chooses and every handler receives unchanged (0
// from the running mission, 4 from the menu screens). Main thread only.
#include <cstdint>

class GEContextoGrafico;
class ManejadorModoRaton;
class Ventana;
struct TEventoInput;

class GestorVentanas {
 public:
  // How many frames without mouse events make a tooltip appear, and how long a new one ignores
  // mouse moves.
  static constexpr int32_t FRAMES_TOOLTIP = 20;
  static constexpr int32_t GUARDA_TOOLTIP = 5;

  GestorVentanas() = default;
  ~GestorVentanas() { Fin(); }
  GestorVentanas(const GestorVentanas&) = delete;
  GestorVentanas& operator=(const GestorVentanas&) = delete;

  // Releases what an earlier use left, then starts with nothing. 0.
  int32_t Init();
  // Releases the system capture when a window held it, deletes the root (and so the tree) and
  // the tooltip text.
  void Fin();
  // The root (not deleted when replaced); the tree gets this manager. A replaced root's tree
  // loses it, with any capture, tooltip or focus held in it.
  void SetRaiz(Ventana* pRaiz);
  Ventana* GetRaiz() const { return m_pRaiz; }

  // Per frame: the tooltip timing, the hover update and the tree's Run.
  void Run();
  void Draw(GEContextoGrafico& ctx);
  void EventoRaton(int32_t iOrigen, const TEventoInput& e);
  // True when a window used the event (a focus handler takes every key).
  bool EventoTeclado(int32_t iOrigen, const TEventoInput& e);
  // Called by the mission after each keyboard event; does nothing.
  void FinEventoTeclado() {}
  void Notifica(int32_t iOrigen, const TEventoInput& e);
  // The mouse left the application window.
  void RatonFuera();
  Ventana* GetVentanaEnPunto(int32_t x, int32_t y);

  // Gives the mouse capture to a window (never null); the system capture is taken once.
  void Captura(Ventana* pVentana);
  // Only for the window holding it: it loses the capture and the system capture is released.
  void LiberaCaptura(Ventana* pVentana);
  // The holder loses the capture; the system capture stays (a screen or the mission is left).
  void AnulaCaptura();
  Ventana* GetCapturada() const { return m_pCapturada; }
  // A window leaves the tree: whatever it or its subtree held here (capture, tooltip ownership,
  // keyboard focus) is dropped; no PierdeCaptura.
  void VentanaSale(Ventana* pVentana);
  // The same for a window being deleted, the root included.
  void VentanaDestruida(Ventana* pVentana);

  // Null: no mouse mode.
  void SetModoRaton(ManejadorModoRaton* pManejador);
  ManejadorModoRaton* GetModoRaton() const { return m_pModoRaton; }
  // The handler of every keyboard event while set (null: none).
  void SetFocoTeclado(Ventana* pVentana) { m_pFocoTeclado = pVentana; }
  Ventana* GetFocoTeclado() const { return m_pFocoTeclado; }
  // A text (copied) shows a tooltip owned by dueno. Null clears it when dueno owns it, is null or
  // there is no owner; a clear from another window keeps its owner's tooltip.
  void SetTooltip(const char* szTexto, Ventana* pDueno);
  const char* GetTooltip() const { return m_szTooltip; }
  Ventana* GetDuenoTooltip() const { return m_pDuenoTooltip; }
  // The hover of the root, unless a mouse mode is on or a window holds the capture.
  void ActualizaRaton();
  // The mouse-mode handler's cursor while a mode is on, else the root's.
  int32_t GetCursor();

  bool EstaIniciado() const { return m_bIniciado != 0; }
  bool RatonMovido() const { return m_bRatonMovido != 0; }
  void SetRatonMovido() { m_bRatonMovido = 1; }

 private:
  void DrawTooltip(GEContextoGrafico& ctx);
  void BorraTooltip();

  uint8_t m_bRatonMovido = 0;
  uint8_t m_bIniciado = 0;
  Ventana* m_pRaiz = nullptr;
  Ventana* m_pCapturada = nullptr;
  Ventana* m_pFocoTeclado = nullptr;
  Ventana* m_pDuenoTooltip = nullptr;
  int32_t m_nFramesQuieto = 0;
  char* m_szTooltip = nullptr;
  int32_t m_nGuardaTooltip = 0;
  ManejadorModoRaton* m_pModoRaton = nullptr;
  int32_t m_nModoRaton = 0;
};
