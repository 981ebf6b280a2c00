#pragma once
// The weather layers a renderer owns (snow, rain).
// STAND-IN(subsystem 4): no layer is made yet, so scenes with weather show none.
#include <cstdint>

class CClima;
class GEContextoGrafico;
class GERenderEscena;

class GELluvia {
 public:
  // Null: not made.
  static GELluvia* Crea(CClima*, GERenderEscena*, int32_t, int32_t, int32_t, int32_t) { return nullptr; }
  void Actualiza(int32_t) {}
  void SetCamara(float, float, float) {}
  void SetArea(int32_t, int32_t) {}
  void Dibuja(GEContextoGrafico*, int32_t) {}
};

class GENieve {
 public:
  static GENieve* Crea(CClima*, int32_t, int32_t, int32_t) { return nullptr; }
  void Actualiza(int32_t) {}
  void SetCamara(float, float, float) {}
  void SetArea(int32_t, int32_t) {}
  void Dibuja(GEContextoGrafico*, int32_t) {}
};
