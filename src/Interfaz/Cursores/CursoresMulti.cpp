/*
 * Turns pointer moves and clicks made with several units selected into orders, and picks the
 * graphic for the group. The cursors hold settings; the selection arrives with each call and is
 * walked with PorCadaBicho, either to reduce the units to one answer (all, some, nearest) or to
 * build a separate order for each. EnviaOrden then takes the order for the whole group (A_TODOS,
 * no unit), for one unit (DIRECTA), or through that unit's sub-interface. Graphics and clicks
 * often share a helper, so a rule changed there changes both. Init or a load must set the fields
 * before the cursor is used.
 */
#include "Interfaz/Cursores/CursoresMulti.h"

#include "AppWindow/EventoInput.h"
#include "Base/Distancias.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresMovimiento.h"
#include "Interfaz/Cursores/FormacionGrupo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Every unit of the selection, in list order, as the game's units.
template <class F>
void PorCadaBicho(const TListaSeleccion& lista, F&& fn) {
  // List elements that are not CBicho are skipped, so counts and "all" tests cover game units
  // alone. The node is used again after fn to reach the next one, so fn must not take it out of
  // the list.
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n))
    if (auto* p = dynamic_cast<CBicho*>(n->m_Elemento)) fn(*p);
}

bool EsClickQueOrdena(int32_t iCodigo) { return iCodigo == EVI_LBUTTONDOWN || iCodigo == EVI_LBUTTONDBLCLK; }

bool EnSectorDeAgua(const CBicho& b) { return b.m_Pos.pSector && b.m_Pos.pSector->EsAgua(); }

bool EnCabinaSinBit0(const CBicho& b) {
  // Needs a cabin whose FH_CONDUCTOR_EN_0 flag is clear; a unit on foot gives false, the same as
  // one in a cabin with the flag set.
  return b.m_pHabitaculoDentro && b.m_pHabitaculoDentro->m_pHabitaculo &&
         !(b.m_pHabitaculoDentro->m_pHabitaculo->m_uFlags & CHabitaculo::FH_CONDUCTOR_EN_0);
}

bool EnAsientoDeConductor(const CBicho& b) { return b.m_pUsoHabitaculo && b.m_pUsoHabitaculo->m_bConduciendo; }

}  // namespace

int32_t CCursorMoverMulti::GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion*) const {
  return pInfo && pInfo->pSector && pInfo->pSector->EsAutoTransfer() ? 58 : 0;
}

void CCursorMoverMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  int32_t nBichos = 0, nNadan = 0;
  // Counted in a single pass so that the cases of none, some and all swimming can be told apart
  // below.
  PorCadaBicho(*pLista, [&](const CBicho& b) { ++nBichos, nNadan += EnSectorDeAgua(b) ? 1 : 0; });
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
    // Stopping needs neither a pick nor an agreed medium, so it is sent before the tests that can
    // reject a left click.
    return EnviaOrden(o, A_TODOS, nullptr);
  }
  const TInfoPickVisor* pInfo = pEvento->pPick;
  if (!EsClickQueOrdena(iCodigo) || !pInfo || !pInfo->pSector) return;
  const int32_t iSubtipo = iCodigo == EVI_LBUTTONDBLCLK ? 1 : 0;
  const bool bTodosNadan = nNadan == nBichos;
  if (!bTodosNadan) {
    // A mixed group gets no order. Of three units, no swimmers means a group walk and three
    // swimmers the water rules below, but with one or two the click does nothing.
    if (nNadan == 0) MueveEnGrupo(*pInfo, *pLista, iSubtipo, V_VETE_A_PUNTO, TRevisionFormacion::HASTA_EL_PRIMERO);
    return;
  }
  // Swimmers swim on through water and climb out where the point is dry, as one swimmer does.
  if (pInfo->pSector->EsAgua()) {
    MueveEnGrupo(*pInfo, *pLista, iSubtipo, V_VETE_A_PUNTO, TRevisionFormacion::HASTA_EL_PRIMERO);
    return;
  }
  // All swimmers receive the same exit point in one order; no formation is laid out as it is for
  // the group moves above.
  OrdenAPunto(o, V_SAL_DEL_AGUA_EN_PUNTO, pInfo);
  o.iSubtipo = iSubtipo;
  EnviaOrden(o, A_TODOS, nullptr);
}

int32_t CCursorConducirMulti::Init(int32_t iGrafico, int32_t iVerboConducir, int32_t iVerboParar, uint32_t uMascara,
                                   uint8_t bClickDerecho) {
  m_iGrafico = m_iVerboConducir = m_iVerboParar = 0;
  m_uMascara = 0;
  m_bClickDerecho = 0;
  CursorLogicoMulti::Init();
  m_iGrafico = iGrafico, m_iVerboConducir = iVerboConducir, m_iVerboParar = iVerboParar;
  m_uMascara = uMascara, m_bClickDerecho = bClickDerecho;
  return 0;
}

bool CCursorConducirMulti::EsBichoValido(const IBicho* pBicho, const TListaSeleccion*) const {
  return pBicho && (pBicho->m_uFlagsCursor & m_uMascara) != 0;
}

int32_t CCursorConducirMulti::GetCursorGrafico(const TInfoPickVisor*, const TListaSeleccion* pLista) const {
  // Graphic 1 is the fallback for a missing selection and for a group that does not qualify.
  if (!pLista) return 1;
  bool bTodos = true;
  // One unit on foot, or in a cabin with the flag set, is enough to lose the driving graphic. An
  // empty selection leaves bTodos true and shows m_iGrafico.
  PorCadaBicho(*pLista, [&](const CBicho& b) { bTodos = bTodos && EnCabinaSinBit0(b); });
  return bTodos ? m_iGrafico : 1;
}

void CCursorConducirMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  const CBicho* pConductor = nullptr;
  PorCadaBicho(*pLista, [&](const CBicho& b) {
    // The first unit in list order found at the wheel becomes the one driver of this click; a
    // second one is handled below as a passenger. CCursorVehiculoMulti, by contrast, gives orders
    // to all drivers.
    if (!pConductor && EnAsientoDeConductor(b)) pConductor = &b;
  });
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  // A left click needs a point to go to. A right click passes without one, since stopping uses no
  // position.
  if (EsClickQueOrdena(iCodigo) && (!pInfo || !pInfo->pSector)) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    TOrdenUsuario o;
    const bool bAbordo = b.m_pHabitaculoDentro != nullptr;
    if (iCodigo == EVI_RBUTTONUP) o.eVerbo = !bAbordo ? V_DEJA_DE_IR : &b == pConductor ? V_DEJA_DE_CONDUCIR : V_NULO;
    // With A driving, B as passenger and C on foot, a left click makes A drive to the point and C
    // walk there, while B's order stays without a verb.
    if (EsClickQueOrdena(iCodigo) && (!bAbordo || &b == pConductor)) {
      OrdenAPunto(o, bAbordo ? V_CONDUCE_A_PUNTO : V_VETE_A_PUNTO, pInfo);
      if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
    }
    EnviaOrden(o, DIRECTA, &b);
  });
}

int32_t CCursorConducirMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoMulti::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iGrafico);
  c.I32(m_iVerboConducir);
  c.I32(m_iVerboParar);
  c.U32(m_uMascara);
  c.Byte(m_bClickDerecho);
  return c.Bien() ? 0 : 1;
}

bool UnidadConArma(const CBicho& b, int32_t iArma) {
  // Units with the script-ally record, aboard something, or looking through a window take no part,
  // whatever they carry. The container is tested here because the lines below read it.
  if (b.m_eTipoInfoEspecial == INFO_ESPECIAL_ALIADO_SCRIPT || b.m_pHabitaculoDentro || b.m_pVentanaMirada ||
      !b.m_pContenedor)
    return false;
  // Weapon 2 asks for the rifle and its magazine together: a rifle alone does not count. Numbers
  // other than 1 and 2 give false.
  const bool bArma = iArma == 1   ? b.m_pContenedor->ContieneTipo(INFO_ESPECIAL_PISTOLA)
                     : iArma == 2 ? b.m_pContenedor->ContieneTipo(INFO_ESPECIAL_RIFLE) &&
                                        b.m_pContenedor->ContieneTipo(INFO_ESPECIAL_CARGADOR)
                                  : false;
  // Carrying the weapon is not enough: the unit must also be walking or crouched, so one lying
  // down is left out.
  return bArma && (b.m_eEstadoFisico == FST_ANDANDO || b.m_eEstadoFisico == FST_AGACHADO);
}

bool CCursorPistolaMulti::EsBichoValido(const IBicho* pBicho, const TListaSeleccion*) const {
  return pBicho && (pBicho->m_uFlagsCursor & FL_CUR_DISPARABLE);
}

namespace {

// The shot a taking-part unit can make at the pick: at the pointed unit, else at the point; V_NULO.
TOrdenUsuario DisparoPistola(CBicho& b, const TInfoPickVisor& info) {
  TOrdenUsuario o;
  auto* pBlanco = dynamic_cast<CBicho*>(info.pBicho);
  // The pointed unit is tried first. If it cannot be hit, or the picked thing is not a CBicho, the
  // shot falls back to the point under the pointer, provided there is a sector and the shot is
  // possible.
  if (pBlanco && PuedeDispararArmaABicho(pBlanco, &b, ARMA_PISTOLA)) {
    o.eVerbo = V_DISPARA_PISTOLA_A_BICHO;
    o.u.pBicho = pBlanco;
  } else if (info.pSector && PuedeDispararArmaAPunto(info.vMundo, info.pSector, &b, ARMA_PISTOLA)) {
    OrdenAPunto(o, V_DISPARA_PISTOLA_A_POSICION, &info);
  }
  // When no shot is possible the order comes back with its initial verb, which callers compare
  // with V_NULO.
  return o;
}
}  // namespace

int32_t CCursorPistolaMulti::GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const {
  if (!pInfo || !pLista) return 155;
  bool bAlguno = false;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    // The graphic asks DisparoPistola, as the click does, so 154 means that at least one unit
    // would fire. Once one is found the remaining units are not tested.
    bAlguno = bAlguno || (UnidadConArma(b, ARMA_PISTOLA) && DisparoPistola(b, *pInfo).eVerbo != V_NULO);
  });
  return bAlguno ? 154 : 155;
}

void CCursorPistolaMulti::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  const TInfoPickVisor* pInfo = pEvento ? pEvento->pPick : nullptr;
  if (!pInfo || !pInfo->pSector || !pLista) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    // Units that take no part or stand on another map are skipped before an order is built, so
    // they keep facing as they were.
    if (!UnidadConArma(b, ARMA_PISTOLA) || !MismoMapaSectores(b.m_Pos.pSector, pInfo->pSector)) return;
    TOrdenUsuario o;
    // The order is built anew for each unit and sent straight to it; sending it to the whole group
    // would also turn the units filtered out above.
    OrdenAPunto(o, V_APUNTA_A_DIRECCION, pInfo);
    EnviaOrden(o, DIRECTA, &b);
  });
}

void CCursorPistolaMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista || !pEvento->pPick || !EsClickQueOrdena(CodigoEvento(pEvento))) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    // Each armed unit gets its own shot, so one click may make one unit fire at the target and
    // another at the point behind it. Double clicks fire the same way: no subtype is set.
    if (UnidadConArma(b, ARMA_PISTOLA)) EnviaOrden(DisparoPistola(b, *pEvento->pPick), DIRECTA, &b);
  });
}

int32_t CCursorVehiculoMulti::Init() {
  CursorLogicoMulti::Init();
  // This variant takes no parameters: its graphic and verbs are fixed here, and a load can replace
  // them.
  m_iGrafico = 10, m_iVerboConducir = V_CONDUCE_A_PUNTO, m_iVerboParar = V_DEJA_DE_CONDUCIR;
  m_iReservado = 0;
  m_bClickDerecho = 1;
  return 0;
}

int32_t CCursorVehiculoMulti::GetCursorGrafico(const TInfoPickVisor*, const TListaSeleccion* pLista) const {
  if (!pLista) return 1;
  const CBicho* pVehiculo = nullptr;
  bool bIguales = true, bAlgunoConduce = false, bHay = false;
  PorCadaBicho(*pLista, [&](const CBicho& b) {
    if (!bHay) pVehiculo = b.m_pHabitaculoDentro;
    bHay = true;
    // The null test matters: without it a group wholly on foot would compare null with null and
    // pass as sharing one vehicle.
    bIguales = bIguales && b.m_pHabitaculoDentro && b.m_pHabitaculoDentro == pVehiculo;
    bAlgunoConduce = bAlgunoConduce || EnAsientoDeConductor(b);
  });
  // Three conditions are needed: a unit exists, all are aboard the same vehicle, and one of them
  // drives. Four units in one truck with nobody at the wheel show graphic 1, as does an empty
  // selection.
  return bHay && bIguales && bAlgunoConduce ? m_iGrafico : 1;
}

void CCursorVehiculoMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  if (EsClickQueOrdena(iCodigo) && (!pInfo || !pInfo->pSector)) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    TOrdenUsuario o;
    const bool bConduce = EnAsientoDeConductor(b), bAPie = !b.m_pHabitaculoDentro;
    if (iCodigo == EVI_RBUTTONUP) o.eVerbo = bConduce ? V_DEJA_DE_CONDUCIR : bAPie ? V_DEJA_DE_IR : V_NULO;
    // Passengers are left out because the vehicle carries them; a walking order is for units on
    // foot.
    if (EsClickQueOrdena(iCodigo) && (bConduce || bAPie)) {
      OrdenAPunto(o, bConduce ? V_CONDUCE_A_PUNTO : V_VETE_A_PUNTO, pInfo);
      if (iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
    }
    EnviaOrden(o, DIRECTA, &b);
  });
}

int32_t CCursorVehiculoMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoMulti::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // The list order is the stored layout, the reserved word included. Dropping or moving an entry
  // would misread existing saves.
  for (int32_t* p : {&m_iGrafico, &m_iVerboConducir, &m_iVerboParar, &m_iReservado}) c.I32(*p);
  c.Byte(m_bClickDerecho);
  return c.Bien() ? 0 : 1;
}

int32_t CCursorSubirBajarMulti::GetCursorGrafico(const TInfoPickVisor*, const TListaSeleccion* pLista) const {
  auto* n = pLista ? pLista->Primero() : nullptr;
  // The first unit in the list speaks for the group, and only through its lift. On ladders, poles
  // and walls the group shows graphic 0, although its click still sends climbing orders.
  const auto* pPrimero = n ? dynamic_cast<const CBicho*>(n->m_Elemento) : nullptr;
  int32_t iGrafico = 0;
  return pPrimero && GraficoAscensor(*pPrimero, iGrafico) ? iGrafico : 0;
}

void CCursorSubirBajarMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  if (iCodigo == EVI_RBUTTONUP) {
    TOrdenUsuario o;
    o.eVerbo = V_PAUSA_ESCALADA;
    return EnviaOrden(o, A_TODOS, nullptr);
  }
  // Double clicks are ignored here, unlike in the single cursor, which marks them with subtype 1.
  if (iCodigo != EVI_LBUTTONDOWN || !pEvento->pPick) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    bool bHayCamara = false;
    // Height is compared with each unit separately. With units drawn at y 200 and y 400 and the
    // pointer at 300, the upper one is sent down and the lower one up.
    const bool bArriba = HaciaArriba(*pEvento->pPick, b, bHayCamara);
    if (!bHayCamara) return;
    TOrdenUsuario o;
    o.eVerbo = VerboSubirBajar(b, bArriba);
    EnviaOrden(o, POR_SU_SUBINTERFAZ, &b);
  });
}

void CCursorAliadosMulti::EvVisor_MueveEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  TOrdenUsuario o;
  // Runs on pointer moves, so the units are told to turn while the player is still choosing the
  // zone to click.
  OrdenAPunto(o, V_GIRA_HACIA_POSICION, pEvento->pPick);
  EnviaOrden(o, A_TODOS, nullptr);
}

void CCursorAliadosMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista || !EsClickQueOrdena(CodigoEvento(pEvento))) return;
  const TInfoPickVisor* pInfo = pEvento->pPick;
  if (!pInfo || !pInfo->pSector) return;
  const int32_t iEscenario = pInfo->pSector->GetIndiceEscenario();
  PorCadaBicho(*pLista, [&](CBicho& b) {
    // The watch order goes just to script allies in the scenario that was clicked; a selected unit
    // elsewhere cannot watch a point in this one.
    if (b.m_eTipoInfoEspecial != INFO_ESPECIAL_ALIADO_SCRIPT || b.m_iEscenario != iEscenario) return;
    TOrdenUsuario o;
    OrdenAPunto(o, V_VIGILA_ZONA, pInfo);
    EnviaOrden(o, DIRECTA, &b);
  });
}

// ---- id 2: the group's sensitive cursor ----

namespace {

constexpr uint32_t PUEDE_NADAR = 0x4;
// The InfoEspecial type whose units show the graphic 46 under the group's use.
constexpr int32_t TIPO_GRAFICO_46 = 19;

// Without an ally record the word is 0, which then clears the whole group's conjunction: one such
// unit means nothing can be used in common.
uint32_t PuedeUsarDe(const CBicho& b) { return b.m_pInfoAliado ? b.m_pInfoAliado->m_uPuedeUsar : 0; }
bool PuedeNadar(const CBicho& b) { return b.m_pInfoAliado && (b.m_pInfoAliado->m_uCapacidades & PUEDE_NADAR); }

// The AND of the selection's use words and of its driving words (all ones for an empty one).
struct TConjuncion {
  uint32_t uUsar = ~0u, uConducir = ~0u;
};
TConjuncion Conjuncion(const TListaSeleccion& lista) {
  TConjuncion c;
  // A bit survives only if all units have it: use words 0x6 and 0x3 leave 0x2. The use and driving
  // words are reduced separately.
  PorCadaBicho(lista, [&](const CBicho& b) { c.uUsar &= PuedeUsarDe(b), c.uConducir &= b.m_uPuedeConducir; });
  return c;
}

uint32_t ConducibleComo(const IBicho* p) {
  const auto* b = dynamic_cast<const CBicho*>(p);
  return b ? b->m_uConducibleComo : 0;
}

// The target's cabin when nobody of the German side is aboard; null otherwise.
const CHabitaculo* CabinaSinAlemanes(const IBicho* p) {
  const auto* b = dynamic_cast<const CBicho*>(p);
  const CHabitaculo* h = b ? b->m_pHabitaculo : nullptr;
  if (!h) return nullptr;
  const CLista<TPasajeroHabitaculo*>& l = h->GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (n->m_Elemento && n->m_Elemento->pBicho && n->m_Elemento->pBicho->m_eBando == ALEMAN) return nullptr;
  return h;
}

bool MotorEnMarcha(const IBicho* p) { return p && p->m_pMotor && p->m_pMotor->EstaEnMarcha(); }

// A door closed to the group: blocked on either side, locked with a key or sealed.
bool PuertaCerrada(const TInfoPuerta& i) { return i.EstaBloqueada() || i.m_bCerradaConLlave || i.m_bSellada; }

bool Invulnerable() { return g_pJuego && (g_pJuego->GetInvulnerable() || g_pJuego->GetInvulnerableProtas()); }

}  // namespace

int32_t CCursorSensibleMulti::Init(int32_t iGrafico, int32_t iPalabraB, uint32_t uMascara, int32_t iVerboPosicion,
                                   int32_t iVerboDerecho, uint8_t bClickDerecho) {
  m_iGrafico = m_iPalabraB = m_iPalabraA = m_iVerboPosicion = m_iVerboDerecho = 0;
  m_uMascara = 0;
  m_bClickDerecho = 0;
  CursorLogicoMulti::Init();
  // m_iPalabraA has no parameter of its own and starts with the graphic's value.
  m_iGrafico = iGrafico, m_iPalabraB = iPalabraB, m_iPalabraA = iGrafico;
  m_iVerboPosicion = iVerboPosicion, m_iVerboDerecho = iVerboDerecho;
  m_uMascara = uMascara, m_bClickDerecho = bClickDerecho;
  return 0;
}

bool CCursorSensibleMulti::EsBichoValido(const IBicho* pBicho, const TListaSeleccion* pLista) const {
  if (!pBicho) return false;
  // A flag from the mask is enough by itself, whatever the selected units can do.
  if (pBicho->m_uFlagsCursor & m_uMascara) return true;
  if (!pLista) return true;
  bool bTodos = true;
  PorCadaBicho(*pLista, [&](const CBicho& b) {
    // Each unit may qualify in its own way, one by using and another by driving. This is looser
    // than the common bit that AccionSobreBicho wants: use words 0x1 and 0x2 both match a target
    // of 0x3, yet their conjunction is 0.
    bTodos = bTodos && ((PuedeUsarDe(b) & pBicho->m_uFlagsUsable) || (b.m_uPuedeConducir & ConducibleComo(pBicho)));
  });
  return bTodos;
}

int32_t CCursorSensibleMulti::GraficoUsar(const IBicho* pBicho, const TListaSeleccion& lista) const {
  const uint32_t y = Conjuncion(lista).uUsar, u = pBicho ? pBicho->m_uFlagsUsable : 0;
  // Past this point the target is not null: without one u would be 0 and 67 already returned.
  if (!y || !u || !(y & u)) return 67;
  if (const CHabitaculo* h = CabinaSinAlemanes(pBicho)) {
    switch (h->GetTipo()) {
      case CHabitaculo::CAMION: case CHabitaculo::TANQUE: case CHabitaculo::WILLIS: return 60;
      case CHabitaculo::ZODIAC: return 61;
      // A lift that is already running shows 67, the same graphic as a target the group cannot
      // use.
      case CHabitaculo::ASCENSOR: return MotorEnMarcha(pBicho) ? 67 : 9;
      default: return 9;
    }
  }
  if (pBicho->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA) {
    const auto* i = static_cast<const TInfoPuerta*>(pBicho->m_pInfoEspecial);
    // A door without a record is read as kind -1 and gets the default 55, which also keeps kind 0
    // from dereferencing null.
    switch (i ? i->m_iTipo : -1) {
      case 0: return PuertaCerrada(*i) ? 56 : 55;
      case 1: return 61;
      case 2: return 58;
      case 3: return 57;
      case 4: return 62;
      default: return 55;
    }
  }
  return pBicho->m_eTipoInfoEspecial == TIPO_GRAFICO_46 ? 46 : 67;
}

int32_t CCursorSensibleMulti::GraficoConducir(const IBicho* pBicho, const TListaSeleccion& lista) const {
  const uint32_t y = Conjuncion(lista).uConducir, c = ConducibleComo(pBicho);
  // Here the fallback is 60, where GraficoUsar falls back to 67; the two tables look alike but are
  // not interchangeable.
  if (!y || !c || !(y & c)) return 60;
  const CHabitaculo* h = CabinaSinAlemanes(pBicho);
  if (!h) return 60;
  switch (h->GetTipo()) {
    case CHabitaculo::CAMION: case CHabitaculo::TANQUE: case CHabitaculo::WILLIS: return 60;
    case CHabitaculo::ZODIAC: return 61;
    case CHabitaculo::ASCENSOR: return MotorEnMarcha(pBicho) ? 60 : 9;
    default: return 9;
  }
}

int32_t CCursorSensibleMulti::GetCursorGrafico(const TInfoPickVisor* pInfo, const TListaSeleccion* pLista) const {
  int32_t iGrafico = m_iGrafico;
  if (!pInfo || !pLista) return iGrafico;
  const IBicho* pBlanco = pInfo->pBicho;
  bool bUsan = true, bConducen = true, bNadan = true;
  PorCadaBicho(*pLista, [&](const CBicho& b) {
    bUsan = bUsan && pBlanco && (pBlanco->m_uFlagsUsable & PuedeUsarDe(b));
    bConducen = bConducen && pBlanco && (ConducibleComo(pBlanco) & b.m_uPuedeConducir);
    bNadan = bNadan && PuedeNadar(b);
  });
  // The transfer graphic belongs to bare ground. It is provisional: the swimming test further down
  // can still replace it with 24.
  if (!pBlanco && pInfo->pSector && pInfo->pSector->EsAutoTransfer()) iGrafico = 58;
  if (pBlanco) {
    // Using comes before driving, so a vehicle that the group can both use and drive takes its
    // graphic from GraficoUsar.
    if (bUsan) return GraficoUsar(pBlanco, *pLista);
    if (bConducen) return GraficoConducir(pBlanco, *pLista);
    return iGrafico;
  }
  // Swimming is shown when all units can swim and neither a unit nor an object lies under the
  // pointer; one non-swimmer brings back the default graphic.
  if (!pInfo->pObjeto && pInfo->pSector && (pInfo->pSector->EsAgua() || pInfo->pSector->EsSubmarino()) && bNadan)
    return 24;
  return iGrafico;
}

TVerbo CCursorSensibleMulti::AccionSobreBicho(const IBicho* pBicho, const TListaSeleccion& lista) const {
  if (!pBicho) return V_NULO;
  const TConjuncion c = Conjuncion(lista);
  const uint32_t u = pBicho->m_uFlagsUsable;
  const auto* pCabinaUnidad = dynamic_cast<const CBicho*>(pBicho);
  const CHabitaculo* h = pCabinaUnidad ? pCabinaUnidad->m_pHabitaculo : nullptr;
  // Once the group and the target both have use bits, this branch alone decides and all its paths
  // return. Driving is considered only when one of the two words is 0, not when they merely fail
  // to match.
  if (c.uUsar && u) {
    if (!(c.uUsar & u)) return V_NULO;
    if (h) {
      if (h->GetTipo() == CHabitaculo::ASCENSOR) return V_USA_ASCENSOR;
      // A cabin other than a lift is boarded only if it has the flag for a driver in seat 0; the
      // rest give no action.
      return (h->GetFlags() & CHabitaculo::FH_CONDUCTOR_EN_0) ? V_MONTA_VEHICULO : V_NULO;
    }
    switch (pBicho->m_eTipoInfoEspecial) {
      case INFO_ESPECIAL_VENTANA: {
        bool bAlguno = false;
        // One unit able to jump makes the action available, although the order is then sent for
        // the whole group.
        PorCadaBicho(lista, [&](const CBicho& b) { bAlguno = bAlguno || PuedeSaltarPorVentana(pCabinaUnidad, &b); });
        return bAlguno ? V_SALTA_POR_TRANSFER : V_NULO;
      }
      case INFO_ESPECIAL_PUERTA: {
        const auto* i = static_cast<const TInfoPuerta*>(pBicho->m_pInfoEspecial);
        // A closed door refuses the group unless invulnerability is on. A door without a record
        // counts as usable.
        return i && PuertaCerrada(*i) && !Invulnerable() ? V_NULO : V_USA_TRANSFER;
      }
      case INFO_ESPECIAL_ESCALA:
      case INFO_ESPECIAL_ESCALA_PORTATIL: return V_USA_ESCALA;
      case INFO_ESPECIAL_PUERTA_SECTOR: {
        const TInfoPuertaSector* i = InfoPuertaSectorDe(pBicho);
        // The interior door follows the same pattern: a bar in its record counts only while
        // invulnerability is off, and a missing record does not refuse.
        return i && (i->bBloqueada || i->bNoPasaNadie) && !Invulnerable() ? V_NULO : V_ABRE_CIERRA_PUERTA_INTERIOR;
      }
      case INFO_ESPECIAL_ACCESO_ESCALA: return V_USA_ACCESO_A_ESCALA;
      default: return V_NULO;
    }
  }
  const uint32_t cc = ConducibleComo(pBicho);
  // Driving needs the common bit as well as a cabin with the driver flag, and leads to the same
  // boarding verb as using the vehicle.
  return c.uConducir && cc && (c.uConducir & cc) && h && (h->GetFlags() & CHabitaculo::FH_CONDUCTOR_EN_0)
             ? V_MONTA_VEHICULO
             : V_NULO;
}

void CCursorSensibleMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = static_cast<TVerbo>(m_iVerboDerecho);
    return EnviaOrden(o, A_TODOS, nullptr);
  }
  const TInfoPickVisor* pInfo = pEvento->pPick;
  if (!EsClickQueOrdena(iCodigo) || !pInfo) return;
  const int32_t iSubtipo = iCodigo == EVI_LBUTTONDBLCLK ? 1 : 0;
  // A valid target uses up the click. Even if the action comes out as V_NULO, the group is not
  // sent walking to the ground behind it.
  if (pInfo->pBicho && EsBichoValido(pInfo->pBicho, pLista)) {
    o.eVerbo = AccionSobreBicho(pInfo->pBicho, *pLista);
    o.u.pBicho = pInfo->pBicho;
    o.iSubtipo = iSubtipo;
    if (o.eVerbo != V_ABRE_CIERRA_PUERTA_INTERIOR) return EnviaOrden(o, A_TODOS, nullptr);
    // An interior door is opened or closed by the selected unit nearest to it alone.
    CBicho* pCerca = nullptr;
    float fMejor = 0.0f;
    const TVector3& d = pInfo->pBicho->m_Pos.vPos;
    PorCadaBicho(*pLista, [&](CBicho& b) {
      const float f = Distancia2(b.m_Pos.vPos, d);
      // The null test lets the first unit in whatever fMejor holds. The strict comparison keeps
      // the earlier unit in the list when two are equally near.
      if (!pCerca || f < fMejor) pCerca = &b, fMejor = f;
    });
    if (pCerca) EnviaOrden(o, DIRECTA, pCerca);
    return;
  }
  if (!pInfo->pSector) return;
  bool bNadan = true;
  PorCadaBicho(*pLista, [&](const CBicho& b) { bNadan = bNadan && PuedeNadar(b); });
  // All units must be able to swim. If one cannot, a click on water is treated like one on land
  // and goes to the group move below.
  if (bNadan && (pInfo->pSector->EsAgua() || pInfo->pSector->EsSubmarino())) {
    OrdenAPunto(o, V_NADA_A_PUNTO, pInfo);
    o.iSubtipo = iSubtipo;
    return EnviaOrden(o, A_TODOS, nullptr);
  }
  MueveEnGrupo(*pInfo, *pLista, iSubtipo, static_cast<TVerbo>(m_iVerboPosicion), TRevisionFormacion::TODOS);
}

int32_t CCursorSensibleMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Cleared before reading, so a load that fails in the base or finds the cursor uninitialised
  // leaves zeros and not the settings of the earlier cursor. Saving must skip this, or it would
  // write zeros.
  if (!bGraba) {
    m_iGrafico = m_iPalabraB = m_iPalabraA = m_iVerboPosicion = m_iVerboDerecho = 0;
    m_uMascara = 0;
    m_bClickDerecho = 0;
  }
  if (CursorLogicoMulti::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  for (int32_t* p : {&m_iGrafico, &m_iPalabraB, &m_iPalabraA, &m_iVerboPosicion, &m_iVerboDerecho}) c.I32(*p);
  c.U32(m_uMascara);
  c.Byte(m_bClickDerecho);
  return c.Bien() ? 0 : 1;
}

// ---- id 7: the gunners ----

bool ManejaArmaEstatica(const CBicho& b) {
  const CHabitaculo* h = b.m_pHabitaculoDentro ? b.m_pHabitaculoDentro->m_pHabitaculo : nullptr;
  // What counts is the kind of cabin, not the seat: a unit aboard a machine-gun nest or static
  // cannon is taken as handling it.
  return h && (h->GetTipo() == CHabitaculo::NIDO_AMETRALLADORAS || h->GetTipo() == CHabitaculo::CANION_ESTATICO);
}

int32_t CCursorArtilleroMulti::Init() {
  m_iGrafico = 0;
  m_bClickDerecho = 0;
  CursorLogicoMulti::Init();
  m_iGrafico = 20;
  m_bClickDerecho = 1;
  return 0;
}

bool CCursorArtilleroMulti::EsBichoValido(const IBicho* pBicho, const TListaSeleccion*) const {
  return pBicho && (pBicho->m_uFlagsCursor & FL_CUR_DISPARABLE);
}

int32_t CCursorArtilleroMulti::GetCursorGrafico(const TInfoPickVisor*, const TListaSeleccion* pLista) const {
  if (!pLista) return 1;
  const CBicho* pArma = nullptr;
  bool bIguales = true, bAlgunoManeja = false, bHay = false;
  PorCadaBicho(*pLista, [&](const CBicho& b) {
    if (!bHay) pArma = b.m_pHabitaculoDentro;
    bHay = true;
    // As with vehicles, the null test keeps units on foot from counting as sharing one gun.
    bIguales = bIguales && b.m_pHabitaculoDentro && b.m_pHabitaculoDentro == pArma;
    bAlgunoManeja = bAlgunoManeja || ManejaArmaEstatica(b);
  });
  return bHay && bIguales && bAlgunoManeja ? m_iGrafico : 1;
}

void CCursorArtilleroMulti::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, const TListaSeleccion* pLista) const {
  if (!pEvento || !pLista) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  const bool bOrdena = EsClickQueOrdena(iCodigo);
  // A right click goes on without a pick; a left click needs one. The next lines read pInfo only
  // when bOrdena is true, which this test makes sound.
  if (iCodigo != EVI_RBUTTONUP && (!bOrdena || !pInfo)) return;
  auto* pBlanco = bOrdena ? dynamic_cast<CBicho*>(pInfo->pBicho) : nullptr;
  if (bOrdena && !pBlanco && !pInfo->pSector) return;
  PorCadaBicho(*pLista, [&](CBicho& b) {
    TOrdenUsuario o;
    const bool bArtillero = ManejaArmaEstatica(b), bAPie = !b.m_pHabitaculoDentro;
    CBicho* pArma = b.m_pHabitaculoDentro;
    if (iCodigo == EVI_RBUTTONUP) {
      // Leaving the gunner's seat is tried before leaving the wheel. Units on foot get no verb
      // from a right click here.
      o.eVerbo = bArtillero ? V_SAL_DE_ASIENTO_ARTILLERO : EnAsientoDeConductor(b) ? V_DEJA_DE_CONDUCIR : V_NULO;
    } else if (pBlanco) {
      o.u.pBicho = pBlanco;
      // The gunner asks whether the gun he is aboard can hit the target, a unit on foot whether
      // his own pistol can. Unlike the pistol cursor, a target out of reach is not replaced by the
      // point behind it.
      if (bArtillero && PuedeDispararTanqueBicho(pArma, pBlanco, 0, 0, 0))
        o.eVerbo = V_VEHICULO_DISPARA_BICHO;
      else if (bAPie && PuedeDispararPistolaBicho(&b, pBlanco, 0))
        o.eVerbo = V_DISPARA_PISTOLA_A_BICHO;
    } else if (bArtillero && PuedeDispararTanquePos(pArma, pInfo->vMundo, 0)) {
      OrdenAPunto(o, V_VEHICULO_DISPARA_POSICION, pInfo);
    } else if (bAPie && PuedeDispararPistolaPos(&b, pInfo->vMundo, 0)) {
      OrdenAPunto(o, V_DISPARA_PISTOLA_A_POSICION, pInfo);
    }
    // The double-click mark is added only to an order that has a verb, so a refused shot carries
    // no subtype.
    if (o.eVerbo != V_NULO && iCodigo == EVI_LBUTTONDBLCLK) o.iSubtipo = 1;
    EnviaOrden(o, DIRECTA, &b);
  });
}

int32_t CCursorArtilleroMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Both fields are reset before loading, so an uninitialised saved cursor does not keep the
  // graphic 20 set by Init.
  if (!bGraba) m_iGrafico = 0, m_bClickDerecho = 0;
  if (CursorLogicoMulti::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iGrafico);
  c.Byte(m_bClickDerecho);
  return c.Bien() ? 0 : 1;
}
