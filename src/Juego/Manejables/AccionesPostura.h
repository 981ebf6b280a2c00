#pragma once
// Two user actions whose answers the squad's order handling relies on: the posture change, which
// any order may interrupt, even a run, and which survives a teleport; and the dummy use, which no
// order interrupts.
// STAND-IN(subsystem 17): their running and their own saved data come with the player units.
#include "Juego/Unidades/AcUsuario.h"

class AUCambiarPostura : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 33;

  bool EsInterrumpible() const override { return true; }
  bool EsInterrumpibleCorriendo() const override { return true; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
};

class AUUsarMuneco : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 82;

  bool EsInterrumpible() const override { return false; }
  int32_t GetTipo() const override { return TIPO; }
};
