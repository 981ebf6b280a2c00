#pragma once
// The developers' water test textures: page i of a loaded water store is replaced by
// Data\Temporales\TexturaPruebas\Agua_%02d.BMP under the install folder when that picture is an
// 8-bit 256 x 256 one; other pictures and missing files leave the page as it was. Main thread only.
#include <cstdint>

class GMA;

// The number of pages replaced (0 for a store not loaded or without pages).
int32_t CargaTexturasAguaPrueba(GMA* pAgua);
