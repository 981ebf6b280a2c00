/*
 * Declares three water actions as state machines on top of CAcUsuario, each idle exactly while its
 * m_uEstado is INACTIVA. Comienza passes its order straight to AceptaOrdenEnCurso, so a first
 * order and one that arrives mid-action take the same path; the underwater action does the same
 * with messages. The shore points, scenario numbers and unit pointers that an action works towards
 * are kept in its own fields, next to the state that gives them meaning. The actions share no
 * fields here beyond what the base class holds.
 */
#pragma once
// Into, through and out of the water: swimming to a point, diving in from the shore and climbing
// out (AUNadar); diving into the scenario below the surface, surfacing, steering by keys under
// water and passing transfers there (AUBucear); diving head first from a board (AUTirarseDeCabeza).
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

// The shore point a unit dives in from towards a water point, and the facing there; false when
// no shore is found.
bool BuscaPuntoZambullida(const TDescriptorPos& agua, const CBicho* pBicho, TDescriptorPos& orilla, uint32_t& aAngulo);

class AUNadar final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 15;
  static constexpr uint32_t CAP_NADAR = 0x4;
  // The numbering skips 4, so a plain check for 0 to 7 would let through a value that names no
  // state.
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_SUMERGIRSE = 1, NADANDO_A_PUNTO = 2, YENDO_A_ORILLA = 3, FRENANDO = 5,
    SALIENDO_DEL_AGUA = 6, ZAMBULLENDOSE = 7
  };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  // The bool result is dropped here, so whoever calls Comienza is not told whether the order was
  // taken.
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  TDescriptorPos m_PosDestino{{0, 0, 0}, nullptr};
  TDescriptorPos m_PosOrilla{{0, 0, 0}, nullptr};
  TDescriptorPos m_PosZambullida{{0, 0, 0}, nullptr};
  uint32_t m_uAnguloZambullida = 0;
  uint8_t m_bSoloDeBuzo = 0;

 private:
  void LimpiaPosiciones();
  void NadaA(const TOrdenUsuario& orden);
  void SalDelAgua(const TOrdenUsuario& orden);
  // True only in states 6 and 7, leaving the water and diving in; braking (5) and the three states
  // of travel do not count.
  bool Inmovil() const { return m_uEstado == SALIENDO_DEL_AGUA || m_uEstado == ZAMBULLENDOSE; }
};

class AUBucear final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 18;
  // Three separate bits, so one mask can carry them in any combination; all three together make
  // 0xE0.
  static constexpr uint32_t CAP_BUCEAR = 0x20, CAP_PUEDE_SUMERGIRSE = 0x80, CAP_PUEDE_EMERGER = 0x40;
  enum TEstado : int32_t {
    INACTIVA = 0, SUMERGIENDOSE = 1, BUCEANDO_A_PUNTO = 2, BUCEANDO_A_ORILLA = 3, BUCEANDO_POR_TECLADO = 4,
    YENDO_A_TRANSFERIRSE = 5
  };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // Messages start the action by the same path that serves them once it is running, and again the
  // result is dropped.
  void ComienzaPorMensaje(int32_t iMensaje, intptr_t iParam) override { RecibeMensaje(iMensaje, iParam); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;
  // The motor's control byte of the keys a key order holds.
  static uint8_t MascaraTeclas(const TOrdenUsuario& orden);

  int32_t m_uEstado = INACTIVA;
  TDescriptorPos m_PosOrilla{{0, 0, 0}, nullptr};  // kept and saved; no order walks to it
  // Both scenario numbers start at -1 because 0 could be taken for a real index.
  int32_t m_iEscenarioBuceo = -1;
  int32_t m_iEscenarioSalida = -1;
  uint8_t m_bTeclaPendiente = 0;
  // A plain pointer that the class does not own: it declares no destructor, so destroying the
  // action leaves the unit alone.
  CBicho* m_pTransfer = nullptr;

 private:
  void LimpiaCampos();
  void SumergeteAhora();
  void Emerge();
  void TeclasBuceo(const TOrdenUsuario& orden);
  void UsaTransferSumergido(const TOrdenUsuario& orden);
  void CompruebaAutotransfer();
  void UsaTransfer();
};

class AUTirarseDeCabeza final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 32;
  static constexpr int32_t TICKS_CHAPUZON = 10;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO = 1, LEVANTANDOSE = 2, GIRANDO = 3, TIRANDOSE = 4, ESPERANDO_CHAPUZON = 5, FRENANDO = 6
  };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  // A dive can be interrupted while the unit is still on its way; from LEVANTANDOSE (2) through
  // FRENANDO (6) the answer is false, although EstaActiva is true for YENDO as well.
  bool EsInterrumpible() const override { return m_uEstado == INACTIVA || m_uEstado == YENDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pTrampolin = nullptr;
  int32_t m_iTicksChapuzon = 0;

 private:
  void Salta();
  void TirateAlAgua();
};
