// Three reactions of a German script soldier to civilians it talks to rather than shoots at: a
// child telling where an enemy is (listened to, sent away, the enemy gone after), a child seen
// wandering about and the missionary (both told to stand still, walked up to, given a talking-to
// and sent to their confinement points).
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Target.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

constexpr int32_t TICKS_ESCUCHA = 15;
constexpr int32_t RANGO_CIVIL = 146;
constexpr float VELOCIDAD_NINO = 3.0f;
constexpr float VELOCIDAD_MISIONERO = 5.5f;
constexpr int32_t MANEJO_CIVIL = 2;
constexpr int32_t MOVILIDAD_CIVIL = 7;
constexpr int32_t FLAGS_CAMINO_CIVIL = 43;
// Compared with a squared distance, so no root is needed: at 299 the square is 89401 and counts as
// near, while exactly 300 doesn't, as the test is strict.
constexpr float CERCA_DESDE_EL_PUESTO2 = 90000.0f;  // 300 away, talked to from the post

// Lets callers send without checking: a reaction with no civilian simply sends nothing.
void Manda(CBicho* p, int32_t iMensaje, intptr_t iParam) {
  if (p) p->RecibeMensaje(iMensaje, iParam);
}

}  // namespace

// ---- The telling child ----

void CAlemanScript::AtendiendoNino_Entra(CBicho* pNino, const TCivilAtendido& chivatazo) {
  m_Civiles.pChivato = pNino;
  m_Civiles.chivatazo = chivatazo;
  if (!EntraEnReaccion(STI_ATENDIENDO_NINO, SALE_ENFUNDANDO)) return;
  m_pGestorMovimiento->Para();
  // A child already in front is listened to at once; otherwise the soldier turns first and the
  // listening count starts when the turn is done.
  if (pNino && EstaEnAnguloDeVision(m_pBicho, pNino, aleman::ANGULO_DE_FRENTE)) {
    EntraSubEstadoIndep(SSTI_ANI_ESCUCHANDO_CHIVATAZO_DE_NINO);
    m_Civiles.iCuentaEscucha = TICKS_ESCUCHA;
    return;
  }
  EntraSubEstadoIndep(SSTI_ANI_ENCARANDO);
  // Unpushable only while turning. AtendiendoNino_Sal undoes this by looking for
  // SSTI_ANI_ENCARANDO, so the substate has to be set first.
  aleman::Apartable(*m_pBicho, false);
  if (!pNino || !EnMiEscenario(pNino->m_Pos)) return VuelveAEstadoBase();
  const TTarget nino(pNino, pNino->m_Pos);
  m_pVigilador->FijaEnTarget(&nino, RANGO_CIVIL);
}

void CAlemanScript::AtendiendoNino_Sal() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (m_Estados.eSubIndep == SSTI_ANI_ENCARANDO) aleman::Apartable(*m_pBicho, true);
}

// The child is sent away and the enemy it told of is gone after.
void CAlemanScript::AtendiendoNino_Avisa() {
  Manda(m_Civiles.pChivato, MSG_VE_A_PUNTO_DE_CONFINAMIENTO, 0);
  // This flag is shared with the reaction to a wandering child, which clears it for each new
  // child.
  m_Civiles.bNinoAvisado = 1;
  TTarget target;
  // A tip that names no unit leaves the target empty, and the soldier goes back to his base state
  // instead of into the shooting reaction.
  if (m_Civiles.chivatazo.pBicho)
    target.SetBichoEnPos(m_Civiles.chivatazo.pBicho, m_Civiles.chivatazo.pos);
  if (target.EstaVacio()) return VuelveAEstadoBase();
  Disparando_Entra(target);
}

void CAlemanScript::AtendiendoNino_Run() {
  if (ReaccionaAEvento(false)) return;
  if (m_Estados.eSubIndep == SSTI_ANI_ENCARANDO) {
    const int32_t e = m_pVigilador->GetEstado();
    // A turn that failed skips the listening, but the child is still sent away and the tip still
    // acted on.
    if (e == 2) return AtendiendoNino_Avisa();
    if (e != 1) return;
    // Called before the substate changes, while it can still see that he was turning and make him
    // pushable again.
    AtendiendoNino_Sal();
    EntraSubEstadoIndep(SSTI_ANI_ESCUCHANDO_CHIVATAZO_DE_NINO);
    m_Civiles.iCuentaEscucha = TICKS_ESCUCHA;
    return;
  }
  // The old value is tested and then lowered: from 15, fifteen ticks pass with values 15 to 1, and
  // the sixteenth, finding 0, sends the child away.
  if (m_Civiles.iCuentaEscucha-- < 1) AtendiendoNino_Avisa();
}

// ---- The child seen ----

void CAlemanScript::NinoVisto_Entra(const TCivilAtendido& nino) {
  m_Civiles.nino = nino;
  if (!EntraEnReaccion(STI_ATENDIENDO_NINO_VISTO, SALE_ENFUNDANDO)) return;
  // Left at 1 from an earlier child, it would keep NinoVisto_SalSubEstado from sending this one
  // away when the reaction is broken off, and he would not be released from the order to stand
  // still.
  m_Civiles.bNinoAvisado = 0;
  Manda(nino.pBicho, MSG_ESTATE_QUIETO, 0);
  EntraSubEstadoIndep(SSTI_ANV_YENDO_HASTA_NINO);
  m_pGestorMovimiento->VeABicho(nino.pBicho, VELOCIDAD_NINO, 0, 0, MANEJO_CIVIL, MOVILIDAD_CIVIL, FLAGS_CAMINO_CIVIL);
}

// Leaving the walk or the talk sends the child away unless it was sent already.
void CAlemanScript::NinoVisto_SalSubEstado() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  const int32_t e = m_Estados.eSubIndep;
  if (e != SSTI_ANV_YENDO_HASTA_NINO && e != SSTI_ANV_ECHANDO_CHARLA) return;
  // Covers a reaction cut short: the child was told to stand still, so he must get his new order
  // whichever way the soldier leaves.
  if (!m_Civiles.bNinoAvisado) {
    Manda(m_Civiles.nino.pBicho, MSG_VE_A_PUNTO_DE_CONFINAMIENTO, 0);
    m_Civiles.bNinoAvisado = 1;
  }
  if (e == SSTI_ANV_ECHANDO_CHARLA) m_pReproductor->Para();
}

void CAlemanScript::NinoVisto_Sal() { NinoVisto_SalSubEstado(); }

void CAlemanScript::NinoVisto_Run() {
  if (ReaccionaAEvento(false)) return;
  if (m_Estados.eSubIndep == SSTI_ANV_YENDO_HASTA_NINO) {
    // A child out of reach is scolded where the walk ended.
    if (!aleman::MovimientoAcabado(*m_pGestorMovimiento)) return;
    // Entered directly, without NinoVisto_SalSubEstado, which would send the child away before the
    // talk had begun.
    EntraSubEstadoIndep(SSTI_ANV_ECHANDO_CHARLA);
    Manda(m_Civiles.nino.pBicho, MSG_TE_ESTOY_REGANANDO, 0);
    // Looked up once, on the first talk, and the index is then shared by all soldiers for the rest
    // of the run.
    static const int32_t kCharla = FindGlobalSequence("ECHAR_CHARLA", false);
    m_pReproductor->Lanza(kCharla);
    return;
  }
  if (m_pReproductor->GetEstado() == CReproductorSecuencia::REPRODUCIENDO) return;
  Manda(m_Civiles.nino.pBicho, MSG_VE_A_PUNTO_DE_CONFINAMIENTO, 0);
  // Set before going back, so that the exit code finds the child already sent and doesn't repeat
  // the message.
  m_Civiles.bNinoAvisado = 1;
  VuelveAEstadoBase();
}

// ---- The missionary ----

void CAlemanScript::Misionero_Entra(const TCivilAtendido& misionero) {
  m_Civiles.misionero = misionero;
  if (!EntraEnReaccion(STI_ATENDIENDO_MISIONERO, SALE_ENFUNDANDO)) return;
  m_Civiles.bMisioneroAvisado = 0;
  CBicho* p = misionero.pBicho;
  Manda(p, MSG_ESTATE_QUIETO_Y_MIRAME, reinterpret_cast<intptr_t>(m_pBicho));
  // What counts as near depends on the soldier: one who may leave his place has to be in touch
  // with the missionary, while one held at his post talks from any distance under 300.
  const bool bCerca = !p ? false
                      : PuedeSalirDelSitio()
                          ? SeTocanYConLinea(m_pBicho, p, MOVILIDAD_CIVIL)
                          : DistanciaCuadradoPos(p->m_Pos, m_pBicho->m_Pos) < CERCA_DESDE_EL_PUESTO2;
  if (!bCerca) {
    EntraSubEstadoIndep(SSTI_ATM_YENDO_HASTA_MISIONERO);
    m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
    m_pGestorMovimiento->VeABicho(p, VELOCIDAD_MISIONERO, 1, 0, MANEJO_CIVIL, MOVILIDAD_CIVIL, FLAGS_CAMINO_CIVIL);
    // Walking and turning share one substate; Misionero_Run reads this flag to know whether to
    // watch the movement or the turn.
    m_Civiles.bAcercandose = 1;
    return;
  }
  if (EstaEnAnguloDeVision(m_pBicho, p, aleman::ANGULO_DE_FRENTE)) return Misionero_Charla(true);
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_ATM_YENDO_HASTA_MISIONERO);
  m_Civiles.bAcercandose = 0;
  Misionero_Encara();
}

// Turns to the missionary where he stands; he out of the scenario ends the reaction.
void CAlemanScript::Misionero_Encara() {
  CBicho* p = m_Civiles.misionero.pBicho;
  if (!p || !EnMiEscenario(p->m_Pos)) return VuelveAEstadoBase();
  const TTarget misionero(p, p->m_Pos);
  m_pVigilador->FijaEnTarget(&misionero, RANGO_CIVIL);
}

// bPara is true when the talk starts straight from the entry, where an earlier movement may still
// be under way; after a turn there is none left to stop.
void CAlemanScript::Misionero_Charla(bool bPara) {
  if (bPara) m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_ATM_ECHANDO_CHARLA);
  // Follows the change of substate because Misionero_Sal makes him pushable again only from the
  // talk.
  aleman::Apartable(*m_pBicho, false);
  Manda(m_Civiles.misionero.pBicho, MSG_TE_ESTOY_REGANANDO, reinterpret_cast<intptr_t>(m_pBicho));
  static const int32_t kCharla = FindGlobalSequence("ECHAR_CHARLA", false);
  m_pReproductor->Lanza(kCharla);
}

// Common end for a finished talk, a failed walk and a failed turn. The flag is set before going
// back so the exit doesn't send the missionary off twice.
void CAlemanScript::Misionero_Despide() {
  Manda(m_Civiles.misionero.pBicho, MSG_VE_A_PUNTO_DE_CONFINAMIENTO, 0);
  m_Civiles.bMisioneroAvisado = 1;
  VuelveAEstadoBase();
}

void CAlemanScript::Misionero_Sal() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (m_Estados.eSubIndep != SSTI_ATM_ECHANDO_CHARLA) return;
  // True only when the talk was interrupted; a talk that ran its course has already sent him
  // through Misionero_Despide.
  if (!m_Civiles.bMisioneroAvisado) {
    Manda(m_Civiles.misionero.pBicho, MSG_VE_A_PUNTO_DE_CONFINAMIENTO, 0);
    m_Civiles.bMisioneroAvisado = 1;
  }
  m_pReproductor->Para();
  aleman::Apartable(*m_pBicho, true);
}

void CAlemanScript::Misionero_Run() {
  if (ReaccionaAEvento(false)) return;
  if (m_Estados.eSubIndep == SSTI_ATM_ECHANDO_CHARLA) {
    if (m_pReproductor->GetEstado() != CReproductorSecuencia::REPRODUCIENDO) Misionero_Despide();
    return;
  }
  if (m_Civiles.bAcercandose) {
    const int32_t e = m_pGestorMovimiento->GetEstado();
    if (e == GestorMovimiento::FALLADO) return Misionero_Despide();
    if (e != GestorMovimiento::CUMPLIDO) return;
    m_Civiles.bAcercandose = 0;
    // The turn ordered here is first checked on the next tick, once bAcercandose is 0.
    return Misionero_Encara();
  }
  const int32_t e = m_pVigilador->GetEstado();
  if (e == 2) return Misionero_Despide();
  if (e == 1) Misionero_Charla(false);
}
