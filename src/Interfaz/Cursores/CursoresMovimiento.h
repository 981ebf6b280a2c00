#pragma once
// The movement cursors the sub-interfaces make current by themselves: the default walking cursor
// (walls and hiding places too), the plain walk, driving, climbing up and down, swimming, and the
// interface root's pointer mode.
#include "Interfaz/Cursores/CursorLogicoSimple.h"

class CLadoSector;

// Id 1: the default cursor.
class CCursorAndarSimple final : public CursorLogicoSimple {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return false; }
};

// Id 10: the interface root's pointer mode, called without an acting unit. A click passes the
// pointed unit (or the owner of the pointed dummy) the special click messages, and a left click on
// a window or door with a destination shows the scenario beyond it; no order is built.
class CCursorEspecialSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho*, const CBicho*) const override { return true; }
  bool EsZonaValida(const IObjetoMundo*, const CBicho*) const override { return true; }
  int32_t GetCursorGrafico(const TInfoPickVisor*, const CBicho*) const override { return 67; }
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool GetOpcionA() const override { return true; }
};

// Id 11: driving. The two verbs are stored for the saved form; the click names them itself.
class CCursorConducirSimple final : public CursorLogicoSimple {
 public:
  // Clears the fields and sets them; 0.
  int32_t Init(int32_t iGrafico, int32_t iVerboConducir, int32_t iVerboParar, uint32_t uMascara, uint8_t bClickDerecho);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iGrafico = 0;
  int32_t m_iVerboConducir = 0;
  int32_t m_iVerboParar = 0;
  uint32_t m_uMascara = 0;  // target cursor flags that make a unit valid (0: none)
  uint8_t m_bClickDerecho = 0;
};

// Id 12: up and down ladders, poles, walls and lifts. Up when the pointer is level with or above
// the unit's drawn position, down below it; the graphic and the click agree.
class CCursorSubirBajarSimple final : public CursorLogicoSimple {
 public:
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return false; }
};

// Id 15: swimming. A boat afloat with no German aboard can be boarded; elsewhere the click swims,
// or climbs out where the ground is walkable.
class CCursorNadarSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return false; }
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

// The wall the unit is pressed against, as its walker keeps it; null when none.
const CLadoSector* ParedDe(const CBicho* p);
// Two sides of one wall: the same side, twins, or sides of one wall group.
bool MismaPared(const CLadoSector* a, const CLadoSector* b);

// The rules the single and the group up-and-down cursors share. Whether the pointer is level with
// or above the unit's drawn position; false without the viewer's camera, which leaves bHayCamara
// clear.
bool HaciaArriba(const TInfoPickVisor& info, const CBicho& actor, bool& bHayCamara);
// The unit's up or down verb by its climbing state and the lift it rides; V_NULO for a state that
// takes none and aboard any other cabin.
TVerbo VerboSubirBajar(const CBicho& actor, bool bArriba);
// Aboard a lift whose record exists: its arrow graphic (101 up, 102 down, 0 none) and true.
bool GraficoAscensor(const CBicho& actor, int32_t& iGrafico);
