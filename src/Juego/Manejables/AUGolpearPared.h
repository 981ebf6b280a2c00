#pragma once
// Knocking on a wall so that the enemy near it hears: the unit walks to the point in front of a
// knockable wall side and faces it, or presses itself against the wall there, then knocks.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class CLadoSector;

class AUGolpearPared : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 57;
  enum TEstado : int32_t { INACTIVO = 0, YENDO, YENDO_PEGADO, GIRANDO, GOLPEANDO, FRENANDO, NUM_ESTADOS };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVO; }
  int32_t GetTipo() const override { return TIPO; }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVO;
  TDescriptorPos m_PosGolpe{};
  CLadoSector* m_pLado = nullptr;
  uint32_t m_aOrientacion = 0;  // facing the wall
  uint8_t m_bGolpeado = 0;
  uint8_t m_bFuerte = 0;
  uint8_t m_bDesdePared = 0;

 private:
  bool Empieza(const TOrdenUsuario& orden);
  void Rechaza();
  void Golpea();
  void LanzaGolpe();
  int32_t SecuenciaGolpe() const;
  void LimpiaCampos();
};
