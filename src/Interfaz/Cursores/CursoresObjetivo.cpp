/*
 * Chooses, for one selected unit, the pointer graphic over what lies under the mouse and the order
 * that a click there sends. EsBichoValido is the hinge: the graphic query and the click normally
 * both ask it, so the picture foretells the order. A click handler fills a TOrdenUsuario from the
 * event code and the picked unit, sector or wall, and hands it to EnviaOrden. Cursors that differ
 * only in verb, graphics and target test share CCursorObjetivoSimple and ClickObjetivo; the rest
 * have handlers of their own. The cursors hold almost no state beyond their configured numbers,
 * except the blowtorch, whose target test leaves behind the mode that picks its verb.
 */
#include "Interfaz/Cursores/CursoresObjetivo.h"

#include "Base/Distancias.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Interfaz/Cursores/Cursores_local.h"
#include "Interfaz/Cursores/CursoresDisparo.h"
#include "Interfaz/Cursores/CursoresMovimiento.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Utils/CampoGrabacarga.h"

using namespace cursores;

namespace {

// Compared directly with what Distancia2 returns, with no root taken, so a new value must be in
// that same measure.
constexpr float kDistanciaOrdenNino2 = 100000.0f;
constexpr float kDistanciaEspalda = 25.0f;
constexpr float kSinLimite = 1.0e8f;

// A fixture's record read by its bytes (the trap pit's two state bytes follow its first byte).
const uint8_t* BytesRegistro(const IBicho* p) { return p ? static_cast<const uint8_t*>(p->m_pInfoEspecial) : nullptr; }


// A child the member can tell to follow or stay: in his scenario and close.
bool NinoCerca(const IBicho* pBicho, const CBicho* pActor) {
  // The comparison is strict, so a child exactly at the limit is already too far. Positions are
  // measured only once both are known to share a scenario.
  return pBicho && pActor && (Clase(pBicho) & CLASE_NINO) && pBicho->m_iEscenario == pActor->m_iEscenario &&
         Distancia2(pBicho->m_Pos.vPos, pActor->m_Pos.vPos) < kDistanciaOrdenNino2;
}

// The standard target click, with the cursor's verb for the target.
template <class FVerbo>
void ClickObjetivo(const CursorLogicoSimple& c, const TEventoVisor* pEvento, CBicho* pActor, bool bOrdena,
                   FVerbo&& fnVerbo) {
  // fnVerbo turns a valid target into a verb; bOrdena says whether this event counts as an
  // ordering click, which lets a cursor choose its own button events.
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    // Releasing the right button stops the member whatever bOrdena says, because it is tested
    // first.
    o.eVerbo = V_DEJA_DE_IR;
  } else if (bOrdena) {
    // The validity test must run before fnVerbo: the blowtorch's verb depends on the mode that its
    // EsBichoValido has just stored. A missing or invalid target turns the click into a plain walk
    // to the point.
    if (IBicho* b = Apuntado(pInfo); b && c.EsBichoValido(b, pActor))
      OrdenABicho(o, fnVerbo(b), b);
    else
      OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
    Corre(o, iCodigo);
  }
  // Reached also when neither branch applied; the order then goes out just as it was constructed.
  CursorLogicoSimple::EnviaOrden(o);
}

}  // namespace

// ESTANDAR and QUIETO_CON_INFO differ only for a member without Info: the first answers true, the
// second false. With Info, both answer true only while he is not moving.
bool SaleSegun(TSalida eSalida, const CBicho* pActor) {
  switch (eSalida) {
    case TSalida::ESTANDAR: return !Info(pActor) || !SeMueve(pActor);
    case TSalida::QUIETO_CON_INFO: return Info(pActor) && !SeMueve(pActor);
    case TSalida::SIN_MANTENER: return !(Estado(pActor) & EST_MANTIENE_CURSOR);
    default: return true;
  }
}

// ---- the standard target cursors ----

int32_t CCursorObjetivoSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  // Nothing under the pointer counts as an invalid target, so empty ground shows iNoValido.
  const IBicho* b = Apuntado(pInfo);
  return b && EsBichoValido(b, pActor) ? m_Objetivo.iValido : m_Objetivo.iNoValido;
}

// The default choice of ordering events; a cursor that reacts to others overrides it, as the fish
// food one does.
bool CCursorObjetivoSimple::Ordena(int32_t iCodigo) const { return EsPulsacionIzquierda(iCodigo); }

void CCursorObjetivoSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  // Verbo is called through this, so a derived cursor can change the verb per target without a
  // click handler of its own.
  ClickObjetivo(*this, pEvento, pActor, Ordena(CodigoEvento(pEvento)), [this](const IBicho* b) { return Verbo(b); });
}

CCursorBotiquinSimple::CCursorBotiquinSimple()
    : CCursorObjetivoSimple({V_CURA_A_BICHO, 68, 69, TSalida::ESTANDAR, true, true}) {}
// A wounded unit of the member's side; a dead or dying one is past healing.
bool CCursorBotiquinSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (!pBicho || !pActor || (pBicho->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO))) return false;
  // Any life other than the initial one counts as wounded: 60 of 100 is valid, 100 of 100 is not.
  // The member himself is not excluded.
  return pBicho->m_eBando == pActor->m_eBando && pBicho->m_iVida != pBicho->m_iVidaInicial;
}

CCursorTenazasSimple::CCursorTenazasSimple()
    : CCursorObjetivoSimple({V_CORTA_ALAMBRADA, 70, 71, TSalida::QUIETO_CON_INFO, false, false}) {}
// A wire fence not yet cut.
bool CCursorTenazasSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  const TInfoAlambrada* a = InfoAlambradaDe(pBicho);
  return a && !a->bRota;
}

CCursorSiguemeSimple::CCursorSiguemeSimple()
    : CCursorObjetivoSimple({V_MANDA_QUE_TE_SIGA, 76, 77, TSalida::QUIETO_CON_INFO, false, false}) {}
// Following and staying use the same NinoCerca test, so a child who can be told one can be told
// the other; only the verb and the graphics differ.
bool CCursorSiguemeSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  return NinoCerca(pBicho, pActor);
}

CCursorQuedateSimple::CCursorQuedateSimple()
    : CCursorObjetivoSimple({V_MANDA_QUE_ESPERE, 78, 79, TSalida::QUIETO_CON_INFO, false, false}) {}
bool CCursorQuedateSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  return NinoCerca(pBicho, pActor);
}

CCursorRomperCuelloSimple::CCursorRomperCuelloSimple()
    : CCursorObjetivoSimple({V_ROMPE_CUELLO, 97, 98, TSalida::ESTANDAR, false, false}) {}
bool CCursorRomperCuelloSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const { return EsSoldado(pBicho); }

CCursorJeringuillaSimple::CCursorJeringuillaSimple()
    : CCursorObjetivoSimple({V_USA_JERINGUILLA, 99, 100, TSalida::ESTANDAR, true, false}) {}
// A soldier, or a trap pit whose two state bytes are clear.
bool CCursorJeringuillaSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  if (EsSoldado(pBicho)) return true;
  // The record is read by raw offset: bytes 1 and 2 must both be zero, and byte 0 is not looked
  // at. Moving those fields in the pit's record would silently change this test.
  const uint8_t* b = Tipo(pBicho) == INFO_ESPECIAL_TRAMPA_FOSO ? BytesRegistro(pBicho) : nullptr;
  return b && b[1] == 0 && b[2] == 0;
}

CCursorAmordazarSimple::CCursorAmordazarSimple()
    : CCursorObjetivoSimple({V_AMORDAZA, 135, 136, TSalida::ESTANDAR, false, false}) {}
bool CCursorAmordazarSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  return EsSoldado(pBicho) && (Clase(pBicho) & CLASE_ATONTADO);
}

CCursorPorraSimple::CCursorPorraSimple()
    : CCursorObjetivoSimple({V_ATONTA_CON_PORRA, 139, 140, TSalida::ESTANDAR, false, false}) {}
bool CCursorPorraSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const { return EsSoldado(pBicho); }

CCursorSopleteSimple::CCursorSopleteSimple()
    : CCursorObjetivoSimple({V_ABRE_CON_SOPLETE, 73, 74, TSalida::QUIETO_CON_INFO, false, false}) {}

// Besides answering, this records in m_bModo what kind of target it accepted: 0 for a window or
// door, 1 for a soldier. Verbo reads it afterwards, so the two must be called in this order for
// the same target.
bool CCursorSopleteSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  // The comma stores the mode and then returns the seal test. A window or door is decided here for
  // good: unsealed, it is invalid and the soldier test is not tried.
  if (const TInfoVentana* v = VentanaDe(pBicho)) return m_bModo = 0, v->m_bSellada != 0;
  if (const TInfoPuerta* p = PuertaDe(pBicho)) return m_bModo = 0, p->m_bSellada != 0;
  if (!EsSoldado(pBicho) || !pActor) return false;
  const TInfoSoplete* s = InfoSopleteDe(pActor->BuscaContenidoPorTipo(INFO_ESPECIAL_SOPLETE));
  // Without a blowtorch in his container the mode keeps its earlier value, which does no harm
  // because Verbo is asked only about valid targets.
  if (!s) return false;
  m_bModo = 1;
  // With two or more charges the torch always serves; the last charge serves only if bUsado is
  // set; with none it never does. So 2 passes, 1 passes when already used, 0 fails.
  return s->iCargas > 1 || (s->iCargas == 1 && s->bUsado);
}

// The argument is ignored: the answer belongs to the target last accepted by EsBichoValido.
TVerbo CCursorSopleteSimple::Verbo(const IBicho*) const { return m_bModo == 1 ? V_SOPLETEA_BICHO : V_ABRE_CON_SOPLETE; }

CCursorInterrogarSimple::CCursorInterrogarSimple()
    : CCursorObjetivoSimple({V_INTERROGA_A_BICHO, 156, 157, TSalida::SIN_MANTENER, false, false}) {}

int32_t CCursorInterrogarSimple::Init() {
  if (!PrimerInit(*this, "Interrogar")) return 1;
  Desactiva();
  return CursorLogicoSimple::Init();
}

bool CCursorInterrogarSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  return pBicho && (pBicho->m_uFlagsCursor & FL_CUR_INTERROGABLE);
}

void CCursorInterrogarSimple::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  // A member looking through a window does not follow the pointer, and a pick without a sector
  // gives nothing to compare maps with.
  if (!pInfo || !pInfo->pSector || !pActor || pActor->m_pVentanaMirada) return;
  // Aiming needs both things: the pointed sector on the member's own map, and a state that lets
  // him aim with the pointer.
  if (MismoMapaSectores(pInfo->pSector, pActor->m_Pos.pSector) && (Estado(pActor) & EST_APUNTA_CON_PUNTERO))
    ApuntaAlPuntero(*pInfo);
}

CCursorComidaPecesSimple::CCursorComidaPecesSimple()
    : CCursorObjetivoSimple({V_USARCOMIDAPECES, 125, 126, TSalida::ESTANDAR, false, false}) {}

int32_t CCursorComidaPecesSimple::Init() {
  // A repeated Init returns 1 and changes nothing, so the cursor's active state survives it.
  if (EstaInicializado()) return 1;
  Desactiva();
  return CursorLogicoSimple::Init();
}

bool CCursorComidaPecesSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  return Tipo(pBicho) == INFO_ESPECIAL_BANCO_PECES;
}

// Orders on the release or on a double click; the first press alone does not order.
bool CCursorComidaPecesSimple::Ordena(int32_t iCodigo) const {
  return iCodigo == EVI_LBUTTONUP || iCodigo == EVI_LBUTTONDBLCLK;
}

// ---- id 39 ----

int32_t CCursorApostarVentanaSimple::Init(int32_t iNoValido, int32_t iValido, int32_t iVerbo, int32_t iVerboDerecho) {
  CursorLogicoSimple::Init();
  // The verbs are kept as plain integers, so that they can be saved with the graphics, and are
  // cast back to TVerbo on a click.
  m_iNoValido = iNoValido, m_iValido = iValido, m_iVerbo = iVerbo, m_iVerboDerecho = iVerboDerecho;
  return 0;
}

bool CCursorApostarVentanaSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  return PuedeMirarPorVentana(Unidad(pBicho), pActor);
}

int32_t CCursorApostarVentanaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  return b && EsBichoValido(b, pActor) ? m_iValido : m_iNoValido;
}

void CCursorApostarVentanaSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    // The right-click verb is configured in Init, not fixed to V_DEJA_DE_IR as in the standard
    // click.
    o.eVerbo = static_cast<TVerbo>(m_iVerboDerecho);
  } else if (EsPulsacionIzquierda(iCodigo)) {
    if (IBicho* b = Apuntado(pEvento->pPick); b && EsBichoValido(b, pActor))
      OrdenABicho(o, static_cast<TVerbo>(m_iVerbo), b);
    else
      OrdenAPunto(o, V_VETE_A_PUNTO, pEvento->pPick);
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

int32_t CCursorApostarVentanaSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Clearing before the load means that a failed read, or a cursor stored uninitialised, does not
  // keep numbers from its previous use.
  if (!bGraba) m_iNoValido = m_iValido = m_iVerbo = m_iVerboDerecho = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  // An uninitialised cursor has no fields in the stream, in either direction. The flag is tested
  // only after the base class has done its part.
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // This order is the layout of the saved data; changing it would make existing saves load the
  // numbers into the wrong fields.
  for (int32_t* p : {&m_iNoValido, &m_iValido, &m_iVerbo, &m_iVerboDerecho}) c.I32(*p);
  return c.Bien() ? 0 : 1;
}

// ---- id 57 ----

bool CCursorGolpearSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const { return EsSoldado(pBicho); }

namespace {
// Gives the pointed wall side only if it can be hit; no pick, no side and a side that cannot be
// hit all give null, so callers need one test.
const CLadoSector* LadoGolpeable(const TInfoPickVisor* pInfo) {
  const auto* l = pInfo ? static_cast<const CLadoSector*>(pInfo->pLado) : nullptr;
  return l && l->EsGolpeable() ? l : nullptr;
}
}  // namespace

int32_t CCursorGolpearSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  return (b && EsBichoValido(b, pActor)) || LadoGolpeable(pInfo) ? 109 : 110;
}

void CCursorGolpearSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo)) {
    // A double click means a strong blow, but only walls make the distinction: a soldier gets
    // V_ATONTA either way.
    const bool bFuerte = iCodigo == EVI_LBUTTONDBLCLK;
    if (IBicho* b = Apuntado(pInfo); b && EsBichoValido(b, pActor)) {
      // A valid soldier wins over the wall behind him. The wall branch also requires a sector,
      // because the order stores the hit point together with it.
      OrdenABicho(o, V_ATONTA, b);
    } else if (const CLadoSector* l = LadoGolpeable(pInfo); l && pInfo->pSector) {
      // True only when the member is stuck to the very wall being hit. The wall noted in his Info
      // is preferred; ParedDe works it out when there is none.
      const bool bDesdePared = pActor->m_eEstadoFisico == FST_PEGADO_PARED &&
                               MismaPared(l, Info(pActor) && Info(pActor)->m_pPared ? Info(pActor)->m_pPared
                                                                                     : ParedDe(pActor));
      // For example, a double click on the wall he is stuck to gives
      // V_GOLPEA_FUERTE_PARED_DESDE_PARED, while a single click on another wall gives
      // V_GOLPEA_PARED.
      o.eVerbo = bDesdePared ? (bFuerte ? V_GOLPEA_FUERTE_PARED_DESDE_PARED : V_GOLPEA_PARED_DESDE_PARED)
                             : (bFuerte ? V_GOLPEA_FUERTE_PARED : V_GOLPEA_PARED);
      o.u.InfoPared.pPared = const_cast<CLadoSector*>(l);
      o.u.InfoPared.pos = {pInfo->vMundo, pInfo->pSector};
    } else {
      OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
    }
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

// ---- id 62 ----

// A soldier or patroller of the member's scenario whose back (25 units behind him) can be reached.
bool CCursorPegarseABichoSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (FueraDeCombate(pBicho) || !pActor || !(Clase(pBicho) & (CLASE_SOLDADO | CLASE_PATRULLERO))) return false;
  // The sector is needed as the starting place of the walkable trace below.
  if (pBicho->m_iEscenario != pActor->m_iEscenario || !pBicho->m_Pos.pSector) return false;
  float c = 0, s = 0;
  // Angles span the whole 32-bit range, so adding 0x80000000 is half a turn and the overflow wraps
  // correctly: 0xC0000000 becomes 0x40000000. For angle 0 the cosine is -1 and the sine 0, which
  // puts the point behind him at x - 25.
  det::cos_sin_float(pBicho->m_aAngulo + 0x80000000u, c, s);
  const TVector3& v = pBicho->m_Pos.vPos;
  const TVector3 vEspalda{v.x + kDistanciaEspalda * c, v.y + kDistanciaEspalda * s, v.z};
  // The trace runs from the target's own position to the point behind him, not from the member, so
  // it says whether there is room at his back and not whether the member can get there.
  return TrazaLineaTransitable(v, vEspalda, pBicho->m_Pos.pSector, kSinLimite, kSinLimite, nullptr, nullptr);
}

// The one the member sticks to, with something to take, for a member who can rob.
bool CCursorPegarseABichoSimple::Roba(const IBicho* pBicho, const CBicho* pActor) const {
  const CBicho* b = Unidad(pBicho);
  return b && Info(pActor) && Info(pActor)->m_pPegadoA == b && (Capacidades(pActor) & CAP_ROBA) && b->m_pContenedor &&
         b->m_pContenedor->GetLista().Primero();
}

int32_t CCursorPegarseABichoSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  // Roba is asked only about a valid target: 120 for none, 164 when the click would rob, 119 when
  // it would stick to him.
  if (!b || !EsBichoValido(b, pActor)) return 120;
  return Roba(b, pActor) ? 164 : 119;
}

void CCursorPegarseABichoSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    // The right button lets go of the unit instead of just stopping the walk.
    o.eVerbo = V_DESPEGATE_DE_BICHO;
  } else if (IBicho* b = Apuntado(pEvento->pPick); EsPulsacionIzquierda(iCodigo) && b && EsBichoValido(b, pActor)) {
    // V_ROBA carries no target, since Roba already requires the pointed unit to be the one the
    // member is stuck to. A left click without a valid target does not become a walk here.
    if (Roba(b, pActor))
      o.eVerbo = V_ROBA;
    else
      OrdenABicho(o, V_PEGATE_A_BICHO, b);
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

bool CCursorPegarseABichoSimple::SaleConClickDerecho(const CBicho* pActor) const {
  // A member standing still can always leave the cursor; a moving one only if his class has
  // CLASE_RATERO_PEGADO.
  if (!SeMueve(pActor)) return true;
  return (Clase(pActor) & CLASE_RATERO_PEGADO) != 0;
}

// ---- id 26 ----

bool CCursorDetectorSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  return EsMinaArmada(Unidad(pBicho));
}

int32_t CCursorDetectorSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  return b && EsBichoValido(b, pActor) ? 103 : 50;
}

// Any unit reported under the pointer is ordered defused; the mine test only chooses the graphic.
void CCursorDetectorSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) o.eVerbo = V_DEJA_DE_IR;
  // Only the plain press orders, and Corre is not called, so a double click adds nothing to the
  // order. Over empty ground the member walks in detecting mode.
  if (iCodigo == EVI_LBUTTONDOWN) {
    if (IBicho* b = Apuntado(pEvento->pPick))
      OrdenABicho(o, V_DESACTIVA_EXPLOSIVO, b);
    else
      OrdenAPunto(o, V_VETE_A_PUNTO_DETECTANDO, pEvento->pPick);
  }
  EnviaOrden(o);
}

// ---- id 47 ----

namespace {

TVector3 Alto(const CBicho* p) {
  TVector3 v{0, 0, 0};
  GetPosAlturaBicho(v, p, 0.0f);
  return v;
}

// A window the binoculars see through: usable, on the member's map, the member at no transfer,
// and a 3D scenario beyond it.
bool VentanaParaPrismaticos(const CBicho* v, const CBicho* pActor) {
  const TInfoVentana* i = VentanaDe(v);
  // The destination scenario is looked up last, so a blocked window, one on another map or a
  // member in a transfer never reaches the log message below.
  if (!i || i->EstaBloqueada() || !MismoMapaPos(v->m_Pos, pActor->m_Pos) || pActor->GetTransferEnUso()) return false;
  const IEscenario* e = GetDescriptorEscenario(i->m_iEscenarioDestino);
  if (!e) {
    // An unknown scenario index makes the window invalid, and the message is repeated on each
    // query that gets this far.
    GLOG("WAR: Se ha pedido el descriptor de escenario asociado a un indice de escenario inexistente\n");
    return false;
  }
  return e->m_iTipo == IEscenario::TIPO_3D;
}

}  // namespace

IBicho* CCursorPrismaticosSimple::Objetivo(const TInfoPickVisor* pInfo) {
  if (!pInfo) return nullptr;
  // A unit picked directly wins; otherwise a picked dummy stands for its owner, so a soldier can
  // be targeted through the dummy that represents him.
  if (pInfo->pBicho) return pInfo->pBicho;
  return pInfo->pDummy ? pInfo->pDummy->GetDueno() : nullptr;
}

bool CCursorPrismaticosSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  const CBicho* b = Unidad(pBicho);
  if (!b || !pActor || !pActor->m_Pos.pSector) return false;
  if (Tipo(b) == INFO_ESPECIAL_VENTANA)
    return VentanaParaPrismaticos(b, pActor) && SegmentoLibre(Alto(pActor), Alto(b), pActor->m_Pos.pSector);
  if (!EsSoldado(b)) return false;
  const CDummy* d = b->m_pDummy;
  // A soldier using a transfer, with a dummy in the member's scenario, is seen where the dummy is,
  // so the line of sight goes to the dummy's position and not to the soldier's own.
  if (b->GetTransferEnUso() && d && d->GetIndiceEscenario() == pActor->m_iEscenario)
    return SegmentoLibre(Alto(pActor), d->m_Pos.vPos, pActor->m_Pos.pSector);
  return SegmentoLibre(Alto(pActor), Alto(b), pActor->m_Pos.pSector);
}

int32_t CCursorPrismaticosSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Objetivo(pInfo);
  return b && EsBichoValido(b, pActor) ? 82 : 83;
}

void CCursorPrismaticosSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  // An invalid target gives no walk order: with the binoculars out, a left press either looks at
  // something or sets no verb.
  if (IBicho* b = Objetivo(pEvento->pPick); iCodigo == EVI_LBUTTONDOWN && b && EsBichoValido(b, pActor))
    OrdenABicho(o, V_MIRA_CON_PRISMATICOS, b);
  // Reacts to the right press, where most cursors here wait for the release.
  if (iCodigo == EVI_RBUTTONDOWN) o.eVerbo = V_GUARDA_PRISMATICOS;
  EnviaOrden(o);
}

// ---- id 35 ----

int32_t GraficoPuertaUso(const IBicho* pPuerta) {
  const TInfoPuerta* p = PuertaDe(pPuerta);
  if (!p || !pPuerta->m_pInfoEspecial) return 55;
  // Any one of the four conditions counts as closed, but only normal and plane doors show it: a
  // padlocked normal door gives 56 instead of 55, while a padlocked submarine hatch still gives
  // 61.
  const bool bCerrada = p->EstaBloqueada() || p->m_bCerradaConLlave || p->m_bForzable || p->m_bCandada;
  switch (p->m_iTipo) {
    case PUERTA_NORMAL: return bCerrada ? 56 : 55;
    case PUERTA_TRAMPILLA_SUBMARINA: return 61;
    case PUERTA_PASO_ENTRE_INTERIORES: return 58;
    case PUERTA_AGUJERO: return 57;
    case PUERTA_AVION: return bCerrada ? 56 : 62;
    default: return 55;
  }
}

int32_t CCursorUsarSimple::Init() {
  CursorLogicoSimple::Init();
  m_iGrafico = 1;
  return 0;
}

bool CCursorUsarSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  // Doors, ladders, sector doors and ladder accesses are valid for any member, whatever he can
  // use. A radio he lacks FU_RADIO for still gets the mask test below.
  switch (Tipo(pBicho)) {
    case INFO_ESPECIAL_PUERTA:
    case INFO_ESPECIAL_ESCALA:
    case INFO_ESPECIAL_PUERTA_SECTOR:
    case INFO_ESPECIAL_ACCESO_ESCALA: return true;
    case INFO_ESPECIAL_RADIO:
      if (PuedeUsar(pActor) & FU_RADIO) return true;
      break;
    default: break;
  }
  // One shared bit is enough: a target with mask 0110 and a member with 0100 match.
  return pBicho && pBicho->m_uFlagsUsable && PuedeUsar(pActor) && (pBicho->m_uFlagsUsable & PuedeUsar(pActor));
}

int32_t CCursorUsarSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo || !pActor || (pActor->m_uFlagsBicho & FL_BICHO_MUERTO)) return m_iGrafico;
  const IBicho* b = pInfo->pBicho;
  if (!b) {
    const CSector* s = pInfo->pSector;
    const bool bAgua = s && (s->EsAgua() || s->EsSubmarino());
    // Without a unit under the pointer, only water pointed at by a member who can swim changes the
    // default graphic.
    return bAgua && (Capacidades(pActor) & CAP_PUEDE_NADAR) ? 67 : m_iGrafico;
  }
  switch (Tipo(b)) {
    case INFO_ESPECIAL_PUERTA: return GraficoPuertaUso(b);
    case INFO_ESPECIAL_ESCALA: return 63;
    case INFO_ESPECIAL_PUERTA_SECTOR:
    case INFO_ESPECIAL_ACCESO_ESCALA: return 67;
    case INFO_ESPECIAL_RADIO:
      if (PuedeUsar(pActor) & FU_RADIO) return 9;
      break;
    default: break;
  }
  // Must come after the switch, which has already answered for the fixtures that need no mask.
  if (!EsBichoValido(b, pActor)) return m_iGrafico;
  const CHabitaculo* h = b->m_pHabitaculo;
  // Tested before the cabin type, so one German passenger turns an empty Zodiac's 61 into 60.
  if (!h || h->CuentaPasajerosAlemanes() > 0) return 60;
  switch (h->GetTipo()) {
    case CHabitaculo::ZODIAC: return 61;
    case CHabitaculo::CAMION:
    case CHabitaculo::TANQUE:
    case CHabitaculo::WILLIS: return 60;
    // A lift shows 60 only while its motor is running; stopped, or without a motor, it shows 9.
    case CHabitaculo::ASCENSOR: return b->m_pMotor && b->m_pMotor->EstaEnMarcha() ? 60 : 9;
    default: return 9;
  }
}

void CCursorUsarSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  // Runs only for targets that EsBichoValido accepted, so a left click on a vehicle takes the
  // default case and does not fall back to walking.
  ClickObjetivo(*this, pEvento, pActor, EsPulsacionIzquierda(CodigoEvento(pEvento)), [](const IBicho* b) {
    switch (Tipo(b)) {
      case INFO_ESPECIAL_PUERTA: return V_USA_TRANSFER;
      case INFO_ESPECIAL_ESCALA: return V_USA_ESCALA;
      case INFO_ESPECIAL_PUERTA_SECTOR: return V_ABRE_CIERRA_PUERTA_INTERIOR;
      case INFO_ESPECIAL_ACCESO_ESCALA: return V_USA_ACCESO_A_ESCALA;
      case INFO_ESPECIAL_RADIO: return V_USA_RADIO;
      default: return V_NULO;  // valid by its use mask alone: nothing is sent
    }
  });
}

int32_t CCursorUsarSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_iGrafico = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iGrafico);
  return c.Bien() ? 0 : 1;
}

// ---- id 3 ----

// A body or object the diver can carry (not a crate to push), alive or dead by its own test; or a
// door he may pass.
bool CCursorCogerBuceandoSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (!pBicho) return false;
  const uint32_t uCarga = Carga(pActor);
  // When both masks are non-zero this answer is final and the door test is not reached: carry bits
  // 01 against a diver's 10 are refused at once.
  if (pBicho->m_uFlagsCogible && uCarga)
    return (pBicho->m_uFlagsCogible & uCarga) && !(pBicho->m_uFlagsCogible & FC_TRANSPORTABLE) &&
           !FueraDeCombate(pBicho);
  return Info(pActor) && PuertaDe(pBicho) && pBicho->m_pInfoEspecial && (PuedeUsar(pActor) & FU_TRANSFER_PASAR);
}

int32_t CCursorCogerBuceandoSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  // Doors get their graphic without a validity test, so one the diver may not pass still looks
  // like a door.
  if (Tipo(b) == INFO_ESPECIAL_PUERTA) return GraficoPuertaUso(b);
  if (b && EsBichoValido(b, pActor)) return 13;
  const CSector* s = SectorApuntado(pInfo);
  if (!s || !pActor) return 1;
  // 146 marks a sector of the member's own scenario that transfers whoever enters it; the click
  // handler relies on this number to order the walk.
  return s->GetIndiceEscenario() == pActor->m_iEscenario && s->EsAutoTransfer() ? 146 : 1;
}

void CCursorCogerBuceandoSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo)) {
    IBicho* b = Apuntado(pInfo);
    // The graphic doubles as the decision, so changing 13 or 146 in GetCursorGrafico means
    // changing them here too. With graphic 1 no verb is set.
    const int32_t iGrafico = GetCursorGrafico(pInfo, pActor);
    // Windows and doors go first because their order does not depend on the graphic. Further down,
    // 13 guarantees a non-null b, as GetCursorGrafico returns it only for a valid unit.
    if (Tipo(b) == INFO_ESPECIAL_VENTANA || Tipo(b) == INFO_ESPECIAL_PUERTA)
      OrdenABicho(o, V_USA_TRANSFER_SUMERGIDO, b);
    else if (iGrafico == 13)
      OrdenABicho(o, (b->m_uFlagsCogible & FC_CADAVER) ? V_COGE_CADAVER : V_COGE_BICHO, b);
    else if (iGrafico == 146)
      OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

// ---- id 4 ----

bool CCursorRecogerEscalaSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  const TInfoEscala* e = Tipo(pBicho) == INFO_ESPECIAL_ESCALA_PORTATIL ? InfoEscalaDe(pBicho) : nullptr;
  if (!e || !pActor) return false;
  // A ladder hung from a window can be taken only by a member looking through that same window,
  // and any other only by a member at no window. The null test stops a ladder without a window
  // from matching a member whose own window is null.
  return e->bDesdeVentana ? e->pVentana && e->pVentana == pActor->m_pVentanaMirada : !pActor->m_pVentanaMirada;
}

int32_t CCursorRecogerEscalaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  return b && EsBichoValido(b, pActor) ? 13 : 1;
}

void CCursorRecogerEscalaSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
  } else if (IBicho* b = Apuntado(pEvento->pPick); EsPulsacionIzquierda(iCodigo) && b && EsBichoValido(b, pActor)) {
    // Only a valid ladder gives an order; a left click elsewhere does not make the member walk.
    OrdenABicho(o, V_COGE_BICHO, b);
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}
