#pragma once
// The cursors of a member on or at a vertical structure: pressed against a wall, unrolling a rope
// ladder, hanging from what he looks out of, climbing a facade bare-handed or with the climbing
// iron, hanging from a cable. Several compare the pointer's screen position with the member's
// drawn position to choose a direction.
#include "Interfaz/Cursores/CursorLogicoSimple.h"

class AreaFachada;
class Fachada;

// Id 67: pressed against a wall.
class CCursorPegadoParedSimple final : public CursorLogicoSimple {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor*, const CBicho*) const override { return 1; }
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return false; }
};

// Id 68: the rope ladder, let down from a window or over a wall's edge.
class CCursorEscalaEnrollableSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
};

// Id 59: hanging from the window, door, ladder or ladder access the member looks out of.
class CCursorColgarseSimple final : public CursorLogicoSimple {
 public:
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
};

// Id 60: up or down a facade bare-handed, by where the pointer lies against the member.
class CCursorMoverFachadaSimple final : public CursorLogicoSimple {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override;
};

// Id 61: the climbing iron: onto a facade zone, across it, out of it or into a window on it.
class CCursorCrampearSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  bool EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
};

// Id 30: hanging from a cable between poles.
class CCursorCableSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return false; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iGrafico = 0;
};

// The climb onto a facade from its zone under the pointer: the base point, the point on top
// and what the top holds (a fence, a cable) give V_TREPA_PARED, V_TREPA_PARED_CON_VALLA or
// V_TREPA_PARED_CON_CABLE; the order stays empty when neither point is found.
void OrdenAccesoFachada(TOrdenUsuario& o, AreaFachada& area, const TInfoPickVisor& info);
// The facade the member on a facade leaves by from the pointer: his own, then the others of its
// group in list order; the first whose face the view ray meets under an exit or a fence, with the
// point. Null when none (or when he is on no facade).
Fachada* BuscaSalidaFachada(const CBicho& actor, const TInfoPickVisor& info, TVector3& vSalida);
