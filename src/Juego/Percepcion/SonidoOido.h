#pragma once
// A sound event as the perceptions read it from a soldier's heard list: its id and code, its
// hearing kind, squared radius and life, where it sounded, the emitter, and the unit of its
// unit-entry reference (the shooter of a shot, when known).
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;

struct TSonidoOido {
  int32_t iId = 0;
  uint32_t uCodigo = 0;
  int32_t iClaseOido = 0;
  float fRadio2 = 0.0f;
  int32_t iVida = 0;
  TDescriptorPos Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  CBicho* pEmisor = nullptr;
  CBicho* pTirador = nullptr;
};
