#pragma once
// Out of sight: hiding in a hiding place, burying oneself in the ground, and putting on or taking
// off a carried suit. The hiding and burying actions stay running for as long as the squad member
// is hidden or buried; stopping them brings it out.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class AUEsconderse : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 53;
  enum TEstado : int32_t { INACTIVO = 0, YENDO, GIRANDO, AGACHANDOSE, ESCONDIDO, FRENANDO, NUM_ESTADOS };
  static constexpr int32_t BIT_ESCONDERSE = 85;
  static constexpr uint32_t FLAG_ESCONDIDO = 0x40000;

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void ComienzaPorMensaje(int32_t iMensaje, intptr_t iParam) override { RecibeMensaje(iMensaje, iParam); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  bool EsInterrumpible() const override { return !m_bEscondido; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // Not hidden yet, and the place is a hiding place the squad member fits into.
  bool Cabe() const;

  int32_t m_iEstado = INACTIVO;
  CBicho* m_pEscondite = nullptr;
  uint8_t m_bEscondido = 0;
  int32_t m_aiPalabrasSalida[2] = {0, 0};
  TDescriptorPos m_PosEntrada{};
  uint32_t m_aAnguloEntrada = 0;
  uint8_t m_bSalidaPorPalabras = 0;

 private:
  void VeAlEscondite(const TOrdenUsuario* pOrden);
  void Entra();
  void LimpiaCampos();
};

class AUEnterrarse : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 54;
  enum TEstado : int32_t { INACTIVO = 0, YENDO, CAVANDO, ENTERRADO, FRENANDO, NUM_ESTADOS };
  static constexpr uint32_t FLAG_ENTERRADO = 0x80000;

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  bool EsInterrumpible() const override { return m_iEstado == INACTIVO || m_iEstado == YENDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = INACTIVO;
  uint8_t m_bEnterrado = 0;
  uint8_t m_bVisto = 0;
  TDescriptorPos m_PosDestino{};

 private:
  void VeAlHoyo(const TOrdenUsuario* pOrden);
  void LimpiaCampos();
};

class AUPonerseTraje : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 78;
  enum TEstado : int32_t { INACTIVO = 0, LEVANTANDOSE, NUM_ESTADOS };

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  bool RecibeMensaje(int32_t /*iMensaje*/, intptr_t /*iParam*/) override { return false; }
  void ComienzaPorMensaje(int32_t /*iMensaje*/, intptr_t /*iParam*/) override {}
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The first carried suit of that kind and rank; null when none.
  CBicho* BuscaTraje(int32_t iTipo, int32_t iRango) const;

  int32_t m_iEstado = INACTIVO;
  CBicho* m_pTraje = nullptr;

 private:
  void CambiaTraje(bool bConVoz);
};
