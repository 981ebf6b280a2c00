#pragma once
// What a German script soldier keeps while it attends the civilians it talks to: a child telling
// where an enemy is, a child wandering about, the missionary.
#include <cstdint>

#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;

// A unit and where it was when the reaction began.
struct TCivilAtendido {
  CBicho* pBicho = nullptr;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
};

struct TReaccionesCiviles {
  // The telling child, the enemy it told of and where, and the listening counter.
  CBicho* pChivato = nullptr;
  TCivilAtendido chivatazo;
  int32_t iCuentaEscucha = 0;
  // Set once a child was sent to its confinement point (both child reactions).
  uint8_t bNinoAvisado = 0;
  TCivilAtendido nino;
  TCivilAtendido misionero;
  uint8_t bMisioneroAvisado = 0;
  uint8_t bAcercandose = 0;  // walking up to the missionary, not turning to him
};
