// The wheeled vehicle's saved body: the tracked frame with its own flags, the third gear and the
// skid block.
#include "Base/Log.h"
#include "Juego/UtilesCompor/MotorRuedas.h"
#include "Utils/CampoGrabacarga.h"

// The desired speed and the two skid values are set after ResetMiembros, so they hold whatever
// that call does to them.
void MotorRuedas::ResetCarga() {
  ResetMiembros();
  m_fVelDeseada = 0.0f;
  m_iEstadoDerrape = ST_SIN_DERRAPAR;
  m_iContadorDerrape = 0;
}

// The same calls write and read, with bGraba choosing the direction, so their order is the saved
// layout: moving one makes earlier saves unreadable.
int32_t MotorRuedas::GrabaCargaPropia(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iEstado);
  c.I32(m_iEstadoPausado);
  for (uint8_t* p : {&m_bControlTeclado, &m_bAcelTick, &m_bMarcha1Pedida, &m_bMarcha2Pedida, &m_bAcercandose,
                     &m_bAcelRetenido, &m_bMarcha1Retenida, &m_bMarcha2Retenida, &m_bReintentoHecho})
    c.Byte(*p);
  // Nine flag bytes plus these three make twelve, a whole number of four-byte words.
  uint8_t abyRelleno[3] = {0, 0, 0};
  c.Bytes(abyRelleno, 3);
  c.F32(m_fDistanciaAnterior);
  c.F32(m_fManiobrabilidad);
  if (!c.Bien() || GrabaCargaPosesYCuerpo(c, bGraba, pStream, "MotorRuedas", {.pfVelTercera = &m_fVelTeclasTercera}) != 0) return 1;
  c.I32(m_iEstadoDerrape);
  c.F32(m_fVelDerrape);
  c.I32(m_iContadorDerrape);
  c.I32(m_nInerciaDeVolante);
  if (!c.Bien()) return 1;
  // Tested only on load, after the members have been overwritten. Both ends of the range pass: an
  // inertia of 8 or -8 is accepted, 9 is refused.
  if (!bGraba && (m_iEstadoDerrape < ST_SIN_DERRAPAR || m_iEstadoDerrape > ST_DERRAPANDO_DER ||
                  m_nInerciaDeVolante < -8 || m_nInerciaDeVolante > 8)) {
    GLOG("ERR: MotorRuedas: derrape %d o inercia %d fuera de rango\n", m_iEstadoDerrape, m_nInerciaDeVolante);
    return 1;
  }
  return 0;
}
