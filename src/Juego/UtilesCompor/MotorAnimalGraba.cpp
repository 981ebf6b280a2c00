// The animal's saved body: the wheeled frame's states and flags (with the turn key this tick), the
// two poses and the body with the reverse flag and speed; no skid block.
#include "Juego/UtilesCompor/MotorAnimal.h"
#include "Utils/CampoGrabacarga.h"

int32_t MotorAnimal::GrabaCargaPropia(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iEstado);
  c.I32(m_iEstadoPausado);
  for (uint8_t* p : {&m_bControlTeclado, &m_bTeclaAvance, &m_bTeclaGiro, &m_bMarcha1Pedida, &m_bMarcha2Pedida,
                     &m_bAcercandose, &m_bTeclasMovidas, &m_bMarcha1Retenida, &m_bMarcha2Retenida,
                     &m_bReintentoHecho})
    c.Byte(*p);
  uint8_t abyRelleno[2] = {0, 0};
  c.Bytes(abyRelleno, 2);
  c.F32(m_fDistanciaAnterior);
  c.F32(m_fManiobrabilidad);
  if (!c.Bien()) return 1;
  TExtrasCuerpo extras;
  extras.pbMarchaAtras = &m_bMarchaAtras;
  extras.pfVelAtras = &m_fVelAtras;
  extras.pfVelTercera = &m_fVelTeclasTercera;
  return GrabaCargaPosesYCuerpo(c, bGraba, pStream, "MotorAnimal", extras);
}
