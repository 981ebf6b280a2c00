#pragma once
// The record a fence unit publishes (kind INFO_ESPECIAL_VALLA): its ends, height, the slack on
// each side, whether it may be jumped towards each side, whether it was knocked down, the sector
// of its start and the facade it belongs to. The fence behaviour fills it; the world, the fence
// zone, the facades and the walkers read it by its fields.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;
class Fachada;

struct TInfoValla {
  TVector3 posIni = {0, 0, 0};  // POSINI
  TVector3 posFin = {0, 0, 0};  // POSFIN
  int32_t iEscenario = 0;       // ESC's index
  float fAltura = 0.0f;         // ALTURA
  float fHolguraDerecha = 0.0f;
  uint8_t bHaciaDerecha = 0;    // may be jumped towards the right (the crossing of side value 1)
  float fHolguraIzquierda = 0.0f;
  uint8_t bTirada = 0;          // knocked down
  uint8_t bHaciaIzquierda = 0;  // may be jumped towards the left (the crossing of side value 0)
  CSector* pSectorIni = nullptr;
  Fachada* pFachada = nullptr;  // set by the facade that holds the fence, else null
  int32_t iReservado = 0;
  char szAbi[80] = {};          // ABI
};
