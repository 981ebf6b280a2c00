/*
 * Turns the player's clicks, keys and button presses into orders for one squad member. Viewer
 * events go to a single current cursor, which belongs either to the chosen backpack item or to the
 * default picked from the member's state, and orders pass through DaOrden, which delivers, queues
 * or drops them by batch mode. Init must come first: it ties the object to its member by name and
 * fills the item list that the current-item pointer points into. Run then repeats each frame,
 * settling the free look, keyboard control, a spent item, the cursor and the viewer's change of
 * scenario.
 */
#include "Interfaz/SubInterfazMochila.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Interfaz/ColaOrdenesAliado.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TablasItems.h"
#include "Interfaz/TeclasInterfaz.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/TablasAliados.h"

namespace {

// The selection flash: the highlight's fade.
constexpr int32_t MODO_DESTELLO_SELECCION = 3;

// Row order matters because the knife appears twice, in rows 0 and 11: a search from the front
// finds 0 and one from the back finds 11. The other names appear once, so both searches agree on
// them; the pistol is row 1 either way.
const TFilaArmaMochila kFilasArma[SubInterfazMochila::NUM_FILAS_ARMAS] = {
    {"IT_CUCHILLO_S", 9, 7},         {"IT_PISTOLA_S", 5, 6},      {"IT_LANZALLAMAS_S", 45, 21},
    {"IT_BAZOOKA_S", 46, 23},        {"IT_RIFLE_S", 16, 8},       {"IT_RIFLECORTO_S", 7, 39},
    {"IT_JERINGUILLA_S", 55, 30},    {"IT_DISPARAR_ARPON_S", 65, 35}, {"IT_METRALLETA_S", 6, 38},
    {"IT_MOLOTOV_S", 58, 32},        {"IT_GRANADA_S", 25, 22},    {"IT_CUCHILLO_S", 9, 7},
    {"IT_TIRACHINAS_S", 8, 47},      {"IT_PORRA_S", 70, 41},
};

// The last weapon-table row of an item name; -1 when none has it.
int32_t UltimaFilaArma(const char* szItem) {
  for (int32_t i = SubInterfazMochila::NUM_FILAS_ARMAS - 1; i >= 0; --i)
    if (std::strcmp(kFilasArma[i].szItem, szItem) == 0) return i;
  return -1;
}

int32_t PrimeraFilaArma(const char* szItem) {
  for (int32_t i = 0; i < SubInterfazMochila::NUM_FILAS_ARMAS; ++i)
    if (std::strcmp(kFilasArma[i].szItem, szItem) == 0) return i;
  return -1;
}

// A binary angle of degrees (2^32 per turn), truncated.
uint32_t AnguloBinario(double fGrados) { return uint32_t(int64_t(fGrados * 4294967296.0 / 360.0)); }

CSupraInterfaz* Supra() { return g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr; }

// Answers 1, the same failure code as Init, when the sub-interface handed in is of another class.
int32_t IniciaMochila(SubInterfaz& sub, const CMsb* pNodo, int32_t iDueno) {
  auto* m = dynamic_cast<SubInterfazMochila*>(&sub);
  return m ? m->Init(iDueno, pNodo) : 1;
}

// Null when memory runs out, instead of an exception.
SubInterfaz* CreaMochila() { return new (std::nothrow) SubInterfazMochila(); }

}  // namespace

// An index out of range is pulled to the nearest end, so -1 (no row) answers row 0 and 20 answers
// row 13; a caller that must tell "none" apart has to test the index first.
const TFilaArmaMochila& GetFilaArmaMochila(int32_t iFila) {
  return kFilasArma[std::clamp(iFila, 0, SubInterfazMochila::NUM_FILAS_ARMAS - 1)];
}

void RegistraSubInterfazMochila() { RegistraFabricaSubInterfaz(SUBINTERFAZ_MOCHILA, {CreaMochila, IniciaMochila}); }

SubInterfazMochila::~SubInterfazMochila() { BorraItems(); }

void SubInterfazMochila::LimpiaCampos() {
  m_pItemActual = nullptr;
  m_pAliado = nullptr;
  m_iFilaArma = m_iFilaPistola = -1;
  m_iTipoCara = 0;
  m_iCursorGrafico = 0;
  // The null pointer, not the id 0, marks that no cursor is set: EligeCursorPorDefecto then looks
  // one up even when the default id is also 0.
  m_pCursor = nullptr;
  m_iIdCursor = 0;
  m_iModoBatch = BATCH_NO;
  m_CamaraGuardada = {-1.0f, -1.0f};
  m_iMiradaX = m_iMiradaY = 0;
  m_bSeguirVista = 1;
  m_iModoCursor = 0;
}

// The current item points into m_Items, so it is forgotten before the list destroys its target.
// Suelta is not called here: the member is told nothing.
void SubInterfazMochila::BorraItems() {
  m_pItemActual = nullptr;
  m_Items.clear();
}

void SubInterfazMochila::Libera() {
  BorraItems();
  SubInterfaz::Libera();
}

// The unit is looked up on each call and not kept, so callers must allow for null, which also
// comes back when the unit found is not a CBicho.
CBicho* SubInterfazMochila::Miembro() const { return dynamic_cast<CBicho*>(GetBichoComando(m_iTipoCara)); }

IBicho* SubInterfazMochila::GetBicho() const { return GetBichoComando(m_iTipoCara); }

// A missing list counts as empty and succeeds. An unknown item stops the reading with 1 and leaves
// the earlier ones in m_Items; Init clears them.
int32_t SubInterfazMochila::LeeItems(const CMsb* pLista) {
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  for (int32_t i = 0; i < n; ++i) {
    char szNombre[CursorLogicoItem::TAM_NOMBRE] = {};
    if (const CMsb* p = pLista->GetIndexed(i)) p->GetString(szNombre, sizeof szNombre);
    std::unique_ptr<CursorLogicoItem> item = CreaItemSimple(szNombre);
    if (!item) {
      GLOG("ERR: SubInterfazMochila %s: item desconocido %s\n", m_szNombre, szNombre);
      return 1;
    }
    m_Items.push_back(std::move(item));
  }
  return 0;
}

int32_t SubInterfazMochila::Init(int32_t iDueno, const CMsb* pMochila) {
  BorraItems();
  LimpiaCampos();
  char szToken[TAM_NOMBRE] = {};
  if (pMochila) pMochila->GetStringDef("TOKEN", szToken, sizeof szToken, "");
  // The base goes first because LeeItems logs m_szNombre. The face type must follow before the
  // default cursor is chosen, since Miembro finds the unit through it.
  SubInterfaz::Init(iDueno, szToken);
  m_iTipoCara = GetIndiceComandoPorNombre(szToken);
  EligeCursorPorDefecto();
  if (pMochila && (LeeItems(pMochila->GetTagged("ITEMS_BASICOS")) != 0 || LeeItems(pMochila->GetTagged("ITEMS")) != 0)) {
    BorraItems();
    m_bInicializado = 0;
    return 1;
  }
  m_iFilaArma = PrimeraFilaArma("IT_PISTOLA_S");
  // The kept angles start at the first camera view of the member's scenario.
  m_CamaraGuardada = {0.0f, 40.0f};
  // The 0 and 40 degrees above stay when the unit is not there yet or its scenario has no cameras.
  // Taking its scenario as the last one seen keeps RunSeguirVista from treating the starting place
  // as a change.
  if (const IBicho* b = GetBicho()) {
    const IEscenario* e = GetDescriptorEscenario(b->m_iEscenario);
    if (e && !e->m_aCamaras.empty()) m_CamaraGuardada = e->m_aCamaras.front();
    m_iUltimoEscenario = b->m_iEscenario;
  }
  return 0;
}

std::vector<int32_t> SubInterfazMochila::ElementosTerminal() const {
  std::vector<int32_t> v;
  const TTipoAliado& t = GetTipoAliado(GetIndiceComandoPorNombre(m_szNombre));
  // A value of -1 in the squad table means the member has no such bar, so its element is left out.
  if (t.fOxigeno != -1.0f) v.push_back(ELEM_OXIGENO);
  if (t.fEsfuerzo != -1.0f) v.push_back(ELEM_ESFUERZO);
  if (t.fResistenciaFrio != -1.0f) v.push_back(ELEM_RESISTENCIAFRIO);
  if (t.iVidaBase != -1) v.push_back(ELEM_BARRA_VIDA_MOCHILA);
  v.push_back(ELEM_PORCENTAJE_ACCION);
  v.push_back(ELEM_RECBATCH_MOCHILA);
  v.push_back(ELEM_PLAYBATCH_MOCHILA);
  for (const auto& item : m_Items) v.push_back(item->GetGrafico());
  return v;
}

// The id is kept even when no cursor answers to it; m_pCursor is then null, and Run lets the item
// go on that sign.
void SubInterfazMochila::SetCursor(int32_t iId) {
  m_iIdCursor = iId;
  m_pCursor = BuscaCursorLogicoSimple(iId);
}

void SubInterfazMochila::EligeCursorPorDefecto() {
  const int32_t iId = IdCursorPorDefecto();
  if (iId != m_iIdCursor || !m_pCursor) SetCursor(iId);
}

void SubInterfazMochila::SueltaItemActual() {
  if (!m_pItemActual) return;
  CursorLogicoItem* p = m_pItemActual;
  // Forgotten before Suelta runs, so a call that comes back here meanwhile finds no current item
  // and cannot let it go twice. An item that is no longer selected is only forgotten.
  m_pItemActual = nullptr;
  if (p->EstaSeleccionado()) p->Suelta(Miembro());
}

// An item whose cursor is not among the program's cursors would leave the member without one:
// every click lost, the right click that lets an item go too. It is not chosen.
bool SubInterfazMochila::CursorDisponible(const CursorLogicoItem& item) const {
  const int32_t iId = item.GetIdCursor();
  if (iId >= 0 && iId < NUM_CURSORES_SIMPLES && BuscaCursorLogicoSimple(iId)) return true;
  GLOG("WAR: SubInterfazMochila: %s sin cursor (id %d): el item no se elige\n", item.GetNombre(), int(iId));
  return false;
}

void SubInterfazMochila::HazItemActual(CursorLogicoItem* pItem) {
  m_pItemActual = pItem;
  m_iModoCursor = 1;
  SetCursor(pItem->GetIdCursor());
  // An item outside the weapon table leaves the weapon row as it was; the knife sets it to 11, its
  // last row.
  if (const int32_t f = UltimaFilaArma(pItem->GetNombre()); f >= 0) m_iFilaArma = f;
  m_iFilaPistola = UltimaFilaArma("IT_PISTOLA_S");
}

// ---- the viewer's events ----

void SubInterfazMochila::EvVisor_ClickEnMundo(const TEventoVisor& e) {
  CBicho* b = Miembro();
  if (CodigoEvento(&e) != EVI_RBUTTONUP) {
    if (m_pCursor) m_pCursor->EvVisor_ClickEnMundo(&e, b);
    return;
  }
  // While he falls, vaults a fence or climbs up, the right click is dropped whole: the cursor does
  // not see it and the item stays in hand.
  if (b && b->m_pInfoAliado &&
      (b->m_eEstadoFisico == FST_CAYENDO || b->m_eEstadoFisico == FST_SALTANDO_VALLA ||
       b->m_eEstadoFisico == FST_ENCARAMANDOSE))
    return;
  // Asked before the click is delivered, because handling it may change the state the answer
  // depends on. The current item is tested afterwards for the same reason: an order given by the
  // click may already have let it go.
  const bool bSale = m_pCursor && m_pCursor->SaleConClickDerecho(b);
  if (m_pCursor) m_pCursor->EvVisor_ClickEnMundo(&e, b);
  if (!bSale || !m_pItemActual) return;
  SueltaItemActual();
  EligeCursorPorDefecto();
}

void SubInterfazMochila::EvVisor_MueveEnMundo(const TEventoVisor& e) {
  if (!m_pCursor) return;
  CBicho* b = Miembro();
  m_pCursor->EvVisor_MueveEnMundo(&e, b);
  // Kept for GetCursorGrafico, which answers it until the next move, click refresh or frame
  // changes it.
  m_iCursorGrafico = m_pCursor->GetCursorGrafico(e.pPick, b);
}

int32_t SubInterfazMochila::GetCursorGrafico() {
  const IBicho* b = GetBicho();
  // A dead member shows graphic 1 whatever the cursor last chose.
  if (b && (b->m_uFlagsBicho & FL_BICHO_MUERTO)) return 1;
  return m_iCursorGrafico;
}

bool SubInterfazMochila::EsBichoValido(IBicho* pBicho) { return m_pCursor && m_pCursor->EsBichoValido(pBicho, Miembro()); }

bool SubInterfazMochila::EsZonaValida(const IObjetoMundo* pZona) {
  return m_pCursor && m_pCursor->EsZonaValida(pZona, Miembro());
}

bool SubInterfazMochila::GetOpcionA() { return m_pCursor && m_pCursor->GetOpcionA(); }
bool SubInterfazMochila::GetOpcionB() { return m_pCursor && m_pCursor->GetOpcionB(); }

// ---- buttons and orders ----

void SubInterfazMochila::ActivaCursorPorTecla(int32_t iElemento) {
  if (iElemento == ELEM_RECBATCH_MOCHILA) m_iModoBatch = m_iModoBatch == BATCH_NO ? BATCH_GRABANDO : BATCH_NO;
  if (iElemento == ELEM_PLAYBATCH_MOCHILA) {
    // Play pressed while recording only ends the recording. To play what was queued, the player
    // ends the recording first and then presses play from BATCH_NO. Without an ally record
    // playback lasts until the next Run, which sets BATCH_NO again.
    if (m_iModoBatch != BATCH_NO) {
      if (m_pAliado) m_pAliado->DesactivaCola();
      m_iModoBatch = BATCH_NO;
    } else {
      if (m_pAliado) m_pAliado->ActivaCola();
      m_iModoBatch = BATCH_REPRODUCIENDO;
    }
  }
  auto it = std::find_if(m_Items.begin(), m_Items.end(), [&](const auto& p) { return p->GetGrafico() == iElemento; });
  if (it == m_Items.end() || it->get() == m_pItemActual) return;
  // Tested before the old item is let go, so a refused choice leaves the member with what he had.
  if (!CursorDisponible(**it)) return;
  // The default cursor is set in between because the new item may decline to be selected; the
  // member then still has a working cursor.
  if (m_pItemActual) {
    SueltaItemActual();
    EligeCursorPorDefecto();
    m_iModoCursor = 0;
  }
  (*it)->Selecciona(Miembro());
  if ((*it)->EstaSeleccionado()) HazItemActual(it->get());
}

void SubInterfazMochila::DaOrden(const TOrdenUsuario& orden, int32_t iDestino) {
  // While recording, the order is queued instead of carried out and the current item stays, so
  // several orders can be recorded with it. During playback the player's orders are dropped. The
  // orders of Activa, Desactiva and RunTeclado come through here too and follow the same rule.
  if (m_pAliado && m_iModoBatch == BATCH_GRABANDO) return m_pAliado->EncolaOrden(orden);
  if (m_pAliado && m_iModoBatch == BATCH_REPRODUCIENDO) return;
  EntregaOrden(GetBicho(), orden);
  // A nonzero iDestino ends the item's use once the order is delivered; the keyboard orders pass 0
  // and leave it in hand.
  if (iDestino != 0 && m_pItemActual) {
    SueltaItemActual();
    EligeCursorPorDefecto();
  }
}

void SubInterfazMochila::MarcaSeleccion() {
  if (CBicho* b = Miembro()) b->Anim_SetMarcaSeleccion(1);
}

void SubInterfazMochila::QuitaMarcaSeleccion() {
  if (CBicho* b = Miembro()) b->Anim_SetMarcaSeleccion(0);
}

void SubInterfazMochila::DestellaBicho() {
  CBicho* b = Miembro();
  if (b && b->m_pHabitaculoDentro) b = b->m_pHabitaculoDentro;
  if (!b) return;
  b->Anim_SetColorResaltado(248, 184, 0);
  b->Anim_IniciaResaltado(MODO_DESTELLO_SELECCION, 0);
}

void SubInterfazMochila::GuardaCamara() {
  const GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  const VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr;
  if (!v) return;
  // Camera angles count 2^32 to the turn, so 1073741824 becomes 90 degrees. With no active viewer
  // the earlier pair is kept.
  m_CamaraGuardada = {float(double(v->GetAnguloCamara()) * 360.0 / 4294967296.0),
                      float(double(v->GetInclinacionCamara()) * 360.0 / 4294967296.0)};
}

// The pointer leads to this object's own buffer, which the next call overwrites. Only both values
// at -1 mean that none is kept.
const float* SubInterfazMochila::GetAngulosVista() const {
  if (m_CamaraGuardada.fRotacion == -1.0f && m_CamaraGuardada.fInclinacion == -1.0f) return nullptr;
  m_afAngulosVista[0] = m_CamaraGuardada.fRotacion;
  m_afAngulosVista[1] = m_CamaraGuardada.fInclinacion;
  return m_afAngulosVista;
}

void SubInterfazMochila::Activa() {
  MarcaSeleccion();
  DestellaBicho();
  // The start order has already been sent, so selecting him again repeats only the mark and the
  // flash.
  if (m_bControlTecladoPendiente) return;
  CBicho* b = Miembro();
  if (!b) return;
  CBicho* pVehiculo = b->m_pHabitaculoDentro;
  const CHabitaculo* h = pVehiculo ? pVehiculo->m_pHabitaculo : nullptr;
  const TPasajeroHabitaculo* c = h ? h->GetConductor() : nullptr;
  const bool bConduce = b->m_pUsoHabitaculo && b->m_pUsoHabitaculo->m_bConduciendo;
  TOrdenUsuario o;
  o.eVerbo = V_EMPIEZA_CONTROL_POR_TECLADO;
  // Two cases start keyboard control: he is the driver of a cabin that has both flag bits, and the
  // order names that vehicle; or he is in no cabin but his use record says he is driving, and the
  // order names none. A passenger, or a cabin lacking either bit, gets no order.
  if (h && (h->GetFlags() & 0x1) && (h->GetFlags() & 0x400) && c && c->pBicho == b) {
    o.u.pBicho = pVehiculo;
  } else if (pVehiculo || !bConduce) {
    return;
  }
  DaOrden(o, 0);
  m_bControlTecladoPendiente = 1;
}

void SubInterfazMochila::Desactiva() {
  QuitaMarcaSeleccion();
  // Pairs with the start order: the end is sent only while the mark stands, and clearing it stops
  // RunTeclado from sending driving orders.
  if (m_bControlTecladoPendiente) {
    const CBicho* b = Miembro();
    TOrdenUsuario o;
    o.eVerbo = V_TERMINA_CONTROL_POR_TECLADO;
    o.u.pBicho = b ? b->m_pHabitaculoDentro : nullptr;
    DaOrden(o, 0);
    m_bControlTecladoPendiente = 0;
  }
  // The request serves once: the flag is cleared whether or not a viewer was there to read.
  if (m_bGuardarCamara) GuardaCamara();
  m_bGuardarCamara = 0;
}

void SubInterfazMochila::SetCursorArmas(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) {
  if (bool(m_bCursorArmas) == bPulsada) return;
  m_bCursorArmas = bPulsada;
  // With an item in hand, or when the change did not come from the mouse, only the flag is stored;
  // in the second case the next Run chooses the default cursor again.
  if (m_pItemActual || !bPorRaton) return;
  EligeCursorPorDefecto();
  if (m_pCursor) m_iCursorGrafico = m_pCursor->GetCursorGrafico(pClick, Miembro());
}

void SubInterfazMochila::SetCursorSensible(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) {
  if (bool(m_bCursorSensible) == bPulsada) return;
  m_bCursorSensible = bPulsada;
  // Pressing with the mouse lends the default cursor while the item stays current, and releasing
  // reaches the last line, which gives the item's cursor back. Run does not disturb the loan, as
  // it chooses the default only when there is no item.
  if (!m_pItemActual || (bPulsada && bPorRaton)) {
    EligeCursorPorDefecto();
    if (bPorRaton && m_pCursor) m_iCursorGrafico = m_pCursor->GetCursorGrafico(pClick, Miembro());
    return;
  }
  SetCursor(m_pItemActual->GetIdCursor());
}

// ---- the free look ----

void SubInterfazMochila::MueveMirada(int32_t dx, int32_t dy, bool bBloqueada) {
  const int32_t mx = bBloqueada ? 0 : MAX_MIRADA_X, arriba = bBloqueada ? 0 : MAX_MIRADA_ARRIBA,
                abajo = bBloqueada ? 0 : MAX_MIRADA_ABAJO;
  // The range is uneven: up goes to -79 and down to 39. From -70, a movement of -20 stops at -79.
  // A blocked look has zero range, which pulls both offsets back to 0 at once.
  m_iMiradaX = std::clamp(m_iMiradaX + dx, -mx, mx);
  m_iMiradaY = std::clamp(m_iMiradaY + dy, -arriba, abajo);
}

// A fifth of a degree per pixel, so the full 224 gives -44.8 degrees. The negative angle wraps to
// its equal within the turn, 315.2 degrees; passing through a signed 64-bit integer is what makes
// that conversion defined.
void SubInterfazMochila::GetGiroCamara(uint32_t& a) { a = AnguloBinario(m_iMiradaX * -0.2); }

void SubInterfazMochila::GetInclinacionCamara(uint32_t& a) { a = AnguloBinario(m_iMiradaY * 0.2); }

// The value is truncated and kept as the mark RunSeguirVista reads: 0.5 stores 0 and 1.0 stores 1.
void SubInterfazMochila::SetNivelZoom(float fZoom) { m_bSeguirVista = uint8_t(int32_t(fZoom)); }

// ---- per frame ----

void SubInterfazMochila::RunMirada() {
  const CBicho* b = Miembro();
  if (!g_pJuego || !g_pJuego->GetMiradaLibre() || g_pJuego->GetMiradaRetenida() || !b || !b->m_pInfoAliado) {
    // The offsets drop to zero as soon as free look ends or is held, so the next one starts from
    // the centre.
    m_iMiradaX = m_iMiradaY = 0;
    return;
  }
  // Nothing in the squad member's behaviour locks his free look: its range never closes.
  MueveMirada(g_pJuego->GetMovimientoX(), g_pJuego->GetMovimientoY(), false);
}

void SubInterfazMochila::RunSeguirVista() {
  CBicho* b = Miembro();
  // The work is done only on a frame where his scenario differs from the last one handled.
  if (!b || b->m_iEscenario == m_iUltimoEscenario || !b->m_pUltimoPaso) return;
  const TUltimoPaso& paso = *b->m_pUltimoPaso;
  if (!paso.pTransfer && !paso.pSector) return;  // no passage yet: the kept index stays
  int32_t iDesde = -1, iHacia = -1;
  // A door takes precedence; only without one is the automatic transfer of his last sector looked
  // up. Either gives the scenario left and the one entered, with -1 for unknown.
  CBicho* pPuerta = GetUltimaPuertaPasada(b);
  if (pPuerta) {
    iDesde = pPuerta->m_iEscenario;
    iHacia = GetEscenarioDestinoTransfer(pPuerta);
  } else if (const auto* t = g_pMundo && g_pMundo->m_pAutoTransfers
                                 ? static_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers)
                                       ->BuscaDeSector(static_cast<const CSector*>(paso.pSector))
                                 : nullptr) {
    iDesde = t->pOrigen ? t->pOrigen->GetIndiceEscenario() : -1;
    iHacia = t->iEscDest;
  }
  const GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  const VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr;
  const int32_t iVisto = v ? v->GetEscenario() : -1;
  if (m_bSeguirVista && iDesde != -1 && iHacia != -1) {
    // The viewer goes after him only through a door that leads to where he is now, and only if it
    // was showing the place he left. Going from 2 to 5, a viewer on 2 follows and one on 7 stays.
    // An automatic transfer has no door, so it moves nothing.
    if (pPuerta && iHacia == b->m_iEscenario && iVisto == iDesde && iDesde != b->m_iEscenario)
      MueveVisorHaciaBichoSiSeleccionado(b, pPuerta);
  } else if (iVisto == b->m_iEscenario) {
    // A viewer that already shows his scenario turns following back on.
    m_bSeguirVista = 1;
  }
  // Noted even when the viewer did not move, so each change is weighed once.
  m_iUltimoEscenario = b->m_iEscenario;
}

void SubInterfazMochila::RunTeclado() {
  if (!m_bControlTecladoPendiente && !m_bSegundoControl) return;
  const auto fn = g_ServiciosVisores.fnJVKeyActiva;
  // The order fixes what each byte of the order means: 0 to 3 are right, left, up and down, 4
  // turbo, 5 and 6 surfacing and diving, 7 super turbo.
  static constexpr int32_t kTeclas[8] = {jv::VEHICULO_RIGHT, jv::VEHICULO_LEFT, jv::VEHICULO_UP,   jv::VEHICULO_DOWN,
                                         jv::VEHICULO_TURBO, jv::EMERGER,       jv::SUMERGIR,      jv::VEHICULO_SUPERTURBO};
  TOrdenUsuario o;
  for (int32_t i = 0; i < 8; ++i) o.u.aBytes[i] = fn && fn(kTeclas[i]) ? 1 : 0;
  const bool bDireccion = o.u.aBytes[0] || o.u.aBytes[1] || o.u.aBytes[2] || o.u.aBytes[3];
  // Diving wins when both marks are set. It accepts surfacing or diving without a direction, while
  // driving needs a direction; turbo alone sends nothing in either.
  if (m_bSegundoControl) {
    if (!bDireccion && !o.u.aBytes[5] && !o.u.aBytes[6]) return;
    // Keyboard diving takes the item from his hand; Run puts the default cursor in its place later
    // in the same frame.
    SueltaItemActual();
    o.eVerbo = V_BUCEA_SEGUN_TECLADO;
  } else {
    if (!bDireccion) return;
    o.eVerbo = V_CONDUCE_SEGUN_TECLADO;
  }
  DaOrden(o, 0);
}

void SubInterfazMochila::Run() {
  RunMirada();
  RunTeclado();
  // Playback ends by itself once the queue is no longer active.
  if (m_iModoBatch == BATCH_REPRODUCIENDO && (!m_pAliado || !m_pAliado->EstaActiva())) m_iModoBatch = BATCH_NO;
  // The item ended its own selection, so it is forgotten without calling Suelta.
  if (m_pItemActual && !m_pItemActual->EstaSeleccionado()) {
    m_pItemActual = nullptr;
    m_iModoCursor = 0;
  }
  // A loaded item whose cursor this program lacks is let go as a new one is refused.
  if (m_pItemActual && !m_pCursor) {
    SueltaItemActual();
    m_iModoCursor = 0;
  }
  // Comes after every step that can take the item away, so the cursor used below matches what he
  // holds now.
  if (!m_pItemActual) EligeCursorPorDefecto();
  CSupraInterfaz* s = Supra();
  // Worked out again each frame from the last pick, since the right graphic can change while the
  // pointer rests.
  if (m_pCursor && s && s->GetUltimoClick()) m_iCursorGrafico = m_pCursor->GetCursorGrafico(s->GetUltimoClick(), Miembro());
  RunSeguirVista();
}
