#pragma once
// Gadgets used without touching an enemy: the whistle that calls the squad's dog, the binoculars,
// and the radio set the member walks to and operates. A whistle cut short before its mark still whistles.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class AUSilbato : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 46;
  static constexpr int32_t BIT_SILBATO = 26;
  enum TEstado : int32_t { INACTIVO = 0, SILBANDO, NUM_ESTADOS };

  // Preloads the whistle's sound once the base settings are read.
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
  CBicho* m_pPerro = nullptr;
  uint8_t m_bSilbado = 0;

 private:
  void Empieza();
  void Silba();
  int32_t Secuencia(bool bEnTierra) const;
};

class AUUsarRadio : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 60;
  static constexpr int32_t BIT_RADIO = 89;
  enum TEstado : int32_t { INACTIVA = 0, YENDO_A_USAR_RADIO, GIRANDO, FRENANDO, NUM_ESTADOS };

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

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pRadio = nullptr;

 private:
  void Empieza(CBicho* pRadio, bool bCorrer);
  void Opera(bool bConRespuesta);
};

// Watching a window or a soldier through the binoculars, with a picture-in-picture viewer on it,
// for as long as the line of sight holds.
class AUPrismaticos : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 45;
  static constexpr int32_t BIT_PRISMATICOS = 24;
  static constexpr int32_t TICKS_SIN_VISTA = 8;
  // Viewer kinds: a window, a German soldier, such a soldier watched at a transfer.
  static constexpr int32_t VISOR_VENTANA = 1, VISOR_ALEMAN = 6, VISOR_ALEMAN_EN_TRANSFER = 7;
  enum TEstado : int32_t { ST_INACTIVO = 0, GIRANDO = 1, SACANDO = 2, GUARDANDO = 3, MIRANDO = 4, NUM_ESTADOS };

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != ST_INACTIVO; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = ST_INACTIVO;
  CBicho* m_pObjetivo = nullptr;
  TDescriptorPos m_PosMirada{};
  uint8_t m_bVisorAbierto = 0;
  int32_t m_iCuentaVista = 0;
  uint8_t m_bEnTransfer = 0;
  CBicho* m_pTransfer = nullptr;

 private:
  void LimpiaCampos();
  void Empieza(CBicho* pObjetivo);
  void Saca();
  void Mira();
  void Guarda();
  void CierraVisor();
  bool PuntoMirada(TVector3* pPunto) const;
};
