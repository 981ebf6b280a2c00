// The pedestrian motor under direct (pad) control while walking: the player holds a direction,
// the unit turns towards it and accelerates along its heading; letting go stops it, with a short
// slide after a run. Hanging from a cable, the pad moves the unit along it, or turns it round
// first when the stick points back along the cable.
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/Geometria.h"

using namespace peaton;

namespace {

constexpr uint32_t kGiroPrimero = 0x0CCCCCCCu;  // 18 degrees a tick until the heading is first reached
constexpr uint32_t kGiroPad = 0x0B60B60Bu;      // 16 degrees after
constexpr uint32_t kAnguloEnganche = 0x0CCCCCCCu;  // 18 degrees: within it the heading snaps
constexpr float kAcelPad = 0.8f;
constexpr float kVelFrenada = 5.27f, kPerdidaFrenada = 0.16f;
constexpr int32_t kTicksFrenadaPad = 25;
constexpr uint32_t kGiroCablePad = 119304647u;  // 10 degrees a tick
constexpr int32_t AV_CABLE = 36, QU_CABLE = 12, QU_CABLE_ULTIMO_FRAME = 13, GIRO_CABLE_180 = 11;

// The cable's heading from its first point to its last.
uint32_t RumboCableCompleto(const CCable& c) {
  const CCable::TNodo &a = c.GetNodo(0), &z = c.GetNodo(c.GetNumNodos() - 1);
  return det::angle_from_atan2(double(z.y - a.y), double(z.x - a.x));
}

}  // namespace

void MotorPeaton::AvanzaSegunPad(uint32_t aDireccion, float fVel, bool bCorrer) {
  if (!m_pBicho) return;
  const int32_t e = m_eEstadoInterno;
  if (m_eActividad == ACTIVIDAD_PASANDO_CABLE) {
    if (e == STIN_CONTROLPAD_AVANZANDO_CABLE) {
      m_iAnguloDeseado = aDireccion;
      m_fVelDeseada = fVel;
      m_bPadInput = 1;
      return;
    }
    if (e != STIN_PASANDO_CABLE_DETENIDO && e != STIN_COLGADO_CABLE_ULTIMO_FRAME) return;
    if (FilaEstado(e).uPropiedades & PROP_SECUENCIA_LIBRE) ParaSecuenciaLibre();
    SetEstadoInterno(STIN_CONTROLPAD_AVANZANDO_CABLE);
    m_peticion.SetAvance(AV_CABLE);
    m_iAnguloDeseado = aDireccion;
    m_fVelDeseada = fVel;
    m_fAcel = kAcelPad;
    m_bCorriendo = bCorrer ? 1 : 0;
    m_bPrimerGiroPad = 1;
    m_bPadInput = 1;
    return;
  }
  if (m_eActividad != ACTIVIDAD_HORIZONTAL) return;
  if (e == STIN_CONTROLPAD_AVANZANDO) {
    m_iAnguloDeseado = aDireccion;
    m_fVelDeseada = fVel;
    m_bCorriendo = bCorrer ? 1 : 0;
    m_bPadInput = 1;
    return;
  }
  if (e != STIN_SIN_HACER_NADA && e != STIN_APARTANDOSE && e != STIN_FALLADO && e != STIN_CONTROLPAD_FRENANDO) return;
  if (FilaEstado(e).uPropiedades & PROP_SECUENCIA_LIBRE) ParaSecuenciaLibre();
  SetEstadoInterno(STIN_CONTROLPAD_AVANZANDO);
  m_iAnguloDeseado = aDireccion;
  m_fVelDeseada = fVel;
  m_fAcel = kAcelPad;
  m_bCorriendo = bCorrer ? 1 : 0;
  m_bPrimerGiroPad = 1;
  m_bPadInput = 1;
  PonPoseAvance();
}

void MotorPeaton::TickPadAvanzando() {
  CBicho& b = *m_pBicho;
  if (!m_bPadInput) {
    // Let go: brake, standing at once (the walk's pose asked no still pose, and an animation
    // asked neither would stand in none). After a run the unit slides on along its velocity.
    SetEstadoInterno(STIN_CONTROLPAD_FRENANDO);
    PonPoseQuieto();
    const float v = GetVelocidadActual();
    if (m_bCorriendo && m_eModoHorizontal == MH_ANDANDO && v > 0.0f) {
      m_vDireccion = {m_vVelocidad.x / v, m_vVelocidad.y / v};
      m_vVelocidad = {m_vDireccion.x * kVelFrenada, m_vDireccion.y * kVelFrenada};
      m_ptActual.vVel = m_vVelocidad;
      PonSecuenciaLibre(SEC_CORRER_FRENADA, 0);
      m_iTicksFrenada = kTicksFrenadaPad;
    }
    return;
  }
  m_iPasoGiro = m_bPrimerGiroPad ? kGiroPrimero : kGiroPad;
  uint32_t a = b.m_aAngulo;
  if (AbsDif(m_iAnguloDeseado, a) <= kAnguloEnganche) {
    a = m_iAnguloDeseado;
    m_bPrimerGiroPad = 0;
  } else {
    a = int32_t(m_iAnguloDeseado - a) < 0 ? a - m_iPasoGiro : a + m_iPasoGiro;
  }
  b.m_aAngulo = a;
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  const TVector2 h = det::heading_vector(a);
  TVector2 v = {m_vVelocidad.x + h.x * m_fAcel, m_vVelocidad.y + h.y * m_fAcel};
  const float fMod = std::sqrt(v.x * v.x + v.y * v.y);
  if (fMod > m_fVelDeseada && fMod > 0.0f) v = {v.x / fMod * m_fVelDeseada, v.y / fMod * m_fVelDeseada};
  const float fAlong = v.x * h.x + v.y * h.y;
  m_ptActual.vVel = fAlong > 0.0f ? TVector2{h.x * fAlong, h.y * fAlong} : TVector2{0, 0};
  const TVector3& p = b.m_Pos.vPos;
  if (!MuevePad({p.x + m_ptActual.vVel.x, p.y + m_ptActual.vVel.y})) {
    PasaASinHacerNada();
    m_bPadInput = 0;
    return;
  }
  m_bPadInput = 0;
}

// Walks the pad's step with the motor's sector rule; a blocking side projects the target onto its
// line, pushed into its sector, and the walk is tried once more. The unit takes the result.
bool MotorPeaton::MuevePad(TVector2 vDestino) {
  CBicho& b = *m_pBicho;
  CSector* pAntes = b.m_Pos.pSector;
  if (!pAntes) return false;
  const TVector3 p = b.m_Pos.vPos;
  CSector* pSector = nullptr;
  CLadoSector* pLado = nullptr;
  TVector3 q{vDestino.x, vDestino.y, p.z};
  if (!TrazaLineaFiltrada(p, q, pAntes, m_fnSectorValido, &pSector, nullptr, &pLado)) {
    const float fLargo2 = pLado ? pLado->m_fDx * pLado->m_fDx + pLado->m_fDy * pLado->m_fDy : 0.0f;
    if (fLargo2 == 0.0f) return false;
    const TVector2 p1 = *pLado->m_pPunto1;
    const float t = ((vDestino.x - p1.x) * pLado->m_fDx + (vDestino.y - p1.y) * pLado->m_fDy) / fLargo2;
    vDestino = {p1.x + t * pLado->m_fDx, p1.y + t * pLado->m_fDy};
    pLado->m_pSector->AcercaAlCentro(vDestino);
    q = {vDestino.x, vDestino.y, p.z};
    if (!TrazaLineaFiltrada(p, q, pAntes, m_fnSectorValido, &pSector, nullptr, nullptr)) return false;
  }
  if (!pSector) return false;
  m_ptActual.vPos = {vDestino.x, vDestino.y, pSector->GetAltura(vDestino.x, vDestino.y)};
  m_ptActual.pSector = pSector;
  AplicaCandidato();
  // Walking into a sector that starts an automatic transfer sends the unit on, once.
  const auto* pTransfers = g_pMundo ? dynamic_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers) : nullptr;
  if (pSector != pAntes) {
    if (pSector->EsAutoTransfer() && !pAntes->EsAutoTransfer() && !m_bAutoTransferPad) {
      m_bAutoTransferPad = 1;
      if (const TAutoTransfer* t = pTransfers ? pTransfers->BuscaDeSector(pSector) : nullptr; t && t->pDestino)
        b.SetPosicion(t->vPosDest, t->pDestino, uint32_t(t->aAngDest));
    } else {
      m_bAutoTransferPad = 0;
    }
  }
  return true;
}

void MotorPeaton::TickPadFrenando() {
  if (m_iTicksFrenada > 0) {
    --m_iTicksFrenada;
    const TVector3& p = m_pBicho->m_Pos.vPos;
    m_ptActual.vPos = {p.x + m_vVelocidad.x, p.y + m_vVelocidad.y, p.z};
    m_ptActual.vVel = {m_vVelocidad.x - kPerdidaFrenada * m_vDireccion.x,
                       m_vVelocidad.y - kPerdidaFrenada * m_vDireccion.y};
    TrazaCandidato(false);
    if (EsPoseValida(&m_ptActual)) {
      AplicaCandidato();
      return;
    }
    m_vVelocidad = {0, 0};
    PasaASinHacerNada();
    ParaSecuenciaLibre();
    return;
  }
  m_vVelocidad = {0, 0};
  m_ptActual.vVel = {0, 0};
  const int32_t a = m_peticion.iAvanceAplicado;
  if ((a == 39 || a == 40) && m_bTieneQuietoNadar)
    PonSecuenciaLibre(SEC_NADAR_A_QUIETO_NADAR, 0);
  else if (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_SECUENCIA_LIBRE)
    ParaSecuenciaLibre();
  PasaASinHacerNada();
}

// ---- On a cable ----

void MotorPeaton::TickPadAvanzandoCable() {
  if (!m_bPadInput) return PasaACableDetenido(STIN_PASANDO_CABLE_DETENIDO, QU_CABLE);
  m_bPadInput = 0;
  if (!CableUsable()) return PasaACableDetenido(STIN_PASANDO_CABLE_DETENIDO, QU_CABLE);
  const uint32_t aCable = RumboCableCompleto(*m_pCable);
  const uint8_t bHaciaInicio = AbsDif(m_iAnguloDeseado, aCable) > 0x40000000u ? 1 : 0;
  m_iAnguloDeseado = aCable;
  if (m_bCableReverse == bHaciaInicio) {
    PasoCable();
    const CCable::TNodo& n = m_pCable->GetNodo(NodoDestinoCable());
    if (LlegaEnCable(n.x, n.y) && !SiguienteCable()) {
      m_ptActual.vVel = {0, 0};
      PasaACableDetenido(STIN_PASANDO_CABLE_DETENIDO, QU_CABLE);
    }
    if (m_ptActual.pSector) AplicaCandidato();
    return;
  }
  // The stick points back along the cable: the unit turns round first.
  m_bCableReverse = bHaciaInicio;
  if (bHaciaInicio) m_iAnguloDeseado = aCable + 0x80000000u;
  m_iPasoGiro = kGiroCablePad;
  SetEstadoInterno(STIN_CONTROLPAD_GIRANDO_EN_CABLE);
  m_peticion.SetGiro(GIRO_CABLE_180, 0x80000000u);
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(0);
}

void MotorPeaton::TickPadGirandoEnCable() {
  CBicho& b = *m_pBicho;
  const uint32_t a = b.m_aAngulo, g = m_iAnguloDeseado;
  m_ptActual.aAngulo = a;
  m_ptActual.aVelAngular = 0;
  if (a != g) {
    const uint32_t uPaso = int32_t(g - a) >= 0 ? m_iPasoGiro : 0u - m_iPasoGiro;
    const uint32_t n = a + uPaso;
    const bool bPasa = (int32_t(a - g) < 0) != (int32_t(n - g) < 0) || n == g;
    if (AbsDif(n, g) > 0x40000000u || !bPasa) {
      m_ptActual.aAngulo = n;
      m_ptActual.aVelAngular = uPaso;
      AplicaAngulo();
      return;
    }
  }
  m_ptActual.aAngulo = g;
  m_ptActual.aVelAngular = 0;
  QuitaPoseGiro();
  AplicaAngulo();
  if (m_bFalloPendiente) return FallaOrden();
  PasaACableDetenido(STIN_PASANDO_CABLE_DETENIDO, QU_CABLE_ULTIMO_FRAME);
}
