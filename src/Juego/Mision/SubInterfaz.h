#pragma once
// The in-game interface's sub-interfaces as the unit code sees them: the unit a sub-interface
// shows, the preferred view angles of the element that shows a unit, and the multiple selection's
// reference unit.
// STAND-IN(subsystem 24): the panels themselves come with the interface; these hold only what the
// viewer centring asks of them.
#include <cstdint>

#include "Base/RefSegura.h"
#include "Juego/GestorVentanas/IBicho.h"

class ISubInterfaz {
 public:
  virtual ~ISubInterfaz() = default;
  // The unit shown; null when none.
  virtual IBicho* GetBicho() const = 0;
  // Rotation and inclination in degrees, or null when the element has no preferred view.
  virtual const float* GetAngulosVista() const { return nullptr; }
};

// The multiple selection. Its reference unit, once set, stays until it is released or the unit
// goes away.
class SubInterfazMultiple : public ISubInterfaz {
 public:
  IBicho* GetBicho() const override { return m_refReferencia.Get(); }
  IBicho* GetBichoReferencia() const { return m_refReferencia.Get(); }
  int32_t GetEscenarioReferencia() const { return m_iEscenarioReferencia; }
  // A reference already set is kept.
  void SetBichoReferencia(IBicho* pBicho, int32_t iEscenario) {
    if (m_refReferencia.Get() || !pBicho) return;
    m_refReferencia.Set(pBicho, pBicho->m_ListaRefs);
    m_iEscenarioReferencia = iEscenario;
  }
  void SueltaReferencia() { m_refReferencia.Suelta(); }

 private:
  CRefSegura<IBicho> m_refReferencia;
  int32_t m_iEscenarioReferencia = -1;
};
