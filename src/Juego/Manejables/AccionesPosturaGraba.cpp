// The saved data of the posture change, after the user action's base part.
#include "Base/Log.h"
#include "Juego/Manejables/AccionesPostura.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Utils/GrabaCarga.h"

int32_t AUCambiarPostura::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iFase = 0, m_iPostura = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_iFase, 4) || GrabaCargaCampo(p, bGraba, &m_iPostura, 4)) return 1;
  if (bGraba) return 0;
  // A phase it cannot end or a posture the unit has no state for would be handed to the movement.
  if ((m_iFase != ST_NULO && m_iFase != ST_CAMBIANDO_POSTURA) || m_iPostura < 0 || m_iPostura >= NUM_ESTADOS_LOGICOS) {
    GLOG("ERR: AUCambiarPostura: fase %d o postura %d fuera de rango\n", m_iFase, m_iPostura);
    m_iFase = ST_NULO;
    m_iPostura = EL_NORMAL;
    m_bInicializado = 0;
    return 1;
  }
  return 0;
}
