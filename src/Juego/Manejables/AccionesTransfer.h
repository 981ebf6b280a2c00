/*
 * Declares three actions that share one shape: an order starts them, Run advances m_uEstado step
 * by step, and Para returns it to INACTIVA. Comienza simply forwards to AceptaOrdenEnCurso, so a
 * first order and one given in mid-course follow the same path. The state and the target unit are
 * written to saved games, which ties the numbers in the enums to existing saves.
 */
#pragma once
// Passing a transfer (a door, a window, an interior link): walking through a door-like one with
// the movement manager, crouching first where it asks for it; squeezing through a window; jumping
// out of a window onto what lies beyond it (a ladder, a cable, the facade, a drainpipe, the
// street) or with an impulse.
#include "Juego/Unidades/AcUsuario.h"

class AUUsarTransfer final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 5;
  // FRENANDO must stay the highest value, because loading uses it as the upper limit of a valid
  // state.
  enum TEstado : int32_t { INACTIVA = 0, YENDO = 1, AGACHANDOSE = 2, LEVANTANDOSE = 3, FRENANDO = 4 };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  // Set only when this action made the unit crouch, and so has to stand it up again.
  uint8_t m_bAgachado = 0;
  // Makes the closing work of the passage happen once per order.
  uint8_t m_bPasado = 0;
  // Points to a unit of the world that is not owned here; null while inactive.
  CBicho* m_pTransfer = nullptr;

 private:
  void LimpiaCampos();
  void Usa(CBicho* pTransfer, bool bCorrer);
  void Llega();
  void TerminaPaso();
  bool Buceando() const;
};

class AUColarsePorTransfer final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 44;
  // The numbers do not follow the sequence: the unit stands up (3) before it turns (2).
  enum TEstado : int32_t { INACTIVA = 0, YENDO = 1, GIRANDO = 2, LEVANTANDOSE = 3, COLANDOSE = 4, FRENANDO = 5 };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  // Reports every order as not taken, also those it handles.
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  // Once the Motor is taking the unit through, it has to finish; before that any order may cut in.
  bool EsInterrumpible() const override { return m_uEstado != COLANDOSE; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  int32_t m_iEscenario = -1;
  // While set, the window is held by this action and Para must release it.
  uint8_t m_bBloqueada = 0;
  CBicho* m_pVentana = nullptr;

 private:
  void LimpiaCampos();
  void Colate();
};

// The landing depends on two things together: what the window's record links to and which of the
// skill flags the unit has.
class AUSaltarPorTransfer final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 30;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO = 1, GIRANDO = 2, LEVANTANDOSE = 3, SALTANDO = 4, EN_CANALON = 5, BAJANDO_CANALON = 6,
    SALTANDO_CON_IMPULSO = 7, FRENANDO = 8
  };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  // Salta refuses a new jump in these states and RellenaInfo does not offer one.
  bool EsInterrumpible() const override {
    return m_uEstado != SALTANDO && m_uEstado != EN_CANALON && m_uEstado != BAJANDO_CANALON;
  }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pTransfer = nullptr;
  // Last scenario seen, compared on each step of the jump to know when the view has to follow.
  int32_t m_iEscenario = -1;
  // Whether the unit has been seen since the jump was ordered; it decides if it leaves the
  // visibility list on the way to a cable.
  uint8_t m_bVisto = 0;
  // Skills read from the unit's definition; they outlive the single jump, unlike the other fields.
  uint8_t m_bFachada = 0, m_bCanalon = 0, m_bCalle = 0, m_bCable = 0, m_bEscala = 0, m_bImpulso = 0;
  // The impulse chosen when the order was given, kept because the jump itself comes only after the
  // walk and the turn.
  uint8_t m_bConImpulso = 0;

 private:
  void LimpiaCampos();
  void Salta(const TOrdenUsuario& orden);
  void Gira();
  void Brinca();
  void SigueEscenario();
  bool QuedaEnCanalon() const;
};
