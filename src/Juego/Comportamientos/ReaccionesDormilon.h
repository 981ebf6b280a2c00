#pragma once
// What a German script soldier keeps while it sleeps in its bed, while it visits a list of points
// and while it attends an enemy vehicle's cabin.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"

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

// A cabin the soldier attends (STI_ATENDIENDO_HAB, STI_ATENDIENDO_HAB_VACIO): the vehicle and
// its position.
struct TCabinaAtendida {
  CBicho* pBicho = nullptr;
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
};

// The walk round an empty vehicle: its corners placed in the world, the current corner, the
// corners still to look out from, the facing there, the walk's sub-step and the wait counter.
struct TRodeoVehiculo {
  std::vector<TVector2> lEsquinas;
  int32_t iEsquina = 0;
  int32_t iRestantes = 2;
  uint32_t aMirada = 0;
  int32_t iPaso = 0;
  int32_t iEspera = 0;
};
