/*
 * Declares four hands-on actions as state machines over CAcUsuario. In each of them Comienza
 * passes its order straight to AceptaOrdenEnCurso and drops the bool answer, so a first order and
 * one given midway go through the same verb handling. EstaActiva is derived from m_iEstado alone,
 * which makes INACTIVO the one value that means idle. The person acted on is held as a plain
 * CBicho pointer beside the state, and the two have to be read together.
 */
#pragma once
// At arm's length: breaking a victim's neck from behind, knocking it out (or pushing it), tying
// and gagging a stunned one, and injecting a dose from the carried syringe.
#include "Juego/Unidades/AcUsuario.h"

class AURomperCuello : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 50;
  enum TEstado : int32_t {
    // NUM_ESTADOS is a count for range checks and not a state: FRENANDO is 7, so it comes out as
    // 8. A new state goes before it, or the count no longer covers every value.
    INACTIVO = 0, YENDO_DETRAS, GIRANDO, LEVANTANDOSE, AGACHANDOSE, YENDO_AL_CUELLO, MATANDO, FRENANDO, NUM_ESTADOS
  };
  static constexpr float DISTANCIA_DETRAS = 30.0f;

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  // The answer is no in every state, the walk up to the victim included, unlike the stunning and
  // syringe actions, which refuse only during the act itself.
  bool EsInterrumpible() const override { return false; }
  int32_t GetTipo() const override { return TIPO; }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // A live victim, and nobody has seen the squad member.
  bool Valido() const;

  int32_t m_iEstado = INACTIVO;
  CBicho* m_pVictima = nullptr;
  uint8_t m_bAcechando = 0;
  uint8_t m_bEnganchado = 0;

 private:
  void Empieza(const TOrdenUsuario* pOrden);
  void IgualaPostura();
  void VeAlCuello();
  void Mata();
  void LimpiaCampos();
};

class AUAtontar : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 56;
  enum TEstado : int32_t { INACTIVO = 0, YENDO, GIRANDO, ATONTANDO, NUM_ESTADOS };
  // A bit number, while FLAG2_ATONTAR below is a ready mask. The two can't be swapped: 41 used as
  // a mask would be 0x29, that is bits 0, 3 and 5.
  static constexpr int32_t BIT_PORRA = 41;
  static constexpr uint32_t FLAG2_ATONTAR = 0x1;

  void Limpia() override;
  // EMPUJA: every use pushes instead of stunning.
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  // YENDO and GIRANDO may be broken off. Once the state is ATONTANDO the answer turns to no, until
  // the state changes again.
  bool EsInterrumpible() const override { return m_iEstado != ATONTANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = INACTIVO;
  CBicho* m_pVictima = nullptr;
  uint8_t m_bGolpeDado = 0;
  uint8_t m_bEmpuja = 0;
  int32_t m_iObjetoRequerido = 0;
  int32_t m_iSecuencia = -1;  // not saved: chosen again from the postures when needed

 private:
  void Empieza(const TOrdenUsuario* pOrden, int32_t iObjeto);
  bool PuedeSeguir() const;
  int32_t EligeSecuencia() const;
  void Golpea();
  void LimpiaCampos();
};

// Neither Limpia nor EsInterrumpible is overridden here, so the answers of CAcUsuario hold for
// both. A field added to this class is not reset by Limpia unless an override is added too.
class AUAmordazar : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 72;
  enum TEstado : int32_t { INACTIVO = 0, YENDO, GIRANDO, AMORDAZANDO, NUM_ESTADOS };
  static constexpr uint32_t FLAG2_AMORDAZAR = 0x20000;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = INACTIVO;
  CBicho* m_pVictima = nullptr;

 private:
  void Empieza(const TOrdenUsuario* pOrden);
};

class AUUsarJeringuilla : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 51;
  enum TEstado : int32_t { INACTIVO = 0, YENDO, GIRANDO, INYECTANDO, FRENANDO, NUM_ESTADOS };
  static constexpr int32_t BIT_JERINGUILLA = 30;
  static constexpr int32_t DOSIS_POR_AMPOLLA = 3;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  // FRENANDO counts as interruptible as well; INYECTANDO is the single state that holds the
  // action.
  bool EsInterrumpible() const override { return m_iEstado != INYECTANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The carried syringe's dose count; null without a syringe or its record.
  int32_t* Dosis() const;
  // An empty syringe takes three doses from a carried ampoule, which leaves the world.
  void Recarga();

  int32_t m_iEstado = INACTIVO;
  CBicho* m_pBlanco = nullptr;

 private:
  void Empieza(const TOrdenUsuario* pOrden);
  bool BlancoVivo() const;
  void Inyecta();
};
