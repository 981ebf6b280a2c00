#pragma once
// The human animator's tables (AnimadorHumanoTablas.cpp).
#include <cstdint>
#include <span>

#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Animacion/TransicionesEstados.h"

namespace humano {

// A turn mode's sequences (to the right, to the left) and whether it animates half a turn.
struct TGiro {
  int32_t iDerecha, iIzquierda;
  bool bMedia;
};

// How an advance mode measures the tick's movement.
enum class EDistancia : uint8_t { NADA, HORIZONTAL_GIRO, ESPACIAL, HORIZONTAL, ESPACIAL_GIRO, VERTICAL };
struct TPasoAvance {
  EDistancia eDistancia;
  float fPaso;           // the step, or the default one when the sequence's step advance is taken
  bool bPasoSecuencia;   // the sequence's PASOAVANCEPORVALOR wins when it has one
};

std::span<const TTablaTransicion> Transiciones();
const TGiro& Giro(int32_t iModo);
int32_t SecuenciaAvance(int32_t iModo);
int32_t SecuenciaQuieto(int32_t iModo);

// Read by every walking unit every tick: inline.
inline const TPasoAvance& PasoAvance(int32_t iModo) {
  using enum EDistancia;
  static constexpr TPasoAvance kNinguno{NADA, 0, false};
  static constexpr TPasoAvance kPasos[AnimadorHumano::NUM_MODOS_AVANCE] = {
      kNinguno,
      {HORIZONTAL_GIRO, 52, true}, {HORIZONTAL_GIRO, 52, true}, {HORIZONTAL_GIRO, 52, true},  // 1-3
      {HORIZONTAL_GIRO, 52, true}, {HORIZONTAL_GIRO, 52, true}, {HORIZONTAL_GIRO, 52, true},  // 4-6
      {HORIZONTAL_GIRO, 52, true}, {ESPACIAL, 52, true}, {ESPACIAL, 52, true},                // 7-9
      {HORIZONTAL, 25, true}, {HORIZONTAL, 25, true}, {HORIZONTAL, 20.5f, false},             // 10-12
      {HORIZONTAL, 36.25f, false}, {HORIZONTAL, 52, true}, {HORIZONTAL, 52, true},            // 13-15
      {HORIZONTAL, 52, false}, {HORIZONTAL, 52, false}, {HORIZONTAL, 52, false},              // 16-18
      {HORIZONTAL, 52, false}, {HORIZONTAL_GIRO, 52, true}, {HORIZONTAL_GIRO, 52, true},      // 19-21
      {ESPACIAL_GIRO, 120, true}, {ESPACIAL_GIRO, 120, true}, {ESPACIAL_GIRO, 120, true},     // 22-24
      {ESPACIAL_GIRO, 120, true}, {ESPACIAL_GIRO, 120, true}, {ESPACIAL_GIRO, 120, true},     // 25-27
      kNinguno, {ESPACIAL_GIRO, 120, true}, {HORIZONTAL, 50, false},                          // 28-30
      {VERTICAL, 52, false}, {VERTICAL, 52, false}, {VERTICAL, 52, false},                    // 31-33
      {VERTICAL, 52, false}, {VERTICAL, 52, false}, {HORIZONTAL, 52, false},                  // 34-36
      {VERTICAL, 52, false}, {VERTICAL, 52, false}, {HORIZONTAL, 65, false},                  // 37-39
      {HORIZONTAL, 65, false}, {ESPACIAL, 52, false}, {ESPACIAL, 80, false},                  // 40-42
      {HORIZONTAL_GIRO, 52, true}, {ESPACIAL_GIRO, 120, true}, kNinguno,                      // 43-45
      {VERTICAL, 28, false}, {VERTICAL, 25.46f, false}, {HORIZONTAL, 16.75f, false},          // 46-48
      {HORIZONTAL, 16.75f, false},                                                            // 49
  };
  return iModo >= 0 && iModo < AnimadorHumano::NUM_MODOS_AVANCE ? kPasos[iModo] : kNinguno;
}

}  // namespace humano
