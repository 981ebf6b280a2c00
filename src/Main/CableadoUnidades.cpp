// The units' services: the world makes its units and names their messages through these slots.
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Mensajes.h"
#include "Main/Cableado_local.h"

void ConectaServiciosUnidades() {
  g_ServiciosMundo.fnCreaBicho = []() -> IBicho* { return new CBicho(); };
  g_ServiciosMundo.fnNombreMensaje = GetNombreMensaje;
}
