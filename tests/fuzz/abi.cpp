// Fuzz target: the whole .ABI loader (header, model materials, skeleton, tracks with their key
// reduction, sequences) on arbitrary bytes, then one pose, projection and rasterisation of every
// mesh object of whatever loaded.
#include <cstddef>
#include <cstdint>

#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/Modelo3D.h"
#include "Platform/DebugOutput.h"
#include "fuzz/StreamMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silencio = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silencio;
  StreamMemoria s(data, size);
  GEDatosAnimacion3d d;
  if (d.CargaDeStream(&s, "fuzz") != 0) return 0;
  GEModelo3D& m = *d.GetModelo();
  const GEEsqueleto& e = *m.GetEsqueleto();
  TCamaraGeometria cam;  // inclined 45 degrees
  cam.m[4] = 0.7071f, cam.m[5] = -0.7071f, cam.m[7] = -0.7071f, cam.m[8] = -0.7071f;
  for (uint32_t o = 0; o < e.GetNumObjetos() && o < 4; ++o) {
    GEEstadoModelo3D estado;
    estado.m_pPistasActual = d.GetTablaPistas(0);
    estado.m_pPistasMezcla = d.GetTablaPistas(1);
    estado.m_fFrameActual = 3.5f, estado.m_fFrameMezcla = 1.25f, estado.m_fPesoMezcla = 0.5f;
    estado.m_fNumFramesActual = estado.m_fNumFramesMezcla = 8, estado.m_uFlagsPose = 3;
    estado.m_bSombreadoAltura = true;
    GEDatosRenderModelo datos;
    GEProyeccionModelo3D proy, sombra;
    GEBufferModelo3D buffer;
    if (m.TransformaMallas(&estado, datos, nullptr, int32_t(o)) != 0) continue;
    if (m.Proyecta(&estado, datos, proy, int32_t(o), cam, 0, false, nullptr, false, nullptr) != 0) continue;
    const bool conSombra = m.Proyecta(&estado, datos, sombra, int32_t(o), cam, 0, true, nullptr, false, nullptr) == 0;
    const TVector3 a{proy.m_fMinX, proy.m_fMinY, proy.m_fMinZ}, b{proy.m_fMaxX, proy.m_fMaxY, proy.m_fMaxZ};
    m.CalculaProfundidad(a, b, &estado, datos, proy, int32_t(o));
    // Sized to the model alone: the shadow's polygons that reach out of it are left out.
    if (PreparaBufferModelo3D(proy.m_fMinX, proy.m_fMinY, proy.m_fMaxX, proy.m_fMaxY, buffer, true) != 0) continue;
    m.Rasteriza(0, &estado, proy, conSombra ? &sombra : nullptr, buffer, int32_t(o), conSombra ? int32_t(o) : -1, nullptr);
  }
  return 0;
}
