/*
 * Turns world points into viewer pixels and draws outlines with them: Linea, Cruz and Circulo all
 * go through Pixel, which truncates what Proyecta computes from the camera and the view copied at
 * construction. Without a camera every point lands at (0, 0), so Valida() has to be tested before
 * drawing. RellenaProyectado stands apart and takes points that are already projected.
 */
#include "Desarrollo/ProyeccionTrazas.h"

#include <algorithm>

#include "Base/MatematicaDet.h"
#include "Desarrollo/PantallaAVisor.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"

TProyeccionTraza::TProyeccionTraza(const VentanaVisorMundo& visor)
    : m_pCamara(visor.GetRender() ? visor.GetProyeccion() : nullptr),
      m_Vista{visor.GetOrigen().x, visor.GetOrigen().y, visor.GetZoom()} {}

TPunto2F TProyeccionTraza::Proyecta(const TVector3& p) const {
  if (!m_pCamara) return {0, 0};
  TPunto2F pixel;
  PantallaAVisor(m_Vista, pixel, m_pCamara->MundoAPantalla(p));
  return pixel;
}

TPixelTraza TProyeccionTraza::Pixel(const TVector3& p) const {
  const TPunto2F f = Proyecta(p);
  return {TruncaPixel(f.x), TruncaPixel(f.y)};
}

void TProyeccionTraza::Linea(GEContextoGrafico& ctx, const TVector3& a, const TVector3& b, uint16_t uColor) const {
  const TPixelTraza pa = Pixel(a), pb = Pixel(b);
  ctx.Linea(pa.x, pa.y, pb.x, pb.y, uColor);
}

void TProyeccionTraza::Cruz(GEContextoGrafico& ctx, const TVector3& p, uint16_t uColor) const {
  const TPixelTraza c = Pixel(p);
  ctx.Linea(c.x - 5, c.y + 5, c.x + 5, c.y - 5, uColor);
  ctx.Linea(c.x + 5, c.y + 5, c.x - 5, c.y - 5, uColor);
}

void TProyeccionTraza::Circulo(GEContextoGrafico& ctx, const TVector3& centro, float fRadio, int32_t n,
                               uint16_t uColor) const {
  if (n < 3) return;
  auto punto = [&](int32_t k) {
    // Angles are fractions of 2^32, so k = 1 of n = 4 gives 0x40000000, a quarter turn; k % n
    // makes the last point equal the first, which closes the outline exactly.
    const uint32_t a = uint32_t((uint64_t(k % n) << 32) / uint64_t(n));
    const TVector2 d = det::heading_vector(a);
    return TVector3{centro.x + fRadio * d.x, centro.y + fRadio * d.y, centro.z};
  };
  for (int32_t k = 0; k < n; ++k) Linea(ctx, punto(k), punto(k + 1), uColor);
}

void RellenaProyectado(GEContextoGrafico& ctx, TVector2* p, uint32_t n, uint16_t uColor, uint32_t uModo) {
  if (n < 3 || n > 32) return;
  // Twice the signed area tells the winding: (0,0), (10,0), (10,10) gives +100, so the caller's
  // own array is reversed in place.
  double area = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 &a = p[i], &b = p[(i + 1) % n];
    area += double(a.x) * double(b.y) - double(b.x) * double(a.y);
  }
  if (area > 0) std::reverse(p, p + n);
  ctx.PoligonoRelleno(n, p, uColor, uModo);
}
