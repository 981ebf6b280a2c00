#pragma once
// The turret controller of a driven enemy vehicle: it orders the vehicle's turret with
// MSG_PILOTO_GIRA_TORRETA (an angle relative to the hull), learns that the turn ended from the
// turret manager the vehicle publishes, and can point the driver's sight along the turret while it
// turns. Main thread only, inside the driver's tick.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CStreamGrabacarga;
class GestorGiros;
struct TInfoVehiculo;

class CVigiladorTorreta {
 public:
  enum TEstado : int32_t { ST_CUMPLIDO = 1, ST_FALLADO = 2, ST_EJECUTANDO = 3 };
  enum TOrden : int32_t { OR_NINGUNA = 0, OR_ANGULO = 1, OR_PUNTO = 3, OR_BICHO = 4, OR_RECORDADO = 5 };
  static constexpr float VELOCIDAD_GIRO = 5.0f;
  // 7 degrees as a binary angle: the aim test's bound, exclusive.
  static constexpr int32_t TOLERANCIA_APUNTADO = 83513252;

  void Init();
  void Liga(CBicho* pVehiculo, CBicho* pVigilante);
  void Desliga();
  void GiraLocal(uint32_t aAngulo, bool bCabeza);
  void GiraMundo(uint32_t aAngulo, bool bCabeza);
  void ApuntaAPunto(const TVector3& vPunto, bool bCabeza);
  void ApuntaABicho(const CBicho* pBicho, bool bCabeza);
  void RecuerdaAngulo();
  void RestauraAngulo();
  void Run();
  void Para();
  // Whether the turret points within 7 degrees of the unit (exclusive).
  bool EstaApuntando(const CBicho* pBicho) const;
  // The turret's angle relative to the hull; 0 without a turret manager.
  uint32_t AnguloTorreta() const;
  // The vehicle's published turret manager, or null.
  const GestorGiros* Torreta() const;
  int32_t GetEstado() const { return m_eEstado; }
  CBicho* GetVehiculo() const { return m_pVehiculo; }

  // Initialised byte; when set busy, head-follow, status, order, vehicle and watcher, the
  // remembered angle and flag. A status or order out of range is refused. 0, or 1.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  uint8_t m_bCabeza = 1;
  int32_t m_iOcupado = 0;
  int32_t m_eEstado = 0;
  int32_t m_eOrden = OR_NINGUNA;
  CBicho* m_pVehiculo = nullptr;
  CBicho* m_pVigilante = nullptr;
  uint32_t m_aRecordado = 0;
  uint8_t m_bRecordado = 0;

 private:
  void Ordena(uint32_t aRelativo, int32_t eOrden, bool bCabeza);
  uint32_t RelativoAPunto(const TVector3& vPunto) const;
};

// The vehicle's published record (TInfoVehiculo) when it publishes one.
const TInfoVehiculo* InfoVehiculoDe(const CBicho* pVehiculo);
// Its firing flag: a shot in progress.
bool VehiculoDisparando(const CBicho* pVehiculo);
