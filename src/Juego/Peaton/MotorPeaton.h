#pragma once
// STAND-IN(subsystem 14): the pedestrian motor, the least that lets a walking unit follow its
// movement manager's orders: posture and mode orders complete at once, a go-to order glides
// straight at its speed (units per second) over the floor of the sectors it crosses, and a turn
// order turns at a fixed rate. Posture orders play the posture class's transition sequence and
// apply the posture's sizes; the pad handlers of walking are the real ones (MotorPeatonPad.cpp).
// Climbing, cables, swimming and key control come with the real motor.
#include <cstdint>

#include "Juego/Peaton/PeticionAnimacion.h"
#include "Juego/Unidades/Motor.h"

class MotorPeaton : public Motor {
 public:
  // The turn per tick of a slow and a fast turn order.
  static constexpr uint32_t GIRO_LENTO = 0x0E38E38Eu;  // 20 degrees
  static constexpr uint32_t GIRO_RAPIDO = 0x2AAAAAAAu;  // 60 degrees

  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void Run() override;

  void GotoVel(const TVector3& vDestino, float fVel, int32_t iOpciones) override;
  void GotoVelocidad(const TVector3& vDestino, float fVel, intptr_t) override { GotoVel(vDestino, fVel, 0); }
  void GotoVelocidad(const TVector3& vDestino, float fVel) override { GotoVel(vDestino, fVel, 0); }
  void Goto(const TVector3& vDestino) override { GotoVel(vDestino, VEL_ANDAR, 0); }
  void Goto(const TVector3& vDestino, float fVel) override { GotoVel(vDestino, fVel, 0); }
  void GotoVelSimple(const TVector3& vDestino, float fVel) override { GotoVel(vDestino, fVel, 0); }
  void Gira(uint32_t aAngulo, int32_t iLento) override;
  void Gira(uint32_t aAngulo) override { Gira(aAngulo, 1); }
  void Para() override;
  void Frena() override { Para(); }
  void ParaEnSeco() override { Para(); }

  // Posture orders: each runs CambiaPostura; the instant one completes at once.
  bool SetModoAndar() override { return PidePostura("SetModoAndar", FST_ANDANDO, nullptr, false); }
  bool SetModoAndar(const TVector3&, int32_t) override { return SetModoAndar(); }
  bool SetModoAgachado() override { return PidePostura("SetModoAgachado", FST_AGACHADO, nullptr, false); }
  bool SetModoAgachado(const TVector3&, int32_t) override { return SetModoAgachado(); }
  bool SetModoEstadoFisico(uint32_t uEstado, CBicho* pObjeto) override {
    return PidePostura("SetModoEstadoFisico", int32_t(uEstado), pObjeto, false);
  }
  bool SetModoEstadoFisicoInstantaneo(uint32_t uEstado, intptr_t) override {
    return PidePostura("SetModoEstadoFisicoInstantaneo", int32_t(uEstado), nullptr, true);
  }
  using Motor::SetVelocidadGiro;
  void SetVelocidadGiro(uint32_t aPorTick) override { m_aPasoGiro = aPorTick; }
  void AvanzaSegunPad(uint32_t aDireccion, float fVel, bool bCorrer) override;
  bool EsPoseValida(const TPoseMotor* pPose) override;
  // Places the unit at once (at an automatic transfer's destination when the sector starts one);
  // with bComprobar the destination must be ground the unit may use. Cables, facades, diving,
  // the pole occluder and the body collision test come with the real motor.
  bool Teleport(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bComprobar) override;
  bool PuedeAndar() const override { return true; }
  bool PuedeAdoptarEstadoFisico(TEstadoFisico) const override { return true; }

  float GetVelocidadActual() const override;
  float GetVelocidadDeseada() const override { return EnPad() ? m_fVelPad : m_fVel; }
  uint32_t GetAnguloDeseado() const override { return m_aObjetivo; }
  int32_t EstaEncarado() const override { return m_bGirando ? 0 : 1; }
  bool TengoIniciativaMovimiento() const override { return m_bAndando || m_bGirando; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static constexpr float VEL_ANDAR = 40.0f;
  // The human animator's forward modes the motor asks for: walking and running.
  static constexpr int32_t AVANCE_ANDAR = 1, AVANCE_CORRER = 22;

  // Internal states of the motor (the pad ones of walking, and the rest of this stand-in).
  enum EEstadoInterno : int32_t {
    STIN_SIN_HACER_NADA = 0,
    STIN_APARTANDOSE,
    STIN_FALLADO,
    STIN_CONTROLPAD_AVANZANDO,
    STIN_CONTROLPAD_FRENANDO,
    STIN_CAMBIANDO_POSTURA,
    NUM_ESTADOS_INTERNOS
  };
  // Per internal state: bit 2 marks the states whose sequence request is cancelled when the pad
  // takes over or stops.
  static uint32_t FlagsEstado(int32_t eEstado);
  static constexpr uint32_t FE_CANCELA_SECUENCIA = 1u << 2;
  // Pad: the turn speed until the heading first comes within the snap angle, and after; the
  // acceleration factor; the braking slide after a run.
  static constexpr uint32_t GIRO_PAD_PRIMERO = 0x0CCCCCCCu;  // 18 degrees
  static constexpr uint32_t GIRO_PAD = 0x0B60B60Bu;          // 16 degrees
  static constexpr float FACTOR_PAD = 0.8f;
  static constexpr float VEL_FRENADA = 5.27f, PERDIDA_FRENADA = 0.16f;
  static constexpr int32_t TICKS_FRENADA = 25;
  // Ticks a posture transition may take before the change is forced through.
  static constexpr int32_t MAX_TICKS_POSTURA = 250;

  // The posture-change step of every posture order: the transition sequence of the two posture
  // classes when the animator has it (the order ends with it), otherwise at once; then the
  // posture's record is applied.
  void CambiaPostura(int32_t eNuevo, bool bInstantaneo);
  // Sizes, zone and dummy of the unit's posture class.
  void AplicaDatosPostura(int32_t eEstado);
  void VuelveAReposo();
  void FinTick() { m_Peticion.Emite(); }
  bool EnPad() const {
    return m_eEstadoInterno == STIN_CONTROLPAD_AVANZANDO || m_eEstadoInterno == STIN_CONTROLPAD_FRENANDO;
  }

  PeticionAnimacion m_Peticion;
  int32_t m_eEstadoInterno = STIN_SIN_HACER_NADA;
  // Posture change in progress.
  int32_t m_eFisicoPedido = -1;
  CBicho* m_pObjetoPostura = nullptr;  // the window of a window posture
  int32_t m_iSecPostura = -1;
  int32_t m_iTicksPostura = 0;
  bool m_bSecPosturaVista = false;
  // The unit's body in proximity and collision tests (from its posture).
  float m_fRadioCuerpo = 12.0f, m_fDesplCentroCuerpo = 0.0f;
  // Pad control.
  uint32_t m_aPad = 0;
  float m_fVelPad = 0.0f, m_fFactorPad = FACTOR_PAD;
  bool m_bCorrerPad = false, m_bPrimerGiroPad = false, m_bOrdenPad = false;
  TVector2 m_vVelocidad = {0, 0};
  TVector2 m_vDirFrenado = {0, 0};
  int32_t m_iDeslizamiento = 0;

  TVector3 m_vDestino = {0, 0, 0};
  float m_fVel = 0.0f;
  uint32_t m_aObjetivo = 0;
  uint32_t m_aPasoGiro = GIRO_LENTO;
  bool m_bAndando = false;
  bool m_bGirando = false;

 private:
  bool DestinoTeleportValido(const TPoseMotor& destino) const;
  bool PidePostura(const char* szOrden, int32_t eEstado, CBicho* pObjeto, bool bInstantaneo);
  void PasoAndar();
  void PasoGiro();
  void PasoPostura();
  void TerminaPostura();
  void PasoPadAvanzando();
  void PasoPadFrenando();
  // Tries the step to the target through the sector map; a blocking wall side projects the target
  // onto its line, pushed into the unit's sector, and the step is tried once more.
  bool MuevePad(TVector2 vDestino);
};
