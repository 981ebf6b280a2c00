#pragma once
// Cutting a barbed-wire fence with the pliers: walk to the nearer of the fence's two handling
// points, face it, play the cutter and cut at the sequence's time mark. A cut cut short by a new
// order still cuts.
#include "Juego/Unidades/AcUsuario.h"

class AUUsarTenazas : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 39;
  static constexpr int32_t BIT_TENAZAS = 19, BIT_ALAMBRADA = 94;
  enum TEstado : int32_t { INACTIVA = 0, YENDO_A_PUNTO, GIRANDO, USANDO_TENAZAS, FRENANDO, NUM_ESTADOS };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pAlambrada = nullptr;
  uint8_t m_bCortada = 0;

 private:
  void Empieza(CBicho* pAlambrada, bool bCorrer);
  void Frena();
  void Usa();
  int32_t Secuencia() const;
  void Corta();
};
