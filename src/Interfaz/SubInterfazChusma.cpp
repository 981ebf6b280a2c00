/*
 * Lets the player command one crowd ally: it keeps the ally, the items its terminal offers, and
 * the logical cursor that interprets mouse events. With no item in use, the cursor follows from
 * the ally's posture and the held keys; choosing an item puts that item's cursor in place until it
 * is released or ends by itself. Viewer events pass to the current cursor, while Run and
 * GetEstadoBotones bring cursor, item and buttons back in line with the ally's state. Init must
 * load the items first, and SetAliadoChusma must name the ally before Activa has anyone to
 * address.
 */
#include "Interfaz/SubInterfazChusma.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/SubInterfaces_local.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Componentes.h"

namespace si = subinterfaces;

namespace {

// These are the ids that SetCursor looks up with BuscaCursorLogicoSimple.
enum : int32_t { CHU_SUBIR_BAJAR = 12, CHU_IR = 34, CHU_USAR = 35, CHU_GIRAR_VIGILAR = 38 };
// The captivity word's bit of an ally that can be told to follow or stay.
constexpr uint32_t CAUTIVO_SEGUIBLE = 0x2;
// The InfoAliado state bits: at a window, door, ladder or ladder access; posted at the ready;
// taking orders.
constexpr uint32_t EST_EN_TRANSFER = 0xf00, EST_APOSTABLE = 0x100000, EST_TOMA_ORDENES = 0x400000;
// The crowd state word of an ally that cannot act.
constexpr int32_t CHUSMA_NO_ACTUA = 2;

// The ally's record: its scripted behaviour's when it has one, else its InfoAliado state word;
// false when it has neither.
bool LeeEstadoChusma(const CBicho* b, SubInterfazChuma::TEstadoChusma& e) {
  e = {};
  if (!b) return false;
  if (SubInterfazChuma::s_fnEstadoChusma && SubInterfazChuma::s_fnEstadoChusma(b, e)) return true;
  if (!b->m_pInfoAliado) return false;
  // Only the state word is filled on this path; the crowd state keeps the default given by the
  // reset above.
  e.uEstado = b->m_pInfoAliado->m_uEstado;
  return true;
}

// Postures in which the weapons key can change the default cursor. This is not the same set as
// PuedeActuarEn: it has the corner post and the window watch, but lacks the ally pressed against a
// wall.
bool EnPosturaChusma(TEstadoFisico e) {
  switch (e) {
    case FST_ANDANDO: case FST_AGACHADO: case FST_ARRODILLADO: case FST_TUMBADO: case FST_VENTANA_ABAJO:
    case FST_VENTANA_LATERAL: case FST_PARAPETADO_LATERAL: case FST_PARAPETADO_ABAJO: case FST_APOSTADO_ESQUINA:
    case FST_PARAPETADO_ALTO: case FST_VIGILANDO_VENTANA: return true;
    default: return false;
  }
}
// Postures in which the terminal buttons can be available; PuedeActuar tests this after the state
// bits.
bool PuedeActuarEn(TEstadoFisico e) {
  switch (e) {
    case FST_ANDANDO: case FST_AGACHADO: case FST_PEGADO_PARED: case FST_ARRODILLADO: case FST_TUMBADO:
    case FST_VENTANA_ABAJO: case FST_VENTANA_LATERAL: case FST_PARAPETADO_LATERAL: case FST_PARAPETADO_ABAJO:
    case FST_PARAPETADO_ALTO: return true;
    default: return false;
  }
}
bool BajoChusma(TEstadoFisico e) {
  return e == FST_AGACHADO || e == FST_ARRODILLADO || e == FST_TUMBADO || e == FST_VENTANA_ABAJO ||
         e == FST_PARAPETADO_ABAJO;
}

// An item's availability by its element id, for an ally that can act.
bool DisponibleChusma(int32_t iElemento, const CBicho& b, const SubInterfazChuma::TEstadoChusma& e) {
  // A unit that prefers to crouch counts as low even while upright, so it is offered standing up
  // (8) and not crouching (7). Exactly one of the two is available at a time.
  const bool bBajo = BajoChusma(b.m_eEstadoFisico) || (b.m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO);
  const bool bSeguible = b.m_uFlagsChusma & CAUTIVO_SEGUIBLE;
  // An ally that can be told to follow or stay is never offered the posted postures or the attack
  // switch, even with the posted bit set.
  const bool bApostable = !bSeguible && (e.uEstado & EST_APOSTABLE);
  const bool bAtaca = e.uEstado & si::EST_ATACA;
  switch (iElemento) {
    case 7: return !bBajo;                                  // AGACHARSE
    case 8: return bBajo;                                   // LEVANTARSE_NORMAL
    case 48: case 49: return bSeguible;                     // SIGUEME, QUEDATE
    case 103: case 104: case 105: case 106: return bApostable;  // AP_DEPIE ... APVEN
    case 107: return bApostable && !bAtaca && e.iEstadoChusma != CHUSMA_NO_ACTUA;  // ATACAR
    case 108: return bApostable && bAtaca && e.iEstadoChusma != CHUSMA_NO_ACTUA;   // NOATACAR
    default: return true;
  }
}

TOrdenUsuario AtiendeChusma() {
  TOrdenUsuario o;
  o.eVerbo = V_ATIENDE_USUARIO;
  return o;
}

// A base life of -1 for the token means that the terminal gets no life bar.
bool TieneBarraVidaChusma(const char* szToken) { return GetVidaBaseAliado(szToken) != -1; }

// An object of another class is refused with 1, which makes CreaSubInterfaz destroy it and return
// null.
int32_t IniciaChusma(SubInterfaz& sub, const CMsb* pNodo, int32_t iDueno) {
  auto* c = dynamic_cast<SubInterfazChuma*>(&sub);
  return c ? c->Init(iDueno, pNodo) : 1;
}

SubInterfaz* CreaChusma() { return new (std::nothrow) SubInterfazChuma(); }

}  // namespace

// Has to run before crowd sub-interfaces are created; until then the table makes plain base
// objects for this kind.
void RegistraSubInterfazChusma() { RegistraFabricaSubInterfaz(SUBINTERFAZ_CHUSMA, {CreaChusma, IniciaChusma}); }

SubInterfazChuma::~SubInterfazChuma() { BorraItems(); }

void SubInterfazChuma::LimpiaCampos() {
  m_pItemActual = nullptr;
  m_pAliado = nullptr;
  m_iTipoCara = 0;
  m_iCursorGrafico = 0;
  m_pCursor = nullptr;
  m_iIdCursor = 0;
  m_iModoCursor = 0;
}

// The current item points into m_Items, which owns it, so the pointer is cleared before the items
// are destroyed.
void SubInterfazChuma::BorraItems() {
  m_pItemActual = nullptr;
  m_Items.clear();
}

void SubInterfazChuma::Libera() {
  BorraItems();
  SubInterfaz::Libera();
}

CBicho* SubInterfazChuma::Aliado() const { return dynamic_cast<CBicho*>(m_pAliado); }
IBicho* SubInterfazChuma::GetBicho() const { return m_pAliado; }

// Appends to the items already read. An absent list counts as empty and succeeds, but one unknown
// name stops the reading and returns 1.
int32_t SubInterfazChuma::LeeItems(const CMsb* pLista) {
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  for (int32_t i = 0; i < n; ++i) {
    char szNombre[CursorLogicoItem::TAM_NOMBRE] = {};
    if (const CMsb* p = pLista->GetIndexed(i)) p->GetString(szNombre, sizeof szNombre);
    std::unique_ptr<CursorLogicoItem> item = CreaItemSimple(szNombre);
    if (!item) {
      GLOG("ERR: SubInterfazChuma %s: item desconocido %s\n", m_szNombre, szNombre);
      return 1;
    }
    m_Items.push_back(std::move(item));
  }
  return 0;
}

// A missing TOKEN or an unknown item leaves the object uninitialised and returns 1. The base Init
// marks it initialised before the items are read, so the later failure path has to clear that flag
// again.
int32_t SubInterfazChuma::Init(int32_t iDueno, const CMsb* pChusma) {
  BorraItems();
  LimpiaCampos();
  char szToken[TAM_NOMBRE] = {};
  if (!pChusma || !pChusma->GetTagged("TOKEN")) {
    GLOG("ERR: SubInterfazChuma: el registro CHUSMA no tiene TOKEN\n");
    m_bInicializado = 0;
    return 1;
  }
  pChusma->GetStringDef("TOKEN", szToken, sizeof szToken, "");
  SubInterfaz::Init(iDueno, szToken);
  m_iCursorGrafico = 1;
  m_iIdCursor = 0;
  // No ally is set yet, so this settles on the walking cursor, 34.
  EligeCursorPorDefecto();
  // The basic items come first, and this order is also the order of the terminal elements and of
  // the button states.
  if (LeeItems(pChusma->GetTagged("ITEMS_BASICOS")) != 0 || LeeItems(pChusma->GetTagged("ITEMS")) != 0) {
    BorraItems();
    m_bInicializado = 0;
    return 1;
  }
  return 0;
}

std::vector<int32_t> SubInterfazChuma::ElementosTerminal() const {
  std::vector<int32_t> v;
  for (const auto& item : m_Items) v.push_back(item->GetGrafico());
  if (TieneBarraVidaChusma(m_szNombre)) v.push_back(ELEM_BARRA_VIDA);
  return v;
}

void SubInterfazChuma::SetCursor(int32_t iId) {
  m_iIdCursor = iId;
  m_pCursor = BuscaCursorLogicoSimple(iId);
}

// For a walking ally the weapons key gives 38, the sensitive key alone 35, and neither 34; with
// both held, weapons win. On a ladder the answer is 12 whatever is held, and in the remaining
// postures it is 34. Without a readable ally only the sensitive key counts.
int32_t SubInterfazChuma::IdCursorPorDefecto() const {
  const int32_t iInicio = m_bCursorSensible ? CHU_USAR : CHU_IR;
  const CBicho* b = Aliado();
  TEstadoChusma estado;
  if (!LeeEstadoChusma(b, estado)) return iInicio;
  const TEstadoFisico e = b->m_eEstadoFisico;
  if (EnPosturaChusma(e)) return m_bCursorArmas ? CHU_GIRAR_VIGILAR : iInicio;
  if (e == FST_ESCALANDO || e == FST_COGIENDO_ESCALA || e == FST_SOLTANDO_ESCALA) return CHU_SUBIR_BAJAR;
  return CHU_IR;
}

void SubInterfazChuma::EligeCursorPorDefecto() {
  const int32_t iId = IdCursorPorDefecto();
  // Run calls this on every pass without an item, so the lookup is skipped while the id is
  // unchanged. A null cursor forces another try.
  if (iId != m_iIdCursor || !m_pCursor) SetCursor(iId);
}

void SubInterfazChuma::SueltaItemActual() {
  if (!m_pItemActual) return;
  CursorLogicoItem* p = m_pItemActual;
  // Cleared before Suelta, so a nested call during the release finds no current item and returns
  // at once.
  m_pItemActual = nullptr;
  // An item that has already deselected itself is not released a second time.
  if (p->EstaSeleccionado()) p->Suelta(Aliado());
}

// The mark and the item belong to the old ally, so both are removed before the pointer changes.
// The new ally is not marked here; Activa does that. Null is accepted and leaves nobody commanded.
void SubInterfazChuma::SetAliadoChusma(IBicho* pBicho) {
  QuitaMarcaSeleccion();
  SueltaItemActual();
  m_pAliado = pBicho;
  if (pBicho && pBicho->GetVistaActiva() && g_pMundo) g_pMundo->MuestraVistaDe(pBicho);
  EligeCursorPorDefecto();
}

// ---- the viewer's events ----

void SubInterfazChuma::EvVisor_ClickEnMundo(const TEventoVisor& e) {
  if (!m_pCursor) return;
  CBicho* b = Aliado();
  // Asked before the click is passed on, because handling the click may change the cursor's state.
  const bool bSale = m_pCursor->SaleConClickDerecho(b);
  m_pCursor->EvVisor_ClickEnMundo(&e, b);
  // Only the right release ends the item's mode; its press does not.
  if (CodigoEvento(&e) != EVI_RBUTTONUP || !bSale || !m_pItemActual) return;
  SueltaItemActual();
  EligeCursorPorDefecto();
}

void SubInterfazChuma::EvVisor_MueveEnMundo(const TEventoVisor& e) {
  if (!m_pCursor) return;
  CBicho* b = Aliado();
  m_pCursor->EvVisor_MueveEnMundo(&e, b);
  // The graphic is read after the cursor has handled the movement, so it reflects the new
  // position.
  m_iCursorGrafico = m_pCursor->GetCursorGrafico(e.pPick, b);
}

bool SubInterfazChuma::EsBichoValido(IBicho* pBicho) { return m_pCursor && m_pCursor->EsBichoValido(pBicho, Aliado()); }
bool SubInterfazChuma::EsZonaValida(const IObjetoMundo* pZona) {
  return m_pCursor && m_pCursor->EsZonaValida(pZona, Aliado());
}
bool SubInterfazChuma::GetOpcionA() { return m_pCursor && m_pCursor->GetOpcionA(); }
bool SubInterfazChuma::GetOpcionB() { return m_pCursor && m_pCursor->GetOpcionB(); }

void SubInterfazChuma::ActivaCursorPorTecla(int32_t iElemento) {
  auto it = std::find_if(m_Items.begin(), m_Items.end(), [&](const auto& p) { return p->GetGrafico() == iElemento; });
  // An element that is not among the items, or the one already in use, changes nothing; pressing
  // the same button again does not restart it.
  if (it == m_Items.end() || it->get() == m_pItemActual) return;
  // The old item is fully undone before the new one is tried, so if the new one declines, the
  // default cursor is already back in place.
  if (m_pItemActual) {
    SueltaItemActual();
    EligeCursorPorDefecto();
    m_iModoCursor = 0;
  }
  (*it)->Selecciona(Aliado());
  // Selecciona may not take effect for this ally; the item becomes current only once it reports
  // itself selected.
  if (!(*it)->EstaSeleccionado()) return;
  m_pItemActual = it->get();
  m_iModoCursor = 1;
  SetCursor(m_pItemActual->GetIdCursor());
}

void SubInterfazChuma::SetCursorArmas(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) {
  // Repeated reports of the same key state are ignored, so the cursor is recomputed only on a
  // change.
  if (bool(m_bCursorArmas) == bPulsada) return;
  m_bCursorArmas = bPulsada;
  // The flag is kept in either case. An item in use keeps its own cursor, and a change that did
  // not come from the mouse is picked up by the next Run.
  if (m_pItemActual || !bPorRaton) return;
  EligeCursorPorDefecto();
  if (m_pCursor) m_iCursorGrafico = m_pCursor->GetCursorGrafico(pClick, Aliado());
}

void SubInterfazChuma::SetCursorSensible(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) {
  if (bool(m_bCursorSensible) == bPulsada) return;
  m_bCursorSensible = bPulsada;
  // Same rule as for the weapons key: the flag is stored, but neither an active item nor a
  // non-mouse change alters the cursor here.
  if (m_pItemActual || !bPorRaton) return;
  EligeCursorPorDefecto();
  if (m_pCursor) m_iCursorGrafico = m_pCursor->GetCursorGrafico(pClick, Aliado());
}

// ---- orders, activation and marks ----

void SubInterfazChuma::DaOrden(const TOrdenUsuario& orden, int32_t) {
  EntregaOrden(m_pAliado, orden);
}

// The ally is told to attend to the player before it is marked and flashed. With no ally set, the
// order is dropped and the marks do nothing, leaving just the cursor choice.
void SubInterfazChuma::Activa() {
  DaOrden(AtiendeChusma(), 0);
  MarcaSeleccion();
  DestellaBicho();
  EligeCursorPorDefecto();
}

// Releasing the item and removing the mark both need the ally, so the pointer is cleared after
// them; the other way round the unit would keep its selection mark.
void SubInterfazChuma::Desactiva() {
  SueltaItemActual();
  QuitaMarcaSeleccion();
  m_pAliado = nullptr;
  m_bCursorArmas = m_bCursorVista = m_bCursorSensible = 0;
}

void SubInterfazChuma::MarcaSeleccion() {
  if (CBicho* b = Aliado()) b->Anim_SetMarcaSeleccion(1);
}
void SubInterfazChuma::QuitaMarcaSeleccion() {
  if (CBicho* b = Aliado()) b->Anim_SetMarcaSeleccion(0);
}
void SubInterfazChuma::DestellaBicho() { si::Destella(Aliado()); }

// ---- per frame and the button states ----

void SubInterfazChuma::Run() {
  if (!m_pItemActual) {
    EligeCursorPorDefecto();
  } else if (!m_pItemActual->EstaSeleccionado()) {
    m_pItemActual = nullptr;
    EligeCursorPorDefecto();
    m_iModoCursor = 0;
  }
  CSupraInterfaz* s = si::Supra();
  // Refreshed from the last click even when the mouse is still, since the ally's state may have
  // changed the graphic. Outside a mission there is no root and the graphic stays as it was.
  if (m_pCursor && s && s->GetUltimoClick()) m_iCursorGrafico = m_pCursor->GetCursorGrafico(s->GetUltimoClick(), Aliado());
}

bool SubInterfazChuma::PuedeActuar() const {
  const CBicho* b = Aliado();
  TEstadoChusma e;
  // A null ally fails the reading, so the tests below can use the pointer.
  if (!LeeEstadoChusma(b, e) || si::Muerto(b)) return false;
  // Any single transfer bit is enough to refuse. A walking ally with state 0x400000 can act if its
  // crowd state is not 2, but with 0x400100 it cannot.
  return !(e.uEstado & (si::EST_CAMBIANDO_POSTURA | EST_EN_TRANSFER)) && (e.uEstado & EST_TOMA_ORDENES) &&
         e.iEstadoChusma != CHUSMA_NO_ACTUA && PuedeActuarEn(b->m_eEstadoFisico);
}

void SubInterfazChuma::GetEstadoBotones(int32_t& n, const TEstadoElemento*& pEstados) {
  m_Estados.clear();
  const CBicho* b = Aliado();
  const bool bActua = PuedeActuar();
  TEstadoChusma estado;
  LeeEstadoChusma(b, estado);
  // Being able to act implies a non-null ally, which is what permits the dereferences here and in
  // the item loop.
  if (bActua) {
    TEstadoElemento e;
    e.iTipo = ELEM_BARRA_VIDA;
    e.bDisponible = 1;
    // A unit that starts without life shows an empty bar.
    e.iValor = b->m_iVidaInicial > 0 ? b->m_iVida * 100 / b->m_iVidaInicial : 0;
    e.iCuenta = -1;
    m_Estados.push_back(e);
  }
  for (const auto& item : m_Items) {
    TEstadoElemento e;
    e.iTipo = item->GetGrafico();
    e.iValor = -1;
    e.iCuenta = -1;
    // The short circuit keeps a null ally from being dereferenced; items of an ally that cannot
    // act are still listed, but as unavailable.
    e.bDisponible = bActua && DisponibleChusma(e.iTipo, *b, estado);
    e.bResaltado = bActua && item.get() == m_pItemActual;
    m_Estados.push_back(e);
  }
  // An ally that can no longer act loses its item in use. The states built above already show it
  // unlit, so they need no second pass.
  if (!bActua && m_pItemActual) {
    SueltaItemActual();
    EligeCursorPorDefecto();
  }
  n = int32_t(m_Estados.size());
  // The caller gets a pointer into m_Estados, valid only until the next call rebuilds the list.
  pEstados = m_Estados.data();
}
