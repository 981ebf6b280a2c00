// The squad behaviour's weapon handler and the forms of a user order.
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Main/Cableado_local.h"

void ConectaServiciosManejables() {
  g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
  g_ServiciosMision.pFormasOrden = &FormasOrden();
}
