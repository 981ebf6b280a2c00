/*
 * Keeps one entity with a light visual in step with a light's origin, target and width. SetEscena
 * comes first, then Crea; the position and width setters return false until there is a scene and
 * an entity. They all end in Recalcula, which derives the length factor and writes the new size
 * into both the entity's volume and its visual.
 */
#include "EngineGrafico/Foco.h"

#include <cmath>
#include <new>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/VisualFoco.h"

float FactorLargoFoco(const TVector3& o, const TVector3& t) {
  const float dx = t.x - o.x, dy = t.y - o.y, dz = t.z - o.z;
  const float largo = std::sqrt(dx * dx + dy * dy + dz * dz);
  // The + 1 keeps the division defined when origin and target coincide (factor 4) and holds the
  // result between 0 and 8: d = (0, 0, -99) gives 4 * (1 - 99 / 100) = 0.04.
  return 4.0f * (1.0f + dz / (largo + 1.0f));
}

bool GEFoco::SetEscena(GEFondo3D* pEscena) {
  // The entity sits in the old scene's list, so it has to go before m_pEscena changes.
  if (m_pEscena && m_pEntidad) DestruyeEntidadVisual(&m_pEscena->m_lEntidadesFocos, m_pEntidad);
  m_pEntidad = nullptr;
  m_pEscena = pEscena;
  return pEscena == nullptr;
}

// Does not test m_pEntidad itself: callers make sure there is an entity first.
void GEFoco::Orienta() {
  const double a = det::atan2(double(m_vDestino.y) - m_vOrigen.y, double(m_vDestino.x) - m_vOrigen.x);
  const uint32_t angulo = det::angle_from_radians(a);
  if (angulo != m_pEntidad->m_iAngulo) {
    m_pEntidad->m_iAngulo = angulo;
    m_pEntidad->m_uComparablesValidos = 0;
  }
}

bool GEFoco::Crea(const TVector3& vOrigen, const TVector3& vDestino, float fAncho) {
  if (!m_pEscena) return false;
  GEEntidadVisual* e = m_pEscena->CreaEntidad(&m_pEscena->m_lEntidadesFocos);
  if (!e) return false;
  auto* v = new (std::nothrow) GEVisualFoco();
  if (!v || v->Init(0.0f) != 0) {
    delete v;
    DestruyeEntidadVisual(&m_pEscena->m_lEntidadesFocos, e);
    return false;
  }
  // The two calls report failure in opposite ways: SetNumVisuales by a nonzero result, SetVisual
  // by zero.
  if (e->SetNumVisuales(1) || !e->SetVisual(v, 0)) {
    delete v;
    DestruyeEntidadVisual(&m_pEscena->m_lEntidadesFocos, e);
    return false;
  }
  m_pEntidad = e;
  m_fAncho = fAncho;
  m_vOrigen = vOrigen;
  m_vDestino = vDestino;
  e->m_vPosVolumen = e->m_vPosVisual = vDestino;
  e->m_uComparablesValidos = 0;
  Orienta();
  Recalcula();
  return true;
}

bool GEFoco::SetOrigen(const TVector3& v) {
  if (!m_pEscena || !m_pEntidad) return false;
  m_vOrigen = v;
  Recalcula();
  return true;
}

bool GEFoco::SetAncho(float fAncho) {
  if (!m_pEscena || !m_pEntidad) return false;
  m_fAncho = fAncho;
  Recalcula();
  return true;
}

bool GEFoco::SetDestino(const TVector3& v) {
  if (!m_pEscena || !m_pEntidad) return false;
  m_vDestino = v;
  m_pEntidad->m_vPosVolumen = m_pEntidad->m_vPosVisual = v;
  // Cleared here as well because Orienta does so only when the angle changes, and a target moved
  // along the light's own line keeps its angle.
  m_pEntidad->m_uComparablesValidos = 0;
  Orienta();
  Recalcula();
  return true;
}

void GEFoco::SetEncendido(uint8_t bEncendido) {
  if (!m_pEntidad) return;
  if (auto* v = dynamic_cast<GEVisualFoco*>(m_pEntidad->GetVisual(0))) v->SetActivo(bEncendido != 0);
}

void GEFoco::Recalcula() {
  if (!m_pEscena || !m_pEntidad) return;
  m_fLargo = FactorLargoFoco(m_vOrigen, m_vDestino);
  // With width 10 and factor 4 the rectangle runs from -10 to 50 lengthwise and from -10 to 10
  // across.
  const float w = m_fAncho, delante = w + m_fLargo * w;
  GEVolumen& vol = m_pEntidad->m_Volumen;
  if (vol.SetPoligono(4, nullptr) == 0) {
    vol.m_pPuntos[0] = {-w, -w};
    vol.m_pPuntos[1] = {delante, -w};
    vol.m_pPuntos[2] = {delante, w};
    vol.m_pPuntos[3] = {-w, w};
    vol.SetAltura(2.0f);
  }
  if (auto* v = dynamic_cast<GEVisualFoco*>(m_pEntidad->GetVisual(0))) {
    v->SetRadio(w);
    v->SetEstiramiento(m_fLargo);
  }
}
