#pragma once
// Inside the background geometry only: what one draw works on.
#include <cstdint>
#include <memory>

#include "EngineGrafico/GeometriaFondo.h"

namespace geometria {

struct Transformado {
  float x, y, z;   // zoomed screen position and depth
  float zBuffer;   // depth in buffer units (valid when its stamp is current)
};

struct Entrada {
  int32_t clave;
  uint32_t poligono;
  bool operator<(const Entrada& o) const { return clave != o.clave ? clave < o.clave : poligono < o.poligono; }
};

}  // namespace geometria

struct GEGeometriaFondo::TDibujo {
  std::unique_ptr<uint32_t[]> sellos;  // per vertex: the frame stamp of its transform
  std::unique_ptr<geometria::Transformado[]> trans;
  std::unique_ptr<geometria::Entrada[]> lista;
  uint32_t num = 0;
  bool hay = false;  // a polygon passed the face test
  float minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  // The bounds of the listed polygons alone (those the clip kept), for a geometry too wide for
  // one target; hayListados when there is one.
  bool hayListados = false;
  float lminX = 0, lminY = 0, lminZ = 0, lmaxX = 0, lmaxY = 0, lmaxZ = 0;
};

