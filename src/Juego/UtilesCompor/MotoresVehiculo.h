#pragma once
// The motors under their registry names: the tracked, object, mine and bounce motors have their
// own headers (included here for the registry); the wheeled, boat, point-route and shark motors
// below are still STAND-IN(subsystem 13): only the operations the unit layer fixes for these classes (speeds,
// turning speed, teleport as transfer, going at a speed, the pause state); their movement,
// sector tests, keys and saved parts come with the movement framework.
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/MotorMina.h"
#include "Juego/UtilesCompor/MotorObjeto.h"
#include "Juego/UtilesCompor/MotorOrugas.h"
#include "Juego/UtilesCompor/MotorRebote.h"

// What the motors below keep of their motion: the desired speed, the velocity vector, the turning
// speed and the internal state. Not registered: the motor classes derive from it.
class MotorConVelocidad : public Motor {
 public:
  void SetVelocidadDeseada(float fVel) override { m_fVelDeseada = fVel; }
  void SetVelocidadGiro(uint32_t aPorTick) override { m_aVelocidadGiro = aPorTick; }
  using Motor::SetVelocidadGiro;
  uint32_t GetVelocidadGiro() const override { return m_aVelocidadGiro; }
  float GetVelocidadActual() const override;
  const TVector2* GetVectorVelocidad() const override { return &m_vVelocidad; }
  float GetVelocidadDeseada() const override { return m_fVelDeseada; }
  float GetVelMax() const override { return m_fVelMax; }
  float GetAcel() const override { return m_fAcel; }

  int32_t m_iEstado = 0;
  float m_fVelDeseada = 0.0f;
  float m_fVelMax = 0.0f;
  float m_fAcel = 0.0f;
  TVector2 m_vVelocidad = {0.0f, 0.0f};
  uint32_t m_aVelocidadGiro = 0;
};

// The wheeled and boat motors share these bodies (the tracked motor has its own, MotorOrugas.h).
class MotorVehiculo : public MotorConVelocidad {
 public:
  // Internal state of a paused vehicle.
  static constexpr int32_t ESTADO_PAUSADO = 9;

  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  // Clamped to plus or minus the maximum speed, keeping the sign.
  void SetVelocidadDeseada(float fVel) override;
  // Sets the desired speed, then goes to the point.
  void GotoVelocidad(const TVector3& vDestino, float fVel, intptr_t iIgnorado) override;
  // A teleport is a transfer with a last argument 0.
  bool Teleport(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool b) override {
    return Transfer(pSector, vDestino, aAngulo, b, 0);
  }
  // The desired speed along the unit's heading.
  TVector2 GetVectorVelocidadDeseada() const override;
  bool EstaPausado() const override { return m_iEstado == ESTADO_PAUSADO; }
};

class MotorRuedas : public MotorVehiculo {};
class MotorZodiac : public MotorVehiculo {
 public:
  // The internal state in which the boat keeps its desired speed.
  static constexpr int32_t ESTADO_SIN_CAMBIO_VELOCIDAD = 1;

  void SetVelocidadDeseada(float fVel) override;
};

// Keeps the base's false teleport.
class MotorPuntos : public MotorConVelocidad {
 public:
  // Its position along the route: the current point's index with its fraction.
  float GetParamMovimiento() const override { return m_fParamRuta; }

  float m_fParamRuta = 0.0f;
};

class MotorTiburon : public MotorConVelocidad {};
