// Inside-or-on-boundary test by quadrant winding.
#include "Base/Poligono2D.h"

namespace {

constexpr int DIAGONAL = 2;  // a step across the point: its sign comes from the cross product

// Winding step from the previous vertex's quadrant (row) to the vertex's (column).
constexpr int PASO[4][4] = {
    {0, 1, -1, DIAGONAL},
    {-1, 0, DIAGONAL, 1},
    {1, DIAGONAL, 0, -1},
    {DIAGONAL, -1, 1, 0},
};

int Cuadrante(const TVector2& d) { return 2 * (d.y < 0.0f) + (d.x < 0.0f); }

}  // namespace

bool CPoligono2D::PuntoDentroOBorde(const TVector2& punto) const {
  const uint32_t n = m_uNumPuntos;
  if (n == 0) return false;
  TVector2 previo{m_pPuntos[n - 1].x - punto.x, m_pPuntos[n - 1].y - punto.y};
  if (previo.x == 0.0f && previo.y == 0.0f) return true;
  int cuadPrevio = Cuadrante(previo);
  int suma = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 d{m_pPuntos[i].x - punto.x, m_pPuntos[i].y - punto.y};
    if (d.x == 0.0f && d.y == 0.0f) return true;
    const int cuad = Cuadrante(d);
    if (cuad != cuadPrevio) {
      if ((d.y == previo.y && d.y == 0.0f) || (d.x == previo.x && d.x == 0.0f)) return true;
      const int paso = PASO[cuadPrevio][cuad];
      if (paso == DIAGONAL) {
        const float a = d.y * previo.x;
        const float b = d.x * previo.y;
        if (a == b) return true;
        suma += a > b ? 2 : -2;
      } else {
        suma += paso;
      }
    }
    previo = d;
    cuadPrevio = cuad;
  }
  return suma != 0 && suma % 4 == 0;
}
