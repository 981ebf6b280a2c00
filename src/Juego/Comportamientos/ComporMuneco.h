#pragma once
// The thief's wind-up toy rat ("ComporMuneco"): set off towards a point (MSG_ACTIVA_MUNECO), it
// runs there, plays its distraction sequence with its looping noise ("RATA") for the global
// parameter TIEMPO_MUNECO_ACTIVO, then runs back to the thief (the squad member of roster index 8),
// whose container takes it in. Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Unidades/Comportamiento.h"

class GestorMovimiento;
struct EventoSonido;

class ComporMuneco final : public CComportamiento {
 public:
  enum TEstado : int32_t {
    ST_INACTIVO = 0, ST_YENDO_DESTINO, ST_DISTRAYENDO, ST_INTENTANDO_VOLVER_RATERO, ST_VOLVIENDO_RATERO, NUM_ESTADOS
  };
  static constexpr int32_t INDICE_RATERO = 8;
  static constexpr int32_t TICKS_REINTENTO = 50;
  static constexpr int32_t TIEMPO_ACTIVO_DEFECTO = 250;  // the sample's value
  static constexpr float VELOCIDAD = 15.0f;

  ComporMuneco();
  ~ComporMuneco() override;
  void Desactiva() override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void PostInit() override;
  void Desliga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetContadorDistraccion() const { return m_iContadorDistraccion; }
  int32_t GetTiempoActivo() const { return m_iTiempoActivo; }
  CBicho* GetRatero() const { return m_pRatero; }
  GestorMovimiento* Gestor() const { return m_pGestor.get(); }

 private:
  void Limpia();
  void VuelveARatero(int32_t iFlags);
  void ParaRuido();

  int32_t m_eEstado = ST_INACTIVO;
  uint32_t m_uRuido = 0;  // the noise's physical sound
  int32_t m_iTiempoActivo = TIEMPO_ACTIVO_DEFECTO;
  int32_t m_iContadorReintento = 0;
  int32_t m_iContadorDistraccion = 0;
  EventoSonido* m_pRuido = nullptr;
  CBicho* m_pRatero = nullptr;
  std::unique_ptr<GestorMovimiento> m_pGestor;
};
