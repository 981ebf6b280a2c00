#pragma once
// The visual half of an explosion: debris, splash, flash, scorch mark and smoke column by the
// ground of the sector, and the blast of a queued grenade whose fuse ran out.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;

constexpr int32_t NUM_TIPOS_EFECTO_EXPLOSION = 8;

// Whether the effect kind leaves a scorch mark and raises a smoke column; both false off the table.
bool EfectoExplosionChamusca(int32_t iTipo);
bool EfectoExplosionHumea(int32_t iTipo);
// Nothing for a kind off the table or without sector; without a scene, only the smoke (logged).
void CreaEfectosExplosion(const TVector3& vPos, CSector* pSector, int32_t iTipoEfecto);
