#pragma once
// The movement cursors the sub-interfaces make current by themselves: the default walking cursor
// (walls and hiding places too), the plain walk, and the interface root's pointer mode.
#include "Interfaz/Cursores/CursorLogicoSimple.h"

// Id 1: the default cursor.
class CCursorAndarSimple final : public CursorLogicoSimple {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return false; }
};

// Id 10: the interface root's pointer mode, called without an acting unit. A click passes the
// pointed unit (or the owner of the pointed dummy) the special click messages; no order is built.
class CCursorEspecialSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho*, const CBicho*) const override { return true; }
  bool EsZonaValida(const ObjetoGeometrico*, const CBicho*) const override { return true; }
  int32_t GetCursorGrafico(const TInfoPickVisor*, const CBicho*) const override { return 67; }
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool GetOpcionA() const override { return true; }
};

// Id 34: walk to a point; a right click stops, or leaves a post.
class CCursorIrSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iModo = 0;  // set by Init, read by nothing
};
