/*
 * Handles the orders, keyboard driving, pushes and collision tests of a tracked vehicle, which
 * turns toward a point and then advances, or reverses if the point lies behind. Orders open a
 * history entry, choose a state and enter it through EntraEstado, which keeps speeds, FL_ACTIVO
 * and the order's status in step with it. The key methods act only between
 * EmpiezaControlPorTeclado and TerminaControlPorTeclado. A push arrives through Empujate or
 * AplicaImpulso, is summed along the vehicle's heading, and takes over from a running order.
 */
#include "Juego/UtilesCompor/MotorOrugas.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Distancias.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorComun.h"

namespace {

// Two degrees in units of 2^32 to the full turn: 2 * 2^32 / 360 = 23860929.4, cut to a whole
// number.
constexpr uint32_t kDosGrados = 23860929u;
constexpr float kFlotanteMax = 3.4028235e38f;

uint32_t AbsAnguloOrugas(uint32_t a) { return int32_t(a) < 0 ? 0u - a : a; }
double GradosAbs(uint32_t a) { return std::fabs(det::degrees_from_angle(a)); }
// Heading in plan from one point to the other; z plays no part.
uint32_t DireccionA(const TVector3& desde, const TVector3& hacia) {
  return det::angle_from_atan2(double(hacia.y) - desde.y, double(hacia.x) - desde.x);
}
constexpr std::array<const char*, MotorOrugas::NUM_ESTADOS> kNombresOrugas = {
    "SIN_HACER_NADA",   "MUERTO",  "SOLO_SIENDO_IMPULSADO", "DETENIENDO", "ENCARANDO_AVANZAR", "AVANZANDO",
    "KEY_CONTROLLED",   "GIRANDO", "PUNTOALCANZADO",        "PAUSADO",    "FALLADO"};

}  // namespace

MotorOrugas::~MotorOrugas() {
  if (m_bInicializado) Termina();
}

const char* MotorOrugas::NombreEstado(int32_t iEstado) {
  return iEstado >= 0 && iEstado < NUM_ESTADOS ? kNombresOrugas[size_t(iEstado)] : "DESCONOCIDO";
}

// Stricter than MotorObjeto's test: the sector must also be EsPisable.
bool MotorOrugas::SectorValido(const CSector* pSector) {
  return pSector && pSector->EsTransitable() && pSector->EsPisable();
}

// ---- Lifecycle ----

void MotorOrugas::ResetMiembros() {
  m_iEstadoPausado = SIN_HACER_NADA;
  m_fAlturaEscalon = ALTURA_ESCALON;
  m_fAlturaBajada = ALTURA_BAJADA;
  m_fVelDeseada = 0.0f;
  m_bSuavizado = 0;
  m_fVelTeclas = m_fVelTeclasRapida = 0.0f;
  m_bRapidoPedido = m_bControlTeclado = m_bTeclasMovidas = m_bRapidoRetenido = m_bReintentoHecho = 0;
  AnulaImpulso();
  m_iReserva1 = m_iReserva2 = 0;
  SetVelocidadGiro(3.0f);
  m_vDestino = {0, 0, 0};
  m_vVelocidad = {0, 0};
}

// A null node, or a key it lacks, gives the default written beside the key.
int32_t MotorOrugas::Init(CMsb* pNodo, CBicho* pBicho) {
  Termina();
  if (Motor::Init(pNodo, pBicho) != 0) {
    Termina();
    return 1;
  }
  const auto grados = [&](const char* szClave, float fDef) {
    return det::angle_from_degrees(pNodo ? pNodo->GetFloatDef(szClave, fDef) : fDef);
  };
  m_aVelAngularMax = grados("VELANGULARMAX", 4.0f);
  m_aAcelAngular = grados("ACELANGULAR", 0.5f);
  m_fVelMax = pNodo ? pNodo->GetFloatDef("VELMAX", 7.0f) : 7.0f;
  m_fAcel = pNodo ? pNodo->GetFloatDef("ACEL", 0.5f) : 0.5f;
  ResetMiembros();
  m_iTipoMotor = TIPO_MOTOR;
  EntraEstado(SIN_HACER_NADA);
  m_fnSectorValido = SectorValido;
  return 0;
}

void MotorOrugas::Termina() {
  if (m_bInicializado) Motor::Termina();
}

void MotorOrugas::PostInit() {
  if (!m_bInicializado || !m_pBicho) return;
  // Starts from a blank pose so that no velocity or angular speed from earlier use survives.
  m_Pose = TPoseMotor{};
  m_Pose.aAngulo = m_pBicho->m_aAngulo;
  m_Pose.vPos = m_pBicho->m_Pos.vPos;
  m_Pose.pSector = m_pBicho->m_Pos.pSector;
  m_aVelAngular = 0;
  m_PoseAnterior = m_Pose;
  m_pBicho->m_eEstadoFisico = FST_ANDANDO;
}

// Sole place where a state's side effects are applied. PUNTOALCANZADO sets the status but leaves
// the history mark to the caller, while ESTADO_FALLADO also marks the history.
void MotorOrugas::EntraEstado(int32_t iEstado) {
  m_iEstado = iEstado;
  // Also drops the ordered speed, so after a stop, an arrival or a failure a plain Goto starts
  // from speed 0 unless SetVelocidadDeseada is called first.
  const auto quieto = [&] {
    m_fVelDeseada = 0.0f;  // not through SetVelocidadDeseada: a dead motor stops too
    m_vVelocidad = {0, 0};
    m_Pose.vVel = {0, 0};
    if (EntradaParaGiro()) {
      m_Pose.aVelAngular = 0;
      m_aVelAngular = 0;
    }
    m_uFlags &= ~FL_ACTIVO;
  };
  switch (iEstado) {
    case SIN_HACER_NADA:
      quieto();
      break;
    case MUERTO:
      // The velocity is left as it was; only the activity bit goes.
      m_uFlags &= ~FL_ACTIVO;
      break;
    case SOLO_SIENDO_IMPULSADO:
      m_bSuavizado = 0;
      m_uFlags |= FL_ACTIVO;
      break;
    case AVANZANDO:
      if (EntradaParaGiro()) m_aVelAngular = m_Pose.aVelAngular = 0;
      m_uFlags |= FL_ACTIVO;
      break;
    case ENCARANDO_AVANZAR:
    case KEY_CONTROLLED:
    case GIRANDO:
      m_uFlags |= FL_ACTIVO;
      break;
    case PUNTOALCANZADO:
      quieto();
      m_eEstadoOrden = CUMPLIDO;
      break;
    case ESTADO_FALLADO:
      quieto();
      m_eEstadoOrden = FALLADO;
      // An idle vehicle blocked while coasting has no order of its own to fail.
      if (!m_bActualTerminada) FallaOrdenHistorial();
      break;
    // FL_ACTIVO and the speeds keep their values, so a pause holds on to what the order had set.
    default:  // DETENIENDO, PAUSADO
      break;
  }
}

// ---- Orders ----

void MotorOrugas::SetVelocidadDeseada(float fVel) {
  FijaVelocidadDeseada(m_iEstado == MUERTO, fVel, m_fVelMax, m_fVelDeseada);
}

void MotorOrugas::GotoVelocidad(const TVector3& vDestino, float fVel, intptr_t /*iIgnorado*/) {
  // Must come before Goto, which may flip the sign of this speed for reverse, or clear it when the
  // point is already reached.
  SetVelocidadDeseada(fVel);
  Goto(vDestino);
}

void MotorOrugas::Goto(const TVector3& d) {
  if (m_iEstado == MUERTO || !m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Goto:\t\tx=%4.1f y=%4.1f z=%4.1f\t\t", double(d.x), double(d.y), double(d.z));
  ComienzaOrdenHistorial(sz);
  const TVector3& p = m_pBicho->m_Pos.vPos;
  // Measured in plan, so a point straight above or below counts as reached.
  if (Distancia2Horizontal(p, d) <= 4.0f) {
    EntraEstado(PUNTOALCANZADO);
    CumpleOrdenHistorial();
    return;
  }
  m_vDestino = d;
  const uint32_t e = DireccionA(p, d);
  const uint32_t aRumbo = m_pBicho->m_aAngulo;
  // More than a quarter turn away means reverse: at heading 0, a point at 120 degrees sets it and
  // one at 80 does not.
  m_bMarchaAtras = GradosAbs(aRumbo - e) > 90.0 ? 1 : 0;
  const bool bReinicia = Ajustes().bGotoReinicia;
  // Makes the sign of the speed agree with the direction of travel: 5 becomes -5 for a point
  // behind, and a later order to a point ahead brings it back to 5.
  if (bReinicia && (m_bMarchaAtras ? m_fVelDeseada > 0.0f : m_fVelDeseada < 0.0f)) m_fVelDeseada = -m_fVelDeseada;
  // Within two degrees the facing phase is skipped. Otherwise the stored angle is the true bearing
  // to the point, in reverse as well.
  if (AbsAnguloOrugas(e - aRumbo) > kDosGrados) {
    m_aAnguloDeseado = e;
    EntraEstado(ENCARANDO_AVANZAR);
  } else {
    EntraEstado(AVANZANDO);
  }
  // The travelling states do not touch the order's status in EntraEstado, so it is set here.
  m_eEstadoOrden = EJECUTANDO;
  if (bReinicia) m_aVelAngular = 0;
}

// Puts the vehicle at the given place and heading within the call instead of driving there over
// several ticks. Only ChocaYEmpuja can refuse the pose.
void MotorOrugas::GotoRail(const TVector3& vPos, uint32_t aRumbo) {
  if (m_iEstado == MUERTO || !m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GotoRail:\tx=%4.1f y=%4.1f z=%4.1f Ang=%3.1f\t", double(vPos.x), double(vPos.y),
                double(vPos.z), det::degrees_from_angle(aRumbo));
  ComienzaOrdenHistorial(sz);
  const TVector3& p = m_pBicho->m_Pos.vPos;
  m_Pose.vPos = vPos;
  m_Pose.pSector = BuscaSectorRecorriendo({p.x, p.y}, {vPos.x, vPos.y}, m_pBicho->m_Pos.pSector);
  m_Pose.aAngulo = aRumbo;
  // The whole displacement counts as this step's velocity: a move of (3, 4) is a speed of 5.
  // Entering PUNTOALCANZADO clears it again below.
  m_Pose.vVel = {vPos.x - p.x, vPos.y - p.y};
  if (ChocaYEmpuja(m_Pose)) {
    EntraEstado(ESTADO_FALLADO);
    return;
  }
  SetPosicion(&m_Pose);
  SetOrientacion(&m_Pose);
  EntraEstado(PUNTOALCANZADO);
  CumpleOrdenHistorial();
}

void MotorOrugas::Gira(uint32_t a) {
  if (m_iEstado == MUERTO || !m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Gira:\t\tAng=%2.1f\t\t\t\t", det::degrees_from_angle(a));
  ComienzaOrdenHistorial(sz);
  // A turn of less than two degrees is fulfilled at once and the heading stays as it is.
  if (AbsAnguloOrugas(a - m_pBicho->m_aAngulo) < kDosGrados) {
    EntraEstado(PUNTOALCANZADO);
    CumpleOrdenHistorial();
    return;
  }
  m_aAnguloDeseado = a;
  // Brings the pose back to where the unit stands, since a refused GotoRail or Transfer may have
  // left another place in it.
  m_Pose.vPos = m_pBicho->m_Pos.vPos;
  m_Pose.pSector = m_pBicho->m_Pos.pSector;
  EntraEstado(GIRANDO);
  m_eEstadoOrden = EJECUTANDO;
}

void MotorOrugas::Para() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Para:\t\t\t\t\t\t\t");
  m_vVelocidad = {0, 0};
  EntraEstado(SIN_HACER_NADA);
  m_eEstadoOrden = CUMPLIDO;
  CumpleOrdenHistorial();
}

void MotorOrugas::ParaEnSeco() {
  if (m_iEstado == MUERTO) return;
  m_vVelocidad = {0, 0};
  EntraEstado(SIN_HACER_NADA);
  // Differs from Para, which reports the order as fulfilled and records itself in the history.
  m_eEstadoOrden = SIN_HACER_NADA;
}

void MotorOrugas::Muerete() {
  if (m_iEstado == MUERTO) return;
  ComienzaOrdenHistorial("Muerete:\t\t\t\t\t\t\t");
  m_uFlags |= FL_MUERTO;
  EntraEstado(MUERTO);
  m_eEstadoOrden = CUMPLIDO;
  CumpleOrdenHistorial();
}

bool MotorOrugas::Transfer(CSector* pSector, const TVector3& v, uint32_t aAngulo, bool bPrueba, int32_t /*i*/) {
  if (m_iEstado == MUERTO || !m_pBicho) return false;
  ComienzaTransfer(*this, m_Pose, &m_PoseAnterior, pSector, v, aAngulo);
  // Besides the ground, a tested transfer needs a place free of collisions; without bPrueba
  // neither is asked. A refusal returns before CompletaTransfer.
  if (bPrueba && (!EsPoseValida(&m_Pose) || ChocaConAlguien(m_Pose))) {
    EntraEstado(ESTADO_FALLADO);
    return false;
  }
  EntraEstado(PUNTOALCANZADO);
  CompletaTransfer(*this, pSector, v, aAngulo);
  m_bMovidoTick = 1;
  return true;
}

void MotorOrugas::Pausa() {
  // A repeated pause would save PAUSADO as the state to return to and lose the order.
  if (m_iEstado == MUERTO || m_iEstado == PAUSADO) return;
  m_iEstadoPausado = m_iEstado;
  EntraEstado(PAUSADO);
}

void MotorOrugas::ReanudaOrdenAnterior() {
  // Assigned directly, because EntraEstado would repeat the entry effects; for AVANZANDO that can
  // clear the angular speed.
  if (m_iEstado == PAUSADO) m_iEstado = m_iEstadoPausado;
}

bool MotorOrugas::EmpiezaControlPorTeclado(uint32_t aGiro, float fVel, float fVel1, float /*fVel2*/,
                                           intptr_t /*i*/) {
  // MarcaControlPorTeclado stands last so that a dead motor, or one without a unit, is never
  // marked.
  if (m_iEstado == MUERTO || !m_pBicho || !MarcaControlPorTeclado()) return false;
  SetVelocidadGiro(aGiro);
  m_bTeclaAvance = m_bTeclaGiro = m_bRapidoPedido = 0;
  m_fVelTeclas = fVel;
  m_fVelTeclasRapida = fVel1;
  // Starting from the present heading drops any turn left over from an earlier order.
  m_aAnguloDeseado = m_pBicho->m_aAngulo;
  m_bControlTeclado = 1;
  m_bSuavizado = 1;
  EntraEstado(KEY_CONTROLLED);
  return true;
}

bool MotorOrugas::TerminaControlPorTeclado() {
  if (m_iEstado == MUERTO) return false;
  const bool bEstaba = Motor::TerminaControlPorTeclado();
  m_bControlTeclado = 0;
  return bEstaba;
}

// Turns the force into a vector along the pusher's heading: force 2 at heading 0 gives (2, 0). The
// result is 0 whether or not the push was applied.
int32_t MotorOrugas::Empujate(CBicho* pEmpujador, float fFuerza) {
  if (m_iEstado == MUERTO || !pEmpujador) return 0;
  TImpulsoMotor im;
  im.pOrigen = pEmpujador;
  im.vPos = pEmpujador->m_Pos.vPos;
  const TVector2 h = det::heading_vector(pEmpujador->m_aAngulo);
  im.vImpulso = {fFuerza * h.x, fFuerza * h.y};
  AplicaImpulso(&im);
  return 0;
}

// ---- Keys ----

void MotorOrugas::TeclaVelocidad1() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  m_bRapidoPedido = 1;
}

void MotorOrugas::TeclaAdelante() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  m_bRapidoRetenido = m_bRapidoPedido;
  // A reference, so the sign is changed in the stored speed itself: after TeclaAtras left -7, this
  // makes it 7 again. The speed not chosen keeps its own sign.
  float& k = m_bRapidoRetenido ? m_fVelTeclasRapida : m_fVelTeclas;
  if (k < 0.0f) k = -k;
  m_bTeclaAvance = 1;
}

void MotorOrugas::TeclaAtras() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  m_bRapidoRetenido = m_bRapidoPedido;
  float& k = m_bRapidoRetenido ? m_fVelTeclasRapida : m_fVelTeclas;
  if (k > 0.0f) k = -k;
  m_bTeclaAvance = 1;
}

namespace {

// Positive turns left; mirrored as the motor says.
void SignoGiro(uint32_t& aGiro, bool bPositivo, bool bInvertido) {
  // Differs when exactly one is set, so mirroring swaps the side: a left turn at 3 degrees becomes
  // -3 while mirrored. A rate of 0 stays 0 after the negation.
  const bool bQuierePositivo = bPositivo != bInvertido;
  const bool bEsPositivo = int32_t(aGiro) > 0;
  if (bQuierePositivo != bEsPositivo) aGiro = 0u - aGiro;
}

}  // namespace

// Steering is mirrored only while reverse is chosen and the vehicle really moves. The bound is on
// the squared speed, so 0.0001 stands for 0.01; at a standstill the keys keep their plain sides.
bool MotorOrugas::GiroInvertido(float fVelElegida) const {
  return fVelElegida < 0.0f && m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y > 0.0001f;
}

void MotorOrugas::TeclaIzquierda() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  m_bTeclaGiro = 1;
  SignoGiro(m_aVelocidadGiro, true, GiroInvertido(m_bRapidoPedido ? m_fVelTeclasRapida : m_fVelTeclas));
}

void MotorOrugas::TeclaDerecha() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  m_bTeclaGiro = 1;
  SignoGiro(m_aVelocidadGiro, false, GiroInvertido(m_bRapidoPedido ? m_fVelTeclasRapida : m_fVelTeclas));
}

// ---- Queries ----

float MotorOrugas::GetVelocidadActual() const {
  return std::sqrt(m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y);
}

float MotorOrugas::GetVelocidadDeseada() const {
  if (m_iEstado != KEY_CONTROLLED) return m_fVelDeseada;
  // Under keyboard control without key movement the wanted speed is 0, whatever speed the keys
  // have stored.
  if (!m_bTeclasMovidas) return 0.0f;
  return VelTeclasElegida();
}

// A negative speed gives a vector pointing backwards. Without a unit, heading 0 is used.
TVector2 MotorOrugas::GetVectorVelocidadDeseada() const {
  const float f = GetVelocidadDeseada();
  const TVector2 h = det::heading_vector(m_pBicho ? m_pBicho->m_aAngulo : 0u);
  return {f * h.x, f * h.y};
}

bool MotorOrugas::TengoIniciativaMovimiento() const {
  switch (m_iEstado) {
    case ENCARANDO_AVANZAR:
    case AVANZANDO:
    case GIRANDO:
      return true;
    // Keyboard control alone is no initiative; the keys must have moved the vehicle.
    case KEY_CONTROLLED:
      return m_bTeclasMovidas != 0;
    default:
      return false;
  }
}

// ---- Collision hooks ----

bool MotorOrugas::ChocaCon(const TPoseMotor& pose, CBicho* pOtro, const TVector3& vPosOtro, uint32_t aAnguloOtro) {
  return VolumenesChocan(m_pBicho, pose, pOtro, vPosOtro, aAnguloOtro);
}

bool MotorOrugas::ChocaConBicho(const TPoseMotor& pose, CBicho* pOtro) {
  // A lower collision kind is the heavier unit.
  if (!m_pBicho || !pOtro || m_pBicho->m_eTipoColision > pOtro->m_eTipoColision) return false;
  return ChocaCon(pose, pOtro, pOtro->m_Pos.vPos, pOtro->m_aAngulo);
}

bool MotorOrugas::EsPoseValidaVolumen(CVolumenColision* pVol, const TVector3& vPos, CSector* pSector,
                                      uint32_t aAngulo) const {
  return pVol && VolumenSobreSectoresValidos(*pVol, vPos, pSector, aAngulo, SectorValidoCarga(), ToleranciaPose());
}

// Judges the sector beyond the side, without any height. A side with no neighbour cannot be
// crossed, as SectorValido refuses null.
bool MotorOrugas::EsLadoTransitable(CLadoSector* pLado) const { return pLado && SectorValido(pLado->m_pVecino); }

// Each push is counted and leads to SOLO_SIENDO_IMPULSADO, even when its direction adds nothing to
// the sum.
void MotorOrugas::AplicaImpulso(const TImpulsoMotor* pImpulso) {
  if (!pImpulso || !m_pBicho) return;
  ++m_uNumImpulsos;
  const TVector2 h = det::heading_vector(m_pBicho->m_aAngulo);
  const TVector2 p = pImpulso->vImpulso;
  const float hp = h.x * p.x + h.y * p.y;
  const float p2 = p.x * p.x + p.y * p.y;
  // f is the push's component along the heading divided by its squared length. The guard gives 0
  // for a zero or square-on push, and for one so small that the division would overflow.
  const float f = (hp == 0.0f || p2 * kFlotanteMax <= std::fabs(hp)) ? 0.0f : hp / p2;
  // Adds the vector along the heading whose projection on the push has the push's full length.
  // Heading (1, 0) with push (2, 0) has f = 2/4 = 0.5 and adds (2, 0); push (1, 1.73) has f = 0.25
  // and adds (4, 0). The sum grows as the push turns sideways, so values of f up to 0.09 are
  // dropped.
  if (std::fabs(f) > 0.09f) {
    m_vSumaImpulsos.x += h.x / f;
    m_vSumaImpulsos.y += h.y / f;
  }
  // A push that takes over a running order fails it, so that its caller does not wait for ever.
  const bool bOrden = m_iEstado == ENCARANDO_AVANZAR || m_iEstado == AVANZANDO || m_iEstado == GIRANDO ||
                      m_iEstado == PAUSADO;
  // Done before the state changes, since entering SOLO_SIENDO_IMPULSADO does not touch the order's
  // status.
  if (bOrden && m_eEstadoOrden == EJECUTANDO) {
    m_eEstadoOrden = FALLADO;
    FallaOrdenHistorial();
  }
  EntraEstado(SOLO_SIENDO_IMPULSADO);
}

// Fills pPose with the pushed step and says whether it can be taken; the caller's pose is written
// even when the answer is false.
bool MotorOrugas::CalculaSiguientePose(TPoseMotor* pPose) {
  if (!pPose) return false;
  PasoImpulsado(pPose);
  if (!EsPoseValida(pPose)) return false;
  // With matching series numbers the pose is accepted here, without calling ChocaYEmpuja again.
  if (m_uUltimaSerieEmpuje == s_uSerieMovimiento) return true;
  return !ChocaYEmpuja(*pPose);
}

// ---- Debug panel ----

bool MotorOrugas::DebugInfo(DebugTraceList* pTraza) {
  char szGiro[128];
  std::snprintf(szGiro, sizeof szGiro, "Vel. Ang. Deseada: %f\nVel. Ang Actual  : %f\n",
                det::degrees_from_angle(m_aVelocidadGiro), det::degrees_from_angle(m_aVelAngular));
  const std::string sEstado = std::string("EstadoInterno: ") + NombreEstado(m_iEstado) + "\n";
  return EscribePanel(pTraza, "MOTOR: Orugas ", sEstado.c_str(), VelTeclasElegida(), szGiro, "");
}

// Common text for the panel; the caller supplies the title, the state line and the blocks around
// the destination. Text beyond the buffer is cut off by snprintf, and a null list gives false.
bool MotorOrugas::EscribePanel(DebugTraceList* pTraza, const char* szTitulo, const char* szEstado, float fVelTeclas,
                               const char* szAntesDestino, const char* szTrasDestino) const {
  if (!pTraza) return false;
  char sz[640];
  std::snprintf(sz, sizeof sz,
                "%sVelocidad Deseada: %f\nVelocidad Deseada Teclas: %f\nVelocidad Actual : %f\nAngulo Deseado   : "
                "%f\n%sDestino: %4.3f %4.3f %4.3f\n%s",
                szEstado, double(GetVelocidadDeseada()), double(fVelTeclas), double(GetVelocidadActual()),
                det::degrees_from_angle(m_aAnguloDeseado), szAntesDestino, double(m_vDestino.x), double(m_vDestino.y),
                double(m_vDestino.z), szTrasDestino);
  std::string s = TextoDebug();
  s += sz;
  if (m_bControlTeclado) s += "Controlable por Teclado.\n";
  pTraza->AddEntry(szTitulo, szEstado, s.c_str());
  return true;
}
