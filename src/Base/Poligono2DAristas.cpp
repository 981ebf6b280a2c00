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

bool CPoligono2DAristas::Solapa(const CPoligono2DAristas& a, const CPoligono2DAristas& b) {
  if (a.m_uNumPuntos == 0 || b.m_uNumPuntos == 0) return false;
  auto algunVerticeDentro = [](const CPoligono2DAristas& de, const CPoligono2DAristas& en) {
    for (uint32_t i = 0; i < de.m_uNumPuntos; ++i)
      if (en.PuntoDentro({de[i].x, de[i].y})) return true;
    return false;
  };
  if (algunVerticeDentro(a, b) || algunVerticeDentro(b, a)) return true;
  // Separated when every vertex of one lies off the inner side of some edge of the other.
  auto separa = [](const CPoligono2DAristas& aristas, const CPoligono2DAristas& vertices) {
    for (uint32_t e = 0; e < aristas.m_uNumPuntos; ++e) {
      bool algunoDentro = false;
      for (uint32_t i = 0; i < vertices.m_uNumPuntos && !algunoDentro; ++i)
        algunoDentro = aristas.ValorArista(e, {vertices[i].x, vertices[i].y}) > 0.0f;
      if (!algunoDentro) return true;
    }
    return false;
  };
  return !separa(b, a) && !separa(a, b);
}
