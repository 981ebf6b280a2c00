// veltatool mbi dump FILE: a background geometry file read by the game's loader, and what it
// holds: the vertex, polygon and material counts, the blocks and the materials' sizes. A refused
// file gives the loader's error line and result code.
#include <cstdio>
#include <string>

#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/Material.h"
#include "veltatool/dumps.h"
#include "veltatool/game_reader.h"

namespace veltatool {

int mbi_dump(std::span<char*> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: veltatool mbi dump FILE.MBI\n");
    return 2;
  }
  GameFiles juego({args[0]});
  if (!juego.ok()) return refused("mbi", args[0], "the base layer could not start");
  GEGeometriaFondo g;
  if (const int32_t r = g.Carga(juego.name(0), nullptr, 1.0f); r != 0)
    return refused("mbi", args[0], "result " + std::to_string(r));
  GEContenedorMateriales& materiales = g.GetMateriales();
  std::printf("mbi %s: vertices %u polygons %u materials %u blocks %u\n", args[0], g.GetNumVertices(),
              g.GetNumPoligonos(), materiales.GetNumMateriales(), g.GetNumBloques());
  for (uint32_t i = 0; i < g.GetNumBloques(); ++i) {
    const TBloqueGeometria& b = g.GetBloques()[i];
    std::printf("block %u \"%s\" polygons %u-%u at %g %g %g\n", i, b.szNombre, unsigned(b.uPrimero),
                unsigned(b.uFin), double(b.x), double(b.y), double(b.z));
  }
  for (uint32_t i = 0; i < materiales.GetNumMateriales(); ++i) {
    const GEMaterial& m = *materiales.GetMaterial(i);
    std::printf("material %u %ux%u\n", i, m.m_uAncho, m.m_uAlto);
  }
  return 0;
}

}  // namespace veltatool
