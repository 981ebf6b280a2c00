#pragma once
// Getting rid of a carried object at a target: the molotov thrown at a point, fish food given to a
// shoal. The object's own behaviour does the flight and the effect.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class AULanzarMolotov : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 59;
  enum TEstado : int32_t { INACTIVO = 0, GIRANDO, LANZANDO, NUM_ESTADOS };
  static constexpr int32_t TICKS_LANZAMIENTO = 60;
  static constexpr int32_t BIT_MOLOTOV = 32;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  bool EsInterrumpible() const override { return m_iEstado != LANZANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = INACTIVO;
  int32_t m_iCuenta = 0;
  TDescriptorPos m_Destino = {{0.0f, 0.0f, 0.0f}, nullptr};

 private:
  void Empieza(const TOrdenUsuario* pOrden);
  void EmpiezaALanzar();
  void LimpiaCampos();
};

class AUUsarComidaPeces : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 65;
  enum TEstado : int32_t { INACTIVO = 0, USANDO, NUM_ESTADOS };
  static constexpr int32_t BIT_COMIDA_PECES = 34;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  bool EsInterrumpible() const override { return m_iEstado != USANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The carried fish food whose record still has uses left; null without one.
  CBicho* ComidaConUsos() const;

  int32_t m_iEstado = INACTIVO;
  CBicho* m_pBanco = nullptr;
};
