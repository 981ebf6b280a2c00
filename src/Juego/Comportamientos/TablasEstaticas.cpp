#include "Juego/Comportamientos/TablasEstaticas.h"

namespace {
int32_t s_aSecuencias[NUM_SECUENCIAS_GLOBALES];
}  // namespace

// STAND-IN(subsystem 19): the listed pairs arrive with the soldiers' behaviours; until then every
// entry is empty.
void LlenaTablaSecuenciasLlevado() {
  for (int32_t& s : s_aSecuencias) s = -1;
}

void InicializaTablaVerbosScript() {}

int32_t GetSecuenciaLlevado(int32_t iSecuenciaGlobal) {
  if (iSecuenciaGlobal < 0 || iSecuenciaGlobal >= NUM_SECUENCIAS_GLOBALES) return -1;
  return s_aSecuencias[iSecuenciaGlobal];
}
