// STAND-IN(subsystem 14): see MotorPeaton.h.
#include "Juego/Peaton/MotorPeaton.h"

#include <cmath>
#include <cstdio>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Animacion/TablaPosturas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Utils/CampoGrabacarga.h"

namespace {

float TicksPorSegundo() {
  const int32_t t = g_pJuego ? g_pJuego->GetTicksPorSegundo() : CJuego::TICKS_POR_SEGUNDO;
  return float(t > 0 ? t : CJuego::TICKS_POR_SEGUNDO);
}

// The human animator's still mode of each posture class (standing, swimming, diving, kneeling,
// lying, at windows, crouched, half height...): what the motor asks for while the unit stands.
constexpr int32_t kQuietoDeClase[NUM_CLASES_POSTURA] = {1, 8, 9, 15, 19, 17, 16, 5, 14, 20, 21, 1, 0, 18, 1};

int32_t QuietoDe(int32_t eEstado) {
  const int32_t c = GetClasePostura(eEstado);
  return c >= 0 && c < NUM_CLASES_POSTURA ? kQuietoDeClase[c] : 1;
}

}  // namespace

uint32_t MotorPeaton::FlagsEstado(int32_t eEstado) {
  static constexpr uint32_t kFlags[NUM_ESTADOS_INTERNOS] = {0, 0, 0, 0, FE_CANCELA_SECUENCIA, FE_CANCELA_SECUENCIA};
  return eEstado >= 0 && eEstado < NUM_ESTADOS_INTERNOS ? kFlags[eEstado] : 0;
}

float MotorPeaton::GetVelocidadActual() const {
  if (EnPad()) return std::sqrt(m_vVelocidad.x * m_vVelocidad.x + m_vVelocidad.y * m_vVelocidad.y);
  return m_bAndando ? m_fVel : 0.0f;
}

int32_t MotorPeaton::Init(CMsb* pNodo, CBicho* pBicho) {
  const int32_t r = Motor::Init(pNodo, pBicho);
  if (r != 0) return r;
  m_bAndando = m_bGirando = false;
  m_fVel = 0.0f;
  m_uFlags |= FL_ACTIVO;
  m_aObjetivo = pBicho->m_aAngulo;
  m_eEstadoInterno = STIN_SIN_HACER_NADA;
  m_Peticion.Vincula(pBicho);
  m_Peticion.SetPostura(QuietoDe(pBicho->m_eEstadoFisico));
  return 0;
}

bool MotorPeaton::PidePostura(const char* szOrden, int32_t eEstado, CBicho* pObjeto, bool bInstantaneo) {
  ComienzaOrdenHistorial(szOrden);
  m_pObjetoPostura = pObjeto;
  m_bAndando = m_bGirando = false;
  m_Peticion.SetAvance(0);
  CambiaPostura(eEstado, bInstantaneo);
  return true;
}

void MotorPeaton::CambiaPostura(int32_t eNuevo, bool bInstantaneo) {
  if (!m_pBicho) return;
  const int32_t iSec = bInstantaneo ? -1 : GetTransicionPostura(m_pBicho->m_eEstadoFisico, eNuevo);
  m_eFisicoPedido = eNuevo;
  m_Peticion.SetPostura(QuietoDe(eNuevo));
  if (iSec != -1 && m_pBicho->Anim_TieneSecuencia(iSec)) {
    m_iSecPostura = iSec;
    m_iTicksPostura = 0;
    m_bSecPosturaVista = false;
    m_Peticion.PonSecuencia(iSec);
    m_eEstadoInterno = STIN_CAMBIANDO_POSTURA;
    m_eEstadoOrden = EJECUTANDO;
    return;
  }
  TerminaPostura();
}

// The transition ends when the animator has played it out, or dropped it once it was current.
void MotorPeaton::PasoPostura() {
  const Animador* a = m_pBicho->m_pAnimador;
  const bool bActual = a && a->GetSecuencia() == m_iSecPostura;
  if (bActual) m_bSecPosturaVista = true;
  const bool bFin = !a || (bActual && a->HaTerminado()) || (m_bSecPosturaVista && !bActual);
  if (!bFin && ++m_iTicksPostura < MAX_TICKS_POSTURA) return;
  if (!bFin) GLOG("WAR: MotorPeaton: %s no termino su cambio de postura\n", m_pBicho->m_szToken);
  TerminaPostura();
}

void MotorPeaton::TerminaPostura() {
  const bool bTeniaDummy = GetDatosPostura(m_pBicho->m_eEstadoFisico).bPoneDummy != 0;
  m_pBicho->m_eEstadoFisico = TEstadoFisico(m_eFisicoPedido);
  AplicaDatosPostura(m_eFisicoPedido);
  if (bTeniaDummy && !GetDatosPostura(m_eFisicoPedido).bPoneDummy) QuitaDummy(m_pBicho);
  m_eFisicoPedido = -1;
  m_iSecPostura = -1;
  if (m_eEstadoInterno == STIN_CAMBIANDO_POSTURA) m_eEstadoInterno = STIN_SIN_HACER_NADA;
  m_eEstadoOrden = CUMPLIDO;
  CumpleOrdenHistorial();
}

void MotorPeaton::AplicaDatosPostura(int32_t eEstado) {
  const TDatosPostura& d = GetDatosPostura(eEstado);
  const int32_t iClase = GetClasePostura(eEstado);
  if (iClase == SIN_CLASE_POSTURA) return;
  if (!d.bMantieneTamanos) {
    if (m_pBicho->m_pVolColision) m_pBicho->m_pVolColision->m_fAltura = d.fAlturaColision;
    if (d.bZonaPlana)
      m_pBicho->SetZonaCharco(30);
    else
      m_pBicho->SetZonaCilindro(10.0f, d.fAlturaColision);
  }
  if (d.bPoneDummy) PonDummy(m_pBicho, m_pObjetoPostura);
  m_fRadioCuerpo = d.fRadioColision;
  m_fDesplCentroCuerpo = d.fDesplazamientoCentro;
}

void MotorPeaton::VuelveAReposo() {
  m_eEstadoInterno = STIN_SIN_HACER_NADA;
  m_vVelocidad = {0, 0};
  m_Peticion.SetAvance(0);
  m_Peticion.SetPostura(QuietoDe(m_pBicho ? m_pBicho->m_eEstadoFisico : FST_ANDANDO));
}

void MotorPeaton::GotoVel(const TVector3& vDestino, float fVel, int32_t /*iOpciones*/) {
  ComienzaOrdenHistorial("GotoVel");
  m_vDestino = vDestino;
  m_fVel = fVel > 0.0f ? fVel : VEL_ANDAR;
  m_bAndando = true;
  m_bGirando = false;
  m_eEstadoInterno = STIN_SIN_HACER_NADA;
  m_Peticion.SetAvance(AVANCE_ANDAR);
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::Gira(uint32_t aAngulo, int32_t iLento) {
  ComienzaOrdenHistorial("Gira");
  m_aObjetivo = aAngulo;
  m_aPasoGiro = iLento == 1 ? GIRO_LENTO : GIRO_RAPIDO;
  m_bGirando = true;
  m_bAndando = false;
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::Para() {
  if (m_bAndando || m_bGirando) FallaOrdenHistorial();
  if (m_bAndando) m_Peticion.SetAvance(0);
  m_bAndando = m_bGirando = false;
  m_eEstadoOrden = SIN_HACER_NADA;
}

void MotorPeaton::Run() {
  Motor::Run();
  if (!m_pBicho) return;
  switch (m_eEstadoInterno) {
    case STIN_CAMBIANDO_POSTURA: PasoPostura(); break;
    case STIN_CONTROLPAD_AVANZANDO: PasoPadAvanzando(); break;
    case STIN_CONTROLPAD_FRENANDO: PasoPadFrenando(); break;
    default:
      if (m_bAndando) PasoAndar();
      if (m_bGirando) PasoGiro();
      break;
  }
  FinTick();
}

void MotorPeaton::PasoAndar() {
  const TVector3 v = m_pBicho->m_Pos.vPos;
  const float dx = m_vDestino.x - v.x, dy = m_vDestino.y - v.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float fPaso = m_fVel / TicksPorSegundo();
  const bool bLlega = d <= fPaso;
  const TVector2 destino = bLlega ? TVector2{m_vDestino.x, m_vDestino.y}
                                  : TVector2{v.x + dx / d * fPaso, v.y + dy / d * fPaso};
  CSector* pSector = m_pBicho->m_Pos.pSector;
  if (bLlega && d == 0.0f) {
    // Already there.
  } else {
    pSector = BuscaSectorRecorriendo({v.x, v.y}, destino, m_pBicho->m_Pos.pSector);
  }
  if (!pSector) {
    m_bAndando = false;
    m_Peticion.SetAvance(0);
    m_eEstadoOrden = FALLADO;
    FallaOrdenHistorial();
    return;
  }
  const uint32_t a = d > 0.0f ? det::angle_from_atan2(double(dy), double(dx)) : m_pBicho->m_aAngulo;
  m_pBicho->SetPosicion({destino.x, destino.y, pSector->GetAltura(destino.x, destino.y)}, pSector, a);
  if (bLlega) {
    m_bAndando = false;
    m_Peticion.SetAvance(0);
    m_eEstadoOrden = CUMPLIDO;
    CumpleOrdenHistorial();
  }
}

void MotorPeaton::PasoGiro() {
  const uint32_t aActual = m_pBicho->m_aAngulo;
  const int32_t iDif = int32_t(m_aObjetivo - aActual);
  const uint32_t uAbs = iDif < 0 ? 0u - uint32_t(iDif) : uint32_t(iDif);
  uint32_t aNuevo = m_aObjetivo;
  if (uAbs > m_aPasoGiro) aNuevo = iDif < 0 ? aActual - m_aPasoGiro : aActual + m_aPasoGiro;
  m_pBicho->SetPosicion(m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, aNuevo);
  if (aNuevo == m_aObjetivo) {
    m_bGirando = false;
    m_eEstadoOrden = CUMPLIDO;
    CumpleOrdenHistorial();
  }
}

bool MotorPeaton::Teleport(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bComprobar) {
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Teleport:\tx=%4.1f y=%4.1f z=%4.1f, Esc.%i\t\t", double(vDestino.x),
                double(vDestino.y), double(vDestino.z), pSector ? pSector->GetIndiceEscenario() : -1);
  ComienzaOrdenHistorial(sz);
  TPoseMotor destino;
  destino.vPos = vDestino;
  destino.pSector = pSector;
  destino.aAngulo = aAngulo;
  const auto* pTransfers = g_pMundo ? dynamic_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers) : nullptr;
  if (pSector && pSector->EsAutoTransfer() && pTransfers)
    if (const TAutoTransfer* t = pTransfers->BuscaDeSector(pSector); t && t->pDestino) {
      destino.vPos = t->vPosDest;
      destino.pSector = t->pDestino;
      destino.aAngulo = uint32_t(t->aAngDest);
    }
  // A unit is never placed without a sector, checked or not.
  if (!m_pBicho || !destino.pSector || (bComprobar && !DestinoTeleportValido(destino))) {
    m_eEstadoOrden = FALLADO;
    FallaOrdenHistorial();
    return false;
  }
  m_bAndando = m_bGirando = false;
  m_vVelocidad = {0, 0};
  m_iDeslizamiento = 0;
  m_pBicho->SetPosicion(destino.vPos, destino.pSector, destino.aAngulo);
  m_aObjetivo = destino.aAngulo;
  // A posture change under way is finished; the unit stands still where it was put.
  if (m_eEstadoInterno == STIN_CAMBIANDO_POSTURA) TerminaPostura();
  if (FlagsEstado(m_eEstadoInterno) & FE_CANCELA_SECUENCIA) m_Peticion.CancelaSecuencia();
  VuelveAReposo();
  m_eEstadoOrden = CUMPLIDO;
  CumpleOrdenHistorial();
  FinTick();
  return true;
}

// Wire fences only for motors allowed through them, otherwise walkable ground; small-units-only
// sectors for small units. The stand-in has no body collision test.
bool MotorPeaton::DestinoTeleportValido(const TPoseMotor& destino) const {
  const CSector* s = destino.pSector;
  const bool bSuelo = s->EsAlambrada() ? (m_uFlags & FL_ATRAVIESA_ALAMBRADAS) != 0 : s->EsTransitable();
  if (!bSuelo) return false;
  return !s->EsSoloCanijos() || (m_pBicho->m_uFlagsBicho & FL_BICHO_CANIJO);
}

int32_t MotorPeaton::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  CCampoGrabacarga c(bGraba, pStream);
  c.F32(m_vDestino.x);
  c.F32(m_vDestino.y);
  c.F32(m_vDestino.z);
  c.F32(m_fVel);
  c.U32(m_aObjetivo);
  c.U32(m_aPasoGiro);
  c.Bool(m_bAndando);
  c.Bool(m_bGirando);
  c.I32(m_eEstadoInterno);
  c.I32(m_eFisicoPedido);
  c.I32(m_iSecPostura);
  c.I32(m_iTicksPostura);
  c.Bool(m_bSecPosturaVista);
  c.F32(m_fRadioCuerpo);
  c.F32(m_fDesplCentroCuerpo);
  c.U32(m_aPad);
  c.F32(m_fVelPad);
  c.F32(m_fFactorPad);
  c.Bool(m_bCorrerPad);
  c.Bool(m_bPrimerGiroPad);
  c.Bool(m_bOrdenPad);
  c.F32(m_vVelocidad.x);
  c.F32(m_vVelocidad.y);
  c.F32(m_vDirFrenado.x);
  c.F32(m_vDirFrenado.y);
  c.I32(m_iDeslizamiento);
  c.I32(m_Peticion.m_iPostura);
  c.I32(m_Peticion.m_iAvance);
  c.I32(m_Peticion.m_iUltimaPostura);
  c.I32(m_Peticion.m_iUltimoAvance);
  if (!c.Bien()) return 1;
  if (!bGraba) {
    if (m_eEstadoInterno < 0 || m_eEstadoInterno >= NUM_ESTADOS_INTERNOS) {
      GLOG("ERR: MotorPeaton: estado interno %d fuera de rango\n", m_eEstadoInterno);
      return 1;
    }
    m_pObjetoPostura = nullptr;
    m_Peticion.m_pBicho = m_pBicho;
  }
  return 0;
}
