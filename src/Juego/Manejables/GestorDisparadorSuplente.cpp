// STAND-IN(subsystem 18): see GestorDisparadorSuplente.h.
#include "Juego/Manejables/GestorDisparadorSuplente.h"

#include "Utils/GrabaCarga.h"

int32_t CGestorDisparadorSuplente::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (GrabaCargaCampo(p, bGraba, m_aEstado, sizeof m_aEstado) != 0) return 1;
  if (GrabaCargaBicho(bGraba, &m_pBicho, p) != 0 || GrabaCargaBicho(bGraba, &m_pObjetivo, p) != 0 ||
      GrabaCargaBicho(bGraba, &m_pDummyObjetivo, p) != 0)
    return 1;
  return GrabaCargaCampo(p, bGraba, m_aRecarga, sizeof m_aRecarga) != 0 ||
                 GrabaCargaCampo(p, bGraba, m_aRafaga, sizeof m_aRafaga) != 0
             ? 1
             : 0;
}

std::unique_ptr<IGestorDisparadorAliado> CreaGestorDisparadorSuplente() {
  return std::make_unique<CGestorDisparadorSuplente>();
}
