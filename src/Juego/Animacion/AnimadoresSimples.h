#pragma once
// The small animators: AnimadorSimple (props that play one sequence over and over) and the
// vehicle and static-gun animators, which keep an idle sequence ("QUIETO") advanced by the
// distance moved and play free sequences at a given speed. The variants differ only in the
// filter their definitions name.
#include <cstdint>

#include "Juego/Unidades/FamiliasBase.h"

class AnimadorSimple final : public Animador {
 public:
  ~AnimadorSimple() override { AnimadorSimple::Libera(); }
  int32_t Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada) override;
  void Libera() override;
  void SetSecLibre(int32_t iSecuencia, float fInicio, float fFramesPorTick) override;
  void QuitaSecLibre() override;
  void Run() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iSecuenciaSimple = -1;
  float m_fInicio = -1.0f;
  float m_fFramesPorTick = 0;

 protected:
  void ActualizaVisible(CSector* pSector, int32_t aAngulo, float x, float y, float z, const char* szToken) override;
};

// The idle-and-free-sequence machinery of vehicles and static guns.
class AnimadorReposo : public Animador {
 public:
  int32_t Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada) override;
  void SetSecLibre(int32_t iSecuencia, float fInicio, float fVelocidad) override;
  void SetVelocidadSecLibre(float fVelocidad) override;
  void QuitaSecLibre() override;
  void Run() override;
  // The base record alone. A loaded controller that plays the idle sequence goes on from its
  // saved frame instead of starting the cycle again.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = 1;  // 0 a free sequence plays, 1 idle
  int32_t m_iSecuenciaLibre = -1;
  float m_fInicioLibre = -1.0f;
  float m_fVelocidad = 0;
  bool m_bEmpezado = false;
};

class AnimadorVehiculo : public AnimadorReposo {
 public:
  bool DebugInfo(DebugTraceList* pTraza) override;
};
class AnimadorVehiculoWillis : public AnimadorVehiculo {
 public:
  bool DebugInfo(DebugTraceList* pTraza) override;
};
class AnimadorVehiculoCamion : public AnimadorVehiculoWillis {};
class AnimadorVehiculoTanque : public AnimadorVehiculo {};

class AnimadorArmaEstatica : public AnimadorReposo {
 public:
  bool DebugInfo(DebugTraceList* pTraza) override;
};
class AnimadorArmaEstaticaCanion : public AnimadorArmaEstatica {};
