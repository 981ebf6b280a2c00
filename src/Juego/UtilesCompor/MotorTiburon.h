#pragma once
// The shark: swims through transitable water in three dimensions, turning toward its goal at a
// fixed rate and swimming forward only as far as it faces the goal; it keeps above the floor, can go
// through a given side into the next stretch of water, and turns in place. Its animator gets a
// diving gait while it travels and a diving posture when it stops.
#include <cstdint>

#include "Juego/Peaton/PeticionAnimacion.h"
#include "Juego/Unidades/Motor.h"

class MotorTiburon : public Motor {
 public:
  enum TEstado : int32_t {
    SIN_HACER_NADA = 0,
    MUERTO = 1,
    GIRANDO = 2,
    ENCARANDO_GOTO_3D = 3,
    ENCARANDO_GOTO_BUSCADOR_3D = 4,
    GOTO_3D = 5,
    GOTO_BUSCADOR_3D = 6,
    PUNTOALCANZADO = 7,
    ESTADO_FALLADO = 8,
  };
  static constexpr int32_t NUM_ESTADOS = 9;
  static constexpr int32_t TIPO_MOTOR = 8;
  // The animator's codes: the diving gait and the diving posture.
  static constexpr int32_t AVANCE_BUCEANDO = 41;
  static constexpr int32_t QUIETO_BUCEANDO = 9;

  ~MotorTiburon() override;
  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void Termina() override;
  void Run() override;
  void SetVelocidadDeseada(float fVel) override { m_fVelocidad = fVel; }
  void Goto3D(const TVector3& vDestino, float fVel, intptr_t iIgnorado) override;
  // The gate side comes as the first word; the speed is the motor's desired speed.
  void GotoBusc3D(const TVector3& vDestino, intptr_t iLado, intptr_t i2, intptr_t i3) override;
  // The same with the speed.
  void GotoBuscador3D(const TVector3& vDestino, CLadoSector* pPuerta, float fVel);
  void Para() override;
  bool Transfer(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bPrueba, int32_t i) override;
  void SetApartable(bool /*b*/) override {}
  void SetVelocidadGiro(uint32_t aPorTick) override { m_aVelAngular = aPorTick; }
  using Motor::SetVelocidadGiro;
  void Gira(uint32_t aAngulo) override;
  using Motor::Gira;
  void ParaEnSeco() override;
  void Muerete() override;
  float GetVelocidadActual() const override;
  const TVector2* GetVectorVelocidad() const override { return &m_vVelAnterior; }
  float GetVelocidadDeseada() const override { return m_fVelocidad; }
  uint32_t GetVelocidadGiro() const override { return m_aVelAngular; }
  bool TengoIniciativaMovimiento() const override;
  void PostInit() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) override;
  bool ChocaConAlguien(const TPoseMotor& pose) override { return BuscaChoque(pose); }
  TPoseMotor* GetPose() override { return &m_Pose; }
  void SetOrientacion(const TPoseMotor* pPose) override;
  void SetPosicion(const TPoseMotor* pPose) override;
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) override;
  bool ChocaSoloAlAlcance() const override { return true; }  // its test is the volumes' overlap
  bool EsPoseValida(const TPoseMotor* pPose) override;

  // Added after the base's operations: the first other unit the pose runs into becomes the
  // colliding unit; whether there was one.
  virtual bool BuscaChoque(const TPoseMotor& pose);

  static bool SectorValido(const CSector* pSector);
  static const char* NombreEstado(int32_t iEstado);

  int32_t m_iEstado = SIN_HACER_NADA;
  uint8_t m_bSuave = 1;
  uint8_t m_byReservado = 1;
  TVector2 m_vVelAnterior = {0, 0};
  TVector3 m_vDestino = {0, 0, 0};
  float m_fVelVertical = 0.0f;
  float m_fVelocidad = 5.0f;
  uint32_t m_aAnguloDeseado = 0;
  uint32_t m_aVelAngular = 0;
  uint32_t m_aVelAngularReal = 0;
  uint32_t m_aAcelAngular = 0;
  CLadoSector* m_pPuerta = nullptr;
  CBicho* m_pChocado = nullptr;
  TPoseMotor m_Pose;
  PeticionAnimacion m_Peticion;

 private:
  void EntraEstado(int32_t iEstado);
  // ParaEnSeco's clearing without its dead test; the load runs it too.
  void Reinicia();
  void Arranca(const TVector3& vDestino, float fVel);
  void PasoGiro();
  void PasoTraslacion();
  void PasoGoto3D();
  void PasoGotoBuscador3D();
  // Faces the goal again after a blocked step while smoothing, else fails.
  void Reencara(int32_t iEstadoEncarando);
  // The pose at the destination beyond the gate, moved a little into that sector.
  void PoseTrasPuerta();
};
