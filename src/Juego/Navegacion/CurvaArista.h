#pragma once
// Walking a route edge's curve: the curve of an edge, its point, sector and heading at a
// parameter, the advance of a parameter by a chord of a given length (passing onto the next edge
// when it runs off the end), and the nearest edge to a place.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Navegacion/CurvaHermite.h"

class CGrafoRuta;
class CSector;
struct TAristaRuta;

// The edge's cubic: from its first node's x, y with tangent R1 to its second's with R4. False when
// a node is missing (the curve is left undefined).
bool DefineArista(const TAristaRuta& arista, CCurvaHermite& curva, float fDensidad = 1.0f);
// Arc length by chords at parameter steps of fIncremento; the largest float without both nodes or
// with a step that is not positive.
float LongitudArista(const TAristaRuta& arista, float fIncremento = 0.0001f);

// The parameter after advancing by a chord of length fVel (forward: increasing parameter). Off the
// end it goes on along the next edge (entered at its first node when bSigDesdeNodo0) scaled by the
// two edges' lengths, or stops at the end. Does nothing (false) unless the edge exists, the
// parameter is in [0, 1], the speed and the angular limit are above 0. The search stops after
// ITERACIONES_MAX tries with the candidate nearest the chord; the count of the last search is kept in
// g_nIteracionesAvance.
struct TAvanceArista {
  bool bPasaSiguiente = false;
  float fIncremento = 0.0f;
};
inline constexpr int32_t ITERACIONES_MAX = 64;
extern int32_t g_nIteracionesAvance;
bool AvanzaEnArista(const TAristaRuta* pArista, const TAristaRuta* pSiguiente, bool bSigDesdeNodo0, bool bAdelante,
                    float fVel, float fLimiteGrados, float* pParam, TAvanceArista* pAvance);

// The point of the edge at the parameter with the floor height of its sector (found walking from the
// sector under the first node) and the heading of the tangent (reversed when bSentido is 0). 0, or 1
// when a node or the sector is missing.
int32_t PuntoEnArista(const TAristaRuta* pArista, float fParam, uint8_t bSentido, TVector3* pPos, CSector** ppSector,
                      uint32_t* pRumbo);

// The edge of the graph whose curve (sampled every 0.01) passes nearest the position in x, y; the
// sample's parameter; sentido 1 when the heading is within 90 degrees of the curve's there. Filter 0
// takes every edge, 1 skips manoeuvre edges, 2 skips them unless their component is iClave. 0, or 1
// when there is none.
int32_t BuscaAristaCercana(const TVector3& vPos, uint32_t aRumbo, CGrafoRuta* pGrafo, TAristaRuta** ppArista,
                           float* pParam, uint8_t* pSentido, int32_t iFiltro, int32_t iClave);
