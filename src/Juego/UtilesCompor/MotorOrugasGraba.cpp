// The tracked vehicle's saved body after the motor's common part; the wheeled vehicle and the boat
// keep the same frame and add their own fields through the hooks.
#include "Base/Log.h"
#include "Juego/Unidades/GrabaPoseMotor.h"
#include "Juego/UtilesCompor/MotorOrugas.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// NUM_ESTADOS is 11, so 0 to 10 pass while -1 and 11 do not.
bool EstadoValido(int32_t i) { return i >= 0 && i < MotorOrugas::NUM_ESTADOS; }

}  // namespace

// Saving and loading share this one path, so the order of the fields is the same both ways.
// Returns 0 when all went well and 1 on failure.
int32_t MotorOrugas::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) ResetCarga();
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  // The motor's own block exists only for an initialised motor. The test runs in both directions,
  // so a save and its load must agree on the flag by this point.
  if (!m_bInicializado) return 0;
  if (GrabaCargaPropia(bGraba, pStream) != 0) {
    Termina();
    return 1;
  }
  // The ground rule is a function pointer and is not among the saved fields; the virtual call
  // gives each kind of motor its own rule back.
  if (!bGraba) m_fnSectorValido = SectorValidoCarga();
  return 0;
}

void MotorOrugas::ResetCarga() { ResetMiembros(); }

int32_t MotorOrugas::GrabaCargaPropia(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iEstado);
  c.I32(m_iEstadoPausado);
  for (uint8_t* p : {&m_bControlTeclado, &m_bTeclaAvance, &m_bTeclaGiro, &m_bTeclasMovidas, &m_bRapidoRetenido,
                     &m_bReintentoHecho, &m_bRapidoPedido, &m_bMarchaAtras})
    c.Byte(*p);
  if (!c.Bien()) return 1;
  return GrabaCargaPosesYCuerpo(c, bGraba, pStream, "MotorOrugas", TExtrasCuerpo{});
}

int32_t MotorOrugas::GrabaCargaPosesYCuerpo(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream,
                                            const char* szMotor, const TExtrasCuerpo& extras) {
  // Loaded states are checked before the rest of the body is read, since the tick switches on
  // them.
  if (!bGraba && (!EstadoValido(m_iEstado) || !EstadoValido(m_iEstadoPausado))) {
    GLOG("ERR: %s: estado %d/%d fuera de 0..10\n", szMotor, m_iEstado, m_iEstadoPausado);
    return 1;
  }
  // The poses go straight to the stream that c also uses, so they must stay between the flags and
  // the heading.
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
  // Padding: written as zeros, and on a load read into this buffer and dropped.
  uint8_t abyRelleno[3] = {0, 0, 0};
  if (extras.pbMarchaAtras) {
    c.Byte(*extras.pbMarchaAtras);
    c.Bytes(abyRelleno, 3);
  }
  c.F32(m_fVelMax);
  if (extras.pfVelAtras) c.F32(*extras.pfVelAtras);
  c.F32(m_fVelTeclas);
  c.F32(m_fVelTeclasRapida);
  if (extras.pfVelTercera) c.F32(*extras.pfVelTercera);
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
  // Field errors gather in c, so one test here covers all the fields above.
  return c.Bien() ? 0 : 1;
}
