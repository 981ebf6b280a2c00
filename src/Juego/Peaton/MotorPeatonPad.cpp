// The pedestrian motor under direct (pad) control while walking: the player holds a direction,
// the unit turns towards it and accelerates along its heading; letting go stops it, with a short
// slide after a run.
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/Geometria.h"

namespace {

constexpr uint32_t kAnguloEnganche = 0x0CCCCCCCu;  // 18 degrees: within it the heading snaps

uint32_t AbsDif(uint32_t a, uint32_t b) {
  const int32_t d = int32_t(a - b);
  return d < 0 ? 0u - uint32_t(d) : uint32_t(d);
}

// The wall side of the sector that the step from a to b crosses first; null when none does.
const CLadoSector* LadoQueCorta(const CSector* pSector, const TVector2& a, const TVector2& b) {
  const CLadoSector* pMejor = nullptr;
  float fMejor = 2.0f;
  for (uint32_t i = 0; pSector && i < pSector->m_nLados; ++i) {
    const CLadoSector& l = pSector->m_pLados[i];
    float u = 0, t = 0;
    if (!InterseccionSegmentos2D(a, b, *l.m_pPunto1, *l.m_pPunto2, u, t, nullptr)) continue;
    if (u < fMejor) fMejor = u, pMejor = &l;
  }
  return pMejor;
}

}  // namespace

void MotorPeaton::AvanzaSegunPad(uint32_t aDireccion, float fVel, bool bCorrer) {
  if (!m_pBicho) return;
  const int32_t e = m_eEstadoInterno;
  if (e == STIN_CONTROLPAD_AVANZANDO) {
    m_aPad = aDireccion;
    m_fVelPad = fVel;
    m_bCorrerPad = bCorrer;
    m_bOrdenPad = true;
    m_Peticion.SetAvance(bCorrer ? AVANCE_CORRER : AVANCE_ANDAR);
    return;
  }
  if (e != STIN_SIN_HACER_NADA && e != STIN_APARTANDOSE && e != STIN_FALLADO && e != STIN_CONTROLPAD_FRENANDO) return;
  if (FlagsEstado(e) & FE_CANCELA_SECUENCIA) m_Peticion.CancelaSecuencia();
  m_bAndando = m_bGirando = false;
  m_eEstadoInterno = STIN_CONTROLPAD_AVANZANDO;
  m_aPad = aDireccion;
  m_fVelPad = fVel;
  m_fFactorPad = FACTOR_PAD;
  m_bCorrerPad = bCorrer;
  m_bPrimerGiroPad = true;
  m_bOrdenPad = true;
  m_Peticion.SetAvance(bCorrer ? AVANCE_CORRER : AVANCE_ANDAR);
}

void MotorPeaton::PasoPadAvanzando() {
  if (!m_bOrdenPad) {
    // Let go: brake. After a run the unit slides on along its velocity.
    m_eEstadoInterno = STIN_CONTROLPAD_FRENANDO;
    const float v = std::sqrt(m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y);
    if (m_bCorrerPad && v > 0.0f) {
      m_vDirFrenado = {m_vVelocidad.x / v, m_vVelocidad.y / v};
      m_vVelocidad = {m_vDirFrenado.x * VEL_FRENADA, m_vDirFrenado.y * VEL_FRENADA};
      m_Peticion.PonSecuencia(SEC_CORRER_FRENADA);
      m_iDeslizamiento = TICKS_FRENADA;
    } else {
      m_iDeslizamiento = 0;
    }
    return;
  }
  SetVelocidadGiro(m_bPrimerGiroPad ? GIRO_PAD_PRIMERO : GIRO_PAD);
  uint32_t a = m_pBicho->m_aAngulo;
  if (AbsDif(m_aPad, a) <= kAnguloEnganche) {
    a = m_aPad;
    m_bPrimerGiroPad = false;
  } else {
    a = int32_t(m_aPad - a) < 0 ? a - m_aPasoGiro : a + m_aPasoGiro;
  }
  const TVector2 h = det::heading_vector(a);
  TVector2 v = {m_vVelocidad.x + h.x * m_fFactorPad, m_vVelocidad.y + h.y * m_fFactorPad};
  const float fMax = GetVelocidadDeseada();
  const float fMod = std::sqrt(v.x * v.x + v.y * v.y);
  if (fMod > fMax && fMod > 0.0f) v = {v.x / fMod * fMax, v.y / fMod * fMax};
  const float fAlong = v.x * h.x + v.y * h.y;
  m_vVelocidad = fAlong > 0.0f ? TVector2{h.x * fAlong, h.y * fAlong} : TVector2{0, 0};
  m_pBicho->SetPosicion(m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, a);
  const TVector3& p = m_pBicho->m_Pos.vPos;
  if (!MuevePad({p.x + m_vVelocidad.x, p.y + m_vVelocidad.y})) VuelveAReposo();
  m_bOrdenPad = false;
}

bool MotorPeaton::MuevePad(TVector2 vDestino) {
  CSector* pAntes = m_pBicho->m_Pos.pSector;
  const TVector2 vDesde = {m_pBicho->m_Pos.vPos.x, m_pBicho->m_Pos.vPos.y};
  CSector* pSector = BuscaSectorRecorriendo(vDesde, vDestino, pAntes);
  if (!pSector) {
    const CLadoSector* l = LadoQueCorta(pAntes, vDesde, vDestino);
    const float fLargo2 = l ? l->m_fDx * l->m_fDx + l->m_fDy * l->m_fDy : 0.0f;
    if (fLargo2 == 0.0f) return false;
    // Onto the side's line, then into the sector.
    const TVector2 p1 = *l->m_pPunto1;
    const float t = ((vDestino.x - p1.x) * l->m_fDx + (vDestino.y - p1.y) * l->m_fDy) / fLargo2;
    vDestino = {p1.x + t * l->m_fDx, p1.y + t * l->m_fDy};
    pAntes->AcercaAlCentro(vDestino);
    pSector = BuscaSectorRecorriendo(vDesde, vDestino, pAntes);
    if (!pSector) return false;
  }
  m_pBicho->SetPosicion({vDestino.x, vDestino.y, pSector->GetAltura(vDestino.x, vDestino.y)}, pSector,
                        m_pBicho->m_aAngulo);
  // Walking into a sector that starts an automatic transfer sends the unit on, once.
  const auto* pTransfers = g_pMundo ? dynamic_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers) : nullptr;
  if (pTransfers && pSector != pAntes && !pTransfers->BuscaDeSector(pAntes))
    if (const TAutoTransfer* t = pTransfers->BuscaDeSector(pSector); t && t->pDestino)
      m_pBicho->SetPosicion(t->vPosDest, t->pDestino, uint32_t(t->aAngDest));
  return true;
}

void MotorPeaton::PasoPadFrenando() {
  const Animador* a = m_pBicho->m_pAnimador;
  const bool bSecuencia = a && !a->HaTerminado();
  if (m_iDeslizamiento > 0 && bSecuencia) {
    --m_iDeslizamiento;
    const TVector3& p = m_pBicho->m_Pos.vPos;
    TPoseMotor pose;
    pose.aAngulo = m_pBicho->m_aAngulo;
    pose.vPos = {p.x + m_vVelocidad.x, p.y + m_vVelocidad.y, p.z};
    m_vVelocidad = {m_vVelocidad.x - m_vDirFrenado.x * PERDIDA_FRENADA, m_vVelocidad.y - m_vDirFrenado.y * PERDIDA_FRENADA};
    pose.pSector = BuscaSectorRecorriendo({p.x, p.y}, {pose.vPos.x, pose.vPos.y}, m_pBicho->m_Pos.pSector);
    if (pose.pSector && EsPoseValida(&pose)) {
      pose.vPos.z = pose.pSector->GetAltura(pose.vPos.x, pose.vPos.y);
      m_pBicho->SetPosicion(pose.vPos, pose.pSector, pose.aAngulo);
    } else {
      m_vVelocidad = {0, 0};
      m_iDeslizamiento = 0;
    }
    return;
  }
  if (FlagsEstado(m_eEstadoInterno) & FE_CANCELA_SECUENCIA) m_Peticion.CancelaSecuencia();
  VuelveAReposo();
}

// The stand-in takes any pose over walkable ground.
bool MotorPeaton::EsPoseValida(const TPoseMotor* pPose) {
  return pPose && pPose->pSector && pPose->pSector->EsTransitable();
}
