#pragma once
// What unit animation asks of the layers above it. Filled by src/Main
// (CableadoAnimacionUnidades.cpp); every caller tests its slot.
#include <cstdint>

class CBicho;
struct TVector3;

struct TServiciosAnimacionUnidades {
  // The rider's sequence for a carrier's global sequence id (the carried-sequence table of the
  // soldiers' behaviours); -1 when it has none.
  int32_t (*fnGetSecuenciaJinete)(int32_t iSecuenciaPortador) = nullptr;
  // Leaves a logical footprint of the unit (a new world unit with a footprint behaviour that
  // others can follow) with the footprint record {owner, angle in degrees, life, number}; 0 when
  // it was added to the world, 1 when it was not (nothing is left then).
  int32_t (*fnDejaPisadaLogica)(CBicho* pDueno, float fAnguloGrados, float fVida, int32_t iNumero) = nullptr;

  // A broken lamp's thrown lantern: a bounce motor started on the piece, made its motor and given
  // the velocity. 0, or 1 when none was made (the piece then stays where it is).
  int32_t (*fnLanzaRebote)(CBicho* pPieza, const TVector3& vVelocidad) = nullptr;
  // The bounce behaviour of a lamp's piece, with its radius, bound to the piece; 0 on success.
  int32_t (*fnPonComporRebote)(CBicho* pPieza, float fRadio) = nullptr;

  bool Completo() const { return fnGetSecuenciaJinete && fnDejaPisadaLogica && fnLanzaRebote && fnPonComporRebote; }
};

extern TServiciosAnimacionUnidades g_ServiciosAnimacionUnidades;
