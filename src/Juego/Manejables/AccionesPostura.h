#pragma once
// The posture change, which any order may interrupt, even a run, and which survives a teleport.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class AUCambiarPostura : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 33;

  enum TFase : int32_t { ST_NULO = 0, ST_CAMBIANDO_POSTURA = 1 };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EsInterrumpible() const override { return true; }
  bool EsInterrumpibleCorriendo() const override { return true; }
  bool SobreviveTeletransporte() const override { return true; }
  bool EstaActiva() const override { return m_iFase != 0; }
  int32_t GetTipo() const override { return TIPO; }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iFase = ST_NULO;  // 1 while the posture change runs
  int32_t m_iPostura = 0;     // the posture being adopted

 private:
  void CambiaA(int32_t iPostura);
};
