// The posture change: crouching and standing up, animated when the body allows it.
#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Manejables/AccionesPostura.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"

int32_t AUCambiarPostura::Init(const CMsb* pNodo) {
  m_iFase = ST_NULO;
  m_iPostura = EL_NORMAL;
  return CAcUsuario::Init(pNodo);
}

// Walking, crouched or against a wall the body changes by animation; otherwise (on a ladder, in
// the water) the posture is set at once.
void AUCambiarPostura::CambiaA(int32_t iPostura) {
  // Already in the wanted posture: no movement starts and the phase stays ST_NULO, so the action
  // does not become active.
  if (EstadoLogicoDe(m_pBicho) == iPostura) return;
  switch (m_pBicho->m_eEstadoFisico) {
    case FST_ANDANDO:
    case FST_AGACHADO:
    case FST_PEGADO_PARED:
      m_pUsuario->CambiaPostura(iPostura);
      m_pUsuario->SetActuando(true);
      m_iFase = ST_CAMBIANDO_POSTURA;
      return;
    default:
      if (m_pBicho->m_pGEL) m_pBicho->m_pGEL->SetEstado(iPostura, nullptr);
      return;
  }
}

bool AUCambiarPostura::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  int32_t iVerbo = pOrden->eVerbo;
  if (iVerbo != V_AGACHATE && iVerbo != V_LEVANTATE && iVerbo != V_AGACHA_LEVANTA) return false;
  // A second posture order during a change is accepted but has no effect; the change under way
  // runs to its end.
  if (m_iFase == ST_CAMBIANDO_POSTURA) return true;
  // The toggle goes by the stored preference, not by the body's present posture: with the flag set
  // it becomes V_LEVANTATE, otherwise V_AGACHATE.
  if (iVerbo == V_AGACHA_LEVANTA) iVerbo = (m_pBicho->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO) ? V_LEVANTATE : V_AGACHATE;
  if (iVerbo == V_AGACHATE) {
    CambiaA(EL_AGACHADO);
    m_iPostura = EL_AGACHADO;
    m_pBicho->m_uFlagsBicho |= FL_PREFERENTEMENTE_AGACHADO;
    return true;
  }
  // Under a low ceiling the unit stays down.
  if (m_pBicho->m_eEstadoFisico == FST_AGACHADO && m_pBicho->m_pMotor && !m_pBicho->m_pMotor->PuedeAndar()) return true;
  CambiaA(EL_NORMAL);
  m_iPostura = EL_NORMAL;
  m_pBicho->m_uFlagsBicho &= ~FL_PREFERENTEMENTE_AGACHADO;
  return true;
}

void AUCambiarPostura::Run() {
  CAcUsuario::Run();
  if (m_iFase != ST_CAMBIANDO_POSTURA) return;
  const int32_t iMovimiento = m_pUsuario->GetEstadoMovimiento();
  // Both outcomes end the action, but only a completed change plays the confirmation sound.
  if (iMovimiento == GestorMovimiento::CUMPLIDO) {
    TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
    Para(PARA_FIN);
  } else if (iMovimiento == GestorMovimiento::FALLADO) {
    Para(PARA_FIN);
  }
}

void AUCambiarPostura::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    GestorMovimiento* pGestor = m_pUsuario->GetGestorMovimiento();
    // When a change is cut short, the movement is stopped and the posture being adopted is passed
    // to the manager through CambiarPosASaco. That is why m_iPostura must hold the target posture
    // while the phase runs, and why the phase is reset only at the end.
    if (m_iFase == ST_CAMBIANDO_POSTURA && m_pUsuario->MovimientoEnCurso()) {
      m_pUsuario->ParaMovimiento();
      if (pGestor) pGestor->CambiarPosASaco(m_iPostura, nullptr);
    }
    m_pUsuario->SetActuando(false);
  }
  m_iFase = ST_NULO;
}

void AUCambiarPostura::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const char* szFase = m_iFase == ST_NULO ? "ST_NULO" : m_iFase == ST_CAMBIANDO_POSTURA ? "ST_CAMBIANDO_POSTURA" : "DESCONOCIDO";
  const std::string s = std::string("Estado: ") + szFase + " ";
  pTraza->AddEntry("AcUsuario: ", "AU_CAMBIO_POSTURA", s.c_str());
}
