#pragma once
// Walking up to a fixture and working it: opening or closing a sector door, operating a switch,
// knocking on a door or breaking it down. The fixture's own behaviour does the work when the
// message arrives; the knock and the break are heard by the enemy.
#include "Juego/Unidades/AcUsuario.h"

class AUAbrirPuertaInterior : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 58;
  static constexpr int32_t BIT_PUERTA_SECTOR = 88;
  enum TEstado : int32_t { INACTIVO = 0, YENDO, GIRANDO, ABRIENDO, CERRANDO, NUM_ESTADOS };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVO; }
  bool EsInterrumpible() const override { return m_uEstado != ABRIENDO && m_uEstado != CERRANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVO;
  CBicho* m_pPuerta = nullptr;
  uint8_t m_bAbrir = 0;

 private:
  void Empieza(const TOrdenUsuario& orden);
  // Whether the door is still as it was when the order came (closed for an opening).
  bool PuertaSinCambiar() const;
};

class AUUsarInterruptor : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 69;
  static constexpr int32_t BIT_INTERRUPTOR = 92;
  enum TEstado : int32_t { NULO = 0, INACTIVA, GOTO_INTERRUPTOR, ORIENTA, ACTIVANDO, NUM_ESTADOS };
  // Switch kinds; GENERICO is always operable.
  enum TTipoInterruptor : uint32_t { TI_NULO = 0, TI_RUEDA = 1, TI_PALANCA = 2, TI_GENERICO = 4 };

  // The INTERRUPTORES list: kind names ORed into the mask; an unknown name logs and adds nothing.
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  bool RecibeMensaje(int32_t /*iMensaje*/, intptr_t /*iParam*/) override { return false; }
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool SobreviveTeletransporte() const override { return m_uEstado != ACTIVANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The kind's value by name, without case; -1 for an unknown name.
  static int32_t TipoPorNombre(const char* szNombre);

  int32_t m_uEstado = NULO;
  uint32_t m_uTiposInterruptor = TI_GENERICO;
  CBicho* m_pInterruptor = nullptr;

 private:
  void Empieza(CBicho* pInterruptor, bool bCorrer);
};

class AUDerribarPuerta : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 84;
  static constexpr uint32_t FLAG2_DERRIBAR = 0x10000;
  static constexpr int32_t USO_DERRIBAR = 3;  // the intent recorded on the unit towards the door
  enum TEstado : int32_t { INACTIVO = 0, YENDO, GIRANDO, GOLPEANDO, DERRIBANDO, CUMPLIDO, NUM_ESTADOS };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVO; }
  bool EsInterrumpible() const override {
    return m_uEstado != GOLPEANDO && m_uEstado != DERRIBANDO && !(m_uEstado == CUMPLIDO && MotorDerribando());
  }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The motor is still carrying out the breaking order the action gave it: the action ends after.
  bool MotorDerribando() const;
  // A closed door that has not been broken yet.
  static bool EsDerribable(const CBicho* pPuerta);

  int32_t m_uEstado = INACTIVO;
  CBicho* m_pPuerta = nullptr;
  uint8_t m_bDerribar = 0;

 private:
  void Empieza(const TOrdenUsuario& orden);
  void Golpea();
};
