#pragma once
// Numeric routines of the world code, in single precision; they allocate nothing.
#include <cstdint>

#include "Base/Vectores.h"

// Real roots of a x^2 + b x + c = 0 that a float can hold: 0, 1 (given in both outputs) or 2
// (r1 <= r2). Uses the cancellation-free form q = -(b + sign(b) sqrt(D)) / 2.
int32_t ResuelveCuadratica(float a, float b, float c, float& r1, float& r2);

// The parameters t in [0, 1] at which p + t d lies on the circle of squared radius `radio2`
// around `centro`: their number (0, 1 or 2). With two roots both outputs hold them in ascending
// order whatever their range.
int32_t InterseccionSegmentoCirculo(const TVector2& p, const TVector2& d, const TVector2& centro, float radio2,
                                    float& t1, float& t2);

// The crossing of the lines through segments a (a0 to a1) and b (b0 to b1), in double precision:
// u is the parameter along a, t along b, and the point is a0 + u (a1 - a0). False with the
// outputs untouched when the lines are parallel or a segment has no length; otherwise the outputs
// are set even when a parameter lies outside [0, 1] (callers clamp or extrapolate), and the
// answer says whether both lie in [0, 1], i.e. the segments meet.
bool CorteSegmentos2D(const TVector2& a0, const TVector2& a1, const TVector2& b0, const TVector2& b1, float& u,
                      float& t, TVector2* pPunto);

// Whether segments a-b and c-d meet, touching and collinear overlap included.
bool SegmentosSeTocan(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d);

// ---- Lines, rays and segments, in single precision ----
// A test that fails returns false; its optional outputs (null allowed) then mean nothing. Exactly
// parallel input fails every crossing test; a second parameter (s) is taken along the larger
// component of the second direction. Vectors named d are directions, not end points.

// Lines a-b and c-d: p = a + t (b - a); s along c-d.
bool InterseccionRectas2D(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d, TVector2* pP,
                          float* pT = nullptr, float* pS = nullptr);
// Segment a-b and the ray from c along d: t in [0, 1] and the ray parameter >= 0.
bool InterseccionSegmentoRayo2D(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d,
                                TVector2* pP);
// Segment a-b and the line through c along d: t in [0, 1] (written out before its range test).
bool InterseccionSegmentos2D(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d, TVector2* pP,
                             float* pT = nullptr, float* pS = nullptr);
// The ray from a along da and the line through c along dc: t >= 0 (written out before its test).
bool InterseccionRayoRecta2D(const TVector2& a, const TVector2& da, const TVector2& c, const TVector2& dc,
                             TVector2* pP, float* pT = nullptr, float* pS = nullptr);
// Segments a-b and c-d: t in [0, 1], then the crossing of the lines is written, then true only
// when s too lies in [0, 1].
bool CruceSegmentos2D(const TVector2& a, const TVector2& b, const TVector2& c, const TVector2& d, TVector2* pP,
                      float* pT = nullptr, float* pS = nullptr);
// The point of segment a-b nearest p (parameter clamped to [0, 1], written to pT), moved by
// fDesplazamiento along the unit left normal of b - a when that is positive. A segment of no
// length gives p itself; a null p, a, b or q does nothing.
void PuntoMasCercanoEnSegmento(const TVector2* p, const TVector2* a, const TVector2* b, TVector2* q,
                               float fDesplazamiento = 0.0f, float* pT = nullptr);
void PuntoMasCercanoEnSegmentoPos(const TVector3* pPos, const TVector2* a, const TVector2* b, TVector2* q,
                                  float fDesplazamiento = 0.0f, float* pT = nullptr);
// From p to segment a-b: the perpendicular distance when the foot lies on it (bEnExtremo 0), else
// to the nearer end (the end before or after, bEnExtremo 1). A segment of no length answers 0 and
// writes nothing.
float DistanciaPuntoSegmento(const TVector2& a, const TVector2& b, const TVector2& p, TVector2* pMasCercano = nullptr,
                             uint8_t* pEnExtremo = nullptr);
// Whether segment a-b comes within r of p (ends strictly); the distance found goes to pDistancia.
// A segment of no length is within, at distance 0.
bool SegmentoEnRadio(const TVector2& a, const TVector2& b, const TVector2& p, float r, float* pDistancia = nullptr);
// From p to the infinite line a-b, and its foot; a line of no length gives 0.
float DistanciaPuntoRecta(const TVector2& a, const TVector2& b, const TVector2& p, TVector2* pPie = nullptr);
float DistanciaCuadradoPuntoRecta(const TVector2& a, const TVector2& b, const TVector2& p, TVector2* pPie = nullptr);
float Distancia2D(const TVector2& a, const TVector2& b);
float DistanciaCuadrado2D(const TVector2& a, const TVector2& b);
// q = o + (r1 + r2) (cos a, sin a) for the binary angle a.
void DesplazaPolar(const TVector2& o, float r1, uint32_t aAngulo, TVector2* pQ, float r2);
