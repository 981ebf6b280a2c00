/*
 * Holds the speed handling shared by the vehicle motors: the desired speed is limited when it is
 * set, and can be read back as a vector along the unit's heading. The actual speed is the length
 * of the planar velocity.
 */
#include "Juego/UtilesCompor/MotoresVehiculo.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// The turning speed the vehicles start with.
constexpr double kGradosGiroVehiculo = 3.0;

}  // namespace

float MotorConVelocidad::GetVelocidadActual() const {
  return std::sqrt(m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y);
}

int32_t MotorVehiculo::Init(CMsb* pNodo, CBicho* pBicho) {
  const int32_t iRet = Motor::Init(pNodo, pBicho);
  // Set only after the base has started; its result is returned unchanged.
  if (iRet == 0) m_aVelocidadGiro = det::angle_from_degrees(kGradosGiroVehiculo);
  return iRet;
}

// Limits both directions alike: with a maximum of 5, 8 becomes 5 and -8 becomes -5.
void MotorVehiculo::SetVelocidadDeseada(float fVel) {
  if (fVel > m_fVelMax) fVel = m_fVelMax;
  if (fVel < -m_fVelMax) fVel = -m_fVelMax;
  m_fVelDeseada = fVel;
}

void MotorVehiculo::GotoVelocidad(const TVector3& vDestino, float fVel, intptr_t /*iIgnorado*/) {
  // Set first so that Goto already finds the new speed.
  SetVelocidadDeseada(fVel);
  Goto(vDestino);
}

TVector2 MotorVehiculo::GetVectorVelocidadDeseada() const {
  const float fVel = GetVelocidadDeseada();
  // Without a unit there is no heading, so the vector points along x.
  if (!m_pBicho) return {fVel, 0.0f};
  const double dRad = det::radians_from_angle(m_pBicho->m_aAngulo);
  return {static_cast<float>(fVel * det::cos(dRad)), static_cast<float>(fVel * det::sin(dRad))};
}

void MotorZodiac::SetVelocidadDeseada(float fVel) {
  // In that state the request is dropped and the earlier desired speed stays.
  if (m_iEstado != ESTADO_SIN_CAMBIO_VELOCIDAD) MotorVehiculo::SetVelocidadDeseada(fVel);
}
