#pragma once
// Dropping a carried rope ladder at a wall or out of a window: the member walks there, turns,
// plays the drop and hands the ladder to the world, whose ladder behaviour unrolls it and reports
// the end of the operation.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class CLadoSector;

class AUSoltarEscalaEnrollable : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 71;
  static constexpr int32_t BIT_ESCALA_ENROLLABLE = 40;
  enum TEstado : int32_t { INACTIVA = 0, GIRANDO = 1, YENDO = 2, SOLTANDO = 3, FRENANDO = 4, ESPERANDO_MENSAJE = 5 };

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  // Takes the ladder's report only; hits get no handling of the base while it runs.
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CLadoSector* m_pLado = nullptr;
  CBicho* m_pEscalaEnrollable = nullptr;
  CBicho* m_pVentana = nullptr;
  TDescriptorPos m_PosSoltar{{0, 0, 0}, nullptr};
  uint8_t m_bSoltada = 0;
  uint8_t m_bFinOperacion = 0;

 private:
  void LimpiaCampos();
  CBicho* EscalaLlevada() const;
  bool Siguiendo() const;
  void DejaEnMuro(const TOrdenUsuario& orden);
  void SacaPorVentana(const TOrdenUsuario& orden);
  int32_t Secuencia() const;
  void Entrega();
};
