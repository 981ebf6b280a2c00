// The squad behaviour's orders and messages: an order goes to the running action, waits as the
// one pending order or starts the verb's action; what each unit message does to a squad member.
#include <cstring>

#include "Base/Log.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/UsuarioScript.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/InfoCargador.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"

namespace {

// Action types are looked up by number through BuscaAUPorTipo, and a member may lack any of these
// three, so each use below has to cope with a null or with no match.
constexpr int32_t kTipoAUDetenido = 12;
constexpr int32_t kTipoAUCambiarPostura = 33;
constexpr int32_t kTipoAUJeringuilla = 51;
constexpr int32_t kSalidaAndando = 1;

// The action that answers an exhausted effort in each climbing state (0: none).
int32_t TipoAUDeEsfuerzo(int32_t eEstadoFisico) {
  // These are the same seven states that EstadoDeEscalada drains effort in, so a state added there
  // needs a case here. With 0 the lookup in MSG_ESFUERZO_AGOTADO is expected to find no action and
  // the assertion reports it.
  switch (eEstadoFisico) {
    case FST_ESCALANDO: return 13;
    case FST_PASANDO_CABLE:
    case FST_TREPANDO:
    case FST_PASANDO_CANALON: return 61;
    case FST_ESCALANDO_MURO: return 10;
    case FST_CAMBIANDO_DE_FACHADA:
    case FST_ENFACHADA: return 55;
    default: return 0;
  }
}

// The cast checks nothing: it holds only for messages whose sender passes a CBicho pointer as the
// parameter.
CBicho* BichoDe(intptr_t iParam) { return reinterpret_cast<CBicho*>(iParam); }

}  // namespace

// Orders are taken before the death test, because OrdenUsuario and DespachaOrden make their own
// tests. Everything else stops here for a dead unit, except the five healing and carrying
// messages, which its death part answers.
void CComporUsuario::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bActivo || !m_pBicho) return;
  switch (iMensaje) {
    case MSG_ORDEN_USUARIO:
      // A player's order takes the member out of script or container mode. A distraction keeps its
      // mode, so RunSubcontrol goes on driving the action that the order reaches.
      if (m_iModo != MODO_DISTRAYENDO) m_iModo = MODO_NORMAL;
      if (const auto* pOrden = reinterpret_cast<const TOrdenUsuario*>(iParam)) OrdenUsuario(*pOrden);
      return;
    case MSG_YA_TE_HE_CURADO:
    case MSG_TE_COJO_PARA_LLEVARTE:
    case MSG_DEJO_DE_LLEVARTE:
    case MSG_TE_COJO_PARA_ARRASTRARTE:
    case MSG_DEJO_DE_ARRASTRARTE:
      // A living unit falls through to RecibeMensajeVivo, where the cure notice is swallowed and
      // the four carrying messages reach the running action.
      if (m_pBicho->m_uFlagsBicho & FL_BICHO_MUERTO) {
        if (m_pMuerte) m_pMuerte->RecibeMensaje(iMensaje, iParam);
        return;
      }
      break;
    default:
      break;
  }
  if (m_pBicho->m_uFlagsBicho & FL_BICHO_MUERTO) return;
  RecibeMensajeVivo(iMensaje, iParam);
}

void CComporUsuario::RecibeMensajeVivo(int32_t iMensaje, intptr_t iParam) {
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO: {
      // This comes ahead of the invulnerability test, so a hit that does no harm still reveals who
      // fired.
      MuestraVistaDelTirador(reinterpret_cast<const TMensajeImpacto*>(iParam));
      if (g_pJuego && (g_pJuego->GetInvulnerable() || g_pJuego->GetInvulnerableProtas())) return;
      AbreVentanaDramaticaSiOculto();
      // A running action receives the hit in place of the death part, and nothing below happens:
      // m_iEstadoImpacto changes only if the action brings that about.
      if (m_pAUActiva && m_pAUActiva->EstaActiva()) {
        m_pAUActiva->RecibeMensaje(iMensaje, iParam);
        return;
      }
      if (m_pBicho->EstaMuerto()) return;
      if (m_bSecuenciaInquieto) ParaSecuencia();
      m_pMuerte->RecibeImpacto(reinterpret_cast<const TMensajeImpacto*>(iParam));
      // The mark is set before the outcome is known. If the death part needs more ticks,
      // ActualizaImpacto sees the mark in Run and settles the hit there; if it is done at once,
      // the next tick merely turns the mark into IMPACTO_RESUELTO.
      m_iEstadoImpacto = IMPACTO_EN_CURSO;
      if (m_pMuerte->ConsultaEstadoOrden() != CMuerte::ST_CUMPLIDO) return;
      // Health 2 is the result that ends the member's activity, here as in RecibeImpacto and
      // ActualizaImpacto; with another value the movement manager picks up again.
      if (m_pMuerte->GetSalud() == 2) {
        ParaPorImpacto();
      } else {
        m_pGestor->Reanuda();
      }
      return;
    }
    case MSG_HABITACULO_DESTRUIDO:
      m_pMuerte->RecibeMensaje(iMensaje, iParam);
      // The null impact adds no second hit: RecibeImpacto just reads how the death part stands
      // after the message and sets m_iEstadoImpacto from it.
      RecibeImpacto(nullptr);
      return;
    case MSG_PATRULLA_ESTAS_DETENIDO:
      // An arrest that comes while a hit is being settled is dropped, not kept for later.
      if (m_iEstadoImpacto == IMPACTO_EN_CURSO) return;
      if (CAcUsuario* pAU = BuscaAUPorTipo(kTipoAUDetenido))
        ComienzaAUPorMensaje(pAU, iMensaje, iParam);
      else
        GLOG("ERR: El Bicho %s est\xE1 intentando ser detenido sin tener AU_Detenido\n", m_pBicho->m_szToken);
      return;
    case MSG_ESFUERZO_AGOTADO: {
      CAcUsuario* pAU = BuscaAUPorTipo(TipoAUDeEsfuerzo(m_pBicho->m_eEstadoFisico));
      ASSERTGLOG(pAU,
                 "ERR: No encontrada AU adecuada para responder al mensaje de MSG_ESFUERZO_AGOTADO recibido en el "
                 "bicho %s ",
                 m_pBicho->m_szToken);
      // Nothing starts after the assertion.
      if (pAU) ComienzaAUPorMensaje(pAU, iMensaje, iParam);
      return;
    }
    case MSG_HAS_SIDO_DESCUBIERTO_ESPIA:
      // The action hears of the discovery while the suit is still worn; QuitaTraje follows.
      if (m_pAUActiva) m_pAUActiva->RecibeMensaje(iMensaje, iParam);
      QuitaTraje();
      return;
    case MSG_HAS_HECHO_ALGO_QUE_PUEDE_DESCUBRIRTE:
      if ((m_pBicho->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES) && std::strcmp(m_pBicho->m_szToken, "ESPIA") == 0)
        QuitaTraje();
      return;
    case MSG_FINALIZA_SCRIPT:
      // The script is stopped only if it was driving the unit, so the mode must be read before it
      // is overwritten below. The mode becomes normal whatever it was.
      if (m_iModo == MODO_SCRIPT && m_pUsuarioScript) m_pUsuarioScript->Para();
      m_iModo = MODO_NORMAL;
      return;
    case MSG_EJECUTA_SCRIPT:
      // Leaving before the mode changes matters: script mode without a follower would cost the
      // member a tick before Run puts it back to normal.
      if (!m_pUsuarioScript) return;
      m_iModo = MODO_SCRIPT;
      m_pUsuarioScript->Lanza(reinterpret_cast<TPeticionScript*>(iParam));
      return;
    case MSG_ESPECIAL_LEFTCLICK:
      m_pBicho->m_iVida = m_pBicho->m_iVidaInicial;
      return;
    case MSG_TE_PONGO_BICHO:
      TomaObjeto(BichoDe(iParam));
      return;
    case MSG_PECES_TE_ESTAMOS_CUBRIENDO:
      SetDetectable(false);
      return;
    case MSG_PECES_TE_DEJAMOS_DE_CUBRIR:
      SetDetectable(true);
      return;
    case MSG_DAME_TU_STRUCT_ESTADO_SCRIPT:
      // The parameter is the address of the sender's pointer, filled in place; it becomes null
      // when the member has no script.
      if (auto** pp = reinterpret_cast<CEstadoScript**>(iParam))
        *pp = m_pUsuarioScript ? m_pUsuarioScript->GetEstadoScript() : nullptr;
      return;
    case MSG_TORTURA_BOFETADA:
      if ((m_pBicho->m_uFlagsChusma & FCH_TORTURADO) && m_iEstadoImpacto != IMPACTO_EN_CURSO)
        LanzaSecuencia(iParam != 0 ? SEC_TORTURADO_2 : SEC_TORTURADO_1);
      return;
    case MSG_SAL_DEL_VEHICULO:
      // The seat is left walking; a script under way goes on.
      if (m_pBicho->m_pUsoHabitaculo) m_pBicho->m_pUsoHabitaculo->Salir(kSalidaAndando);
      m_iModo = MODO_NORMAL;
      return;
    case MSG_TE_ESTOY_CURANDO:
    case MSG_YA_TE_HE_CURADO:
      return;
    default:
      // The action gets the message even if it is no longer active, unlike a hit, which tests
      // EstaActiva first.
      if (m_pAUActiva) m_pAUActiva->RecibeMensaje(iMensaje, iParam);
      return;
  }
}

// An object that entered the unit's inventory, by its kind.
void CComporUsuario::TomaObjeto(CBicho* pObjeto) {
  if (!pObjeto) return;
  // PasaObjeto comes here directly when this member is the destination, and MSG_TE_PONGO_BICHO
  // when the object arrives by message. Kinds not listed need no further work.
  switch (pObjeto->m_eTipoInfoEspecial) {
    case 7:
      AnadeObjetoTipo7(pObjeto);
      return;
    case 17:
      JuntaCargador(pObjeto);
      return;
    case 50:
    case 83:
      // A member without this action keeps the object and nothing is recharged.
      if (CAcUsuario* pAU = BuscaAUPorTipo(kTipoAUJeringuilla)) pAU->RecibeMensaje(MSG_RECARGA_JERINGUILLA, 0);
      return;
    case 98:
      pObjeto->RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
      return;
    default:
      return;
  }
}

// A clip joins the first other clip of the same weapon in the inventory and leaves the world;
// a clip with no partner stays as it came.
void CComporUsuario::JuntaCargador(CBicho* pCargador) {
  CContenedor* pContenedor = m_pBicho->m_pContenedor;
  const auto* pInfo = pCargador ? static_cast<const TInfoCargador*>(pCargador->m_pInfoEspecial) : nullptr;
  if (!pContenedor || !pInfo || pCargador->m_eTipoInfoEspecial != INFO_ESPECIAL_CARGADOR) return;
  for (auto* n = pContenedor->GetLista().Primero(); n; n = pContenedor->GetLista().Siguiente(n)) {
    CBicho* o = n->m_Elemento->pBicho;
    // The incoming clip may already be in the list being walked, so it has to be skipped or it
    // would be joined to itself.
    if (!o || o == pCargador || o->m_eTipoInfoEspecial != INFO_ESPECIAL_CARGADOR || !o->m_pInfoEspecial) continue;
    auto* pOtro = static_cast<TInfoCargador*>(o->m_pInfoEspecial);
    if (pOtro->iTipo != pInfo->iTipo) continue;
    // The rounds are added with no upper limit: 20 in the clip held and 10 in the new one give 30.
    pOtro->iBalas += pInfo->iBalas;
    // The list may change here, so the walk must not go on with n; the return below ends it.
    m_pBicho->SacaDeContenedor(pCargador);
    pCargador->SetVisible(false);
    if (g_pMundo) g_pMundo->SacaBicho(pCargador);
    return;
  }
}

// A hit by a unit that has eyes shows that unit's sight, ahead of what other hits would show.
void CComporUsuario::MuestraVistaDelTirador(const TMensajeImpacto* pImpacto) {
  if (!pImpacto || !g_pMundo) return;
  CBicho* pTirador = dynamic_cast<CBicho*>(pImpacto->pOrigen);
  // A hit with no unit as its origin is traced to the owner of the dummy that caused it, if there
  // is one.
  if (!pTirador && pImpacto->pDummy) pTirador = pImpacto->pDummy->GetDueno();
  if (pTirador && pTirador->m_pVista) g_pMundo->MuestraVistaPrioritariaDe(pTirador);
}

// The first hit shows the unit in a picture-in-picture viewer when no world viewer shows it.
void CComporUsuario::AbreVentanaDramaticaSiOculto() {
  if (m_bVentanaDramatica) return;
  GVentanasVisor* pVisores = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  // The flag stays clear on this path, so a later hit tries again once the unit is out of view.
  if (pVisores && pVisores->BichoVisible(m_pBicho)) return;
  AbreVentanaDramaticaYCentra(m_pBicho, m_pBicho);
  m_bVentanaDramatica = 1;
  // CuentaVentanaDramatica counts this down once a tick and then closes the window and clears the
  // flag.
  m_iTicksVentanaDramatica = TICKS_VENTANA_DRAMATICA;
}

void CComporUsuario::OrdenUsuario(const TOrdenUsuario& orden) {
  // Teleporting is tested before captivity because TeletransportaAPunto also frees a captive;
  // every other order is ignored while the unit is tied or tortured.
  if (orden.eVerbo == V_TELETRANSPORTATE_A_PUNTO) {
    TeletransportaAPunto(orden);
    return;
  }
  if (m_pBicho->m_uFlagsChusma & (FCH_TORTURADO | FCH_ATADO)) return;
  // The two inventory orders are carried out at once and leave the running action and the pending
  // order alone.
  if (orden.eVerbo == V_PASA_OBJETO) {
    PasaObjeto(orden);
    return;
  }
  if (orden.eVerbo == V_COLOCA_OBJETO) {
    ColocaObjeto(orden);
    return;
  }
  DespachaOrden(orden);
}

// Decides between starting, handing over, queueing and dropping. The running action is asked
// first; only if it declines may another action replace it, and an order that cannot be met now is
// kept in the single pending slot or lost.
void CComporUsuario::DespachaOrden(const TOrdenUsuario& orden) {
  if (m_pBicho->EstaMuerto()) return;
  int32_t iModo = orden.iSubtipo == 1 ? PARA_CORRIENDO : PARA_NUEVA_ORDEN;
  CAcUsuario* pAU = BuscaAUPorOrden(orden);
  // The default action overrides the running mode too: with iSubtipo 1, Para still receives
  // PARA_POR_DEFECTO.
  if (pAU && pAU == m_pAUPorDefecto) iModo = PARA_POR_DEFECTO;
  if (!m_pAUActiva || !m_pAUActiva->EstaActiva()) {
    m_pAUActiva = nullptr;
    if (pAU)
      ComienzaAU(pAU, orden);
    else
      SetSinAccion(true);
    return;
  }
  // Accepting an order can also end the action, for instance when the order cancels it, so its
  // state is read again before returning.
  if (m_pAUActiva->AceptaOrdenEnCurso(&orden)) {
    if (!m_pAUActiva->EstaActiva()) {
      m_pAUActiva = nullptr;
      SetSinAccion(true);
    }
    return;
  }
  // An order with no action, or one for the action that has just declined it, is dropped without
  // disturbing what is running.
  if (!pAU || pAU == m_pAUActiva) return;
  if (!m_pAUActiva->EsInterrumpible()) {
    // An action that cannot be interrupted lets only a walk order wait. With iSubtipo 1 and
    // EsInterrumpibleCorriendo true the order cuts in at once; otherwise it takes the pending
    // slot, replacing any earlier order there.
    if (orden.eVerbo != V_VETE_A_PUNTO) return;
    if (orden.iSubtipo != 1 || !m_pAUActiva->EsInterrumpibleCorriendo()) {
      m_OrdenPendiente = orden;
      return;
    }
    // The posture change is being cut short, and while the flag stood ComienzaAUPorMensaje would
    // refuse to start anything.
    if (m_pAUActiva->GetTipo() == kTipoAUCambiarPostura) m_bCambiandoPostura = 0;
  }
  m_pAUActiva->Para(iModo);
  // Para may need further ticks to finish. The order then waits, and EjecutaAccion starts it once
  // the action is no longer active.
  if (m_pAUActiva->EstaActiva()) {
    m_OrdenPendiente = orden;
    return;
  }
  m_pAUActiva = nullptr;
  // An older walk order still waiting would otherwise run after the new action and undo it.
  LimpiaOrdenPendiente();
  ComienzaAU(pAU, orden);
}

// Expects m_pAUActiva to be null already, as the callers leave it. An action can finish inside
// Comienza, and then the pointer stays null.
void CComporUsuario::ComienzaAU(CAcUsuario* pAU, const TOrdenUsuario& orden) {
  if (m_bSecuenciaInquieto) ParaSecuencia();
  SetSinAccion(false);
  // The unit leaves the wall before the action begins, so Comienza finds it already free.
  if (VerboDespegaPared(orden.eVerbo) && m_pBicho->m_pMotor) m_pBicho->m_pMotor->DespegatePared();
  pAU->Comienza(&orden);
  if (pAU->EstaActiva()) m_pAUActiva = pAU;
}

void CComporUsuario::ComienzaAUPorMensaje(CAcUsuario* pAU, int32_t iMensaje, intptr_t iParam) {
  if (m_bCambiandoPostura) return;
  if (m_bSecuenciaInquieto) ParaSecuencia();
  pAU->ComienzaPorMensaje(iMensaje, iParam);
  // The previous action is not sent Para here; it is replaced only once the new one is active.
  if (pAU->EstaActiva()) m_pAUActiva = pAU;
}

void CComporUsuario::EjecutaOrdenPendiente() {
  CAcUsuario* pAU = m_OrdenPendiente.eVerbo != V_NULO ? BuscaAUPorOrden(m_OrdenPendiente) : nullptr;
  m_pAUActiva = nullptr;
  if (!pAU) {
    LimpiaOrdenPendiente();
    SetSinAccion(true);
    return;
  }
  // The order is copied and its slot cleared before the start: ComienzaAU takes a reference, and
  // clearing afterwards would erase an order that the start itself had queued.
  const TOrdenUsuario orden = m_OrdenPendiente;
  LimpiaOrdenPendiente();
  ComienzaAU(pAU, orden);
}

void CComporUsuario::TeletransportaAPunto(const TOrdenUsuario& orden) {
  const TDescriptorPos& pos = orden.u.pos;
  // Takes the requested point as it is when its sector suits the unit, otherwise asks
  // BuscaPosicionValida for another. The place to use comes back in v and s.
  auto posicionValida = [&](CBicho* b, TVector3& v, CSector*& s) {
    v = pos.vPos;
    s = pos.pSector;
    return SectorValidoParaBicho(s, b) || BuscaPosicionValida(pos.vPos, pos.pSector, b, &s, &v);
  };
  if (CBicho* pPortador = m_pBicho->m_pPortador) {
    // A unit held by another (a vehicle it rides) stays held: the holder moves, when its use
    // allows it, keeping its own angle.
    TVector3 v;
    CSector* s = nullptr;
    if (!(pPortador->m_uFlagsUsable & FU_COND_TIERRA) || !pos.pSector || !posicionValida(pPortador, v, s)) return;
    // A negative index means the position gives no scene, and the holder then keeps its present
    // one.
    const int32_t iEscenario = IndiceEscenarioDePos(TDescriptorPos{v, s});
    if (pPortador->Teleporta(v, pPortador->m_aAngulo, iEscenario >= 0 ? iEscenario : pPortador->m_iEscenario, s))
      pPortador->RecibeMensaje(MSG_HAS_SIDO_TELETRANSPORTADO, 0);
    return;
  }
  // An action that survives teleporting is left running along with its pending order. Any other
  // must be interruptible, or the teleport is refused before anything has changed.
  if (m_pAUActiva && m_pAUActiva->EstaActiva() && !m_pAUActiva->SobreviveTeletransporte()) {
    if (!m_pAUActiva->EsInterrumpible()) return;
    m_pAUActiva->Para(PARA_TELETRANSPORTE);
    m_pAUActiva = nullptr;
    LimpiaOrdenPendiente();
  }
  if (m_pBicho->m_uFlagsChusma & (FCH_TORTURADO | FCH_ATADO)) {
    m_pBicho->m_uFlagsChusma &= ~(FCH_TORTURADO | FCH_ATADO);
    // A member with this flag is left as undetectable as it was, since the flag outlasts the
    // captivity.
    if (!(m_uFlagsUsuario & FL_VESTIDOTAMSIRA)) SetDetectable(true);
  }
  if (!pos.pSector) return;
  TVector3 v;
  CSector* s = nullptr;
  if (!posicionValida(m_pBicho, v, s)) return;
  SetSinAccion(false);
  const int32_t iEscenario = IndiceEscenarioDePos(TDescriptorPos{v, s});
  m_pBicho->Teleporta(v, m_pBicho->m_aAngulo, iEscenario >= 0 ? iEscenario : m_pBicho->m_iEscenario, s);
}

void CComporUsuario::RecibeImpacto(const TMensajeImpacto* pImpacto) {
  if (!m_pMuerte) return;
  if (pImpacto) m_pMuerte->RecibeImpacto(pImpacto);
  // Same settling as ActualizaImpacto, but at the moment of the hit; what is still unresolved is
  // left for the tick to finish.
  if (m_pMuerte->ConsultaEstadoOrden() != CMuerte::ST_CUMPLIDO) {
    m_iEstadoImpacto = IMPACTO_EN_CURSO;
    return;
  }
  m_iEstadoImpacto = IMPACTO_RESUELTO;
  if (m_pMuerte->GetSalud() == 2) ParaPorImpacto();
}
