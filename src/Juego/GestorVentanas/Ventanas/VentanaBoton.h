#pragma once
// Buttons of the menu pages and some in-game screens: a graphic button, a text button and a check
// box. A button does not act by itself: a press calls its parent's EventoHijo (this, 1, 0) (left
// press, hot key, keyboard activation) or (this, 2, 0) (right press), and the parent decides.
#include <cstdint>

#include "Juego/GestorVentanas/Ventanas/Ventana.h"

class GEFuente;
class GEGrafico;

// Drawn with one graphic of a graphic library (not owned). Without m_bSiempreVisible it is an
// overlay that shows its graphic only under the mouse; with it, it is always drawn and lit under
// the mouse. Its transparent pixels do not take the mouse unless the area is rectangular.
class VentanaBoton : public Ventana {
 public:
  ~VentanaBoton() override { VentanaBoton::Cierra(); }
  int32_t Init(bool bSiempreVisible, bool bAreaRectangular);
  // The graphic's palette gets row 0 (as drawn) and row 1 (factor 1.4, lit).
  void SetGrafico(GEGrafico* pGrafico);
  GEGrafico* GetGrafico() const { return m_pGrafico; }
  // The graphic's size at (x, y) (10 x 10 without a graphic); centred on (x, y).
  void SetPos(int32_t x, int32_t y);
  void SetPosCentro(int32_t x, int32_t y);

  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void RatonEntra() override;
  void RatonSale() override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  bool Contiene(int32_t x, int32_t y) override;
  void TeclaRapida(int32_t iOrigen) override;
  void Pulsa() override;
  void Activa() override;
  void Desactiva() override;
  // Nothing to run; nothing to draw while an overlay with a graphic is away from the mouse.
  uint32_t TrabajoPropio() override;

  // Written by the calls above only: the parent's walk skips an unlit overlay by what they said.
  uint8_t m_bRaton = 0;
  uint8_t m_bSiempreVisible = 0;
  uint8_t m_bAreaRectangular = 0;
  GEGrafico* m_pGrafico = nullptr;
  // Drawn as a 50 % blend; creators set it after Init.
  uint8_t m_bTranslucido = 0;

 private:
  void Avisa(int32_t iCodigo);
};

// A line of text in a bitmap font (the window's name); the character after the first "&" is its
// hot key. A disabled button ignores presses and is drawn greyed (its hot key still presses it).
class VentanaBotonTexto : public Ventana {
 public:
  ~VentanaBotonTexto() override { VentanaBotonTexto::Cierra(); }
  // A teclaRapida other than -1 replaces the "&" key. 0.
  virtual int32_t Init(const GEFuente* pFuente, int32_t iColorNormal, int32_t iColorRaton, const char* szTexto,
                       int32_t iTeclaRapida, const TRect* pRect);
  // Width of the text in its font.
  virtual int32_t GetAncho();
  // The text's width by the font's line height, centred on (x, y).
  void SetPosCentro(int32_t x, int32_t y);

  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void RatonEntra() override;
  void RatonSale() override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void TeclaRapida(int32_t iOrigen) override;
  void Pulsa() override;
  void Activa() override;
  void Desactiva() override;

  uint8_t m_bRaton = 0;
  const GEFuente* m_pFuente = nullptr;
  int32_t m_nColorNormal = 0;
  int32_t m_nColorRaton = 0;
  uint8_t m_bHabilitado = 0;

 protected:
  // Draws the text (and its greying); xTexto gets the text's left edge in the sub-context.
  void DibujaTextoBoton(GEContextoGrafico& ctx, GEContextoGrafico& sub, const int32_t desp[2], int32_t& xTexto);
  void Avisa(int32_t iCodigo);
};

// A text button with a check box; a left or right press toggles the box before the parent is told.
class VentanaCasilla : public VentanaBotonTexto {
 public:
  using VentanaBotonTexto::Init;
  int32_t Init(const GEFuente* pFuente, int32_t iColorNormal, int32_t iColorRaton, const char* szTexto, bool bMarcada,
               int32_t iTeclaRapida, const TRect* pRect);
  int32_t GetAncho() override;
  void Draw(GEContextoGrafico& ctx) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;

  uint8_t m_bMarcada = 0;
};
