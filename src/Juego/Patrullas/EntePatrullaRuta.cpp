// The patrol along its route (waypoint by waypoint, with the route-change events), along the
// invasion map, and through the soldier-order lines of its group script, with a route the script
// orders.
#include <cstdio>

#include "Base/Log.h"
#include "Juego/Comportamientos/EscalaRuta.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/Unidades/SigueScript.h"
#include "Utils/DatoPorNombre.h"

using O = TOrdenPatrulla;

namespace {

// Chooses what the patrol does next when its route, invasion map or group script finishes a step.
// The Run methods poll for finished orders and then ask for the next waypoint, invasion step or
// script line, which gives orders and enters the state polled afterwards. When a route yields no
// waypoint, the low bits of m_uModo say which source goes on, unless jail or a stopped route comes
// first. The position in m_PosRutaActual and the action in m_pAccionEscala are shared between
// these steps.
enum : int32_t { ESCALA = 0, SIN_ESCALA = 1, AGOTADA = 2 };

// The four characters of a code, the most significant byte first.
struct TTextoCodigo {
  char sz[5];
  // For example 0x41424344 becomes "ABCD"; the closing zero lets it be printed with %s.
  explicit TTextoCodigo(uint32_t u) : sz{char(u >> 24), char(u >> 16), char(u >> 8), char(u), 0} {}
};

}  // namespace

// Does nothing without a script state. Route and script steps set the mark, invasion steps clear
// it.
void EntePatrulla::MarcaSigue(bool bSigue) {
  if (m_pEstadoScript) m_pEstadoScript->m_bSigue = bSigue ? 1 : 0;
}

// The tick's route steps: the route's waypoints and two more.
int32_t EntePatrulla::PasosRuta() const {
  // Without a route the extra steps alone remain, so the search still has a limit.
  return (m_PosRutaActual.pRuta ? m_PosRutaActual.pRuta->NumEscalas() : 0) + PASOS_EXTRA_RUTA;
}

// Advances the route position to a waypoint to execute (null waypoints are passed over); each
// advance spends one of the tick's steps.
int32_t EntePatrulla::SiguienteEscala(int32_t& iPasos) {
  while (true) {
    // The budget is passed by reference and tested before it is lowered: 3 allows three advances
    // and the fourth try returns AGOTADA. Without it a route of null waypoints would loop for
    // ever.
    if (iPasos-- <= 0) return AGOTADA;
    const int32_t r = m_RecPatrulla.AvanzaEscala(m_PosRutaActual);
    CEscalaRuta* e = nullptr;
    if (r == IRecPatrulla::AV_ESCALA) {
      e = m_PosRutaActual.pRuta ? m_PosRutaActual.pRuta->GetEscala(m_PosRutaActual.iEscala, m_PosRutaActual.iSentido)
                                : nullptr;
      if (e && e->Verbo() == VE_NULA) {
        GLOG("ERR: %s: Se ha recibido un verbo NULO en una escala\n", m_szToken);
        continue;
      }
      if (e) {
        // ActuaEscala and VeAEscala read this pointer, so it is set just before ESCALA is
        // returned.
        m_pAccionEscala = e;
        return ESCALA;
      }
    }
    if (r == IRecPatrulla::AV_SALIDA) {
      // Leaving a route goes back to the default one at once; the caller then decides by mode
      // whether to follow it.
      m_PosRutaActual = m_RecPatrulla.GetPosRutaPorDefecto();
      return SIN_ESCALA;
    }
    // The end of a STOPPED route, or a waypoint the route does not give: the route stops for good.
    if (r == IRecPatrulla::AV_PARADA || r == IRecPatrulla::AV_ESCALA) {
      // The flag outlasts this tick and sends the callers to VeAPosReposo. The director's place
      // and angle are kept now, while it still stands where the route ended.
      m_uModo |= MODO_PATRULLAJE_JODIDO;
      m_PosReposo = GetPosDirector();
      m_iAnguloReposo = int32_t(GetAnguloDirector());
    }
    return SIN_ESCALA;
  }
}

// Patrolling version: it loops because leaving one route in independent mode leads straight into
// the default one.
void EntePatrulla::SiguienteEscalaPatrulla() {
  int32_t iPasos = PasosRuta();
  while (true) {
    MarcaSigue(true);
    const int32_t r = SiguienteEscala(iPasos);
    if (r == AGOTADA) {
      GLOG("WAR: %s: la ruta no da ninguna escala en %d pasos; la patrulla espera\n", m_szToken, PasosRuta());
      return;
    }
    if (r == ESCALA) {
      ActuaEscala(false);
      return;
    }
    // Jail is checked before the stopped route and the mode, so it wins over both.
    if (VaACarcel()) return;
    if (m_uModo & MODO_PATRULLAJE_JODIDO) return VeAPosReposo();
    switch (m_uModo & 0xF) {
      // Goes round again with what is left of the same budget, so routes that lead to each other
      // without a waypoint still end in the warning.
      case MODO_INDEPENDIENTE: continue;
      case MODO_INVADIENDO: return PasoInvasion();
      case MODO_SCRIPT: return SiguienteLineaScript();
      default: return;
    }
  }
}

// Version for a route ordered by the script: it asks once, and when the route runs out in script
// mode it reads the next script line instead of taking the default route.
void EntePatrulla::SiguienteEscalaScript() {
  int32_t iPasos = PasosRuta();
  const int32_t r = SiguienteEscala(iPasos);
  if (r == AGOTADA) {
    GLOG("WAR: %s: la ruta no da ninguna escala en %d pasos; la patrulla espera\n", m_szToken, PasosRuta());
    return;
  }
  if (r == ESCALA) {
    ActuaEscala(true);
    return;
  }
  if (VaACarcel()) return;
  if (m_uModo & MODO_PATRULLAJE_JODIDO) return VeAPosReposo();
  switch (m_uModo & 0xF) {
    // If the mode has become independent meanwhile, patrolling takes over with a new step budget
    // of its own.
    case MODO_INDEPENDIENTE: return SiguienteEscalaPatrulla();
    case MODO_INVADIENDO: return PasoInvasion();
    case MODO_SCRIPT: return SiguienteLineaScript();
    default: return;
  }
}

void EntePatrulla::VeAEscala(bool bScript) {
  auto* pIr = m_pAccionEscala ? dynamic_cast<CAccionEscalaIrAPunto*>(m_pAccionEscala->m_pAccion.get()) : nullptr;
  // A waypoint whose action is not a move gives no order.
  if (!pIr) return;
  if (!pIr->m_pSector) {
    GLOG(bScript ? "ERR: %s: Sector nulo en punto de la ruta %f %f %f. Lo sustituyo por la posicion del director y me "
                   "quedo tan ancho\n"
                 : "ERR: %s: Sector nulo en punto de la ruta (%f %f %f). Lo sustituyo por la posicion del director y "
                   "me quedo tan ancho\n",
         m_szToken, double(pIr->m_vPos.x), double(pIr->m_vPos.y), double(pIr->m_vPos.z));
    // The replacement is written into the waypoint's own action, so later passes go to this same
    // place and do not log again.
    pIr->m_vPos = GetPosDirector().vPos;
    pIr->m_pSector = GetPosDirector().pSector;
  }
  const bool bCorre = pIr->m_eModo == ME_CORRIENDO;
  // 5 is the posture that VE_AGACHARSE orders, and 0 the one of VE_LEVANTARSE.
  const uint32_t uPostura = pIr->m_eModo == ME_AGACHADO ? 5u : 0u;
  OrdenDirector(O(O::VE_A_PUNTO_EN_FORMACION, {pIr->m_vPos, pIr->m_pSector}, pIr->m_fVel, bCorre, uPostura));
}

// The waypoint's orders and state, patrolling or on a route the script ordered.
void EntePatrulla::ActuaEscala(bool bScript) {
  TEscalaPatrulla e;
  // A waypoint without an action leaves e as constructed, and its verb then decides.
  if (m_pAccionEscala && m_pAccionEscala->m_pAccion) m_pAccionEscala->m_pAccion->Rellena(e);
  // Each verb has two states, one for patrolling and one for script routes; RunRuta relies on both
  // sets being in the same order.
  const auto entra = [&](int32_t ePatrulla, int32_t eScript) { Entra(bScript ? eScript : ePatrulla); };
  switch (e.eVerbo) {
    case VE_IR_A_PUNTO:
      VeAEscala(bScript);
      return entra(EP_PATRULLANDO_YENDO_A_PUNTO, EP_SCRIPT_RUTA_YENDO);
    case VE_AGACHARSE:
      OrdenATodos(O(O::CAMBIA_POSTURA, O::TPostura{5}));
      return entra(EP_PATRULLANDO_TIRANDOSE, EP_SCRIPT_RUTA_TIRANDOSE);
    case VE_LEVANTARSE:
      OrdenATodos(O(O::CAMBIA_POSTURA, O::TPostura{0}));
      return entra(EP_PATRULLANDO_LEVANTANDOSE, EP_SCRIPT_RUTA_LEVANTANDOSE);
    case VE_ARRODILLARSE:
      OrdenATodos(O(O::CAMBIA_POSTURA, O::TPostura{1}));
      return entra(EP_PATRULLANDO_ARRODILLANDOSE, EP_SCRIPT_RUTA_ARRODILLANDOSE);
    case VE_ESPERAR:
      if (bScript)
        OrdenATodos(O(O::DEJA_LO_QUE_HACES));
      else
        OrdenASoldados(O(O::DEJA_LO_QUE_HACES));
      // The wait must come after the order to stop, which on a script route also reaches the
      // director.
      OrdenDirector(O(O::ESPERA, O::TTiempo{uint32_t(e.iTiempo)}));
      return entra(EP_PATRULLANDO_ESPERANDO, EP_SCRIPT_RUTA_ESPERANDO);
    case VE_ENCARARSE:
      OrdenATodos(O(O::ENCARA_ANGULO, e.aAngulo));
      return entra(EP_PATRULLANDO_ENCARANDO, EP_SCRIPT_RUTA_ENCARANDO);
    case VE_IR_A_TRANSFER:
      OrdenATodos(O(O::PASA_POR_TRANSFER, e.pTransfer, e.fVel, e.eModo == ME_CORRIENDO, e.eModo == ME_AGACHADO ? 5u : 0u));
      return entra(EP_PATRULLANDO_TRANSFER, EP_SCRIPT_RUTA_TRANSFER);
    case VE_LANZAR_TRIGGER:
      if (g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->LanzaEvento(e.iEvento);
      // The event is immediate, so a wait of 0 ticks gives the director something to finish and
      // RunRuta moves on.
      OrdenDirector(O(O::ESPERA, O::TTiempo{0}));
      return entra(EP_PATRULLANDO_TRIGGER, EP_SCRIPT_RUTA_TRIGGER);
    case VE_ENLAZAR_CON_RUTA:
      // Changes the route position before the wait; when the director finishes, the next advance
      // starts from there. If the link fails it is logged and the patrol still goes on.
      EnlazaConRuta(e.szRuta);
      OrdenDirector(O(O::ESPERA, O::TTiempo{0}));
      return entra(EP_PATRULLANDO_ENLAZANDO, EP_SCRIPT_RUTA_ENLAZANDO);
    default:
      return;  // stooping, diving, surfacing: no order and no change of state
  }
}

void EntePatrulla::EnlazaConRuta(const char* szRuta) {
  if (m_RecPatrulla.SeleccionaRutaPorNombre(szRuta, m_PosRutaActual) != 0)
    GLOG("ERR: Entepatrulla: No he podido enlazar con la ruta %s\n", szRuta);
}

// Switches route on an event code. Nothing is touched unless the code is among m_aEventosRuta, and
// the new route is followed according to the current mode.
void EntePatrulla::CambiaRuta(uint32_t uCodigo) {
  const TTextoCodigo t(uCodigo);
  bool bConocido = false;
  for (uint32_t u : m_aEventosRuta) bConocido |= u == uCodigo;
  if (!bConocido) {
    GLOG("ERR: %s: Se ha recibido un supuesto evento de cambio de ruta %s que no lo es. Paso de el.\n", m_szToken, t.sz);
    return;
  }
  if (m_RecPatrulla.SeleccionaRutaPorClave(int32_t(uCodigo), m_PosRutaActual) == 1) {
    GLOG("ERR: %s: No se encuentra la ruta asociada al evento %s\n", m_szToken, t.sz);
    return;
  }
  // A null route, or one without actions, would give no waypoint to execute, so the position
  // returns to the default route and the current orders stand.
  if (!m_PosRutaActual.pRuta || !m_PosRutaActual.pRuta->TieneAcciones()) {
    GLOG("ERR: %s: La ruta asociada al evento %s es invalida\n", m_szToken, t.sz);
    m_PosRutaActual = m_RecPatrulla.GetPosRutaPorDefecto();
    return;
  }
  // A stopped patrol starts moving again here; with the flag left on, the end of the new route
  // would send it to its old resting place.
  m_uModo &= ~MODO_PATRULLAJE_JODIDO;
  if (VaACarcel()) return;
  switch (m_uModo & 0xF) {
    case MODO_INDEPENDIENTE: return SiguienteEscalaPatrulla();
    case MODO_INVADIENDO: return PasoInvasion();
    case MODO_SCRIPT: return SiguienteLineaScript();
    default: return;
  }
}

void EntePatrulla::RunRuta() {
  const int32_t e = m_eEstado;
  const bool bScript = e >= EP_SCRIPT_RUTA_YENDO;
  // Both ranges are reduced to one numbering: the third state of either range gives 2, facing. A
  // state added to one range must be added to the other at the same place.
  const int32_t eBase = bScript ? e - EP_SCRIPT_RUTA_YENDO : e - EP_PATRULLANDO_YENDO_A_PUNTO;
  // Both columns in one order: go, wait, face, three postures, transfer, trigger, link.
  bool bListo = false;
  switch (eBase) {
    case 0:  // going to a point
      ReorganizaFila();
      // TrataEvento goes first: if it has handled an event the step does not count as finished,
      // and the next waypoint does not overwrite its orders.
      bListo = !TrataEvento() && HaTerminado(0);
      break;
    case 1:  // waiting
    case 6:  // through a transfer
      bListo = !TrataEvento() && HaTerminado(0);
      break;
    case 2:  // facing
      bListo = !TrataEvento() && HanTerminadoTodos();
      break;
    case 3:
    case 4:
    case 5:  // postures
      // Posture changes do not look at events, so the whole patrol completes the change before it
      // reacts.
      bListo = HanTerminadoTodos();
      break;
    default:  // trigger, link
      // The order behind these states is a wait of 0 ticks, so the director alone is asked and
      // events are left for the next waypoint.
      bListo = HaTerminado(0);
      break;
  }
  if (!bListo) return;
  if (bScript)
    SiguienteEscalaScript();
  else
    SiguienteEscalaPatrulla();
}

// ---- Invasion ----

// Steps of the other kinds (fences, places, routes) are passed over: the follower has taken them.
// A dead end waits as a soldier does after a failed move, the director's wait, before asking again.
void EntePatrulla::PasoInvasion() {
  MarcaSigue(false);
  if (!m_pInvasion) return;
  // The step is kept in the member because the transfer needs its unit and position again when the
  // soldiers follow.
  m_pInvasion->SiguienteOperacion(m_PasoInvasion);
  // 1 is a point, 2 a transfer and 0 a dead end. Another type gives no order and leaves the state
  // alone, so the state's handler asks again.
  if (m_PasoInvasion.iTipo == 1) {
    OrdenDirector(O(O::VE_A_PUNTO, m_PasoInvasion.Pos, VELOCIDAD_PROPIA, true, 0));
    Entra(EP_INVASION_YENDO);
  } else if (m_PasoInvasion.iTipo == 2) {
    OrdenDirector(O(O::PASA_POR_TRANSFER, static_cast<CBicho*>(m_PasoInvasion.pBicho), VELOCIDAD_PROPIA, true, 0));
    Entra(EP_INVASION_TRANSFER);
  } else if (m_PasoInvasion.iTipo == 0) {
    static CDatoPorNombre s_Espera("TIEMPO_ESPERA_GMOV_FALLADO_INV", "EntePatrulla");
    OrdenDirector(O(O::ESPERA, O::TTiempo{uint32_t(s_Espera.Entero(0))}));
    // Uses the walking state although the director is only waiting: when the wait ends,
    // RunInvasion asks for another step.
    Entra(EP_INVASION_YENDO);
  }
}

void EntePatrulla::RunInvasion() {
  switch (m_eEstado) {
    case EP_INVASION_DEJANDO_FANTASMA:
      // The whole patrol must have stopped being a ghost before it regroups.
      if (HanTerminadoTodos()) Reagrupa();
      return;
    case EP_INVASION_YENDO:
    case EP_INVASION_TRANSFER_RESTO:
      ReorganizaFila();
      if (!TrataEvento() && HaTerminado(0)) PasoInvasion();
      return;
    case EP_INVASION_TRANSFER:
      ReorganizaFila();
      if (TrataEvento() || !HaTerminado(0)) return;
      // Second half of a transfer: the director has passed, so the soldiers pass through the same
      // one while it walks on to the step's position. The next step waits for the director.
      OrdenASoldados(O(O::PASA_POR_TRANSFER, static_cast<CBicho*>(m_PasoInvasion.pBicho), VELOCIDAD_PROPIA, true, 0));
      OrdenDirector(O(O::VE_A_PUNTO, m_PasoInvasion.Pos, VELOCIDAD_PROPIA, true, 0));
      Entra(EP_INVASION_TRANSFER_RESTO);
      return;
    case EP_SCRIPT_INVASION:
      // Takes the first step on the run after the script line has prepared the follower.
      PasoInvasion();
      return;
    default:
      return;
  }
}

// ---- Script lines ----

void EntePatrulla::FinDeScript() {
  // SiguienteLineaScript has already checked that the follower exists. The mode changes before
  // regrouping, so the patrol no longer counts as following a script when it does.
  m_pSigueScript->FinScript(m_pEstadoScript.get());
  SetModo(MODO_INDEPENDIENTE);
  Reagrupa();
}

// Reads the current line, turns it into orders and a state, and moves the script on at the end.
// Reaching the end, or having no script, goes to FinDeScript.
void EntePatrulla::SiguienteLineaScript() {
  MarcaSigue(true);
  CSigueScript* s = m_pSigueScript.get();
  if (!s) return;
  // Resumes after an investigation. This must come before the line is read, as the follower was
  // left interrupted by InterrumpeScript.
  if (m_bScriptInterrumpido) {
    m_bScriptInterrumpido = 0;
    s->Recontinua();
  }
  if (!s->TieneScript() || s->AlFinal()) return FinDeScript();
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  switch (const int32_t iTipo = s->GetTipoLineaActual()) {
    case TL_ESPERAR_TIEMPO:
      OrdenASoldados(O(O::DEJA_LO_QUE_HACES));
      OrdenDirector(O(O::ESPERA, O::TTiempo{uint32_t(s->LeeParamNumero(0))}));
      Entra(EP_SCRIPT_ESPERANDO);
      break;
    case TL_ESPERAR_INFINITO:
      OrdenASoldados(O(O::DEJA_LO_QUE_HACES));
      // The largest 32-bit count stands for no end; RunScript does not even ask whether this wait
      // has finished.
      OrdenDirector(O(O::ESPERA, O::TTiempo{0xFFFFFFFFu}));
      Entra(EP_SCRIPT_ESPERANDO_INFINITO);
      break;
    case TL_IRAPOS:
    case TL_IRAPOSP:
      s->LeeParamPos(0, pos);
      // Parameter 2 is the running flag; the position is read from parameter 0.
      OrdenDirector(O(O::VE_A_PUNTO, pos, VELOCIDAD_PROPIA, s->LeeParamBool(2), 0));
      Entra(EP_SCRIPT_YENDO);
      break;
    case TL_DISPARA_POS:
      s->LeeParamPos(0, pos);
      OrdenDirector(O(O::DISPARA_FOGUEO, pos));
      Entra(EP_SCRIPT_DISPARANDO_POS);
      break;
    case TL_USA_RUTA: {
      const char* szRuta = s->LeeParamCadena(0);
      CRuta* pRuta = g_pMundo && g_pMundo->m_pIntendencia ? g_pMundo->m_pIntendencia->BuscaRuta(szRuta) : nullptr;
      if (!pRuta) {
        GLOG("ERR: %s: USA_RUTA de una ruta %s que no esta en el banco de rutas\n", m_szToken, szRuta ? szRuta : "");
        // The line is skipped, not retried: this state makes the next RunScript read the following
        // line.
        Entra(EP_SCRIPT_IGNORANDO);
        break;
      }
      m_RecPatrulla.SetRuta(pRuta, m_PosRutaActual);
      // The new route must not inherit the stop of an earlier one, or its end would lead to
      // VeAPosReposo instead of the next script line.
      m_uModo &= ~MODO_PATRULLAJE_JODIDO;
      SiguienteEscalaScript();
      break;
    }
    case TL_SE_FANTASMA:
      OrdenATodos(O(O::SE_FANTASMA));
      Entra(EP_SCRIPT_FANTASMA);
      break;
    case TL_NOSEAS_FANTASMA:
      OrdenATodos(O(O::DEJA_DE_SER_FANTASMA));
      Entra(EP_SCRIPT_DEJANDO_FANTASMA);
      break;
    case TL_SEGUIR_MAPA_INVASION: {
      auto* pMapa = g_pMundo ? dynamic_cast<MI_Mapa*>(g_pMundo->m_pMapaInvasion) : nullptr;
      if (!pMapa) {
        GLOG("ERR: %s: SEGUIR_MAPA_INVASION sin mapa de invasion\n", m_szToken);
        Entra(EP_SCRIPT_IGNORANDO);
        break;
      }
      SetModo(MODO_INVADIENDO);
      // The follower is made the first time and reused afterwards; Init is called on it in both
      // cases.
      if (!m_pInvasion) m_pInvasion = std::make_unique<CSeguidorInvasion>();
      const char* szNodo = s->LeeParamCadena(1);
      // A missing node name is passed as an empty string, so Init does not receive null.
      m_pInvasion->Init(pMapa, szNodo ? szNodo : "");
      Entra(EP_SCRIPT_INVASION);
      break;
    }
    case TL_SET_INVISIBLE:
      OrdenATodos(O(s->LeeParamBool(0) ? O::HAZTE_INVISIBLE : O::HAZTE_VISIBLE));
      Entra(EP_SCRIPT_VISIBILIDAD);
      break;
    case TL_PONTE_A_ESCANEAR:
      // Scanning, on or off, does not enter a state: the current one stays, and its handler
      // decides when the next line is read.
      OrdenATodos(O(O::ESCANEA));
      break;
    case TL_DEJA_DE_ESCANEAR:
      OrdenATodos(O(O::DEJA_DE_ESCANEAR));
      break;
    default:
      (void)iTipo;
      GLOG("ERR: %s: Ignorando linea de script\n", m_szToken);
      Entra(EP_SCRIPT_IGNORANDO);
      break;
  }
  // The parameters are read from the current line, so the script may advance only after the switch
  // has used them.
  s->SiguienteOrden(m_pEstadoScript.get());
}

void EntePatrulla::RunScript() {
  switch (m_eEstado) {
    case EP_SCRIPT_YENDO:
      ReorganizaFila();
      // A handled event leaves the script where it is; the next line waits until the patrol
      // returns to it.
      if (!TrataEvento() && HaTerminado(0)) SiguienteLineaScript();
      return;
    case EP_SCRIPT_ESPERANDO:
      if (!TrataEvento() && HaTerminado(0)) SiguienteLineaScript();
      return;
    case EP_SCRIPT_ESPERANDO_INFINITO:
      // Only an event can take the patrol out of this state here.
      TrataEvento();
      return;
    case EP_SCRIPT_DISPARANDO_POS:
      // Firing is not interrupted by events: TrataEvento is not called until the next state that
      // does so.
      if (HaTerminado(0)) SiguienteLineaScript();
      return;
    case EP_SCRIPT_IGNORANDO:
      SiguienteLineaScript();
      return;
    default:  // ghost, back from ghost, visibility
      if (HanTerminadoTodos()) SiguienteLineaScript();
      return;
  }
}
