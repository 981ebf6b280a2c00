// A German script soldier and the units it finds lying on the ground: a body it came across (it
// walks up, looks at it, looks for the killer and raises the alarm), the enemy it has just killed
// (it walks up and looks at it), and a stunned or tied comrade (it walks up, frees a tied one and
// wakes it). All three end in the soldier's base state.
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonasAlarma.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

constexpr int32_t TICKS_ICONO_CADAVER = 15;
// Passed as the look-about icon's duration, so that icon stays up until QuitaIcono is called; the
// attention icon shown on entering has a limit of 15 ticks instead.
constexpr int32_t ICONO_SIN_LIMITE = -1;
constexpr float VOLUMEN_AL08 = 0.75f;
constexpr float VOLUMEN_ALARMA = 0.8f;
constexpr float RADIO_ZONA_ALARMA = 400.0f;
constexpr float MAS_ALLA_DEL_CADAVER = 40.0f;
// Opposite in sign to the offset above: the walk to a body has two legs, the first aimed with 40
// and the second with -10, each worked out from where the soldier stands when that leg starts.
constexpr float ANTES_DEL_CADAVER = -10.0f;
constexpr int32_t TICKS_MIRANDO_LADOS = 25;
constexpr int32_t VECES_LADOS = 2;
constexpr int32_t RANGO_ASESINO = 73;
constexpr int32_t TICKS_ENCARANDO_ASESINO = 5;
constexpr int32_t RANGO_COMPANERO = 146;
constexpr int32_t TICKS_JUNTO_A_COMPANERO = 69;
constexpr float GRADOS_ENCARA_COMPANERO = 5.0f;
constexpr float VELOCIDAD_ANDANDO = 3.0f;
constexpr float VELOCIDAD_CORRIENDO = 5.5f;
constexpr int32_t MOVILIDAD = 7;
constexpr int32_t FLAGS_CAMINO = 43;
constexpr int32_t MANEJO_COMPANERO = 2;
// Either bit is enough for Inmovilizado, so a comrade counts as helpless when stunned, when tied,
// or both.
constexpr uint32_t INMOVILIZADO = FV_ATONTADO | FV_ATADO_Y_AMORDAZADO;

bool Inmovilizado(const CBicho* p) { return p && (p->m_uFlagsVisibilidad[0] & INMOVILIZADO) != 0; }

// Where the body's killer stood: the first of the body's two killer places with a sector.
TDescriptorPos PosAsesino(const CBicho* pCadaver) {
  return pCadaver ? pCadaver->GetPosMuerte() : TDescriptorPos{{0.0f, 0.0f, 0.0f}, nullptr};
}

}  // namespace

// ---- The corpse rows of the event table ----

bool CAlemanScript::ReaccionCadaver(const TParamReaccion& param) {
  // The body may come inside a target or directly as the unit; the target wins when there is one,
  // and a reaction with no body at all is refused.
  CBicho* c = param.pTarget ? param.pTarget->GetBicho() : param.pBicho;
  if (!c) return false;
  // Works on a copy with pBicho filled in, so that Reacciona at the end finds the body there even
  // when it came in through the target.
  TParamReaccion cadaver = param;
  cadaver.pBicho = c;
  // Killed by someone lying or crouching: an invading soldier goes for him (the killer is the
  // body's).
  if ((m_uFlags & FA_INVASION) && c->m_iAuxMuerte == 1) {
    if (ReaccionAsesinoAgachado(c)) return true;
  } else if (c->m_iAuxMuerte == 2) {
    // Shot through a window: the windows in sight of the body are worth a grenade, as at a death,
    // and the killer's window gets one at its interior.
    const CBicho* pVentana = c->m_pBichoAux2;
    // The mark is wiped before anything is tried, so the window reaction is spent once per body:
    // the next soldier to find it skips these branches and goes straight to the plain reaction.
    // pVentana was read first because the pointer is wiped too.
    c->m_iAuxMuerte = 0;
    c->m_pBichoAux2 = nullptr;
    AnunciaVentanasInteresantes(c->m_Pos);
    if (CBicho* pApostado = InteriorDeVentana(pVentana)) {
      if (GranaderoListo()) {
        PrologoReaccion();
        GranaderoVentana_EntraPos(pApostado->m_Pos);
        return true;
      }
      // With no grenade of his own the soldier passes the job on and still attends the body
      // himself, since this path falls through to Reacciona. The message carries the address of
      // the unit's own position, not a copy of it.
      if (CBicho* g = GranaderoMasCercano(pApostado->m_Pos.vPos))
        g->RecibeMensaje(MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA, reinterpret_cast<intptr_t>(&pApostado->m_Pos));
    }
  } else if (c->m_iAuxMuerte == 4 && c->m_eBando == m_pBicho->m_eBando && c->m_pAsesino) {
    // Killed by a group: a grenade for where the comrade lies.
    c->m_iAuxMuerte = 0;
    // Same rule as for the window: the body's mark is cleared before a grenadier is looked for, so
    // one group killing calls for one grenade reaction, even if nobody turns out to be able to
    // throw.
    c->m_pBichoAux2 = nullptr;
    if (GranaderoListo()) {
      PrologoReaccion();
      GranaderoGrupo_EntraPos(c->m_Pos);
      return true;
    }
    if (CBicho* g = GranaderoMasCercano(c->m_Pos.vPos))
      g->RecibeMensaje(MSG_GRANADERO_ATACA_GRUPO_ENEMIGO, reinterpret_cast<intptr_t>(&c->m_Pos));
  }
  return Reacciona(STI_ATENDIENDO_CADAVER, cadaver);
}

// ---- A body come across ----

void CAlemanScript::Cadaver_Entra(CBicho* pCadaver, const TDescriptorPos& pos) {
  // m_pBichoAux7 is the soldier who claimed this body in Cadaver_Alarma; coming across it again,
  // he has nothing more to do there. The test stands before the reset, so m_Cadaver keeps its old
  // contents in that case.
  if (!pCadaver || pCadaver->m_pBichoAux7 == m_pBicho) return VuelveAEstadoBase();
  // Clears the counters and flags left by an earlier body; Cadaver_Run picks its phase from them,
  // so a stale bMirandoLados would skip the first leg of the walk.
  m_Cadaver = TCadaver();
  m_Cadaver.pBicho = pCadaver;
  m_Cadaver.pos = pos;
  if (!EntraEnReaccion(STI_ATENDIENDO_CADAVER, SALE_SIN_ENFUNDAR)) return;
  m_pGestorMovimiento->Para();
  PonIcono(ICONO_ATENCION, TICKS_ICONO_CADAVER);
  // Only a body of his own side that nobody has claimed yet gets the exclamation; later finders
  // come to it quietly.
  if (pCadaver->m_eBando == m_pBicho->m_eBando && !pCadaver->m_pBichoAux7)
    TocaSonido(SECodigo("AL08"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, "AL08", VOLUMEN_AL08);
  // A soldier tied to his post notices the body but doesn't walk to it: it is marked as attended
  // and the reaction ends here.
  if (!PuedeSalirDelSitio()) {
    m_pPercepcion->MarcaCadaverAtendido(pCadaver);
    return VuelveAEstadoBase();
  }
  // The killer's place counts as known when it has a sector. Without one, or for a body of the
  // ALIADO side, the soldier takes the slow approach in two legs instead of running.
  if (pCadaver->m_eBando != ALIADO && PosAsesino(pCadaver).pSector) return Cadaver_VaPorAsesino();
  Cadaver_SubEstado(SSTI_ATC_YENDO_HASTA_PX);
  m_Cadaver.bVigilaAsesino = 0;
  m_pGestorMovimiento->IrAPunto(PuntoAlejado(m_pBicho->m_Pos.vPos, pos, MAS_ALLA_DEL_CADAVER), VELOCIDAD_ANDANDO, 0,
                                0, 0, MOVILIDAD, FLAGS_CAMINO);
  m_Cadaver.bMirandoLados = 0;
}

// Undoes what the substate being left had set up, so it has to run while m_Estados.eSubIndep still
// holds the old value. Staring at the body is the one substate that made the soldier unpushable,
// hence the only one that gives it back.
void CAlemanScript::Cadaver_SalSubEstado() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (m_Estados.eSubIndep == SSTI_ATC_MIRANDO_CADAVER) {
    m_pReproductor->Para();
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  } else if (m_Estados.eSubIndep == SSTI_ATC_DANDO_ALARMA) {
    m_pReproductor->Para();
  }
}

// The order matters: leaving first lets the exit code see the old substate, and whatever the new
// one needs (a sequence, a walk, being unpushable) must be set after this call or the exit could
// undo it.
void CAlemanScript::Cadaver_SubEstado(int32_t eSubEstado) {
  Cadaver_SalSubEstado();
  EntraSubEstadoIndep(eSubEstado);
}

// Exit of the whole reaction, also when it is broken off halfway. Cadaver_SubEstado doesn't touch
// the icon, which is why Cadaver_Run takes it off by itself before going on to the alarm.
void CAlemanScript::Cadaver_Sal() {
  // The look-about's icon has no end of its own.
  if (m_Estados.eSubIndep == SSTI_ATC_MIRANDO_ALREDEDOR) QuitaIcono();
  Cadaver_SalSubEstado();
}

// Common continuation after staring at the body and after a walk that failed, so an unreachable
// body still leads to the look-about and the alarm.
void CAlemanScript::Cadaver_MiraAlrededor() {
  Cadaver_SubEstado(SSTI_ATC_MIRANDO_ALREDEDOR);
  m_pVigilador->MiraAlrededor();
  PonIcono(ICONO_BUSCANDO, ICONO_SIN_LIMITE);
}

// At the body: stand still and stare at it for TIEMPO_CADAVER ticks; a walk that failed gives up.
void CAlemanScript::Cadaver_Llega(int32_t eMovimiento) {
  // Any other movement state leaves everything as it is, so this can be called on each tick of the
  // walk.
  if (eMovimiento == GestorMovimiento::CUMPLIDO) {
    m_pPercepcion->MarcaCadaverAtendido(m_Cadaver.pBicho);
    m_pGestorMovimiento->Para();
    Cadaver_SubEstado(SSTI_ATC_MIRANDO_CADAVER);
    // Nobody may push him off the spot while he stares; Cadaver_SalSubEstado lifts this on leaving
    // the substate.
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
    m_Cadaver.iCuenta = m_Config.tiempos.iTiempoCadaver;
  } else if (eMovimiento == GestorMovimiento::FALLADO) {
    m_pPercepcion->MarcaCadaverAtendido(m_Cadaver.pBicho);
    Cadaver_MiraAlrededor();
  }
}

// The first to finish looking about a body raises the alarm for it, unless an alarm zone already
// covers him; the others go back without a word.
void CAlemanScript::Cadaver_Alarma() {
  CBicho* c = m_Cadaver.pBicho;
  bool bDador = false;
  // The claim on a body lapses when the soldier holding it is dead or dying, so another one can
  // take over and raise the alarm that the first may never have given.
  if (c && (!c->m_pBichoAux7 || aleman::MuertoOMuriendo(c->m_pBichoAux7))) {
    c->m_pBichoAux7 = m_pBicho;
    bDador = true;
  }
  CGestorZonasAlarma* pZonas = g_pMundo ? g_pMundo->m_pGestorZonasAlarma : nullptr;
  const TVector3& v = m_pBicho->m_Pos.vPos;
  // The zone is tested and added at the soldier's own position, not the body's. A soldier outside
  // every zone adds one even when the claim belongs to another, but only the claimant goes on to
  // shout.
  if (!pZonas || !pZonas->EstaEnZona(v, m_pBicho->m_iEscenario)) {
    if (pZonas) pZonas->AnadeZona(v, m_pBicho->m_iEscenario, RADIO_ZONA_ALARMA);
    if (bDador) {
      Cadaver_SubEstado(SSTI_ATC_DANDO_ALARMA);
      const int32_t iGrito = FindGlobalSequence("GRITAR_ALARMA", false);
      // A shouting sequence without time marks gives no later moment to hang the sound on, so it
      // is emitted at once; with marks, Cadaver_Run emits it when the playback reaches one.
      if (!m_pReproductor->TieneMarcasTiempo(iGrito))
        EmiteSonidoLogicoYFisico(SECodigo("ALAR"), v, m_pBicho->m_Pos.pSector, m_pBicho, VOLUMEN_ALARMA);
      m_pReproductor->Lanza(iGrito);
      return;
    }
  }
  VuelveAEstadoBase();
}

// A German body with a known killer's place: the soldier runs to the body watching that place.
void CAlemanScript::Cadaver_VaPorAsesino() {
  Cadaver_SubEstado(SSTI_ATC_YENDO_HASTA_ASESINO);
  m_Cadaver.bVigilaAsesino = 0;
  m_Cadaver.bAsesinoOculto = 0;
  const TDescriptorPos k = PosAsesino(m_Cadaver.pBicho);
  if (EnMiEscenario(k)) {
    // Remembers whether the place was out of sight at the start. Only then does Cadaver_Run stop
    // to face it when it comes into view; a place visible from the beginning, or in another
    // scenario at the start, causes no halt.
    m_Cadaver.bAsesinoOculto = SegmentoLibre(m_pBicho->m_Pos.vPos, k.vPos, m_pBicho->m_Pos.pSector) ? 0 : 1;
    m_pVigilador->AproximaAPunto(k, RANGO_ASESINO);
    m_Cadaver.bVigilaAsesino = 1;
  }
  m_pGestorMovimiento->IrAPunto(m_Cadaver.pos, VELOCIDAD_CORRIENDO, 1, 0, 0, MOVILIDAD, FLAGS_CAMINO);
  // 0 means he isn't halted facing the place; Cadaver_Run sets it to 1 at the halt and counts up
  // from there.
  m_Cadaver.iCuentaEncarar = 0;
  m_Cadaver.bAndaAAsesino = 0;
}

void CAlemanScript::Cadaver_Run() {
  // An event that is reacted to may have replaced this reaction, so nothing below may run on that
  // tick.
  if (ReaccionaAEvento(false)) return;
  TCadaver& k = m_Cadaver;
  const int32_t eMovimiento = m_pGestorMovimiento->GetEstado();
  switch (m_Estados.eSubIndep) {
    case SSTI_ATC_YENDO_HASTA_PX:
      // This substate has two phases: walking the first leg, then standing and looking to both
      // sides while iCuenta runs down. bMirandoLados tells them apart.
      if (!k.bMirandoLados) {
        if (eMovimiento == GestorMovimiento::CUMPLIDO) {
          m_pPercepcion->MarcaCadaverAtendido(k.pBicho);
          m_pVigilador->MiraALosLados(VECES_LADOS);
          k.bMirandoLados = 1;
          k.iCuenta = TICKS_MIRANDO_LADOS;
        } else if (eMovimiento == GestorMovimiento::FALLADO) {
          m_pPercepcion->MarcaCadaverAtendido(k.pBicho);
          Cadaver_MiraAlrededor();
        }
        return;
      }
      // Tested before the decrement: set to 25 on arrival, the count reaches 0 after 25 more
      // ticks, and the tick after that starts the second leg.
      if (k.iCuenta < 1) {
        Cadaver_SubEstado(SSTI_ATC_YENDO_HASTA_CADAVER);
        m_pGestorMovimiento->IrAPunto(PuntoAlejado(m_pBicho->m_Pos.vPos, k.pos, ANTES_DEL_CADAVER), VELOCIDAD_ANDANDO,
                                      0, 0, 0, MOVILIDAD, FLAGS_CAMINO);
      }
      --k.iCuenta;
      return;
    case SSTI_ATC_YENDO_HASTA_CADAVER: Cadaver_Llega(eMovimiento); return;
    case SSTI_ATC_MIRANDO_CADAVER:
      // The count goes on below zero on purpose: positive is the silent stare, 0 launches the
      // sequence exactly once, and negative means it was launched and its end is awaited. With a
      // time of 2, two ticks pass, the third launches and the fourth is the first to check for the
      // end.
      if (k.iCuenta == 0) {
        m_pReproductor->Lanza(FindGlobalSequence("MIRAR_MUERTO", false));
      } else if (k.iCuenta < 0 && m_pReproductor->GetEstado() != CReproductorSecuencia::REPRODUCIENDO) {
        m_pReproductor->Para();
        Cadaver_MiraAlrededor();
      }
      --k.iCuenta;
      return;
    case SSTI_ATC_MIRANDO_ALREDEDOR:
      // State 0 means the look-about is still going on; any other value ends it.
      if (m_pVigilador->GetEstado() == 0) return;
      QuitaIcono();
      // A diving soldier neither claims the body nor shouts.
      if (m_pBicho->m_eEstadoFisico == FST_BUCEANDO) return VuelveAEstadoBase();
      return Cadaver_Alarma();
    case SSTI_ATC_DANDO_ALARMA: {
      const int32_t iGrito = FindGlobalSequence("GRITAR_ALARMA", false);
      // Counterpart of the test in Cadaver_Alarma: a sequence without marks already had its sound
      // on entering, so it stays silent here.
      if (m_pReproductor->TieneMarcasTiempo(iGrito) && m_pReproductor->EnMarcaTiempo(iGrito)) {
        EmiteSonidoLogico(SECodigo("ALAR"), m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho);
        TocaSonido(SECodigo("AL02"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, "AL02", VOLUMEN_ALARMA);
      }
      if (m_pReproductor->GetEstado() == CReproductorSecuencia::REPRODUCIENDO) return;
      m_pReproductor->Para();
      return VuelveAEstadoBase();
    }
    case SSTI_ATC_YENDO_HASTA_ASESINO: break;
    default: return VuelveAEstadoBase();
  }
  // Going for the killer: a few ticks facing his place once it came into sight, then on to the body.
  if (!k.bAndaAAsesino && k.iCuentaEncarar > 0) {
    // The halt set the count to 1, so it goes 2, 3, 4, 5 and passes the limit at 6, on the fifth
    // tick after stopping. Then the run to the body is ordered again, because the halt had
    // cancelled it.
    if (++k.iCuentaEncarar > TICKS_ENCARANDO_ASESINO) {
      m_pGestorMovimiento->IrAPunto(k.pos, VELOCIDAD_CORRIENDO, 1, 0, 0, MOVILIDAD, FLAGS_CAMINO);
      // Bars a second halt: from here on the run goes through to the body even if the place is
      // lost from sight and seen again.
      k.bAndaAAsesino = 1;
      k.iCuentaEncarar = 0;
    }
    // Returning keeps the state of the stopped movement from being read below as an arrival or a
    // failure.
    return;
  }
  if (eMovimiento == GestorMovimiento::CUMPLIDO || eMovimiento == GestorMovimiento::FALLADO)
    return Cadaver_Llega(eMovimiento);
  const TDescriptorPos pos = PosAsesino(k.pBicho);
  // He halts only while actually running, once, and only for a place that was hidden when he set
  // out. A soldier without m_pVista never halts.
  if (eMovimiento == GestorMovimiento::EJECUTANDO && k.bAsesinoOculto && !k.bAndaAAsesino && k.iCuentaEncarar == 0 &&
      m_pBicho->m_pVista && m_pBicho->m_pVista->VePunto(pos.vPos)) {
    m_pGestorMovimiento->Para();
    m_pVigilador->FijaEnPunto(pos, RANGO_ASESINO);
    m_pBicho->m_aAngulo = AnguloDeVector(pos.vPos.x - m_pBicho->m_Pos.vPos.x, pos.vPos.y - m_pBicho->m_Pos.vPos.y);
    m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
    m_pPercepcion->MarcaCadaverAtendido(k.pBicho);
    k.iCuentaEncarar = 1;
    return;
  }
  // Follows changes during the run: when the place is no longer in his scenario he goes back to
  // the default scan, and when it is again he resumes watching it. The flag makes each order go
  // out only on the change, not on every tick.
  if (k.bVigilaAsesino && !EnMiEscenario(pos)) {
    m_pVigilador->EscaneaPorDefecto();
    k.bVigilaAsesino = 0;
  } else if (!k.bVigilaAsesino && EnMiEscenario(pos)) {
    m_pVigilador->AproximaAPunto(pos, RANGO_ASESINO);
    k.bVigilaAsesino = 1;
  }
}

// ---- The enemy just killed ----

void CAlemanScript::Victima_Entra(CBicho* pVictima, const TDescriptorPos& pos) {
  m_Victima.pBicho = pVictima;
  // Kept as the place where the victim fell; Victima_Run compares it with the body's current
  // position on arrival.
  m_Victima.pos = pos;
  if (!EntraEnReaccion(STI_ATENDIENDO_VICTIMA, SALE_ENFUNDANDO)) return;
  if (!PuedeSalirDelSitio()) {
    m_pPercepcion->MarcaCadaverAtendido(pVictima);
    return VuelveAEstadoBase();
  }
  Victima_SubEstado(SSTI_ATV_YENDO_HASTA_CADAVER);
  m_pGestorMovimiento->IrAPunto(PuntoAlejado(m_pBicho->m_Pos.vPos, pos, ANTES_DEL_CADAVER), VELOCIDAD_CORRIENDO, 1, 0,
                                0, MOVILIDAD, FLAGS_CAMINO);
}

// Serves both as the reaction's exit and as the exit of each substate, since no icon is involved
// here. It acts on the current substate, so Victima_SubEstado calls it before changing it.
void CAlemanScript::Victima_Sal() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (m_Estados.eSubIndep == SSTI_ATV_MIRANDO_MUERTO) {
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
    m_pReproductor->Para();
  }
}

void CAlemanScript::Victima_SubEstado(int32_t eSubEstado) {
  Victima_Sal();
  EntraSubEstadoIndep(eSubEstado);
}

void CAlemanScript::Victima_Run() {
  if (ReaccionaAEvento(false)) return;
  switch (m_Estados.eSubIndep) {
    case SSTI_ATV_YENDO_HASTA_CADAVER: {
      const int32_t e = m_pGestorMovimiento->GetEstado();
      if (e != GestorMovimiento::CUMPLIDO && e != GestorMovimiento::FALLADO) return;
      // Only a body still lying exactly where it fell is looked at; a dragged one is searched for.
      const CBicho* v = m_Victima.pBicho;
      const TDescriptorPos& p = m_Victima.pos;
      // The comparison is exact, with no tolerance, so the slightest shift counts as moved. A
      // failed walk or a null victim also skips the look and goes straight to the look-about.
      if (e == GestorMovimiento::CUMPLIDO && v && v->m_Pos.pSector == p.pSector && v->m_Pos.vPos.x == p.vPos.x &&
          v->m_Pos.vPos.y == p.vPos.y && v->m_Pos.vPos.z == p.vPos.z) {
        Victima_SubEstado(SSTI_ATV_MIRANDO_MUERTO);
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
        m_pReproductor->Lanza(FindGlobalSequence("MIRAR_MUERTO", false));
        return;
      }
      Victima_SubEstado(SSTI_ATV_MIRANDO_ALREDEDOR);
      m_pVigilador->MiraAlrededor();
      return;
    }
    case SSTI_ATV_MIRANDO_MUERTO:
      if (m_pReproductor->GetEstado() == CReproductorSecuencia::REPRODUCIENDO) return;
      // The change of substate also stops the sequence and makes the soldier pushable again,
      // through Victima_Sal.
      Victima_SubEstado(SSTI_ATV_MIRANDO_ALREDEDOR);
      m_pVigilador->MiraAlrededor();
      return;
    case SSTI_ATV_MIRANDO_ALREDEDOR:
      if (m_pVigilador->GetEstado() != 0) VuelveAEstadoBase();
      return;
    default: VuelveAEstadoBase(); return;
  }
}

// ---- A stunned or tied comrade ----

void CAlemanScript::Atontado_Entra(CBicho* pCompanero, const TDescriptorPos& pos) {
  m_Atontado.pBicho = pCompanero;
  m_Atontado.pos = pos;
  m_Atontado.iCuenta = 0;
  m_Atontado.bAndando = 0;
  // The comrade and the cleared counters are stored before entering; when the entry is refused
  // nothing else is done, and a null comrade is turned back only after it.
  if (!EntraEnReaccion(STI_ATENDIENDO_ALEMAN_ATONTADO, SALE_ENFUNDANDO)) return;
  if (!pCompanero) return VuelveAEstadoBase();
  // Three cases: out of touch, he runs to the comrade; touching and facing him within 5 degrees,
  // he starts the wait at once; touching but turned away, he turns first.
  if (!SeTocanYConLinea(m_pBicho, pCompanero, FLAGS_CAMINO)) {
    Atontado_SubEstado(SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO);
    m_pGestorMovimiento->VeABicho(pCompanero, VELOCIDAD_CORRIENDO, 1, 0, MANEJO_COMPANERO, MOVILIDAD, FLAGS_CAMINO);
    m_Atontado.bAndando = 1;
    return;
  }
  m_pGestorMovimiento->Para();
  if (EstaEnAnguloDeVision(m_pBicho, pCompanero, GRADOS_ENCARA_COMPANERO)) {
    Atontado_SubEstado(SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO);
    return Atontado_Espera();
  }
  // Turning shares the substate of the run; bAndando, still 0 here, makes Atontado_Run watch the
  // turn instead of the movement.
  Atontado_SubEstado(SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO);
  if (!EnMiEscenario(pCompanero->m_Pos)) return VuelveAEstadoBase();
  const TTarget companero(pCompanero, pCompanero->m_Pos);
  m_pVigilador->FijaEnTarget(&companero, RANGO_COMPANERO);
}

// Must be called after the change to the waiting substate, because Atontado_Sal gives back the
// pushing only from there. A tied comrade gets the freeing sequence, while a merely stunned one is
// just waited beside; both take the same 69 ticks.
void CAlemanScript::Atontado_Espera() {
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
  const CBicho* p = m_Atontado.pBicho;
  if (p && (p->m_uFlagsVisibilidad[0] & FV_ATADO_Y_AMORDAZADO))
    m_pReproductor->Lanza(FindGlobalSequence("LIBERAR", false));
  m_Atontado.iCuenta = TICKS_JUNTO_A_COMPANERO;
}

void CAlemanScript::Atontado_Sal() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (m_Estados.eSubIndep == SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO) {
    m_pReproductor->Para();
    // The wait made the soldier immovable: he may be pushed again.
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  }
}

void CAlemanScript::Atontado_SubEstado(int32_t eSubEstado) {
  Atontado_Sal();
  EntraSubEstadoIndep(eSubEstado);
}

void CAlemanScript::Atontado_Run() {
  if (ReaccionaAEvento(false)) return;
  TAtontado& a = m_Atontado;
  switch (m_Estados.eSubIndep) {
    case SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO:
      if (a.bAndando) {
        const int32_t e = m_pGestorMovimiento->GetEstado();
        if (e == GestorMovimiento::CUMPLIDO) {
          // Arrival only ends the run. The turn is ordered here and its result read from the next
          // tick on, in the same substate.
          a.bAndando = 0;
          if (!a.pBicho || !EnMiEscenario(a.pBicho->m_Pos)) return VuelveAEstadoBase();
          const TTarget companero(a.pBicho, a.pBicho->m_Pos);
          m_pVigilador->FijaEnTarget(&companero, RANGO_COMPANERO);
        } else if (e == GestorMovimiento::FALLADO) {
          VuelveAEstadoBase();
        } else if (!Inmovilizado(a.pBicho)) {
          // Woken by someone else on the way: no need to go on.
          m_pGestorMovimiento->Para();
          Atontado_SubEstado(SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO);
          Atontado_Espera();
        }
        return;
      }
      // State 1 means he now faces the comrade and can start the wait, 2 gives up, and anything
      // else lets the turn go on.
      switch (m_pVigilador->GetEstado()) {
        case 1:
          Atontado_SubEstado(SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO);
          Atontado_Espera();
          return;
        case 2: VuelveAEstadoBase(); return;
        default: return;
      }
    case SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO:
      // The comrade is woken when the wait runs out, 69 ticks after it began.
      if (a.iCuenta > 0) --a.iCuenta;
      if (a.iCuenta > 0) return;
      // Checked again at the end, since the comrade may have come round during the wait or been
      // free already when it began; then no message is sent. The soldier's own pointer goes with
      // it as the one who woke him.
      if (Inmovilizado(a.pBicho))
        a.pBicho->RecibeMensaje(MSG_DEJAS_DE_ESTAR_ATONTADO, reinterpret_cast<intptr_t>(m_pBicho));
      VuelveAEstadoBase();
      return;
    default: VuelveAEstadoBase(); return;
  }
}
