/*
 * Each tick builds one candidate pose for the current state in m_Pose, then either applies it or
 * handles the block. The key methods only record requests, and the key-controlled step turns them
 * into speed, heading and possibly a skid before they are latched and cleared. Goto chooses
 * between a straight run and a steered one, and AplicaPose watches the distance to the goal to end
 * the steered one. Heading changes are limited by the current speed, so a standing vehicle does
 * not steer.
 */
#include "Juego/UtilesCompor/MotorRuedas.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Distancias.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Angles use the whole 32-bit range as one turn, so two degrees is 2^32 / 180 and sums wrap by
// themselves.
constexpr uint32_t kDosGradosRuedas = 23860929u;

// Reads the top bit as the sign: 0xFFFFFFFF gives 1. A half turn, 0x80000000, stays as it is and
// is the largest result.
uint32_t AbsAngulo(uint32_t a) { return int32_t(a) < 0 ? 0u - a : a; }
double GradosAbsRuedas(uint32_t a) { return std::fabs(det::degrees_from_angle(a)); }
uint32_t DireccionARuedas(const TVector3& desde, const TVector3& hacia) {
  return det::angle_from_atan2(double(hacia.y) - desde.y, double(hacia.x) - desde.x);
}
const uint32_t kMedioGiroRuedas = 0x80000000u;

}  // namespace

bool MotorRuedas::SectorValido(const CSector* pSector) {
  return pSector && pSector->EsTransitable() && !pSector->EsSoloAgachado() && pSector->EsPisable();
}

int32_t MotorRuedas::Init(CMsb* pNodo, CBicho* pBicho) {
  if (MotorOrugas::Init(pNodo, pBicho) != 0) return 1;
  m_fAcel = pNodo ? pNodo->GetFloatDef("ACEL", 0.1f) : 0.1f;
  m_fManiobrabilidad = pNodo ? pNodo->GetFloatDef("MANIOBRABILIDAD", 0.5f) : 0.5f;
  m_fVelDeseada = 0.0f;
  m_iEstadoDerrape = ST_SIN_DERRAPAR;
  m_iContadorDerrape = 0;
  m_nInerciaDeVolante = 0;
  m_fVelDerrape = m_fVelTeclasTercera = 0.0f;
  m_bAcelTick = m_bMarcha1Pedida = m_bMarcha2Pedida = m_bAcercandose = 0;
  m_bAcelRetenido = m_bMarcha1Retenida = m_bMarcha2Retenida = 0;
  // Type and sector test are set after the base Init so that this class's values stand.
  m_iTipoMotor = TIPO_MOTOR;
  m_fnSectorValido = SectorValido;
  if (pBicho) pBicho->m_eEstadoFisico = FST_ANDANDO;
  return 0;
}

void MotorRuedas::PostInit() {
  if (!m_bInicializado || !m_pBicho) return;
  // The physical state found on entry is put back after the base PostInit, whatever that call does
  // to it.
  const TEstadoFisico e = m_pBicho->m_eEstadoFisico;
  MotorOrugas::PostInit();
  m_pBicho->m_eEstadoFisico = e;
}

// Gear 2 wins when both flags are set. The reference lets the key methods flip the sign of the
// stored speed itself.
float& MotorRuedas::VelMarcha(bool b1, bool b2) {
  return b2 ? m_fVelTeclasTercera : (b1 ? m_fVelTeclasRapida : m_fVelTeclas);
}
float MotorRuedas::VelMarcha(bool b1, bool b2) const {
  return b2 ? m_fVelTeclasTercera : (b1 ? m_fVelTeclasRapida : m_fVelTeclas);
}

void MotorRuedas::Goto(const TVector3& d) {
  if (m_iEstado == MUERTO || !m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Goto:\t\tx=%4.1f y=%4.1f z=%4.1f\t\t", double(d.x), double(d.y), double(d.z));
  ComienzaOrdenHistorial(sz);
  const TVector3& p = m_pBicho->m_Pos.vPos;
  if (Distancia2Horizontal(p, d) <= 4.0f) {
    EntraEstado(PUNTOALCANZADO);
    CumpleOrdenHistorial();
    return;
  }
  m_vDestino = d;
  const uint32_t e = DireccionARuedas(p, d);
  const uint32_t aRumbo = m_pBicho->m_aAngulo;
  const bool bAtras = GradosAbsRuedas(aRumbo - e) > 90.0;
  // A goal more than 90 degrees off the heading is reached in reverse. Only the sign changes: with
  // the goal at 170 degrees, a speed of 8 becomes -8.
  if (bAtras ? m_fVelDeseada > 0.0f : m_fVelDeseada < 0.0f) m_fVelDeseada = -m_fVelDeseada;
  if (AbsAngulo(e - aRumbo) > kDosGradosRuedas) {
    m_aAnguloDeseado = e;
    m_bAcercandose = 0;
    // Starting distance for the circling test in AplicaPose, which compares each tick with the one
    // before.
    m_fDistanciaAnterior = Distancia2Horizontal(p, d);
    EntraEstado(AVANZANDO_Y_GIRANDO);
  } else {
    EntraEstado(AVANZANDO);
  }
  m_eEstadoOrden = EJECUTANDO;
}

bool MotorRuedas::EmpiezaControlPorTeclado(uint32_t aGiro, float fVel, float fVel1, float fVel2, intptr_t i) {
  if (!MotorOrugas::EmpiezaControlPorTeclado(aGiro, fVel, fVel1, fVel2, i)) return false;
  m_fVelTeclasTercera = fVel2;
  // Skidding needs more than 97.5% of the third gear's speed: 20 gives a threshold of 19.5.
  m_fVelDerrape = fVel2 * 0.975f;
  m_bAcelTick = m_bMarcha1Pedida = m_bMarcha2Pedida = 0;
  return true;
}

float MotorRuedas::GetVelocidadDeseada() const {
  if (m_iEstado != KEY_CONTROLLED) return m_fVelDeseada;
  // Under keys the latched flags are read, because the tick's own flags are already cleared once
  // Run has finished.
  if (!m_bAcelRetenido) return 0.0f;
  return VelMarcha(m_bMarcha1Retenida, m_bMarcha2Retenida);
}

bool MotorRuedas::TengoIniciativaMovimiento() const {
  if (m_iEstado == KEY_CONTROLLED) return m_bAcelRetenido != 0;
  return MotorOrugas::TengoIniciativaMovimiento();
}

void MotorRuedas::AplicaImpulso(const TImpulsoMotor* pImpulso) {
  MotorOrugas::AplicaImpulso(pImpulso);
  m_bSuavizado = 0;
}

bool MotorRuedas::CalculaSiguientePose(TPoseMotor* pPose) {
  if (!pPose) return false;
  PasoImpulsado(pPose);
  // True means a usable pose. A valid pose that hits something gives false, and only an invalid
  // one goes on to be corrected.
  if (EsPoseValida(pPose)) return !ChocaYEmpuja(*pPose);
  return CorrigeMovimiento(pPose);
}

void MotorRuedas::TeclaVelocidad1() { m_bMarcha1Pedida = 1; }
void MotorRuedas::TeclaVelocidad2() { m_bMarcha2Pedida = 1; }

void MotorRuedas::TeclaAdelante() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  // The gear is taken as requested so far, so a gear key must come before this one in the tick to
  // affect the drive step.
  m_bMarcha1Retenida = m_bMarcha1Pedida;
  m_bMarcha2Retenida = m_bMarcha2Pedida;
  float& k = VelMarcha(m_bMarcha1Retenida, m_bMarcha2Retenida);
  if (k < 0.0f) k = -k;
  m_bAcelTick = 1;
}

void MotorRuedas::TeclaAtras() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  m_bMarcha1Retenida = m_bMarcha1Pedida;
  m_bMarcha2Retenida = m_bMarcha2Pedida;
  float& k = VelMarcha(m_bMarcha1Retenida, m_bMarcha2Retenida);
  // Only the selected gear's speed turns negative; the other gears keep their own sign.
  if (k > 0.0f) k = -k;
  m_bAcelTick = 1;
}

void MotorRuedas::TeclaIzquierda() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  // The gear 2 request is not read here: the turn follows the plain or fast speed's sign.
  const bool bAdelante = VelMarcha(m_bMarcha1Pedida, false) >= 0.0f;
  // In reverse the turn is inverted, so the same key adds or subtracts two degrees according to
  // the direction of travel.
  m_aAnguloDeseado += bAdelante ? kDosGradosRuedas : 0u - kDosGradosRuedas;
  // With one press a tick and the decay of one in Run, the inertia goes -1, -2 and so on to -7 at
  // the seventh tick, then holds there because of the limit of -8. PasoDerrape needs exactly that
  // -7.
  m_nInerciaDeVolante = m_nInerciaDeVolante - 2 < -8 ? -8 : m_nInerciaDeVolante - 2;
}

void MotorRuedas::TeclaDerecha() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  const bool bAdelante = VelMarcha(m_bMarcha1Pedida, false) >= 0.0f;
  m_aAnguloDeseado += bAdelante ? 0u - kDosGradosRuedas : kDosGradosRuedas;
  m_nInerciaDeVolante = m_nInerciaDeVolante + 2 > 8 ? 8 : m_nInerciaDeVolante + 2;
}

void MotorRuedas::DecaeInercia() {
  if (m_nInerciaDeVolante > 0) --m_nInerciaDeVolante;
  if (m_nInerciaDeVolante < 0) ++m_nInerciaDeVolante;
  // A skid starts with the inertia at 0, so it outlasts the next decay only if steering has moved
  // the inertia by more than one.
  if (m_nInerciaDeVolante == 0) m_iEstadoDerrape = ST_SIN_DERRAPAR;
}

void MotorRuedas::RetieneTeclas() {
  m_bAcelRetenido = m_bAcelTick;
  m_bMarcha1Retenida = m_bMarcha1Pedida;
  m_bMarcha2Retenida = m_bMarcha2Pedida;
  m_bAcelTick = m_bMarcha1Pedida = m_bMarcha2Pedida = 0;
}

void MotorRuedas::Run() {
  DecaeInercia();
  m_bMovidoTick = 0;
  m_byReserva = 0;
  if (!(m_uFlags & FL_ACTIVO) && m_uNumImpulsos > 0) EntraEstado(SOLO_SIENDO_IMPULSADO);
  if ((m_uFlags & FL_ACTIVO) && m_pBicho && m_pBicho->m_Pos.pSector) {
    m_PoseAnterior = m_Pose;
    CalculaPoseEstado(&m_Pose);
    // Must follow the pose calculation, which still reads m_bAcelTick, and clears the flags so
    // that a key not pressed again counts as released.
    if (m_iEstado == KEY_CONTROLLED) RetieneTeclas();
    ++s_uSerieMovimiento;
    // An invalid pose skips the collision test, so it cannot push other units.
    if (!EsPoseValida(&m_Pose) || ChocaYEmpuja(m_Pose))
      TrataBloqueo();
    else
      AplicaPose();
  }
  // Impulses last one tick, whether or not the step used them.
  AnulaImpulso();
  Motor::Run();
}

void MotorRuedas::CalculaPoseEstado(TPoseMotor* pPose) {
  switch (m_iEstado) {
    case SOLO_SIENDO_IMPULSADO:
      PasoImpulsado(pPose);
      break;
    case DETENIENDO:
      PasoRodando(pPose);
      break;
    case AVANZANDO_Y_GIRANDO: {
      PasoConduce(pPose, m_fVelDeseada, true);
      uint32_t e = DireccionARuedas(m_pBicho->m_Pos.vPos, m_vDestino);
      // In reverse the tail must face the goal, so the heading aimed at is the opposite one.
      if (!(m_fVelDeseada > 0.0f)) e += kMedioGiroRuedas;
      Dirige(pPose, e);
      break;
    }
    case AVANZANDO:
      PasoConduce(pPose, m_fVelDeseada, true);
      break;
    case KEY_CONTROLLED:
      if (m_bAcelTick)
        PasoConduce(pPose, VelMarcha(m_bMarcha1Retenida, m_bMarcha2Retenida), false);
      else
        PasoRodando(pPose);
      Dirige(pPose, m_aAnguloDeseado);
      // Runs last because it adds to the velocity and heading that the drive and Dirige have just
      // put in the pose.
      if (m_bMarcha2Retenida) PasoDerrape(pPose);
      break;
    case GIRANDO:
      PasoGiroRuedas(pPose);
      break;
    default:
      break;
  }
}

void MotorRuedas::PasoConduce(TPoseMotor* pPose, float fVel, bool bDestino) {
  const TVector2 h = det::heading_vector(m_pBicho->m_aAngulo);
  // Travel follows the unit's heading at the start of the tick; the steering done afterwards shows
  // in the next tick's movement.
  TVector2 d = {fVel * h.x, fVel * h.y};
  MezclaImpulsos(d);
  Suaviza(d, 0.3f, 0.7f);
  TAsiento a;
  a.bDestino = bDestino;
  a.fSubida = m_fAlturaEscalon;
  a.fBajada = m_fAlturaBajada;
  AsientaPose(pPose, d, a);
}

void MotorRuedas::PasoRodando(TPoseMotor* pPose) {
  // No drive of its own: only impulses and the smoothing can move the vehicle.
  TVector2 d = {0, 0};
  MezclaImpulsos(d);
  pPose->aAngulo = m_pBicho->m_aAngulo;
  Suaviza(d, 0.3f, 0.7f);
  TAsiento a;
  a.fSubida = m_fAlturaEscalon;
  a.fBajada = m_fAlturaBajada;
  AsientaPose(pPose, d, a);
}

// The heading moves toward the target by at most the speed times the manoeuvrability.
void MotorRuedas::Dirige(TPoseMotor* pPose, uint32_t aObjetivo) {
  const uint32_t aRumbo = m_pBicho->m_aAngulo;
  const double m = double(GetVelocidadActual()) * double(m_fManiobrabilidad);
  const uint32_t dif = aObjetivo - aRumbo;
  uint32_t aNuevo = aObjetivo;
  // Example: speed 10 and manoeuvrability 0.5 allow 5 degrees. A target 30 degrees away gets a
  // step of 5, one 3 degrees away is reached exactly, and at speed 0 the heading stays.
  if (!(m > GradosAbsRuedas(dif))) {
    const uint32_t aPaso = det::angle_from_degrees(m);
    aNuevo = int32_t(dif) >= 0 ? aRumbo + aPaso : aRumbo - aPaso;
  }
  // The desired angle falls back to the heading reached, so key turns beyond the limit do not pile
  // up for later ticks.
  m_aAnguloDeseado = pPose->aAngulo = aNuevo;
  pPose->aVelAngular = aNuevo - aRumbo;
}

void MotorRuedas::PasoGiroRuedas(TPoseMotor* pPose) {
  const uint32_t aRumbo = m_pBicho->m_aAngulo;
  uint32_t t = m_aAnguloDeseado;
  if (!(m_fVelDeseada > 0.0f)) t += kMedioGiroRuedas;
  // When the rest of the turn is no larger than the last step, the heading lands on the target
  // instead of overshooting it.
  if (AbsAngulo(t - aRumbo) <= AbsAngulo(pPose->aVelAngular)) {
    pPose->aAngulo = t;
    return;
  }
  // The turning speed changes by one acceleration step a tick and takes the ordered value once
  // within one degree of it.
  if (GradosAbsRuedas(m_aVelocidadGiro - m_aVelAngular) <= 1.0)
    pPose->aVelAngular = m_aVelocidadGiro;
  else
    pPose->aVelAngular = int32_t(m_aVelocidadGiro - m_aVelAngular) >= 0 ? m_aVelAngular + m_aAcelAngular
                                                                         : m_aVelAngular - m_aAcelAngular;
  pPose->aAngulo = int32_t(t - aRumbo) >= 0 ? aRumbo + pPose->aVelAngular : aRumbo - pPose->aVelAngular;
}

void MotorRuedas::PasoDerrape(TPoseMotor* pPose) {
  if (m_iEstadoDerrape == ST_SIN_DERRAPAR) {
    if (!(GetVelocidadActual() > m_fVelDerrape)) return;
    // The turn and the steering inertia must agree on the side, so a brief tap or a change of
    // direction does not start a skid.
    const bool bIzq = int32_t(pPose->aVelAngular) >= 0 && m_nInerciaDeVolante <= -7;
    const bool bDer = int32_t(pPose->aVelAngular) < 0 && m_nInerciaDeVolante >= 7;
    if (bIzq || bDer) {
      m_iEstadoDerrape = bIzq ? ST_DERRAPANDO_IZQ : ST_DERRAPANDO_DER;
      m_iContadorDerrape = CONTADOR_DERRAPE;
      m_nInerciaDeVolante = 0;
    }
    return;
  }
  const float v = std::sqrt(pPose->vVel.x * pPose->vVel.x + pPose->vVel.y * pPose->vVel.y);
  // Speed relative to the skid threshold scales both the extra turn and the sideways shift; a zero
  // threshold gives neither.
  const float r = m_fVelDerrape != 0.0f ? v / m_fVelDerrape : 0.0f;
  pPose->vVel = {pPose->vVel.x * 0.99f, pPose->vVel.y * 0.99f};
  const bool bIzq = m_iEstadoDerrape == ST_DERRAPANDO_IZQ;
  const uint32_t aGiro = det::angle_from_degrees(2.5 * double(r));
  pPose->aAngulo = bIzq ? pPose->aAngulo + aGiro : pPose->aAngulo - aGiro;
  // The desired angle is set one more turn ahead of the pose: at r = 1 the pose gains 2.5 degrees
  // and the target 5, so the next Dirige keeps turning the same way.
  m_aAnguloDeseado = bIzq ? pPose->aAngulo + aGiro : pPose->aAngulo - aGiro;
  const TVector2 h = det::heading_vector(m_pBicho->m_aAngulo);
  const float s = bIzq ? 1.0f : -1.0f;
  // The shift points to the outside of the turn: with heading (1,0), a left skid at r = 1 moves
  // the vehicle by (0,-6).
  const TVector2 d = {s * 6.0f * r * h.y, -s * 6.0f * r * h.x};
  const int32_t n = m_nInerciaDeVolante;
  // A spent counter (a loaded one may hold any value) is not counted down: the skid ends below.
  const bool bGastado = m_iContadorDerrape <= 0;
  // Steering against the skid shortens it. One opposite press a tick from inertia 0 leaves 1, 2
  // and 3 after decay, so the counter goes 12, 9, 3, -6 and the skid ends on the third tick.
  // Steering into it refills the counter.
  if (bIzq ? n > 0 : n < 0) {
    if (!bGastado) m_iContadorDerrape -= bIzq ? 3 * n : -3 * n;
  } else if (n == 0) {
    if (!bGastado) m_iContadorDerrape -= 1;
  } else {
    m_iContadorDerrape = CONTADOR_DERRAPE;
  }
  if (m_iContadorDerrape <= 0) {
    m_iEstadoDerrape = ST_SIN_DERRAPAR;
    m_nInerciaDeVolante = 0;
  }
  // Walked again from the unit's position to the slid pose.
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const TVector2 total = {pPose->vPos.x - p.x + d.x, pPose->vPos.y - p.y + d.y};
  // Saved because the walk below includes the sideways shift, which must not count as driving
  // speed.
  const TVector2 vVel = pPose->vVel;
  AsientaPose(pPose, total, TAsiento{});
  pPose->vVel = vVel;
}

void MotorRuedas::AplicaPose() {
  if (m_iEstado != AVANZANDO_Y_GIRANDO) {
    MotorOrugas::AplicaPose();
    return;
  }
  m_bReintentoHecho = 0;
  m_bMovidoTick = 1;
  const float q = Distancia2Horizontal(m_Pose.vPos, m_vDestino);
  SetOrientacion(&m_Pose);
  SetPosicion(&m_Pose);
  if (q < 4.0f) {
    EntraEstado(PUNTOALCANZADO);
    CumpleOrdenHistorial();
    return;
  }
  // The distance may grow while the vehicle is still coming round; only after it has once shrunk
  // does growth mean circling. With 100, 104, 103, 99, 101 the approach begins at 103 and the
  // order fails at 101, unless the heading is by then within two degrees.
  if (m_bAcercandose) {
    uint32_t e = DireccionARuedas(m_Pose.vPos, m_vDestino);
    if (m_fVelDeseada < 0.0f) e += kMedioGiroRuedas;
    if (AbsAngulo(e - m_Pose.aAngulo) < kDosGradosRuedas) {
      EntraEstado(AVANZANDO);
    } else if (q > m_fDistanciaAnterior) {
      // Circling its goal: the turn does not fit in the turning circle.
      EntraEstado(ESTADO_FALLADO);
      return;
    }
  } else if (q < m_fDistanciaAnterior) {
    m_bAcercandose = 1;
  }
  m_fDistanciaAnterior = q;
}

bool MotorRuedas::DebugInfo(DebugTraceList* pTraza) {
  static const char* const kDerrapes[] = {"ST_SIN_DERRAPAR", "ST_DERRAPANDO_IZQ", "ST_DERRAPANDO_DER"};
  const char* szDerrape =
      m_iEstadoDerrape >= 0 && m_iEstadoDerrape <= 2 ? kDerrapes[m_iEstadoDerrape] : "DESCONOCIDO";
  char szInercia[64];
  std::snprintf(szInercia, sizeof szInercia, "m_nInerciaDeVolante: %i\n", m_nInerciaDeVolante);
  return PanelRuedas(pTraza, szDerrape, VelMarcha(m_bMarcha1Retenida, m_bMarcha2Retenida), szInercia);
}

bool MotorRuedas::PanelRuedas(DebugTraceList* pTraza, const char* szDerrape, float fVelTeclas,
                              const char* szTrasDestino) {
  if (!pTraza) return false;
  // The shared state table is bypassed for this one value, which this class uses under its own
  // name.
  const char* szEstado = m_iEstado == AVANZANDO_Y_GIRANDO ? "AVANZANDO_Y_GIRANDO" : NombreEstado(m_iEstado);
  std::string sTexto = std::string("EstadoInterno: ") + szEstado + "\n";
  if (szDerrape) sTexto += std::string("EstadoDerrape: ") + szDerrape + "\n";
  char szGiro[128];
  std::snprintf(szGiro, sizeof szGiro, "Vel. Ang Actual  : %f\nVel. Ang Deseada : %f\n",
                det::degrees_from_angle(m_aVelAngular), det::degrees_from_angle(m_aVelocidadGiro));
  return EscribePanel(pTraza, "MOTOR: Ruedas ", sTexto.c_str(), fVelTeclas, szGiro, szTrasDestino);
}
