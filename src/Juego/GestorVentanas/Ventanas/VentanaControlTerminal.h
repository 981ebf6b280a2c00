#pragma once
// The control windows of the in-game interface: each interface element (ControlTerminal) owns one
// and hangs it in the mission's root window while it is shown. A control never acts by itself: a
// click (only from the running mission, origin 0) is passed to its element. Controls live on
// layer 200 + their PESO and draw nothing while their element's layout is not visible.
//
// This file has the base with the definition keys every control reads, the static picture, the
// gauge bar and the button.
#include <cstdint>

#include "Juego/GestorVentanas/Ventanas/Ventana.h"

class CMsb;
class ControlTerminal;
class GEGrafico;
class LayoutInterfaz;
struct TDefinicionBoton;

class VentanaControlTerminal : public Ventana {
 public:
  static constexpr uint32_t FL_PINTARCENTRADO = 0x1;   // the rectangle's corner is its centre when drawing
  static constexpr uint32_t FL_AREARECTANGULAR = 0x2;  // hit test on the rectangle, not on opaque pixels
  static constexpr uint32_t FL_X_NEGATIVA = 0x4;       // x counts from the right edge
  static constexpr uint32_t FL_Y_NEGATIVA = 0x8;       // y counts from the bottom edge
  static constexpr uint32_t FL_PULSADO = 0x10;         // a button was pressed on the control and is held
  static constexpr uint32_t FL_RATON = 0x20;           // the mouse is over the control
  static constexpr uint32_t FL_DOBLECLICK = 0x40;      // a double click counts as a click
  static constexpr uint32_t FL_RESALTADO = 0x20000;    // buttons: drawn as pressed by their element
  static constexpr int32_t CAPA_BASE = 200;

  // Tells its element that it is gone.
  ~VentanaControlTerminal() override;

  virtual bool GetEstados(struct TEstadosBoton& destino);
  virtual void SetEstados(const struct TEstadosBoton& origen);
  // Relative to the control's corner.
  virtual bool EsOpacoEn(int32_t x, int32_t y);
  virtual int32_t GetAnchoPropio();
  virtual int32_t GetAltoPropio();

  // Layer 200 + peso; negative x or y stay negative and are marked so. 0.
  int32_t Init(ControlTerminal* pDueno, int32_t iPeso, int32_t x, int32_t y, int32_t iAncho, int32_t iAlto,
               bool bCentrado, bool bRectangular, bool bDobleClick);
  // Reads the definition keys every control has (PESO, PINTARCENTRADO, AREARECTANGULAR,
  // DOBLECLICKCOMOCLICK, SIZE or TAM, COORDS or POS) and initialises. 0, or 1 (closed).
  int32_t Carga(ControlTerminal* pDueno, const CMsb* pNodo);
  // Add (or take away) d to the coordinates counted from the right or bottom edge.
  void SumaDesplazamiento(const int32_t d[2]);
  void RestaDesplazamiento(const int32_t d[2]);
  // A new corner, the same size.
  void SetPos(const int32_t p[2]);
  // Adds "DATA\INTERFAZ\" + nombre to the mission's graphics; a graphic of them by name.
  void CargaLibreria(const char* szNombre);
  GEGrafico* BuscaGrafico(const char* szNombre) const;

  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void PierdeCaptura() override;
  void RatonEntra() override;
  void RatonSale() override;
  bool Contiene(int32_t x, int32_t y) override;
  const char* GetTooltip(int32_t x, int32_t y) override;
  int32_t GetCursor() override { return m_nCursor; }

  ControlTerminal* m_pDueno = nullptr;
  int32_t m_nCursor = 0;
  uint32_t m_uFlags = 0;

 protected:
  // Whether the element's layout lets controls draw.
  bool Visible() const;
  // The control's rectangle outlined while its layout asks for outlines.
  void DibujaContorno(GEContextoGrafico& ctx) const;
  LayoutInterfaz* Layout() const;
  // The help text of an element kind into the buffer ("" when it has none).
  static void CopiaAyuda(int32_t iTipo, char* szBuffer, size_t uTam);

 private:
  void Desplaza(const int32_t d[2], int32_t iSigno);
};

// A still picture (not owned), from LIBRERIA and BMP.
class VentanaControlTerminalStatic : public VentanaControlTerminal {
 public:
  ~VentanaControlTerminalStatic() override { VentanaControlTerminalStatic::Cierra(); }
  int32_t Init(ControlTerminal* pDueno, const CMsb* pNodo);

  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void GetTextoAyuda(char* szBuffer, size_t uTam) override;
  bool EsOpacoEn(int32_t x, int32_t y) override;
  int32_t GetAnchoPropio() override;
  int32_t GetAltoPropio() override;

  GEGrafico* m_pGrafico = nullptr;
};

// A gauge: a bar over a plate, filled from the bottom to a percentage.
class VentanaControlTerminalBarra : public VentanaControlTerminal {
 public:
  ~VentanaControlTerminalBarra() override { VentanaControlTerminalBarra::Cierra(); }
  int32_t Init(ControlTerminal* pDueno, const CMsb* pNodo);
  // Clamped to [0, 100].
  void SetPorcentaje(int32_t iPorcentaje);

  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void GetTextoAyuda(char* szBuffer, size_t uTam) override;
  int32_t GetAnchoPropio() override;
  int32_t GetAltoPropio() override;

  GEGrafico* m_pChapa = nullptr;
  GEGrafico* m_pBarra = nullptr;
  int32_t m_nDesplX = 0, m_nDesplY = 0;
  int32_t m_nPorcentaje = 100;
  int32_t m_nTextoAyuda = 0;  // the element kind whose help text is shown
};

// The graphics of one state of a button: normal, under the mouse, pressed (any may be null).
struct TFilaEstado {
  GEGrafico* apGraficos[3] = {};
};

// The state table of a button, copied whole between buttons.
struct TEstadosBoton {
  TFilaEstado* pFilas = nullptr;
  int32_t nFilas = 0;
  int32_t nEstado = 0;
  int32_t nCuenta = -1;       // shown when above 0
  uint8_t bColorCuenta = 0;   // red when set, black when clear
  int32_t nTecla = 255;       // JV key whose first letter is shown; 255 none
  int32_t nTipoAyuda = 0;     // the element kind of the last state update
};

// A button with one graphic per state, a count and a key letter.
class VentanaControlTerminalBoton : public VentanaControlTerminal {
 public:
  ~VentanaControlTerminalBoton() override;
  // With a button definition, one state row per definition state; the principal button of a
  // multiple-choice element has none of its own and draws over the principal backgrounds. 0, or
  // 1 (closed).
  int32_t Init(ControlTerminal* pDueno, const CMsb* pNodo, const TDefinicionBoton* pBmps, bool bPrincipal);
  // Stores a flag no drawing reads.
  virtual void SetMarca(bool bMarca) { m_bMarca = bMarca; }

  bool GetEstados(TEstadosBoton& destino) override;
  // The rows are taken as a copy that does not own them.
  void SetEstados(const TEstadosBoton& origen) override;
  bool EsOpacoEn(int32_t x, int32_t y) override;
  int32_t GetAnchoPropio() override;
  int32_t GetAltoPropio() override;
  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void GetTextoAyuda(char* szBuffer, size_t uTam) override;

  TEstadosBoton m_Estados;
  uint8_t m_bPrincipal = 0;
  uint8_t m_bMarca = 0;
  int32_t m_nLetraX = 0, m_nLetraY = 0;

 private:
  void LiberaFilas();
  const TFilaEstado* FilaActual() const;
  bool m_bFilasPropias = false;
};
