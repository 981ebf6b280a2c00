// The lift's saved body after the motor's common part: states, poses, the motion block and the
// waypoints.
#include "Base/Log.h"
#include "Juego/Unidades/GrabaPoseMotor.h"
#include "Juego/UtilesCompor/MotorPuntos.h"
#include "Utils/CampoGrabacarga.h"

// The tick indexes m_Escalas with m_iEscalaObjetivo without testing it, so a loaded motor must
// pass here first. With four waypoints the indices run from 0 to 3 and the current one from 0.0 to
// 3.0. An empty list fails, and so does a NaN index.
bool MotorPuntos::CargaValida() const {
  const int32_t n = int32_t(m_Escalas.size());
  const bool bIndices = m_iEscalaObjetivo >= 0 && m_iEscalaObjetivo < n && m_iEscalaSiguiente >= 0 &&
                        m_iEscalaSiguiente < n && m_fEscalaActual >= 0.0f && m_fEscalaActual <= float(n - 1);
  return m_iEstado >= 0 && m_iEstado < NUM_ESTADOS && m_iEscenario >= 0 && bIndices;
}

// One sequence of calls both saves and loads, so the order of the fields is the format itself.
// Returns 0 on success and 1 on failure.
int32_t MotorPuntos::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) ResetMiembros();
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // Placeholders: saved as zeros, and whatever a load reads into them is dropped.
  int32_t aiReserva[3] = {0, 0, 0};
  uint8_t abyRelleno[3] = {0, 0, 0};
  float afReserva[2] = {0, 0};
  c.I32(m_iEstado);
  c.I32(aiReserva[0]);
  c.I32(aiReserva[1]);
  c.Bytes(abyRelleno, 2);
  bool bOk = c.Bien() && GrabaCargaPoseMotor(bGraba, &m_Pose, pStream) == 0 &&
             GrabaCargaPoseMotor(bGraba, &m_PoseAnterior, pStream) == 0;
  for (float* p : {&m_vDestino.x, &m_vDestino.y, &m_vDestino.z, &m_vVelocidad.x, &m_vVelocidad.y, &m_fEscalaActual,
                   &m_fVelMax, &afReserva[0], &afReserva[1], &m_fVelDeseada, &m_fAcel, &m_fPasoVertical})
    c.F32(*p);
  uint8_t byReserva = 0;
  c.Byte(byReserva);
  c.Bytes(abyRelleno, 3);
  c.F32(m_vSumaImpulsos.x);
  c.F32(m_vSumaImpulsos.y);
  c.U32(m_uNumImpulsos);
  for (int32_t& r : aiReserva) c.I32(r);
  int32_t nEscalas = int32_t(m_Escalas.size());
  c.I32(m_iEscalaObjetivo);
  c.I32(m_iEscalaSiguiente);
  c.I32(nEscalas);
  c.I32(m_iEscenario);
  c.Byte(m_bMovido);
  int32_t iHay = m_Escalas.empty() ? 0 : 1;
  c.I32(iHay);
  bOk = bOk && c.Bien();
  // Each waypoint takes 12 bytes, three floats, so 100 remaining bytes allow at most 8. Checking
  // before the resize keeps a corrupt count from asking for a huge list.
  if (bOk && !bGraba) {
    // An initialised lift always has waypoints, and they must all be in what is left.
    if (iHay == 0 || nEscalas <= 0 || size_t(nEscalas) > c.Restantes() / 12) {
      GLOG("ERR: MotorPuntos: %d escalas con %zu bytes restantes\n", nEscalas, c.Restantes());
      bOk = false;
    } else {
      m_Escalas.resize(size_t(nEscalas));
    }
  }
  for (size_t i = 0; bOk && i < m_Escalas.size(); ++i) {
    c.F32(m_Escalas[i].x);
    c.F32(m_Escalas[i].y);
    c.F32(m_Escalas[i].z);
  }
  bOk = bOk && c.Bien();
  if (bOk && !bGraba && !CargaValida()) {
    GLOG("ERR: MotorPuntos: estado %d, escalas %d/%d/%.1f fuera de rango\n", m_iEstado, m_iEscalaObjetivo,
         m_iEscalaSiguiente, double(m_fEscalaActual));
    bOk = false;
  }
  // A failure in either direction ends the motor.
  if (!bOk) {
    m_Escalas.clear();
    Termina();
    return 1;
  }
  // A function pointer is not part of the saved data, so it is set again.
  if (!bGraba) m_fnSectorValido = SectorValido;
  return 0;
}
