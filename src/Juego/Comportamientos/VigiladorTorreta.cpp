/*
 * Turns a driver's aiming requests into turn messages for its vehicle's turret and follows the
 * turret until it stops. The Gira, Apunta and Restaura calls reduce their target to an angle
 * relative to the hull and pass it to Ordena, which sends the message and marks the order busy.
 * Run, called while the order lasts, reads the published turret manager and closes the order once
 * that manager is stopped. Init clears both unit links, so Liga has to come after it.
 */
#include "Juego/Comportamientos/VigiladorTorreta.h"

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

const TInfoVehiculo* InfoVehiculoDe(const CBicho* pVehiculo) {
  // The kind tag is tested first because static_cast checks nothing: another kind's record would
  // be read as a vehicle's.
  if (!pVehiculo || pVehiculo->m_eTipoInfoEspecial != INFO_ESPECIAL_VEHICULO || !pVehiculo->m_pInfoEspecial)
    return nullptr;
  return static_cast<const TInfoVehiculo*>(pVehiculo->m_pInfoEspecial);
}

bool VehiculoDisparando(const CBicho* pVehiculo) {
  const TInfoVehiculo* p = InfoVehiculoDe(pVehiculo);
  return p && p->GetFlag();
}

void CVigiladorTorreta::Init() {
  m_iOcupado = 0;
  m_eEstado = 0;
  m_eOrden = OR_NINGUNA;
  m_pVehiculo = m_pVigilante = nullptr;
  m_bRecordado = 0;
  m_aRecordado = 0;
  m_bCabeza = 1;
  m_bInicializado = 1;
}

void CVigiladorTorreta::Liga(CBicho* pVehiculo, CBicho* pVigilante) {
  m_pVehiculo = pVehiculo;
  m_pVigilante = pVigilante;
}

void CVigiladorTorreta::Desliga() { m_pVehiculo = m_pVigilante = nullptr; }

const GestorGiros* CVigiladorTorreta::Torreta() const {
  const TInfoVehiculo* p = InfoVehiculoDe(m_pVehiculo);
  return p ? static_cast<const GestorGiros*>(p->GetDatos()) : nullptr;
}

uint32_t CVigiladorTorreta::AnguloTorreta() const {
  const GestorGiros* t = Torreta();
  return t ? t->m_aAngulo : 0;
}

// The order becomes busy even without a vehicle; the next Run then finds no turret manager and
// closes it as ST_CUMPLIDO. The message carries the address of a local record, which is gone once
// Ordena returns.
void CVigiladorTorreta::Ordena(uint32_t aRelativo, int32_t eOrden, bool bCabeza) {
  struct {
    uint32_t aAngulo;
    float fVelocidad;
  } giro{aRelativo, VELOCIDAD_GIRO};
  if (m_pVehiculo) m_pVehiculo->RecibeMensaje(MSG_PILOTO_GIRA_TORRETA, reinterpret_cast<intptr_t>(&giro));
  m_iOcupado = 1;
  m_eEstado = ST_EJECUTANDO;
  m_eOrden = eOrden;
  m_bCabeza = bCabeza ? 1 : 0;
}

uint32_t CVigiladorTorreta::RelativoAPunto(const TVector3& v) const {
  if (!m_pVehiculo) return 0;
  const TVector3& p = m_pVehiculo->m_Pos.vPos;
  // Unsigned subtraction wraps at the full turn, so no range fixing is needed: a bearing of
  // 0x10000000 with the hull at 0xF0000000 gives 0x20000000, 45 degrees across zero.
  return det::angle_from_atan2(double(v.y) - double(p.y), double(v.x) - double(p.x)) - m_pVehiculo->m_aAngulo;
}

void CVigiladorTorreta::GiraLocal(uint32_t aAngulo, bool bCabeza) { Ordena(aAngulo, OR_ANGULO, bCabeza); }

void CVigiladorTorreta::GiraMundo(uint32_t aAngulo, bool bCabeza) {
  Ordena(aAngulo - (m_pVehiculo ? m_pVehiculo->m_aAngulo : 0u), OR_ANGULO, bCabeza);
}

void CVigiladorTorreta::ApuntaAPunto(const TVector3& vPunto, bool bCabeza) {
  Ordena(RelativoAPunto(vPunto), OR_PUNTO, bCabeza);
}

void CVigiladorTorreta::ApuntaABicho(const CBicho* pBicho, bool bCabeza) {
  // The position is read once, when the order is given, and Run does not renew it, so following a
  // moving unit takes repeated calls. A null unit orders angle 0, straight along the hull.
  Ordena(pBicho ? RelativoAPunto(pBicho->m_Pos.vPos) : 0u, OR_BICHO, bCabeza);
}

void CVigiladorTorreta::RecuerdaAngulo() {
  m_aRecordado = AnguloTorreta();
  m_bRecordado = 1;
}

// Goes back to the angle RecuerdaAngulo stored, or to Init's 0, and keeps the head-follow choice
// of the last order.
void CVigiladorTorreta::RestauraAngulo() { Ordena(m_aRecordado, OR_RECORDADO, m_bCabeza != 0); }

void CVigiladorTorreta::Run() {
  if (!m_iOcupado) return;
  // The sight is updated before the stop test, so it also receives the angle at which the turret
  // came to rest.
  if (m_bCabeza && m_pVigilante && m_pVigilante->m_pVista) m_pVigilante->m_pVista->SetAnguloCabeza(AnguloTorreta());
  const GestorGiros* t = Torreta();
  if (!t || t->m_eEstado == GestorGiros::ST_PARADO) {
    m_iOcupado = 0;
    m_eEstado = ST_CUMPLIDO;
    m_eOrden = OR_NINGUNA;
  }
}

// A turn cut short also ends as ST_CUMPLIDO, so the status alone does not tell it from a finished
// one.
void CVigiladorTorreta::Para() {
  if (m_iOcupado && m_pVehiculo) m_pVehiculo->RecibeMensaje(MSG_PILOTO_PARA_TORRETA, 0);
  m_iOcupado = 0;
  m_eOrden = OR_NINGUNA;
  m_eEstado = ST_CUMPLIDO;
}

bool CVigiladorTorreta::EstaApuntando(const CBicho* pBicho) const {
  if (!m_pVehiculo || !pBicho) return false;
  const TVector3& p = m_pVehiculo->m_Pos.vPos;
  const TVector3& q = pBicho->m_Pos.vPos;
  const uint32_t aHacia = det::angle_from_atan2(double(q.y) - double(p.y), double(q.x) - double(p.x));
  // The signed cast makes the wrapped difference a short way round: 0x00100000 against 0xFFF00000
  // gives 2097152, well inside the bound, although the raw values lie almost a full turn apart.
  const int32_t iDif = static_cast<int32_t>(m_pVehiculo->m_aAngulo + AnguloTorreta() - aHacia);
  return iDif > -TOLERANCIA_APUNTADO && iDif < TOLERANCIA_APUNTADO;
}

int32_t CVigiladorTorreta::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  // An uninitialised controller takes just this one byte in the stream, so saving and loading must
  // both stop here.
  if (!m_bInicializado) return 0;
  c.I32(m_iOcupado), c.Byte(m_bCabeza), c.I32(m_eEstado), c.I32(m_eOrden);
  bool bBien = c.Bien() && GrabaCargaBicho(g, &m_pVehiculo, pStream) == 0 && GrabaCargaBicho(g, &m_pVigilante, pStream) == 0;
  CCampoGrabacarga d(bGraba, pStream);
  d.U32(m_aRecordado), d.Byte(m_bRecordado);
  bBien = bBien && d.Bien();
  // Status 0 is accepted because Init leaves it so before the first order.
  if (bBien && (m_eEstado < 0 || m_eEstado > ST_EJECUTANDO || m_eOrden < OR_NINGUNA || m_eOrden > OR_RECORDADO)) {
    GLOG("ERR: CVigiladorTorreta: estado %d u orden %d fuera de rango\n", m_eEstado, m_eOrden);
    bBien = false;
  }
  if (!bBien) {
    // Init also drops the unit links that may already have been read, so a failed load leaves no
    // half-filled controller.
    if (!bGraba) Init(), m_bInicializado = 0;
    return 1;
  }
  return 0;
}
