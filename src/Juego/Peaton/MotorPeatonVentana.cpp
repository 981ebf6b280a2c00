// Window jumps: through a window unit to its sister window's side at once, then down to the far
// landing spot (SaltaTransfer), or squeezing through (CuelatePorVentana); each ends standing on
// the ground or falling.
#include <cstdio>

#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Ventana.h"

namespace {

constexpr uint32_t kMediaVuelta = 0x80000000u;

TInfoVentana* InfoVentanaDe(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<TInfoVentana*>(p->m_pInfoEspecial)
                                                              : nullptr;
}

}  // namespace

// The common start of the window orders: a walking unit and a window with its record.
TInfoVentana* MotorPeaton::EmpiezaVentana(const char* szTexto, CBicho* pVentana) {
  if (!m_pBicho || !Prologo(szTexto)) return nullptr;
  TInfoVentana* v = InfoVentanaDe(pVentana);
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !v) {
    FallaOrden();
    return nullptr;
  }
  m_pVentana = pVentana;
  return v;
}

void MotorPeaton::EntraSaltoVentana(int32_t eEstado) {
  SetEstadoInterno(eEstado);
  m_eModoIninterrumpible = MI_SALTANDO_TRANSFER;
  m_pBicho->m_eEstadoFisico = FST_SALTANDO_TRANSFER;
}

// The unit takes the place at once, through the candidate.
void MotorPeaton::ColocaVentana(const TVector3& v, CSector* pSector, uint32_t aAngulo) {
  m_ptActual.vPos = v;
  m_ptActual.pSector = pSector;
  m_ptActual.aAngulo = aAngulo;
  m_pBicho->m_aAngulo = aAngulo;
  if (pSector) ColocaEn(v, pSector);
}

void MotorPeaton::SaltaTransfer(CBicho* pVentana) {
  TInfoVentana* v = EmpiezaVentana("SaltaTransfer:\t\t\t\t\t\t", pVentana);
  if (!v) return;
  const CBicho* h = v->m_pHermana;
  if (!h || !h->m_Pos.pSector) return FallaOrden();
  m_bHastaObjeto = 0;
  m_pCable = nullptr;
  ColocaVentana(h->m_Pos.vPos, h->m_Pos.pSector, h->m_aAngulo + kMediaVuelta);
  EntraSaltoVentana(STIN_SALTANDO_VENTANA);
  m_iTicksEstado = 1;
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::CuelatePorVentana(CBicho* pVentana) {
  TInfoVentana* v = EmpiezaVentana("CuelatePorVentana:\t\t\t\t\t\t", pVentana);
  if (!v) return;
  if (!v->m_bColarse || !pVentana->m_Pos.pSector) return FallaOrden();
  const TVector3& p = pVentana->m_Pos.vPos;
  CSector* s = pVentana->m_Pos.pSector;
  ColocaVentana({p.x, p.y, s->GetAltura(p.x, p.y)}, s, pVentana->m_aAngulo + kMediaVuelta);
  EntraSaltoVentana(STIN_COLANDOSE_VENTANA);
  PonSecuenciaLibre(SEC_COLARSE_VENTANA_T1, -1);
  m_eEstadoOrden = EJECUTANDO;
}

// ---- The ticks ----

void MotorPeaton::TickSaltandoVentana() {
  if (!CuentaAtras()) return;
  const TInfoVentana* v = InfoVentanaDe(m_pVentana);
  if (!v) return FallaOrden();
  EntraSaltoVentana(STIN_SALTANDO_VENTANA_T2);
  m_iTicksEstado = 1;
  // Without a landing spot of its own the window's place is taken.
  const TDescriptorPos& w = m_pVentana->m_Pos;
  ColocaVentana(v->m_pSectorSalto ? v->m_vSalto : w.vPos, v->m_pSectorSalto ? v->m_pSectorSalto : w.pSector,
                m_pVentana->m_aAngulo);
}

// The timer's end tick waits; the tick after it lands, moved by the sequence's displacement.
void MotorPeaton::TickSaltandoVentanaT2() {
  if (m_iTicksEstado > 0) {
    --m_iTicksEstado;
    return;
  }
  int32_t a = 0;
  float d = 0, dz = 0;
  if (m_pBicho->Anim_TieneSecuencia(SEC_SALTO_VENTANA_T2)) m_pBicho->Anim_GetPosRelGen(SEC_SALTO_VENTANA_T2, a, d, dz);
  float c = 0, s = 0;
  det::cos_sin_float(m_ptActual.aAngulo, c, s);
  const TVector3& p = m_pBicho->m_Pos.vPos;
  m_ptActual.vPos = {p.x + d * c, p.y + d * s, p.z + dz};
  m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  AterrizaVentana(true);
}

void MotorPeaton::TickColandoseVentana() {
  if (!CuentaAtras()) return;
  const TInfoVentana* v = InfoVentanaDe(m_pVentana);
  if (!v) return FallaOrden();
  EntraSaltoVentana(STIN_COLANDOSE_VENTANA_T2);
  PonSecuenciaLibre(SEC_COLARSE_VENTANA_T2, -1);
  // The exit spot: the window's own place, at its own height on a facade.
  const CBicho& w = *m_pVentana;
  CSector* s = w.m_Pos.pSector;
  TVector3 p = w.m_Pos.vPos;
  if (v->m_iFachada < 0 && s) p.z = s->GetAltura(p.x, p.y);
  ColocaVentana(p, s, w.m_aAngulo);
}

void MotorPeaton::TickColandoseVentanaT2() {
  if (!CuentaAtras()) return;
  m_ptActual.vPos = m_pBicho->m_Pos.vPos;
  m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  AterrizaVentana(true);
}

// Landing: on the floor when it is within 3 below, else a fall.
void MotorPeaton::AterrizaVentana(bool bComprueba) {
  CBicho& b = *m_pBicho;
  if (bComprueba && (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual))) return FallaOrden();
  m_bInercias = 0;
  m_vVelocidad = {0, 0};
  m_ptActual.vVel = {0, 0};
  CSector* s = m_ptActual.pSector;
  const float F = s ? s->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y) : m_ptActual.vPos.z;
  if (F + 3.0f >= m_ptActual.vPos.z) {
    ParaSecuenciaLibre();
    m_eActividad = ACTIVIDAD_HORIZONTAL;
    b.m_eEstadoFisico = FST_ANDANDO;
    m_ptActual.vPos.z = F;
    PasaAPuntoAlcanzado();
    CumpleOrden();
    PonPoseQuieto();
  } else {
    m_fVelZ = -1.0f;
    PonSecuenciaLibre(SEC_SALTO_BARANDA_T3, 0);
    PasaACayendo();
  }
  if (s) ColocaEn(m_ptActual.vPos, s);
}
