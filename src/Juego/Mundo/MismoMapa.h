#pragma once
// Whether two places lie on one sector map, and their squared distance. Places that cannot be
// compared (a sector missing, different sector maps) are the far value 1e8 apart. Inline: the
// units' nearness tests call these for every pair they look at.
#include "Base/Distancias.h"
#include "Juego/Mundo/Sector.h"
#include "Utils/ServiciosGrabacarga.h"

constexpr float DISTANCIA_LEJANA = 1e8f;

inline bool MismoMapaSectores(const CSector* a, const CSector* b) { return a && b && a->m_pMapa == b->m_pMapa; }
inline bool MismoMapaPos(const TDescriptorPos& a, const TDescriptorPos& b) {
  return MismoMapaSectores(a.pSector, b.pSector);
}
inline float DistanciaCuadradoPos(const TDescriptorPos& a, const TDescriptorPos& b) {
  if (!MismoMapaPos(a, b)) return DISTANCIA_LEJANA;
  return Distancia2(a.vPos, b.vPos);
}
