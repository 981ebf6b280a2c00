#pragma once
// The rule operations on mission flags, units and events, under their registry names, with the
// fields their saved part keeps.
// STAND-IN(subsystem 23): their reading and execution come with the mission logic.
#include <cstdint>

#include "Juego/Unidades/ReglasBase.h"

class IBicho;

// Sets a mission flag.
class OperCambiaFlagIntendencia : public COperacionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t m_iFlag = -1;  // NOMBREFLAG's index; -1 when no flag has that name
  uint8_t m_bValor = 1;  // SETALVALOR
};

// Kills a unit found by its token.
class OperMataBicho : public COperacionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  char m_szBicho[32] = {};    // BICHO
  IBicho* m_pBicho = nullptr;  // none until the operation first runs and finds it
};

// Raises a mission-logic event.
class OperLanzaEvento : public COperacionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t m_iEvento = 0;  // EVENTO's four characters; 0 for none
};
