#pragma once
// The texture test mode: every texture and palette of the 3D rasterisers replaced by a black and
// white checkerboard whose squares grow with the mode (1 to 5; 0 off). Main thread only.
#include <cstdint>

class GEPaleta;
struct GEMaterial;

void InitTexturaDepuracion();
void LiberaTexturaDepuracion();
// The developer hot key: off -> 1 -> ... -> 5 -> off.
void AvanzaTexturaDepuracion();
void ApagaTexturaDepuracion();
int32_t GetModoTexturaDepuracion();
// Side of the checker squares in texels: 2^(mode - 1).
int32_t GetTamCuadroDepuracion();
// The texels to use: the caller's own while the mode is off.
const uint8_t* GetTexturaDepuracion(const GEMaterial* pMaterial, const uint8_t* pTexels);
GEPaleta* GetPaletaDepuracion(GEPaleta* pPaleta);
