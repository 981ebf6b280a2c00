/*
 * Takes a unit up and down poles, along the cable between them, to windows reached from the cable,
 * and off again by letting go or falling. Orders pick a target and start either a walk of the unit
 * or an order of the motor; RunPorEstado then polls both results each tick and moves the state on.
 * Two things outlive a single state: the block on m_pVentana while the unit looks or passes
 * through it, and the unit's place in the visible list, which Oculta takes away and VuelveAVisi
 * restores. Para closes an open look before it forgets the window.
 */
#include "Juego/Manejables/AUTreparCable.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Base/Log.h"
#include "Juego/Geometria/AgarrePoste.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/PanelCara.h"
#include "Juego/Mundo/InfoPoste.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kBitTreparCable = 90;
constexpr uint32_t kCapCable = 0x400, kCapBucear = 0x20;
constexpr uint32_t kGiroBuceoCable = 0x2222222u;  // 3 degrees a tick

// Indexed by state. The array has a fixed size, so a state added without a name would leave a null
// pointer for DebugInfo to append.
const char* const kNombresCable[AUTreparCable::NUM_ESTADOS] = {
    "INACTIVA",      "YENDO_AL_POSTE", "LEVANTANDOSE_PARA_USAR_POSTE", "SUBIENDO_A_CABLE", "DESCONOCIDO",
    "BAJANDO_DEL_CABLE", "ESPERANDO_CHAPUZON", "CAYENDO_HERIDO", "DESCONOCIDO", "PASANDO_CABLE",
    "PARADO_COLGADO", "DESCONOCIDO", "DESCONOCIDO", "BAJANDO_POSTE", "DESCONOCIDO", "PAUSADO_EN_POSTE",
    "DESCONOCIDO",   "DESCONOCIDO",    "DESCONOCIDO", "DESCONOCIDO"};

}  // namespace

// m_bUsoCables is left out on purpose: it is a setting read by Init and by loading, not part of a
// climb.
void AUTreparCable::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pPoste = m_pVentana = nullptr;
  m_bAsomado = 0;
  m_iTicksChapuzon = 0;
  m_iEscenarioCable = -1;
  m_bVisto = 0;
}

int32_t AUTreparCable::Init(const CMsb* pNodo) {
  LimpiaCampos();
  if (CAcUsuario::Init(pNodo) != 0) return 1;
  // Cables are allowed unless the node says otherwise, and also when there is no node.
  m_bUsoCables = !pNodo || pNodo->GetBoolDef("USO_CABLES", true) ? 1 : 0;
  return 0;
}

int32_t AUTreparCable::Liga(CBicho* pBicho, CComporUsuario* pUsuario) { return CAcUsuario::Liga(pBicho, pUsuario); }

// Covers the walk and most of the pole work. Hanging still on the cable, passing a window and
// falling all count as not interruptible.
bool AUTreparCable::EsInterrumpible() const {
  return m_uEstado == INACTIVA || m_uEstado == YENDO_AL_POSTE || m_uEstado == SUBIENDO_A_CABLE ||
         m_uEstado == BAJANDO_POSTE || m_uEstado == PAUSADO_EN_POSTE;
}

TInfoVentana* AUTreparCable::InfoVentana() const {
  return m_pVentana && m_pVentana->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA
             ? static_cast<TInfoVentana*>(m_pVentana->m_pInfoEspecial)
             : nullptr;
}

// Without a window record the answer is false, which selects the viewer branch instead of the
// dummy.
bool AUTreparCable::Escenario2D() const {
  const TInfoVentana* v = InfoVentana();
  return v && GetDescriptorEscenario2D(v->m_iEscenarioDestino) != nullptr;
}

// ---- The visible list ----

void AUTreparCable::Visto() {
  // One sighting sticks for the rest of the climb; Trepa sets the flag afresh at the start of the
  // next.
  if (m_pBicho->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES) m_bVisto = 1;
}

// Leaves the visible list only if no sighting was noted since the climb began: a unit seen halfway
// up stays listed when it comes to rest.
void AUTreparCable::Oculta() {
  if (!m_bVisto && g_pMundo && (m_pBicho->m_uFlagsListas & FL_LISTA_VISI))
    g_pMundo->SacaBichoDeListas(m_pBicho, FL_LISTA_VISI);
}

// The flag test makes repeated calls harmless, as when exhaustion calls it after SueltaCable
// already has.
void AUTreparCable::VuelveAVisi() {
  if (g_pMundo && !(m_pBicho->m_uFlagsListas & FL_LISTA_VISI)) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_VISI);
}

// ---- Orders ----

bool AUTreparCable::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  Motor* m = m_pBicho->m_pMotor;
  switch (pOrden->eVerbo) {
    case V_USA_POSTE_CON_CABLE:
      UsaPoste(*pOrden);
      return true;
    case V_GOTO_INICIO_CABLE:
    case V_GOTO_FIN_CABLE:
      VeAExtremo(pOrden->eVerbo == V_GOTO_FIN_CABLE);
      return true;
    case V_AVANZA_SEGUN_PAD: {
      const bool bCorrer = pOrden->iSubtipo == 1;
      if (m) m->AvanzaSegunPad(uint32_t(pOrden->u.aiValores[0]), GetVelocidadSegunEstado(m_pBicho, bCorrer), bCorrer);
      m_uEstado = PASANDO_CABLE;
      return true;
    }
    case V_DEJA_CABLE:
      // Letting go takes two orders for a moving unit: the first stops it and leaves it in
      // PARADO_COLGADO, the second drops it. INACTIVA is accepted too, provided the motor still
      // holds a cable and the unit is physically on it.
      if (m_uEstado == INACTIVA || m_uEstado == PARADO_COLGADO) {
        if (m && m->GetCable() && m_pBicho->m_eEstadoFisico == FST_PASANDO_CABLE && m->PuedeSoltarCable()) SueltaCable();
      } else if (m_uEstado == PASANDO_CABLE || m_uEstado == YENDO_AL_POSTE_LEJANO || m_uEstado == YENDO_A_ASOMARSE ||
                 m_uEstado == YENDO_A_COLARSE) {
        if (m) m->Para();
        m_uEstado = PARADO_COLGADO;
      }
      return true;
    case V_ASOMATE_A_TRANSFER_EN_CABLE:
    case V_CUELATE_POR_TRANSFER_DESDE_CABLE:
      VeAVentana(static_cast<CBicho*>(pOrden->u.pBicho),
                 pOrden->eVerbo == V_ASOMATE_A_TRANSFER_EN_CABLE ? YENDO_A_ASOMARSE : YENDO_A_COLARSE);
      return true;
    case V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_CABLE:
      if (m_uEstado == ASOMADO && m_bAsomado) DejaDeAsomarte();
      return true;
    case V_CUELATE_POR_TRANSFER_ASOMADO_EN_CABLE: {
      TInfoVentana* v = InfoVentana();
      // Only from a look: a window no longer blocked was left already.
      if (m_uEstado != ASOMADO || !v || !v->EstaBloqueada()) return true;
      // Ending the look unblocks the window but keeps m_pVentana, so v is still valid and the
      // block has to be taken again for the passage.
      if (m_bAsomado) DejaDeAsomarte();
      if (m) m->CuelatePorVentanaDesdeCable(m_pVentana);
      v->Bloquea();
      m_uEstado = COLANDOSE;
      return true;
    }
    case V_SUBE_POSTE:
      // Accepted while going down or paused, so the climb can be reversed midway; an order to go
      // up while already going up is ignored.
      if (m_uEstado == INACTIVA || m_uEstado == BAJANDO_POSTE || m_uEstado == PAUSADO_EN_POSTE) {
        // Up to the cable when the member uses cables; no record bit of its own is asked for, since
        // nothing would ever set it.
        if (m) m->SubePoste(m_bUsoCables ? 1 : 0);
        m_uEstado = SUBIENDO_A_CABLE;
      }
      return true;
    case V_BAJA_POSTE:
      if (m_uEstado == INACTIVA || m_uEstado == SUBIENDO_A_CABLE || m_uEstado == PAUSADO_EN_POSTE) {
        if (m) m->BajaPoste();
        m_uEstado = BAJANDO_POSTE;
      }
      return true;
    case V_PAUSA_ESCALADA:
      if (m_uEstado == SUBIENDO_A_CABLE || m_uEstado == BAJANDO_POSTE) {
        if (m) m->Para();
        m_uEstado = PAUSADO_EN_POSTE;
      }
      return true;
    case V_DEJA_DE_IR:
      // Only the walk to the pole is stopped by this order; in other states it is accepted without
      // effect.
      if (m_uEstado != YENDO_AL_POSTE) return true;
      // Braking is for a unit in the normal pose; in any other the action ends at once.
      if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() != EL_NORMAL) return Para(PARA_FIN), true;
      m_uEstado = FRENANDO;
      m_pUsuario->FrenaMovimiento();
      return true;
    default:
      return false;
  }
}

void AUTreparCable::UsaPoste(const TOrdenUsuario& orden) {
  auto* pPoste = static_cast<CBicho*>(orden.u.pBicho);
  if (!pPoste) return;
  Motor* m = m_pBicho->m_pMotor;
  // From the cable the pole is a way down: the unit moves along to its grip point and Run then
  // takes the pole. From elsewhere the unit walks to the pole to climb it.
  if (m_pBicho->m_eEstadoFisico == FST_PASANDO_CABLE) {
    const CCable* c = m ? m->GetCable() : nullptr;
    TVector3 vPunto{0, 0, 0};  // the motor copies the point as it takes the order
    CSector* s = nullptr;
    m_pPoste = pPoste;
    // Without a cable or a grip point the unit stays where it hangs, and the action remains
    // active.
    if (c && c->PuntoAgarre(pPoste, vPunto, s, m_pBicho->m_Pos.vPos)) {
      m->GotoPosCable(reinterpret_cast<intptr_t>(&vPunto));
      m_uEstado = YENDO_AL_POSTE_LEJANO;
    } else {
      if (m) m->Para();
      m_uEstado = PARADO_COLGADO;
    }
    return;
  }
  m_pPoste = pPoste;
  // Kept so that Run can tell when the unit is in another scenario than the cable. A pole without
  // a cable leaves the old value.
  if (const TInfoPoste* i = InfoPosteDe(pPoste); i && i->pCable) m_iEscenarioCable = i->pCable->GetEscenario();
  m_pUsuario->SetActuando(true);
  TDescriptorPos agarre{{0, 0, 0}, nullptr};
  if (!PosAgarrePoste(pPoste, &agarre) || m_pUsuario->IrAPunto(agarre, orden.iSubtipo == 1) != 0)
    return Para(PARA_FIN);
  m_uEstado = YENDO_AL_POSTE;
}

void AUTreparCable::VeAExtremo(bool bFinal) {
  Motor* m = m_pBicho->m_pMotor;
  const CCable* c = m ? m->GetCable() : nullptr;
  // An empty cable is refused here, because the last node is taken as count minus one: with 5
  // nodes the end is node 4 and the start node 0.
  if (!c || m_pBicho->m_eEstadoFisico != FST_PASANDO_CABLE || c->GetNumNodos() < 1) return;
  m_iEscenarioCable = c->GetEscenario();
  const CCable::TNodo& n = c->GetNodo(bFinal ? c->GetNumNodos() - 1 : 0);
  const TVector3 vNodo{n.x, n.y, n.z};  // the motor copies the point as it takes the order
  m->GotoCable(reinterpret_cast<intptr_t>(&vNodo));
  m_uEstado = PASANDO_CABLE;
}

void AUTreparCable::SueltaCable() {
  // The motor is told whether this unit can dive. Where it lands is judged later, in TrasSoltar,
  // by its physical state.
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SueltaCable((m_pUsuario->GetInfo().m_uCapacidades & kCapBucear) != 0);
  m_uEstado = BAJANDO_DEL_CABLE;
  VuelveAVisi();
}

void AUTreparCable::VeAVentana(CBicho* pVentana, int32_t iEstado) {
  if (!pVentana) return;
  // Must be set before InfoVentana, which reads it. A refusal goes through Para, which clears it
  // again.
  m_pVentana = pVentana;
  const TInfoVentana* v = InfoVentana();
  Motor* m = m_pBicho->m_pMotor;
  if (!v || v->EstaBloqueada() || m_pBicho->m_eEstadoFisico != FST_PASANDO_CABLE || !m) return Para(PARA_FIN);
  const CCable* c = m->GetCable();
  TVector3 vPunto{0, 0, 0};  // the motor copies the point as it takes the order
  CSector* s = nullptr;
  // The window is not blocked yet; Run tests it again on the way and blocks it on arrival.
  if (c && c->PuntoExtremo(pVentana, vPunto, s)) {
    m->GotoPosCable(reinterpret_cast<intptr_t>(&vPunto));
    m_uEstado = iEstado;
  } else {
    m->Para();
    m_uEstado = PARADO_COLGADO;
  }
}

// Undoes what Run set up for the look: view or viewer, block, link and dummy. It leaves m_uEstado
// and m_pVentana alone, so the caller decides what comes next, and clearing m_bAsomado stops Para
// from undoing it twice.
void AUTreparCable::DejaDeAsomarte() {
  if (m_pVentana && Escenario2D()) MuestraDesdeLadoLejanoVentana(m_pBicho, m_pVentana);
  CierraVentanasDramaticas(m_pBicho);
  if (TInfoVentana* v = InfoVentana()) v->Desbloquea();
  m_pBicho->DejaDeMirarPorTransfer();
  if (Escenario2D()) QuitaDummy(m_pBicho);
  m_bAsomado = 0;
}

// ---- Messages ----

bool AUTreparCable::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_ERES_IMPACTADO) {
    // The base plays the hit; Run waits in this state until the impact is over and then looks at
    // where the unit ended up.
    m_uEstado = CAYENDO_HERIDO;
    return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  }
  if (iMensaje != MSG_ESFUERZO_AGOTADO) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  // The look is closed before the fall, while m_pVentana still names the window.
  if (m_bAsomado) DejaDeAsomarte();
  // The unit is already off the cable, so exhaustion has nothing more to do.
  if (m_uEstado == ESPERANDO_CHAPUZON || m_uEstado == CAYENDO_HERIDO) return true;
  Motor* m = m_pBicho->m_pMotor;
  // On a cable the unit lets go and may land in water; elsewhere, as on a pole, it just comes
  // loose and Run waits for the motor.
  if (m && m->GetCable()) {
    SueltaCable();
  } else {
    if (m) m->Descuelgate();
    m_uEstado = CAYENDO_AGOTADO;
  }
  VuelveAVisi();
  return true;
}

// ---- Per tick ----

void AUTreparCable::Trepa() {
  const TInfoPoste* i = InfoPosteDe(m_pPoste);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->TrepaPorPoste(m_pPoste, i && i->pCable ? 1 : 0);
  m_uEstado = TREPANDO_POSTE;
  // Restarts the record of sightings with the present one, so a sighting from before the climb
  // does not count.
  m_bVisto = (m_pBicho->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES) ? 1 : 0;
}

// Off the cable: into the water, where the keys steer after a while, or onto the ground.
void AUTreparCable::TrasSoltar() {
  if (m_pBicho->m_eEstadoFisico == FST_BUCEANDO) {
    m_iTicksChapuzon = TICKS_CHAPUZON;
    m_uEstado = ESPERANDO_CHAPUZON;
    return;
  }
  Para(PARA_FIN);
}

void AUTreparCable::Run() {
  LimpiaMarcaImpacto();
  RunPorEstado();
}

void AUTreparCable::RunPorEstado() {
  // Walks and changes of pose report through e, orders to the motor through em; each state reads
  // the one that its order started.
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  Motor* m = m_pBicho->m_pMotor;
  // A missing motor reads as failed, so the motor states take their failure exit, and a case
  // reached on CUMPLIDO may use m without a null test.
  const int32_t em = m ? m->GetEstadoOrden() : Motor::FALLADO;
  // The way out for failures on the cable: the unit stays hanging and ready for orders, since
  // ending the action would not bring it down.
  const auto cuelga = [&] {
    if (m) m->Para();
    m_uEstado = PARADO_COLGADO;
  };
  switch (m_uEstado) {
    case YENDO_AL_POSTE:
      // The pole can be destroyed during the walk, so it is tested each tick, before the result of
      // the movement.
      if (!m_pPoste || (m_pPoste->m_uFlagsBicho & FL_BICHO_MUERTO)) return Para(PARA_FIN);
      if (e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      // A crouched unit stands up first, and the climb starts when that change of pose reports its
      // end.
      if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
        m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDOSE;
      } else {
        Trepa();
      }
      return;
    case LEVANTANDOSE:
      if (!m_pPoste || (m_pPoste->m_uFlagsBicho & FL_BICHO_MUERTO)) return Para(PARA_FIN);
      if (e == GestorMovimiento::CUMPLIDO) Trepa();
      return;
    case TREPANDO_POSTE:
    case SUBIENDO_A_CABLE:
      if (em == Motor::EJECUTANDO) return Visto();
      if (em == Motor::FALLADO) return Para(PARA_FIN);
      // The motor has done its part; the unit rests on the pole and leaves the visible list if it
      // was not seen on the way.
      m_uEstado = PAUSADO_EN_POSTE;
      Oculta();
      return;
    case PAUSADO_EN_POSTE:
      Visto();
      return;
    case BAJANDO_POSTE:
      if (em == Motor::EJECUTANDO) return Visto();
      // Reaching the foot ends the action, while a failed descent leaves the unit paused on the
      // pole, where it can be sent up or down again.
      if (em == Motor::CUMPLIDO) return Para(PARA_FIN);
      m_uEstado = PAUSADO_EN_POSTE;
      return;
    case PASANDO_CABLE:
      if (m_pBicho->m_iEscenario != m_iEscenarioCable) CentraVisorSiSeleccionado(m_pBicho);
      if (em == Motor::EJECUTANDO) return;
      // The order can end with the unit no longer on the cable, and then the action is over. If it
      // is still on it, the unit just hangs there.
      if (em == Motor::CUMPLIDO && m_pBicho->m_eEstadoFisico != FST_PASANDO_CABLE) return Para(PARA_FIN);
      cuelga();
      return;
    case YENDO_AL_POSTE_LEJANO:
      if (em == Motor::CUMPLIDO) {
        m->CogePosteDesdeCable(m_pPoste);
        m_uEstado = COGIENDO_POSTE;
      } else if (em == Motor::FALLADO) {
        cuelga();
      }
      return;
    case COGIENDO_POSTE:
      // Whether or not the grab succeeded, the next step is down the pole.
      if (em == Motor::CUMPLIDO || em == Motor::FALLADO) {
        if (m) m->BajaPoste();
        m_uEstado = BAJANDO_POSTE;
      }
      return;
    case YENDO_A_ASOMARSE:
    case YENDO_A_COLARSE: {
      TInfoVentana* v = InfoVentana();
      // Someone else may block the window during the approach, so it is tested each tick until
      // arrival.
      if (!v || v->EstaBloqueada() || em == Motor::FALLADO) return cuelga();
      if (em != Motor::CUMPLIDO) return;
      if (m_uEstado == YENDO_A_COLARSE) {
        m->CuelatePorVentanaDesdeCable(m_pVentana);
        // Blocked on arrival, for the passage; COLANDOSE lifts the block when the motor finishes
        // or fails.
        v->Bloquea();
        m_uEstado = COLANDOSE;
        return;
      }
      // A 2D destination is shown by moving the view and placing a dummy; any other opens a viewer
      // window. DejaDeAsomarte makes the same distinction when it undoes this.
      if (Escenario2D()) {
        m_pBicho->MiraPorTransfer(m_pVentana, true);
        MuestraLadoLejanoDesdeVentana(m_pBicho, m_pVentana);
        PonDummy(m_pBicho, m_pVentana);
      } else {
        m_pBicho->MiraPorTransfer(m_pVentana, false);
        AbreVentanaDramaticaYCentra(m_pVentana, m_pBicho);
      }
      // From here on Para has to close the look, and this flag is what tells it to.
      m_bAsomado = 1;
      v->Bloquea();
      m->SetApartable(false);
      m_uEstado = ASOMADO;
      return;
    }
    case COLANDOSE: {
      TInfoVentana* v = InfoVentana();
      if (em == Motor::CUMPLIDO) {
        // Goes before Para, which clears m_pVentana.
        MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pVentana);
        if (v) v->Desbloquea();
        return Para(PARA_FIN);
      }
      if (em == Motor::FALLADO) {
        if (v) v->Desbloquea();
        // The passage failed, so the unit is left on the cable with the window free again.
        cuelga();
      }
      return;
    }
    case BAJANDO_DEL_CABLE:
      // Both outcomes go the same way, because TrasSoltar decides by the unit's physical state,
      // not by the motor's result.
      if (em == Motor::CUMPLIDO || em == Motor::FALLADO) TrasSoltar();
      return;
    case CAYENDO_HERIDO:
      if (m_pUsuario->GetEstadoImpacto() != CComporUsuario::IMPACTO_EN_CURSO) TrasSoltar();
      return;
    case ESPERANDO_CHAPUZON:
      // Counts down before testing: a counter of 3 waits for two ticks and acts on the third.
      if (--m_iTicksChapuzon > 0) return;
      MueveVisorAPosSiSeleccionado(m_pBicho, m_pBicho->m_Pos.vPos);
      if (m)
        m->EmpiezaControlPorTeclado(GetVelocidadAliado(m_pBicho, VEL_BUCEAR), GetVelocidadAliado(m_pBicho, VEL_BUCEAR_RAPIDO),
                                    kGiroBuceoCable);
      MarcaBuceo(m_pBicho, true);
      Para(PARA_FIN);
      return;
    case CAYENDO_AGOTADO:
      if (em == Motor::EJECUTANDO) return;
      m_pUsuario->SetActuando(false);
      Para(PARA_FIN);
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// ---- Stop ----

void AUTreparCable::Para(int32_t /*iModo*/) {
  if (!m_pBicho || !m_pUsuario) return;
  // First, because it needs m_pVentana and the window's record, which are forgotten below.
  if (m_bAsomado) DejaDeAsomarte();
  // The walk to the pole and its braking belong to the unit's movement; the other active states
  // run on the motor, so that is what gets stopped.
  if (m_uEstado == YENDO_AL_POSTE || m_uEstado == FRENANDO)
    m_pUsuario->ParaMovimiento();
  else if (m_uEstado != INACTIVA && m_pBicho->m_pMotor)
    m_pBicho->m_pMotor->Para();
  m_pPoste = m_pVentana = nullptr;
  m_uEstado = INACTIVA;
  VuelveAVisi();
  m_pUsuario->SetActuando(false);
}

// ---- Interface, panel and saved form ----

void AUTreparCable::RellenaInfo(TInfoAliado* pInfo) {
  // Climbing is offered while idle or still walking to the pole, not once the unit is on it.
  if (m_uEstado == INACTIVA || m_uEstado == YENDO_AL_POSTE) {
    PonBitOrden(pInfo, kBitTreparCable);
    pInfo->m_uCapacidades |= kCapCable;
  }
  // Follows the motor rather than the state, so a unit left hanging by an ended action still
  // reports its cable.
  if (m_pBicho->m_pMotor && m_pBicho->m_pMotor->GetCable()) pInfo->m_pCableColgado = m_pBicho->m_pMotor->GetCable();
  // Both are needed: m_pVentana is already set during the approach, before the unit looks through
  // it.
  if (m_pVentana && m_pBicho->m_pVentanaMirada) pInfo->m_pTransferEnUso = m_pVentana;
}

void AUTreparCable::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += m_uEstado >= 0 && m_uEstado < NUM_ESTADOS ? kNombresCable[m_uEstado] : "DESCONOCIDO";
  s += " \nAccesoCable: " + std::string(m_pPoste ? m_pPoste->m_szToken : "") + "\n";
  if (m_uEstado == ESPERANDO_CHAPUZON) s += "TiempoChapuzon: " + std::to_string(m_iTicksChapuzon) + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_TREPAR_CABLE", s.c_str());
}

int32_t AUTreparCable::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  c.Byte(m_bAsomado);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pPoste, p) != 0 || GrabaCargaBicho(bGraba, &m_pVentana, p) != 0)
    return LimpiaCampos(), 1;
  c.Byte(m_bVisto);
  // A loaded value replaces the one Init read from the node.
  c.Byte(m_bUsoCables);
  c.I32(m_iTicksChapuzon);
  c.I32(m_iEscenarioCable);
  // States from 0 up to, but not including, NUM_ESTADOS are accepted; anything else is treated as
  // a failed read and leaves the action idle.
  if (!c.Bien() || m_uEstado < INACTIVA || m_uEstado >= NUM_ESTADOS) return LimpiaCampos(), 1;
  return 0;
}
