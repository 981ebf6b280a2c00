/*
 * Turns what the mouse points at into a pointer picture and a click into an order, for members who
 * carry loads, distract, examine, look out of openings, or act on soldiers and repairable
 * vehicles. GetCursorGrafico and EvVisor_ClickEnMundo both lean on EsBichoValido, so the picture
 * shown and the verb sent follow one validity rule. A click fills a local TOrdenUsuario, with a
 * unit or a point as target, and EnviaOrden passes it on at the end. Init sets up the pictures and
 * verbs a cursor works with, and grabacarga saves or restores them in a fixed field order after
 * the base class part.
 */
#include "Interfaz/Cursores/CursoresCarga.h"

#include "Base/Distancias.h"
#include "Interfaz/Cursores/Cursores_local.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Utils/CampoGrabacarga.h"

using namespace cursores;

namespace {

// The comparison in CercaDelDistraido is strict: a Distancia2 of 57374 is near, exactly 57375 is
// already too far.
constexpr float kDistanciaDistraido2 = 57375.0f;

// Either test is enough: a pit is recognised by the pointed unit's flag, water by the sector under
// the pointer, so water counts even with no unit there.
bool FosaOAgua(const TInfoPickVisor& info) {
  return (info.pBicho && (info.pBicho->m_uFlagsUsable & FU_ESCONDITEFOSA)) || (info.pSector && info.pSector->EsAgua());
}

// A backpack's record begins with its owner's squad index.
bool MochilaDe(const IBicho* pMochila, const CBicho* pActor) {
  // A backpack with no record belongs to nobody, so it is refused for every member.
  const auto* pIndice = static_cast<const int32_t*>(pMochila->m_pInfoEspecial);
  return pIndice && *pIndice == GetIndiceComando(pActor);
}

// Looking out of a window (from a cable only one of its ends), a door, a ladder or an access.
bool PuedeAsomarse(const IBicho* pBicho, const CBicho* pActor) {
  const CBicho* b = Unidad(pBicho);
  if (!b || !pActor) return false;
  // While the member hangs on a cable, a window is judged by EsVentanaDeCable alone and the
  // general window test below is not reached. Doors, ladders and accesses still go through the
  // general tests. Without ally info the cable is passed as null.
  if (pActor->m_eEstadoFisico == FST_PASANDO_CABLE && Tipo(b) == INFO_ESPECIAL_VENTANA)
    return EsVentanaDeCable(b, Info(pActor) ? static_cast<const CCable*>(Info(pActor)->m_pCableColgado) : nullptr,
                            pActor);
  return PuedeMirarPorVentana(b, pActor) || PuedePasarPorPuerta(b, pActor) || PuedeUsarEscala(b, pActor) ||
         PuedeUsarAccesoEscala(b, pActor);
}

// Covers both being on a facade and changing from one to another. ZonaDeFachada is narrower and
// accepts only the settled state FST_ENFACHADA.
bool EnFachada(const CBicho& actor) {
  return actor.m_eEstadoFisico == FST_CAMBIANDO_DE_FACHADA || actor.m_eEstadoFisico == FST_ENFACHADA;
}

// A facade zone while the member is on a facade.
bool ZonaDeFachada(const IObjetoMundo* pZona, const CBicho* pActor) {
  // A null zone, or one that is not an Area, gives a null here and is refused.
  const auto* a = dynamic_cast<const Area*>(pZona);
  return a && pActor && pActor->m_eEstadoFisico == FST_ENFACHADA && a->m_iTipo == Area::TIPO_FACHADA;
}

// The look-out order of ids 21 and 27: the pointed valid unit, else a walk off the facade.
void OrdenAsomarse(TOrdenUsuario& o, const CursorLogicoSimple& c, const TInfoPickVisor* pInfo, const CBicho& actor) {
  if (IBicho* b = Apuntado(pInfo); b && c.EsBichoValido(b, &actor)) {
    TVerbo e = V_ASOMATE_A_TRANSFER;
    // The tests run from special to general: a window reached from a cable, a window reached from
    // a facade, then a ladder. Whatever is left, such as a door or a window seen from the ground,
    // keeps V_ASOMATE_A_TRANSFER.
    if (Tipo(b) == INFO_ESPECIAL_VENTANA && actor.m_eEstadoFisico == FST_PASANDO_CABLE) e = V_ASOMATE_A_TRANSFER_EN_CABLE;
    else if (Tipo(b) == INFO_ESPECIAL_VENTANA && EnFachada(actor)) e = V_ASOMATE_A_TRANSFER_EN_PARED;
    else if (Tipo(b) == INFO_ESPECIAL_ESCALA) e = V_ASOMATE_A_ESCALA;
    OrdenABicho(o, e, b);
  } else if (!EnFachada(actor)) {
    // On a facade with no valid unit pointed at, o stays as it was constructed, since walking to a
    // point is ordered only off the facade.
    OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
  }
}

}  // namespace

// ---- id 14 ----

int32_t CCursorCargarSimple::Init(int32_t iNoValido, int32_t iValido, int32_t iVerboPosicion, int32_t iVerbo) {
  m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = 0;
  CursorLogicoSimple::Init();
  m_iNoValido = iNoValido, m_iValido = iValido, m_iVerboPosicion = iVerboPosicion, m_iVerbo = iVerbo;
  return 0;
}

// The rule depends on the member's hands. With a load, only a pit is a valid target, the place to
// drop it. With free hands, the unit must share at least one bit between its pick-up flags and
// what Carga says this member can take, and then pass the rule of its kind.
bool CCursorCargarSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (!pBicho || !pActor) return false;
  if (Llevado(pActor)) return (pBicho->m_uFlagsUsable & FU_ESCONDITEFOSA) != 0;
  if (!(Carga(pActor) & pBicho->m_uFlagsCogible)) return false;
  if (Tipo(pBicho) == INFO_ESPECIAL_MOCHILA) return MochilaDe(pBicho, pActor);
  if (Tipo(pBicho) == INFO_ESPECIAL_ESCALA_PORTATIL) {
    // A rolled-up ladder can be taken. An unrolled one only if it hangs from a window and the
    // member is looking out of that same window: hung from window A, it is refused to a member at
    // window B. The null check on pVentana keeps two null windows from counting as a match.
    const TInfoEscala* e = InfoEscalaDe(pBicho);
    return e && (!e->bDesenrollada || (e->bDesdeVentana && e->pVentana && e->pVentana == pActor->m_pVentanaMirada));
  }
  // Whatever is neither a backpack nor a ladder must not be on the allied side nor lie in water. A
  // unit with no sector counts as being out of water.
  return pBicho->m_eBando != ALIADO && !(pBicho->m_Pos.pSector && pBicho->m_Pos.pSector->EsAgua());
}

int32_t CCursorCargarSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (!pInfo || !pActor) return m_iNoValido;
  // With a load, picture 15 needs both a dead load and a pit or water under the pointer; m_iValido
  // is used only with free hands.
  if (const CBicho* l = Llevado(pActor))
    return (l->m_uFlagsBicho & FL_BICHO_MUERTO) && FosaOAgua(*pInfo) ? 15 : m_iNoValido;
  return pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor) ? m_iValido : m_iNoValido;
}

void CCursorCargarSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo) && pInfo) {
    IBicho* b = pInfo->pBicho;
    const CBicho* l = Llevado(pActor);
    // The pit is tested before water, so a pit lying in a water sector gets the order aimed at the
    // unit, not the one aimed at a point.
    if (l && b && (b->m_uFlagsUsable & FU_ESCONDITEFOSA)) {
      OrdenABicho(o, V_TIRA_MUERTO, b);
    } else if (l && pInfo->pSector && pInfo->pSector->EsAgua() && (l->m_uFlagsBicho & FL_BICHO_MUERTO)) {
      OrdenAPunto(o, V_TIRA_MUERTO_A_POS, pInfo);
    } else if (!l && b && EsBichoValido(b, pActor)) {
      const uint32_t c = b->m_uFlagsCogible;
      // The flags are read in order of priority: a unit with both FC_CADAVER and FC_TRANSPORTABLE
      // is taken with V_COGE_CADAVER. V_COGE_BICHO is left for units with neither.
      OrdenABicho(o, (c & FC_CADAVER) ? V_COGE_CADAVER : (c & FC_TRANSPORTABLE) ? V_TRANSPORTA_OBJETO : V_COGE_BICHO, b);
    } else {
      OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
    }
    Corre(o, iCodigo);
  }
  // Reached for every event code, so an event that is neither a right release nor a left press
  // passes on o as constructed.
  EnviaOrden(o);
}

int32_t CCursorCargarSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // The fields are cleared before anything is read, so a load that fails in the base part leaves
  // zeros, not values of the previous game.
  if (!bGraba) m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  // A cursor that is not initialised has no fields of its own in the stream, and stopping here
  // counts as success.
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // The order of this list is the order in the saved data. Moving or inserting a field changes how
  // existing saves are read.
  for (int32_t* p : {&m_iNoValido, &m_iValido, &m_iVerboPosicion, &m_iVerbo}) c.I32(*p);
  return c.Bien() ? 0 : 1;
}

// ---- ids 17 and 18 ----

int32_t CCursorDistraerSimple::Init(int32_t iNoValido, int32_t iValido, int32_t iVerboPosicion, int32_t iVerbo,
                                   int32_t iVerboDerecho, uint8_t bRango) {
  m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = m_iVerboDerecho = 0;
  m_bRango = 0;
  CursorLogicoSimple::Init();
  m_iNoValido = iNoValido, m_iValido = iValido, m_iVerboPosicion = iVerboPosicion, m_iVerbo = iVerbo;
  m_iVerboDerecho = iVerboDerecho, m_bRango = bRango;
  return 0;
}

// Distractible; with the rank rule, a ranked soldier not above the member's worn rank.
bool CCursorDistraerSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (!pBicho || !(pBicho->m_uFlagsCursor & FL_CUR_DISTRAIBLE)) return false;
  if (!m_bRango) return true;
  // A member without ally info counts as rank 0. With a worn rank of 2, soldiers of rank 1 and 2
  // pass, while rank 3 and the unranked 0 are refused.
  const int32_t iRango = Info(pActor) ? Info(pActor)->m_eRangoTraje : 0;
  return pBicho->m_eRango != 0 && pBicho->m_eRango <= iRango;
}

// Measures from the position kept in the member's own ally info, m_PosDistraido, to the pointed
// spot, not from the member himself.
bool CCursorDistraerSimple::CercaDelDistraido(const TInfoPickVisor& info, const CBicho& actor) const {
  const TInfoAliado* a = Info(&actor);
  return a && Distancia2(a->m_PosDistraido.vPos, info.vMundo) < kDistanciaDistraido2;
}

int32_t CCursorDistraerSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  if (pInfo && pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor)) return m_iValido;
  // Picture 30 also selects a mode: the valid picture then appears over plain ground too, provided
  // the spot is near the stored position.
  if (m_iValido == 30 && pInfo && pActor && CercaDelDistraido(*pInfo, *pActor)) return 30;
  return m_iNoValido;
}

void CCursorDistraerSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = static_cast<TVerbo>(m_iVerboDerecho);
  } else if (EsPulsacionIzquierda(iCodigo) && pInfo) {
    // A valid unit comes first. Otherwise m_iValido decides whether ground can be clicked: with 29
    // any point is accepted, with 30 only one near m_PosDistraido, and with other values no target
    // or verb is set.
    if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor))
      OrdenABicho(o, static_cast<TVerbo>(m_iVerbo), pInfo->pBicho);
    else if (m_iValido == 29 || (m_iValido == 30 && CercaDelDistraido(*pInfo, *pActor)))
      OrdenAPunto(o, static_cast<TVerbo>(m_iVerboPosicion), pInfo);
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

int32_t CCursorDistraerSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // The comma keeps the reset of m_bRango under the same condition. Made a separate statement, it
  // would also run when saving and wipe the flag before it is written.
  if (!bGraba) m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = m_iVerboDerecho = 0, m_bRango = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  for (int32_t* p : {&m_iNoValido, &m_iValido, &m_iVerboPosicion, &m_iVerbo, &m_iVerboDerecho}) c.I32(*p);
  c.Byte(m_bRango);
  return c.Bien() ? 0 : 1;
}

// ---- id 21 ----

int32_t CCursorExaminarSimple::Init() {
  m_bExamina = 0;
  return CursorLogicoSimple::Init();
}

// Besides answering, this records in m_bExamina which kind of target was accepted, 1 for examining
// and 0 for looking out, and the click handler reads it to choose its order. An examinable unit is
// judged here alone and does not fall through to the look-out test.
bool CCursorExaminarSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (pBicho && (pBicho->m_uFlagsCursor & FL_CUR_EXAMINABLE)) {
    const CBicho* b = Unidad(pBicho);
    // If there is no game or no interface object, the ControlaBicho condition is skipped and the
    // other conditions still apply.
    const ISupraInterfaz* pSupra = g_pJuego ? g_pJuego->GetSupraInterfaz() : nullptr;
    if (!b || !b->m_pCuadricula || (b->m_uFlagsBicho & FL_ESTAN_EXAMINANDOLO) || (pSupra && !pSupra->ControlaBicho(b)))
      return false;
    m_bExamina = 1;
    return true;
  }
  m_bExamina = 0;
  return PuedeAsomarse(pBicho, pActor);
}

bool CCursorExaminarSimple::EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const {
  return ZonaDeFachada(pZona, pActor);
}

int32_t CCursorExaminarSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  if (!b || !EsBichoValido(b, pActor)) return 34;
  // Only accepted units get this far, so the kind just picks the picture: 37 for openings and
  // ladders, 36 for soldiers, 35 for boxes and cupboards, 33 for other units.
  switch (Tipo(b)) {
    case INFO_ESPECIAL_VENTANA: case INFO_ESPECIAL_PUERTA: case INFO_ESPECIAL_ESCALA: case INFO_ESPECIAL_PUERTA_SECTOR:
    case INFO_ESPECIAL_ACCESO_ESCALA: return 37;
    case INFO_ESPECIAL_SOLDADO_PATRULLA: case INFO_ESPECIAL_ALEMAN_SCRIPT: return 36;
    case INFO_ESPECIAL_CAJA: case INFO_ESPECIAL_CAJA_GRANADAS: case INFO_ESPECIAL_CAJA_DEL_ORO: case INFO_ESPECIAL_ARMARIO:
      return 35;
    default: return 33;
  }
}

void CCursorExaminarSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    // Leaving a facade needs its own verb; elsewhere the right button just stops the walk.
    o.eVerbo = EnFachada(*pActor) ? V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED : V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo)) {
    if (m_bExamina) {
      if (IBicho* b = Apuntado(pInfo); b && EsBichoValido(b, pActor))
        OrdenABicho(o, V_EXAMINA_BICHO, b);
      else
        OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
    } else {
      OrdenAsomarse(o, *this, pInfo, *pActor);
    }
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

int32_t CCursorExaminarSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_bExamina = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // The flag travels as one byte through b, copied in for saving and copied back after loading.
  uint8_t b = m_bExamina;
  c.Byte(b);
  m_bExamina = b;
  return c.Bien() ? 0 : 1;
}

// ---- ids 23 and 24 ----

int32_t CCursorAccionSimple::Init(int32_t iNoValido, int32_t iValido, int32_t iVerboPosicion, int32_t iVerbo,
                                 int32_t iVerboDerecho) {
  m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = m_iVerboDerecho = 0;
  CursorLogicoSimple::Init();
  m_iNoValido = iNoValido, m_iValido = iValido, m_iVerboPosicion = iVerboPosicion, m_iVerbo = iVerbo;
  m_iVerboDerecho = iVerboDerecho;
  return 0;
}

// Validity is the only thing that varies here; the pictures and verbs are those given to Init, so
// a new action needs its own EsBichoValido and Init values.
int32_t CCursorAccionSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  return b && EsBichoValido(b, pActor) ? m_iValido : m_iNoValido;
}

void CCursorAccionSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = static_cast<TVerbo>(m_iVerboDerecho);
  } else if (EsPulsacionIzquierda(iCodigo)) {
    // A click that misses a valid unit still gives an order, the position verb at the pointed
    // spot.
    if (IBicho* b = Apuntado(pEvento->pPick); b && EsBichoValido(b, pActor))
      OrdenABicho(o, static_cast<TVerbo>(m_iVerbo), b);
    else
      OrdenAPunto(o, static_cast<TVerbo>(m_iVerboPosicion), pEvento->pPick);
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

int32_t CCursorAccionSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_iNoValido = m_iValido = m_iVerboPosicion = m_iVerbo = m_iVerboDerecho = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  for (int32_t* p : {&m_iNoValido, &m_iValido, &m_iVerboPosicion, &m_iVerbo, &m_iVerboDerecho}) c.I32(*p);
  return c.Bien() ? 0 : 1;
}

bool CCursorEmborracharSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  // Only the class bit counts: side, rank and state are not looked at.
  return (Clase(pBicho) & CLASE_SOLDADO) != 0;
}

// A vehicle whose cabin's first flag says it can be repaired.
bool CCursorRepararSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  return pBicho && pBicho->m_pHabitaculo && (pBicho->m_pHabitaculo->GetFlags() & 0x1);
}

// ---- id 27 ----

int32_t CCursorAsomarseSimple::Init() {
  m_iNoValido = m_iValido = 0;
  CursorLogicoSimple::Init();
  // The pictures are fixed here instead of being passed in, yet they are saved like those of the
  // other cursors, so a loaded game uses the numbers stored in it.
  m_iNoValido = 52, m_iValido = 51;
  return 0;
}

bool CCursorAsomarseSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  return PuedeAsomarse(pBicho, pActor);
}

bool CCursorAsomarseSimple::EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const {
  return ZonaDeFachada(pZona, pActor);
}

int32_t CCursorAsomarseSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  return b && EsBichoValido(b, pActor) ? m_iValido : m_iNoValido;
}

void CCursorAsomarseSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = EnFachada(*pActor) ? V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED : V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo)) {
    // Shares its order with the examining cursor, which takes this same path when m_bExamina is 0.
    // Passing *this lets the helper apply this cursor's own EsBichoValido.
    OrdenAsomarse(o, *this, pEvento->pPick, *pActor);
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

int32_t CCursorAsomarseSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_iNoValido = m_iValido = 0;
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iNoValido);
  c.I32(m_iValido);
  return c.Bien() ? 0 : 1;
}
