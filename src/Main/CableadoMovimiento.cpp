// The movement framework's upward services: the pooled path tools and their notices, the patrols' route sets, the world's
// route graphs and the mission logic's events.
#include <new>

#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Mundo/ServiciosNavegacion.h"
#include "Juego/Navegacion/PathToolRecto.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Main/Cableado_local.h"

void ConectaServiciosMovimiento() {
  // STAND-IN(subsystem 15): the sample's walkers keep the straight tool until their checks are
  // restated for the pooled one (PM_CreaParaServicios, PM_DestruyeParaServicios).
  g_ServiciosMovimiento.fnCreaPathTool = PathToolRecto::Crea;
  g_ServiciosMovimiento.fnDestruyePathTool = PathToolRecto::Destruye;
  g_ServiciosNavegacion.fnNotifySectorFlagsChanged = PM_NotifySectorFlagsChanged;
  g_ServiciosNavegacion.fnNotifyTransferChanged = PM_NotifyTransferChanged;
  g_ServiciosNavegacion.fnNotifyLadderChanged = PM_NotifyLadderChanged;
  g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
  g_ServiciosMision.fnReiniciaSerieMovimiento = Motor::ReiniciaSerieMovimiento;
  g_ServiciosMundo.fnCreaGrafosRutas = []() -> IGrafosRutas* { return new (std::nothrow) CGrafosRutas; };
  g_ServiciosMovimiento.fnLanzaEvento = [](int32_t iEvento) {
    if (g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->LanzaEvento(iEvento);
  };
}
