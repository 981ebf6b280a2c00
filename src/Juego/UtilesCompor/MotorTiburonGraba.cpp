// The shark's saved body after the motor's common part, with its animation request.
#include "Base/Log.h"
#include "Juego/Unidades/GrabaPoseMotor.h"
#include "Juego/UtilesCompor/MotorTiburon.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The request's bound flag; when bound, its codes (9 words, the turn and free-sequence codes last
// issued being kept only as 0 and -1) and five flags, then its unit.
bool GrabaCargaPeticion(bool bGraba, PeticionAnimacion& p, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t bActiva = p.m_pBicho ? 1 : 0;
  c.Byte(bActiva);
  if (!c.Bien() || !bActiva) return c.Bien();
  int32_t iGiroAplicado = 0, iSecAplicada = -1;
  c.I32(p.m_iPostura);
  c.I32(p.m_iAvance);
  c.I32(p.m_iGiro);
  c.U32(p.m_aGiro);
  c.I32(p.m_iSecuencia);
  c.I32(p.m_iUltimaPostura);
  c.I32(p.m_iUltimoAvance);
  c.I32(iGiroAplicado);
  c.I32(iSecAplicada);
  for (bool* pb : {&p.m_bSecuenciaNueva, &p.m_bCancelaSecuencia, &p.m_bCancelaGiro, &p.m_bAvanceACero,
                   &p.m_bPosturaACero})
    c.Bool(*pb);
  return c.Bien() && GrabaCargaBicho(bGraba, &p.m_pBicho, pStream) == 0;
}

}  // namespace

int32_t MotorTiburon::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Reinicia();
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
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
  if (bOk && !bGraba && (m_iEstado < 0 || m_iEstado >= NUM_ESTADOS)) {
    GLOG("ERR: MotorTiburon: estado %d fuera de 0..8\n", m_iEstado);
    bOk = false;
  }
  bOk = bOk && GrabaCargaBicho(bGraba, &m_pChocado, pStream) == 0 &&
        GrabaCargaLadoSectorRef(bGraba, &m_pPuerta, pStream) == 0 && GrabaCargaPoseMotor(bGraba, &m_Pose, pStream) == 0 &&
        GrabaCargaPeticion(bGraba, m_Peticion, pStream);
  if (!bOk) {
    Termina();
    return 1;
  }
  return 0;
}
