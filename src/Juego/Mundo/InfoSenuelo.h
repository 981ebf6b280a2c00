#pragma once
// The records of the decoy (its broken and lit bytes) and of its remote trigger (the decoy it
// switches, found by token). Their behaviours fill them; the squad's decoy actions read them.
// Main thread only.
#include <cstdint>

#include "Juego/Mundo/InfoHerramientas.h"

class CBicho;

struct TInfoSenuelo {
  uint8_t bRoto = 0;
  uint8_t bEncendido = 0;
};

struct TInfoActivador {
  CBicho* pSenuelo = nullptr;
  char szTokenSenuelo[32] = {};
};

inline TInfoSenuelo* InfoSenueloDe(const IBicho* p) { return InfoDeTipo<TInfoSenuelo>(p, INFO_ESPECIAL_SENUELO); }
inline TInfoActivador* InfoActivadorDe(const IBicho* p) {
  return InfoDeTipo<TInfoActivador>(p, INFO_ESPECIAL_ACTIVADOR);
}
