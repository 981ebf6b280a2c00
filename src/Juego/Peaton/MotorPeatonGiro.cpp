// Turning on the spot: Gira turns the unit to an angle at 4 or 15 degrees a tick; the two cabin
// turns turn a passenger standing on the outside of a vehicle, whose facing the vehicle carries.
#include <cstdio>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Habitaculo.h"

using namespace peaton;

namespace {

// Turns a unit by steps until its angle is within a degree of m_iAnguloDeseado. Off vehicles
// PasoDeGiro moves the candidate angle, and TickGirando checks the pose and puts the resting one
// back at the end. On a vehicle the angle is rebuilt in each tick as the carrier's angle plus the
// seat's offset plus m_iAcumulador, so a turning carrier takes its passenger along. Angles are
// 32-bit and wrap at the full circle, so the sign of a difference gives the shorter way round.
constexpr uint32_t kLento = 4 * GRADO, kRapido = 15 * GRADO;

// The passenger's place on the vehicle it stands on: its seat's angle offset. The built seat
// records have no rotating mount and no keep-turning mode: their angle and mode are 0.
struct TAsientoExterior {
  CBicho* pPortador = nullptr;
  uint32_t aOffset = 0;
  int32_t iModo = 0;
};

// False unless the unit is in a vehicle whose cabin lists it with a seat; the record a is then
// left untouched.
bool AsientoExterior(const CBicho& b, TAsientoExterior& a) {
  CBicho* v = b.m_pHabitaculoDentro;
  const CHabitaculo* h = v ? v->m_pHabitaculo : nullptr;
  const TPasajeroHabitaculo* p = h ? h->BuscaPasajero(&b) : nullptr;
  if (!p || !p->pAsiento) return false;
  a.pPortador = v;
  a.aOffset = p->pAsiento->aAnguloFuera;
  return true;
}

}  // namespace

void MotorPeaton::Gira(uint32_t aAngulo, int32_t iVelocidad) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Gira:\t\tAng=%2.1f %s\t\t\t", det::degrees_from_angle(aAngulo),
                iVelocidad == 1 ? "LENTO" : "RAPIDO");
  if (!Prologo(sz)) return;
  const bool bPermitida = m_eActividad == ACTIVIDAD_HORIZONTAL || m_eActividad == ACTIVIDAD_3DFREE ||
                          m_eActividad == ACTIVIDAD_ESTATICA || m_eActividad == ACTIVIDAD_EXTERIOR_HABITACULO ||
                          (m_eActividad == ACTIVIDAD_TREPANDO_POSTE && m_bApostado);
  if (!bPermitida) return FallaOrden();
  CBicho& b = *m_pBicho;
  // Less than a degree away counts as reached, and the order is done without a turning state.
  if (AbsDif(aAngulo, b.m_aAngulo) < GRADO) {
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
    return;
  }
  m_iAnguloDeseado = aAngulo;
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  m_bCurvaCorriendo = m_bCorriendo = 0;
  if (m_eActividad == ACTIVIDAD_ESTATICA)
    PonPoseGiroEstatico(aAngulo);
  else
    PonPoseArranque(aAngulo);
  // Slow is 1 and anything else is fast: 90 degrees take 6 ticks at 15 a tick.
  m_iVelGiro = iVelocidad == 1 ? kLento : kRapido;
  SetEstadoInterno(STIN_GIRANDO);
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::TickGirando() {
  CBicho& b = *m_pBicho;
  PasoDeGiro(m_iVelGiro);
  m_ptActual.vPos = b.m_Pos.vPos;
  m_ptActual.pSector = b.m_Pos.pSector;
  const bool bPoste = m_eActividad == ACTIVIDAD_TREPANDO_POSTE && m_bApostado;
  // Pressed against a pole the unit is exempt from the pose and collision tests; elsewhere a
  // failed test ends the turn before the new angle is applied.
  if (!bPoste && (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual))) return FallaOrden();
  if (AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) < GRADO) {
    PasaAPuntoAlcanzado();
    QuitaPoseGiro();
    switch (m_eActividad) {
      case ACTIVIDAD_HORIZONTAL: PonPoseQuieto(); break;
      case ACTIVIDAD_3DFREE:
        QuitaPoseGiro();
        m_peticion.SetAvance(0);
        if (m_eModo3D == M3D_BUCEANDO) m_peticion.SetQuieto(9);
        break;
      case ACTIVIDAD_ESTATICA: PonPoseEstatica(); break;
      default: break;
    }
    CumpleOrdenHistorial();
  }
  // Comes after the end of the order too, so that the final step reaches the unit.
  AplicaAngulo();
  if (m_eActividad == ACTIVIDAD_3DFREE && b.m_Pos.pSector) {
    const TVector3& p = b.m_Pos.vPos;
    b.Anim_SetPosVisualSecundario({p.x, p.y, b.m_Pos.pSector->GetAltura(p.x, p.y)});
  }
}

void MotorPeaton::GiraEnHabHastaEncararPunto(const TVector3& vPunto, intptr_t iVelocidad) {
  GiraEnHabHastaEncararPunto(&vPunto, iVelocidad);
}

void MotorPeaton::GiraEnHabHastaEncararPunto(const TVector3* pPunto, intptr_t iVelocidad) {
  char sz[TAM_TEXTO_HISTORIAL];
  // Stands in for a missing point in the history text only; the order itself fails below.
  const TVector3 v = pPunto ? *pPunto : TVector3{-1, -1, -1};
  std::snprintf(sz, sizeof sz, "GiraEnHabHastaEncararPunto: Punto %.3f, %.3f, %.3f", double(v.x), double(v.y),
                double(v.z));
  if (!Prologo(sz)) return;
  TAsientoExterior a;
  if (m_eActividad != ACTIVIDAD_EXTERIOR_HABITACULO || !AsientoExterior(*m_pBicho, a) || !pPunto) return FallaOrden();
  const uint32_t aObjetivo = Rumbo(m_pBicho->m_Pos.vPos, *pPunto);
  if (AbsDif(aObjetivo, m_pBicho->m_aAngulo) < GRADO && a.iModo != 1) {
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
    return;
  }
  m_vPuntoEncarar = *pPunto;
  EmpiezaGiroEnHab(aObjetivo, iVelocidad, STIN_GIRANDO_EN_HAB_HASTA_ENCARAR_POS);
}

void MotorPeaton::GiraEnHab(uint32_t aAngulo, intptr_t iVelocidad) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "GiraEnHab: Angulo %.3f", det::degrees_from_angle(aAngulo));
  if (!Prologo(sz)) return;
  TAsientoExterior a;
  if (m_eActividad != ACTIVIDAD_EXTERIOR_HABITACULO || !AsientoExterior(*m_pBicho, a)) return FallaOrden();
  if (!(AbsDif(aAngulo, m_pBicho->m_aAngulo) > GRADO || a.iModo == 1)) {
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
    return;
  }
  EmpiezaGiroEnHab(aAngulo, iVelocidad, STIN_GIRANDO_EN_HAB);
}

void MotorPeaton::EmpiezaGiroEnHab(uint32_t aObjetivo, intptr_t iVelocidad, int32_t eEstado) {
  m_iAnguloDeseado = aObjetivo;
  // Speeds other than 0 and 1 keep the rate of the previous turn.
  if (iVelocidad == 0) m_iVelGiro = kRapido;
  if (iVelocidad == 1) m_iVelGiro = kLento;
  // From 350 to 10 degrees the difference wraps to +20, so the step is positive. The negative step
  // is stored as its unsigned complement, which the wrapping sums take as going back.
  m_iIncAcumulador = int32_t(aObjetivo - m_pBicho->m_aAngulo) >= 0 ? m_iVelGiro : 0u - m_iVelGiro;
  m_iAcumulador += m_iIncAcumulador;
  SetEstadoInterno(eEstado);
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::TickGirandoEnHab() {
  CBicho& b = *m_pBicho;
  TAsientoExterior a;
  if (!AsientoExterior(b, a)) return FallaOrden();
  const uint32_t aAntes = b.m_aAngulo;
  m_iAcumulador += m_iIncAcumulador;
  uint32_t aCand = a.pPortador->m_aAngulo + a.aOffset + m_iAcumulador;
  // A step past the goal is trimmed to just short of it.
  const bool bPasa = (int32_t(aAntes - m_iAnguloDeseado) < 0) != (int32_t(aCand - m_iAnguloDeseado) < 0);
  if (AbsDif(aCand, m_iAnguloDeseado) < 90 * GRADO && bPasa) {
    const uint32_t aCasi = m_iAnguloDeseado + (int32_t(m_iIncAcumulador) > 0 ? 0u - det::angle_from_degrees(0.01)
                                                                              : det::angle_from_degrees(0.01));
    // The accumulator takes the same correction as the angle, or the next tick would bring the
    // overshoot back. With the goal at 90, a step from 85 to 100 is cut to 89.99 and the
    // accumulator loses 10.01.
    m_iAcumulador += aCasi - aCand;
    aCand = aCasi;
  }
  const Motor* mp = a.pPortador->m_pMotor;
  // While the carrier turns the order stays open, since an angle reached now would be lost in the
  // next tick.
  const bool bPortadorGira = mp && mp->GetVelAngular() != 0;
  if (AbsDif(aCand, m_iAnguloDeseado) < GRADO && a.iModo != 1 && !bPortadorGira) {
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
  } else if (a.iModo == 1 || bPortadorGira) {
    if (m_eEstadoInterno == STIN_GIRANDO_EN_HAB_HASTA_ENCARAR_POS)
      m_iAnguloDeseado = Rumbo(b.m_Pos.vPos, m_vPuntoEncarar);
    m_iIncAcumulador = int32_t(m_iAnguloDeseado - aCand) >= 0 ? m_iVelGiro : 0u - m_iVelGiro;
    m_iAcumulador += m_iIncAcumulador;
  }
  m_ptActual.aAngulo = aCand;
  // An unsigned difference that wraps, so a turn backwards comes out as a negative value when read
  // as signed.
  m_ptActual.aVelAngular = aCand - aAntes;
  AplicaAngulo();
}
