/*
 * Runs a fence-cutting order as a small state machine: Empieza sends the unit to one of two
 * points, Run turns it toward the fence and starts the sequence, and Usa watches that sequence
 * until the cut is done. Each walking or turning state waits for the movement manager to report
 * the request made on entering it. Run ends through Para, which releases the unit and drops the
 * fence pointer. Usa and Para share m_bCortada so that one run sends the cut message once.
 */
#include "Juego/Manejables/AUUsarTenazas.h"

#include <iterator>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

using GM = GestorMovimiento;

constexpr const char* kNombresTenazas[] = {"INACTIVA", "YENDO_A_PUNTO", nullptr, "USANDO_TENAZAS", "FRENANDO"};

// The two global lookups run once, on the first call, and their results are kept in statics shared
// by all units.
int32_t SecuenciaCizallas(bool bEnTierra) {
  static const int32_t s = FindGlobalSequence("USAR_CIZALLAS", false);
  static const int32_t sTierra = FindGlobalSequence("USAR_CIZALLAS_EN_TIERRA", false);
  return bEnTierra ? sTierra : s;
}

}  // namespace

int32_t AUUsarTenazas::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_pAlambrada = nullptr;
  m_bCortada = 0;
  return CAcUsuario::Init(pNodo);
}

bool AUUsarTenazas::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_CORTA_ALAMBRADA:
      // A new cut order may replace the fence while the unit still walks; in any later state it is
      // reported as handled but changes nothing.
      if (m_uEstado == INACTIVA || m_uEstado == YENDO_A_PUNTO)
        Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
      return true;
    case V_DEJA_DE_IR:
      Frena();
      return true;
    default:
      return false;
  }
}

void AUUsarTenazas::Frena() {
  const int32_t iLogico = EstadoLogicoDe(m_pBicho);
  // Only a normal walk is braked over several ticks. Any other case stops at once, and if the
  // cutter is already playing, Para completes the cut first.
  if (m_uEstado != YENDO_A_PUNTO || iLogico != EL_NORMAL) {
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->FrenaMovimiento();
  m_uEstado = FRENANDO;
}

void AUUsarTenazas::Empieza(CBicho* pAlambrada, bool bCorrer) {
  if (!pAlambrada) return;
  m_pUsuario->SetActuando(true);
  m_pAlambrada = pAlambrada;
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_TENAZAS, true);
  // A unit without the fence record has no handling points: refused like an unreachable fence.
  const TInfoAlambrada* pInfo = InfoAlambradaDe(pAlambrada);
  const TDescriptorPos puntos[2] = {pInfo ? pInfo->posA : TDescriptorPos{}, pInfo ? pInfo->posB : TDescriptorPos{}};
  // A negative result means no point could be taken. Without a record the call is skipped, so the
  // two empty points above are not walked to.
  if (!pInfo || m_pUsuario->VeAlMejorPunto(puntos, bCorrer) < 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_uEstado = YENDO_A_PUNTO;
}

int32_t AUUsarTenazas::Secuencia() const { return SecuenciaCizallas(m_pBicho->m_eEstadoFisico == FST_AGACHADO); }

void AUUsarTenazas::Corta() {
  m_pAlambrada->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(m_pBicho));
  m_bCortada = 1;
}

// The cut lands at the time mark, or, without marks, as soon as the sequence is missing or over;
// the action ends with the sequence.
void AUUsarTenazas::Usa() {
  const int32_t iSecuencia = Secuencia();
  const bool bTiene = m_pBicho->Anim_TieneSecuencia(iSecuencia);
  // A missing sequence counts as finished; otherwise the action would wait for an animation that
  // cannot play.
  const bool bAcabada = !bTiene || m_pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::REPRODUCIENDO;
  if (!m_bCortada) {
    const bool bMarca = bTiene && m_pUsuario->TieneMarcasTiempo(iSecuencia);
    if (bMarca ? m_pUsuario->EnMarcaTiempo(iSecuencia) : bAcabada) Corta();
  }
  if (!m_bCortada || !bAcabada) return;
  m_pUsuario->ParaSecuencia();
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  Para(PARA_FIN);
}

void AUUsarTenazas::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  // States that still need the fence end when the pointer is gone; braking does not read it and
  // may finish.
  if (m_uEstado != INACTIVA && m_uEstado != FRENANDO && !m_pAlambrada) {
    Para(PARA_FIN);
    return;
  }
  switch (m_uEstado) {
    case YENDO_A_PUNTO:
    case GIRANDO:
      if (e == GM::FALLADO) Para(PARA_FIN);
      if (e != GM::CUMPLIDO) return;
      if (m_uEstado == YENDO_A_PUNTO) {
        m_pUsuario->GiraHaciaPos(m_pAlambrada->m_Pos.vPos);
        m_uEstado = GIRANDO;
        return;
      }
      m_pUsuario->LanzaSecuencia(Secuencia());
      m_uEstado = USANDO_TENAZAS;
      return;
    case USANDO_TENAZAS:
      Usa();
      return;
    case FRENANDO:
      if (e == GM::CUMPLIDO || e == GM::FALLADO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUUsarTenazas::Para(int32_t iModo) {
  if (m_pUsuario && iModo != PARA_IMPACTO) {
    m_pUsuario->ParaSecuencia();
    // The cut must be sent before the state and the fence pointer are cleared below. Stopped in
    // USANDO_TENAZAS with m_bCortada at 0, the sequence jumps to its end and Corta runs; with
    // PARA_IMPACTO this block is skipped and no cut is sent.
    if (!m_bCortada && m_uEstado == USANDO_TENAZAS && m_pAlambrada) {
      m_pUsuario->SaltaSecuenciaAlFinal(Secuencia());
      Corta();
    }
  }
  if (m_pBicho) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_TENAZAS, false);
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_uEstado = INACTIVA;
  m_pAlambrada = nullptr;
  m_bCortada = 0;
}

void AUUsarTenazas::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_TENAZAS)) PonBitOrden(pInfo, BIT_TENAZAS);
  PonBitOrden(pInfo, BIT_ALAMBRADA);
}

void AUUsarTenazas::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const bool bConNombre = m_uEstado >= 0 && m_uEstado < int32_t(std::size(kNombresTenazas)) && kNombresTenazas[m_uEstado];
  std::string s = std::string("Estado: ") + (bConNombre ? kNombresTenazas[m_uEstado] : "DESCONOCIDO") + "\n";
  if (m_uEstado != INACTIVA) s += std::string("Alambrada: ") + (m_pAlambrada ? m_pAlambrada->m_szToken : "") + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_TENAZAS", s.c_str());
}

int32_t AUUsarTenazas::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Loading starts from an idle action, so a base read that fails or leaves the action
  // uninitialised cannot keep an old fence.
  if (!bGraba) m_uEstado = INACTIVA, m_pAlambrada = nullptr, m_bCortada = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaBicho(bGraba, &m_pAlambrada, p) != 0 ||
      GrabaCargaCampo(p, bGraba, &m_bCortada, 1) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // A loaded state is accepted only with the fence it needs: state 3 with a null fence is refused,
  // because Usa would have nothing to cut, while state 4 passes without one.
  const bool bConAlambrada = m_uEstado == INACTIVA || m_uEstado == FRENANDO || m_pAlambrada;
  if (bGraba || (m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS && m_bCortada <= 1 && bConAlambrada)) return 0;
  GLOG("ERR: AUUsarTenazas: estado %d desconocido o sin alambrada\n", m_uEstado);
  m_uEstado = INACTIVA;
  m_pAlambrada = nullptr;
  m_bInicializado = 0;
  return 1;
}
