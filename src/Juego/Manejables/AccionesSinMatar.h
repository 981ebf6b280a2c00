#pragma once
// Dealing with a German without killing him: giving him a drink from a carried bottle, and
// examining a unit to take its belongings on the inventory screen.
#include "Juego/Unidades/AcUsuario.h"

class AUEmborrachar : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 24;
  enum TEstado : int32_t { INACTIVA = 0, YENDO_A_EMBORRACHAR, LEVANTANDOSE_PARA_EMBORRACHAR, FRENANDO, NUM_ESTADOS };
  static constexpr int32_t BIT_BOTELLA = 13;

  void Limpia() override;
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

  // Drinks left in a bottle's record; -1 when the unit is no bottle with a record.
  static int32_t TragosDe(const CBicho* pBotella);

  int32_t m_iEstado = INACTIVA;
  CBicho* m_pBlanco = nullptr;

 private:
  void Empieza(const TOrdenUsuario* pOrden);
  bool BlancoValido() const;
  // One drink from the first bottle with any left; an emptied bottle leaves the world.
  void DaTrago();
};

class AUExaminar : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 22;
  enum TEstado : int32_t { INACTIVA = 0, ACERCANDOSE, EXAMINADO, NUM_ESTADOS };

  void Limpia() override;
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
  CBicho* m_pBlanco = nullptr;

 private:
  void Empieza(const TOrdenUsuario* pOrden);
  void Examina();
};
