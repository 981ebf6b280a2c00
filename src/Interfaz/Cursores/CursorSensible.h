#pragma once
// Id 2: the sensitive cursor, current while the player holds the sensitive-cursor key. It shows
// what the squad member can do with what lies under the pointer and, on a click, orders it;
// elsewhere it walks like the default cursor.
//
// STAND-IN(subsystem 24): of the targets it knows only doors (go through them); ladders, poles,
// vehicles, hiding places, pick-ups, prisoners, walls, facades and the other fixtures come with
// the squad tools' cursors, and until then a click on them walks to the point.
#include "Interfaz/Cursores/CursorLogicoSimple.h"

class CCursorSensibleSimple final : public CursorLogicoSimple {
 public:
  // Clears the fields and sets them; 0.
  int32_t Init(int32_t iGrafico, int32_t iSegundo, int32_t iVerboPosicion, int32_t iVerboDerecho, uint32_t uMascara,
               uint8_t bClickDerecho);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return m_bClickDerecho != 0; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // Whether the member can use the target (its use word meets his), by the target's kind.
  bool PuedeUsarBicho(const IBicho* pBicho, const CBicho* pActor) const;
  // The graphic of a usable target, and of a door.
  int32_t GraficoUsar(const IBicho* pBicho, const CBicho* pActor) const;
  int32_t GraficoPuerta(const IBicho* pPuerta, const CBicho* pActor) const;
  // The order's verb on a valid target, the use verb of a target, and the right click's verb.
  TVerbo VerboSobreBicho(const IBicho* pBicho, const CBicho* pActor) const;
  TVerbo VerboUsar(const IBicho* pBicho, const CBicho* pActor) const;
  TVerbo VerboDerecho(const CBicho* pActor) const;

 private:
  int32_t m_iGrafico = 0;
  int32_t m_iSegundo = 0;  // read by nothing
  int32_t m_iVerboPosicion = 0;
  int32_t m_iVerboDerecho = 0;
  uint32_t m_uMascara = 0;  // target cursor flags that make any unit a valid target
  uint8_t m_bClickDerecho = 0;
};
