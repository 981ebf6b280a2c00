#pragma once
// The in-game interface's sub-interfaces as the unit code sees them (the interface itself lives
// above this layer): the unit a sub-interface commands, the preferred view angles of the one that
// commands a unit, and the multiple selection's followed unit (the reference its camera moves
// keep to).
#include <cstdint>

class IBicho;

class ISubInterfaz {
 public:
  virtual ~ISubInterfaz() = default;
  // The commanded unit; null when none.
  virtual IBicho* GetBicho() const = 0;
  // Rotation and inclination in degrees, or null when it has no preferred view.
  virtual const float* GetAngulosVista() const { return nullptr; }
  // The multiple selection's followed unit and its scenario; null (and nothing kept) for the
  // others. A followed unit already set is kept until it goes away.
  virtual IBicho* GetBichoSeguido() const { return nullptr; }
  virtual void SetBichoSeguido(IBicho* /*pBicho*/, int32_t /*iEscenario*/) {}
  // A squad member's face panel: the marks his actions set while he drives by keys and while he
  // dives; the others keep none.
  virtual void SetMarcaConduccionTeclado(bool /*bMarca*/) {}
  virtual void SetMarcaBuceo(bool /*bMarca*/) {}
};
