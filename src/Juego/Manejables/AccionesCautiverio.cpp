/*
 * Runs two captivity actions for a squad member: being held by a patrol, and freeing a prisoner of
 * the crowd. The patrol drives the first one by messages: the arrest stores the captor and swaps
 * the unit's visibility, later messages start walks, and Run() turns the end of a movement into
 * the next state. OCIOSO is the state in which the patrol's query is answered with yes. The second
 * starts from an order and goes through walk, turn and animation. Para() ends either action, and
 * for a held unit its mode decides what the patrol is told.
 */
#include "Juego/Manejables/AccionesCautiverio.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Texto.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/PatrullaCaptora.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoJuntoPrisionero = 2;

// Indexed by AUDetenido::TEstado, so the names must keep the enum's order and number: six names
// for the states 0 to 5.
constexpr const char* kNombresDetenido[] = {"INACTIVO",           "OCIOSO",
                                            "SIGUIENDO_PATRULLA", "ENTRANDO_EN_CARCEL",
                                            "YENDO_A_PUNTO_PARA_ENCARAR", "ENCARANDO"};
constexpr const char* kNombresLiberar[] = {"inactivo", "yendo", "girando", "liberando"};

// The physical states in which a free squad member may be arrested.
constexpr int32_t kEstadosDetenibles[] = {
    FST_ANDANDO,           FST_AGACHADO,          FST_PEGADO_PARED,         FST_ARRODILLADO,        FST_TUMBADO,
    FST_VENTANA_ABAJO,     FST_VENTANA_LATERAL,   FST_ANDANDO_DE_LADO,      FST_PARAPETADO_LATERAL, FST_PARAPETADO_ABAJO,
    FST_APOSTADO_ESQUINA,  FST_PARAPETADO_ALTO,   FST_SALIENDO_HABITACULO};

// A null unit is no prisoner, so callers can test the stored pointer without a check of their own.
bool EsPrisionero(const CBicho* p) { return p && (p->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA_PRISIONERO); }

// The direction goes from a to b, as b's position minus a's: with b straight along +x from a,
// atan2(0, d) gives angle 0. Swapping the arguments would turn the unit's back to the prisoner.
uint32_t HaciaPrisionero(const CBicho* a, const CBicho* b) {
  return det::angle_from_atan2(double(b->m_Pos.vPos.y - a->m_Pos.vPos.y), double(b->m_Pos.vPos.x - a->m_Pos.vPos.x));
}

void PanelCautiverio(DebugTraceList* pTraza, const char* szTitulo, const std::string& texto) {
  if (pTraza) pTraza->AddEntry("AcUsuario: ", szTitulo, texto.c_str());
}

}  // namespace

// ---- Arrested ----

void AUDetenido::LimpiaCampos() {
  m_iEstado = INACTIVO;
  m_aEncarar = 0;
  m_pPatrulla = nullptr;
  std::memset(m_szPatrulla, 0, sizeof m_szPatrulla);
}

int32_t AUDetenido::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// Binding clears the fields directly and not through Para(), so a patrol held until now gets no
// call about its prisoner.
int32_t AUDetenido::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

float AUDetenido::VelocidadAcotada(float fVelocidad) {
  // With the bounds 0.5 and 4.13, a speed of 6 becomes 4.13, -1 becomes 0.5 and 2 stays 2.
  return std::clamp(fVelocidad, VELOCIDAD_MINIMA, VELOCIDAD_MAXIMA);
}

// The prisoner's own walking pace, within the escort's bounds: a unit that is no squad member has
// none in the squad's tables (-1), which the motor would refuse.
float AUDetenido::VelocidadCarcel() const {
  return VelocidadAcotada(m_pUsuario ? m_pUsuario->GetVelocidad(false) : VELOCIDAD_MINIMA);
}

void AUDetenido::ComienzaPorMensaje(int32_t iMensaje, intptr_t iParam) {
  // The arrest is the only message that starts this action; any other leaves it as it was.
  if (iMensaje != MSG_PATRULLA_ESTAS_DETENIDO || !m_pBicho) return;
  Ente* pEnte = reinterpret_cast<Ente*>(iParam);
  // The parameter has to be an Ente pointer, not an interface pointer, since the two may differ in
  // address within one object. The dynamic_cast finds the interface, and gives null both for a
  // null entity and for one that is no patrol; the unit then stays free.
  auto* pPatrulla = dynamic_cast<IPatrullaCaptora*>(pEnte);
  if (!pPatrulla) {
    GLOG("ERR: AU_Detenido: %s detenido sin patrulla que lo lleve\n", m_pBicho->m_szToken);
    return;
  }
  m_pPatrulla = pPatrulla;
  // The whole array is zeroed first because saving writes all TAM_TOKEN bytes, not just the text
  // up to its end.
  std::memset(m_szPatrulla, 0, sizeof m_szPatrulla);
  CopiaCortada(m_szPatrulla, sizeof m_szPatrulla, pEnte->m_szToken);
  // These two flags change together here, and DevuelveAliado() swaps them back the same way.
  PonVisibilidad(m_pBicho, FV_ALIADO_DETECTABLE, false);
  PonVisibilidad(m_pBicho, FV_DETENIDO, true);
  m_iEstado = OCIOSO;
}

void AUDetenido::DevuelveAliado() {
  if (!m_pBicho) return;
  PonVisibilidad(m_pBicho, FV_DETENIDO, false);
  PonVisibilidad(m_pBicho, FV_ALIADO_DETECTABLE, true);
}

bool AUDetenido::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  switch (iMensaje) {
    case MSG_PATRULLA_DEJAS_DE_ESTAR_DETENIDO:
      DevuelveAliado();
      Para(PARA_FIN);
      return true;
    case MSG_PATRULLA_ENTRA_EN_CARCEL: {
      auto* pCarcel = reinterpret_cast<CBicho*>(iParam);
      if (!pCarcel) {
        GLOG("ERR: La carcel es NULL, me escapo.\n");
        Para(PARA_NUEVA_ORDEN);
      } else if (m_pUsuario && m_pUsuario->PasaPorTransferConVelocidad(pCarcel, VelocidadCarcel()) != 0) {
        GLOG("ERR: No puedo ir a la carcel, paso del tema y me escapo\n");
        Para(PARA_NUEVA_ORDEN);
      } else {
        m_iEstado = ENTRANDO_EN_CARCEL;
      }
      return true;
    }
    case MSG_PATRULLA_DETENTE:
      if (m_pUsuario) m_pUsuario->ParaMovimiento();
      // A halted prisoner is OCIOSO, so the next query finds its order fulfilled.
      m_iEstado = OCIOSO;
      return true;
    case MSG_PATRULLA_QUERY_HAS_CUMPLIDO:
      // Only OCIOSO answers 1. Run() returns to it after a failed walk too, so the patrol learns
      // that the prisoner is done, not that it got there.
      if (auto* pRespuesta = reinterpret_cast<uint8_t*>(iParam)) *pRespuesta = m_iEstado == OCIOSO ? 1 : 0;
      return true;
    case MSG_PATRULLA_VE_A_PUNTO: {
      const auto* pPos = reinterpret_cast<const TDescriptorPos*>(iParam);
      if (!pPos || !m_pUsuario) return true;
      // The patrol sets the pace from the length of the path still to walk, and the result is held
      // within the bounds. With no patrol known the pace is the maximum, 4.13.
      const float fDistancia = m_pUsuario->GetDistanciaCamino(*pPos);
      const float fVelocidad = m_pPatrulla ? m_pPatrulla->VelocidadSeguimiento(fDistancia) : VELOCIDAD_MAXIMA;
      m_pUsuario->VeAPuntoConVelocidad(*pPos, VelocidadAcotada(fVelocidad));
      m_iEstado = SIGUIENDO_PATRULLA;
      return true;
    }
    case MSG_PATRULLA_VE_A_PUNTO_Y_ENCARA: {
      const auto* pPunto = reinterpret_cast<const TPuntoYEncara*>(iParam);
      if (!pPunto || !m_pUsuario) return true;
      // The angle is kept until the walk ends, because the turn is a movement of its own that
      // Run() starts on arrival.
      m_aEncarar = pPunto->aAngulo;
      m_pUsuario->VeAPuntoConVelocidad(pPunto->pos, VELOCIDAD_ENCARAR);
      m_iEstado = YENDO_A_PUNTO_PARA_ENCARAR;
      return true;
    }
    default:
      return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  }
}

void AUDetenido::Run() {
  CAcUsuario::Run();
  if (!m_pUsuario) return;
  // One status serves both walks and turns, so it must be read together with m_iEstado: CUMPLIDO
  // in YENDO_A_PUNTO_PARA_ENCARAR is an arrival, in ENCARANDO a finished turn.
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  const bool bLlego = e == GestorMovimiento::CUMPLIDO, bFallo = e == GestorMovimiento::FALLADO;
  switch (m_iEstado) {
    case SIGUIENDO_PATRULLA:
    case ENCARANDO:
      // Failure ends in OCIOSO just as arrival does; otherwise a patrol that waits for its
      // prisoner would go on getting 0 from the query.
      if (bLlego || bFallo) {
        m_pUsuario->ParaMovimiento();
        m_iEstado = OCIOSO;
      }
      return;
    case ENTRANDO_EN_CARCEL:
      // Only here does a walk's end also end the captivity: arrival closes the action as jailed,
      // failure as an escape.
      if (bLlego) {
        Para(PARA_FIN);
      } else if (bFallo) {
        GLOG("ERR: No puedo ir a la carcel, paso del tema y me escapo\n");
        Para(PARA_NUEVA_ORDEN);
      }
      return;
    case YENDO_A_PUNTO_PARA_ENCARAR:
      if (bLlego) {
        m_pUsuario->Gira(m_aEncarar);
        m_iEstado = ENCARANDO;
      } else if (bFallo) {
        m_pUsuario->ParaMovimiento();
        m_iEstado = OCIOSO;
      }
      return;
    default:
      return;
  }
}

// An inactive action switches on -1, which matches no case, so stopping it twice does not call the
// patrol a second time.
void AUDetenido::Para(int32_t iModo) {
  // Whatever became of the prisoner, its patrol hears it.
  switch (m_iEstado != INACTIVO ? iModo : -1) {
    case PARA_IMPACTO:
      if (m_pPatrulla) m_pPatrulla->DetenidoMuere(m_pBicho);
      break;
    case PARA_NUEVA_ORDEN:
    case PARA_TELETRANSPORTE:
      // An escape, whether by a new order or a teleport, makes the unit detectable as an ally
      // again before the patrol hears of it.
      DevuelveAliado();
      if (m_pPatrulla) m_pPatrulla->DetenidoEscapa(m_pBicho);
      break;
    case PARA_FIN:
      if (m_pUsuario) m_pUsuario->m_uFlagsUsuario |= FL_ENCARCELADO;
      if (m_pPatrulla) m_pPatrulla->DetenidoEncarcelado(m_pBicho);
      break;
    default:
      break;
  }
  // This comes last, since the calls above still need m_pPatrulla.
  LimpiaCampos();
}

void AUDetenido::RellenaInfo(TInfoAliado* pInfo) {
  // An action already under way sets no flag, so a unit being held is not offered for arrest
  // again.
  if (!pInfo || !m_pBicho || EstaActiva()) return;
  const int32_t e = m_pBicho->m_eEstadoFisico;
  if (std::find(std::begin(kEstadosDetenibles), std::end(kEstadosDetenibles), e) != std::end(kEstadosDetenibles))
    pInfo->m_uFlags2 |= FLAG2_DETENIBLE;
}

void AUDetenido::DebugInfo(DebugTraceList* pTraza) {
  const char* szEstado = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS ? kNombresDetenido[m_iEstado] : "NI IDEA";
  PanelCautiverio(pTraza, "AU_DETENIDO",
        std::string("Estado: ") + szEstado + "\nPatrulla: " + (m_pPatrulla ? m_szPatrulla : "Ninguna!") +
            "\nOrden cumplida: " + (m_iEstado == OCIOSO ? "Si" : "No") + "\n");
}

int32_t AUDetenido::PostCarga() {
  // The save holds the patrol's token and not its address, so the pointer is looked up again by
  // name. If the name is empty, unknown or no patrol's, it stays null, which the other methods
  // allow for.
  m_pPatrulla = nullptr;
  if (m_szPatrulla[0] == '\0' || !g_pMundo) return 0;
  m_pPatrulla = dynamic_cast<IPatrullaCaptora*>(g_pMundo->GetEnte(m_szPatrulla, true));
  return 0;
}

int32_t AUDetenido::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Loading starts from cleared fields, so an action saved as not initialized comes back idle and
  // without a patrol.
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The order and sizes here are the save layout, the same for writing and reading: state, angle,
  // then the full token. The chain stops at the first field that fails.
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaCampo(p, bGraba, &m_aEncarar, 4) == 0 &&
                     GrabaCargaCampo(p, bGraba, m_szPatrulla, TAM_TOKEN) == 0;
  if (bGraba) return bBien ? 0 : 1;
  // A token read back must have its zero within the 32 bytes, because PostCarga() and DebugInfo()
  // use it as a C string.
  const bool bToken = std::memchr(m_szPatrulla, '\0', sizeof m_szPatrulla) != nullptr;
  if (bBien && (m_iEstado < INACTIVO || m_iEstado >= NUM_ESTADOS || !bToken))
    GLOG("ERR: AUDetenido: estado %d desconocido o patrulla sin terminar\n", m_iEstado);
  if (bBien && m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && bToken) return 0;
  // A refused load leaves nothing half read: the fields are cleared and the action is marked as
  // not initialized before the failure is returned.
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

// ---- Freeing a prisoner of the crowd ----

int32_t AULiberarChusma::Init(const CMsb* pNodo) {
  m_iEstado = INACTIVO;
  m_pPrisionero = nullptr;
  return CAcUsuario::Init(pNodo);
}

bool AULiberarChusma::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_LIBERACHUSMA:
      Empieza(pOrden);
      return true;
    case V_DEJA_DE_IR:
      Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

void AULiberarChusma::Empieza(const TOrdenUsuario* pOrden) {
  static const int32_t sLiberar = FindGlobalSequence("LIBERAR", false);
  // A new order during the animation jumps it to its end. The earlier prisoner loses nothing, as
  // its message went out before the animation began.
  if (m_iEstado == LIBERANDO) {
    m_pUsuario->ParaSecuencia();
    m_pUsuario->SaltaSecuenciaAlFinal(sLiberar);
    m_iEstado = INACTIVO;
  }
  m_pPrisionero = static_cast<CBicho*>(pOrden->u.pBicho);
  // The prisoner test comes first, so no walk starts towards a null or unsuitable unit. Zero from
  // VeABicho means the walk has begun.
  if (EsPrisionero(m_pPrisionero) &&
      m_pUsuario->VeABicho(m_pPrisionero, kManejoJuntoPrisionero, pOrden->iSubtipo == 1) == 0) {
    m_pUsuario->SetActuando(true);
    m_iEstado = YENDO;
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  Para(PARA_FIN);
}

void AULiberarChusma::Run() {
  CAcUsuario::Run();
  static const int32_t sLiberar = FindGlobalSequence("LIBERAR", false);
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case YENDO:
      // The prisoner is tested again when the walk ends, not on each tick, since it may have
      // stopped being one meanwhile. GIRANDO repeats the test before the message is sent.
      if (e == GestorMovimiento::FALLADO || (e == GestorMovimiento::CUMPLIDO && !EsPrisionero(m_pPrisionero))) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        m_pUsuario->Gira(HaciaPrisionero(m_pBicho, m_pPrisionero));
        m_iEstado = GIRANDO;
      }
      return;
    case GIRANDO:
      if (e == GestorMovimiento::FALLADO || (e == GestorMovimiento::CUMPLIDO && !EsPrisionero(m_pPrisionero))) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        // The prisoner is freed as the animation starts. LIBERANDO only waits for the end and
        // needs no valid prisoner any more.
        m_pPrisionero->RecibeMensaje(MSG_TE_LIBERO, 0);
        m_pUsuario->LanzaSecuencia(sLiberar);
        m_iEstado = LIBERANDO;
      }
      return;
    case LIBERANDO:
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) return;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AULiberarChusma::Para(int32_t iModo) {
  if (m_pUsuario) {
    // After a hit the running sequence is not stopped here; the other modes stop it.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    m_pUsuario->SetActuando(false);
    m_pUsuario->ParaMovimiento();
  }
  m_iEstado = INACTIVO;
  m_pPrisionero = nullptr;
}

void AULiberarChusma::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo) pInfo->m_uFlags2 |= FLAG2_LIBERAR;
}

void AULiberarChusma::DebugInfo(DebugTraceList* pTraza) {
  const char* szEstado = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS ? kNombresLiberar[m_iEstado] : "DESCONOCIDO";
  PanelCautiverio(pTraza, "ID_AU_LIBERAR_CHUSMA", std::string("Estado: ") + szEstado + "\n");
}

int32_t AULiberarChusma::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = INACTIVO, m_pPrisionero = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pPrisionero, p) == 0;
  if (bGraba) return bBien ? 0 : 1;
  // Each state but INACTIVO needs a prisoner, so a save whose unit could not be found again is
  // refused rather than resumed.
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && (m_iEstado == INACTIVO || m_pPrisionero);
  if (bBien && !bEstadoBien) GLOG("ERR: AULiberarChusma: estado %d desconocido o sin prisionero\n", m_iEstado);
  if (bBien && bEstadoBien) return 0;
  m_iEstado = INACTIVO, m_pPrisionero = nullptr;
  m_bInicializado = 0;
  return 1;
}
