#pragma once
// The triangular sight, the one class of the sight registry.
// STAND-IN(subsystem 16): its kind alone; the geometry and the other accessors come with
// perception.
#include "Juego/Unidades/FamiliasBase.h"

class VistaTriangular : public Vista {
 public:
  // Values of 4 and above are ignored.
  void SetTipo(uint32_t uTipo) override {
    if (uTipo < 4) m_uTipo = uTipo;
  }
  uint32_t GetTipo() const override { return m_uTipo; }

 private:
  uint32_t m_uTipo = 0;
};
