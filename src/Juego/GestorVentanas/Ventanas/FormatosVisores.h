#pragma once
// Viewer layouts (one to six world viewers); filled once at start-up before anything else.
// STAND-IN(subsystem 7): only the number of viewers per layout.
#include <cstdint>

struct TFormatoVisores {
  int32_t iNumVisores = 0;
};

void InicializaFormatosVisores();
const TFormatoVisores* GetFormatoVisores(int32_t iFormato);
