// Braking: a fast runner or swimmer does not stop dead. The run-out slides the unit on along its
// direction for 20 ticks, its speed falling by a fixed amount each tick, onto a stop point computed
// in advance (55 units running from 4.27, 37.2 swimming from 3).
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using namespace peaton;

namespace {

// Decides when a moving unit has to run out, works out where it will stop and slides it there.
// DecideFrenada starts this near the end of a move and Frena on an order to stop; both set
// m_PuntoFrenada with CompensaInercia before entering a braking state. Entering it fixes
// m_vDireccion and m_iTicksFrenada, and the ticks then take the loss off m_vVelocidad along that
// direction. An obstacle on the way can still leave the unit on the stop point, because that point
// was traced beforehand.
constexpr int32_t kTicksFrenada = 20;
// Running and swimming: the least squared speed to run out, the distance, the start speed and the
// loss per tick.
struct TFrenada {
  float fVel2Minima, fDistancia, fVelInicial, fPerdida;
};
// The numbers depend on each other and on kTicksFrenada: 20 steps from 4.27 losing 0.16 add up to
// 20 * 4.27 - 0.16 * 190 = 55. Changing one alone would part the slide from its stop point. The
// least speed is 5.5, squared.
constexpr TFrenada kCorriendo{30.25f, 55.0f, 4.27f, 0.16f};
// Likewise 20 * 3 - 0.12 * 190 = 37.2, with a least speed of 3.
constexpr TFrenada kNadando{9.0f, 37.2f, 3.0f, 0.12f};

TVector2 Normaliza(const TVector2& v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y);
  // A zero vector stays zero instead of dividing by zero.
  return l > 0.0f ? TVector2{v.x / l, v.y / l} : TVector2{0, 0};
}

}  // namespace

// The run-out conditions of the mode (the displacement's squared length given); false for modes
// that never run out.
static bool PuedeFrenar(const MotorPeaton& m, float fVel2, const CSector* pSector) {
  if (m.m_eModoHorizontal == MH_NADANDO) return !m.m_bSinEncarar && fVel2 >= kNadando.fVel2Minima;
  if (m.m_eModoHorizontal != MH_ANDANDO) return false;
  // Stairs rule out the run-out, but a missing sector does not; callers that need a sector test it
  // themselves.
  return m.m_iEstilo == 0 && m.m_bCorriendo && !m.m_bSinEncarar && (m.m_uCapacidades & 512) &&
         fVel2 >= kCorriendo.fVel2Minima && (!pSector || !pSector->EsEscalera()) && !m.m_bDerribandoPuerta;
}

// Returns true when a braking state has been entered. e is a squared distance, compared with the
// square of the run-out, and n must be 1 for braking to begin.
bool MotorPeaton::DecideFrenada(float e, int32_t n) {
  const TVector2& d = m_ptActual.vVel;
  if (!PuedeFrenar(*this, d.x * d.x + d.y * d.y, m_ptActual.pSector)) return false;
  const bool bNadando = m_eModoHorizontal == MH_NADANDO;
  if (!m_bFrenando) {
    if (!m_ptActual.pSector || n != 1) return false;
    const float L = bNadando ? kNadando.fDistancia : kCorriendo.fDistancia;
    // Running, the limit is 55 * 55 = 3025: with 50 units left (2500) braking starts, with 60
    // (3600) it does not yet.
    m_bFrenando = e < L * L ? 1 : 0;
    if (!m_bFrenando) return false;
  }
  m_PuntoFrenada.vPos = m_ptActual.vPos;
  m_PuntoFrenada.pSector = m_ptActual.pSector;
  CompensaInercia(&m_PuntoFrenada);
  if (bNadando)
    PasaAFrenandoNadando();
  else
    PasaAFrenandoFinGotoVel();
  return true;
}

// Moves the given point on by the run-out distance along the current velocity, as far as the
// ground can be walked. The point is left as it was when the unit is too slow, has no run-out or
// the point has no sector.
void MotorPeaton::CompensaInercia(TPosicionMotor* pPos) {
  if (!pPos || !m_pBicho) return;
  const TFrenada* f = m_eModoHorizontal == MH_NADANDO ? &kNadando
                      : (m_uCapacidades & 512)       ? &kCorriendo
                                                      : nullptr;
  const float v2 = m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y;
  if (!f || v2 < f->fVel2Minima || !pPos->pSector) return;
  // Scales the velocity to the run-out distance: at (6, 0) k is 55 / 6, and the point moves 55 in
  // x. The speed test above also keeps the root from being zero.
  const float k = f->fDistancia / std::sqrt(v2);
  const TVector3 destino{pPos->vPos.x + k * m_vVelocidad.x, pPos->vPos.y + k * m_vVelocidad.y, pPos->vPos.z};
  CSector* pFin = pPos->pSector;
  TVector3 q = destino;
  if (!TrazaLineaTransitable(pPos->vPos, destino, pPos->pSector, 10.0f, 10.0f, &pFin, &q)) {
    // Stopped: the point before the obstacle.
  }
  if (!pFin) return;
  // The height comes from the sector where the line ended, which may not be the one it started in.
  pPos->vPos = {q.x, q.y, pFin->GetAltura(q.x, q.y)};
  pPos->pSector = pFin;
}

void MotorPeaton::PasaAFrenando() {
  SetEstadoInterno(STIN_FRENANDO);
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(CondicionSigilo() ? 7 : CodigoEstilo(2));
  m_vDireccion = Normaliza(m_vVelocidad);
  // The slide starts at 4.27 whatever the speed was, since the steps add up to 55 only from there.
  // The direction has to be taken before the velocity is overwritten.
  m_vVelocidad = {kCorriendo.fVelInicial * m_vDireccion.x, kCorriendo.fVelInicial * m_vDireccion.y};
  if (!m_bPalmando) PonSecuenciaLibre(SEC_CORRER_FRENADA, 0);
  m_iTicksFrenada = kTicksFrenada;
}

void MotorPeaton::PasaAFrenandoFinGotoVel() {
  SetEstadoInterno(STIN_FRENANDO_FINGOTOVEL);
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(CondicionSigilo() ? 7 : CodigoEstilo(2));
  m_vDireccion = Normaliza(m_ptActual.vVel);
  // Same start as PasaAFrenando, but direction and speed go through the candidate's velocity
  // instead of m_vVelocidad.
  m_ptActual.vVel = {kCorriendo.fVelInicial * m_vDireccion.x, kCorriendo.fVelInicial * m_vDireccion.y};
  if (!m_bPalmando) PonSecuenciaLibre(SEC_CORRER_FRENADA, 0);
  m_iTicksFrenada = kTicksFrenada;
}

void MotorPeaton::PasaAFrenandoNadando() {
  SetEstadoInterno(STIN_FRENANDO_FINGOTOVEL_NADANDO);
  m_vDireccion = Normaliza(m_ptActual.vVel);
  m_ptActual.vVel = {kNadando.fVelInicial * m_vDireccion.x, kNadando.fVelInicial * m_vDireccion.y};
  m_iTicksFrenada = kTicksFrenada;
}

void MotorPeaton::Frena() {
  if (!Prologo("Frena:\t\t\t\t\t\t")) return;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL) return;
  CBicho& b = *m_pBicho;
  m_ptActual.vVel = m_vVelocidad;
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  const float v2 = m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y;
  // A unit already braking towards its destination does not start a second run-out.
  if (!m_bFrenando && b.m_Pos.pSector && PuedeFrenar(*this, v2, b.m_Pos.pSector)) {
    m_PuntoFrenada.vPos = b.m_Pos.vPos;
    m_PuntoFrenada.pSector = b.m_Pos.pSector;
    CompensaInercia(&m_PuntoFrenada);
    if (m_eModoHorizontal == MH_NADANDO) {
      SetEstadoInterno(STIN_FRENANDO_FINGOTOVEL_NADANDO);
      m_vDireccion = Normaliza(m_vVelocidad);
      m_ptActual.vVel = {kNadando.fVelInicial * m_vDireccion.x, kNadando.fVelInicial * m_vDireccion.y};
      m_iTicksFrenada = kTicksFrenada;
    } else {
      PasaAFrenando();
    }
    m_eEstadoOrden = EJECUTANDO;
    return;
  }
  // Too slow to run out, or not allowed to: the unit stops where it is.
  if (InterrumpeActividad()) CumpleOrden();
}

void MotorPeaton::TickFrenando() {
  CBicho& b = *m_pBicho;
  if (m_iTicksFrenada > 0) {
    --m_iTicksFrenada;
    const TVector3& p = b.m_Pos.vPos;
    m_ptActual.vPos = {p.x + m_vVelocidad.x, p.y + m_vVelocidad.y, p.z};
    const TVector2 v{m_vVelocidad.x - kCorriendo.fPerdida * m_vDireccion.x,
                     m_vVelocidad.y - kCorriendo.fPerdida * m_vDireccion.y};
    CSector* pFin = nullptr;
    // The step is accepted only if the whole line is walkable. Otherwise control drops to the end
    // below, just as when the ticks run out.
    if (b.m_Pos.pSector && TrazaLineaTransitable(p, m_ptActual.vPos, b.m_Pos.pSector, 10.0f, 10.0f, &pFin, nullptr) &&
        pFin) {
      m_ptActual.pSector = pFin;
      m_ptActual.vPos.z = pFin->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
      m_vVelocidad = v;
      // p refers to the unit's own position, so the old height must be saved before ColocaEn
      // changes it.
      m_fZAnterior = p.z;
      ColocaEn(m_ptActual.vPos, pFin);
      return;
    }
  }
  // Stopped by the line, or done: on the stop point.
  if (m_PuntoFrenada.pSector) {
    // After the 20 steps this closes any small gap; after an obstacle it can be a longer jump, to
    // the point CompensaInercia found walkable.
    const TVector3& q = m_PuntoFrenada.vPos;
    m_ptActual.vPos = {q.x, q.y, m_PuntoFrenada.pSector->GetAltura(q.x, q.y)};
    m_ptActual.pSector = m_PuntoFrenada.pSector;
    m_fZAnterior = b.m_Pos.vPos.z;
    ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  }
  m_vVelocidad = {0, 0};
  PasaASinHacerNada();
  CumpleOrden();
  ParaSecuenciaLibre();
  m_peticion.SetQuieto(CondicionSigilo() ? 7 : CodigoEstilo(2));
}

void MotorPeaton::TickFrenandoFinGotoVel() {
  CBicho& b = *m_pBicho;
  const bool bNadando = m_eEstadoInterno == STIN_FRENANDO_FINGOTOVEL_NADANDO;
  const float fPerdida = bNadando ? kNadando.fPerdida : kCorriendo.fPerdida;
  const TVector3 p = b.m_Pos.vPos;
  m_ptActual.vPos = {p.x + m_vVelocidad.x, p.y + m_vVelocidad.y, p.z};
  const TVector2 v{m_vVelocidad.x - fPerdida * m_vDireccion.x, m_vVelocidad.y - fPerdida * m_vDireccion.y};
  m_ptActual.vVel = v;
  // The unit faces along its slide, turning by m_iPasoGiro at most in each tick.
  m_iAnguloDeseado = det::angle_from_atan2(double(v.y), double(v.x));
  PasoDeGiro(m_iPasoGiro);
  AplicaAngulo();
  CSector* pFin = nullptr;
  m_ptActual.pSector = nullptr;
  const bool bLibre = b.m_Pos.pSector &&
                      TrazaLineaTransitable(p, m_ptActual.vPos, b.m_Pos.pSector, 10.0f, 10.0f, &pFin, nullptr);
  // Three outcomes: a clear step inside the sector is taken; a blocked one goes to the stop point
  // if that is in the same sector; in the other cases, a clear step into a neighbouring sector
  // among them, the unit stays put.
  if (bLibre && pFin == b.m_Pos.pSector) {
    m_ptActual.pSector = pFin;
    m_ptActual.vPos.z = pFin->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  } else if (!bLibre && m_PuntoFrenada.pSector == b.m_Pos.pSector && m_PuntoFrenada.pSector) {
    const TVector3& q = m_PuntoFrenada.vPos;
    m_ptActual.vPos = {q.x, q.y, m_PuntoFrenada.pSector->GetAltura(q.x, q.y)};
    m_ptActual.pSector = m_PuntoFrenada.pSector;
  } else {
    // The run-out never leaves the sector.
    m_ptActual.vPos = p;
    m_ptActual.pSector = b.m_Pos.pSector;
  }
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  const float e = Distancia2Horizontal(m_ptActual.vPos, m_vDestino), c = Distancia2Horizontal(p, m_vDestino);
  // Set once and kept. Until the unit has come nearer to its destination, a growing distance does
  // not end the slide; afterwards it does.
  if (!m_bAcercandose) m_bAcercandose = e < c ? 1 : 0;
  const TVector2 f = det::heading_vector(b.m_aAngulo);
  // A dot product with the heading: negative means the destination is already behind.
  const bool bDelante = f.y * (m_vDestino.y - m_ptActual.vPos.y) + f.x * (m_vDestino.x - m_ptActual.vPos.x) >= 0.0f;
  // The slide ends when a component of the velocity turns round or reaches zero. A component that
  // was zero (a run along an axis) stays zero and ends nothing: taken as a sign change, it stopped
  // every such run-out at once, far short of its point, with the order reported done.
  auto mismoSigno = [](float a, float b) {
    return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f) || (a == 0.0f && b == 0.0f);
  };
  // Distances are squared, so 4 means two units from the destination. The speed left after 20
  // ticks of running is 4.27 - 3.2 = 1.07, so a full run-out ends by its ticks and not by a change
  // of sign.
  const bool bSigue = m_iTicksFrenada > 0 && e >= 4.0f && (!m_bAcercandose || e <= c) && bDelante &&
                      mismoSigno(v.x, m_vVelocidad.x) && mismoSigno(v.y, m_vVelocidad.y);
  if (bSigue) {
    --m_iTicksFrenada;
    m_vVelocidad = v;
  } else {
    PasaASinHacerNada();
    m_vVelocidad = {0, 0};
    m_fVelZ = 0;
    CumpleOrden();
    const int32_t a = m_peticion.iAvanceAplicado;
    // Entering the swimming run-out starts no sequence, so there is none to stop here.
    if (!bNadando)
      ParaSecuenciaLibre();
    else if ((a == 39 || a == 40) && m_bTieneQuietoNadar && !m_bPalmando)
      m_peticion.SetSecLibre(SEC_NADAR_A_QUIETO_NADAR);
  }
  m_fZAnterior = p.z;
  // The last step is applied even when the slide ends in this tick.
  ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
}
