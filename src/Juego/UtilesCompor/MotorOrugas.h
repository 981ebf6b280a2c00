#pragma once
// The motor of tracked vehicles: turns on the spot, creeps forward while it turns toward a goal,
// backs up to goals behind it, takes pushes only along its heading (tracks do not slide sideways)
// and can be driven by keys. Each tick it computes one step, tests it against the sector map and
// the other units, and applies it or treats the vehicle as blocked.
#include <cstdint>

#include "Juego/Unidades/Motor.h"

class CCampoGrabacarga;

class MotorOrugas : public Motor {
 public:
  enum TEstado : int32_t {
    SIN_HACER_NADA = 0,
    MUERTO = 1,
    SOLO_SIENDO_IMPULSADO = 2,
    DETENIENDO = 3,
    ENCARANDO_AVANZAR = 4,
    AVANZANDO = 5,
    KEY_CONTROLLED = 6,
    GIRANDO = 7,
    PUNTOALCANZADO = 8,
    PAUSADO = 9,
    ESTADO_FALLADO = 10,
  };
  static constexpr int32_t NUM_ESTADOS = 11;
  static constexpr int32_t TIPO_MOTOR = 1;
  static constexpr float ALTURA_ESCALON = 15.0f;
  static constexpr float ALTURA_BAJADA = 20.0f;

  ~MotorOrugas() override;

  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void Termina() override;
  void Run() override;
  void SetVelocidadDeseada(float fVel) override;
  void GotoVelocidad(const TVector3& vDestino, float fVel, intptr_t iIgnorado) override;
  void Goto(const TVector3& vDestino) override;
  using Motor::Goto;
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
  bool EmpiezaControlPorTeclado(uint32_t aGiro, float fVel, float fVel1, float fVel2, intptr_t i) override;
  using Motor::EmpiezaControlPorTeclado;
  bool TerminaControlPorTeclado() override;
  void ParaEnSeco() override;
  void Muerete() override;
  int32_t Empujate(CBicho* pEmpujador, float fFuerza) override;

  float GetVelocidadActual() const override;
  const TVector2* GetVectorVelocidad() const override { return &m_vVelocidad; }
  TVector2 GetVectorVelocidadDeseada() const override;
  float GetVelocidadDeseada() const override;
  float GetVelMax() const override { return m_fVelMax; }
  float GetAcel() const override { return m_fAcel; }
  uint32_t GetAnguloDeseado() const override { return m_aAnguloDeseado; }
  uint32_t GetVelAngular() const override { return m_aVelAngular; }
  uint32_t GetVelocidadGiro() const override { return m_aVelocidadGiro; }
  bool TengoIniciativaMovimiento() const override;
  bool EstaPausado() const override { return m_iEstado == PAUSADO; }

  void AplicaImpulso(const TImpulsoMotor* pImpulso) override;
  void PostInit() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) override;
  TPoseMotor* GetPose() override { return &m_Pose; }
  void SetOrientacion(const TPoseMotor* pPose) final;
  void SetPosicion(const TPoseMotor* pPose) final;
  bool CalculaSiguientePose(TPoseMotor* pPose) override;
  void AnulaImpulso() final;
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) override;
  bool ChocaSoloAlAlcance() const override { return true; }  // its test is the volumes' overlap
  bool EsPoseValida(const TPoseMotor* pPose) final;
  void TeclaAdelante() override;
  void TeclaAtras() override;
  void TeclaIzquierda() override;
  void TeclaDerecha() override;
  void TeclaVelocidad1() override;
  bool EsLadoTransitable(CLadoSector* pLado) const override;
  bool EsPoseValidaVolumen(CVolumenColision* pVol, const TVector3& vPos, CSector* pSector,
                           uint32_t aAngulo) const override;

  // Added after the base's operations.
  virtual void GotoRail(const TVector3& vPos, uint32_t aRumbo);
  virtual void CalculaPoseEstado(TPoseMotor* pPose);

  // Ground the tracks may use: transitable land (earth, snow, shore).
  static bool SectorValido(const CSector* pSector);
  // The state's name as the panel shows it ("DESCONOCIDO" outside the table).
  static const char* NombreEstado(int32_t iEstado);

  int32_t m_iEstado = SIN_HACER_NADA;
  int32_t m_iEstadoPausado = SIN_HACER_NADA;
  uint8_t m_bControlTeclado = 0;
  uint8_t m_bTeclaAvance = 0;
  uint8_t m_bTeclaGiro = 0;
  uint8_t m_bTeclasMovidas = 0;
  uint8_t m_bRapidoRetenido = 0;
  uint8_t m_bReintentoHecho = 0;
  uint8_t m_bRapidoPedido = 0;
  uint8_t m_bMarchaAtras = 0;
  TPoseMotor m_Pose;
  TPoseMotor m_PoseAnterior;
  uint32_t m_aAnguloDeseado = 0;
  uint32_t m_aVelAngularMax = 0;
  uint32_t m_aVelocidadGiro = 0;  // signed per tick
  uint32_t m_aVelAngular = 0;     // signed per tick
  uint32_t m_aAcelAngular = 0;
  TVector3 m_vDestino = {0, 0, 0};
  TVector2 m_vVelocidad = {0, 0};
  float m_fVelMax = 0.0f;
  float m_fVelTeclas = 0.0f;
  float m_fVelTeclasRapida = 0.0f;
  float m_fVelDeseada = 0.0f;
  float m_fAcel = 0.0f;
  uint8_t m_bSuavizado = 0;
  TVector2 m_vSumaImpulsos = {0, 0};
  uint32_t m_uNumImpulsos = 0;
  int32_t m_iReserva1 = 0;
  int32_t m_iReserva2 = 0;
  uint32_t m_aReserva = 0;
  uint8_t m_bMovidoTick = 0;
  uint8_t m_byReserva = 0;

 protected:
  // Every state change but the resume of a pause goes through here.
  virtual void EntraEstado(int32_t iEstado);
  // Whether entering a state or a blocked key stop stops the turn (the wheeled motor keeps it).
  virtual bool EntradaParaGiro() const { return true; }
  // Whether a blocked key stop stops the turn (the animal does, though its state entries do not).
  virtual bool BloqueoParaGiro() const { return EntradaParaGiro(); }
  // The key speed the accelerator drives at: the fast one when latched, else the plain one.
  virtual float VelTeclasElegida() const { return m_bRapidoRetenido ? m_fVelTeclasRapida : m_fVelTeclas; }
  // The height a pose's volume may stand above or below its sector.
  virtual float ToleranciaPose() const { return ALTURA_ESCALON; }
  // The panel: the state lines, the speeds and wanted heading, the motor's own lines before and
  // after the destination, the key-control line.
  bool EscribePanel(DebugTraceList* pTraza, const char* szTitulo, const char* szEstado, float fVelTeclas,
                    const char* szAntesDestino, const char* szTrasDestino) const;
  // The clearing of Init's step 4, shared with the load.
  void ResetMiembros();

 protected:
  // What the boat changes in the shared steps; the defaults are the tracked vehicle's.
  struct TAjustes {
    float fNuevo = 0.4f;          // the new step's share when smoothing advance, stop and key steps
    float fNuevoImpulso = 0.05f;  // the same for pushed steps
    double dFrenoGiro = 0.6;      // the rate of turn kept a tick when stopping or without a turn key
    uint32_t aVentanaTeclas = 11930464u;  // a key turn takes the turn speed within this (1 degree)
    double dVentanaGiro = 1.0;            // the turn step takes the turn speed within this, in degrees
    bool bSignoGiro = true;  // the turn step forces the turn speed to the error's side, rate 0 on arrival
    bool bEmpujeAcel = false;         // the key thrust is the acceleration instead of the key speed
    bool bOrientaAvanzando = false;   // the heading is applied while advancing (the boat steers)
    bool bGotoReinicia = true;        // a go-to negates the speed when reversing and resets the rate of turn
    float fSubidaTeclas = ALTURA_ESCALON;
    float fBajadaTeclas = ALTURA_BAJADA;
    bool bFrenoTeclasEnGrados = false;  // the released key turn decays in degrees (the animal)
  };
  virtual const TAjustes& Ajustes() const;
  // The state a fulfilled go-to or turn enters, and whether a stopping vehicle is at rest.
  virtual int32_t EstadoLlegada() const { return PUNTOALCANZADO; }
  virtual bool Detenido() const { return GetVelocidadActual() < 0.01f; }
  // Whether the turn keys steer the other way: reversing while moving (the boat: reversing at all).
  virtual bool GiroInvertido(float fVelElegida) const;
  struct TAsiento {
    bool bDestino = false;  // the advance step's destination checks
    float fSubida = ALTURA_ESCALON;
    float fBajada = ALTURA_BAJADA;
  };
  // The unit vector of a heading. The last one is kept: a vehicle driving straight asks the same
  // heading tick after tick. Not saved (it is worked out again from the heading).
  TVector2 VectorRumbo(uint32_t aRumbo);
  struct TRumboGuardado {
    uint32_t aRumbo = 0;
    TVector2 v = {0, 0};
    bool bValido = false;
  } m_UltimoRumbo;
  void PasoGiro(TPoseMotor* pPose);
  void PasoAvance(TPoseMotor* pPose);
  // The advance step's two halves: the displacement, and its test and seating on the map.
  TVector2 DesplazamientoAvance();
  void AsientaAvance(TPoseMotor* pPose, const TVector2& d);
  void PasoDeteniendo(TPoseMotor* pPose);
  void PasoTeclas(TPoseMotor* pPose);
  void PasoImpulsado(TPoseMotor* pPose);
  void MezclaImpulsos(TVector2& d) const;
  void Suaviza(TVector2& d, float fNuevo, float fViejo) const;
  void AsientaPose(TPoseMotor* pPose, const TVector2& d, const TAsiento& asiento);
  virtual void AplicaPose();
  void TrataBloqueo();
  bool Llegado(const TVector3& vPose) const;
  // The saved body: the reset before a load, the own block after the common part (states and flags
  // first, then the shared frame below) and the sector rule set again after a load.
  using FnSector = bool (*)(const CSector*);
  virtual void ResetCarga();
  virtual int32_t GrabaCargaPropia(bool bGraba, CStreamGrabacarga* pStream);
  virtual FnSector SectorValidoCarga() const { return SectorValido; }
  // The states' check, the two poses and the body from the desired heading to the spare byte. The
  // extras, when given: the reverse flag (and three bytes of padding) after the velocity, the
  // reverse speed after the maximum speed, the third key speed after the fast one.
  struct TExtrasCuerpo {
    uint8_t* pbMarchaAtras = nullptr;
    float* pfVelAtras = nullptr;
    float* pfVelTercera = nullptr;
  };
  int32_t GrabaCargaPosesYCuerpo(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream, const char* szMotor,
                                 const TExtrasCuerpo& extras);
};
