/*
 * Compares places by the map pointer of their sectors and measures the squared 3D distance, which
 * needs no square root, with a far constant for incomparable places.
 */
#include "Juego/Mundo/MismoMapa.h"

#include "Juego/Mundo/Sector.h"

bool MismoMapaSectores(const CSector* a, const CSector* b) { return a && b && a->m_pMapa == b->m_pMapa; }
bool MismoMapaPos(const TDescriptorPos& a, const TDescriptorPos& b) { return MismoMapaSectores(a.pSector, b.pSector); }

float DistanciaCuadradoPos(const TDescriptorPos& a, const TDescriptorPos& b) {
  if (!MismoMapaPos(a, b)) return DISTANCIA_LEJANA;
  const float dx = a.vPos.x - b.vPos.x, dy = a.vPos.y - b.vPos.y, dz = a.vPos.z - b.vPos.z;
  return dx * dx + dy * dy + dz * dz;
}
