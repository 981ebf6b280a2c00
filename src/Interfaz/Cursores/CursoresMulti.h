#pragma once
// The cursors of a multiple selection: the group move (its default), the group's sensitive cursor
// (use and drive what every unit can), the pistols, driving aboard a vehicle, up and down, a crew
// of drivers, the gunners, and the scripted allies' watch.
#include "Interfaz/Cursores/CursorLogicoMulti.h"

class CBicho;

// Id 1: the group move, by where the units stand (on land or all swimming).
class CCursorMoverMulti final : public CursorLogicoMulti {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
  bool SaleConClickDerecho() const override { return false; }
};

// Id 2: the sensitive cursor of a group: a unit under the pointer that every selected unit can use
// (or drive) is used by the group (an interior door by its nearest unit); elsewhere the group
// walks, or swims when every unit can swim and the point is water.
class CCursorSensibleMulti final : public CursorLogicoMulti {
 public:
  // Clears the fields and sets them (default graphic, two words nothing reads, target mask,
  // position verb, right-click verb, right-click byte); 0.
  int32_t Init(int32_t iGrafico, int32_t iPalabraB, uint32_t uMascara, int32_t iVerboPosicion, int32_t iVerboDerecho,
               uint8_t bClickDerecho);
  bool EsBichoValido(const IBicho* pBicho, const TListaSeleccion* pLista) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
  bool SaleConClickDerecho() const override { return m_bClickDerecho != 0; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The verb the group gets on a target (V_NULO: none), by the AND of the units' use words and,
  // when that finds nothing to meet, of their driving words.
  TVerbo AccionSobreBicho(const IBicho* pBicho, const TListaSeleccion& lista) const;
  // The use and drive graphics of a target for the selection.
  int32_t GraficoUsar(const IBicho* pBicho, const TListaSeleccion& lista) const;
  int32_t GraficoConducir(const IBicho* pBicho, const TListaSeleccion& lista) const;

 private:
  int32_t m_iGrafico = 0;
  int32_t m_iPalabraB = 0, m_iPalabraA = 0;  // read by nothing
  int32_t m_iVerboPosicion = 0;
  int32_t m_iVerboDerecho = 0;
  uint32_t m_uMascara = 0;  // target cursor flags that make any unit a valid target
  uint8_t m_bClickDerecho = 0;
};

// Id 3: the units with a pistol aim at the pointer and fire at the clicked unit or point.
class CCursorPistolaMulti final : public CursorLogicoMulti {
 public:
  bool EsBichoValido(const IBicho* pBicho, const TListaSeleccion* pLista) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const override;
  void EvVisor_MueveEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
};

// Whether a unit of a selection takes part with a weapon (1 pistol, 2 rifle): no scripted ally,
// nobody aboard a cabin, the weapon (and for the rifle its clip) in his container, on foot or
// crouched.
bool UnidadConArma(const CBicho& b, int32_t iArma);

// Id 4: a selection aboard a vehicle: its driver drives, units on foot walk, passengers wait.
class CCursorConducirMulti final : public CursorLogicoMulti {
 public:
  // Clears the fields and sets them; 0.
  int32_t Init(int32_t iGrafico, int32_t iVerboConducir, int32_t iVerboParar, uint32_t uMascara, uint8_t bClickDerecho);
  bool EsBichoValido(const IBicho* pBicho, const TListaSeleccion* pLista) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
  bool SaleConClickDerecho() const override { return m_bClickDerecho != 0; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iGrafico = 0;
  int32_t m_iVerboConducir = 0;  // kept, not read
  int32_t m_iVerboParar = 0;     // kept, not read
  uint32_t m_uMascara = 0;
  uint8_t m_bClickDerecho = 0;
};

// Id 5: each climbing unit goes up or down by where the pointer lies against it, through its own
// sub-interface.
class CCursorSubirBajarMulti final : public CursorLogicoMulti {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
};

// Id 6: a crew that operates one vehicle: its drivers drive, units on foot walk. Only a saved game
// makes it current.
class CCursorVehiculoMulti final : public CursorLogicoMulti {
 public:
  // Clears the fields and sets graphic 10, the driving verbs and the right-click byte 1; 0.
  int32_t Init();
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
  bool SaleConClickDerecho() const override { return m_bClickDerecho != 0; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iGrafico = 0;
  int32_t m_iVerboConducir = 0;  // kept, not read
  int32_t m_iVerboParar = 0;     // kept, not read
  int32_t m_iReservado = 0;
  uint8_t m_bClickDerecho = 0;
};

// Whether a unit mans a static gun: aboard a machine-gun nest or a static cannon.
bool ManejaArmaEstatica(const CBicho& b);

// Id 7: the gunners of one static gun or vehicle fire at the pointed unit or point; units on foot
// fire their pistols. Only a saved game makes it current.
class CCursorArtilleroMulti final : public CursorLogicoMulti {
 public:
  // Clears the fields and sets graphic 20 and the right-click byte 1; 0.
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const TListaSeleccion* pLista) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
  bool SaleConClickDerecho() const override { return m_bClickDerecho != 0; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iGrafico = 0;
  uint8_t m_bClickDerecho = 0;
};

// Id 8: scripted allies turn toward the pointer and watch the clicked point.
class CCursorAliadosMulti final : public CursorLogicoMulti {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor*, const TListaSeleccion*) const override { return 67; }
  void EvVisor_MueveEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
};
