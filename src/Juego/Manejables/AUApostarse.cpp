/*
 * Runs the watch as a state machine: an order changes posture, turns the unit or starts watching
 * at once, and Run moves on as the movement and the weapon handler report progress. While
 * watching, Vigila picks a target from what the unit's sight lists, fires through the handler and
 * turns the head with the Vigilador. The sight belongs to the unit, so its active flag is switched
 * on in Comienza and off in Para. A stop can leave the action active until the weapon is away, so
 * Run must still be called after it.
 */
#include "Juego/Manejables/AUApostarse.h"

#include <new>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/GestorDisparadorAliado.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/GrabaCarga.h"
#include "Base/Distancias.h"

namespace {

using GM = GestorMovimiento;
using GD = IGestorDisparadorAliado;
constexpr int32_t kModoFijaCabeza = 73;
constexpr float kToleranciaVision = 0.2f;

}  // namespace

AUApostarse::AUApostarse() = default;
AUApostarse::~AUApostarse() = default;

void AUApostarse::Limpia() {
  m_pVigilador.reset();
  m_uEstado = AP_INACTIVO;
  m_pObjetivo = nullptr;
  m_pDummyObjetivo = nullptr;
  CAcUsuario::Limpia();
}

// State and targets are reset before anything can fail, so a failed Init leaves the action idle.
// It returns 1 when the base fails or the nothrow allocation yields null.
int32_t AUApostarse::Init(const CMsb* pNodo) {
  m_uEstado = AP_INACTIVO;
  m_pObjetivo = nullptr;
  m_pDummyObjetivo = nullptr;
  if (CAcUsuario::Init(pNodo) != 0) return 1;
  m_pVigilador.reset(new (std::nothrow) Vigilador());
  if (!m_pVigilador) return 1;
  m_pVigilador->Init(pNodo ? pNodo->GetTagged("VIGILADOR") : nullptr);
  return 0;
}

int32_t AUApostarse::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  if (CAcUsuario::Liga(pBicho, pUsuario) != 0) return 1;
  // The Vigilador gets the movement manager only once it has accepted the unit.
  if (m_pVigilador && m_pVigilador->SetBicho(pBicho) == 0) m_pVigilador->SetGestorMovimiento(pUsuario->GetGestorMovimiento());
  ApagaVista();
  return 0;
}

int32_t AUApostarse::Desliga() {
  if (m_pVigilador) {
    m_pVigilador->QuitaBicho();
    m_pVigilador->QuitaGestorMovimiento();
  }
  return CAcUsuario::Desliga();
}

// Emptying the list as well as clearing the flag keeps EligeObjetivo from picking something seen
// during an earlier watch.
void AUApostarse::ApagaVista() {
  if (!m_pBicho || !m_pBicho->m_pVista) return;
  m_pBicho->m_pVista->m_uFlags &= ~Vista::FL_VISTA_ACTIVA;
  m_pBicho->m_pVista->VaciaVistos();
}

void AUApostarse::AnadeTiposEnemigos() {
  if (m_pBicho && m_pBicho->m_pVista) m_pBicho->m_pVista->m_auPuedeVer[0] |= TIPOS_ENEMIGOS;
}

// The kind the handler shows: the last one selected, which the watch takes up again.
int32_t AUApostarse::TipoArma() const {
  const GD* pArmas = m_pUsuario ? m_pUsuario->GetDisparador() : nullptr;
  return pArmas ? pArmas->GetArmaMostrada() : GD::ARMA_NINGUNA;
}

bool AUApostarse::PuedeApostarse() {
  GD* pArmas = m_pUsuario ? m_pUsuario->GetDisparador() : nullptr;
  const int32_t iTipo = TipoArma();
  // The pistol is tried only if the shown weapon cannot be recovered, as || stops at the first
  // success (0).
  const bool bListo = pArmas && (pArmas->RecuperaArmaMostrada() == 0 || pArmas->SeleccionaPistola() == 0);
  if (Vista* v = m_pBicho && m_pBicho->m_pVista ? m_pBicho->m_pVista : nullptr) {
    if (iTipo == GD::ARMA_BAZOOKA) {
      v->m_auPuedeVer[0] = TIPO_TANQUE;
      v->m_auPuedeVer[1] = 0;
    } else {
      // With a weapon ready the masks are rebuilt from zero, which drops the tank mask a bazooka
      // left; without one the enemy kinds are only added.
      if (bListo) v->m_auPuedeVer[0] = v->m_auPuedeVer[1] = 0;
      v->m_auPuedeVer[0] |= TIPOS_ENEMIGOS;
    }
  }
  return bListo;
}

void AUApostarse::Comienza(const TOrdenUsuario* pOrden) {
  if (m_pBicho && m_pBicho->m_pVista) m_pBicho->m_pVista->m_uFlags |= Vista::FL_VISTA_ACTIVA;
  if (g_pMundo && g_pMundo->m_pSeleccionVista) g_pMundo->m_pSeleccionVista->Fija(m_pBicho, 1);
  if (GD* pArmas = m_pUsuario->GetDisparador()) pArmas->RecuperaArmaMostrada();
  m_pUsuario->SetActuando(true);
  // The order goes last because it can be refused: Rechaza calls Para, which turns the sight and
  // the acting flag off, and the lines above would undo that if they ran later.
  AceptaOrdenEnCurso(pOrden);
}

void AUApostarse::Rechaza() {
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  Para(PARA_FIN);
}

// Draws at once in the posture, or changes to it first.
void AUApostarse::PonPostura(int32_t iPostura) {
  if (!PuedeApostarse()) return Rechaza();
  // Already in the posture, the weapon comes out now. Otherwise, say on an EL_AGACHADO order in
  // EL_NORMAL, the draw waits until Run sees the movement end.
  if (EstadoLogicoDe(m_pBicho) == iPostura) {
    if (GD* pArmas = m_pUsuario->GetDisparador()) pArmas->Desenfunda();
    m_uEstado = AP_VIGILANDO;
    return;
  }
  m_pUsuario->CambiaPostura(iPostura);
  m_uEstado = AP_CAMBIANDO_POSTURA;
}

void AUApostarse::VigilaEnVentana() {
  if (!PuedeApostarse()) return Rechaza();
  if (GD* pArmas = m_pUsuario->GetDisparador()) pArmas->Desenfunda();
  m_uEstado = AP_VIGILANDO;
}

// True means the verb is one this action handles, even when the watch was refused for lack of a
// weapon.
bool AUApostarse::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden || !m_pUsuario) return false;
  switch (pOrden->eVerbo) {
    case V_DEJA_DE_IR:
      Para(PARA_FIN);
      return true;
    case V_SET_AP_DEPIE:
      PonPostura(EL_NORMAL);
      return true;
    case V_SET_AP_TUMBADO:
      PonPostura(EL_AGACHADO);
      return true;
    case V_VIGILA_ZONA:
      // Turns without drawing, so after the turn Vigila fires only if the weapon is already out.
      m_pUsuario->GiraHaciaPos(pOrden->u.pos.vPos);
      m_uEstado = AP_GIRANDO;
      return true;
    case V_VIGILA_EN_VENTANA:
      VigilaEnVentana();
      return true;
    case V_VIGILA_COMO_ESTES: {
      if (m_pUsuario->GetInfo().m_uEstado & FLAG_EN_VENTANA) {
        VigilaEnVentana();
        return true;
      }
      const int32_t iPostura = EstadoLogicoDe(m_pBicho);
      // In other logical states the order is taken but changes nothing.
      if (iPostura == EL_NORMAL || iPostura == EL_AGACHADO) PonPostura(iPostura);
      return true;
    }
    default:
      return false;
  }
}

void AUApostarse::Run() {
  GD* pArmas = m_pUsuario->GetDisparador();
  switch (m_uEstado) {
    case AP_GIRANDO:
      if (m_pUsuario->GetEstadoMovimiento() != GM::EJECUTANDO) m_uEstado = AP_VIGILANDO;
      return;
    case AP_CAMBIANDO_POSTURA:
      if (m_pUsuario->GetEstadoMovimiento() == GM::EJECUTANDO) return;
      if (pArmas) pArmas->Desenfunda();
      m_uEstado = AP_VIGILANDO;
      return;
    case AP_VIGILANDO:
      Vigila();
      return;
    case AP_ENFUNDANDO:
      if (pArmas && pArmas->EstaDesenfundada()) return;
      if (pArmas) pArmas->Cancela();
      m_pUsuario->ParaSecuencia();
      m_uEstado = AP_INACTIVO;
      return;
    case AP_SIN_MUNICION:
      // The spent weapon is put away before the pistol is selected; with no pistol the watch ends.
      if (pArmas && pArmas->EstaDesenfundada()) return;
      if (!pArmas || pArmas->SeleccionaPistola() != 0) return Para(PARA_FIN);
      pArmas->Desenfunda();
      m_uEstado = AP_VIGILANDO;
      return;
    case AP_ESPERANDO_DISPARO:
      // A stop came during a shot: the holster is requested again on each Run until the handler
      // takes it.
      if (pArmas && pArmas->EnfundaCuandoPueda() == 0) m_uEstado = AP_ENFUNDANDO;
      return;
    case AP_INACTIVO:
      return;
    default:
      GLOG("Accion de apostarse en estado desconocido!\n");
      return;
  }
}

// Leaves at most one of the two pointers set. Both passes share fMejor, so a dummy must be
// strictly nearer: against a unit at 25, a dummy at 16 replaces it and one at 25 does not.
void AUApostarse::EligeObjetivo() {
  m_pObjetivo = nullptr;
  m_pDummyObjetivo = nullptr;
  const Vista* v = m_pBicho->m_pVista;
  if (!v) return;
  const TVector3& yo = m_pBicho->m_Pos.vPos;
  float fMejor = 0;
  for (int32_t i = 0; i < v->GetNumBichosVistos(); ++i) {
    auto* p = dynamic_cast<CBicho*>(v->GetBichoVisto(i));
    if (!p) continue;
    const float d = Distancia2(yo, p->m_Pos.vPos);
    // Without a target yet fMejor is 0 and means nothing, so the first candidate is taken without
    // comparing.
    if (!m_pObjetivo || d < fMejor) m_pObjetivo = p, fMejor = d;
  }
  if (TipoArma() == GD::ARMA_BAZOOKA) return;
  for (int32_t i = 0; i < v->GetNumDummiesVistos(); ++i) {
    CDummy* p = v->GetDummyVisto(i);
    if (!p) continue;
    const float d = Distancia2(yo, p->m_Pos.vPos);
    if ((!m_pObjetivo && !m_pDummyObjetivo) || d < fMejor) m_pDummyObjetivo = p, m_pObjetivo = nullptr, fMejor = d;
  }
}

void AUApostarse::Vigila() {
  if (m_pVigilador) m_pVigilador->Run();
  EligeObjetivo();
  GD* pArmas = m_pUsuario->GetDisparador();
  if (!pArmas) return;
  if (!pArmas->ArmaDisponible()) {
    // If the handler does not take the holster, the state stays AP_VIGILANDO and the next Run
    // tries again.
    if (pArmas->EnfundaCuandoPueda() == 0) m_uEstado = AP_SIN_MUNICION;
    return;
  }
  const bool bPuedeDisparar = pArmas->GetEstado() != GD::ORDEN_EJECUTANDO && pArmas->EstaDesenfundada();
  if (m_pObjetivo) {
    if (bPuedeDisparar) pArmas->DisparaABicho(m_pObjetivo);
    // The head is directed only at a target outside the angle of vision.
    if (m_pVigilador && !EstaEnAnguloDeVision(m_pBicho, m_pObjetivo, kToleranciaVision))
      m_pVigilador->FijaEnPunto(m_pObjetivo->m_Pos, kModoFijaCabeza);
  } else if (m_pDummyObjetivo) {
    if (bPuedeDisparar) pArmas->DisparaADummy(m_pDummyObjetivo);
    const TVector2 p = {m_pDummyObjetivo->m_Pos.vPos.x, m_pDummyObjetivo->m_Pos.vPos.y};
    if (m_pVigilador && !EstaEnAnguloDeVisionPunto(m_pBicho, p, kToleranciaVision))
      m_pVigilador->FijaEnPunto(m_pDummyObjetivo->m_Pos, kModoFijaCabeza);
  }
}

// A PARA_CORRIENDO stop, or a missing handler, ends the action at once. Otherwise it holsters, or
// waits in AP_ESPERANDO_DISPARO while the handler is executing an order, or cancels if neither
// applies. In the two waiting states EstaActiva stays true until Run finishes.
void AUApostarse::Para(int32_t iModo) {
  GD* pArmas = m_pUsuario ? m_pUsuario->GetDisparador() : nullptr;
  const auto Cancela = [&] {
    if (pArmas) pArmas->Cancela();
    if (m_pUsuario) m_pUsuario->ParaSecuencia();
    m_uEstado = AP_INACTIVO;
  };
  if (iModo == PARA_CORRIENDO || !pArmas) {
    Cancela();
  } else if (pArmas->EnfundaCuandoPueda() == 0) {
    m_uEstado = AP_ENFUNDANDO;
  } else if (pArmas->GetEstado() == GD::ORDEN_EJECUTANDO) {
    m_uEstado = AP_ESPERANDO_DISPARO;
  } else {
    Cancela();
  }
  ApagaVista();
  if (m_pUsuario) m_pUsuario->SetActuando(false);
  m_pObjetivo = nullptr;
  m_pDummyObjetivo = nullptr;
}

void AUApostarse::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo) return;
  pInfo->m_uFlags2 |= FLAG2_APOSTARSE;
  if (EstaActiva()) pInfo->m_uEstado |= FLAG_APOSTADO;
}

int32_t AUApostarse::PostCarga() {
  // Loading may have created a Vigilador that never went through Liga, so it is given the movement
  // manager here.
  if (m_pVigilador && m_pUsuario) m_pVigilador->SetGestorMovimiento(m_pUsuario->GetGestorMovimiento());
  AnadeTiposEnemigos();
  return 0;
}

int32_t AUApostarse::PostInit() {
  AnadeTiposEnemigos();
  return 0;
}

// Saving and loading share this routine, so the order of the fields is the format. A flag tells
// the loader whether the Vigilador's own data follows.
int32_t AUApostarse::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = AP_INACTIVO, m_pObjetivo = nullptr, m_pDummyObjetivo = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  uint32_t uVigilador = m_pVigilador ? 1 : 0;
  // The target dummy is written as its owner, whose dummy it is.
  CBicho* pDuenoDummy = m_pDummyObjetivo ? dynamic_cast<CBicho*>(m_pDummyObjetivo->m_pBicho) : nullptr;
  bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaBicho(bGraba, &m_pObjetivo, p) ||
              GrabaCargaBicho(bGraba, &pDuenoDummy, p) || GrabaCargaCampo(p, bGraba, &uVigilador, 4);
  if (!bMal && !bGraba && pDuenoDummy) m_pDummyObjetivo = pDuenoDummy->m_pDummy;
  if (!bMal && !bGraba && uVigilador == 1 && !m_pVigilador) m_pVigilador.reset(new (std::nothrow) Vigilador());
  if (!bMal && uVigilador == 1) bMal = !m_pVigilador || m_pVigilador->grabacarga(bGraba, p) != 0;
  // Valid states run from 0 (AP_GIRANDO) to 6 (AP_INACTIVO), so a loaded 7 is refused, as is a
  // flag of 2. The check does not count when saving.
  const bool bValido = m_uEstado >= AP_GIRANDO && m_uEstado < NUM_ESTADOS && uVigilador <= 1;
  if (!bMal && (bGraba || bValido)) return 0;
  if (!bMal) GLOG("ERR: AUApostarse: estado %d o vigilador %u fuera de rango\n", m_uEstado, uVigilador);
  m_pVigilador.reset();
  m_uEstado = AP_INACTIVO;
  m_pObjetivo = nullptr;
  m_pDummyObjetivo = nullptr;
  m_bInicializado = 0;
  return 1;
}
