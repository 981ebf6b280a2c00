#pragma once
// Alarm zones: spheres the world remembers for a fixed number of ticks around the place where a
// soldier raised the alarm, so that a second alarm inside one adds no other. The world's Init
// makes the manager, its tick ages the zones and its release frees them. Main thread only.
#include <cstdint>

#include "Base/Lista.h"
#include "Base/Vectores.h"

struct TZonaAlarma {
  float m_fX, m_fY, m_fZ;
  int32_t m_iClave;  // the soldiers use the scenario index
  float m_fRadio;
  uint32_t m_uEdad;  // ticks lived
};

class CGestorZonasAlarma {
 public:
  CGestorZonasAlarma() = default;
  ~CGestorZonasAlarma() { Fin(); }
  CGestorZonasAlarma(const CGestorZonasAlarma&) = delete;
  CGestorZonasAlarma& operator=(const CGestorZonasAlarma&) = delete;

  // 1 when initialised already; otherwise empties, reads TICKS_DURACION_ZONA_ALARMA (0 with a
  // warning when missing) and answers 0.
  int32_t Init();
  // False when not initialised or out of memory, and when the list refuses the zone (it is then
  // freed).
  bool AnadeZona(const TVector3& vCentro, int32_t iClave, float fRadio);
  // Some zone of that key holds the point (distance in 3-D at most its radius).
  bool EstaEnZona(const TVector3& vPunto, int32_t iClave) const;
  bool EstaEnZonaUna(const TVector3& vPunto, int32_t iClave, const TZonaAlarma* pZona) const;
  // Ages every zone; one older than the duration is freed.
  void Run();
  void Fin();
  // Before a saved state is read into a new manager.
  void Reinicia();

  uint8_t m_bInicializado = 0;
  uint32_t m_uTicksDuracion = 0;
  CLista<TZonaAlarma*> m_lZonas{EOrigenNodos::Heap};

 private:
  void Vacia();
};
