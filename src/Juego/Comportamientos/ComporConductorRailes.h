#pragma once
// The enemy soldier who drives a vehicle on rails along routes of the scenario's route graph
// ("ComporConductorRailes"). Its route set (RUTAS) is bound to the vehicle whose cabin holds it
// when the cabin says so, and the vehicle is put on its rails at the start of the first route;
// route 0 starts on the first tick. While it sees nobody its sight sweeps round 5 degrees a tick;
// when it sees units the vehicle brakes and is told to fire at each; when it sees nobody again the
// route resumes and the firing stops. A driver with no life left does nothing more. Main thread
// only.
#include <cstdint>
#include <memory>

#include "Juego/Unidades/Comportamiento.h"

class RutasGrafo;

class CComporConductorRailes final : public CComportamiento {
 public:
  static constexpr uint32_t PASO_BARRIDO = 59652323;  // 5 degrees
  static constexpr uint32_t VE_ALIADO = 0x2, VE_HAB_ALIADO = 0x800;

  CComporConductorRailes();
  ~CComporConductorRailes() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // RUTAS is required. 0, or 1 (inactive) on any failure.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override {}
  void PostInit() override {}
  void DebugInfo(DebugTraceList* pTraza) override;
  // The base part, the route set behind a presence word, the first-tick flag, the sweep angle and
  // the engaged and working flags. A failed route set deactivates the behaviour: 1.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  RutasGrafo* GetRutas() const { return m_pRutas.get(); }
  CBicho* Vehiculo() const;

  std::unique_ptr<RutasGrafo> m_pRutas;
  uint8_t m_bPrimerTick = 1;
  uint32_t m_aBarrido = 0;
  uint8_t m_bEnfrentado = 0;
  uint8_t m_bFuncionando = 0;

 private:
  void Limpia();
  void Vigila();
  void Impacto(intptr_t iParam);
  void ColocaEnRailes(CBicho* pVehiculo);
};
