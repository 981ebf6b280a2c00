// veltatool stage dump FILE [--des FILE.DES]: the stage file of a pre-drawn scenario read as the
// game sets the scenario up (the file, its views and volumes, every view loaded with its masks),
// and what it holds; with --des, the scenario's decal and destruction file read with it, which
// the game checks against the stage's views. A refused file, a view that does not load or a part
// of the .DES that is refused gives the loader's error lines and exit 1.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/MascaraGraficaDelta.h"
#include "EngineGrafico/Pegotes.h"
#include "EngineGrafico/VistaFondo.h"
#include "veltatool/dumps.h"
#include "veltatool/game_reader.h"

namespace veltatool {
namespace {

// The views; false when one did not load.
bool dump_views(GEFondo3D& e) {
  const GEFicheroFondo& f = e.m_Fichero;
  bool todas = true;
  for (uint32_t i = 0; i < e.m_uNumVistas; ++i) {
    const TCamaraFondo& c = *f.GetCamara(i);
    const GEVistaFondo& v = e.m_aVistas[i];
    uint32_t mascaras = 0;
    for (uint32_t g = 0; g < v.GetNumGrupos(); ++g) mascaras += v.GetGrupo(g)->GetNumMascaras();
    std::printf("view %u: offset %g %g rotation %g inclination %g items %u masks %u in %u groups water %ux%u%s%s\n", i,
                double(c.fOffsetX), double(c.fOffsetY), double(c.fRotacion), double(c.fInclinacion), c.uNumMascaras,
                mascaras, v.GetNumGrupos(), v.m_MascaraAgua.m_uAncho, v.m_MascaraAgua.m_uAlto,
                v.m_bEspecial ? " special" : "", v.EstaCargada() ? "" : " NOT LOADED");
    todas = todas && v.EstaCargada() && (v.m_uFlags & GEVistaFondo::FLAG_MASCARAS);
  }
  return todas;
}

void dump_volumes(const GEFondo3D& e) {
  for (uint32_t k = 0; k < e.m_uNumVolumenes; ++k) {
    const GEVolumenEscenario& v = e.m_aVolumenes[k];
    const GEVolumen& f = v.m_Volumen;
    std::printf("volume %u at %g %g %g: ", k, double(v.m_vPos.x), double(v.m_vPos.y), double(v.m_vPos.z));
    if (f.GetTipo() == GEVolumen::TIPO_CILINDRO)
      std::printf("cylinder radius %g height %g\n", double(f.m_fRadio), double(f.m_fAltura));
    else
      std::printf("prism of %u points, top %g %g %g %g\n", f.m_uNumPuntos, double(f.m_afPlano[0]),
                  double(f.m_afPlano[1]), double(f.m_afPlano[2]), double(f.m_afPlano[3]));
  }
}

void dump_list(const char* que, const CArrayDin<uint32_t>& l) {
  std::printf(" %s", que);
  for (int32_t i = 0; i < l.Num(); ++i) std::printf(" %u", l[i]);
}

// The decals and destructions as loaded, mask references as the views' mask ids.
void dump_des(GEFondo3D& e) {
  GEPegotes& p = e.m_Pegotes;
  std::printf("decals %d, library of %u graphics\n", p.GetNumPegotes(), p.GetLibreria().GetNumGraficos());
  for (int32_t i = 0; i < p.GetNumPegotes(); ++i) {
    const GEPegote& d = *p.GetPegote(i);
    std::printf("  decal %d%s at %g %g %g\n", i, d.EsValido() ? "" : " (no graphic)", double(d.m_afPos[0]),
                double(d.m_afPos[1]), double(d.m_afPos[2]));
  }
  for (int32_t v = 0; v < p.GetNumVistas(); ++v) {
    std::printf("  view %d shows", v);
    for (int32_t i = 0; i < p.NumListaCamara(v); ++i)
      std::printf(" %d", p.GetIndice(p.GetEntradaCamara(v, i)->pPegote));
    std::printf("\n");
  }
  const GEDestrucciones& d = e.m_Destrucciones;
  std::printf("destructions %d, active", d.GetNumDestrucciones());
  for (int32_t i = 0; i < d.GetNumActivas(); ++i) std::printf(" %u", d.GetActiva(i));
  std::printf("\n");
  for (int32_t k = 0; k < d.GetNumDestrucciones(); ++k) {
    const GEDestruccionMapa& m = *d.GetDestruccion(k);
    std::printf("  destruction %d \"%s\"\n", k, m.m_szNombre);
    for (int32_t v = 0; v < m.m_aVistas.Num(); ++v) {
      const TDestruccionVista& l = m.m_aVistas[v];
      std::printf("    view %d:", v);
      dump_list("decals off", l.aApagaPegotes);
      dump_list("decals on", l.aEnciendePegotes);
      dump_list("masks off", l.aDesactivaMascaras);
      dump_list("masks on", l.aActivaMascaras);
      std::printf("\n");
    }
  }
  for (uint32_t v = 0; v < e.m_uNumVistas; ++v)
    if (const CArrayDin<uint32_t>* l = d.GetOcultas(int32_t(v)); l && l->Num() > 0) {
      std::printf("  view %u", v);
      dump_list("hides masks", *l);
      std::printf("\n");
    }
}

}  // namespace

int stage_dump(std::span<char*> args) {
  const bool conDes = args.size() == 3 && std::strcmp(args[1], "--des") == 0;
  if (args.size() != 1 && !conDes) {
    std::fprintf(stderr, "usage: veltatool stage dump FILE [--des FILE.DES]\n");
    return 2;
  }
  std::vector<std::string> rutas = {args[0]};
  if (conDes) rutas.push_back(args[2]);
  GameFiles juego(rutas);
  if (!juego.ok()) return refused("stage", args[0], "the base layer could not start");
  GEFondo3D e;
  if (const int32_t r = e.Init(juego.name(0), 0, nullptr, conDes ? juego.name(1) : nullptr, nullptr, true); r != 0)
    return refused("stage", conDes ? rutas[0] + " with " + rutas[1] : rutas[0], "result " + std::to_string(r));
  const GEFicheroFondo& f = e.m_Fichero;
  std::printf("stage %s: version %d views %u volumes %u special last view %u\n", args[0], f.GetVersion(),
              e.m_uNumVistas, e.m_uNumVolumenes, unsigned(f.m_bUltimaEspecial));
  dump_volumes(e);
  const bool vistas = dump_views(e);
  if (conDes) dump_des(e);
  if (!vistas) return refused("stage", args[0], "a view did not load");
  // The two readings of the .DES: each part refused alone leaves its store unloaded.
  if (conDes && !e.m_Pegotes.m_bCargado) return refused("stage", args[2], "its decals, reason above");
  if (conDes && !e.m_Destrucciones.EstaCargado()) return refused("stage", args[2], "its destructions, reason above");
  return 0;
}

}  // namespace veltatool
