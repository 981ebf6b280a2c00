/*
 * Lets units take the driver's and gunner's seats inside a vehicle and leave through its hatch.
 * Both seats share one base, which finds the vehicle by name, waits for its published record,
 * answers requests, and turns, animates and teleports the unit into place; the derived seats add
 * hooks for sitting, rising and each occupied tick. The driver's seat turns orders and keys into
 * motor commands and engine states, while the gunner's aims the turret and fires once it stops.
 * The seats work on the vehicle through that record, so they take nobody before it is bound.
 */
#include "Juego/Comportamientos/AsientosInterior.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

using EVA = GestorEstadosVehiculo;

// Relies on the moving states standing next to each other in the enumeration, from slowest to
// fastest.
bool EnMarchaAsiento(int32_t e) { return e >= EVA::ST_MOVIENDOSE && e <= EVA::ST_MOVIENDOSE_SUPER_RAPIDO; }

// The order a turn towards another unit gave has ended (a unit without motor is turned at once).
bool GiroTerminado(const CBicho& b, bool* pbFallo) {
  const int32_t e = b.m_pMotor ? b.m_pMotor->GetEstadoOrden() : Motor::CUMPLIDO;
  *pbFallo = e == Motor::FALLADO;
  // A failed turn is finished too, and pbFallo tells the two apart. Waiting for success alone
  // would leave a blocked unit turning for ever.
  return e == Motor::CUMPLIDO || e == Motor::FALLADO;
}

void EncaraA(CBicho& b, const CBicho& otro) {
  // The angle runs from b towards the other unit. Without a motor nothing is done, and
  // GiroTerminado reports the turn as complete.
  if (b.m_pMotor)
    b.m_pMotor->Gira(det::angle_from_atan2(double(otro.m_Pos.vPos.y) - b.m_Pos.vPos.y,
                                           double(otro.m_Pos.vPos.x) - b.m_Pos.vPos.x));
}

CBicho* BichoPorNombre(const char* sz) {
  // An empty name gives null without a search.
  return g_pMundo && sz[0] ? static_cast<CBicho*>(g_pMundo->GetBicho(sz)) : nullptr;
}

// A unit taken out of the collision list for a seat goes back into it when it leaves.
void VuelveAChocables(CBicho* b, uint8_t& bEnChocables) {
  // The mark says that the seat took the unit out of the list, so a unit that was not in it before
  // is not put there now. The list flag is tested to avoid a second entry, and clearing the mark
  // makes a repeated call harmless.
  if (bEnChocables && b && g_pMundo && !(b->m_uFlagsListas & FL_LISTA_CHOC)) g_pMundo->MeteBichoEnListas(b, FL_LISTA_CHOC);
  bEnChocables = 0;
}

}  // namespace

// ---- Both seats ----

int32_t CAsientoInterior::Init(const CMsb* p) {
  m_pVehiculo = m_pOcupante = nullptr;
  m_pInfo = nullptr;
  m_szVehiculo[0] = 0;
  m_bEncarando = m_bEnChocables = 0;
  m_iCuenta = 0;
  if (const int32_t r = CComportamiento::Init(p); r != 0) {
    // Stays useless if the base fails, and the seat is not marked active here.
    m_eEstado = ST_INUTIL;
    return r;
  }
  if (p) p->GetStringDef(Clave(), m_szVehiculo, int32_t(sizeof m_szVehiculo), "");
  m_bActivo = 1;
  // The vehicle is looked up on the first Run, not here.
  m_eEstado = ST_INICIO;
  return 0;
}

// Repeated each tick until the vehicle has its record. A vehicle that can't be found makes the
// seat useless for good, with one log line instead of one per tick.
void CAsientoInterior::Liga1() {
  m_pVehiculo = BichoPorNombre(m_szVehiculo);
  if (!m_pVehiculo) {
    GLOG(TextoSinVehiculo(), m_pBicho->m_szToken);
    m_eEstado = ST_INUTIL;
    return;
  }
  // The vehicle publishes its record on its first tick: until then the seat waits.
  if (m_pVehiculo->m_eTipoInfoEspecial != INFO_ESPECIAL_INTERIOR_VEHICULO || !m_pVehiculo->m_pInfoEspecial) return;
  // The cast holds because the record type was checked just above.
  m_pInfo = static_cast<TInfoInteriorVehiculo*>(m_pVehiculo->m_pInfoEspecial);
  m_eEstado = ST_NULO;
  // The seat can be used from this point on and not earlier, since its hooks read the record.
  m_pBicho->m_uFlagsUsable |= BitUso();
  PublicaInfoEspecial(m_pBicho, TipoPublicado(), nullptr);
}

void CAsientoInterior::Run() {
  if (!m_pBicho || !m_bActivo) return;
  // These tests are not alternatives: a unit that sits down in the second step already gets its
  // first occupied tick in the third.
  if (m_eEstado == ST_INICIO) Liga1();
  if (m_eEstado == ST_SENTANDO) PasoSentando();
  if (m_eEstado == ST_OCUPADO) RunOcupado();
}

// Two stages: the turn towards the seat, then the count of the sitting sequence. A failed turn is
// logged, but the unit sits down anyway.
void CAsientoInterior::PasoSentando() {
  CBicho* b = m_pOcupante;
  if (!b) return;
  if (m_bEncarando) {
    bool bFallo = false;
    if (!GiroTerminado(*b, &bFallo)) return;
    if (bFallo) GLOG(TextoEncarar(), b->m_szToken, m_pBicho->m_szToken);
    m_iCuenta = 0;
    m_bEncarando = 0;
    // A unit without this sequence sits at once.
    if (!b->Anim_TieneSecuencia(Secuencia())) return Sienta();
    m_iCuenta = b->Anim_GetNumFrames(Secuencia());
    b->Anim_PonSecuencia(Secuencia(), -1.0f, 1.0f);
    return;
  }
  // With 3 frames the count falls on three calls and the unit sits on the fourth. Sienta changes
  // the state, so the count is not looked at again.
  if (m_iCuenta < 1) Sienta();
  --m_iCuenta;
}

// Completes the sitting: the unit is told, moved onto the seat with its angle, scenario and
// sector, and linked to it. The hook comes last, when the state and the link are already in place.
void CAsientoInterior::Sienta() {
  CBicho* b = m_pOcupante;
  b->RecibeMensaje(MSG_YA_ESTAS_SENTADO, 0);
  b->Teleporta(m_pBicho->m_Pos.vPos, m_pBicho->m_aAngulo, m_pBicho->m_iEscenario, m_pBicho->m_Pos.pSector);
  m_eEstado = ST_OCUPADO;
  // An occupied seat is not offered for use; MSG_DEJO_EL_ASIENTO sets the bit again.
  m_pBicho->m_uFlagsUsable &= ~BitUso();
  Enlace(*b) = m_pBicho;
  AlSentar();
}

// Returns true when the message was one of the two seat messages, even if it had no effect, so
// that the derived seats stop there.
bool CAsientoInterior::MensajeAsiento(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_ME_QUIERO_SENTAR) {
    auto* p = reinterpret_cast<TPeticionInterior*>(iParam);
    if (!p) return true;
    // The answer is written into the sender's request: 1 refuses, 0 accepts. The occupant is set
    // as soon as a request is accepted, so a second unit is refused while the first is still
    // sitting down.
    if (m_pOcupante || m_eEstado == ST_INICIO || m_eEstado == ST_INUTIL || !p->pBicho) {
      p->iResultado = 1;
      return true;
    }
    p->iResultado = 0;
    CBicho* b = m_pOcupante = p->pBicho;
    m_eEstado = ST_SENTANDO;
    // Remembers whether the unit was in the collision list, because VuelveAChocables must restore
    // exactly that.
    m_bEnChocables = (b->m_uFlagsListas & FL_LISTA_CHOC) ? 1 : 0;
    if (m_bEnChocables && g_pMundo) g_pMundo->SacaBichoDeListas(b, FL_LISTA_CHOC);
    m_bEncarando = 1;
    EncaraA(*b, *m_pBicho);
    return true;
  }
  if (iMensaje != MSG_DEJO_EL_ASIENTO) return false;
  if (!m_pOcupante) return true;
  // The vehicle stops when either seat is left, the gunner's included.
  if (m_pVehiculo && m_pVehiculo->m_pMotor) m_pVehiculo->m_pMotor->Para();
  AlLevantar();
  m_pBicho->m_uFlagsUsable |= BitUso();
  // The link, the list and the hook need the occupant, so the pointer is cleared after them.
  Enlace(*m_pOcupante) = nullptr;
  VuelveAChocables(m_pOcupante, m_bEnChocables);
  m_pOcupante = nullptr;
  m_eEstado = ST_NULO;
  return true;
}

// The record pointer is not saved; it is taken again from the restored vehicle.
void CAsientoInterior::PostCarga() {
  if (m_pVehiculo && m_pVehiculo->m_eTipoInfoEspecial == INFO_ESPECIAL_INTERIOR_VEHICULO)
    m_pInfo = static_cast<TInfoInteriorVehiculo*>(m_pVehiculo->m_pInfoEspecial);
}

void CAsientoInterior::PanelEstado(DebugTraceList* pTraza, const char* szTitulo, const char* const* aszEstados) {
  if (!pTraza) return;
  char sz[96];
  // The table is indexed by the state, so it needs an entry for each value up to ST_OCUPADO.
  // Values outside that range print as unknown.
  std::snprintf(sz, sizeof sz, "%s: %s %s", "Estado",
                m_eEstado >= 0 && m_eEstado <= ST_OCUPADO ? aszEstados[m_eEstado] : "DESCONOCIDO", "");
  pTraza->AddEntry("COMPORTAMIENTO: ", szTitulo, sz);
}

bool CAsientoInterior::GrabaCargaComun(bool bGraba, CStreamGrabacarga* s) {
  const int32_t g = bGraba ? 1 : 0;
  // Loading starts from an empty, useless seat, so a read that breaks off leaves no pointers from
  // before.
  if (!bGraba) {
    m_pVehiculo = m_pOcupante = nullptr;
    m_pInfo = nullptr;
    m_eEstado = ST_INUTIL;
  }
  if (GrabaCargaBicho(g, &m_pVehiculo, s) != 0 || GrabaCargaBicho(g, &m_pOcupante, s) != 0) return false;
  CCampoGrabacarga c(bGraba, s);
  c.Bytes(m_szVehiculo, int32_t(sizeof m_szVehiculo));
  c.I32(m_eEstado), c.Byte(m_bEncarando), c.Byte(m_bEnChocables), c.I32(m_iCuenta);
  // A loaded name may lack its terminator, so one is forced.
  m_szVehiculo[sizeof m_szVehiculo - 1] = 0;
  // When loading, a state out of range counts as a failure, because it would later be used as an
  // index and in the tick.
  return c.Bien() && (bGraba || (m_eEstado >= ST_NULO && m_eEstado <= ST_OCUPADO));
}

// ---- The driver's seat ----

const char* ComporAsientoConductor::TextoSinVehiculo() const {
  return "ERR: El asiento de conductor %s no pertenece a ning\xfan veh\xed""culo.\n";
}
const char* ComporAsientoConductor::TextoEncarar() const {
  return "ERR: El bicho %s ha fallado al encararse al asiento conductor %s.\n";
}
uint32_t ComporAsientoConductor::BitUso() const { return FU_ASIENTO_CONDUCTOR; }
int32_t ComporAsientoConductor::TipoPublicado() const { return INFO_ESPECIAL_ASIENTO_CONDUCTOR; }
int32_t ComporAsientoConductor::Secuencia() const { return SEC_SENTAR_EN_CONDUCTOR; }
// Returned by reference, so that the base can both set and clear the link. The gunner's seat uses
// another field.
CBicho*& ComporAsientoConductor::Enlace(CBicho& b) const { return b.m_pBichoAux4; }

void ComporAsientoConductor::AlSentar() {
  // The speeds are copied when the driver sits down, and driving by order or by keys uses these
  // copies.
  if (m_pInfo) m_fVelNormal = m_pInfo->fVelNormal, m_fVelRapida = m_pInfo->fVelRapida, m_aVelGiro = m_pInfo->aVelGiro;
  if (GestorEstadosVehiculo* e = Estados()) e->SetEstado(EVA::ST_ARRANCANDO);
}

void ComporAsientoConductor::AlLevantar() {
  if (GestorEstadosVehiculo* e = Estados()) e->SetEstado(EVA::ST_APAGANDO);
}

void ComporAsientoConductor::RunOcupado() {
  GestorEstadosVehiculo* e = Estados();
  if (!e || !m_pVehiculo || !m_pVehiculo->m_pMotor || e->GetEstado() != EVA::ST_MOVIENDOSE_RAPIDO) return;
  const int32_t o = m_pVehiculo->m_pMotor->GetEstadoOrden();
  // A fast drive falls back to idling when the motor order ends, whether it arrived or failed.
  // Other states are left alone here.
  if (o == Motor::CUMPLIDO || o == Motor::FALLADO) e->SetEstado(EVA::ST_RALENTI);
}

void ComporAsientoConductor::Conduce(const TDestinoPiloto& d) {
  // The running flag picks the speed, the motor's mode and the engine state together, so they stay
  // in step.
  if (m_pVehiculo && m_pVehiculo->m_pMotor)
    m_pVehiculo->m_pMotor->GotoVelocidad(d.vDestino, d.bCorriendo ? m_fVelRapida : m_fVelNormal, d.bCorriendo ? 1 : 0);
  if (GestorEstadosVehiculo* e = Estados()) e->SetEstado(d.bCorriendo ? EVA::ST_MOVIENDOSE_RAPIDO : EVA::ST_MOVIENDOSE);
}

void ComporAsientoConductor::Teclas(const uint8_t* k) {
  if (k[4]) return;  // the turret modifier belongs to the gunner
  // The low four bits are the movement keys, and 0x40 marks the fast one. With k[0] and k[5] down
  // the word is 0x44; its low part is 4, so the vehicle moves fast. With k[5] alone it is 0x40,
  // the low part is 0 and the engine idles. The array must hold at least six entries.
  const uint8_t w = uint8_t((k[2] ? 0x1 : 0) | (k[3] ? 0x2 : 0) | (k[0] ? 0x4 : 0) | (k[1] ? 0x8 : 0) | (k[5] ? 0x40 : 0));
  if (GestorEstadosVehiculo* e = Estados()) {
    if (w & 0xF)
      e->SetEstado(k[5] ? EVA::ST_MOVIENDOSE_RAPIDO : EVA::ST_MOVIENDOSE);
    else if (e->GetEstado() != EVA::ST_ARRANCANDO)
      e->SetEstado(EVA::ST_RALENTI);
  }
  if (m_pVehiculo && m_pVehiculo->m_pMotor) m_pVehiculo->m_pMotor->AplicaTeclasControl(w);
}

void ComporAsientoConductor::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // The base has first call on each message; what it consumes is not seen below.
  if (!m_pBicho || MensajeAsiento(iMensaje, iParam)) return;
  if (m_eEstado == ST_INICIO || m_eEstado == ST_INUTIL) return;
  Motor* m = m_pVehiculo ? m_pVehiculo->m_pMotor : nullptr;
  switch (iMensaje) {
    case MSG_PILOTO_GOTO:
      if (iParam) Conduce(*reinterpret_cast<const TDestinoPiloto*>(iParam));
      break;
    case MSG_PILOTO_PARA:
      // A stop is obeyed only in a moving state, so it can't disturb an engine that is starting or
      // shutting down.
      if (GestorEstadosVehiculo* e = Estados(); e && EnMarchaAsiento(e->GetEstado())) {
        if (m) m->Para();
        e->SetEstado(EVA::ST_RALENTI);
      }
      break;
    case MSG_PILOTO_BEG_CONTROL:
      m_bControlTeclas = 1;
      if (m) m->EmpiezaControlPorTeclado(m_aVelGiro, m_fVelNormal, m_fVelRapida, 0.0f, 0);
      break;
    case MSG_PILOTO_INFO_CONTROL:
      if (iParam) Teclas(reinterpret_cast<const uint8_t*>(iParam));
      break;
    case MSG_PILOTO_END_CONTROL:
      m_bControlTeclas = 0;
      if (m) m->TerminaControlPorTeclado();
      break;
    default: break;
  }
}

void ComporAsientoConductor::DebugInfo(DebugTraceList* pTraza) {
  static const char* const kEstados[] = {"ST_NULO", "ST_INICIO", "ST_INUTIL", "ST_SENTANDO_OCUPANTE", "DESCONOCIDO"};
  PanelEstado(pTraza, "Asiento Conductor", kEstados);
}

int32_t ComporAsientoConductor::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba, s);
  // The common part goes first and the seat's own fields after it. The order is the format of the
  // saved game, so reading and writing must keep it. A failure switches the behaviour off instead
  // of leaving it half loaded.
  if (GrabaCargaComun(bGraba, s)) {
    c.F32(m_fVelNormal), c.F32(m_fVelRapida), c.U32(m_aVelGiro), c.Byte(m_bControlTeclas);
    if (c.Bien()) return 0;
  }
  CComportamiento::Desactiva();
  return 1;
}

// ---- The gunner's seat ----

const char* ComporAsientoArtillero::TextoSinVehiculo() const {
  return "ERR: El asiento de artillero %s no pertenece a ning\xfan veh\xed""culo.\n";
}
const char* ComporAsientoArtillero::TextoEncarar() const {
  return "ERR: El bicho %s ha fallado al encararse al asiento artillero %s.\n";
}
uint32_t ComporAsientoArtillero::BitUso() const { return FU_ASIENTO_ARTILLERO; }
int32_t ComporAsientoArtillero::TipoPublicado() const { return INFO_ESPECIAL_ASIENTO_ARTILLERO; }
int32_t ComporAsientoArtillero::Secuencia() const { return SEC_SENTAR_EN_ARTILLERO; }
CBicho*& ComporAsientoArtillero::Enlace(CBicho& b) const { return b.m_pBichoAux5; }

void ComporAsientoArtillero::Apunta(const TVector3& v) {
  if (m_eEstado != ST_OCUPADO || !m_pVehiculo || !m_pInfo || !m_pInfo->pTorreta) return;
  GestorGiros& t = *m_pInfo->pTorreta;
  // The old sense of rotation is kept to see whether the new aim reverses it.
  const uint8_t bAntes = t.m_bSentido;
  // The turret angle is relative to the hull: with the target bearing 90 degrees and the hull at
  // 30, the turret is sent to 60.
  t.GiraA(det::angle_from_atan2(double(v.y) - m_pVehiculo->m_Pos.vPos.y, double(v.x) - m_pVehiculo->m_Pos.vPos.x) -
              m_pVehiculo->m_aAngulo,
          true);
  m_vPunto = v;
  // The shot waits for the turret; RunOcupado fires it. A new aim before that replaces the point,
  // so one shot comes out, at the latest one.
  m_bPendiente = 1;
  GestorEstadosVehiculo* e = m_pInfo->pEstados;
  if (!e) return;
  if (!e->TieneExtra(EVA::STX_GIRATORRETA)) {
    // The turret extra is started once and left running while the sense stays the same. A reversal
    // switches it off and on again, so that it starts afresh.
    e->ActivaExtra(EVA::STX_GIRATORRETA);
  } else if (bAntes != t.m_bSentido) {
    e->DesactivaExtra(EVA::STX_GIRATORRETA);
    e->ActivaExtra(EVA::STX_GIRATORRETA);
  }
}

void ComporAsientoArtillero::RunOcupado() {
  // Nothing happens until the turret has come to rest with a shot pending.
  if (!m_bPendiente || !m_pInfo || !m_pInfo->pTorreta || m_pInfo->pTorreta->m_eEstado != GestorGiros::ST_PARADO) return;
  CGestorAnimTanque* a = m_pInfo->pAnimacion;
  // A request while the cannon still fires is dropped.
  if (m_pVehiculo && !(a && a->Disparando())) {
    DisparaTanquePos(m_pVehiculo, m_vPunto, 0, 1);
    CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(m_pVehiculo->m_iEscenario) : nullptr;
    if (a) a->Dispara(m_vPunto, pMapa ? pMapa->GetSector2D(m_vPunto.x, m_vPunto.y) : nullptr);
  }
  // The request is closed in either case, fired or dropped, so a dropped one is not tried again on
  // the next tick.
  if (m_pInfo->pEstados) m_pInfo->pEstados->DesactivaExtra(EVA::STX_GIRATORRETA);
  m_bPendiente = 0;
}

void ComporAsientoArtillero::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // Both gunner orders carry a pointer, so a zero parameter is turned away once for the two.
  if (!m_pBicho || MensajeAsiento(iMensaje, iParam) || !iParam) return;
  // The unit's position is taken now; the aim does not follow it if it moves on.
  if (iMensaje == MSG_PILOTO_DISPARA_BICHO) Apunta(reinterpret_cast<const CBicho*>(iParam)->m_Pos.vPos);
  // The senders pass a position with its sector; only the point is read.
  if (iMensaje == MSG_PILOTO_DISPARA_PUNTO) Apunta(*reinterpret_cast<const TVector3*>(iParam));
}

void ComporAsientoArtillero::DebugInfo(DebugTraceList* pTraza) {
  static const char* const kEstados[] = {"ST_NULO", "ST_INICIO", "ST_INUTIL", "DESCONOCIDO", "ST_PREPARADO"};
  PanelEstado(pTraza, "Asiento Artillero", kEstados);
}

int32_t ComporAsientoArtillero::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba, s);
  if (GrabaCargaComun(bGraba, s)) {
    // Same scheme as the driver's seat: common part first, then these fields in a fixed order.
    c.I32(m_iSinUso), c.Byte(m_bPendiente), c.Vector(m_vPunto);
    if (c.Bien()) return 0;
  }
  CComportamiento::Desactiva();
  return 1;
}

// ---- The hatch ----

int32_t ComporEscotilla::Init(const CMsb* p) {
  m_pVehiculo = m_pSaliendo = nullptr;
  m_Tapa = TTapaInterior();
  m_szVehiculo[0] = 0;
  m_iCuenta = 0;
  m_eEstado = ST_BUSCANDO;
  if (const int32_t r = CComportamiento::Init(p); r != 0) return r;
  if (p) p->GetStringDef("VEHICULO_DUENO", m_szVehiculo, int32_t(sizeof m_szVehiculo), "");
  // Without an owner the hatch stays active but useless, so Sal refuses each request.
  if (!m_szVehiculo[0]) {
    GLOG("ERR: Hay una escotilla que no pertenece a ning\xfan vehiculo.\n");
    m_eEstado = ST_INUTIL;
  }
  m_bActivo = 1;
  return 0;
}

int32_t ComporEscotilla::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !m_pBicho) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_ESCOTILLA, nullptr);
  // The hatch is offered for use before its vehicle has been looked up; Sal refuses until it is
  // ready.
  m_pBicho->m_uFlagsUsable |= FU_ESCOTILLA;
  return 0;
}

void ComporEscotilla::Run() {
  if (!m_pBicho || !m_bActivo) return;
  // One search is made. A vehicle that is not found leaves the hatch useless from then on.
  if (m_eEstado == ST_BUSCANDO) {
    m_pVehiculo = BichoPorNombre(m_szVehiculo);
    if (m_pVehiculo) {
      m_eEstado = ST_LISTA;
    } else {
      GLOG("ERR: No se ha encontrado el vehiculo %s para la Escotilla %s.\n", m_szVehiculo, m_pBicho->m_szToken);
      m_eEstado = ST_INUTIL;
    }
  }
  if (m_eEstado == ST_SALIENDO && m_pSaliendo) {
    // The exit is over when the count reaches zero. With no exit sequence it starts at zero, and
    // the unit is out on the next Run.
    if (m_iCuenta <= 0) {
      m_Tapa.Para(m_pVehiculo);
      m_pSaliendo->Anim_Para();
      // Out of the vehicle the unit collides again.
      if (g_pMundo && !(m_pSaliendo->m_uFlagsListas & FL_LISTA_CHOC))
        g_pMundo->MeteBichoEnListas(m_pSaliendo, FL_LISTA_CHOC);
      // The hatch is freed before the message goes out, so that the unit's answer finds it ready
      // and without an occupant.
      CBicho* b = m_pSaliendo;
      m_pSaliendo = nullptr;
      m_eEstado = ST_LISTA;
      b->RecibeMensaje(MSG_YA_HAS_SALIDO_POR_ESCOTILLA, 0);
    }
    --m_iCuenta;
  }
  // Outside the exit branch, so the lid goes on moving for as long as it is active, whatever the
  // hatch's state.
  if (m_Tapa.bActiva) m_Tapa.Paso(m_pVehiculo);
}

void ComporEscotilla::Sal(TPeticionInterior* p) {
  // Refused until proved otherwise: each early return below leaves this 1 for the sender.
  p->iResultado = 1;
  if (m_eEstado != ST_LISTA || !p->pBicho || !m_pVehiculo) return;
  CBicho& v = *m_pVehiculo;
  CBicho* b = p->pBicho;
  TVector3 o{0, 0, 0};
  // The exit is the vehicle's first handling point, given in the vehicle's own axes. Without one
  // the unit comes out at the vehicle's centre.
  if (v.m_pPuntoManejo && !v.m_pPuntoManejo->m_Puntos.empty()) o = v.m_pPuntoManejo->m_Puntos[0].vPos;
  float c, s;
  det::cos_sin_float(v.m_aAngulo, c, s);
  // The offset is turned by the hull's angle and added to its position. With the hull at 90
  // degrees an offset of (10,0,2) puts the unit 10 further along y and 2 higher.
  const TVector3 e{v.m_Pos.vPos.x + c * o.x - s * o.y, v.m_Pos.vPos.y + s * o.x + c * o.y, v.m_Pos.vPos.z + o.z};
  // The unit comes out facing the vehicle, as the angle runs from the exit to its centre.
  const uint32_t a = det::angle_from_atan2(double(v.m_Pos.vPos.y) - e.y, double(v.m_Pos.vPos.x) - e.x);
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(v.m_iEscenario) : nullptr;
  CSector* pSector = pMapa ? pMapa->GetSector2D(e.x, e.y) : nullptr;
  // A unit that cannot be put out leaves the hatch ready for the next request.
  if (!b->Teleporta(e, a, v.m_iEscenario, pSector)) return;
  p->iResultado = 0;
  m_pSaliendo = b;
  m_eEstado = ST_SALIENDO;
  CentraVisorSiSeleccionado(b);
  // Stays zero for a unit without the sequence, and the lid is then not started either.
  m_iCuenta = 0;
  if (b->Anim_TieneSecuencia(SEC_SALIR_DE_TANKE)) {
    m_iCuenta = b->Anim_GetNumFrames(SEC_SALIR_DE_TANKE);
    b->Anim_PonSecuencia(SEC_SALIR_DE_TANKE, -1.0f, 1.0f);
    m_Tapa.Inicia(*b, SEC_SALIR_DE_TANKE);
  }
}

void ComporEscotilla::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_QUIERO_SALIR_POR_ESCOTILLA && iParam && m_pBicho)
    Sal(reinterpret_cast<TPeticionInterior*>(iParam));
}

int32_t ComporEscotilla::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  if (!m_bActivo) return 0;
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, s);
  c.Bytes(m_szVehiculo, int32_t(sizeof m_szVehiculo));
  m_szVehiculo[sizeof m_szVehiculo - 1] = 0;
  bool bBien = c.Bien() && GrabaCargaBicho(g, &m_pVehiculo, s) == 0 && GrabaCargaBicho(g, &m_pSaliendo, s) == 0;
  // The lid's fields are saved one by one, so an exit cut by a save can go on after loading. The
  // order is the format.
  if (bBien) {
    c.I32(m_eEstado), c.I32(m_iCuenta), c.Byte(m_Tapa.bActiva), c.F32(m_Tapa.fValor), c.I32(m_Tapa.iContador);
    for (int32_t& m : m_Tapa.aMarcas) c.I32(m);
    c.F32(m_Tapa.fPasoAbrir), c.F32(m_Tapa.fPasoCerrar);
    // On loading, a state outside the ready to leaving range fails the whole read, and the hatch
    // is switched off.
    bBien = c.Bien() && (bGraba || (m_eEstado >= ST_LISTA && m_eEstado <= ST_SALIENDO));
  }
  if (bBien) return 0;
  CComportamiento::Desactiva();
  return 1;
}
