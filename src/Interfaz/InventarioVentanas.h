#pragma once
// The inventory screen's windows: its mode buttons, the portraits of the possible partners and
// the grid windows, each reporting to the screen (InterfazInventario), which decides what a press,
// a click in a cell or a pointer over a cell does.
#include <cstdint>
#include <string>

#include "Juego/GestorVentanas/Ventanas/Ventana.h"

class CBicho;
class CCuadriculaInv;
class GEGrafico;
class IBicho;
class InterfazInventario;

// A mode button: three looks by name (plain, active, lit); its size is the largest one's.
class VentanaBotonInv : public Ventana {
 public:
  // The word (the window's name), the three graphics' names and the action id.
  int32_t Init(InterfazInventario& pantalla, const char* szNombre, const char* szPlano, const char* szActivo,
               const char* szIluminado, int32_t iId);
  void Draw(GEContextoGrafico& ctx) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void RatonEntra() override { m_bRaton = 1; }
  void RatonSale() override;
  void PierdeCaptura() override { m_bPulsado = 0; }

  int32_t GetId() const { return m_iId; }
  void SetSeleccionado(bool b) { m_bSeleccionado = b; }
  bool EstaSeleccionado() const { return m_bSeleccionado; }
  // The look shown now: 0 plain, 1 active, 2 lit.
  int32_t Aspecto() const;

 private:
  InterfazInventario* m_pPantalla = nullptr;
  const GEGrafico* m_apGraficos[3] = {};
  int32_t m_iId = 0;
  bool m_bPulsado = false, m_bSeleccionado = false;
  uint8_t m_bRaton = 0;
};

// The portrait of a possible partner: the still face named by its kind word.
class VentanaRetratoInv : public Ventana {
 public:
  int32_t Init(InterfazInventario& pantalla, IBicho* pBicho, int32_t x);
  void Draw(GEContextoGrafico& ctx) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;

  IBicho* GetBicho() const { return m_pBicho; }
  void SetResaltado(bool b) { m_bResaltado = b; }
  bool EstaResaltado() const { return m_bResaltado; }
  // A unit's kind word: "VEHICULO", a squad member's token, "BROSKO" for the dog, "ALEMAN" for any
  // other person, the token of anything else.
  static std::string Palabra(const CBicho& b);

 private:
  InterfazInventario* m_pPantalla = nullptr;
  IBicho* m_pBicho = nullptr;
  const GEGrafico* m_pCara = nullptr;
  bool m_bResaltado = false;
};

// A grid window: its unit's grid on its background, the placed objects with their counts, the drop
// preview of a dragged object and the console cursor's corners.
class VentanaCuadriculaInv : public Ventana {
 public:
  // The unit's grid at (x, y); 0, or 1 without a grid.
  int32_t Init(InterfazInventario& pantalla, CBicho* pDueno, int32_t x, int32_t y, int32_t iCapa);
  void Draw(GEContextoGrafico& ctx) override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  const char* GetTooltip(int32_t x, int32_t y) override;
  int32_t GetCursor() override;

  CBicho* GetDueno() const { return m_pDueno; }
  CCuadriculaInv* GetCuadricula() const;
  // The first cell's top-left pixel.
  int32_t OrigenX() const { return m_rRect.x + 15; }
  int32_t OrigenY() const { return m_rRect.y + 18; }
  // The cell under a pointer (may lie outside the grid).
  void CeldaEn(int32_t x, int32_t y, int32_t& c, int32_t& r) const;
  // The text at the grid's top: the owner's own text, or the text of his kind.
  std::string Etiqueta() const;
  const GEGrafico* GetFondo() const { return m_pFondo; }

 private:
  void DibujaObjetos(GEContextoGrafico& ctx, int32_t x0, int32_t y0);
  void DibujaPrevisualizacion(GEContextoGrafico& ctx, int32_t x0, int32_t y0);
  void DibujaCursorConsola(GEContextoGrafico& ctx, int32_t x0, int32_t y0);

  InterfazInventario* m_pPantalla = nullptr;
  CBicho* m_pDueno = nullptr;
  const GEGrafico* m_pFondo = nullptr;
  std::string m_sTooltip;
};

// An object's name: its tooltip id's text (the mission's table first), else its token.
std::string NombreObjeto(const CBicho& b);
// A text of the text tables by its four-character id, the mission's first; "" when none.
std::string TextoDeId(const char* szId);
// The graphic of a placed object in the screen's libraries: named by its picture class.
const GEGrafico* GraficoObjeto(const CBicho& b, const InterfazInventario& pantalla);
// Whether a unit is a person (a squad member, a soldier, a crowd ally) and a squad member.
bool EsPersona(const CBicho& b);
bool EsAliado(const CBicho& b);
