#pragma once
// A bullet of the world's bullet list, as the world's tick sees it: placed at its impact point,
// run once per tick, tested against the units of the CHOC list on its first tick after launch,
// and deleted by the world once finished.
// STAND-IN(subsystem 18): the base's fields and operations the world uses; the three bullet
// classes derive from it.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;
class CStreamGrabacarga;
class IBicho;

class CBala {
 public:
  virtual ~CBala() = default;

  virtual void Run() { ++m_iTicksDesdeLanzamiento; }
  // Whether the bullet may hit a unit of that unit's current side.
  virtual bool PuedeImpactarA(IBicho* /*pBicho*/) { return false; }
  virtual void Impacta(IBicho* /*pBicho*/) { m_bHaImpactado = 1; }
  virtual float GetRadio() const { return 10.0f; }
  virtual float GetAltura() const { return 15.0f; }
  // The shooter's side: 0 allied, 1 German, 2 neutral.
  virtual int32_t GetBando() const { return 2; }
  virtual int32_t grabacarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 0; }

  uint8_t m_bActiva = 0;
  IBicho* m_pTirador = nullptr;
  TVector3 m_vPos = {0.0f, 0.0f, 0.0f};
  CSector* m_pSector = nullptr;
  uint8_t m_bVolando = 0;
  uint8_t m_bTerminada = 1;
  int32_t m_iTicksDesdeLanzamiento = 0;  // 1 on the tick the units are tested
  uint8_t m_bTestImpacto = 0;
  uint8_t m_bHaImpactado = 0;
};
