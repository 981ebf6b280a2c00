/*
 * Saves or loads one motor pose through a single sequence of field calls, so both directions share
 * one order; a failure in the first five fields returns 1 before the sector is touched.
 */
#include "Juego/Unidades/GrabaPoseMotor.h"

#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t GrabaCargaPoseMotor(bool bGraba, TPoseMotor* pPose, CStreamGrabacarga* pStream) {
  if (!pPose) return 1;
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(pPose->aAngulo);
  c.U32(pPose->aVelAngular);
  c.F32(pPose->vPos.x);
  c.F32(pPose->vPos.y);
  c.F32(pPose->vPos.z);
  if (!c.Bien() || GrabaCargaSector(bGraba, &pPose->pSector, pStream) != 0) return 1;
  c.I32(pPose->iReservado);
  c.F32(pPose->vVel.x);
  c.F32(pPose->vVel.y);
  return c.Bien() ? 0 : 1;
}
