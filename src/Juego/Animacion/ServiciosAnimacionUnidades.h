#pragma once
// What unit animation asks of the layers above it. Filled by src/Main
// (CableadoAnimacionUnidades.cpp); every caller tests its slot.
#include <cstdint>

class CBicho;

struct TServiciosAnimacionUnidades {
  // The rider's sequence for a carrier's global sequence id (the carried-sequence table of the
  // soldiers' behaviours); -1 when it has none.
  int32_t (*fnGetSecuenciaJinete)(int32_t iSecuenciaPortador) = nullptr;
  // Leaves a logical footprint of the unit (a new world unit with a footprint behaviour that
  // others can follow) with the footprint record {owner, angle in degrees, life, number}; 0 when
  // it was added to the world, 1 when it was not (nothing is left then).
  // STAND-IN(subsystem 22): empty until the footprint behaviour ComporPisada exists.
  int32_t (*fnDejaPisadaLogica)(CBicho* pDueno, float fAnguloGrados, float fVida, int32_t iNumero) = nullptr;

  bool Completo() const { return fnGetSecuenciaJinete && fnDejaPisadaLogica; }
};

extern TServiciosAnimacionUnidades g_ServiciosAnimacionUnidades;
