/*
 * Moves a squad member through doors, interior links and windows by means of three order-driven
 * actions built as state machines. AceptaOrdenEnCurso takes the order, checks the target and
 * starts the walk through m_pUsuario. Run then reads the movement state once per step and
 * advances: posture, turn, passage. The two window actions hand the passage itself to the unit's
 * Motor and wait for its result. Para ends an action from whatever state it is in and drops the
 * target pointer, so code that still needs the target has to run before it.
 */
#include "Juego/Manejables/AccionesTransfer.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Handed to VeABicho as the way to approach the target; the jump has its own set of these values
// further down.
constexpr int32_t kManejoTransfer = 2;
constexpr int32_t kModoBucear = 2;
constexpr int32_t kBitUsarTransfer = 68;
constexpr uint32_t kFlags2Colarse = 0x100;
// Angles use the full 32-bit range as one turn, so adding this gives the opposite direction and
// overflow simply wraps: 0x40000000 (90 degrees) becomes 0xC0000000 (270), and 0xC0000000 becomes
// 0x40000000.
constexpr uint32_t kMedioGiro = 0x80000000u;  // 180 degrees

// The type tag is tested before the cast because m_pInfoEspecial holds different records for
// different units. A null unit or another kind of record gives null, which callers use as "not a
// door".
TInfoPuerta* Registro(CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA ? static_cast<TInfoPuerta*>(p->m_pInfoEspecial)
                                                               : nullptr;
}
TInfoVentana* RegistroVentana(CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<TInfoVentana*>(p->m_pInfoEspecial)
                                                                : nullptr;
}
bool PideAgacharse(const TInfoPuerta& r) { return r.PideAgacharse(); }
// A unit without a logical state manager counts as being in whatever state is asked for, so such a
// unit takes the braking path on a stop order.
bool EnEstadoLogico(const CBicho* b, int32_t e) { return !b->m_pGEL || b->m_pGEL->GetEstado() == e; }
intptr_t ParamTransfer(CBicho* p) { return reinterpret_cast<intptr_t>(p); }

}  // namespace

// ---- Through a door-like transfer ----

void AUUsarTransfer::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_bAgachado = m_bPasado = 0;
  m_pTransfer = nullptr;
}

int32_t AUUsarTransfer::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

int32_t AUUsarTransfer::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

// False as well when there is no transfer or it has no door record, so it can be asked at any
// moment.
bool AUUsarTransfer::Buceando() const {
  const TInfoPuerta* r = Registro(m_pTransfer);
  return r && r->m_iModoAlEntrar == kModoBucear;
}

// The order to use a transfer is reported as taken even if Usa then refuses the target. Subtype 1
// means running.
bool AUUsarTransfer::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  if (pOrden->eVerbo == V_USA_TRANSFER) {
    Usa(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
    return true;
  }
  if (pOrden->eVerbo != V_DEJA_DE_IR || m_uEstado == INACTIVA) return false;
  // A standing unit brakes and the action ends once the braking is done; in another posture it
  // ends at once. In the crouching, standing up and braking states the stop order is swallowed and
  // the sequence goes on to its end.
  if (m_uEstado == YENDO) {
    if (!EnEstadoLogico(m_pBicho, EL_NORMAL)) {
      Para(PARA_FIN);
    } else {
      m_pUsuario->FrenaMovimiento();
      m_uEstado = FRENANDO;
    }
  }
  return true;
}

// Chooses between two kinds of walk: one that only goes up to the transfer, leaving the passage to
// Llega, and one in which the movement manager also walks through.
void AUUsarTransfer::Usa(CBicho* pTransfer, bool bCorrer) {
  m_pTransfer = pTransfer;
  m_bPasado = m_bAgachado = 0;
  if (!m_pTransfer) {
    Para(PARA_FIN);
    return;
  }
  const TInfoPuerta* r = Registro(m_pTransfer);
  if (!r || r->EstaBloqueada()) {
    GLOG("ERR: Un transfer no tiene InfoEspecial\n");
    m_pTransfer = nullptr;
    return;
  }
  // Going only up to the transfer is needed when something must happen before passing: a dive, or
  // a crouch the unit has not made yet. A unit already crouched at a low transfer walks straight
  // through.
  const bool bAcercarse = r->m_iModoAlEntrar == kModoBucear || (PideAgacharse(*r) && m_pBicho->m_eEstadoFisico != FST_AGACHADO);
  const int32_t iRes = bAcercarse ? m_pUsuario->VeABicho(m_pTransfer, kManejoTransfer, bCorrer)
                                  : m_pUsuario->PasaPorTransfer(m_pTransfer, bCorrer);
  // Any non-zero result means the movement was not started, so the action ends instead of waiting
  // for an arrival.
  if (iRes != 0) {
    Para(PARA_FIN);
    return;
  }
  m_uEstado = YENDO;
  if (r->m_iModoAlEntrar != kModoBucear) TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

void AUUsarTransfer::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO: {
      // Already on the far side; a link inside one scenario is passed only by the walk.
      const TInfoPuerta* r = Registro(m_pTransfer);
      // The passage shows as the unit being in the destination scenario, which proves something
      // only if that differs from the transfer's own. With the transfer in scenario 3 and its
      // destination 5, a unit in 5 has passed; with 3 and 3 the test would hold before the first
      // step.
      if (r && r->m_bTieneDestino && r->m_iEscenarioDestino != m_pTransfer->m_iEscenario &&
          m_pBicho->m_iEscenario == r->m_iEscenarioDestino)
        TerminaPaso();
      // TerminaPaso may have switched to LEVANTANDOSE. The movement state in e was read before
      // that posture change, so it must not be judged in the new state during this step.
      if (m_uEstado != YENDO) return;
      if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      if (e == GestorMovimiento::CUMPLIDO && r) Llega();
      return;
    }
    case AGACHANDOSE:
      // Now crouched, the unit is put through directly by its own PasaPorTransfer rather than by
      // another walk; TerminaPaso then starts standing it up again.
      if (e == GestorMovimiento::CUMPLIDO) {
        if (m_pBicho->PasaPorTransfer(m_pTransfer))
          TerminaPaso();
        else
          Para(PARA_FIN);
      } else if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case LEVANTANDOSE:
      // The passage is already done here, so failing to stand up still counts as an order
      // fulfilled.
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) {
        TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
        Para(PARA_FIN);
      }
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// At the transfer: a diving one is done; one to be passed crouching crouches first.
void AUUsarTransfer::Llega() {
  if (Buceando()) {
    // Has to come before Para, which clears the transfer that the dive needs.
    TerminaPaso();
    Para(PARA_FIN);
    return;
  }
  if (PideAgacharse(*Registro(m_pTransfer)) && m_pBicho->m_eEstadoFisico != FST_AGACHADO) {
    // The walk is stopped first, so that the movement state Run reads next belongs to the posture
    // change.
    m_pUsuario->ParaMovimiento();
    m_pUsuario->CambiaPostura(EL_AGACHADO);
    // Remembers that the crouch was made by this action, so TerminaPaso undoes it and leaves alone
    // a crouch the player had chosen.
    m_bAgachado = 1;
    m_pBicho->m_uFlagsBicho |= FL_PREFERENTEMENTE_AGACHADO;
    m_uEstado = AGACHANDOSE;
    return;
  }
  Para(PARA_FIN);
}

void AUUsarTransfer::TerminaPaso() {
  // Run comes here on each step while the unit is still walking on the far side; without this
  // guard the dive and the view move would be repeated.
  if (m_bPasado) return;
  if (Buceando()) {
    m_pUsuario->BuceaPorTransfer(m_pTransfer);
  } else {
    // Put back in the visibility list only if it is missing there, so it is not entered twice.
    if (!(m_pBicho->m_uFlagsListas & FL_LISTA_VISI) && g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_VISI);
    if (m_bAgachado && m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
      m_uEstado = LEVANTANDOSE;
      m_pUsuario->CambiaPostura(EL_NORMAL);
      m_pBicho->m_uFlagsBicho &= ~FL_PREFERENTEMENTE_AGACHADO;
    }
  }
  // Uses m_pTransfer, so it has to happen before a Para.
  MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pTransfer);
  m_bPasado = 1;
}

// The mode is ignored. m_pUsuario is tested because an action may be stopped before it has been
// tied to a unit's behaviour.
void AUUsarTransfer::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  LimpiaCampos();
}

void AUUsarTransfer::RellenaInfo(TInfoAliado* pInfo) { PonBitOrden(pInfo, kBitUsarTransfer); }

void AUUsarTransfer::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += m_uEstado == INACTIVA ? "INACTIVA" : m_uEstado == YENDO ? "YENDO_A_TRANSFERIRSE" : "DESCONOCIDO";
  s += "\n";
  if (m_uEstado != INACTIVA && m_pTransfer) s += std::string("BichoTransfer: ") + m_pTransfer->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_TRANSFER", s.c_str());
}

// Saving and loading share one sequence, so the order of the fields is the format of the saved
// game. Loading starts from cleared fields, and an action that was not initialised stores nothing
// of its own and reports success. A state outside INACTIVA to FRENANDO is refused with 1, so Run
// does not meet an unknown number.
int32_t AUUsarTransfer::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  c.Byte(m_bAgachado);
  c.Byte(m_bPasado);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pTransfer, p) != 0 || m_uEstado < INACTIVA || m_uEstado > FRENANDO) {
    LimpiaCampos();
    return 1;
  }
  return 0;
}

// ---- Squeezing through a window ----

void AUColarsePorTransfer::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_iEscenario = -1;
  m_bBloqueada = 0;
  m_pVentana = nullptr;
}

int32_t AUColarsePorTransfer::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

int32_t AUColarsePorTransfer::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUColarsePorTransfer::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  // During the squeeze itself orders are ignored, a stop order included, since the Motor is then
  // moving the unit.
  if (!pOrden || !EsInterrumpible()) return false;
  if (pOrden->eVerbo == V_CUELATE_POR_TRANSFER) {
    m_pVentana = static_cast<CBicho*>(pOrden->u.pBicho);
    if (m_pVentana && PuedeColarsePorVentana(m_pVentana, m_pBicho)) {
      // Kept so that Run can tell when the unit has crossed into another scenario.
      m_iEscenario = m_pVentana->m_iEscenario;
      m_pUsuario->VeABicho(m_pVentana, kManejoTransfer, pOrden->iSubtipo == 1);
      m_pUsuario->SetActuando(true);
      m_uEstado = YENDO;
    } else {
      Para(PARA_FIN);
    }
  } else if (pOrden->eVerbo == V_DEJA_DE_IR && m_uEstado != INACTIVA) {
    if (m_uEstado == YENDO && EnEstadoLogico(m_pBicho, EL_NORMAL)) {
      m_uEstado = FRENANDO;
      m_pUsuario->FrenaMovimiento();
    } else {
      Para(PARA_FIN);
    }
  }
  return false;
}

// Reached from GIRANDO with a window that has just passed PuedeColarsePorVentana. The window is
// blocked for the length of the passage, and m_bBloqueada records that this action owes it the
// release, which Para gives.
void AUColarsePorTransfer::Colate() {
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->CuelatePorVentana(m_pVentana);
  if (TInfoVentana* r = RegistroVentana(m_pVentana)) r->Bloquea();
  m_pVentana->RecibeMensaje(MSG_VENTANA_ATRAVESADA, ParamTransfer(m_pBicho));
  m_bBloqueada = 1;
  m_uEstado = COLANDOSE;
}

void AUColarsePorTransfer::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      // The window is tested again on arrival because it may have changed during the walk. If it
      // can no longer be used, the arrival counts as a failure.
      if (e == GestorMovimiento::CUMPLIDO && PuedeColarsePorVentana(m_pVentana, m_pBicho)) {
        m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDOSE;
      } else if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case LEVANTANDOSE:
      if (e == GestorMovimiento::CUMPLIDO) {
        // The unit turns to the direction opposite to the window's own angle before going through.
        m_pUsuario->Gira(m_pVentana->m_aAngulo + kMedioGiro);
        m_uEstado = GIRANDO;
      } else if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case GIRANDO:
      // While the window cannot be used the unit waits here instead of giving up; a stop order
      // still ends the wait.
      if (!PuedeColarsePorVentana(m_pVentana, m_pBicho)) return;
      if (e == GestorMovimiento::CUMPLIDO)
        Colate();
      else if (e == GestorMovimiento::FALLADO)
        Para(PARA_FIN);
      return;
    case COLANDOSE: {
      // The scenario is updated together with the view, so the view moves once per change and not
      // on each step.
      if (m_pBicho->m_iEscenario != m_iEscenario) {
        m_iEscenario = m_pBicho->m_iEscenario;
        MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pVentana);
      }
      // Without a Motor nobody would ever report an end, so that case is read as failed and the
      // action finishes.
      const int32_t m = m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetEstadoOrden() : Motor::FALLADO;
      if (m == Motor::CUMPLIDO || m == Motor::FALLADO) Para(PARA_FIN);
      return;
    }
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUColarsePorTransfer::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  // Released only if this action blocked it: stopping during the walk must not lift a block set by
  // another unit. It comes before LimpiaCampos, which forgets both the flag and the window.
  if (m_bBloqueada)
    if (TInfoVentana* r = RegistroVentana(m_pVentana)) r->Desbloquea();
  LimpiaCampos();
}

void AUColarsePorTransfer::RellenaInfo(TInfoAliado* pInfo) {
  // Not offered during the squeeze, when a new order would be ignored anyway.
  if (m_uEstado == COLANDOSE) return;
  pInfo->m_uFlags2 |= kFlags2Colarse;
  // The window checks read the capability word: without it no window could be squeezed through.
  pInfo->m_uCapacidades |= kFlags2Colarse;
}

void AUColarsePorTransfer::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static constexpr const char* kEstados[] = {"INACTIVA", "YENDO_A_TRANSFER", "GIRANDO_HACIA_TRANSFER", "DESCONOCIDO",
                                             "COLANDOSE_POR_TRANSFER"};
  std::string s = "Estado: ";
  // The bound is the last state with a name in the table; FRENANDO lies beyond it and takes the
  // fallback text.
  s += m_uEstado >= INACTIVA && m_uEstado <= COLANDOSE ? kEstados[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  if (m_pVentana) s += std::string("Transfer: ") + m_pVentana->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_Colarse_POR_TRANSFER", s.c_str());
}

int32_t AUColarsePorTransfer::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  c.I32(m_iEscenario);
  // Saved with the state so that a Para after loading still releases the window.
  c.Byte(m_bBloqueada);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pVentana, p) != 0 || m_uEstado < INACTIVA || m_uEstado > FRENANDO) {
    LimpiaCampos();
    return 1;
  }
  return 0;
}

// ---- Jumping out of a window ----

namespace {

// Approach points for VeABicho, one for each kind of landing that needs its own place to jump
// from.
enum : int32_t { APROX_VENTANA = 2, APROX_CALLE = 7, APROX_CANALON = 8, APROX_CABLE = 9, APROX_ESCALA = 10 };
constexpr int32_t kBitSaltarTransfer = 71;

}  // namespace

// The skill flags are left out on purpose: they come from the definition in Init, and Liga calls
// this afterwards without reading them again.
void AUSaltarPorTransfer::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pTransfer = nullptr;
  m_iEscenario = -1;
  m_bVisto = m_bConImpulso = 0;
}

int32_t AUSaltarPorTransfer::Init(const CMsb* pNodo) {
  LimpiaCampos();
  // A missing key or a missing node means the unit lacks that skill.
  const auto clave = [pNodo](const char* sz) -> uint8_t { return pNodo && pNodo->GetBoolDef(sz, false) ? 1 : 0; };
  m_bFachada = clave("FACHADA");
  m_bCanalon = clave("CANALON");
  m_bCalle = clave("CALLE");
  m_bCable = clave("CABLE");
  m_bEscala = clave("ESCALA");
  m_bImpulso = clave("IMPULSO");
  return CAcUsuario::Init(pNodo);
}

int32_t AUSaltarPorTransfer::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUSaltarPorTransfer::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_SALTA_POR_TRANSFER:
      Salta(*pOrden);
      return true;
    // Letting go is left to the Motor's judgement; if it refuses, the order is still taken and
    // nothing changes.
    case V_DEJA_CANALON:
      if (m_pBicho->m_pMotor && m_pBicho->m_pMotor->PuedeSoltarCanalon()) {
        m_pBicho->m_pMotor->SueltaCanalon();
        m_uEstado = BAJANDO_CANALON;
      }
      return true;
    // Taken without doing anything, so it is not reported as refused.
    case V_CUELATE_POR_TRANSFER_DESDE_CANALON:
      return true;
    case V_DEJA_DE_IR:
      if (m_uEstado == INACTIVA) return false;
      if (!EnEstadoLogico(m_pBicho, EL_NORMAL)) {
        Para(PARA_FIN);
      } else {
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
      }
      return true;
    default:
      return false;
  }
}

// The approach point follows what the jump will land on.
void AUSaltarPorTransfer::Salta(const TOrdenUsuario& orden) {
  auto* pVentana = static_cast<CBicho*>(orden.u.pBicho);
  // Tested before the current action is stopped, so a refused jump leaves what the unit was doing
  // untouched.
  if (!EsInterrumpible() || !PuedeSaltarPorVentana(pVentana, m_pBicho)) return;
  if (EstaActiva()) Para(PARA_FIN);
  m_pTransfer = pVentana;
  const bool bCorrer = orden.iSubtipo == 1;
  // Both the window's links and the unit's skills count. A window with a cable and a drainpipe
  // gives 8 to a unit that only has CANALON, and 9 if it also has CABLE. With no usable link the
  // point is 7 for a unit with CALLE and 2 otherwise. The impulse is tried first and needs a
  // running order.
  int32_t iAprox = APROX_VENTANA;
  if (const TInfoVentana* r = RegistroVentana(m_pTransfer)) {
    m_bConImpulso = 0;
    if (m_bImpulso && bCorrer && PuedeSaltarConImpulso(m_pTransfer, m_pBicho)) {
      m_bConImpulso = 1;
      iAprox = APROX_CALLE;
    } else if (r->m_pEscala && m_bEscala) {
      iAprox = APROX_ESCALA;
    } else if (r->m_pCable && m_bCable) {
      iAprox = APROX_CABLE;
    } else if (r->m_pCanalon && m_bCanalon) {
      iAprox = APROX_CANALON;
    } else {
      iAprox = m_bCalle ? APROX_CALLE : APROX_VENTANA;
    }
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_pUsuario->VeABicho(m_pTransfer, iAprox, bCorrer);
  m_pUsuario->SetActuando(true);
  m_uEstado = YENDO;
  m_bVisto = 0;
}

bool AUSaltarPorTransfer::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // A hit makes a unit hanging on the drainpipe let go and come down. The message still goes on to
  // the base class.
  if (iMensaje == MSG_ERES_IMPACTADO && m_uEstado == EN_CANALON && m_pBicho->m_pMotor &&
      m_pBicho->m_pMotor->PuedeSoltarCanalon()) {
    m_pBicho->m_pMotor->SueltaCanalon();
    m_uEstado = BAJANDO_CANALON;
  }
  return CAcUsuario::RecibeMensaje(iMensaje, iParam);
}

void AUSaltarPorTransfer::Gira() {
  m_pUsuario->Gira(m_pTransfer->m_aAngulo + kMedioGiro);
  m_uEstado = GIRANDO;
}

// Out of the window: the first way the window and the squad member's skills allow.
void AUSaltarPorTransfer::Brinca() {
  Motor* m = m_pBicho->m_pMotor;
  const TInfoVentana* r = RegistroVentana(m_pTransfer);
  // Noted before the Motor moves the unit, so that SigueEscenario can see the change.
  m_iEscenario = m_pBicho->m_iEscenario;
  m_pTransfer->RecibeMensaje(MSG_VENTANA_ATRAVESADA, ParamTransfer(m_pBicho));
  if (!m || !r) {
    Para(PARA_FIN);
    return;
  }
  // Set before the choice because the last branch calls Para, whose INACTIVA must remain; setting
  // it afterwards would leave an action jumping with no jump under way.
  m_uEstado = SALTANDO;
  if (m_bImpulso && m_bConImpulso) {
    m->SaltaPorTransferImpulsado(m_pTransfer);
    // A state of its own, so that the end of the impulse jump is never taken for hanging on a
    // drainpipe.
    m_uEstado = SALTANDO_CON_IMPULSO;
  } else if (r->m_pEscala && m_bEscala) {
    m->SaltaPorTransferHastaEscala(m_pTransfer);
  } else if (r->m_pCable && m_bCable) {
    m->SaltaTransferHastaCable(m_pTransfer);
    // A unit nobody has seen since the order was given leaves the visibility list while it goes to
    // the cable.
    if (!m_bVisto && (m_pBicho->m_uFlagsListas & FL_LISTA_VISI) && g_pMundo)
      g_pMundo->SacaBichoDeListas(m_pBicho, FL_LISTA_VISI);
  } else if (r->m_iFachada != -1 && m_bFachada) {
    m->CuelatePorVentanaHastaFachada(m_pTransfer);
  } else if (r->m_pCanalon && m_bCanalon) {
    m->SaltaTransferHastaCanalon(m_pTransfer);
  } else if (m_bCalle) {
    m->SaltaTransfer(m_pTransfer);
  } else {
    Para(PARA_FIN);
  }
}

// A window that leads only to a drainpipe leaves the unit hanging on it.
bool AUSaltarPorTransfer::QuedaEnCanalon() const {
  const TInfoVentana* r = RegistroVentana(m_pTransfer);
  return r && r->m_pCanalon && m_bCanalon && !r->m_pEscala && !(r->m_pCable && m_bCable) &&
         !(r->m_iFachada != -1 && m_bFachada);
}

void AUSaltarPorTransfer::SigueEscenario() {
  if (m_pBicho->m_iEscenario == m_iEscenario) return;
  m_iEscenario = m_pBicho->m_iEscenario;
  MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pTransfer);
}

void AUSaltarPorTransfer::Run() {
  CAcUsuario::Run();
  // Once set it stays set until the next jump order, so being seen for a single step is enough.
  if (m_pBicho->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES) m_bVisto = 1;
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  const int32_t m = m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetEstadoOrden() : Motor::FALLADO;
  const bool bMotorAcabado = m == Motor::CUMPLIDO || m == Motor::FALLADO;
  switch (m_uEstado) {
    case YENDO:
      if (e == GestorMovimiento::CUMPLIDO) {
        // The jump starts standing, so a unit arriving in another posture rises first and turns
        // afterwards.
        if (!EnEstadoLogico(m_pBicho, EL_NORMAL)) {
          m_pUsuario->CambiaPostura(EL_NORMAL);
          m_uEstado = LEVANTANDOSE;
        } else {
          Gira();
        }
      } else if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case LEVANTANDOSE:
      if (e == GestorMovimiento::CUMPLIDO)
        Gira();
      else if (e != GestorMovimiento::EJECUTANDO)
        Para(PARA_FIN);
      return;
    case GIRANDO:
      if (!PuedeSaltarPorVentana(m_pTransfer, m_pBicho)) return;
      if (e == GestorMovimiento::CUMPLIDO)
        Brinca();
      else if (e == GestorMovimiento::FALLADO)
        Para(PARA_FIN);
      return;
    case SALTANDO:
      SigueEscenario();
      // Hanging is not an end: the action stays active and Run does nothing more until an order or
      // a hit makes the unit let go.
      if (m == Motor::CUMPLIDO && QuedaEnCanalon())
        m_uEstado = EN_CANALON;
      else if (bMotorAcabado)
        Para(PARA_FIN);
      return;
    case SALTANDO_CON_IMPULSO:
      // The impulse jump only adds following the scenario; its end is tested in the same way as
      // the climb down.
      SigueEscenario();
      [[fallthrough]];
    case BAJANDO_CANALON:
      if (bMotorAcabado) Para(PARA_FIN);
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUSaltarPorTransfer::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_uEstado = INACTIVA;
  m_pTransfer = nullptr;
}

void AUSaltarPorTransfer::RellenaInfo(TInfoAliado* pInfo) {
  if (EsInterrumpible()) PonBitOrden(pInfo, kBitSaltarTransfer);
  // Adds this unit's skills to the bits already there. FACHADA with CALLE gives 0x5; ladder and
  // impulse share one bit, so CANALON with IMPULSO gives 0x18, the same as CANALON with ESCALA.
  pInfo->m_uAyudasSalto |= (m_bFachada ? 0x1 : 0) | (m_bCable ? 0x2 : 0) | (m_bCalle ? 0x4 : 0) |
                           (m_bCanalon ? 0x8 : 0) | (m_bEscala || m_bImpulso ? 0x10 : 0);
}

void AUSaltarPorTransfer::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // Indexed by the state, so the names must keep the order of TEstado.
  static constexpr const char* kEstados[] = {
      "INACTIVA", "YENDO_A_TRANSFER", "GIRANDO_HACIA_TRANSFER", "LEVANTANDOSE_PARA_SALTAR", "SALTANDO_POR_TRANSFER",
      "ENGANCHADO_AL_CANALON", "BAJANDO_DEL_CANALON", "SALTANDO_CON_IMPULSO", "FRENANDO"};
  std::string s = "Estado: ";
  s += m_uEstado >= INACTIVA && m_uEstado <= FRENANDO ? kEstados[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  if (m_pTransfer) {
    s += std::string("Transfer: ") + m_pTransfer->m_szToken + "\n";
    s += std::string("Me han visto: ") + (m_bVisto ? "SI" : "NO") + "\n";
  }
  pTraza->AddEntry("AcUsuario: ", "AU_SALTAR_POR_TRANSFER", s.c_str());
}

int32_t AUSaltarPorTransfer::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pTransfer, p) != 0) {
    LimpiaCampos();
    return 1;
  }
  c.I32(m_iEscenario);
  // The skills are stored too, so loaded values replace those read in Init. The order of this list
  // is part of the saved format.
  for (uint8_t* b : {&m_bVisto, &m_bFachada, &m_bCanalon, &m_bCalle, &m_bCable, &m_bEscala, &m_bImpulso, &m_bConImpulso})
    c.Byte(*b);
  if (!c.Bien() || m_uEstado < INACTIVA || m_uEstado > FRENANDO) {
    LimpiaCampos();
    return 1;
  }
  return 0;
}
