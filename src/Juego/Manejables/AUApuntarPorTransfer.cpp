/*
 * Drives aiming and firing a rifle through a window as a state machine. Orders start the draw,
 * open or close the remote view, fire or holster; Run then moves on when the playing sequence ends
 * or, after a shot, when a frame count runs out. m_bRemota and m_pVentanaRemota go together and
 * decide which family of shots is used and which aiming state follows a shot. Para is passed
 * through twice in a normal stop: once to start the holster and again from Run to clean up.
 */
#include "Juego/Manejables/AUApuntarPorTransfer.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kTipoRifle = 14, kTipoCargador = 17;
constexpr int32_t kBitApuntar = 70;
constexpr uint32_t kFlags2Rifle = 0x200;
constexpr uint32_t kEstadoApuntando = 0x1000, kEstadoAnimando = 0x8000, kEstadoRemoto = 0x800000;
constexpr int32_t kVisorRemoto = 4;
constexpr int32_t kClaseDisparo = 0, kExtraDisparo = 1;

}  // namespace

// Leaves m_uTicksDisparo alone: it holds a sequence length measured in Liga, not the state of an
// order. Init clears it separately.
void AUApuntarPorTransfer::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pVentanaRemota = nullptr;
  m_uTicksAnimacion = m_uTicksEnfundar = 0;
  m_bRemota = m_bEnfundarPendiente = 0;
}

int32_t AUApuntarPorTransfer::Init(const CMsb* pNodo) {
  LimpiaCampos();
  m_uTicksDisparo = 0;
  return CAcUsuario::Init(pNodo);
}

int32_t AUApuntarPorTransfer::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  const int32_t r = CAcUsuario::Liga(pBicho, pUsuario);
  // Measured only after a successful bind, since the length is asked of m_pUsuario.
  if (r == 0) m_uTicksDisparo = m_pUsuario->GetNumFrames(FindGlobalSequence("DISPARAR_FUSIL", false));
  return r;
}

// On the unit and on its dummy, which shows the unit where it looks out.
void AUApuntarPorTransfer::Secuencia(const char* szNombre) {
  const int32_t i = FindGlobalSequence(szNombre, false);
  m_pUsuario->LanzaSecuencia(i);
  m_pUsuario->PonSecuenciaDummy(i);
}

bool AUApuntarPorTransfer::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_APUNTA_RIFLE_POR_VENTANA:
      // Only an idle action starts the draw, so a repeated order does not restart the sequence.
      if (m_uEstado == INACTIVA) {
        Secuencia("DESENFUNDAR_FUSIL");
        m_uEstado = EN_ANIMACION_APUNTANDO_DENTRO;
      }
      return true;
    case V_METE_MIRA_EN_VENTANA: {
      auto* pVentana = static_cast<CBicho*>(pOrden->u.pBicho);
      // An unusable or null window changes nothing, yet the order still counts as taken.
      if (pVentana && PuedeUsarTransfer(pVentana, m_pBicho, true)) {
        m_pVentanaRemota = pVentana;
        AbreVentanaDramatica(pVentana, kVisorRemoto, m_pBicho);
        m_bRemota = 1;
        m_uEstado = APUNTANDO_POR_OTRA_VENTANA;
      }
      return true;
    }
    case V_SACA_MIRA_DE_VENTANA:
      if (m_bRemota) {
        SacaMira();
        m_uEstado = APUNTANDO_POR_TRANSFER;
      }
      return true;
    case V_DEJA_DE_APUNTAR_POR_TRANSFER:
      // With the remote window open this order closes just that view; holstering takes a further
      // order.
      if (m_bRemota)
        SacaMira();
      else if (m_uEstado != ENFUNDANDO_FUERA)
        Enfunda();
      return true;
    case V_DISPVENTANA_A_POSICION:
    case V_DISPVENTANA_A_BICHO:
    case V_DISPVENTANA_A_DUMMY:
      Dispara(*pOrden);
      return true;
    default:
      return false;
  }
}

// Does not touch m_uEstado; the caller decides what state follows.
void AUApuntarPorTransfer::SacaMira() {
  m_pVentanaRemota = nullptr;
  CierraVentanasDramaticas(m_pBicho);
  m_bRemota = 0;
}

void AUApuntarPorTransfer::Dispara(const TOrdenUsuario& orden) {
  // A second shot during the first is refused with a sound, while orders in the other states that
  // cannot fire are dropped silently.
  if (m_uEstado == DISPARANDO) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    return;
  }
  if (m_uEstado != APUNTANDO_POR_TRANSFER && m_uEstado != APUNTANDO_POR_OTRA_VENTANA) return;
  DisparaA(orden);
  GastaCargador(m_pBicho);
  Secuencia("DISPARAR_FUSIL");
  // Reloaded for each shot because the countdown in Run leaves it at -1.
  m_uTicksDisparo = m_pUsuario->GetNumFrames(FindGlobalSequence("DISPARAR_FUSIL", false));
  m_uEstado = DISPARANDO;
}

// Through the remote window the shot kinds at a distance, else those into the scenario seen.
bool AUApuntarPorTransfer::DisparaA(const TOrdenUsuario& orden) {
  const bool r = m_bRemota != 0;
  switch (orden.eVerbo) {
    case V_DISPVENTANA_A_POSICION: {
      const TDescriptorPos& p = orden.u.pos;
      // A place without a sector counts as scenario 0.
      const int32_t iEsc = p.pSector ? p.pSector->GetIndiceEscenario() : 0;
      return r ? DisparaRifleMirillaPosDeOtroEscenarioADistancia(m_pBicho, p.vPos, iEsc, kClaseDisparo, kExtraDisparo)
               : DisparaRifleMirillaPosDeOtroEscenario(m_pBicho, p.vPos, iEsc, kClaseDisparo, kExtraDisparo);
    }
    case V_DISPVENTANA_A_BICHO: {
      auto* b = static_cast<CBicho*>(orden.u.pBicho);
      return r ? DisparaRifleMirillaBichoDeOtroEscenarioADistancia(m_pBicho, b, kClaseDisparo, kExtraDisparo)
               : DisparaRifleMirillaBichoDeOtroEscenario(m_pBicho, b, kClaseDisparo, kExtraDisparo);
    }
    // Only the dummy verb gets here, as Dispara is called with just the three shot verbs.
    default:
      return r ? DisparaRifleMirillaDummyDeOtroEscenarioADistancia(m_pBicho, orden.u.pDummy, kClaseDisparo, kExtraDisparo)
               : DisparaRifleMirillaDummyDeOtroEscenario(m_pBicho, orden.u.pDummy, kClaseDisparo, kExtraDisparo);
  }
}

void AUApuntarPorTransfer::Enfunda() {
  // The count is only stored; Run ends the holster by the state of the sequence.
  m_uTicksEnfundar = m_pUsuario->GetNumFrames(FindGlobalSequence("ENFUNDAR_FUSIL", false));
  Secuencia("ENFUNDAR_FUSIL");
  m_uEstado = ENFUNDANDO_FUERA;
}

void AUApuntarPorTransfer::Run() {
  CAcUsuario::Run();
  const bool bSecuenciaEnCurso = m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO;
  switch (m_uEstado) {
    case EN_ANIMACION_APUNTANDO_DENTRO:
      if (!bSecuenciaEnCurso) m_uEstado = APUNTANDO_POR_TRANSFER;
      return;
    case DISPARANDO:
      // Compared before decrementing: a count of 3 returns on three Runs and ends the shot on the
      // fourth.
      if (m_uTicksDisparo-- != 0) return;
      m_uEstado = m_bRemota ? APUNTANDO_POR_OTRA_VENTANA : APUNTANDO_POR_TRANSFER;
      if (m_bEnfundarPendiente) Enfunda();
      return;
    case ENFUNDANDO_FUERA:
      // In this state Para no longer counts as aiming, so this call goes on to the final cleanup.
      if (!bSecuenciaEnCurso) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUApuntarPorTransfer::Para(int32_t iModo) {
  if (m_uEstado == INACTIVA || !m_pUsuario) return;
  // Only a drawn rifle needs the holster. A PARA_FIN while aiming sets ENFUNDANDO_FUERA and
  // returns, and the cleanup below runs on the later call. A stop during the draw, or an impact,
  // cleans up at once.
  const bool bApuntando =
      m_uEstado == APUNTANDO_POR_TRANSFER || m_uEstado == APUNTANDO_POR_OTRA_VENTANA || m_uEstado == DISPARANDO;
  if (bApuntando && iModo != PARA_IMPACTO) {
    // The rifle goes away first; the action ends when the holster has played.
    m_bEnfundarPendiente = 1;
    Enfunda();
    return;
  }
  m_pUsuario->ParaMovimiento();
  m_pUsuario->SetActuando(false);
  // An impact leaves the current sequence playing.
  if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
  m_pUsuario->m_uFlagsUsuario &= ~FL_APUNTANDO_POR_VENTANA;
  MarcaContenidoPorTipo(m_pBicho, kTipoRifle, false);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  // Last, because it makes the action INACTIVA, after which Para returns at its first line.
  LimpiaCampos();
}

void AUApuntarPorTransfer::RellenaInfo(TInfoAliado* pInfo) {
  // The order is offered only when both the rifle and its magazine are carried.
  if (m_pBicho && m_pBicho->ContieneTipo(kTipoRifle) && m_pBicho->ContieneTipo(kTipoCargador)) {
    PonBitOrden(pInfo, kBitApuntar);
    pInfo->m_uFlags2 |= kFlags2Rifle;
  }
  if (m_uEstado != INACTIVA) {
    pInfo->m_uEstado |= kEstadoApuntando;
    if (m_uEstado == EN_ANIMACION_APUNTANDO_DENTRO || m_uEstado == APUNTANDO_POR_OTRA_VENTANA)
      pInfo->m_uEstado |= kEstadoAnimando;
    if (m_uEstado == APUNTANDO_POR_OTRA_VENTANA || m_bRemota) pInfo->m_uEstado |= kEstadoRemoto;
  }
  pInfo->m_pVentanaLejos = m_pVentanaRemota;
}

void AUApuntarPorTransfer::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // Indexed by state, so the names must keep the order of TEstado, 0 to 7.
  static constexpr const char* kEstados[] = {"INACTIVA",          "APUNTANDO_POR_TRANSFER",      "EN_ANIMACION_APUNTANDO_DENTRO",
                                             "EN_ANIMACION_APUNTANDO_FUERA", "APUNTANDO_POR_OTRA_VENTANA", "ENFUNDANDO_FUERA",
                                             "ENFUNDANDO_DENTRO", "DISPARANDO"};
  std::string s = "Estado: ";
  s += m_uEstado >= INACTIVA && m_uEstado <= DISPARANDO ? kEstados[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  if (m_pVentanaRemota) s += std::string("Apunto a distancia por: ") + m_pVentanaRemota->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_APUNTAR_POR_TRANSFER", s.c_str());
}

int32_t AUApuntarPorTransfer::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The first reference (a window of its own) is always null.
  CBicho* pNinguna = nullptr;
  // The null reference is still written and read to keep its place in the layout; leaving it out
  // would shift the fields after it.
  bool bBien = GrabaCargaBicho(bGraba, &pNinguna, p) == 0 && GrabaCargaBicho(bGraba, &m_pVentanaRemota, p) == 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  c.I32(m_uTicksAnimacion);
  c.I32(m_uTicksEnfundar);
  c.I32(m_uTicksDisparo);
  c.Byte(m_bRemota);
  c.Byte(m_bEnfundarPendiente);
  // The range is checked both ways: a state of 8 fails and the action is left idle.
  bBien = bBien && c.Bien() && m_uEstado >= INACTIVA && m_uEstado <= DISPARANDO;
  if (bBien) return 0;
  LimpiaCampos();
  return 1;
}
