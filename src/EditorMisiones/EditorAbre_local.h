#pragma once
// What the list and entry dialogs share: opening a child dialog on a node below the dialog's own
// (a block or a list handle, the dialog as its parent), the small edits that go through a
// handle opened and committed at once, and the templates' dialog units.
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"

namespace editor_abre {

// The dialog made by the factory on a handle of the node, shown as the parent's child; null when
// the node is missing or no handle can be opened on it.
template <class THandle, class TFabrica>
CEditorDlg* Abre(CEditorDlg& padre, EditorNode* pNodo, TFabrica fabrica, const char* szSufijo = nullptr) {
  EditorDocument* doc = padre.GetDocument();
  if (!pNodo || !doc) return nullptr;
  EditorNodeHandle* h = nullptr;
  if constexpr (std::is_same_v<THandle, EditorListHandle>) h = doc->OpenListHandle(pNodo, false);
  else h = doc->OpenBlockHandle(pNodo);
  if (!h) return nullptr;
  CEditorDlg* d = fabrica(h, doc);
  if (!d) return nullptr;
  d->SetParentDlg(&padre);
  CEditorDlg::Open(d, szSufijo);
  return d;
}

template <class TDialogo>
TDialogo* AbreBloque(CEditorDlg& padre, EditorNode* pNodo) {
  return static_cast<TDialogo*>(Abre<EditorBlockHandle>(
      padre, pNodo, [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new TDialogo(h, d); }));
}

template <class TDialogo>
TDialogo* AbreLista(CEditorDlg& padre, EditorNode* pNodo) {
  return static_cast<TDialogo*>(Abre<EditorListHandle>(
      padre, pNodo, [](EditorNodeHandle* h, EditorDocument* d) -> CEditorDlg* { return new TDialogo(h, d); }));
}

// The key's value in the handle's copy, stored first as the empty value when absent.
inline EditorNode* Asegura(EditorNodeHandle* h, const char* szClave, bool bLista) {
  if (!h) return nullptr;
  if (!h->GetByKey(szClave)) {
    EditorListNode lista;
    EditorBlockNode bloque;
    h->SetNode(szClave, bLista ? static_cast<const EditorNode*>(&lista) : &bloque);
  }
  return h->GetByKey(szClave);
}

// An edit of a list node through a list handle opened, committed and closed at once (nothing
// when the node is missing or cannot be opened now).
template <class TEdicion>
bool EditaLista(EditorDocument* doc, EditorNode* pLista, TEdicion edicion) {
  EditorListHandle* h = doc && pLista ? doc->OpenListHandle(pLista, false) : nullptr;
  if (!h) return false;
  edicion(*h);
  h->Commit();
  doc->CloseHandle(h);
  return true;
}

template <class TEdicion>
bool EditaBloque(EditorDocument* doc, EditorNode* pBloque, TEdicion edicion) {
  EditorBlockHandle* h = doc && pBloque ? doc->OpenBlockHandle(pBloque) : nullptr;
  if (!h) return false;
  edicion(*h);
  h->Commit();
  doc->CloseHandle(h);
  return true;
}

// Dialog units to pixels (1.5 across, 1.625 down), as the other templates.
constexpr int32_t Hu(int32_t x) { return x * 3 / 2; }
constexpr int32_t Vu(int32_t y) { return y * 13 / 8; }
constexpr TRectControl Ru(int32_t x, int32_t y, int32_t w, int32_t h) { return {Hu(x), Vu(y), Hu(w), Vu(h)}; }

inline void Registra(const char* szNombre, const char* szTitulo, int32_t w, int32_t h, std::vector<TControlPlantilla> c) {
  TPlantillaDialogo p;
  p.szTitulo = szTitulo;
  p.iAncho = Hu(w);
  p.iAlto = Vu(h);
  p.controles = std::move(c);
  RegistraPlantillaDialogo(szNombre, std::move(p));
}

}  // namespace editor_abre
