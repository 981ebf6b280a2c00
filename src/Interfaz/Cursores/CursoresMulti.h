#pragma once
// The cursors of a multiple selection: the group move (its default), driving aboard a vehicle, up
// and down, and the scripted allies' watch.
// STAND-IN(subsystem 24): ids 2 (sensitive) and 7 (gunner) stay empty slots until the group's use
// and crew rules exist; the interface falls back to id 1.
#include "Interfaz/Cursores/CursorLogicoMulti.h"

// Id 1: the group move, by where the units stand (on land or all swimming).
class CCursorMoverMulti final : public CursorLogicoMulti {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
  bool SaleConClickDerecho() const override { return false; }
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

// Id 8: scripted allies turn toward the pointer and watch the clicked point.
class CCursorAliadosMulti final : public CursorLogicoMulti {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor*, const TListaSeleccion*) const override { return 67; }
  void EvVisor_MueveEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const override;
};
