// The German script soldier's answer to what it perceives: the perception's current event, by its
// kind, becomes one of the independent reactions, behind the guards each kind asks for (busy
// shooter, dead target, may leave the post, grenadier ready).
#include "Base/Distancias.h"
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
#include "Juego/Unidades/EstadosLogicos.h"

namespace {

bool Ocupado(const GestorDisparador& d) {
  const uint32_t e = d.GetEstado();
  return e == GestorDisparador::ST_EJECUTANDO || e == GestorDisparador::ST_EJEC_ENFUNDA ||
         e == GestorDisparador::ST_EJEC_DESENFUNDA;
}

bool Muerto(const CBicho* p) { return p && (p->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)); }

// The kinds whose reaction counts as the soldier seeing the squad.
bool CuentaComoVisto(int32_t iId) {
  return iId == EV_VEB_GRUPO_ALIADOS || iId == EV_VEB_ALIADO || iId == EV_VED_ALIADO || iId == EV_COL_ALIADO ||
         iId == EV_VEB_HAB_ALIADO;
}


}  // namespace

bool CAlemanScript::ReaccionaAEvento(bool bNotifica) {
  if (!aleman::EventoPorTomar(*m_pPercepcion)) return false;
  const EventoPercepcion ev = *m_pPercepcion->Cabeza();
  m_pPercepcion->m_bCabezaNueva = m_pPercepcion->m_bMasPendientes = 0;  // taken, whatever comes of it
  if (!DespachaEvento(ev)) return false;
  if (bNotifica && m_pPercepcion->Cabeza() && CuentaComoVisto(m_pPercepcion->Cabeza()->m_iId) && g_pMundo &&
      g_pMundo->m_pIntendencia)
    g_pMundo->m_pIntendencia->CuentaVecesVisto();
  return true;
}

bool CAlemanScript::GranaderoListo() const {
  return !Ocupado(*m_pDisparador) && (m_pBicho->m_uFlagsBicho & FL_GRANADERO_ALEMAN) && m_Config.iNumGranadas != 0;
}

bool CAlemanScript::PuedeSalirYAvisa() {
  // The perception keeps no may-leave flag of its own: its rules do not ask for it.
  return PuedeSalirDelSitio();
}

bool CAlemanScript::DespachaEvento(const EventoPercepcion& ev) {
  const bool bOcupado = Ocupado(*m_pDisparador);
  CBicho* pTarget = ev.m_Target.GetBicho();
  TParamReaccion param;
  param.pBicho = pTarget;
  param.pTarget = &ev.m_Target;
  param.pPos = &ev.m_Pos;
  param.pEvento = &ev;
  switch (ev.m_iId) {
    case EV_VEB_GRUPO_ALIADOS: return GranaderoListo() && Reacciona(STI_GRANADERO_ATACA_GRUPO, param);
    case EV_VEB_VENTANA_GRANADERO: return GranaderoListo() && Reacciona(STI_GRANADERO_ATACA_ENEMIGO_VENTANA, param);
    case EV_VEB_ALIADO: case EV_COL_ALIADO: case EV_VEB_MORSA_AGRESIVA: case EV_VEB_ALEMAN_DISP:
    case EV_VEB_ALEMAN_HERIDO: case EV_VEB_ALEMAN_APUN: case EV_VEB_TIBURON:
      return !bOcupado && !Muerto(pTarget) && ReaccionEnemigoVisto(param);
    case EV_VED_ALIADO: return !bOcupado && !ev.m_Target.EstaVacio() && ReaccionEnemigoEnVentana(ev, param);
    case EV_VEB_HAB_ALIADO: return !bOcupado && ReaccionEnemigoVisto(param);
    case EV_VEB_ALIADO_ESPERA: case EV_VED_ALIADO_ESPERA:
      if (bOcupado || Muerto(pTarget)) return false;
      if (m_iNervioso || m_bComportamientoHuida || (m_uFlags & FA_INVASION)) return ReaccionEnemigoVisto(param);
      return Reacciona(STI_ATENDIENDO_ENEMIGO_FACIL, param);
    case EV_GOTO_POS:
      return !bOcupado && (m_pBicho->m_uFlagsBicho & FL_FRANCOTIRADOR_ALEMAN) &&
             m_pDisparador->TieneArmaUsable(TTipoArmaDisparador(aleman::ARMA_RIFLE_FRANCO)) && Reacciona(STI_FRANCOTIRADOR_GOTO_POS, param);
    case EV_GRANADA_A_VENTANA: return GranaderoListo() && Reacciona(STI_GRANADERO_ATACA_ENEMIGO_VENTANA, param);
    case EV_GRANADA_A_GRUPO: return GranaderoListo() && Reacciona(STI_GRANADERO_ATACA_GRUPO, param);
    case EV_OIR_DISPARO: {
      if (bOcupado) return false;
      // When the event names the shooter himself (a German's shot names his target instead) and he
      // is in nothing, he is gone to where he stands when the soldier may leave or he is in the
      // soldier's scenario; else the shot's place is.
      const bool bSale = PuedeSalirYAvisa();
      CBicho* pNombrado = ev.m_pAsociado;
      const bool bNombraTirador = pNombrado && static_cast<IBicho*>(pNombrado) == ev.m_Reaccion.pBicho;
      CBicho* pTirador = bNombraTirador && !pNombrado->m_pHabitaculoDentro ? pNombrado : nullptr;
      if (pTirador && (bSale || EnMiEscenario(pTirador->m_Pos))) param.pPos = &pTirador->m_Pos;
      if (ReaccionTiradorAgachado(pTirador, *param.pPos)) return true;
      return Reacciona(STI_ATENDIENDO_DISPARO, param);
    }
    case EV_OIR_EXPLOSION: case EV_OIR_ALARMA: return !bOcupado && Reacciona(STI_ATENDIENDO_EXPLOSION, param);
    case EV_OIR_MOVIMIENTO_PERSONA: return !bOcupado && Reacciona(STI_ATENDIENDO_ENCARANDO_SONIDO, param);
    case EV_OIR_CAER_CUERPO: return !(m_uFlags & FA_INVASION) && Reacciona(STI_ATENDIENDO_ENCARANDO_SONIDO, param);
    case EV_VEB_CADAVER_RECIENTE: case EV_VEB_CADAVER_ANTIGUO: case EV_VEB_CADAVER_RECIENTE_VISTO:
    case EV_VEB_CADAVER_ANTIGUO_VISTO:
      return !bOcupado && !ev.m_Target.EstaVacio() && ReaccionCadaver(param);
    case EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO:
      return !bOcupado && PuedeSalirYAvisa() && Reacciona(STI_ATENDIENDO_ALEMAN_ATONTADO, param);
    case EV_VEB_TIO_EN_PELOTAS: {
      // The stripped soldier is asked where he lost his uniform; an answer sends the soldier there.
      if (!PuedeSalirYAvisa() || !pTarget) return false;
      TDondeDesnudo pregunta;
      pregunta.pPreguntador = m_pBicho;
      pTarget->RecibeMensaje(MSG_DIME_DONDE_TE_DESPELOTARON, reinterpret_cast<intptr_t>(&pregunta));
      if (pregunta.uEstado != (TDondeDesnudo::PREGUNTADO | TDondeDesnudo::CONTESTADO)) return false;
      // The answered place becomes the next point of the visits.
      param.pPos = &pregunta.Pos;
      return Reacciona(STI_ALEMAN_IR_PUNTOS, param);
    }
    case EV_OIR_GOLPE: return !bOcupado && Reacciona(STI_ATENDIENDO_YENDO_A_SONIDO, param);
    case EV_VEB_CHIVATAZO: return !bOcupado && Reacciona(STI_ATENDIENDO_NINO, param);
    case EV_VEB_PISADA: return !bOcupado && PuedeSalirYAvisa() && Reacciona(STI_ATENDIENDO_PISADAS, param);
    case EV_OIR_SENUELO: return !bOcupado && !IgnoraSenuelo(ev.m_Pos) && Reacciona(STI_ATENDIENDO_SENUELO, param);
    case EV_VEB_MISIONERO: {
      if (bOcupado || !pTarget || (pTarget->m_uFlagsBicho & FL_BICHO_IGNORABLE)) return false;
      const bool bSale = PuedeSalirYAvisa();
      const TVector3 &a = m_pBicho->m_Pos.vPos, &b = pTarget->m_Pos.vPos;
      const float d2 = Distancia2(a, b);
      return (bSale || d2 < 90000.0f) && Reacciona(STI_ATENDIENDO_MISIONERO, param);
    }
    case EV_VEB_NINO: return PuedeSalirYAvisa() && !bOcupado && Reacciona(STI_ATENDIENDO_NINO_VISTO, param);
    case EV_VEB_PERRO: return !bOcupado && Reacciona(STI_ATENDIENDO_PERRO, param);
    case EV_VEB_TABACO:
      return !(m_uFlags & FA_INVASION) && !bOcupado && PuedeSalirYAvisa() && Reacciona(STI_ATENDIENDO_TABACO, param);
    default: return false;  // nothing, the kinds the soldier never reacts to and those past 41
  }
}

// In an invasion a shot from someone lying low or crouching (and in nothing) sends the soldier after
// him, to the heard shot's place.
bool CAlemanScript::ReaccionTiradorAgachado(CBicho* pTirador, const TDescriptorPos& lugar) {
  if (!(m_uFlags & FA_INVASION) || !pTirador || !pTirador->m_pGEL) return false;
  const int32_t eLogico = pTirador->m_pGEL->GetEstado();
  if (eLogico != EL_TUMBADO && eLogico != EL_AGACHADO) return false;
  TParamReaccion param;
  param.pBicho = pTirador;
  param.pPos = &lugar;
  return Reacciona(STI_ATENDIENDO_ENEMIGO_AGACHADO, param);
}

// In an invasion a corpse killed by someone lying low or crouching sends the soldier past it, and
// the nearest sniper to the killer.
bool CAlemanScript::ReaccionAsesinoAgachado(CBicho* pCadaver) {
  if (!(m_uFlags & FA_INVASION) || !pCadaver || pCadaver->m_iAuxMuerte != 1) return false;
  TParamReaccion param;
  param.pBicho = pCadaver;
  param.pPos = &pCadaver->m_Pos;
  param.pLlamada = pCadaver->m_pAsesino;
  return Reacciona(STI_ATENDIENDO_ENEMIGO_AGACHADO, param);
}

// An enemy's dummy seen (an enemy looking out through a window, or the place he shows): a ready
// grenadier throws in at the window he looks through; otherwise the nearest grenadier is sent to
// the dummy's place and the soldier shoots as at any enemy seen.
bool CAlemanScript::ReaccionEnemigoEnVentana(const EventoPercepcion& ev, const TParamReaccion& param) {
  const CBicho* pDueno = ev.m_Target.GetBicho();
  CBicho* pVentana = pDueno ? InteriorDeVentana(pDueno->m_pVentanaMirada) : nullptr;
  if (pVentana && GranaderoListo()) {
    TTarget ventana;
    ventana.SetBicho(pVentana);
    TParamReaccion enVentana;
    enVentana.pBicho = pVentana;
    enVentana.pTarget = &ventana;
    enVentana.pEvento = &ev;
    return Reacciona(STI_GRANADERO_ATACA_ENEMIGO_VENTANA, enVentana);
  }
  TDescriptorPos pos = ev.m_Target.GetDescriptorPos();
  if (CBicho* pGranadero = GranaderoMasCercano(m_pBicho->m_Pos.vPos))
    pGranadero->RecibeMensaje(MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA, reinterpret_cast<intptr_t>(&pos));
  return ReaccionEnemigoVisto(param);
}

// A sniper holding his rifle and a lookout far from his enemy have their own shooting; the others
// shoot moving or in place as they may leave their post.
bool CAlemanScript::ReaccionEnemigoVisto(const TParamReaccion& param) {
  // Holding: once he has changed to his pistol he reacts as any other soldier.
  if (m_Config.eRol == SOY_FRANCOTIRADOR && m_bFrancoConRifle && m_pDisparador->TieneArmaUsable(TTipoArmaDisparador(aleman::ARMA_RIFLE_FRANCO)))
    return Reacciona(STI_DISPARANDO_FRANCOTIRADOR, param);
  if (m_Config.eRol == SOY_VIGIA && param.pTarget) {
    const TVector3 &a = m_pBicho->m_Pos.vPos, &b = param.pTarget->GetDescriptorPos().vPos;
    const float d2 = Distancia2(a, b);
    if (d2 > 160000.0f) return Reacciona(STI_DISPARANDO_VIGIA, param);
    CambiaVista(0);  // near enough to fight: back to his normal view
  }
  return Reacciona(PuedeSalirYAvisa() ? STI_DISPARANDO : STI_DISPARANDO_QUIETO, param);
}
