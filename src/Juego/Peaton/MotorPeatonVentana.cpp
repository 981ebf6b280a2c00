// Window jumps: through a window unit to its sister window's side at once, then down to the far
// landing spot (SaltaTransfer), onto the window's drainpipe or cable, or squeezing through
// (CuelatePorVentana); and the way in through the window at a cable's end. Each ends standing on
// the ground, falling, or holding the drainpipe or cable.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"

#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Ventana.h"

namespace {

constexpr uint32_t kMediaVueltaVentana = 0x80000000u;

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
  ColocaVentana(h->m_Pos.vPos, h->m_Pos.pSector, h->m_aAngulo + kMediaVueltaVentana);
  EntraSaltoVentana(STIN_SALTANDO_VENTANA);
  m_iTicksEstado = 1;
  m_eEstadoOrden = EJECUTANDO;
}

// A window marked for it is jumped with an impulse: the start sequence up to its take-off mark,
// then a flight onto the window's landing point. Another is jumped as a plain one.
void MotorPeaton::SaltaPorTransferImpulsado(CBicho* pVentana) {
  TInfoVentana* v = EmpiezaVentana("SaltaPorTransferImpulsado:\t\t\t\t", pVentana);
  if (!v) return;
  m_bHastaObjeto = 0;
  if (!v->TieneUso(USO_SALTO_IMPULSO)) {
    const CBicho* h = v->m_pHermana;
    if (!h || !h->m_Pos.pSector) return FallaOrden();
    ColocaVentana(h->m_Pos.vPos, h->m_Pos.pSector, h->m_aAngulo + kMediaVueltaVentana);
    EntraSaltoVentana(STIN_SALTANDO_VENTANA);
    m_iTicksEstado = 1;
    m_eEstadoOrden = EJECUTANDO;
    return;
  }
  if (!v->m_pSectorAterrizaje || !pVentana->m_Pos.pSector) return FallaOrden();
  EntraSaltoVentana(STIN_SALTANDO_VENTANA_PRE_IMPULSADO);
  PonSecuenciaLibre(SEC_SALTO_VENTANA_T1, -1);
  const int32_t iMarca = m_pBicho->Anim_GetMarcaTiempo(SEC_SALTO_VENTANA_T1, "FRAME_SALTO_IMPULSO");
  if (iMarca != 0 && uint32_t(iMarca) < m_iTicksEstado) m_iTicksEstado = uint32_t(iMarca);
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::CuelatePorVentana(CBicho* pVentana) {
  TInfoVentana* v = EmpiezaVentana("CuelatePorVentana:\t\t\t\t\t\t", pVentana);
  if (!v) return;
  if (!v->m_bColarse || !pVentana->m_Pos.pSector) return FallaOrden();
  const TVector3& p = pVentana->m_Pos.vPos;
  CSector* s = pVentana->m_Pos.pSector;
  ColocaVentana({p.x, p.y, s->GetAltura(p.x, p.y)}, s, pVentana->m_aAngulo + kMediaVueltaVentana);
  EntraSaltoVentana(STIN_COLANDOSE_VENTANA);
  PonSecuenciaLibre(SEC_COLARSE_VENTANA_T1, -1);
  m_eEstadoOrden = EJECUTANDO;
}

// The jump's aim on the far side: the aim point walked to from the sister window, stopping where
// the walk stops; at the floor there, facing away from the sister.
bool MotorPeaton::DestinoSaltoHastaObjeto(const TInfoVentana& v, float fAtras) {
  const CBicho* h = v.m_pHermana;
  if (!h || !h->m_Pos.pSector || !v.m_bTieneEmpiezaSalto) return false;
  const uint32_t a = h->m_aAngulo + kMediaVueltaVentana;
  float c = 0, s = 0;
  det::cos_sin_float(a, c, s);
  const TVector3& p = h->m_Pos.vPos;
  TVector3 fin{v.m_vEmpiezaSalto.x - fAtras * c, v.m_vEmpiezaSalto.y - fAtras * s, p.z};
  CSector* pFin = nullptr;
  TVector3 parada = fin;
  if (!TrazaLineaTransitable(p, fin, h->m_Pos.pSector, 0.0f, 0.0f, &pFin, &parada)) fin = parada;
  if (!pFin) return false;
  fin.z = pFin->GetAltura(fin.x, fin.y);
  ColocaVentana(fin, pFin, a);
  return true;
}

void MotorPeaton::SaltaTransferHastaCanalon(CBicho* pVentana) {
  TInfoVentana* v = EmpiezaVentana("SaltaTransferHastaCanalon:\t\t\t\t", pVentana);
  if (!v) return;
  m_bHastaObjeto = 1;
  m_pCable = v->m_pCanalon;
  int32_t a = 0;
  float d = 0, z = 0;
  if (m_pBicho->Anim_TieneSecuencia(SEC_SALTO_VENTANA_T1)) m_pBicho->Anim_GetPosRelGen(SEC_SALTO_VENTANA_T1, a, d, z);
  if (!m_pCable || !DestinoSaltoHastaObjeto(*v, d)) return FallaOrden();
  EntraSaltoVentana(STIN_SALTANDO_VENTANA);
  PonSecuenciaLibre(SEC_SALTO_VENTANA_T1, -1);
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::SaltaTransferHastaCable(CBicho* pVentana) {
  TInfoVentana* v = EmpiezaVentana("SaltaTransferHastaCable:\t\t\t\t", pVentana);
  if (!v) return;
  m_bHastaObjeto = 1;
  m_pCable = v->m_pCable;
  if (!CableUsable() || !DestinoSaltoHastaObjeto(*v, 0.0f)) return FallaOrden();
  EntraSaltoVentana(STIN_SALTANDO_VENTANA_PRE_CABLE);
  m_iTicksEstado = 1;
  m_eEstadoOrden = EJECUTANDO;
}

// Only the history entry: the way in from a cable is CuelatePorVentanaDesdeCable.
void MotorPeaton::SaltaTransferDesdeCable(intptr_t) {
  if (m_pBicho) Prologo("SaltaTransferDesdeCable:\t\t\t\t");
}

void MotorPeaton::CuelatePorVentanaDesdeCable(CBicho* pVentana) {
  if (!m_pBicho || !Prologo("CuelatePorVentanaDesdeCable: \t\t\t\t\t")) return;
  const TInfoVentana* v = InfoVentanaDe(pVentana);
  if (m_eActividad != ACTIVIDAD_PASANDO_CABLE || !v || v->EstaBloqueada() || !CableUsable()) return FallaOrden();
  CBicho& b = *m_pBicho;
  const CCable::TNodo& e = m_pCable->GetNodo(pVentana == m_pCable->GetVentanaInicio() ? 0 : m_pCable->GetNumNodos() - 1);
  const float dx = b.m_Pos.vPos.x - e.x, dy = b.m_Pos.vPos.y - e.y;
  if (dx * dx + dy * dy > 4.0f)
    GLOG("WAR: Cuidadin!! El bicho '%s' estaba un poco lejos para saltar por la ventana especificada...\n", b.m_szToken);
  m_pVentana = pVentana;
  m_bHastaObjeto = 0;
  m_pCable->Descuelga(&b);
  m_pCable = nullptr;
  EntraSaltoVentana(STIN_SALTANDO_VENTANA_DESDE_CABLE);
  m_iTicksEstado = 1;
  m_eEstadoOrden = EJECUTANDO;
}

// ---- The ticks ----

// The exit spot: the window's own place and angle.
void MotorPeaton::ColocaEnSalida() {
  const CBicho& w = *m_pVentana;
  ColocaVentana(w.m_Pos.vPos, w.m_Pos.pSector, w.m_aAngulo);
}

void MotorPeaton::TickSaltandoVentana() {
  if (!CuentaAtras()) return;
  const TInfoVentana* v = InfoVentanaDe(m_pVentana);
  if (!v) return FallaOrden();
  SetUltimaPuertaPasada(m_pBicho, m_pVentana);
  if (m_bHastaObjeto) {
    EntraSaltoVentana(STIN_SALTANDO_VENTANA_CANALON);
    PonSecuenciaLibre(SEC_SALTO_VENTANA_T2, -1);
    ColocaVentana(v->m_vPosCanalon, v->m_pSectorCanalon ? v->m_pSectorCanalon : m_pBicho->m_Pos.pSector,
                  m_pVentana->m_aAngulo);
    return;
  }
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
  SetUltimaPuertaPasada(m_pBicho, m_pVentana);
}

void MotorPeaton::TickColandoseVentanaT2() {
  if (!CuentaAtras()) return;
  m_ptActual.vPos = m_pBicho->m_Pos.vPos;
  m_ptActual.pSector = m_pBicho->m_Pos.pSector;
  AterrizaVentana(true);
}

// Take-off: from the exit spot, 20 lower, facing the landing point.
void MotorPeaton::TickSaltandoVentanaPreImpulsado() {
  if (!CuentaAtras()) return;
  const TInfoVentana* v = InfoVentanaDe(m_pVentana);
  if (!v || !m_pVentana->m_Pos.pSector) return FallaOrden();
  const CBicho& w = *m_pVentana;
  const TVector3 salida{w.m_Pos.vPos.x, w.m_Pos.vPos.y, w.m_Pos.vPos.z - 20.0f};
  ColocaVentana(salida, w.m_Pos.pSector, peaton::Rumbo(w.m_Pos.vPos, v->m_vAterrizaje));
  SetUltimaPuertaPasada(m_pBicho, m_pVentana);
  SetEstadoInterno(STIN_SALTANDO_VENTANA_IMPULSADO);
  m_eModoIninterrumpible = MI_SALTANDO_TRANSFER;
  PonSecuenciaLibre(SEC_SALTA_VENTANA_IMPULSO, -1);
  const float dx = v->m_vAterrizaje.x - salida.x, dy = v->m_vAterrizaje.y - salida.y;
  m_fVelSalto = (std::sqrt(dx * dx + dy * dy) - 38.5f) / (float(m_iTicksEstado) + 3.0f - 0.3f);
  m_bSaltoRapido = m_fVelSalto > 0.2f ? 1 : 0;
  m_fProgresoSalto = 0.0f;
  m_fVelZ = -2.0f;
}

// The flight: forward at the jump's speed, dropping, never below the landing point's height less
// 5; down once the progress has caught up with the timer.
void MotorPeaton::TickSaltandoVentanaImpulsado() {
  CBicho& b = *m_pBicho;
  const TInfoVentana* v = InfoVentanaDe(m_pVentana);
  if (!v) return FallaOrden();
  m_fProgresoSalto += m_bSaltoRapido && m_fProgresoSalto < 0.3f ? 0.1f : 0.7f;
  const TVector2 h = det::heading_vector(b.m_aAngulo);
  const TVector3& p = b.m_Pos.vPos;
  m_ptActual.vPos = {p.x + m_fVelSalto * h.x, p.y + m_fVelSalto * h.y,
                     std::max(p.z + m_fVelZ, v->m_vAterrizaje.z - 5.0f)};
  CSector* s = b.m_Pos.pSector;
  CSector* pNuevo = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y,
                                                                    m_ptActual.vPos.z, s)
                                    : nullptr;
  m_ptActual.pSector = pNuevo ? pNuevo : s;
  m_fVelZ -= 0.17f;
  if (m_ptActual.pSector) ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  if (float(m_iTicksEstado) > m_fProgresoSalto) return;
  m_ptActual.vPos.x = v->m_vAterrizaje.x;
  m_ptActual.vPos.y = v->m_vAterrizaje.y;
  m_ptActual.pSector = v->m_pSectorAterrizaje;
  AterrizaVentana(false, true);
}

// Onto the drainpipe: at the hanging height of the point of its line nearest the unit.
void MotorPeaton::TickSaltandoVentanaCanalon() {
  if (!CuentaAtras()) return;
  CBicho& b = *m_pBicho;
  if (!CableUsable()) return FallaOrden();
  const CCable::TNodo &a = m_pCable->GetNodo(0), &z = m_pCable->GetNodo(m_pCable->GetNumNodos() - 1);
  const float dx = z.x - a.x, dy = z.y - a.y, dd = dx * dx + dy * dy;
  const TVector3& p = b.m_Pos.vPos;
  const float t = dd > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / dd, 0.0f, 1.0f) : 0.0f;
  m_ptActual.vPos = {a.x + t * dx, a.y + t * dy, 0};
  m_ptActual.vPos.z = AlturaColgado(m_ptActual.vPos);
  CSector* s = b.m_Pos.pSector;
  m_ptActual.pSector = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y,
                                                                       m_ptActual.vPos.z, s)
                                       : s;
  m_ptActual.vVel = {0, 0};
  m_pCable->Cuelga(&b);
  PasaAPasandoCanalonDetenido();
  CumpleOrden();
  if (m_ptActual.pSector) AplicaCandidato();
}

void MotorPeaton::TickSaltandoVentanaPreCable() {
  if (!CuentaAtras()) return;
  if (!m_pVentana) return FallaOrden();
  EntraSaltoVentana(STIN_SALTANDO_VENTANA_CABLE);
  m_peticion.SetQuieto(12);
  m_iTicksEstado = 1;
  ColocaEnSalida();
  SetUltimaPuertaPasada(m_pBicho, m_pVentana);
}

// Onto the cable at its nearer end, facing along it.
void MotorPeaton::TickSaltandoVentanaCable() {
  if (!CuentaAtras()) return;
  CBicho& b = *m_pBicho;
  if (!CableUsable()) return FallaOrden();
  const int32_t iUltimo = m_pCable->GetNumNodos() - 1;
  const CCable::TNodo &a = m_pCable->GetNodo(0), &z = m_pCable->GetNodo(iUltimo);
  const TVector3& p = b.m_Pos.vPos;
  const bool bUltimo = Distancia2Horizontal(p, {z.x, z.y, 0}) < Distancia2Horizontal(p, {a.x, a.y, 0});
  const CCable::TNodo& n = bUltimo ? z : a;
  m_bCableReverse = bUltimo ? 1 : 0;
  m_iAnguloDeseado = bUltimo ? peaton::Rumbo({z.x, z.y, 0}, {a.x, a.y, 0}) : peaton::Rumbo({a.x, a.y, 0}, {z.x, z.y, 0});
  b.m_aAngulo = m_iAnguloDeseado;
  m_ptActual.aAngulo = m_iAnguloDeseado;
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  m_ptActual.vPos = {n.x, n.y, 0};
  m_ptActual.vPos.z = AlturaColgado(m_ptActual.vPos);
  CSector* s = b.m_Pos.pSector;
  m_ptActual.pSector = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, n.x, n.y, m_ptActual.vPos.z, s) : s;
  m_ptActual.vVel = {0, 0};
  m_pCable->Cuelga(&b);
  PasaACableDetenido(STIN_PASANDO_CABLE_DETENIDO, 12);
  CumpleOrden();
  if (m_ptActual.pSector) AplicaCandidato();
}

// In through the window at the cable's end: standing at its exit spot.
void MotorPeaton::TickSaltandoVentanaDesdeCable() {
  if (!CuentaAtras()) return;
  if (!m_pVentana || !m_pVentana->m_Pos.pSector) return FallaOrden();
  ColocaEnSalida();
  SetUltimaPuertaPasada(m_pBicho, m_pVentana);
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_pBicho->m_eEstadoFisico = FST_ANDANDO;
  PasaAPuntoAlcanzado();
  CumpleOrden();
  PonPoseQuieto();
}

// Landing: on the floor when it is within 3 below, else a fall. The impulsed jump lands playing
// its landing and falls at its own vertical speed.
void MotorPeaton::AterrizaVentana(bool bComprueba, bool bImpulso) {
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
    if (bImpulso)
      PonSecuenciaLibre(SEC_SALTO_BARANDA_T4, 0);
    else
      PonPoseQuieto();
  } else {
    if (!bImpulso) m_fVelZ = -1.0f;
    PonSecuenciaLibre(SEC_SALTO_BARANDA_T3, 0);
    PasaACayendo();
  }
  if (s) ColocaEn(m_ptActual.vPos, s);
}
