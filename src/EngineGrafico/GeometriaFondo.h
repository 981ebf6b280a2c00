#pragma once
// The geometry of a real 3D background and the off-screen render target it is drawn into.
// STAND-IN(subsystem 5): nothing loads or renders yet; the geometry stays not loaded.
#include <cstdint>

class GEFiltroColor;

class GEBufferRender3D {
 public:
  void Libera() {}
  bool EstaPreparado() const { return false; }
};

class GEGeometriaFondo {
 public:
  int32_t Carga(const char*, const GEFiltroColor*, float) { return 1; }
  void Libera() {}
  bool EstaCargada() const { return false; }
};
