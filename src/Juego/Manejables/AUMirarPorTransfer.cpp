/*
 * Lets a unit look through a window, door, ladder or ladder access and pass on through it. Asomate
 * starts the approach, Run takes it through posture, turn and sequence, Enlaza makes the link and
 * AbreMirada opens the view. The action then goes back to INACTIVA while the look stays: the held
 * pointer and the block flags outlive it until the look is closed or the unit passes on. Passing
 * hands the unit over to be moved, and Run waits for the motor to finish. kClases supplies what
 * differs by kind, reached through the held pointer.
 */
#include "Juego/Manejables/AUMirarPorTransfer.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoAsomarse = 2;
constexpr int32_t kModoEntrarBuceando = 2;
constexpr int32_t kBitAsomado = 69;
constexpr uint32_t kEstadoAnimandoMirada = 0x1;
// Half of a 32-bit full turn. Sums wrap as unsigned numbers: 0xC0000000 plus this gives
// 0x40000000, the opposite direction.
constexpr uint32_t kGiroMedio = 0x80000000u;

// What differs between the four kinds of transfer a unit looks through.
struct TClaseMirada {
  int32_t iTipo;
  // Which of the action's four pointers holds this kind, as against pEnlace, the unit's own link.
  // The first is set when the order is taken, the second belongs to the look itself.
  CBicho* AUMirarPorTransfer::*pRetenido;
  CBicho* CBicho::*pEnlace;
  bool (*fnPuedeMirar)(const CBicho*, const CBicho*);
  // Called with false when the link is made and with true when a 2D view opens.
  void (CBicho::*fnMira)(CBicho*, bool);
  void (CBicho::*fnDejaDeMirar)();
  int32_t (CBicho::*fnEscenarioMirado)() const;
  void (*fnOrientaVisor)(CBicho*, const CBicho*);
  void (*fnRestauraVisor)(CBicho*, const CBicho*);
  const char* szSecuencia;
};

// Searches take the first match, so with more than one pointer held the upper row would win; the
// methods that set a pointer therefore call Olvida first.
const TClaseMirada kClases[] = {
    {INFO_ESPECIAL_VENTANA, &AUMirarPorTransfer::m_pVentana, &CBicho::m_pVentanaMirada, PuedeMirarPorVentana,
     &CBicho::MiraPorTransfer, &CBicho::DejaDeMirarPorTransfer, &CBicho::GetEscenarioMirado,
     MuestraLadoLejanoDesdeVentana, MuestraDesdeLadoLejanoVentana, "MIRAR_POR_VENTANA"},
    {INFO_ESPECIAL_PUERTA, &AUMirarPorTransfer::m_pPuerta, &CBicho::m_pPuertaMirada, PuedePasarPorPuerta,
     &CBicho::MiraPorPuerta, &CBicho::DejaDeMirarPorPuerta, &CBicho::GetEscenarioMiradoPuerta,
     MuestraLadoLejanoDesdePuerta, MuestraDesdeLadoLejanoPuerta, "MIRAR_POR_PUERTA"},
    {INFO_ESPECIAL_ESCALA, &AUMirarPorTransfer::m_pEscala, &CBicho::m_pEscalaMirada, PuedeUsarEscala,
     &CBicho::MiraPorEscala, &CBicho::DejaDeMirarPorEscala, &CBicho::GetEscenarioMiradoEscala,
     MuestraLadoLejanoDesdeEscala, MuestraDesdeLadoLejanoEscala, "MIRAR_POR_ESCALA"},
    {INFO_ESPECIAL_ACCESO_ESCALA, &AUMirarPorTransfer::m_pAccesoEscala, &CBicho::m_pAccesoEscalaMirado,
     PuedeUsarAccesoEscala, &CBicho::MiraPorAccesoEscala, &CBicho::DejaDeMirarPorAccesoEscala,
     &CBicho::GetEscenarioMiradoAccesoEscala, MuestraLadoLejanoDesdeAccesoEscala, MuestraDesdeLadoLejanoAccesoEscala,
     "MIRAR_POR_ACCESO_ESCALA"},
};

const TClaseMirada* ClaseDeTipo(int32_t iTipo) {
  for (const TClaseMirada& k : kClases)
    if (k.iTipo == iTipo) return &k;
  return nullptr;
}

// The type tag has to be tested before the cast, because m_pInfoEspecial serves several record
// types. A null unit or another type gives null, which callers use to tell the kinds apart.
TInfoVentana* VentanaMirable(CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<TInfoVentana*>(p->m_pInfoEspecial)
                                                                : nullptr;
}
TInfoPuerta* PuertaMirable(CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA ? static_cast<TInfoPuerta*>(p->m_pInfoEspecial)
                                                               : nullptr;
}
// Where a ladder leads: its top in another scenario when it has one, else its upper floor.
TDescriptorPos DestinoEscala(const TInfoEscala& e) {
  if (e.pSectorSubidaOtroEscenario) return {e.puntosubida, e.pSectorSubidaOtroEscenario};
  return {e.PuntoAlto, e.pSecAlto};
}
bool Es2D(int32_t iEscenario) { return GetDescriptorEscenario2D(iEscenario) != nullptr; }

}  // namespace

// Resets fields only. Blocks and links made in the world aren't released here; that is
// TerminaMirada's work.
void AUMirarPorTransfer::LimpiaCampos() {
  m_uEstado = INACTIVA;
  Olvida();
  m_iEscenario = -1;
  m_bVentanaBloqueada = m_bPuertaBloqueada = m_bPosturaCambiada = m_bVistaCambiada = 0;
}

void AUMirarPorTransfer::Olvida() { m_pVentana = m_pPuerta = m_pEscala = m_pAccesoEscala = nullptr; }

int32_t AUMirarPorTransfer::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

int32_t AUMirarPorTransfer::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

CBicho* AUMirarPorTransfer::GetTransfer() const {
  for (const TClaseMirada& k : kClases)
    if (CBicho* p = this->*k.pRetenido) return p;
  return nullptr;
}

namespace {
// Null when nothing is held, so callers test it before reaching through pRetenido; Enlaza relies
// on Run having done so.
const TClaseMirada* ClaseRetenida(const AUMirarPorTransfer& a) {
  for (const TClaseMirada& k : kClases)
    if (a.*k.pRetenido) return &k;
  return nullptr;
}
}  // namespace

// ---- Orders ----

bool AUMirarPorTransfer::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden || !m_pUsuario) return false;
  switch (pOrden->eVerbo) {
    case V_ASOMATE_A_TRANSFER:
      Asomate(*pOrden);
      return true;
    case V_DEJA_DE_ASOMARTE:
      // Accepted in INACTIVA too, since an open look outlives the action.
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      TerminaMirada();
      Para(PARA_FIN);
      return true;
    case V_CUELATE_POR_TRANSFER_ASOMADO:
      Pasa(static_cast<CBicho*>(pOrden->u.pBicho));
      return true;
    default:
      return EstaActiva() && AceptaEnMarcha(*pOrden);
  }
}

// The orders taken only while the action runs.
bool AUMirarPorTransfer::AceptaEnMarcha(const TOrdenUsuario& orden) {
  const bool bEscalando = m_pBicho->m_eEstadoFisico == FST_ESCALANDO;
  switch (orden.eVerbo) {
    case V_CUELATE_POR_TRANSFER:
      Pasa(static_cast<CBicho*>(orden.u.pBicho));
      return true;
    case V_DEJA_DE_IR:
      // A walk in normal posture brakes; other phases stop at once, except the two ladder passes,
      // where the order is accepted but changes nothing and the motor finishes.
      if (m_uEstado == YENDO_A_TRANSFER && EstadoLogicoDe(m_pBicho) == EL_NORMAL) {
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
        m_pVentana = m_pPuerta = nullptr;
      } else if (m_uEstado != PASANDO_ESCALA && m_uEstado != SUBIENDO_DESDE_ACCESO) {
        Para(PARA_FIN);
      }
      return true;
    case V_PAUSA_ESCALADA:
      // Off the ladder the order has no effect. On it, an unfinished approach ends, while a climb
      // only halts: Run has no step for PAUSADO_EN_ESCALA, so the action waits there until another
      // order, such as up or down.
      if (!bEscalando) return true;
      if (m_uEstado == YENDO_A_TRANSFER || m_uEstado == CAMBIANDO_DE_POSTURA) {
        Para(PARA_FIN);
      } else {
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
        m_uEstado = PAUSADO_EN_ESCALA;
      }
      return true;
    case V_SUBE_ESCALA:
    case V_BAJA_ESCALA:
      // Depends on the numeric order of the states: only those from SUBIENDO_DESDE_ACCESO upwards
      // may resume the climb.
      if (bEscalando && m_uEstado >= SUBIENDO_DESDE_ACCESO && m_pBicho->m_pMotor) {
        if (orden.eVerbo == V_SUBE_ESCALA)
          m_pBicho->m_pMotor->Sube();
        else
          m_pBicho->m_pMotor->Baja();
        m_uEstado = SIGUIENDO_DESDE_ACCESO;
      }
      return true;
    default:
      return false;
  }
}

void AUMirarPorTransfer::Asomate(const TOrdenUsuario& orden) {
  auto* pTransfer = static_cast<CBicho*>(orden.u.pBicho);
  const TClaseMirada* k = pTransfer ? ClaseDeTipo(pTransfer->m_eTipoInfoEspecial) : nullptr;
  // A look already open keeps its transfer; one held from an unfinished approach is stale.
  if (k && !m_pBicho->GetTransferEnUso()) {
    Olvida();
    // Held before the walk starts and cleared again if either test fails. If the walk began but
    // the transfer can't be used, Para below stops it.
    this->*k->pRetenido = pTransfer;
    if (m_pUsuario->VeABicho(pTransfer, kManejoAsomarse, orden.iSubtipo == 1) == 0 &&
        k->fnPuedeMirar(pTransfer, m_pBicho)) {
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      m_pUsuario->SetActuando(true);
      m_uEstado = YENDO_A_TRANSFER;
      return;
    }
    this->*k->pRetenido = nullptr;
  }
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  Para(PARA_FIN);
}

// ---- Per tick ----

void AUMirarPorTransfer::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_TRANSFER:
      if (e == GestorMovimiento::CUMPLIDO)
        Llega();
      else if (e == GestorMovimiento::FALLADO)
        Para(PARA_FIN);
      return;
    case CAMBIANDO_DE_POSTURA:
      // Without a posture change there is nothing to wait for and the turn starts on this tick;
      // otherwise the movement has to be fulfilled first.
      if (m_bPosturaCambiada && e != GestorMovimiento::CUMPLIDO) {
        if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
        return;
      }
      GiraHaciaTransfer();
      return;
    case GIRANDO_HACIA_TRANSFER: {
      const TClaseMirada* k = ClaseRetenida(*this);
      // Tested again after the walk, since the transfer may have become unusable in the meantime.
      if (!k || !k->fnPuedeMirar(this->*k->pRetenido, m_pBicho) || e == GestorMovimiento::FALLADO)
        Para(PARA_FIN);
      else if (e == GestorMovimiento::CUMPLIDO)
        Enlaza();
      return;
    }
    case ESPERANDO_ANIMACION: {
      const TClaseMirada* k = ClaseRetenida(*this);
      const int32_t iSec = k ? FindGlobalSequence(k->szSecuencia, false) : -1;
      // Waits only while the sequence plays and its mark lies ahead. A sequence without marks, or
      // one that has stopped, opens the view at once.
      if (m_pUsuario->TieneMarcasTiempo(iSec) && !m_pUsuario->EnMarcaTiempo(iSec) &&
          m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO)
        return;
      AbreMirada();
      return;
    }
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    case COLANDOSE_POR_VENTANA:
      // Runs before the end test, so a change of scenario on the motor's last tick still moves the
      // camera.
      SigueEscenario(m_pVentana);
      if (!MotorTermino()) return;
      m_pVentana = nullptr;
      Para(PARA_FIN);
      return;
    case PASANDO_PUERTA:
    case PASANDO_ESCALA:
    case SUBIENDO_DESDE_ACCESO:
      // Doors and ladders had their camera moved when the pass began; the climb from an access is
      // followed tick by tick.
      if (m_uEstado == SUBIENDO_DESDE_ACCESO) SigueEscenario(m_pAccesoEscala);
      if (!MotorTermino()) return;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Olvida();
      Para(PARA_FIN);
      return;
    case SIGUIENDO_DESDE_ACCESO:
      SigueEscenario(m_pAccesoEscala);
      if (!MotorTermino()) return;
      m_pAccesoEscala = nullptr;
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

bool AUMirarPorTransfer::MotorTermino() const {
  // Failure counts as finished, and so does a missing motor; otherwise the pass would never end.
  const int32_t m = m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetEstadoOrden() : Motor::FALLADO;
  return m == Motor::CUMPLIDO || m == Motor::FALLADO;
}

// The camera follows a selected unit into the scenario it enters.
void AUMirarPorTransfer::SigueEscenario(CBicho* pTransfer) {
  if (m_pBicho->m_iEscenario == m_iEscenario) return;
  m_iEscenario = m_pBicho->m_iEscenario;
  MueveVisorHaciaBichoSiSeleccionado(m_pBicho, pTransfer);
}

// At the transfer: crouched for a door that asks for it, standing otherwise.
void AUMirarPorTransfer::Llega() {
  const TInfoPuerta* r = PuertaMirable(m_pPuerta);
  const int32_t iPostura = r && r->PideAgacharse() ? EL_AGACHADO : EL_NORMAL;
  m_bPosturaCambiada = 0;
  // The flag tells Run whether there is a posture change to wait for; a unit already in the right
  // posture goes straight on.
  if (EstadoLogicoDe(m_pBicho) != iPostura) {
    m_pUsuario->CambiaPostura(iPostura);
    m_bPosturaCambiada = 1;
  }
  m_uEstado = CAMBIANDO_DE_POSTURA;
}

void AUMirarPorTransfer::GiraHaciaTransfer() {
  uint32_t aAngulo = 0;
  // Windows and doors are faced against their own angle. A ladder gives its climbing angle
  // directly, and an access takes the angle of its ladder turned half round, with 0 as the base if
  // it has none.
  if (CBicho* v = m_pVentana ? m_pVentana : m_pPuerta) {
    aAngulo = v->m_aAngulo + kGiroMedio;
  } else if (const TInfoEscala* e = InfoEscalaDe(m_pEscala)) {
    aAngulo = e->angulosubida;
  } else if (const TInfoAccesoEscala* a = InfoAccesoEscalaDe(m_pAccesoEscala)) {
    const TInfoEscala* ea = InfoEscalaDe(a->m_pEscala);
    aAngulo = (ea ? ea->angulosubida : 0) + kGiroMedio;
  } else {
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->Gira(aAngulo);
  m_uEstado = GIRANDO_HACIA_TRANSFER;
}

// Facing it: the unit looks through it, the window or door is blocked for others, and the look
// sequence plays on the unit and on its dummy.
void AUMirarPorTransfer::Enlaza() {
  const TClaseMirada& k = *ClaseRetenida(*this);
  CBicho* t = this->*k.pRetenido;
  (m_pBicho->*k.fnMira)(t, false);
  if (TInfoVentana* v = VentanaMirable(m_pVentana)) {
    v->Bloquea();
    if (Es2D(m_pBicho->GetEscenarioMirado())) PonDummy(m_pBicho, m_pVentana);
    // Records that this action placed the block, so closing releases only its own.
    m_bVentanaBloqueada = 1;
  } else if (TInfoPuerta* p = PuertaMirable(m_pPuerta)) {
    p->Bloquea();
    m_bPuertaBloqueada = 1;
  }
  const int32_t iSec = FindGlobalSequence(k.szSecuencia, false);
  m_pUsuario->LanzaSecuencia(iSec);
  m_pUsuario->PonSecuenciaDummy(iSec);
  // The unit mustn't be pushed aside while it looks; TerminaMirada and CierraYSuelta undo this.
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
  m_uEstado = ESPERANDO_ANIMACION;
}

// The view beyond opens and the action ends; the look stays.
void AUMirarPorTransfer::AbreMirada() {
  const TClaseMirada* k = ClaseRetenida(*this);
  // In a 2D scenario the unit's own look is opened and the viewer is turned; elsewhere a dramatic
  // window is opened and centred.
  if (k) {
    CBicho* t = this->*k->pRetenido;
    if (Es2D((m_pBicho->*k->fnEscenarioMirado)())) {
      (m_pBicho->*k->fnMira)(t, true);
      k->fnOrientaVisor(m_pBicho, t);
    } else {
      AbreVentanaDramaticaYCentra(t, m_pBicho);
      m_bVistaCambiada = 1;
    }
  }
  // Ends only the action: the held pointer, the block flags and the unit's link remain, and later
  // orders find the look through them.
  Para(PARA_FIN);
}

// Closes the look through whichever transfer is held: the view, the blocks, the link, the step
// aside, the sequences.
void AUMirarPorTransfer::TerminaMirada() {
  if (const TClaseMirada* k = ClaseRetenida(*this)) {
    CBicho* t = this->*k->pRetenido;
    // Read before the link is cut, because the looked-at scenario decides how the view has to be
    // closed.
    if (Es2D((m_pBicho->*k->fnEscenarioMirado)())) {
      m_pUsuario->m_uFlagsUsuario &= ~FL_APUNTANDO_POR_VENTANA;
      if (m_pVentana) QuitaDummy(m_pBicho);
      k->fnRestauraVisor(m_pBicho, t);
    } else {
      CierraVentanasDramaticas(m_pBicho);
    }
    if (TInfoVentana* v = VentanaMirable(m_pVentana); v && m_bVentanaBloqueada) v->Desbloquea();
    if (TInfoPuerta* p = PuertaMirable(m_pPuerta); p && m_bPuertaBloqueada) p->Desbloquea();
    m_bVentanaBloqueada = m_bPuertaBloqueada = 0;
    (m_pBicho->*k->fnDejaDeMirar)();
    m_bVistaCambiada = 0;
    CierraVentanasDramaticas(m_pBicho);
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
    Olvida();
  }
  m_pUsuario->ParaSecuencia();
  m_pUsuario->ParaSecuenciaDummy();
}

// ---- Passing on ----

void AUMirarPorTransfer::Pasa(CBicho* pTransfer) {
  if (!pTransfer) return;
  // The transfer named by the order decides, which needn't be the one looked through; other types
  // are ignored.
  switch (pTransfer->m_eTipoInfoEspecial) {
    case INFO_ESPECIAL_VENTANA:
      PasaVentana(pTransfer);
      return;
    case INFO_ESPECIAL_PUERTA:
      PasaPuerta(pTransfer);
      return;
    case INFO_ESPECIAL_ESCALA:
      PasaEscala(pTransfer);
      return;
    case INFO_ESPECIAL_ACCESO_ESCALA:
      PasaAccesoEscala(pTransfer);
      return;
    default:
      return;
  }
}

// The viewer closes and the unit stops looking through its link of that kind.
void AUMirarPorTransfer::CierraYSuelta(CBicho* CBicho::*pEnlace) {
  CierraVentanasDramaticas(m_pBicho);
  for (const TClaseMirada& k : kClases) {
    if (k.pEnlace != pEnlace || !(m_pBicho->*pEnlace)) continue;
    // Taken before fnDejaDeMirar, as the dummy test below needs the scenario the unit was looking
    // at.
    const bool b2D = Es2D((m_pBicho->*k.fnEscenarioMirado)());
    (m_pBicho->*k.fnDejaDeMirar)();
    if (pEnlace == &CBicho::m_pVentanaMirada && b2D) QuitaDummy(m_pBicho);
  }
  m_bVistaCambiada = 0;
  m_pUsuario->ParaSecuenciaDummy();
  m_pUsuario->ParaSecuencia();
  // Looking held the unit in place; passing lets others push it aside again.
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
}

void AUMirarPorTransfer::PasaVentana(CBicho* pVentana) {
  TInfoVentana* vRetenida = VentanaMirable(m_pVentana);
  // The unit's own block could count against it in the test, so it is lifted first and put back if
  // the pass is refused. A refusal ends the action but keeps the look.
  if (vRetenida && m_bVentanaBloqueada) vRetenida->Desbloquea();
  if (!PuedeColarsePorVentana(pVentana, m_pBicho)) {
    if (vRetenida && m_bVentanaBloqueada) vRetenida->Bloquea();
    Para(PARA_FIN);
    return;
  }
  m_bVentanaBloqueada = 0;
  CierraYSuelta(&CBicho::m_pVentanaMirada);
  Olvida();
  m_pVentana = pVentana;
  // Starting from the window's scenario, SigueEscenario moves the camera only once the unit's
  // scenario differs from it.
  m_iEscenario = pVentana->m_iEscenario;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->CuelatePorVentana(pVentana);
  pVentana->RecibeMensaje(MSG_VENTANA_ATRAVESADA, reinterpret_cast<intptr_t>(m_pBicho));
  m_uEstado = COLANDOSE_POR_VENTANA;
}

void AUMirarPorTransfer::PasaPuerta(CBicho* pPuerta) {
  TInfoPuerta* pRetenida = PuertaMirable(m_pPuerta);
  if (pRetenida && m_bPuertaBloqueada) pRetenida->Desbloquea();
  if (!PuedeCruzarPuerta(pPuerta, m_pBicho)) {
    if (pRetenida && m_bPuertaBloqueada) pRetenida->Bloquea();
    Para(PARA_FIN);
    return;
  }
  m_bPuertaBloqueada = 0;
  CierraYSuelta(&CBicho::m_pPuertaMirada);
  const TInfoPuerta& r = *PuertaMirable(pPuerta);
  // This mode goes through the user behaviour; in the others the motor transfers the unit to the
  // door's own sector, point and angle.
  if (r.m_iModoAlEntrar == kModoEntrarBuceando) {
    m_pUsuario->BuceaPorTransfer(pPuerta);
  } else if (m_pBicho->m_pMotor) {
    m_pBicho->m_pMotor->Transfer(r.m_pSectorDestino, r.m_vDestino, static_cast<uint32_t>(r.m_iAnguloDestino), false,
                                 0);
  }
  MueveVisorHaciaBichoSiSeleccionado(m_pBicho, pPuerta);
  // Para resets the state to INACTIVA, so PASANDO_PUERTA is set after it; the other way round Run
  // wouldn't wait for the motor.
  Para(PARA_FIN);
  Olvida();
  m_pPuerta = pPuerta;
  m_uEstado = PASANDO_PUERTA;
}

void AUMirarPorTransfer::PasaEscala(CBicho* pEscala) {
  Olvida();
  m_pEscala = pEscala;
  const TInfoEscala* e = InfoEscalaDe(pEscala);
  if (!e || !PuedeSubirEscala(pEscala, m_pBicho)) {
    Para(PARA_FIN);
    return;
  }
  CierraYSuelta(&CBicho::m_pEscalaMirada);
  m_iEscenario = m_pBicho->m_iEscenario;
  const TDescriptorPos destino = DestinoEscala(*e);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Transfer(destino.pSector, destino.vPos, e->angulosubida, false, 0);
  MueveVisorHaciaBichoSiSeleccionado(m_pBicho, pEscala);
  m_uEstado = PASANDO_ESCALA;
}

void AUMirarPorTransfer::PasaAccesoEscala(CBicho* pAcceso) {
  Olvida();
  m_pAccesoEscala = pAcceso;
  if (!PuedeSubirAccesoEscala(pAcceso, m_pBicho)) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  CierraYSuelta(&CBicho::m_pAccesoEscalaMirado);
  // The scenario at the start of the climb; Run compares against it to see when the camera has to
  // follow.
  m_iEscenario = m_pBicho->m_iEscenario;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->EscalaDesdeAcceso(reinterpret_cast<intptr_t>(pAcceso));
  m_uEstado = SUBIENDO_DESDE_ACCESO;
}

// ---- Stop, info, panel, save ----

void AUMirarPorTransfer::Para(int32_t iModo) {
  // A hit while the look sequence plays or the view is open closes the look with it.
  const bool bCierra = iModo == PARA_IMPACTO && (m_bVistaCambiada || m_uEstado == ESPERANDO_ANIMACION);
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_uEstado = INACTIVA;
  // bCierra was worked out before m_uEstado was reset, because it depends on the state.
  // TerminaMirada doesn't call Para, so this can't recurse.
  if (bCierra && m_pUsuario) TerminaMirada();
  m_bVistaCambiada = 0;
}

void AUMirarPorTransfer::RellenaInfo(TInfoAliado* pInfo) {
  const TClaseMirada* k = m_pBicho ? ClaseRetenida(*this) : nullptr;
  CBicho* t = k ? this->*k->pRetenido : nullptr;
  // Reported only when the unit's own link agrees, so a transfer still being approached isn't
  // shown as in use.
  if (t && m_pBicho->*k->pEnlace == t) pInfo->m_pTransferEnUso = t;
  // Tests the record and not t, so a transfer already filled in keeps the bit.
  if (pInfo->m_pTransferEnUso)
    PonBitOrden(pInfo, kBitAsomado);
  else
    QuitaBitOrden(pInfo, kBitAsomado);
  if (m_uEstado == ESPERANDO_ANIMACION) pInfo->m_uEstado |= kEstadoAnimandoMirada;
}

void AUMirarPorTransfer::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static constexpr const char* kEstados[] = {"INACTIVA", "YENDO_A_TRANSFER", "GIRANDO_HACIA_TRANSFER",
                                             "CAMBIANDO_DE_POSTURA", "ESPERANDO_ANIMACION", "ASOMADO_A_TRANSFER",
                                             "FRENANDO", "COLANDOSE_POR_VENTANA"};
  std::string s = "Estado: ";
  // The names cover the states up to COLANDOSE_POR_VENTANA; the bound keeps later ones from
  // reading past the array.
  s += m_uEstado >= INACTIVA && m_uEstado <= COLANDOSE_POR_VENTANA ? kEstados[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  if (m_uEstado != INACTIVA) {
    s += std::string("Ventana: ") + (m_pVentana ? m_pVentana->m_szToken : "") + "\n";
    s += std::string("Puerta: ") + (m_pPuerta ? m_pPuerta->m_szToken : "") + "\n";
  }
  pTraza->AddEntry("AcUsuario: ", "AU_MIRAR_POR_TRANSFER", s.c_str());
}

int32_t AUMirarPorTransfer::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  // Written as zeros and ignored after a load; these bytes hold their place in the save layout, so
  // removing them would shift the later fields.
  uint8_t aReservado[20] = {};
  c.Bytes(aReservado, sizeof aReservado);
  c.I32(m_iEscenario);
  c.Byte(m_bVentanaBloqueada);
  c.Byte(m_bPosturaCambiada);
  c.Byte(m_bPuertaBloqueada);
  c.Byte(m_bVistaCambiada);
  // The range matters only for loaded data. Once something fails, the remaining pointers aren't
  // read.
  bool bBien = c.Bien() && (bGraba || (m_uEstado >= INACTIVA && m_uEstado <= SIGUIENDO_DESDE_ACCESO));
  for (CBicho** pp : {&m_pVentana, &m_pPuerta, &m_pEscala, &m_pAccesoEscala})
    bBien = bBien && GrabaCargaBicho(bGraba, pp, p) == 0;
  if (bBien) return 0;
  // A failed save leaves the running action untouched; a failed load empties it.
  if (!bGraba) LimpiaCampos();
  return 1;
}
