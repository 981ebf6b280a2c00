/*
 * Turns a phase kept by the caller into one tick's beam: tilt, reach, then landing point.
 */
#include "Juego/Comportamientos/LinternaAleman.h"

#include <numbers>

#include "Base/MatematicaDet.h"

THazLinterna AvanzaHazLinterna(float& fFase, const TVector3& vPos, uint32_t aAngulo) {
  fFase += 0.1f;
  const double t = fFase;
  THazLinterna h;
  h.dInclinacion = 0.8 * det::cos(3.6 * t + 0.4487986) + 2 * det::cos(0.3 * t + 0.628318) + 4 * det::cos(0.8 * t) - 30;
  // The cosines add at most 6.8 either way, so the tilt stays between -36.8 and -23.2 degrees and
  // the tangent is never 0. At -30 the reach is about 121.
  h.dAlcance = -70.0 / det::tan(h.dInclinacion * std::numbers::pi / 180.0);
  const double dGiro = 6 * det::cos(0.9 * t + 0.5235984) + 7 * det::cos(0.7 * t);
  const uint32_t aHaz = aAngulo + det::angle_from_degrees(dGiro);
  const double dRad = double(aHaz) * std::numbers::pi / 2147483648.0;
  h.vFuente = {vPos.x, vPos.y, vPos.z + 40.0f};
  h.vObjetivo = {float(vPos.x + h.dAlcance * det::cos(dRad)), float(vPos.y + h.dAlcance * det::sin(dRad)), vPos.z};
  return h;
}
