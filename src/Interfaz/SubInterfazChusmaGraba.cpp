// The saved form of the crowd-ally sub-interface, after the base's: the ally, the face-type word,
// the cursor graphic and id, the items and the current item.
#include "Base/Log.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/SubInterfazChusma.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
constexpr size_t kItemMinimoChusma = 5;  // an item's id word and initialised byte
}

int32_t SubInterfazChuma::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    BorraItems();
    LimpiaCampos();
  }
  if (SubInterfaz::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  auto falla = [this](const char* szQue) {
    GLOG("ERR: SubInterfazChuma %s: %s\n", m_szNombre, szQue);
    BorraItems();
    LimpiaCampos();
    m_bInicializado = 0;
    return 1;
  };
  CBicho* b = Aliado();
  if (GrabaCargaBicho(bGraba, &b, pStream) != 0) return falla("aliado");
  if (!bGraba) m_pAliado = b;
  CCampoGrabacarga c(bGraba, pStream);
  for (int32_t* p : {&m_iTipoCara, &m_iCursorGrafico, &m_iIdCursor}) c.I32(*p);
  if (!c.Bien()) return falla("cursor");
  if (!bGraba && (m_iIdCursor < 0 || m_iIdCursor >= NUM_CURSORES_SIMPLES)) return falla("id de cursor fuera de rango");
  int32_t n = int32_t(m_Items.size());
  c.I32(n);
  if (!c.Bien() || !c.CuentaCabe(n, kItemMinimoChusma)) return falla("items");
  for (int32_t i = 0; i < n; ++i) {
    int32_t iId = bGraba ? m_Items[size_t(i)]->GetId() : 0;
    c.I32(iId);
    if (!c.Bien()) return falla("items");
    if (!bGraba) {
      std::unique_ptr<CursorLogicoItem> item = CreaItemSimplePorId(iId);
      if (!item) return falla("item desconocido");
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
