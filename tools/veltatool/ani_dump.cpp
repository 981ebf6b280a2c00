// veltatool ani dump FILE: an animation definition read by the game's loader, as a mission reads
// it: FILE lies in DATA/ANIMS of an install folder and its 3D figure in DATA/ANIMS/ABI. Prints the
// representation (figure, filter, special nodes, joints, aspects) and every sequence the file
// gives, by global id; a refused file gives the loader's error lines.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Base/Msb/GestorMsb.h"
#include "Base/Texto.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "veltatool/dumps.h"
#include "veltatool/game_reader.h"

namespace fs = std::filesystem;

namespace veltatool {
namespace {

// Loads one definition through the game's own managers and prints it in two parts, the
// representation and then the sequences. ani_dump works out the install folder from the file's
// path, starts the file layer there, and puts a local MSB manager in the global pointer for the
// length of the load. The figure cache serves the file manager, which in turn serves the
// FicheroAni, so they are built in that order and released in reverse. The global pointer is put
// back on success and on refusal alike.
void dump_representation(const FicheroAni& a) {
  std::printf("ani %s: %s figure %s filter %s low detail %d geometry %d corpulence %g\n", a.m_sNombre.c_str(),
              a.m_b3D ? "3d" : "2d", a.m_sFiGraf.c_str(), a.m_sFiltro.c_str(), int(a.m_bBajoDetalle), a.m_iGeometria,
              double(a.m_fFactorCorpulencia));
  // The figure's data may be null. A 3D definition then says so, while a 2D one prints no figure
  // line at all.
  if (a.m_pDatos)
    std::printf("figure: bones %d sequences %u materials %d geometries %d\n", a.GetNumNodos(),
                a.m_pDatos->GetTablaSecuencias().GetNum(), a.GetNumMateriales(), a.GetNumGeometrias());
  else if (a.m_b3D)
    std::printf("figure: not loaded (the sequences name no figure sequence)\n");
  std::printf("nodes: head %d chest %d torch %d flamethrower %d bazooka %d default 0x%llx\n", a.m_iNodoCabeza,
              a.m_iNodoPecho, a.m_iNodoPuntaSoplete, a.m_iNodoPuntaLanzallamas, a.m_iNodoPuntaBazooka,
              static_cast<unsigned long long>(a.m_uNodosPorDefecto));
  std::printf("joints %d chain materials %d %d aspects %d\n", a.m_iNumJointFlags, a.m_iMaterialCadenaIz,
              a.m_iMaterialCadenaDer, a.m_pAspectos ? a.m_pAspectos->iNumEntradas : 0);
}

void dump_sequences(const FicheroAni& a) {
  std::printf("sequences %zu\n", a.m_Secuencias.size());
  // Walks the whole range of global ids, so the output is in id order; ids the file gives no
  // sequence for come back null and are skipped.
  for (int32_t id = 0; id < NUM_SECUENCIAS_GLOBALES; ++id) {
    const TSecuenciaAni* s = a.GetSecuencia(id, false);
    if (!s) continue;
    // A negative index means no figure sequence, so it must not reach the unsigned conversion; the
    // name then prints as an empty string.
    const GESecuenciaAnimacion* abi =
        s->m_iSecuenciaAbi >= 0 ? a.GetSecuenciaAbi(uint32_t(s->m_iSecuenciaAbi)) : nullptr;
    std::printf("  %d %s: abi %d \"%s\" frames %d flags 0x%X next %d marks %zu sounds %zu steps %zu anchors %zu\n", id,
                GetGlobalSequenceName(id), s->m_iSecuenciaAbi, abi ? abi->m_szNombre : "", s->m_iFrames, s->m_uFlags,
                s->m_iSecuenciaEncadenada, s->m_aMarcas.size(), s->m_aSonidos.size(), s->m_aPasos.size(),
                s->m_aAnclajes.size());
  }
}

}  // namespace

int ani_dump(std::span<char*> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: veltatool ani dump DATA/ANIMS/FILE.ANI\n");
    return 2;
  }
  // A bare file name has no parent folder, so the path is made absolute first. Normalising removes
  // dot segments: DATA/ANIMS/ABI/../X.ANI becomes DATA/ANIMS/X.ANI, and the two folder names can
  // be compared.
  const fs::path ruta = fs::absolute(args[0]).lexically_normal();
  const fs::path anims = ruta.parent_path(), data = anims.parent_path();
  if (!IgualesSinCaso(anims.filename().c_str(), "ANIMS") || !IgualesSinCaso(data.filename().c_str(), "DATA"))
    return refused("ani", args[0], "an animation definition is read from DATA/ANIMS of an install folder");
  GameFiles juego({args[0]}, data.parent_path().string());
  if (!juego.ok()) return refused("ani", args[0], "the base layer could not start");
  CGestorMsb msb;
  msb.Init();
  // From here on there is no early return: the outcome is kept in resultado so that the releases
  // and the restoring of this pointer run on both paths.
  CGestorMsb* msbAntes = g_pGestorMsb;
  g_pGestorMsb = &msb;
  // The game's folders of the figures.
  GEAnimCache cache;
  cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
  GestorFicherosAni gestor;
  gestor.Init(&cache);
  int resultado = 0;
  {
    // The inner block destroys the definition before the manager and the cache it was initialised
    // with are released.
    FicheroAni a;
    if (a.Init(&gestor, ruta.filename().c_str()) != 0) {
      resultado = refused("ani", args[0], "reason above");
    } else {
      dump_representation(a);
      dump_sequences(a);
    }
  }
  gestor.Libera();
  cache.Libera();
  g_pGestorMsb = msbAntes;
  return resultado;
}

}  // namespace veltatool
