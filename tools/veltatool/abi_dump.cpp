// veltatool abi dump FILE: a 3D animation file read by the game's loader, and what it holds: the
// model's materials, bones and mesh objects, each track's keys (after the load's key reduction)
// and each sequence with the bones it moves. A refused file gives the loader's result code.
#include <cstdio>
#include <string>

#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/TablaPistas.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Modelo3D.h"
#include "veltatool/dumps.h"
#include "veltatool/game_reader.h"

namespace veltatool {
namespace {

// Both functions read a loaded animation object through its getters and print to standard output.
// abi_dump checks the argument, starts the game's file layer, loads the file, and prints the
// counts before it hands the model to dump_model for materials, bones and objects. Tracks come
// next, then sequences, whose bone:track pairs refer back to the track numbers printed just
// before. Nothing is printed to standard output until the load has succeeded.
void dump_model(const GEModelo3D& modelo) {
  const GEContenedorMateriales* materiales = modelo.GetMateriales();
  std::printf("materials %u\n", modelo.GetNumRemapeo());
  for (uint32_t i = 0; i < modelo.GetNumRemapeo(); ++i) {
    // Slot i is not a material index: it goes through the remap table first. A missing container
    // or a missing material prints as "none" and the loop goes on, so slot numbers stay aligned
    // with the remap table.
    const GEMaterial* m = materiales ? materiales->GetMaterial(uint32_t(modelo.GetRemapeo(i))) : nullptr;
    if (!m) {
      std::printf("  material %u: none\n", i);
      continue;
    }
    // The precision stops the name at 32 characters even if no terminator comes before that.
    std::printf("  material %u \"%.32s\" %ux%u\n", i, m->m_szNombre, m->m_uAncho, m->m_uAlto);
  }
  const GEEsqueleto& e = *modelo.GetEsqueleto();
  std::printf("bones %u\n", e.GetNumHuesos());
  for (uint32_t i = 0; i < e.GetNumHuesos(); ++i) {
    const GEHueso& h = *e.GetHueso(i);
    std::printf("  bone %u \"%s\" parent %d at %g %g %g\n", i, h.m_szNombre, h.m_iPadre, double(h.x), double(h.y),
                double(h.z));
  }
  std::printf("objects %u\n", e.GetNumObjetos());
  for (uint32_t i = 0; i < e.GetNumObjetos(); ++i) {
    const GEObjeto3D& o = *e.GetObjeto(i);
    std::printf("  object %u \"%s\" vertices %u polygons %u\n", i, o.m_szNombre, o.m_uNumVertices, o.m_uNumPoligonos);
  }
}

}  // namespace

int abi_dump(std::span<char*> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: veltatool abi dump FILE.ABI\n");
    return 2;
  }
  GameFiles juego({args[0]});
  if (!juego.ok()) return refused("abi", args[0], "the base layer could not start");
  GEDatosAnimacion3d d;
  // Any result other than 0 is a refusal, and the number goes into the message as text.
  if (const int32_t r = d.Carga(juego.name(0)); r != 0) return refused("abi", args[0], "result " + std::to_string(r));
  std::printf("abi %s: tracks %u sequences %u\n", args[0], d.GetNumPistas(), d.GetTablaSecuencias().GetNum());
  dump_model(*d.GetModelo());
  for (uint32_t i = 0; i < d.GetNumPistas(); ++i) {
    const GEPistaAnimacion& p = *d.GetPista(i);
    std::printf("track %u: position keys %u rotation keys %u\n", i, p.m_uNumPosiciones, p.m_uNumRotaciones);
  }
  for (uint32_t j = 0; j < d.GetTablaSecuencias().GetNum(); ++j) {
    const GESecuenciaAnimacion& s = *d.GetTablaSecuencias().GetSecuencia(j);
    const GETablaPistas& t = *d.GetTablaPistas(j);
    std::printf("sequence %u \"%s\" frames %u flags 0x%X values %u %u %u tracks", j, s.m_szNombre, s.m_uNumFrames,
                s.m_uFlags, s.m_aValores[0], s.m_aValores[1], s.m_aValores[2]);
    // Bones without a track in this sequence are left out. The track number is the distance from
    // track 0, which needs all tracks to lie in one array: a pointer three elements past the first
    // prints as 3.
    for (uint32_t b = 0; b < t.GetNumHuesos(); ++b)
      if (const GEPistaAnimacion* p = t.GetPista(b)) std::printf(" %u:%u", b, uint32_t(p - d.GetPista(0)));
    std::printf("\n");
  }
  return 0;
}

}  // namespace veltatool
