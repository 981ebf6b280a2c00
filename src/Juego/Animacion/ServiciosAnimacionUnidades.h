#pragma once
// What unit animation asks of the layers above it. Filled by src/Main
// (CableadoAnimacionUnidades.cpp); every caller tests its slot.
#include <cstdint>

struct TServiciosAnimacionUnidades {
  // The rider's sequence for a carrier's global sequence id (the carried-sequence table of the
  // soldiers' behaviours); -1 when it has none.
  int32_t (*fnGetSecuenciaJinete)(int32_t iSecuenciaPortador) = nullptr;

  bool Completo() const { return fnGetSecuenciaJinete; }
};

extern TServiciosAnimacionUnidades g_ServiciosAnimacionUnidades;
