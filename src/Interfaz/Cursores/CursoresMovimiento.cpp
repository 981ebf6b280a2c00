/*
 * Turns clicks in the world view, made with one unit selected, into orders, and picks the pointer
 * graphic that goes with them. A click handler reads the event code, fills a local TOrdenUsuario
 * from the actor's physical state and the pick under the pointer, and passes it to EnviaOrden; the
 * pointer mode instead sends messages to the pointed unit and may move the active view. The
 * cursors keep settings and no click history, so each decision starts afresh from the actor and
 * the pick. The wall, climbing and lift helpers outside the unnamed namespace are shared with
 * other cursors, which keeps their rules the same.
 */
#include "Interfaz/Cursores/CursoresMovimiento.h"

#include <cfloat>

#include "AppWindow/EventoInput.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Bits of the squad member's state word.
constexpr uint32_t EN_MOVIMIENTO = 0x80;
// Four bits tested together: any one of them counts as leaning out, so 0x100 and 0x800 get the
// same answer.
constexpr uint32_t ASOMADO = 0xf00;  // to a window, door, ladder or ladder access
constexpr uint32_t APUNTANDO_POR_VENTANA = 0x1000;
constexpr uint32_t ESCONDIDO = 0x40000;
constexpr uint32_t EN_HOYO = 0x80000;

uint32_t EstadoAliado(const CBicho* p) { return p && p->m_pInfoAliado ? p->m_pInfoAliado->m_uEstado : 0; }

// The states in which the default cursor takes clicks.
bool AndarAtiende(TEstadoFisico e) {
  // A state missing from this list makes the default cursor drop both buttons, not just the left
  // one. A new physical state in which the player may walk has to be added here.
  switch (e) {
    case FST_ANDANDO: case FST_AGACHADO: case FST_PEGADO_PARED: case FST_ARRODILLADO: case FST_TUMBADO:
    case FST_VENTANA_ABAJO: case FST_VENTANA_LATERAL: case FST_PASANDO_CANALON: case FST_PARAPETADO_LATERAL:
    case FST_PARAPETADO_ABAJO: case FST_LLEVANDO_ALGO: case FST_VIGILANDO_VENTANA: return true;
    default: return false;
  }
}

// The order of the tests decides which state a right click ends first when several hold. With
// state word 0x1100 the unit is aiming through a window and leaning at once: the aiming test wins,
// and leaning is considered only when a later click finds 0x1000 clear.
TVerbo VerboClickDerechoAndar(uint32_t uEstado, TEstadoFisico e) {
  if (uEstado & APUNTANDO_POR_VENTANA) return V_DEJA_DE_APUNTAR_POR_TRANSFER;
  if (uEstado & ASOMADO) return V_DEJA_DE_ASOMARTE;
  if (e == FST_PASANDO_CANALON) return V_DEJA_CANALON;
  if (uEstado & ESCONDIDO) return V_SAL_DEL_ESCONDITE;
  if (uEstado & EN_HOYO) return V_SAL_DEL_HOYO;
  if (e == FST_PEGADO_PARED && (uEstado & EN_MOVIMIENTO)) return V_DESPEGATE_DE_PARED;
  return V_DEJA_DE_IR;
}

void ClickIzquierdoAndar(TOrdenUsuario& o, const TInfoPickVisor* pInfo, const CBicho* pActor) {
  const TEstadoFisico e = pActor->m_eEstadoFisico;
  // Hiding takes over the whole click, so this comes before the pick is tested; a hidden unit is
  // not sent to walls or points from here.
  if (EstadoAliado(pActor) & ESCONDIDO) return SalDelEscondite(o, pInfo);
  if (!pInfo || !pInfo->pSector) return;
  auto* pLado = static_cast<CLadoSector*>(pInfo->pLado);
  // Only the walking and wall-pressed states react to a solid side. In the other accepted states,
  // such as crouched, the same click falls through to the plain order to the point.
  if (pLado && pLado->EsSolida() && (e == FST_ANDANDO || e == FST_PEGADO_PARED)) {
    // A walking unit presses itself to the wall. One already pressed slides along it if the
    // clicked side belongs to its present wall, else changes wall; when ParedDe knows no wall,
    // MismaPared is false and the change is chosen.
    o.eVerbo = e == FST_ANDANDO ? V_PEGATE_A_PARED : MismaPared(pLado, ParedDe(pActor)) ? V_VES_SOBRE_PARED : V_CAMBIA_DE_PARED;
    o.u.InfoPared.pPared = pLado;
    o.u.InfoPared.pos.vPos = pInfo->vMundo;
    o.u.InfoPared.pos.pSector = pInfo->pSector;
    return;
  }
  // A pressed unit that clicks away from a solid side gets the verb to leave the wall, with the
  // clicked point as its destination.
  OrdenAPunto(o, e == FST_PEGADO_PARED ? V_DESPEGATE_DE_PARED : V_VETE_A_PUNTO, pInfo);
}


// The cabin of the unit the actor is aboard; null when he is aboard nothing.
const CHabitaculo* CabinaDentro(const CBicho* p) {
  return p && p->m_pHabitaculoDentro ? p->m_pHabitaculoDentro->m_pHabitaculo : nullptr;
}

bool Conduce(const CBicho* p) { return p && p->m_pUsoHabitaculo && p->m_pUsoHabitaculo->m_bConduciendo; }

bool EsClickIzquierdo(int32_t iCodigo) { return iCodigo == EVI_LBUTTONDOWN || iCodigo == EVI_LBUTTONDBLCLK; }

// Every built motor takes vertical orders at any time (a unit without one takes none).
bool AdmiteOrdenVertical(const CBicho* p) { return p && p->m_pMotor; }

bool SectorDeAgua(const CSector* p) { return p && p->EsAguaProfunda(); }

// The swim or the way out of the water toward a point; V_NULO when neither fits.
TVerbo VerboNadarA(const CSector* pSector) {
  // Deep water is tested first, so a sector that is both deep and walkable is swum to, not climbed
  // out on. A null sector fails both tests and gives V_NULO.
  if (SectorDeAgua(pSector)) return V_NADA_A_PUNTO;
  if (pSector && pSector->EsTransitable()) return V_SAL_DEL_AGUA_EN_PUNTO;
  return V_NULO;
}

void ClickIzquierdoNadar(TOrdenUsuario& o, const TInfoPickVisor& info, const CursorLogicoSimple& cursor,
                         const CBicho* pActor) {
  // A boat that can be boarded wins over the water around it, and needs no sector in the pick.
  if (info.pBicho && cursor.EsBichoValido(info.pBicho, pActor)) {
    o.eVerbo = V_MONTA_VEHICULO;
    o.u.bichoValor.pBicho = info.pBicho;
    return;
  }
  if (!info.pSector) return;
  TVector3 vPunto = info.vMundo;
  CSector* pSector = info.pSector;
  // The search for a walkable place runs only when the clicked sector itself gives no verb. On
  // success it has replaced both the point and the sector, so the verb must be worked out again
  // from the new sector below.
  if (VerboNadarA(pSector) == V_NULO && !BuscaPosicionTransitable(info.vMundo, info.pSector, &pSector, &vPunto)) return;
  o.eVerbo = VerboNadarA(pSector);
  if (o.eVerbo == V_NULO) return;
  o.u.pos.vPos = vPunto;
  o.u.pos.pSector = pSector;
}

// Where a window or door leads: the point, scenario and angle beyond it; false for other units
// and for transfers without a record.
bool DestinoTransfer(const IBicho& b, TVector3& vDestino, int32_t& iEscenario, int32_t& iAngulo) {
  // m_eTipoInfoEspecial tells what the untyped record really is; each cast is valid only under its
  // own type test.
  if (!b.m_pInfoEspecial) return false;
  if (b.m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA) {
    const auto& v = *static_cast<const TInfoVentana*>(b.m_pInfoEspecial);
    vDestino = v.m_vDestino, iEscenario = v.m_iEscenarioDestino, iAngulo = v.m_iAnguloDestino;
    return true;
  }
  if (b.m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA) {
    const auto& p = *static_cast<const TInfoPuerta*>(b.m_pInfoEspecial);
    vDestino = p.m_vDestino, iEscenario = p.m_iEscenarioDestino, iAngulo = p.m_iAnguloDestino;
    return true;
  }
  return false;
}

// Angles are 32-bit fractions of a turn in which 0x80000000 is 180 degrees, so 0x40000000 gives 90
// and the result lies from 0 to just under 360.
double GradosDeAngulo(uint32_t a) { return double(a) * 180.0 / 2147483648.0; }

// Shows the scenario beyond a clicked window or door, seen as the player sees the transfer now:
// the destination's angle turned by how the viewer faces the transfer, the inclination kept.
void MuestraMasAllaDeTransfer(const IBicho& b) {
  TVector3 vDestino;
  int32_t iEscenario = -1, iAngulo = 0;
  // A negative scenario means the transfer leads nowhere that can be shown, and the view stays as
  // it is.
  if (!DestinoTransfer(b, vDestino, iEscenario, iAngulo) || iEscenario < 0) return;
  GVentanasVisor* pVisores = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* pActivo = pVisores ? pVisores->GetVisorActivo() : nullptr;
  if (!pActivo) return;
  // Unsigned arithmetic wraps at a full turn, so no normalising is needed. With the transfer at 0
  // and the camera at 0x80000000 the two half turns cancel and the view takes the destination's
  // own angle; a camera turned 0x10000000 further turns the view by as much.
  const uint32_t aAngulo = uint32_t(iAngulo) - (b.m_aAngulo + 0x80000000u) + pActivo->GetAnguloCamara();
  pVisores->SetVistaActivo(vDestino, iEscenario, float(GradosDeAngulo(aAngulo)),
                           float(GradosDeAngulo(pActivo->GetInclinacionCamara())));
}

// The climbing verb pair (up, down) of a physical state, not aboard a cabin.
struct TVerbosEscalada {
  TEstadoFisico eEstado;
  TVerbo eSube, eBaja;
};
// FST_ENHABITACULO has no row because the lift verbs come from the cabin, not from the state.
constexpr TVerbosEscalada kVerbosEscalada[] = {
    {FST_ESCALANDO, V_SUBE_ESCALA, V_BAJA_ESCALA},
    {FST_TREPANDO, V_SUBE_POSTE, V_BAJA_POSTE},
    {FST_ESCALANDO_MURO, V_SUBE_MURO, V_BAJA_MURO},
};

}  // namespace

const CLadoSector* ParedDe(const CBicho* p) {
  // The cast yields null both for a missing motor and for one that is not a walker, so a unit
  // driven by another kind of motor has no wall.
  const auto* pPeaton = p ? dynamic_cast<const MotorPeaton*>(p->m_pMotor) : nullptr;
  return pPeaton ? pPeaton->m_pLadoPared : nullptr;
}

bool MismaPared(const CLadoSector* a, const CLadoSector* b) {
  // Without this test two unknown walls would compare equal.
  if (!a || !b) return false;
  // A negative group means no group: two sides with -1 are not joined by it, while two sides with
  // group 4 are one wall even when they are neither the same side nor twins.
  return a == b || a->m_pGemelo == b || (a->m_nGrupo >= 0 && a->m_nGrupo == b->m_nGrupo);
}

// Screen y grows down.
bool HaciaArriba(const TInfoPickVisor& info, const CBicho& actor, bool& bHayCamara) {
  bHayCamara = info.pCamara != nullptr;
  // A unit drawn at y 300 with the pointer at y 200 goes up, since 300 >= 200; with the pointer at
  // 350 it goes down. Equal heights count as up.
  return bHayCamara && info.pCamara->MundoAPantalla(actor.m_Pos.vPos).y >= info.fCamaraY;
}

TVerbo VerboSubirBajar(const CBicho& actor, bool bArriba) {
  const TEstadoFisico e = actor.m_eEstadoFisico;
  if (e != FST_ESCALANDO && e != FST_ENHABITACULO && e != FST_TREPANDO && e != FST_ESCALANDO_MURO) return V_NULO;
  // Being aboard is settled before the state table is read, so a cabin other than a lift ends here
  // and cannot yield a ladder verb.
  if (actor.m_pHabitaculoDentro) {
    const CHabitaculo* pCabina = CabinaDentro(&actor);
    if (!pCabina || pCabina->m_iTipo != CHabitaculo::ASCENSOR) return V_NULO;
    return bArriba ? V_SUBE_ASCENSOR : V_BAJA_ASCENSOR;
  }
  for (const TVerbosEscalada& f : kVerbosEscalada)
    if (f.eEstado == e) return bArriba ? f.eSube : f.eBaja;
  return V_NULO;
}

bool GraficoAscensor(const CBicho& actor, int32_t& iGrafico) {
  const CHabitaculo* pCabina = CabinaDentro(&actor);
  if (!pCabina || pCabina->m_iTipo != CHabitaculo::ASCENSOR || !actor.m_pHabitaculoDentro->m_pInfoEspecial) return false;
  // The lift's record: byte 0 shows no arrow; else up while byte 2 is clear, down while byte 1 is.
  const auto* pBytes = static_cast<const uint8_t*>(actor.m_pHabitaculoDentro->m_pInfoEspecial);
  // Examples by bytes 0, 1, 2: 0,0,0 gives up; 0,0,1 gives down; 0,1,1 and any record with byte 0
  // set give no arrow. True is still returned with graphic 0, which tells the caller that the lift
  // has answered.
  iGrafico = pBytes[0] ? 0 : !pBytes[2] ? 101 : !pBytes[1] ? 102 : 0;
  return true;
}

int32_t CCursorAndarSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pActor) return 0;
  if (EstadoAliado(pActor) & ESCONDIDO) return 106;
  return pInfo && pInfo->pSector && pInfo->pSector->EsAutoTransfer() ? 58 : 0;
}

void CCursorAndarSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor || !AndarAtiende(pActor->m_eEstadoFisico)) return;
  TOrdenUsuario o;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = VerboClickDerechoAndar(EstadoAliado(pActor), pActor->m_eEstadoFisico);
    // Leaving a hiding place goes through the same call as the left click, with the pick, instead
    // of being sent as a bare verb.
    if (o.eVerbo == V_SAL_DEL_ESCONDITE) SalDelEscondite(o, pEvento->pPick);
  } else if (iCodigo == EVI_LBUTTONDOWN || iCodigo == EVI_LBUTTONDBLCLK) {
    ClickIzquierdoAndar(o, pEvento->pPick, pActor);
    if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
  }
  EnviaOrden(o);
}

void CCursorEspecialSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho*) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  IBicho* pObjetivo = pInfo ? pInfo->pBicho : nullptr;
  // A dummy stands for its owner, but only when no unit was picked. The owner can be null, hence
  // the test after this line.
  if (!pObjetivo && pInfo && pInfo->pDummy) pObjetivo = pInfo->pDummy->GetDueno();
  if (!pObjetivo) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_LBUTTONDOWN) {
    pObjetivo->RecibeMensaje(MSG_ESPECIAL_LEFTCLICK, 0);
    MuestraMasAllaDeTransfer(*pObjetivo);
  }
  if (iCodigo == EVI_RBUTTONUP) pObjetivo->RecibeMensaje(MSG_ESPECIAL_RIGHTCLICK, 0);
}

int32_t CCursorIrSimple::Init() {
  CursorLogicoSimple::Init();
  m_iModo = 1;
  return 0;
}

void CCursorIrSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor || !pEvento->pPick) return;
  TOrdenUsuario o;
  const int32_t iCodigo = CodigoEvento(pEvento);
  // A unit at a post leaves it; stopping is for one that is not.
  if (iCodigo == EVI_RBUTTONUP) o.eVerbo = (pActor->m_uFlagsBicho & FL_APOSTADO) ? V_DESAPOSTATE : V_DEJA_DE_IR;
  if (iCodigo == EVI_LBUTTONDOWN || iCodigo == EVI_LBUTTONDBLCLK) {
    OrdenAPunto(o, V_VETE_A_PUNTO, pEvento->pPick);
    if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
  }
  EnviaOrden(o);
}

int32_t CCursorIrSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  // An uninitialised cursor has no fields of its own in the stream. Writer and reader must both
  // stop here, or the data after it would shift.
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iModo);
  return c.Bien() ? 0 : 1;
}

int32_t CCursorConducirSimple::Init(int32_t iGrafico, int32_t iVerboConducir, int32_t iVerboParar, uint32_t uMascara,
                                   uint8_t bClickDerecho) {
  m_iGrafico = m_iVerboConducir = m_iVerboParar = 0;
  m_uMascara = 0;
  m_bClickDerecho = 0;
  CursorLogicoSimple::Init();
  m_iGrafico = iGrafico, m_iVerboConducir = iVerboConducir, m_iVerboParar = iVerboParar;
  m_uMascara = uMascara, m_bClickDerecho = bClickDerecho;
  return 0;
}

bool CCursorConducirSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  // One shared bit is enough: mask 0x6 accepts a unit with flags 0x4.
  return pBicho && (pBicho->m_uFlagsCursor & m_uMascara) != 0;
}

int32_t CCursorConducirSimple::GetCursorGrafico(const TInfoPickVisor*, const CBicho* pActor) const {
  const CHabitaculo* pCabina = CabinaDentro(pActor);
  // A cabin with the water flag shows its own graphic in place of the one given to Init.
  return pCabina && (pCabina->m_uFlags & CHabitaculo::FH_COND_AGUA) ? 59 : m_iGrafico;
}

void CCursorConducirSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  TOrdenUsuario o;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) o.eVerbo = V_DEJA_DE_CONDUCIR;
  if (EsClickIzquierdo(iCodigo)) {
    OrdenAPunto(o, V_CONDUCE_A_PUNTO, pEvento->pPick);
    if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
  }
  EnviaOrden(o);
}

bool CCursorConducirSimple::SaleConClickDerecho(const CBicho* pActor) const { return m_bClickDerecho || Conduce(pActor); }

int32_t CCursorConducirSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // The same calls save and load, so their order is the stored layout; changing it breaks existing
  // saves.
  c.I32(m_iGrafico);
  c.I32(m_iVerboConducir);
  c.I32(m_iVerboParar);
  c.U32(m_uMascara);
  c.Byte(m_bClickDerecho);
  return c.Bien() ? 0 : 1;
}

int32_t CCursorSubirBajarSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pActor) return 0;
  int32_t iGrafico = 0;
  // The lift answers first, and needs no pick. Its 0 is final too: the pointer's height must not
  // suggest an arrow that the lift's record denies.
  if (GraficoAscensor(*pActor, iGrafico)) return iGrafico;
  if (!pInfo || !pInfo->pSector) return 0;
  bool bHayCamara = false;
  const bool bArriba = HaciaArriba(*pInfo, *pActor, bHayCamara);
  if (!bHayCamara) return 0;
  return bArriba ? 101 : 102;
}

void CCursorSubirBajarSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor || !pEvento->pPick || !AdmiteOrdenVertical(pActor)) return;
  TOrdenUsuario o;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) o.eVerbo = V_PAUSA_ESCALADA;
  if (EsClickIzquierdo(iCodigo)) {
    bool bHayCamara = false;
    const bool bArriba = HaciaArriba(*pEvento->pPick, *pActor, bHayCamara);
    // Without a camera there is no up or down to judge, so the order keeps the verb it was created
    // with.
    if (bHayCamara) o.eVerbo = VerboSubirBajar(*pActor, bArriba);
    if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
  }
  EnviaOrden(o);
}

bool CCursorNadarSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  const CHabitaculo* pCabina = pBicho ? pBicho->m_pHabitaculo : nullptr;
  // The boat's own sector must be aquatic, so a zodiac lying on land cannot be boarded by a
  // swimmer.
  return pCabina && pCabina->m_iTipo == CHabitaculo::ZODIAC && pCabina->CuentaPasajerosAlemanes() == 0 &&
         pBicho->m_Pos.pSector && pBicho->m_Pos.pSector->EsAcuatico();
}

int32_t CCursorNadarSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo) return 0;
  // Uses the test that the click uses for boarding, so the boat graphic appears just where a left
  // click would board.
  if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor)) return 61;
  return SectorDeAgua(pInfo->pSector) ? 24 : 0;
}

void CCursorNadarSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  TOrdenUsuario o;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) o.eVerbo = V_PARA_NADAR;
  if (EsClickIzquierdo(iCodigo) && pEvento->pPick) {
    ClickIzquierdoNadar(o, *pEvento->pPick, *this, pActor);
    if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
  }
  EnviaOrden(o);
}
