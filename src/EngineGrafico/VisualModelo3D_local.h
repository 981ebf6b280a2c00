#pragma once
// Inside the 3D model visual: bounds of a rendering, the projected bounding volume and its depth
// footprint, the camera handed to the model pipeline and the skeleton trace.
#include <algorithm>
#include <cstdint>

#include "Base/Vectores.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "EngineGrafico/GeometriaFondo.h"

class GEBufferModelo3D;
class GEModelo3D;

// The bounds of what one rendering projected (3D: x, y and depth).
struct TLimitesModelo {
  bool bHay = false;
  TVector3 vMin{0, 0, 0}, vMax{0, 0, 0};

  void Une(const TVector3& a, const TVector3& b) {
    if (!bHay) {
      vMin = a, vMax = b, bHay = true;
      return;
    }
    vMin = TVector3{std::min(vMin.x, a.x), std::min(vMin.y, a.y), std::min(vMin.z, a.z)};
    vMax = TVector3{std::max(vMax.x, b.x), std::max(vMax.y, b.y), std::max(vMax.z, b.z)};
  }
  void Une(const GEProyeccionModelo3D& p) {
    Une(TVector3{p.m_fMinX, p.m_fMinY, p.m_fMinZ}, TVector3{p.m_fMaxX, p.m_fMaxY, p.m_fMaxZ});
  }
};

// A pose state's bounding volume projected relative to the visual's projected position and
// scaled by the level's factor k (buffer units before the buffer's origin is added).
struct TVolumenProyectado {
  bool bVisible = true;  // false: a ground quad facing away from the camera
  bool bEsfera = false;
  TVector3 vCentro{0, 0, 0};  // the sphere's
  int32_t iRadio = 0;
  TVector3 aPuntos[4] = {};   // the quad's
  TVector3 vMin{0, 0, 0}, vMax{0, 0, 0};
};

TVolumenProyectado ProyectaVolumen(const GEEstadoModelo3D& e, const GECamara& camara, const TVector3& vVisual, float k,
                                   bool bDepuracion);
// Empties the model pixels that lie behind the volume's footprint (after the whole tree was
// rasterised); `cam` is the camera that rendered the root.
void EscribeHuella(GEBufferModelo3D& b, const TVolumenProyectado& v, const TLimitesModelo& limites,
                   const TCamaraGeometria& cam, bool bDepuracion);
TCamaraGeometria CamaraGeometria(const GECamara& c);
// One white debug line per posed bone, from its world position to its parent's.
void TrazaEsqueleto(const GEModelo3D& m, const GEDatosRenderModelo& datos, const TVector3& vPos, uint32_t uAngulo, float k);
