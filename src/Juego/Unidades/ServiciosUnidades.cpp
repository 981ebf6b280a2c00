/*
 * Defines the units' shared service table and its completeness check.
 */
#include "Juego/Unidades/ServiciosUnidades.h"

TServiciosUnidades g_ServiciosUnidades;

// A slot added to the struct must be tested here too, or a table lacking it still passes.
bool TServiciosUnidades::Completo() const {
  return fnCreaZonaCilindro && fnCreaZonaPoligono && fnCreaZonaCharco && fnLineaDespejada && fnBichoEnZonaIntendencia &&
         fnSectorEnZonaIntendencia && fnSentidosEnPausa && fnPalabraResaltado && fnPartidaRed && fnCreaResaltado &&
         fnPosicionEnFachada && fnCreaSigueScript && fnCopiaPeticionScript;
}
