#pragma once
// The motor of lifts: moves its unit along a fixed chain of waypoints in three dimensions, ignoring
// floors and walkability, one waypoint at a time toward an ordered one. It never turns the unit.
// Its current index is a waypoint's number, or halfway (.5) between two while it travels.
#include <cstdint>
#include <vector>

#include "Juego/Unidades/Motor.h"

class MotorPuntos : public Motor {
 public:
  enum TEstado : int32_t {
    SIN_HACER_NADA = 0,
    MUERTO = 1,
    YENDO_A_ESCALA = 2,
    EMPUJADO = 3,
    PUNTOALCANZADO = 4,
    PAUSADO = 5,
    ESTADO_FALLADO = 6,
  };
  static constexpr int32_t NUM_ESTADOS = 7;
  static constexpr int32_t TIPO_MOTOR = 6;
  static constexpr float SIN_LIMITE = 1e8f;

  ~MotorPuntos() override;
  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void Termina() override;
  void Run() override;
  void SetVelocidadDeseada(float fVel) override;
  void Para() override;
  void GotoPuntoNum(int32_t iPunto) override;
  void Muerete() override;
  float GetVelocidadActual() const override;
  const TVector2* GetVectorVelocidad() const override { return &m_vVelocidad; }
  TVector2 GetVectorVelocidadDeseada() const override;
  float GetVelocidadDeseada() const override { return m_fVelDeseada; }
  float GetVelMax() const override { return m_fVelMax; }
  float GetAcel() const override { return m_fAcel; }
  float GetParamMovimiento() const override { return m_fEscalaActual; }
  bool TengoIniciativaMovimiento() const override {
    return m_iEstado == YENDO_A_ESCALA || m_iEstado == EMPUJADO;
  }
  bool EstaPausado() const override { return m_iEstado == PAUSADO; }
  void AplicaImpulso(const TImpulsoMotor* pImpulso) override;
  void PostInit() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) override;
  TPoseMotor* GetPose() override { return &m_Pose; }
  void SetPosicion(const TPoseMotor* pPose) override;
  bool CalculaSiguientePose(TPoseMotor* /*pPose*/) override { return false; }
  void AnulaImpulso() override;
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) override;
  bool ChocaSoloAlAlcance() const override { return true; }  // its test is the volumes' overlap
  bool EsPoseValida(const TPoseMotor* pPose) override;
  bool EsLadoTransitable(CLadoSector* pLado) const override;
  bool EsPoseValidaVolumen(CVolumenColision* pVol, const TVector3& vPos, CSector* pSector,
                           uint32_t aAngulo) const override;

  // Added after the base's operations: the step toward the next waypoint (going only).
  virtual void CalculaPoseEstado();

  // The lift's sector rule accepts every sector.
  static bool SectorValido(const CSector* /*pSector*/) { return true; }
  static const char* NombreEstado(int32_t iEstado);

  int32_t m_iEstado = SIN_HACER_NADA;
  TPoseMotor m_Pose;
  TPoseMotor m_PoseAnterior;
  TVector3 m_vDestino = {0, 0, 0};  // shown, never set
  TVector2 m_vVelocidad = {0, 0};
  float m_fEscalaActual = 0.0f;
  float m_fVelMax = 0.0f;
  float m_fVelDeseada = 0.0f;
  float m_fAcel = 0.0f;
  float m_fPasoVertical = 0.0f;
  TVector2 m_vSumaImpulsos = {0, 0};
  uint32_t m_uNumImpulsos = 0;
  int32_t m_iEscalaObjetivo = 0;
  int32_t m_iEscalaSiguiente = 0;
  int32_t m_iEscenario = 0;
  uint8_t m_bMovido = 0;
  std::vector<TVector3> m_Escalas;

 private:
  void EntraEstado(int32_t iEstado);
  void ResetMiembros();
  // Takes the pose when the map and the other units allow it, arriving at the target on the way.
  bool IntentaPose();
  bool CargaValida() const;
};
