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
const TPasoAvance& PasoAvance(int32_t iModo);

}  // namespace humano
