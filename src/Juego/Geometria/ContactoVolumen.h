#pragma once
// Where a unit meets a collision volume and how it walks round one: the contact points the
// motors stand a unit at (in the volume's own frame, facing the volume), and the detour points of
// the pedestrian motor. Nothing here allocates; angles are binary (a full turn is 2^32).
#include <cstdint>

#include "Base/Vectores.h"

class CSector;
class CVolumenColision;
class Poligono;

// Cylinder: the direction (z ignored) normalised times R + margin, facing the centre. Polygon:
// PuntoContactoPoligono of the direction taken as a point of the frame. Other kinds: zero, 0.
void PuntoContactoVolumen(const CVolumenColision& v, const TVector3& vDireccion, TVector3& vPunto, uint32_t& aAngulo,
                          float fMargen);
// The direction of the angle, then PuntoContactoDireccion.
void PuntoContactoAngulo(const CVolumenColision& v, uint32_t aDireccion, TVector3& vPunto, uint32_t& aAngulo,
                         float fMargen);
// Cylinder as above. Polygon: where the ray from the origin along the direction leaves the
// outline (clamped to the edge's ends), plus margin along it. The angle faces back (+ half turn).
void PuntoContactoDireccion(const CVolumenColision& v, const TVector2& vDireccion, TVector3& vPunto,
                            uint32_t& aAngulo, float fMargen);
// The outline's nearest point to p (volume frame), moved margin out of it; the angle faces the
// volume (towards the nearest vertex, or the edge's inward normal).
void PuntoContactoPoligono(const TVector2& p, TVector3& vPunto, const Poligono& v, uint32_t& aAngulo, float fMargen);

// P's projection on the line Q + s D; false unless 0 < s < 1. Otherwise the points P +- w u (u
// from P to its projection, or D's unit perpendicular when P is on the line), at P's height.
bool PuntosLaterales(const TVector3& P, float w, const TVector3& Q, const TVector3& D, TVector3 (&aPuntos)[2]);
// The two lateral points kept inside P's sector; the chosen one replaces the goal. False (the
// goal unchanged) when P does not project inside the segment.
bool PuntoDeRodeo(const CSector* pSector, const TVector3& P, float w, const TVector3& Q, const TVector3& D,
                  TVector3& vObjetivo);
// The way round a placed polygon from its vertex range [iPrimero, iUltimo], staying in the
// sector; false when neither way does.
bool RodeaPoligono(const CSector* pSector, const Poligono& v, const TVector3& vPos, uint32_t aAngulo,
                   const TVector3& vPuntoLinea, const TVector3& vDirLinea, TVector3& vSalida, int32_t iPrimero,
                   int32_t iUltimo);
