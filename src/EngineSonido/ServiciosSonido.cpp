#include "EngineSonido/ServiciosSonido.h"

namespace {
ServiciosSonido g_Servicios;
}

void SERegistraServicios(const ServiciosSonido& servicios) { g_Servicios = servicios; }

bool SEChequeoProcesadorEnCurso() {
  if (!g_Servicios.pEstadoChequeoProcesador) return false;
  const int32_t estado = g_Servicios.pEstadoChequeoProcesador();
  return estado == 1 || estado == 2;
}

int32_t SEVueltaPrograma() {
  return g_Servicios.pVueltaPrograma ? g_Servicios.pVueltaPrograma() : 0;
}
