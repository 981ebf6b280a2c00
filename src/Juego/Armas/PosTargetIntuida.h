#pragma once
// Where a watched target is heading: the soldier behaviour feeds it the target once a tick
// (`Intuye`) and asks for the position twenty ticks of the observed movement ahead
// (`GetPosIntuida`), held back by the movement line test of the target's map. Not saved.
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;
struct TTarget;

class PosTargetIntuida {
 public:
  static constexpr float TICKS_ADELANTE = 20.0f;
  static constexpr int32_t MOVILIDAD_PREDICCION = 7;

  // On the running mission's tick. Twice in one tick logs an error and leaves no movement.
  void Intuye(const TTarget& target);
  void Intuye(const TTarget& target, int32_t iTick);
  TDescriptorPos GetPosIntuida() const;

  CBicho* m_pBicho = nullptr;
  TDescriptorPos m_Ultima = {{0.0f, 0.0f, 0.0f}, nullptr};
  TDescriptorPos m_Anterior = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t m_iTick = -1;  // of the last observation; -1 before the first
};
