/*
 * Holds the colour and 16-bit depth bitmaps of a 3D render, an optional second colour bitmap, and
 * the constants that map a float depth to a depth word. Prepara must succeed before GetGrafico
 * returns a mask; the mask reads the depth bitmap and shares the depth scale with ProfundidadDe.
 */
#include "EngineGrafico/BufferRender3D.h"

#include <cmath>
#include <new>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/ListaMascaras.h"

GEBufferRender3D::GEBufferRender3D() = default;
GEBufferRender3D::~GEBufferRender3D() { Libera(); }

int32_t GEBufferRender3D::Prepara(const float filasCamara[9], const TRect& r, bool segundo, float zmin, float zmax,
                                  float ratio, float invRatio, float escala) {
  Libera();
  if (r.ancho <= 0 || r.alto <= 0) return 1;
  for (int i = 0; i < 9; ++i) m_aFilasCamara[i] = filasCamara[i];
  // Only the stored rectangle is scaled; the bitmaps below take the unscaled size.
  m_Rect = TRect{det::to_int32(double(r.x) * escala), det::to_int32(double(r.y) * escala),
                 det::to_int32(double(r.ancho) * escala), det::to_int32(double(r.alto) * escala)};
  m_fZMin = zmin, m_fZMax = zmax;
  m_fFactorEscala = escala;
  // An empty or inverted depth range counts as 1, which avoids a division by zero. A range of 100
  // gives a scale of 654.99 per unit.
  const float rango = zmax - zmin > 0.0f ? zmax - zmin : 1.0f;
  m_fEscalaZ = 65499.0f / rango;
  // Slopes above 65499 become 0, and so does NaN, because the comparison is negated.
  const auto pendiente = [](float v) { return !(v <= 65499.0f) ? 0.0f : v; };
  m_fPendienteArriba = pendiente(std::fabs(m_fEscalaZ * ratio));
  m_fPendienteAbajo = pendiente(std::fabs(m_fEscalaZ * invRatio));
  const uint32_t w = uint32_t(r.ancho), h = uint32_t(r.alto);
  bool ok = m_Color.Crea(w, h, 16) == 0 && m_Z.Crea(w, h, 16) == 0;
  if (ok && segundo) {
    m_pColor2.reset(new (std::nothrow) GEBitmap);
    ok = m_pColor2 && m_pColor2->Crea(w, h, 16) == 0;
  }
  if (ok) {
    m_pMascara.reset(new (std::nothrow) GEMascaraProfundidad);
    ok = m_pMascara != nullptr;
  }
  if (!ok) {
    // Libera returns at once while this flag is off, so it is set here to get the partly built
    // bitmaps freed.
    m_bPreparado = true;
    Libera();
    return 1;
  }
  m_bPreparado = true;
  return 0;
}

void GEBufferRender3D::Libera() {
  if (!m_bPreparado) return;
  m_Color.Libera();
  m_Z.Libera();
  m_pColor2.reset();
  m_pMascara.reset();
  m_bPreparado = false;
}

// There is a single mask, set up anew on each call: a later call overwrites what an earlier
// pointer shows, and Libera destroys it.
GEMascaraProfundidad* GEBufferRender3D::GetGrafico(const TRectVista& r, int32_t iFilaBase, int32_t iProfundidad) {
  if (!m_bPreparado || !m_pMascara) return nullptr;
  const TBufferProfundidad z{Fila(m_Z, 0), int32_t(m_Z.m_uAncho), int32_t(m_Z.m_uAlto)};
  GEMascaraProfundidad& m = *m_pMascara;
  if (m.Init(z, det::to_int32(m_fOrigenX), det::to_int32(m_fOrigenY), iProfundidad, m_fFactorEscala, iFilaBase,
             det::to_int32(m_fPendienteArriba), det::to_int32(m_fPendienteAbajo)) != 0 ||
      m.Prepara(r) != 0)
    return nullptr;
  m.m_fEscalaProfundidad = m_fEscalaZ;
  m.m_fZMin = m_fZMin;
  return &m;
}

uint16_t GEBufferRender3D::ProfundidadDe(float dP) const {
  // Depths at or beyond the far limit, and NaN, give the far value. Nearer than m_fZMin clamps to
  // 0; with limits 100 and 200, depth 150 gives about 32750.
  if (!(dP < m_fZMax)) return kProfundidadLejana;
  const int32_t d = det::to_int32(double((dP - m_fZMin) * m_fEscalaZ));
  return static_cast<uint16_t>(d < 0 ? 0 : d > kProfundidadLejana ? kProfundidadLejana : d);
}
