#pragma once
// What lies within reach in front of a unit, for the world's front queries (units, low fences and
// facades an interface picker offers): the front zone of a position and facing, a segment's reach
// test against it, the fence height test, and the approach records of a fence and of a facade.
// Main thread only.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class Fachada;
struct TAproximacion;

// Near the unit the wedge of +-60 degrees round its facing; farther out the band between the lines
// through P3 along a + 20 degrees and through P4 along a - 20 degrees.
struct TZonaFrontal {
  TVector2 n1, n2, n3, n4;  // left normals of a + 20, a - 20, a + 60 and a - 60 degrees
  TVector2 P3, P4;          // 20 from the unit along a + 60 and a - 60 degrees
};

TZonaFrontal ZonaFrontal(const TVector3& vPos, uint32_t aAngulo);
bool EnZonaFrontal(const TVector3& vPos, const TVector3& vPunto, const TZonaFrontal& z);
// Whether the segment A-B (in plan) lies within the reach in front of the unit at vPos.
bool SegmentoAlAlcance(const TVector3& vPos, const TVector3& a, const TVector3& b, float fAlcance,
                       const TZonaFrontal& z);
// The same on a low fence's two ends (false for a unit without a fence record), on a facade's base.
bool VallaAlAlcance(const TVector3& vPos, const CBicho* pValla, float fAlcance, const TZonaFrontal& z);
bool FachadaAlAlcance(const TVector3& vPos, const Fachada* pFachada, float fAlcance, const TZonaFrontal& z);
// The unit stands within 10 of the fence unit's height.
bool AlturaDeValla(const TVector3& vPos, const CBicho* pValla);
// The approach record of a fence: its standing positions fDistancia from it on the sides it may
// be jumped towards (each with its sector). False without a fence record.
bool AproximacionAValla(const TVector3& vPos, CBicho* pValla, float fDistancia, TAproximacion& a);
// The approach record of a facade: the chosen standing position of the fence on its top nearest
// the unit (slot 0) and the climbing position at its base (slot 1), fSeparacion off the wall.
bool AproximacionAFachada(const TVector3& vPos, float fDistancia, float fSeparacion, Fachada* pFachada,
                          TAproximacion& a);
