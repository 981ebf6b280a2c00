#pragma once
// The action behind the commonest order: walks or runs the squad member to a point, brakes on
// request and follows pad steering while pad orders keep coming every tick.
#include "Juego/Unidades/AcUsuario.h"

class AUGoTo final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 1;
  enum TEstado : int32_t { INACTIVA = 0, YENDO = 1, FRENANDO = 2, PAD = 3 };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVA; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = INACTIVA;
  uint8_t m_bPad = 0;  // a pad order arrived since the last tick

 private:
  void VeAPunto(const TOrdenUsuario& orden);
  void DejaDeIr();
  void AvanzaSegunPad(const TOrdenUsuario& orden);
  void Llega();
};
