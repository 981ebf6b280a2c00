// The soldier at its post or on its patrol: entering the four patrol states, walking back to the
// post and the per-tick check that keeps it there.
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// Puts a patrolling soldier into one of his patrol states and keeps him at his post.
// EntraEnPatrulla sets the state and gives the movement order; RunPatrulla then reads how that
// order ended and picks the next state. Once he is at the patrol point, ComprobarPuesto compares
// him with his post and calls VuelveAOrigen on a difference, which closes the loop. The post is a
// CPosPredef when m_pPosPredefInicial is one, otherwise the stored initial position and angle.
constexpr float VELOCIDAD_PUESTO = 3.0f;
constexpr int32_t MOVILIDAD_PUESTO = 7;
constexpr int32_t FLAGS_CAMINO_PUESTO = 43;
constexpr uint32_t MASCARA_PATRULLA = FL_CUR_DISPARABLE | FL_CUR_ACUCHILLABLE | FL_CUR_DISTRAIBLE;

// Unsigned subtraction wraps, so the shorter way round comes out whatever the order: 0x10 and
// 0xFFFFFFF0 give 0x20 both ways. Exactly half a turn is lowered to 0x7FFFFFFF, which keeps the
// result within the positive signed range.
uint32_t DiferenciaAngulo(uint32_t a, uint32_t b) {
  const uint32_t d = a - b;
  const uint32_t uAbs = d > 0x80000000u ? 0u - d : d;
  return uAbs == 0x80000000u ? 0x7FFFFFFFu : uAbs;
}

}  // namespace

void CAlemanScript::FijaCabeza() {
  if (m_uFlags & FA_NO_ESCANEAR)
    m_pVigilador->SetCabezaLibre();
  else
    m_pVigilador->EscaneaPorDefecto();
}

bool CAlemanScript::EnPuesto(const TVector3& vPuesto) const {
  const TVector3& v = m_pBicho->m_Pos.vPos;
  // Squares are compared, so no root is needed; height counts as much as the plane, and the limit
  // itself still counts as at the post.
  const float dx = v.x - vPuesto.x, dy = v.y - vPuesto.y, dz = v.z - vPuesto.z;
  return dx * dx + dy * dy + dz * dz <= DIST2_EN_PUESTO;
}

// The common entry of patrol state eEstado; state 0 is VuelveAOrigen's.
void CAlemanScript::EntraEnPatrulla(int32_t eEstado, bool bSoloGirar) {
  if (eEstado == STP_VOLVIENDO_A_ORIGEN) m_pGestorMovimiento->Para();
  // On 1 the state is not entered now: the request, with its turn-only choice, is stored before
  // EnfundaYEntraEnPendiente is called, and nothing below runs.
  if (CambiaEstadoGlobal(SALE_ENFUNDANDO) == 1) {
    m_ePendienteGlobal = STG_PATRULLANDO;
    m_ePendientePatrulla = eEstado;
    m_bPendienteSoloGirar = bSoloGirar ? 1 : 0;
    EnfundaYEntraEnPendiente();
    return;
  }
  m_Estados.ePatrulla = eEstado;
  m_Estados.eGlobal = STG_PATRULLANDO;
  m_pPercepcion->AtiendeTodos();
  m_pBicho->m_uFlagsCursor |= MASCARA_PATRULLA;
  FijaCabeza();
  switch (eEstado) {
    case STP_EN_PATRULLAJE:
      if (m_pGestorMovimiento->TienePatrullaje()) m_pGestorMovimiento->PreparaRutaPorDefecto();
      m_pGestorMovimiento->SiguePatrullaje();
      break;
    case STP_QUIETO_EN_SITIO: m_pGestorMovimiento->Para(); break;
    case STP_VOLVIENDO_A_ORIGEN: {
      // A calm count already under way is left alone, so repeated returns do not restart it.
      if (m_iNervioso == 1 && m_iTicksNervioso == 0) m_iTicksNervioso = m_Config.tiempos.iTiempoParaLaCalma;
      // Asked before bSoloGirar, so a predefined position is hooked again even when only the angle
      // was off.
      if (auto* pPos = dynamic_cast<CPosPredef*>(m_pPosPredefInicial)) {
        m_pGestorMovimiento->EngancharPosicion(pPos, VELOCIDAD_PUESTO, 0, 0, MOVILIDAD_PUESTO, FLAGS_CAMINO_PUESTO);
        break;
      }
      const bool bMismoMapa = m_pBicho->m_iEscenario == m_iEscenarioInicial;
      // A caller that asks for the turn alone skips the distance check; otherwise both scenario
      // and place must match.
      if (bSoloGirar || (bMismoMapa && EnPuesto(m_PosInicial.vPos))) {
        m_pGestorMovimiento->Girar(m_uAnguloInicial, 0);
        // The flag tells RunPatrulla what a fulfilled movement means: 0, the turn is done and the
        // patrol point is entered; 1, the walk is done and the turn to the initial angle still has
        // to be ordered.
        m_bVolviendoAndando = 0;
      } else {
        m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
        m_pGestorMovimiento->IrAPunto(m_PosInicial, VELOCIDAD_PUESTO, 0, 0, 0, MOVILIDAD_PUESTO, FLAGS_CAMINO_PUESTO);
        m_bVolviendoAndando = 1;
      }
      break;
    }
    default: break;
  }
}

void CAlemanScript::VuelveAOrigen(bool bSoloGirar) { EntraEnPatrulla(STP_VOLVIENDO_A_ORIGEN, bSoloGirar); }

void CAlemanScript::RunPatrulla() {
  // Most ticks at a post have no event: asked here, without the reaction's call.
  if (aleman::EventoPorTomar(*m_pPercepcion) && ReaccionaAEvento(true)) return;
  switch (m_Estados.ePatrulla) {
    case STP_VOLVIENDO_A_ORIGEN: {
      const int32_t eMov = m_pGestorMovimiento->GetEstado();
      // A failed walk is not tried again from here; he stays where he got to.
      if (eMov == GestorMovimiento::FALLADO) {
        EntraQuietoEnSitio();
      } else if (eMov == GestorMovimiento::CUMPLIDO) {
        if (m_bVolviendoAndando) {
          m_pGestorMovimiento->Girar(m_uAnguloInicial, 0);
          m_bVolviendoAndando = 0;
        } else {
          EntraEnPuntoPatrulla();
        }
      }
      break;
    }
    case STP_EN_PUNTO_PATRULLA: ComprobarPuesto(); break;
    default: break;
  }
}

void CAlemanScript::ComprobarPuesto() {
  auto* pPos = dynamic_cast<CPosPredef*>(m_pPosPredefInicial);
  const TVector3 vPuesto = pPos ? pPos->m_Pos.vPos : m_PosInicial.vPos;
  const uint32_t aPuesto = pPos ? static_cast<uint32_t>(pPos->m_aAngulo) : m_uAnguloInicial;
  const int32_t eLogico = m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : 0;
  // Only a predefined position prescribes a logical state; a soldier without m_pGEL counts as
  // state 0.
  if (pPos && pPos->m_iEstadoLogico != eLogico) return VuelveAOrigen(false);
  const int32_t iEscenario = pPos ? pPos->GetIndiceEscenario() : m_iEscenarioInicial;
  if (m_pBicho->m_iEscenario != iEscenario || !EnPuesto(vPuesto)) return VuelveAOrigen(false);
  // Reached only with scenario and place already right, so a turn is enough.
  if (DiferenciaAngulo(aPuesto, m_pBicho->m_aAngulo) >= GIRO_EN_PUESTO) VuelveAOrigen(true);
}
