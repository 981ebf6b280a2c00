#pragma once
// Id 2: the sensitive cursor, current while the player holds the sensitive-cursor key. It shows
// what the squad member can do with what lies under the pointer and, on a click, orders it: go
// through or open doors and windows, use ladders, poles, lifts, vehicles and their seats,
// trampolines, radios and switches, hide, pick up or carry, free prisoners, gag stunned soldiers,
// climb walls and facades, swim and leave the water. Elsewhere it walks like the default cursor.
#include "Interfaz/Cursores/CursorLogicoSimple.h"

class CCursorSensibleSimple final : public CursorLogicoSimple {
 public:
  // Clears the fields and sets them; 0.
  int32_t Init(int32_t iGrafico, int32_t iSegundo, int32_t iVerboPosicion, int32_t iVerboDerecho, uint32_t uMascara,
               uint8_t bClickDerecho);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  bool EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return m_bClickDerecho != 0; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // Whether the member can use the target (its use word meets his), by the target's kind; and
  // pick it up or carry it. With the pick, a rolled ladder's zone decides between the two.
  bool PuedeUsarBicho(const IBicho* pBicho, const CBicho* pActor, const TInfoPickVisor* pInfo) const;
  bool PuedeCogerBicho(const IBicho* pBicho, const CBicho* pActor, const TInfoPickVisor* pInfo) const;
  // The graphic of a usable target, and of a door.
  int32_t GraficoUsar(const IBicho* pBicho, const CBicho* pActor) const;
  int32_t GraficoPuerta(const IBicho* pPuerta, const CBicho* pActor) const;
  // The order's verb on a valid target, the use verb of a target, and the right click's verb.
  TVerbo VerboSobreBicho(const IBicho* pBicho, const CBicho* pActor, const TInfoPickVisor* pInfo) const;
  TVerbo VerboUsar(const IBicho* pBicho, const CBicho* pActor) const;
  TVerbo VerboDerecho(const CBicho* pActor) const;
  // The climb onto the facade zone under the pointer (empty when the zone gives none).
  void OrdenAccesoFachada(TOrdenUsuario& o, const TInfoPickVisor& info, const CBicho* pActor) const;

 private:
  int32_t GraficoSobreBicho(const IBicho* pBicho, const CBicho* pActor, const TInfoPickVisor& info, int32_t iGrafico) const;
  int32_t GraficoLlevando(const TInfoPickVisor& info, const CBicho* pActor, int32_t iGrafico) const;
  void ClickIzquierdo(TOrdenUsuario& o, const TInfoPickVisor* pInfo, CBicho* pActor) const;

  int32_t m_iGrafico = 0;
  int32_t m_iSegundo = 0;  // read by nothing
  int32_t m_iVerboPosicion = 0;
  int32_t m_iVerboDerecho = 0;
  uint32_t m_uMascara = 0;  // target cursor flags that make any unit a valid target
  uint8_t m_bClickDerecho = 0;
};
