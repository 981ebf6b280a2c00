// The zone kinds of the geometry folder that the doors and windows make.
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Unidades/ServiciosZonas.h"
#include "Main/Cableado_local.h"

void ConectaServiciosZonas() {
  g_ServiciosZonas.fnCreaZonaCharco = CreaZonaCharcoFija;
  g_ServiciosZonas.fnCreaZonaLinExtru = CreaZonaLinExtru;
}
