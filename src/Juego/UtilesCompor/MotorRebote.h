#pragma once
// Thrown debris: a unit flung along a velocity under gravity, bouncing off floors and sector walls
// until it rests. It runs while its order status is EJECUTANDO (set by Lanza) and stops by
// setting CUMPLIDO (at rest) or FALLADO (out of the map through an outer wall).
#include <cstdint>

#include "Juego/Unidades/Motor.h"

class MotorRebote : public Motor {
 public:
  static constexpr float GRAVEDAD = 3.0f;
  // More floor or wall contacts than this in one tick: the piece rests where it is.
  static constexpr int32_t MAX_CHOQUES_TICK = 16;

  ~MotorRebote() override;
  void Termina() override;
  void Run() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // Binds the motor to the unit and starts it; 0 ok, 1 failed.
  int32_t Lanza(CBicho* pBicho);
  void SetVelocidad(float x, float y, float z) { m_vVelocidad = {x, y, z}; }

  TVector3 m_vVelocidad = {0, 0, 0};
};
