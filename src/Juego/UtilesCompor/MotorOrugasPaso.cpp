// The tracked vehicle's tick: one step by state, tested against the map and the other units, then
// applied or treated as blocked.
#include <cmath>

#include "Base/Distancias.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorOrugas.h"

namespace {

// Angles use the full 32 bits for one turn: 2 / 360 * 2^32 is about 23860929.
constexpr uint32_t kDosGradosPaso = 23860929u;
constexpr float kFlotanteMaxPaso = 3.4028235e38f;

// Read as signed, an angle past half a turn is a turn the other way: 0xFFFFFFFF is -1 and gives 1.
// Exactly half a turn gives itself, the largest result.
uint32_t AbsAnguloPaso(uint32_t a) { return int32_t(a) < 0 ? 0u - a : a; }
// Dot product of the vectors from d and from p to a: negative while a lies inside the circle whose
// diameter runs from p to d. With p at 0 and d at 10 on one axis, a at 8 gives -16 and a at 11
// gives 11, past the goal.
float PasaDestino(const TVector3& a, const TVector3& d, const TVector3& p) {
  return (a.x - d.x) * (a.x - p.x) + (a.y - d.y) * (a.y - p.y);
}
// Toward the target speed by one acceleration, or the target itself within the window.
uint32_t AcercaVelAngular(uint32_t aActual, uint32_t aObjetivo, uint32_t aAcel, uint32_t aVentana) {
  if (AbsAnguloPaso(aObjetivo - aActual) <= aVentana) return aObjetivo;
  return int32_t(aObjetivo - aActual) >= 0 ? aActual + aAcel : aActual - aAcel;
}
// The merge rule per axis: opposite signs add, same signs keep the stronger.
float Mezcla(float u, float w) {
  // 3 and -1 give 2, while 3 and 1 give 3, so a push along the movement does not pile up on it. A
  // zero on either side yields the other value.
  if ((u > 0.0f) != (w > 0.0f)) return u + w;
  if (u > 0.0f) return u > w ? u : w;
  return u < w ? u : w;
}

}  // namespace

TVector2 MotorOrugas::VectorRumbo(uint32_t aRumbo) {
  TRumboGuardado& g = m_UltimoRumbo;
  // Heading 0 is a real heading, so bValido is what tells an empty entry from a stored one.
  if (!g.bValido || g.aRumbo != aRumbo) {
    g = {aRumbo, {0, 0}, true};
    det::cos_sin_float(aRumbo, g.v.x, g.v.y);
  }
  return g.v;
}

// The hooks the tick calls on itself, final here so that the calls are direct.
bool MotorOrugas::EsPoseValida(const TPoseMotor* pPose) {
  // AsientaPose clears the sector to mark a step the map refused, and this test turns that mark
  // into a block.
  if (!pPose || !pPose->pSector) return false;
  if (m_pBicho && m_pBicho->m_pVolColision)
    return EsPoseValidaVolumen(m_pBicho->m_pVolColision, pPose->vPos, pPose->pSector, pPose->aAngulo);
  return SectorValidoCarga()(pPose->pSector);
}

void MotorOrugas::SetOrientacion(const TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  // The steps write the rate of turn into the pose only. It becomes the motor's, and the base of
  // the next turn step, when the pose is applied here.
  m_aVelAngular = pPose->aVelAngular;
  m_pBicho->m_aAngulo = pPose->aAngulo;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

void MotorOrugas::SetPosicion(const TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  // The velocity is the displacement of one tick, which later steps smooth against.
  m_vVelocidad = pPose->vVel;
  m_pBicho->SetPosicionEnEscenario(pPose->pSector ? pPose->pSector->GetIndiceEscenario() : -1, pPose->vPos,
                                   pPose->pSector);
}

void MotorOrugas::AnulaImpulso() {
  m_uNumImpulsos = 0;
  m_vSumaImpulsos = {0, 0};
  m_aReserva = 0;
}

void MotorOrugas::Run() {
  m_bMovidoTick = 0;
  m_byReserva = 0;
  if (!(m_uFlags & FL_ACTIVO) && m_uNumImpulsos > 0) EntraEstado(SOLO_SIENDO_IMPULSADO);
  // The sum becomes a mean before any step reads it: pushes of 2 and 4 along x act as one of 3.
  if (m_uNumImpulsos > 0) {
    m_vSumaImpulsos.x /= float(m_uNumImpulsos);
    m_vSumaImpulsos.y /= float(m_uNumImpulsos);
  }
  if ((m_uFlags & FL_ACTIVO) && m_pBicho && m_pBicho->m_Pos.pSector) {
    m_PoseAnterior = m_Pose;
    CalculaPoseEstado(&m_Pose);
    if (m_iEstado == KEY_CONTROLLED) {
      // A key press lasts one tick and must be repeated to keep driving. The flags are cleared
      // only after the step has read them, and a request for the fast speed made before this tick
      // is latched for the next one.
      m_bTeclasMovidas = (m_bTeclaAvance || m_bTeclaGiro) ? 1 : 0;
      m_bTeclaAvance = m_bTeclaGiro = 0;
      m_bRapidoRetenido = m_bRapidoPedido;
      m_bRapidoPedido = 0;
    }
    ++s_uSerieMovimiento;
    // The units are tested only when the map accepts the pose, so a step into a wall pushes
    // nobody.
    if (!EsPoseValida(&m_Pose) || ChocaYEmpuja(m_Pose))
      TrataBloqueo();
    else
      AplicaPose();
  }
  // Pushes are dropped even when no step ran; otherwise they would be averaged again with the next
  // tick's.
  AnulaImpulso();
  Motor::Run();
}

void MotorOrugas::CalculaPoseEstado(TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  switch (m_iEstado) {
    case SOLO_SIENDO_IMPULSADO:
      PasoImpulsado(pPose);
      // Set after the step, so smoothing switched on here first acts on the next tick.
      m_bSuavizado = 1;
      break;
    case DETENIENDO:
      PasoDeteniendo(pPose);
      break;
    case ENCARANDO_AVANZAR: {
      // The advance goes along the heading the tick starts with, not the turned one: worked out
      // first, its chain of divides and root runs alongside the arc tangent's.
      const TVector2 d = DesplazamientoAvance();
      const TVector3& p = m_pBicho->m_Pos.vPos;
      const float dx = m_vDestino.x - p.x, dy = m_vDestino.y - p.y;
      // A destination on the vehicle keeps the heading it asked for.
      if (dx != 0.0f || dy != 0.0f) m_aAnguloDeseado = det::angle_from_atan2(double(dy), double(dx));
      PasoGiro(pPose);
      AsientaAvance(pPose, d);
      break;
    }
    case AVANZANDO:
      PasoAvance(pPose);
      break;
    case KEY_CONTROLLED:
      PasoTeclas(pPose);
      break;
    case GIRANDO:
      PasoGiro(pPose);
      break;
    default:
      break;
  }
}

const MotorOrugas::TAjustes& MotorOrugas::Ajustes() const {
  static const TAjustes kOrugas;
  return kOrugas;
}

void MotorOrugas::PasoGiro(TPoseMotor* pPose) {
  const TAjustes& aj = Ajustes();
  // In reverse the vehicle points its back at the goal, so the heading aimed at is half a turn
  // from the wanted one.
  const uint32_t t = m_aAnguloDeseado + (m_bMarchaAtras ? 0x80000000u : 0u);
  const uint32_t aRumbo = m_pBicho->m_aAngulo;
  // The subtraction wraps, which gives the short way round: from 350 to 10 degrees the error is
  // 20, not -340.
  const uint32_t e = t - aRumbo;
  if (AbsAnguloPaso(e) <= kDosGradosPaso) {
    pPose->aAngulo = t;
    if (aj.bSignoGiro) pPose->aVelAngular = 0;
    return;
  }
  // The flipped sign stays in the member, so the turn speed keeps this side on later ticks too.
  if (aj.bSignoGiro && (int32_t(m_aVelocidadGiro) < 0) != (int32_t(e) < 0)) m_aVelocidadGiro = 0u - m_aVelocidadGiro;
  // Without the sign forcing the acceleration follows the error's side.
  const bool bPositivo = aj.bSignoGiro ? int32_t(m_aVelocidadGiro) >= 0 : int32_t(e) >= 0;
  if (std::fabs(det::degrees_from_angle(m_aVelocidadGiro - m_aVelAngular)) <= aj.dVentanaGiro)
    pPose->aVelAngular = m_aVelocidadGiro;
  else
    pPose->aVelAngular = bPositivo ? m_aVelAngular + m_aAcelAngular : m_aVelAngular - m_aAcelAngular;
  pPose->aAngulo = aRumbo + pPose->aVelAngular;
}

void MotorOrugas::MezclaImpulsos(TVector2& d) const {
  if (m_uNumImpulsos == 0) return;
  d.x = Mezcla(d.x, m_vSumaImpulsos.x);
  d.y = Mezcla(d.y, m_vSumaImpulsos.y);
}

// With a share of 0.4, a vehicle at rest that wants 1 per tick moves 0.4, then 0.64, then 0.784.
void MotorOrugas::Suaviza(TVector2& d, float fNuevo, float fViejo) const {
  if (!m_bSuavizado) return;
  d.x = fNuevo * d.x + fViejo * m_vVelocidad.x;
  d.y = fNuevo * d.y + fViejo * m_vVelocidad.y;
}

void MotorOrugas::PasoAvance(TPoseMotor* pPose) { AsientaAvance(pPose, DesplazamientoAvance()); }

TVector2 MotorOrugas::DesplazamientoAvance() {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const TVector2 h = VectorRumbo(m_pBicho->m_aAngulo);
  const TVector2 v = {m_fVelDeseada * h.x, m_fVelDeseada * h.y};
  const TVector2 dd = {m_vDestino.x - p.x, m_vDestino.y - p.y};
  const float vd = v.x * dd.x + v.y * dd.y;
  const float d2 = dd.x * dd.x + dd.y * dd.y;
  // Projects the velocity on the line to the destination. The guard gives 0 where the quotient
  // would not fit in a float, a zero distance included.
  const float k = (vd == 0.0f || d2 * kFlotanteMaxPaso <= std::fabs(vd)) ? 0.0f : vd / d2;
  const float fVelAbs = std::fabs(m_fVelDeseada);
  // A zero desired speed gives no displacement.
  const float fEscala = fVelAbs > 0.0f ? std::sqrt(k * dd.x * k * dd.x + k * dd.y * k * dd.y) / fVelAbs : 0.0f;
  TVector2 d = {v.x * fEscala, v.y * fEscala};
  MezclaImpulsos(d);
  const float fNuevo = Ajustes().fNuevo;
  Suaviza(d, fNuevo, 1.0f - fNuevo);
  return d;
}

void MotorOrugas::AsientaAvance(TPoseMotor* pPose, const TVector2& d) {
  TAsiento a;
  a.bDestino = true;
  AsientaPose(pPose, d, a);
}

void MotorOrugas::PasoDeteniendo(TPoseMotor* pPose) {
  pPose->aVelAngular = det::angle_from_degrees(det::degrees_from_angle(pPose->aVelAngular) * Ajustes().dFrenoGiro);
  pPose->aAngulo = m_pBicho->m_aAngulo + pPose->aVelAngular;
  // The wanted displacement is zero, so braking comes from the smoothing: without pushes 0.6 of
  // the speed is left each tick, and with smoothing off the vehicle halts at once.
  TVector2 d = {0, 0};
  MezclaImpulsos(d);
  Suaviza(d, Ajustes().fNuevo, 1.0f - Ajustes().fNuevo);
  AsientaPose(pPose, d, TAsiento{});
}

void MotorOrugas::PasoTeclas(TPoseMotor* pPose) {
  const TAjustes& aj = Ajustes();
  if (m_bTeclaGiro)
    pPose->aVelAngular = AcercaVelAngular(m_aVelAngular, m_aVelocidadGiro, m_aAcelAngular, aj.aVentanaTeclas);
  else if (aj.bFrenoTeclasEnGrados)
    pPose->aVelAngular = det::angle_from_degrees(det::degrees_from_angle(pPose->aVelAngular) * aj.dFrenoGiro);
  else
    pPose->aVelAngular = det::wrap_angle(double(int32_t(pPose->aVelAngular)) * aj.dFrenoGiro);
  const uint32_t aRumbo = m_pBicho->m_aAngulo;
  pPose->aAngulo = aRumbo + pPose->aVelAngular;
  TVector2 d;
  if (m_bTeclaAvance) {
    const float k = VelTeclasElegida();
    const float fK = std::fabs(k);
    // The thrust follows the heading the tick began with, not the one just turned to.
    const TVector2 u = VectorRumbo(aRumbo);
    // The boat's thrust is its acceleration, so it gains at most that a tick.
    const float fEmpuje = aj.bEmpujeAcel ? m_fAcel : fK;
    const float s = k < 0.0f ? -fEmpuje : fEmpuje;
    TVector2 m = {s * u.x + m_vVelocidad.x, s * u.y + m_vVelocidad.y};
    const float fM = std::sqrt(m.x * m.x + m.y * m.y);
    // The cut to the key speed comes before the projection on the heading, so sideways speed costs
    // forward speed: a thrust of 4 with 3 sideways has length 5, is scaled by 0.8 and leaves 3.2
    // forward.
    if (fM > fK && fM > 0.0f) m = {m.x * fK / fM, m.y * fK / fM};
    const float mu = m.x * u.x + m.y * u.y;
    const float uu = u.x * u.x + u.y * u.y;
    d = (mu == 0.0f || uu * kFlotanteMaxPaso <= std::fabs(mu)) ? TVector2{0, 0} : TVector2{mu * u.x, mu * u.y};
  } else {
    d = {pPose->vVel.x * 0.5f, pPose->vVel.y * 0.5f};
  }
  MezclaImpulsos(d);
  Suaviza(d, aj.fNuevo, 1.0f - aj.fNuevo);
  TAsiento a;
  a.fSubida = aj.fSubidaTeclas;
  a.fBajada = aj.fBajadaTeclas;
  AsientaPose(pPose, d, a);
}

void MotorOrugas::PasoImpulsado(TPoseMotor* pPose) {
  if (!m_pBicho) return;
  // A pushed vehicle coasts on the pose's own velocity, and the small share for new movement makes
  // pushes change it slowly.
  TVector2 d = pPose->vVel;
  MezclaImpulsos(d);
  Suaviza(d, Ajustes().fNuevoImpulso, 1.0f - Ajustes().fNuevoImpulso);
  TAsiento a;
  a.fSubida = a.fBajada = 10.0f;
  AsientaPose(pPose, d, a);
}

// Starts from the body's position, not the pose's, so a refused pose from an earlier tick does not
// shift the next step.
void MotorOrugas::AsientaPose(TPoseMotor* pPose, const TVector2& d, const TAsiento& asiento) {
  const TVector3 p = m_pBicho->m_Pos.vPos;
  CSector* pInicio = m_pBicho->m_Pos.pSector;
  pPose->vVel = d;
  pPose->vPos.x = p.x + d.x;
  pPose->vPos.y = p.y + d.y;
  CSector* pSector = nullptr;
  TVector3 s = p;
  const bool bLibre =
      pInicio && TrazaLineaTransitable(p, pPose->vPos, pInicio, asiento.fSubida, asiento.fBajada, &pSector, &s);
  if (bLibre) {
    pPose->pSector = pSector;
    if (pSector) pPose->vPos.z = pSector->GetAltura(pPose->vPos.x, pPose->vPos.y);
    // A step that passes the goal while entering another sector is pulled back onto the goal, with
    // the sector looked up again for that point.
    if (asiento.bDestino && pSector != pInicio && PasaDestino(pPose->vPos, m_vDestino, p) >= 0.0f) {
      pPose->vPos = m_vDestino;
      pPose->pSector = BuscaSectorRecorriendo({p.x, p.y}, {m_vDestino.x, m_vDestino.y}, pInicio);
    }
    return;
  }
  // A blocked line still counts when it stopped close to the goal or past it: the pose is set at
  // the stopping point.
  if (asiento.bDestino && pSector &&
      (Distancia2Horizontal(s, m_vDestino) < 4.0f || PasaDestino(s, m_vDestino, p) >= 0.0f)) {
    pPose->vPos = {s.x, s.y, pSector->GetAltura(s.x, s.y)};
    pPose->pSector = pSector;
    return;
  }
  pPose->pSector = nullptr;
}

// Compares the new pose with the body's position before the step, so it must be asked before
// SetPosicion moves the body.
bool MotorOrugas::Llegado(const TVector3& vPose) const {
  const TVector3& p = m_pBicho->m_Pos.vPos;
  return Distancia2Horizontal(vPose, m_vDestino) < 4.0f || PasaDestino(vPose, m_vDestino, p) >= 0.0f;
}

void MotorOrugas::AplicaPose() {
  m_bReintentoHecho = 0;
  m_bMovidoTick = 1;
  switch (m_iEstado) {
    case SOLO_SIENDO_IMPULSADO:
      SetPosicion(&m_Pose);
      m_bSuavizado = 1;
      // The first tick without a push ends the coasting. The count is still intact here because
      // Run clears it after the pose is applied.
      if (m_uNumImpulsos == 0) EntraEstado(DETENIENDO);
      break;
    case DETENIENDO:
      SetPosicion(&m_Pose);
      SetOrientacion(&m_Pose);
      if (Detenido()) {
        // A dead vehicle pushed to rest is dead again, not idle.
        EntraEstado((m_uFlags & FL_MUERTO) ? MUERTO : SIN_HACER_NADA);
        m_bSuavizado = 0;
      }
      break;
    case ENCARANDO_AVANZAR: {
      const bool bLlegado = Llegado(m_Pose.vPos);
      SetOrientacion(&m_Pose);
      SetPosicion(&m_Pose);
      if (bLlegado) {
        EntraEstado(EstadoLlegada());
        CumpleOrdenHistorial();
        break;
      }
      // From the next tick on the heading stays fixed, unless Ajustes asks for it to be applied
      // while advancing.
      if (AbsAnguloPaso(m_aAnguloDeseado - m_Pose.aAngulo) < kDosGradosPaso) EntraEstado(AVANZANDO);
      // The next step advances along the new heading: its vector, worked out now, is off that
      // step's critical path.
      VectorRumbo(m_Pose.aAngulo);
      break;
    }
    case AVANZANDO: {
      const bool bLlegado = Llegado(m_Pose.vPos);
      SetPosicion(&m_Pose);
      if (Ajustes().bOrientaAvanzando) SetOrientacion(&m_Pose);
      if (bLlegado) {
        EntraEstado(EstadoLlegada());
        CumpleOrdenHistorial();
      }
      break;
    }
    case KEY_CONTROLLED:
      SetPosicion(&m_Pose);
      SetOrientacion(&m_Pose);
      break;
    case GIRANDO:
      SetOrientacion(&m_Pose);
      if (AbsAnguloPaso(m_aAnguloDeseado - m_Pose.aAngulo) < kDosGradosPaso) {
        EntraEstado(EstadoLlegada());
        CumpleOrdenHistorial();
      }
      break;
    // States without a step reach this point with an unchanged pose, so the mark set above is
    // taken back.
    default:
      m_bMovidoTick = 0;
      break;
  }
}

void MotorOrugas::TrataBloqueo() {
  if (!m_bReintentoHecho && CorrigeMovimiento(&m_Pose) && !ChocaYEmpuja(m_Pose)) {
    AplicaPose();
    // AplicaPose leaves the heading out in some states, such as the pushed one, and a corrected
    // heading would be lost there.
    SetOrientacion(&m_Pose);
    return;
  }
  if (m_iEstado == KEY_CONTROLLED) {
    m_aAnguloDeseado = m_pBicho->m_aAngulo;
    m_vVelocidad = {0, 0};
    // Both copies must be cleared: the thrust adds the member, while the step without an advance
    // key halves the pose's. Key control stays active, so the driver can steer away.
    m_Pose.vVel = {0, 0};
    if (BloqueoParaGiro()) m_aVelAngular = 0;
    return;
  }
  if (m_uFlags & FL_MUERTO) {
    // A dead vehicle pushed against a wall rests where it is.
    m_Pose = m_PoseAnterior;
    EntraEstado(MUERTO);
    return;
  }
  EntraEstado(ESTADO_FALLADO);
}
