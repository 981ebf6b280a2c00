// The shark's saved body after the motor's common part, with its animation request.
#include "Base/Log.h"
#include "Juego/Unidades/GrabaPoseMotor.h"
#include "Juego/UtilesCompor/MotorTiburon.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"


int32_t MotorTiburon::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Cleared before reading, so a load that stops early does not keep the old gate or collided
  // unit.
  if (!bGraba) Reinicia();
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // Reserved fields hold their places in the layout; what a load reads into them is dropped.
  int32_t iReserva = 0;
  float afReserva[2] = {0, 0};
  uint8_t abyRelleno[2] = {0, 0};
  c.I32(m_iEstado);
  c.Byte(m_bSuave);
  c.Byte(m_byReservado);
  c.Bytes(abyRelleno, 2);
  for (float* p : {&m_vVelAnterior.x, &m_vVelAnterior.y, &m_vDestino.x, &m_vDestino.y, &m_vDestino.z})
    c.F32(*p);
  c.I32(iReserva);
  c.F32(m_fVelVertical);
  c.F32(m_fVelocidad);
  c.F32(afReserva[0]);
  c.F32(afReserva[1]);
  c.U32(m_aAnguloDeseado);
  c.I32(iReserva);
  c.U32(m_aVelAngular);
  c.U32(m_aVelAngularReal);
  c.U32(m_aAcelAngular);
  bool bOk = c.Bien();
  // State 8 passes and 9 is refused. The check comes before the references and the pose are read.
  if (bOk && !bGraba && (m_iEstado < 0 || m_iEstado >= NUM_ESTADOS)) {
    GLOG("ERR: MotorTiburon: estado %d fuera de 0..8\n", m_iEstado);
    bOk = false;
  }
  // Each && stops at the first failure, and the order of the calls is part of the saved layout.
  bOk = bOk && GrabaCargaBicho(bGraba, &m_pChocado, pStream) == 0 &&
        GrabaCargaLadoSectorRef(bGraba, &m_pPuerta, pStream) == 0 && GrabaCargaPoseMotor(bGraba, &m_Pose, pStream) == 0 &&
        m_Peticion.GrabaCarga(bGraba, pStream) == 0;
  // A failure closes the motor, when saving as well as when loading.
  if (!bOk) {
    Termina();
    return 1;
  }
  return 0;
}
