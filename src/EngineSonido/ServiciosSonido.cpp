/*
 * Reads program state through the callback slots, testing each one before the call, so an unfilled
 * slot yields false or 0.
 */
#include "EngineSonido/ServiciosSonido.h"

TServiciosSonido g_ServiciosSonido;

bool SEChequeoProcesadorEnCurso() {
  if (!g_ServiciosSonido.fnEstadoChequeoProcesador) return false;
  const int32_t estado = g_ServiciosSonido.fnEstadoChequeoProcesador();
  return estado == 1 || estado == 2;
}

int32_t SEVueltaPrograma() {
  return g_ServiciosSonido.fnVueltaPrograma ? g_ServiciosSonido.fnVueltaPrograma() : 0;
}
