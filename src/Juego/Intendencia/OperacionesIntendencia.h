#pragma once
// The rule operations on mission flags, units and events, under their registry names, with the
// fields their saved part keeps.
#include <cstdint>

#include "Juego/Unidades/ReglasBase.h"

class IBicho;

// Sets a mission flag.
class OperCambiaFlagIntendencia : public COperacionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // NOMBREFLAG, SETALVALOR (missing: 1). A flag not found is logged; the operation then does
  // nothing.
  int32_t Init(const CMsb* pRegistro) override;
  int32_t Ejecuta() override;
  int32_t m_iFlag = -1;  // NOMBREFLAG's index; -1 when no flag has that name
  uint8_t m_bValor = 1;  // SETALVALOR
};

// Kills a unit found by its token.
class OperMataBicho : public COperacionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t Init(const CMsb* pRegistro) override;
  // The unit (looked for again on each use until found) receives a deadly impact.
  int32_t Ejecuta() override;
  char m_szBicho[32] = {};    // BICHO
  IBicho* m_pBicho = nullptr;  // none until the operation first runs and finds it
};

// Raises a mission-logic event.
class OperLanzaEvento : public COperacionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t Init(const CMsb* pRegistro) override;
  int32_t Ejecuta() override;
  int32_t m_iEvento = 0;  // EVENTO's four characters; 0 for none
};
