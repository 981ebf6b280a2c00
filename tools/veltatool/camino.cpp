// veltatool camino: the game's own path search on a sector map, with no world and no units, so
// that a map's author can check that a way exists between two points.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/BuscaCamino.h"
#include "Juego/UtilesCompor/Path.h"
#include "veltatool/Command.h"
#include "veltatool/game_reader.h"

namespace veltatool {
namespace {

constexpr const char* USO = "camino MAP.SEC X1 Y1 X2 Y2 [MOBILITY]";

// Reads the whole of s as a number. Empty text fails because strtof leaves fin at s, and 12x fails
// because fin stops at the x, not at the terminator.
bool Numero(const char* s, float* f) {
  char* fin = nullptr;
  *f = std::strtof(s, &fin);
  return fin && fin != s && *fin == 0;
}

// The summed edge costs along the found nodes, as the search added them.
float CosteTotal(const CCaminoSectores& c) {
  // Sized once and never grown, so the pPadre pointers into it stay valid.
  std::vector<TNodoBusqueda> n(c.m_nNodos);
  float f = 0;
  for (uint32_t i = 0; i < c.m_nNodos; ++i) {
    n[i].nodo = c.m_pNodos[i];
    // The first node has no edge into it: a path of n nodes sums n - 1 costs.
    if (i == 0) continue;
    n[i].pPadre = &n[i - 1];
    const TNodoCamino& p = c.m_pNodos[i - 1];
    // Node i is entered through a side of the previous node's sector, so the index is checked
    // against that sector's side count before it is used.
    if (p.m_pSector && p.m_iLadoConexion >= 0 && uint32_t(p.m_iLadoConexion) < p.m_pSector->m_nLados &&
        (n[i].nodo.m_eTipo == NODO_SECTOR || n[i].nodo.m_eTipo == NODO_PUERTA_SECTOR ||
         n[i].nodo.m_eTipo == NODO_ENCARAMARSE || n[i].nodo.m_eTipo == NODO_ESCALA))
      n[i].pLadoEntrada = &p.m_pSector->m_pLados[p.m_iLadoConexion];
    f += CosteArista(n[i - 1], n[i], 0, c.m_vOrigen, c.m_vDestino, c.m_pSectorDestino);
  }
  return f;
}

int camino_command(std::span<char*> args) {
  float x1, y1, x2, y2, fMovilidad = 0;
  // The count is tested first, so no absent argument is indexed. Without MOBILITY, fMovilidad
  // stays 0.
  if (args.size() < 5 || args.size() > 6 || !Numero(args[1], &x1) || !Numero(args[2], &y1) ||
      !Numero(args[3], &x2) || !Numero(args[4], &y2) || (args.size() == 6 && !Numero(args[5], &fMovilidad))) {
    std::fprintf(stderr, "usage: veltatool %s\n", USO);
    return 2;
  }
  GameFiles juego({args[0]});
  if (!juego.ok()) return refused("camino", args[0], "the base layer could not start");
  CCargadorMapasSectores cargador;
  std::unique_ptr<CMapasSectores> mapas;
  // mapas stays null when either step fails; the loader is released on both paths before that is
  // tested.
  if (cargador.Prepara(1) == 0 && cargador.LeeFichero(juego.name(0), 0) == 0) {
    mapas.reset(cargador.GetMapas());
    cargador.PreparaMapas();
  }
  cargador.Libera();
  if (!mapas) return refused("camino", args[0], "reason above");
  CMapaSectores* m = mapas->GetMapa(0);
  CSector* si = m->GetSector2D(x1, y1);
  CSector* sf = m->GetSector2D(x2, y2);
  // A null sector must be caught before GetAltura is called on it. Having no route is an answer,
  // not an error, so the exit code is 0.
  if (!si || !sf) {
    std::printf("sin camino\n");
    return 0;
  }
  const TVector3 a{x1, y1, si->GetAltura(x1, y1)}, b{x2, y2, sf->GetAltura(x2, y2)};
  CCaminoSectores c;
  c.Init();
  const uint32_t uFlags = BUSCA_VALLAS | BUSCA_ENCARAMARSE;
  // A nonzero result means no route. From here on, both ways out call LiberaPoolNodos. Mobility is
  // cut to an integer: 2.9 searches as 2.
  if (BuscaCamino(nullptr, si, a, sf, b, &c, int32_t(fMovilidad), uFlags, nullptr, false) != 0) {
    std::printf("sin camino\n");
    LiberaPoolNodos();
    return 0;
  }
  CPath p;
  p.Construye(c, 0.0f, int32_t(fMovilidad), 0);
  std::printf("sectores:");
  if (c.m_bDirecto) {
    std::printf(" %u %u (directo)\n", si->m_nIndice, sf->m_nIndice);
  } else {
    // A node without a sector prints as -1, which keeps its place in the sequence.
    for (uint32_t i = 0; i < c.m_nNodos; ++i)
      std::printf(" %d", c.m_pNodos[i].m_pSector ? int32_t(c.m_pNodos[i].m_pSector->m_nIndice) : -1);
    std::printf("\n");
  }
  std::printf("puntos: (%.2f %.2f %.2f)", double(p.m_vInicio.x), double(p.m_vInicio.y), double(p.m_vInicio.z));
  // Nodes count from 1 here, and the start and destination are printed apart: with m_nNodos at 2
  // the line shows four points.
  for (uint32_t i = 1; i <= p.m_nNodos; ++i) {
    const TVector3& v = p.Nodo(i).m_vPuntoCruce;
    std::printf(" (%.2f %.2f %.2f)", double(v.x), double(v.y), double(v.z));
  }
  std::printf(" (%.2f %.2f %.2f)\n", double(p.m_vDestino.x), double(p.m_vDestino.y), double(p.m_vDestino.z));
  std::printf("coste: %.4f\n", double(c.m_bDirecto ? 0.0f : CosteTotal(c)));
  LiberaPoolNodos();
  return 0;
}

const Registro registro("camino", USO, camino_command);

}  // namespace
}  // namespace veltatool
