/*
 * Carries a unit through a list of waypoints in straight steps in three dimensions. Orders only
 * choose a target and a state; the motion itself happens in Run, which computes a step into
 * m_Pose, checks it against the map and the other units, and only then places the unit.
 * EntraEstado ties the state to FL_ACTIVO, and that flag decides whether a tick moves at all.
 * Pushes gather in m_vSumaImpulsos between ticks and are dropped at the end of the next Run,
 * whether they were used or not.
 */
#include "Juego/UtilesCompor/MotorPuntos.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Distancias.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorComun.h"

namespace {

// Indexed by TEstado, so the order must follow the enum. MUERTO and EMPUJADO have no name of their
// own here and print as DESCONOCIDO.
constexpr std::array<const char*, MotorPuntos::NUM_ESTADOS> kNombresPuntos = {
    "SIN_HACER_NADA", "DESCONOCIDO", "YENDO_A_ESCALA", "DESCONOCIDO", "PUNTOALCANZADO", "PAUSADO", "FALLADO"};
constexpr float kFlotanteMaxPuntos = 3.4028235e38f;

// The merge rule per axis: opposite signs add, same signs keep the stronger.
float MezclaPuntos(float u, float w) {
  // Zero counts as not positive. So 2 and -3 give -1, 2 and 5 give 5, -1 and -4 give -4, and 0
  // with any w gives w.
  if ((u > 0.0f) != (w > 0.0f)) return u + w;
  if (u > 0.0f) return u > w ? u : w;
  return u < w ? u : w;
}
// Whether w lies strictly between a and b on one axis.
bool Entre(float a, float b, float w) { return (w > a) != (w > b); }

}  // namespace

MotorPuntos::~MotorPuntos() {
  if (m_bInicializado) Termina();
}

const char* MotorPuntos::NombreEstado(int32_t iEstado) {
  return iEstado >= 0 && iEstado < NUM_ESTADOS ? kNombresPuntos[size_t(iEstado)] : "DESCONOCIDO";
}

// ---- Lifecycle ----

void MotorPuntos::ResetMiembros() {
  // Leaves the state and the waypoint indices alone: Init and a load write those themselves
  // afterwards.
  m_fAlturaEscalon = SIN_LIMITE;
  m_fAlturaBajada = SIN_LIMITE;
  AnulaImpulso();
  m_vDestino = {0, 0, 0};
  m_vVelocidad = {0, 0};
  m_Escalas.clear();
}

// Returns 0 on success. A null node cannot succeed, because it yields no waypoints; that is also
// why pNodo is used without a test further down.
int32_t MotorPuntos::Init(CMsb* pNodo, CBicho* pBicho) {
  Termina();
  ResetMiembros();
  const int32_t iRet = Motor::Init(pNodo, pBicho);
  if (iRet != 0) {
    Termina();
    return iRet;
  }
  // Written again because the base's Init resets both heights.
  m_fAlturaEscalon = SIN_LIMITE;
  m_fAlturaBajada = SIN_LIMITE;
  m_fVelMax = pNodo ? pNodo->GetFloatDef("VELMAX", 7.0f) : 7.0f;
  m_fAcel = pNodo ? pNodo->GetFloatDef("ACEL", 0.1f) : 0.1f;
  char szEsc[33];
  if (pNodo)
    pNodo->GetStringDef("ESC", szEsc, sizeof szEsc, "Unknown");
  else
    std::snprintf(szEsc, sizeof szEsc, "Unknown");
  m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  const CMsb* pPuntos = pNodo ? pNodo->GetTagged("PUNTOS") : nullptr;
  const int32_t n = pPuntos ? pPuntos->GetNumIndexed() : 0;
  // Only a known scenario with no waypoints is logged; an unknown scenario fails silently just
  // below.
  if (m_iEscenario >= 0 && n <= 0) GLOG("ERR: Un Motor puntos sin escalas.\n");
  if (m_iEscenario < 0 || n <= 0) {
    Termina();
    return 1;
  }
  m_Escalas.resize(size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* e = pPuntos->GetIndexed(i);
    if (!e) {
      Termina();
      return 1;
    }
    e->GetVector3Def("POS", m_Escalas[size_t(i)], 0.0f, 0.0f, 0.0f);
  }
  // A start beyond the end is pulled back to the last waypoint (9 with four waypoints becomes 3),
  // while a negative one makes Init fail.
  int32_t iInicial = pNodo->GetIntDef("PUNTOINICIAL", 0);
  if (iInicial > n - 1) iInicial = n - 1;
  if (iInicial < 0) {
    GLOG("ERR: Un Motor puntos con PUNTOINICIAL %d.\n", iInicial);
    Termina();
    return 1;
  }
  m_fEscalaActual = float(iInicial);
  m_iEscalaSiguiente = m_iEscalaObjetivo = iInicial;
  const TVector3& v = m_Escalas[size_t(iInicial)];
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(m_iEscenario) : nullptr;
  // The unit is put on its waypoint here, but m_Pose is not filled until PostInit copies the
  // unit's place into it.
  pBicho->m_Pos.vPos = v;
  pBicho->m_Pos.pSector = pMapa ? pMapa->GetSector(v.x, v.y, v.z) : nullptr;
  pBicho->m_bPosPendiente = 0;
  m_fVelDeseada = 0.0f;
  pBicho->m_eEstadoFisico = FST_ANDANDO;
  EntraEstado(SIN_HACER_NADA);
  m_iTipoMotor = TIPO_MOTOR;
  m_fnSectorValido = SectorValido;
  return 0;
}

// Does nothing on a motor that is not initialised, so Init can call it first and again on its
// failure paths.
void MotorPuntos::Termina() {
  if (!m_bInicializado) return;
  m_Escalas.clear();
  Motor::Termina();
}

void MotorPuntos::PostInit() {
  // Both poses start equal to the unit's place, so the first tick has a valid previous pose.
  if (!m_bInicializado || !m_pBicho) return;
  m_Pose.aAngulo = m_pBicho->m_aAngulo;
  m_Pose.vPos = m_pBicho->m_Pos.vPos;
  m_Pose.pSector = m_pBicho->m_Pos.pSector;
  m_Pose.vVel = {0, 0};
  // Tells the animator the scenario (the place is the unit's own).
  if (m_Pose.pSector)
    m_pBicho->SetPosicionEnEscenario(m_Pose.pSector->GetIndiceEscenario(), m_Pose.vPos, m_Pose.pSector);
  m_PoseAnterior = m_Pose;
}

// The state is stored before anything else because SetVelocidadDeseada, called by para, looks at
// it. Only PUNTOALCANZADO and ESTADO_FALLADO write the order's status; for the other states the
// caller sets it after this call. Failure also closes the history entry here, whereas fulfilment
// is recorded by the callers.
void MotorPuntos::EntraEstado(int32_t iEstado) {
  m_iEstado = iEstado;
  const auto para = [&] {
    SetVelocidadDeseada(0.0f);
    m_vVelocidad = {0, 0};
    m_Pose.vVel = {0, 0};
    m_uFlags &= ~FL_ACTIVO;
  };
  switch (iEstado) {
    case SIN_HACER_NADA:
      para();
      break;
    case MUERTO:
      m_uFlags &= ~FL_ACTIVO;
      break;
    case YENDO_A_ESCALA:
    case EMPUJADO:
      m_uFlags |= FL_ACTIVO;
      break;
    case PUNTOALCANZADO:
      para();
      m_eEstadoOrden = CUMPLIDO;
      break;
    case ESTADO_FALLADO:
      para();
      m_eEstadoOrden = FALLADO;
      FallaOrdenHistorial();
      break;
    default:
      break;
  }
}

// ---- Orders ----

void MotorPuntos::SetVelocidadDeseada(float fVel) {
  FijaVelocidadDeseada(m_iEstado == MUERTO, fVel, m_fVelMax, m_fVelDeseada);
}

void MotorPuntos::Para() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Para:\t\t\t\t\t\t\t");
  EntraEstado(SIN_HACER_NADA);
  m_eEstadoOrden = CUMPLIDO;
  CumpleOrdenHistorial();
}

void MotorPuntos::Muerete() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Muerete:\t\t\t\t\t\t\t");
  m_uFlags |= FL_MUERTO;
  EntraEstado(MUERTO);
  m_eEstadoOrden = CUMPLIDO;
  CumpleOrdenHistorial();
}

// Sets no speed. Since stopping asks for a desired speed of 0, the lift stays in place after this
// order unless SetVelocidadDeseada has been called since the stop.
void MotorPuntos::GotoPuntoNum(int32_t n) {
  if (m_iEstado == MUERTO) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GotoPuntoNum:\t\tEscala=%i", n);
  ComienzaOrdenHistorial(sz);
  if (n < 0 || n >= int32_t(m_Escalas.size())) {
    EntraEstado(ESTADO_FALLADO);
    return;
  }
  // An exact comparison works because the index only takes whole and half values.
  if (float(n) == m_fEscalaActual) {
    EntraEstado(SIN_HACER_NADA);
    m_eEstadoOrden = CUMPLIDO;
    CumpleOrdenHistorial();
    return;
  }
  if (m_iEstado == YENDO_A_ESCALA) return;  // keeps going to its earlier target
  // From waypoint 1 to 3: the next waypoint is 2 and the index becomes 1.5. From 3 to 1: the next
  // is 2 and the index becomes 2.5. Waypoints in between are visited one by one, never skipped.
  m_iEscalaObjetivo = n;
  const int32_t iBase = int32_t(std::floor(m_fEscalaActual));
  if (float(n) >= m_fEscalaActual) {
    m_iEscalaSiguiente = iBase + 1;
    m_fEscalaActual += 0.5f;
  } else {
    m_iEscalaSiguiente = iBase - 1;
    m_fEscalaActual -= 0.5f;
  }
  EntraEstado(YENDO_A_ESCALA);
  // Running, so that a poller does not read an earlier order's end.
  m_eEstadoOrden = EJECUTANDO;
}

// ---- Queries ----

float MotorPuntos::GetVelocidadActual() const {
  // Speed in the plane only. The vertical step is kept apart in m_fPasoVertical, so a lift rising
  // straight up reads 0.
  return std::sqrt(m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y);
}

// Points along the unit's heading, not toward the next waypoint. Without a unit the angle is 0,
// which is the x axis.
TVector2 MotorPuntos::GetVectorVelocidadDeseada() const {
  const double r = det::radians_from_angle(m_pBicho ? m_pBicho->m_aAngulo : 0u);
  return {float(m_fVelDeseada * det::cos(r)), float(m_fVelDeseada * det::sin(r))};
}

// ---- Pushes ----

void MotorPuntos::AnulaImpulso() {
  // Run calls this on both of its paths, so a push lasts for one tick at most.
  m_uNumImpulsos = 0;
  m_vSumaImpulsos = {0, 0};
}

// Turns a push into a displacement along the unit's heading whose projection on the push has the
// push's own length. Facing along x, a push of (2, 0) gives f = 2/4 = 0.5 and adds 1/0.5 = 2,
// while (3, 4) gives f = 3/25 = 0.12 and adds about 8.33. A push at right angles adds nothing,
// though it is still counted.
void MotorPuntos::AplicaImpulso(const TImpulsoMotor* pImpulso) {
  // A dead lift stays dead: a push could not move it anyway.
  if (!pImpulso || !m_pBicho || m_iEstado == MUERTO) return;
  ++m_uNumImpulsos;
  const double r = det::radians_from_angle(m_pBicho->m_aAngulo);
  const float c = float(det::cos(r)), s = float(det::sin(r));
  const TVector2 p = pImpulso->vImpulso;
  const float num = s * p.y + c * p.x;
  const float den = p.x * p.x + p.y * p.y;
  // A zero push or a quotient that would overflow gives 0, so there is no division by zero.
  const float f = (num == 0.0f || den * kFlotanteMaxPuntos <= std::fabs(num)) ? 0.0f : num / den;
  // Bounds what one push can add to about 11.1 (1/0.09). A larger result is left out altogether
  // rather than shortened.
  if (std::fabs(f) > 0.09f) {
    m_vSumaImpulsos.x += c / f;
    m_vSumaImpulsos.y += s / f;
  }
  // A push that takes over a running order fails it, so that its caller does not wait for ever.
  if (m_iEstado == YENDO_A_ESCALA && m_eEstadoOrden == EJECUTANDO) {
    m_eEstadoOrden = FALLADO;
    FallaOrdenHistorial();
  }
  EntraEstado(EMPUJADO);
}

// ---- Tick ----

void MotorPuntos::CalculaPoseEstado() {
  if (m_iEstado != YENDO_A_ESCALA || !m_pBicho || m_Escalas.empty()) return;
  // Cleared before the early returns below: a pose without a sector is refused by EsPoseValida, so
  // a step that was not computed is not taken as a good one.
  m_Pose.pSector = nullptr;
  // Starts from the unit's real place rather than from m_Pose, so a step that was refused last
  // tick does not accumulate.
  const TVector3 u = m_pBicho->m_Pos.vPos;
  const int32_t iSig = m_iEscalaSiguiente;
  if (iSig < 0 || iSig >= int32_t(m_Escalas.size())) return;
  const TVector3 w = m_Escalas[size_t(iSig)];
  const TVector3 d = {w.x - u.x, w.y - u.y, w.z - u.z};
  const float fLong = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (fLong == 0.0f) return;
  // Scales the way to the waypoint down to one tick's step. With d = (30, 0, 40) and speed 5, the
  // length is 50, k is 0.1 and the step is (3, 0, 4). Pushes then change x and y but not the
  // vertical part.
  const float k = m_fVelDeseada / fLong;
  m_Pose.vVel = {k * d.x, k * d.y};
  m_fPasoVertical = k * d.z;
  if (m_uNumImpulsos > 0) {
    m_Pose.vVel.x = MezclaPuntos(m_Pose.vVel.x, m_vSumaImpulsos.x);
    m_Pose.vVel.y = MezclaPuntos(m_Pose.vVel.y, m_vSumaImpulsos.y);
  }
  m_Pose.vPos = {u.x + m_Pose.vVel.x, u.y + m_Pose.vVel.y, u.z + m_fPasoVertical};
  const TVector3& p = m_Pose.vPos;
  // Passing the waypoint on a single axis is enough, so a fast lift does not fly past it: from x =
  // 0 with a step of 5, a waypoint at x = 3 counts as reached.
  if (Distancia2(p, w) < 4.0f || Entre(u.x, p.x, w.x) || Entre(u.y, p.y, w.y) || Entre(u.z, p.z, w.z)) {
    const int32_t h = iSig, g = m_iEscalaObjetivo;
    // At a waypoint on the way the lift turns to the next one and the index already takes that
    // one's number; the pose stays where the step ended. Only at the ordered target is the pose
    // snapped to the waypoint, which makes the arrival test in IntentaPose succeed.
    m_fEscalaActual = float(h);
    if (g < h) {
      m_iEscalaSiguiente = h - 1;
      m_fEscalaActual = float(h - 1);
    } else if (g > h) {
      m_iEscalaSiguiente = h + 1;
      m_fEscalaActual = float(h + 1);
    } else {
      m_Pose.vPos = w;
    }
  }
  // The search starts from the unit's present sector. Without a sector or a map the result is null
  // and the pose will be refused.
  CSector* pDesde = m_pBicho->m_Pos.pSector;
  m_Pose.pSector = pDesde && pDesde->m_pMapa
                       ? pDesde->m_pMapa->BuscaSectorDesde(u, m_Pose.vPos.x, m_Pose.vPos.y, m_Pose.vPos.z, pDesde)
                       : nullptr;
}

// Returns false only when something blocks the pose. In any state other than YENDO_A_ESCALA the
// pose is tested but the unit is not placed, so a pushed lift stays where it is.
bool MotorPuntos::IntentaPose() {
  if (ChocaYEmpuja(m_Pose)) return false;
  m_bMovido = 1;
  if (m_iEstado != YENDO_A_ESCALA) return true;
  const TVector3& w = m_Escalas[size_t(m_iEscalaObjetivo)];
  // Entering SIN_HACER_NADA clears the pose's velocity, so it must come before SetPosicion, which
  // copies that velocity into m_vVelocidad.
  if (Distancia2(m_Pose.vPos, w) < 4.0f) {
    m_fEscalaActual = float(m_iEscalaObjetivo);
    EntraEstado(SIN_HACER_NADA);
    m_eEstadoOrden = CUMPLIDO;
    CumpleOrdenHistorial();
  }
  SetPosicion(&m_Pose);
  return true;
}

void MotorPuntos::Run() {
  m_bMovido = 0;
  // Pushes may still be pending on a lift that was stopped after receiving them; this makes it
  // active again for the tick.
  if (!(m_uFlags & FL_ACTIVO) && m_uNumImpulsos > 0 && m_iEstado != MUERTO) EntraEstado(EMPUJADO);
  if (!(m_uFlags & FL_ACTIVO) || !m_pBicho) {
    AnulaImpulso();
    Motor::Run();
    return;
  }
  m_PoseAnterior = m_Pose;
  CalculaPoseEstado();
  ++s_uSerieMovimiento;
  // Two attempts: the pose as computed, then, if the map or a unit refuses it, the one
  // CorrigeMovimiento leaves in m_Pose.
  const bool bHecho = EsPoseValida(&m_Pose) && IntentaPose();
  if (!bHecho && !(CorrigeMovimiento(&m_Pose) && IntentaPose())) {
    // Going, a blocked lift waits and tries again next tick.
    if (m_iEstado != YENDO_A_ESCALA) EntraEstado(ESTADO_FALLADO);
  }
  AnulaImpulso();
  Motor::Run();
}

// ---- Hooks ----

bool MotorPuntos::ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) {
  return VolumenesChocan(m_pBicho, pose, pOtro, vPosOtro, aAnguloOtro);
}

bool MotorPuntos::ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) {
  return ChocaConIgualOMasPesado(*this, pose, pOtro);
}

bool MotorPuntos::EsPoseValida(const TPoseMotor* pPose) {
  if (!pPose || !pPose->pSector) return false;
  // A unit without a collision volume only needs a sector under it.
  if (!m_pBicho || !m_pBicho->m_pVolColision) return true;
  return EsPoseValidaVolumen(m_pBicho->m_pVolColision, pPose->vPos, pPose->pSector, pPose->aAngulo);
}

bool MotorPuntos::EsPoseValidaVolumen(CVolumenColision* pVol, const TVector3& vPos, CSector* pSector,
                                      uint32_t aAngulo) const {
  return pVol && VolumenSobreSectoresValidos(*pVol, vPos, pSector, aAngulo, SectorValido, SIN_LIMITE);
}

bool MotorPuntos::EsLadoTransitable(CLadoSector* pLado) const {
  return LadoTransitableDesde(m_Pose, pLado, SectorValido, SIN_LIMITE, SIN_LIMITE);
}

// Also records the pose's velocity, which GetVelocidadActual and GetVectorVelocidad report.
void MotorPuntos::SetPosicion(const TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  m_vVelocidad = pPose->vVel;
  ColocaSegunPose(m_pBicho, *pPose);
}

bool MotorPuntos::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  Motor::DebugInfo(pTraza);
  char szEstado[64];
  std::snprintf(szEstado, sizeof szEstado, "EstadoInterno: %s\n", NombreEstado(m_iEstado));
  char sz[320];
  std::snprintf(sz, sizeof sz,
                "%sVelocidad Deseada: %f\nVelocidad Actual : %f\nDestino: %4.3f %4.3f %4.3f\nEscalaActual: %2.1f",
                szEstado, double(m_fVelDeseada), double(GetVelocidadActual()), double(m_vDestino.x),
                double(m_vDestino.y), double(m_vDestino.z), double(m_fEscalaActual));
  pTraza->AddEntry("MOTOR: Puntos ", "", sz);
  return true;
}
