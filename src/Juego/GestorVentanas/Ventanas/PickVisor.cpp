/*
 * Holds the two global service tables, whose pointers start null until they are filled, and the
 * checks that report a table as complete only when every function pointer in it is set.
 */
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"

TServiciosPickVisor g_ServiciosPickVisor;
TServiciosInterfazVisores g_ServiciosInterfazVisores;

bool TServiciosPickVisor::Completo() const {
  return fnRecorre && fnRecorreEnPunto && fnZonaEnPunto && fnZonaObjeto && fnImpacto && fnZonaEnRect && fnTooltip && fnAliadoChusmaUsable;
}

bool TServiciosInterfazVisores::Completo() const {
  return fnRatonMueve && fnEventoRaton && fnRatonFueraVisores && fnAceptaBicho && fnAceptaObjeto &&
         fnSeleccionMultiple && fnSeleccionDesarrollo && fnGetCursor && fnEditorAbierto && fnEventoRatonEditor &&
         fnDibujaEditor && fnVistaEditor &&
         fnCopiaPick && fnRuedaTrazas;
}
