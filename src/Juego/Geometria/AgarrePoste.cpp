/*
 * Finds the point where a unit takes hold of a pole, from the pole's cable or, without one, from
 * its facing. The 2D point is then placed in a sector by walking from the pole's own sector, which
 * gives its height. The output is written on success alone.
 */
#include "Juego/Geometria/AgarrePoste.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/InfoPoste.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

bool PosAgarrePoste(const CBicho* pPoste, TDescriptorPos* pPos) {
  const TInfoPoste* i = InfoPosteDe(pPoste);
  if (!i || !pPos) return false;
  const TVector3& c = pPoste->m_Pos.vPos;
  TVector2 g;
  const CCable* pCable = i->pCable;
  if (pCable && pCable->GetNumNodos() > 0) {
    // The cable's first-to-last segment against the circle of the grab radius.
    const CCable::TNodo &a = pCable->GetNodo(0), &b = pCable->GetNodo(pCable->GetNumNodos() - 1);
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, fx = double(a.x) - c.x, fy = double(a.y) - c.y;
    // Puts the point a + t(b - a) into the circle's equation. With the pole and first node at (0,
    // 0) and the last at (100, 0), A = 10000, B = 0, C = -324, so t is -0.18 or 0.18.
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy),
                 C = fx * fx + fy * fy - double(RADIO_AGARRE_POSTE) * RADIO_AGARRE_POSTE;
    const double disc = B * B - 4 * A * C;
    // A is 0 when both end nodes coincide, as with a single node, and would divide by zero below;
    // a negative disc means the line passes outside the circle.
    if (!(A > 0) || disc < 0) return false;
    const double r = std::sqrt(disc), t1 = (-B - r) / (2 * A), t2 = (-B + r) / (2 * A);
    // The crossing nearer the first node wins if it lies on the segment; in the example t1 = -0.18
    // does not, so t2 gives (18, 0).
    const double t = t1 >= 0 && t1 <= 1 ? t1 : t2;
    g = {float(a.x + t * dx), float(a.y + t * dy)};
  } else {
    const TVector2 h = det::heading_vector(pPoste->m_aAngulo);
    // A pole at (100, 50) with heading vector (1, 0) is grabbed at (82, 50).
    g = {c.x - RADIO_AGARRE_POSTE * h.x, c.y - RADIO_AGARRE_POSTE * h.y};
  }
  CSector* s = pPoste->m_Pos.pSector ? BuscaSectorRecorriendo({c.x, c.y}, g, pPoste->m_Pos.pSector) : nullptr;
  if (!s) return false;
  *pPos = {{g.x, g.y, s->GetAltura(g.x, g.y)}, s};
  return true;
}
