#pragma once
// Up a pole, onto the cable stretched from it, along the cable by order or pad, to the window at
// either end of it to peek through or squeeze through, to the far pole and down it, and off the
// cable into the water or onto the ground. A member that got up unseen is out of the visible list
// until it comes down, so that the enemy's sight no longer finds it.
#include "Juego/Unidades/AcUsuario.h"

struct TInfoVentana;

class AUTreparCable final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 61;
  static constexpr int32_t TICKS_CHAPUZON = 10;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_AL_POSTE = 1, LEVANTANDOSE = 2, SUBIENDO_A_CABLE = 3, COGIENDO_POSTE = 4,
    BAJANDO_DEL_CABLE = 5, ESPERANDO_CHAPUZON = 6, CAYENDO_HERIDO = 7, CAYENDO_AGOTADO = 8, PASANDO_CABLE = 9,
    PARADO_COLGADO = 10, ASOMADO = 11, FRENANDO = 12, BAJANDO_POSTE = 13, TREPANDO_POSTE = 14,
    PAUSADO_EN_POSTE = 15, YENDO_AL_POSTE_LEJANO = 16, YENDO_A_ASOMARSE = 17, YENDO_A_COLARSE = 18, COLANDOSE = 19
  };
  static constexpr int32_t NUM_ESTADOS = 20;

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void ComienzaPorMensaje(int32_t iMensaje, intptr_t iParam) override { RecibeMensaje(iMensaje, iParam); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override;
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pPoste = nullptr;
  CBicho* m_pVentana = nullptr;
  uint8_t m_bAsomado = 0;
  int32_t m_iTicksChapuzon = 0;
  int32_t m_iEscenarioCable = -1;
  uint8_t m_bVisto = 0;
  uint8_t m_bUsoCables = 1;

 private:
  void LimpiaCampos();
  void UsaPoste(const TOrdenUsuario& orden);
  void VeAExtremo(bool bFinal);
  void SueltaCable();
  void VeAVentana(CBicho* pVentana, int32_t iEstado);
  void DejaDeAsomarte();
  void Trepa();
  void Visto();
  void Oculta();
  void VuelveAVisi();
  void TrasSoltar();
  void RunPorEstado();
  TInfoVentana* InfoVentana() const;
  bool Escenario2D() const;
};
