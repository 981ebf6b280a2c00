#pragma once
// Footprints and ground marks of a pre-drawn background.
// STAND-IN(subsystem 5): the store holds no footprints yet.
#include <cstdint>

#include "EngineGrafico/Visual.h"

class GEContextoGrafico;
class GEFuenteMascara;

class GEHuella {
 public:
  bool TieneBitmap(int32_t) const { return false; }
  void LiberaBitmap(int32_t) {}
  void Proyecta(int32_t, const TRegistroVisor&) {}
  // The footprint's point in the view's ground frame, and its rectangle.
  TVector3 GetPuntoSuelo(int32_t) const { return {0, 0, 0}; }
  TRectVista GetRect(int32_t) const { return {0, 0, 0, 0}; }
  void CreaBitmap(int32_t, GEFuenteMascara*) {}
  void Dibuja(GEContextoGrafico*, int32_t, const TParametrosVista&, const TRegistroVisor&) {}
};

class GEHuellas {
 public:
  int32_t Init() {
    m_bInicializado = true;
    return 0;
  }
  void Libera() { m_bInicializado = false; }
  bool EstaInicializado() const { return m_bInicializado; }
  // Ages every mark by the ticks given (the world's tick passes 1).
  void Actualiza(int32_t /*iTicks*/) {}
  // Normal footprints first, then the bitmap ones.
  uint32_t NumHuellas() const { return 0; }
  GEHuella* GetHuella(uint32_t) { return nullptr; }

 private:
  bool m_bInicializado = false;
};
