// The control wrappers of the dialogs, over their retained control state.
#include <algorithm>
#include <cstring>

#include "Base/SistemaWnd.h"
#include "Base/Texto.h"
#include "Platform/System.h"

namespace {
constexpr int LB_ERR = -1;

void Copia(const std::string& s, char* pBuffer, int32_t iTam) {
  if (!pBuffer || iTam <= 0) return;
  const size_t n = std::min(s.size(), static_cast<size_t>(iTam - 1));
  std::memcpy(pBuffer, s.data(), n);
  pBuffer[n] = '\0';
}

bool EnRango(const TControlDialogo& c, int32_t i) { return i >= 0 && i < static_cast<int32_t>(c.items.size()); }
}  // namespace

TControlDialogo* CDialogoBase::GetItem(int32_t iId) {
  auto it = m_Controles.find(iId);
  return it == m_Controles.end() ? nullptr : &it->second;
}

void CDialogoBase::Check(int32_t iId, int32_t iEstado) {
  if (auto* c = GetItem(iId)) c->iCheck = iEstado;
}

void CDialogoBase::CheckRadio(int32_t iMarcado, int32_t iPrimero, int32_t iUltimo) {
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
    Copia("", pBuffer, iTam);
    return 0;
  }
  Copia(c->szTexto, pBuffer, iTam);
  return static_cast<int>(std::min(c->szTexto.size(), static_cast<size_t>(std::max(iTam - 1, 0))));
}

void CDialogoBase::ListReset(int32_t iId) {
  if (auto* c = GetItem(iId)) {
    c->items.clear();
    c->seleccion.clear();
    c->iCurSel = -1;
    c->iTopIndex = 0;
  }
}

int CDialogoBase::ListInsert(int32_t iId, int32_t iIndice, const char* szTexto) {
  auto* c = GetItem(iId);
  if (!c) return LB_ERR;
  if (iIndice < 0 || iIndice > static_cast<int32_t>(c->items.size())) iIndice = static_cast<int32_t>(c->items.size());
  c->items.insert(c->items.begin() + iIndice, szTexto ? szTexto : "");
  c->seleccion.insert(c->seleccion.begin() + iIndice, false);
  if (c->iCurSel >= iIndice) ++c->iCurSel;
  return iIndice;
}

int CDialogoBase::ListAdd(int32_t iId, const char* szTexto) { return ListInsert(iId, -1, szTexto); }

int CDialogoBase::ListDelete(int32_t iId, int32_t iIndice) {
  auto* c = GetItem(iId);
  if (!c || !EnRango(*c, iIndice)) return LB_ERR;
  c->items.erase(c->items.begin() + iIndice);
  c->seleccion.erase(c->seleccion.begin() + iIndice);
  if (c->iCurSel == iIndice) c->iCurSel = -1;
  else if (c->iCurSel > iIndice) --c->iCurSel;
  return static_cast<int>(c->items.size());
}

int CDialogoBase::ListGetText(int32_t iId, int32_t iIndice, char* pBuffer, int32_t iTam) {
  auto* c = GetItem(iId);
  if (!c || !EnRango(*c, iIndice)) return LB_ERR;
  Copia(c->items[iIndice], pBuffer, iTam);
  return static_cast<int>(c->items[iIndice].size());
}

int CDialogoBase::Buscar(int32_t iId, int32_t iInicio, const char* szTexto, bool bExacto) {
  auto* c = GetItem(iId);
  if (!c || !szTexto || c->items.empty()) return LB_ERR;
  const int32_t n = static_cast<int32_t>(c->items.size());
  const size_t len = std::strlen(szTexto);
  // The search starts after iInicio and wraps, as the list box's does.
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t i = ((iInicio < 0 ? -1 : iInicio) + k) % n;
    const std::string& s = c->items[i];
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
  c->iCurSel = EnRango(*c, iIndice) ? iIndice : -1;
  return c->iCurSel < 0 && iIndice != -1 ? LB_ERR : c->iCurSel;
}

int CDialogoBase::ListGetSel(int32_t iId, int32_t iIndice) {
  auto* c = GetItem(iId);
  if (!c || !EnRango(*c, iIndice)) return LB_ERR;
  return c->seleccion[iIndice] || c->iCurSel == iIndice ? 1 : 0;
}

int CDialogoBase::ListSetSel(int32_t iId, int32_t iIndice, bool bSelecciona) {
  auto* c = GetItem(iId);
  if (!c) return LB_ERR;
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
  delete pEstado;
}
