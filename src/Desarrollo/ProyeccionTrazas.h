#pragma once
// How every world trace draws: a world point through the viewer's camera (GECamara::MundoAPantalla)
// and its view transform, ((p - origin) * zoom), truncated toward zero to a viewer pixel; lines in
// copy mode, crosses and circles of n segments. Only the viewer's scenario is drawn.
#include <cstdint>

#include "Base/Vectores.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Visual.h"

class GEContextoGrafico;
class VentanaVisorMundo;

struct TPixelTraza {
  int32_t x = 0, y = 0;
};

class TProyeccionTraza {
 public:
  // The viewer's camera and transform; not valid (nothing is drawn) without a renderer.
  explicit TProyeccionTraza(const VentanaVisorMundo& visor);
  TProyeccionTraza(const GECamara* pCamara, const TParametrosVista& vista) : m_pCamara(pCamara), m_Vista(vista) {}

  bool Valida() const { return m_pCamara != nullptr; }
  const GECamara* GetCamara() const { return m_pCamara; }
  const TParametrosVista& GetVista() const { return m_Vista; }
  float GetZoom() const { return m_Vista.zoom; }
  // The viewer pixel of a world point, as floats and truncated (clamped to the int32 range).
  TPunto2F Proyecta(const TVector3& p) const;
  TPixelTraza Pixel(const TVector3& p) const;
  void Linea(GEContextoGrafico& ctx, const TVector3& a, const TVector3& b, uint16_t uColor) const;
  void Cruz(GEContextoGrafico& ctx, const TVector3& p, uint16_t uColor) const;
  // A closed polygon of n points at the angles 360 k / n around the centre, in the plane z.
  void Circulo(GEContextoGrafico& ctx, const TVector3& centro, float fRadio, int32_t n, uint16_t uColor) const;

 private:
  const GECamara* m_pCamara = nullptr;
  TParametrosVista m_Vista{0, 0, 1};
};

// A fill of n projected points (3 to 32) in whichever winding they come: the rasteriser fills
// only the polygon whose edge from the top vertex to the next point is its left edge, so the
// points are put in that order first.
void RellenaProyectado(GEContextoGrafico& ctx, TVector2* p, uint32_t n, uint16_t uColor, uint32_t uModo);
