#pragma once
// The world's display of what one chosen unit's sight covers: it follows the unit and
// recomputes the area every tick while the unit's scenario is drawn.
#include <cstdint>

#include "Base/RefSegura.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Percepcion/AreaVista.h"

class CBicho;

class CIndicadorVista : public IVistaMostrada {
 public:
  int32_t Init() override;
  void SetBicho(IBicho* pBicho) override;
  IBicho* GetBicho() const override;
  // Each tick: follows the unit, computes the area and lays it on the ground.
  void Actualiza() override;
  // The shown unit's scenario (the one it looks into through a window); -1 without a unit.
  int32_t GetIndiceEscenario() const;

  const CAreaVista& GetArea() const { return m_Area; }

  uint8_t m_bPresente = 0;

 private:
  void Olvida();
  // The scenario's background is drawn this tick; tests may force it.
  bool EscenarioDibujado() const;

  CAreaVista m_Area;
  CRefSegura<CBicho> m_Bicho;
};
