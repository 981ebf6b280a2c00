/*
 * Adapts the tracked motor to water, replacing only its two travel states and passing the others
 * to MotorOrugas. While sailing, PasoDirige or the base's PasoGiro sets the heading and PasoNavega
 * the displacement, each writing to the pose it is given. Arrival leads to DETENIENDO, where the
 * order already counts as fulfilled while the boat loses its speed. Init and a load both end with
 * LimitesAgua, so the water limits replace whatever the shared code set.
 */
#include "Juego/UtilesCompor/MotorZodiac.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/UtilesCompor/MotorComun.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "Juego/Unidades/Bicho.h"

namespace {

constexpr float kFlotanteMaxZodiac = 3.4028235e38f;

}  // namespace

bool MotorZodiac::SectorValido(const CSector* pSector) {
  return pSector && pSector->EsTransitable() && pSector->EsAcuatico();
}

const char* MotorZodiac::NombreEstado(int32_t iEstado) {
  if (iEstado == ENCARANDO_NAVEGAR) return "ENCARANDO_NAVEGAR";
  if (iEstado == NAVEGANDO) return "NAVEGANDO";
  return MotorOrugas::NombreEstado(iEstado);
}

// Built on the first call and shared by all boats, so it must not depend on one boat's data.
// Settings not named here keep the defaults of TAjustes.
const MotorOrugas::TAjustes& MotorZodiac::Ajustes() const {
  static const TAjustes kZodiac = [] {
    TAjustes a;
    a.fNuevo = a.fNuevoImpulso = 0.1f;
    a.dFrenoGiro = 0.95;
    a.aVentanaTeclas = 3579139u;  // 0.3 degrees
    a.dVentanaGiro = 0.3;
    a.bSignoGiro = false;
    a.bEmpujeAcel = true;
    a.bOrientaAvanzando = true;
    a.bGotoReinicia = false;
    a.fSubidaTeclas = a.fBajadaTeclas = ALTURA_AGUA;
    return a;
  }();
  return kZodiac;
}

// Has to run after the base's Init or ResetMiembros, so that their values for these members do not
// win.
void MotorZodiac::LimitesAgua() {
  m_fAlturaEscalon = ALTURA_AGUA;
  m_fAlturaBajada = ALTURA_AGUA;
  m_fnSectorValido = SectorValido;
}

int32_t MotorZodiac::Init(CMsb* pNodo, CBicho* pBicho) {
  if (MotorOrugas::Init(pNodo, pBicho) != 0) return 1;
  // The defaults serve both a missing node and a node without the key.
  m_aAcelAngular = det::angle_from_degrees(pNodo ? pNodo->GetFloatDef("ACELANGULAR", 0.15f) : 0.15f);
  m_fVelMax = pNodo ? pNodo->GetFloatDef("VELMAX", 5.0f) : 5.0f;
  m_fAcel = pNodo ? pNodo->GetFloatDef("ACEL", 0.8f) : 0.8f;
  LimitesAgua();
  m_iTipoMotor = TIPO_MOTOR;
  return 0;
}

void MotorZodiac::ResetCarga() {
  ResetMiembros();
  LimitesAgua();
}

void MotorZodiac::PostInit() {
  if (!m_bInicializado || !m_pBicho) return;
  MotorOrugas::PostInit();
  const CSector* s = m_pBicho->m_Pos.pSector;
  // Set after the base's PostInit so that this value stands; a boat without a sector, or on dry
  // ground, counts as walking.
  m_pBicho->m_eEstadoFisico = s && s->EsAcuatico() ? FST_NADANDO : FST_ANDANDO;
}

void MotorZodiac::EntraEstado(int32_t iEstado) {
  // The base's transition goes first because the assignments below must override its results, such
  // as the order status in DETENIENDO.
  MotorOrugas::EntraEstado(iEstado);
  switch (iEstado) {
    case DETENIENDO:
      // The order is fulfilled on arrival; the boat drifts on to rest.
      m_fVelDeseada = 0.0f;
      m_eEstadoOrden = CUMPLIDO;
      m_bSuavizado = 1;
      m_uFlags |= FL_ACTIVO;
      break;
    case KEY_CONTROLLED:
      m_bSuavizado = 1;
      break;
    case ESTADO_FALLADO:
      m_aVelAngular = 0;
      break;
    default:
      break;
  }
}

bool MotorZodiac::Detenido() const {
  // A signed test: any turn to the right passes.
  return GetVelocidadActual() < 0.01f && det::degrees_from_angle(m_aVelAngular) < 0.1;
}

void MotorZodiac::Para() {
  if (m_iEstado == MUERTO) return;
  // The key turn and both turn rates are cleared before the base stops the motor, so no rotation
  // is carried into the stop.
  m_bTeclaGiro = 0;
  m_Pose.aVelAngular = 0;
  m_aVelAngular = 0;
  MotorOrugas::Para();
}

// ---- Steps ----

void MotorZodiac::CalculaPoseEstado(TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  switch (m_iEstado) {
    case ENCARANDO_NAVEGAR:
      // The heading Goto set is kept; the boat turns while it sails.
      PasoGiro(pPose);
      PasoNavega(pPose);
      break;
    case NAVEGANDO:
      // PasoNavega reads the unit's heading, not the pose's, so the turn made here does not affect
      // the thrust of the same step.
      PasoDirige(pPose);
      PasoNavega(pPose);
      break;
    default:
      MotorOrugas::CalculaPoseEstado(pPose);
      break;
  }
}

void MotorZodiac::PasoDirige(TPoseMotor* pPose) {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const uint32_t aRumbo = m_pBicho->m_aAngulo;
  const uint32_t aDir = det::angle_from_atan2(double(m_vDestino.y) - p.y, double(m_vDestino.x) - p.x);
  // In reverse the stern must face the goal, hence the half turn: goal at 0 degrees, heading 180,
  // error 0.
  const uint32_t e = aDir - aRumbo - (m_bMarchaAtras ? 0x80000000u : 0u);
  // The rate is pushed toward the side of the error and then damped. With 0.15 degrees of
  // acceleration it grows from rest to 0.123, then 0.224, and levels off near 0.68 per step.
  const uint32_t aVel = int32_t(e) >= 0 ? pPose->aVelAngular + m_aAcelAngular : pPose->aVelAngular - m_aAcelAngular;
  // A damped rate of turn; the degrees are truncated back to a binary angle through 64 bits.
  pPose->aVelAngular = det::angle_from_degrees(det::degrees_from_angle(aVel) * 0.82);
  pPose->aAngulo = aRumbo + pPose->aVelAngular;
}

void MotorZodiac::PasoNavega(TPoseMotor* pPose) {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const TVector2 d = {m_vDestino.x - p.x, m_vDestino.y - p.y};
  const TVector2 h = det::heading_vector(m_pBicho->m_aAngulo);
  const float s = m_fVelDeseada;
  const TVector2 v = m_vVelocidad;
  const float f = v.x * h.x + v.y * h.y;
  // Moving opposite to the chosen gear, the boat thrusts even if it is faster than the desired
  // speed.
  const bool bContra = m_bMarchaAtras ? f > 0.0f : f < 0.0f;
  TVector2 des;
  const float d2 = d.x * d.x + d.y * d.y;
  if (s * s > v.x * v.x + v.y * v.y || bContra) {
    const float fSigno = m_bMarchaAtras ? -1.0f : 1.0f;
    const TVector2 w = {fSigno * m_fAcel * h.x + pPose->vVel.x, fSigno * m_fAcel * h.y + pPose->vVel.y};
    // Projects the thrust plus the present velocity onto the line to the goal. With d = (10, 0)
    // and w = (0.8, 0.5), u is 0.08 and the step is (0.8, 0): the sideways part is lost. The guard
    // gives 0 when the boat is on the goal or the quotient would overflow.
    const float wd = w.x * d.x + w.y * d.y;
    const float u = (wd == 0.0f || d2 * kFlotanteMaxZodiac <= std::fabs(wd)) ? 0.0f : wd / d2;
    // Always straight along the line to the goal; thrust away from it brakes.
    const float k = u > 0.0f ? u : (m_bMarchaAtras ? -u : 0.0f);
    des = {k * d.x, k * d.y};
  } else {
    // At or above the desired speed the step has exactly that length along the goal line, or none
    // when the boat is already there.
    const float fLong = std::sqrt(d2);
    des = fLong > 0.0f ? TVector2{d.x * s / fLong, d.y * s / fLong} : TVector2{0, 0};
  }
  MezclaImpulsos(des);
  Suaviza(des, 0.1f, 0.9f);
  TAsiento a;
  a.bDestino = true;
  a.fSubida = a.fBajada = ALTURA_AGUA;
  AsientaPose(pPose, des, a);
}

// ---- Validity ----

bool MotorZodiac::EsPoseValidaVolumen(CVolumenColision* pVol, const TVector3& vPos, CSector* pSector,
                                      uint32_t aAngulo) const {
  // A missing volume makes the pose invalid.
  return pVol && VolumenSobreSectoresValidos(*pVol, vPos, pSector, aAngulo, SectorValido, ALTURA_AGUA);
}

bool MotorZodiac::EsLadoTransitable(CLadoSector* pLado) const {
  return LadoTransitableDesde(m_Pose, pLado, SectorValido, ALTURA_AGUA, ALTURA_AGUA);
}

bool MotorZodiac::DebugInfo(DebugTraceList* pTraza) {
  // Kept in a named string so that the pointer passed below stays valid throughout the call.
  const std::string sEstado = std::string("EstadoInterno: ") + NombreEstado(m_iEstado) + "\n";
  return EscribePanel(pTraza, "MOTOR: Zodiac ", sEstado.c_str(), m_bRapidoRetenido ? m_fVelTeclasRapida : m_fVelTeclas,
                      "", m_bTeclasMovidas ? "Iniciativa Por Teclas: SI.\n" : "Iniciativa Por Teclas: NO.\n");
}
