#pragma once
// The cursors of an action on another unit. Most of them are the standard target cursor: their
// verb on a valid unit under the pointer, else a walk to the point, with a valid and an invalid
// graphic; each names its own target test. The knock, the stick-to-a-soldier, the lock pick and
// key, the mine detector, the binoculars, the use cursor and the two pick-up cursors have rules
// of their own.
#include "Interfaz/Cursores/CursorLogicoSimple.h"

class CLadoSector;

// When a right click also ends the cursor's mode.
enum class TSalida : uint8_t {
  ESTANDAR,        // not while the member moves (or without a record)
  QUIETO_CON_INFO, // only a member with a record who is not moving
  SIN_MANTENER,    // not while the record keeps the cursor (state bit 0x8000)
  SIEMPRE,
};
bool SaleSegun(TSalida eSalida, const CBicho* pActor);

class CCursorObjetivoSimple : public CursorLogicoSimple {
 public:
  struct TObjetivo {
    TVerbo eVerbo;
    int32_t iValido, iNoValido;
    TSalida eSalida;
    bool bOpcionA, bOpcionB;
  };
  explicit CCursorObjetivoSimple(const TObjetivo& t) : m_Objetivo(t) {}

  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool GetOpcionA() const override { return m_Objetivo.bOpcionA; }
  bool GetOpcionB() const override { return m_Objetivo.bOpcionB; }
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSegun(m_Objetivo.eSalida, pActor); }

 protected:
  // The verb on a valid target (after its EsBichoValido).
  virtual TVerbo Verbo(const IBicho* /*pBicho*/) const { return m_Objetivo.eVerbo; }
  // The event that orders: the left press (and the double click, which runs).
  virtual bool Ordena(int32_t iCodigo) const;

  TObjetivo m_Objetivo;
};

#define VELTA_CURSOR_OBJETIVO(Clase)                                          \
  class Clase final : public CCursorObjetivoSimple {                         \
   public:                                                                    \
    Clase();                                                                  \
    bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override; \
  };
VELTA_CURSOR_OBJETIVO(CCursorBotiquinSimple)        // 40
VELTA_CURSOR_OBJETIVO(CCursorTenazasSimple)         // 41
VELTA_CURSOR_OBJETIVO(CCursorSiguemeSimple)         // 43
VELTA_CURSOR_OBJETIVO(CCursorQuedateSimple)         // 44
VELTA_CURSOR_OBJETIVO(CCursorRomperCuelloSimple)    // 54
VELTA_CURSOR_OBJETIVO(CCursorJeringuillaSimple)     // 55
VELTA_CURSOR_OBJETIVO(CCursorAmordazarSimple)       // 69
VELTA_CURSOR_OBJETIVO(CCursorPorraSimple)           // 70
#undef VELTA_CURSOR_OBJETIVO

// Id 42: a sealed door or window opens; a soldier is burnt when the member's torch has fuel.
class CCursorSopleteSimple final : public CCursorObjetivoSimple {
 public:
  CCursorSopleteSimple();
  // Sets the mode: 0 a door or window, 1 a soldier.
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;

 protected:
  TVerbo Verbo(const IBicho* pBicho) const override;

 private:
  mutable uint8_t m_bModo = 0;  // left by the last target test
};

// Id 76: interrogation; pointer moves also turn the member.
class CCursorInterrogarSimple final : public CCursorObjetivoSimple {
 public:
  CCursorInterrogarSimple();
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  void EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
};

// Id 64: fish food, thrown on the left release.
class CCursorComidaPecesSimple final : public CCursorObjetivoSimple {
 public:
  CCursorComidaPecesSimple();
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;

 protected:
  bool Ordena(int32_t iCodigo) const override;
};

// Id 39: watching from a window; its graphics and verbs come from Init.
class CCursorApostarVentanaSimple final : public CursorLogicoSimple {
 public:
  int32_t Init(int32_t iNoValido, int32_t iValido, int32_t iVerbo, int32_t iVerboDerecho);
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iNoValido = 0, m_iValido = 0, m_iVerbo = 0, m_iVerboDerecho = 0;
};

// Id 57: a blow stuns a soldier or knocks on a wall (harder on a double click).
class CCursorGolpearSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
};

// Id 62: stick to a soldier's back, and rob the one stuck to.
class CCursorPegarseABichoSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override;

 private:
  bool Roba(const IBicho* pBicho, const CBicho* pActor) const;
};

// Ids 52 (mode 0, the lock pick) and 53 (mode 1, the key).
class CCursorGanzuaSimple final : public CursorLogicoSimple {
 public:
  explicit CCursorGanzuaSimple(int32_t iModo) : m_iModo(iModo) {}
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iModo;
};

// Id 26: the mine detector.
class CCursorDetectorSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSiNoSeMueve(pActor); }
};

// Id 47: the binoculars on a soldier or through a window.
class CCursorPrismaticosSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;

 private:
  // The pointed unit, or the owner of the pointed dummy.
  static IBicho* Objetivo(const TInfoPickVisor* pInfo);
};

// Id 35: the generic use cursor (doors, ladders, sector doors, ladder accesses, radios).
class CCursorUsarSimple final : public CursorLogicoSimple {
 public:
  int32_t Init();
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iGrafico = 0;
};

// Id 3: a diving member picks up or passes an underwater door.
class CCursorCogerBuceandoSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return false; }
};

// Id 4: a member at a window pulls up the ladder hanging from it.
class CCursorRecogerEscalaSimple final : public CursorLogicoSimple {
 public:
  bool EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const override;
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho*) const override { return false; }
};

// The door graphic of the use cursors: by the door's kind and lock state (55 without a record).
int32_t GraficoPuertaUso(const IBicho* pPuerta);
