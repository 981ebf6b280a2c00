/*
 * Draws the pose a player currently holds and hands it back as a run-length graphic. The stages
 * feed one another: the meshes are transformed, projected to find their bounds, and those bounds
 * size the buffer before depth and rasterising run. A stage that answers non-zero ends the call
 * with null.
 */
#include "EngineGrafico/FotogramaModelo3D.h"

#include <memory>
#include <new>

#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/GraficoCache.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Modelo3D.h"

GEGraficoCache* RenderizaFotograma3D(GEReproductorAnimacion& r) { return RenderizaFotograma3D(r, 0x40000000u, 0, false); }

GEGraficoCache* RenderizaFotograma3D(GEReproductorAnimacion& r, uint32_t uRotacion, uint32_t uInclinacion,
                                     bool bHotProyeccion) {
  GEModelo3D* m = r.GetModelo();
  if (!r.EstaAsignado() || !m) return nullptr;
  const GEEstadoModelo3D& e = r.GetEstado();
  GECamara camara;
  camara.InitXY(uRotacion, uInclinacion, TVector2{0, 0});
  TCamaraGeometria cam;
  // The geometry camera takes its matrix as an array, so the nine named coefficients are copied in
  // order.
  const float filas[9] = {camara.m0, camara.m1, camara.m2, camara.m3, camara.m4, camara.m5, camara.m6, camara.m7, camara.m8};
  for (int i = 0; i < 9; ++i) cam.m[i] = filas[i];
  GEDatosRenderModelo datos;
  GEProyeccionModelo3D proy;
  GEBufferModelo3D buffer;
  if (m->TransformaMallas(&e, datos, nullptr, e.m_iObjeto) != 0 ||
      m->Proyecta(&e, datos, proy, e.m_iObjeto, cam, 0, false, nullptr, false, nullptr) != 0)
    return nullptr;
  const TVector3 vmin{proy.m_fMinX, proy.m_fMinY, proy.m_fMinZ}, vmax{proy.m_fMaxX, proy.m_fMaxY, proy.m_fMaxZ};
  // The buffer can only be prepared here because its rectangle is the projected extent, and the
  // rasteriser draws into it last.
  if (PreparaBufferModelo3D(vmin.x, vmin.y, vmax.x, vmax.y, buffer, true) != 0 ||
      m->CalculaProfundidad(vmin, vmax, &e, datos, proy, e.m_iObjeto) != 0 ||
      m->Rasteriza(0, &e, proy, nullptr, buffer, e.m_iObjeto, -1, nullptr) != 0)
    return nullptr;
  std::unique_ptr<GEGraficoCache> g(new (std::nothrow) GEGraficoCache);
  if (!g) return nullptr;
  buffer.ConvierteRLE(g.get(), e.m_iNivelConversion);
  // A pose that leaves no picture data gives null; the unique_ptr then frees the graphic.
  if (!g->TieneDatos()) return nullptr;
  // Interface pictures are placed by their top-left corner.
  if (!bHotProyeccion) g->m_iHotX = g->m_iHotY = 0;
  return g.release();
}
