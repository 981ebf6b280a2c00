#include <algorithm>
#include <cmath>
#include <new>

#include "Base/Poligono2D.h"
#include "Base/Poligono2D_local.h"

int CPoligono2DAristas::SetNumPuntos(uint32_t n) {
  if (n == m_uNumPuntos) return m_uNumPuntos ? 0 : 1;
  Libera();
  if (n == 0) return 1;
  m_pAristas.reset(new (std::nothrow) TArista[n]);
  if (!m_pAristas) return 1;
  m_uNumPuntos = n;
  return 0;
}

void CPoligono2DAristas::Libera() {
  m_pAristas.reset();
  m_uNumPuntos = 0;
}

namespace {
void Linea(CPoligono2DAristas::TArista& desde, const CPoligono2DAristas::TArista& hasta) {
  desde.a = hasta.y - desde.y;
  desde.b = desde.x - hasta.x;
  desde.c = -(desde.a * desde.x + desde.b * desde.y);
}
bool MismoPunto(const CPoligono2DAristas::TArista& p, const CPoligono2DAristas::TArista& q) {
  return p.x == q.x && p.y == q.y;
}
}  // namespace

void CPoligono2DAristas::CalculaAristas() {
  if (m_uNumPuntos == 0) return;
  TArista* r = m_pAristas.get();
  uint32_t kept = 1;
  for (uint32_t i = 1; i < m_uNumPuntos; ++i) {
    if (MismoPunto(r[i], r[kept - 1])) continue;
    r[kept].x = r[i].x;
    r[kept].y = r[i].y;
    Linea(r[kept - 1], r[kept]);
    ++kept;
  }
  if (kept > 1 && MismoPunto(r[kept - 1], r[0])) --kept;  // a repeated closing point
  Linea(r[kept - 1], r[0]);
  if (kept < 3) {
    Libera();
    return;
  }
  m_uNumPuntos = kept;
}

bool CPoligono2DAristas::PuntoDentro(const TVector2& p) const {
  const TArista* r = m_pAristas.get();
  return poligono_detail::DentroParImpar(
      m_uNumPuntos, p, [r](uint32_t i) { return TVector2{r[i].x, r[i].y}; },
      [r](uint32_t i, float y) { return -(r[i].b * y + r[i].c) / r[i].a; });
}

namespace {

struct TCaja {
  float x0, y0, x1, y1;
};

TCaja Caja(const CPoligono2DAristas& p) {
  TCaja c{p[0].x, p[0].y, p[0].x, p[0].y};
  for (uint32_t i = 1; i < p.GetNumPuntos(); ++i) {
    c.x0 = std::min(c.x0, p[i].x), c.x1 = std::max(c.x1, p[i].x);
    c.y0 = std::min(c.y0, p[i].y), c.y1 = std::max(c.y1, p[i].y);
  }
  return c;
}

// Apart by more than rounding can bridge: no vertex of either can then pass the other's
// even-odd test, whatever the outlines' shapes.
bool CajasSeparadas(const TCaja& a, const TCaja& b) {
  const float g = std::max(std::max(std::max(-a.x0, a.x1), std::max(-a.y0, a.y1)),
                           std::max(std::max(-b.x0, b.x1), std::max(-b.y0, b.y1)));
  const float m = 1e-3f + 1e-5f * std::fabs(g);
  // Bitwise: the four tests are unpredictable on scattered pairs, so none branches.
  return (a.x1 + m < b.x0) | (b.x1 + m < a.x0) | (a.y1 + m < b.y0) | (b.y1 + m < a.y0);
}

// Separated when every vertex lies off the inner side of one of the edges.
bool Separa(const CPoligono2DAristas& aristas, const CPoligono2DAristas& vertices) {
  for (uint32_t e = 0; e < aristas.GetNumPuntos(); ++e) {
    bool algunoDentro = false;
    for (uint32_t i = 0; i < vertices.GetNumPuntos() && !algunoDentro; ++i)
      algunoDentro = aristas.ValorArista(e, {vertices[i].x, vertices[i].y}) > 0.0f;
    if (!algunoDentro) return true;
  }
  return false;
}

bool AlgunVerticeDentro(const CPoligono2DAristas& de, const CPoligono2DAristas& en) {
  for (uint32_t i = 0; i < de.GetNumPuntos(); ++i)
    if (en.PuntoDentro({de[i].x, de[i].y})) return true;
  return false;
}

}  // namespace

bool CPoligono2DAristas::Solapa(const CPoligono2DAristas& a, const CPoligono2DAristas& b) {
  if (a.m_uNumPuntos == 0 || b.m_uNumPuntos == 0) return false;
  // Far apart (the common case) no vertex test can succeed: only the edge test decides, and
  // without the even-odd walks.
  if (CajasSeparadas(Caja(a), Caja(b))) return !Separa(b, a) && !Separa(a, b);
  if (AlgunVerticeDentro(a, b) || AlgunVerticeDentro(b, a)) return true;
  return !Separa(b, a) && !Separa(a, b);
}
