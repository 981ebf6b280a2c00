/*
 * Leads the squad member to a unit, turns it to face the unit and holds the unit under
 * questioning. Empieza starts the walk, Run advances walk and turn by the movement state, and the
 * hold then lasts with no work per tick until an order or another caller reaches Para. The
 * question takes its own path: Pregunta asks the unit recorded in m_pUsuario, a yes raises the
 * event, and the trigger message sets m_bRespondida. Liga must follow Init, since it subscribes to
 * the question that Init reads.
 */
#include "Juego/Manejables/AUInterrogar.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoInterrogar = 2;

IIntendencia* Intendencia() { return g_pMundo ? g_pMundo->m_pIntendencia : nullptr; }

const char* NombreEstadoInterrogar(int32_t i) {
  switch (i) {
    case AUInterrogar::INACTIVA: return "INACTIVA";
    case AUInterrogar::YENDO_A_INTERROGAR: return "YENDO_A_INTERROGAR";
    case AUInterrogar::GIRANDO_PARA_INTERROGAR: return "GIRANDO_PARA_INTERROGAR";
    case AUInterrogar::FRENANDO: return "YENDO_A_PUNTO";
    default: return "DESCONOCIDO";
  }
}

}  // namespace

int32_t AUInterrogar::Init(const CMsb* pNodo) {
  m_iEstado = NUEVA;
  m_pBlanco = nullptr;
  m_bRespondida = 0;
  char sz[5] = {};
  if (pNodo) pNodo->GetStringDef("PREGUNTA", sz, 5, "");
  m_iPregunta = 0;
  // Packs the text from the top byte down: "SI" becomes 0x53490000, and a text with no characters
  // leaves 0, which Liga takes as no question. The cast to uint8_t keeps characters above 127 from
  // spreading sign bits over the others.
  for (int i = 0; i < 4 && sz[i]; ++i) m_iPregunta |= int32_t(uint32_t(uint8_t(sz[i])) << (24 - 8 * i));
  return CAcUsuario::Init(pNodo);
}

int32_t AUInterrogar::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  m_iEstado = INACTIVA;
  m_pBlanco = nullptr;
  m_bRespondida = 0;
  const int32_t r = CAcUsuario::Liga(pBicho, pUsuario);
  if (r == 0 && m_iPregunta && Intendencia()) Intendencia()->SuscribeAEvento(m_iPregunta, pBicho);
  return r;
}

// The flag differs by phase: the walk asks for FL_CUR_INTERROGABLE, the turn for
// FL_CUR_DISTRAIBLE. A dead unit fails in both.
bool AUInterrogar::BlancoValido(uint32_t uFlagCursor) const {
  return m_pBlanco && !(m_pBlanco->m_uFlagsBicho & FL_BICHO_MUERTO) && (m_pBlanco->m_uFlagsCursor & uFlagCursor);
}

bool AUInterrogar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_INTERROGA_A_BICHO:
      Empieza(pOrden);
      return true;
    case V_PREGUNTA_A_BICHO:
      Pregunta();
      return true;
    case V_DEJA_DE_INTERROGAR:
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return true;
    case V_DEJA_DE_IR:
      // An upright member brakes only while walking; in the turn or the hold the order is accepted
      // without effect. In another posture everything ends at once. A null m_pGEL counts as
      // upright.
      if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() != EL_NORMAL) {
        Para(PARA_FIN);
      } else if (m_iEstado == YENDO_A_INTERROGAR) {
        m_pUsuario->FrenaMovimiento();
        m_iEstado = FRENANDO;
      }
      return true;
    default:
      return false;
  }
}

void AUInterrogar::Empieza(const TOrdenUsuario* pOrden) {
  m_pBlanco = static_cast<CBicho*>(pOrden->u.pBicho);
  // The tests run in order, so VeABicho is called only for a unit marked interrogable; a nonzero
  // result from it refuses the order.
  if (!m_pBlanco || !(m_pBlanco->m_uFlagsCursor & FL_CUR_INTERROGABLE) ||
      m_pUsuario->VeABicho(m_pBlanco, kManejoInterrogar, pOrden->iSubtipo == 1) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_iEstado = YENDO_A_INTERROGAR;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

// Only a unit under questioning is asked; during the approach nobody is.
void AUInterrogar::Pregunta() {
  CBicho* pInterrogado = m_pUsuario->GetInterrogado();
  if (!pInterrogado) return;
  // The record lives on this stack frame, so the answer has to be written during RecibeMensaje.
  // bRespuesta starts at 0: a unit that doesn't answer counts as a no.
  TPreguntaBicho p{m_pBicho, m_iPregunta, 0};
  pInterrogado->RecibeMensaje(MSG_PREGUNTA_DE_BICHO, reinterpret_cast<intptr_t>(&p));
  if (p.bRespuesta == 1 && Intendencia()) Intendencia()->LanzaEvento(m_iPregunta);
}

bool AUInterrogar::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_TRIGGER) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  // Triggers are consumed whether or not they match. The mark stays until Init, Liga or a load
  // resets it.
  if (int32_t(iParam) == m_iPregunta) m_bRespondida = 1;
  return true;
}

void AUInterrogar::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case YENDO_A_INTERROGAR:
      if (!BlancoValido(FL_CUR_INTERROGABLE) || e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        m_pUsuario->ParaMovimiento();
        m_pUsuario->GiraHaciaPos(m_pBlanco->m_Pos.vPos);
        m_iEstado = GIRANDO_PARA_INTERROGAR;
      }
      return;
    case GIRANDO_PARA_INTERROGAR:
      if (!BlancoValido(FL_CUR_DISTRAIBLE) || e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        // The unit is told and recorded before the state changes; Para undoes both steps only from
        // INTERROGANDO.
        m_pBlanco->RecibeMensaje(MSG_TE_EMPIEZO_A_INTERROGAR, reinterpret_cast<intptr_t>(m_pBicho));
        m_pUsuario->SetInterrogado(m_pBlanco);
        m_iEstado = INTERROGANDO;
      }
      return;
    case FRENANDO:
      if (e != GestorMovimiento::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// m_iEstado and m_pBlanco are still needed to release the unit, so they are reset after the
// message. The mode makes no difference here.
void AUInterrogar::Para(int32_t /*iModo*/) {
  if (m_iEstado == INTERROGANDO) {
    if (m_pBlanco) m_pBlanco->RecibeMensaje(MSG_TE_DEJO_DE_INTERROGAR, reinterpret_cast<intptr_t>(m_pBicho));
    if (m_pUsuario) m_pUsuario->SetInterrogado(nullptr);
  }
  m_pBlanco = nullptr;
  if (m_pUsuario) m_pUsuario->ParaMovimiento();
  m_iEstado = INACTIVA;
}

void AUInterrogar::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo) return;
  if (m_iEstado == INTERROGANDO) pInfo->m_uEstado |= FLAG_INTERROGANDO;
  // Raised in idle states too, until the question's event has arrived.
  if (!m_bRespondida) pInfo->m_uFlags2 |= FLAG2_SIN_RESPUESTA;
}

void AUInterrogar::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = std::string("Estado: ") + NombreEstadoInterrogar(m_iEstado) + "\n";
  if (m_iEstado != INACTIVA && m_pBlanco) s += std::string("Bicho a interrogar: ") + m_pBlanco->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_INTERROGAR", s.c_str());
}

int32_t AUInterrogar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = NUEVA, m_pBlanco = nullptr, m_iPregunta = 0, m_bRespondida = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaCampo(p, bGraba, &m_iPregunta, 4) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bRespondida, 1) == 0 && GrabaCargaBicho(bGraba, &m_pBlanco, p) == 0;
  // TEstado has no 5, so the range test excludes it by hand. States above INACTIVA also need a
  // unit: a saved walk whose unit is missing is refused.
  const bool bEstadoValido = m_iEstado >= NUEVA && m_iEstado <= FRENANDO && m_iEstado != 5;
  const bool bEstadoBien = bEstadoValido && m_bRespondida <= 1 && (m_iEstado <= INACTIVA || m_pBlanco);
  if (bBien && (bGraba || bEstadoBien)) return 0;
  if (bBien) GLOG("ERR: AUInterrogar: estado %d desconocido o sin bicho a interrogar\n", m_iEstado);
  m_iEstado = INACTIVA;
  m_pBlanco = nullptr;
  m_bInicializado = 0;
  return 1;
}
