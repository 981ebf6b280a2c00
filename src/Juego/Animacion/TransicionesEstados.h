#pragma once
// Transition tables of the walking animators: for a pair of states (from, to), rows {from key,
// to key, blend ticks, synchronised}. Keys are global sequence ids for the free state and mode
// numbers for the others. Every matching row is read; the last one gives the blend.
#include <cstdint>
#include <span>

struct TFilaTransicion {
  int32_t iDe, iA, iTicks;
  bool bSincronizada;
};

struct TTablaTransicion {
  int32_t iEstadoDe, iEstadoA;
  std::span<const TFilaTransicion> aFilas;
};

// What a start hands to Animador::PonSecuencia.
struct TTransicion {
  bool bDada = false, bMezcla = false;
  int32_t iTicks = 0;
  bool bSincronizada = false;
};

// The blend for going from state iDe with key iClaveDe to state iA with key iClaveA; all zero
// when the pair has no table or no row matches.
TTransicion BuscaTransicion(std::span<const TTablaTransicion> aTablas, int32_t iDe, int32_t iA, int32_t iClaveDe,
                            int32_t iClaveA);

// Free sequence to free sequence, shared by the human and the animal animators.
std::span<const TFilaTransicion> TablaLibreALibre();
