#pragma once
// The impact descriptor that MSG_ERES_IMPACTADO carries (through TMensajeImpacto::pImpacto), and
// the record of MSG_IMPACTO_ANGULAR (a vehicle hitting a fence).
// STAND-IN(subsystem 18): the kind word first, as the weapons read it, and the killing kind the
// cables give; the impact-kind table and the damage come with the weapons.
#include <cstdint>

class IBicho;

struct TImpacto {
  static constexpr int32_t TIPO_DERRIBA_PUERTA = 8;  // breaks a door down
  static constexpr int32_t TIPO_ATROPELLO = 9;       // a walker run over (damage mode 2)
  static constexpr int32_t TIPO_MORTAL = 10;         // kills at once (damage mode 3)

  int32_t iTipo = 0;  // 0..20
  IBicho* pOrigen = nullptr;
  int32_t iModo = 0;  // 0 subtract, 1 half the maximum, 2 and 3 life to 0
  int32_t iCantidad = 0;
  uint8_t bValido = 0;
  int32_t iTipoExplosion = 0;  // the explosion's kind, for impacts of kind 8 from the world

  // Only the run-over and killing kinds' rows are known here.
  void InitDeTabla(int32_t iKind) {
    iTipo = iKind;
    iModo = iKind == TIPO_MORTAL ? 3 : iKind == TIPO_ATROPELLO ? 2 : 0;
    iCantidad = iKind == TIPO_ATROPELLO ? -1 : 0;
    bValido = 1;
  }
};

// MSG_IMPACTO_ANGULAR's data: the impact and its direction as a binary angle. Sent at once.
struct TImpactoAngular {
  TImpacto impacto;
  uint32_t aAngulo = 0;
};
