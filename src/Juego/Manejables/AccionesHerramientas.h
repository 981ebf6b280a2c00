#pragma once
// Opening a way with a tool: the blow-torch burns a sealed door or window open (or a soldier
// down), the lockpick forces a lock and the key opens a padlock, the lockpick forces a safe. Each
// walks to its target, faces it, animates and sends the target the message that opens it; a job
// cut short by a new order still lands (the safe's, the torch's, and a door or box lock's).
#include "Juego/Unidades/AcUsuario.h"

class AUUsarSoplete : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 40;
  static constexpr int32_t BIT_SOPLETE = 20;
  enum TEstado : int32_t { INACTIVA = 0, YENDO_A_PUNTO = 1, GIRANDO = 3, USANDO_SOPLETE = 4, FRENANDO = 5, NUM_ESTADOS };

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

  // Whether the torch has work on that unit: a sealed window, a door that opens with the torch, a
  // living German soldier.
  static bool EsObjetivoValido(const CBicho* pObjetivo);

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pObjetivo = nullptr;
  uint8_t m_bHecho = 0;
  uint8_t m_bAtaque = 0;

 private:
  void Empieza(CBicho* pObjetivo, bool bCorrer);
  void Frena();
  void Usa();
  int32_t Secuencia() const;
  void Quema();
};

class AUForzarCerradura : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 49;
  static constexpr int32_t BIT_GANZUA = 29, BIT_GANZUA_2 = 93, BIT_LLAVE = 46;
  enum TEstado : int32_t { INACTIVO = 0, YENDO = 1, FRENANDO = 2, GIRANDO = 3, ABRIENDO = 4, NUM_ESTADOS };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // Whether the lock of that unit can be worked with the lockpick (or, without it, the key).
  static bool EsObjetivoValido(const CBicho* pObjetivo, bool bGanzua);

  int32_t m_uEstado = INACTIVO;
  uint8_t m_bHecho = 0;
  uint8_t m_bGanzua = 0;
  CBicho* m_pObjetivo = nullptr;

 private:
  void Empieza(CBicho* pObjetivo, bool bGanzua, bool bCorrer);
  int32_t Acercate(bool bCorrer);
  void Encara();
  void Abre();
  void Forzando();
  // The opening message for a valid door or box (a sector door only when bPuertaSector); true
  // when one was sent.
  bool Entrega(bool bPuertaSector);
  // Brings an unfinished forcing to its end and delivers it (the sector door gets nothing).
  void AcabaForzado();
  int32_t TipoHerramienta() const;
};

class AUAbrirCajaFuerte : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 31;
  static constexpr int32_t BIT_CAJA_FUERTE = 77;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_ABRIR_CAJA, GIRANDO, ABRIENDO_CAJA, LEVANTANDOSE, FRENANDO, NUM_ESTADOS
  };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return m_uEstado != LEVANTANDOSE; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pCaja = nullptr;
  int32_t m_iCuenta = 0;
  uint8_t m_bAbierta = 0;

 private:
  void Empieza(CBicho* pCaja, bool bCorrer);
  bool EsValida(const CBicho* pCaja) const;
  void Fuerza();
  void Abre();
};
