// The wheeled vehicle's saved body after the motor's common part.
#include "Base/Log.h"
#include "Juego/Unidades/GrabaPoseMotor.h"
#include "Juego/UtilesCompor/MotorRuedas.h"
#include "Utils/CampoGrabacarga.h"

namespace {

bool EstadoValido(int32_t i) { return i >= 0 && i < MotorOrugas::NUM_ESTADOS; }

}  // namespace

int32_t MotorRuedas::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    ResetMiembros();
    m_fVelDeseada = 0.0f;
    m_iEstadoDerrape = ST_SIN_DERRAPAR;
    m_iContadorDerrape = 0;
  }
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaPropiaRuedas(bGraba, pStream) != 0) {
    Termina();
    return 1;
  }
  if (!bGraba) m_fnSectorValido = SectorValido;
  return 0;
}

int32_t MotorRuedas::GrabaCargaPropiaRuedas(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iEstado);
  c.I32(m_iEstadoPausado);
  for (uint8_t* p : {&m_bControlTeclado, &m_bAcelTick, &m_bMarcha1Pedida, &m_bMarcha2Pedida, &m_bAcercandose,
                     &m_bAcelRetenido, &m_bMarcha1Retenida, &m_bMarcha2Retenida, &m_bReintentoHecho})
    c.Byte(*p);
  uint8_t abyRelleno[3] = {0, 0, 0};
  c.Bytes(abyRelleno, 3);
  c.F32(m_fDistanciaAnterior);
  c.F32(m_fManiobrabilidad);
  if (!c.Bien()) return 1;
  if (!bGraba && (!EstadoValido(m_iEstado) || !EstadoValido(m_iEstadoPausado))) {
    GLOG("ERR: MotorRuedas: estado %d/%d fuera de 0..10\n", m_iEstado, m_iEstadoPausado);
    return 1;
  }
  if (GrabaCargaPoseMotor(bGraba, &m_Pose, pStream) != 0 || GrabaCargaPoseMotor(bGraba, &m_PoseAnterior, pStream) != 0)
    return 1;
  c.U32(m_aAnguloDeseado);
  c.U32(m_aVelAngularMax);
  c.U32(m_aVelocidadGiro);
  c.U32(m_aVelAngular);
  c.U32(m_aAcelAngular);
  c.F32(m_vDestino.x);
  c.F32(m_vDestino.y);
  c.F32(m_vDestino.z);
  c.F32(m_vVelocidad.x);
  c.F32(m_vVelocidad.y);
  c.F32(m_fVelMax);
  c.F32(m_fVelTeclas);
  c.F32(m_fVelTeclasRapida);
  c.F32(m_fVelTeclasTercera);
  c.F32(m_fVelDeseada);
  c.F32(m_fAcel);
  c.Byte(m_bSuavizado);
  c.Bytes(abyRelleno, 3);
  c.F32(m_vSumaImpulsos.x);
  c.F32(m_vSumaImpulsos.y);
  c.U32(m_uNumImpulsos);
  c.I32(m_iReserva1);
  c.I32(m_iReserva2);
  c.U32(m_aReserva);
  c.Byte(m_bMovidoTick);
  c.Byte(m_byReserva);
  c.I32(m_iEstadoDerrape);
  c.F32(m_fVelDerrape);
  c.I32(m_iContadorDerrape);
  c.I32(m_nInerciaDeVolante);
  if (!c.Bien()) return 1;
  if (!bGraba && (m_iEstadoDerrape < ST_SIN_DERRAPAR || m_iEstadoDerrape > ST_DERRAPANDO_DER ||
                  m_nInerciaDeVolante < -8 || m_nInerciaDeVolante > 8)) {
    GLOG("ERR: MotorRuedas: derrape %d o inercia %d fuera de rango\n", m_iEstadoDerrape, m_nInerciaDeVolante);
    return 1;
  }
  return 0;
}
