// Wall correction of a motor's next pose: instead of stopping dead at a wall, the unit is put back
// just off it and keeps the part of its move along it.
#include <cmath>
#include <cstdint>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/MotorCorrige_local.h"

namespace {

using namespace motor_corrige;
// Gap left beyond the radius, so a corrected cylinder does not end exactly touching the side.
constexpr float kHolgura = 0.1f;

// Where a walk from A to B stopped: the side and the last sector it stayed in.
struct TParada {
  // True only when the walk got through to its end; a default TParada therefore reads as a failure
  // with no side to slide along.
  bool bLibre = false;
  CSector* pSector = nullptr;
  CLadoSector* pLado = nullptr;
};

// Walks the segment refusing what `rechaza` refuses at each crossing.
template <class F>
TParada Recorre(const TVector3& a, const TVector3& b, CSector* pInicio, F&& rechaza) {
  TParada r;
  CTraceLine tl;
  // When Inicia answers true no walk is made, and the empty result makes both point corrections
  // return false.
  if (tl.Inicia(a, b, pInicio)) return r;
  r.pSector = pInicio;
  while (tl.Avanza()) {
    if (rechaza(tl)) {
      r.pLado = tl.m_pLadoSalida;
      return r;
    }
    // Updated only after the crossing is accepted, so on a refusal pSector is still the sector
    // before the refused side.
    r.pSector = tl.m_pSector;
  }
  r.pLado = tl.m_bBloqueado ? tl.m_pLadoSalida : nullptr;
  r.bLibre = !tl.m_bBloqueado;
  return r;
}

}  // namespace

bool Motor::CorrigeMovimiento(TPoseMotor* pPose) {
  if (!pPose || !pPose->pSector || !m_pBicho || !m_pBicho->m_pVolColision) return false;
  const CVolumenColision& v = *m_pBicho->m_pVolColision;
  // The kind decides the cast below, so m_eTipo must match the volume's real class.
  switch (v.m_eTipo) {
    case CVolumenColision::VOL_CILINDRO:
      return CorrigeCilindro(*pPose, static_cast<const Cilindro&>(v).m_fRadio);
    case CVolumenColision::VOL_POLIGONO:
      return CorrigePoligono(*pPose);
    case CVolumenColision::VOL_PUNTO:
      return DeslizaPunto(pPose, m_fnSectorValido);
    default:
      return false;
  }
}

bool Motor::CorrigeCilindro(TPoseMotor& pose, float fRadio) {
  const Cilindro& cil = static_cast<const Cilindro&>(*m_pBicho->m_pVolColision);
  CLadoSector* pLado = nullptr;
  if (!LadoFronteraMasCercano(cil, pose.vPos, pose.pSector, m_fnSectorValido, &pLado, m_fAlturaEscalon) || !pLado)
    return false;
  const TVector2 s = *pLado->m_pPunto1, e = *pLado->m_pPunto2;
  const TVector2 p{pose.vPos.x, pose.vPos.y};
  const float t = ParametroProyeccion(*pLado, p);
  const TVector3& vDueno = m_pBicho->m_Pos.vPos;
  const float k = fRadio + kHolgura;
  TVector2 nueva;
  if (t >= 0.0f && t < 1.0f) {
    const float fLong = std::sqrt(pLado->m_fDx * pLado->m_fDx + pLado->m_fDy * pLado->m_fDy);
    const TVector2 n{-pLado->m_fDy / fLong, pLado->m_fDx / fLong};
    // The normal (-dy, dx) fixes one side of the line; a neighbour the motor may use flips the
    // offset to the other. For a side from (0,0) to (10,0), radius 0.4 and t = 0.4, the centre
    // goes to (4, 0.5), or to (4, -0.5) with a usable neighbour.
    const bool bOtroValido =
        pLado->m_pVecino && (!m_fnSectorValido || m_fnSectorValido(pLado->m_pVecino));
    const float fK = bOtroValido ? -k : k;
    nueva = {s.x + t * pLado->m_fDx + fK * n.x, s.y + t * pLado->m_fDy + fK * n.y};
    const uint32_t aDir = AnguloHacia(vDueno, nueva);
    const uint32_t aDif = aDir - m_pBicho->m_aAngulo;
    // Binary angles wrap, so the signed reading gives the shorter turn: from 0xFFFFFFF6 to 10 the
    // difference is 20, not almost a full circle.
    const uint32_t aAbs = int32_t(aDif) < 0 ? 0u - aDif : aDif;
    if (aAbs > kDosGrados) pose.aAngulo = GiraUnGradoHacia(pose.aAngulo, aDir, m_pBicho->m_aAngulo);
  } else {
    // Past either end the nearest thing is a corner, and the centre is pushed straight away from
    // it: corner (0,0), point (0.03, 0.04) and k = 0.5 give (0.3, 0.4). The heading is left alone
    // here.
    const TVector2 c = t < 0.0f ? s : e;
    const float dx = p.x - c.x, dy = p.y - c.y, d = std::sqrt(dx * dx + dy * dy);
    // Exactly on the corner there is no direction to push in; the pose is still untouched.
    if (!(d > 0.0f)) return false;
    nueva = {c.x + dx / d * k, c.y + dy / d * k};
  }
  pose.vPos.x = nueva.x;
  pose.vPos.y = nueva.y;
  pose.pSector = BuscaSectorRecorriendo({vDueno.x, vDueno.y}, nueva, m_pBicho->m_Pos.pSector);
  // The pose has already been overwritten, so after false the caller must not use it. The base
  // EsPoseValida answers false, so a motor needs its own for this to succeed.
  return pose.pSector && EsPoseValida(&pose);
}

bool Motor::DeslizaPunto(TPoseMotor* pPose, bool (*fnSector)(const CSector*)) {
  if (!pPose || !m_pBicho || !m_pBicho->m_Pos.pSector) return false;
  const float fSubida = m_fAlturaEscalon, fBajada = m_fAlturaBajada;
  auto rechaza = [&](const CTraceLine& tl) {
    const CLadoSector* l = tl.m_pLadoSalida;
    // A null rule admits any sector. The limits are inclusive: a step of 0.3 passes a limit of
    // 0.3.
    return (fnSector && !fnSector(tl.m_pSector)) || (l && l->m_fSalto > (l->EsBajada() ? fBajada : fSubida));
  };
  const TVector3 vDueno = m_pBicho->m_Pos.vPos;
  TParada r = Recorre(vDueno, pPose->vPos, m_pBicho->m_Pos.pSector, rechaza);
  // The pose is left as it came, its sector included.
  if (r.bLibre) return true;
  if (!r.pLado || !r.pSector) return false;
  // t is not clamped, so the foot may lie beyond the side's ends; the second walk decides whether
  // it can be reached. A side from (0,0) to (10,0) and a target (6,-2) give t = 0.6 and foot
  // (6,0).
  const float t = ParametroProyeccion(*r.pLado, {pPose->vPos.x, pPose->vPos.y});
  const TVector2 s = *r.pLado->m_pPunto1;
  TVector2 f{s.x + t * r.pLado->m_fDx, s.y + t * r.pLado->m_fDy};
  r.pSector->AcercaAlCentro(f);
  pPose->vPos = {f.x, f.y, r.pSector->GetAltura(f.x, f.y)};
  // Walked again from the owner's position, because the slide may run into another side.
  r = Recorre(vDueno, pPose->vPos, m_pBicho->m_Pos.pSector, rechaza);
  // Written before the check, so a failed slide leaves the moved point with the sector where the
  // walk stopped, possibly null.
  pPose->pSector = r.pSector;
  if (!r.bLibre) return false;
  pPose->aAngulo = GiraUnGradoHacia(pPose->aAngulo, AnguloHacia(vDueno, f), m_pBicho->m_aAngulo);
  return true;
}

bool Motor::DeslizaPuntoPorSuelo(TPoseMotor* pPose) {
  if (!pPose || !m_pBicho || !m_pBicho->m_Pos.pSector) return false;
  const TVector3 vDueno = m_pBicho->m_Pos.vPos;
  // The floor may not rise at a crossing by more than the move itself rises.
  auto rechaza = [&](const CTraceLine& tl, float dz) {
    TVector2 x;
    tl.PuntoActual(&x);
    // Both floors are measured at the same crossing point. With dz = 0.2 a rise of 0.3 is refused
    // and 0.1 passes; with dz = -0.5 even a level crossing is refused, as the floor must drop at
    // least that much.
    return tl.m_pSector->GetAltura(x.x, x.y) - tl.m_pSectorAnterior->GetAltura(x.x, x.y) > dz;
  };
  const float dz = pPose->vPos.z - vDueno.z;
  TParada r = Recorre(vDueno, pPose->vPos, m_pBicho->m_Pos.pSector, [&](const CTraceLine& tl) { return rechaza(tl, dz); });
  if (r.bLibre) return true;
  if (!r.pLado || !r.pSector) return false;
  const float t = ParametroProyeccion(*r.pLado, {pPose->vPos.x, pPose->vPos.y});
  const TVector2 s = *r.pLado->m_pPunto1;
  TVector2 f{s.x + t * r.pLado->m_fDx, s.y + t * r.pLado->m_fDy};
  r.pSector->AcercaAlCentro(f);
  pPose->vPos.x = f.x;
  pPose->vPos.y = f.y;
  // Equal to dz, since only x and y were changed.
  const float dz2 = pPose->vPos.z - vDueno.z;
  r = Recorre(vDueno, pPose->vPos, m_pBicho->m_Pos.pSector, [&](const CTraceLine& tl) { return rechaza(tl, dz2); });
  pPose->pSector = r.pSector;
  if (!r.bLibre) return false;
  pPose->aAngulo = GiraUnGradoHacia(pPose->aAngulo, AnguloHacia(vDueno, f), m_pBicho->m_aAngulo);
  return true;
}
