/*
 * Drives two squad orders as state machines: pressing against a wall and sticking behind another
 * unit. AceptaOrdenEnCurso starts a walk or a motor order and sets the state; after that, Run
 * polls the movement status or the motor's order status and either steps to the next state or ends
 * through Para. The wall action relies on both sources, since walks belong to the movement manager
 * and pressing or detaching to the motor. Target pointers live in members that are cleared on
 * Init, Liga and Limpia and before a load.
 */
#include "Juego/Manejables/AccionesPegarse.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoPegarse = 2;

// Messages carry a single integer parameter, so the sending unit travels as its pointer value.
intptr_t Param(CBicho* p) { return reinterpret_cast<intptr_t>(p); }

}  // namespace

// ---- Against a wall ----

void AUIrPegaoAPared::LimpiaCampos() {
  m_pPared = nullptr;
  m_DPos = TDescriptorPos{};
  m_uEstado = INACTIVA;
  m_bCorrer = 0;
}

void AUIrPegaoAPared::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUIrPegaoAPared::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

int32_t AUIrPegaoAPared::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

// A unit without a motor counts as finished, so the states that wait on the motor end at the next
// Run instead of waiting forever.
bool AUIrPegaoAPared::MotorEjecutando() const {
  return m_pBicho->m_pMotor && m_pBicho->m_pMotor->GetEstadoOrden() == Motor::EJECUTANDO;
}

bool AUIrPegaoAPared::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  return pOrden && Orden(*pOrden);
}

bool AUIrPegaoAPared::Orden(const TOrdenUsuario& orden) {
  Motor* pMotor = m_pBicho->m_pMotor;
  const auto& pared = orden.u.InfoPared;
  switch (orden.eVerbo) {
    case V_PEGATE_A_PARED:
      if (!pared.pPared) return false;
      m_pPared = pared.pPared;
      m_DPos = pared.pos;
      // IrAPunto returns 0 when the walk is accepted, and subtype 1 asks for a run. The state is
      // set only after acceptance, so a refusal while idle leaves the action inactive.
      if (m_pUsuario->IrAPunto(m_DPos, orden.iSubtipo == 1) != 0) {
        TocaSonidoESA(m_pBicho, ESA_NEGACION);
        return false;
      }
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      m_uEstado = YENDO_A_PARED;
      return true;
    case V_VES_SOBRE_PARED:
      if (!pared.pPared) return false;
      m_pPared = pared.pPared;
      m_DPos = pared.pos;
      // This move is the motor's alone, so Run watches the motor's order in this state and ignores
      // the movement status.
      if (pMotor) pMotor->GotoPegadoPared(m_DPos.vPos);
      m_uEstado = YENDO_SOBRE_PARED;
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      return true;
    case V_CAMBIA_DE_PARED:
      if (!pared.pPared) return false;
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      m_pPared = pared.pPared;
      m_DPos = pared.pos;
      // The walk can start only once the unit is off the wall, when the order is no longer at
      // hand, so the pace is stored for TrasDesenganchar together with the wall and the position.
      m_bCorrer = orden.iSubtipo == 1;
      if (pMotor) pMotor->DespegatePared();
      m_uEstado = DESENGANCHANDO_PARA_IR_A_PARED;
      return true;
    case V_DESPEGATE_DE_PARED:
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      if (pMotor) pMotor->DespegatePared();
      // A sector in the order's position means there is somewhere to go after detaching; without
      // one the action ends as soon as the unit is off the wall.
      if (orden.u.pos.pSector) {
        m_DPos = orden.u.pos;
        m_bCorrer = orden.iSubtipo == 1;
        m_uEstado = DESENGANCHANDO_PARA_IR;
      } else {
        m_uEstado = DESENGANCHANDO;
      }
      return true;
    case V_DEJA_DE_IR:
      Para(PARA_FIN);
      return false;
    default:
      return false;
  }
}

void AUIrPegaoAPared::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_PARED:
      // Arriving is only half of the order: the motor now presses the unit to the wall and the
      // action waits in ENGANCHANDO. A plain press order thus runs through states 1, 3 and back to
      // 0.
      if (e == GestorMovimiento::CUMPLIDO) {
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->PegatePared(m_pPared);
        m_uEstado = ENGANCHANDO;
      } else if (e == GestorMovimiento::FALLADO) {
        // The wall was never reached, so it is dropped here; Para alone would leave it set and
        // RellenaInfo would go on reporting it.
        m_pPared = nullptr;
        Para(PARA_FIN);
      }
      return;
    case YENDO_SOBRE_PARED:
    case ENGANCHANDO:
      if (!MotorEjecutando()) Para(PARA_FIN);
      return;
    case DESENGANCHANDO:
    case DESENGANCHANDO_PARA_IR:
    case DESENGANCHANDO_PARA_IR_A_PARED:
      if (!MotorEjecutando()) TrasDesenganchar();
      return;
    case YENDO_A_POSICION:
      // Arrival and failure end the walk alike, as nothing is left to do at the destination.
      if (e != GestorMovimiento::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// Off the wall: walk on to the stored place or to the next wall, or end.
void AUIrPegaoAPared::TrasDesenganchar() {
  // The state is tested first so that a plain detach never starts a walk. If the walk is refused,
  // control falls through to the ending below.
  if (m_uEstado != DESENGANCHANDO && m_pUsuario->IrAPunto(m_DPos, m_bCorrer != 0) == 0) {
    if (m_uEstado == DESENGANCHANDO_PARA_IR) {
      m_pPared = nullptr;
      m_uEstado = YENDO_A_POSICION;
    } else {
      // The wall pointer is kept on this path because Run hands it to PegatePared on arrival; the
      // walk to a free position has dropped it.
      m_uEstado = YENDO_A_PARED;
    }
    return;
  }
  m_pPared = nullptr;
  Para(PARA_FIN);
}

// Leaves m_pPared alone on purpose of its callers: a finished press keeps the wall for
// RellenaInfo, while the paths that end away from a wall clear it themselves before calling.
void AUIrPegaoAPared::Para(int32_t /*iModo*/) {
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
  m_DPos = TDescriptorPos{};
  m_uEstado = INACTIVA;
}

void AUIrPegaoAPared::RellenaInfo(TInfoAliado* pInfo) { pInfo->m_pPared = m_pPared; }

void AUIrPegaoAPared::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // Indexed by m_uEstado, so the names must follow the order of TEstado: state 4, DESENGANCHANDO,
  // gives "Desenganchando Pared".
  static constexpr const char* kEstados[] = {
      "inactiva", "yendo a pared", "yendo sobre pared", "Enganchando Pared", "Desenganchando Pared",
      "Desenganchando para ir", "Desenganchando para ir a pared", "yendo a posicion"};
  std::string s = "Estado: ";
  s += m_uEstado >= INACTIVA && m_uEstado <= YENDO_A_POSICION ? kEstados[m_uEstado] : "desconocido";
  s += "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_IRPEGAOAPARED", s.c_str());
}

int32_t AUIrPegaoAPared::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The order and sizes of these fields are the saved format. The chain stops at the first
  // failure, and a state outside 0 to 7 is refused as well, with the fields cleared.
  const bool bMal = GrabaCargaLadoSectorRef(bGraba, &m_pPared, p) || GrabaCargaPosicion(bGraba, &m_DPos, p) ||
                    GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaCampo(p, bGraba, &m_bCorrer, 1);
  if (bMal || m_uEstado < INACTIVA || m_uEstado > YENDO_A_POSICION) {
    LimpiaCampos();
    return 1;
  }
  return 0;
}

// ---- Behind a unit ----

void AUPegarseABicho::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pBichoObjetivo = nullptr;
  m_bVisto = 0;
}

void AUPegarseABicho::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUPegarseABicho::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

int32_t AUPegarseABicho::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUPegarseABicho::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_PEGATE_A_BICHO:
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      m_pBichoObjetivo = static_cast<CBicho*>(pOrden->u.pBicho);
      // A target-less order (a packed one) ends at the first step.
      if (m_pBichoObjetivo) m_pUsuario->VeABicho(m_pBichoObjetivo, kManejoPegarse, false);
      // Para takes this mark off again, so every way out of the action has to go through it.
      m_pUsuario->SetActuando(true);
      m_uEstado = ACERCANDOSE;
      return true;
    case V_DESPEGATE_DE_BICHO:
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return true;
    case V_ROBA: {
      // The exchange of the two inventories opens on the machine that commands the member.
      ISupraInterfaz* s = g_pJuego ? g_pJuego->GetSupraInterfaz() : nullptr;
      // Abre comes last because it is the step that opens something: it is tried only when the
      // interface commands this unit and there is a target. A refusal still returns true, since
      // the order was dealt with.
      if (!s || !s->ControlaBicho(m_pBicho) || !m_pBichoObjetivo || s->Abre(m_pBicho, false, true) != 0) {
        TocaSonidoESA(m_pBicho, ESA_NEGACION);
        return true;
      }
      s->AbrePareja(m_pBichoObjetivo);
      IBicho* const aMostrados[] = {m_pBicho, m_pBichoObjetivo};
      s->CreaRetratos(aMostrados, 2, 0);
      s->PasaAInventario();
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      return true;
    }
    default:
      return false;
  }
}

bool AUPegarseABicho::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // Only notes the sighting; the stop itself waits for the next Run in PEGADO.
  if (iMensaje == MSG_TE_HE_VISTO_PEGADO_A_CULO_DE_ALEMAN) {
    m_bVisto = 1;
    return true;
  }
  return CAcUsuario::RecibeMensaje(iMensaje, iParam);
}

bool AUPegarseABicho::ObjetivoPerdido() const {
  const CBicho* o = m_pBichoObjetivo;
  return !o || o->EstaMuerto() || (o->m_uFlagsBicho & FL_ESTAN_EXAMINANDOLO);
}

void AUPegarseABicho::Run() {
  CAcUsuario::Run();
  // Checked before the states because Pegate uses the target without testing it. A target that
  // dies or is being examined ends the action in any state.
  if (ObjetivoPerdido()) {
    Para(PARA_FIN);
    return;
  }
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case ACERCANDOSE:
      if (e == GestorMovimiento::EJECUTANDO) return;
      if (e != GestorMovimiento::CUMPLIDO) {
        Para(PARA_FIN);
      } else if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() != EL_NORMAL) {
        m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDOSE;
      } else {
        Pegate();
      }
      return;
    case LEVANTANDOSE:
      // Success and failure of standing up both lead on to sticking.
      if (e != GestorMovimiento::EJECUTANDO) Pegate();
      return;
    case PEGADO:
      // Following is a movement that is expected to keep running, so any other status means it has
      // stopped and the action ends with it.
      if (m_bVisto || e != GestorMovimiento::EJECUTANDO) {
        Para(PARA_FIN);
        m_bVisto = 0;
      }
      return;
    default:
      return;
  }
}

// Sets up three things that Para must undo: the visibility flag, the target's ignoring of this
// unit, and the motor's collision exemption for the target.
void AUPegarseABicho::Pegate() {
  m_pBicho->m_uFlagsVisibilidad[0] |= FV_PEGADO_A_BICHO;
  m_pBichoObjetivo->RecibeMensaje(MSG_IGNORAME_QUE_VOY_PEGADO_A_TI, Param(m_pBicho));
  m_pUsuario->VeAPosicionDeBicho(m_pBichoObjetivo);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetBichoSinColision(m_pBichoObjetivo);
  m_uEstado = PEGADO;
}

void AUPegarseABicho::Para(int32_t /*iModo*/) {
  if (m_pUsuario) m_pUsuario->ParaMovimiento();
  // During the approach the target has been told nothing, so there is nothing to take back. The
  // message needs the target pointer, which is why it is cleared only afterwards.
  if (m_uEstado != ACERCANDOSE && m_pBichoObjetivo && m_pBicho) {
    m_pBicho->m_uFlagsVisibilidad[0] &= ~FV_PEGADO_A_BICHO;
    m_pBichoObjetivo->RecibeMensaje(MSG_NO_ME_IGNORES_QUE_YA_NO_VOY_PEGADO_A_TI, Param(m_pBicho));
  }
  m_pBichoObjetivo = nullptr;
  m_uEstado = INACTIVA;
  if (m_pUsuario) m_pUsuario->SetActuando(false);
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetBichoSinColision(nullptr);
}

void AUPegarseABicho::RellenaInfo(TInfoAliado* pInfo) {
  if (m_uEstado == PEGADO) pInfo->m_pPegadoA = m_pBichoObjetivo;
}

int32_t AUPegarseABicho::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaBicho(bGraba, &m_pBichoObjetivo, p) ||
                    GrabaCargaCampo(p, bGraba, &m_bVisto, 1);
  // A state loaded without its target passes this check; the next Run then ends it through
  // ObjetivoPerdido.
  if (bMal || m_uEstado < INACTIVA || m_uEstado > PEGADO) {
    LimpiaCampos();
    return 1;
  }
  return 0;
}
