#pragma once
// Inside the engine only: the projection's per-vertex steps and a polygon's corners, each in a
// portable form and, where the processor has SSE2 (every x86-64), a vector form that gives the
// same bits (tests hold the two together).
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Base/Vectores.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "EngineGrafico/Poligono3D.h"
#include "EngineGrafico/RellenaPoligono.h"

namespace pipeline_modelo3d {

// One bone's step: a vertex v lands at o + M·(v − h), M's rows giving x, y and depth.
struct TPasoHueso {
  float M[9];
  float o[3];
  TVector3 h;
};

// The bounds of the visible vertices (as GEProyeccionModelo3D keeps them).
struct TLimitesProyeccion {
  uint32_t uVisibles = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
};

// A vertex's depth word, det::to_int32(f) held to 0..maxima (a whole float), and its height shade,
// det::to_int32(H) & 0x7F above 1 and 1 otherwise: the same answers without the library's call.
inline uint32_t PalabraProfundidad(float f, float maxima) {
  if (!(f > 0.0f)) return 0;  // NaN too
  return f >= maxima ? uint32_t(maxima) : uint32_t(int32_t(f));
}
inline uint32_t SombraAltura(float H) {
  if (!(H > 1.0f)) return 1;
  return H >= 2147483648.0f ? 0x7Fu : uint32_t(int32_t(H)) & 0x7Fu;
}

// r = a × b for 3 × 3 matrices row by row.
void MultiplicaPortable(const float a[9], const float b[9], float r[9]);
// A material's texture scale and scroll: a corner's 16.16 texel position is (c + d)·esc + 1/2.
struct TEscalaTextura {
  float escU = 0, escV = 0, du = 0, dv = 0;
};
void CoordenadasTexturaPortable(const TCoordTextura* c, uint32_t n, const TEscalaTextura& e, TCoordRelleno* t);
// vp[i] for i in [primero, fin): the vertex v[i] stepped, its word 0.
void ProyectaVerticesPortable(const TPasoHueso& paso, const TVector3* v, uint32_t primero, uint32_t fin,
                              TVerticeProyectado* vp);
// Hides a vertex that is not finite and gives the bounds of the rest (the hidden ones skipped).
TLimitesProyeccion LimitesPortable(TVerticeProyectado* vp, uint32_t n);

// The model buffer's origin in screen points and its size.
struct TCajaEsquinas {
  float ox, oy, ancho, alto;
};

// A polygon's corners into vm in buffer coordinates (with their depth words or without), false
// where one is hidden or outside the buffer (the fillers do not clip) or the fillers would cull
// the polygon. Only vm's first n entries are meaningful.
template <bool kPalabra>
bool EsquinasPortable(const TCajaEsquinas& c, const TVerticeProyectado* vp, const GEPoligono3D& p, TVerticeModelo* vm);

#if defined(__SSE2__)
#define VELTA_PROYECCION_SSE2 1
// The same for 3 or 4 corners, a corner a vector; it may write vm[n] too.
template <bool kPalabra>
bool EsquinasCuatroSse2(const TCajaEsquinas& c, const TVerticeProyectado* vp, const GEPoligono3D& p,
                        TVerticeModelo* vm);
void ProyectaVerticesSse2(const TPasoHueso& paso, const TVector3* v, uint32_t primero, uint32_t fin,
                          TVerticeProyectado* vp);
TLimitesProyeccion LimitesSse2(TVerticeProyectado* vp, uint32_t n);
void MultiplicaSse2(const float a[9], const float b[9], float r[9]);
void CoordenadasTexturaSse2(const TCoordTextura* c, uint32_t n, const TEscalaTextura& e, TCoordRelleno* t);
// The bounds gathered while the bones are stepped (lanes x, y, depth of the least and the
// greatest, and the count), so that the vertices are not read again.
struct TLimitesEnCurso {
  __m128 mn = _mm_set1_ps(std::numeric_limits<float>::infinity());
  __m128 mx = _mm_set1_ps(-std::numeric_limits<float>::infinity());
  uint32_t uVisibles = 0;
  TLimitesProyeccion Limites() const;
};
// ProyectaVerticesSse2, and to each vertex stepped what LimitesSse2 does (a non-finite one
// hidden, any other counted into l). Over ranges in ascending order that do not overlap, with
// every vertex between them hidden, l ends as LimitesSse2 over the whole array.
void ProyectaYLimitaSse2(const TPasoHueso& paso, const TVector3* v, uint32_t primero, uint32_t fin,
                         TVerticeProyectado* vp, TLimitesEnCurso& l);
#endif

}  // namespace pipeline_modelo3d
