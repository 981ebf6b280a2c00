// The saved data of the posture change, after the user action's base part.
#include "Juego/Manejables/AccionesPostura.h"
#include "Utils/GrabaCarga.h"

int32_t AUCambiarPostura::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iFase = 0, m_iPostura = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  return GrabaCargaCampo(p, bGraba, &m_iFase, 4) || GrabaCargaCampo(p, bGraba, &m_iPostura, 4) ? 1 : 0;
}
