/*
 * Answers questions about a scenario from its fields: whether it can rotate, which pre-drawn view
 * suits a rotation and which outline belongs to a view. View rotations are stored as 32-bit binary
 * angles and converted to degrees before they are compared with the caller's.
 */
#include "Juego/GestorVentanas/IEscenario.h"

#include <cmath>

#include "EngineGrafico/Fondo3D.h"

namespace {
constexpr double kGradosPorUnidad = 360.0 / 4294967296.0;
double Grados(uint32_t u) { return double(u) * kGradosPorUnidad; }
// Difference of two rotations in degrees, brought into [0, 180].
double Distancia(double a, double b) {
  // Takes the shorter way round: 350 and 10 differ by 340, which becomes 20.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}
}  // namespace

bool IEscenario::PuedeGirar() const { return m_iTipo == TIPO_3D && m_bFondoCargado && TienePivote(); }

int32_t IEscenario::GetCamaraDeRotacion(float fRotacion) const {
  if (m_iTipo != TIPO_2D || !m_pFondo) return -1;
  // The two fmod calls bring a negative rotation into range before the truncation: -90 becomes
  // 270.
  const int32_t r = int32_t(std::fmod(std::fmod(double(fRotacion), 360.0) + 360.0, 360.0));
  for (uint32_t i = 0; i < m_pFondo->m_uNumVistas; ++i) {
    const GEVistaFondo* v = m_pFondo->GetCamara(i);
    if (v && int32_t(Grados(v->m_uRotacion)) == r) return int32_t(i);
  }
  return -1;
}

int32_t IEscenario::CamaraMasCercana(float fRotacion) const {
  if (m_iTipo != TIPO_2D || !m_pFondo) return -1;
  int32_t mejor = -1;
  double dMejor = 1e9;
  // The separate last view is not one of the enabled ones.
  const uint32_t n = m_pFondo->m_uNumVistas - (m_pFondo->m_bUltimaVistaEspecial && m_pFondo->m_uNumVistas ? 1 : 0);
  for (uint32_t i = 0; i < n; ++i) {
    const GEVistaFondo* v = m_pFondo->GetCamara(i);
    if (!v) continue;
    const double d = Distancia(Grados(v->m_uRotacion), double(fRotacion));
    // The strict comparison keeps the lowest index when two views are equally near.
    if (d < dMejor) dMejor = d, mejor = int32_t(i);
  }
  return mejor;
}

const CPoligono2D* IEscenario::BuscaContorno(int32_t iVista) const {
  const CPoligono2D* p = nullptr;
  for (const TContornoEscenario& c : m_aContornos)
    if (c.iVista == iVista) p = c.pPoligono;
  return p;
}
