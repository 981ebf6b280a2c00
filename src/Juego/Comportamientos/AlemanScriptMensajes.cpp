// The messages a German script soldier answers: his hits, collisions and script launches, the
// questions of his comrades, and the messages his special states take (AlemanScriptEspeciales);
// the few his perception turns into events go to it, and any other is ignored.
#include <algorithm>

#include "Base/Log.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Choque.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// With any of these flags set he ignores dynamic collisions and script triggers; hits still reach
// him.
constexpr uint32_t FA_INMOVILIZADO = FA_ATADO | FA_ATONTADO | FA_ATONTADO_EMPUJON;
// Widens the mask above by FA_GOLPE_TIRADO. Impactado uses it to tell a hit whose shooter is
// recorded from one that lands on a soldier already down, tied or climbing.
constexpr uint32_t FA_YA_GOLPEADO = FA_INMOVILIZADO | FA_GOLPE_TIRADO;
constexpr int32_t IMPACTO_SALPICA = 13;

// Tests the three climbing states. Impactado marks such hits with FA_GOLPE_TIRADO, and the knife
// message does not stop his movement while one of them lasts.
bool EnFisicoTirado(const CBicho& b) {
  return b.m_eEstadoFisico == FST_ESCALANDO || b.m_eEstadoFisico == FST_COGIENDO_ESCALA ||
         b.m_eEstadoFisico == FST_SOLTANDO_ESCALA;
}

// The messages the perception turns into events.
bool ParaPercepcion(int32_t iMensaje) {
  // Asked last in RecibeMensaje, after the special states have declined the message, so a special
  // state can take one of these four before the perception does.
  return iMensaje == MSG_TE_ESTOY_DICIENDO_LA_POSICION_DE_UN_ALIADO || iMensaje == MSG_FRANCOTIRADOR_ACUDE_A_POS ||
         iMensaje == MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA || iMensaje == MSG_GRANADERO_ATACA_GRUPO_ENEMIGO;
}

}  // namespace

// The meaning of iParam depends on the message: a number, an object to read, or a struct of the
// sender that is filled in place. An inactive soldier, or one without a body, returns before the
// switch, so the sender's struct keeps what it held; senders must initialise it before they ask.
void CAlemanScript::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bActivo || !m_pBicho) return;
  const bool bMuerto = m_pBicho->EstaMuerto();
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO:
      if (!bMuerto) Impactado(reinterpret_cast<const TMensajeImpacto*>(iParam));
      return;
    case MSG_COLISION_DINAMICA: {
      // The comrade who stalks him bumps into him unnoticed.
      const auto* pChoque = reinterpret_cast<const TChoque*>(iParam);
      // A null pChoque counts as not coming from the stalker, so that collision still goes on to
      // the perception.
      const bool bAcechador = pChoque && m_pAcechador && pChoque->m_pBicho == m_pAcechador;
      if (!bMuerto && !(m_uFlags & FA_INMOVILIZADO) && !bAcechador) m_pPercepcion->RecibeMensaje(iMensaje, iParam);
      return;
    }
    case MSG_CALAVERA: Calavera(); return;
    case MSG_COPILOTO_DISPARA_PUNTO:
      // A gunner passes the lookout's fire order on to the weapon he sits in.
      if (!(m_Estados.eGlobal == STG_INDEPENDIENTE && m_Estados.eIndep == STI_DISPARANDO_QUIETO) &&
          m_pBicho->m_pHabitaculoDentro)
        m_pBicho->m_pHabitaculoDentro->RecibeMensaje(iMensaje, iParam);
      return;
    case MSG_QUE_HACES:
      if (auto* r = reinterpret_cast<TRespuestaQueHaces*>(iParam)) QueHaces(*r);
      return;
    case MSG_A_QUIEN_DISPARAS:
      if (auto* r = reinterpret_cast<TTarget*>(iParam)) AQuienDisparas(*r);
      return;
    // Hands out the bare pointer behind m_pEstadoScript.get(). It carries no ownership, so the
    // asker must not delete it.
    case MSG_DAME_TU_STRUCT_ESTADO_SCRIPT:
      if (auto* pp = reinterpret_cast<CEstadoScript**>(iParam)) *pp = m_pEstadoScript.get();
      return;
    case MSG_SUELTA_LA_PUTA_BOMBA: SueltaBomba(reinterpret_cast<CBicho*>(iParam)); return;
    case MSG_TRIGGER:
      if (!(m_uFlags & FA_INMOVILIZADO)) Trigger(static_cast<uint32_t>(iParam));
      return;
    // The parameter is an array of at least two int32_t. The answer goes into the second, 1 while
    // he patrols or follows his script and 0 otherwise; the first is not touched.
    case MSG_PUEDES_MATAR_AL_BICHO:
      if (auto* p = reinterpret_cast<int32_t*>(iParam))
        p[1] = m_Estados.eGlobal == STG_PATRULLANDO || m_Estados.eGlobal == STG_SCRIPT ? 1 : 0;
      return;
    case MSG_DIME_LO_QUE_HACES:
      if (auto* r = reinterpret_cast<TRespuestaQueHaces*>(iParam)) DimeLoQueHaces(*r);
      return;
    // Kept as a bare pointer until the message below clears it; the collision case compares it
    // with whoever bumps into him.
    case MSG_TE_ACECHO_SIGILOSO: m_pAcechador = reinterpret_cast<CBicho*>(iParam); return;
    case MSG_DEJO_DE_ACECHARTE_SIGILOSO: m_pAcechador = nullptr; return;
    case MSG_DEJA_LA_CABEZA_LIBRE: m_pVigilador->SetCabezaLibre(); return;
    case MSG_RESET_CABEZA: m_pVigilador->EscaneaPorDefecto(); return;
    case MSG_TE_ESTOY_DISTRAYENDO: Distraccion(reinterpret_cast<CBicho*>(iParam)); return;
    case MSG_DEJO_DE_DISTRAERTE:
      if (m_pMuerte->GetSalud() != SALUD_MUERTO) VuelveAEstadoBase();
      return;
    case MSG_TE_MANDO_A_PUNTO:
    case MSG_MIRA_HACIA_ALLI:
      // Taken only while he is distracted. The position is copied, so the sender's struct need not
      // live on, and the request becomes 2 for walking to the point or 1 for only looking at it.
      if (auto* pPos = reinterpret_cast<const TDescriptorPos*>(iParam);
          pPos && m_Estados.eGlobal == STG_INDEPENDIENTE && m_Estados.eIndep == STI_DISTRAIDO) {
        m_PosPeticion = *pPos;
        m_iPeticionDistraccion = iMensaje == MSG_TE_MANDO_A_PUNTO ? 2 : 1;
      }
      return;
    case MSG_MATA_AL_BICHO:
      if (m_pMuerte->GetSalud() != SALUD_MUERTO) {
        TParamReaccion param;
        param.pBicho = reinterpret_cast<CBicho*>(iParam);
        Reacciona(STI_DISPARANDO_MATA, param);
      }
      return;
    case MSG_NO_TE_MUEVAS_QUE_TE_VOY_A_ACHUCHILLAR: {
      // Facing, looking round, firing or aiming at its enemy it does not stop for the knife.
      const int32_t eSub = m_Estados.eSubIndep;
      const bool bApuntando = m_Estados.eGlobal == STG_INDEPENDIENTE && m_Estados.eIndep == STI_DISPARANDO &&
                              (eSub == 1 || eSub == 3 || eSub == 5 || eSub == 7);
      if (!EnFisicoTirado(*m_pBicho) && !bApuntando) m_pGestorMovimiento->Para();
      return;
    }
    case MSG_EJECUTA_SCRIPT:
      if (m_pMuerte->GetSalud() == SALUD_MUERTO || !m_pSigueScript) return;
      // The follower gets the script in whatever state he is, but it is started here only from
      // patrol or from another script. In other global states, such as an independent reaction,
      // the state stays as it is.
      m_pSigueScript->Lanza(reinterpret_cast<TPeticionScript*>(iParam), m_pEstadoScript.get());
      if (m_bComportamientoHuida) {
        m_bHuidaEnScript = 1;
        m_pVigilador->ControlaVista();
      }
      if (m_Estados.eGlobal == STG_PATRULLANDO || m_Estados.eGlobal == STG_SCRIPT) {
        // Set before IniciaScript, because EntraEnEstadoScript reads it to choose between scanning
        // and a free head.
        m_bEscanear = 1;
        IniciaScript();
      }
      return;
    case MSG_FINALIZA_SCRIPT:
      if (m_pMuerte->GetSalud() == SALUD_MUERTO || !m_pSigueScript) return;
      m_pSigueScript->FinScript(m_pEstadoScript.get());
      if (!(m_uFlags & FA_GOLPEADO)) EstadoPorDefecto();  // a hit takes up its state when it ends
      return;
    case MSG_IGNORAME_QUE_VOY_PEGADO_A_TI: m_pPercepcion->IgnoraBicho(reinterpret_cast<CBicho*>(iParam), true); return;
    case MSG_NO_ME_IGNORES_QUE_YA_NO_VOY_PEGADO_A_TI: m_pPercepcion->IgnoraBicho(nullptr, false); return;
    default:
      // A true result means that a special state has used the message up. The rest is filtered by
      // ParaPercepcion, and a dead soldier's perception gets nothing.
      if (RecibeMensajeEspecial(iMensaje, iParam)) return;
      if (ParaPercepcion(iMensaje) && !bMuerto) m_pPercepcion->RecibeMensaje(iMensaje, iParam);
      return;
  }
}

// What the soldier is doing, for a comrade who heard his shot or saw him: whom he shoots at,
// whom he kills, or who hit him.
void CAlemanScript::DimeLoQueHaces(TRespuestaQueHaces& r) const {
  // Reset first, so each return below leaves either a full answer or the default one. Answers 3
  // and 4 name a target, soldier or dummy; 5 and 6 name who hit him in the same way.
  r = TRespuestaQueHaces();
  if (m_Estados.eGlobal == STG_INDEPENDIENTE) {
    const int32_t e = m_Estados.eIndep;
    if (e == STI_DISPARANDO || e == STI_DISPARANDO_QUIETO || e == STI_DISPARANDO_FRANCOTIRADOR) {
      // STI_DISPARANDO keeps its target in a member of its own; the other two firing states share
      // m_Target. A soldier in the target wins over a dummy.
      const TTarget& t = e == STI_DISPARANDO ? m_TargetDisparando : m_Target;
      if (t.m_pBicho) {
        r.iRespuesta = 3;
        r.TargetBicho.SetBichoEnPos(t.m_pBicho, t.GetDescriptorPos());
      } else if (t.m_pDummy) {
        r.iRespuesta = 4;
        r.TargetDummy = t;
      }
    } else if (e == STI_DISPARANDO_MATA && m_pBichoMata) {
      r.iRespuesta = 3;
      r.TargetBicho.SetBichoEnPos(m_pBichoMata, m_PosMata);
    } else if (e == STI_ATENDIENDO_HAB && m_Hab.pBicho) {
      r.iRespuesta = 3;
      r.TargetBicho.SetBichoEnPos(m_Hab.pBicho, m_Hab.pos);
    }
    // An independent state ends the answer here even when it filled nothing in, so a hit is
    // reported only from the other global states.
    return;
  }
  if (!(m_uFlags & FA_GOLPEADO)) return;
  if (m_pOrigenGolpe) {
    r.iRespuesta = 5;
    r.TargetBicho.SetBichoEnPos(m_pOrigenGolpe, m_PosOrigenGolpe);
  } else if (m_DummyGolpe.m_pDummy) {
    r.iRespuesta = 6;
    r.TargetDummy = m_DummyGolpe;
  }
}

// Works in a fixed order: flags, who did it, the damage, weapon and movement, and last the impact
// itself, which is applied with the life and mode worked out before.
void CAlemanScript::Impactado(const TMensajeImpacto* pMensaje) {
  // Set before the test below, so a hit while climbing counts as already hit: neither shooter nor
  // dummy is recorded and the interest flag is not raised.
  if (EnFisicoTirado(*m_pBicho)) m_uFlags |= FA_GOLPE_TIRADO;
  const bool bYaGolpeado = (m_uFlags & FA_YA_GOLPEADO) != 0;
  m_pVigilador->Suspende();
  m_uFlags |= FA_GOLPEADO;
  m_iNervioso = 1;
  // The cast gives null when the origin is not a soldier, and then the dummy of the message, if
  // there is one, is recorded instead.
  m_pOrigenGolpe = bYaGolpeado || !pMensaje ? nullptr : dynamic_cast<CBicho*>(pMensaje->pOrigen);
  // Position and dummy are wiped at each hit, or DimeLoQueHaces could name the shooter of an
  // earlier one.
  m_PosOrigenGolpe = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_DummyGolpe.Limpia();
  if (m_pOrigenGolpe)
    m_PosOrigenGolpe = {{pMensaje->x, pMensaje->y, pMensaje->z}, pMensaje->pSector};
  else if (!bYaGolpeado && pMensaje && pMensaje->pDummy)
    m_DummyGolpe.SetDummy(pMensaje->pDummy);  // the dummy where he sees the shooter, and its owner
  if (!bYaGolpeado) m_pBicho->m_uFlagsVisibilidad[0] |= VIS_ALEMAN_INTERES;
  int32_t iVidaTras = 0, iModo = 0;
  m_pMuerte->CalculaDanio(pMensaje, iVidaTras, iModo);
  // With no life left the weapon is put away at once and he stops; otherwise the trigger manager
  // is only marked as done. Both come before AplicaImpacto.
  if (iVidaTras == 0) {
    m_pDisparador->EnfundaYa();
    m_pGestorMovimiento->Para();
  } else {
    m_pDisparador->SetCumplido();
  }
  // A splashing hit is heard while it lasts (one sound however many such hits).
  if (pMensaje && pMensaje->pImpacto && pMensaje->pImpacto->iTipo == IMPACTO_SALPICA && !m_pSonidoContinuo) {
    m_pSonidoContinuo = CreaSonidoLogicoContinuo(SECodigo("SQPL"), m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho);
    m_bSonidoContinuo = m_pSonidoContinuo ? 1 : 0;
  }
  m_pMuerte->AplicaImpacto(pMensaje, iVidaTras, iModo);
}

// Sorts the code in three steps: the invasion event, the events of his configured route, and
// unknown codes, which are logged. A known event that comes in the wrong state is dropped without
// a log line.
void CAlemanScript::Trigger(uint32_t uCodigo) {
  if (uCodigo == EVENTO_INVASION) {
    if (m_Estados.eGlobal == STG_INVASION && m_Estados.eInvasion == STV_ESPERANDO_COMIENZO) ComienzaInvasion();
    return;
  }
  const auto& ev = m_Config.eventosRuta;
  if (std::find(ev.begin(), ev.end(), static_cast<int32_t>(uCodigo)) != ev.end()) {
    if (m_Estados.eGlobal == STG_PATRULLANDO) m_pGestorMovimiento->SiguePatrullaje();
    return;
  }
  // The code packs four characters with the first in the highest byte: 0x41424344 is printed as
  // ABCD. The closing 0 ends the string for the log.
  const char sz[5] = {char(uCodigo >> 24), char(uCodigo >> 16), char(uCodigo >> 8), char(uCodigo), 0};
  GLOG("ERR: El bicho %s no conoce el evento %s.\n", m_pBicho->m_szToken, sz);
}
