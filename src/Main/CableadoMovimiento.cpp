// The movement framework's upward services: the pooled path tools and their notices, the patrols' route sets, the world's
// route graphs, its invasion map and the mission logic's events.
#include <new>

#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Navegacion/RailPathFinder.h"
#include "Juego/Peaton/BuscaCamino.h"
#include "Juego/Mundo/ServiciosNavegacion.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Main/Cableado_local.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

// The search nodes: twice the largest sector count of the world's maps.
int32_t ReservaNodosCaminos() {
  // The world's sector maps must be loaded before this runs, because the node pool is sized from
  // them.
  const CMapasSectores* m = g_pMundo ? g_pMundo->m_pMapasSectores : nullptr;
  const uint32_t n = m ? m->GetMaxNumSectores() : 0;
  // With 500 sectors in the largest map this reserves 1000 nodes; with no world or no maps, n is 0
  // and the pool still gets 2. A nonzero result means failure and ends the chain, leaving what was
  // already reserved to fnLiberaPoolsCaminos.
  if (ReservaPoolNodos(2 * (n ? n : 1)) != 0) return 1;
  if (RailPathFinder::Reserva(RailPathFinder::CAPACIDAD_POOL) != 0) return 1;
  // The facade searches' 100 nodes.
  return FachadaPathFinder::Reserva(CAPACIDAD_NODOS_FACHADAS);
}

// Null when there is no world, no graph set, or a set of another class; the methods below turn
// that into -1, false or null.
CGrafosRutas* Grafos() { return g_pMundo ? dynamic_cast<CGrafosRutas*>(g_pMundo->m_pGrafosRutas) : nullptr; }

// Saved references to navigation objects: a route-graph node by its id and its graph (by place
// or by scenario), a path tool by its pool slot.
class CNavegacionGrabacarga final : public INavegacionGrabacarga {
 public:
  bool HayGrafos() override { return Grafos() != nullptr; }
  int32_t IdNodo(const TNodoRuta* pNodo) override { return pNodo ? pNodo->iId : -1; }
  int32_t IndiceGrafoDeNodo(const TNodoRuta* pNodo) override {
    CGrafosRutas* g = Grafos();
    return g && pNodo ? g->IndiceDeGrafo(pNodo->pGrafo) : -1;
  }
  int32_t EscenarioGrafoDeNodo(const TNodoRuta* pNodo) override {
    // The index test comes first because it also rules out a null node, so pNodo and its graph are
    // read only once the graph is known to be in the world's set.
    return IndiceGrafoDeNodo(pNodo) >= 0 ? pNodo->pGrafo->m_iEscenario : -1;
  }
  TNodoRuta* BuscaNodo(int32_t iGrafo, int32_t iId) override {
    CGrafosRutas* g = Grafos();
    // The sign is tested before the cast: -1 as size_t would be a huge number. The -1 that the
    // saving side gives for a missing node thus loads back as null.
    if (!g || iGrafo < 0 || size_t(iGrafo) >= g->m_Grafos.size()) return nullptr;
    return g->m_Grafos[size_t(iGrafo)]->BuscaNodo(iId);
  }
  bool HayGrafoEscenario(int32_t iEscenario) override { return Grafos() && Grafos()->BuscaGrafo(iEscenario); }
  TNodoRuta* BuscaNodoEscenario(int32_t iEscenario, int32_t iId) override {
    // Here the graph is found by its scenario, not by its place in the list as in BuscaNodo.
    CGrafoRuta* g = Grafos() ? Grafos()->BuscaGrafo(iEscenario) : nullptr;
    return g ? g->BuscaNodo(iId) : nullptr;
  }

  int32_t IndicePathTool(const PathTool* pTool) override {
    // A linear search by address; a tool that is not in the pool gives -1.
    for (int32_t i = 0; i < PM_GetPathToolCount(); ++i)
      if (PM_GetPathTool(i) == pTool) return i;
    return -1;
  }
  PathTool* GetPathTool(int32_t iIndice) override { return PM_GetPathTool(iIndice); }
};
CNavegacionGrabacarga g_NavegacionGrabacarga;

}  // namespace

void ConectaServiciosMovimiento() {
  g_ServiciosMovimiento.fnCreaPathTool = PM_CreaParaServicios;
  g_ServiciosMovimiento.fnDestruyePathTool = PM_DestruyeParaServicios;
  g_ServiciosNavegacion.fnNotifySectorFlagsChanged = PM_NotifySectorFlagsChanged;
  g_ServiciosNavegacion.fnNotifyTransferChanged = PM_NotifyTransferChanged;
  g_ServiciosNavegacion.fnNotifyLadderChanged = PM_NotifyLadderChanged;
  // Plain new, so a failed allocation throws here, while the graph and invasion map factories
  // below return null.
  g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
  g_ServiciosMision.fnReiniciaSerieMovimiento = Motor::ReiniciaSerieMovimiento;
  g_ServiciosGrabacarga.pNavegacion = &g_NavegacionGrabacarga;
  // The first of two stages: these pools have fixed capacities and need no world, whereas
  // ReservaNodosCaminos sizes its nodes from the loaded maps. The first failure returns 1 and
  // skips the rest.
  g_ServiciosMision.fnIniciaPoolsCaminos = [] {
    if (PM_InitPathToolPool(CAPACIDAD_POOL_PATHTOOLS) != 0) return 1;
    if (FPT_InitPool(CAPACIDAD_POOL_FACHADAPATHTOOLS) != 0) return 1;
    return PathToolRutas::ReservaPool(PathToolRutas::CAPACIDAD_POOL);
  };
  g_ServiciosMision.fnReservaNodosCaminos = ReservaNodosCaminos;
  // Releases the pools of both stages, three from fnIniciaPoolsCaminos and three from
  // ReservaNodosCaminos. A pool added to either stage needs its release here too.
  g_ServiciosMision.fnLiberaPoolsCaminos = [] {
    PM_ReleasePathToolPool();
    LiberaPoolNodos();
    PathToolRutas::LiberaPool();
    RailPathFinder::Libera();
    FPT_ReleasePool();
    FachadaPathFinder::Libera();
  };
  g_ServiciosMundo.fnCreaGrafosRutas = []() -> IGrafosRutas* { return new (std::nothrow) CGrafosRutas; };
  g_ServiciosMundo.fnCreaMapaInvasion = []() -> IMapaInvasion* { return new (std::nothrow) MI_Mapa; };
  g_ServiciosMovimiento.fnLanzaEvento = [](int32_t iEvento) {
    // An event raised with no world or no mission logic is dropped, not queued.
    if (g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->LanzaEvento(iEvento);
  };
}
