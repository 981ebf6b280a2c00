#pragma once
// A logical cursor turns a world viewer's mouse event into a user order for the acting squad
// member. One object per cursor id lives for the whole program and is shared by every mission and
// unit: a cursor keeps no per-unit state, and every operation gets the acting unit.
#include <cstdint>

#include "Juego/Unidades/OrdenUsuario.h"

class CBicho;
class CStreamGrabacarga;
class IObjetoMundo;
struct TEventoVisor;
struct TInfoPickVisor;

class CursorLogicoSimple {
 public:
  CursorLogicoSimple() = default;
  virtual ~CursorLogicoSimple() = default;
  CursorLogicoSimple(const CursorLogicoSimple&) = delete;
  CursorLogicoSimple& operator=(const CursorLogicoSimple&) = delete;

  // Clears the initialised flag; its previous value.
  virtual bool Desactiva();
  virtual bool EsBichoValido(const IBicho* /*pBicho*/, const CBicho* /*pActor*/) const { return false; }
  virtual bool EsZonaValida(const IObjetoMundo* /*pZona*/, const CBicho* /*pActor*/) const { return false; }
  // The mouse-cursor graphic for what lies under the pointer (0: the plain arrow).
  virtual int32_t GetCursorGrafico(const TInfoPickVisor* /*pInfo*/, const CBicho* /*pActor*/) const { return 0; }
  virtual void EvVisor_ClickEnMundo(const TEventoVisor* /*pEvento*/, CBicho* /*pActor*/) const {}
  virtual void EvVisor_MueveEnMundo(const TEventoVisor* /*pEvento*/, CBicho* /*pActor*/) const {}
  virtual bool GetOpcionA() const { return false; }
  virtual bool GetOpcionB() const { return false; }
  // Whether a right click also ends the cursor's mode.
  virtual bool SaleConClickDerecho(const CBicho* /*pActor*/) const { return true; }
  // The initialised byte. 0, or 1 for a short stream.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Marks the cursor initialised. 0.
  int32_t Init();
  bool EstaInicializado() const { return m_bInicializado != 0; }

  // Hands a built order to the interface's current sub-interface with the destination word
  // (non-zero: the order ends the chosen item); an order of V_NULO, or no current
  // sub-interface, goes nowhere.
  static void EnviaOrden(const TOrdenUsuario& orden, int32_t iDestino = 0);
  // Where EnviaOrden hands orders instead of the interface (tools and tests); null: the interface.
  static inline void (*s_fnDestino)(const TOrdenUsuario& orden, int32_t iDestino) = nullptr;

 protected:
  // The standard click: 518 stops (V_DEJA_DE_IR); 514 and 520 (which runs) order the cursor's
  // verb on a unit that passes EsBichoValido, else a walk to the pointed sector; then EnviaOrden.
  void ClickEstandar(const TEventoVisor* pEvento, CBicho* pActor, TVerbo eVerbo) const;
  // The standard right-click rule: not while the unit moves.
  static bool SaleSiNoSeMueve(const CBicho* pActor);

  uint8_t m_bInicializado = 0;
};

// The event code of a viewer event (0 without one).
int32_t CodigoEvento(const TEventoVisor* pEvento);
// A walk (or run on a double click) to the pointed point and sector; V_NULO without a sector.
void OrdenAPunto(TOrdenUsuario& o, TVerbo eVerbo, const TInfoPickVisor* pInfo);
// Leaving a hiding place: the pointer's screen point (two floats), not a world point.
void SalDelEscondite(TOrdenUsuario& o, const TInfoPickVisor* pInfo);

// The program-lifetime tables, by cursor id: 79 simple cursors and 9 for a multiple selection.
constexpr int32_t NUM_CURSORES_SIMPLES = 79;
constexpr int32_t NUM_CURSORES_MULTI = 9;
// The cursor of an id (null for an empty slot); another id logs and answers null.
CursorLogicoSimple* BuscaCursorLogicoSimple(int32_t iId);
// Stores a cursor (not owned by the caller afterwards); a null one is ignored (0); 1 for a bad id.
int32_t RegistraCursorLogicoSimple(int32_t iId, CursorLogicoSimple* pCursor);
