/*
 * Decides, for the weapon cursors, which graphic the pointer shows over a target and which order a
 * click gives the squad member. A mouse event brings the pick under the pointer; reach tests on it
 * choose the graphic, and the click handler repeats those tests, or switches on the graphic
 * itself, to fill a TOrdenUsuario that goes to EnviaOrden. Tests and clicks must therefore change
 * together, or the pointer promises an order the click does not give. Cursors set up through
 * parameters keep their graphics and verbs in fields written by Init and kept by grabacarga; the
 * others have them fixed in the code.
 */
#include "Interfaz/Cursores/CursoresArma.h"

#include "Base/Distancias.h"
#include "Interfaz/Cursores/Cursores_local.h"
#include "Interfaz/Cursores/CursoresDisparo.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/InfoTrampas.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Utils/CampoGrabacarga.h"

using namespace cursores;

namespace {

// Must accept the same three kinds of target as the click handlers of ids 5 and 16. A kind added
// here and not there would show the valid graphic while the click found nothing to order.
bool AlgunBlanco(const TInfoPickVisor& info, const CBicho& actor, int32_t iArma) {
  return ABicho(info, actor, iArma) || ADummy(info, actor, iArma) || APunto(info, actor, iArma);
}

// The cabin unit the member is aboard (a vehicle, or the static gun he mans).
CBicho* CabinaDeArma(const CBicho* p) { return p ? p->m_pHabitaculoDentro : nullptr; }

// Goes from the member to the unit he is aboard and on to that unit's cabin, whose type decides.
// Being aboard nothing, or aboard a unit without a cabin record, gives false.
bool EnArmaEstatica(const CBicho* p) {
  const CHabitaculo* h = CabinaDeArma(p) ? CabinaDeArma(p)->m_pHabitaculo : nullptr;
  return h && (h->GetTipo() == CHabitaculo::NIDO_AMETRALLADORAS || h->GetTipo() == CHabitaculo::CANION_ESTATICO);
}

// Does for a dummy what OrdenABicho and OrdenAPunto do for the other targets: verb and target are
// written together, so the verb given must be one that expects a dummy.
void OrdenADummy(TOrdenUsuario& o, TVerbo eVerbo, CDummy* pDummy) {
  o.eVerbo = eVerbo;
  o.u.pDummy = pDummy;
}

// A window the member's rifle sight is put into (the two rifle cursors keep it apart).
const CBicho* MiraCerca(const CBicho* p) { return Info(p) ? Info(p)->m_pVentanaCerca : nullptr; }
// Id 29 reads this one and id 16 reads MiraCerca, so a sight put in through one cursor's window is
// not mistaken for the other's. A member without an info record gives null.
const CBicho* MiraLejos(const CBicho* p) { return Info(p) ? Info(p)->m_pVentanaLejos : nullptr; }

}  // namespace

// ---- id 5 ----

int32_t CCursorPistolaSimple::Init(int32_t iNoValido, int32_t iValido, uint32_t uMascara, int32_t iVerboPosicion,
                                  int32_t iArma) {
  // The graphic for no target comes first in the argument list, before the one for a valid target.
  // All arguments are plain integers, so a call with two of them swapped still compiles.
  m_iNoValido = m_iValido = m_iArma = m_iVerboPosicion = 0;
  m_uMascara = 0;
  CursorLogicoSimple::Init();
  m_iNoValido = iNoValido, m_iValido = iValido, m_uMascara = uMascara, m_iVerboPosicion = iVerboPosicion;
  m_iArma = iArma;
  return 0;
}

// One shared bit is enough: with a mask of 6, a unit whose flags are 2 gives 2 and is valid, while
// flags of 1 give 0. A mask of 0 accepts no unit.
bool CCursorPistolaSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  return pBicho && (pBicho->m_uFlagsCursor & m_uMascara);
}

// The cast gives null both for a null zone and for a world object that is not an Area, so either
// is refused before the flags are read.
bool CCursorPistolaSimple::EsZonaValida(const IObjetoMundo* pZona, const CBicho*) const {
  const auto* a = dynamic_cast<const Area*>(pZona);
  return a && (a->m_uFlags & m_uMascara);
}

// The weapon's reach tests decide here, not the flag mask directly. A missing pick or member shows
// the graphic for no target.
int32_t CCursorPistolaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  return pInfo && pActor && AlgunBlanco(*pInfo, *pActor, m_iArma) ? m_iValido : m_iNoValido;
}

// While the member's state says he aims with the pointer, his aim follows it, but only over
// something he can hit; elsewhere the last aim stays. The test compares graphic numbers, so
// m_iValido and m_iNoValido must differ, or every point would pass.
void CCursorPistolaSimple::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  if (!pInfo || !pInfo->pSector || !pActor || !(Estado(pActor) & EST_APUNTA_CON_PUNTERO)) return;
  if (GetCursorGrafico(pInfo, pActor) == m_iValido) ApuntaAlPuntero(*pInfo);
}

// Tries the unit, then the dummy, then the bare point, and the first that can be hit takes the
// order. The right button is turned away at the top, so for this cursor it gives no order and
// matters only to SaleConClickDerecho.
void CCursorPistolaSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor || !pEvento->pPick || !EsPulsacionIzquierda(CodigoEvento(pEvento))) return;
  const TInfoPickVisor& info = *pEvento->pPick;
  // Both conditions are needed for the rifle verbs: a cursor set up with the scoped rifle still
  // orders the pistol verbs when the member cannot use the sight. The shot at a point is not
  // affected, as its verb comes from Init.
  const bool bRifle = m_iArma == ARMA_RIFLE_MIRILLA && PuedeUsarMirilla(pActor);
  TOrdenUsuario o;
  if (ABicho(info, *pActor, m_iArma))
    OrdenABicho(o, bRifle ? V_DISPARA_RIFLE_A_BICHO : V_DISPARA_PISTOLA_A_BICHO, info.pBicho);
  else if (ADummy(info, *pActor, m_iArma))
    OrdenADummy(o, bRifle ? V_DISPARA_RIFLE_A_DUMMY : V_DISPARA_PISTOLA_A_DUMMY, info.pDummy);
  else if (APunto(info, *pActor, m_iArma))
    OrdenAPunto(o, static_cast<TVerbo>(m_iVerboPosicion), &info);
  EnviaOrden(o);
}

// With EST_MANTIENE_CURSOR set in the member's state the right click leaves this cursor in place;
// without it the click ends the cursor.
bool CCursorPistolaSimple::SaleConClickDerecho(const CBicho* pActor) const {
  return !(Estado(pActor) & EST_MANTIENE_CURSOR);
}

// The same calls save and load, so their order is the layout of the saved data; moving one makes
// earlier saves load into the wrong fields. Loading clears the fields first, so a cursor saved
// uninitialised comes back with zeros. Returns 0 on success and 1 on failure.
int32_t CCursorPistolaSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_iNoValido = m_iValido = m_iArma = m_iVerboPosicion = 0, m_uMascara = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iNoValido);
  c.I32(m_iValido);
  c.U32(m_uMascara);
  c.I32(m_iArma);
  c.I32(m_iVerboPosicion);
  return c.Bien() ? 0 : 1;
}

// ---- id 9 ----

int32_t CCursorCuchilloSimple::Init(int32_t iNoValido, int32_t iValido, uint32_t uMascara, int32_t iVerboPosicion,
                                   int32_t iVerbo, int32_t iVerboDerecho, uint8_t bOpcion) {
  // Five of the arguments are int32_t in a row around the mask: graphics first, then the verbs for
  // a position, for a unit and for the right click. A wrong order compiles without complaint.
  m_uMascara = 0;
  m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = m_iVerboDerecho = 0;
  m_bOpcion = 0;
  CursorLogicoSimple::Init();
  m_uMascara = uMascara, m_iNoValido = iNoValido, m_iValido = iValido;
  m_iVerboPosicion = iVerboPosicion, m_iVerbo = iVerbo, m_iVerboDerecho = iVerboDerecho, m_bOpcion = bOpcion;
  return 0;
}

// Same mask rule as the pistol cursor: any common bit makes the unit valid, and a zero mask
// refuses them all.
bool CCursorCuchilloSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  return pBicho && (pBicho->m_uFlagsCursor & m_uMascara);
}

// A valid zone is enough for the valid graphic even with no valid unit. The click treats such a
// zone as a plain position, since it looks only for a unit.
int32_t CCursorCuchilloSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  const bool bValido = (b && EsBichoValido(b, pActor)) || (pInfo && pInfo->pObjeto && EsZonaValida(pInfo->pObjeto, pActor));
  return bValido ? m_iValido : m_iNoValido;
}

// The left press acts on a valid unit with m_iVerbo and on anything else with m_iVerboPosicion, so
// a press off target still gives a position order. The right button acts on its release, with the
// verb given to Init.
void CCursorCuchilloSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = static_cast<TVerbo>(m_iVerboDerecho);
  } else if (EsPulsacionIzquierda(iCodigo)) {
    if (IBicho* b = Apuntado(pEvento->pPick); b && EsBichoValido(b, pActor))
      OrdenABicho(o, static_cast<TVerbo>(m_iVerbo), b);
    else
      OrdenAPunto(o, static_cast<TVerbo>(m_iVerboPosicion), pEvento->pPick);
    // Passes the event code along with the finished order, so it has to come after the verb and
    // target are filled in.
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

int32_t CCursorCuchilloSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    m_uMascara = 0;
    m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = m_iVerboDerecho = 0;
    m_bOpcion = 0;
  }
  // The base part must come first: it is stored ahead of these fields, and m_bInicializado, tested
  // next, decides whether they are in the stream at all.
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(m_uMascara);
  for (int32_t* p : {&m_iNoValido, &m_iValido, &m_iVerboPosicion, &m_iVerbo, &m_iVerboDerecho}) c.I32(*p);
  c.Byte(m_bOpcion);
  return c.Bien() ? 0 : 1;
}

// ---- id 13 ----

int32_t CCursorArtilleroSimple::Init() { return CursorLogicoSimple::Init(); }

// The mask is fixed for this cursor: a unit must carry FL_CUR_DISPARABLE. Whether the gun can
// really hit it is left to the click.
bool CCursorArtilleroSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  return pBicho && (pBicho->m_uFlagsCursor & FL_CUR_DISPARABLE);
}

bool CCursorArtilleroSimple::EsZonaValida(const IObjetoMundo* pZona, const CBicho*) const {
  const auto* a = dynamic_cast<const Area*>(pZona);
  return a && (a->m_uFlags & FL_CUR_DISPARABLE);
}

// Leaving the gunner's seat needs no pick and no gun, but a shot needs both. The reach tests take
// the unit the member is aboard, not the member himself.
void CCursorArtilleroSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  CBicho* pArma = CabinaDeArma(pActor);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_SAL_DE_ASIENTO_ARTILLERO;
  } else if (EsPulsacionIzquierda(iCodigo) && pInfo && pArma) {
    if (IBicho* b = pInfo->pBicho; b && EsBichoValido(b, pActor)) {
      // A valid unit that the gun cannot hit ends the matter: the position branch belongs to the
      // outer test, so no shot at the ground behind the unit is tried instead.
      if (CBicho* pBlanco = Unidad(b); pBlanco && PuedeDispararTanqueBicho(pArma, pBlanco, 0, 0, 0))
        OrdenABicho(o, V_VEHICULO_DISPARA_BICHO, b);
    } else if (pInfo->pSector && PuedeDispararTanquePos(pArma, pInfo->vMundo, 0)) {
      OrdenAPunto(o, V_VEHICULO_DISPARA_POSICION, pInfo);
    }
  }
  EnviaOrden(o);
}

// True only in a machine-gun nest or a static cannon. In any other cabin the cursor stays after
// the right click, although the click still orders the member out of the seat.
bool CCursorArtilleroSimple::SaleConClickDerecho(const CBicho* pActor) const { return EnArmaEstatica(pActor); }

// ---- id 16 ----

int32_t CCursorRifleSimple::Init() { return CursorLogicoSimple::Init(); }

// A unit passes by its flag alone, or as a window the sight can be put into. The window test also
// runs for a null pBicho, so Unidad and Tipo have to accept null.
bool CCursorRifleSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (pBicho && (pBicho->m_uFlagsCursor & FL_CUR_DISPARABLE)) return true;
  CBicho* v = Unidad(const_cast<IBicho*>(pBicho));
  return Tipo(v) == INFO_ESPECIAL_VENTANA && PuedeUsarTransfer(v, Tirador(pActor), false);
}

namespace {
// The last argument goes straight to PuedeUsarTransfer and is the only difference between the two
// rifle cursors here: id 16 passes false, id 29 passes true.
bool VentanaParaMira(const TInfoPickVisor& info, const CBicho& actor, bool bPruebaDisparo) {
  CBicho* v = Unidad(info.pBicho);
  return Tipo(v) == INFO_ESPECIAL_VENTANA && PuedeUsarTransfer(v, Tirador(&actor), bPruebaDisparo);
}
}  // namespace

// The window is asked first, so one that takes the sight shows 54 even if it could also be shot
// at. Otherwise 25 means something can be hit and 26 that nothing can; the click keeps the same
// order.
int32_t CCursorRifleSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo || !pActor) return 26;
  if (VentanaParaMira(*pInfo, *pActor, false)) return 54;
  return AlgunBlanco(*pInfo, *pActor, ARMA_RIFLE_MIRILLA) ? 25 : 26;
}

// The aim follows the pointer over any point of the member's own scenario, whether or not it can
// be hit, unlike the pistol's. Points of another scenario are dropped, so the aim is not turned
// towards coordinates that belong elsewhere.
void CCursorRifleSimple::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  if (!pInfo || !pInfo->pSector || !pActor || pInfo->pSector->GetIndiceEscenario() != pActor->m_iEscenario) return;
  if (Estado(pActor) & EST_APUNTA_CON_PUNTERO) ApuntaAlPuntero(*pInfo);
}

void CCursorRifleSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor || !pEvento->pPick) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor& info = *pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    // Gives an order only while the sight is in a window. In that same state SaleConClickDerecho
    // answers false, so the click takes the sight out and the rifle cursor stays.
    if (MiraCerca(pActor)) o.eVerbo = V_SACA_MIRA_DE_VENTANA;
  } else if (EsPulsacionIzquierda(iCodigo)) {
    if (VentanaParaMira(info, *pActor, false))
      OrdenABicho(o, V_METE_MIRA_EN_VENTANA, info.pBicho);
    else if (ABicho(info, *pActor, ARMA_RIFLE_MIRILLA))
      OrdenABicho(o, V_DISPARA_RIFLE_A_BICHO, info.pBicho);
    else if (ADummy(info, *pActor, ARMA_RIFLE_MIRILLA))
      OrdenADummy(o, V_DISPARA_RIFLE_A_DUMMY, info.pDummy);
    else if (APunto(info, *pActor, ARMA_RIFLE_MIRILLA))
      OrdenAPunto(o, V_DISPARA_RIFLE_A_POSICION, &info);
  }
  EnviaOrden(o);
}

// Either condition alone keeps the cursor: the state flag, or a sight still in a window. The
// cursor of id 29 needs both together.
bool CCursorRifleSimple::SaleConClickDerecho(const CBicho* pActor) const {
  return !(Estado(pActor) & EST_MANTIENE_CURSOR) && !MiraCerca(pActor);
}

// ---- id 20 ----

namespace {

// The static gun's shot test at the pointed point by its vehicle kind.
bool PruebaArmaEstatica(const TInfoPickVisor* pInfo, const CBicho* pActor) {
  const CBicho* pArma = CabinaDeArma(pActor);
  if (!pInfo || !pInfo->pSector || !pArma || !pArma->m_pHabitaculo || !pArma->m_pInfoEspecial ||
      Tipo(pArma) != INFO_ESPECIAL_VEHICULO)
    return false;
  CBicho* t = Tirador(pActor);
  const TVector3& v = pInfo->vMundo;
  // The cast is valid only because the checks above have established that the special record is a
  // vehicle's. Each gun kind has its own reach test; a kind outside 4 to 7 gives false, so the
  // cursor shows 21 and a left press orders nothing.
  switch (static_cast<const TInfoVehiculo*>(pArma->m_pInfoEspecial)->GetTipo()) {
    case 4: return PuedeDispararCanionEstaticoPos(t, v, 0);
    case 5: return PuedeDispararCanionEstaticoLigeroPos(t, v, 0);
    case 6: return PuedeDispararCanionEstaticoAntiaereoPos(t, v, 0);
    case 7: return PuedeDispararCanionMetralletaPos(t, v, 0);
    default: return false;
  }
}

}  // namespace

// The reserved bytes are only cleared here and stored by grabacarga; no choice in this cursor
// depends on them.
int32_t CCursorArmaEstaticaSimple::Init() {
  for (uint8_t& b : m_abReservados) b = 0;
  return CursorLogicoSimple::Init();
}

// 20 when the gun reaches the pointed point, 21 when it does not or when the member is not in such
// a gun. The click uses the same test.
int32_t CCursorArmaEstaticaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  return PruebaArmaEstatica(pInfo, pActor) ? 20 : 21;
}

// The right press, not its release, stops the member; a unit under the pointer is fired at when
// the gun reaches the pointed point.
void CCursorArmaEstaticaSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONDOWN) {
    o.eVerbo = V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo) && PruebaArmaEstatica(pInfo, pActor)) {
    if (pInfo->pBicho)
      OrdenABicho(o, V_ARMA_ESTATICA_DISPARA_BICHO, pInfo->pBicho);
    else
      OrdenAPunto(o, V_ARMA_ESTATICA_DISPARA_POSICION, pInfo);
  }
  EnviaOrden(o);
}

int32_t CCursorArmaEstaticaSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // Keeps the reserved bytes in the saved layout. Changing the array's size changes how much is
  // read and would shift whatever follows in earlier saves.
  c.Bytes(m_abReservados, sizeof m_abReservados);
  return c.Bien() ? 0 : 1;
}

// ---- id 25 ----

bool TrampaCargable(const IBicho* pBicho, const CBicho* pActor) {
  // A trap takes one explosive and can be claimed by one member ahead of time. An empty trap
  // reserved by this member passes, while one reserved by another, or already loaded, does not.
  const TInfoTrampaCable* t = InfoTrampaCableDe(pBicho);
  return t && !t->pExplosivo && (!t->pReservadaPor || t->pReservadaPor == pActor);
}

namespace {

// A window, door, ladder or ladder access a grenade can go through: its record leads somewhere.
bool PasoParaGranada(const IBicho* p) {
  switch (Tipo(p)) {
    case INFO_ESPECIAL_VENTANA: return p->m_pInfoEspecial && static_cast<const TInfoVentana*>(p->m_pInfoEspecial)->m_bTieneDestino;
    case INFO_ESPECIAL_PUERTA: return p->m_pInfoEspecial && static_cast<const TInfoPuerta*>(p->m_pInfoEspecial)->m_bTieneDestino;
    case INFO_ESPECIAL_ESCALA: return InfoEscalaDe(p) != nullptr;
    // The access is only a way onto a ladder, so it counts when it is linked to one.
    case INFO_ESPECIAL_ACCESO_ESCALA: {
      const TInfoAccesoEscala* a = InfoAccesoEscalaDe(p);
      return a && a->m_pEscala;
    }
    default: return false;
  }
}

}  // namespace

int32_t CCursorGranadaSimple::Init() { return CursorLogicoSimple::Init(); }

// Says which kinds of unit the grenade cursor cares about, not whether a throw would work: a
// window passes here even if it leads nowhere, and PuedeLanzar then refuses it. A door locked with
// a key is refused at once.
bool CCursorGranadaSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  switch (Tipo(pBicho)) {
    case INFO_ESPECIAL_PUERTA: {
      const auto* p = static_cast<const TInfoPuerta*>(pBicho->m_pInfoEspecial);
      return p && !p->m_bCerradaConLlave;
    }
    case INFO_ESPECIAL_VENTANA:
    case INFO_ESPECIAL_ESCALA:
    case INFO_ESPECIAL_ACCESO_ESCALA: return true;
    case INFO_ESPECIAL_TRAMPA_CABLE: return TrampaCargable(pBicho, pActor);
    default: return false;
  }
}

// Any throw needs a grenade on the member and a sector under the pointer. The tests then differ
// for a unit, for a point seen through a window or door in use, and for a point in the member's
// own scenario.
bool CCursorGranadaSimple::PuedeLanzar(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo || !pInfo->pSector || !pActor || !pActor->ContieneTipo(INFO_ESPECIAL_GRANADA)) return false;
  CBicho* t = Tirador(pActor);
  if (const IBicho* b = pInfo->pBicho) {
    // With a unit under the pointer the ground is not considered. A soldier is no passage, so the
    // answer is false and the cursor shows 48; for a window the throw is tested at the window's
    // own position, not at the pointed spot.
    return PasoParaGranada(b) && PuedeDispararGranadaPos(t, b->m_Pos.vPos, 0);
  }
  const int32_t iEscenario = pInfo->pSector->GetIndiceEscenario();
  // While a transfer is in use, the scenario looked at replaces the member's own. If he stands in
  // 2 and looks into 5, a point in 5 gets the test for another scenario and a point in 2 is
  // refused.
  if (Info(pActor) && Info(pActor)->m_pTransferEnUso) {
    const int32_t iMirado = pActor->GetEscenarioMirado();
    return iEscenario == iMirado && PuedeDispararGranadaPosDeOtroEscenario(t, pInfo->vMundo, iMirado, 0);
  }
  return iEscenario == pActor->m_iEscenario && PuedeDispararGranadaPos(t, pInfo->vMundo, 0);
}

// 49 is a throw through a passage, 150 a cable trap to load, 47 a throw at a point and 48 no
// throw. A free trap is valid but no passage, so it fails the first test and reaches 150.
int32_t CCursorGranadaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  const bool bValido = b && EsBichoValido(b, pActor);
  if (bValido && PuedeLanzar(pInfo, pActor)) return 49;
  if (bValido && Tipo(b) == INFO_ESPECIAL_TRAMPA_CABLE) return 150;
  return PuedeLanzar(pInfo, pActor) ? 47 : 48;
}

void CCursorGranadaSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo) && pInfo) {
    // The graphic number itself selects the order, which keeps pointer and click in agreement. A
    // number changed in GetCursorGrafico must change here too, or its click falls to the default
    // and orders nothing.
    switch (GetCursorGrafico(pInfo, pActor)) {
      case 47: OrdenAPunto(o, V_LANZA_GRANADA, pInfo); break;
      case 49: OrdenABicho(o, V_LANZA_GRANADA_POR_VENTANA, pInfo->pBicho); break;
      case 150: {
        o.eVerbo = V_CARGA_EXPLOSIVO_EN_TRAMPA_CABLE;
        auto& c = o.u.dosBichosPos;
        // The explosive goes in the first slot and the trap in the second, as in the order of the
        // explosive cursors. Without a container the first slot is null.
        c.apBicho[0] = pActor->m_pContenedor ? pActor->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_GRANADA) : nullptr;
        c.apBicho[1] = pInfo->pBicho;
        c.pos = {pInfo->vMundo, pInfo->pSector};
        break;
      }
      default: break;
    }
    // Graphic 48 leaves the verb at V_NULO, and then there is no order for Corre to work on.
    if (o.eVerbo != V_NULO) Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

// ---- id 28 ----

int32_t CCursorApuntarTransferSimple::Init(int32_t iNoValido, int32_t iValido, int32_t iVerboPosicion, int32_t iVerbo,
                                          int32_t iVerboDerecho) {
  // Takes no flag mask, unlike the pistol and knife cursors: validity depends on the window test
  // alone. The five integers go graphics first, then the verbs for a position, a unit and the
  // right click.
  m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = m_iVerboDerecho = 0;
  CursorLogicoSimple::Init();
  m_iNoValido = iNoValido, m_iValido = iValido, m_iVerboPosicion = iVerboPosicion, m_iVerbo = iVerbo;
  m_iVerboDerecho = iVerboDerecho;
  return 0;
}

// Accepts only windows, and only those the member can aim through from where he is. The cast is
// needed because Unidad takes a non-const pointer.
bool CCursorApuntarTransferSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  CBicho* v = Unidad(const_cast<IBicho*>(pBicho));
  return Tipo(v) == INFO_ESPECIAL_VENTANA && PuedeApuntarPorVentana3D(v, Tirador(pActor), false);
}

int32_t CCursorApuntarTransferSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  return b && EsBichoValido(b, pActor) ? m_iValido : m_iNoValido;
}

// A press on a window he can aim through gives m_iVerbo with that window; any other press becomes
// a position order, so the member can still be sent somewhere while choosing a window.
void CCursorApuntarTransferSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = static_cast<TVerbo>(m_iVerboDerecho);
  } else if (EsPulsacionIzquierda(iCodigo)) {
    if (IBicho* b = Apuntado(pEvento->pPick); b && EsBichoValido(b, pActor))
      OrdenABicho(o, static_cast<TVerbo>(m_iVerbo), b);
    else
      OrdenAPunto(o, static_cast<TVerbo>(m_iVerboPosicion), pEvento->pPick);
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

// Two graphics and then three verbs are stored, in the order of the list. Adding or moving a field
// changes the layout of saved games.
int32_t CCursorApuntarTransferSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = m_iVerboDerecho = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  for (int32_t* p : {&m_iNoValido, &m_iValido, &m_iVerboPosicion, &m_iVerbo, &m_iVerboDerecho}) c.I32(*p);
  return c.Bien() ? 0 : 1;
}

// ---- id 29 ----

bool CCursorApuntarVentanaSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  CBicho* b = Unidad(const_cast<IBicho*>(pBicho));
  if (!b || !pActor) return false;
  // Three ways to be valid: its dummy can be hit, its body can be hit, or it is a window that
  // takes the sight under the shot test. FL_CUR_DISPARABLE, which is enough for id 16, plays no
  // part here.
  return (b->m_pDummy && PuedeDispararArmaADummy(b->m_pDummy, Tirador(pActor), ARMA_RIFLE_MIRILLA)) ||
         PuedeDispararArmaABicho(b, Tirador(pActor), ARMA_RIFLE_MIRILLA) ||
         (Tipo(b) == INFO_ESPECIAL_VENTANA && PuedeUsarTransfer(b, Tirador(pActor), true));
}

int32_t CCursorApuntarVentanaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo || !pActor) return 26;
  if (VentanaParaMira(*pInfo, *pActor, true)) return 54;
  const bool bPunto = pInfo->pSector && PuedeDispararArmaAPunto(pInfo->vMundo, pInfo->pSector, Tirador(pActor),
                                                               ARMA_RIFLE_MIRILLA);
  // The or-operators bind tighter than the conditional, so 25 covers all three kinds of target and
  // 26 is left for none of them.
  return ABicho(*pInfo, *pActor, ARMA_RIFLE_MIRILLA) || ADummy(*pInfo, *pActor, ARMA_RIFLE_MIRILLA) || bPunto ? 25
                                                                                                             : 26;
}

void CCursorApuntarVentanaSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor || !pEvento->pPick) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor& info = *pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    // Undoes one step at a time: with the sight in a farther window it takes the sight out,
    // otherwise it stops aiming through the transfer.
    o.eVerbo = MiraLejos(pActor) ? V_SACA_MIRA_DE_VENTANA : V_DEJA_DE_APUNTAR_POR_TRANSFER;
  } else if (iCodigo == EVI_LBUTTONDOWN) {
    if (VentanaParaMira(info, *pActor, true))
      OrdenABicho(o, V_METE_MIRA_EN_VENTANA, info.pBicho);
    else if (ABicho(info, *pActor, ARMA_RIFLE_MIRILLA))
      OrdenABicho(o, V_DISPVENTANA_A_BICHO, info.pBicho);
    else if (ADummy(info, *pActor, ARMA_RIFLE_MIRILLA))
      OrdenADummy(o, V_DISPVENTANA_A_DUMMY, info.pDummy);
    else if (info.pSector && PuedeDispararArmaAPunto(info.vMundo, info.pSector, pActor, ARMA_RIFLE_MIRILLA))
      OrdenAPunto(o, V_DISPVENTANA_A_POSICION, &info);
  }
  EnviaOrden(o);
}

// Stays only when the state flag and a sight in the farther window coincide. With the flag set and
// no such window the right click leaves, where id 16 would keep its cursor.
bool CCursorApuntarVentanaSimple::SaleConClickDerecho(const CBicho* pActor) const {
  return !((Estado(pActor) & EST_MANTIENE_CURSOR) && MiraLejos(pActor));
}

// ---- ids 48 to 51 ----

namespace {

// One row holds all that differs between the explosives: the record type to look for in the
// container, the two graphics and the verb that lays it.
struct TExplosivo {
  int32_t iTipoInfo;
  int32_t iValido, iNoValido;
  TVerbo eVerbo;
};
// By kind 1 to 4.
constexpr TExplosivo kExplosivos[] = {
    {INFO_ESPECIAL_BOMBA_ACTIVACION, 85, 86, V_PON_BOMBA_ACT_EN_POSICION},
    {INFO_ESPECIAL_BOMBA_RETARDO, 87, 88, V_PON_BOMBA_TIEMPO_EN_POSICION},
    {INFO_ESPECIAL_MINA, 89, 90, V_PON_MINA_EN_POSICION},
    {INFO_ESPECIAL_MINA_CONTRA_CARRO, 91, 92, V_PON_MINACONTRACARRO_EN_POSICION},
};
// Kinds count from 1 and rows from 0: kind 3 gives row 2, the mine with 89 and 90, while 0 or 5
// gives null. The bound 4 must follow the table if a row is added.
const TExplosivo* Explosivo(int32_t iTipo) { return iTipo >= 1 && iTipo <= 4 ? &kExplosivos[iTipo - 1] : nullptr; }

}  // namespace

// The kind alone tells these four cursors apart. One outside 1 to 4 is stored as given, but then
// the graphic is 0 and clicks do nothing.
int32_t CCursorExplosivoSimple::Init(int32_t iTipo) {
  m_iTipo = 0;
  CursorLogicoSimple::Init();
  m_iTipo = iTipo;
  return 0;
}

bool CCursorExplosivoSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  return TrampaCargable(pBicho, pActor);
}

// Nothing can be laid in water or underwater, nor by a member without a container, whatever the
// kind.
bool CCursorExplosivoSimple::PuedeColocar(const CBicho* pActor, const TVector3& vPunto, const CSector* pSector) const {
  const TExplosivo* e = Explosivo(m_iTipo);
  if (!e || !pSector || pSector->EsAgua() || pSector->EsSubmarino() || !pActor || !pActor->m_pContenedor) return false;
  // Mines stop here, because the distance to nearby units matters only to the two bombs, whose
  // blast radius is read below.
  if (e->iTipoInfo == INFO_ESPECIAL_MINA || e->iTipoInfo == INFO_ESPECIAL_MINA_CONTRA_CARRO) return true;
  // A bomb is laid only outside its own blast radius of the registered units (scripted allies and
  // the child); the missionary, who carries the follower mark, does not count.
  const TInfoExplosivo* pBomba = InfoExplosivoDe(pActor->m_pContenedor->BuscaPorTipo(e->iTipoInfo));
  // The radius comes from the bomb actually carried, so no bomb means no. A counted unit inside
  // that radius turns the result false, and the activation bomb then shows 86 instead of 85.
  return pBomba &&
         !HayChusmaCercaDePos(TDescriptorPos{vPunto, const_cast<CSector*>(pSector)}, pBomba->GetRadio(), false, true);
}

int32_t CCursorExplosivoSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const TExplosivo* e = Explosivo(m_iTipo);
  if (!e) return 0;
  // Asked before the ground, because a trap is loaded rather than having something laid at its
  // spot.
  if (Tipo(Apuntado(pInfo)) == INFO_ESPECIAL_TRAMPA_CABLE) return 150;
  return pInfo && PuedeColocar(pActor, pInfo->vMundo, pInfo->pSector) ? e->iValido : e->iNoValido;
}

void CCursorExplosivoSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  const TExplosivo* e = Explosivo(m_iTipo);
  if (!pEvento || !pActor || !e) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo) && pInfo) {
    if (Tipo(pInfo->pBicho) == INFO_ESPECIAL_TRAMPA_CABLE) {
      // Sent also with no explosive of the kind's type in the container.
      o.eVerbo = V_CARGA_EXPLOSIVO_EN_TRAMPA_CABLE;
      auto& c = o.u.dosBichosPos;
      c.apBicho[0] = pActor->m_pContenedor ? pActor->m_pContenedor->BuscaPorTipo(e->iTipoInfo) : nullptr;
      c.apBicho[1] = pInfo->pBicho;
      c.pos = {pInfo->vMundo, pInfo->pSector};
    } else if (pInfo->pSector && PuedeColocar(pActor, pInfo->vMundo, pInfo->pSector)) {
      OrdenAPunto(o, e->eVerbo, pInfo);
    }
    if (o.eVerbo != V_NULO) Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

// Only the kind is stored; graphics, verb and record type are looked up again from the table.
// Reordering its rows would turn the cursors of earlier saves into another explosive.
int32_t CCursorExplosivoSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iTipo);
  return c.Bien() ? 0 : 1;
}
