#pragma once
// A predefined position of the world's position bank: a named place (a point with its sector and
// an angle) that units reserve and occupy.
// STAND-IN(subsystem 11): only the reading of NOMBRE, ANGULO and the position; the target zone,
// logical state, transfer, occupation and saved record come with the world geometry objects.
#include <cstdint>

#include "Juego/Mundo/InterfacesMundo.h"
#include "Utils/ServiciosGrabacarga.h"

class CPosPredef : public IPosicionPredefinida {
 public:
  // 0 when read; the position reader's result (logged) otherwise.
  int32_t Lee(const CMsb* pEntrada) override;

  int32_t m_aAngulo = 0;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
};
