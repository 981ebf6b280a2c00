#pragma once
// Interface elements: the logical side of each piece of the in-game interface (a weapon or item
// button, a face, a gauge, a picture, the mini-map, the bar of faces, a multiple-choice button).
// The in-game interface makes one per entry of INTERFAZ.MSB, sends each the state of the game it
// shows (Actualiza), and carries out an element's action when the player clicks it. Each element
// owns one control window for its whole life and hangs it in the mission's root window while it
// is shown. The bar of faces and the multiple-choice button manage member elements, which tell
// them (their listener) when they change.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Base/Lista.h"

class CMsb;
class LayoutInterfaz;
class VentanaControlTerminal;
class VentanaControlTerminalBoton;
struct TDefinicionBoton;

// The state the interface sends an element.
struct TEstadoElemento {
  int32_t iTipo = 0;
  uint8_t bDisponible = 0;
  int32_t iValor = 0;  // a percentage, a state index or a health
  int32_t iCuenta = 0;
  uint8_t bHablando = 0;
  uint8_t bVivo = 1;
  uint8_t bColorCuenta = 0;
  uint8_t bResaltado = 0;
};

// Message 212 of a 3D-sequence element: one request, and a second one behind it unless the next
// value is -1.
struct TMensajeSecuencia3D {
  int32_t iSecuencia = 0;
  int32_t iValor = 0;
  uint8_t bFlag = 0;
  int32_t iValor2 = 0;
  uint8_t bReemplaza = 0;
  int32_t iValorSiguiente = -1;
  uint8_t bFlagSiguiente = 0;
  int32_t iValor2Siguiente = 0;
};
inline constexpr int32_t MENSAJE_SECUENCIA_3D = 212;

class ControlTerminal {
 public:
  static constexpr int32_t TAM_TOOLTIP = 1024;
  static constexpr int32_t SIN_JVKEY = 255;

  ControlTerminal() = default;
  virtual ~ControlTerminal();
  ControlTerminal(const ControlTerminal&) = delete;
  ControlTerminal& operator=(const ControlTerminal&) = delete;

  // Deletes the window (out of its tree first); not initialised.
  virtual void Cierra();
  // Hangs the window in the mission's root window / takes it out.
  virtual void Muestra();
  virtual void Oculta();
  virtual bool EsPulsable() { return true; }
  // The element's tooltip in a buffer shared by all elements; null without a help text.
  virtual const char* GetTooltip();
  // Base: the availability, when the record is of this element's kind.
  virtual void Actualiza(const TEstadoElemento& e);
  virtual void RegistraMiembro(ControlTerminal*) {}
  // True when the element did something this frame.
  virtual bool Run() { return false; }
  // The layout carries out the element's action, then the listener is told.
  virtual void Pulsa();
  virtual void PulsaDerecho();
  virtual void MiembroPulsado(ControlTerminal*) {}
  virtual void MiembroPulsadoDerecho(ControlTerminal*) {}
  virtual void Mensaje(int32_t /*iCodigo*/, const void* /*pDatos*/) {}
  virtual void MiembroActivoCambia(ControlTerminal*) {}
  virtual void MiembroDisponibleCambia(ControlTerminal*) {}
  // The window's corner; (-1, -1) and a logged error without a window.
  virtual void GetPos(int32_t out[2]);
  virtual void SetPos(const int32_t p[2]);
  virtual bool PuedeMostrarMiembro(ControlTerminal*) { return true; }
  // A member going away: the listener forgets it.
  virtual void QuitaMiembro(ControlTerminal*) {}

  // Reads ELEM (required), GRUPO, EMPIEZADISPONIBLE, HTIP and JVKEY. 0, or 1 (closed).
  int32_t Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* pNodo, ControlTerminal* pOyente);
  // The layout's LAYOUT entry named by the node's LAYOUT key, else the node itself.
  const CMsb* GetLayout(const CMsb* pNodo) const;
  // The button definition named by the node's BMPS key; null when there is none.
  const TDefinicionBoton* GetBmps(const CMsb* pNodo) const;
  void SetActivo(bool bActivo);
  void SetDisponible(bool bDisponible);
  // Shown when available, active and allowed by the listener; hidden otherwise.
  void ActualizaVisibilidad();
  VentanaControlTerminal* GetVentana() const;
  void SumaDesplazamiento(const int32_t d[2]);
  void RestaDesplazamiento(const int32_t d[2]);
  // The window tells its element that it is being deleted.
  void VentanaDestruida(const VentanaControlTerminal* pVentana);

  uint8_t m_bIniciado = 0;
  int32_t m_nTipo = 0;
  LayoutInterfaz* m_pLayout = nullptr;
  VentanaControlTerminal* m_pVentana = nullptr;  // owned
  int32_t m_nDueno = 0;
  int32_t m_nGrupo = 0;
  uint8_t m_bDisponible = 0;
  uint8_t m_bActivo = 0;
  ControlTerminal* m_pOyente = nullptr;
  int32_t m_nJVKey = SIN_JVKEY;
  int32_t m_nTextoAyuda = -1;  // four characters packed big-endian; -1 none

 protected:
  // The shared tooltip of an element with this help text and key.
  const char* Tooltip(int32_t iTextoAyuda, int32_t iJVKey);
  // Makes the window the element's; on a failed set-up (iResultado != 0) closes the element. The
  // set-up's result.
  int32_t Adopta(VentanaControlTerminal* pVentana, int32_t iResultado);
};

// A 3D-sequence picture fed by message 212.
class ControlTerminalSecuencia : public ControlTerminal {
 public:
  ~ControlTerminalSecuencia() override { ControlTerminalSecuencia::Cierra(); }
  int32_t Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* pNodo, ControlTerminal* pOyente);
  void Cierra() override { ControlTerminal::Cierra(); }
  void Actualiza(const TEstadoElemento& e) override;
  void Mensaje(int32_t iCodigo, const void* pDatos) override;
};

// A gauge: the value is its percentage.
class ControlTerminalBarra : public ControlTerminal {
 public:
  ~ControlTerminalBarra() override { ControlTerminalBarra::Cierra(); }
  int32_t Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* pNodo, ControlTerminal* pOyente);
  void Cierra() override { ControlTerminal::Cierra(); }
  void Actualiza(const TEstadoElemento& e) override;
};

// The mini-map: its picture and the relation between world and picture come from the interface.
class ControlTerminalMapa : public ControlTerminal {
 public:
  ~ControlTerminalMapa() override { ControlTerminalMapa::Cierra(); }
  int32_t Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* pNodo, ControlTerminal* pOyente,
               const char* szGrafico, float fLargo, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  void Cierra() override { ControlTerminal::Cierra(); }
};

// The bar of faces: shows four available members at a time between two scroll arrows.
class ControlTerminalGrupo : public ControlTerminal {
 public:
  static constexpr int32_t MIEMBROS_VISIBLES = 4;
  static constexpr int32_t ALTURA_FLECHAS = 10;

  ~ControlTerminalGrupo() override { ControlTerminalGrupo::Cierra(); }
  // Reads COORDS (required): where the bar starts.
  int32_t Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* pNodo, ControlTerminal* pOyente);
  void Cierra() override;
  void RegistraMiembro(ControlTerminal* m) override;
  bool Run() override;
  void MiembroPulsado(ControlTerminal* m) override;
  void MiembroDisponibleCambia(ControlTerminal* m) override;
  void GetPos(int32_t out[2]) override;
  void SetPos(const int32_t p[2]) override;
  bool PuedeMostrarMiembro(ControlTerminal* m) override;
  void QuitaMiembro(ControlTerminal* m) override;

  CLista<ControlTerminal*> m_lMiembros;
  int32_t m_nPrimero = 0;
  ControlTerminal* m_apMostrados[MIEMBROS_VISIBLES] = {};
  ControlTerminal* m_pFlechaIzq = nullptr;
  ControlTerminal* m_pFlechaDcha = nullptr;
  int32_t m_anPos[2] = {};
  uint8_t m_bRecoloca = 0;
};

// A face of a squad member.
class ControlTerminalCara : public ControlTerminal {
 public:
  ~ControlTerminalCara() override { ControlTerminalCara::Cierra(); }
  int32_t Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* pNodo, ControlTerminal* pOyente);
  void Cierra() override { ControlTerminal::Cierra(); }
  void Actualiza(const TEstadoElemento& e) override;
};

// A still picture; it cannot be pressed.
class ControlTerminalStatic : public ControlTerminal {
 public:
  ~ControlTerminalStatic() override { ControlTerminalStatic::Cierra(); }
  int32_t Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* pNodo, ControlTerminal* pOyente);
  void Cierra() override { ControlTerminal::Cierra(); }
  bool EsPulsable() override { return false; }
};

// A button with states, a count and a key letter.
class ControlTerminalBoton : public ControlTerminal {
 public:
  ~ControlTerminalBoton() override { ControlTerminalBoton::Cierra(); }
  int32_t Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* pNodo, ControlTerminal* pOyente);
  void Cierra() override { ControlTerminal::Cierra(); }
  void Actualiza(const TEstadoElemento& e) override;
};

// A button that opens its members on a right click and shows the chosen one.
class ControlTerminalMulti : public ControlTerminal {
 public:
  static constexpr int32_t FRAMES_ABIERTO = 8;

  ~ControlTerminalMulti() override { ControlTerminalMulti::Cierra(); }
  int32_t Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* pNodo, ControlTerminal* pOyente);
  void Cierra() override;
  void Oculta() override;
  const char* GetTooltip() override;
  void RegistraMiembro(ControlTerminal* m) override;
  bool Run() override;
  void Pulsa() override;
  void PulsaDerecho() override;
  void MiembroPulsado(ControlTerminal* m) override;
  bool PuedeMostrarMiembro(ControlTerminal* m) override;
  void QuitaMiembro(ControlTerminal* m) override;
  // Open in the layout and its countdown running (kept at 8 while the mouse is over the button or
  // a member).
  bool EstaAbierto();
  VentanaControlTerminalBoton* GetPrincipal() const;

  CLista<ControlTerminal*> m_lMiembros;
  int32_t m_nTipoElegido = -1;
  int32_t m_nAyudaElegida = -1;
  int32_t m_nJVKeyElegida = SIN_JVKEY;
  int32_t m_nCuentaAbierto = 0;

 private:
  void CierraMenu();
  bool RatonEncima() const;
};

// The notebook's picture and the relation between world and picture (the LIBRETA type).
struct TDatosLibreta {
  const char* szGrafico = "";
  float fLargo = 0;
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The element of an INTERFAZ.MSB type word ("BOTON", "MULTI", "STATIC", "CARA", "GESTORCARAS",
// "LIBRETA", "TECLA", "BARRA", "CARASELECCIONADA", without regard to case), set up from its
// record for an owner index with its container. Null when the word is unknown (*pbTipoConocido
// false) or the set-up failed (the element logged why).
std::unique_ptr<ControlTerminal> CreaControlTerminal(const char* szTipo, LayoutInterfaz* pLayout, int32_t iDueno,
                                                     const CMsb* pRegistro, ControlTerminal* pContenedor,
                                                     const TDatosLibreta& libreta, bool* pbTipoConocido = nullptr);
