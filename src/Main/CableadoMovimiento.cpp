// The movement framework's upward services: the path tools and the patrols' route sets.
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Navegacion/PathToolRecto.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Main/Cableado_local.h"

void ConectaServiciosMovimiento() {
  g_ServiciosMovimiento.fnCreaPathTool = PathToolRecto::Crea;
  g_ServiciosMovimiento.fnDestruyePathTool = PathToolRecto::Destruye;
  g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
  g_ServiciosMision.fnReiniciaSerieMovimiento = Motor::ReiniciaSerieMovimiento;
  // The mission logic's events (fnLanzaEvento) come with the mission logic.
}
