#pragma once
// The knife: the squad member stalks a victim, walks up behind it (or in front when that fails)
// and either stabs or, from behind and level with it, cuts its throat. The kill is an impact sent
// to the victim; the knife raises no logical sound, so no enemy hears it.
#include "Juego/Unidades/AcUsuario.h"

class AUAcuchillar : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 2;
  enum TEstado : int32_t {
    INACTIVA = 0, ACERCANDOSE, BUSCANDO_CARA, BUSCANDO_ESPALDA, ACUCHILLANDO, DEGOLLANDO, FRENANDO, NUM_ESTADOS
  };
  static constexpr int32_t BIT_CUCHILLO = 7;
  static constexpr int32_t IMPACTO_CUCHILLADA = 2, IMPACTO_DEGUELLO = 3;

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVA; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The victim's logical state or marks say it kneels, lies, crouches, is stunned or tied up.
  static bool VictimaEnSuelo(const CBicho* pVictima);
  // Level with the victim, facing its back within the throat cut's tolerance, and standing.
  bool GargantaAlcanzable() const;

  int32_t m_iEstado = INACTIVA;
  CBicho* m_pVictima = nullptr;
  uint8_t m_bCorrer = 0;
  uint8_t m_bReservado = 0;
  int32_t m_iFrameImpacto = 0;
  uint8_t m_bImpactoDado = 0;
  int32_t m_iSecuencia = -1;

 private:
  void TomaVictima(const TOrdenUsuario* pOrden);
  void SueltaVictima();
  int32_t Acercate(int32_t iTipoManejo);
  void RunAcercandose(int32_t iMovimiento);
  void Acuchilla();
  void Deguella();
  void DaCuchillada();
  void DaImpacto(int32_t iTipo);
  void Apartables(bool bApartable);
  void LimpiaCampos();
};
