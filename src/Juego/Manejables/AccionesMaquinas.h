#pragma once
// Machines a squad member walks to and works: a static gun it mans and fires through the gun's
// own behaviour, a vehicle it repairs (a sound, nothing more), and a lift it rides up and down.
// The gun and the lift are entered as cabins through the member's cabin use.
#include "Base/Vectores.h"
#include "Juego/Unidades/AcUsuario.h"

class AUUsarArmaEstatica : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 21;
  enum TEstado : int32_t { INACTIVA = 0, YENDO_A_ARMA = 1, EN_ARMA = 2, LEVANTANDOSE_PARA_USAR_ARMA = 3, FRENANDO = 4 };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return !(m_uEstado == EN_ARMA && m_bDisparando); }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pArma = nullptr;
  uint8_t m_bDisparando = 0;

 private:
  void LimpiaCampos();
  void Empieza(CBicho* pArma, bool bCorrer);
  void Entra();
  // The shot test of the gun's kind from the member to the point; false for an unknown kind.
  bool PuedeDisparar(const TVector3& vPunto) const;
};

class AUReparar : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 25;
  enum TEstado : int32_t { YENDO_A_REPARAR = 0, LEVANTANDOSE_PARA_REPARAR = 1, FRENANDO = 2, INACTIVA = 3 };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  int32_t GetTipo() const override { return TIPO; }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pVehiculo = nullptr;

 private:
  void LimpiaCampos();
  void SuenaReparacion();
};

class AUUsarAscensor : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 47;
  enum TEstado : int32_t { INACTIVA = 0, YENDO_A_ASCENSOR = 1, DENTRO_ASCENSOR_QUIETO = 2,
                           DENTRO_ASCENSOR_MOVIENDOSE = 3, GIRANDO_HACIA_ASCENSOR = 4, FRENANDO = 5 };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override {
    return m_uEstado != DENTRO_ASCENSOR_QUIETO && m_uEstado != DENTRO_ASCENSOR_MOVIENDOSE;
  }
  int32_t GetTipo() const override { return TIPO; }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pAscensor = nullptr;

 private:
  void LimpiaCampos();
  void Empieza(CBicho* pAscensor, bool bCorrer);
  void Entra();
  void Sal();
};
