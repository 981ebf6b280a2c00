#pragma once
// GEVolumenEscenario: a scenery volume of a pre-drawn background (an upright cylinder or prism
// standing for a piece of the picture), with its comparable for each camera view.
#include <cstdint>

#include "EngineGrafico/Volumen.h"

class GEContextoGrafico;

class GEVolumenEscenario {
 public:
  static constexpr int NUM_VISTAS = GEVisual::NUM_VISTAS;

  GEVolumenEscenario() = default;
  ~GEVolumenEscenario() { LiberaComparables(); }
  GEVolumenEscenario(const GEVolumenEscenario&) = delete;
  GEVolumenEscenario& operator=(const GEVolumenEscenario&) = delete;

  void LimpiaComparables();
  void LiberaComparables();
  // A new comparable for view v (any previous one released), projected with heading 0 and no
  // clip. The projection's result (0: valid).
  int32_t CreaComparable(const TRegistroVisor& visor, int32_t v);
  // As CreaComparable when view v has none.
  void AseguraComparable(int32_t v, const TRegistroVisor& visor);
  GEComparable* GetComparable(int32_t v) const { return v >= 0 && v < NUM_VISTAS ? m_apComparables[v] : nullptr; }
  void LiberaComparable(int32_t v);
  // Debug outline of the volume for the view.
  void DibujaContorno(GEContextoGrafico* pContexto, const GEComparable* pComparable, const TRegistroVisor& visor,
                      const TParametrosVista& vista) const;

  TVector3 m_vPos{0, 0, 0};
  GEVolumen m_Volumen;
  uint32_t m_uColor = 0xFA1F;
  GEComparable* m_apComparables[NUM_VISTAS] = {};
};
