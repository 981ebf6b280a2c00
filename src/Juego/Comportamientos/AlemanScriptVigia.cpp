// Soldiers with a watching role. A lookout who spots an enemy far off keeps him in view and, while
// the enemy stays far and inside the cannon's zone, orders the gunner he commands to fire at him
// every 100 ticks; a near enemy he fights himself, a lost one he reports. A sniper sent to a place
// takes his rifle, walks there, looks to both sides and goes back.
#include "Base/Log.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

constexpr int32_t RANGO_VIGIA = 2;
constexpr int32_t RANGO_FRANCO = 73;
constexpr int32_t TICKS_MIRANDO_VIGIA = 30;
constexpr int32_t TICKS_ENTRE_ORDENES = 100;
constexpr int32_t TICKS_ICONO_ENEMIGO = 15;
constexpr int32_t TICKS_ICONO_BUSCANDO = 30;
constexpr int32_t TICKS_ICONO_ATENCION = 50;
constexpr int32_t TICKS_MIRANDO_FRANCO = 200;
constexpr float DIST2_CANION = 160000.0f;  // 400 units

}  // namespace

// Turns the names from the configuration into a gunner and a zone number. Either may be missing,
// and the lookout still watches and fights; he just gives no firing orders.
void CAlemanScript::BuscaArtilleroYZona() {
  if (m_Config.eRol != SOY_VIGIA) return;
  // The checked cast gives null when the name belongs to something that is not a CBicho.
  m_Vigia.pArtillero =
      g_pMundo && m_Config.szArtillero[0] ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(m_Config.szArtillero, false)) : nullptr;
  // Minus one stands for no zone, and DisparandoVigia_Run tests for it before each order.
  m_Vigia.iZonaCanon = g_pMundo && g_pMundo->m_pIntendencia && m_Config.szZonaDisparoCanon[0]
                           ? g_pMundo->m_pIntendencia->BuscaZona(m_Config.szZonaDisparoCanon)
                           : -1;
  if (m_Vigia.iZonaCanon < 0)
    GLOG("Alem\xE1n Vig\xED" "a <%s> no tiene definida una Zona de Disparo de Ca\xF1\xF3n\n", m_pBicho->m_szToken);
}

// ---- The lookout ----

void CAlemanScript::DisparandoVigia_Entra(const TTarget& target) {
  // Read before EntraEnReaccion, which may change m_Estados. It keeps the enemy icon from popping
  // up again when he was already in one of the shooting states.
  const bool bYaDisparando = m_Estados.eGlobal == STG_INDEPENDIENTE &&
                             (m_Estados.eIndep == STI_DISPARANDO || m_Estados.eIndep == STI_DISPARANDO_QUIETO ||
                              m_Estados.eIndep == STI_DISPARANDO_VIGIA);
  // The caller may pass a reference to a target that changes during the state change,
  // m_Vigia.target among them, so a copy is used from here on.
  const TTarget copia = target;
  if (!EntraEnReaccion(STI_DISPARANDO_VIGIA, SALE_SIN_ENFUNDAR)) {
    // The target is kept even when the reaction is not entered now.
    m_Vigia.target = copia;
    return;
  }
  TomaDeTarget(copia.GetBicho());
  m_Vigia.target = copia;
  if (!bYaDisparando) PonIcono(ICONO_ENEMIGO, TICKS_ICONO_ENEMIGO);
  m_pGestorMovimiento->Para();
  if (EnMiEscenario(m_Vigia.target.GetDescriptorPos())) {
    m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
    EntraSubEstadoIndep(SSTI_DIV_ENCARANDO);
    m_pVigilador->FijaEnTarget(&m_Vigia.target, RANGO_VIGIA);
  } else {
    // An enemy in another scenario can't be faced, so he is treated as lost straight away.
    DisparandoVigia_Pierde();
  }
  // He must hold his place while he watches; DisparandoVigia_Sal is the counterpart.
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
}

// Reached when the enemy is out of sight or dead once the turn is over, or out of sight when the
// next order is due. He goes on looking towards the last known position for a while, and the
// report is made when that time runs out.
void CAlemanScript::DisparandoVigia_Pierde() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_DIV_MIRANDO_FIJO);
  m_Vigia.iCuentaMirar = TICKS_MIRANDO_VIGIA;
  if (EnMiEscenario(m_Vigia.target.GetDescriptorPos()))
    m_pVigilador->FijaEnTarget(&m_Vigia.target, RANGO_VIGIA);
  else
    VuelveAEstadoBase();
  PonIcono(ICONO_BUSCANDO, TICKS_ICONO_BUSCANDO);
}

void CAlemanScript::DisparandoVigia_Sal() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  // Pushed aside again, as after the kill order.
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
}

// First the head event is sorted out, then the sub-state takes its step. A sighting or a shot is
// used up here and does not reach the general reactions; other events go to ReaccionaAEvento,
// unless the shooter is busy.
void CAlemanScript::DisparandoVigia_Run() {
  const bool bOcupado = aleman::DisparadorOcupado(*m_pDisparador);
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  bool bGenerales = true;
  if (pCabeza && m_pPercepcion->m_bCabezaNueva) {
    const int32_t iId = pCabeza->m_iId;
    const int32_t eSub = m_Estados.eSubIndep;
    if (iId == EV_VEB_ALIADO || iId == EV_VEB_HAB_ALIADO || iId == EV_VEB_ALIADO_ESPERA) {
      // Copied before the mark is cleared, because the target is still needed after
      // PrologoReaccion and the pointer leads into the perception's own data.
      const EventoPercepcion ev = *pCabeza;
      m_pPercepcion->m_bCabezaNueva = 0;
      bGenerales = false;
      const bool bSuyo = ev.m_Target.GetBicho() && ev.m_Target.GetBicho() == m_Vigia.target.GetBicho();
      // Seeing his own enemy again during the turn just refreshes the position. Another enemy, or
      // the same one while he stares after losing him, starts a new reaction if the shooter is
      // free. While he is giving orders a sighting changes nothing.
      if (eSub == SSTI_DIV_ENCARANDO && bSuyo) {
        m_Vigia.target.ActualizaPosiciones();
      } else if ((eSub == SSTI_DIV_ENCARANDO || eSub == SSTI_DIV_MIRANDO_FIJO) && !bOcupado) {
        PrologoReaccion();
        return AtiendeEnemigo(ev.m_Target);
      }
    } else if (iId == EV_OIR_DISPARO) {
      m_pPercepcion->m_bCabezaNueva = 0;  // a shot never disturbs him
      bGenerales = false;
    }
  }
  if (bGenerales && !bOcupado && ReaccionaAEvento(false)) return;

  CBicho* pEnemigo = m_Vigia.target.GetBicho();
  switch (m_Estados.eSubIndep) {
    case SSTI_DIV_ENCARANDO:
      // State 0 of the watcher means the turn is not finished.
      if (m_pVigilador->GetEstado() == 0) return;
      if (VeoTarget(m_Vigia.target)) {
        m_Vigia.target.ActualizaPosiciones();
        m_Vigia.iTicksSinVer = 0;
        if (!aleman::MuertoOMuriendo(pEnemigo)) {
          m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
          m_pGestorMovimiento->Para();
          EntraSubEstadoIndep(SSTI_DIV_DISPARANDO);
          if (EnMiEscenario(m_Vigia.target.GetDescriptorPos()))
            m_pVigilador->FijaEnTarget(&m_Vigia.target, RANGO_VIGIA);
          // Zero makes the first order due on the next tick.
          m_Vigia.iCuentaDisparo = 0;
          return;
        }
      }
      return DisparandoVigia_Pierde();
    case SSTI_DIV_MIRANDO_FIJO:
      // After 30 ticks of staring the last known position is reported, and then he goes back to
      // his base state. An empty target is not reported.
      if (m_Vigia.iCuentaMirar < 1) {
        if (!m_Vigia.target.EstaVacio() && g_pMundo && g_pMundo->m_pIntendencia)
          g_pMundo->m_pIntendencia->NotificaPosicionALocal(
              pEnemigo, reinterpret_cast<intptr_t>(&m_Vigia.target.GetDescriptorPos()));
        return VuelveAEstadoBase();
      }
      --m_Vigia.iCuentaMirar;
      return;
    case SSTI_DIV_DISPARANDO: {
      // Each round sets the count to 100, and the next 100 calls do nothing but lower it. Whether
      // the enemy is still visible, near or in the zone is therefore checked once per round, not
      // on each tick.
      if (m_Vigia.iCuentaDisparo > 0) {
        --m_Vigia.iCuentaDisparo;
        return;
      }
      if (!VeoTarget(m_Vigia.target)) return DisparandoVigia_Pierde();
      m_Vigia.target.ActualizaPosiciones();
      m_Vigia.iTicksSinVer = 0;
      // The order below carries the address of this local copy, so the position is valid only
      // while RecibeMensaje runs.
      const TDescriptorPos pos = m_Vigia.target.GetDescriptorPos();
      // Squared distances again: at 399 units 159201 is below the limit and he fights himself, at
      // exactly 400 he leaves the enemy to the cannon.
      if (aleman::Distancia2(m_pBicho->m_Pos.vPos, pos.vPos) < DIST2_CANION) return AtiendeEnemigo(m_Vigia.target);
      // Without a gunner, a zone, or an enemy inside it no order goes out, but the count starts
      // again and the watch continues.
      if (pEnemigo && m_Vigia.pArtillero && m_Vigia.iZonaCanon >= 0 && pEnemigo->EstaEnZonaIntendencia(m_Vigia.iZonaCanon))
        m_Vigia.pArtillero->RecibeMensaje(MSG_COPILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&pos));
      m_Vigia.iCuentaDisparo = TICKS_ENTRE_ORDENES;
      return;
    }
    default: VuelveAEstadoBase(); return;
  }
}

// ---- The sniper sent to a place ----

void CAlemanScript::FrancotiradorGotoPos_Entra(const TDescriptorPos& pos) {
  // Stored before the holstering branch, so the destination is still known if the state is entered
  // later as the pending one.
  m_Franco.pos = pos;
  if (CambiaEstadoGlobal(SALE_SIN_ENFUNDAR) == 1) {
    m_ePendienteGlobal = STG_INDEPENDIENTE;
    m_ePendienteIndep = STI_FRANCOTIRADOR_GOTO_POS;
    // The entry stops here while he holsters, and nothing of the walk has been set up yet.
    return EnfundaYEntraEnPendiente();
  }
  m_pGestorMovimiento->Para();
  // Both are needed before the rifle is selected: leave to move, and a rifle he can use.
  if (!PuedeSalirDelSitio() || !m_pDisparador->TieneArmaUsable(TTipoArmaDisparador(aleman::ARMA_RIFLE_FRANCO)))
    return VuelveAEstadoBase();
  m_pDisparador->SeleccionaArma(TTipoArmaDisparador(aleman::ARMA_RIFLE_FRANCO));
  // Cleared again in FrancotiradorGotoPos_Sal.
  m_bFrancoConRifle = 1;
  CambiaVista(2);
  m_Estados.eGlobal = STG_INDEPENDIENTE;
  m_Estados.eIndep = STI_FRANCOTIRADOR_GOTO_POS;
  m_Estados.eSubIndep = 0;
  m_pPercepcion->AtiendeTodos();
  m_pBicho->m_uFlagsCursor |=
      MascaraCursorEstadoGlobal(STG_INDEPENDIENTE) | MascaraCursorEstadoIndep(STI_FRANCOTIRADOR_GOTO_POS);
  PonIcono(ICONO_ATENCION, TICKS_ICONO_ATENCION);
  EntraSubEstadoIndep(SSTI_FGP_YENDO);
  if (m_Estados.eGlobal != STG_SCRIPT) m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  m_pGestorMovimiento->IrAPuntoParaSiLoVes(m_Franco.pos, 3.0f, 0, 5, 0, 7, 43);
  m_pVigilador->AproximaAPunto(m_Franco.pos, RANGO_FRANCO);
}

void CAlemanScript::FrancotiradorGotoPos_Run() {
  if (ReaccionaAEvento(false)) return;
  if (m_Estados.eSubIndep == SSTI_FGP_YENDO) {
    const int32_t e = m_pGestorMovimiento->GetEstado();
    // A failed walk counts like an arrival: he looks around from wherever he has got to.
    if (e != GestorMovimiento::CUMPLIDO && e != GestorMovimiento::FALLADO) return;
    EntraSubEstadoIndep(SSTI_FGP_MIRANDO_ALREDEDOR);
    m_pVigilador->MiraALosLados(2);
    m_Franco.iCuenta = TICKS_MIRANDO_FRANCO;
    return;
  }
  // Lowered before the test, so 200 ends the look on the 200th call.
  if (m_Franco.iCuenta > 0) --m_Franco.iCuenta;
  if (m_Franco.iCuenta == 0) VuelveAEstadoBase();
}

// Leaves by sub-state: the walk is stopped if he was still walking, and the head is set free in
// both sub-states because each gave the watcher something to look at.
void CAlemanScript::FrancotiradorGotoPos_Sal() {
  if (m_Estados.eSubIndep == SSTI_FGP_YENDO) m_pGestorMovimiento->Para();
  if (m_Estados.eSubIndep == SSTI_FGP_YENDO || m_Estados.eSubIndep == SSTI_FGP_MIRANDO_ALREDEDOR)
    m_pVigilador->SetCabezaLibre();
  QuitaIcono();
  m_bFrancoConRifle = 0;
}
