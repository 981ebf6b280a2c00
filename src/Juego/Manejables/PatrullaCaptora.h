#pragma once
// What an arrested squad member asks of the patrol that holds it; the patrol entity implements it
// beside its Ente base (the arrest message hands that entity over).
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;

class IPatrullaCaptora {
 public:
  virtual ~IPatrullaCaptora() = default;
  // The walking speed for a prisoner whose path to its place in the formation is that long.
  virtual float VelocidadSeguimiento(float fDistancia) = 0;
  // The prisoner died, escaped or reached the jail: it leaves the patrol's list.
  virtual void DetenidoMuere(CBicho* pDetenido) = 0;
  virtual void DetenidoEscapa(CBicho* pDetenido) = 0;
  virtual void DetenidoEncarcelado(CBicho* pDetenido) = 0;
};

// The record of MSG_PATRULLA_VE_A_PUNTO_Y_ENCARA: the point, then the angle to take there.
struct TPuntoYEncara {
  TDescriptorPos pos;
  uint32_t aAngulo;
};
