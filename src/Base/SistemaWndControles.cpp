// The control wrappers of the dialogs, over their retained control state.
#include <algorithm>
#include <cstring>

#include "Base/SistemaWnd.h"
#include "Base/Texto.h"
#include "Platform/System.h"

namespace {
// The failure result of the list methods. It equals the "no selection" value of iCurSel, so one
// test for a negative index covers both an unknown control and an empty selection.
constexpr int LB_ERR = -1;

// Cuts the text to iTam - 1 bytes so that the NUL fits: "abcdef" with iTam 4 leaves "abc". A null
// buffer or a size of 0 or less writes nothing.
void Copia(const std::string& s, char* pBuffer, int32_t iTam) {
  if (!pBuffer || iTam <= 0) return;
  const size_t n = std::min(s.size(), static_cast<size_t>(iTam - 1));
  std::memcpy(pBuffer, s.data(), n);
  pBuffer[n] = '\0';
}

bool EnRango(const TControlDialogo& c, int32_t i) { return i >= 0 && i < static_cast<int32_t>(c.items.size()); }

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The order of a sorted list box: letters without regard to case, then the bytes.
bool Antes(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes above 127 sort after the ASCII letters whether or not char is
    // signed.
    const unsigned char x = static_cast<unsigned char>(Minuscula(a[i])), y = static_cast<unsigned char>(Minuscula(b[i]));
    if (x != y) return x < y;
  }
  // With the common part equal, the shorter text goes first. Texts that differ only in case are
  // equivalent here: neither comes before the other.
  return a.size() < b.size();
}
}  // namespace

TControlDialogo* CDialogoBase::CreaControl(int32_t iId, TControlPlantilla::Tipo tipo, const char* szTexto,
                                           const TRectControl& r, uint32_t uEstilo) {
  // The id must be looked up before operator[] below creates its entry. Creating an existing id
  // again keeps its place in m_Orden and adds no duplicate.
  if (m_Controles.find(iId) == m_Controles.end()) m_Orden.push_back(iId);
  TControlDialogo& c = m_Controles[iId];
  // Drops the items, selection and other state left by an earlier control with this id.
  c = TControlDialogo{};
  c.tipo = tipo;
  c.szTexto = szTexto ? szTexto : "";
  c.rect = r;
  c.uEstilo = uEstilo;
  // The style only sets the starting values of these two flags. ShowControl and EnableControl
  // change the flags later and leave uEstilo as it was.
  c.bVisible = (uEstilo & EST_OCULTO) == 0;
  c.bActivo = (uEstilo & EST_DESACTIVADO) == 0;
  return &c;
}

void CDialogoBase::DestruyeControl(int32_t iId) {
  if (m_Controles.erase(iId) == 0) return;
  m_Orden.erase(std::remove(m_Orden.begin(), m_Orden.end(), iId), m_Orden.end());
  // The focus must not keep naming a control that is gone; 0 takes its place.
  if (m_iControlFoco == iId) m_iControlFoco = 0;
}

void CDialogoBase::ShowControl(int32_t iId, bool bMuestra) {
  if (auto* c = GetItem(iId)) c->bVisible = bMuestra;
}

void CDialogoBase::EnableControl(int32_t iId, bool bActiva) {
  if (auto* c = GetItem(iId)) c->bActivo = bActiva;
}

bool CDialogoBase::IsControlVisible(int32_t iId) {
  auto* c = GetItem(iId);
  return c && c->bVisible;
}

bool CDialogoBase::IsControlEnabled(int32_t iId) {
  auto* c = GetItem(iId);
  return c && c->bActivo;
}

void CDialogoBase::MueveControl(int32_t iId, int32_t x, int32_t y) {
  if (auto* c = GetItem(iId)) c->rect.x = x, c->rect.y = y;
}

void CDialogoBase::SetTamanoControl(int32_t iId, int32_t iAncho, int32_t iAlto) {
  if (auto* c = GetItem(iId)) c->rect.ancho = iAncho, c->rect.alto = iAlto;
}

TRectControl CDialogoBase::GetRectControl(int32_t iId) {
  auto* c = GetItem(iId);
  return c ? c->rect : TRectControl{};
}

void CDialogoBase::SetSoloLectura(int32_t iId, bool bSoloLectura) {
  // Unlike visibility, the read-only state has no flag of its own: the style bit is the state, and
  // IsSoloLectura reads it back.
  if (auto* c = GetItem(iId)) c->uEstilo = bSoloLectura ? c->uEstilo | EST_SOLO_LECTURA : c->uEstilo & ~EST_SOLO_LECTURA;
}

bool CDialogoBase::IsSoloLectura(int32_t iId) {
  auto* c = GetItem(iId);
  return c && (c->uEstilo & EST_SOLO_LECTURA) != 0;
}

void CDialogoBase::SetIcono(int32_t iId, int32_t iIcono) {
  if (auto* c = GetItem(iId)) c->iIcono = iIcono;
}

void CDialogoBase::SetColor(int32_t iId, uint16_t uColor) {
  if (auto* c = GetItem(iId)) c->uColor = uColor;
}

void CDialogoBase::SetRangoBarra(int32_t iId, int32_t iMin, int32_t iMax) {
  auto* c = GetItem(iId);
  if (!c) return;
  // Bounds given in reverse are swapped, because std::clamp needs the minimum not to exceed the
  // maximum. A range of (10, 0) is kept as 0 to 10, and a position of 15 then becomes 10.
  c->iMin = std::min(iMin, iMax);
  c->iMax = std::max(iMin, iMax);
  c->iPos = std::clamp(c->iPos, c->iMin, c->iMax);
}

void CDialogoBase::SetPosBarra(int32_t iId, int32_t iPos) {
  if (auto* c = GetItem(iId)) c->iPos = std::clamp(iPos, c->iMin, c->iMax);
}

int32_t CDialogoBase::GetPosBarra(int32_t iId) {
  auto* c = GetItem(iId);
  return c ? c->iPos : 0;
}

int CDialogoBase::TabInsert(int32_t iId, int32_t iIndice, const char* szTexto) {
  const int i = ListInsert(iId, iIndice, szTexto);
  // Tabs share the item list of the list boxes. When no tab is current, the first one is selected,
  // whatever index was just inserted.
  if (i >= 0 && ListGetCurSel(iId) < 0) ListSetCurSel(iId, 0);
  return i;
}

int CDialogoBase::ListGetSelCount(int32_t iId) {
  auto* c = GetItem(iId);
  if (!c) return LB_ERR;
  // Counts the per-item flags only; the single selection in iCurSel does not enter the count.
  return static_cast<int>(std::count(c->seleccion.begin(), c->seleccion.end(), true));
}

std::vector<int32_t> CDialogoBase::ListGetSelItems(int32_t iId) {
  std::vector<int32_t> v;
  if (auto* c = GetItem(iId))
    for (size_t i = 0; i < c->seleccion.size(); ++i)
      if (c->seleccion[i]) v.push_back(static_cast<int32_t>(i));
  return v;
}

// Looks the id up without creating it, which m_Controles[iId] would do. The methods here rely on
// the null result to ignore unknown ids.
TControlDialogo* CDialogoBase::GetItem(int32_t iId) {
  auto it = m_Controles.find(iId);
  return it == m_Controles.end() ? nullptr : &it->second;
}

void CDialogoBase::Check(int32_t iId, int32_t iEstado) {
  if (auto* c = GetItem(iId)) c->iCheck = iEstado;
}

void CDialogoBase::CheckRadio(int32_t iMarcado, int32_t iPrimero, int32_t iUltimo) {
  // Both ends are included, and ids without a control are skipped by Check. If iMarcado lies
  // outside the range, the whole group ends up unmarked.
  for (int32_t id = iPrimero; id <= iUltimo; ++id) Check(id, id == iMarcado ? 1 : 0);
}

bool CDialogoBase::IsChecked(int32_t iId) {
  auto* c = GetItem(iId);
  return c && c->iCheck != 0;
}

void CDialogoBase::SetText(int32_t iId, const char* szTexto) {
  if (auto* c = GetItem(iId)) c->szTexto = szTexto ? szTexto : "";
}

int CDialogoBase::GetText(int32_t iId, char* pBuffer, int32_t iTam) {
  auto* c = GetItem(iId);
  if (!c) {
    // Leaves the caller a terminated empty text instead of whatever the buffer held.
    Copia("", pBuffer, iTam);
    return 0;
  }
  Copia(c->szTexto, pBuffer, iTam);
  // The length after the cut, not that of the whole text: "Hola" with iTam 3 gives "Ho" and
  // returns 2.
  return static_cast<int>(std::min(c->szTexto.size(), static_cast<size_t>(std::max(iTam - 1, 0))));
}

void CDialogoBase::ListReset(int32_t iId) {
  if (auto* c = GetItem(iId)) {
    // The items and their flags are parallel vectors, so both are emptied, inserted into and
    // erased from together.
    c->items.clear();
    c->seleccion.clear();
    c->iCurSel = -1;
    c->iTopIndex = 0;
  }
}

int CDialogoBase::ListInsert(int32_t iId, int32_t iIndice, const char* szTexto) {
  auto* c = GetItem(iId);
  if (!c) return LB_ERR;
  // A negative index, or one past the end, appends.
  if (iIndice < 0 || iIndice > static_cast<int32_t>(c->items.size())) iIndice = static_cast<int32_t>(c->items.size());
  c->items.insert(c->items.begin() + iIndice, szTexto ? szTexto : "");
  c->seleccion.insert(c->seleccion.begin() + iIndice, false);
  // Keeps the selection on the same item when it moves down: with item 2 selected, inserting at 1
  // or at 2 makes it 3, and inserting at 3 leaves it. With no selection, -1 is below any index and
  // stays.
  if (c->iCurSel >= iIndice) ++c->iCurSel;
  return iIndice;
}

// A sorted list box puts the text before the first item that sorts after it.
int CDialogoBase::ListAdd(int32_t iId, const char* szTexto) {
  auto* c = GetItem(iId);
  if (!c || !(c->uEstilo & EST_ORDENADA)) return ListInsert(iId, -1, szTexto);
  const std::string s = szTexto ? szTexto : "";
  // The binary search needs the items to be already in the order of Antes. Equivalent texts keep
  // their order of arrival: adding "ANA" to "ana", "Luis" gives index 1.
  const auto it = std::upper_bound(c->items.begin(), c->items.end(), s, Antes);
  return ListInsert(iId, static_cast<int32_t>(it - c->items.begin()), szTexto);
}

int CDialogoBase::ListDelete(int32_t iId, int32_t iIndice) {
  auto* c = GetItem(iId);
  if (!c || !EnRango(*c, iIndice)) return LB_ERR;
  c->items.erase(c->items.begin() + iIndice);
  c->seleccion.erase(c->seleccion.begin() + iIndice);
  // Deleting the selected item leaves no selection. Deleting one above it moves the index up, so
  // the same item stays selected.
  if (c->iCurSel == iIndice) c->iCurSel = -1;
  else if (c->iCurSel > iIndice) --c->iCurSel;
  // Returns how many items remain, so 0 means that the last one was deleted, not a failure.
  return static_cast<int>(c->items.size());
}

int CDialogoBase::ListGetText(int32_t iId, int32_t iIndice, char* pBuffer, int32_t iTam) {
  auto* c = GetItem(iId);
  if (!c || !EnRango(*c, iIndice)) return LB_ERR;
  Copia(c->items[iIndice], pBuffer, iTam);
  // The full length of the item, even when Copia had to cut it; GetText returns the cut length
  // instead.
  return static_cast<int>(c->items[iIndice].size());
}

int CDialogoBase::Buscar(int32_t iId, int32_t iInicio, const char* szTexto, bool bExacto) {
  auto* c = GetItem(iId);
  if (!c || !szTexto || c->items.empty()) return LB_ERR;
  const int32_t n = static_cast<int32_t>(c->items.size());
  const size_t len = std::strlen(szTexto);
  // The search starts after iInicio and wraps, as the list box's does.
  for (int32_t k = 1; k <= n; ++k) {
    // The starting item is tried last: with 3 items and iInicio 1 the order is 2, 0, 1. A negative
    // start counts as -1, so the search begins at item 0.
    const int32_t i = ((iInicio < 0 ? -1 : iInicio) + k) % n;
    const std::string& s = c->items[i];
    // The inexact search matches items that begin with the text, so an empty text matches the
    // first item tried.
    if (bExacto ? IgualesSinCaso(s.c_str(), szTexto) : IgualesSinCasoN(s.c_str(), szTexto, len)) return i;
  }
  return LB_ERR;
}

int CDialogoBase::ListFind(int32_t iId, int32_t iInicio, const char* szTexto) { return Buscar(iId, iInicio, szTexto, false); }
int CDialogoBase::ListFindExact(int32_t iId, int32_t iInicio, const char* szTexto) {
  return Buscar(iId, iInicio, szTexto, true);
}

int CDialogoBase::ListGetCount(int32_t iId) {
  auto* c = GetItem(iId);
  return c ? static_cast<int>(c->items.size()) : LB_ERR;
}

int CDialogoBase::ListGetCurSel(int32_t iId) {
  auto* c = GetItem(iId);
  return c ? c->iCurSel : LB_ERR;
}

int CDialogoBase::ListSetCurSel(int32_t iId, int32_t iIndice) {
  auto* c = GetItem(iId);
  if (!c) return LB_ERR;
  // An index outside the list clears the selection. The result is -1 both then and when -1 was
  // asked for.
  c->iCurSel = EnRango(*c, iIndice) ? iIndice : -1;
  return c->iCurSel < 0 && iIndice != -1 ? LB_ERR : c->iCurSel;
}

int CDialogoBase::ListGetSel(int32_t iId, int32_t iIndice) {
  auto* c = GetItem(iId);
  if (!c || !EnRango(*c, iIndice)) return LB_ERR;
  // With multiple selection only the flags count. Otherwise the current item counts as selected
  // too, even though ListSetCurSel sets no flag.
  if (c->uEstilo & EST_MULTISELECCION) return c->seleccion[iIndice] ? 1 : 0;
  return c->seleccion[iIndice] || c->iCurSel == iIndice ? 1 : 0;
}

int CDialogoBase::ListSetSel(int32_t iId, int32_t iIndice, bool bSelecciona) {
  auto* c = GetItem(iId);
  if (!c) return LB_ERR;
  // Index -1 stands for all the items. iCurSel is not changed here in either case.
  if (iIndice == -1) {
    std::fill(c->seleccion.begin(), c->seleccion.end(), bSelecciona);
    return 0;
  }
  if (!EnRango(*c, iIndice)) return LB_ERR;
  c->seleccion[iIndice] = bSelecciona;
  return 0;
}

int CDialogoBase::ListGetCurSelOrWarn(int32_t iId) {
  const int i = ListGetCurSel(iId);
  if (i < 0) platform::message_box("Imposible", "No hay nada seleccionado en la lista");
  return i;
}

// Stops redrawing and returns the scroll position in a heap copy that the caller owns until it
// hands it to DescongelaLista. The flag is not a counter: with nested calls, the first
// DescongelaLista turns drawing back on.
int32_t* CDialogoBase::CongelaLista(int32_t iId) {
  auto* c = GetItem(iId);
  if (!c) return nullptr;
  c->bRedibuja = false;
  return new int32_t(c->iTopIndex);
}

void CDialogoBase::DescongelaLista(int32_t iId, int32_t* pEstado) {
  auto* c = GetItem(iId);
  if (c) {
    c->bRedibuja = true;
    if (pEstado) c->iTopIndex = *pEstado;
  }
  // Outside the test above, so that the saved state is freed even if the control was destroyed in
  // between.
  delete pEstado;
}
