/*
 * Defines one base action with a fixed request cycle and four actions that fill in its hooks. The
 * base drives them by a shared state number and reaches the target by reference, so it can set,
 * clear, save and load a pointer that each derived class stores under its own name. State 0 means
 * idle and 3 means standing up in all of them; the walking and waiting numbers can be changed by
 * override, and both seats add a lasting state 5.
 */
#pragma once
// Inside a vehicle with an interior: entering it, taking its driver or gunner seat, leaving by a
// hatch. The vehicle, its seats and its hatches decide and answer; each action walks its unit up,
// asks with a request record, waits for the reply and then relays the seated unit's orders.
#include "Juego/Unidades/AcUsuario.h"

class CAcInteriorVehiculo : public CAcUsuario {
 public:
  // Calls virtual hooks, so the object must be fully constructed.
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  // A first order and one given midway take the same path.
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != 0; }
  // Not to be interrupted between the request and the reply, since the target is already dealing
  // with the unit.
  bool EsInterrumpible() const override { return m_uEstado != EstadoEspera(); }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // Holds values of the derived class's own TEstado; the base reads them through EstadoAndando,
  // EstadoEspera and LEVANTANDOSE.
  int32_t m_uEstado = 0;

 protected:
  // The base's Run tests this number directly, so each derived enum has to keep its standing-up
  // state at 3.
  static constexpr int32_t LEVANTANDOSE = 3;

  // What differs per member.
  virtual CBicho*& Objetivo() = 0;
  virtual int32_t EstadoAndando() const { return 1; }
  virtual int32_t EstadoEspera() const { return 2; }
  // When true, Empieza refuses a target in a scenario other than the unit's.
  virtual bool MismoEscenario() const { return true; }
  virtual int32_t MensajePeticion() const = 0;
  virtual int32_t MensajeRespuesta() const = 0;
  // Called when the reply arrives in the waiting state. An action that is over must call Para
  // here; one that goes on must set its next state.
  virtual void AlResponder() = 0;
  // Called by Para while state, target and own fields are still intact, so this is the place for a
  // last message to the target.
  virtual void AlParar() {}
  // Runs on initialising, loading and stopping, so it should reset fields and do nothing else.
  virtual void LimpiaPropios() {}
  virtual const char* Titulo() const = 0;
  virtual const char* NombreEstado(int32_t iEstado) const = 0;
  virtual const char* FormatoObjetivo() const = 0;
  virtual bool ObjetivoSoloActiva() const { return false; }
  // Decides which state numbers a loaded game may bring; an action with states beyond 3 has to
  // widen it.
  virtual bool EstadoValido(int32_t iEstado) const { return iEstado >= 0 && iEstado <= LEVANTANDOSE; }
  // True means success, unlike the int32_t save functions, where 0 does.
  virtual bool GrabaCargaPropios(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return true; }

  // Walks to the target; false (stopped) when refused.
  bool Empieza(CBicho* pObjetivo, bool bCorrer);
  // Centres the active viewer on the unit, or on the vehicle it is inside when the viewer shows
  // another scenario.
  void InteriorExterior();
  void LimpiaCampos();

 private:
  // Private, as the request is sent only by the base's Run.
  void Pide();
};

// Walks up to the vehicle and ends once it answers that the unit is in. Its numbers for walking
// and waiting are swapped against the base's defaults: it goes from 2 to 1, with 3 in between if
// the unit has to stand up.
class AUUsarInteriorVehiculo : public CAcInteriorVehiculo {
 public:
  static constexpr int32_t TIPO = 34;
  enum TEstado : int32_t { ST_INACTIVA = 0, ST_ENTRANDO_EN_VEHICULO = 1, ST_YENDO_A_MONTAR = 2, ST_LEVANTANDOSE = 3,
                           ST_FRENANDO = 4 };
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  // False while walking (2) or waiting (1), when the action still depends on reaching its target.
  bool SobreviveTeletransporte() const override { return m_uEstado != 1 && m_uEstado != 2; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void Run() override;

  CBicho* m_pVehiculo = nullptr;

 protected:
  CBicho*& Objetivo() override { return m_pVehiculo; }
  int32_t EstadoAndando() const override { return ST_YENDO_A_MONTAR; }
  int32_t EstadoEspera() const override { return ST_ENTRANDO_EN_VEHICULO; }
  // The vehicle's scenario is not compared with the unit's.
  bool MismoEscenario() const override { return false; }
  int32_t MensajePeticion() const override;
  int32_t MensajeRespuesta() const override;
  void AlResponder() override;
  const char* Titulo() const override { return "AU_USAR_VEHICULO_INTERIOR"; }
  const char* NombreEstado(int32_t iEstado) const override;
  const char* FormatoObjetivo() const override { return "Vehiculo: %s\n"; }
  bool ObjetivoSoloActiva() const override { return true; }
  // Widened by one to admit ST_FRENANDO.
  bool EstadoValido(int32_t iEstado) const override { return iEstado >= 0 && iEstado <= ST_FRENANDO; }
};

// Takes the driver's seat and stays active as long as the unit sits there, turning driving orders
// into messages for the seat.
class AUUsarAsientoConductor : public CAcInteriorVehiculo {
 public:
  static constexpr int32_t TIPO = 35;
  static constexpr int32_t BIT_ASIENTO = 79;
  enum TEstado : int32_t { ST_INACTIVO = 0, ST_YENDO_HASTA_ASIENTO = 1, ST_SENTANDOSE = 2,
                           ST_LEVANTANDOSE_PARA_SENTARSE = 3, ST_CONDUCIENDO = 5 };
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  // Does not survive while walking (1), waiting (2) or driving (5).
  bool SobreviveTeletransporte() const override { return m_uEstado != 1 && m_uEstado != 2 && m_uEstado != 5; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;

  CBicho* m_pAsiento = nullptr;
  // Set by the reply and cleared on stopping; it decides whether a sitting order means sit down or
  // get up.
  uint8_t m_bSentado = 0;
  // While set, key orders are relayed to the seat.
  uint8_t m_bControlTeclado = 0;
  uint8_t m_bTecladoAlSentar = 0;  // the order asked to drive by keys once seated

 protected:
  CBicho*& Objetivo() override { return m_pAsiento; }
  int32_t MensajePeticion() const override;
  int32_t MensajeRespuesta() const override;
  void AlResponder() override;
  void AlParar() override;
  void LimpiaPropios() override { m_bSentado = m_bControlTeclado = m_bTecladoAlSentar = 0; }
  const char* Titulo() const override { return "AU_USAR_ASIENTO_CONDUCTOR"; }
  const char* NombreEstado(int32_t iEstado) const override;
  const char* FormatoObjetivo() const override { return "\nAsiento: %s."; }
  // Leaves out 4, which the enum does not define.
  bool EstadoValido(int32_t iEstado) const override { return (iEstado >= 0 && iEstado <= 3) || iEstado == 5; }
  bool GrabaCargaPropios(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  void Piloto(int32_t iMensaje, intptr_t iParam);
  // Whether only the interface's current panel, when it is the member's, takes the mark.
  void EmpiezaTeclado(bool bPanelActual);
  void TerminaTeclado(bool bPanelActual);
};

// Takes the gunner's seat and stays active there, relaying shots at a unit or at a point. It has
// no keyboard control.
class AUUsarAsientoArtillero : public CAcInteriorVehiculo {
 public:
  static constexpr int32_t TIPO = 36;
  static constexpr int32_t BIT_ASIENTO = 80;
  enum TEstado : int32_t { ST_INACTIVO = 0, ST_YENDO_HASTA_ASIENTO = 1, ST_SENTANDOSE = 2,
                           ST_LEVANTANDOSE_PARA_SENTARSE = 3, ST_PREPARADO = 5 };
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  bool SobreviveTeletransporte() const override { return m_uEstado != 1 && m_uEstado != 2 && m_uEstado != 5; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;

  CBicho* m_pAsiento = nullptr;
  uint8_t m_bSentado = 0;

 protected:
  CBicho*& Objetivo() override { return m_pAsiento; }
  int32_t MensajePeticion() const override;
  int32_t MensajeRespuesta() const override;
  void AlResponder() override;
  void AlParar() override;
  void LimpiaPropios() override { m_bSentado = 0; }
  const char* Titulo() const override { return "AU_USAR_ASIENTO_ARTILLERO"; }
  const char* NombreEstado(int32_t iEstado) const override;
  const char* FormatoObjetivo() const override { return "\nAsiento: %s."; }
  bool EstadoValido(int32_t iEstado) const override { return (iEstado >= 0 && iEstado <= 3) || iEstado == 5; }
  bool GrabaCargaPropios(bool bGraba, CStreamGrabacarga* pStream) override;
};

// Uses the base's default state numbers and range and has nothing of its own to save beyond state
// and target.
class AUUsarEscotilla : public CAcInteriorVehiculo {
 public:
  static constexpr int32_t TIPO = 37;
  static constexpr int32_t BIT_ESCOTILLA = 81;
  enum TEstado : int32_t { ST_INACTIVO = 0, ST_YENDO_HASTA_ESCOTILLA = 1, ST_SALIENDO = 2,
                           ST_LEVANTANDOSE_PARA_SALIR = 3 };
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  bool SobreviveTeletransporte() const override { return m_uEstado != 1 && m_uEstado != 2; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;

  CBicho* m_pEscotilla = nullptr;

 protected:
  CBicho*& Objetivo() override { return m_pEscotilla; }
  int32_t MensajePeticion() const override;
  int32_t MensajeRespuesta() const override;
  void AlResponder() override;
  const char* Titulo() const override { return "AU_USAR_ESCOTILLA"; }
  const char* NombreEstado(int32_t iEstado) const override;
  const char* FormatoObjetivo() const override { return "\nEscotilla: %s."; }
};
