#pragma once
// The motor of objects and fixtures that never travel by themselves: they turn on the spot to an
// ordered heading and are placed elsewhere at once. Not pushed and not pushing: a lighter unit in
// the way makes the turn fail.
#include <cstdint>

#include "Juego/Unidades/Motor.h"

class MotorObjeto : public Motor {
 public:
  enum TEstado : int32_t {
    SIN_HACER_NADA = 0,
    MUERTO = 1,
    GIRANDO = 2,
    PUNTOALCANZADO = 4,
    PAUSADO = 5,
    ESTADO_FALLADO = 6,
  };
  static constexpr int32_t NUM_ESTADOS = 7;
  static constexpr int32_t TIPO_MOTOR = 4;

  // Made outside the class: with every member given its value here, the registry's `new T()`
  // does not zero the whole motor before constructing it.
  MotorObjeto();
  ~MotorObjeto() override;

  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void Termina() override;
  void Run() override;
  void Para() override;
  bool Transfer(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bPrueba, int32_t i) override;
  bool Teleport(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bPrueba) override {
    return Transfer(pSector, vDestino, aAngulo, bPrueba, 0);
  }
  void SetVelocidadGiro(uint32_t aPorTick) override { m_aVelocidadGiro = aPorTick; }
  using Motor::SetVelocidadGiro;
  void Gira(uint32_t aAngulo) override;
  using Motor::Gira;
  void Pausa() override;
  void ReanudaOrdenAnterior() override;
  void ParaEnSeco() override;
  void Muerete() override;
  float GetVelocidadDeseada() const override { return 0.0f; }
  uint32_t GetAnguloDeseado() const override { return m_aAnguloDeseado; }
  uint32_t GetVelAngular() const override { return m_aVelAngular; }
  uint32_t GetVelocidadGiro() const override { return m_aVelocidadGiro; }
  bool TengoIniciativaMovimiento() const override { return m_iEstado == GIRANDO || m_iEstado == 3; }
  bool EstaPausado() const override { return m_iEstado == PAUSADO; }
  void AplicaImpulso(const TImpulsoMotor* /*pImpulso*/) override {}
  void AnulaImpulso() override {}
  void PostInit() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) override;
  bool ChocaYEmpuja(const TPoseMotor& pose) override { return ChocaConAlguien(pose); }
  TPoseMotor* GetPose() override { return &m_Pose; }
  void SetOrientacion(const TPoseMotor* pPose) override;
  bool CalculaSiguientePose(TPoseMotor* /*pPose*/) override { return false; }
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) override;
  bool ChocaSoloAlAlcance() const override { return true; }  // its test: the pose inside the volume
  bool EsPoseValida(const TPoseMotor* pPose) override;

  // Added after the base's operations: the turn of this tick into the pose.
  virtual void CalculaPoseGiro();

  static bool SectorValido(const CSector* pSector);
  static const char* NombreEstado(int32_t iEstado);

  int32_t m_iEstado = SIN_HACER_NADA;
  int32_t m_iEstadoPausado = SIN_HACER_NADA;
  TPoseMotor m_Pose;
  TPoseMotor m_PoseAnterior;
  uint32_t m_aAnguloDeseado = 0;
  uint32_t m_aVelAngularMax = 0;
  uint32_t m_aVelocidadGiro = 0;
  uint32_t m_aVelAngular = 0;
  uint32_t m_aAcelAngular = 0;

 private:
  // The state with the moving bit and, for the ends of an order, its status and history mark.
  void Acaba(int32_t iEstado, int32_t eOrden);
  int32_t GrabaCargaPropia(bool bGraba, CStreamGrabacarga* pStream);
};
