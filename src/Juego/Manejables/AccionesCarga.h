#pragma once
// Carrying and pushing: a body carried on the back or dragged, walked, dived and passed through
// doors and transfers with, then put down, thrown into water or at a unit, or buried
// (AULlevarMuerto); a transportable object such as a barrel carried in the arms
// (AUTransportaObjeto); an enemy soldier pushed with one animation (AUEmpujar). The carried unit
// travels in the action's own carried units list.
#include <memory>

#include "Juego/Manejables/Remolque.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

// What the body and the object carriers share: the carried units list, the transfer passed with
// the load, a hit that drops the load, and the states (the same numbers in both) in which the load
// is walked up to, picked up, walked with and passed through a transfer with.
class CAcCarga : public CAcUsuario {
 public:
  ~CAcCarga() override { m_pRemolque.reset(); }
  void Limpia() override;
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;

  int32_t m_uEstado = 0;
  CBicho* m_pTransfer = nullptr;
  std::unique_ptr<CRemolque> m_pRemolque;

 protected:
  enum TEstadoCarga : int32_t {
    CARGA_YENDO_A_COGER = 1, CARGA_QUIETO = 2, CARGA_YENDO_CON = 3, CARGA_LEVANTANDOSE = 4, CARGA_PASANDO_TRANSFER = 5
  };
  // The unit carried or to be picked up.
  virtual CBicho* Carga() const = 0;
  virtual void Coge() = 0;
  // A walk with the load has just ended, the carrier standing.
  virtual void TrasIrConCarga() {}
  // The shared states' tick with the movement status; false for any other state.
  bool RunCarga(int32_t iEstadoMovimiento);
};

class AULlevarMuerto : public CAcCarga {
 public:
  static constexpr int32_t TIPO = 14;
  static constexpr int32_t BIT_CADAVER = 96;  // FC_CADAVER's place among the classes it can take
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_COGER_MUERTO = 1, QUIETO_CON_MUERTO = 2, YENDO_CON_MUERTO = 3,
    LEVANTANDOSE_PARA_COGER_MUERTO = 4, PASANDO_TRANSFER = 5, YENDO_A_TIRAR_MUERTO = 6, GIRANDO_PARA_TIRAR = 7,
    YENDO_A_TIRAR_MUERTO_A_POS = 8, YENDO_A_ENTERRAR_MUERTO = 9, GIRANDO_PARA_TIRAR_A_POS = 10,
    AVANZANDO_SEGUN_PAD = 11, YENDO_A_PUERTA = 12, AVANZANDO_SEGUN_TECLADO = 13
  };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  bool LlevaMuerto() const { return m_pRemolque && m_pMuerto && m_pRemolque->Contiene(m_pMuerto); }

  CBicho* m_pMuerto = nullptr;
  CBicho* m_pBlanco = nullptr;
  CBicho* m_pPuerta = nullptr;
  uint8_t m_bArrastrar = 0;
  uint32_t m_uAnguloTirar = 0;
  uint8_t m_bMovimientoPad = 0;
  uint8_t m_bMovimientoTeclado = 0;
  int32_t m_iUltimoSubtipo = 1;
  TDescriptorPos m_PosTirar{{0, 0, 0}, nullptr};
  TDescriptorPos m_PosEnterrar{{0, 0, 0}, nullptr};

 private:
  void LimpiaCampos();
  void VeACoger(const TOrdenUsuario& orden);
  bool VeConMuerto(const TOrdenUsuario& orden);
  void AvanzaPad(const TOrdenUsuario& orden);
  void TiraAPos(const TOrdenUsuario& orden);
  void Entierra(const TOrdenUsuario& orden);
  void BuceaTeclas(const TOrdenUsuario& orden);
  void VeAPuerta(CBicho* pPuerta, bool bCorrer);
  void RunConMuerto(int32_t iEstadoMovimiento);
  CBicho* Carga() const override { return m_pMuerto; }
  void Coge() override;
  void TrasIrConCarga() override { PasaAutotransfer(); }
  void Deja(const TDescriptorPos& pos);
  void Desaparece(const TDescriptorPos& pos);
  void PasaAutotransfer();
  void AbreOCierraPuerta();
};

class AUTransportaObjeto : public CAcCarga {
 public:
  static constexpr int32_t TIPO = 68;
  static constexpr int32_t BIT_TRANSPORTABLE = 112;  // FC_TRANSPORTABLE's place among the classes
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_COGER_OBJETO = 1, QUIETO_CON_OBJETO = 2, YENDO_CON_OBJETO = 3,
    LEVANTANDOSE_PARA_COGER_OBJETO = 4, PASANDO_TRANSFER = 5
  };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  bool LlevaObjeto() const { return m_pRemolque && m_pObjeto && m_pRemolque->Contiene(m_pObjeto); }

  CBicho* m_pObjeto = nullptr;
  uint8_t m_bReservado = 0;

 private:
  void LimpiaCampos();
  CBicho* Carga() const override { return m_pObjeto; }
  void Coge() override;
};

class AUEmpujar : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 63;
  static constexpr int32_t BIT_EMPUJAR = 53;
  enum TEstado : int32_t { INACTIVO = 0, YENDO = 1, ENCARANDO = 2, EMPUJANDO = 3 };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVO; }
  bool EsInterrumpible() const override { return m_uEstado != EMPUJANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVO;
  CBicho* m_pEmpujado = nullptr;

 private:
  void Empieza(CBicho* pEmpujado, bool bCorrer);
  bool Acuchillable() const;
};
