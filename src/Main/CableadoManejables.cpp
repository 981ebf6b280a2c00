// The squad behaviour's weapon handler and the forms of a user order.
#include "Juego/Manejables/GestorDisparadorSuplente.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Main/Cableado_local.h"

void ConectaServiciosManejables() {
  // STAND-IN(subsystem 18): the weapons' handler replaces it.
  g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorSuplente;
  g_ServiciosMision.pFormasOrden = &FormasOrden();
}
