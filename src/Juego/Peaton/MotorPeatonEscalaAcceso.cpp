// Ladders that lead into another scenario: getting on from the access a ladder leaves in the
// other scenario (upwards from the lower access, downwards from the upper one), the unit moved
// onto the ladder's own scenario at the mid tick of its getting-on sequence.
#include <algorithm>
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using peaton::GRADO;

namespace {

constexpr float kRadioEscalandoAcceso = 8.0f, kDistanciaSalidaAcceso = 22.0f;

// The slot's word as a ladder access: only a unit of the world's list that publishes one (the
// word is never read as a pointer before it is found there).
CBicho* AccesoDePalabra(intptr_t iAcceso) {
  if (!iAcceso || !g_pMundo) return nullptr;
  const auto& l = g_pMundo->m_lBichos.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    IBicho* p = n->m_Elemento;
    if (reinterpret_cast<intptr_t>(p) == iAcceso && InfoAccesoEscalaDe(p)) return static_cast<CBicho*>(p);
  }
  return nullptr;
}

}  // namespace

void MotorPeaton::EscalaDesdeAcceso(intptr_t iAcceso) {
  if (!m_pBicho || !Prologo("EscalaDesdeAcceso:\t\t\t\t\t")) return;
  CBicho* pAcceso = AccesoDePalabra(iAcceso);
  const TInfoAccesoEscala* a = InfoAccesoEscalaDe(pAcceso);
  const TInfoEscala* e = a ? InfoEscalaDe(a->m_pEscala) : nullptr;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !e || !e->pParedSubida || !e->pParedSubida->m_pGemelo ||
      !pAcceso->m_Pos.pSector)
    return FallaOrden();
  CBicho& b = *m_pBicho;
  m_pEscala = a->m_pEscala;
  m_pLadoPared = e->pParedSubida;
  m_bSalidaPorValla = 0;
  m_bSubiendo = a->m_bArriba ? 0 : 1;
  m_ptActual.vVel = {0, 0};
  m_ptActual.vPos = pAcceso->m_Pos.vPos;
  m_ptActual.pSector = pAcceso->m_Pos.pSector;
  AplicaCandidato();
  m_iPasoGiro = m_iVelAngularMax;
  m_eEstadoOrden = EJECUTANDO;
  if (peaton::AbsDif(pAcceso->m_aAngulo, b.m_aAngulo) > GRADO) {
    m_iAnguloDeseado = pAcceso->m_aAngulo;
    PasaAEncarando(STIN_ENCARANDO_ACCESO_ESCALA);
    PonPoseGiro(m_iAnguloDeseado);
    m_bCorriendo = 0;
    return;
  }
  m_iAnguloDeseado = b.m_aAngulo;
  SubeDesdeAcceso();
}

void MotorPeaton::SubeDesdeAcceso() {
  CBicho& b = *m_pBicho;
  TInfoEscala* e = InfoEscalaActual();
  if (!e) return FallaOrden();
  if (m_bSubiendo) {
    SetEstadoInterno(STIN_INCORPORANDOSE_ESCALAR_OTRO_ESCENARIO);
    // Not counted here: the end of getting on counts the unit (climbing or stopped), as from below.
    PonSecuenciaLibre(SEC_INC_ESCALA_DESDE_ABAJO, -1);
  } else {
    SetEstadoInterno(STIN_DESENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO);
    PonSecuenciaLibre(SEC_INC_ESCALA_DESDE_ARRIBA, -1);
    float c = 0, s = 0;
    det::cos_sin_float(b.m_aAngulo, c, s);
    const TVector3& p = b.m_Pos.vPos;
    b.Anim_FijaPosicionVisual(p.x - kDistanciaSalidaAcceso * c, p.y - kDistanciaSalidaAcceso * s, p.z);
    m_peticion.Aplica();
    ++e->nBajando;
  }
  m_iTickMitad = m_iTicksEstado <= 1 ? 1 : int32_t(m_iTicksEstado / 2);
  b.Anim_SetRadioCilindro(kRadioEscalandoAcceso);
}

void MotorPeaton::TickEncarandoAccesoEscala() {
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  if (peaton::AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) < GRADO) {
    QuitaPoseGiro();
    SubeDesdeAcceso();
  }
  AplicaAngulo();
}

// At the mid tick the unit passes onto the ladder in its own scenario and the getting-on goes on
// as from that side.
void MotorPeaton::TickEscalarOtroEscenario() {
  const bool bSube = m_eEstadoInterno == STIN_INCORPORANDOSE_ESCALAR_OTRO_ESCENARIO;
  const TInfoEscala* e = InfoEscalaActual();
  const bool bCambia = e && (bSube ? e->pSectorBajadaOtroEscenario : e->pSectorSubidaOtroEscenario) && m_pLadoPared &&
                       m_pLadoPared->m_pSector && m_pLadoPared->m_pVecino;
  // A sequence without frames reaches the mid tick at once.
  if (!bCambia || int64_t(m_iTicksEstado) > int64_t(m_iTickMitad)) {
    // A ladder without the other side (a load that lost it) ends where the unit stands.
    if (CuentaAtras() && !bCambia) TerminaEscalada(true);
    return;
  }
  CBicho& b = *m_pBicho;
  const uint32_t h = det::angle_from_atan2(double(-m_pLadoPared->m_fDx), double(m_pLadoPared->m_fDy));
  SetEstadoInterno(bSube ? STIN_INCORPORANDOSE_ESCALAR : STIN_DESENCARAMANDOSE_ESCALAR);
  const int32_t iSec = bSube ? SEC_INC_ESCALA_DESDE_ABAJO : SEC_INC_ESCALA_DESDE_ARRIBA;
  PonSecuenciaLibre(iSec, 0);
  b.Anim_SetRadioCilindro(kRadioEscalandoAcceso);
  PreparaEscalada();
  if (!bSube) {
    b.Anim_FijaPosicionVisual(m_ptActual.vPos.x, m_ptActual.vPos.y, m_ptActual.vPos.z);
    m_ptActual.vPos.z += 0.5f * PosRelGenZ(SEC_INC_ESCALA_DESDE_ARRIBA);
  }
  b.m_aAngulo = h;
  m_iAnguloDeseado = h;
  m_ptActual.aAngulo = h;
  ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  m_peticion.Aplica();
}
