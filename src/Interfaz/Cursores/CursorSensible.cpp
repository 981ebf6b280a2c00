/*
 * Provides the default context-sensitive cursor, which decides from the actor's physical state and
 * the thing under the pointer both the graphic to show and the order a click gives. EsBichoValido
 * and EsZonaValida filter the targets first; the Grafico methods then choose the picture and the
 * Verbo methods the action, in two separate decision chains. The chains share the small predicates
 * at the top, such as PuedeDerribar and PuedeEsconderse, so a rule changed in one chain usually
 * needs its counterpart changed in the other. A click passes through ClickIzquierdo or
 * VerboDerecho and ends in EnviaOrden, where an order without a verb is dropped.
 */
#include "Interfaz/Cursores/CursorSensible.h"

#include <cstring>

#include "Base/MatematicaDet.h"
#include "Interfaz/Cursores/Cursores_local.h"
#include "Interfaz/Cursores/CursoresPared.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoEscondite.h"
#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Utils/CampoGrabacarga.h"

using namespace cursores;

namespace {

bool PasaTransfers(const CBicho* p) { return (PuedeUsar(p) & FU_TRANSFER_PASAR) != 0; }

// The door record's words: locked by either lock, pickable, opened by a key, and nothing more to
// force once it lies broken down.
bool Cerrada(const TInfoPuerta& d) { return d.m_bCerradaConLlave || d.m_bCandada; }
bool Exenta(const TInfoPuerta& d) { return d.m_bDerribada != 0; }

// Needs the capability and a lock that still holds: a door that is merely closed, or one already
// broken down, does not qualify.
bool PuedeDerribar(const IBicho* pBicho, const CBicho* pActor) {
  const TInfoPuerta* d = PuertaDe(pBicho);
  return d && (Capacidades(pActor) & CAP_DERRIBA_PUERTAS) && Cerrada(*d) && !Exenta(*d);
}

bool Lleva(const CBicho* pActor, int32_t iTipo) { return pActor && pActor->BuscaContenidoPorTipo(iTipo); }
bool LlevaMuerto(const CBicho* p) { return Llevado(p) && (Llevado(p)->m_uFlagsBicho & FL_BICHO_MUERTO); }

// Answers the unit only when it has a cabin, so callers may use m_pHabitaculo without testing it
// again.
const CBicho* Cabinado(const IBicho* p) {
  const CBicho* b = Unidad(p);
  return b && b->m_pHabitaculo ? b : nullptr;
}
bool ConAlemanes(const CHabitaculo& h) { return h.CuentaPasajerosAlemanes() > 0; }
bool EnMarcha(const IBicho* p) { return p && p->m_pMotor && p->m_pMotor->EstaEnMarcha(); }

// The rolled ladder's deployed byte.
bool Desplegada(const IBicho* p) {
  const TInfoEscala* e = InfoEscalaDe(p);
  return e && e->bDesenrollada;
}
// The target's own zone holds the pointer.
bool ZonaTocada(const IBicho* p, const TInfoPickVisor& info) {
  const CBicho* b = Unidad(p);
  ZonaSeleccion* z = b ? b->m_pZonaSeleccion : nullptr;
  // Without a selection zone or a camera the answer is false, which for a deployed ladder means it
  // is used rather than picked up.
  return z && info.pCamara &&
         z->PickPunto(*info.pCamara, {det::to_int32(info.fCamaraX), det::to_int32(info.fCamaraY)});
}

// A fixture's record whose first word holds a count, mask or index.
bool PrimeraPalabra(const IBicho* p, uint32_t& u) {
  if (!p || !p->m_pInfoEspecial) return false;
  std::memcpy(&u, p->m_pInfoEspecial, sizeof u);
  return true;
}
bool PrimerByte(const IBicho* p) { return p && p->m_pInfoEspecial && *static_cast<const uint8_t*>(p->m_pInfoEspecial); }

bool PuedeEsconderse(const IBicho* pBicho, const CBicho* pActor) {
  const TInfoEscondite* e = InfoEsconditeDe(pBicho);
  // An actor who is already hidden cannot hide again, and some places take only actors that pass
  // Canijo.
  if (!e || (e->bSoloCanijos && !Canijo(pActor)) || (Estado(pActor) & EST_ESCONDIDO)) return false;
  // A place for 2 accepts while it holds 0 or 1 and refuses at 2. The test is for inequality, so
  // it relies on the count never going past the capacity.
  return e->nCuantosHay != e->nCuantosCaben;
}

bool CajaFuerteAbierta(const IBicho* p) {
  const TInfoCajaFuerte* c = InfoCajaFuerteDe(p);
  return c && c->bAbierta;
}

bool DePieSensible(TEstadoFisico e) { return e == FST_ANDANDO || e == FST_AGACHADO || e == FST_PEGADO_PARED; }

// The states in which a click on the ground walks.
bool AndaAlSuelo(TEstadoFisico e) {
  switch (e) {
    case FST_ANDANDO: case FST_AGACHADO: case FST_PEGADO_PARED: case FST_ARRODILLADO: case FST_TUMBADO:
    case FST_VENTANA_ABAJO: case FST_VENTANA_LATERAL: case FST_PARAPETADO_LATERAL: case FST_PARAPETADO_ABAJO:
    case FST_LLEVANDO_ALGO: case FST_VIGILANDO_VENTANA: return true;
    default: return false;
  }
}

// The states in which a right click orders nothing: in the air, over an obstacle, on a wall and
// getting in or out of a cabin.
bool SinClickDerecho(TEstadoFisico e) {
  // The last test is a range over the enumeration: a state inserted between those two values is
  // included without any change here.
  return e == FST_CAYENDO || e == FST_SALTANDO_VALLA || e == FST_ENCARAMANDOSE || e == FST_SALTANDO_TRANSFER ||
         e == FST_SALTANDO || (e >= FST_ESCALANDO_MURO && e <= FST_SALIENDO_HABITACULO);
}

// Either flag lets VerboUsar order a passage through a closed door; its sector door case looks
// only at the general one.
bool ConInvulnerabilidad() { return g_pJuego && (g_pJuego->GetInvulnerable() || g_pJuego->GetInvulnerableProtas()); }

// The drive graphic of a target the member could drive.
int32_t GraficoConducir(const IBicho* pBicho) {
  const CBicho* c = Cabinado(pBicho);
  // A target without a cabin, or with Germans aboard, gets the same 60 as a truck, although
  // VerboSobreBicho gives no driving order for it.
  if (!c || ConAlemanes(*c->m_pHabitaculo)) return 60;
  switch (c->m_pHabitaculo->GetTipo()) {
    case CHabitaculo::CAMION: case CHabitaculo::TANQUE: case CHabitaculo::WILLIS: return 60;
    case CHabitaculo::ZODIAC: return 61;
    case CHabitaculo::ASCENSOR: return EnMarcha(pBicho) ? 60 : 9;
    default: return 9;
  }
}

// The sector door's graphic (bytes 1 locked, 2 forcible, 3 barred).
int32_t GraficoPuertaSector(const IBicho* pBicho, const CBicho* pActor) {
  const TInfoPuertaSector* d = InfoPuertaSectorDe(pBicho);
  if (!d || d->bNoPasaNadie) return 56;
  // A locked, forcible door shows 93 to an actor with the pick and 56 to one without; a barred
  // door has already answered 56 for both.
  if (d->bForzable && d->bBloqueada && TieneGanzua(pActor)) return 93;
  return !d->bBloqueada ? 55 : 56;
}

bool ConduceA(const IBicho* pBicho, const CBicho* pActor) {
  const CBicho* b = Unidad(pBicho);
  // Two masks that must share a bit: the ways the unit can be driven and the ways the actor can
  // drive.
  return b && pActor && b->m_uConducibleComo && pActor->m_uPuedeConducir &&
         (b->m_uConducibleComo & pActor->m_uPuedeConducir);
}

}  // namespace

int32_t CCursorSensibleSimple::Init(int32_t iGrafico, int32_t iSegundo, int32_t iVerboPosicion, int32_t iVerboDerecho,
                                   uint32_t uMascara, uint8_t bClickDerecho) {
  m_iGrafico = m_iSegundo = m_iVerboPosicion = m_iVerboDerecho = 0;
  m_uMascara = 0;
  m_bClickDerecho = 0;
  // This class's Init hides the base one, hence the qualified call. It sets the byte that tells
  // grabacarga to process the fields below.
  CursorLogicoSimple::Init();
  m_iGrafico = iGrafico, m_iSegundo = iSegundo, m_iVerboPosicion = iVerboPosicion, m_iVerboDerecho = iVerboDerecho;
  m_uMascara = uMascara, m_bClickDerecho = bClickDerecho;
  return 0;
}

// Whether the actor can use the target now. The two usage masks must share a bit before the
// target's type is looked at. pInfo may be null, as EsBichoValido passes it, and then the
// pointer's place on a portable ladder is not considered.
bool CCursorSensibleSimple::PuedeUsarBicho(const IBicho* pBicho, const CBicho* pActor,
                                           const TInfoPickVisor* pInfo) const {
  const TInfoAliado* a = Info(pActor);
  if (!pBicho || !a || !pBicho->m_uFlagsUsable || !a->m_uPuedeUsar || !(pBicho->m_uFlagsUsable & a->m_uPuedeUsar))
    return false;
  // A lift is decided by its motor alone, before the type switch: it can be used only while
  // stopped.
  if (const CBicho* c = Cabinado(pBicho); c && c->m_pHabitaculo->GetTipo() == CHabitaculo::ASCENSOR)
    return !EnMarcha(pBicho);
  const CBicho* b = Unidad(pBicho);
  switch (Tipo(pBicho)) {
    case INFO_ESPECIAL_VENTANA: return PuedeSaltarPorVentana(b, pActor) || PuedeColarsePorVentana(b, pActor);
    case INFO_ESPECIAL_PUERTA: {
      const TInfoPuerta* d = PuertaDe(pBicho);
      if (!d) return PasaTransfers(pActor);
      // A sealed door counts as usable even without the tool to open it, so that the cursor can
      // react to it; VerboUsar later decides whether there is an order.
      if (d->m_bSellada) return true;
      // Tested before the right to pass, so an actor with the key can open a padlock on a door he
      // may not go through.
      if (d->m_bCandada && TieneLlave(pActor)) return true;
      if (!PasaTransfers(pActor)) return false;
      if (d->m_bSoloCanijos && !Canijo(pActor)) return false;
      if (d->m_iModoAlEntrar == 2) return (a->m_uCapacidades & CAP_BUCEA_POR_PUERTA) != 0;
      return true;
    }
    case INFO_ESPECIAL_CAJA_FUERTE: return InfoCajaFuerteDe(pBicho) && !CajaFuerteAbierta(pBicho) && TieneGanzua(pActor);
    case INFO_ESPECIAL_ALAMBRADA: {
      const TInfoAlambrada* w = InfoAlambradaDe(pBicho);
      // Wire that is being cut or is already broken offers nothing more; wire without a record
      // stays usable.
      return !w || (!w->bVoyACortarte && !w->bRota);
    }
    case INFO_ESPECIAL_CAJA:
    case INFO_ESPECIAL_CAJA_GRANADAS: return PrimerByte(pBicho) && TieneGanzua(pActor);
    case INFO_ESPECIAL_ESCONDITE:
    case INFO_ESPECIAL_ESCONDITE_FOSA: return PuedeEsconderse(pBicho, pActor);
    case INFO_ESPECIAL_INTERRUPTOR: {
      uint32_t uMascara = 0;
      return PrimeraPalabra(pBicho, uMascara) && (a->m_uTiposInterruptor & uMascara);
    }
    case INFO_ESPECIAL_ESCALA_PORTATIL:
      if (!pInfo) return true;
      // A deployed ladder is split by the pointer: outside its own selection zone it is used,
      // inside it PuedeCogerBicho picks it up. A rolled one can only be picked up.
      return Desplegada(pBicho) && !ZonaTocada(pBicho, *pInfo);
    default: return true;
  }
}

// Whether the actor can pick the target up. As with use, the masks must share a bit first, and a
// null pInfo leaves out the pointer test for ladders.
bool CCursorSensibleSimple::PuedeCogerBicho(const IBicho* pBicho, const CBicho* pActor,
                                            const TInfoPickVisor* pInfo) const {
  const uint32_t uCarga = Carga(pActor);
  if (!pBicho || !uCarga || !pBicho->m_uFlagsCogible || !(pBicho->m_uFlagsCogible & uCarga)) return false;
  switch (Tipo(pBicho)) {
    case INFO_ESPECIAL_ESCALA_PORTATIL: return !pInfo || !Desplegada(pBicho) || ZonaTocada(pBicho, *pInfo);
    case INFO_ESPECIAL_MOCHILA: {
      uint32_t uDueno = 0;
      // The record's first word is the owner's index, so a backpack can be picked up only by the
      // member it belongs to.
      return PrimeraPalabra(pBicho, uDueno) && static_cast<int32_t>(uDueno) == GetIndiceComando(pActor);
    }
    // Other objects cannot be picked up when they are on the allied side or lie in water.
    default: return pBicho->m_eBando != ALIADO && !(pBicho->m_Pos.pSector && pBicho->m_Pos.pSector->EsAgua());
  }
}

// Whether the target means anything to the actor, by his physical state. It is wider than the use
// and pick-up tests together, so a valid target can still end in V_NULO. A captive actor has no
// valid targets.
bool CCursorSensibleSimple::EsBichoValido(const IBicho* pBicho, const CBicho* pActor) const {
  if (!pBicho || !pActor || (pActor->m_uFlagsChusma & CAUTIVO)) return false;
  const TEstadoFisico e = pActor->m_eEstadoFisico;
  if (DePieSensible(e)) {
    if ((pBicho->m_uFlagsCursor & m_uMascara) && pBicho != pActor) return true;
    // This decides for a stunned unit: without the gagging capability the answer is no, whatever
    // the tests below would say. The cursor mask above still comes first.
    if (Clase(pBicho) & CLASE_ATONTADO) return (Capacidades(pActor) & CAP_AMORDAZA) != 0;
    if (PuedeUsarBicho(pBicho, pActor, nullptr) || PuedeCogerBicho(pBicho, pActor, nullptr) ||
        ConduceA(pBicho, pActor) || PuedeDerribar(pBicho, pActor))
      return true;
    // An open safe can be examined by anyone, a closed one needs the pick.
    if (Tipo(pBicho) == INFO_ESPECIAL_CAJA_FUERTE && InfoCajaFuerteDe(pBicho) &&
        (CajaFuerteAbierta(pBicho) || TieneGanzua(pActor)))
      return true;
    if (Tipo(pBicho) == INFO_ESPECIAL_ARMARIO) return true;
    return (pBicho->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA_PRISIONERO) != 0;
  }
  if (e == FST_PASANDO_CANALON) return Tipo(pBicho) == INFO_ESPECIAL_VENTANA;
  if (e == FST_LLEVANDO_ALGO && Info(pActor)) {
    // With his hands full the actor can still go through doors, but those reserved for the ones
    // who pass Canijo stay closed to the rest.
    if (const TInfoPuerta* d = PuertaDe(pBicho))
      return PasaTransfers(pActor) && (Canijo(pActor) || !d->m_bSoloCanijos);
    if (Tipo(pBicho) == INFO_ESPECIAL_PUERTA_SECTOR) return (PuedeUsar(pActor) & FU_PUERTA_SECTOR) != 0;
    return (pBicho->m_uFlagsUsable & FU_ESCONDITEFOSA) != 0;
  }
  return false;
}

// The graphic and the click both rely on this, and it accepts two kinds of area: ClickIzquierdo
// has to tell the climbable wall from the facade again.
bool CCursorSensibleSimple::EsZonaValida(const IObjetoMundo* pZona, const CBicho* pActor) const {
  const auto* a = dynamic_cast<const Area*>(pZona);
  return a && (PuedeUsarAreaFachada(a, pActor) || PuedeEscalarMuro(a, pActor));
}

// The lock tools are tested in the same order as in VerboUsar, the pick before the key. On a
// forcible door that is locked and padlocked, an actor with both tools sees 93 and is ordered to
// force the lock.
int32_t CCursorSensibleSimple::GraficoPuerta(const IBicho* pPuerta, const CBicho* pActor) const {
  const TInfoPuerta* d = PuertaDe(pPuerta);
  if (!d) return 55;
  switch (d->m_iTipo) {
    case PUERTA_NORMAL:
      if (!d->EstaBloqueada() && !Cerrada(*d) && !d->m_bSellada) return 55;
      if (TieneGanzua(pActor) && Cerrada(*d) && d->m_bForzable) return 93;
      if (TieneLlave(pActor) && d->m_bCandada) return 95;
      return 56;
    case PUERTA_TRAMPILLA_SUBMARINA: return 61;
    case PUERTA_PASO_ENTRE_INTERIORES: return 58;
    case PUERTA_AGUJERO: return 57;
    case PUERTA_AVION:
      // A sealed plane door depends only on the blowtorch: 73 when the actor carries one, 75 when
      // he does not. The other locks are looked at only once it is not sealed.
      if (d->m_bSellada) return Lleva(pActor, INFO_ESPECIAL_SOPLETE) ? 73 : 75;
      return d->EstaBloqueada() || Cerrada(*d) ? 56 : 62;
    default: return 55;
  }
}

int32_t CCursorSensibleSimple::GraficoUsar(const IBicho* pBicho, const CBicho* pActor) const {
  // Cabins are handled by their kind and not by the type of their special record. One with Germans
  // aboard skips this block and falls to the type switch.
  if (const CBicho* c = Cabinado(pBicho); c && !ConAlemanes(*c->m_pHabitaculo)) {
    switch (c->m_pHabitaculo->GetTipo()) {
      case CHabitaculo::CAMION: case CHabitaculo::TANQUE: case CHabitaculo::WILLIS: return 60;
      case CHabitaculo::ZODIAC: return 61;
      case CHabitaculo::ASCENSOR: return EnMarcha(pBicho) ? 1 : 9;
      default: return 9;
    }
  }
  const CBicho* b = Unidad(pBicho);
  switch (Tipo(pBicho)) {
    case INFO_ESPECIAL_VENTANA: return PuedeSaltarPorVentana(b, pActor) || PuedeColarsePorVentana(b, pActor) ? 66 : 1;
    case INFO_ESPECIAL_PUERTA: return PasaTransfers(pActor) ? GraficoPuerta(pBicho, pActor) : 1;
    case INFO_ESPECIAL_ESCALA: case INFO_ESPECIAL_ACCESO_ESCALA: case INFO_ESPECIAL_ESCALA_PORTATIL: return 63;
    case 19: case INFO_ESPECIAL_POSTE: return 46;
    case INFO_ESPECIAL_CAJA_FUERTE:
      if (!InfoCajaFuerteDe(pBicho) || CajaFuerteAbierta(pBicho)) return 1;
      return TieneGanzua(pActor) ? 93 : 1;
    case INFO_ESPECIAL_TRAMPOLIN: return 84;
    case INFO_ESPECIAL_ALAMBRADA: return Lleva(pActor, INFO_ESPECIAL_TENAZAS) ? 70 : 72;
    case INFO_ESPECIAL_CAJA: case INFO_ESPECIAL_CAJA_GRANADAS:
      return PrimerByte(pBicho) && TieneGanzua(pActor) ? 93 : 1;
    case INFO_ESPECIAL_ESCONDITE: case INFO_ESPECIAL_ESCONDITE_FOSA: return PuedeEsconderse(pBicho, pActor) ? 104 : 1;
    case INFO_ESPECIAL_PUERTA_SECTOR: return GraficoPuertaSector(pBicho, pActor);
    case INFO_ESPECIAL_RADIO: case INFO_ESPECIAL_INTERRUPTOR: return 9;
    default: return 67;
  }
}

// The first test that holds wins: use, pick up, drive, examine, gag, break down. Callers must have
// passed the target through EsBichoValido, since the stunned case does not check the capability
// again.
int32_t CCursorSensibleSimple::GraficoSobreBicho(const IBicho* pBicho, const CBicho* pActor, const TInfoPickVisor& info,
                                                 int32_t iGrafico) const {
  if (PuedeUsarBicho(pBicho, pActor, &info)) return GraficoUsar(pBicho, pActor);
  if (PuedeCogerBicho(pBicho, pActor, &info)) {
    const CBicho* b = Unidad(pBicho);
    // 14 tells the player that the object has a grid size but does not fit in the actor's
    // inventory; anything else he can pick up shows 13.
    return b && b->GetInfoCuadricula() && !pActor->CabeEnInventario(b) ? 14 : 13;
  }
  if (ConduceA(pBicho, pActor)) return GraficoConducir(pBicho);
  if (Tipo(pBicho) == INFO_ESPECIAL_ARMARIO || (Tipo(pBicho) == INFO_ESPECIAL_CAJA_FUERTE && CajaFuerteAbierta(pBicho)))
    return 35;
  if (Tipo(pBicho) == INFO_ESPECIAL_CAJA_FUERTE && InfoCajaFuerteDe(pBicho) && TieneGanzua(pActor)) return 1;
  if (Clase(pBicho) & CLASE_ATONTADO) return 135;
  if (PuedeDerribar(pBicho, pActor)) return GraficoPuerta(pBicho, pActor);
  return iGrafico;
}

int32_t CCursorSensibleSimple::GraficoLlevando(const TInfoPickVisor& info, const CBicho* pActor, int32_t iGrafico) const {
  // A unit that is not valid is treated as no unit, so the sector behind it can still decide the
  // graphic.
  const IBicho* b = info.pBicho && EsBichoValido(info.pBicho, pActor) ? info.pBicho : nullptr;
  if (PuertaDe(b)) return GraficoPuerta(b, pActor);
  if (Tipo(b) == INFO_ESPECIAL_PUERTA_SECTOR) return GraficoPuertaSector(b, pActor);
  const bool bFosa = b && (b->m_uFlagsUsable & FU_ESCONDITEFOSA);
  if (bFosa || (!b && info.pSector && info.pSector->EsAgua())) return LlevaMuerto(pActor) ? 15 : iGrafico;
  return iGrafico;
}

int32_t CCursorSensibleSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  int32_t iGrafico = m_iGrafico;
  // A self-transfer sector replaces the default before the actor is examined, so 58 shows even
  // with no actor or a dead one. A more specific target below can still override it.
  if (pInfo && pInfo->pSector && pInfo->pSector->EsAutoTransfer()) iGrafico = 58;
  if (!pActor || (pActor->m_uFlagsBicho & FL_BICHO_MUERTO) || !pInfo) return iGrafico;
  const TEstadoFisico e = pActor->m_eEstadoFisico;
  if (DePieSensible(e)) {
    // A valid unit hides the area behind it, and an area hides deep water; ClickIzquierdo resolves
    // the pointer in the same order.
    if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor))
      return GraficoSobreBicho(pInfo->pBicho, pActor, *pInfo, iGrafico);
    if (pInfo->pObjeto && EsZonaValida(pInfo->pObjeto, pActor)) return 23;
    if (pInfo->pSector && pInfo->pSector->EsAguaProfunda() && (Capacidades(pActor) & CAP_PUEDE_NADAR)) return 24;
    return iGrafico;
  }
  if (e == FST_PASANDO_CANALON) return Tipo(pInfo->pBicho) == INFO_ESPECIAL_VENTANA ? 66 : iGrafico;
  if (e == FST_LLEVANDO_ALGO) return GraficoLlevando(*pInfo, pActor, iGrafico);
  return iGrafico;
}

// The order for using a target, or V_NULO when nothing can be done with it now. It does not
// compare the usage masks; VerboSobreBicho does that, apart from a door to be broken down.
TVerbo CCursorSensibleSimple::VerboUsar(const IBicho* pBicho, const CBicho* pActor) const {
  if (const CBicho* c = Cabinado(pBicho)) {
    if (ConAlemanes(*c->m_pHabitaculo)) return V_NULO;
    switch (c->m_pHabitaculo->GetTipo()) {
      case CHabitaculo::NIDO_AMETRALLADORAS: case CHabitaculo::CANION_ESTATICO: return V_USA_ARMA_ESTATICA;
      case CHabitaculo::ASCENSOR: return EnMarcha(pBicho) ? V_NULO : V_USA_ASCENSOR;
      default: return V_MONTA_VEHICULO;
    }
  }
  const CBicho* b = Unidad(pBicho);
  switch (Tipo(pBicho)) {
    case INFO_ESPECIAL_VENTANA:
      // When both ways through a window are possible, jumping is preferred to slipping through.
      if (PuedeSaltarPorVentana(b, pActor)) return V_SALTA_POR_TRANSFER;
      return PuedeColarsePorVentana(b, pActor) ? V_CUELATE_POR_TRANSFER : V_NULO;
    case INFO_ESPECIAL_PUERTA: {
      const TInfoPuerta* d = PuertaDe(pBicho);
      if (!d) return V_NULO;
      // Breaking down comes before every tool, so an actor able to do it does not spend time on
      // the pick or the key even if he carries them.
      if (PuedeDerribar(pBicho, pActor)) return V_DERRIBAR_PUERTA;
      if (d->m_bSellada && Lleva(pActor, INFO_ESPECIAL_SOPLETE)) return V_ABRE_CON_SOPLETE;
      if (TieneGanzua(pActor) && Cerrada(*d) && d->m_bForzable) return V_FUERZA_CERRADURA;
      if (TieneLlave(pActor) && d->m_bCandada) return V_ABRE_CON_LLAVE;
      // Reached once no tool applies: the door must be free of every lock, or invulnerability must
      // be on, which lets the member through regardless.
      if ((!d->EstaBloqueada() && !d->m_bSellada && !Cerrada(*d)) || ConInvulnerabilidad()) return V_USA_TRANSFER;
      return V_NULO;
    }
    case INFO_ESPECIAL_ESCALA: case INFO_ESPECIAL_ESCALA_PORTATIL: return V_USA_ESCALA;
    case INFO_ESPECIAL_CAJA_FUERTE:
      if (CajaFuerteAbierta(pBicho)) return V_EXAMINA_BICHO;
      return TieneGanzua(pActor) ? V_ABRE_CAJA_FUERTE : V_NULO;
    case INFO_ESPECIAL_TRAMPOLIN: return V_USA_TRAMPOLIN;
    case INFO_ESPECIAL_INTERIOR_VEHICULO: return V_MONTA_INTERIOR_VEHICULO;
    case INFO_ESPECIAL_ASIENTO_CONDUCTOR: return V_SIENTATE_EN_CONDUCTOR;
    case INFO_ESPECIAL_ASIENTO_ARTILLERO: return V_SIENTATE_EN_ARTILLERO;
    case INFO_ESPECIAL_ESCOTILLA: return V_SAL_POR_ESCOTILLA;
    case INFO_ESPECIAL_ALAMBRADA: return Lleva(pActor, INFO_ESPECIAL_TENAZAS) ? V_CORTA_ALAMBRADA : V_NULO;
    case INFO_ESPECIAL_CAJA: case INFO_ESPECIAL_CAJA_GRANADAS:
      return PrimerByte(pBicho) && TieneGanzua(pActor) ? V_FUERZA_CERRADURA : V_NULO;
    case INFO_ESPECIAL_ESCONDITE: return PuedeEsconderse(pBicho, pActor) ? V_ESCONDETE : V_NULO;
    case INFO_ESPECIAL_PUERTA_SECTOR: {
      const TInfoPuertaSector* d = InfoPuertaSectorDe(pBicho);
      if (!d) return V_NULO;
      if (!d->bNoPasaNadie && d->bForzable && d->bBloqueada && TieneGanzua(pActor)) return V_FUERZA_CERRADURA;
      if ((!d->bNoPasaNadie && !d->bBloqueada) || (g_pJuego && g_pJuego->GetInvulnerable()))
        return V_ABRE_CIERRA_PUERTA_INTERIOR;
      return V_NULO;
    }
    case INFO_ESPECIAL_POSTE: return V_USA_POSTE_CON_CABLE;
    case INFO_ESPECIAL_ACCESO_ESCALA: return V_USA_ACCESO_A_ESCALA;
    case INFO_ESPECIAL_RADIO: return V_USA_RADIO;
    case INFO_ESPECIAL_ESCONDITE_FOSA:
      // Carrying a dead body changes the purpose of the pit: the body is thrown in, and whether
      // there is room is not asked here.
      if (LlevaMuerto(pActor)) return V_TIRA_MUERTO;
      return PuedeEsconderse(pBicho, pActor) ? V_ESCONDETE : V_NULO;
    case INFO_ESPECIAL_INTERRUPTOR: return V_USA_INTERRUPTOR;
    default: return V_NULO;
  }
}

// The order for a click on a target, tried as break down, use, pick up, drive, free, gag and
// finally by type. Except for a portable ladder, a target whose usage mask matches ends in
// VerboUsar even when that gives V_NULO, so it never goes on to be picked up.
TVerbo CCursorSensibleSimple::VerboSobreBicho(const IBicho* pBicho, const CBicho* pActor,
                                              const TInfoPickVisor* pInfo) const {
  if (!pBicho || !pActor) return V_NULO;
  if (PuedeDerribar(pBicho, pActor)) return VerboUsar(pBicho, pActor);
  const bool bEscalaPortatil = Tipo(pBicho) == INFO_ESPECIAL_ESCALA_PORTATIL;
  const bool bZona = pInfo && ZonaTocada(pBicho, *pInfo);
  if (pBicho->m_uFlagsUsable & PuedeUsar(pActor)) {
    if (!bEscalaPortatil) return VerboUsar(pBicho, pActor);
    if (Desplegada(pBicho) && !bZona) return VerboUsar(pBicho, pActor);
  }
  if (pBicho->m_uFlagsCogible & Carga(pActor)) {
    if (!bEscalaPortatil || !pBicho->m_pInfoEspecial || !Desplegada(pBicho) || bZona) {
      const uint32_t c = pBicho->m_uFlagsCogible;
      // The first matching flag wins: a target marked both as a body and as transportable gives
      // V_COGE_CADAVER. The choice also matters to the caller, which ends the chosen item for the
      // first two verbs but not for V_COGE_BICHO.
      return (c & FC_CADAVER) ? V_COGE_CADAVER : (c & FC_TRANSPORTABLE) ? V_TRANSPORTA_OBJETO : V_COGE_BICHO;
    }
  }
  if (ConduceA(pBicho, pActor)) {
    const CBicho* c = Cabinado(pBicho);
    if (!c || ConAlemanes(*c->m_pHabitaculo)) return V_NULO;
    switch (c->m_pHabitaculo->GetTipo()) {
      case CHabitaculo::NIDO_AMETRALLADORAS: return V_USA_ARMA_ESTATICA;
      case CHabitaculo::ASCENSOR: return EnMarcha(pBicho) ? V_NULO : V_USA_ASCENSOR;
      default: return V_MONTA_VEHICULO;
    }
  }
  // Needs the capability here, although EsBichoValido accepts such a prisoner for any standing
  // actor; without it the tests below continue.
  if ((pBicho->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA_PRISIONERO) && (Capacidades(pActor) & CAP_LIBERA_PRISIONEROS))
    return V_LIBERACHUSMA;
  if (Clase(pBicho) & CLASE_ATONTADO) return V_AMORDAZA;
  switch (Tipo(pBicho)) {
    case INFO_ESPECIAL_VENTANA:
      return pActor->m_eEstadoFisico == FST_PASANDO_CANALON ? V_CUELATE_POR_TRANSFER_DESDE_CANALON : V_NULO;
    case INFO_ESPECIAL_ARMARIO: return V_EXAMINA_BICHO;
    case INFO_ESPECIAL_CAJA_FUERTE:
      if (CajaFuerteAbierta(pBicho)) return V_EXAMINA_BICHO;
      return TieneGanzua(pActor) ? V_FUERZA_CERRADURA : V_NULO;
    case INFO_ESPECIAL_CAJA: return PrimerByte(pBicho) && TieneGanzua(pActor) ? V_FUERZA_CERRADURA : V_NULO;
    default: return V_NULO;
  }
}

// A right click undoes one thing, the most specific first. An actor who is hidden and also moving
// gets V_SAL_DEL_ESCONDITE, not V_DEJA_DE_IR; with nothing to undo, the verb given to Init is
// used.
TVerbo CCursorSensibleSimple::VerboDerecho(const CBicho* pActor) const {
  if (!pActor || SinClickDerecho(pActor->m_eEstadoFisico)) return V_NULO;
  const uint32_t u = Estado(pActor);
  if (u & EST_APUNTANDO_POR_VENTANA) return V_DEJA_DE_APUNTAR_POR_TRANSFER;
  if (u & EST_ASOMADO) return V_DEJA_DE_ASOMARTE;
  if (pActor->m_eEstadoFisico == FST_PASANDO_CANALON) return V_DEJA_CANALON;
  if (u & EST_ESCONDIDO) return V_SAL_DEL_ESCONDITE;
  if (u & EST_EN_HOYO) return V_SAL_DEL_HOYO;
  if (u & EST_EN_MOVIMIENTO) return V_DEJA_DE_IR;
  return static_cast<TVerbo>(m_iVerboDerecho);
}

void CCursorSensibleSimple::OrdenAccesoFachada(TOrdenUsuario& o, const TInfoPickVisor& info, const CBicho*) const {
  auto* pArea = dynamic_cast<AreaFachada*>(info.pObjeto);
  // The leading :: reaches the shared free function, whose name this member hides. An object that
  // is not a facade area leaves the order untouched.
  if (pArea) ::OrdenAccesoFachada(o, *pArea, info);
}

void CCursorSensibleSimple::ClickIzquierdo(TOrdenUsuario& o, const TInfoPickVisor* pInfo, CBicho* pActor) const {
  // Hiding comes before everything else, so while hidden a click on a unit or a wall also means
  // coming out.
  if (Estado(pActor) & EST_ESCONDIDO) {
    // Out of the hiding place towards the clicked world point (its x and y: the order's two words).
    o.eVerbo = V_SAL_DEL_ESCONDITE;
    const float af[2] = {pInfo ? pInfo->vMundo.x : 0.0f, pInfo ? pInfo->vMundo.y : 0.0f};
    std::memcpy(o.u.aiValores, af, sizeof af);
    return;
  }
  if (!pInfo) return;
  if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pActor)) {
    o.u.pBicho = pInfo->pBicho;
    o.eVerbo = VerboSobreBicho(pInfo->pBicho, pActor, pInfo);
    // Returns even when the verb is V_NULO: a click on a valid target that offers nothing does not
    // become a walk to the ground behind it.
    return;
  }
  if (pInfo->pObjeto && EsZonaValida(pInfo->pObjeto, pActor)) {
    const auto* pArea = dynamic_cast<const Area*>(pInfo->pObjeto);
    const auto* pMuro = dynamic_cast<const Muro*>(pInfo->pObjeto);
    if (pMuro && PuedeEscalarMuro(pArea, pActor)) {
      // Climbing needs a point on each side of the wall. If they are not found the verb stays
      // unset, and the return below keeps the click from turning into a walk.
      if (pInfo->pCamara &&
          pMuro->PuntosAmbosLados({det::to_int32(pInfo->fCamaraX), det::to_int32(pInfo->fCamaraY)}, *pInfo->pCamara,
                                  o.u.aPos[0].vPos, &o.u.aPos[0].pSector, o.u.aPos[1].vPos, &o.u.aPos[1].pSector))
        o.eVerbo = V_ESCALA_MURO;
      return;
    }
    return OrdenAccesoFachada(o, *pInfo, pActor);
  }
  CSector* s = pInfo->pSector;
  if (s && s->EsAguaProfunda()) {
    // Over deep water a carried body is thrown in before swimming is considered. An actor who can
    // do neither gets no order, since the return keeps him from being sent to walk there.
    if (LlevaMuerto(pActor) && s->EsAgua())
      OrdenAPunto(o, V_TIRA_MUERTO_A_POS, pInfo);
    else if (Capacidades(pActor) & CAP_PUEDE_NADAR)
      OrdenAPunto(o, V_NADA_A_PUNTO, pInfo);
    return;
  }
  if (s && AndaAlSuelo(pActor->m_eEstadoFisico)) OrdenAPunto(o, static_cast<TVerbo>(m_iVerboPosicion), pInfo);
}

void CCursorSensibleSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  // Members in a cabin or on its outside take no orders from this cursor, with either button.
  if (pActor->m_eEstadoFisico == FST_ENHABITACULO || pActor->m_eEstadoFisico == FST_EN_EXTERIOR_HABITACULO) return;
  TOrdenUsuario o;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = VerboDerecho(pActor);
  } else if (EsPulsacionIzquierda(iCodigo)) {
    ClickIzquierdo(o, pEvento->pPick, pActor);
    Corre(o, iCodigo);
  }
  // Picking up a body or carrying an object ends the chosen item.
  const bool bTerminaItem = o.eVerbo == V_COGE_CADAVER || o.eVerbo == V_TRANSPORTA_OBJETO;
  // The destination word 1 ends the chosen item, so the choice has to wait until the verb is
  // final.
  EnviaOrden(o, bTerminaItem ? 1 : 0);
}

// The parameters follow the base byte only while the cursor is initialised. Saving and loading run
// these same calls, so their order and widths are the stream's format, and a change makes earlier
// data unreadable.
int32_t CCursorSensibleSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iGrafico);
  c.I32(m_iSegundo);
  c.I32(m_iVerboPosicion);
  c.I32(m_iVerboDerecho);
  c.U32(m_uMascara);
  c.Byte(m_bClickDerecho);
  return c.Bien() ? 0 : 1;
}
