// The German script soldier's two ways of firing without leaving his place: a soldier who must
// stay fires from where he stands (STI_DISPARANDO_QUIETO), and a sniper paints a swaying aim
// marker on a far target, fires twice with his rifle and takes his pistol when the target comes
// near (STI_DISPARANDO_FRANCOTIRADOR).
#include <cmath>
#include <new>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualFrames.h"
#include "EngineGrafico/VisualesMarca.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Armas/TiemposDisparador.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosDisparo.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// Serves both firing reactions with one set of methods; SubEstadosDe picks the sub-states that
// belong to the running one. Quieto_Entra stores the target in m_Target, which the later steps
// work from, and either leaves a window first or goes to Quieto_Apunta, which decides between
// kneeling, firing, turning and staring. Each tick, DisparandoQuieto_Run handles the perception
// head first and then advances the current sub-state. Sub-states are changed through
// Quieto_SubEstado, so that the old one is undone before the new one is set. The sniper's aiming
// also paints a marker, a scene entity that this code creates and removes.
constexpr int32_t RANGO_ENCARA_Q = 2;
constexpr float GRADOS_ENCARADO_Q = 5.0f;
constexpr int32_t ICONO_ALERTA_Q = 21, TICKS_ICONO_ALERTA_Q = 15;
constexpr int32_t ICONO_MIRANDO_Q = 22;
constexpr int32_t TICKS_MIRANDO_Q = 30;
constexpr int32_t TICKS_MIRANDO_ALREDEDOR_Q = 40;
constexpr int32_t TICKS_APUNTE_Q = 125;
constexpr float DIST2_FRANCO_Q = 40000.0f;  // 200 units: nearer, the sniper takes his pistol

// The sub-states of one of the two reactions.
struct TSubEstadosQuieto {
  // Steps that work alike in both reactions take their sub-state from here, so they need no test
  // of which reaction is running.
  int32_t eEncara, eMira, eDispara, eVentana;
};
constexpr TSubEstadosQuieto kSubQuieto = {SSTI_DIQ_ENCARANDO, SSTI_DIQ_MIRANDO_FIJO, SSTI_DIQ_DISPARANDO,
                                SSTI_DIQ_SALIENDO_DE_VENTANA};
constexpr TSubEstadosQuieto kSubFranco = {SSTI_DIF_ENCARANDO, SSTI_DIF_MIRANDO_FIJO, SSTI_DIF_DISPARANDO,
                                SSTI_DIF_SALIENDO_DE_VENTANA};

// Anything but the sniper reaction gets the standing soldier's set.
const TSubEstadosQuieto& SubEstadosDe(int32_t eSti) { return eSti == STI_DISPARANDO_FRANCOTIRADOR ? kSubFranco : kSubQuieto; }

}  // namespace

// ---- Entering ----

void CAlemanScript::DisparandoQuieto_Entra(const TTarget& target) { Quieto_Entra(STI_DISPARANDO_QUIETO, target); }

void CAlemanScript::DisparandoFrancotirador_Entra(const TTarget& target) {
  Quieto_Entra(STI_DISPARANDO_FRANCOTIRADOR, target);
}

void CAlemanScript::FocoSigueTarget(const TTarget& target) {
  // Only a soldier configured with a lamp and a living world goes on; a token that names something
  // other than a CBicho is passed over.
  if (!m_Config.bTieneFoco || !g_pMundo) return;
  if (auto* pFoco = dynamic_cast<CBicho*>(g_pMundo->GetBicho(m_Config.szTokenFoco, false)))
    pFoco->RecibeMensaje(MSG_SIGUE_A_TARGETVISTO, reinterpret_cast<intptr_t>(&target));
}

void CAlemanScript::Quieto_Entra(int32_t eSti, const TTarget& target) {
  // Read before EntraEnReaccion, which is what changes it.
  const int32_t e = m_Estados.eIndep;
  // Decides whether the alert icon is shown. A soldier already firing does not show it again, but
  // one going from the sniper reaction to the standing one does, since that pair is not listed.
  const bool bYaDisparando =
      m_Estados.eGlobal == STG_INDEPENDIENTE &&
      (e == STI_DISPARANDO || e == STI_DISPARANDO_QUIETO || (eSti == STI_DISPARANDO_FRANCOTIRADOR && e == eSti));
  const TTarget copia = target;  // the target may be one of the soldier's own
  // A refused entry still takes the new target.
  if (!EntraEnReaccion(eSti, SALE_SIN_ENFUNDAR)) {
    m_Target = copia;
    return;
  }
  // Paired with DejaDeTomarDeTarget in DisparandoQuieto_Sal.
  TomaDeTarget(copia.GetBicho());
  FocoSigueTarget(copia);
  m_Target = copia;
  if (!bYaDisparando) PonIcono(ICONO_ALERTA_Q, TICKS_ICONO_ALERTA_Q);
  const TSubEstadosQuieto& s = SubEstadosDe(eSti);
  // A soldier in a window leaves it first, but only for a target in his own scenario; otherwise
  // the choice falls to Quieto_Apunta.
  if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->EnVentana() && EnMiEscenario(m_Target.GetDescriptorPos())) {
    Quieto_SubEstado(s.eVentana);
    m_bEsperaPostura = 0;
    m_bEsperaDesenfunda = 0;
    if (m_pDisparador->EstaDesenfundada()) {
      m_bEsperaDesenfunda = 1;  // holstering
      m_pDisparador->Enfunda();
    } else if (m_pDisparador->GetEstado() == GestorDisparador::ST_EJEC_DESENFUNDA) {
      m_bEsperaDesenfunda = 1;
    } else {
      // With no weapon to put away the posture change starts at once, and the tick then waits for
      // the movement alone.
      m_pGestorMovimiento->CambiarPostura(EL_NORMAL, nullptr);
    }
  } else {
    Quieto_Apunta();
  }
  // Quieto_Apunta may already have left this reaction, for instance through Quieto_Mira when the
  // target is in another scenario. Going on would set the pushable flag and the flashing after the
  // exit that undoes them.
  if (m_Estados.eGlobal != STG_INDEPENDIENTE || m_Estados.eIndep != eSti) return;
  // DisparandoQuieto_Sal makes him pushable again and stops the flashing.
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
  m_pBicho->FlashForzado();
}

// ---- Sub-state entries ----

void CAlemanScript::Quieto_SubEstado(int32_t eSubEstado) {
  // The exit reads the current sub-state from m_Estados, so it has to come before the new one is
  // stored.
  Quieto_SalSubEstado(eSubEstado);
  EntraSubEstadoIndep(eSubEstado);
}

// Kneels at a low window, or fires at (the sniper: aims at) a target he faces and sees, or turns
// to it, or stares.
void CAlemanScript::Quieto_Apunta() {
  const TSubEstadosQuieto& s = SubEstadosDe(m_Estados.eIndep);
  m_pGestorMovimiento->Para();
  m_bEsperaPostura = 0;
  const bool bEnEscenario = EnMiEscenario(m_Target.GetDescriptorPos());
  // The kneeling comes first, since a low window is dealt with before facing and sight are asked.
  // The tick waits for the posture while m_bEsperaPostura is set.
  if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() == EL_VENTANA_ABAJO && bEnEscenario) {
    Quieto_SubEstado(s.eEncara);
    m_pGestorMovimiento->CambiarPostura(EL_ARRODILLADO, nullptr);
    m_bEsperaPostura = 1;
    return;
  }
  // Facing is taken with a margin of 5 degrees. Faced and seen alive leads to a shot; faced but
  // unseen or dead leads to the stare.
  if (EncaraTarget(m_Target, GRADOS_ENCARADO_Q)) {
    if (VeoTarget(m_Target)) {
      m_Target.ActualizaPosiciones();
      if (!aleman::MuertoOMuriendo(m_Target.GetBicho())) {
        if (m_Estados.eIndep == STI_DISPARANDO_FRANCOTIRADOR)
          Franco_Apunta();
        else
          Quieto_Dispara();
        return;
      }
    }
    Quieto_Mira();
    return;
  }
  if (bEnEscenario) {
    Quieto_SubEstado(s.eEncara);
    // The vigilador gets the address of the member, not of a local. The tick goes on from here
    // when it reports state 1 or 2.
    m_pVigilador->FijaEnTarget(&m_Target, RANGO_ENCARA_Q);
  } else {
    // Here the target is outside the scenario, so Quieto_Mira goes straight back to the base
    // state.
    Quieto_Mira();
  }
}

void CAlemanScript::Quieto_Mira() {
  m_pGestorMovimiento->Para();
  if (!EnMiEscenario(m_Target.GetDescriptorPos())) {
    VuelveAEstadoBase();
    return;
  }
  // Looked up before the change, for the standing soldier and the sniper alike; neither has a
  // firing order left after the exit.
  Quieto_SubEstado(SubEstadosDe(m_Estados.eIndep).eMira);
  // The standing soldier stares 30 ticks and then looks round for 40, so he gives up on the 70th
  // tick. The sniper gives up on the tick after his 30th counted one.
  m_iTicksSubestadoIndep = TICKS_MIRANDO_Q;
  m_pVigilador->FijaEnTarget(&m_Target, RANGO_ENCARA_Q);
  // Put after the sub-state change, because leaving SSTI_DIQ_MIRANDO_FIJO takes the icon off.
  PonIcono(ICONO_MIRANDO_Q, TICKS_MIRANDO_Q);
}

void CAlemanScript::Quieto_Dispara() {
  Quieto_SubEstado(SSTI_DIQ_DISPARANDO);
  if (EnMiEscenario(m_Target.GetDescriptorPos())) m_pVigilador->FijaEnTarget(&m_Target, RANGO_ENCARA_Q);
  NotificaDisparandoA(m_Target.GetBicho());
  // A drawn weapon fires in this same call. Otherwise m_bEsperaDesenfunda makes the tick wait for
  // the end of the draw, and sight is asked again before firing.
  if (m_pDisparador->EstaDesenfundada()) {
    m_bEsperaDesenfunda = 0;
    Quieto_Tira();
  } else {
    // A draw already under way is not ordered a second time.
    if (m_pDisparador->GetEstado() != GestorDisparador::ST_EJEC_DESENFUNDA) m_pDisparador->Desenfunda();
    m_bEsperaDesenfunda = 1;
  }
  m_pBicho->m_uFlagsVisibilidad[0] |= VIS_ALEMAN_INTERES;
}

// A static weapon's operator whose weapon can take on the target goes back to fire it.
void CAlemanScript::Quieto_Tira() {
  if (m_Config.eRol == SOY_CONDUCTOR_ARMA_ESTATICA && m_Arma.pArma &&
      ArmaEstaticaPuedeDisparar(m_Target.GetBicho()) == 1) {
    ConductorArmaEstatica_Entra();
    return;
  }
  m_pDisparador->DisparaATarget(m_Target);
}

void CAlemanScript::Franco_Apunta() {
  Quieto_SubEstado(SSTI_DIF_DISPARANDO);
  NotificaDisparandoA(m_Target.GetBicho());
  m_pVigilador->Reset();
  m_iTicksApunte = TICKS_APUNTE_Q;
  if (!m_pDisparador->EstaDesenfundada()) m_pDisparador->Desenfunda();
  const TVector3& t = m_Target.GetDescriptorPos().vPos;
  m_pGestorMovimiento->GirarHaciaPos(t, 0);
  // Fills the whole history with the present place, so the delayed reads of the marker cannot pick
  // up a spot from an earlier aim.
  for (TVector3& v : m_PosTargetHist) v = t;
}

// The weapon is not changed here: the tick does it once the disparador is no longer busy. Leaving
// the aim already stops the firing and removes the marker.
void CAlemanScript::Franco_Pistola() { Quieto_SubEstado(SSTI_DIF_CAMBIANDO_A_ARMA_PISTOLA); }

// The exit of the current sub-state before the next one.
void CAlemanScript::Quieto_SalSubEstado(int32_t eSiguiente) {
  switch (m_Estados.eSubIndep) {
    case SSTI_DIQ_MIRANDO_FIJO: QuitaIcono(); break;
    case SSTI_DIQ_DISPARANDO: DejaDeDisparar(); break;
    case SSTI_DIF_DISPARANDO:
      // The fall through is wanted: the sniper's aim has to stop the firing and also drop the
      // marker, which it shares with the stare.
      DejaDeDisparar();
      [[fallthrough]];
    case SSTI_DIF_MIRANDO_FIJO:
      // Entering the same sub-state again keeps the marker, so it does not have to be taken out
      // and made anew.
      if (eSiguiente != m_Estados.eSubIndep) {
        QuitaMarcaFrancotirador();
        m_pVigilador->ControlaVista();
      }
      break;
    default: break;
  }
}

// Leaving the reaction: the target notice, the sub-state's exit, the pushable flag, the icon and
// the flashing.
void CAlemanScript::DisparandoQuieto_Sal() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  DejaDeTomarDeTarget();
  Quieto_SalSubEstado(0);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  QuitaIcono();
  m_pBicho->DejaDeFlashear();
}

// One exit is enough for both, as Quieto_SalSubEstado tells their sub-states apart.
void CAlemanScript::DisparandoFrancotirador_Sal() { DisparandoQuieto_Sal(); }

// ---- The tick ----

// The event step; false when the tick ends here.
bool CAlemanScript::Quieto_Eventos() {
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  if (!pCabeza || !m_pPercepcion->m_bCabezaNueva) return true;
  // A copy, because the reactions called below work through pointers to it and must not depend on
  // the queue staying as it is.
  const EventoPercepcion ev = *pCabeza;
  // Marks the event as taken, so the next tick does not handle it again.
  m_pPercepcion->m_bCabezaNueva = 0;
  const bool bOcupado = aleman::DisparadorOcupado(*m_pDisparador);
  const bool bFranco = m_Estados.eIndep == STI_DISPARANDO_FRANCOTIRADOR;
  const int32_t eSub = m_Estados.eSubIndep;
  CBicho* pBichoEv = ev.m_Target.GetBicho();
  // The first test keeps a missing bicho from matching a target that has none either.
  const bool bEsTarget = pBichoEv && pBichoEv == m_Target.GetBicho();
  // While the disparador is busy another enemy is ignored and the tick goes on; otherwise the
  // general enemy reaction takes over and the tick ends.
  const auto ataca = [&] {
    if (bOcupado) return true;
    TParamReaccion param;
    param.pBicho = pBichoEv;
    param.pTarget = &ev.m_Target;
    param.pPos = &ev.m_Pos;
    param.pEvento = &ev;
    ReaccionEnemigoVisto(param);
    return false;
  };
  switch (ev.m_iId) {
    case EV_VEB_ALIADO:
    case EV_VEB_ALIADO_ESPERA:
      if (bFranco) {
        if (eSub == SSTI_DIF_ENCARANDO) {
          // While turning, a new sight of the same target only refreshes its data, so the turn is
          // not started again.
          if (bEsTarget) {
            m_Target = ev.m_Target;
            FocoSigueTarget(m_Target);
            return true;
          }
          return ataca();
        }
        if (eSub == SSTI_DIF_MIRANDO_FIJO || eSub == SSTI_DIF_SALIENDO_DE_VENTANA) return ataca();
        FocoSigueTarget(ev.m_Target);  // aiming or changing weapon: the lamp alone is told
        return true;
      }
      // Seeing the same target again while turning or firing must not restart the reaction; in the
      // other sub-states it does, unless the disparador is busy.
      if ((eSub == SSTI_DIQ_ENCARANDO || eSub == SSTI_DIQ_DISPARANDO) && bEsTarget) {
        m_Target = ev.m_Target;
        FocoSigueTarget(m_Target);
        return true;
      }
      return ataca();
    case EV_OIR_DISPARO:
      // Only a shot by his own living target, heard by the standing soldier with the disparador
      // free, updates the place to aim at.
      if (bFranco || bOcupado || !bEsTarget || aleman::MuertoOMuriendo(pBichoEv)) return true;
      m_Target = ev.m_Target;
      // The shot gives the target away again, so the stare or the look round is cut short. The
      // tick then goes on with the sub-state this leaves.
      if (eSub == SSTI_DIQ_MIRANDO_FIJO || eSub == SSTI_DIQ_MIRANDO_ALREDEDOR) Quieto_Apunta();
      return true;
    case EV_VEB_PERRO: return true;
    default:
      if (bOcupado) return true;
      m_pPercepcion->m_bCabezaNueva = 1;  // handed on to the general reaction
      // Inverted on purpose: an event that was taken must end the tick here.
      return !ReaccionaAEvento(false);
  }
}

void CAlemanScript::DisparandoQuieto_Run() {
  // Kept to notice a change: the event step can answer true and still have left this reaction, and
  // the sub-states below belong to the old one.
  const int32_t eSti = m_Estados.eIndep;
  if (!Quieto_Eventos() || m_Estados.eGlobal != STG_INDEPENDIENTE || m_Estados.eIndep != eSti) return;
  // Read after the event step, which may have replaced m_Target.
  CBicho* pBichoTarget = m_Target.GetBicho();
  const uint32_t eDisparador = m_pDisparador->GetEstado();
  switch (m_Estados.eSubIndep) {
    case SSTI_DIQ_ENCARANDO:
    case SSTI_DIF_ENCARANDO:
      if (m_bEsperaPostura) {
        // Only a fulfilled posture change moves on. The gaze is fixed then, and the next ticks
        // wait for it through the vigilador.
        if (m_pGestorMovimiento->GetEstado() != GestorMovimiento::CUMPLIDO) return;
        m_bEsperaPostura = 0;
        if (EnMiEscenario(m_Target.GetDescriptorPos()))
          m_pVigilador->FijaEnTarget(&m_Target, RANGO_ENCARA_Q);
        else
          VuelveAEstadoBase();
        return;
      }
      if (const int32_t v = m_pVigilador->GetEstado(); v != 1 && v != 2) return;
      // Sight is asked again at the end of the turn, because the target may have hidden or died
      // meanwhile.
      if (VeoTarget(m_Target) && !aleman::MuertoOMuriendo(pBichoTarget)) {
        m_Target.ActualizaPosiciones();
        if (eSti == STI_DISPARANDO_FRANCOTIRADOR)
          Franco_Apunta();
        else
          Quieto_Dispara();
      } else {
        Quieto_Mira();
      }
      return;
    case SSTI_DIQ_MIRANDO_FIJO:
      if (--m_iTicksSubestadoIndep > 0) return;
      Quieto_SubEstado(SSTI_DIQ_MIRANDO_ALREDEDOR);
      m_iTicksSubestadoIndep = TICKS_MIRANDO_ALREDEDOR_Q;
      return;
    case SSTI_DIQ_MIRANDO_ALREDEDOR:
      if (--m_iTicksSubestadoIndep > 0) return;
      // Before giving up, the last known place of the target is passed on.
      if (pBichoTarget && g_pMundo && g_pMundo->m_pIntendencia)
        g_pMundo->m_pIntendencia->NotificaPosicionALocal(pBichoTarget,
                                                         reinterpret_cast<intptr_t>(&m_Target.GetDescriptorPos()));
      VuelveAEstadoBase();
      return;
    case SSTI_DIQ_DISPARANDO:
      if (m_bEsperaDesenfunda) {
        if (eDisparador != GestorDisparador::ST_CUMP_DESENFUNDA) return;
        m_bEsperaDesenfunda = 0;
        if (VeoTarget(m_Target))
          Quieto_Tira();
        else
          Quieto_Apunta();
        return;
      }
      // A failed shot counts as finished too, so it cannot hold the soldier here for good.
      if (eDisparador != GestorDisparador::ST_CUMPLIDO && eDisparador != GestorDisparador::ST_FALLADO) return;
      // Until the weapon can be used he stays in this sub-state and asks again on the next tick.
      if (!ArmaUtilizable()) return;
      if (aleman::MuertoOMuriendo(pBichoTarget)) {
        VuelveAEstadoBase();
        return;
      }
      m_pDisparador->AcortaTiempoPredisparo();
      // The next shot goes through Quieto_Apunta again, so facing, sight and a low window are
      // checked anew.
      Quieto_Apunta();
      return;
    case SSTI_DIQ_SALIENDO_DE_VENTANA:
    case SSTI_DIF_SALIENDO_DE_VENTANA:
      if (m_bEsperaDesenfunda) {
        // Leaving the window takes two waits: first the weapon has to be put away, then the
        // posture change has to end. Clearing the flag moves on to the second.
        if (eDisparador != GestorDisparador::ST_CUMP_ENFUNDA) return;
        m_pGestorMovimiento->CambiarPostura(EL_NORMAL, nullptr);
        m_bEsperaDesenfunda = 0;
        return;
      }
      if (aleman::MovimientoAcabado(*m_pGestorMovimiento)) Quieto_Apunta();
      return;
    case SSTI_DIF_MIRANDO_FIJO:
      PintaMarcaFrancotirador(1.0f, 0);
      // The count falls only while the vigilador reports 1 or 2, so the time taken to turn is not
      // part of the stare.
      if (const int32_t v = m_pVigilador->GetEstado(); v == 1 || v == 2) {
        if (m_iTicksSubestadoIndep < 1) {
          VuelveAEstadoBase();
          return;
        }
        --m_iTicksSubestadoIndep;
      }
      return;
    case SSTI_DIF_DISPARANDO: return Franco_RunApunte();
    case SSTI_DIF_CAMBIANDO_A_ARMA_PISTOLA:
      // The weapon is not swapped while the disparador is still busy. Going back to the base state
      // ends the sniper reaction with the pistol selected.
      if (aleman::DisparadorOcupado(*m_pDisparador)) return;
      m_pDisparador->SeleccionaArma(TTipoArmaDisparador(aleman::ARMA_PISTOLA));
      m_bFrancoConRifle = 0;
      CambiaVista(0);
      VuelveAEstadoBase();
      return;
    default: return;
  }
}

void CAlemanScript::DisparandoFrancotirador_Run() { DisparandoQuieto_Run(); }

void CAlemanScript::Franco_RunApunte() {
  CBicho* pBichoTarget = m_Target.GetBicho();
  const TDescriptorPos& posTarget = m_Target.GetDescriptorPos();
  // Asked before sight and aim, so a target nearer than 200 units interrupts an aim at any point.
  if (aleman::Distancia2(posTarget.vPos, m_pBicho->m_Pos.vPos) < DIST2_FRANCO_Q) return Franco_Pistola();
  if (!VeoTarget(m_Target)) {
    // Losing sight drops the progress: the next aim starts with a full count and counts as a first
    // shot again.
    m_bSegundoDisparo = 0;
    m_iTicksApunte = 0;
    return Quieto_Mira();
  }
  // Before the first shot the sway stays full. Afterwards it shrinks with the count, from 1.0 at
  // 125 to 0.008 at 1. The delay falls too: 496 / 125 gives 3 at the start, 1 at 33 and 0 from 32
  // down, so the marker closes in on the target.
  PintaMarcaFrancotirador(m_bSegundoDisparo ? 0.008f * float(m_iTicksApunte) : 1.0f, (4 * m_iTicksApunte - 4) / 125);
  // A turn still running is left to finish, so it is not restarted on every tick.
  if (aleman::MovimientoAcabado(*m_pGestorMovimiento) && !EncaraTarget(m_Target, GRADOS_ENCARADO_Q))
    m_pGestorMovimiento->GirarHaciaPos(posTarget.vPos, 0);
  m_Target.ActualizaPosiciones();
  // The first shot restarts the count itself; later ones leave it at 0 and wait here until the
  // disparador is done and the weapon can be used.
  if (m_iTicksApunte == 0) {
    const uint32_t e = m_pDisparador->GetEstado();
    if (e != GestorDisparador::ST_CUMPLIDO && e != GestorDisparador::ST_FALLADO) return;
    if (!ArmaUtilizable()) return;
    if (aleman::MuertoOMuriendo(pBichoTarget)) {
      m_bSegundoDisparo = 0;
      VuelveAEstadoBase();
      return;
    }
    m_iTicksApunte = TICKS_APUNTE_Q;
    return;
  }
  if (--m_iTicksApunte != 0) return;
  m_pDisparador->SetTiempoPredisparo(TiemposDisparador::TM_CORTO);
  if (aleman::MuertoOMuriendo(pBichoTarget)) {
    m_bSegundoDisparo = 0;
    VuelveAEstadoBase();
    return;
  }
  if (!m_bSegundoDisparo) {
    m_bSegundoDisparo = 1;
    m_iTicksApunte = TICKS_APUNTE_Q;
    // A target outside a habitaculo whose motor asks for it is fired at by position; in the other
    // cases the shot goes to the target itself.
    const bool bDirecto = pBichoTarget && !pBichoTarget->m_pHabitaculo && pBichoTarget->m_pMotor &&
                          pBichoTarget->m_pMotor->RequiereDisparoDirecto();
    if (bDirecto)
      m_pDisparador->DisparaAPosicionDirecta(posTarget);
    else
      m_pDisparador->DisparaATarget(m_Target);
  } else {
    m_pDisparador->DisparaATarget(m_Target);
  }
  // Asked right after the shot, so a sniper whose rifle can no longer be used changes to the
  // pistol at once.
  if (!m_pDisparador->TieneArmaUsable(TTipoArmaDisparador(aleman::ARMA_RIFLE_FRANCO))) Franco_Pistola();
}

// ---- The aim marker ----

void CAlemanScript::PintaMarcaFrancotirador(float fAmplitud, int32_t iRetardo) {
  const TVector3& t = m_Target.GetDescriptorPos().vPos;
  TVector3 o = m_pBicho->m_Pos.vPos;
  // A soldier looking through a window is measured from his dummy, so the sideways direction of
  // the sway fits that point.
  if (m_pBicho->m_pVentanaMirada && m_pBicho->m_pDummy) o = m_pBicho->m_pDummy->m_Pos.vPos;
  const float dx = t.x - o.x, dy = t.y - o.y;
  const float fLargo = std::sqrt(dx * dx + dy * dy);
  // A target right under the observer has no side to sway to.
  const float n = fLargo > 0.0f ? 1.0f / fLargo : 0.0f;
  m_fFaseMarca += 0.1f;
  const double f = m_fFaseMarca;
  // Three waves of unlike speed keep the sway from looking regular. Together they reach at most 84
  // units to either side.
  const float m = float(40.0 * det::cos(1.3 * f + 0.4487986) + 16.0 * det::cos(4.777 * f + 0.628318) +
                        28.0 * det::cos(f));
  // The two waves and the 52 range from 0 to 104, so the marker stands 20 to 124 units above the
  // target at full amplitude and sinks to about 20 as the amplitude nears 0.
  const float fAltura =
      fAmplitud * float(24.0 * det::cos(0.9 * f + 0.5235984) + 28.0 * det::cos(0.7 * f) + 52.0) + 20.0f;
  // Brings whatever value is stored into 0 to 3, negative ones included, before it is used as an
  // index.
  m_iHistTarget = ((m_iHistTarget % 4) + 4) % 4;
  m_PosTargetHist[m_iHistTarget] = t;
  const int32_t iEscrita = m_iHistTarget;
  m_iHistTarget = (m_iHistTarget + 1) % 4;
  // Reads the place of iRetardo ticks ago. Written at 1 with a delay of 3, the remainder is -2,
  // and adding 4 gives slot 2, the oldest of the four.
  const int32_t iLeida = (((iEscrita - iRetardo) % 4) + 4) % 4;
  const TVector3& base = m_PosTargetHist[iLeida];
  // The line of sight turned by a quarter in the plane: for a target straight along x the sway
  // runs along y. The factor n makes the swing the same at any distance.
  m_vMarca = {base.x + m * fAmplitud * n * dy, base.y - m * fAmplitud * n * dx, base.z + fAltura};
  m_bMarca = 1;
  // A target without a sector leaves the last known scenario in place.
  if (m_Target.GetDescriptorPos().pSector) m_iEscenarioMarca = m_Target.GetDescriptorPos().pSector->GetIndiceEscenario();
  ColocaEntidadMarca();
}

void CAlemanScript::QuitaMarcaFrancotirador() {
  m_bMarca = 0;
  m_iEscenarioMarca = -1;
  QuitaEntidadMarca();
}

// The marker is an entity of the scene of the target's scenario, made on first use: an empty
// visual and the game's shared sight graphic. Without the scene, the graphic or either visual it
// is not made (and nothing is drawn this tick).
void CAlemanScript::ColocaEntidadMarca() {
  // An entity belongs to one scene, so a target that changes scenario needs the marker taken out
  // there and made again here.
  if (m_pEntidadMarca && m_iEscenarioEntidadMarca != m_iEscenarioMarca) QuitaEntidadMarca();
  if (!m_pEntidadMarca) {
    GEFondo3D* pEscena = g_pMundo && m_iEscenarioMarca >= 0 ? g_pMundo->GetFondo(m_iEscenarioMarca) : nullptr;
    const GEGrafico* pMira = g_pJuego ? g_pJuego->GetGraficoMira() : nullptr;
    GEEntidadVisual* e = pEscena && pMira ? pEscena->CreaEntidad(&pEscena->m_lBichos) : nullptr;
    if (!e) return;
    auto* pVacio = new (std::nothrow) GEVisualFrames();
    auto* pMarca = new (std::nothrow) GEVisualMarca();
    // The chain stops at the first failure, so a visual is attached only after both were made and
    // initialised. SetNumVisuales answers zero on success, hence the negation.
    const bool bHecha = pVacio && pMarca && pVacio->Init() == 0 && pMarca->Init(pMira) == 0 && !e->SetNumVisuales(2) &&
                        e->SetVisual(pVacio, 0) && e->SetVisual(pMarca, 1);
    if (!bHecha) {
      // A visual that never reached its slot still belongs to this code and is deleted here; an
      // attached one is left to the entity.
      if (!e->GetVisual(0)) delete pVacio;
      if (!e->GetVisual(1)) delete pMarca;
      DestruyeEntidadVisual(&pEscena->m_lBichos, e);
      return;
    }
    e->SetOculta(false);
    e->m_Volumen.SetCilindro(50.0f, 10.0f);
    // Stored only when complete, so after a failure the pointer stays null and the next tick tries
    // again.
    m_pEntidadMarca = e;
    m_iEscenarioEntidadMarca = m_iEscenarioMarca;
  }
  m_pEntidadMarca->m_vPosVolumen = m_pEntidadMarca->m_vPosVisual = m_vMarca;
  m_pEntidadMarca->m_uComparablesValidos = 0;
}

// Freed only when its scene still holds it: a scene that was reset took it along.
void CAlemanScript::QuitaEntidadMarca() {
  if (!m_pEntidadMarca) return;
  GEFondo3D* pEscena = g_pMundo ? g_pMundo->GetFondo(m_iEscenarioEntidadMarca) : nullptr;
  if (pEscena && pEscena->m_lBichos.Busca(m_pEntidadMarca)) DestruyeEntidadVisual(&pEscena->m_lBichos, m_pEntidadMarca);
  // Cleared whether or not the scene still held the entity, so no pointer to a freed one remains
  // and the next paint makes a new one.
  m_pEntidadMarca = nullptr;
  m_iEscenarioEntidadMarca = -1;
}
