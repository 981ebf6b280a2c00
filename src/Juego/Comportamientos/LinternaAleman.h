#pragma once
// The sway of a German soldier's lamp beam: a slow sum of cosines of a phase that grows by 0.1
// each tick tilts the beam down and swings it around the unit's facing.
#include <cstdint>

#include "Base/Vectores.h"

struct THazLinterna {
  TVector3 vFuente;    // the lamp, 40 above the unit
  TVector3 vObjetivo;  // where the beam lands, at the unit's height
  double dInclinacion = 0.0;  // degrees, below the horizon when negative
  double dAlcance = 0.0;
};

// Advances the phase one tick and aims the beam from a unit at vPos facing aAngulo.
THazLinterna AvanzaHazLinterna(float& fFase, const TVector3& vPos, uint32_t aAngulo);
