#pragma once
// The working data of the things that happen to a German script soldier: stunned, fallen over a
// cable trap, tied and gagged, pushed, changing weapon and fallen into a pit trap.
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;

struct TEspecialesAleman {
  // A weapon taken from him: the held weapons are checked each tick (first, as the tick reads it).
  uint8_t bRevisarArmas = 0;
  // Stunned: woken early by a comrade, the countdown (-1: without end) and the phase 0..7.
  uint8_t bDespiertaAntes = 0;
  int32_t iCuentaAtontado = 0;
  int32_t iFaseAtontado = 0;
  // Cable trap: the step 1..4, the wake flags (1: woken early) and the countdown.
  int32_t iPasoCable = 0;
  int32_t iFlagsCable = 0;
  int32_t iCuentaCable = 0;
  // Tied and gagged: the step 1..5, the flags (ATADO_*) and the countdown.
  int32_t iPasoAtado = 0;
  int32_t iFlagsAtado = 0;
  int32_t iCuentaAtado = 0;
  // Carried or dragged while stunned or tied, and by whom.
  uint8_t bLlevado = 0;
  CBicho* pPortador = nullptr;
  // Pushed: the countdown.
  int32_t iCuentaEmpujado = 0;
  // Weapon change: holster once the draw ends; holstering.
  uint8_t bEnfundarAntes = 0;
  uint8_t bEnfundando = 0;
  // Pit trap: the trap, the phase 1..3, the flags (FOSO_*), the world lists the hidden soldier
  // left, and the countdown.
  CBicho* pFoso = nullptr;
  int32_t iFaseFoso = 0;
  uint32_t uFlagsFoso = 0;
  uint32_t uListasFoso = 0;
  int32_t iCuentaFoso = 0;
  // Stripped of his uniform.
  uint8_t bDesnudo = 0;

  static constexpr int32_t ATADO_LIBERADO = 1, ATADO_LIBERANDO = 2, ATADO_LIBRE_YA = 4, ATADO_PRIMERA_VEZ = 8;
  static constexpr uint32_t FOSO_MUERE = 1, FOSO_SALE_DE_EJEC = 2;
};

// The record of MSG_DIME_DONDE_TE_DESPELOTARON (seven words): the asker names himself and clears
// the rest; a stripped soldier marks it asked and, when he tells (at most three comrades, each
// once), answered, with where he was stripped and how many he has told.
struct TDondeDesnudo {
  static constexpr uint32_t CONTESTADO = 1, PREGUNTADO = 2;
  CBicho* pPreguntador = nullptr;
  int32_t iVeces = 0;
  TDescriptorPos Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint32_t uEstado = 0;
};
