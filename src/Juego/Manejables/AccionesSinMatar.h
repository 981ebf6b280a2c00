#pragma once
// Dealing with a German without killing him: distracting him (and, while he is distracted,
// sending him to look at or walk to a point), giving him a drink from a carried bottle, and
// examining a unit to take its belongings on the inventory screen.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

// The distraction outlives the action: it lives in the squad behaviour's distracting mode and in
// the German's behaviour; the action ends once its message is delivered.
class AUDistraerAleman : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 16;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_DISTRAER, GIRANDO_PARA_DISTRAER, YENDO_A_PUNTO, FRENANDO_ACERCANDOSE, FRENANDO_A_PUNTO,
    NUM_ESTADOS
  };
  enum TDistraccion : int32_t { DISTRAER = 0, ORDENAR_QUE_MIRE, ORDENAR_QUE_VAYA, NADA, NUM_DISTRACCIONES };
  static constexpr int32_t BIT_DISFRAZADO = 11, BIT_VESTIDO = 12;
  static constexpr float ALCANCE2 = 5000.0f;
  static constexpr float SEMIANGULO_FRENTE = 2.0f;

  void Limpia() override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVA; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = INACTIVA;
  int32_t m_iDistraccion = NADA;
  CBicho* m_pBlanco = nullptr;
  TDescriptorPos m_Pos{{0.0f, 0.0f, 0.0f}, nullptr};
  uint8_t m_bReservado = 0;

 private:
  void LimpiaCampos();
  void Distrae(const TOrdenUsuario* pOrden);
  void Ordena(const TOrdenUsuario* pOrden, int32_t iDistraccion);
  void VeAPunto(const TOrdenUsuario* pOrden);
  void DejaDeDistraer();
  void Frena();
  // Within reach: turn or deliver; else walk up. false when the walk was refused.
  bool Aborda(bool bVozAlAcercarse, bool bCorrer);
  bool AlAlcance() const;
  bool DeFrente() const;
  bool BlancoSigue() const;
  void Entrega();
  void Niega();
};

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
