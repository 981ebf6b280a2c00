// The squad behaviour's weapon handler.
#include "Juego/Manejables/GestorDisparadorSuplente.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Main/Cableado_local.h"

void ConectaServiciosManejables() {
  // STAND-IN(subsystem 18): the weapons' handler replaces it.
  g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorSuplente;
}
