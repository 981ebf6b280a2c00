#pragma once
// Plane geometry of the view area: cuts of its polygons by boundaries, arcs and sides.
#include <cstdint>

#include "Juego/Percepcion/AreaVista.h"

class CSector;
class CLadoSector;

namespace area_vista {

inline TFronteraVista Opuesta(const TFronteraVista& f) { return {-f.a, -f.b, -f.c, -f.d}; }

TVector2 Avanza(const TVector2& e, uint32_t aAngulo, float fDistancia);
// Whether the point lies across the side from the sector's inside.
bool FueraDeLado(const CSector& s, const CLadoSector& lado, const TVector2& p);
double AreaPlana(const TPoligonoVista& p);
// The part of `entrada` beyond the boundary (bMas) or not beyond it, into `salida` (which may be
// `entrada`). False, leaving `salida` as it was, when the part would need more than 32 vertices.
bool Recorta(const TPoligonoVista& entrada, const TFronteraVista& f, bool bMas, TPoligonoVista& salida);
// 1 when every vertex is beyond the boundary, -1 when none is, 0 when it crosses.
int32_t LadoDe(const TPoligonoVista& p, const TFronteraVista& f);
// The four chords of an arc of the radius round the heading, beyond them away from the eye.
void Arco(const TVector2& e, uint32_t aRumbo, uint32_t aMitad, float fRadio, TFronteraVista aCuerdas[4]);
// A piece is kept only when more than two vertices stand off from the one before by over 1.5.
bool PiezaCuenta(const TPoligonoVista& p);
// The warning of a cut skipped for its size, logged once per process.
void AvisaCorteGrande();

}  // namespace area_vista
