#pragma once
// The impact descriptor that MSG_ERES_IMPACTADO carries (through TMensajeImpacto::pImpacto), filled
// from the fixed table of 21 impact kinds, and the record of MSG_IMPACTO_ANGULAR (a vehicle
// hitting a fence).
#include <cstdint>

struct TFilaImpacto {
  int32_t iTipo;
  int32_t iOrigen;
  int32_t iModo;  // 0 subtract the amount, 1 half the initial life, 2 and 3 life to 0
  int32_t iCantidad;
};
constexpr int32_t NUM_TIPOS_IMPACTO = 21;
extern const TFilaImpacto g_TablaImpactos[NUM_TIPOS_IMPACTO];

struct TImpacto {
  static constexpr int32_t TIPO_ARPON = 0;
  static constexpr int32_t TIPO_PISTOLA = 1;
  static constexpr int32_t TIPO_RIFLE_MIRILLA = 4;
  static constexpr int32_t TIPO_RIFLE = 5;
  static constexpr int32_t TIPO_METRALLETA = 6;
  static constexpr int32_t TIPO_TANQUE = 7;
  static constexpr int32_t TIPO_EXPLOSION = 8;
  static constexpr int32_t TIPO_DERRIBA_PUERTA = 8;  // breaks a door down
  static constexpr int32_t TIPO_ATROPELLO = 9;       // a walker run over (damage mode 2)
  static constexpr int32_t TIPO_MORTAL = 10;         // kills at once (damage mode 3)

  int32_t iTipo = 0;     // the row it was filled from
  int32_t iOrigen = 0;   // 0 from the table; the explosion's kind when an explosion fills it
  int32_t iModo = 0;
  int32_t iCantidad = 0;  // -1 where the mode does not use it
  uint8_t bValido = 0;

  // A kind off the table leaves the descriptor as it was (not valid).
  void InitDeTabla(int32_t iKind) {
    if (iKind < 0 || iKind >= NUM_TIPOS_IMPACTO) return;
    const TFilaImpacto& f = g_TablaImpactos[iKind];
    iTipo = f.iTipo;
    iOrigen = f.iOrigen;
    iModo = f.iModo;
    iCantidad = f.iCantidad;
    bValido = 1;
  }
  void InitDeTablaConOrigen(int32_t iKind, int32_t iOrigenNuevo) {
    InitDeTabla(iKind);
    iOrigen = iOrigenNuevo;
  }
  void SetCantidad(int32_t i) { iCantidad = i; }
  // The valid flag is not copied.
  void Copia(TImpacto& otro) const {
    otro.iTipo = iTipo;
    otro.iOrigen = iOrigen;
    otro.iModo = iModo;
    otro.iCantidad = iCantidad;
  }
};

// MSG_IMPACTO_ANGULAR's data: the impact and its direction as a binary angle. Sent at once.
struct TImpactoAngular {
  TImpacto impacto;
  uint32_t aAngulo = 0;
};
