#include "Juego/Mundo/VolumenColision.h"

#include <cstddef>

#include "Base/MatematicaDet.h"

namespace {

float Distancia2(float ax, float ay, float bx, float by) { return (ax - bx) * (ax - bx) + (ay - by) * (ay - by); }

// Squared distance from p to the segment a..b.
float Distancia2Segmento(const TVector2& p, const TVector2& a, const TVector2& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float l2 = dx * dx + dy * dy;
  float t = l2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0f;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return Distancia2(p.x, p.y, a.x + t * dx, a.y + t * dy);
}

bool PoligonoTocaCirculo(const std::vector<TVector2>& puntos, const TVector2& c, float r) {
  const size_t n = puntos.size();
  if (n == 0) return false;
  bool bDentro = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const TVector2& a = puntos[i];
    const TVector2& b = puntos[j];
    if (Distancia2Segmento(c, a, b) <= r * r) return true;
    if ((a.y > c.y) != (b.y > c.y) && c.x < (b.x - a.x) * (c.y - a.y) / (b.y - a.y) + a.x) bDentro = !bDentro;
  }
  return bDentro;
}

}  // namespace

bool CirculoTocaVolumen(const TVector3& vCentro, float fRadio, const CVolumenColision& volumen, const TVector3& vPos,
                        uint32_t aAngulo) {
  switch (volumen.m_eTipo) {
    case CVolumenColision::Cilindro: {
      const float r = fRadio + volumen.m_fRadio;
      return Distancia2(vCentro.x, vCentro.y, vPos.x, vPos.y) <= r * r;
    }
    case CVolumenColision::Punto:
      return Distancia2(vCentro.x, vCentro.y, vPos.x, vPos.y) <= fRadio * fRadio;
    case CVolumenColision::Poligono: {
      const double a = det::radians_from_angle(aAngulo);
      const float c = static_cast<float>(det::cos(a)), s = static_cast<float>(det::sin(a));
      std::vector<TVector2> puntos;
      puntos.reserve(volumen.m_aPuntos.size());
      for (const TVector2& p : volumen.m_aPuntos) puntos.push_back({vPos.x + p.x * c - p.y * s, vPos.y + p.x * s + p.y * c});
      return PoligonoTocaCirculo(puntos, {vCentro.x, vCentro.y}, fRadio);
    }
    default:
      return false;
  }
}
