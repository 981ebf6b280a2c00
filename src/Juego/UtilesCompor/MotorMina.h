#pragma once
// A sea mine drifting through transitable water toward a point in three dimensions, its speed
// easing toward the ordered one by a tenth a tick; it never goes below the floor.
#include <cstdint>

#include "Juego/Unidades/Motor.h"

class MotorMina : public Motor {
 public:
  enum TEstado : int32_t { SIN_HACER_NADA = 0, MUERTO = 1, MOVIENDOSE = 2, PUNTOALCANZADO = 3, ESTADO_FALLADO = 4 };
  static constexpr int32_t NUM_ESTADOS = 5;
  static constexpr int32_t TIPO_MOTOR = 7;
  static constexpr float ALTURA_ESCALON = 1e8f;
  static constexpr float ALTURA_BAJADA = 0.9f;

  ~MotorMina() override;
  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void Termina() override;
  void Run() override;
  void SetVelocidadDeseada(float fVel) override;
  void Goto(const TVector3& vDestino, float fVel) override;
  using Motor::Goto;
  void Para() override;
  bool Transfer(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bPrueba, int32_t i) override;
  void ParaEnSeco() override;
  void Muerete() override;
  float GetVelocidadActual() const override;
  const TVector2* GetVectorVelocidad() const override { return &m_vVelocidad; }
  bool TengoIniciativaMovimiento() const override { return m_iEstado == MOVIENDOSE; }
  void PostInit() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) override;
  TPoseMotor* GetPose() override { return &m_Pose; }
  void SetPosicion(const TPoseMotor* pPose) override;
  bool CalculaSiguientePose(TPoseMotor* /*pPose*/) override { return false; }
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) override;
  bool ChocaSoloAlAlcance() const override { return true; }  // its test is the volumes' overlap
  bool EsPoseValida(const TPoseMotor* pPose) override;
  bool EsLadoTransitable(CLadoSector* pLado) const override;
  bool EsPoseValidaVolumen(CVolumenColision* pVol, const TVector3& vPos, CSector* pSector,
                           uint32_t aAngulo) const override;

  // Added after the base's operations: the step of this tick into the pose (moving only).
  virtual void CalculaPoseEstado();

  static bool SectorValido(const CSector* pSector);
  static const char* NombreEstado(int32_t iEstado);

  int32_t m_iEstado = SIN_HACER_NADA;
  int32_t m_iReservado = 0;
  TVector3 m_vDestino = {0, 0, 0};
  TVector2 m_vVelocidad = {0, 0};
  float m_fVelocidadZ = 0.0f;
  float m_fVelDeseada = 0.0f;
  TPoseMotor m_Pose;
  TPoseMotor m_PoseAnterior;

 private:
  void EntraEstado(int32_t iEstado);
  void ResetMiembros();
};
