// The saved data of the posture change and of the doll use, after the user action's base part.
#include "Juego/Manejables/AccionesPostura.h"
#include "Utils/GrabaCarga.h"

int32_t AUCambiarPostura::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iFase = 0, m_iPostura = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  return GrabaCargaCampo(p, bGraba, &m_iFase, 4) || GrabaCargaCampo(p, bGraba, &m_iPostura, 4) ? 1 : 0;
}

int32_t AUUsarMuneco::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    m_iFase = 0;
    m_bActivado = 0;
    m_pMuneco = nullptr;
    m_PosActivacion = m_PosDestino = TDescriptorPos{};
  }
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_iFase, 4) || GrabaCargaCampo(p, bGraba, &m_bActivado, 1) ||
      GrabaCargaBicho(bGraba, &m_pMuneco, p) || GrabaCargaPosicion(bGraba, &m_PosActivacion, p) ||
      GrabaCargaPosicion(bGraba, &m_PosDestino, p)) {
    m_pMuneco = nullptr;
    m_bInicializado = 0;
    return 1;
  }
  return 0;
}
