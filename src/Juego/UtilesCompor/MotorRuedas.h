#pragma once
// The motor of wheeled vehicles: the tracked motor's pipeline, but the heading changes only in
// proportion to the speed, so a go-to steers gradually (and fails when the vehicle circles its
// goal); under keys it has three gears, and a sustained turn in the third makes it skid.
#include <cstdint>

#include "Juego/UtilesCompor/MotorOrugas.h"

class MotorRuedas : public MotorOrugas {
 public:
  // State 4 of the shared table: drives while it steers toward the goal.
  static constexpr int32_t AVANZANDO_Y_GIRANDO = ENCARANDO_AVANZAR;
  static constexpr int32_t TIPO_MOTOR = 2;
  enum TDerrape : int32_t { ST_SIN_DERRAPAR = 0, ST_DERRAPANDO_IZQ = 1, ST_DERRAPANDO_DER = 2 };
  static constexpr int32_t CONTADOR_DERRAPE = 12;

  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void PostInit() override;
  void Run() override;
  void Goto(const TVector3& vDestino) override;
  using Motor::Goto;
  bool EmpiezaControlPorTeclado(uint32_t aGiro, float fVel, float fVel1, float fVel2, intptr_t i) override;
  using Motor::EmpiezaControlPorTeclado;
  float GetVelocidadDeseada() const override;
  bool TengoIniciativaMovimiento() const override;
  void AplicaImpulso(const TImpulsoMotor* pImpulso) override;
  bool CalculaSiguientePose(TPoseMotor* pPose) override;
  void TeclaAdelante() override;
  void TeclaAtras() override;
  void TeclaIzquierda() override;
  void TeclaDerecha() override;
  void TeclaVelocidad1() override;
  void TeclaVelocidad2() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  void CalculaPoseEstado(TPoseMotor* pPose) override;

  // Transitable ground that is not crouch-only.
  static bool SectorValido(const CSector* pSector);

  uint8_t m_bAcelTick = 0;
  uint8_t m_bMarcha1Pedida = 0;
  uint8_t m_bMarcha2Pedida = 0;
  uint8_t m_bAcercandose = 0;
  uint8_t m_bAcelRetenido = 0;
  uint8_t m_bMarcha1Retenida = 0;
  uint8_t m_bMarcha2Retenida = 0;
  float m_fDistanciaAnterior = 0.0f;
  float m_fManiobrabilidad = 0.0f;
  float m_fVelTeclasTercera = 0.0f;
  int32_t m_iEstadoDerrape = ST_SIN_DERRAPAR;
  float m_fVelDerrape = 0.0f;
  int32_t m_iContadorDerrape = 0;
  int32_t m_nInerciaDeVolante = 0;

 protected:
  void AplicaPose() override;
  bool EntradaParaGiro() const override { return false; }
  void ResetCarga() override;
  int32_t GrabaCargaPropia(bool bGraba, CStreamGrabacarga* pStream) override;
  FnSector SectorValidoCarga() const override { return SectorValido; }
  // The tick's first step: the steering inertia settles by one toward 0.
  virtual void DecaeInercia();
  // After a key-controlled step: the tick's keys become the latched ones and are cleared.
  virtual void RetieneTeclas();

  // The selected gear's key speed (third, fast or plain by the given flags).
  float& VelMarcha(bool bMarcha1, bool bMarcha2);
  float VelMarcha(bool bMarcha1, bool bMarcha2) const;
  // Drive and roll walk within the motor's step and descent limits.
  void PasoConduce(TPoseMotor* pPose, float fVel, bool bDestino);
  void PasoRodando(TPoseMotor* pPose);
  void Dirige(TPoseMotor* pPose, uint32_t aObjetivo);
  void PasoGiroRuedas(TPoseMotor* pPose);
  // The panel with the skid line when given and the extra line after the destination.
  bool PanelRuedas(DebugTraceList* pTraza, const char* szDerrape, float fVelTeclas, const char* szTrasDestino);

 private:
  void PasoDerrape(TPoseMotor* pPose);
};
