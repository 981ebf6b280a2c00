#pragma once
// The interlude player. Not built yet: an interlude never loads (Carga logs and fails).
// STAND-IN(subsystem 25): an interlude that never loads.
#include <cstdint>

class GEContextoGrafico;

class CInterludio {
 public:
  // Name and the position pair; 0 on success.
  int32_t Carga(const char* szNombre, int32_t iX, int32_t iY, int32_t iReservado);
  // One step; true at the end.
  bool Run() { return true; }
  void Draw(GEContextoGrafico&) {}
  void Para() { m_bCargado = false; }

  bool m_bCargado = false;
};
