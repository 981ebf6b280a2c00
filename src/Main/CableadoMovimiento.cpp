// The movement framework's upward services: the pooled path tools and their notices, the patrols' route sets, the world's
// route graphs and the mission logic's events.
#include <new>

#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Peaton/BuscaCamino.h"
#include "Juego/Mundo/ServiciosNavegacion.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Main/Cableado_local.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

// The search nodes: twice the largest sector count of the world's maps.
int32_t ReservaNodosCaminos() {
  const CMapasSectores* m = g_pMundo ? g_pMundo->m_pMapasSectores : nullptr;
  const uint32_t n = m ? m->GetMaxNumSectores() : 0;
  if (ReservaPoolNodos(2 * (n ? n : 1)) != 0) return 1;
  // The facade searches' 100 nodes.
  return FachadaPathFinder::Reserva(CAPACIDAD_NODOS_FACHADAS);
}

// Saved references to navigation objects: a path tool by its pool slot.
class CNavegacionGrabacarga final : public INavegacionGrabacarga {
 public:
  // STAND-IN(subsystem 15): the route graphs' half, until their nodes are referenced from saves;
  // without graphs every node reference is written null.
  bool HayGrafos() override { return false; }
  int32_t IdNodo(const TNodoRuta*) override { return -1; }
  int32_t IndiceGrafoDeNodo(const TNodoRuta*) override { return -1; }
  int32_t EscenarioGrafoDeNodo(const TNodoRuta*) override { return -1; }
  TNodoRuta* BuscaNodo(int32_t, int32_t) override { return nullptr; }
  bool HayGrafoEscenario(int32_t) override { return false; }
  TNodoRuta* BuscaNodoEscenario(int32_t, int32_t) override { return nullptr; }

  int32_t IndicePathTool(const PathTool* pTool) override {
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
  g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
  g_ServiciosMision.fnReiniciaSerieMovimiento = Motor::ReiniciaSerieMovimiento;
  g_ServiciosGrabacarga.pNavegacion = &g_NavegacionGrabacarga;
  g_ServiciosMision.fnIniciaPoolsCaminos = [] {
    return PM_InitPathToolPool(CAPACIDAD_POOL_PATHTOOLS) | FPT_InitPool(CAPACIDAD_POOL_FACHADAPATHTOOLS);
  };
  g_ServiciosMision.fnReservaNodosCaminos = ReservaNodosCaminos;
  g_ServiciosMision.fnLiberaPoolsCaminos = [] {
    PM_ReleasePathToolPool();
    LiberaPoolNodos();
    FPT_ReleasePool();
    FachadaPathFinder::Libera();
  };
  g_ServiciosMundo.fnCreaGrafosRutas = []() -> IGrafosRutas* { return new (std::nothrow) CGrafosRutas; };
  g_ServiciosMovimiento.fnLanzaEvento = [](int32_t iEvento) {
    if (g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->LanzaEvento(iEvento);
  };
}
