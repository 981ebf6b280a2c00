// A German script soldier stripped of his uniform, his weapons taken, and the messages that ask
// him what he does or make him let go of what he holds: the skull (a kill from outside), the
// bomb he is told to drop.
#include <cstdio>

#include "Base/Log.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr char ANI_DESNUDO[] = "desnudo.ani";
constexpr int32_t MAX_AVISADOS = 3;
constexpr size_t MIN_BICHO_AVISADO = 4;  // an empty token

}  // namespace

void CAlemanScript::LimpiaDesnudo() {
  m_lstAvisados.Vacia();
  m_PosDesnudo = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_iVecesAvisado = 0;
  // The sound is the world's: it goes with the world's own (nothing to remove here).
  m_bSonidoContinuo = 0;
  m_pSonidoContinuo = nullptr;
  m_bHuidaEnScript = 0;
}

void CAlemanScript::QuitaUniforme() {
  m_Esp.bDesnudo = 1;
  std::snprintf(m_Config.szAnimacion, sizeof m_Config.szAnimacion, "%s", ANI_DESNUDO);
  m_pBicho->Anim_CambiaAni(ANI_DESNUDO);
  m_pBicho->m_uFlagsBicho |= FL_DESNUDO;
  m_PosDesnudo = m_pBicho->m_Pos;
  m_lstAvisados.Vacia();
  m_iVecesAvisado = 0;
  m_pBicho->m_uFlagsVisibilidad[1] |= FV2_TIO_EN_PELOTAS;
}

void CAlemanScript::QuitaBicho(CBicho* pObjeto) {
  if (!pObjeto) return;
  if (pObjeto->m_eTipoInfoEspecial == INFO_ESPECIAL_TRAJE) return QuitaUniforme();
  if (!(pObjeto->m_uFlagsCogible & FC_ARMA)) return;
  m_pDisparador->RecibeMensaje(MSG_TE_QUITO_BICHO, pObjeto);
  m_Esp.bRevisarArmas = 1;
}

void CAlemanScript::RevisaArmas() {
  if (!m_Esp.bRevisarArmas) return;
  if (m_pDisparador->ConservaOSeleccionaMejorArma()) {
    m_Esp.bRevisarArmas = 0;
    m_pBicho->m_uFlagsBicho &= ~FL_DESARMADO;
  } else {
    m_pBicho->m_uFlagsBicho |= FL_DESARMADO;
  }
}

void CAlemanScript::AnotaAvisado(CBicho* pBicho) {
  if (pBicho && m_lstAvisados.Bloqueo() == 0) m_lstAvisados.Anade(pBicho);
}

void CAlemanScript::DesnudoSoltado() {
  if (!(m_pBicho->m_uFlagsBicho & FL_DESNUDO)) return;
  m_PosDesnudo = m_pBicho->m_Pos;
  m_lstAvisados.Vacia();
  m_iVecesAvisado = 0;
}

void CAlemanScript::DimeDondeTeDespelotaron(TDondeDesnudo& r) {
  if (!(m_pBicho->m_uFlagsBicho & FL_DESNUDO)) return;
  r.uEstado = TDondeDesnudo::PREGUNTADO;
  if (m_iVecesAvisado >= MAX_AVISADOS || m_lstAvisados.Busca(r.pPreguntador)) return;
  ++m_iVecesAvisado;
  AnotaAvisado(r.pPreguntador);
  r.uEstado |= TDondeDesnudo::CONTESTADO;
  r.Pos = m_PosDesnudo;
  r.iVeces = m_iVecesAvisado;
}

void CAlemanScript::Calavera() {
  if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->EnVentana()) {
    if (m_pBicho->m_pDummy && g_pMundo) g_pMundo->SacaDummy(m_pBicho->m_pDummy);
    if (m_pBicho->m_pVentanaMirada) m_pBicho->DejaDeMirarPorTransfer();
    m_pVigilador->SetCabezaLibre();
  }
  if (m_pBicho->TienePosPredef()) m_pBicho->Desenganchar();
  if (m_Estados.eGlobal == STG_INVASION && m_Estados.eInvasion == STV_INVADIENDO &&
      m_Estados.eSubInvasion == SSTV_INV_CORTANDO_ALAMBRADA && m_pAlambradaInvasion)
    m_pAlambradaInvasion->RecibeMensaje(MSG_VOY_A_CORTARTE, 0);
  if (m_Estados.eGlobal == STG_SCRIPT && m_Estados.eScript == STS_CORTANDO_ALAMBRADA &&
      m_Estados.eSubScript == SSTS_CAL_CORTANDO && m_pAlambrada)
    m_pAlambrada->RecibeMensaje(MSG_VOY_A_CORTARTE, 0);
  if (m_Estados.eGlobal == STG_INDEPENDIENTE && m_Estados.eIndep == STI_ATENDIENDO_TABACO && m_Tabaco.pTabaco)
    m_Tabaco.pTabaco->RecibeMensaje(MSG_DEJO_DE_IR_A_RECOGERTE, reinterpret_cast<intptr_t>(m_pBicho));
  QuitaEntidadMarca();
  // The perception reserves no predefined positions (its pending reactions are its own), so
  // nothing more is released here.
}

void CAlemanScript::SueltaBomba(CBicho* pObjeto) {
  if (!pObjeto) return;
  if (g_pMundo && (pObjeto->m_uFlagsListas & FL_LISTA_CHOC)) g_pMundo->SacaBichoDeListas(pObjeto, FL_LISTA_CHOC);
  m_pBicho->SacaDeContenedor(pObjeto);
  pObjeto->SetVisible(true);
}

// Whom he fires at, moving or in place; null outside those reactions.
const TTarget* CAlemanScript::TargetQueDispara() const {
  if (m_Estados.eGlobal != STG_INDEPENDIENTE) return nullptr;
  if (m_Estados.eIndep == STI_DISPARANDO) return &m_TargetDisparando;
  if (m_Estados.eIndep == STI_DISPARANDO_QUIETO) return &m_Target;
  return nullptr;
}

// What he is about: whom he fires at (2), or who hit him (3).
void CAlemanScript::QueHaces(TRespuestaQueHaces& r) const {
  r = TRespuestaQueHaces();
  if (m_Estados.eGlobal == STG_INDEPENDIENTE) {
    const TTarget* t = TargetQueDispara();
    if (!t) return;
    r.iRespuesta = 2;
    r.TargetBicho.SetBichoEnPos(t->m_pBicho, t->m_PosBicho);
    return;
  }
  if (!(m_uFlags & FA_GOLPEADO)) return;
  r.iRespuesta = 3;
  if (m_pOrigenGolpe)
    r.TargetBicho.SetBichoEnPos(m_pOrigenGolpe, m_PosOrigenGolpe);
  else
    r.TargetBicho = m_DummyGolpe;
}

void CAlemanScript::AQuienDisparas(TTarget& r) const {
  r.Limpia();
  if (const TTarget* t = TargetQueDispara()) r.SetBichoEnPos(t->m_pBicho, t->m_PosBicho);
}

// The told comrades' count, then each; a count past the bytes left refuses the record. A list
// being walked takes none of those read.
bool CAlemanScript::GrabaCargaAvisados(CCampoGrabacarga& c, CStreamGrabacarga* pStream) {
  const bool bGraba = c.Graba();
  int32_t n = m_lstAvisados.Num();
  c.I32(n);
  if (!c.Bien()) return false;
  if (!c.CuentaCabe(n, MIN_BICHO_AVISADO)) {
    GLOG("ERR: AlemanScript: %d elementos no caben en el registro ALES\n", n);
    return false;
  }
  if (bGraba) {
    for (auto* p = m_lstAvisados.Primero(); p; p = m_lstAvisados.Siguiente(p)) {
      CBicho* pBicho = p->m_Elemento;
      if (GrabaCargaBicho(1, &pBicho, pStream) != 0) return false;
    }
  } else {
    for (int32_t i = 0; i < n; ++i) {
      CBicho* pBicho = nullptr;
      if (GrabaCargaBicho(0, &pBicho, pStream) != 0) return false;
      if (m_lstAvisados.Bloqueo() == 0) m_lstAvisados.Anade(pBicho);
    }
  }
  if (GrabaCargaPosicion(bGraba ? 1 : 0, &m_PosDesnudo, pStream) != 0) return false;
  c.I32(m_iVecesAvisado);
  return c.Bien();
}
