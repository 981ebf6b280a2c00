/*
 * Declares a ladder action in which orders and messages share one set of handlers: the two start
 * calls pass straight to the ones used while the action runs, so an idle and a busy action take
 * the same path. The state field alone decides whether the action counts as active and whether it
 * may be interrupted.
 */
#pragma once
// Climbing a ladder: walking to it or to its access, getting on, climbing up or down by order,
// pausing on it, and peeking over its top into what lies beyond.
#include "Juego/Unidades/AcUsuario.h"

struct TOrdenUsuario;

class AUUsarEscala final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 13;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO = 1, LEVANTANDOSE = 2, SUBIENDO_DESDE_ABAJO = 3, ESCALANDO = 4, CAYENDO_AGOTADO = 5,
    SUBIENDO_PARA_ASOMARSE = 6, ASOMADO = 7, SECUENCIA_ASOMARSE = 8, FRENANDO = 9, PAUSADO = 10
  };
  // One more than the highest state, PAUSADO at 10; a state added after it must raise this count.
  static constexpr int32_t NUM_ESTADOS = 11;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void ComienzaPorMensaje(int32_t iMensaje, intptr_t iParam) override { RecibeMensaje(iMensaje, iParam); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  // Climbing is the one state that refuses interruption; a unit in PAUSADO or ASOMADO can be
  // interrupted.
  bool EsInterrumpible() const override { return m_uEstado != ESCALANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pEscala = nullptr;
  CBicho* m_pAccesoEscala = nullptr;
  int32_t m_iEscenario = -1;
  uint8_t m_bDesdeAcceso = 0;
  uint8_t m_bAsomarse = 0;
  uint8_t m_bVistaCambiada = 0;
  uint32_t m_uAnguloCamara = 0, m_uInclinacionCamara = 0;

 private:
  void LimpiaCampos();
  void VeAEscala(const TOrdenUsuario& orden);
  void VeAAcceso(const TOrdenUsuario& orden);
  void SubeOBaja(bool bSube);
  bool EscalaInutilizable() const;
  void Monta();
  void Mira();
  void TerminaMirada();
};
