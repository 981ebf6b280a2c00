/*
 * Implements the inventory items a player selects and releases, for one unit and for a multiple
 * selection, and builds them from table rows. Selecciona and Suelta turn an item's stored verbs
 * into orders: single items send them through CursorLogicoSimple::EnviaOrden, multiple ones
 * through their owning SubInterfaz. Each family has an immediate item, a cursor item and a weapon
 * item over a common base that holds id, graphic, name and the selected and initialised flags. An
 * item made by name is ready for use, while one made by id is bare and needs its fields loaded by
 * grabacarga.
 */
#include "Interfaz/Cursores/CursoresItem.h"

#include <cstring>

#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/SubInterfaz.h"
#include "Interfaz/TablasItems.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// What the boat item drops, by item id: the first held unit of that kind.
struct TSoltarPorItem {
  // Id of the item as passed to Init, not the id of a unit.
  int32_t iId;
  // Compared with m_eTipoInfoEspecial of the units in the holder's container.
  int32_t iTipoInfoEspecial;
};
constexpr TSoltarPorItem kSoltarPorItem[] = {
    {9, INFO_ESPECIAL_SENUELO},        {12, INFO_ESPECIAL_VEHICULO},          {50, INFO_ESPECIAL_BOMBA_ACTIVACION},
    {51, INFO_ESPECIAL_BOMBA_RETARDO}, {52, INFO_ESPECIAL_MINA},             {53, INFO_ESPECIAL_MINA_CONTRA_CARRO},
};

// Item 9 gives INFO_ESPECIAL_SENUELO and item 52 INFO_ESPECIAL_MINA; an id outside the table gives
// INFO_ESPECIAL_NINGUNO.
int32_t TipoASoltar(int32_t iId) {
  for (const TSoltarPorItem& f : kSoltarPorItem)
    if (f.iId == iId) return f.iTipoInfoEspecial;
  return INFO_ESPECIAL_NINGUNO;
}

// The first unit of the kind the container holds, entries already taken out included.
CBicho* PrimeroDeTipo(const CBicho& dueno, int32_t iTipo) {
  // Null comes back both when the unit has no container and when nothing in it matches. The unit
  // found still belongs to the container's entry; nothing is removed here.
  const CContenedor* pContenedor = dueno.m_pContenedor;
  if (!pContenedor) return nullptr;
  const auto& lista = pContenedor->GetLista();
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n))
    if (n->m_Elemento && n->m_Elemento->pBicho && n->m_Elemento->pBicho->m_eTipoInfoEspecial == iTipo)
      return n->m_Elemento->pBicho;
  return nullptr;
}

// The item's header after the initialised byte.
void CabeceraItem(CCampoGrabacarga& c, uint8_t& bSeleccionado, char* szNombre, int32_t n) {
  c.Byte(bSeleccionado);
  c.Bytes(szNombre, n);
  // A loaded name may fill the whole buffer, so its last byte is forced to zero to keep it a valid
  // string. This needs n to be the buffer's full size and at least 1.
  if (!c.Graba()) szNombre[n - 1] = '\0';
}

void CopiaNombre(char* szDestino, const char* szNombre, size_t n) {
  // Clearing all n bytes first ends the string, since at most n - 1 characters are copied, and
  // leaves no old bytes in a buffer that is saved whole. A null name simply empties it.
  std::memset(szDestino, 0, n);
  if (szNombre) std::strncpy(szDestino, szNombre, n - 1);
}

// The crouch-or-stand item's verb for a selection, by its majority.
TVerbo VerboAgachaLevanta(const SubInterfaz& dueno) {
  const CLista<IBicho*>* pLista = const_cast<SubInterfaz&>(dueno).GetListaBichos();
  if (!pLista) return V_AGACHATE;
  int32_t nAgachados = 0, nDePie = 0;
  for (auto* n = pLista->Primero(); n; n = pLista->Siguiente(n)) {
    if (!n->m_Elemento) continue;
    // The conditional yields one of the two counters itself, so the increment lands on the
    // crouched or the standing one.
    ++((n->m_Elemento->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO) ? nAgachados : nDePie);
  }
  // The minority joins the majority: 3 crouched and 1 standing gives V_AGACHATE, 1 crouched and 3
  // standing V_LEVANTATE. With nobody crouched, or an empty list, the answer is V_AGACHATE; with
  // all crouched, or a tie such as 2 and 2, it is V_LEVANTATE.
  return nAgachados == 0 || (nDePie > 0 && nDePie < nAgachados) ? V_AGACHATE : V_LEVANTATE;
}

}  // namespace

// ---- One unit ----

bool CursorLogicoItem::Desactiva() {
  // The result tells whether the item was active before the call. Other fields keep their values.
  const bool bAntes = m_bInicializado != 0;
  m_bInicializado = 0;
  return bAntes;
}

int32_t CursorLogicoItem::Init(const char* szNombre, int32_t iId, int32_t iGrafico) {
  m_iId = m_iGrafico = 0;
  m_bSeleccionado = 0;
  CopiaNombre(m_szNombre, nullptr, sizeof m_szNombre);
  // An id or graphic of 0 is refused after the fields were cleared, but the initialised flag is
  // not touched. Callers rely on both effects: derived Inits call Desactiva on failure, and
  // loading uses such a call as a plain reset.
  if (iId == 0 || iGrafico == 0) return 1;
  m_iId = iId, m_iGrafico = iGrafico;
  CopiaNombre(m_szNombre, szNombre, sizeof m_szNombre);
  m_bInicializado = 1;
  return 0;
}

int32_t CursorLogicoItem::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  // An item that is not initialised takes up just this one byte in the stream, and derived classes
  // stop at the same point.
  if (!c.Bien() || !m_bInicializado) return c.Bien() ? 0 : 1;
  // The zero ids make Init clear the fields and return early, so the flag just read is set again
  // by hand.
  if (!bGraba) Init(nullptr, 0, 0), m_bInicializado = 1;
  CabeceraItem(c, m_bSeleccionado, m_szNombre, TAM_NOMBRE);
  // Two bytes that hold nothing but keep their place between name and id. The multiple items have
  // no such gap, so the two layouts differ.
  uint8_t aReservados[2] = {0, 0};
  c.Bytes(aReservados, 2);
  c.I32(m_iId);
  c.I32(m_iGrafico);
  return c.Bien() ? 0 : 1;
}

void CursorLogicoItem::DaOrden(TVerbo eVerbo) {
  TOrdenUsuario o;
  o.eVerbo = eVerbo;
  CursorLogicoSimple::EnviaOrden(o);
}

int32_t CItemInmediatoSimple::Init(const char* szNombre, TVerbo eVerbo, int32_t iId, int32_t iGrafico) {
  m_iVerbo = 0;
  if (CursorLogicoItem::Init(szNombre, iId, iGrafico) != 0) {
    // The base Init leaves the flag alone when it fails, so an item that was active before must be
    // switched off here.
    Desactiva();
    return 1;
  }
  m_iVerbo = eVerbo;
  return 0;
}

void CItemInmediatoSimple::Selecciona(CBicho* pBicho) {
  m_bSeleccionado = 1;
  // Without a verb or a unit no order is sent, yet the item is still released below.
  if (m_iVerbo != V_NULO && pBicho) {
    TOrdenUsuario o;
    o.eVerbo = static_cast<TVerbo>(m_iVerbo);
    if (o.eVerbo == V_SUELTA_BICHO_DESDE_JUEGO) {
      // The drop order needs two units: the holder, then the held unit to drop. The second is null
      // when the container has none of the kind that belongs to this item id.
      o.u.apBicho[0] = pBicho;
      o.u.apBicho[1] = PrimeroDeTipo(*pBicho, TipoASoltar(m_iId));
    }
    CursorLogicoSimple::EnviaOrden(o);
  }
  // An immediate item does not wait for a later release; selecting it runs the whole cycle in one
  // call.
  Suelta(pBicho);
}

int32_t CItemInmediatoSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoItem::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  // Follows the base record. The order of the writes is the saved layout, so a new field must be
  // added to both directions at once, which this shared path does.
  c.I32(m_iVerbo);
  return c.Bien() ? 0 : 1;
}

int32_t CItemCursorSimple::Init(const char* szNombre, int32_t iCursor, TVerbo eSoltar, int32_t iId, int32_t iGrafico) {
  m_iCursor = m_iVerboSoltar = 0;
  if (CursorLogicoItem::Init(szNombre, iId, iGrafico) != 0) return 1;
  m_iCursor = iCursor, m_iVerboSoltar = eSoltar;
  return 0;
}

void CItemCursorSimple::Suelta(CBicho* pBicho) {
  // The order needs both a verb and a unit, but the selected flag is cleared in any case.
  if (m_iVerboSoltar != V_NULO && pBicho) DaOrden(static_cast<TVerbo>(m_iVerboSoltar));
  m_bSeleccionado = 0;
}

int32_t CItemCursorSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoItem::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iCursor);
  c.I32(m_iVerboSoltar);
  return c.Bien() ? 0 : 1;
}

int32_t CItemArmaSimple::Init(const char* szNombre, TVerbo eDesenfunda, TVerbo eEnfunda, int32_t iCursor, int32_t iId,
                              int32_t iGrafico) {
  m_iVerboDesenfunda = m_iVerboEnfunda = m_iCursor = 0;
  if (CursorLogicoItem::Init(szNombre, iId, iGrafico) != 0) {
    Desactiva();
    return 1;
  }
  m_iVerboDesenfunda = eDesenfunda, m_iVerboEnfunda = eEnfunda, m_iCursor = iCursor;
  return 0;
}

void CItemArmaSimple::Selecciona(CBicho* pBicho) {
  m_bSeleccionado = 1;
  // The weapon stays selected after being drawn; Suelta later sends the matching verb to put it
  // away.
  if (m_iVerboDesenfunda != V_NULO && pBicho) DaOrden(static_cast<TVerbo>(m_iVerboDesenfunda));
}

void CItemArmaSimple::Suelta(CBicho* pBicho) {
  if (m_iVerboEnfunda != V_NULO && pBicho) DaOrden(static_cast<TVerbo>(m_iVerboEnfunda));
  m_bSeleccionado = 0;
}

int32_t CItemArmaSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoItem::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iVerboDesenfunda);
  c.I32(m_iVerboEnfunda);
  c.I32(m_iCursor);
  return c.Bien() ? 0 : 1;
}

// ---- A multiple selection ----

bool CursorLogicoItemMulti::Desactiva() {
  const bool bAntes = m_bInicializado != 0;
  m_bInicializado = 0;
  return bAntes;
}

int32_t CursorLogicoItemMulti::Init(SubInterfaz* pDueno, const char* szNombre, int32_t iId, int32_t iGrafico) {
  m_iId = m_iGrafico = 0;
  m_bSeleccionado = 0;
  CopiaNombre(m_szNombre, nullptr, sizeof m_szNombre);
  // The owner is stored before the ids are checked, so it is set even when Init fails. It is a
  // plain pointer to the interface that will receive the orders.
  m_pDueno = pDueno;
  if (iId == 0 || iGrafico == 0) return 1;
  m_iId = iId, m_iGrafico = iGrafico;
  CopiaNombre(m_szNombre, szNombre, sizeof m_szNombre);
  m_bInicializado = 1;
  return 0;
}

int32_t CursorLogicoItemMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  if (!c.Bien() || !m_bInicializado) return c.Bien() ? 0 : 1;
  if (!bGraba) {
    // The owner is not part of the stream. Init overwrites m_pDueno with its argument, so the
    // present one is handed back to survive the load.
    SubInterfaz* pDueno = m_pDueno;
    Init(pDueno, nullptr, 0, 0);
    m_bInicializado = 1;
  }
  CabeceraItem(c, m_bSeleccionado, m_szNombre, TAM_NOMBRE);
  c.I32(m_iId);
  c.I32(m_iGrafico);
  return c.Bien() ? 0 : 1;
}

void CursorLogicoItemMulti::DaOrdenADueno(TVerbo eVerbo) const {
  // Both guards sit here, so callers may pass a stored verb without checking it: V_NULO or a
  // missing owner means no order.
  if (!m_pDueno || eVerbo == V_NULO) return;
  TOrdenUsuario o;
  o.eVerbo = eVerbo;
  m_pDueno->DaOrden(o, 0);
}

int32_t CItemInmediatoMulti::Init(SubInterfaz* pDueno, const char* szNombre, TVerbo eVerbo, int32_t iId,
                                  int32_t iGrafico) {
  m_iVerbo = 0;
  if (CursorLogicoItemMulti::Init(pDueno, szNombre, iId, iGrafico) != 0) {
    Desactiva();
    return 1;
  }
  m_iVerbo = eVerbo;
  return 0;
}

void CItemInmediatoMulti::Selecciona() {
  if (m_iVerbo != V_NULO && m_pDueno) {
    // V_AGACHA_LEVANTA is settled at the moment of selection, from the postures the units have
    // then, and everyone gets the same resulting verb.
    const TVerbo eVerbo = m_iVerbo == V_AGACHA_LEVANTA ? VerboAgachaLevanta(*m_pDueno) : static_cast<TVerbo>(m_iVerbo);
    DaOrdenADueno(eVerbo);
  }
  Suelta();
}

int32_t CItemInmediatoMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoItemMulti::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iVerbo);
  return c.Bien() ? 0 : 1;
}

int32_t CItemCursorMulti::Init(SubInterfaz* pDueno, const char* szNombre, int32_t iCursor, TVerbo eSoltar, int32_t iId,
                               int32_t iGrafico) {
  // Switching off first means a failed Init leaves the item inactive, the same end state the other
  // multiple items reach by calling Desactiva afterwards.
  Desactiva();
  m_iCursor = m_iVerboSoltar = 0;
  if (CursorLogicoItemMulti::Init(pDueno, szNombre, iId, iGrafico) != 0) return 1;
  m_iCursor = iCursor, m_iVerboSoltar = eSoltar;
  return 0;
}

void CItemCursorMulti::Suelta() {
  // No check of verb or owner is needed here, as DaOrdenADueno makes both.
  DaOrdenADueno(static_cast<TVerbo>(m_iVerboSoltar));
  m_bSeleccionado = 0;
}

int32_t CItemCursorMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoItemMulti::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iCursor);
  c.I32(m_iVerboSoltar);
  return c.Bien() ? 0 : 1;
}

int32_t CItemArmaMulti::Init(SubInterfaz* pDueno, const char* szNombre, TVerbo eDesenfunda, TVerbo eEnfunda,
                             int32_t iCursor, int32_t iId, int32_t iGrafico) {
  m_iVerboDesenfunda = m_iVerboEnfunda = m_iCursor = 0;
  if (CursorLogicoItemMulti::Init(pDueno, szNombre, iId, iGrafico) != 0) {
    Desactiva();
    return 1;
  }
  m_iVerboDesenfunda = eDesenfunda, m_iVerboEnfunda = eEnfunda, m_iCursor = iCursor;
  return 0;
}

void CItemArmaMulti::Selecciona() {
  // Set before the owner is looked at, so the item counts as selected even if no order can be
  // given.
  m_bSeleccionado = 1;
  // The owner gives the one order to every selected unit, once each.
  if (m_pDueno && m_pDueno->GetListaBichos()) DaOrdenADueno(static_cast<TVerbo>(m_iVerboDesenfunda));
}

void CItemArmaMulti::Suelta() {
  // Unlike Selecciona, this does not ask for the owner's unit list before giving the order.
  DaOrdenADueno(static_cast<TVerbo>(m_iVerboEnfunda));
  m_bSeleccionado = 0;
}

int32_t CItemArmaMulti::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoItemMulti::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iVerboDesenfunda);
  c.I32(m_iVerboEnfunda);
  c.I32(m_iCursor);
  return c.Bien() ? 0 : 1;
}

// ---- Factories ----

namespace {

// Builds the class that the row's type calls for. Without bInicia the row serves just to choose
// that class: Init is skipped, iResultado stays 0 and the bare object is returned.
std::unique_ptr<CursorLogicoItem> ItemSimpleDeFila(const TFilaItem& f, TTipoFilaItem eTipo, bool bInicia) {
  int32_t iResultado = 0;
  std::unique_ptr<CursorLogicoItem> p;
  if (eTipo == ITEM_ARMA) {
    auto q = std::make_unique<CItemArmaSimple>();
    // In a weapon row eVerbo draws the weapon and eVerboSoltar puts it away; a cursor row uses
    // only eVerboSoltar, and an immediate row only eVerbo.
    if (bInicia) iResultado = q->Init(f.szNombre, f.eVerbo, f.eVerboSoltar, f.iCursor, f.iId, f.iGrafico);
    p = std::move(q);
  } else if (eTipo == ITEM_CURSOR) {
    auto q = std::make_unique<CItemCursorSimple>();
    if (bInicia) iResultado = q->Init(f.szNombre, f.iCursor, f.eVerboSoltar, f.iId, f.iGrafico);
    p = std::move(q);
  } else {
    auto q = std::make_unique<CItemInmediatoSimple>();
    if (bInicia) iResultado = q->Init(f.szNombre, f.eVerbo, f.iId, f.iGrafico);
    p = std::move(q);
  }
  // When Init has refused the row, the result is null and the half-made item is destroyed with p.
  return iResultado == 0 ? std::move(p) : nullptr;
}

std::unique_ptr<CursorLogicoItemMulti> ItemMultiDeFila(const TFilaItem& f, TTipoFilaItem eTipo, SubInterfaz* pDueno,
                                                       bool bInicia) {
  // pDueno is used by Init alone, so an item made without bInicia does not receive the owner here.
  int32_t iResultado = 0;
  std::unique_ptr<CursorLogicoItemMulti> p;
  if (eTipo == ITEM_ARMA) {
    auto q = std::make_unique<CItemArmaMulti>();
    if (bInicia) iResultado = q->Init(pDueno, f.szNombre, f.eVerbo, f.eVerboSoltar, f.iCursor, f.iId, f.iGrafico);
    p = std::move(q);
  } else if (eTipo == ITEM_CURSOR) {
    auto q = std::make_unique<CItemCursorMulti>();
    if (bInicia) iResultado = q->Init(pDueno, f.szNombre, f.iCursor, f.eVerboSoltar, f.iId, f.iGrafico);
    p = std::move(q);
  } else {
    auto q = std::make_unique<CItemInmediatoMulti>();
    if (bInicia) iResultado = q->Init(pDueno, f.szNombre, f.eVerbo, f.iId, f.iGrafico);
    p = std::move(q);
  }
  return iResultado == 0 ? std::move(p) : nullptr;
}

}  // namespace

// Null means either that no row has this name or that its Init failed. The caller owns the item.
std::unique_ptr<CursorLogicoItem> CreaItemSimple(const char* szNombre) {
  TTipoFilaItem eTipo = ITEM_INMEDIATO;
  const TFilaItem* f = BuscaItemSimple(szNombre, &eTipo);
  return f ? ItemSimpleDeFila(*f, eTipo, true) : nullptr;
}

// Meant for filling by a loading grabacarga: the id must be known first to get an object of the
// right class, and the rest of its fields then come from the stream.
std::unique_ptr<CursorLogicoItem> CreaItemSimplePorId(int32_t iId) {
  TTipoFilaItem eTipo = ITEM_INMEDIATO;
  const TFilaItem* f = BuscaItemSimplePorId(iId, &eTipo);
  return f ? ItemSimpleDeFila(*f, eTipo, false) : nullptr;
}

std::unique_ptr<CursorLogicoItemMulti> CreaItemMulti(const char* szNombre, SubInterfaz* pDueno) {
  TTipoFilaItem eTipo = ITEM_INMEDIATO;
  const TFilaItem* f = BuscaItemMulti(szNombre, &eTipo);
  return f ? ItemMultiDeFila(*f, eTipo, pDueno, true) : nullptr;
}

// The owner has to be set separately, since neither this call nor grabacarga supplies one.
std::unique_ptr<CursorLogicoItemMulti> CreaItemMultiPorId(int32_t iId) {
  TTipoFilaItem eTipo = ITEM_INMEDIATO;
  const TFilaItem* f = BuscaItemMultiPorId(iId, &eTipo);
  return f ? ItemMultiDeFila(*f, eTipo, nullptr, false) : nullptr;
}
