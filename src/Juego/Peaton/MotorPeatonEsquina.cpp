// Standing with the back to a wall: posted at a corner, peeking out past it and hiding again
// (timed half turns), and pressed against a solid side.
#include <cmath>
#include <cstdio>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using peaton::GRADO;

namespace {

constexpr float kSeparacionPared = 0.1f;
constexpr uint32_t kMediaVuelta = 0x80000000u;

enum { SEC_ASOMARSE = 0, SEC_ESCONDERSE = 1, SEC_ASOMADO = 2, SEC_APOSTADO = 3 };

void TextoLado(char* sz, size_t n, const char* szOrden, const CLadoSector* l) {
  if (l && l->m_pVecino)
    std::snprintf(sz, n, "%s Par:%i->%i \t\t\t\t", szOrden, peaton::IdSector(l->m_pSector),
                  peaton::IdSector(l->m_pVecino));
  else
    std::snprintf(sz, n, "%s Par: NULA \t\t\t\t", szOrden);
}

}  // namespace

// The unit with its back to the side, just inside its sector; the wall angle (the side's normal).
uint32_t MotorPeaton::EspaldaALado(CLadoSector* l) {
  CBicho& b = *m_pBicho;
  CSector* s = l->m_pSector;
  const TVector2 a{l->m_pPunto1->x, l->m_pPunto1->y};
  const float dd = l->m_fDx * l->m_fDx + l->m_fDy * l->m_fDy;
  const float t = dd > 0.0f ? ((b.m_Pos.vPos.x - a.x) * l->m_fDx + (b.m_Pos.vPos.y - a.y) * l->m_fDy) / dd : 0.0f;
  const TVector2 F{a.x + t * l->m_fDx, a.y + t * l->m_fDy};
  const float nl = std::sqrt(dd);
  const TVector2 n = nl > 0.0f ? TVector2{-l->m_fDy / nl, l->m_fDx / nl} : TVector2{0, 0};
  float k = kSeparacionPared;
  if (!s->ContienePunto2D({F.x + k * n.x, F.y + k * n.y})) {
    // Half the way to where the normal leaves the sector.
    float lo = 0.0f, hi = kSeparacionPared;
    for (int i = 0; i < 20; ++i) {
      const float m = 0.5f * (lo + hi);
      if (s->ContienePunto2D({F.x + m * n.x, F.y + m * n.y})) lo = m;
      else hi = m;
    }
    k = 0.5f * lo;
  }
  const TVector2 P{F.x + k * n.x, F.y + k * n.y};
  m_ptActual.vPos = {P.x, P.y, s->GetAltura(P.x, P.y)};
  m_ptActual.pSector = s;
  m_ptActual.vVel = {0, 0};
  AplicaCandidato();
  return det::angle_from_atan2(double(l->m_fDx), double(-l->m_fDy));
}

// ---- The corner ----

void MotorPeaton::ApostateEnEsquina(CLadoSector* pLado, intptr_t iGiroPositivo, intptr_t iSecAsomarse,
                                    intptr_t iSecEsconderse, intptr_t iSecAsomado, intptr_t iSecApostado) {
  if (!m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  TextoLado(sz, sizeof sz, "ApostateEnEsquina:", pLado);
  if (!Prologo(sz)) return;
  if (!pLado || !pLado->m_pVecino || !pLado->m_pSector || m_eActividad != ACTIVIDAD_HORIZONTAL) return FallaOrden();
  m_bEsquinaFlag = iGiroPositivo ? 1 : 0;
  m_aiSecEsquina[SEC_ASOMARSE] = int32_t(iSecAsomarse);
  m_aiSecEsquina[SEC_ESCONDERSE] = int32_t(iSecEsconderse);
  m_aiSecEsquina[SEC_ASOMADO] = int32_t(iSecAsomado);
  m_aiSecEsquina[SEC_APOSTADO] = int32_t(iSecApostado);
  m_pLadoPared = pLado;
  const uint32_t aPared = EspaldaALado(pLado);
  CBicho& b = *m_pBicho;
  if (peaton::AbsDif(aPared, b.m_aAngulo) > GRADO) {
    m_iPasoGiro = m_iVelAngularMax;
    m_iAnguloDeseado = aPared;
    PasaAEncarando(STIN_ESPALDANDO_ESQUINA);
    PonPoseGiro(aPared);
    m_eEstadoOrden = EJECUTANDO;
  } else {
    Apostado();
  }
  m_vPosEsquina = b.m_Pos.vPos;
  m_pSectorPared = b.m_Pos.pSector;
}

void MotorPeaton::Apostado() {
  SetEstadoInterno(STIN_APOSTADO_ESQUINA);
  if (!m_bPalmando) m_peticion.SetSecLibre(m_aiSecEsquina[SEC_APOSTADO]);
  m_pBicho->m_eEstadoFisico = FST_APOSTADO_ESQUINA;
  CumpleOrden();
}

void MotorPeaton::TickEspaldando() {
  PasoDeGiro(m_iPasoGiro);
  const bool bEncarado = peaton::AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) <= GRADO;
  AplicaAngulo();
  if (!bEncarado) return;
  QuitaPoseGiro();
  if (m_eEstadoInterno == STIN_ESPALDANDO_ESQUINA) return Apostado();
  m_pBicho->m_eEstadoFisico = FST_PEGADO_PARED;
  PegadoDetenido();
}

// A timed half turn: the per-tick step and turn, the timer at the sequence's frames.
void MotorPeaton::EmpiezaTransicionEsquina(int32_t eEstado, int32_t iSecuencia, TVector2 vTotal, bool bPositivo) {
  SetEstadoInterno(eEstado);
  PonSecuenciaLibre(iSecuencia, -1);
  const float N = float(std::max(1u, m_iTicksEstado));
  m_vDireccion = {vTotal.x / N, vTotal.y / N};
  const uint32_t aPaso = uint32_t(int64_t(kMediaVuelta) / int64_t(N));
  m_aPasoEsquina = bPositivo ? aPaso : 0u - aPaso;
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::AsomateEsquina() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (m_eActividad != ACTIVIDAD_ESQUINA || m_eEstadoInterno != STIN_APOSTADO_ESQUINA) return;
  ComienzaOrdenHistorial("AsomateEsquina:\t\t\t\t\t");
  CBicho& b = *m_pBicho;
  int32_t aGen = 0;
  float d = 0, dz = 0;
  const int32_t iAsomado = m_aiSecEsquina[SEC_ASOMADO];
  if (b.Anim_TieneSecuencia(iAsomado)) b.Anim_GetPosRelGen(iAsomado, aGen, d, dz);
  float c = 0, s = 0;
  det::cos_sin_float(b.m_aAngulo + uint32_t(aGen), c, s);
  EmpiezaTransicionEsquina(STIN_ASOMANDOSE_ESQUINA, m_aiSecEsquina[SEC_ASOMARSE], {c * d, s * d}, m_bEsquinaFlag != 0);
}

void MotorPeaton::EscondeteEsquina() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (m_eActividad != ACTIVIDAD_ESQUINA || m_eEstadoInterno != STIN_ASOMADO_ESQUINA) return;
  ComienzaOrdenHistorial("EscondeteEsquina:\t\t\t\t\t");
  const TVector3& p = m_pBicho->m_Pos.vPos;
  EmpiezaTransicionEsquina(STIN_APOSTANDOSE_ESQUINA, m_aiSecEsquina[SEC_ESCONDERSE],
                           {m_vPosEsquina.x - p.x, m_vPosEsquina.y - p.y}, m_bEsquinaFlag == 0);
}

void MotorPeaton::TickTransicionEsquina() {
  CBicho& b = *m_pBicho;
  if (CuentaAtras()) {
    if (m_eEstadoInterno == STIN_ASOMANDOSE_ESQUINA) {
      SetEstadoInterno(STIN_ASOMADO_ESQUINA);
      if (!m_bPalmando) m_peticion.SetSecLibre(m_aiSecEsquina[SEC_ASOMADO]);
    } else {
      SetEstadoInterno(STIN_APOSTADO_ESQUINA);
      if (!m_bPalmando) m_peticion.SetSecLibre(m_aiSecEsquina[SEC_APOSTADO]);
      b.m_eEstadoFisico = FST_APOSTADO_ESQUINA;
      if (m_pSectorPared) ColocaEn(m_vPosEsquina, m_pSectorPared);
    }
    CumpleOrden();
    return;
  }
  const TVector3& p = b.m_Pos.vPos;
  m_ptActual.vPos = {p.x + m_vDireccion.x, p.y + m_vDireccion.y, p.z};
  CSector* s = b.m_Pos.pSector;
  m_ptActual.pSector = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y, p.z, s)
                                       : nullptr;
  if (m_ptActual.pSector) m_ptActual.vPos.z = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  m_ptActual.aAngulo = b.m_aAngulo + m_aPasoEsquina;
  m_ptActual.aVelAngular = m_aPasoEsquina;
  m_ptActual.vVel = m_vDireccion;
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return;
  AplicaCandidato();
  AplicaAngulo();
}

void MotorPeaton::DesapostateDeEsquina() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (m_eActividad != ACTIVIDAD_ESQUINA) return FallaOrden();
  SetEstadoInterno(STIN_SIN_HACER_NADA);
  m_vVelocidad = {0, 0};
  m_fVelZ = 0;
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_pBicho->m_eEstadoFisico = FST_ANDANDO;
  PonPoseAvance();
  ComienzaOrdenHistorial("DespegatePared:\t\t\t\t\t");
  CumpleOrden();
}

// ---- Pressed against a wall ----

void MotorPeaton::PegatePared(CLadoSector* pLado) {
  if (!m_pBicho) return;
  char sz[TAM_TEXTO_HISTORIAL];
  TextoLado(sz, sizeof sz, "PegatePared:", pLado);
  if (!Prologo(sz)) return;
  if (!pLado || !pLado->EsSolida() || !pLado->m_pSector || m_eActividad != ACTIVIDAD_HORIZONTAL) return FallaOrden();
  m_pLadoPared = pLado;
  const uint32_t aPared = EspaldaALado(pLado);
  if (peaton::AbsDif(aPared, m_pBicho->m_aAngulo) > GRADO) {
    m_iPasoGiro = m_iVelAngularMax;
    m_iAnguloDeseado = aPared;
    PasaAEncarando(STIN_ESPALDANDO_PEGADO_PARED);
    PonPoseGiro(aPared);
    m_eEstadoOrden = EJECUTANDO;
    return;
  }
  m_pBicho->m_eEstadoFisico = FST_PEGADO_PARED;
  PegadoDetenido();
}

void MotorPeaton::PegadoDetenido() {
  SetEstadoInterno(STIN_PEGADO_PARED_DETENIDO);
  m_bPuedeApartarse = 0;
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(6);
  m_pBicho->m_eEstadoFisico = FST_PEGADO_PARED;
  CumpleOrden();
}

void MotorPeaton::DespegatePared() {
  if (!m_pBicho || m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (m_eActividad != ACTIVIDAD_PEGADO_PARED) return;
  ComienzaOrdenHistorial("DespegatePared:\t\t\t\t\t");
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_pBicho->m_eEstadoFisico = FST_ANDANDO;
  SetEstadoInterno(STIN_SIN_HACER_NADA);
  PonPoseQuieto();
  m_bPuedeApartarse = 1;
  m_bDerribandoPuerta = 0;
  m_vVelocidad = {0, 0};
  m_fVelZ = 0;
  CumpleOrden();
}
