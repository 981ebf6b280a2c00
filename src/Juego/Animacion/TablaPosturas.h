#pragma once
// Posture changes of walking units: the transition sequence for each pair of posture classes, the
// sizes and flags the pedestrian motor applies for each class, the animation-state codes of its
// sub-modes, and the priority of the patrol soldiers' perception events.
#include <cstdint>
#include <span>

constexpr int32_t NUM_CLASES_POSTURA = 15;
constexpr int32_t SIN_CLASE_POSTURA = 15;  // a physical state without posture class

struct TDatosPostura {
  float fAlturaColision = 0, fAlturaVisual = 0;
  uint8_t bZonaPlana = 0, bMantieneTamanos = 0, bPoneDummy = 0;
  float fRadioColision = 0;
  float fDesplazamientoCentro = 0;  // along the heading; negative: behind the unit's position
};

// The posture class of a physical state: 0 to 13, or SIN_CLASE_POSTURA.
int32_t GetClasePostura(int32_t eEstadoFisico);
// The global sequence that takes the unit from one physical state's posture to another's; -1
// when the change is immediate (no sequence, or either state has no class).
int32_t GetTransicionPostura(int32_t eActual, int32_t ePedido);
// The record of a physical state's class, or of a class; all zero without a class (any class
// outside 0 to 14).
const TDatosPostura& GetDatosPostura(int32_t eEstadoFisico);
const TDatosPostura& GetDatosPosturaClase(int32_t iClase);

// The pedestrian motor's animation-state codes of its sub-modes: a 6 x 4 and a 4 x 5 table, one
// accessor per column; a row outside the table gives -1.
int32_t EstadoAnimSubmodo(int32_t iFila, int32_t iColumna);      // iColumna 0..3
int32_t EstadoAnimSubmodoPie(int32_t iFila, int32_t iColumna);   // iColumna 0..4

// The patrol soldiers' perception queue: the priority of event kind k is 38 - k; a kind is
// accepted when its priority is below the queue's threshold (unsigned) or its own flag is set.
// Kinds outside the flag table are refused.
uint32_t PrioridadEvento(int32_t iTipo);
bool AceptaEvento(int32_t iTipo, uint32_t uUmbral, std::span<const uint8_t> abPermitidos);
