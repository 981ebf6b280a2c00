/*
 * Runs the gun, repair and lift actions as small state machines. An order stores the machine,
 * marks the member as acting and starts a walk through m_pUsuario; each Run then reads the
 * movement state once and moves on when the walk, the turn or the change of posture is over. Para
 * ends an action from inside as well as from outside and takes the acting mark back. The gun and
 * the lift are worked by messages to the machine while the member sits in it through
 * m_pUsoHabitaculo. State and machine are saved together, and a load that fails or yields a state
 * out of range leaves the action idle.
 */
#include "Juego/Manejables/AccionesMaquinas.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// A gun is walked to by its cabin's seat (its handling point kind 8), the lift as the vehicles are.
constexpr int32_t kManejoArma = 1, kManejoReparar = 2, kManejoAscensor = 0;
// Ways out of a cabin, handed to Salir; TipoSalida picks one.
constexpr int32_t kSalidaMaquinaAgachado = 0, kSalidaMaquinaAndando = 1;
constexpr int32_t kBitArmaEstatica = 64 + 2;  // FU_COND_ARMA_ESTATICA
constexpr uint32_t kSonidoReparar = SECodigo("REPA");

// A null machine counts as not dead, so callers test the pointer separately.
bool MaquinaMuerta(const CBicho* b) { return b && (b->m_uFlagsBicho & FL_BICHO_MUERTO); }

// Goes by the preference flag and not by m_eEstadoFisico, because a member that arrived crouched
// at the gun was told to stand up before it got in.
int32_t TipoSalida(const CBicho* b) {
  return (b->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO) ? kSalidaMaquinaAgachado : kSalidaMaquinaAndando;
}

// A lift moves while its point motor travels to a stop.
bool SeMueve(const CBicho* b) {
  // A null lift, or one without a motor, counts as standing still, so a ride can't wait forever on
  // it.
  return b && b->m_pMotor && (b->m_pMotor->TengoIniciativaMovimiento() || b->m_pMotor->EstaEnMarcha());
}

// A state outside 0 to n-1, or one whose name is null in the table, prints as DESCONOCIDO, so a
// table may have gaps.
std::string LineaEstadoMaquina(const char* const* aszNombres, int32_t n, int32_t iEstado) {
  std::string s = "Estado: ";
  s += iEstado >= 0 && iEstado < n && aszNombres[iEstado] ? aszNombres[iEstado] : "DESCONOCIDO";
  return s + "\n";
}

// One routine for both directions keeps the order in the stream the same: the state in 4 bytes,
// then the machine. It returns true on success, while the calls it wraps return 0, and the machine
// is not touched once the state has failed.
bool GrabaEstadoYMaquina(bool bGraba, CStreamGrabacarga* p, int32_t& iEstado, CBicho** ppBicho) {
  return GrabaCargaCampo(p, bGraba, &iEstado, 4) == 0 && GrabaCargaBicho(bGraba, ppBicho, p) == 0;
}

}  // namespace

// ---- Static gun ----

void AUUsarArmaEstatica::LimpiaCampos() {
  // Only forgets the gun and does not take the member out of it, so Para has to call Salir before
  // this.
  m_uEstado = INACTIVA;
  m_pArma = nullptr;
  m_bDisparando = 0;
}

int32_t AUUsarArmaEstatica::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// Called only while the member is not in a gun, so the calls to Para below never try an exit; they
// give back the acting mark and clear the gun just stored. An order during the walk simply
// replaces the gun.
void AUUsarArmaEstatica::Empieza(CBicho* pArma, bool bCorrer) {
  m_pArma = pArma;
  if (!pArma) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    return Para(PARA_FIN);
  }
  m_pUsuario->SetActuando(true);
  // VeABicho answers 0 when the walk has been taken on; the state changes only after that.
  if (m_pUsuario->VeABicho(pArma, kManejoArma, bCorrer) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    return Para(PARA_FIN);
  }
  m_uEstado = YENDO_A_ARMA;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

// The tag has to say vehicle before m_pInfoEspecial is cast, since the cast itself checks nothing.
// Each kind of gun has its own test, and all of them measure from the member, not from the gun.
bool AUUsarArmaEstatica::PuedeDisparar(const TVector3& v) const {
  if (!m_pArma || m_pArma->m_eTipoInfoEspecial != INFO_ESPECIAL_VEHICULO || !m_pArma->m_pInfoEspecial) return false;
  switch (static_cast<const TInfoVehiculo*>(m_pArma->m_pInfoEspecial)->GetTipo()) {
    case TInfoVehiculo::CANION_ESTATICO: return PuedeDispararCanionEstaticoPos(m_pBicho, v, 0);
    case TInfoVehiculo::CANION_LIGERO: return PuedeDispararCanionEstaticoLigeroPos(m_pBicho, v, 0);
    case TInfoVehiculo::CANION_ANTIAEREO: return PuedeDispararCanionEstaticoAntiaereoPos(m_pBicho, v, 0);
    case TInfoVehiculo::CANION_METRALLETA: return PuedeDispararCanionMetralletaPos(m_pBicho, v, 0);
    default: return false;
  }
}

// True means that the verb belongs to this action, even when the order had no effect; false is
// left for a null order and for verbs it does not know.
bool AUUsarArmaEstatica::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_USA_ARMA_ESTATICA:
      // A member already in a gun ignores this order and must leave first. Subtype 1 asks for the
      // walk to be done running.
      if (m_uEstado != EN_ARMA) Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
      return true;
    case V_DEJA_DE_IR:
      if (m_uEstado == YENDO_A_ARMA) {
        // Only a member in the normal logical state brakes and waits in FRENANDO for the stop; in
        // any other state the action ends at once.
        if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) return Para(PARA_FIN), true;
        m_uEstado = FRENANDO;
        m_pUsuario->FrenaMovimiento();
      } else if (m_uEstado == EN_ARMA) {
        // A silent gun is left straight away. While it fires, the order only asks the gun to
        // cease, and the member stays in it.
        if (!m_bDisparando) return Para(PARA_FIN), true;
        if (m_pArma) m_pArma->RecibeMensaje(MSG_COPILOTO_PARA_CANION, 0);
      }
      return true;
    case V_SAL_DE_VEHICULO:
      Para(PARA_FIN);
      return true;
    case V_ARMA_ESTATICA_DISPARA_BICHO: {
      if (!m_pArma) {
        TocaSonidoESA(m_pBicho, ESA_NEGACION);
        return Para(PARA_FIN), true;
      }
      auto* pBlanco = static_cast<CBicho*>(pOrden->u.pBicho);
      // A unit out of the gun's reach is no reason to leave it.
      if (!pBlanco || !PuedeDisparar(pBlanco->m_Pos.vPos)) return true;
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      m_pArma->RecibeMensaje(MSG_COPILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&pBlanco->m_Pos));
      // From here EsInterrumpible answers false until MSG_DISPARO_TERMINADO arrives or Run finds
      // the gun destroyed.
      m_bDisparando = 1;
      return true;
    }
    // A point out of reach ends the action and so takes the member out of the gun, whereas a unit
    // out of reach leaves it there.
    case V_ARMA_ESTATICA_DISPARA_POSICION: {
      if (!m_pArma || !PuedeDisparar(pOrden->u.pos.vPos)) {
        TocaSonidoESA(m_pBicho, ESA_NEGACION);
        return Para(PARA_FIN), true;
      }
      // The message carries the address of this local copy, which dies when the case returns, so
      // the pointer is good only during the call.
      TDescriptorPos pos = pOrden->u.pos;
      m_pArma->RecibeMensaje(MSG_COPILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&pos));
      return true;
    }
    default:
      return false;
  }
}

// The flag is cleared before the base class sees the message, and the end of a shot is reported as
// handled whatever the base answers.
bool AUUsarArmaEstatica::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_DISPARO_TERMINADO) m_bDisparando = 0;
  return CAcUsuario::RecibeMensaje(iMensaje, iParam) || iMensaje == MSG_DISPARO_TERMINADO;
}

// Needs a gun that is not null, which both callers in Run check. The state changes only after the
// cabin has accepted the member; on a refusal it stays as it was, and that is what makes Run come
// back here.
void AUUsarArmaEstatica::Entra() {
  if (m_pBicho->m_pUsoHabitaculo && m_pBicho->m_pUsoHabitaculo->Entra(m_pArma)) {
    m_pUsuario->ParaMovimiento();
    m_uEstado = EN_ARMA;
    return;
  }
  // Tried again next tick, until the action is stopped.
  GLOG("ERR: No se pudo entrar en el arma estatica %s\n", m_pArma->m_szToken);
}

void AUUsarArmaEstatica::Run() {
  CAcUsuario::Run();
  // Read once, before the switch: a posture change ordered in this tick is judged from the next
  // one and not by the CUMPLIDO left over from the walk.
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_ARMA:
      // The gun can be destroyed during the walk, so it is tested on every tick and before the
      // arrival.
      if (!m_pArma || MaquinaMuerta(m_pArma) || e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      // The gun is entered standing. A crouched member spends one more state getting up, and Entra
      // waits until that is done.
      if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
        m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDOSE_PARA_USAR_ARMA;
        return;
      }
      return Entra();
    case LEVANTANDOSE_PARA_USAR_ARMA:
      if (e != GestorMovimiento::CUMPLIDO) return;
      // Tested again because the gun may have been destroyed while the member was getting up.
      if (!m_pArma || MaquinaMuerta(m_pArma)) return Para(PARA_FIN);
      return Entra();
    case EN_ARMA:
      // A gun that is destroyed while it fires sends no end of the shot.
      if (m_bDisparando && (!m_pArma || MaquinaMuerta(m_pArma))) {
        m_bDisparando = 0;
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

void AUUsarArmaEstatica::Para(int32_t /*iModo*/) {
  if (!m_pUsuario) return;
  // The exit comes first because it depends on the state and the gun that LimpiaCampos wipes. In
  // any state but EN_ARMA the member is outside and no exit is tried. A refused exit is logged and
  // the action ends all the same.
  if (m_uEstado == EN_ARMA && m_pArma &&
      (!m_pBicho->m_pUsoHabitaculo || !m_pBicho->m_pUsoHabitaculo->Salir(TipoSalida(m_pBicho))))
    GLOG("ERR: El bicho %s no pudo salir del arma est\xE1tica %s\n", m_pBicho->m_szToken, m_pArma->m_szToken);
  m_pUsuario->SetActuando(false);
  LimpiaCampos();
}

void AUUsarArmaEstatica::RellenaInfo(TInfoAliado* pInfo) {
  // The bit is withheld while the member mans a gun, when another order to use one would be
  // ignored.
  if (m_uEstado != EN_ARMA) PonBitOrden(pInfo, kBitArmaEstatica);
}

void AUUsarArmaEstatica::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static const char* const k[] = {"INACTIVA", "YENDO_A_ARMA", "EN_ARMA", "LEVANTANDOSE_PARA_USAR_ARMA"};
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_ARMA_ESTATICA", LineaEstadoMaquina(k, 4, m_uEstado).c_str());
}

int32_t AUUsarArmaEstatica::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Clearing before a load means that each early return below leaves the action idle.
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The range test follows the transfer: a state of 4 (FRENANDO) passes, while 5 or -1 clears the
  // fields and returns failure.
  if (!GrabaEstadoYMaquina(bGraba, p, m_uEstado, &m_pArma) || GrabaCargaCampo(p, bGraba, &m_bDisparando, 1) != 0 ||
      m_uEstado < INACTIVA || m_uEstado > FRENANDO)
    return LimpiaCampos(), 1;
  return 0;
}

// ---- Repair ----

void AUReparar::LimpiaCampos() {
  // INACTIVA is 3 here and 0 means walking to the vehicle, so zeroing the state would leave the
  // action active.
  m_uEstado = INACTIVA;
  m_pVehiculo = nullptr;
}

int32_t AUReparar::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// Binding to a member also clears the fields, so a repair never carries over from an earlier
// binding.
int32_t AUReparar::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUReparar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  if (pOrden->eVerbo == V_REPARA_VEHICULO) {
    auto* pVehiculo = static_cast<CBicho*>(pOrden->u.pBicho);
    // An order without a vehicle is taken without effect, and a repair under way goes on.
    if (!pVehiculo) return true;
    m_pVehiculo = pVehiculo;
    m_pUsuario->SetActuando(true);
    if (m_pUsuario->VeABicho(pVehiculo, kManejoReparar, pOrden->iSubtipo == 1) != 0) {
      TocaSonidoESA(m_pBicho, ESA_NEGACION);
      return Para(PARA_FIN), true;
    }
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
    m_uEstado = YENDO_A_REPARAR;
    return true;
  }
  // Matters only during the walk. Once the member is getting up to repair, this order reaches the
  // return at the end and is dropped like the others.
  if (pOrden->eVerbo == V_DEJA_DE_IR && m_uEstado == YENDO_A_REPARAR) {
    if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) return Para(PARA_FIN), true;
    m_uEstado = FRENANDO;
    m_pUsuario->FrenaMovimiento();
    return true;
  }
  // The repair takes and drops every other order while it runs.
  return EstaActiva();
}

// Needs a vehicle that is not null. The sound is placed at the vehicle and in its scenario, not at
// the member.
void AUReparar::SuenaReparacion() {
  TocaSonido(kSonidoReparar, m_pVehiculo->m_Pos.vPos, m_pVehiculo->m_iEscenario, m_pBicho->m_szToken, 0.75f);
}

void AUReparar::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_REPARAR:
      if (!m_pVehiculo || MaquinaMuerta(m_pVehiculo) || e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
        m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDOSE_PARA_REPARAR;
        return;
      }
      SuenaReparacion();
      return Para(PARA_FIN);
    case LEVANTANDOSE_PARA_REPARAR:
      if (e != GestorMovimiento::CUMPLIDO) return;
      // The vehicle may have been lost while the member was getting up; the refusal is then voiced
      // in place of the repair sound.
      if (!m_pVehiculo || MaquinaMuerta(m_pVehiculo)) {
        TocaSonidoESA(m_pBicho, ESA_NEGACION);
      } else {
        TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
        SuenaReparacion();
      }
      return Para(PARA_FIN);
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// m_pVehiculo is kept, as the state alone decides whether the action is active; DebugInfo can
// therefore still name the last vehicle.
void AUReparar::Para(int32_t /*iModo*/) {
  if (!m_pUsuario) return;
  m_pUsuario->ParaMovimiento();
  m_pUsuario->SetActuando(false);
  m_uEstado = INACTIVA;
}

void AUReparar::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // The order follows this action's own enum, with INACTIVA last. State 2, FRENANDO, has a null
  // name and prints as DESCONOCIDO.
  static const char* const k[] = {"YENDO_A_REPARAR", "LEVANTANDOSE_PARA_REPARAR", nullptr, "INACTIVA"};
  std::string s = LineaEstadoMaquina(k, 4, m_uEstado);
  if (m_pVehiculo) s += std::string("Vehiculo a reparar: ") + m_pVehiculo->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_REPARAR", s.c_str());
}

int32_t AUReparar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The bounds are 0 to 3, with INACTIVA as the upper one.
  if (!GrabaEstadoYMaquina(bGraba, p, m_uEstado, &m_pVehiculo) || m_uEstado < YENDO_A_REPARAR || m_uEstado > INACTIVA)
    return LimpiaCampos(), 1;
  return 0;
}

// ---- Lift ----

void AUUsarAscensor::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pAscensor = nullptr;
}

int32_t AUUsarAscensor::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// Needs a lift that is not null, since its token is read when the walk is refused;
// AceptaOrdenEnCurso checks this.
void AUUsarAscensor::Empieza(CBicho* pAscensor, bool bCorrer) {
  m_pUsuario->SetActuando(true);
  m_pAscensor = pAscensor;
  if (m_pUsuario->VeABicho(pAscensor, kManejoAscensor, bCorrer) != 0) {
    // The state stays as it was; only the acting mark is given back.
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    GLOG("ERR: En AUUsarAscensor fall\xF3 el PathTool al intentar ir al ascensor %s\n", pAscensor->m_szToken);
    m_pUsuario->SetActuando(false);
    if (m_uEstado == INACTIVA) m_pAscensor = nullptr;
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_uEstado = YENDO_A_ASCENSOR;
}

// A successful exit ends the action through Para. A refused one leaves the state alone, so the
// member is still inside and can be ordered out again.
void AUUsarAscensor::Sal() {
  const bool bFuera =
      m_pBicho->m_pUsoHabitaculo && m_pAscensor && m_pBicho->m_pUsoHabitaculo->Salir(TipoSalida(m_pBicho));
  if (bFuera) {
    TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
    return Para(PARA_FIN);
  }
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  GLOG("En AUUsarAscensor no se pudo salir del ascensor %s\n", m_pAscensor ? m_pAscensor->m_szToken : "");
}

bool AUUsarAscensor::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  const bool bDentro = m_uEstado == DENTRO_ASCENSOR_QUIETO || m_uEstado == DENTRO_ASCENSOR_MOVIENDOSE;
  switch (pOrden->eVerbo) {
    case V_USA_ASCENSOR:
      if (pOrden->u.pBicho && !bDentro) Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
      return true;
    case V_SUBE_ASCENSOR:
    case V_BAJA_ASCENSOR:
      // Only a lift at rest takes an order to go up or down; during a ride the order is dropped
      // but still counts as taken.
      if (m_uEstado != DENTRO_ASCENSOR_QUIETO || !m_pAscensor) return true;
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      m_pAscensor->RecibeMensaje(pOrden->eVerbo == V_SUBE_ASCENSOR ? MSG_ASCENSOR_SUBE : MSG_ASCENSOR_BAJA, 0);
      // Set without asking whether the lift really started: if its motor does not move, the next
      // Run puts the state back to DENTRO_ASCENSOR_QUIETO and new orders are accepted.
      m_uEstado = DENTRO_ASCENSOR_MOVIENDOSE;
      return true;
    case V_SAL_DE_VEHICULO:
      if (m_uEstado == DENTRO_ASCENSOR_QUIETO) Sal();
      return true;
    case V_DEJA_DE_IR:
      if (m_uEstado != YENDO_A_ASCENSOR) return true;
      if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) return Para(PARA_FIN), true;
      m_uEstado = FRENANDO;
      m_pUsuario->FrenaMovimiento();
      return true;
    default:
      return false;
  }
}

// Both callers in Run have checked that the lift is there. Unlike the gun, a refused entry is not
// tried again but ends the action.
void AUUsarAscensor::Entra() {
  if (m_pBicho->m_pUsoHabitaculo && m_pBicho->m_pUsoHabitaculo->Entra(m_pAscensor)) {
    m_uEstado = DENTRO_ASCENSOR_QUIETO;
    return;
  }
  GLOG("ERR: En AUUsarAscensor no se pudo entrar al ascensor %s\n", m_pAscensor->m_szToken);
  Para(PARA_FIN);
}

void AUUsarAscensor::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_ASCENSOR:
      // A lift that sets off during the walk makes the member give up.
      if (!m_pAscensor || SeMueve(m_pAscensor) || e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      // A member already facing the lift enters at once; otherwise it turns first and enters from
      // GIRANDO_HACIA_ASCENSOR.
      if (EstaEnAnguloDeVision(m_pBicho, m_pAscensor, 2.0f)) return Entra();
      m_pUsuario->GiraHaciaPos(m_pAscensor->m_Pos.vPos);
      m_uEstado = GIRANDO_HACIA_ASCENSOR;
      return;
    case GIRANDO_HACIA_ASCENSOR:
      // Waits only while the turn is running, so a turn that failed also leads to the entry. The
      // lift is tested again because it may have left meanwhile.
      if (e == GestorMovimiento::EJECUTANDO) return;
      if (m_pAscensor && !SeMueve(m_pAscensor)) return Entra();
      return Para(PARA_FIN);
    case DENTRO_ASCENSOR_MOVIENDOSE:
      if (!SeMueve(m_pAscensor)) m_uEstado = DENTRO_ASCENSOR_QUIETO;
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// Does not take the member out of the cabin; Sal does that before it calls this. A stop by a hit
// leaves the current sequence playing.
void AUUsarAscensor::Para(int32_t iModo) {
  if (!m_pUsuario) return;
  m_pUsuario->ParaMovimiento();
  LimpiaCampos();
  m_pUsuario->SetActuando(false);
  if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
}

void AUUsarAscensor::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static const char* const k[] = {"INACTIVA", "YENDO_A_ASCENSOR", "DENTRO_ASCENSOR_QUIETO",
                                  "DENTRO_ASCENSOR_MOVIENDOSE", "GIRANDO_HACIA_ASCENSOR"};
  std::string s = LineaEstadoMaquina(k, 5, m_uEstado);
  if (m_uEstado != INACTIVA && m_pAscensor) s += std::string("Ascensor: ") + m_pAscensor->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_ASCENSOR", s.c_str());
}

int32_t AUUsarAscensor::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The highest valid state here is FRENANDO, 5.
  if (!GrabaEstadoYMaquina(bGraba, p, m_uEstado, &m_pAscensor) || m_uEstado < INACTIVA || m_uEstado > FRENANDO)
    return LimpiaCampos(), 1;
  return 0;
}
