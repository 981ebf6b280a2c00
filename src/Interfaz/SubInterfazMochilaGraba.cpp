// The saved form of a squad member's sub-interface, after the base's.
#include "Base/Log.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
// An item's smallest saved form: its id word and initialised byte.
constexpr size_t TAM_MINIMO_ITEM = 5;
}  // namespace

// Saving and loading run through the same calls, so their order is the format: moving one breaks
// existing saves. Returns 0 on success and 1 on failure.
int32_t SubInterfazMochila::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    // The list must be empty before loading, because the loop below appends each new item and then
    // reaches it as m_Items[i].
    BorraItems();
    LimpiaCampos();
  }
  if (SubInterfaz::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  auto falla = [this](const char* szQue) {
    GLOG("ERR: SubInterfazMochila %s: %s\n", m_szNombre, szQue);
    BorraItems();
    m_bInicializado = 0;
    return 1;
  };
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iModoBatch);
  if (!c.Bien()) return falla("modo de lote");
  CBicho* b = Miembro();
  if (GrabaCargaBicho(bGraba, &b, pStream) != 0) return falla("miembro");
  c.I32(m_iFilaArma);
  c.I32(m_iFilaPistola);
  // This word and the three bytes only hold their place in the stream: they are written as zeros,
  // and what is read into them is dropped.
  int32_t iPalabraCursor = 0;
  uint8_t aReservados[3] = {};
  for (int32_t* p : {&m_iTipoCara, &m_iCursorGrafico, &iPalabraCursor, &m_iIdCursor, &m_iMiradaX, &m_iMiradaY}) c.I32(*p);
  c.Bytes(aReservados, 3);
  int32_t n = int32_t(m_Items.size());
  c.I32(n);
  if (!c.Bien() || !c.CuentaCabe(n, TAM_MINIMO_ITEM)) return falla("items");
  // Row -1 means no weapon row. Other values are later passed to GetFilaArmaMochila, so a loaded
  // one must lie below NUM_FILAS_ARMAS.
  if (!bGraba && (m_iModoBatch < BATCH_NO || m_iModoBatch > BATCH_REPRODUCIENDO || m_iFilaArma < -1 ||
                  m_iFilaArma >= NUM_FILAS_ARMAS || m_iFilaPistola < -1 || m_iFilaPistola >= NUM_FILAS_ARMAS))
    return falla("campos fuera de rango");
  for (int32_t i = 0; i < n; ++i) {
    int32_t iId = bGraba ? m_Items[size_t(i)]->GetId() : 0;
    c.I32(iId);
    if (!c.Bien()) return falla("items");
    if (!bGraba) {
      // The id comes first in the stream because it selects the object to create, which then reads
      // the rest of its own data.
      std::unique_ptr<CursorLogicoItem> item = CreaItemSimplePorId(iId);
      if (!item) return falla("item desconocido");
      m_Items.push_back(std::move(item));
    }
    if (m_Items[size_t(i)]->grabacarga(bGraba, pStream) != 0) return falla("item");
  }
  int32_t iHayActual = m_pItemActual ? 1 : 0, iIdActual = m_pItemActual ? m_pItemActual->GetId() : 0;
  c.I32(iHayActual);
  if (iHayActual) c.I32(iIdActual);
  c.F32(m_CamaraGuardada.fRotacion);
  c.F32(m_CamaraGuardada.fInclinacion);
  c.Byte(m_bSeguirVista);
  if (!c.Bien()) return falla("fin");
  if (bGraba) return 0;
  // A pointer cannot be saved, so the current item travels as its id and is found again among the
  // items just loaded.
  if (iHayActual) {
    for (const auto& item : m_Items)
      if (item->GetId() == iIdActual) m_pItemActual = item.get();
    if (!m_pItemActual) return falla("item actual desconocido");
  }
  SetCursor(m_iIdCursor);
  return 0;
}
