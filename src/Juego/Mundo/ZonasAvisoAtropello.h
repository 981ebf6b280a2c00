#pragma once
// The run-over warning zones of a vehicle: a quadrilateral ahead and one behind, in the vehicle's
// own frame, each with two escape edges (pairs of vertex indices). The collision detector places
// a zone at the vehicle, warns the pedestrians inside and gives each the point of the nearer
// escape edge it can step aside to. The vehicle's motor reads and owns them.
#include <cstdint>

#include "Base/Poligono2D.h"
#include "Base/Vectores.h"

class CMsb;
class CSector;
class CStreamGrabacarga;

class ZonasAvisoAtropello {
 public:
  ZonasAvisoAtropello() = default;
  ~ZonasAvisoAtropello() { Libera(); }
  ZonasAvisoAtropello(const ZonasAvisoAtropello&) = delete;
  ZonasAvisoAtropello& operator=(const ZonasAvisoAtropello&) = delete;

  // From the motor's definition: 0 on success; 1 (everything released) on failure.
  int32_t Init(const CMsb* pNodo);
  void Libera();
  // The zone placed at the position and binary angle (its world polygon).
  const CPoligono2D& ColocaDelante(const TVector3& vPos, uint32_t aAngulo);
  const CPoligono2D& ColocaDetras(const TVector3& vPos, uint32_t aAngulo);
  // The escape point from the zone as placed last, for a unit standing at vPos in its sector.
  void PuntoEscapeDelante(const TVector3& vPos, CSector* pSector, TVector3* pSalida) const;
  void PuntoEscapeDetras(const TVector3& vPos, CSector* pSector, TVector3* pSalida) const;
  // The saved form: the valid byte, then (when valid) the four escape edges with the valid byte
  // again, and the four polygons (front, rear, both placed). Reading refuses polygons other than
  // quadrilaterals and edge vertices outside them. 0, or 1 with everything released.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  CPoligono2D m_ZonaDelante, m_ZonaDetras;
  CPoligono2D m_ZonaDelanteMundo, m_ZonaDetrasMundo;
  TVectorI2 m_aAristasEscape[4] = {};
  uint8_t m_bValido = 0;

 private:
  int32_t Falla(bool bGraba);
  void PuntoEscape(const CPoligono2D& zona, int32_t iPrimera, const TVector3& vPos, CSector* pSector,
                   TVector3* pSalida) const;
};

// The polygon rotated by the binary angle and placed at the position (x' = c x + s y + px,
// y' = s x - c y + py), with the deterministic sine and cosine.
void ColocaPoligono(const CPoligono2D& origen, CPoligono2D& destino, const TVector2& vPos, uint32_t aAngulo);
