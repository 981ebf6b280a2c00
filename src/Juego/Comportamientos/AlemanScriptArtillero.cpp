// Soldiers tied to a heavy weapon. The operator of a static weapon walks to it, sits in it, turns
// it to the enemies he sees far enough away and inside its firing zone and fires it; an enemy
// too close, outside the zone or seen only as a dummy makes him leave it and fight on foot. The
// cannon gunner goes back to his cannon and sits in it; the cannon aims and fires by itself.
// Both command the weapon only through its unit's messages.
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// Squared, to be compared with a squared distance without taking a root: 150 * 150 = 22500.
constexpr float DIST2_ARMA_MINIMA = 22500.0f;  // 150 units from the weapon
// A full turn is 2^32, so 5 degrees is 2^32 * 5 / 360, about 59652323.
constexpr uint32_t TOLERANCIA_GIRO = 59652323u;  // 5 degrees as a binary angle
constexpr float VELOCIDAD_GIRO_CANION = 2000.0f;
constexpr int32_t RANGO_CABEZA = 73;
constexpr int32_t TICKS_TRAS_DISPARO = 40;
constexpr int32_t TICKS_BUSCANDO = 50;
constexpr int32_t SALIDA_HABITACULO = 1;

// The enemies seen or touched that the weapon answers.
bool EnemigoDeArma(int32_t iId) {
  return iId == EV_VEB_ALIADO || iId == EV_COL_ALIADO || iId == EV_VEB_HAB_ALIADO || iId == EV_VEB_ALIADO_ESPERA;
}

uint32_t RumboArma(const TVector3& desde, const TVector3& hasta) {
  return det::angle_from_atan2(double(hasta.y) - double(desde.y), double(hasta.x) - double(desde.x));
}

const TInfoVehiculo* RegistroArma(const CBicho* pArma) {
  // The type tag must be checked first, because the static cast below does no check of its own and
  // would misread another kind of record.
  if (!pArma || pArma->m_eTipoInfoEspecial != INFO_ESPECIAL_VEHICULO || !pArma->m_pInfoEspecial) return nullptr;
  return static_cast<const TInfoVehiculo*>(pArma->m_pInfoEspecial);
}

}  // namespace

// ---- Shared ----

bool CAlemanScript::Sentado() const { return m_pBicho->m_pHabitaculoDentro != nullptr; }

// The angle is absolute, not a change from the present one. The message carries the address of a
// local struct, which is valid only until this method returns; angle first and speed second is the
// layout handed over.
void CAlemanScript::GiraArma(uint32_t aAngulo) {
  if (!m_Arma.pArma) return;
  struct {
    uint32_t aAngulo;
    float fVelocidad;
  } giro{aAngulo, VELOCIDAD_GIRO_CANION};
  m_Arma.pArma->RecibeMensaje(MSG_COPILOTO_GIRA_CANION, reinterpret_cast<intptr_t>(&giro));
}

void CAlemanScript::EntraEnArma() {
  if (m_Arma.pArma && m_pBicho->m_pUsoHabitaculo) m_pBicho->m_pUsoHabitaculo->Entra(m_Arma.pArma);
}

// Gives 0 for no unit, 2 for too close, 3 for outside the firing zone and 1 for a target the
// weapon can take. Exactly 150 units away gives 22500, which is not below the limit, so it passes.
// The distance is tested first, so an enemy both close and outside the zone gives 2.
int32_t CAlemanScript::ArmaEstaticaPuedeDisparar(const CBicho* pBicho) const {
  if (!pBicho) return 0;
  if (m_Arma.pArma && aleman::Distancia2(pBicho->m_Pos.vPos, m_Arma.pArma->m_Pos.vPos) < DIST2_ARMA_MINIMA) return 2;
  const TInfoVehiculo* pInfo = RegistroArma(m_Arma.pArma);
  // A weapon without a record or without a valid zone has no zone limit, and the answer is then 1.
  if (pInfo && pInfo->CunaValida() && !pInfo->EnCuna(pBicho)) return 3;
  return 1;
}

// Compares the bearing with the soldier's own angle, not the weapon's, and leaves the result in
// bAlineado, which the facing sub-state reads to choose between firing and searching. A turn is
// ordered only beyond the tolerance.
void CAlemanScript::GiraHacia(const TVector3& v) {
  const uint32_t aRumbo = RumboArma(m_pBicho->m_Pos.vPos, v);
  // Unsigned subtraction wraps round the circle, so the sign of the result shows the shorter side.
  // From 359 to 2 degrees the difference is 3 degrees, not -357, and the weapon counts as aligned.
  const uint32_t aDif = aRumbo - m_pBicho->m_aAngulo;
  const uint32_t aAbs = int32_t(aDif) < 0 ? 0u - aDif : aDif;
  if (aAbs > TOLERANCIA_GIRO) {
    GiraArma(aRumbo);
    m_Arma.bAlineado = 0;
  } else {
    m_Arma.bAlineado = 1;
  }
}

void CAlemanScript::TomaArmaInicial() {
  // Runs for every role, before the two weapon roles are picked out.
  BuscaArtilleroYZona();
  if (m_Config.eRol != SOY_ARTILLERO && m_Config.eRol != SOY_CONDUCTOR_ARMA_ESTATICA) return;
  // The weapon is whatever he sits in at this moment; the way back to it later relies on this
  // pointer.
  m_Arma.pArma = m_pBicho->m_pHabitaculoDentro;
  if (!m_Arma.pArma) {
    // Without his weapon he is an ordinary soldier.
    GLOG("ERR: %s (%s) NO EMPIEZA SENTADO EN SU ARMA\n", m_pBicho->m_szToken,
         m_Config.eRol == SOY_ARTILLERO ? "ARTILLERO" : "CONDUCTOR_ARMA_ESTATICA");
    return;
  }
  // The weapon's starting angle becomes the rest angle it is turned back to after a search or when
  // its man sits in it again.
  m_Arma.aReposo = m_Arma.pArma->m_aAngulo;
  TParamReaccion param;
  Reacciona(m_Config.eRol == SOY_ARTILLERO ? STI_ARTILLERO_ESTANDO_EN_CANON : STI_CONDUCTOR_ARMA_ESTATICA, param);
}

// ---- The static weapon's operator ----

int32_t CAlemanScript::ConductorArmaEstatica_Entra() {
  // Returns 0 when the reaction is refused, before anything else is touched, and 1 once he is
  // walking or seated.
  if (!EntraEnReaccion(STI_CONDUCTOR_ARMA_ESTATICA, SALE_ENFUNDANDO)) return 0;
  m_pGestorMovimiento->Para();
  if (!Sentado()) {
    EntraSubEstadoIndep(SSTI_CAE_YENDO_A_ARMA);
    if (PuedeSalirDelSitio()) {
      const int32_t eLogico = m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : EL_NORMAL;
      m_pGestorMovimiento->VeABicho(m_Arma.pArma, 5.5f, 1, eLogico, 0, 7, 1);
      return 1;
    }
    // A man who may not leave his place skips the walk and is put into the weapon directly.
    EntraEnArma();
  }
  EntraSubEstadoIndep(SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL);
  GiraArma(m_Arma.aReposo);
  return 1;
}

void CAlemanScript::ConductorArmaEstatica_Sal() {
  const int32_t e = m_Estados.eSubIndep;
  // While he walks to the weapon, or before any sub-state is set, he is not in it and there is
  // nothing to get out of.
  if (e == 0 || e == SSTI_CAE_YENDO_A_ARMA) return;
  if (!m_pBicho->m_pUsoHabitaculo || !m_pBicho->m_pUsoHabitaculo->Salir(SALIDA_HABITACULO))
    GLOG("ERR: CONDUCTOR_ARMA_ESTATICA (%s) NO HA PODIDO SALIR DEL HABITACULO \n", m_pBicho->m_szToken);
}

// Every change of sub-state stops the movement first. Entering the firing one also sends the shot,
// so the order to fire goes out once per entry and not on each run.
void CAlemanScript::ConductorArmaEstatica_CambiaSubEstado(int32_t eSubEstado) {
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(eSubEstado);
  if (eSubEstado == SSTI_CAE_DISPARANDO) {
    // Without a target there is no point to fire at, so the firing sub-state turns into a search
    // at once. The nested call cannot repeat, because the search takes no such branch.
    if (m_Arma.target.EstaVacio()) return ConductorArmaEstatica_CambiaSubEstado(SSTI_CAE_BUSCANDO_ENEMIGO);
    if (m_Arma.pArma) {
      const TDescriptorPos pos = m_Arma.target.GetDescriptorPos();
      // Passes the address of a local copy, valid only during this call.
      m_Arma.pArma->RecibeMensaje(MSG_COPILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&pos));
    }
  }
}

// Returns true only when he leaves the weapon to fight on foot; the caller then skips its
// sub-state step. In all other cases, a dropped event included, the step still runs.
bool CAlemanScript::ConductorArmaEstatica_TrataEvento() {
  const bool bOcupado = aleman::DisparadorOcupado(*m_pDisparador);
  // The target is emptied on every run, so it is set only in a run that brings a new enemy event.
  // targetVisto keeps the last enemy for the later report.
  m_Arma.target.Vacia();
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  if (!pCabeza || !m_pPercepcion->m_bCabezaNueva) return false;
  // Copied before the flag is cleared, so the handling below does not depend on what happens to
  // the head of the queue.
  const EventoPercepcion ev = *pCabeza;
  m_pPercepcion->m_bCabezaNueva = 0;
  const int32_t eSub = m_Estados.eSubIndep;
  if (EnemigoDeArma(ev.m_iId)) {
    CBicho* pEnemigo = ev.m_Target.GetBicho();
    // The event is already consumed here, so an enemy seen while the shooter is busy, or one dead
    // or dying, is dropped and not kept for later.
    if (aleman::MuertoOMuriendo(pEnemigo) || bOcupado) return false;
    m_Arma.target = ev.m_Target;
    m_Arma.targetVisto = ev.m_Target;
    if (ev.m_Target.m_pBicho && ArmaEstaticaPuedeDisparar(pEnemigo) == 1) {
      // Far enough and inside the zone: the weapon takes him, from the calm sub-states only.
      if (eSub == SSTI_CAE_HACIENDO_NADA || eSub == SSTI_CAE_BUSCANDO_ENEMIGO ||
          eSub == SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL || eSub == SSTI_CAE_GIRANDO_HACIA_SONIDO) {
        ConductorArmaEstatica_CambiaSubEstado(SSTI_CAE_ENCARANDO_ENEMIGO);
        // Must come before the sub-state step of this same run, which reads bAlineado to decide
        // whether to fire.
        GiraHacia(pEnemigo->m_Pos.vPos);
      }
      return false;
    }
    // Too close, outside the zone or only a dummy: he leaves the weapon and fights on foot.
    if (eSub != SSTI_CAE_YENDO_A_ARMA && m_Arma.pArma) m_Arma.pArma->RecibeMensaje(MSG_COPILOTO_PARA_CANION, 0);
    const TTarget target = ev.m_Target;
    const TVector3 v = target.GetDescriptorPos().vPos;
    AtiendeEnemigo(target);
    m_pVigilador->SetCabezaLibre();
    m_pBicho->m_aAngulo = RumboArma(m_pBicho->m_Pos.vPos, v);
    m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
    return true;
  }
  const bool bSonido = ev.m_iId == EV_OIR_DISPARO || ev.m_iId == EV_OIR_MOVIMIENTO_PERSONA ||
                       ev.m_iId == EV_OIR_CAER_CUERPO;
  // An explosion is heard in any sub-state, the other three sounds only once he is no longer
  // walking to the weapon. Without bOyeSonidos the event is used up with no effect.
  if ((bSonido && eSub != SSTI_CAE_YENDO_A_ARMA) || ev.m_iId == EV_OIR_EXPLOSION) {
    if (!m_Config.bOyeSonidos) return false;
    ConductorArmaEstatica_CambiaSubEstado(SSTI_CAE_GIRANDO_HACIA_SONIDO);
    GiraHacia(ev.m_Pos.vPos);
    m_Arma.iCuenta = TICKS_BUSCANDO;
  }
  return false;
}

int32_t CAlemanScript::ConductorArmaEstatica_Run() {
  if (ConductorArmaEstatica_TrataEvento()) {
    // He left the weapon for the fight; a weapon he still sits in keeps turning to the enemy.
    if (!m_Arma.target.EstaVacio() && Sentado()) GiraHacia(m_Arma.target.GetDescriptorPos().vPos);
    return 1;
  }
  const bool bTarget = !m_Arma.target.EstaVacio();
  const auto Cabeza = [&] {
    if (bTarget) m_pVigilador->AproximaAPunto(m_Arma.target.GetDescriptorPos(), RANGO_CABEZA);
  };
  switch (m_Estados.eSubIndep) {
    case SSTI_CAE_YENDO_A_ARMA: {
      const int32_t e = m_pGestorMovimiento->GetEstado();
      // A failed walk counts like a finished one: he is put into the weapon either way.
      if (e != GestorMovimiento::CUMPLIDO && e != GestorMovimiento::FALLADO) break;
      EntraEnArma();
      ConductorArmaEstatica_CambiaSubEstado(SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL);
      GiraArma(m_Arma.aReposo);
      break;
    }
    case SSTI_CAE_ENCARANDO_ENEMIGO:
      if (!bTarget) break;
      Cabeza();
      // Facing lasts a single run. If he was within 5 degrees the weapon fires now; if not, the
      // turn is already ordered and he searches, and the next sighting of the enemy tests the
      // alignment again.
      ConductorArmaEstatica_CambiaSubEstado(m_Arma.bAlineado ? SSTI_CAE_DISPARANDO : SSTI_CAE_BUSCANDO_ENEMIGO);
      if (m_Estados.eSubIndep == SSTI_CAE_BUSCANDO_ENEMIGO) m_Arma.iCuenta = TICKS_BUSCANDO;
      break;
    case SSTI_CAE_DISPARANDO:
      Cabeza();
      // The shot went out on entering the firing sub-state, so this run only starts the pause. Set
      // to 40, the counter reaches 0 on the fortieth run of the waiting sub-state.
      ConductorArmaEstatica_CambiaSubEstado(SSTI_CAE_ESPERANDO_TRAS_DISPARO);
      m_Arma.iCuenta = TICKS_TRAS_DISPARO;
      break;
    case SSTI_CAE_ESPERANDO_TRAS_DISPARO:
      Cabeza();
      if (m_Arma.iCuenta > 0) --m_Arma.iCuenta;
      if (m_Arma.iCuenta != 0) break;
      ConductorArmaEstatica_CambiaSubEstado(SSTI_CAE_BUSCANDO_ENEMIGO);
      m_Arma.iCuenta = TICKS_BUSCANDO;
      break;
    case SSTI_CAE_BUSCANDO_ENEMIGO:
      if (bTarget)
        Cabeza();
      else
        m_pVigilador->EscaneaPorDefecto();
      if (m_Arma.iCuenta > 0) --m_Arma.iCuenta;
      if (m_Arma.iCuenta != 0) break;
      // The last enemy seen is reported once, when the search runs out with no enemy in this run.
      // Emptying targetVisto stops the next search from reporting him again.
      if (!bTarget && !m_Arma.targetVisto.EstaVacio()) {
        if (g_pMundo && g_pMundo->m_pIntendencia)
          g_pMundo->m_pIntendencia->NotificaPosicionALocal(
              m_Arma.targetVisto.GetBicho(), reinterpret_cast<intptr_t>(&m_Arma.targetVisto.GetDescriptorPos()));
        m_Arma.targetVisto.Vacia();
      }
      ConductorArmaEstatica_CambiaSubEstado(SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL);
      GiraArma(m_Arma.aReposo);
      break;
    case SSTI_CAE_GIRANDO_HACIA_ANGULO_INICIAL:
      // The weapon turns back on its own.
      ConductorArmaEstatica_CambiaSubEstado(SSTI_CAE_HACIENDO_NADA);
      break;
    case SSTI_CAE_GIRANDO_HACIA_SONIDO:
      if (m_Arma.iCuenta > 0) --m_Arma.iCuenta;
      if (m_Arma.iCuenta != 0) break;
      ConductorArmaEstatica_CambiaSubEstado(SSTI_CAE_BUSCANDO_ENEMIGO);
      m_Arma.iCuenta = TICKS_BUSCANDO;
      break;
    default: break;  // 92: nothing
  }
  return 1;
}

// ---- The cannon gunner ----

void CAlemanScript::ArtilleroVolviendo_Entra() {
  if (!EntraEnReaccion(STI_ARTILLERO_VOLVIENDO_A_CANON, SALE_ENFUNDANDO)) return;
  // A man who is already seated skips the walk and the entry, and only the weapon has to turn
  // back.
  if (Sentado()) return EntraSubEstadoIndep(SSTI_AVC_ARTILLERO_GIRANDO_CANON);
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_AVC_ARTILLERO_YENDO_A_CANON);
  const int32_t eLogico = m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : EL_NORMAL;
  m_pGestorMovimiento->VeABicho(m_Arma.pArma, 5.5f, 1, eLogico, 0, 7, 1);
}

void CAlemanScript::ArtilleroVolviendo_Run() {
  if (ReaccionaAEvento(false)) return;
  switch (m_Estados.eSubIndep) {
    case SSTI_AVC_ARTILLERO_YENDO_A_CANON: {
      const int32_t e = m_pGestorMovimiento->GetEstado();
      // A failed walk is treated as an arrival, so he tries to get in from wherever he stopped.
      if (e != GestorMovimiento::CUMPLIDO && e != GestorMovimiento::FALLADO) return;
      m_pGestorMovimiento->Para();
      EntraSubEstadoIndep(SSTI_AVC_ARTILLERO_ENTRANDO_EN_CANON);
      EntraEnArma();
      return;
    }
    case SSTI_AVC_ARTILLERO_GIRANDO_CANON:
      GiraArma(m_Arma.aReposo);
      // Checks the seat once more. If the entry did not work, ArtilleroEnCanon_Entra sends him
      // back to ArtilleroVolviendo_Entra and the walk starts again.
      ArtilleroEnCanon_Entra();
      return;
    // Entering takes a run of its own, so the cannon is turned on the run after this one.
    case SSTI_AVC_ARTILLERO_ENTRANDO_EN_CANON: EntraSubEstadoIndep(SSTI_AVC_ARTILLERO_GIRANDO_CANON); return;
    default: return;
  }
}

void CAlemanScript::ArtilleroEnCanon_Entra() {
  // The two entry methods call each other but cannot loop: this one hands over only when he is not
  // seated, and the other comes back here only from a later run.
  if (!Sentado()) return ArtilleroVolviendo_Entra();
  if (!EntraEnReaccion(STI_ARTILLERO_ESTANDO_EN_CANON, SALE_ENFUNDA_INDEP)) return;
  m_pGestorMovimiento->Para();
}

void CAlemanScript::ArtilleroEnCanon_Run() {
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  if (!pCabeza || !m_pPercepcion->m_bCabezaNueva) return;
  if (!aleman::DisparadorOcupado(*m_pDisparador) && EnemigoDeArma(pCabeza->m_iId) && !aleman::MuertoOMuriendo(pCabeza->m_Target.GetBicho())) {
    // The copy must outlive the call below, since the reaction's parameters point into it.
    const EventoPercepcion ev = *pCabeza;
    m_pPercepcion->m_bCabezaNueva = 0;
    TParamReaccion param;
    param.pBicho = ev.m_Target.GetBicho();
    param.pTarget = &ev.m_Target;
    param.pPos = &ev.m_Pos;
    param.pEvento = &ev;
    ReaccionEnemigoVisto(param);
    return;
  }
  // What he sees counts in the mission's score; sounds he ignores.
  const int32_t iId = pCabeza->m_iId;
  // The range test relies on the order of the event ids. An enemy skipped above, because the
  // shooter is busy or the man is dead, can still be counted here. An event outside the range
  // leaves m_bCabezaNueva as it was.
  if (iId >= EV_VEB_GRUPO_ALIADOS && iId <= EV_VEB_HAB_ALIADO && iId != EV_VEB_VENTANA_GRANADERO) {
    m_pPercepcion->m_bCabezaNueva = 0;
    if (g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->CuentaVecesVisto();
  }
}

// Unlike the operator's exit there is no sub-state test, because this reaction is entered only
// when he is seated.
void CAlemanScript::ArtilleroEnCanon_Sal() {
  if (!m_pBicho->m_pUsoHabitaculo || !m_pBicho->m_pUsoHabitaculo->Salir(SALIDA_HABITACULO))
    GLOG("ERR: ARTILLERO_DEL_CANON (%s) NO HA PODIDO SALIR DEL HABITACULO \n", m_pBicho->m_szToken);
}
