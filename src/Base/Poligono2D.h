#pragma once
// Plain polygons on the ground plane (x, y). The outline is closed: the edge after the last point
// returns to the first.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"

class CPoligono2D {
 public:
  // Resizes to n points (contents not kept; n equal to the count changes nothing). 0 when points
  // are held afterwards, 1 when the polygon is empty.
  int SetNumPuntos(uint32_t n);
  void Libera();

  uint32_t GetNumPuntos() const { return m_uNumPuntos; }
  TVector2* GetPuntos() { return m_pPuntos.get(); }
  const TVector2* GetPuntos() const { return m_pPuntos.get(); }
  TVector2& operator[](uint32_t i) { return m_pPuntos[i]; }
  const TVector2& operator[](uint32_t i) const { return m_pPuntos[i]; }

  // Even-odd test with a ray towards +x. A run of vertices at the ray's height (joined by
  // horizontal edges) counts as one crossing when the outline goes on in the same vertical
  // direction and as two (or none) when it turns back.
  bool PuntoDentro(const TVector2& punto) const;
  // Inside or on the boundary (quadrant winding).
  bool PuntoDentroOBorde(const TVector2& punto) const;
  // Writes this polygon rotated by `iAngulo` (a signed 32-bit binary angle) and placed at
  // `posicion` into the destination's first points (as many as both hold).
  void Transforma(CPoligono2D& destino, const TVector2& posicion, int32_t iAngulo) const;
  // 0 for fewer than 3 points or a non-convex outline; otherwise non-zero, positive when the
  // outline turns counter-clockwise (y up).
  float GiroConvexo() const;
  // Reorders a convex outline to turn positively (negatively); false when it is not convex.
  bool OrientaPositivo();
  bool OrientaNegativo();

 private:
  void Invierte();

  uint32_t m_uNumPuntos = 0;
  std::unique_ptr<TVector2[]> m_pPuntos;
};

// A polygon whose records carry the line through each vertex and the next: a = y(i+1) - y(i),
// b = x(i) - x(i+1), c = -(a x(i) + b y(i)). The edge value a x + b y + c is positive on the
// inner side for outlines stored clockwise (y up).
class CPoligono2DAristas {
 public:
  struct TArista {
    float x, y;
    float a, b, c;
  };

  int SetNumPuntos(uint32_t n);
  void Libera();

  uint32_t GetNumPuntos() const { return m_uNumPuntos; }
  TArista& operator[](uint32_t i) { return m_pAristas[i]; }
  const TArista& operator[](uint32_t i) const { return m_pAristas[i]; }
  void SetPunto(uint32_t i, float x, float y) {
    m_pAristas[i].x = x;
    m_pAristas[i].y = y;
  }

  // Drops repeated consecutive points (the closing point too) and computes every line; fewer than
  // 3 points left empties the polygon.
  void CalculaAristas();
  // Even-odd test over the records, with the same vertex rule as CPoligono2D::PuntoDentro.
  bool PuntoDentro(const TVector2& punto) const;
  float ValorArista(uint32_t i, const TVector2& punto) const {
    const TArista& r = m_pAristas[i];
    return r.a * punto.x + r.b * punto.y + r.c;
  }
  static bool Solapa(const CPoligono2DAristas& a, const CPoligono2DAristas& b);

 private:
  uint32_t m_uNumPuntos = 0;
  std::unique_ptr<TArista[]> m_pAristas;
};
