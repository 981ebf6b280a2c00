#pragma once
// Luring the enemy away: the decoy switched on or off by its carried remote trigger, the decoy
// laid at a point, and the wind-up doll put down beside the member and sent towards a point.
// An interrupted drop still puts the decoy or doll down.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

// Acts within the order and ends at once; it is never the running action.
class AUManejarSenuelo : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 8;
  static constexpr int32_t BIT_SENUELO = 4;
  static constexpr int32_t BIT_ACTIVADOR = 50;
  static constexpr uint32_t FLAG_SENUELO_ENCENDIDO = 0x4;
  static constexpr uint32_t FLAG_SENUELO_APAGADO = 0x8;
  static constexpr float DISTANCIA2_SENUELO = 90000.0f;  // the placed decoy's state shows within 300

  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return false; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
};

class AUPonerSenuelo : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 9;
  enum TEstado : int32_t { INACTIVO = 0, YENDO = 1, PONIENDO = 2, NUM_ESTADOS };

  void Limpia() override;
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

  int32_t m_uEstado = INACTIVO;
  CBicho* m_pSenuelo = nullptr;
  uint8_t m_bSoltado = 0;

 protected:
  // What an action laying another item the same way replaces: its order, the item's kind, the
  // reply without one, and what follows each drop.
  virtual int32_t VerboPoner() const;
  virtual int32_t TipoObjeto() const;
  virtual void SinObjeto() {}
  virtual void TrasSoltar() {}

 private:
  void LimpiaCampos();
  void TerminaSoltar();
  void MomentoSoltar();
  void Suelta();
  int32_t Secuencia() const;
};

// No order interrupts it: the next one waits.
class AUUsarMuneco : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 82;
  static constexpr int32_t BIT_MUNECO = 49;
  enum TEstado : int32_t { ST_INACTIVO = 0, ST_GIRANDO_PARA_SOLTAR_MUNECO = 1, ST_SOLTANDO_MUNECO = 2, NUM_ESTADOS };

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EsInterrumpible() const override { return false; }
  bool EstaActiva() const override { return m_uEstado != ST_INACTIVO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = ST_INACTIVO;
  uint8_t m_bSoltado = 0;         // the doll has left the container (or did not fit)
  CBicho* m_pMuneco = nullptr;
  TDescriptorPos m_PosSoltar{};   // beside the member, where the doll is put down
  TDescriptorPos m_PosDestino{};  // sent with MSG_ACTIVA_MUNECO

 private:
  void LimpiaCampos();
  void Rechaza();
  // The doll fits at the drop place beside the member (kind 4, his facing).
  bool CabeMuneco() const;
  void Suelta();
  int32_t Secuencia() const;
  bool Llevado() const;
};
