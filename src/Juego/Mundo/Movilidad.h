#pragma once
// What the world needs of navigation: the step limits and sector rules of the twelve mobility
// types, the walkability test over a path request's sector conditions, and two overlap tests of
// the sector grids.
#include <cstdint>

#include "Base/Vectores.h"

class CLadoSector;
class CSector;
struct TCondicionesSector;
struct TNodoCamino;

constexpr int32_t NUM_TIPOS_MOVILIDAD = 12;
// A mobility type (0 .. NUM_TIPOS_MOVILIDAD - 1) where a signature must tell it from other integers.
enum TTipoMovilidad : int32_t {};

// Largest rise and drop of a step across a side, and a third value.
struct TParamsMovilidad {
  float fSubida;
  float fBajada;
  float fTercero;
};
// The row of a mobility type 0..11 (callers pass no other).
const TParamsMovilidad* GetParamsMovilidad(int32_t iMovilidad);

// Whether a unit of the mobility type may use the sector: not for a mobility above 11, a null or
// blocked sector, a sector that is not walkable (unless allowed) or outside the map (unless
// allowed); then the conditions, completed with the type's defaults for the bits they do not
// name, and the type's rule of sector kinds.
bool EsSectorTransitable(int32_t iMovilidad, const CSector* pSector, const TCondicionesSector* pCondiciones,
                         bool bPermiteNoTransitable, bool bPermiteFueraMapa);

// The step-height test across side S (of F) into T: the larger of the two cross differences of
// floor heights at the side's ends must lie within the type's rise (or drop, when negative).
bool ChequeaAlturaPaso(int32_t iMovilidad, const CSector* pDe, const CSector* pA, const CLadoSector* pLado);
// The step between two search nodes; the from node's exit side names the side crossed. Steps
// that involve any node other than a sector or auto-transferred sector always pass.
bool PasoTransitable(int32_t iMovilidad, const TNodoCamino* pDe, const TNodoCamino* pA,
                     const TCondicionesSector* pCondiciones, bool bPermiteNoTransitable, bool bPermiteFueraMapa);
// Both are sector nodes and one is a shore while the other is water or underwater.
bool EsPasoOrilla(const TNodoCamino* pDe, const TNodoCamino* pA);
inline bool EsMovilidadAcuatica(int32_t iMovilidad) { return iMovilidad == 4 || iMovilidad == 10 || iMovilidad == 11; }
inline bool EsMovilidadSeis(int32_t iMovilidad) { return iMovilidad == 6; }

// Whether an axis-aligned rectangle and a convex counter-clockwise polygon overlap: a vertex in
// the rectangle, an edge crossing one of its sides, or its minimum corner inside every edge.
bool RectanguloTocaPoligono(const TVector2& vMin, const TVector2& vMax, const TVector2* pPuntos, uint32_t n);

// The edge of the rectangle P1 (minimum) - P2 (maximum) through which the line from O along D
// goes out: 0 y = P1.y, 1 y = P2.y, 2 x = P2.x, 3 x = P1.x; 4 when none.
enum TPasoRejilla : int32_t { PASO_ABAJO = 0, PASO_ARRIBA = 1, PASO_DERECHA = 2, PASO_IZQUIERDA = 3, PASO_FIN = 4 };
int32_t PasoRejilla(const TVector2& p1, const TVector2& p2, const TVector2& o, const TVector2& d);
