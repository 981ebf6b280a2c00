#pragma once
// The record a footprint unit publishes (InfoEspecial 9): who left it, its angle in degrees, the
// ticks it has left and its owner's footprint number (the numbers grow as the owner walks). The
// footprint behaviour fills it; the senses and the footprint tracker read it. Main thread only.
#include <cstdint>

class CBicho;

struct TInfoPisada {
  CBicho* pDueno = nullptr;
  float fAngulo = 0.0f;
  int32_t iValor = 0;  // lifetime left, in ticks
  int32_t iNumero = 0;
};
