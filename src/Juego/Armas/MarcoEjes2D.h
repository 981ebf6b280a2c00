#pragma once
// A 2-D similarity frame between world coordinates and the pixels of an interface map, and the
// in-game manual's page names by interface command (those by object type are the help
// pointer's table, GestorVentanas/Ventanas/BotonVisor.h).
#include <cstdint>

#include "Base/Vectores.h"

class CMarcoEjes2D {
 public:
  // The reference segment (x0, y0)-(x1, y1) in pixels spans n world units. A segment of length 0,
  // or n <= 0, gives a frame that maps everything to the origin.
  void Init(int32_t n, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  void MundoAMapa(float x, float y, int32_t* px, int32_t* py) const;
  TVector3 MapaAMundo(int32_t px, int32_t py) const;

  int32_t m_iX0 = 0, m_iY0 = 0;
  float m_fEscala = 0.0f;
  float m_afMatriz[4] = {0, 0, 0, 0};  // ux, uy, uy, -ux
};

// Null for an id not in the table.
const char* GetNombrePaginaManualPorComando(int32_t iComando);
