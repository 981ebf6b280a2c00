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

class AULlevarMuerto : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 14;
  static constexpr int32_t BIT_CADAVER = 96;  // FC_CADAVER's place among the classes it can take
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_COGER_MUERTO = 1, QUIETO_CON_MUERTO = 2, YENDO_CON_MUERTO = 3,
    LEVANTANDOSE_PARA_COGER_MUERTO = 4, PASANDO_TRANSFER = 5, YENDO_A_TIRAR_MUERTO = 6, GIRANDO_PARA_TIRAR = 7,
    YENDO_A_TIRAR_MUERTO_A_POS = 8, YENDO_A_ENTERRAR_MUERTO = 9, GIRANDO_PARA_TIRAR_A_POS = 10,
    AVANZANDO_SEGUN_PAD = 11, YENDO_A_PUERTA = 12, AVANZANDO_SEGUN_TECLADO = 13
  };

  ~AULlevarMuerto() override;
  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  bool LlevaMuerto() const { return m_pRemolque && m_pMuerto && m_pRemolque->Contiene(m_pMuerto); }

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pMuerto = nullptr;
  CBicho* m_pBlanco = nullptr;
  CBicho* m_pTransfer = nullptr;
  CBicho* m_pPuerta = nullptr;
  std::unique_ptr<CRemolque> m_pRemolque;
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
  void Coge();
  void Deja(const TDescriptorPos& pos);
  void Desaparece(const TDescriptorPos& pos);
  void PasaAutotransfer();
  void AbreOCierraPuerta();
};

class AUTransportaObjeto : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 68;
  static constexpr int32_t BIT_TRANSPORTABLE = 112;  // FC_TRANSPORTABLE's place among the classes
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_COGER_OBJETO = 1, QUIETO_CON_OBJETO = 2, YENDO_CON_OBJETO = 3,
    LEVANTANDOSE_PARA_COGER_OBJETO = 4, PASANDO_TRANSFER = 5
  };

  ~AUTransportaObjeto() override;
  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  bool LlevaObjeto() const { return m_pRemolque && m_pObjeto && m_pRemolque->Contiene(m_pObjeto); }

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pObjeto = nullptr;
  CBicho* m_pTransfer = nullptr;
  std::unique_ptr<CRemolque> m_pRemolque;
  uint8_t m_bReservado = 0;

 private:
  void LimpiaCampos();
  void Coge();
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
