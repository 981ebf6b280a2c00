// General orders outside the movement families: pausing and resuming the running order, placing
// the unit somewhere else at once (Transfer for doors, windows and transfers, Teleport for
// scripts), letting go of what the unit hangs from, and the key control of a diver.
#include <cmath>
#include <cstdio>

#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

namespace {

constexpr float kVelZHundirse = 1.3f, kPasoVelZTecla = 0.2f, kVelZTeclaMax = 2.0f;

}  // namespace

// ---- Pause and resumption ----

void MotorPeaton::Pausa() {
  if (m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (m_eEstadoInterno == STIN_PAUSADO || m_eActividad == ACTIVIDAD_ININTERRUMPIBLE) return;
  ComienzaOrdenHistorial("Pausa:\t\t\t\t\t");
  CumpleOrdenHistorial();
  m_eEstadoPausado = m_eEstadoInterno;
  m_bPuedeApartarsePausa = m_bPuedeApartarse;
  // The activity stays what it was: the paused order goes on from it.
  m_eEstadoInterno = STIN_PAUSADO;
  m_uFlags &= ~FL_ACTIVO;
  m_bPuedeApartarse = 0;
}

void MotorPeaton::ReanudaOrdenAnterior() {
  if (m_bPalmando) return;
  m_bFalloPendiente = 0;
  if (m_eEstadoInterno != STIN_PAUSADO) return;
  ComienzaOrdenHistorial("ReanudandoOrdenAnterior:\t\t");
  CumpleOrdenHistorial();
  m_bPuedeApartarse = m_bPuedeApartarsePausa;
  // A saved pause may hold any value: an unknown state resumes as doing nothing.
  const int32_t e = m_eEstadoPausado >= 0 && m_eEstadoPausado < STIN_NUMESTADOS ? m_eEstadoPausado : STIN_SIN_HACER_NADA;
  m_eEstadoInterno = e;
  if (FilaEstado(e).bTieneTick)
    m_uFlags |= FL_ACTIVO;
  else
    m_uFlags &= ~FL_ACTIVO;
}

// ---- Placing the unit ----

// The destination of a placing order: an automatic transfer's when the sector starts one.
TPoseMotor MotorPeaton::DestinoColocacion(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo) const {
  TPoseMotor d;
  d.vPos = vDestino;
  d.pSector = pSector;
  d.aAngulo = aAngulo;
  const auto* pTransfers = g_pMundo ? dynamic_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers) : nullptr;
  if (pSector && pSector->EsAutoTransfer() && pTransfers)
    if (const TAutoTransfer* t = pTransfers->BuscaDeSector(pSector); t && t->pDestino) {
      d.vPos = t->vPosDest;
      d.pSector = t->pDestino;
      d.aAngulo = uint32_t(t->aAngDest);
    }
  return d;
}

// A destination the unit may stand on: ground it may use (wire fences only for motors allowed
// through them), of its size, and clear of other units.
bool MotorPeaton::DestinoUsable(const TPoseMotor& d) {
  const CSector* s = d.pSector;
  if (!s) return false;
  const bool bSuelo = s->EsAlambrada() ? (m_uFlags & FL_ATRAVIESA_ALAMBRADAS) != 0 : s->EsTransitable();
  return bSuelo && SectorDeTalla(s) && !Colisiona(d);
}

// Walkers never block walkers as they step (their avoidance keeps them apart), but one placed at
// once on the far side of a door would stand inside another walker standing there.
bool MotorPeaton::PisaPeaton(const TPoseMotor& d) const {
  const CBicho& b = *m_pBicho;
  if (!b.m_pVolColision || !g_pMundo || !d.pSector) return false;
  const CLista<IBicho*>& l = g_pMundo->m_lBichosChoc.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const IBicho* p = n->m_Elemento;
    if (p == &b || p->m_eTipoColision != b.m_eTipoColision || !p->m_pVolColision || !p->m_Pos.pSector ||
        p->m_Pos.pSector->m_pMapa != d.pSector->m_pMapa)
      continue;
    if (VolumenesSolapan(*b.m_pVolColision, d.vPos, d.aAngulo, *p->m_pVolColision, p->m_Pos.vPos, p->m_aAngulo))
      return true;
  }
  return false;
}

// What a diver keeps across a placing: its floor mark within the scenario, a level body when it
// changes scenario.
void MotorPeaton::ColocacionBuceo(const TPoseMotor& d) {
  CBicho& b = *m_pBicho;
  if (b.m_eEstadoFisico != FST_BUCEANDO || !d.pSector) return;
  if (b.m_Pos.pSector && b.m_Pos.pSector->GetIndiceEscenario() == d.pSector->GetIndiceEscenario())
    b.Anim_SetPosVisualSecundario({d.vPos.x, d.vPos.y, d.pSector->GetAltura(d.vPos.x, d.vPos.y)});
  else
    ResetPitch();
}

void MotorPeaton::SueltaDeCable() {
  if ((m_eActividad == ACTIVIDAD_PASANDO_CABLE || m_eActividad == ACTIVIDAD_PASANDO_CANALON) && m_pCable)
    m_pCable->Descuelga(m_pBicho);
}

bool MotorPeaton::Transfer(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bComprobar, int32_t) {
  if (!m_pBicho || m_bPalmando) return false;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Transfer:\tx=%4.1f y=%4.1f z=%4.1f, Esc.%i\t\t", double(vDestino.x),
                double(vDestino.y), double(vDestino.z), pSector ? pSector->GetIndiceEscenario() : -1);
  m_bFalloPendiente = 0;
  ComienzaOrdenHistorial(sz);
  const TPoseMotor d = DestinoColocacion(pSector, vDestino, aAngulo);
  // The destination itself is checked, as Teleport does.
  if (!pSector || !d.pSector || (bComprobar && (!EsPoseValida(&d) || Colisiona(d) || PisaPeaton(d)))) {
    FallaOrden();
    return false;
  }
  CBicho& b = *m_pBicho;
  b.Anim_LiberaPosicionVisual();
  b.Anim_QuitaPosicionOrden();
  m_ptActual.vPos = d.vPos;
  m_ptActual.pSector = d.pSector;
  m_ptActual.aAngulo = d.aAngulo;
  m_bInercias = 0;
  m_vVelocidad = {0, 0};
  m_ptActual.vVel = {0, 0};
  ColocacionBuceo(d);
  SueltaDeCable();
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  if (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_SECUENCIA_LIBRE) ParaSecuenciaLibre();
  m_bAgarrado = 0;
  const float F = d.pSector->GetAltura(d.vPos.x, d.vPos.y);
  if (F + 3.0f >= d.vPos.z) {
    b.m_aAngulo = d.aAngulo;
    ColocaEn({d.vPos.x, d.vPos.y, F}, d.pSector);
    PasaAPuntoAlcanzado();
    CumpleOrdenHistorial();
  } else {
    b.m_aAngulo = d.aAngulo;
    ColocaEn(d.vPos, d.pSector);
    PonSecuenciaLibre(SEC_SALTO_BARANDA_T3, 0);
    m_fVelZ = -1.0f;
    PasaACayendo();
    m_eEstadoOrden = EJECUTANDO;
  }
  return true;
}

bool MotorPeaton::Teleport(CSector* pSector, const TVector3& vDestino, uint32_t aAngulo, bool bComprobar) {
  if (!m_pBicho) return false;
  char sz[TAM_TEXTO_HISTORIAL];
  std::snprintf(sz, sizeof sz, "Teleport:\tx=%4.1f y=%4.1f z=%4.1f, Esc.%i\t\t", double(vDestino.x),
                double(vDestino.y), double(vDestino.z), pSector ? pSector->GetIndiceEscenario() : -1);
  m_bFalloPendiente = 0;
  ComienzaOrdenHistorial(sz);
  const TPoseMotor d = DestinoColocacion(pSector, vDestino, aAngulo);
  // Never placed without a sector, checked or not.
  if (!d.pSector || (bComprobar && !DestinoUsable(d))) {
    m_eEstadoOrden = FALLADO;
    FallaOrdenHistorial();
    return false;
  }
  CBicho& b = *m_pBicho;
  m_bInercias = 0;
  m_vVelocidad = {0, 0};
  m_ptActual.vVel = {0, 0};
  if (!m_bPalmando) {
    ColocacionBuceo(d);
    SueltaDeCable();
    if (m_eActividad == ACTIVIDAD_FACHADA) {
      m_pFachada = nullptr;
      b.m_pFachada = nullptr;
      m_eActividad = ACTIVIDAD_HORIZONTAL;
    }
    if (FilaEstado(m_eEstadoInterno).uPropiedades & PROP_SECUENCIA_LIBRE) ParaSecuenciaLibre();
    m_bAgarrado = 0;
  }
  if (m_eActividad == ACTIVIDAD_PASANDO_CABLE || m_eActividad == ACTIVIDAD_PASANDO_CANALON ||
      m_eActividad == ACTIVIDAD_ESCALANDO || m_eActividad == ACTIVIDAD_TREPANDO_POSTE ||
      m_eActividad == ACTIVIDAD_TREPANDO)
    m_eActividad = ACTIVIDAD_HORIZONTAL;
  b.m_aAngulo = d.aAngulo;
  ColocaEn(d.vPos, d.pSector);
  m_iAnguloDeseado = d.aAngulo;
  m_ptActual.vPos = d.vPos;
  m_ptActual.pSector = d.pSector;
  m_ptActual.aAngulo = d.aAngulo;
  if (!m_bPalmando) {
    if (m_eActividad == ACTIVIDAD_CAMBIANDO_MODO) TerminaCambioModo();
    PonPosturaDeSuelo();
    if (m_eActividad == ACTIVIDAD_HORIZONTAL) {
      m_bCorriendo = 0;
      SetEstadoInterno(STIN_SIN_HACER_NADA);
      PonPoseQuieto();
      m_bPuedeApartarse = 1;
      m_bDerribandoPuerta = 0;
      m_vVelocidad = {0, 0};
      m_fVelZ = 0;
    }
  }
  CumpleOrden();
  m_peticion.Aplica();
  b.Anim_LiberaPosicionVisual();
  b.Anim_QuitaPosicionOrden();
  return true;
}

// ---- Letting go ----

void MotorPeaton::Descuelgate() {
  switch (m_eActividad) {
    case ACTIVIDAD_ESCALANDO: DejaDeEscalar(); break;
    case ACTIVIDAD_PASANDO_CABLE:
      GLOG("WAR: No usar Descuelgate para descolgarse de un cable. Usar SueltaCable (bPuedesBucear)\n");
      break;
    case ACTIVIDAD_PASANDO_CANALON: SueltaCanalon(); break;
    case ACTIVIDAD_TREPANDO_POSTE: SueltaPoste(); break;
    case ACTIVIDAD_FACHADA: DespegateDeFachada(); break;
    default: break;
  }
}

// ---- Key control of a diver ----

bool MotorPeaton::EmpiezaControlPorTeclado(uint32_t aGiro, float fVel, float fVelAlternativa, float, intptr_t) {
  if (m_bPalmando || !m_pBicho) return false;
  m_bFalloPendiente = 0;
  const bool bEncendido = MarcaControlPorTeclado();
  if (SeHunde()) {
    PasaAHundiendo();
    return bEncendido;
  }
  if (!bEncendido) return false;
  m_iPasoGiro = aGiro;
  m_ab3D[0] = m_ab3D[1] = 0;
  m_bVelAlternativa = 0;
  m_fUmbralVel3D = fVel;
  m_fVelAlternativa = fVelAlternativa;
  m_iAnguloDeseado = m_pBicho->m_aAngulo;
  m_bControlTeclas = 1;
  m_bInercias = 1;
  SetEstadoInterno(STIN_KEYCONTROLLED_3DFREE);
  PonPoseAvance3D();
  return true;
}

bool MotorPeaton::TerminaControlPorTeclado() {
  if (m_bPalmando) return false;
  m_bFalloPendiente = 0;
  const bool b = Motor::TerminaControlPorTeclado();
  m_bControlTeclas = 0;
  return b;
}

void MotorPeaton::PasaAHundiendo() {
  SetEstadoInterno(STIN_HUNDIENDO);
  m_ptActual.vPos = m_pBicho->m_Pos.vPos;
  m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  m_fVelZ = kVelZHundirse;
}

// The common start of the key slots: a sinking unit only goes on sinking; otherwise the slot acts
// while key control is on, from the key-control state.
bool MotorPeaton::EmpiezaTecla() {
  if (!m_pBicho) return false;
  if (SeHunde()) {
    PasaAHundiendo();
    return false;
  }
  if (!m_bControlTeclas) return false;
  SetEstadoInterno(STIN_KEYCONTROLLED_3DFREE);
  PonPoseAvance3D();
  return true;
}

float& MotorPeaton::VelocidadTeclaElegida() { return m_bVelAlternativa ? m_fVelAlternativa : m_fUmbralVel3D; }

void MotorPeaton::TeclaAdelante() {
  if (!EmpiezaTecla()) return;
  m_bVelAlternativa = m_ab3D[4];
  float& f = VelocidadTeclaElegida();
  f = std::fabs(f);
  m_ab3D[1] = 1;
}

void MotorPeaton::GiroTecla(bool bPositivo) {
  if (!EmpiezaTecla()) return;
  m_ab3D[0] = 1;
  const int32_t p = int32_t(m_iPasoGiro);
  const int32_t a = p == INT32_MIN ? INT32_MAX : (p < 0 ? -p : p);
  const bool bAdelante = VelocidadTeclaElegida() >= 0;
  m_iPasoGiro = uint32_t(bPositivo == bAdelante ? a : -a);
}

void MotorPeaton::TeclaIzquierda() { GiroTecla(true); }
void MotorPeaton::TeclaDerecha() { GiroTecla(false); }

void MotorPeaton::TeclaArriba() {
  if (!EmpiezaTecla()) return;
  m_ab3D[3] = 1;
  m_fVelZ = std::fmin(m_fVelZ + kPasoVelZTecla, kVelZTeclaMax);
}

void MotorPeaton::TeclaAbajo() {
  if (!EmpiezaTecla()) return;
  m_ab3D[3] = 1;
  m_fVelZ = std::fmax(m_fVelZ - kPasoVelZTecla, -kVelZTeclaMax);
}
