#include "Juego/Unidades/CunaAngular.h"

#include "Base/MatematicaDet.h"

namespace {
float Cruz(const TVector2& a, const TVector2& b) { return a.x * b.y - a.y * b.x; }

// Binary angle read as signed, times single-precision pi over 2^31.
TVector2 Rayo(uint32_t a) {
  const double r = static_cast<double>(static_cast<int32_t>(a)) * 1.4629181e-9;
  return {static_cast<float>(det::cos(r)), static_cast<float>(det::sin(r))};
}
}  // namespace

bool CCunaAngular::DefinePorAngulos(const TVector2& vApice, uint32_t aAnguloB, uint32_t aAnguloA, bool bConAngulos) {
  m_vApice = vApice;
  m_vRayoA = Rayo(aAnguloA);
  m_vRayoB = Rayo(aAnguloB);
  m_aAnguloA = bConAngulos ? aAnguloA : 0;
  m_aAnguloB = bConAngulos ? aAnguloB : 0;
  m_bValida = Cruz(m_vRayoA, m_vRayoB) >= 0.0f ? 1 : 0;
  return m_bValida != 0;
}

int32_t CCunaAngular::ClasificaDireccion(const TVector2& d) const {
  const bool bTrasA = Cruz(m_vRayoA, d) >= 0.0f, bAntesB = Cruz(d, m_vRayoB) >= 0.0f;
  if (bTrasA) return bAntesB ? CUNA_DENTRO : CUNA_TRAS_B;
  return bAntesB ? CUNA_TRAS_A : CUNA_DETRAS;
}

int32_t CCunaAngular::ClasificaPunto(const TVector2& p) const {
  const TVector2 d{p.x - m_vApice.x, p.y - m_vApice.y};
  if (d.x == 0.0f && d.y == 0.0f) return CUNA_DETRAS;
  return ClasificaDireccion(d);
}
