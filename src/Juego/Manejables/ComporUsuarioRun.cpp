// The squad behaviour's tick: the hit being settled, the movement manager, then by run mode the
// body state, the running action and the idle animation; the info record it publishes.
#include <cmath>

#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AccionesCautiverio.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/UsuarioScript.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"

namespace {

constexpr uint32_t kSonidoEsfuerzoRun = 0x43434145;  // "CCAE"
// Compared with a squared distance, so it stands for 50 units.
constexpr float kDistanciaLiberar2 = 2500.0f;     // a squad mate this close frees a captive

bool EstadoDeEscalada(int32_t e) {
  // TipoAUDeEsfuerzo maps these same states to the action that answers exhaustion; the two lists
  // must stay in step.
  return e == FST_ESCALANDO || e == FST_PASANDO_CABLE || e == FST_TREPANDO || e == FST_PASANDO_CANALON ||
         e == FST_ESCALANDO_MURO || e == FST_CAMBIANDO_DE_FACHADA || e == FST_ENFACHADA;
}

// An impact without a shooter of a killing kind (drowning, freezing).
void ImpactoSinTirador(CMuerte& muerte, CBicho* pBicho, int32_t iTipo) {
  // The message points at this local impact, so both exist only until the call returns.
  TImpacto impacto;
  impacto.InitDeTabla(iTipo);
  TMensajeImpacto m{nullptr, nullptr, &impacto, pBicho->m_Pos.vPos.x, pBicho->m_Pos.vPos.y, pBicho->m_Pos.vPos.z,
                    pBicho->m_Pos.pSector, 0};
  muerte.RecibeImpacto(&m);
}

}  // namespace

void CComporUsuario::Run() {
  if (!m_bActivo || !m_pBicho || !m_pGestor) return;
  ASSERTGLOG(m_pBicho->m_iVidaInicial > 0, "Un aliado se ha quedado con vida inicial 0 !!!???");
  // The hit is settled before the death test below, so a member who dies of it this tick runs no
  // action. The movement manager runs for the dead as well.
  ActualizaImpacto();
  m_pGestor->Run();
  if (!m_pBicho->EstaMuerto()) {
    // The notice is repeated each tick for as long as m_pDistraido is set, whatever the mode.
    if (m_pDistraido) m_pDistraido->RecibeMensaje(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(m_pBicho));
    switch (m_iModo) {
      case MODO_INICIO:
        ComienzaEnEscondite();
        break;
      case MODO_CONTENEDOR:
        ActualizaInfo();
        ActualizaDuracionTraje();
        break;
      case MODO_NORMAL:
        RunNormal();
        break;
      case MODO_DISTRAYENDO:
      case MODO_INTERROGANDO:
        RunSubcontrol();
        break;
      default:  // the script mode; without a follower it ends at once
        ActualizaInfo();
        RunReproductor();
        if (m_pUsuarioScript)
          m_pUsuarioScript->Run();
        else
          m_iModo = MODO_NORMAL;
        break;
    }
  }
  // Outside the death test, so the window of a member who has died still times out.
  CuentaVentanaDramatica();
}

void CComporUsuario::ActualizaImpacto() {
  if (!m_pMuerte) return;
  // The death part advances even with no hit pending; only the bookkeeping below depends on
  // m_iEstadoImpacto.
  m_pMuerte->Run();
  if (m_iEstadoImpacto != IMPACTO_EN_CURSO) return;
  const int32_t e = m_pMuerte->ConsultaEstadoOrden();
  // Any other state means that the hit is still playing out, and the mark stays for the next tick.
  if (e != CMuerte::ST_SIN_HACER_NADA && e != CMuerte::ST_CUMPLIDO) return;
  m_iEstadoImpacto = IMPACTO_RESUELTO;
  if (m_pMuerte->GetSalud() != 2) return;
  // From here on the cursor no longer offers the unit as one that can be handled.
  m_pBicho->m_uFlagsCursor &= ~FL_CUR_MANEJABLE;
  ParaPorImpacto();
  CierraVentanasDramaticas(m_pBicho);
}

void CComporUsuario::ParaPorImpacto() {
  if (m_pAUActiva && m_pAUActiva->EstaActiva()) m_pAUActiva->Para(PARA_IMPACTO);
  // The pending order goes even when no action was running, so nothing starts by itself after the
  // hit.
  LimpiaOrdenPendiente();
}

void CComporUsuario::ComienzaEnEscondite() {
  // A unit that begins inside a container gets the reduced tick, which only publishes its info and
  // counts the suit's time, until an order or a message changes the mode.
  if (m_pBicho->m_pContenidoEn) {
    m_iModo = MODO_CONTENEDOR;
    return;
  }
  if (m_szEsconditeInicial[0]) {
    CBicho* pEscondite = g_pMundo ? static_cast<CBicho*>(g_pMundo->GetBicho(m_szEsconditeInicial)) : nullptr;
    CAcUsuario* pAU = BuscaAUPorTipo(53);
    ASSERTGLOG(pEscondite, "El aliado %s no puede comenzar en el escondite %s porque no existe.", m_pBicho->m_szToken,
               m_szEsconditeInicial);
    ASSERTGLOG(pAU, "\xA1POR LOS CLAVOS DE CRISTO! El aliado %s no puede comenzar en un escondite porque no tiene la AU.",
               m_pBicho->m_szToken);
    // A hiding place that does not exist leaves the unit where it stands.
    if (pEscondite) {
      // The unit is placed at the hiding place first, with its angle and scene, so the action
      // started by the message begins on the spot.
      m_pBicho->Teleporta(pEscondite->m_Pos.vPos, pEscondite->m_aAngulo, pEscondite->m_iEscenario,
                          pEscondite->m_Pos.pSector);
      if (pAU) ComienzaAUPorMensaje(pAU, MSG_EMPIEZO_EN_ESCONDITE, reinterpret_cast<intptr_t>(pEscondite));
    }
  }
  // Set whether or not the hiding place was found, so this start is tried only once.
  m_iModo = MODO_NORMAL;
}

// Its steps of every tick (EjecutaAccion, ActualizaEsfuerzo, ActualizaFrio, ActualizaInquieto) are
// defined inline below: this is their only caller.
void CComporUsuario::RunNormal() {
  // The record is rebuilt first, so the steps that follow work with this tick's values and not the
  // last one's.
  ActualizaInfo();
  // The steps tested first here have nothing to do on most ticks (no worn suit, not diving, not
  // captive, not sinking): their own first test, inline, spares most members the calls.
  if (m_pTraje) ActualizaDescubrimiento();
  if (m_pBicho->m_eEstadoFisico == FST_BUCEANDO) ActualizaOxigeno();
  ActualizaEsfuerzo();
  ActualizaFrio();
  if (m_pBicho->m_uFlagsChusma & (FCH_TORTURADO | FCH_ATADO)) ActualizaCautiverio();
  // The flag ends when the movement manager stops executing. Clearing it before the action and the
  // idle step lets both act in this same tick.
  if (m_bCambiandoPostura && m_pGestor->GetEstado() != GestorMovimiento::EJECUTANDO) m_bCambiandoPostura = 0;
  EjecutaAccion();
  // Ahead of ActualizaInquieto, so a sequence that ends now has already released the player when
  // the idle test looks at it.
  RunReproductor();
  ActualizaInquieto();
  if (m_pDisparador) m_pDisparador->Run();
  if (m_pBicho->m_uFlagsBicho & FL_SE_HUNDE) ActualizaHundimiento();
  ActualizaMovimientoEspecial();
  if (m_iZonaTraje != -1) ActualizaZonaTraje();
  if (m_pTraje) ActualizaDuracionTraje();
}

// The tick while distracting or interrogating. Oxygen, effort, captivity, sinking and the idle
// animation are left out, so those counters stand still in these modes.
void CComporUsuario::RunSubcontrol() {
  ActualizaInfo();
  ActualizaDescubrimiento();
  ActualizaFrio();
  if (m_bCambiandoPostura && m_pGestor->GetEstado() != GestorMovimiento::EJECUTANDO) m_bCambiandoPostura = 0;
  EjecutaAccionSubcontrol();
  RunReproductor();
  if (m_pDisparador) m_pDisparador->Run();
  ActualizaDuracionTraje();
}

inline void CComporUsuario::EjecutaAccion() {
  if (!m_pAUActiva) {
    // The pending slot needs no look here: orders are queued only while an action is active.
    SetSinAccion(true);
    return;
  }
  const bool bActivaAntes = m_pAUActiva->EstaActiva();
  if (bActivaAntes) m_pAUActiva->Run();
  // Run can end the action or clear m_pAUActiva, hence the null test before asking again. An
  // action started here gets its first Run on the next tick.
  if (!bActivaAntes || !m_pAUActiva || !m_pAUActiva->EstaActiva()) EjecutaOrdenPendiente();
}

void CComporUsuario::EjecutaAccionSubcontrol() {
  if (m_pAUActiva && m_pAUActiva->EstaActiva()) {
    m_pAUActiva->Run();
    if (m_pAUActiva->EstaActiva()) return;
  }
  // Unlike EjecutaAccion, the pending order is looked at even when there was no action at all.
  CAcUsuario* pAU = m_OrdenPendiente.eVerbo != V_NULO ? BuscaAUPorOrden(m_OrdenPendiente) : nullptr;
  m_pAUActiva = nullptr;
  if (pAU) {
    const TOrdenUsuario orden = m_OrdenPendiente;
    LimpiaOrdenPendiente();
    ComienzaAU(pAU, orden);
    return;
  }
  LimpiaOrdenPendiente();
  SetSinAccion(true);
}

void CComporUsuario::RunReproductor() {
  if (!m_pReproductor) return;
  m_pReproductor->Run();
  // Once the idle sequence is no longer playing, ParaSecuencia ends it, so m_bSecuenciaInquieto
  // does not outlive it.
  if (m_pReproductor->GetEstado() != CReproductorSecuencia::REPRODUCIENDO && m_bSecuenciaInquieto) ParaSecuencia();
}

bool CComporUsuario::Invulnerable() const {
  return g_pJuego && (g_pJuego->GetInvulnerable() || g_pJuego->GetInvulnerableProtas());
}

bool CComporUsuario::EscenarioFrio() const {
  // With no world, or a scene that is not a CEscenario, the place counts as not cold.
  const auto* e = g_pMundo ? dynamic_cast<const CEscenario*>(g_pMundo->GetEscenario(m_pBicho->m_iEscenario)) : nullptr;
  return e && e->m_bFrio;
}

void CComporUsuario::ActualizaOxigeno() {
  // A capacity of -1 exempts the unit from drowning.
  if (m_pBicho->m_eEstadoFisico != FST_BUCEANDO || Invulnerable() || GetOxigenoAliado(m_pBicho) == -1.0f) return;
  // One unit a tick: from 1 the reserve falls to 0 and the fatal impact comes in that same tick,
  // after the running action has been stopped.
  m_fOxigeno -= 1.0f;
  if (m_fOxigeno > 0.0f) return;
  if (m_pAUActiva && m_pAUActiva->EstaActiva()) m_pAUActiva->Para(PARA_IMPACTO);
  ImpactoSinTirador(*m_pMuerte, m_pBicho, TImpacto::TIPO_MORTAL);
}

inline void CComporUsuario::ActualizaEsfuerzo() {
  if (!EstadoDeEscalada(m_pBicho->m_eEstadoFisico)) {
    // Off the climb, effort comes back by one a tick until it reaches the maximum.
    if (m_fEsfuerzo < m_fEsfuerzoMax) m_fEsfuerzo += 1.0f;
    return;
  }
  if (Invulnerable() || GetEsfuerzoAliado(m_pBicho) == -1.0f) return;
  if (m_fEsfuerzo != 0.0f) {
    m_fEsfuerzo -= 1.0f;
    // The warning sounds on the step that leaves exactly 1. From 2 the unit hears it this tick and
    // is exhausted on the next.
    if (m_fEsfuerzo == 1.0f) TocaSonido(kSonidoEsfuerzoRun, m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, 0.75f);
  }
  // At zero the message is sent again every tick while the unit stays in a climbing state, until
  // the action it starts takes the unit out of it.
  if (m_fEsfuerzo <= 0.0f) {
    m_fEsfuerzo = 0.0f;
    m_pBicho->RecibeMensaje(MSG_ESFUERZO_AGOTADO, 0);
  }
}

inline void CComporUsuario::ActualizaFrio() {
  // A warm suit counts as being out of the cold, so the reserve recovers even in a cold scene.
  const bool bFrio = EscenarioFrio() && !(m_uFlagsUsuario & FLU_TRAJE_ABRIGA);
  if (!bFrio) {
    if (m_fFrio < m_fFrioMax) m_fFrio += 1.0f;
    return;
  }
  // The test for zero makes the impact happen once: 1 falls to 0 and strikes, and later ticks stop
  // here until the reserve has recovered.
  if (Invulnerable() || GetResistenciaFrioAliado(m_pBicho) == -1.0f || m_fFrio == 0.0f) return;
  m_fFrio -= 1.0f;
  if (m_fFrio > 0.0f) return;
  m_fFrio = 0.0f;
  if (m_pAUActiva && m_pAUActiva->EstaActiva()) m_pAUActiva->Para(PARA_IMPACTO);
  ImpactoSinTirador(*m_pMuerte, m_pBicho, 11);
}

void CComporUsuario::ActualizaCautiverio() {
  const uint32_t uCautivo = m_pBicho->m_uFlagsChusma & (FCH_TORTURADO | FCH_ATADO);
  if (!uCautivo) return;
  bool bLibera = false;
  for (int32_t i = 1; i <= 9 && !bLibera; ++i) {
    auto* o = static_cast<CBicho*>(GetBichoComando(i));
    if (!o || o == m_pBicho || o->m_iEscenario != m_pBicho->m_iEscenario) continue;
    // A tied unit may be carried by a squad mate without being freed by that closeness; this
    // exception does not cover one being tortured.
    if ((uCautivo & FCH_ATADO) && !(uCautivo & FCH_TORTURADO) && o == m_pBicho->m_pPortador) continue;
    const float dx = o->m_Pos.vPos.x - m_pBicho->m_Pos.vPos.x, dy = o->m_Pos.vPos.y - m_pBicho->m_Pos.vPos.y,
                dz = o->m_Pos.vPos.z - m_pBicho->m_Pos.vPos.z;
    // The limit is included: 30 along x and 40 along y give 2500, which frees the captive. The
    // first mate close enough ends the loop.
    bLibera = dx * dx + dy * dy + dz * dz <= kDistanciaLiberar2;
  }
  if (!bLibera) return;
  m_pBicho->m_uFlagsChusma &= ~(FCH_TORTURADO | FCH_ATADO);
  // With this flag the member stays as undetectable as before and goes on leaving no tracks.
  if (!(m_uFlagsUsuario & FL_VESTIDOTAMSIRA)) {
    SetDetectable(true);
    m_pBicho->m_uFlagsBicho &= ~FL_BICHO_QUE_NO_DEJA_HUELLAS;
  }
  ParaSecuencia();
}

inline void CComporUsuario::ActualizaInquieto() {
  // With a threshold of 100 the counter climbs from 0 to 101 in 101 ticks, and the next tick tries
  // the animation.
  if (m_iContadorInquieto <= m_iUmbralInquieto) {
    ++m_iContadorInquieto;
    return;
  }
  // Reset before the test, so a member who is busy at that moment waits the whole interval again.
  m_iContadorInquieto = 0;
  const bool bLibre = m_pReproductor && m_pReproductor->GetEstado() != CReproductorSecuencia::REPRODUCIENDO &&
                      m_iEstadoImpacto != IMPACTO_EN_CURSO && !m_bCambiandoPostura &&
                      !m_pBicho->GetTransferEnUso() && !(m_pAUActiva && m_pAUActiva->EstaActiva()) &&
                      !(m_pBicho->m_uFlagsChusma & (FCH_TORTURADO | FCH_ATADO)) &&
                      m_pBicho->m_eEstadoFisico == FST_ANDANDO;
  if (!bLibre) return;
  // Both sequences are looked up once, the first time any member gets this far, and shared by all
  // of them.
  static const int32_t kInquieto = FindGlobalSequence("INQUIETO", false);
  static const int32_t kInquietoFrio = FindGlobalSequence("INQUIETO_EN_EL_FRIO", false);
  // The scene alone chooses the animation; a warm suit does not change it.
  m_pReproductor->Lanza(EscenarioFrio() ? kInquietoFrio : kInquieto);
  m_bSecuenciaInquieto = 1;
}

void CComporUsuario::ActualizaHundimiento() {
  // Sinking starts the dive only from swimming and with no action set, so it does not cut off
  // something under way.
  if (!(m_pBicho->m_uFlagsBicho & FL_SE_HUNDE) || m_pBicho->m_eEstadoFisico != FST_NADANDO || m_pAUActiva ||
      m_bCambiandoPostura)
    return;
  if (CAcUsuario* pBucear = BuscaAUPorTipo(18)) ComienzaAUPorMensaje(pBucear, MSG_HUNDE_TE, 0);
}

void CComporUsuario::ActualizaMovimientoEspecial() {
  // Acting gives the special movement away: the flag is dropped and the unit can be detected
  // again.
  if ((m_pBicho->m_uFlagsVisibilidad[0] & FV_MOVIMIENTO_ESPECIAL) && m_bActuando) {
    m_pBicho->m_uFlagsVisibilidad[0] &= ~FV_MOVIMIENTO_ESPECIAL;
    SetDetectable(true);
  }
}

void CComporUsuario::CuentaVentanaDramatica() {
  // The count falls before it is tested, so starting from 3 the window closes on the third tick.
  if (!m_bVentanaDramatica || --m_iTicksVentanaDramatica > 0) return;
  m_bVentanaDramatica = 0;
  m_iTicksVentanaDramatica = 0;
  CierraVentanasDramaticas(m_pBicho);
}

// Builds the published record anew each tick. Values are layered: the actions and the weapon part
// add theirs first, and the later tests read what they left, so the order of the blocks matters.
void CComporUsuario::ActualizaInfo() {
  TInfoAliado& i = m_Info;
  i.Reset();
  if (m_pBicho->m_pCuadricula) i.m_uFlags2 |= 0x2;
  if (m_bCambiandoPostura) i.m_uEstado |= 0x2000;
  if (m_pGestor->GetEstado() == GestorMovimiento::EJECUTANDO) i.m_uEstado |= 0x80;
  // Every action the member has adds its part, not just the running one.
  for (auto& pAU : m_AUs) pAU->RellenaInfo(&i);
  // Patrols arrest a squad member only while his arrest action says he may be arrested.
  m_pBicho->m_bDetenible = (i.m_uFlags2 & AUDetenido::FLAG2_DETENIBLE) ? 1 : 0;
  // These five bits exclude one another, and the first condition that holds wins: with the special
  // movement flag set, a window being looked at is not reported.
  if (m_uFlagsUsuario & FLU_MOVIMIENTO_ESPECIAL)
    i.m_uEstado |= 0x1000;
  else if (m_pBicho->m_pVentanaMirada)
    i.m_uEstado |= 0x100;
  else if (m_pBicho->m_pPuertaMirada)
    i.m_uEstado |= 0x200;
  else if (m_pBicho->m_pEscalaMirada)
    i.m_uEstado |= 0x400;
  else if (m_pBicho->m_pAccesoEscalaMirado)
    i.m_uEstado |= 0x800;
  // The unit's role is looked up once a tick (a walk of the squad table) for its three capacities
  // and the runner test below.
  const int32_t iComando = GetIndiceComando(m_pBicho);
  const TTipoAliado& tipo = GetTipoAliado(iComando);
  // Turns a reserve into a percentage: 30 out of 120 gives 25. A capacity of zero or less, such as
  // the -1 of an exempt unit, shows as 100.
  auto porcentaje = [](float f, float fCapacidad) { return fCapacidad > 0.0f ? f / fCapacidad * 100.0f : 100.0f; };
  i.m_fOxigeno = porcentaje(m_fOxigeno, tipo.fOxigeno);
  i.m_fEsfuerzo = porcentaje(m_fEsfuerzo, tipo.fEsfuerzo);
  i.m_fResistenciaFrio = porcentaje(m_fFrio, tipo.fResistenciaFrio);
  if (m_pDisparador) m_pDisparador->RellenaInfo(&i);
  if (m_iModo == MODO_DISTRAYENDO && m_pDistraido) i.m_PosDistraido = m_pDistraido->m_Pos;
  // Running does not set the bit below for the member with index 5; his drawn weapon or exposure
  // still does.
  const bool bCorre = m_pBicho->m_pMotor && m_pBicho->m_pMotor->EstaCorriendo() && iComando != 5;
  // Bit 0x8000 and m_pExposicion are read from the record itself, so this must follow the
  // RellenaInfo calls that can set them.
  if (bCorre || (m_pDisparador && m_pDisparador->EstaDesenfundada()) || (i.m_uEstado & 0x8000) || i.m_pExposicion)
    i.m_uEstado |= 0x20000000;
  // An assignment, not an added bit: without both a container and a grid, whatever the actions put
  // in this field is replaced.
  if (!m_pBicho->m_pContenedor || !m_pBicho->m_pCuadricula) i.m_uClasesObjeto = 0x100000;
}
