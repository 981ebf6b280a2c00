/*
 * Handles dealings with another unit that do it no harm: distracting it or telling it where to
 * look or go, giving it a drink, and examining it. Each action stores its target from an order,
 * leaves walking and turning to m_pUsuario, and polls the movement state in Run until it can act.
 * The effect is a message to the target or, for examining, a mark on it and the opened interface.
 * Para brings an action back to INACTIVA, but the distracted unit is kept in m_pUsuario, outlives
 * the action and serves later orders.
 */
#include "Juego/Manejables/AccionesSinMatar.h"

#include <algorithm>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoTrato = 2;

// Debug output may meet any value in a state field, so an index outside the table gives a fixed
// word instead of reading past it. The count passed must not exceed the table's size.
const char* NombreEstado(const char* const* aNombres, int32_t n, int32_t i) {
  return i >= 0 && i < n ? aNombres[i] : "DESCONOCIDO";
}

// A target reference and a state in range, and a target whenever the state is not idle.
int32_t GrabaCargaEstadoYBlanco(bool bGraba, CStreamGrabacarga* p, int32_t& iEstado, CBicho*& pBlanco,
                                int32_t nEstados, const char* szClase) {
  const bool bBien = GrabaCargaCampo(p, bGraba, &iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &pBlanco, p) == 0;
  // Saving writes the values as they are; only loading judges them. With four states, a loaded 4
  // is refused, and so is a 2 without a target. The references may already be overwritten on
  // failure, so the caller has to reset them.
  if (bBien && (bGraba || (iEstado >= 0 && iEstado < nEstados && (iEstado == 0 || pBlanco)))) return 0;
  if (bBien) GLOG("ERR: %s: estado %d desconocido o sin bicho\n", szClase, iEstado);
  return 1;
}

constexpr int32_t kIndiceEspia = 5;

}  // namespace

// ---- Distraction ----

void AUDistraerAleman::LimpiaCampos() {
  m_iEstado = INACTIVA;
  m_iDistraccion = NADA;
  m_pBlanco = nullptr;
  m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  // Holds nothing but 0 in these methods, yet it has its place in the saved data, and loading
  // refuses any other value.
  m_bReservado = 0;
}

void AUDistraerAleman::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

// Needs a target: the callers make sure of m_pBlanco before asking. Being near is not enough, a
// line to the target is required too.
bool AUDistraerAleman::AlAlcance() const {
  return EstaCercaYConLinea(m_pBicho, m_pBlanco, m_pUsuario->GetFlagsMovimiento(false), ALCANCE2);
}

bool AUDistraerAleman::DeFrente() const { return EstaEnAnguloDeVision(m_pBicho, m_pBlanco, SEMIANGULO_FRENTE); }

// Asked on each tick of the approach and the turn, since the target can die or stop being
// distractible after the order was taken.
bool AUDistraerAleman::BlancoSigue() const {
  return m_pBlanco && !(m_pBlanco->m_uFlagsBicho & FL_BICHO_MUERTO) && (m_pBlanco->m_uFlagsCursor & FL_CUR_DISTRAIBLE);
}

void AUDistraerAleman::Niega() {
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  Para(PARA_FIN);
}

bool AUDistraerAleman::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_DISTRAE_A_BICHO:
      Distrae(pOrden);
      return true;
    case V_ORDENA_MIRAR:
      Ordena(pOrden, ORDENAR_QUE_MIRE);
      return true;
    case V_ORDENA_IR_A_PUNTO:
      Ordena(pOrden, ORDENAR_QUE_VAYA);
      return true;
    case V_VETE_A_PUNTO_DISTRAYENDO:
      VeAPunto(pOrden);
      return true;
    case V_DEJA_DE_DISTRAER:
      DejaDeDistraer();
      return true;
    case V_DEJA_DE_IR:
      Frena();
      return true;
    default:
      return false;
  }
}

void AUDistraerAleman::Distrae(const TOrdenUsuario* pOrden) {
  m_pBlanco = static_cast<CBicho*>(pOrden->u.pBicho);
  m_iDistraccion = DISTRAER;
  if (!m_pBlanco) return Niega();
  if (!(m_pBlanco->m_uFlagsCursor & FL_CUR_DISTRAIBLE)) {
    Para(PARA_FIN);
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    return;
  }
  // Subtype 1 of the order asks for running. False from Aborda means that no walk could be
  // started.
  if (!Aborda(true, pOrden->iSubtipo == 1)) Niega();
}

void AUDistraerAleman::Ordena(const TOrdenUsuario* pOrden, int32_t iDistraccion) {
  // Look and go orders name no unit: they act on the one a delivered distraction left in
  // m_pUsuario. Without it, or with a point that has no sector, the order is refused.
  m_pBlanco = m_pUsuario->GetDistraido();
  m_iDistraccion = iDistraccion;
  if (!m_pBlanco || !(m_pBlanco->m_uFlagsCursor & FL_CUR_DISTRAIBLE) || !pOrden->u.pos.pSector) return Niega();
  m_Pos = pOrden->u.pos;
  if (!Aborda(iDistraccion == ORDENAR_QUE_MIRE, pOrden->iSubtipo == 1)) Niega();
}

// Picks the shortest way to delivery: in range and facing, it delivers within this call; in range
// only, it turns first; otherwise it walks up. The start sound is given for a turn in any case,
// but for a walk only when the caller wants it, which the order to go to a point does not.
bool AUDistraerAleman::Aborda(bool bVozAlAcercarse, bool bCorrer) {
  if (AlAlcance()) {
    if (DeFrente()) {
      // Entrega ends in Para, so m_pBlanco is null afterwards and must not be used again in this
      // call.
      Entrega();
      return true;
    }
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
    m_pUsuario->GiraHaciaPos(m_pBlanco->m_Pos.vPos);
    m_iEstado = GIRANDO_PARA_DISTRAER;
    return true;
  }
  // Nonzero means the walk was refused; the state is changed only after it has been accepted.
  if (m_pUsuario->VeABicho(m_pBlanco, kManejoTrato, bCorrer) != 0) return false;
  m_iEstado = YENDO_A_DISTRAER;
  if (bVozAlAcercarse) TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  return true;
}

void AUDistraerAleman::VeAPunto(const TOrdenUsuario* pOrden) {
  TDescriptorPos destino = pOrden->u.pos;
  if (!destino.pSector) return Niega();
  // A point in a sector this member cannot use is moved to a valid position found from it. The
  // copy takes the correction and the order keeps its own point.
  if (!SectorValidoParaBicho(destino.pSector, m_pBicho) &&
      !BuscaPosicionValida(pOrden->u.pos.vPos, pOrden->u.pos.pSector, m_pBicho, &destino.pSector, &destino.vPos))
    return Niega();
  if (m_pUsuario->VeAPunto(destino.vPos, destino.pSector, pOrden->iSubtipo == 1) != 0) return Niega();
  // For this one commando, walking off to a point lets go of the distracted unit; the others keep
  // it. It comes after the walk has been accepted, so a refused order changes nothing.
  if (m_pUsuario->GetDistraido() && GetIndiceComando(m_pBicho) == kIndiceEspia) m_pUsuario->SetDistraido(nullptr);
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_iEstado = YENDO_A_PUNTO;
}

// Letting go takes SetDistraido(nullptr), because Para alone keeps the distracted unit. The sound
// is given only when there was one to let go.
void AUDistraerAleman::DejaDeDistraer() {
  if (m_pUsuario->GetDistraido()) {
    TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
    m_pUsuario->SetDistraido(nullptr);
  }
  Para(PARA_FIN);
}

void AUDistraerAleman::Frena() {
  if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) return Para(PARA_FIN);
  // A turn in place is not braked: the order is taken, but the turn goes on to its delivery.
  if (m_iEstado != YENDO_A_DISTRAER && m_iEstado != YENDO_A_PUNTO) return;
  m_pUsuario->FrenaMovimiento();
  m_iEstado = m_iEstado == YENDO_A_DISTRAER ? FRENANDO_ACERCANDOSE : FRENANDO_A_PUNTO;
}

void AUDistraerAleman::Entrega() {
  switch (m_iDistraccion) {
    case DISTRAER:
      m_pBlanco->RecibeMensaje(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(m_pBicho));
      // Remembered for the look and go orders, which would otherwise have no unit to act on.
      m_pUsuario->SetDistraido(m_pBlanco);
      break;
    case ORDENAR_QUE_MIRE:
      // The point travels by address. The Para that follows clears the target and the state but
      // leaves m_Pos as it is.
      m_pBlanco->RecibeMensaje(MSG_MIRA_HACIA_ALLI, reinterpret_cast<intptr_t>(&m_Pos));
      break;
    case ORDENAR_QUE_VAYA:
      m_pBlanco->RecibeMensaje(MSG_TE_MANDO_A_PUNTO, reinterpret_cast<intptr_t>(&m_Pos));
      break;
    default:
      break;
  }
  Para(PARA_FIN);
}

void AUDistraerAleman::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case YENDO_A_DISTRAER:
      if (!BlancoSigue()) return Para(PARA_FIN);
      // Being in range with a clear line is enough, so the walk is cut short as soon as that
      // holds. A walk that has run its course counts as arrival even if the range test still
      // fails.
      if (AlAlcance() || e == GestorMovimiento::CUMPLIDO) {
        m_pUsuario->ParaMovimiento();
        if (DeFrente()) return Entrega();
        m_pUsuario->GiraHaciaPos(m_pBlanco->m_Pos.vPos);
        m_iEstado = GIRANDO_PARA_DISTRAER;
      } else if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case GIRANDO_PARA_DISTRAER:
      if (!BlancoSigue()) return Para(PARA_FIN);
      // The end of the turn is taken as facing the target; neither angle nor range is measured
      // again.
      if (e == GestorMovimiento::CUMPLIDO) Entrega();
      else if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    case YENDO_A_PUNTO:
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    case FRENANDO_ACERCANDOSE:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    case FRENANDO_A_PUNTO:
      if (e != GestorMovimiento::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

bool AUDistraerAleman::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // Either message ends the action whatever its state; the rest are left to the base class.
  if (iMensaje != MSG_NO_ME_DISTRAIGAS && iMensaje != MSG_HAS_SIDO_DESCUBIERTO_ESPIA)
    return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  Para(PARA_FIN);
  return true;
}

// Leaves the distracted unit in m_pUsuario alone: Entrega calls this right after storing it, and
// later look and go orders depend on it. The kind of distraction also stays, as each order that
// uses it sets it first.
void AUDistraerAleman::Para(int32_t /*iModo*/) {
  if (m_pUsuario) m_pUsuario->ParaMovimiento();
  m_pBlanco = nullptr;
  m_iEstado = INACTIVA;
}

void AUDistraerAleman::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pUsuario) return;
  if (m_pUsuario->m_uFlagsUsuario & FL_DISFRAZADO) PonBitOrden(pInfo, BIT_DISFRAZADO);
  if (m_pUsuario->m_uFlagsUsuario & FL_VESTIDOTAMSIRA) PonBitOrden(pInfo, BIT_VESTIDO);
}

void AUDistraerAleman::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static constexpr const char* kEstados[] = {"INACTIVA",      "YENDO_A_DISTRAER", "GIRANDO_PARA_DISTRAER",
                                             "YENDO_A_PUNTO", "FRENANDO",         "FRENANDO"};
  static constexpr const char* kDistracciones[] = {"DISTRAER", "ORDENAR QUE MIRE", "ORDENAR QUE VAYA", "NADA"};
  std::string s = std::string("Estado: ") + NombreEstado(kEstados, NUM_ESTADOS, m_iEstado) + "\n" +
                  "Distracci\xF3n: " + NombreEstado(kDistracciones, NUM_DISTRACCIONES, m_iDistraccion) + "\n";
  if (EstaActiva() && m_pBlanco) s += std::string("Bicho a distraer: ") + m_pBlanco->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_DISTRAER_ALEMAN", s.c_str());
}

int32_t AUDistraerAleman::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaCampo(p, bGraba, &m_iDistraccion, 4) == 0 &&
                     GrabaCargaBicho(bGraba, &m_pBlanco, p) == 0 && GrabaCargaCampo(p, bGraba, &m_bReservado, 1) == 0 &&
                     GrabaCargaPosicion(bGraba, &m_Pos, p) == 0;
  // From YENDO_A_PUNTO upwards a target may be missing: a walk to a point has none, and Run does
  // not use it while braking. The approach and the turn both need it, so a load without one is
  // refused.
  const bool bEstadoBien = m_iEstado >= INACTIVA && m_iEstado < NUM_ESTADOS && m_iDistraccion >= DISTRAER &&
                           m_iDistraccion < NUM_DISTRACCIONES && m_bReservado == 0 &&
                           (m_iEstado == INACTIVA || m_iEstado >= YENDO_A_PUNTO || m_pBlanco);
  if (bBien && (bGraba || bEstadoBien)) return 0;
  if (bBien) GLOG("ERR: AUDistraerAleman: estado %d o distraccion %d desconocidos, o sin bicho\n", m_iEstado, m_iDistraccion);
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

// ---- Drink ----

int32_t AUEmborrachar::TragosDe(const CBicho* p) {
  // -1 stands for something that is not a bottle, 0 for an empty one, so a test for more than 0
  // finds a bottle that can still be drunk from. A bottle's special info is read as a plain count.
  if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_BOTELLA || !p->m_pInfoEspecial) return -1;
  return *static_cast<const int32_t*>(p->m_pInfoEspecial);
}

void AUEmborrachar::Limpia() {
  m_iEstado = INACTIVA;
  m_pBlanco = nullptr;
  CAcUsuario::Limpia();
}

// Covers both sides of the deal: the target must be alive and not bound and gagged, and the member
// must still carry a bottle.
bool AUEmborrachar::BlancoValido() const {
  return m_pBlanco && !m_pBlanco->EstaMuerto() && !(m_pBlanco->m_uFlagsVisibilidad[0] & FV_ATADO_Y_AMORDAZADO) &&
         m_pBicho->ContieneTipo(INFO_ESPECIAL_BOTELLA);
}

bool AUEmborrachar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_EMBORRACHA_BICHO:
      // A new order can replace a walk, but once the member is standing up or braking it is
      // swallowed and the current step goes on.
      if (m_iEstado == INACTIVA || m_iEstado == YENDO_A_EMBORRACHAR) Empieza(pOrden);
      return true;
    case V_DEJA_DE_EMBORRACHAR:
      Para(PARA_FIN);
      return true;
    case V_DEJA_DE_IR:
      if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) {
        Para(PARA_FIN);
      } else if (m_iEstado == YENDO_A_EMBORRACHAR) {
        m_pUsuario->FrenaMovimiento();
        m_iEstado = FRENANDO;
      }
      return true;
    default:
      return false;
  }
}

void AUEmborrachar::Empieza(const TOrdenUsuario* pOrden) {
  m_pBlanco = static_cast<CBicho*>(pOrden->u.pBicho);
  if (!BlancoValido()) {
    Para(PARA_FIN);
    return;
  }
  // The bottle is marked as in use for the whole action. Para takes the mark off again, so leaving
  // the action from here on has to go through it.
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_BOTELLA, true);
  m_pUsuario->SetActuando(true);
  if (m_pUsuario->VeABicho(m_pBlanco, kManejoTrato, pOrden->iSubtipo == 1) != 0) {
    Para(PARA_FIN);
    return;
  }
  m_iEstado = YENDO_A_EMBORRACHAR;
}

void AUEmborrachar::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case YENDO_A_EMBORRACHAR:
      // On the way only the target's death or a failed walk ends the action; the full check, with
      // the bottle and the bonds, waits until arrival.
      if (!m_pBlanco || (m_pBlanco->m_uFlagsBicho & FL_BICHO_MUERTO) || e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        if (!BlancoValido()) {
          Para(PARA_FIN);
        } else if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
          // The drink is given standing, so a crouched member gets up first. That takes time,
          // which is why the next state checks the target and the bottle once more before DaTrago.
          m_pUsuario->CambiaPostura(EL_NORMAL);
          m_iEstado = LEVANTANDOSE_PARA_EMBORRACHAR;
        } else {
          DaTrago();
          Para(PARA_FIN);
        }
      }
      return;
    case LEVANTANDOSE_PARA_EMBORRACHAR:
      if (e != GestorMovimiento::CUMPLIDO) return;
      if (BlancoValido()) DaTrago();
      Para(PARA_FIN);
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUEmborrachar::DaTrago() {
  if (!m_pBicho->m_pContenedor) return;
  CBicho* pBotella = nullptr;
  const CLista<TEntradaContenedor*>& l = m_pBicho->m_pContenedor->GetLista();
  // Stops at the first bottle with something left; empty ones and other items are passed over.
  for (auto* n = l.Primero(); n && !pBotella; n = l.Siguiente(n))
    if (TragosDe(n->m_Elemento->pBicho) > 0) pBotella = n->m_Elemento->pBicho;
  if (!pBotella) return;
  // A reference into the bottle's own data, so the sip is taken from the bottle itself and not
  // from a copy.
  int32_t& iTragos = *static_cast<int32_t*>(pBotella->m_pInfoEspecial);
  --iTragos;
  m_pBlanco->RecibeMensaje(MSG_TOMATE_UN_TRAGO, 0);
  // With 2 sips the count drops to 1 and the bottle stays. With 1 it drops to 0, and the empty
  // bottle goes on to leave the container and the world.
  if (iTragos > 0) return;
  // The in-use mark would keep the container from letting it go.
  m_pBicho->m_pContenedor->Marca(pBotella, false);
  m_pBicho->SacaDeContenedor(pBotella);
  pBotella->SetVisible(false);
  if (g_pMundo) g_pMundo->SacaBicho(pBotella);
}

void AUEmborrachar::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_iEstado = INACTIVA;
  m_pBlanco = nullptr;
  // Also reached when the order was refused before the mark was set, and after the last sip, when
  // the bottle may be gone.
  if (m_pBicho) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_BOTELLA, false);
}

void AUEmborrachar::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho || !m_pBicho->ContieneTipo(INFO_ESPECIAL_BOTELLA)) return;
  PonBitOrden(pInfo, BIT_BOTELLA);
  pInfo->m_iTragosBotella = 0;
  const CLista<TEntradaContenedor*>& l = m_pBicho->m_pContenedor->GetLista();
  // Shows the count of the first bottle that is not empty, the one DaTrago would take from.
  // Contents giving -1, 0 and 3 are read as 0, 0 and 3: the zeros keep the loop going and the 3
  // ends it.
  for (auto* n = l.Primero(); n && !pInfo->m_iTragosBotella; n = l.Siguiente(n))
    pInfo->m_iTragosBotella = std::max(0, TragosDe(n->m_Elemento->pBicho));
}

void AUEmborrachar::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static constexpr const char* kNombres[] = {"INACTIVA", "YENDO_A_EMBORRACHAR", "LEVANTANDOSE_PARA_EMBORRACHAR"};
  std::string s = std::string("Estado: ") + NombreEstado(kNombres, 3, m_iEstado) + "\n";
  if (m_pBlanco) s += std::string("Bicho a emborrachar: ") + m_pBlanco->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_EMBORRACHAR", s.c_str());
}

int32_t AUEmborrachar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = INACTIVA, m_pBlanco = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // A refused load may leave half-read fields behind, so they are reset and the action is marked
  // as not initialised.
  if (GrabaCargaEstadoYBlanco(bGraba, p, m_iEstado, m_pBlanco, NUM_ESTADOS, "AUEmborrachar") == 0) return 0;
  m_iEstado = INACTIVA;
  m_pBlanco = nullptr;
  m_bInicializado = 0;
  return 1;
}

// ---- Examine ----

void AUExaminar::Limpia() {
  m_iEstado = INACTIVA;
  m_pBlanco = nullptr;
  CAcUsuario::Limpia();
}

bool AUExaminar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_EXAMINA_BICHO:
      Empieza(pOrden);
      return true;
    case V_DEJA_DE_EXAMINAR:
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

void AUExaminar::Empieza(const TOrdenUsuario* pOrden) {
  // Held in a local until the walk is accepted: on a refusal, Para still sees the earlier target
  // and can take the mark off it.
  auto* pBlanco = static_cast<CBicho*>(pOrden->u.pBicho);
  const bool bExaminable = pBlanco && (pBlanco->m_uFlagsCursor & FL_CUR_EXAMINABLE);
  if (!bExaminable || m_pUsuario->VeABicho(pBlanco, kManejoTrato, pOrden->iSubtipo == 1) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_pBlanco = pBlanco;
  m_iEstado = ACERCANDOSE;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

void AUExaminar::Run() {
  CAcUsuario::Run();
  // Only the approach needs polling. An open examination lasts until an order or another caller
  // reaches Para.
  if (m_iEstado != ACERCANDOSE || !m_pBlanco || !(m_pBlanco->m_uFlagsCursor & FL_CUR_EXAMINABLE)) return;
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  // The mark works as a lock on the target: found during the approach, it is taken to mean that an
  // examination is already open, and this one gives up on the way or on arrival.
  const bool bOtroExamina = (m_pBlanco->m_uFlagsBicho & FL_ESTAN_EXAMINANDOLO) != 0;
  if (e == GestorMovimiento::EJECUTANDO) {
    if (bOtroExamina) Para(PARA_FIN);
  } else if (e == GestorMovimiento::CUMPLIDO && !bOtroExamina) {
    Examina();
  } else if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) {
    Para(PARA_FIN);
  }
}

void AUExaminar::Examina() {
  // Mark and state are set before the interface is looked for, so the examination holds even if
  // there is no interface, it does not control this member, or it will not open. Para is what
  // removes the mark.
  m_pBlanco->m_uFlagsBicho |= FL_ESTAN_EXAMINANDOLO;
  m_iEstado = EXAMINADO;
  ISupraInterfaz* pSupra = g_pJuego ? g_pJuego->GetSupraInterfaz() : nullptr;
  if (!pSupra || !pSupra->ControlaBicho(m_pBicho)) return;
  if (pSupra->Abre(m_pBicho, false, false) != 0) return;
  pSupra->AbrePareja(m_pBlanco);
  // The member comes first and the target second; the count passed to CreaRetratos must match this
  // array.
  IBicho* const aMostrados[] = {m_pBicho, m_pBlanco};
  pSupra->CreaRetratos(aMostrados, 2, 0);
  pSupra->PasaAInventario();
}

void AUExaminar::Para(int32_t iModo) {
  if (iModo != PARA_IMPACTO && m_pUsuario) m_pUsuario->ParaMovimiento();
  // The mark is removed only from EXAMINADO, since one seen during an approach may belong to
  // somebody else. It has to happen before the state and the target are cleared below.
  if (m_iEstado == EXAMINADO && m_pBlanco) m_pBlanco->m_uFlagsBicho &= ~FL_ESTAN_EXAMINANDOLO;
  m_iEstado = INACTIVA;
  m_pBlanco = nullptr;
}

void AUExaminar::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const char* szEstado = m_iEstado == INACTIVA ? "INACTIVA" : m_iEstado == EXAMINADO ? "EXAMINADO" : "DESCONOCIDO";
  std::string s = std::string("Estado: ") + szEstado + "\n";
  if (EstaActiva() && m_pBlanco) s += std::string("Bicho a examinar: ") + m_pBlanco->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_EXAMINAR", s.c_str());
}

int32_t AUExaminar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = INACTIVA, m_pBlanco = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaEstadoYBlanco(bGraba, p, m_iEstado, m_pBlanco, NUM_ESTADOS, "AUExaminar") == 0) return 0;
  m_iEstado = INACTIVA;
  m_pBlanco = nullptr;
  m_bInicializado = 0;
  return 1;
}
