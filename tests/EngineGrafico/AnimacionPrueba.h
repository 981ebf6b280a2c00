#pragma once
// Test support for the 3D animation data and the model pipeline: sources of `veltatool abi`, a
// camera, the whole pipeline in one call and the model buffer as text grids.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/Paleta.h"

namespace animprueba {

// Two boxes on two bones: a red base (bone 0) and a blue arm (bone 1) on top of it; sequence
// "Uno" turns the base and bends the arm, "Dos" has no tracks.
inline const char* const kDosHuesos = R"(
version 1040
material 4 4 name Rojo color 0 200 0 0 fill 0
material 4 4 name Azul color 0 0 0 200 fill 0
bone Base -1 0 0 0
bone Brazo Base 0 0 10
object Cuerpo
box Base 0   -3 -3 0   3 3 10
box Brazo 1  -2 -2 10  2 2 20
track T0
frame 0  0 0 0 rot z 0
frame 10 0 0 0 rot z 90
track T1
frame 0  0 0 0 rot x 0
frame 5  1 0 0 rot x 30
frame 10 0 0 0 rot x 0
sequence Uno 11 flags 3 kept 7 8 9
assign Base T0
assign Brazo T1
sequence Dos 5
assign 1 none
)";

// Writes the source with veltatool (in `version` when given) and loads it: the loader's code, or
// -100 when the writer failed.
inline int32_t CargaAbi(prueba::RaizPrueba& raiz, GEDatosAnimacion3d& d, const std::string& fuente,
                        const std::string& version = "", const std::string& fichero = "x.abi") {
  raiz.escribe("fuente.txt", fuente);
  if (!raiz.herramienta("abi fuente.txt " + fichero + (version.empty() ? "" : " " + version))) return -100;
  return d.Carga(fichero.c_str());
}

// The camera of a view turned r degrees about the vertical and inclined i degrees.
inline TCamaraGeometria Camara(double r, double i, float tx = 0, float ty = 0, float tz = 0) {
  const double cr = std::cos(r * M_PI / 180), sr = std::sin(r * M_PI / 180);
  const double ci = std::cos(i * M_PI / 180), si = std::sin(i * M_PI / 180);
  TCamaraGeometria c;
  const double m[9] = {cr, sr, 0, ci * sr, -ci * cr, -si, sr * si, -cr * si, -ci};
  for (int k = 0; k < 9; ++k) c.m[k] = std::fabs(m[k]) < 1e-12 ? 0.0f : float(m[k]);
  c.tx = tx, c.ty = ty, c.tz = tz;
  return c;
}

// The pipeline over one mesh object (and its shadow when the state names a shadow object).
struct Dibujo {
  GEEstadoModelo3D estado;
  GEDatosRenderModelo datos;
  GEProyeccionModelo3D proy, sombra;
  GEBufferModelo3D buffer;
  uint32_t uFila = 0;  // the palette row the model is drawn with

  // 0, or the first failing step's code + 10 × its number.
  int32_t Ejecuta(GEModelo3D& m, const TCamaraGeometria& cam, GEControladorHuesos* ctrl = nullptr) {
    if (int32_t r = m.TransformaMallas(&estado, datos, ctrl, estado.m_iObjeto)) return 10 + r;
    if (int32_t r = m.Proyecta(&estado, datos, proy, estado.m_iObjeto, cam, 0, false, nullptr, false, nullptr)) return 20 + r;
    float minX = proy.m_fMinX, minY = proy.m_fMinY, maxX = proy.m_fMaxX, maxY = proy.m_fMaxY;
    const bool conSombra = estado.m_iObjetoSombra >= 0;
    if (conSombra) {
      if (int32_t r = m.Proyecta(&estado, datos, sombra, estado.m_iObjetoSombra, cam, 0, true, nullptr, false, nullptr))
        return 30 + r;
      minX = std::min(minX, sombra.m_fMinX), maxX = std::max(maxX, sombra.m_fMaxX);
      minY = std::min(minY, sombra.m_fMinY), maxY = std::max(maxY, sombra.m_fMaxY);
    }
    const TVector3 vmin{proy.m_fMinX, proy.m_fMinY, proy.m_fMinZ}, vmax{proy.m_fMaxX, proy.m_fMaxY, proy.m_fMaxZ};
    if (int32_t r = m.CalculaProfundidad(vmin, vmax, &estado, datos, proy, estado.m_iObjeto)) return 40 + r;
    if (int32_t r = PreparaBufferModelo3D(minX, minY, maxX, maxY, buffer, true)) return 50 + r;
    if (int32_t r = m.Rasteriza(uFila, &estado, proy, conSombra ? &sombra : nullptr, buffer, estado.m_iObjeto,
                                estado.m_iObjetoSombra, ctrl))
      return 60 + r;
    return 0;
  }
};

// Each pixel as the letter its colour has in the legend ('?' for others; '.' where nothing was
// drawn, 's' for the shadow word).
inline std::vector<std::string> RejillaColor(GEBufferModelo3D& b, const std::map<uint16_t, char>& leyenda) {
  std::vector<std::string> r;
  for (uint32_t y = 0; y < b.Alto(); ++y) {
    std::string f;
    for (uint32_t x = 0; x < b.Ancho(); ++x) {
      const uint32_t w = b.FilaZ(y)[x];
      const auto it = leyenda.find(b.FilaColor(y)[x]);
      f += w == 0xFFFFFFFFu ? '.' : w == 0xFFDCu ? 's' : it != leyenda.end() ? it->second : '?';
    }
    r.push_back(f);
  }
  return r;
}

// Each depth word as a digit of its depth (0 nearest, 9 farthest), '.' where nothing was drawn,
// 's' for the shadow word.
inline std::vector<std::string> RejillaProfundidad(GEBufferModelo3D& b) {
  std::vector<std::string> r;
  for (uint32_t y = 0; y < b.Alto(); ++y) {
    std::string f;
    for (uint32_t x = 0; x < b.Ancho(); ++x) {
      const uint32_t w = b.FilaZ(y)[x];
      f += w == 0xFFFFFFFFu ? '.' : w == 0xFFDCu ? 's' : char('0' + (w & 0xFFFFu) * 10 / 65500);
    }
    r.push_back(f);
  }
  return r;
}

// The legend of a model's materials: the 256 colours of row 0 of material i as letras[i].
inline std::map<uint16_t, char> Leyenda(GEModelo3D& m, const std::string& letras) {
  std::map<uint16_t, char> l;
  for (uint32_t i = 0; i < letras.size(); ++i) {
    const int32_t c = m.GetRemapeo(i);
    const GEMaterial* mat = c >= 0 ? m.GetMateriales()->GetMaterial(uint32_t(c)) : nullptr;
    if (!mat) continue;
    for (uint32_t k = 0; k < 256; ++k) l.emplace(mat->m_pPaleta->GetFila(0)[k], letras[i]);
  }
  return l;
}

}  // namespace animprueba
