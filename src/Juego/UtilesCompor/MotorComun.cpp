/*
 * Gives the motors common steps as free functions that keep no state and work on the motor, pose
 * and unit passed in. A transfer takes two calls: ComienzaTransfer opens the history entry and
 * changes only the pose, and CompletaTransfer later closes the entry and moves the unit itself.
 */
#include "Juego/UtilesCompor/MotorComun.h"

#include <cstdio>

#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"

bool VolumenesChocan(const CBicho* pYo, const TPoseMotor& pose, const CBicho* pOtro, const TVector3& vPosOtro,
                     uint32_t aAnguloOtro) {
  if (!pYo || !pOtro || !pYo->m_pVolColision || !pOtro->m_pVolColision) return false;
  // The map test uses the sectors where both units stand now, while the overlap test uses the
  // place and angle passed in.
  if (!MismoMapaSectores(pYo->m_Pos.pSector, pOtro->m_Pos.pSector)) return false;
  return VolumenesSolapan(*pYo->m_pVolColision, pose.vPos, pose.aAngulo, *pOtro->m_pVolColision, vPosOtro,
                          aAnguloOtro);
}

void ComienzaTransfer(Motor& motor, TPoseMotor& pose, TPoseMotor* pAnterior, CSector* pSector, const TVector3& v,
                      uint32_t aAngulo) {
  char sz[Motor::TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Transfer:\tx=%4.1f y=%4.1f z=%4.1f, Esc.%i\t\t", double(v.x), double(v.y),
                double(v.z), pSector ? pSector->GetIndiceEscenario() : -1);
  motor.ComienzaOrdenHistorial(sz);
  // The old pose has to be copied before the lines below overwrite it.
  if (pAnterior) *pAnterior = pose;
  pose.vPos = v;
  pose.pSector = pSector;
  pose.aAngulo = aAngulo;
}

void ColocaSegunPose(CBicho* pBicho, const TPoseMotor& pose) {
  if (!pBicho) return;
  pBicho->m_bPosPendiente = 0;
  pBicho->SetPosicionEnEscenario(pose.pSector ? pose.pSector->GetIndiceEscenario() : -1, pose.vPos, pose.pSector);
}

void ColocaVisualSecundarioEnSuelo(CBicho* pBicho, float x, float y) {
  if (!pBicho || !pBicho->m_Pos.pSector) return;
  pBicho->Anim_SetPosVisualSecundario({x, y, pBicho->m_Pos.pSector->GetAltura(x, y)});
}

bool LadoTransitableDesde(const TPoseMotor& pose, const CLadoSector* pLado, bool (*fnSector)(const CSector*),
                          float fSubida, float fBajada) {
  // A null fnSector accepts any neighbour. The end sector and point of the trace are required
  // outputs that nobody reads here.
  if (!pLado || !pLado->m_pVecino || (fnSector && !fnSector(pLado->m_pVecino)) || !pose.pSector) return false;
  CSector* pFin = nullptr;
  TVector3 v;
  return TrazaLineaTransitable(pose.pSector->m_vCentro, pLado->m_pVecino->m_vCentro, pose.pSector, fSubida, fBajada,
                               &pFin, &v);
}

void CompletaTransfer(Motor& motor, CSector* pSector, const TVector3& v, uint32_t aAngulo) {
  motor.CumpleOrdenHistorial();
  if (motor.m_pBicho) motor.m_pBicho->SetPosicion(v, pSector, aAngulo);
}

// With a limit of 5, a request of 8 becomes 5 and -8 becomes -5. The limit must not be negative.
void FijaVelocidadDeseada(bool bMuerto, float fVel, float fVelMax, float& fVelDeseada) {
  if (bMuerto) return;
  if (fVel > fVelMax) fVel = fVelMax;
  if (fVel < -fVelMax) fVel = -fVelMax;
  fVelDeseada = fVel;
}

// A lower collision type is heavier: a unit of type 3 is tested against types 3 and 2 but passes
// over type 4, for which the volumes are not compared at all.
bool ChocaConIgualOMasPesado(Motor& motor, const TPoseMotor& pose, CBicho* pOtro) {
  return motor.m_pBicho && pOtro && motor.m_pBicho->m_eTipoColision >= pOtro->m_eTipoColision &&
         motor.ChocaCon(pose, pOtro, pOtro->m_Pos.vPos, pOtro->m_aAngulo);
}
