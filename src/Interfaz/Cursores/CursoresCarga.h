#pragma once
// The cursors that act on one target and otherwise walk: carrying bodies and objects, distracting
// soldiers, examining units and looking out of windows, doors and ladders, making a soldier drunk
// and repairing a vehicle.
#include "Interfaz/Cursores/CursorLogicoSimple.h"

// Id 14: picks up, carries and throws away.
class CCursorCargarSimple final : public CursorLogicoSimple {
 public:
  int32_t Init(int32_t iNoValido, int32_t iValido, int32_t iVerboPosicion, int32_t iVerbo);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iNoValido = 0, m_iValido = 0, m_iVerboPosicion = 0, m_iVerbo = 0;
};

// Ids 17 (the badge, with the rank rule) and 18 (the lipstick, within reach of the distracted one).
class CCursorDistraerSimple final : public CursorLogicoSimple {
 public:
  int32_t Init(int32_t iNoValido, int32_t iValido, int32_t iVerboPosicion, int32_t iVerbo, int32_t iVerboDerecho,
               uint8_t bRango);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  bool CercaDelDistraido(const TInfoPickVisor& info, const CBicho& actor) const;

  int32_t m_iNoValido = 0, m_iValido = 0, m_iVerboPosicion = 0, m_iVerbo = 0, m_iVerboDerecho = 0;
  uint8_t m_bRango = 0;
};

// Id 21: examines a unit's inventory, else looks out of what lies under the pointer.
class CCursorExaminarSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  // Sets the examine mode.
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  bool EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool GetOpcionA() const override { return true; }
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  mutable uint8_t m_bExamina = 0;  // left by the last target test
};

// Ids 23 (a soldier made drunk) and 24 (a vehicle repaired): the standard click with their verbs.
class CCursorAccionSimple : public CursorLogicoSimple {
 public:
  int32_t Init(int32_t iNoValido, int32_t iValido, int32_t iVerboPosicion, int32_t iVerbo, int32_t iVerboDerecho);
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iNoValido = 0, m_iValido = 0, m_iVerboPosicion = 0, m_iVerbo = 0, m_iVerboDerecho = 0;
};
class CCursorEmborracharSimple final : public CCursorAccionSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
};
class CCursorRepararSimple final : public CCursorAccionSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
};

// Id 27: looks out of a window, door, ladder or ladder access.
class CCursorAsomarseSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  bool EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iNoValido = 0, m_iValido = 0;
};
