#pragma once
// The motor of small boats: the tracked motor's members, orders, keys and saved body, but it keeps
// to water, thrusts by its acceleration instead of taking the speed at once, keeps steering toward
// its goal while it sails, never slides off the straight line to the goal, and drifts to rest after
// arriving (the order is fulfilled at once, the boat idles only when still).
#include <cstdint>

#include "Juego/UtilesCompor/MotorOrugas.h"

class MotorZodiac : public MotorOrugas {
 public:
  // States 4 and 5 of the shared table under the boat's names.
  static constexpr int32_t ENCARANDO_NAVEGAR = ENCARANDO_AVANZAR;
  static constexpr int32_t NAVEGANDO = AVANZANDO;
  static constexpr int32_t TIPO_MOTOR = 3;
  static constexpr float ALTURA_AGUA = 0.1f;

  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void PostInit() override;
  void Para() override;
  bool EsPoseValidaVolumen(CVolumenColision* pVol, const TVector3& vPos, CSector* pSector,
                           uint32_t aAngulo) const override;
  bool EsLadoTransitable(CLadoSector* pLado) const override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  void CalculaPoseEstado(TPoseMotor* pPose) override;

  // Transitable water (sea, shore, underwater).
  static bool SectorValido(const CSector* pSector);
  static const char* NombreEstado(int32_t iEstado);

 protected:
  void EntraEstado(int32_t iEstado) override;
  bool EntradaParaGiro() const override { return false; }
  const TAjustes& Ajustes() const override;
  int32_t EstadoLlegada() const override { return DETENIENDO; }
  bool Detenido() const override;
  bool GiroInvertido(float fVelElegida) const override { return fVelElegida < 0.0f; }
  void ResetCarga() override;
  FnSector SectorValidoCarga() const override { return SectorValido; }

 private:
  void PasoDirige(TPoseMotor* pPose);
  void PasoNavega(TPoseMotor* pPose);
  void LimitesAgua();
};
