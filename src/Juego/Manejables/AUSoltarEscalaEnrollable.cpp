/*
 * Takes the carried rope ladder out of the unit's container and hands it to the world at a wall or
 * through a window. Each order picks the ladder and a destination and starts the walk; from then
 * on a set m_pVentana sends the later steps down the window branch, and otherwise m_pLado and
 * m_PosSoltar are used. Run walks, turns and plays the drop, and Entrega makes the hand-over.
 * After a hand-over at a time mark the action waits until RecibeMensaje has noted the ladder's
 * report. Para ends every path and completes a drop that was cut short.
 */
#include "Juego/Manejables/AUSoltarEscalaEnrollable.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Walked to as the other transfer actions walk to a window: the handling points give nothing for use 11.
constexpr int32_t kManejoVentana = 2;
// Angles use the full 32 bits for one turn, so adding this gives the opposite heading and the
// overflow wraps as it should: 0xC0000000 (270 degrees) becomes 0x40000000 (90 degrees).
constexpr uint32_t kMedioGiroVentana = 0x80000000u;

// The type tag is tested before the cast, since m_pInfoEspecial carries no type of its own.
// Callers must cope with null.
const TInfoVentana* RegistroVentanaEscala(const CBicho* v) {
  return v && v->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<const TInfoVentana*>(v->m_pInfoEspecial)
                                                               : nullptr;
}

}  // namespace

void AUSoltarEscalaEnrollable::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pLado = nullptr;
  m_pEscalaEnrollable = m_pVentana = nullptr;
  m_PosSoltar = TDescriptorPos{{0, 0, 0}, nullptr};
  m_bSoltada = m_bFinOperacion = 0;
}

int32_t AUSoltarEscalaEnrollable::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

int32_t AUSoltarEscalaEnrollable::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

// Looked up afresh at each order and for the panel; null when the unit has no container.
CBicho* AUSoltarEscalaEnrollable::EscalaLlevada() const {
  return m_pBicho && m_pBicho->m_pContenedor ? m_pBicho->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_ESCALA_PORTATIL)
                                             : nullptr;
}

// Riding or carried: its place is another unit's.
bool AUSoltarEscalaEnrollable::Siguiendo() const { return m_pBicho->m_pPortador != nullptr; }

bool AUSoltarEscalaEnrollable::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_DEJA_ESCALA:
      DejaEnMuro(*pOrden);
      return true;
    case V_SACA_ESCALA_POR_VENTANA:
      SacaPorVentana(*pOrden);
      return true;
    case V_DEJA_DE_IR:
      // A turn ends at once. A walk is braked first when the unit stands, and ends at once in
      // another pose. Later states accept the order without any effect.
      if (m_uEstado == GIRANDO) {
        Para(PARA_FIN);
      } else if (m_uEstado == YENDO) {
        if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) return Para(PARA_FIN), true;
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
      }
      return true;
    default:
      return false;
  }
}

void AUSoltarEscalaEnrollable::DejaEnMuro(const TOrdenUsuario& orden) {
  m_pUsuario->ParaMovimiento();
  m_pEscalaEnrollable = EscalaLlevada();
  if (Siguiendo() || !m_pEscalaEnrollable) return Para(PARA_FIN);
  m_uEstado = YENDO;
  m_pLado = orden.u.InfoPared.pPared;
  uint32_t aAngulo = 0;
  // The order of the tests matters: the world and the wall are checked before use, and
  // PuntoDespliegueEscala fills m_PosSoltar before IrAPunto walks to it. A nonzero result from
  // either call is a failure. The angle is not used afterwards, as Run turns towards the point
  // itself.
  if (!g_pMundo || !m_pLado ||
      g_pMundo->PuntoDespliegueEscala(m_pLado, orden.u.InfoPared.pos.vPos, &m_PosSoltar.vPos, &m_PosSoltar.pSector,
                                      &aAngulo) != 0 ||
      m_pUsuario->IrAPunto(m_PosSoltar, orden.iSubtipo == 1) != 0)
    Para(PARA_FIN);
}

void AUSoltarEscalaEnrollable::SacaPorVentana(const TOrdenUsuario& orden) {
  m_pUsuario->ParaMovimiento();
  m_pEscalaEnrollable = EscalaLlevada();
  m_pVentana = static_cast<CBicho*>(orden.u.pBicho);
  const TInfoVentana* r = RegistroVentanaEscala(m_pVentana);
  // A window without a window record counts as not blocked.
  if (!m_pEscalaEnrollable || !m_pVentana || (r && r->EstaBloqueada())) return Para(PARA_FIN);
  m_uEstado = YENDO;
  if (m_pUsuario->VeABicho(m_pVentana, kManejoVentana, orden.iSubtipo == 1) != 0) Para(PARA_FIN);
}

int32_t AUSoltarEscalaEnrollable::Secuencia() const {
  static const int32_t kSoltar = FindGlobalSequence("SOLTAR", false);
  static const int32_t kTierra = FindGlobalSequence("SOLTAR_EN_TIERRA", false);
  switch (EstadoLogicoDe(m_pBicho)) {
    case EL_NORMAL: return kSoltar;
    case EL_AGACHADO: return kTierra;
    default: return -1;
  }
}

// Moves the ladder out of the container first and then lets the world fit it to the window or the
// wall. Without a ladder or a world it returns with m_bSoltada still 0 and the state unchanged.
void AUSoltarEscalaEnrollable::Entrega() {
  CBicho* pEscala = m_pEscalaEnrollable;
  if (!pEscala || !g_pMundo) return;
  if (m_pVentana) {
    const TInfoVentana* r = RegistroVentanaEscala(m_pVentana);
    // With a record the ladder comes out at the window's destination, in the scenario beyond;
    // without one, at the window's own position and scenario.
    const TDescriptorPos fuera = r ? TDescriptorPos{r->m_vDestino, r->m_pSectorDestino} : m_pVentana->m_Pos;
    m_pBicho->SacaDeContenedorEnPos(pEscala, fuera.vPos, fuera.pSector,
                                    r ? r->m_iEscenarioDestino : m_pVentana->m_iEscenario);
    g_pMundo->ReposicionaEscalaEnVentana(m_pBicho, m_pVentana, pEscala);
    // The view follows the ladder only if this unit is the selected one.
    if (EsBichoSeleccionado(m_pBicho)) MuestraLadoLejanoDesdeVentana(m_pBicho, m_pVentana);
  } else {
    m_pBicho->SacaDeContenedorEnPos(pEscala, m_PosSoltar.vPos, m_PosSoltar.pSector, m_pBicho->m_iEscenario);
    g_pMundo->ReposicionaEscalaEnLado(m_pLado, m_pBicho, pEscala);
  }
  // The flag and the new state together keep Run and Para from handing the ladder over a second
  // time.
  m_bSoltada = 1;
  m_uEstado = ESPERANDO_MENSAJE;
}

bool AUSoltarEscalaEnrollable::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  if (iMensaje != MSG_FIN_OPERACION_ESCALA_DESPLEGABLE) return false;
  // Only noted here; Run acts on it in ESPERANDO_MENSAJE. A report that arrives while Entrega is
  // still at work is therefore kept.
  m_bFinOperacion = 1;
  return true;
}

void AUSoltarEscalaEnrollable::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      if (e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      m_uEstado = GIRANDO;
      // At a window the unit turns to the heading opposite the window's own angle; at a wall it
      // turns towards the drop point.
      if (m_pVentana)
        m_pUsuario->Gira(m_pVentana->m_aAngulo + kMedioGiroVentana);
      else
        m_pUsuario->GiraHaciaPos(m_PosSoltar.vPos);
      return;
    case GIRANDO:
      if (e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      // Any result other than failed or still running counts as a finished turn.
      if (e == GestorMovimiento::EJECUTANDO) return;
      m_pUsuario->SetActuando(true);
      if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
      m_pUsuario->LanzaSecuencia(Secuencia());
      m_uEstado = SOLTANDO;
      return;
    case SOLTANDO: {
      // If the unit is being carried, Para still hands the ladder over, since the state is
      // SOLTANDO and m_bSoltada is 0.
      if (Siguiendo() || !m_pEscalaEnrollable) return Para(PARA_FIN);
      const int32_t iSecuencia = Secuencia();
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) {
        if (m_pUsuario->TieneMarcasTiempo(iSecuencia) && m_pUsuario->EnMarcaTiempo(iSecuencia)) Entrega();
        return;
      }
      // The sequence has ended. One without marks delivers here; one whose mark was not caught
      // delivers inside Para.
      if (!m_pUsuario->TieneMarcasTiempo(iSecuencia)) Entrega();
      return Para(PARA_FIN);
    }
    case ESPERANDO_MENSAJE:
      if (!m_bFinOperacion) return;
      // Undoes the change of view made in Entrega, provided the unit is still selected and the
      // view is not already on its scenario.
      if (m_pVentana && EsBichoSeleccionado(m_pBicho) && !EsEscenarioDelVisorBicho(m_pBicho))
        MuestraDesdeLadoLejanoVentana(m_pBicho, m_pVentana);
      return Para(PARA_FIN);
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUSoltarEscalaEnrollable::Para(int32_t iModo) {
  if (!m_pUsuario) return;
  // An impact leaves the running sequence alone.
  if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
  // Cut short, the drop still hands the ladder over.
  if (!m_bSoltada && m_uEstado == SOLTANDO) {
    m_pUsuario->SaltaSecuenciaAlFinal(Secuencia());
    Entrega();
  }
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  m_pUsuario->ParaMovimiento();
  // Has to follow Entrega, which needs the wall, the window and the drop point. It also wipes the
  // waiting state Entrega set, so a drop cut short does not wait for the report.
  LimpiaCampos();
  m_pUsuario->SetActuando(false);
}

void AUSoltarEscalaEnrollable::RellenaInfo(TInfoAliado* pInfo) {
  // Depends on carrying a ladder, not on the state of the action.
  if (EscalaLlevada()) PonBitOrden(pInfo, BIT_ESCALA_ENROLLABLE);
}

void AUSoltarEscalaEnrollable::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // Index 4, FRENANDO, prints as DESCONOCIDO; the entry must stay so that ESPERANDO_MENSAJE keeps
  // index 5.
  static const char* const k[] = {"INACTIVA", "GIRANDO", "YENDO", "SOLTANDO", "DESCONOCIDO", "ESPERANDO_MENSAJE"};
  std::string s = "Estado: ";
  s += m_uEstado >= INACTIVA && m_uEstado <= ESPERANDO_MENSAJE ? k[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  if (m_uEstado != INACTIVA && m_pEscalaEnrollable)
    s += std::string("Bicho a soltar: ") + m_pEscalaEnrollable->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_SOLTAR_ESCALA_ENROLLABLE", s.c_str());
}

int32_t AUSoltarEscalaEnrollable::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // State, ladder, wall, window, position and the two flags, in this order, are the saved format;
  // reading and writing share the same code.
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  bool bBien = c.Bien() && GrabaCargaBicho(bGraba, &m_pEscalaEnrollable, p) == 0 &&
               GrabaCargaLadoSectorRef(bGraba, &m_pLado, p) == 0 && GrabaCargaBicho(bGraba, &m_pVentana, p) == 0 &&
               GrabaCargaPosicion(bGraba, &m_PosSoltar, p) == 0;
  if (bBien) {
    c.Byte(m_bSoltada), c.Byte(m_bFinOperacion);
    bBien = c.Bien();
  }
  // A state outside 0 to 5 is refused like a failed read, leaving the action idle.
  if (!bBien || m_uEstado < INACTIVA || m_uEstado > ESPERANDO_MENSAJE) return LimpiaCampos(), 1;
  return 0;
}
