// The movement framework's upward services: the path tools, the patrols' route sets and the world's route graphs.
#include <new>

#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRecto.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Main/Cableado_local.h"

void ConectaServiciosMovimiento() {
  g_ServiciosMovimiento.fnCreaPathTool = PathToolRecto::Crea;
  g_ServiciosMovimiento.fnDestruyePathTool = PathToolRecto::Destruye;
  g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
  g_ServiciosMision.fnReiniciaSerieMovimiento = Motor::ReiniciaSerieMovimiento;
  g_ServiciosMundo.fnCreaGrafosRutas = []() -> IGrafosRutas* { return new (std::nothrow) CGrafosRutas; };
  // The mission logic's events (fnLanzaEvento) come with the mission logic.
}
