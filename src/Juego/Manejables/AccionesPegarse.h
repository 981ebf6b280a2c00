#pragma once
// Two actions that keep a squad member pressed against something: against a wall (walk there,
// press, move along it, switch walls, detach) and behind another unit (sneak up, stick to its
// back, follow it until it notices). The pedestrian motor does the wall movement itself.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class CLadoSector;

class AUIrPegaoAPared final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 23;
  enum TEstado : int32_t {
    INACTIVA = 0, YENDO_A_PARED, YENDO_SOBRE_PARED, ENGANCHANDO, DESENGANCHANDO, DESENGANCHANDO_PARA_IR,
    DESENGANCHANDO_PARA_IR_A_PARED, YENDO_A_POSICION
  };

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return m_uEstado == YENDO_A_PARED || m_uEstado == YENDO_A_POSICION; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  CLadoSector* m_pPared = nullptr;
  TDescriptorPos m_DPos{};
  int32_t m_uEstado = INACTIVA;
  uint8_t m_bCorrer = 0;

 private:
  void LimpiaCampos();
  bool Orden(const TOrdenUsuario& orden);
  void TrasDesenganchar();
  bool MotorEjecutando() const;
};

class AUPegarseABicho final : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 62;
  static constexpr uint32_t FV_PEGADO_A_BICHO = 0x2000000;  // detectable word: stuck behind a unit
  enum TEstado : int32_t { INACTIVA = 0, ACERCANDOSE, LEVANTANDOSE, PEGADO };

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pBichoObjetivo = nullptr;
  uint8_t m_bVisto = 0;

 private:
  void LimpiaCampos();
  bool ObjetivoPerdido() const;
  void Pegate();
};
