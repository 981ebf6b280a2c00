// Diving: free movement in three dimensions under water. A straight swim to a point (Goto3D), one
// leg of a found path through a sector side (GotoBusc3D), and the key-driven resting state that
// turns the key markers into a turn, a glide along the facing and a vertical move, bounded by the
// water surface above and the floor below. A unit marked to sink gives way to sinking.
#include <bit>
#include <cmath>
#include <cstdio>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using peaton::GRADO;

namespace {

// Each tick first lets sinking take over, then builds a candidate position in m_ptActual, checks
// or slides it, and commits it with AplicaCandidato. The two go-to orders share
// CalculaDesplazamiento3D, which blends the new step with the last velocity once m_bInercias is
// set. Key control splits the work into PasoTeclas3D for turn and glide and PasoVertical3D for
// height, in that order, because the vertical step needs the candidate's sector. The m_ab3D
// markers carry the keys: turn, advance, advance in the previous tick, and vertical move.
constexpr float kRadianesPorUnidad = 1.4629181e-9f;

float Dist2_3D(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The point lies between the two values on one axis (or the step passed it).
bool Pasado(float punto, float candidato, float unidad) { return (punto > candidato) != (punto > unidad); }

}  // namespace

float peaton::ZSuperficie(const CSector* s, float x, float y) {
  // 1e8 stands for no surface, so callers that take a minimum or compare against it are not
  // limited.
  if (!s || !g_pMundo) return 1e8f;
  const auto* e = dynamic_cast<const CEscenario*>(g_pMundo->GetEscenario(s->GetIndiceEscenario()));
  return e ? e->GetZSuperficie(s->GetAltura(x, y), true) : 1e8f;
}

// ---- Shared steps ----

void MotorPeaton::PasoInclinacion() {
  const float p = std::fmax(-2.0f, std::fmin(2.0f, m_fVelZ));
  // The tilt target grows with vertical speed up to 70 GRADO: a speed of 1 gives sin(45 degrees) *
  // 70, about 49.5, and 2 or more gives the full 70.
  const int32_t a = det::to_int32(det::sin(double(p) * 0.7853982) * 70.0 * double(GRADO));
  // Angles are 32-bit integers in which a full turn is 2^32, and the factor is 2 * pi / 2^32.
  const float fObjetivo = float(a) * kRadianesPorUnidad;
  // Each call closes a tenth of the gap, so from level the tilt reaches about 65% of a steady
  // target after ten ticks.
  m_fPitch = 0.1f * fObjetivo + 0.9f * m_fPitch;
  m_pBicho->Anim_SetParametroCtrl3D(m_fPitch);
}

void MotorPeaton::MarcaSuelo() {
  CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  // Reads the live position, so the tick methods call it after AplicaCandidato.
  if (b.m_Pos.pSector) b.Anim_SetPosVisualSecundario({p.x, p.y, b.m_Pos.pSector->GetAltura(p.x, p.y)});
}

// Sinking takes over an order: the state only changes.
bool MotorPeaton::HundeEnOrden() {
  if (!SeHunde()) return false;
  PasaAHundiendo();
  return true;
}

// Sinking takes over a tick: the running order fails first.
bool MotorPeaton::HundeEnTick() {
  if (!SeHunde()) return false;
  FallaOrden();
  PasaAHundiendo();
  return true;
}

// ---- Orders ----

void MotorPeaton::Goto3D(const TVector3& v, float fVel, intptr_t) {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  // Checked before ComienzaOrdenHistorial, so a sinking unit drops the order before it is entered
  // in the history.
  if (HundeEnOrden()) return;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Goto3D:\t\tx=%4.1f y=%4.1f z=%4.1f Vel=%2.1f\t", double(v.x), double(v.y), double(v.z),
                double(fVel));
  ComienzaOrdenHistorial(sz);
  // Written as a negated comparison so that a NaN speed is refused along with zero and negative
  // ones.
  if (m_eActividad != ACTIVIDAD_3DFREE || !(fVel > 0.0f)) return FallaOrden();
  if ((FilaEstado(m_eEstadoInterno).uPropiedades & PROP_SECUENCIA_LIBRE) && !m_bPalmando) ParaSecuenciaLibre();
  SetVelocidadDeseada(fVel);
  m_iPasoGiro = 3 * GRADO;
  // The distance is squared: a unit within 2 units of the point has arrived and does not move.
  if (Dist2_3D(m_pBicho->m_Pos.vPos, v) <= 4.0f) {
    SetEstadoInterno(STIN_PUNTOALCANZADO);
    m_fVelZ = 0;
    CumpleOrden();
    return;
  }
  m_vDestino = v;
  // The first step takes the wanted velocity as it is; blending starts with the second.
  m_bInercias = 0;
  m_iAnguloDeseado = peaton::Rumbo(m_pBicho->m_Pos.vPos, v);
  SetEstadoInterno(STIN_GOTO3D);
  PonPoseAvance3D();
  m_eEstadoOrden = EJECUTANDO;
}

// The slot carries the side as a pointer and the speed as the float's bit pattern.
void MotorPeaton::GotoBusc3D(const TVector3& v, intptr_t iLado, intptr_t iVel, intptr_t iFlags) {
  // The bits must be reinterpreted, not converted: 1.5f travels as 0x3FC00000, and a numeric cast
  // would yield 1069547520. The uint32_t cast gives bit_cast the same size as a float.
  GotoBusc3D(v, reinterpret_cast<CLadoSector*>(iLado), std::bit_cast<float>(uint32_t(iVel)), uint32_t(iFlags));
}

void MotorPeaton::GotoBusc3D(const TVector3& v, CLadoSector* pLado, float fVel, uint32_t) {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (HundeEnOrden()) return;
  char sz[TAM_TEXTO_HISTORIAL];
  if (pLado && pLado->m_pVecino)
    std::snprintf(sz, sizeof sz, "GotoBusc3D:  x=%4.1f y=%4.1f z=%4.1f Par:%i->%i  ", double(v.x), double(v.y),
                  double(v.z), peaton::IdSector(pLado->m_pSector), peaton::IdSector(pLado->m_pVecino));
  else
    std::snprintf(sz, sizeof sz, "GotoBusc3D:  x=%4.1f y=%4.1f z=%4.1f Par: NULA ", double(v.x), double(v.y),
                  double(v.z));
  ComienzaOrdenHistorial(sz);
  if (m_eActividad != ACTIVIDAD_3DFREE || !pLado || !pLado->m_pVecino || !(fVel > 0.0f)) return FallaOrden();
  if ((FilaEstado(m_eEstadoInterno).uPropiedades & PROP_SECUENCIA_LIBRE) && !m_bPalmando) ParaSecuenciaLibre();
  // The side must belong to the sector the unit is in now, so a leg planned from another sector
  // fails here.
  if (pLado->m_pSector != m_pBicho->m_Pos.pSector) return FallaOrden();
  m_vDestino = v;
  m_iTramoPaso = -1;
  m_pLadoPaso = pLado;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  float t = 0;
  if ((p.z - v.z) * (p.z - v.z) <= 1.0f && EstaEnLado(&t)) return CruzaLado3D(t);
  SetVelocidadDeseada(fVel);
  m_iPasoGiro = 3 * GRADO;
  // Must be read before the state changes below: a unit still in STIN_PUNTOALCANZADO has just
  // finished a leg and is not on its first node. Unlike Goto3D, m_bInercias is left alone, so
  // speed carries over from leg to leg.
  m_bPrimerNodoPath = m_eEstadoInterno != STIN_PUNTOALCANZADO;
  SetEstadoInterno(STIN_GOTOBUSCADOR3D);
  PonPoseAvance3D();
  m_eEstadoOrden = EJECUTANDO;
}

// A diver at the side crosses at once, at its own height.
void MotorPeaton::CruzaLado3D(float t) {
  CBicho& b = *m_pBicho;
  const float z = b.m_Pos.vPos.z;
  CalculaCruceLado(t);
  // CalculaCruceLado fills the candidate, and its height is then replaced with the unit's own.
  m_ptActual.vPos.z = z;
  // Checked before ColocaEn, so a refused crossing leaves the unit where it was.
  if (!EsPoseValida(&m_ptActual)) return FallaOrden();
  m_ptActual.vVel = m_vVelocidad;
  m_fZAnterior = z;
  ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  SetEstadoInterno(STIN_PUNTOALCANZADO);
  m_fVelZ = 0;
  CumpleOrden();
}

// ---- The 3D go-to step ----

void MotorPeaton::CalculaDesplazamiento3D() {
  CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  TVector3 d{m_vDestino.x - p.x, m_vDestino.y - p.y, m_vDestino.z - p.z};
  const float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const TVector3 u = n > 0.0f ? TVector3{d.x / n, d.y / n, d.z / n} : TVector3{0, 0, 0};
  TVector3 s{m_fVelDeseada * u.x, m_fVelDeseada * u.y, m_fVelDeseada * u.z};
  // Blending keeps 80% of the old velocity: moving at 1 with 2 wanted along the same axis gives
  // 1.2.
  if (m_bInercias)
    s = {0.8f * m_vVelocidad.x + 0.2f * s.x, 0.8f * m_vVelocidad.y + 0.2f * s.y, 0.8f * m_fVelZ + 0.2f * s.z};
  else
    m_bInercias = 1;
  m_ptActual.vPos = {p.x + s.x, p.y + s.y, p.z + s.z};
  m_bLadoCruzado = 0;
  CSector* pFin = nullptr;
  bool bTraza = false;
  if (b.m_Pos.pSector) {
    bool bAlcanzado = false;
    TVector3 vPunto{0, 0, 0};
    bTraza = TrazaLineaHastaLado(p, m_ptActual.vPos, b.m_Pos.pSector, 1e8f, 1e8f, m_pLadoPaso, &bAlcanzado, &pFin,
                                 &vPunto);
    m_bLadoCruzado = bAlcanzado ? 1 : 0;
    m_ptActual.pSector = pFin;
  }
  // A trace that neither completed nor met the side may have left a sector behind, and it must not
  // count as the candidate's.
  if (!bTraza && !m_bLadoCruzado) m_ptActual.pSector = nullptr;
  // At the side but more than 2 below the target, the unit rises in place within its own sector
  // until it is high enough to cross. From z = 10 at speed 1.5 it goes to 11.5.
  if (m_bLadoCruzado && m_vDestino.z - m_ptActual.vPos.z > 2.0f) {
    m_ptActual.vPos = {p.x, p.y, p.z + m_fVelDeseada};
    m_ptActual.pSector = b.m_Pos.pSector;
  } else if (b.m_Pos.pSector) {
    m_ptActual.vPos.z =
        std::fmax(m_ptActual.vPos.z, b.m_Pos.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y));
  }
  m_ptActual.vVel = {s.x, s.y};
  // Measured after the climb and the floor limit, so the next blend and the tilt use the height
  // really gained.
  m_fVelZ = m_ptActual.vPos.z - p.z;
}

void MotorPeaton::TickGoto3D() {
  if (HundeEnTick()) return;
  CBicho& b = *m_pBicho;
  m_iAnguloDeseado = peaton::Rumbo(b.m_Pos.vPos, m_vDestino);
  m_iPasoGiro = 10 * GRADO;
  PasoDeGiro(m_iPasoGiro);
  CalculaDesplazamiento3D();
  if (!EsPoseValida(&m_ptActual)) return FallaOrden();
  const TVector3& c = m_ptActual.vPos;
  const TVector3& p = b.m_Pos.vPos;
  const TVector3& d = m_vDestino;
  const float h2 = m_ptActual.vVel.x * m_ptActual.vVel.x + m_ptActual.vVel.y * m_ptActual.vVel.y;
  const float e2 = Dist2_3D(c, d);
  // Passing the target on a single axis is enough: with d.x = 10, a step from 9 to 11 counts. The
  // unit ends at the candidate and is not snapped to m_vDestino.
  const bool bLlega = e2 < 4.0f || Pasado(d.x, c.x, p.x) || Pasado(d.y, c.y, p.y) || Pasado(d.z, c.z, p.z) || e2 < h2;
  if (!bLlega) {
    PasoInclinacion();
    AplicaAngulo();
    AplicaCandidato();
  } else {
    AplicaAngulo();
    AplicaCandidato();
    SetEstadoInterno(STIN_KEYCONTROLLED_3DFREE);
    PonPoseAvance3D();
    // Marks the last tick as advancing, so the key-driven state plays SEC_BUCEANDO_PARAR if no
    // advance key is held.
    m_ab3D[2] = 1;
    CumpleOrden();
    m_fVelZ = 0;
  }
  MarcaSuelo();
}

void MotorPeaton::TickGotoBusc3D() {
  if (HundeEnTick()) return;
  CBicho& b = *m_pBicho;
  m_iAnguloDeseado = peaton::Rumbo(b.m_Pos.vPos, m_vDestino);
  m_iPasoGiro = 10 * GRADO;
  PasoDeGiro(m_iPasoGiro);
  CalculaDesplazamiento3D();
  // Unlike in TickGoto3D, a bad pose does not fail the order; the unit waits and steers without
  // inertia next tick.
  if (!EsPoseValida(&m_ptActual)) {
    m_bInercias = 0;
    return;
  }
  if (m_ptActual.pSector == b.m_Pos.pSector) {
    AplicaAngulo();
    AplicaCandidato();
    PasoInclinacion();
    MarcaSuelo();
  } else if (m_pLadoPaso && m_ptActual.pSector == m_pLadoPaso->m_pVecino) {
    SetEstadoInterno(STIN_PUNTOALCANZADO);
    AplicaAngulo();
    CumpleOrden();
    m_fVelZ = 0;
    AplicaCandidato();
    MarcaSuelo();
  } else {
    // The candidate is in neither the unit's sector nor the side's neighbour, so the unit turns
    // but does not move.
    AplicaAngulo();
    m_bInercias = 0;
  }
}

// ---- Key control ----

void MotorPeaton::PasoTeclas3D() {
  CBicho& b = *m_pBicho;
  const uint32_t v = m_iVelAngular, r = m_iPasoGiro;
  uint32_t w;
  // While turning, the speed v moves towards r by one acceleration step and takes r once within 2
  // GRADO. The signed difference picks the direction across the 32-bit wrap. Otherwise the speed
  // is halved as a signed value, so -10 becomes -5 and not a huge positive turn.
  if (m_ab3D[0])
    w = peaton::AbsDif(r, v) <= 2 * GRADO ? r : (int32_t(r - v) >= 0 ? v + m_iAcelAngularTeclas : v - m_iAcelAngularTeclas);
  else
    w = uint32_t(int32_t(m_ptActual.aVelAngular) / 2);
  m_ptActual.aVelAngular = w;
  m_ptActual.aAngulo = b.m_aAngulo + w;
  float fc = 0, fs = 0;
  det::cos_sin_float(b.m_aAngulo, fc, fs);
  TVector2 despl{0, 0};
  if (m_ab3D[1]) {
    const float c = m_bVelAlternativa ? m_fVelAlternativa : m_fUmbralVel3D;
    const float k = m_fAcel * 1.5f * (c < 0 ? -1.0f : 1.0f);
    TVector2 g{fc * k + m_vVelocidad.x, fs * k + m_vVelocidad.y};
    const float ng = std::sqrt(g.x * g.x + g.y * g.y), nc = std::fabs(c);
    if (ng > nc) g = {g.x * nc / ng, g.y * nc / ng};
    // Only the part along the facing is kept, which removes sideways drift: facing +x, a velocity
    // of (3, 4) leaves (3, 0).
    const float gf = g.x * fc + g.y * fs;
    const float t = gf / (fc * fc + fs * fs);
    if (gf != 0.0f && std::isfinite(t)) despl = {fc * t, fs * t};
  } else {
    despl = {0.7f * m_ptActual.vVel.x, 0.7f * m_ptActual.vVel.y};
  }
  // With no advance key and both velocities at 1, the glide falls to 0.7 without inertia but only
  // to 0.94 with it.
  if (m_bInercias) despl = {0.2f * despl.x + 0.8f * m_vVelocidad.x, 0.2f * despl.y + 0.8f * m_vVelocidad.y};
  const TVector3& p = b.m_Pos.vPos;
  m_ptActual.vPos = {p.x + despl.x, p.y + despl.y, p.z};
  m_ptActual.pSector =
      BuscaSectorRecorriendo({p.x, p.y}, {m_ptActual.vPos.x, m_ptActual.vPos.y}, b.m_Pos.pSector);
  m_ptActual.vVel = despl;
}

// The floor height one unit ahead at an angle, in the candidate's sector.
float MotorPeaton::SueloDelante(uint32_t a) const {
  float c = 0, s = 0;
  det::cos_sin_float(a, c, s);
  const TVector3& v = m_ptActual.vPos;
  // The sector is read unchecked, so the candidate must have one when this is called.
  return m_ptActual.pSector->GetAltura(v.x + c, v.y + s);
}

void MotorPeaton::PasoVertical3D() {
  CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  TPoseMotor& c = m_ptActual;
  if (!c.pSector) return PasoInclinacion();
  float F = c.pSector->GetAltura(c.vPos.x, c.vPos.y);
  if (c.vPos.z < F + 1.0f) {
    c.vPos.z = F + 1.0f;
    const TVector3 e{c.vPos.x - p.x, c.vPos.y - p.y, c.vPos.z - p.z};
    const float h2 = c.vVel.x * c.vVel.x + c.vVel.y * c.vVel.y;
    if (h2 + e.z * e.z > 0.3162278f) {
      // Shortens the whole step to its horizontal speed, so climbing a slope does not make the
      // unit faster: (3, 0, 4) has k = 0.6 and becomes (1.8, 0, 2.4), of length 3.
      const float k = std::sqrt(h2 / (h2 + e.z * e.z));
      c.vPos = {p.x + e.x * k, p.y + e.y * k, p.z + e.z * k};
      c.pSector = BuscaSectorRecorriendo({p.x, p.y}, {c.vPos.x, c.vPos.y}, b.m_Pos.pSector);
      if (!c.pSector) c.pSector = b.m_Pos.pSector, c.vPos = p;
      F = c.pSector ? c.pSector->GetAltura(c.vPos.x, c.vPos.y) : F;
    }
  }
  const float S = peaton::ZSuperficie(c.pSector, c.vPos.x, c.vPos.y);
  // Limits the rise to the room left: surface 100 and z = 99.5 turn a speed of 2 into 0.5. Above
  // the surface the result is negative and brings the unit down.
  if (m_fVelZ + c.vPos.z > S) m_fVelZ = S - c.vPos.z;
  if (m_fVelZ < 0.0f) {
    // The floor is above the water here, so the move is undone and the unit turns towards the side
    // with the lower floor ahead.
    if (F > S) {
      const uint32_t a = c.aAngulo, m = m_iVelAngularMax;
      const float f1 = SueloDelante(a + m), f2 = SueloDelante(a - m);
      c.aAngulo = f1 < f2 ? a + m : (f2 < f1 ? a - m : a);
      c.vPos = p;
      c.pSector = b.m_Pos.pSector;
      m_fVelZ = 0;
    } else {
      c.vPos.z += m_fVelZ;
      if (c.vPos.z < F + 1.0f) c.vPos.z = F + 1.0f, m_fVelZ = 0, m_ab3D[3] = 0;
    }
  } else if (m_fVelZ > 0.0f) {
    c.vPos.z += m_fVelZ;
    if (c.vPos.z > S) c.vPos.z = S, m_fVelZ = 0, m_ab3D[3] = 0;
  }
  PasoInclinacion();
}

void MotorPeaton::TickControlTeclas3D() {
  if (HundeEnTick()) {
    m_ab3D[2] = 0;
    return;
  }
  CBicho& b = *m_pBicho;
  PasoTeclas3D();
  // When no slide is possible the horizontal move and its speeds are dropped, but the vertical
  // step still runs.
  if (!DeslizaPunto(&m_ptActual, m_fnSectorValido)) {
    m_ptActual.vPos = b.m_Pos.vPos;
    m_ptActual.pSector = b.m_Pos.pSector;
    m_iAnguloDeseado = b.m_aAngulo;
    m_vVelocidad = {0, 0};
    m_ptActual.vVel = {0, 0};
    m_iVelAngular = 0;
  }
  PasoVertical3D();
  QuitaPoseGiro();
  if (m_ab3D[1]) {
    ParaSecuenciaLibre();
    m_peticion.SetQuieto(0);
    if (m_eModo3D == M3D_BUCEANDO) m_peticion.SetAvance(GetVelocidadActual() > m_fUmbralVel3D ? 42 : 41);
  } else {
    // The stopping clip is requested only in the tick after the advance key was released.
    if (m_ab3D[2] && !m_bPalmando) m_peticion.SetSecLibre(SEC_BUCEANDO_PARAR);
    m_peticion.SetAvance(0);
    if (m_eModo3D == M3D_BUCEANDO) m_peticion.SetQuieto(9);
  }
  // Fades after the vertical step has used it: without a vertical key, 2 becomes 1.4 and then
  // 0.98.
  if (!m_ab3D[3]) m_fVelZ *= 0.7f;
  AplicaAngulo();
  AplicaCandidato();
  MarcaSuelo();
  // Kept for last, since the test for the stopping clip needs the previous tick's value.
  m_ab3D[2] = m_ab3D[1];
}
