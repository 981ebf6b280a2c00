#pragma once
// A multiple-selection cursor: what a logical cursor is for one squad member, for the units the
// player selected together. It gets the whole selection (walked forwards, never changed) and
// decides per unit whether it takes part and which order it gets. One object per id lives for the
// whole program and keeps no per-selection state.
#include <cstdint>

#include "Base/Lista.h"
#include "Juego/Unidades/OrdenUsuario.h"

class CStreamGrabacarga;
class IBicho;
class IObjetoMundo;
struct TEventoVisor;
struct TInfoPickVisor;

using TListaSeleccion = CLista<IBicho*>;

class CursorLogicoMulti {
 public:
  CursorLogicoMulti() = default;
  virtual ~CursorLogicoMulti() { m_bInicializado = 0; }
  CursorLogicoMulti(const CursorLogicoMulti&) = delete;
  CursorLogicoMulti& operator=(const CursorLogicoMulti&) = delete;

  virtual void Desactiva() { m_bInicializado = 0; }
  virtual bool EsBichoValido(const IBicho* /*pBicho*/, const TListaSeleccion* /*pLista*/) const { return false; }
  virtual bool EsZonaValida(const IObjetoMundo* /*pZona*/, const TListaSeleccion* /*pLista*/) const {
    return false;
  }
  // The mouse-cursor graphic for what lies under the pointer (0: the plain arrow).
  virtual int32_t GetCursorGrafico(const TInfoPickVisor* /*pInfo*/, const TListaSeleccion* /*pLista*/) const {
    return 0;
  }
  virtual void EvVisor_MueveEnMundo(const TEventoVisor* /*pEvento*/, const TListaSeleccion* /*pLista*/) const {}
  virtual void EvVisor_ClickEnMundo(const TEventoVisor* /*pEvento*/, const TListaSeleccion* /*pLista*/) const {}
  virtual bool GetOpcionA() const { return false; }
  // Whether a right click also releases the chosen item.
  virtual bool SaleConClickDerecho() const { return true; }
  // The initialised byte, then a class's own fields while it is set. 0, or 1 for a short stream.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Marks the cursor initialised. 0.
  int32_t Init() {
    m_bInicializado = 1;
    return 0;
  }
  bool EstaInicializado() const { return m_bInicializado != 0; }

  // Where the orders go: the whole selection (SubInterfaz::DaOrden of the multiple selection), one
  // unit straight to the user-order manager (DaOrdenDirecta), or one unit through its own
  // single-unit sub-interface. An order of V_NULO goes nowhere.
  enum TVia : int32_t { A_TODOS = 0, DIRECTA = 1, POR_SU_SUBINTERFAZ = 2 };
  static void EnviaOrden(const TOrdenUsuario& orden, TVia eVia, IBicho* pBicho);
  // Where EnviaOrden hands orders instead of the interface (tools and tests); null: the interface.
  static inline void (*s_fnDestino)(const TOrdenUsuario& orden, TVia eVia, IBicho* pBicho) = nullptr;

 protected:
  uint8_t m_bInicializado = 0;
};

// The cursor of an id (null for an empty slot); another id logs and answers null.
CursorLogicoMulti* BuscaCursorLogicoMulti(int32_t iId);
// Stores a cursor (not owned by the caller afterwards); a null one is ignored (0); 1 for a bad id.
int32_t RegistraCursorLogicoMulti(int32_t iId, CursorLogicoMulti* pCursor);
