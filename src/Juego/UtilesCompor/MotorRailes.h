#pragma once
// The motor of units that run on rails: the unit always stands at a parameter on one edge of its
// scenario's route graph. Each tick it advances the parameter so that the chord travelled is the
// ordered speed, takes place, sector and heading from the edge's curve, and checks the new pose
// against the other units. It cannot be pushed; when it dies it slides straight on to a stop.
#include <cstdint>

#include "Juego/Unidades/Motor.h"

struct TAristaRuta;
struct TNodoRuta;

// Where a rail unit stands; bSentido 1 when it faces increasing parameter.
struct TPosicionRail {
  TAristaRuta* pArista = nullptr;
  float fParam = 0.0f;
  uint8_t bSentido = 0;
};

class MotorRailes : public Motor {
 public:
  enum TEstado : int32_t {
    SIN_HACER_NADA = 0,
    MUERTO = 1,
    GOTO_RAILES_BUSCADOR = 2,
    GOTO_RAILES = 3,
    PUNTOALCANZADO = 4,
    PAUSADO = 5,
    ESTADO_FALLADO = 6,
    MURIENDOSE = 7,
  };
  static constexpr int32_t NUM_ESTADOS = 8;
  static constexpr int32_t TIPO_MOTOR = 5;
  static constexpr uint32_t UN_GRADO = 11930464;
  static constexpr uint32_t ETIQUETA = 0x5241494C;  // "LIAR" in the stream
  static constexpr float CAMBIO_DESLIZAMIENTO = -0.4f;
  static constexpr float DISTANCIA_LLEGADA = 13.0f;

  ~MotorRailes() override;
  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void Termina() override;
  void Run() override;
  // The edge comes as its pointer (TAristaRuta*).
  void SetPosRailes(intptr_t iArista, float fParam, uint8_t bySentido) override;
  void SetPosRailesAsoc(const TVector3& vPos, CSector* pSector, uint32_t aRumbo) override;
  void GotoRailes(float fParamDestino, float fVel) override;
  // The node and the edge come as their pointers (TNodoRuta*, TAristaRuta*).
  void GotoRailesBuscador(intptr_t iNodo, intptr_t iArista, float fVel) override;
  void Para() override;
  void Pausa() override;
  void ReanudaOrdenAnterior() override;
  void Muerete() override;

  float GetVelocidadActual() const override { return LongitudPaso(m_Pose); }
  const TVector2* GetVectorVelocidad() const override { return &m_Pose.vVel; }
  float GetVelocidadDeseada() const override { return m_fVelocidad; }
  uint32_t GetVelAngular() const override { return m_Pose.aVelAngular; }
  bool TengoIniciativaMovimiento() const override { return m_fVelocidad > 0.0f; }

  // A rail unit cannot be pushed.
  void AplicaImpulso(const TImpulsoMotor* /*pImpulso*/) override {}
  void AnulaImpulso() override {}
  void PostInit() override {}
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) override;
  TPoseMotor* GetPose() override { return &m_Pose; }
  void SetOrientacion(const TPoseMotor* pPose) override;
  void SetPosicion(const TPoseMotor* pPose) override;
  bool CalculaSiguientePose(TPoseMotor* /*pPose*/) override { return false; }
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) override;
  bool ChocaSoloAlAlcance() const override { return true; }  // its test is the volumes' overlap
  bool EsPoseValida(const TPoseMotor* /*pPose*/) override { return true; }

  static const char* NombreEstado(int32_t iEstado);
  // The step length the pose keeps in its reserved word.
  static float LongitudPaso(const TPoseMotor& pose);
  static void SetLongitudPaso(TPoseMotor& pose, float f);

  int32_t m_iEstado = SIN_HACER_NADA;
  int32_t m_iEstadoPendiente = SIN_HACER_NADA;
  int32_t m_iEstadoPausado = SIN_HACER_NADA;
  TPosicionRail m_PosRail;
  TPosicionRail m_PosRailGuardada;  // where the tick started
  TPoseMotor m_Pose;
  TPoseMotor m_PoseAnterior;
  TVector2 m_vDeceleracion = {0, 0};
  float m_fCambioDeslizamiento = 0.0f;
  float m_fVelDeslizamiento = 0.0f;
  float m_fVelocidad = 0.0f;  // chord per tick of the running order
  uint8_t m_bAdelante = 0;
  uint32_t m_aVelAngularMax = UN_GRADO;
  float m_fParamDestino = 0.0f;
  int32_t m_iIdAristaSig = -1;
  uint8_t m_bSentidoSig = 0;
  uint8_t m_bSigDesdeNodo0 = 0;
  TAristaRuta* m_pAristaSig = nullptr;
  int32_t m_iIdNodoObjetivo = 0;
  uint8_t m_bFinOrden = 0;
  uint8_t m_bMovido = 0;
  float m_fVarT = 0.1f;
  float m_fMediaVarT = 0.0f;

 private:
  void Limpia();
  void SetEstadoInterno(int32_t iEstado);
  void CalculaPaso();
  void Desliza();
  void Avanza(bool bConSiguiente);
  // SetPosRailes after its checks.
  void ColocaEnRail(TAristaRuta* pArista, float fParam, uint8_t bSentido);
  void CopiaRailABicho();
  int32_t GrabaCargaPosicionRail(bool bGraba, TPosicionRail& pos, CStreamGrabacarga* pStream);
  bool CargaValida() const;
};
