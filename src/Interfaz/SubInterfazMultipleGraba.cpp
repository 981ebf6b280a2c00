// The saved form of the multiple selection, after the base's: the cursor graphic and id, the
// selected units, the door memory, the followed unit, the items and the current item.
#include "Base/Log.h"
#include "Interfaz/Cursores/CursorLogicoMulti.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/SubInterfazMultiple.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
// The shortest saved unit reference (an empty token's length word), and an item's id word and
// initialised byte.
constexpr size_t kBichoMinimoMulti = 4, kItemMinimoMulti = 5;
constexpr int32_t kIdCursorMaxMulti = 8;

int32_t BichoMulti(bool bGraba, IBicho*& p, CStreamGrabacarga* s) {
  CBicho* b = dynamic_cast<CBicho*>(p);
  if (GrabaCargaBicho(bGraba, &b, s) != 0) return 1;
  if (!bGraba) p = b;
  return 0;
}
}  // namespace

int32_t SubInterfazMultiple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    BorraItems();
    LimpiaCampos();
    m_Seleccion.Vacia();
    m_MemoriaPuertas.clear();
  }
  if (SubInterfaz::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  auto falla = [this](const char* szQue) {
    GLOG("ERR: SubInterfazMultiple: %s\n", szQue);
    BorraItems();
    m_Seleccion.Vacia();
    m_MemoriaPuertas.clear();
    LimpiaCampos();
    m_bInicializado = 0;
    return 1;
  };
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iCursorGrafico);
  c.I32(m_iIdCursor);
  if (!c.Bien()) return falla("cursor");
  if (!bGraba && (m_iIdCursor < 0 || m_iIdCursor > kIdCursorMaxMulti)) return falla("id de cursor fuera de rango");
  // The selection.
  int32_t n = m_Seleccion.Num();
  c.I32(n);
  if (!c.Bien() || !c.CuentaCabe(n, kBichoMinimoMulti)) return falla("numero de bichos");
  if (n > MAX_BICHOS) return falla("mas de diez bichos");
  auto* nodo = m_Seleccion.Primero();
  for (int32_t i = 0; i < n; ++i) {
    IBicho* p = bGraba ? nodo->m_Elemento : nullptr;
    if (bGraba) nodo = m_Seleccion.Siguiente(nodo);
    if (BichoMulti(bGraba, p, pStream) != 0) return falla("bicho");
    if (!bGraba && (!p || Contiene(p) || !m_Seleccion.Anade(p))) return falla("bicho desconocido o repetido");
  }
  // The door memory: one entry per addition, so never more entries than additions can make.
  int32_t nPuertas = int32_t(m_MemoriaPuertas.size());
  c.I32(nPuertas);
  if (!c.Bien() || !c.CuentaCabe(nPuertas, 2 * kBichoMinimoMulti)) return falla("memoria de puertas");
  for (int32_t i = 0; i < nPuertas; ++i) {
    TMemoriaPuerta m = bGraba ? m_MemoriaPuertas[size_t(i)] : TMemoriaPuerta{nullptr, nullptr};
    IBicho* pPuerta = m.pPuerta;
    if (BichoMulti(bGraba, m.pBicho, pStream) != 0 || BichoMulti(bGraba, pPuerta, pStream) != 0) return falla("memoria de puertas");
    if (!bGraba) m_MemoriaPuertas.push_back({m.pBicho, dynamic_cast<CBicho*>(pPuerta)});
  }
  IBicho* pSeguido = m_pSeguido;
  if (BichoMulti(bGraba, pSeguido, pStream) != 0) return falla("bicho seguido");
  // The kept scenario is where the unit stands: a door it passed before the save moves no view.
  if (!bGraba) m_pSeguido = pSeguido, m_iEscenarioSeguido = pSeguido ? pSeguido->m_iEscenario : -1;
  // The items.
  int32_t nItems = int32_t(m_Items.size());
  c.I32(nItems);
  if (!c.Bien() || !c.CuentaCabe(nItems, kItemMinimoMulti)) return falla("items");
  for (int32_t i = 0; i < nItems; ++i) {
    int32_t iId = bGraba ? m_Items[size_t(i)]->GetId() : 0;
    c.I32(iId);
    if (!c.Bien()) return falla("items");
    if (!bGraba) {
      std::unique_ptr<CursorLogicoItemMulti> item = CreaItemMultiPorId(iId);
      if (!item) return falla("item desconocido");
      item->SetDueno(this);
      m_Items.push_back(std::move(item));
    }
    if (m_Items[size_t(i)]->grabacarga(bGraba, pStream) != 0) return falla("item");
    // An item's own record names its id again: one that disagrees could not be saved and read back.
    if (!bGraba && m_Items[size_t(i)]->GetId() != iId) return falla("item con otro id");
  }
  int32_t iHayActual = m_pItemActual ? 1 : 0, iIdActual = m_pItemActual ? m_pItemActual->GetId() : 0;
  c.I32(iHayActual);
  if (iHayActual) c.I32(iIdActual);
  if (!c.Bien()) return falla("item actual");
  if (bGraba) return 0;
  if (iHayActual) {
    for (const auto& item : m_Items)
      if (!m_pItemActual && item->GetId() == iIdActual) m_pItemActual = item.get();
    if (!m_pItemActual) return falla("item actual desconocido");
  }
  SetCursor(m_iIdCursor);
  return 0;
}
