// The independent machine of a German script soldier: entering and leaving a reaction, the common
// sub-state switch, the overhead icon, and the two reactions of the state machine itself: the
// kill order and being distracted. The other reactions land with their own states.
#include <numbers>

#include "Base/MatematicaDet.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// The watcher's range request of a kill order and of a distraction.
constexpr int32_t RANGO_MATA = 73;
constexpr int32_t RANGO_DISTRACCION = 290;
// The distraction's countdown is loaded with this and RunDistraido takes one off per run. If
// nothing renews it, 15 runs pass and the 16th finds 0 and returns the soldier to its base state.
constexpr int32_t TICKS_DISTRACCION = 15;
// How far ahead of the soldier the aim point lies when a kill order names no victim.
constexpr float DISTANCIA_MATA_SIN_BICHO = 50.0f;
constexpr float VELOCIDAD_PETICION = 3.0f;
constexpr int32_t MOVILIDAD_PETICION = 7;
constexpr int32_t FLAGS_CAMINO_PETICION = 43;
// Tested against word 0 of a unit's m_uFlagsVisibilidad, so it must stay the same bit the units
// set there.
constexpr uint32_t VIS_ALIADO = 1u << 1;  // the sight class of a player's unit
// Values of m_iPeticionDistraccion, a single slot: a request written before the last one was
// served replaces it.
enum : int32_t { PETICION_NINGUNA = 0, PETICION_MIRAR = 1, PETICION_IR = 2 };

// Together with FijadoVigilador this splits the watcher's states in three: failed, fixed, and
// neither. RunMata gives up on the first, goes on with the second and waits on the third.
bool FalloVigilador(int32_t e) {
  return e == Vigilador::FALLADO_FIJANDO_EN_TARGET || e == Vigilador::FALLADO_FIJANDO_EN_PUNTO ||
         e == Vigilador::FALLADO_FIJANDO_EN_BICHO || e == Vigilador::FALLADO_ENCARANDO;
}

bool FijadoVigilador(int32_t e) {
  return e == Vigilador::FIJANDO_EN_PUNTO || e == Vigilador::FIJANDO_EN_TARGET || e == Vigilador::FIJANDO_EN_BICHO;
}

// The reaction's target: the one given, else the unit named.
TTarget TargetDeReaccion(const CAlemanScript::TParamReaccion& param) {
  // With neither pointer given the result holds a null unit, so the reactions that can't do
  // without a target test EstaVacio() before they change any state.
  TTarget target;
  if (param.pTarget)
    target = *param.pTarget;
  else
    target.SetBicho(param.pBicho);
  return target;
}

// A spotlight that followed the soldier's target stops following it.
void FocoDejaDeSeguir(const TConfigAleman& config) {
  if (!config.bTieneFoco || !g_pMundo) return;
  // The cast gives null both when no unit answers to the token and when what is found isn't a
  // CBicho; either way no message is sent.
  if (auto* pFoco = dynamic_cast<CBicho*>(g_pMundo->GetBicho(config.szTokenFoco, false)))
    pFoco->RecibeMensaje(MSG_DEJA_DE_SEGUIR, 0);
}

}  // namespace

// ---- Entering and leaving ----

void CAlemanScript::PrologoReaccion() {
  // Common first step of the reactions. Coming from another global state it leaves that state and
  // clears the reaction fields. A soldier already in a reaction returns early with eIndep
  // untouched, because SalDeEstadoIndep still needs the old value to pick the exit step and the
  // cursor mask.
  if (m_bComportamientoHuida) m_pVigilador->ControlaVista();
  if (m_Estados.eGlobal == STG_INDEPENDIENTE) return;
  SaleDeEstadoGlobal(0);
  m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_REACCION;
  m_Estados.eIndep = STI_NULO;
  m_Estados.eSubIndep = 0;
}

// Starts the reaction eSti with whatever param carries. The cases that need a target, place, event
// or unit check it before PrologoReaccion, so a false return leaves the current state running.
// True means the entry method was called, not that the soldier is still in that reaction:
// EntraDistraido may first have to holster, and EntraMata may end the order at once.
bool CAlemanScript::Reacciona(int32_t eSti, const TParamReaccion& param) {
  switch (eSti) {
    case STI_DISPARANDO_MATA:
      PrologoReaccion();
      EntraMata(param.pBicho, false);
      return true;
    case STI_DISTRAIDO:
      PrologoReaccion();
      EntraDistraido(param.pBicho);
      return true;
    case STI_DISPARANDO: {
      // Resolved into a local copy before the prologue. param can point into the soldier's own
      // fields, as when RunDistraido passes &m_TargetDistraccion, and the copy doesn't depend on
      // what leaving the old state does to them.
      const TTarget target = TargetDeReaccion(param);
      if (target.EstaVacio()) return false;
      PrologoReaccion();
      Disparando_Entra(target);
      return true;
    }
    case STI_ATENDIENDO_ENEMIGO_FACIL:
      PrologoReaccion();
      EnemigoFacil_Entra(TargetDeReaccion(param));
      return true;
    case STI_DISPARANDO_QUIETO:
    case STI_DISPARANDO_FRANCOTIRADOR: {
      const TTarget target = TargetDeReaccion(param);
      if (target.EstaVacio()) return false;
      PrologoReaccion();
      if (eSti == STI_DISPARANDO_QUIETO)
        DisparandoQuieto_Entra(target);
      else
        DisparandoFrancotirador_Entra(target);
      return true;
    }
    case STI_ATENDIENDO_YENDO_A_SONIDO:
    case STI_ATENDIENDO_EXPLOSION: {
      // The sound record of the event, or a bare place.
      TInfoReaccion sonido;
      if (param.pEvento)
        sonido = param.pEvento->m_Reaccion;
      else if (param.pPos)
        sonido.Pos = *param.pPos;
      PrologoReaccion();
      if (eSti == STI_ATENDIENDO_EXPLOSION)
        AtiendeExplosion_Entra(sonido);
      else
        YendoASonido_Entra(sonido);
      return true;
    }
    case STI_GRANADERO_ATACA_GRUPO:
    case STI_GRANADERO_ATACA_ENEMIGO_VENTANA: {
      // Sent to a place it walks there first; an enemy seen it attacks at once.
      PrologoReaccion();
      const bool bVentana = eSti == STI_GRANADERO_ATACA_ENEMIGO_VENTANA;
      const int32_t iPeticion = bVentana ? EV_GRANADA_A_VENTANA : EV_GRANADA_A_GRUPO;
      const TTarget target = param.pTarget ? *param.pTarget : TTarget();
      // A place wins over a target only when the target is empty or the event is the matching
      // grenade request. With place, target and an EV_GRANADA_A_GRUPO event, the group case walks
      // to the place; with the same place and target but another event, or none, it attacks the
      // target.
      if (param.pPos && (target.EstaVacio() || (param.pEvento && param.pEvento->m_iId == iPeticion))) {
        if (bVentana)
          GranaderoVentana_EntraPos(*param.pPos);
        else
          GranaderoGrupo_EntraPos(*param.pPos);
      } else if (bVentana) {
        GranaderoVentana_EntraTarget(target);
      } else {
        GranaderoGrupo_EntraTarget(target);
      }
      return true;
    }
    case STI_DISPARANDO_VIGIA: {
      const TTarget target = TargetDeReaccion(param);
      if (target.EstaVacio()) return false;
      PrologoReaccion();
      DisparandoVigia_Entra(target);
      return true;
    }
    case STI_FRANCOTIRADOR_GOTO_POS:
      if (!param.pPos) return false;
      PrologoReaccion();
      FrancotiradorGotoPos_Entra(*param.pPos);
      return true;
    case STI_CONDUCTOR_ARMA_ESTATICA:
      PrologoReaccion();
      ConductorArmaEstatica_Entra();
      return true;
    case STI_ATENDIENDO_HAB:
    case STI_ATENDIENDO_HAB_VACIO: {
      // The unit may come directly or inside the target; the direct one is preferred. Without
      // either the reaction is refused before anything changes.
      CBicho* p = param.pBicho ? param.pBicho : (param.pTarget ? param.pTarget->GetBicho() : nullptr);
      if (!p) return false;
      // A place given by the caller stands in for the unit's own position, which is read here
      // once, at entry.
      const TCabinaAtendida cabina = {p, param.pPos ? *param.pPos : p->m_Pos};
      PrologoReaccion();
      if (eSti == STI_ATENDIENDO_HAB)
        AtendiendoHab_Entra(cabina);
      else
        AtendiendoHabVacio_Entra(cabina);
      return true;
    }
    case STI_ALEMAN_DORMILON_DURMIENDO:
      // Without a bed assigned there is nothing to go back to, so the order is refused.
      if (!m_Dormilon.pCama) return false;
      PrologoReaccion();
      Dormilon_Entra();
      return true;
    case STI_ALEMAN_IR_PUNTOS:
      // The place is handed to the list before the emptiness test, so a single call can bring its
      // own first point, while a call without a place resumes the points stored earlier.
      if (param.pPos) AnadePuntoVisita(*param.pPos);
      if (m_IrPuntos.lPuntos.empty()) return false;
      PrologoReaccion();
      IrPuntos_Entra();
      return true;
    case STI_ARTILLERO_ESTANDO_EN_CANON:
    case STI_ARTILLERO_VOLVIENDO_A_CANON:
      PrologoReaccion();
      if (eSti == STI_ARTILLERO_ESTANDO_EN_CANON)
        ArtilleroEnCanon_Entra();
      else
        ArtilleroVolviendo_Entra();
      return true;
    case STI_ATENDIENDO_ENCARANDO_SONIDO:
    case STI_ATENDIENDO_DISPARO: {
      if (!param.pPos) return false;
      // A second shot while attending one changes nothing.
      if (eSti == STI_ATENDIENDO_DISPARO && m_Estados.eGlobal == STG_INDEPENDIENTE &&
          m_Estados.eIndep == STI_ATENDIENDO_DISPARO)
        return false;
      const TDescriptorPos pos = *param.pPos;
      PrologoReaccion();
      if (eSti == STI_ATENDIENDO_DISPARO)
        AtiendeDisparo_Entra(pos);
      else
        EncarandoSonido_Entra(pos);
      return true;
    }
    case STI_ATENDIENDO_ENEMIGO_AGACHADO: {
      if (!param.pPos) return false;
      const TDescriptorPos pos = *param.pPos;
      PrologoReaccion();
      EnemigoAgachado_Entra(param.pBicho, pos, param.pLlamada);
      return true;
    }
    case STI_ATENDIENDO_PISADAS: {
      if (!param.pEvento) return false;
      // Copied by value before the prologue, so the entry works on its own footprint record and
      // not on the event's.
      const TPisadaEvento pisada = param.pEvento->m_Pisada;
      PrologoReaccion();
      Pisadas_Entra(pisada);
      return true;
    }
    case STI_ATENDIENDO_CADAVER:
    case STI_ATENDIENDO_VICTIMA:
    case STI_ATENDIENDO_ALEMAN_ATONTADO: {
      // The unit lying there and where it lies.
      CBicho* p = param.pBicho ? param.pBicho : (param.pTarget ? param.pTarget->GetBicho() : nullptr);
      if (!p) return false;
      // Order of preference for the place: the target's descriptor, then the place given, then
      // where the unit is now.
      const TDescriptorPos pos = param.pTarget ? param.pTarget->GetDescriptorPosBicho()
                                 : param.pPos  ? *param.pPos
                                               : p->m_Pos;
      PrologoReaccion();
      if (eSti == STI_ATENDIENDO_CADAVER)
        Cadaver_Entra(p, pos);
      else if (eSti == STI_ATENDIENDO_VICTIMA)
        Victima_Entra(p, pos);
      else
        Atontado_Entra(p, pos);
      return true;
    }
    case STI_ATENDIENDO_NINO: {
      // The telling child rides with the event; its target is the enemy told of.
      CBicho* pNino = param.pEvento ? param.pEvento->m_pAsociado : nullptr;
      const TTarget target = TargetDeReaccion(param);
      if (target.EstaVacio()) return false;
      PrologoReaccion();
      AtendiendoNino_Entra(pNino, {target.GetBicho(), target.GetDescriptorPos()});
      return true;
    }
    case STI_ATENDIENDO_NINO_VISTO:
    case STI_ATENDIENDO_MISIONERO: {
      CBicho* p = param.pBicho ? param.pBicho : (param.pTarget ? param.pTarget->GetBicho() : nullptr);
      if (!p) return false;
      PrologoReaccion();
      if (eSti == STI_ATENDIENDO_NINO_VISTO)
        NinoVisto_Entra({p, p->m_Pos});
      else
        Misionero_Entra({p, p->m_Pos});
      return true;
    }
    case STI_ATENDIENDO_TABACO: {
      CBicho* p = param.pBicho ? param.pBicho : (param.pTarget ? param.pTarget->GetBicho() : nullptr);
      if (!p) return false;
      PrologoReaccion();
      Tabaco_Entra(p);
      return true;
    }
    case STI_ATENDIENDO_PERRO: {
      const TTarget target = TargetDeReaccion(param);
      if (target.EstaVacio()) return false;
      PrologoReaccion();
      Perro_Entra(target);
      return true;
    }
    case STI_ATENDIENDO_SENUELO: {
      // The sound record of the event (the decoy it names), or a bare place.
      TInfoReaccion sonido;
      if (param.pEvento)
        sonido = param.pEvento->m_Reaccion;
      else if (param.pPos)
        sonido.Pos = *param.pPos;
      // An event that names no unit, or a bare place, falls back on the unit of the parameters,
      // which may itself be null.
      if (!sonido.pBicho) sonido.pBicho = param.pBicho;
      PrologoReaccion();
      Senuelo_Entra(sonido);
      return true;
    }
    default: return false;  // no other reaction: the soldier goes on with what it was doing
  }
}

// Switches the state fields to the reaction. False means that the change is postponed: the
// reaction is noted as pending and the weapon is put away first, so a caller such as
// EntraDistraido must stop its own set-up there.
bool CAlemanScript::EntraEnReaccion(int32_t eSti, int32_t iModo) {
  if (CambiaEstadoGlobal(iModo) == 1) {
    // The pending pair has to be written before EnfundaYEntraEnPendiente, which works from it.
    m_ePendienteGlobal = STG_INDEPENDIENTE;
    m_ePendienteIndep = eSti;
    EnfundaYEntraEnPendiente();
    return false;
  }
  m_Estados.eGlobal = STG_INDEPENDIENTE;
  m_Estados.eIndep = eSti;
  m_Estados.eSubIndep = 0;
  m_pPercepcion->AtiendeTodos();
  // These bits are only added here. The reaction's own part is taken off again in
  // SalDeEstadoIndep, through the mask of the same eIndep.
  m_pBicho->m_uFlagsCursor |= MascaraCursorEstadoGlobal(STG_INDEPENDIENTE) | MascaraCursorEstadoIndep(eSti);
  return true;
}

// Applies the table row of a sub-state: what the soldier perceives and what its head does. A
// sub-state without a row changes nothing, not even eSubIndep.
void CAlemanScript::EntraSubEstadoIndep(int32_t eSubEstado) {
  const TFilaSubEstadoIndep* f = FilaSubEstadoIndep(eSubEstado);
  if (!f) return;
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  m_Estados.eSubIndep = eSubEstado;
  // Attention is opened to everything before the row's minimum priority and ignored events are
  // applied, so the filter comes from this row and not from the previous sub-state.
  m_pPercepcion->AtiendeTodos();
  m_pPercepcion->m_iPrioridadMinima = PrioridadEventoPercepcion(f->iEventoAtendido);
  m_pPercepcion->IgnoraEventos(f->pIgnorados);
  // Any other head value leaves the watcher as it was. Since this can redirect the gaze, a caller
  // that wants it fixed on something must ask after this call, as EntraMata does.
  if (f->iCabeza == CABEZA_ESCANEA)
    m_pVigilador->EscaneaPorDefecto();
  else if (f->iCabeza == CABEZA_LIBRE)
    m_pVigilador->SetCabezaLibre();
}

// Runs the exit step of the current reaction and removes its cursor bits. It leaves eIndep as it
// is; the caller sets the next state. The result tells whether the weapon must be put away before
// going on.
int32_t CAlemanScript::SalDeEstadoIndep(int32_t iModo) {
  switch (m_Estados.eIndep) {
    case STI_DISPARANDO_MATA:
      m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
      // Gives back what EntraMata takes with SetApartable(false). A unit may have no motor, hence
      // the test.
      if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
      break;
    case STI_DISPARANDO: Disparando_Sal(); break;
    case STI_DISPARANDO_QUIETO:
      FocoDejaDeSeguir(m_Config);
      DisparandoQuieto_Sal();
      break;
    case STI_DISPARANDO_FRANCOTIRADOR:
      FocoDejaDeSeguir(m_Config);
      DisparandoFrancotirador_Sal();
      break;
    case STI_ATENDIENDO_ENEMIGO_FACIL: EnemigoFacil_Sal(); break;
    case STI_ATENDIENDO_YENDO_A_SONIDO: YendoASonido_Sal(); break;
    case STI_ATENDIENDO_EXPLOSION:
      QuitaIcono();
      AtiendeExplosion_Sal();
      break;
    case STI_ATENDIENDO_DISPARO: AtiendeDisparo_Sal(); break;
    case STI_GRANADERO_ATACA_GRUPO:
    case STI_GRANADERO_ATACA_ENEMIGO_VENTANA:
      if (m_Estados.eIndep == STI_GRANADERO_ATACA_GRUPO)
        GranaderoGrupo_Sal();
      else
        GranaderoVentana_Sal();
      // With the last grenade gone the unit stops being marked as a grenadier; with some left it
      // keeps the mark for the next attack.
      if (m_Config.iNumGranadas == 0) m_pBicho->m_uFlagsBicho &= ~FL_GRANADERO_ALEMAN;
      break;
    case STI_CONDUCTOR_ARMA_ESTATICA: ConductorArmaEstatica_Sal(); break;
    case STI_DISPARANDO_VIGIA:
      DejaDeTomarDeTarget();
      DisparandoVigia_Sal();
      break;
    case STI_FRANCOTIRADOR_GOTO_POS:
      FrancotiradorGotoPos_Sal();
      CambiaVista(0);
      break;
    case STI_ARTILLERO_ESTANDO_EN_CANON: ArtilleroEnCanon_Sal(); break;
    case STI_ATENDIENDO_ENEMIGO_AGACHADO:
      EnemigoAgachado_Sal();
      QuitaIcono();
      break;
    case STI_ATENDIENDO_PISADAS:
      Pisadas_Sal();
      QuitaIcono();
      break;
    case STI_ATENDIENDO_CADAVER:
      Cadaver_Sal();
      QuitaIcono();
      break;
    case STI_ATENDIENDO_VICTIMA: Victima_Sal(); break;
    case STI_ATENDIENDO_ALEMAN_ATONTADO: Atontado_Sal(); break;
    case STI_ALEMAN_DORMILON_DURMIENDO: Dormilon_Sal(); break;
    case STI_ATENDIENDO_HAB:
      AtendiendoHab_SalSubEstado();
      QuitaIcono();
      break;
    case STI_ATENDIENDO_HAB_VACIO: AtendiendoHabVacio_Sal(); break;
    case STI_ATENDIENDO_NINO: AtendiendoNino_Sal(); break;
    case STI_ATENDIENDO_NINO_VISTO: NinoVisto_Sal(); break;
    case STI_ATENDIENDO_MISIONERO: Misionero_Sal(); break;
    case STI_ATENDIENDO_TABACO:
      Tabaco_Sal();
      // The tobacco is told which soldier gave up fetching it, the unit pointer travelling as the
      // message's integer argument.
      if (m_Tabaco.pTabaco)
        m_Tabaco.pTabaco->RecibeMensaje(MSG_DEJO_DE_IR_A_RECOGERTE, reinterpret_cast<intptr_t>(m_pBicho));
      break;
    case STI_ATENDIENDO_PERRO: Perro_Sal(); break;
    case STI_ATENDIENDO_SENUELO:
      Senuelo_Sal();
      QuitaIcono();
      break;
    case STI_ALEMAN_IR_PUNTOS: IrPuntos_Sal(); break;
    default: break;  // the distraction has no exit step; the others come with their states
  }
  m_pBicho->m_uFlagsCursor &= ~MascaraCursorEstadoIndep(m_Estados.eIndep);
  // Bit 0 of iModo means leaving without holstering. With iModo 0 and the weapon out the result is
  // 1; with bit 0 set, or the weapon already away, it is 0.
  return !(iModo & 1) && m_pDisparador->EstaDesenfundada() ? 1 : 0;
}

// Undoes what the running script order left on the unit: an animation that was to stop with the
// order, and the flashing of the waiting and torturer orders.
void CAlemanScript::SaleDeSecuenciaScript() {
  const int32_t e = m_Estados.eScript;
  // Both tests lean on the numeric order of the STS_ values, so a value inserted in the
  // enumeration can fall inside or outside these ranges without any change here.
  const bool bOrdenCorta = e <= STS_YENDO_A_POSICION || (e >= STS_ASOMANDOSE && e <= STS_LANZANDO_ANIMACION);
  if (bOrdenCorta && m_bPararAnimacionAlFinal) {
    m_pReproductor->Para();
    m_bPararAnimacionAlFinal = 0;
  }
  if (e == STS_ESPERANDO || e == STS_TORTURADOR) m_pBicho->DejaDeFlashear();
  if (e == STS_TORTURADOR) m_pReproductor->Para();
}

// The script goes on when the order came from it; otherwise the soldier takes up its base state.
void CAlemanScript::SalDeReaccion(bool bSigueScript) {
  // Both conditions are needed: an order that came from a script whose follower has no script any
  // more also ends in the base state.
  if (bSigueScript && m_pSigueScript && m_pSigueScript->TieneScript())
    SiguienteOrdenScript();
  else
    VuelveAEstadoBase();
}

// iTicks is the icon's duration, and -1 marks it as fixed. PonIcono(i, 30) stores 30 with
// m_bIconoFijo 0; PonIcono(i, -1) stores -1 with m_bIconoFijo 1.
void CAlemanScript::PonIcono(int32_t iIcono, int32_t iTicks) {
  m_bIcono = 1;
  m_iTicksIcono = iTicks;
  m_bIconoFijo = iTicks == -1 ? 1 : 0;
  m_pBicho->Anim_PonIconoCabeza(iIcono);
}

void CAlemanScript::QuitaIcono() {
  // Makes the call harmless when no icon was put through PonIcono, so the exit steps can call it
  // without asking first.
  if (!m_bIcono) return;
  m_bIcono = 0;
  m_pBicho->Anim_PonIconoCabeza(0);
}

// Tells whether a place belongs to the scene the soldier is in. A place without a sector belongs
// to none and gives false.
bool CAlemanScript::EnMiEscenario(const TDescriptorPos& pos) const {
  if (!pos.pSector) return false;
  const int32_t iEscenario = pos.pSector->GetIndiceEscenario();
  // For a soldier looking through a window the scene is taken from its dummy instead of from its
  // own m_iEscenario.
  if (m_pBicho->m_pVentanaMirada && m_pBicho->m_pDummy) return iEscenario == m_pBicho->m_pDummy->GetIndiceEscenario();
  return iEscenario == m_pBicho->m_iEscenario;
}

// Advances the current reaction by one step. A value with no case here, STI_NULO included, sends
// the soldier back to its base state, so a reaction added to Reacciona needs its line here too or
// it is dropped on its first run.
void CAlemanScript::RunIndep() {
  switch (m_Estados.eIndep) {
    case STI_DISPARANDO_MATA: RunMata(); break;
    case STI_DISTRAIDO: RunDistraido(); break;
    case STI_DISPARANDO: Disparando_Run(); break;
    case STI_DISPARANDO_QUIETO: DisparandoQuieto_Run(); break;
    case STI_DISPARANDO_FRANCOTIRADOR: DisparandoFrancotirador_Run(); break;
    case STI_ATENDIENDO_ENEMIGO_FACIL: EnemigoFacil_Run(); break;
    case STI_ATENDIENDO_YENDO_A_SONIDO: YendoASonido_Run(); break;
    case STI_ATENDIENDO_ENCARANDO_SONIDO: EncarandoSonido_Run(); break;
    case STI_ATENDIENDO_EXPLOSION: AtiendeExplosion_Run(); break;
    case STI_ATENDIENDO_DISPARO: AtiendeDisparo_Run(); break;
    case STI_GRANADERO_ATACA_GRUPO: GranaderoGrupo_Run(); break;
    case STI_GRANADERO_ATACA_ENEMIGO_VENTANA: GranaderoVentana_Run(); break;
    case STI_CONDUCTOR_ARMA_ESTATICA: ConductorArmaEstatica_Run(); break;
    case STI_DISPARANDO_VIGIA: DisparandoVigia_Run(); break;
    case STI_FRANCOTIRADOR_GOTO_POS: FrancotiradorGotoPos_Run(); break;
    case STI_ARTILLERO_VOLVIENDO_A_CANON: ArtilleroVolviendo_Run(); break;
    case STI_ARTILLERO_ESTANDO_EN_CANON: ArtilleroEnCanon_Run(); break;
    case STI_ATENDIENDO_ENEMIGO_AGACHADO: EnemigoAgachado_Run(); break;
    case STI_ATENDIENDO_PISADAS: Pisadas_Run(); break;
    case STI_ATENDIENDO_CADAVER: Cadaver_Run(); break;
    case STI_ATENDIENDO_VICTIMA: Victima_Run(); break;
    case STI_ATENDIENDO_ALEMAN_ATONTADO: Atontado_Run(); break;
    case STI_ALEMAN_DORMILON_DURMIENDO: Dormilon_Run(); break;
    case STI_ATENDIENDO_HAB: AtendiendoHab_Run(); break;
    case STI_ATENDIENDO_HAB_VACIO: AtendiendoHabVacio_Run(); break;
    case STI_ATENDIENDO_NINO: AtendiendoNino_Run(); break;
    case STI_ATENDIENDO_NINO_VISTO: NinoVisto_Run(); break;
    case STI_ATENDIENDO_MISIONERO: Misionero_Run(); break;
    case STI_ATENDIENDO_TABACO: Tabaco_Run(); break;
    case STI_ATENDIENDO_PERRO: Perro_Run(); break;
    case STI_ATENDIENDO_SENUELO: Senuelo_Run(); break;
    case STI_ALEMAN_IR_PUNTOS: IrPuntos_Run(); break;
    default: VuelveAEstadoBase(); break;  // no other reaction is built to stay in
  }
}

// ---- The kill order ----

void CAlemanScript::EntraMata(CBicho* pBicho, bool bSigueScript) {
  // Leaves the old state without holstering, since the weapon is about to be used.
  EntraEnReaccion(STI_DISPARANDO_MATA, SALE_SIN_ENFUNDAR);
  m_pBichoMata = pBicho;
  m_bMataSinBicho = pBicho ? 0 : 1;
  if (pBicho) {
    // The place is taken once, at entry. RunMata faces and shoots at it even if the victim has
    // moved on since.
    m_PosMata = pBicho->m_Pos;
  } else {
    // The angle is a binary one in which 2^31 units make pi radians. For 1073741824 that is pi/2,
    // so the aim point comes out 50 units along +y from the soldier with x practically unchanged.
    const double dRad = double(m_pBicho->m_aAngulo) * std::numbers::pi / 2147483648.0;
    // The whole descriptor is copied and only x and y are moved, so the point keeps the soldier's
    // height and sector, and EnMiEscenario below judges it by that sector.
    m_PosMata = m_pBicho->m_Pos;
    m_PosMata.vPos.x += DISTANCIA_MATA_SIN_BICHO * float(det::cos(dRad));
    m_PosMata.vPos.y += DISTANCIA_MATA_SIN_BICHO * float(det::sin(dRad));
  }
  m_bSigueScriptMata = bSigueScript ? 1 : 0;
  m_pGestorMovimiento->Para();
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  // Comes before FijaEnPunto because the sub-state's row may set the head scanning or free.
  EntraSubEstadoIndep(SSTI_DIM_ENCARANDO);
  if (EnMiEscenario(m_PosMata))
    m_pVigilador->FijaEnPunto(m_PosMata, RANGO_MATA);
  else
    SalDeReaccion(m_bSigueScriptMata != 0);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
}

// Two phases. While facing, it waits for the watcher to fix on m_PosMata. Then the shooter's state
// drives it: weapon drawn, shot, impact on the victim, weapon put away, and out through
// SalDeReaccion, which follows the script if the order came from it.
void CAlemanScript::RunMata() {
  if (m_Estados.eSubIndep == SSTI_DIM_ENCARANDO) {
    const int32_t eVigilador = m_pVigilador->GetEstadoEjecucion();
    if (FalloVigilador(eVigilador)) return SalDeReaccion(m_bSigueScriptMata != 0);
    if (!FijadoVigilador(eVigilador)) return;
    m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
    EntraSubEstadoIndep(SSTI_DIM_DISPARADOR);
    // A shooter already in ST_EJECUTANDO can fire at once. Otherwise the weapon is drawn first and
    // the shot is given below, when ST_CUMP_DESENFUNDA is reported.
    if (m_pDisparador->GetEstado() == GestorDisparador::ST_EJECUTANDO)
      m_pDisparador->DisparaAPosicion(m_PosMata);
    else
      m_pDisparador->Desenfunda();
    return;
  }
  switch (m_pDisparador->GetEstado()) {
    // A failed shot is handled like a good one. With no victim named, the order is just a shot at
    // the place and no impact is sent.
    case GestorDisparador::ST_CUMPLIDO:
    case GestorDisparador::ST_FALLADO:
      if (m_pBichoMata) {
        // The order kills whatever the shot did.
        TImpacto impacto;
        impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
        const TVector3& v = m_pBicho->m_Pos.vPos;
        // The message and its impact live on this stack frame, so the receiver may use the pointer
        // only during the RecibeMensaje call.
        TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
        m_pBichoMata->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
      }
      m_pDisparador->CortaEnfundado();
      break;
    case GestorDisparador::ST_CUMP_ENFUNDA: SalDeReaccion(m_bSigueScriptMata != 0); break;
    case GestorDisparador::ST_CUMP_DESENFUNDA: m_pDisparador->DisparaAPosicion(m_PosMata); break;
    default: break;
  }
}

// ---- The distraction ----

void CAlemanScript::Distraccion(CBicho* pDistractor) {
  // A dead soldier, or one busy putting its weapon away, can't be distracted. The distracter is
  // told so and can stop trying.
  const bool bMuertoParaMuerte = m_pMuerte->GetSalud() == SALUD_MUERTO;
  if (bMuertoParaMuerte || m_Estados.eGlobal == STG_ENFUNDAR) {
    if (pDistractor) pDistractor->RecibeMensaje(MSG_NO_ME_DISTRAIGAS, 0);
    return;
  }
  // A repeated distraction only refills the countdown: at 3 it goes back to 15. The first
  // distracter stays the target, and the cursor flag below isn't consulted, since the soldier is
  // already in the reaction.
  if (m_Estados.eGlobal == STG_INDEPENDIENTE && m_Estados.eIndep == STI_DISTRAIDO) {
    m_iCuentaDistraccion = TICKS_DISTRACCION;
    return;
  }
  // The cursor flags double as the permission: only states whose mask carries this bit let the
  // soldier be distracted.
  if (!(m_pBicho->m_uFlagsCursor & FL_CUR_DISTRAIBLE)) {
    if (pDistractor) pDistractor->RecibeMensaje(MSG_NO_ME_DISTRAIGAS, 0);
    return;
  }
  TParamReaccion param;
  param.pBicho = pDistractor;
  Reacciona(STI_DISTRAIDO, param);
}

void CAlemanScript::EntraDistraido(CBicho* pDistractor) {
  // Stored before the state change, so the target is already in place if holstering postpones the
  // rest.
  m_TargetDistraccion.SetBicho(pDistractor);
  if (!EntraEnReaccion(STI_DISTRAIDO, SALE_ENFUNDANDO)) return;
  m_pGestorMovimiento->Para();
  m_iCuentaDistraccion = TICKS_DISTRACCION;
  m_iPeticionDistraccion = PETICION_NINGUNA;
  // A missing distracter, or one in another scene, can't be watched, and the soldier returns to
  // its base state at once.
  if (pDistractor && EnMiEscenario(pDistractor->m_Pos))
    m_pVigilador->FijaEnTarget(&m_TargetDistraccion, RANGO_DISTRACCION);
  else
    VuelveAEstadoBase();
}

// One tick of the distraction, in order of urgency: a perceived event, the distracter turning out
// to be an enemy, a pending request, and last the countdown. Either of the first two ends the tick
// if it leads to a reaction.
void CAlemanScript::RunDistraido() {
  if (ReaccionaAEvento(true)) return;
  // A distracter the soldier sees as a player's unit is an enemy seen.
  CBicho* pDistractor = m_TargetDistraccion.GetBicho();
  // Checked on each run and not just at entry, because the bit may appear while the soldier is
  // already watching. If ReaccionEnemigoVisto declines, the distraction goes on as normal.
  if (pDistractor && (pDistractor->m_uFlagsVisibilidad[0] & VIS_ALIADO)) {
    TParamReaccion param;
    param.pBicho = pDistractor;
    param.pTarget = &m_TargetDistraccion;
    param.pPos = &m_TargetDistraccion.GetDescriptorPos();
    if (ReaccionEnemigoVisto(param)) return;
  }
  // Requests are served only while time remains; one that arrives when the count is already 0 is
  // not carried out. Serving one doesn't refill the count, so a walk gets just the ticks that are
  // left.
  if (m_iCuentaDistraccion > 0) {
    if (m_iPeticionDistraccion == PETICION_MIRAR) {
      m_pVigilador->FijaEnPunto(m_PosPeticion, RANGO_MATA);
    } else if (m_iPeticionDistraccion == PETICION_IR) {
      // The cover mark is cleared before the walk is ordered, as the soldier is leaving its spot.
      m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
      m_pGestorMovimiento->IrAPunto(m_PosPeticion, VELOCIDAD_PETICION, 0, 0, 0, MOVILIDAD_PETICION, FLAGS_CAMINO_PETICION);
    }
    // Clearing the slot makes each request act once; otherwise the gaze or the walk would be
    // ordered anew on every tick.
    m_iPeticionDistraccion = PETICION_NINGUNA;
  } else {
    VuelveAEstadoBase();
    return;
  }
  --m_iCuentaDistraccion;
}
