#pragma once
// STAND-IN(subsystem 14): the pedestrian motor, the least that lets a walking unit follow its
// movement manager's orders: posture and mode orders complete at once, a go-to order glides
// straight at its speed (units per second) over the floor of the sectors it crosses, and a turn
// order turns at a fixed rate. Climbing, swimming, pad and key control come with the real motor.
#include <cstdint>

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

  // Posture and mode orders: done at once.
  bool SetModoAndar() override { return Hecho("SetModoAndar"); }
  bool SetModoAndar(const TVector3&, int32_t) override { return Hecho("SetModoAndar"); }
  bool SetModoAgachado() override { return Hecho("SetModoAgachado"); }
  bool SetModoAgachado(const TVector3&, int32_t) override { return Hecho("SetModoAgachado"); }
  bool SetModoEstadoFisico(uint32_t, CBicho*) override { return Hecho("SetModoEstadoFisico"); }
  bool SetModoEstadoFisicoInstantaneo(uint32_t, intptr_t) override { return Hecho("SetModoEstadoFisicoInstantaneo"); }
  bool PuedeAndar() const override { return true; }
  bool PuedeAdoptarEstadoFisico(TEstadoFisico) const override { return true; }

  float GetVelocidadActual() const override { return m_bAndando ? m_fVel : 0.0f; }
  float GetVelocidadDeseada() const override { return m_fVel; }
  uint32_t GetAnguloDeseado() const override { return m_aObjetivo; }
  int32_t EstaEncarado() const override { return m_bGirando ? 0 : 1; }
  bool TengoIniciativaMovimiento() const override { return m_bAndando || m_bGirando; }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static constexpr float VEL_ANDAR = 40.0f;

  TVector3 m_vDestino = {0, 0, 0};
  float m_fVel = 0.0f;
  uint32_t m_aObjetivo = 0;
  uint32_t m_aPasoGiro = GIRO_LENTO;
  bool m_bAndando = false;
  bool m_bGirando = false;

 private:
  bool Hecho(const char* szOrden);
  void PasoAndar();
  void PasoGiro();
};
