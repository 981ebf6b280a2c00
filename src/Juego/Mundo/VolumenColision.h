#pragma once
// Collision volumes as the world's tests see them: a vertical cylinder, a vertical prism over a
// polygon, or a point, each with a height above its position; and the disc test the bullets and
// explosions use.
// STAND-IN(subsystem 11): the least volume (kind, height, radius, outline) and disc test the
// world's tick needs; the volume classes and their other tests come with the geometry.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CVolumenColision {
 public:
  enum ETipo : int32_t { Cilindro = 1, Poligono = 2, Punto = 3 };

  virtual ~CVolumenColision() = default;

  int32_t m_eTipo = Cilindro;
  float m_fAltura = 0.0f;   // ALTURA
  float m_fRadio = 0.0f;    // RADIO, for a cylinder
  std::vector<TVector2> m_aPuntos;  // a polygon's outline around its position, before turning
};

// Whether a disc of that radius around the centre (x, y) touches the volume placed at the
// position and turned by the binary angle (in plan; heights are the caller's).
bool CirculoTocaVolumen(const TVector3& vCentro, float fRadio, const CVolumenColision& volumen, const TVector3& vPos,
                        uint32_t aAngulo);
