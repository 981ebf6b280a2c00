/*
 * Each tick adds gravity to the velocity and traces the straight path from the unit's position to
 * its target. A wall contact mirrors the target and a floor contact lifts it; both damp the
 * velocity, and the path is tested again. The unit's position and sector are written only once a
 * pass finds no contact, so a tick that ends the order leaves the unit where it began. Every exit
 * from Run still goes through Motor::Run.
 */
#include "Juego/UtilesCompor/MotorRebote.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// The target mirrored across the side's line; beyond an end of the side, the distance to that
// end stands in for the distance to the line, with the sign of the side the target is on.
TVector3 Refleja(const CLadoSector& l, const TVector3& b) {
  const TVector2 s = *l.m_pPunto1;
  const float dx = l.m_fDx, dy = l.m_fDy;
  const float fLong = std::sqrt(dx * dx + dy * dy);
  // A side without length has no normal, so the target comes back unchanged.
  if (!(fLong > 0.0f)) return b;
  const TVector2 n{-dy / fLong, dx / fLong};
  const float px = b.x - s.x, py = b.y - s.y;
  const float fLado = px * n.x + py * n.y;
  const float t = (px * dx + py * dy) / (fLong * fLong);
  float d = fLado;
  // Example: side (0,0) to (10,0) has normal (0,1), and target (5,-2) mirrors to (5,2). Target
  // (13,-4) lies past the end at distance 5, so d is -5 and the result is (13,6).
  if (t < 0.0f || t > 1.0f) {
    const float ex = t < 0.0f ? px : b.x - (s.x + dx), ey = t < 0.0f ? py : b.y - (s.y + dy);
    d = std::sqrt(ex * ex + ey * ey);
    if (fLado < 0.0f) d = -d;
  }
  return {b.x - 2.0f * d * n.x, b.y - 2.0f * d * n.y, b.z};
}

}  // namespace

MotorRebote::~MotorRebote() {
  if (m_bInicializado) Termina();
}

// The guard lets Lanza call this both before binding and after a failed bind.
void MotorRebote::Termina() {
  if (m_bInicializado) Motor::Termina();
}

int32_t MotorRebote::Lanza(CBicho* pBicho) {
  Termina();
  if (Inicializa(pBicho) != 0) {
    Termina();
    return 1;
  }
  m_eEstadoOrden = EJECUTANDO;
  return 0;
}

void MotorRebote::Run() {
  CSector* pInicio = m_pBicho ? m_pBicho->m_Pos.pSector : nullptr;
  if (m_eEstadoOrden != EJECUTANDO || !pInicio) {
    // At rest the per-tick lists are still emptied.
    Motor::Run();
    return;
  }
  // Gravity acts before the move: an upward speed of 10 climbs 7 in the first tick.
  m_vVelocidad.z -= GRAVEDAD;
  TVector3 a = m_pBicho->m_Pos.vPos;
  TVector3 b = {a.x + m_vVelocidad.x, a.y + m_vVelocidad.y, a.z + m_vVelocidad.z};
  CSector* pSector = pInicio;
  CSector* pFinal = nullptr;
  for (int32_t nChoques = 0;; ++nChoques) {
    TVector3 vChoque = b;
    CLadoSector* pLado = nullptr;
    if (ChocaLineaConSuelo(a, b, pSector, &pFinal, &vChoque, &pLado)) break;
    // Sixteen contacts are resolved; the seventeenth ends the order as done, and a contact without
    // a sector fails it.
    if (nChoques >= MAX_CHOQUES_TICK || !pFinal) {
      m_eEstadoOrden = nChoques >= MAX_CHOQUES_TICK ? CUMPLIDO : FALLADO;
      Motor::Run();
      return;
    }
    if (pLado) {
      if (!pLado->m_pVecino) {
        m_eEstadoOrden = FALLADO;
        Motor::Run();
        return;
      }
      const TVector3 r = Refleja(*pLado, b);
      const float hx = r.x - vChoque.x, hy = r.y - vChoque.y;
      const float fDir = std::sqrt(hx * hx + hy * hy);
      // A wall keeps 70% of the horizontal speed, and the vertical speed is untouched.
      const float fVel = 0.7f * std::sqrt(m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y);
      // A target mirrored onto the hit point gives no direction: no horizontal speed is left.
      m_vVelocidad.x = fDir > 0.0f ? hx / fDir * fVel : 0.0f;
      m_vVelocidad.y = fDir > 0.0f ? hy / fDir * fVel : 0.0f;
      pSector = pFinal->m_pMapa ? pFinal->m_pMapa->BuscaSectorDesde(vChoque, r.x, r.y, r.z, pFinal) : nullptr;
      if (!pSector) {
        m_eEstadoOrden = FALLADO;
        Motor::Run();
        return;
      }
      // The piece jumps to the mirrored point, so the next pass has no distance left to travel.
      a = b = r;
      continue;
    }
    // Lifts the target past the contact by 0.3 of its depth: floor 0 and target -10 give 3. The
    // next pass starts again from a.
    b.z += 1.3f * (vChoque.z - b.z);
    m_vVelocidad.x *= 0.8f;
    m_vVelocidad.y *= 0.8f;
    m_vVelocidad.z *= -0.65f;
    const float v2 = m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y + m_vVelocidad.z * m_vVelocidad.z;
    if (v2 <= 1.2f * 1.2f) {
      m_eEstadoOrden = CUMPLIDO;
      Motor::Run();
      return;
    }
  }
  m_pBicho->m_Pos.vPos = b;
  m_pBicho->m_Pos.pSector = pFinal;
  m_pBicho->m_bPosPendiente = 0;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  Motor::Run();
}

bool MotorRebote::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  Motor::DebugInfo(pTraza);
  const TVector3& v = m_vVelocidad;
  char sz[160];
  std::snprintf(sz, sizeof sz, "VECTOR DIRECTOR (%f %f %f)\nVELOCIDAD (%f)", double(v.x), double(v.y), double(v.z),
                double(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z)));
  pTraza->AddEntry("MOTOR: Rebote ", "GENERAL", sz);
  return true;
}

int32_t MotorRebote::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Cleared first so that a load that returns early leaves no old velocity.
  if (!bGraba) m_vVelocidad = {0, 0, 0};
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.F32(m_vVelocidad.x);
  c.F32(m_vVelocidad.y);
  c.F32(m_vVelocidad.z);
  if (c.Bien()) return 0;
  Termina();
  return 1;
}
