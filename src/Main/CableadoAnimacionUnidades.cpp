// Unit animation's services: a rider follows its carrier's sequence through the soldiers'
// carried-sequence table.
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Comportamientos/TablasEstaticas.h"
#include "Main/Cableado_local.h"

void ConectaServiciosAnimacionUnidades() {
  g_ServiciosAnimacionUnidades.fnGetSecuenciaJinete = GetSecuenciaLlevado;
}
