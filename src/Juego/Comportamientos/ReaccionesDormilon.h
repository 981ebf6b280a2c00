#pragma once
// What a German script soldier keeps while it sleeps in its bed and while it visits a list of
// points.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CBicho;

// The sleeper: the bed (the cabin it sat in at the start), where the sound that woke it came from,
// and the look counter.
struct TDormilon {
  CBicho* pCama = nullptr;
  TDescriptorPos posSonido = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t iCuenta = 0;
};

// The point visits: the points in order (the first is the next one) and the look counter.
struct TIrPuntos {
  std::vector<TDescriptorPos> lPuntos;
  int32_t iCuenta = 0;
};
