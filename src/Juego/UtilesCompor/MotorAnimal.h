#pragma once
// The motor of animals: the wheeled vehicle's orders, steering and pushes on lower steps, without
// skid or steering inertia; under keys it turns like a tank (a held key ramps the turn up, on the
// spot if need be) and has a reverse with a speed of its own.
#include <cstdint>

#include "Juego/UtilesCompor/MotorRuedas.h"

class MotorAnimal : public MotorRuedas {
 public:
  static constexpr int32_t TIPO_MOTOR = 10;
  static constexpr float ALTURA_ESCALON_ANIMAL = 10.0f;
  static constexpr float ALTURA_BAJADA_ANIMAL = 15.0f;

  // The key-control word carries the reverse speed's float bits.
  static intptr_t PalabraVelocidad(float fVel);

  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  // The speed, then the go-to (the animal answers the two-argument form).
  void GotoVelocidad(const TVector3& vDestino, float fVel) override {
    SetVelocidadDeseada(fVel);
    Goto(vDestino);
  }
  using MotorRuedas::GotoVelocidad;
  bool EmpiezaControlPorTeclado(uint32_t aGiro, float fVel, float fVel1, float fVel2, intptr_t iVelAtras) override;
  using Motor::EmpiezaControlPorTeclado;
  float GetVelocidadDeseada() const override;
  bool TengoIniciativaMovimiento() const override;
  void TeclaAdelante() override;
  void TeclaAtras() override;
  void TeclaIzquierda() override;
  void TeclaDerecha() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  void CalculaPoseEstado(TPoseMotor* pPose) override;

  // Speed magnitude while reversing under keys.
  float m_fVelAtras = 0.0f;

 protected:
  bool BloqueoParaGiro() const override { return true; }
  float VelTeclasElegida() const override;
  float ToleranciaPose() const override { return ALTURA_ESCALON_ANIMAL; }
  const TAjustes& Ajustes() const override;
  void DecaeInercia() override {}
  void RetieneTeclas() override;
  void ResetCarga() override;
  int32_t GrabaCargaPropia(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  void ResetAnimal();
};
