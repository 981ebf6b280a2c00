/*
 * Takes a squad member up a wall, over a fence or onto a ledge. The order gives two points, and
 * the member walks to the better one; the crossing itself is then handed to its motor, and Run
 * watches the motor's state in place of the movement state until it is over. AUCruce holds what
 * the three actions share. For the fence and the ledge a crouched member stands up first, while
 * the wall is climbed from the posture it arrives in. Para ends each action and gives back the
 * acting mark.
 */
#include "Juego/Manejables/AccionesObstaculo.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kBitSaltarValla = 74;
constexpr int32_t ESC_MURO = 1;

// The side of the chosen point's sector that borders the other point's sector.
CLadoSector* LadoEntre(const TOrdenUsuario& orden, int32_t iElegido) {
  // A side belongs to one sector, so the direction matters: for choice 0 it is searched in the
  // sector of p[0] towards that of p[1], for choice 1 the other way round. The member thus gets
  // the side of the sector it has walked to.
  const auto& p = orden.u.aPos;
  return iElegido == 0 ? BuscaLadoHaciaSector(p[0].pSector, p[1].pSector)
                       : BuscaLadoHaciaSector(p[1].pSector, p[0].pSector);
}

}  // namespace

// ---- Shared ----

int32_t AUCruce::VeAlMejorDeDos(const TDescriptorPos& a, const TDescriptorPos& b, bool bCorrer) {
  // The result is the index of the chosen point in argument order, or negative when there is no
  // way to either. LadoEntre relies on that order, so its callers pass aPos[0] first.
  const TDescriptorPos puntos[2] = {a, b};
  return m_pUsuario->VeAlMejorPunto(puntos, bCorrer);
}

// A member without a motor reports FALLADO, which makes a crossing end instead of waiting for a
// motor that is not there.
int32_t AUCruce::EstadoMotor() const {
  return m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetEstadoOrden() : Motor::FALLADO;
}

bool AUCruce::Agachado() const { return m_pBicho->m_eEstadoFisico == FST_AGACHADO; }

// States past the end of the table print as DESCONOCIDO; the names themselves must not be null.
void AUCruce::Estado(DebugTraceList* pTraza, const char* szTitulo, const char* const* aNombres,
                     int32_t nNombres) const {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += m_uEstado >= 0 && m_uEstado < nNombres ? aNombres[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  pTraza->AddEntry("AcUsuario: ", szTitulo, s.c_str());
}

// ---- Climbing a wall ----

int32_t AUEscalar::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_pLado = nullptr;
  // Set here and not in Liga, so binding the action to a member keeps the flags, and a load
  // replaces them with the saved ones.
  m_uFlagsInfo = FLAGS_INFO;
  return CAcUsuario::Init(pNodo);
}

int32_t AUEscalar::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  m_uEstado = INACTIVA;
  m_pLado = nullptr;
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUEscalar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden || pOrden->eVerbo != V_ESCALA_MURO) return false;
  m_pUsuario->SetActuando(true);
  const int32_t i = VeAlMejorDeDos(pOrden->u.aPos[0], pOrden->u.aPos[1], pOrden->iSubtipo == 1);
  // The side can be null even though a walk was found, when the two sectors share no border. The
  // walk has already begun by then, so the refusal goes through Para, which stops it.
  m_pLado = i >= 0 ? LadoEntre(*pOrden, i) : nullptr;
  if (i >= 0 && m_pLado) {
    m_uEstado = YENDO;
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  } else {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
  }
  return true;
}

// When the member's strength runs out on the wall, the motor lets go and ACABANDO waits for it to
// finish. The range test depends on the climbing states lying together in the enum from CRUZANDO
// to PAUSADO. The message counts as handled in every state.
bool AUEscalar::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_ESFUERZO_AGOTADO) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  if (m_uEstado >= CRUZANDO && m_uEstado <= PAUSADO) {
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Descuelgate();
    m_uEstado = ACABANDO;
  }
  return true;
}

// Takes the same path as a message to a running action; on an idle one, running out of strength
// changes nothing.
void AUEscalar::ComienzaPorMensaje(int32_t iMensaje, intptr_t iParam) { RecibeMensaje(iMensaje, iParam); }

void AUEscalar::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      if (e == GestorMovimiento::FALLADO || !m_pLado) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        // Without a motor the state still becomes CRUZANDO, and the next tick ends the action
        // because EstadoMotor reports FALLADO.
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->EscalaPared(m_pLado);
        m_uEstado = CRUZANDO;
      }
      return;
    case CRUZANDO: {
      const int32_t m = EstadoMotor();
      // A motor order that is done does not by itself mean that the wall is behind: while the
      // physical state is still FST_ESCALANDO the member is on it, and the action goes on. A
      // failure ends it in any physical state.
      if ((m == Motor::CUMPLIDO && m_pBicho->m_eEstadoFisico != FST_ESCALANDO) || m == Motor::FALLADO)
        Para(PARA_FIN);
      return;
    }
    case ACABANDO:
      // Success and failure both end the wait after letting go.
      if (EstadoMotor() != Motor::EJECUTANDO) {
        m_pUsuario->SetActuando(false);
        Para(PARA_FIN);
      }
      return;
    default:
      return;
  }
}

void AUEscalar::Para(int32_t iModo) {
  // Run passes PARA_FIN when the motor has already finished or failed. Any other mode cuts into a
  // climb, so the motor is told to give it up, and this has to happen before the state is cleared.
  if (iModo != PARA_FIN && m_uEstado >= CRUZANDO && m_uEstado <= PAUSADO && m_pBicho && m_pBicho->m_pMotor)
    m_pBicho->m_pMotor->DejaDeEscalar();
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_uEstado = INACTIVA;
  m_pLado = nullptr;
}

void AUEscalar::RellenaInfo(TInfoAliado* pInfo) {
  pInfo->m_uPuedeUsar |= m_uFlagsInfo;
  // Written only during the climb; otherwise the field keeps what it had.
  if (m_uEstado >= CRUZANDO && m_uEstado <= PAUSADO) pInfo->m_eEstadoEscalar = ESC_MURO;
}

void AUEscalar::DebugInfo(DebugTraceList* pTraza) {
  static constexpr const char* kEstados[] = {"INACTIVA", "YENDO_A_ESCALAR", "SUBIENDO_MURO", "BAJANDO_MURO",
                                             "PAUSADO_ESCALANDO"};
  Estado(pTraza, "AU_ESCALAR", kEstados, 5);
}

int32_t AUEscalar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, m_pLado = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  c.U32(m_uFlagsInfo);
  // A side that can't be restored or a state out of range makes the load fail with the action
  // idle, so Run never climbs with half the data.
  if (!c.Bien() || GrabaCargaLadoSectorRef(bGraba, &m_pLado, p) != 0 || m_uEstado < INACTIVA || m_uEstado > ACABANDO) {
    m_uEstado = INACTIVA;
    m_pLado = nullptr;
    return 1;
  }
  return 0;
}

// ---- Jumping a fence ----

int32_t AUSaltarValla::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_pValla = nullptr;
  return CAcUsuario::Init(pNodo);
}

int32_t AUSaltarValla::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  m_uEstado = INACTIVA;
  m_pValla = nullptr;
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUSaltarValla::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  // Only the walk can be called off. In any other state the order is taken without effect, so a
  // jump that has begun is completed.
  if (pOrden->eVerbo == V_DEJA_DE_IR) {
    if (m_uEstado != YENDO) return true;
    // A member without m_pGEL is treated as being in the normal state and brakes; ACABANDO then
    // waits for the stop.
    if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() != EL_NORMAL) {
      Para(PARA_FIN);
    } else {
      m_pUsuario->FrenaMovimiento();
      m_uEstado = ACABANDO;
    }
    return true;
  }
  if (pOrden->eVerbo != V_SALTA_VALLA) return false;
  const auto& v = pOrden->u.InfoValla;
  // Without a fence the order is taken and whatever was under way continues.
  if (!v.pValla) return true;
  m_pUsuario->SetActuando(true);
  m_pValla = static_cast<CBicho*>(v.pValla);
  const bool bCorrer = pOrden->iSubtipo == 1;
  bool bBien;
  // A point counts only if it has a sector. With both, the better is chosen; with one, the member
  // goes straight to it; with none, the order fails. The two calls report success differently: an
  // index of 0 or more from the first, exactly 0 from the second.
  if (v.pos1.pSector && v.pos2.pSector)
    bBien = VeAlMejorDeDos(v.pos2, v.pos1, bCorrer) >= 0;
  else if (v.pos1.pSector || v.pos2.pSector)
    bBien = m_pUsuario->IrAPunto(v.pos1.pSector ? v.pos1 : v.pos2, bCorrer) == 0;
  else
    bBien = false;
  if (bBien)
    m_uEstado = YENDO;
  else
    Para(PARA_FIN);
  return true;
}

// The walk is stopped before the motor receives the jump, so that only one of them is moving the
// member.
void AUSaltarValla::Salta() {
  m_pUsuario->ParaMovimiento();
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SaltaValla(m_pValla);
  m_uEstado = CRUZANDO;
}

void AUSaltarValla::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        if (Agachado()) {
          // The jump starts from a standing posture, so a crouched member gets up first and Salta
          // follows from LEVANTANDOSE.
          m_pUsuario->CambiaPostura(EL_NORMAL);
          m_uEstado = LEVANTANDOSE;
        } else {
          Salta();
        }
      }
      return;
    case LEVANTANDOSE:
      if (e == GestorMovimiento::CUMPLIDO) Salta();
      return;
    case CRUZANDO: {
      const int32_t m = EstadoMotor();
      if (m == Motor::CUMPLIDO) {
        // Only a completed jump makes this noise, at the place and in the sector where the member
        // ended up.
        EmiteSonidoLogico(SECodigo("SAHI"), m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho);
        Para(PARA_FIN);
      } else if (m == Motor::FALLADO) {
        GLOG("ERR: El motor ha fallado mientras saltaba una valla\n");
        Para(PARA_FIN);
      }
      return;
    }
    case ACABANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUSaltarValla::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    // During the jump the motor has control, so the movement is left alone and only the action is
    // forgotten.
    if (m_uEstado != CRUZANDO) m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_uEstado = INACTIVA;
  m_pValla = nullptr;
}

void AUSaltarValla::RellenaInfo(TInfoAliado* pInfo) { PonBitOrden(pInfo, kBitSaltarValla); }

void AUSaltarValla::DebugInfo(DebugTraceList* pTraza) {
  static constexpr const char* kEstados[] = {"INACTIVA", "YENDO_A_SALTAR_VALLA", "SALTANDO_VALLA",
                                             "LEVANTANDOSE_PARA_SALTAR", "CAYENDO"};
  Estado(pTraza, "AU_SALTAR_VALLA", kEstados, 5);
}

int32_t AUSaltarValla::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, m_pValla = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  // The fence is restored along with the state, since Salta needs it when a load resumes during
  // the walk or while getting up.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pValla, p) != 0 || m_uEstado < INACTIVA || m_uEstado > ACABANDO) {
    m_uEstado = INACTIVA;
    m_pValla = nullptr;
    return 1;
  }
  return 0;
}

// ---- Climbing onto a ledge ----

int32_t AUEncaramarse::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_pLado = nullptr;
  m_uFlagsInfo = FLAGS_INFO;
  return CAcUsuario::Init(pNodo);
}

int32_t AUEncaramarse::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  m_uEstado = INACTIVA;
  m_pLado = nullptr;
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUEncaramarse::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  // Answers true even to a null order or another verb, unlike the wall and the fence. An order
  // during the crossing is dropped, so m_pLado can't change under the motor.
  if (!pOrden || pOrden->eVerbo != V_ENCARAMATE || m_uEstado == CRUZANDO) return true;
  m_pUsuario->SetActuando(true);
  const int32_t i = VeAlMejorDeDos(pOrden->u.aPos[0], pOrden->u.aPos[1], pOrden->iSubtipo == 1);
  // As with the wall, a walk without a shared side is of no use, and Para stops it.
  m_pLado = i >= 0 ? LadoEntre(*pOrden, i) : nullptr;
  if (i >= 0 && m_pLado)
    m_uEstado = YENDO;
  else
    Para(PARA_FIN);
  return true;
}

// Run has checked m_pLado before each call. With no motor the state still advances, and the next
// tick ends the action as a failure.
void AUEncaramarse::Encaramate() {
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Encaramate(m_pLado, TVector3{0.0f, 0.0f, 0.0f}, 0, 0);
  m_uEstado = CRUZANDO;
}

void AUEncaramarse::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      if (e == GestorMovimiento::FALLADO || !m_pLado) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        if (Agachado()) {
          m_pUsuario->CambiaPostura(EL_NORMAL);
          m_uEstado = LEVANTANDOSE;
        } else {
          Encaramate();
        }
      }
      return;
    case LEVANTANDOSE:
      // The side is tested here again, ahead of the posture, because Encaramate passes it on
      // unchecked.
      if (!m_pLado)
        Para(PARA_FIN);
      else if (e == GestorMovimiento::CUMPLIDO)
        Encaramate();
      return;
    case CRUZANDO: {
      const int32_t m = EstadoMotor();
      // Ends only when the motor is done and the member has also left FST_ENCARAMANDOSE, or when
      // the motor fails.
      if ((m == Motor::CUMPLIDO && m_pBicho->m_eEstadoFisico != FST_ENCARAMANDOSE) || m == Motor::FALLADO)
        Para(PARA_FIN);
      return;
    }
    default:
      return;
  }
}

void AUEncaramarse::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    // The motor is left to finish a crossing; in the other states the walk or the posture change
    // is stopped.
    if (m_uEstado != CRUZANDO) m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_uEstado = INACTIVA;
  m_pLado = nullptr;
}

// The flags are added to those already present, so what other actions offer is kept.
void AUEncaramarse::RellenaInfo(TInfoAliado* pInfo) { pInfo->m_uPuedeUsar |= m_uFlagsInfo; }

void AUEncaramarse::DebugInfo(DebugTraceList* pTraza) {
  static constexpr const char* kEstados[] = {"INACTIVA", "YENDO_A_ENCARAMARSE", "ENCARAMANDOSE"};
  Estado(pTraza, "AU_ENCARAMARSE", kEstados, 3);
}

int32_t AUEncaramarse::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, m_pLado = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  c.U32(m_uFlagsInfo);
  // LEVANTANDOSE is the highest state this action uses, as it has no braking state; anything above
  // it is refused.
  if (!c.Bien() || GrabaCargaLadoSectorRef(bGraba, &m_pLado, p) != 0 || m_uEstado < INACTIVA ||
      m_uEstado > LEVANTANDOSE) {
    m_uEstado = INACTIVA;
    m_pLado = nullptr;
    return 1;
  }
  return 0;
}
